/*
 * Puts a caption beside a slider by adding one text object to the pieces the base class shows and
 * hides. The constructor places the caption from the slider's rectangle, ShowParts hands it to the
 * owner's animator, and the destructor deletes it. Both overrides call the base first and then
 * treat the caption the same way, so slider and caption appear and vanish together.
 */
#include "controls/PlayerScrollBarShell.h"

#include "Win32/DrawTextFlags.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr WORD kSliderTrackBitmap = 2130;
constexpr int kLabelFontSize = 8;
// One line, centred vertically, right-aligned.
constexpr unsigned kLabelFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
// Labels draw over the tracks.
constexpr SortOrder kLabelOrder = 12;

}  // namespace

CPlayerScrollBarShell::CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect,
                                             int labelTextId, CScrollBarShell** linked, int linkedCount, float scale)
    : CPlayerScrollBarShell(owner, notifyTarget, rect, labelTextId, 5, linked, linkedCount, scale) {}

CPlayerScrollBarShell::CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect,
                                             int labelTextId, int labelGap, CScrollBarShell** linked, int linkedCount,
                                             float scale)
    : CScrollBarShell(owner, notifyTarget, rect, SCROLLSTYLE_SLIDER, kSliderTrackBitmap, linked, linkedCount, scale),
      mLabel(nullptr),
      mOwnerValue(0) {
  // The caption is as large as the slider and shifted left by its width plus the gap: a slider
  // from 100 to 200 with a gap of 5 puts it from -5 to 95.
  CRect labelRect = rect ? *rect : CRect();
  labelRect.OffsetRect(-(labelRect.Width() + labelGap), 0);
  auto* info =
      new TextInfo(static_cast<DWORD>(labelTextId), labelRect, kLabelFontSize, kLabelFormat, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, CLR_NONE);
  mLabel = new AnimatedText(info);
  mLabel->SetSortOrder(kLabelOrder);
  // The destructor deletes the caption, so AutoDelete is switched off.
  mLabel->AutoDelete(false);
}

CPlayerScrollBarShell::~CPlayerScrollBarShell() { delete mLabel; }

void CPlayerScrollBarShell::HideParts() {
  CScrollBarShell::HideParts();
  mLabel->Hide();
}

void CPlayerScrollBarShell::ShowParts() {
  CScrollBarShell::ShowParts();
  if (mOwner) mOwner->StartAnimationAt(mLabel, 0);
  mLabel->Show();
}
