#pragma once
// A screen laid out on a design grid and shown at the screen's scale has its pictures made at that
// scale, so each is drawn at its own size rather than stretched as it is drawn (blurred, and
// rounded differently from the rectangle it is laid out in).
#include "scene/frames/Animate.h"
#include "scene/frames/SurfaceFrame.h"

// The element's pictures (a picture's frame, a button's faces) made at the scale its frame was
// built with, each side truncated; the element itself, for use where it is made.
template <class Element>
Element* MadeAtScale(Element* element) {
  if (element != nullptr)
    if (auto* frame = dynamic_cast<SurfaceFrame*>(element->GetFrame())) frame->MakePicturesAtScale();
  return element;
}

// The same for a picture built at `scale`; at scale 1 it is left as it is.
inline void MakePicturesAtScale(Animate& picture, float scale) {
  if (scale != 1.0f) MadeAtScale(&picture);
}
