/*
 * Builds pictures at a layout's scale and heightens text boxes too short for their font.
 */
#include "controls/MadeAtScale.h"

#include "Image/Image.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"

ShowAnimate* NewPictureMadeAtScale(int bitmapId, int x, int y, int sortOrder, float scale) {
  auto* frame = new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), scale, GetBmpInstance(), nullptr);
  frame->MakePicturesAtScale();
  auto* picture = new ShowAnimate(frame, sortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

void TallEnoughForItsLine(TextInfo& text) {
  const int line = text.GetLineHeight();
  CRect& box = text.GetRect();
  if (box.Height() >= line) return;
  // For a box of height 10 at top 100 and a line of 16, top becomes 97 and bottom 113, still
  // centred on 105.
  box.top -= (line - box.Height()) / 2;
  box.bottom = box.top + line;
}
