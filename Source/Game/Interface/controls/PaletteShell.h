#pragma once
// A colour picker on the slider: the palette's picture is the track and the
// thumb points at one of its entries. No screen of ours builds one yet.
#include "controls/ScrollBarShell.h"

class PaletteShell : public CScrollBarShell {
 public:
  static constexpr int kThumbId = 1042;
  static constexpr WORD kThumbBitmap = 2852;

  PaletteShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int entryCount,
               WORD paletteBitmapId, CScrollBarShell** linked, int linkedCount, float scale);

  // The entry the thumb points at: the count times the position, truncated (-1 times the count without a position).
  int GetEntryIndex() const;
  int GetEntryCount() const { return mEntryCount; }

 private:
  int mEntryCount;
  // The thumb's first place below the bar's top, before any position is set.
  int mThumbDrop;
};
