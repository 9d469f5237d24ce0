/*
 * Makes still pictures and texts with one common look for pages to place. Both text overloads, one
 * for a literal and one for a text id, go through Styled, which sets the font and gives the lit
 * and unlit states the same colour. Nothing is put on the screen here: the caller places the new
 * element and frees it.
 */
#include "creator/PageElements.h"

#include "Image/Image.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"

namespace CreatorPage {
namespace {

constexpr const char* kFace = "Myriad Pro";

TextInfo* Styled(TextInfo* info, int size, DWORD color) {
  info->SetTextColorOn(color, CLR_NONE);
  info->SetTextColorOff(color, CLR_NONE);
  info->SetFont(size, kFace, false, true, -1);
  return info;
}

}  // namespace

Animate* NewPicture(int bitmapId, int x, int y, int sortOrder) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetBmpInstance(), nullptr),
                      static_cast<SortOrder>(sortOrder), ShowAnimate::kStill, 0);
  // The caller owns the picture, so it must not delete itself as well.
  picture->AutoDelete(false);
  return picture;
}

TextInfo* NewTextInfo(const char* text, const CRect& rect, int size, unsigned format, DWORD color) {
  return Styled(new TextInfo(text, rect, size, format, color, CLR_NONE, true), size, color);
}

TextInfo* NewTextInfo(DWORD textId, const CRect& rect, int size, unsigned format, DWORD color) {
  return Styled(new TextInfo(textId, rect, size, format, color, CLR_NONE, true), size, color);
}

AnimatedText* NewText(TextInfo* info) {
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(kOverPanels);
  return text;
}

}  // namespace CreatorPage
