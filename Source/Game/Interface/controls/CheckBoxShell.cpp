/*
 * Lays out a small picture and a label inside one rectangle that works as a single button. The
 * constructors build a descriptor covering the whole rectangle, and SetRect then puts the picture
 * at the left and the label beside it. SetRect relies on mLabel, mBoxWidth and mBoxOffset, so it
 * may run only after they are set. Whether a click flips or selects is decided in the inherited
 * Click from mToggle, mAlwaysToggle and the group.
 */
#include "controls/CheckBoxShell.h"

#include <algorithm>

#include "Animator/FontMetric.h"
#include "Image/Image.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kCheckBoxSize = 15;
// Between the picture and the label.
constexpr int kLabelGap = 2;
// Single line, vertically centred.
constexpr unsigned kLabelFormat = kLeftLine;

ButtonInfo* NewBoxInfo(int commandId, const CRect& rect, ButtonState initial, WORD normal, WORD selected) {
  return new ButtonInfo(GetBmpInstance(), static_cast<WORD>(commandId), rect.TopLeft(),
                        CRect(0, 0, rect.Width(), rect.Height()), normal, selected, 0, initial);
}

}  // namespace

CheckBoxShell::CheckBoxShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, ButtonState initial,
                             CButtonShell** group, TextInfo* label, WORD normalBitmap, WORD selectedBitmap, float scale)
    : CheckBoxShell(owner, commandId, rect, initial, group, label, normalBitmap, selectedBitmap, kCheckBoxSize,
                    kCheckBoxSize, scale) {}

// A rectangle 25 high with a box of 15 gives an offset of 5; one 11 high gives -2, which SetRect
// raises to 0.
CheckBoxShell::CheckBoxShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, ButtonState initial,
                             CButtonShell** group, TextInfo* label, WORD normalBitmap, WORD selectedBitmap,
                             int boxWidth, int boxHeight, float scale)
    : CRadioButtonShell(owner, NewBoxInfo(commandId, *rect, initial, normalBitmap, selectedBitmap), group, label, scale,
                        0),
      mLabel(label),
      mBoxWidth(boxWidth),
      mBoxOffset((rect->Height() - boxHeight) / 2) {
  mToggle = true;
  mLabel->SetFormat(kLabelFormat);
  // The base constructor ran its own SetRect and laid the caption over the whole rectangle, so the
  // layout is done again now that the members are set.
  SetRect(*rect, SIZE{rect->Width(), rect->Height()});
}

void CheckBoxShell::SetRect(const RECT& origin, const SIZE& size) {
  CAnimatedControlShell::SetRect(origin, size);
  // The picture first: the caption moves with it, and is then put in its own place.
  MoveAnim(origin.left, origin.top + std::max(0, mBoxOffset), 0, 0, CPoint(0, 0));
  // With the left edge at 100 and a box 15 wide, the label starts at 117.
  mLabel->Move(origin.left + mBoxWidth + kLabelGap, origin.top);
  // A label laid out in a rectangle no wider than its box would spill past it: it reaches as far
  // as its text.
  CString text;
  mLabel->GetText(text);
  CRect& labelRect = mLabel->GetRect();
  // The right edge only grows: a label at 117 with text 60 wide reaches at least 177.
  labelRect.right = std::max(
      labelRect.right,
      static_cast<LONG>(labelRect.left + Anim::RunWidth(Anim::FontDesc{mLabel->GetFontSize()}, text.GetString())));
  TouchAnim();
}

LeftIconBtnShell::LeftIconBtnShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, WORD iconBitmap,
                                   int iconWidth, int iconHeight, ButtonState initial, TextInfo* label,
                                   CButtonShell** group, float scale)
    : CheckBoxShell(owner, commandId, rect, initial, group, label, iconBitmap, iconBitmap, iconWidth, iconHeight,
                    scale) {
  // This lets Click change the state even in a group, and mToggle, set by the base constructor,
  // lets a selected button go back to normal. Both states were given the same bitmap.
  mAlwaysToggle = true;
}
