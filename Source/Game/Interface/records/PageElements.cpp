/*
 * Wraps a bitmap or a text descriptor in an animation object, sets its layer and switches off its
 * automatic deletion, so whoever calls these functions must delete the object they return.
 */
#include "records/PageElements.h"

#include "Image/Image.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/DialogScreen.h"

namespace {
constexpr int kPictureSortOrder = 11;
}  // namespace

ShowAnimate* NewPagePicture(int bitmapId, int x, int y) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetBmpInstance(), nullptr),
                      kPictureSortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

AnimatedText* NewPageText(TextInfo* info) {
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(CDialogScreen::kLabelSortOrder);
  return text;
}
