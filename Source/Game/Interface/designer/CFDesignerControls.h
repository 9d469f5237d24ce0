#pragma once
// The designer's concrete sliders and its whole-course and tree buttons, as the viewer builds
// them into its categories.
#include "designer/CFControlInfo.h"

// Least form: a labelled slider; lacks what it changes (the hole's undulation).
class CFUndulationSlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the fairway width).
class CFFairwaySlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the green size).
class CFGreenSizeSlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the mower marks).
class CFMowerMarksSlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the upkeep) and its camera view.
class CFUpkeepSlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the rough length) and its camera view.
class CFRoughLengthSlider : public CFSliderInfo {};
// Least form: a labelled slider with its help panel; lacks what it changes (the green speed) and its help text.
class CFGreenSpeedSlider : public CFSliderMessageInfo {};
// Least form: a labelled slider with its help panel; lacks what it changes (the sand difficulty) and its help text.
class CFSandDifficultySlider : public CFSliderMessageInfo {};
// Least form: a slider with a title; lacks the pin it moves to and its label.
class CFPinPositionSlider : public CFSliderInfo {
 public:
  int GetLastPin() const { return mLastPin; }

 private:
  int mLastPin = -1;
};
// Least form: a labelled slider; lacks what it changes (the time of day).
class CFTimeOfDaySlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the weather).
class CFWeatherSlider : public CFSliderInfo {};
// Least form: a labelled slider; lacks what it changes (the wind).
class CFWindSlider : public CFSliderInfo {};
// Least form: a labelled slider with its help panel; lacks what it changes (the tree difficulty) and its help text.
class CFTreeDifficultySlider : public CFSliderMessageInfo {};
// Least form: a bare slider on a colour track; lacks the shared tree colour it sets and changes.
class CFColorSliderBase : public CFSliderInfo {};
class CFRedSlider : public CFColorSliderBase {};
class CFGreenSlider : public CFColorSliderBase {};
class CFBlueSlider : public CFColorSliderBase {};

// Least form: a button; lacks stepping to the previous tree kind and its camera view.
class CFPrevTreeButton : public CFButtonInfo {};
// Least form: a button; lacks stepping to the next tree kind and its camera view.
class CFNextTreeButton : public CFButtonInfo {};
// Least form: a button; lacks writing the course file and closing the designer.
class CFSaveBtnInfo : public CFButtonInfo {};
// Leaves the designer without writing anything.
class CFCancelBtnInfo : public CFButtonInfo {
 public:
  void OnChange() override;
};
// Least form: a button; lacks copying the category's settings of the hole to every hole.
class CFApplyAllBtnInfo : public CFButtonInfo {};
// Least form: a button; lacks giving every hole new settings in the category.
class CFRandomizeAllBtnInfo : public CFButtonInfo {};
