#include "records/RecordListParts.h"

#include "Image/Image.h"
#include "scene/AnimatedText.h"
#include "scene/ListBoxInfo.h"
#include "scene/ShowAnimate.h"
#include "scene/SurfaceFrame.h"
#include "shell/DialogScreen.h"

namespace RecordList {

namespace {

AnimatedText* NewText(TextInfo* info) {
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(CDialogScreen::kLabelSortOrder);
  return text;
}

}  // namespace

ShowAnimate* NewPicture(int bitmapId, int x, int y) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetBmpInstance(), nullptr),
                      kPictureSortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

AnimatedText* NewText(int textId, const CRect& box, int points, unsigned format) {
  return NewText(new TextInfo(static_cast<DWORD>(textId), box, points, format, kWhite, CLR_NONE, true));
}

AnimatedText* NewText(const char* text, const CRect& box, int points, unsigned format) {
  return NewText(new TextInfo(text, box, points, format, kWhite, CLR_NONE, true));
}

ListBoxInfo* NewListInfo(const CRect& box, unsigned format, DWORD selected) {
  auto* info = new ListBoxInfo("", box, 10, format, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, selected);
  return info;
}

}  // namespace RecordList
