/*
 * Poses a golfer's body at the frame's position on each draw, measures the screen rectangle its
 * vertices cover, then draws it. Without a golfer, renderer, body or pose, the rectangle stays
 * empty.
 */
#include "scene/frames/BodyFrame.h"

#include "Engine/ScreenProjection.h"
#include "Host/Clock.h"
#include "model/players/Player.h"

bool BodyFrame::Move(const APosition& position) {
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  return true;
}

CRect& BodyFrame::Draw(Animator* /*animator*/) {
  mRect = CRect();
  if (mPlayer == nullptr || gpRenderer == nullptr) return mRect;
  GolferPlace place = PlaceOf(*mPlayer);
  // The frame's own position replaces the feet of the golfer's place, so Move decides where the
  // figure stands.
  place.feet = mPosition;
  // The frame's own body when it was given one, else the one the kernel keeps for the golfer.
  BodyC* body = mBody != nullptr ? mBody : KeptBodyOf(*mPlayer);
  if (body == nullptr || !PoseGolfer(*mPlayer, place, Platform::GetClock().NowMs(), true, *body)) return mRect;
  for (const SceneVertex& v : body->GetVertices()) {
    POINT screen{};
    if (!Engine::ProjectToScreen(APosition(v.x, v.y, v.z), &screen)) continue;
    // Each projected vertex counts as one pixel: (10,20) and (14,26) give the rectangle
    // (10,20,15,27).
    const CRect point(screen.x, screen.y, screen.x + 1, screen.y + 1);
    mRect = mRect.IsRectEmpty() ? point : (mRect | point);
  }
  if (body->Draw(*gpRenderer, gpRenderer->GetPosition(), true)) MarkDrawn();
  return mRect;
}
