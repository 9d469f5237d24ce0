#pragma once
// A slider with a caption to its left.
#include "controls/ScrollBarShell.h"

class AnimatedText;

class CPlayerScrollBarShell : public CScrollBarShell {
 public:
  // The caption's text id; the caption ends 5 pixels before the slider.
  CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int labelTextId,
                        CScrollBarShell** linked, int linkedCount, float scale);
  ~CPlayerScrollBarShell() override;

  void HideParts() override;
  void ShowParts() override;

  AnimatedText* GetLabel() const { return mLabel; }
  // A value of the owner's (the golfer creator keeps the feature id here).
  int GetOwnerValue() const { return mOwnerValue; }
  void SetOwnerValue(int value) { mOwnerValue = value; }

 protected:
  // The caption ends labelGap pixels before the slider.
  CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int labelTextId,
                        int labelGap, CScrollBarShell** linked, int linkedCount, float scale);

  AnimatedText* mLabel;
  int mOwnerValue;
};
