#pragma once
// The four pages of the options screen.
#include "menus/PropertyTab.h"
#include "menus/SoundOptions.h"
#include "menus/VideoOptions.h"

// Least form: shows no controls and applies nothing but its change flag;
// lacks the detail controls and the render settings they write.
class CourseOptions : public PropertyTab {
 public:
  CourseOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  void Apply() override;
};

// Least form: shows no controls and applies nothing but its change flag;
// lacks the display options and their controls.
class GameOptions : public PropertyTab {
 public:
  GameOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float scale);
  void Apply() override;
};
