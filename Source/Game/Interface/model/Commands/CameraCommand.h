#pragma once
// The kernel's in-round cameras; a command works on its selected camera
// (camera 0 until another is selected). Camera 0 is there while a course is
// loaded.
#include "model/Commands/GolfCommand.h"

class Camera;
struct CameraTransition;

// How a camera transition starts.
enum TransitionStartType : int {
  TRANSITION_START_NOW = 0,
};

class CCameraCommand : public CGolfCommand {
 public:
  CCameraCommand() : mCamera(0) {}

  // True when the kernel has that camera; then later calls act on it. A
  // Select that fails keeps the previous selection.
  bool Select(int camera);
  // The selected camera, brought up to the clock; null when there is none.
  Camera* GetCamera();
  // True while the selected camera is still moving.
  bool IsTransition();
  // Moves the selected camera through the records (Camera::StartTransitions).
  // Non-zero when the move started; 0 without the camera or for records it
  // refuses.
  int ExecuteTransitions(CameraTransition* records, int count);

  // Covers the amount (a share of the view, 0 for none) of the selected
  // camera's view with the letterbox bars over the given seconds. Non-zero when
  // done; 0 for a negative or non-finite amount or time.
  int LetterBox(float amount, float seconds, TransitionStartType start);

  // The selected camera follows that player of the game it follows.
  void SelectPlayer(int player);
  // Puts the selected camera at its default view of the followed player:
  // behind the ball, looking along the aim. 0, nothing moved, without a
  // camera or a followed golfer.
  int DefaultView(int view);

 private:
  int mCamera;
};
