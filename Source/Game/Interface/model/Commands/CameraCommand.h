#pragma once
// The kernel's in-round cameras; a command works on its selected camera
// (camera 0 until another is selected).
#include "model/Commands/GolfCommand.h"

// How a camera transition starts.
enum TransitionStartType : int {
  TRANSITION_START_NOW = 0,
};

class CCameraCommand : public CGolfCommand {
 public:
  CCameraCommand() : mCamera(0) {}

  // Covers the amount (a share of the view, 0 for none) of the selected
  // camera's view with the letterbox bars over the given seconds. Non-zero when
  // done; 0 for a negative or non-finite amount or time.
  int LetterBox(float amount, float seconds, TransitionStartType start);

 private:
  int mCamera;
};
