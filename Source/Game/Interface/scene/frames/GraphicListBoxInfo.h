#pragma once
// The frame library's list descriptor with pictures: each line's text stands in its row as the
// format lays it, and a selector picture is drawn in front of every selected line in view. Lines
// added through AddLine carry a picture (a bitmap id, or a thumbnail taken from an archive) drawn
// at the graphic offset from the row's top-left (beside the text, or in the row's middle) and a
// flag; a line of flag 1 is locked: it shows, but a click does not pick it.
#include <memory>
#include <vector>

#include "scene/frames/ListBoxInfo.h"

class BigFile;
class CachableTextureC;

class GraphicListBoxInfo : public ListBoxInfo {
 public:
  static constexpr int kLockedLine = 1;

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

  // New lines drop every line's picture too.
  void SetText(const char* text) override;
  // Every line goes, with its picture and thumbnail.
  virtual void RemoveAllLines();
  // A line with the bitmap as its picture; answers its index.
  virtual int AddLine(const char* text, int pictureId, int flag);
  // A line whose picture is the archive's member of that name, drawn over the bitmap; without an
  // archive or such a member (or one that is no picture) the bitmap alone shows.
  virtual int AddThumbnailLine(const char* text, const char* fileName, int pictureId, int flag, BigFile* archive);
  bool IsLineSelectable(int line) const override;

  // Of a line added with a picture: its bitmap (0 otherwise), its flag, whether a thumbnail
  // was loaded for it.
  int GetLinePicture(int line) const;
  int GetLineFlag(int line) const;
  bool HasThumbnail(int line) const;
  // The thumbnails held now.
  int NumThumbnails() const;

 protected:
  // The selector picture in front of a selected line, the line's picture at the graphic offset,
  // then the line's text in the row.
  void DrawRow(int line, const CRect& row) override;

 private:
  struct LinePicture {
    int pictureId = 0;
    int flag = 0;
    std::shared_ptr<CachableTextureC> picture;
    std::shared_ptr<CachableTextureC> thumbnail;
  };
  const LinePicture* Picture(int line) const;

  CPoint mGraphicOffset;
  WORD mSelectorId = 0;
  CPoint mSelectorOffset;
  std::unique_ptr<CachableTextureC> mSelector;
  std::vector<LinePicture> mLinePictures;
};
