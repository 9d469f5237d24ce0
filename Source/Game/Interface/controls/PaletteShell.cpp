/*
 * Turns a slider scroll bar into a picker over a number of palette entries. The base constructor
 * builds a bar with its usual parts; this one then replaces the sizes, track and thumb and lays
 * everything out again. GetEntryIndex turns the slider's position into an entry.
 */
#include "controls/PaletteShell.h"

#include "Image/Image.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

constexpr SortOrder kTrackOrder = 11;

// Truncates: 15 at a scale of 0.78125 is 11.71875, so 11.
int Scaled(int size, float scale) { return TruncateToInt(static_cast<double>(size) * scale); }

}  // namespace

PaletteShell::PaletteShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int entryCount,
                           WORD paletteBitmapId, CScrollBarShell** linked, int linkedCount, float scale)
    : CScrollBarShell(owner, notifyTarget, rect, SCROLLSTYLE_SLIDER, paletteBitmapId, linked, linkedCount, scale),
      mEntryCount(entryCount),
      mThumbDrop(Scaled(15, scale)) {
  // The palette's own sizes: a narrower thumb that hangs 6 below the bar.
  mArrowWidth = Scaled(6, scale);
  mArrowHeight = 0;
  mThumbSize = Scaled(12, scale);
  mBarWidth = Scaled(12, scale);
  mSliderThumbHeight = Scaled(18, scale);
  mSliderThumbWidth = Scaled(13, scale);
  // The palette is a picture of its own, not one of the bitmap module's.
  delete mTrack;
  mTrack = new ShowAnimate(new SurfaceFrame(paletteBitmapId, CPoint(mRect.left, mRect.top), scale, nullptr, nullptr),
                           kTrackOrder, ShowAnimate::kStill, 0);
  mTrack->AutoDelete(false);
  // The base's thumb is freed before the new one takes its pointer, which is made with the sizes
  // set above.
  delete mThumb;
  mThumb = new AnimatedButton(new ButtonInfo(GetBmpInstance(), kThumbId, CPoint(mRect.left, mRect.top + mThumbDrop),
                                             CRect(0, 0, mSliderThumbWidth, mSliderThumbHeight), kThumbBitmap,
                                             kThumbBitmap, 0, BUTTONSTATE_NORMAL),
                              nullptr, true, scale);
  mThumb->AutoDelete(false);
  // Needed again because the base was laid out with its own sizes and parts.
  Layout(rect);
}

int PaletteShell::GetEntryIndex() const {
  // With 16 entries, position 0.5 gives entry 8 and 0.99 gives 15.
  return TruncateToInt(static_cast<double>(mEntryCount) * static_cast<double>(mPosition));
}
