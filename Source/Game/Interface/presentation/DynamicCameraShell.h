#pragma once
// The camera of the hardware (dynamic) camera path: it loads the camera script
// the render settings name and plays the shot views that need a moving camera
// (ball, landing, post-shot, end of hole), shows the flag for a few seconds,
// and lets the player fly the camera with the keys and look around with the
// right mouse button. The level's swing camera and the course designer's
// viewer derive from it.
#include <initializer_list>

#include "presentation/CameraShell.h"

class DynamicCameraShell : public CameraShell {
 public:
  // How far the mouse turns the camera: degrees per pixel before the factor.
  struct MouseLookFactors {
    float factor = 3.0f;
    float horizontal = 0.035f;
    float vertical = 0.18f;
  };
  // The camera scripts by CAMERASCRIPTTYPE; any other type is the automatic one.
  static const char* ScriptNameFor(DWORD type);
  // Pitch stops short of looking straight up or down (the vertical part of the view direction).
  static constexpr float kPitchLimit = 0.95f;
  // Rotate mode holds X rotation (radians) within these.
  static constexpr float kMinRotateX = -1.5f;
  static constexpr float kMaxRotateX = 0.9f;
  // The flag is shown this long before the default view returns; state 206 holds for the shorter time.
  static constexpr DWORD kFlagShowMs = 4000;
  static constexpr DWORD kHoldFlagMs = 3000;
  static constexpr float kFlagScale = 11.0f;

  explicit DynamicCameraShell(const RECT& rect);

  // States 109 and 200 to 214 here (without ticking the children); the rest to the base.
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;

  void CameraViewFlag() override;
  void LoadCameraScript() override;
  void CameraViewSwing() override;
  void CameraViewLanding() override;
  void CameraViewDrop() override;
  // A dialog takes the keys: no fly key stays held behind it.
  virtual bool OnModalOpened(const ShellMessage& message);
  // The pointer's aim moves are not the camera's.
  virtual bool OnMouseAim(const ShellMessage& message);

  // States 202, 204, 205, 206, 109 and 214.
  void CameraViewBall();
  void CameraViewPostshot();
  void CameraViewEndOfHole();
  void CameraHoldFlag();
  void CameraDefaultView();
  void CameraWaitAfterFlag();

  POINT GetSavedCursor() const { return savedCursor; }

  // Process-wide, shared by every camera; tests put them back.
  static MouseLookFactors& GetMouseLookFactors();
  static void ResetMouseLookFactors();

 protected:
  // W, S, A, D, F and V: held, they fly the camera; taken.
  bool FlyKeys(const ShellKeyEvent& event);
  // One mouse-look step towards the point (parent coordinates).
  void LookStep(POINT point);
  // Removes every queued copy of the codes.
  void Drop(std::initializer_list<int> codes);

  POINT savedCursor;
  float mouseLookPitch;
  float mouseLookPan;
  float mouseLookRotX;
  float mouseLookRotY;

 private:
  // The centre of the shell, in its own coordinates, and the pointer put there.
  POINT Centre();
  void CentrePointer();
};
