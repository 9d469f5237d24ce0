/*
 * Joins the animation part and the frame part in one object, so mFrame must point at the object
 * itself after each constructor and each assignment, not at the source's frame.
 */
#include "scene/frames/Animation.h"

Animation::Animation(SortOrder order) : Animate(order) { mFrame = this; }

Animation::Animation(const Animation& other) : Animate(other), AnimFrame(other) { mFrame = this; }

Animation& Animation::operator=(const Animation& other) {
  if (this == &other) return *this;
  Animate::operator=(other);
  AnimFrame::operator=(other);
  // The source's frame is the source itself.
  mFrame = this;
  return *this;
}

Animation::~Animation() = default;

void Animation::Fade(float level) { AnimFrame::Fade(level); }

void Animation::SelectFrame(WORD) {}

void Animation::LoadFrame(WORD) {}
