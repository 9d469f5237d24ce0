#pragma once
// A screen laid out on a design grid and shown at the screen's scale has its pictures made at that
// scale, so each is drawn at its own size rather than stretched as it is drawn (blurred, and
// rounded differently from the rectangle it is laid out in). At scale 1 nothing changes.
#include "scene/Animate.h"
#include "scene/SurfaceFrame.h"

// A picture's frame (a button's face too) made at the scale it was built with.
inline void MakePicturesAtScale(Animate& picture, float scale) {
  if (scale == 1.0f) return;
  if (auto* frame = dynamic_cast<SurfaceFrame*>(picture.GetFrame())) frame->MakePicturesAtScale();
}
