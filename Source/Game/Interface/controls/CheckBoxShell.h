#pragma once
// Buttons made of a small picture with a label to its right: the check box
// (ticks and unticks outside a group, acts as a radio button inside one) and
// the icon button (flips on every click, in a group or not). The whole
// rectangle, label included, takes the clicks.
#include "controls/ButtonShell.h"

class CheckBoxShell : public CRadioButtonShell {
 public:
  // The label is never null; it is also the element's caption.
  CheckBoxShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, ButtonState initial,
                CButtonShell** group, TextInfo* label, WORD normalBitmap, WORD selectedBitmap, float scale);

  // The picture at the left, centred vertically; the label right of it.
  void SetRect(const RECT& origin, const SIZE& size) override;
  const char* GetControlKind() const override { return "check"; }

  int GetBoxWidth() const { return mBoxWidth; }
  int GetBoxOffset() const { return mBoxOffset; }

 protected:
  // A picture of the box's width and height.
  CheckBoxShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, ButtonState initial,
                CButtonShell** group, TextInfo* label, WORD normalBitmap, WORD selectedBitmap, int boxWidth,
                int boxHeight, float scale);

  TextInfo* mLabel;
  int mBoxWidth;
  int mBoxOffset;
};

class LeftIconBtnShell : public CheckBoxShell {
 public:
  LeftIconBtnShell(CAnimatedDisplayShell* owner, int commandId, const CRect* rect, WORD iconBitmap, int iconWidth,
                   int iconHeight, ButtonState initial, TextInfo* label, CButtonShell** group, float scale);
};
