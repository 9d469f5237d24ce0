#pragma once
// A labelled slider with a fixed number of stops, stepped by a left and a
// right arrow (wrapping at both ends), and a value text its owner writes. Only
// the caption, the arrows and the value text show; the thumb still drags on
// the slider's area.
#include "controls/PlayerScrollBarShell.h"

class CHighlightBtnShell;
class StateSliderArrow;

class StateSlider : public CPlayerScrollBarShell {
 public:
  // The arrows' ids, which they notify to the slider.
  static constexpr int kLeftArrowId = 2806;
  static constexpr int kRightArrowId = 2808;

  StateSlider(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect, int labelTextId, UINT stateCount,
              CScrollBarShell** linked, int linkedCount, float scale);
  // Takes its arrows with it, from the owner's children too.
  ~StateSlider() override;

  // Steps on the arrows' commands; the thumb and the track stay hidden.
  bool Process() override;
  void HideParts() override;
  void ShowParts() override;

  // From 0 the left step goes to 1, from 1 the right step to 0; a slider
  // without position steps from 0. Fewer than 2 stops: no step.
  void StepLeft() { Step(-1); }
  void StepRight() { Step(1); }
  void SetValueText(const char* text);
  void SetValueTextId(int textId);
  void SetStateCount(int count) { mStateCount = static_cast<UINT>(count); }
  UINT GetStateCount() const { return mStateCount; }

  CHighlightBtnShell* GetLeftArrow() const;
  CHighlightBtnShell* GetRightArrow() const;
  AnimatedText* GetValueText() const { return mValueText; }

 private:
  friend class StateSliderArrow;

  void Step(int direction);
  // An arrow is being deleted (by the owner, which holds it once shown).
  void ForgetArrow(const StateSliderArrow* arrow);

  UINT mStateCount;
  StateSliderArrow* mLeftArrow;
  StateSliderArrow* mRightArrow;
  AnimatedText* mValueText;
};

// 1 below 0, 0 above 1, else the value: stepping past an end comes in at the other.
double WrapUnitPosition(double position);
