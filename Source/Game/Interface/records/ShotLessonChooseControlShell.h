#pragma once
// The shot lesson's choice of a swing control method. A press on a method's
// button (its text id) closes it with that id as its exit code, which the
// lesson level then receives as a command; kKeepMethod closes it without one.
#include "shell/GolfShell.h"

// Least form: takes the buttons' commands (kStrokeSwing, kTempoSwing,
// kClickSwing, kKeepMethod) posted to it; lacks its panel, its four buttons
// and its texts.
class ShotLessonChooseControlShell : public CGolfShell {
 public:
  static constexpr int kStrokeSwing = 24363;
  static constexpr int kTempoSwing = 24364;
  static constexpr int kClickSwing = 24365;
  static constexpr int kKeepMethod = 24377;

  ShotLessonChooseControlShell() = default;

  bool Process() override {
    switch (const int state = GetState()) {
      case kStrokeSwing:
      case kTempoSwing:
      case kClickSwing:
        SetExitCode(state);
        return false;
      case kKeepMethod:
        SetExitCode(0);
        return false;
      default:
        return CGolfShell::Process();
    }
  }
};
