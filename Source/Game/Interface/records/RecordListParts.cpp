/*
 * Builds the pictures, texts and list descriptors of list pages by filling in the fixed choices,
 * such as white letters, and handing the rest to the page element helpers or ListBoxInfo.
 */
#include "records/RecordListParts.h"

#include "records/PageElements.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace RecordList {

ShowAnimate* NewPicture(int bitmapId, int x, int y) { return NewPagePicture(bitmapId, x, y); }

AnimatedText* NewText(int textId, const CRect& box, int points, unsigned format) {
  return NewPageText(new TextInfo(static_cast<DWORD>(textId), box, points, format, kWhite, CLR_NONE, true));
}

AnimatedText* NewText(const char* text, const CRect& box, int points, unsigned format) {
  return NewPageText(new TextInfo(text, box, points, format, kWhite, CLR_NONE, true));
}

ListBoxInfo* NewListInfo(const CRect& box, unsigned format, DWORD selected) {
  auto* info = new ListBoxInfo("", box, 10, format, kWhite, CLR_NONE, true);
  // Selected lines keep their white letters; only the second colour differs from the CLR_NONE of
  // the other lines.
  info->SetTextColorOn(kWhite, selected);
  return info;
}

}  // namespace RecordList
