#pragma once
// The frame library's list descriptor with pictures: each line's text stands at the graphic
// offset from the row's top-left, leaving room in front of it, and a selector picture is drawn in
// front of every selected line in view.
#include <memory>

#include "scene/ListBoxInfo.h"

class CachableTextureC;

class GraphicListBoxInfo : public ListBoxInfo {
 public:
  GraphicListBoxInfo(CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff);
  GraphicListBoxInfo(const GraphicListBoxInfo& other);
  GraphicListBoxInfo& operator=(const GraphicListBoxInfo& other);
  ~GraphicListBoxInfo() override;

  void SetGraphicOffset(int x, int y);
  CPoint GetGraphicOffset() const { return mGraphicOffset; }
  // The selector picture (a bitmap id; 0 for none) at (x, y) from the row's top-left.
  void SetSelectorGraphic(WORD bitmapId, int x, int y);
  WORD GetSelectorGraphic() const { return mSelectorId; }
  CPoint GetSelectorOffset() const { return mSelectorOffset; }

 protected:
  // The selector picture in front of a selected line, then the line at the graphic offset.
  void DrawRow(int line, const CRect& row) override;

 private:
  CPoint mGraphicOffset;
  WORD mSelectorId = 0;
  CPoint mSelectorOffset;
  std::unique_ptr<CachableTextureC> mSelector;
};
