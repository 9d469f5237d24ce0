/*
 * Adds a picture to the selected row of a list box and shifts the row's own drawing by an offset.
 * SetSelectorGraphic loads the picture, and DrawRow paints it before handing the row to
 * ListBoxInfo. Copies load their own picture by id instead of sharing the pointer.
 */
#include "scene/GraphicListBoxInfo.h"

#include "Animator/DrawDispatch.h"
#include "model/CachableTexture.h"

namespace {

constexpr int kInterfacePictures = 7;

}  // namespace

GraphicListBoxInfo::GraphicListBoxInfo(CRect rect, int fontSize, unsigned format, DWORD colorOn,
                                       DWORD colorOff)
    : ListBoxInfo("", rect, fontSize, format, colorOn, colorOff, true) {}

GraphicListBoxInfo::GraphicListBoxInfo(const GraphicListBoxInfo& other)
    : ListBoxInfo(other), mGraphicOffset(other.mGraphicOffset) {
  SetSelectorGraphic(other.mSelectorId, other.mSelectorOffset.x, other.mSelectorOffset.y);
}

GraphicListBoxInfo& GraphicListBoxInfo::operator=(const GraphicListBoxInfo& other) {
  if (this == &other) return *this;
  ListBoxInfo::operator=(other);
  mGraphicOffset = other.mGraphicOffset;
  SetSelectorGraphic(other.mSelectorId, other.mSelectorOffset.x, other.mSelectorOffset.y);
  return *this;
}

GraphicListBoxInfo::~GraphicListBoxInfo() = default;

void GraphicListBoxInfo::SetGraphicOffset(int x, int y) { mGraphicOffset = CPoint(x, y); }

void GraphicListBoxInfo::SetSelectorGraphic(WORD bitmapId, int x, int y) {
  mSelectorId = bitmapId;
  mSelectorOffset = CPoint(x, y);
  mSelector.reset();
  if (bitmapId == 0) return;
  mSelector = std::make_unique<CachableTextureC>();
  // A failed load leaves no picture, so DrawRow draws the row alone; the id stays stored, so a
  // copy tries the load again.
  if (FAILED(mSelector->Load(kInterfacePictures, bitmapId, true))) mSelector.reset();
}

void GraphicListBoxInfo::DrawRow(int line, const CRect& row) {
  if (mSelector && IsSelected(line)) {
    int width = 0;
    int height = 0;
    (*mSelector)->GetSize(&width, &height);
    // Measured from the unshifted row: a row at 10, 20 with an offset of -4, 2 puts the picture at
    // 6, 22.
    const int x = row.left + mSelectorOffset.x;
    const int y = row.top + mSelectorOffset.y;
    Anim::DrawPicture(RECT{x, y, x + width, y + height}, mSelector.get(), 1.0f, Opacity());
  }
  ListBoxInfo::DrawRow(line, row + mGraphicOffset);
}
