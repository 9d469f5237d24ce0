/*
 * Moves the golfer's frame, reporting whether its place changed; drawing just marks it drawn.
 */
#include "scene/BodyFrame.h"

bool BodyFrame::Move(const APosition& position) {
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  return true;
}

CRect& BodyFrame::Draw(Animator* /*animator*/) {
  MarkDrawn();
  return mRect;
}
