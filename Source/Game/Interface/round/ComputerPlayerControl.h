#pragma once
// The controller of a computer golfer playing on this machine: it waits for
// the camera and for its golfer at the ball, lets the kernel choose the swing,
// swings, takes the gimmes it is entitled to and asks for the next turn on its
// own. In a game not on screen it plays no strokes: it picks up at once.
#include "round/LocalControlShell.h"

class AIGolfer;

class ComputerPlayerControl : public LocalControlShell {
 public:
  // Without a ready camera the golfer walks to the ball and plays after this.
  static constexpr DWORD kCameraFallbackMs = 20'000;
  // The golfer stands at the ball this long before the swing is chosen.
  static constexpr DWORD kAtBallWaitMs = 1'500;
  // The turn is finished this long after the shot, once the golfer stands still.
  static constexpr DWORD kContinueAfterMs = 1'000;
  // Bounds of the kernel's search for a swing when picking up, and of the wait
  // for the address motion inside one tick (steps, program ms).
  static constexpr int kFindSwingTries = 8;
  static constexpr int kAddressSteps = 64;
  static constexpr DWORD kAddressWaitMs = 5'000;

  using LocalControlShell::LocalControlShell;

  ControlType GetControlType() override { return kControlComputer; }
  bool OnShellMessage(const ShellMessage& message) override;
  bool UpdatePreshotMotion() override;
  void WaitTurn() override;
  void StartTurn() override;
  void SetUpShot() override;
  void Swing() override;
  void BallInFlight() override;
  void PostShot() override;
  void PickUpBall() override;
  void LiftBall() override;
  void MoveToFairwayRelief() override;
  void MoveToIdealPosition(const APosition*, bool, bool) override {}
  void IdleMotion() override;
  void AddressBall() override;
  void UnaddressBall() override;
  void ConcedeHole() override;
  void SendConcedeCommand() override;

  bool IsCameraReady() const { return cameraReady != 0; }

 private:
  AIGolfer* Golfer();
  bool Accelerated();
  void WaitForAddress();
};
