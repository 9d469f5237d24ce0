#include "online/TextModulePicture.h"

#include "Language/Language.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

Animate* NewTextModulePicture(int bitmapId, int x, int y, int sortOrder) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetTxtInstance(), nullptr),
                      static_cast<SortOrder>(sortOrder), ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}
