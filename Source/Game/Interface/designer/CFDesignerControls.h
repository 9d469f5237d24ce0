#pragma once
// The designer's concrete sliders and its whole-course and tree buttons, as the viewer builds
// them into its categories. Each slider sets one value of the loaded composite course from its
// position (0..1) and, when grabbed, flies the camera to a view of what it changes.
#include "designer/CFControlInfo.h"
#include "model/math/Color.h"

class CFViewerShell;

// Hole shape.
class CFUndulationSlider : public CFSliderInfo {
 public:
  CFUndulationSlider() { SetFocusView(7, -1); }
  void OnChange() override;
};
class CFFairwaySlider : public CFSliderInfo {
 public:
  void OnChange() override;
};
class CFGreenSizeSlider : public CFSliderInfo {
 public:
  CFGreenSizeSlider() { SetFocusView(2, -1); }
  void OnChange() override;
};
class CFMowerMarksSlider : public CFSliderInfo {
 public:
  void OnChange() override;
};

// Hole conditions.
class CFUpkeepSlider : public CFSliderInfo {
 public:
  CFUpkeepSlider() { SetFocusView(8, -1); }
  void OnChange() override;
};
class CFRoughLengthSlider : public CFSliderInfo {
 public:
  CFRoughLengthSlider() { SetFocusView(4, -1); }
  void OnChange() override;
};
class CFGreenSpeedSlider : public CFSliderMessageInfo {
 public:
  CFGreenSpeedSlider() {
    SetFocusView(2, -1);
    SetHelpTextId(33015);
  }
  void OnChange() override;
};
class CFSandDifficultySlider : public CFSliderMessageInfo {
 public:
  CFSandDifficultySlider() {
    SetFocusView(3, -1);
    SetHelpTextId(33035);
  }
  void OnChange() override;
};
// Moves the pin among the hole's pin places; its label shows the pin's number (text 32200).
class CFPinPositionSlider : public CFSliderInfo {
 public:
  static constexpr int kPinLabel = 32200;
  CFPinPositionSlider() { SetFocusView(2, -1); }
  void OnChange() override;
  int GetLastPin() const { return mLastPin; }

 private:
  int mLastPin = -1;
};

// Atmosphere (values of the whole course).
class CFTimeOfDaySlider : public CFSliderInfo {
 public:
  CFTimeOfDaySlider() { SetFocusView(9, -1); }
  void OnChange() override;
};
class CFWeatherSlider : public CFSliderInfo {
 public:
  CFWeatherSlider() { SetFocusView(9, -1); }
  void OnChange() override;
};
class CFWindSlider : public CFSliderInfo {
 public:
  CFWindSlider() { SetFocusView(6, -1); }
  void OnChange() override;
};

// Trees: the four set a value of the current tree kind on every hole taken from the same course.
class CFTreeDifficultySlider : public CFSliderMessageInfo {
 public:
  CFTreeDifficultySlider() {
    SetFocusView(10, 2);
    SetHelpTextId(33115);
  }
  void OnChange() override;
};
// One component of the shared current tree colour, which the three colour sliders edit together.
class CFColorSliderBase : public CFSliderInfo {
 public:
  // Red, green and blue of the shared colour become 0.5.
  CFColorSliderBase();
  void OnChange() override;
  static CColorFloat& GetSharedTreeColor();
  static void ResetSharedTreeColor();

 protected:
  // The component of the shared colour the slider sets.
  virtual float& Component(CColorFloat& color) = 0;
};
class CFRedSlider : public CFColorSliderBase {
 protected:
  float& Component(CColorFloat& color) override { return color.r; }
};
class CFGreenSlider : public CFColorSliderBase {
 protected:
  float& Component(CColorFloat& color) override { return color.g; }
};
class CFBlueSlider : public CFColorSliderBase {
 protected:
  float& Component(CColorFloat& color) override { return color.b; }
};

// Steps to another tree kind and shows it.
class CFTreeStepButton : public CFButtonInfo {
 public:
  void OnFocus() override;
  void OnChange() override;

 protected:
  virtual void Step(CFViewerShell& viewer) = 0;
};
class CFPrevTreeButton : public CFTreeStepButton {
 protected:
  void Step(CFViewerShell& viewer) override;
};
class CFNextTreeButton : public CFTreeStepButton {
 protected:
  void Step(CFViewerShell& viewer) override;
};

// Writes the course file; the designer closes only when it was written.
class CFSaveBtnInfo : public CFButtonInfo {
 public:
  void OnChange() override;
};
// Leaves the designer without writing anything.
class CFCancelBtnInfo : public CFButtonInfo {
 public:
  void OnChange() override;
};
// Copies the current hole's values of the category (shape or conditions) to every other hole.
class CFApplyAllBtnInfo : public CFButtonInfo {
 public:
  static constexpr int kWaitText = 22167;
  void OnChange() override;
};
// Gives every hole, the current one included, random values of the category.
class CFRandomizeAllBtnInfo : public CFButtonInfo {
 public:
  static constexpr int kWaitText = 22168;
  void OnChange() override;
};
