/*
 * Plays the moving camera's views from a queue of state codes: Process runs the view for the
 * current code, and a view that must wait or hand over posts the next code to the front. The ball,
 * landing, post-shot and end-of-hole views let the script set up the picture and then queue the
 * transition state. Key and mouse handlers work beside the queue and record held keys and mouse
 * look in the shared flags. Mouse look keeps its own running angles, read from the camera at
 * button-down and written back on each move.
 */
#include "presentation/DynamicCameraShell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/WavingFlag2.h"

namespace {

DynamicCameraShell::MouseLookFactors gLookFactors;

// The views the camera takes by itself.
constexpr int kPlayView = 1;
constexpr int kDropView = 2;

struct FlyKey {
  UINT key;
  DWORD flag;
};
// Upper-case letters equal the virtual-key codes that key messages carry; lower-case ones would
// match other keys. Each key has its own flag, so several can be held at once.
constexpr FlyKey kFlyKeys[] = {{'W', FlyForward}, {'S', FlyBackward}, {'A', FlyLeft},
                               {'D', FlyRight},   {'F', FlyUp},       {'V', FlyDown}};

// Degrees per pixel (times the factor) in radians.
float Radians(float pixels, float sensitivity) {
  // With the default factors, 10 pixels sideways give 10 * 3 * 0.035 = 1.05 degrees, about 0.018
  // radians; 10 pixels vertically give 5.4 degrees, about 0.094.
  return pixels * gLookFactors.factor * sensitivity * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

DynamicCameraShell::DynamicCameraShell(const RECT& rect)
    : CameraShell(rect),
      savedCursor{0, 0},
      mouseLookPitch(0.0f),
      mouseLookPan(0.0f),
      mouseLookRotX(0.0f),
      mouseLookRotY(0.0f) {}

DynamicCameraShell::MouseLookFactors& DynamicCameraShell::GetMouseLookFactors() { return gLookFactors; }
void DynamicCameraShell::ResetMouseLookFactors() { gLookFactors = MouseLookFactors(); }

const char* DynamicCameraShell::ScriptNameFor(DWORD type) {
  switch (type) {
    case CAMERASCRIPT_BALL: return "BallCamera";
    case CAMERASCRIPT_SNAP: return "SnapCamera";
    case CAMERASCRIPT_FIXED: return "FixedCamera";
    default: return "AutoCamera";
  }
}

void DynamicCameraShell::LoadCameraScript() {
  const CRenderSettings* settings = CSystemCommand().GetRenderSettings();
  // The type is read again on each call, so a changed setting takes effect at the next load.
  // Without settings the automatic script is used.
  script.Unload();
  script.LoadFromFile(ScriptNameFor(settings ? settings->CameraScriptType() : CAMERASCRIPT_AUTO), nullptr);
}

// ---------------------------------------------------------------------------
// Camera states

bool DynamicCameraShell::Process() {
  switch (mState) {
    case CAMERA_DEFAULT_VIEW: CameraDefaultView(); return true;
    case CAMERA_VIEW_TEE: CameraViewTee(); return true;
    case CAMERA_VIEW_SWING: CameraViewSwing(); return true;
    case CAMERA_VIEW_BALL: CameraViewBall(); return true;
    case CAMERA_VIEW_LANDING: CameraViewLanding(); return true;
    case CAMERA_VIEW_POSTSHOT: CameraViewPostshot(); return true;
    case CAMERA_VIEW_END_OF_HOLE: CameraViewEndOfHole(); return true;
    case CAMERA_HOLD_FLAG: CameraHoldFlag(); return true;
    case CAMERA_VIEW_TRANSITION: CameraViewTransition(); return true;
    case CAMERA_VIEW_OTHER_PLAYER: CameraViewOtherPlayer(); return true;
    case CAMERA_FLY_OVER: CameraFlyOver(); return true;
    case CAMERA_VIEW_PRESHOT: CameraViewPreshot(); return true;
    case CAMERA_WAIT_AFTER_FLAG: CameraWaitAfterFlag(); return true;
    // These states are taken with nothing to do, which keeps them from the base class.
    case 210:
    case 211:
    case 212: return true;
    default: return CameraShell::Process();
  }
}

void DynamicCameraShell::Drop(std::initializer_list<int> codes) {
  // FindCommand itself removes the copy it finds, so the loop needs no body and ends when none is
  // left.
  for (int code : codes)
    while (FindCommand(code, true) != -1) {
    }
}

void DynamicCameraShell::CameraViewSwing() {
  if (!flags.GetFlag(LiveView)) CameraOn();
  // The swing view waits for the running transition (the pre-shot view's).
  if (camera.IsTransition()) {
    PostCommandFront(CAMERA_VIEW_SWING);
    return;
  }
  // Views left over from an earlier shot would otherwise play over this swing. Clearing
  // BallViewShown lets the ball view run once more for the new shot.
  Drop({CAMERA_VIEW_BALL, CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT, CAMERA_VIEW_SWING});
  flags.SetFlag(BallViewShown, false);
  CameraShell::CameraViewSwing();
}

void DynamicCameraShell::CameraViewBall() {
  // A ball view refused here is not queued again. Once shown, it stays refused until the next
  // swing view clears the flag.
  if (flags.GetMask(UserControlMask) || flags.GetFlag(BallViewShown)) return;
  script.ViewBall();
  flags.SetFlag(BallViewShown, true);
  PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void DynamicCameraShell::CameraViewLanding() {
  if (flags.GetMask(UserControlMask)) return;
  Drop({CAMERA_VIEW_LANDING});
  script.ViewLanding();
  PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void DynamicCameraShell::CameraViewPostshot() {
  if (flags.GetMask(UserControlMask)) return;
  script.ViewPostshot();
  PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void DynamicCameraShell::CameraViewEndOfHole() {
  // Unlike the shot views above, this one doesn't test for user control: the end of the hole is
  // shown even while the player steers the camera.
  Drop({CAMERA_VIEW_BALL, CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT, CAMERA_VIEW_SWING});
  script.ViewEndOfHole();
  PostCommandFront(CAMERA_VIEW_TRANSITION);
}

void DynamicCameraShell::CameraViewDrop() { camera.DefaultView(kDropView); }

void DynamicCameraShell::CameraDefaultView() {
  if (camera.IsTransition()) {
    // 207 ahead of 109: the default view follows once the move is over.
    PostCommandFront(CAMERA_DEFAULT_VIEW);
    PostCommandFront(CAMERA_VIEW_TRANSITION);
    return;
  }
  camera.DefaultView(kPlayView);
}

void DynamicCameraShell::CameraViewFlag() {
  camera.ViewFlagDynamic();
  // Without a course (or its flag) there is nothing to wave; the view and its wait still run.
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
  CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
  if (WavingFlag2* flag = course ? course->GetWavingFlag() : nullptr) flag->ScaleUpAndDown(kFlagScale);
  // The stamp must come before the wait is called, since both flag waits measure their time from
  // it.
  clock.Stamp(kFlagChannel);
  CameraWaitAfterFlag();
}

void DynamicCameraShell::CameraWaitAfterFlag() {
  // Greater than 3999 means the default view is queued from 4000 ms on; until then the state
  // queues itself again.
  if (clock.LastStamp(kFlagChannel) > kFlagShowMs - 1)
    PostCommandFront(CAMERA_DEFAULT_VIEW);
  else
    PostCommandFront(CAMERA_WAIT_AFTER_FLAG);
}

void DynamicCameraShell::CameraHoldFlag() {
  // Once 3000 ms have passed nothing is posted, so the queue simply moves on to whatever follows.
  if (clock.LastStamp(kFlagChannel) < kHoldFlagMs) PostCommandFront(CAMERA_HOLD_FLAG);
}

// ---------------------------------------------------------------------------
// Messages, keys and the mouse

bool DynamicCameraShell::OnShellMessage(const ShellMessage& message) {
  bool taken = false;
  if (message.id == GM_MODALOPENED)
    taken = OnModalOpened(message);
  else if (message.id == GM_MOUSEAIM)
    taken = OnMouseAim(message);
  else if (message.id == GM_TEEMOVEMODE)
    camera.DefaultView(kPlayView);
  // The base call stands first so that it runs even when the message was already taken here.
  return CameraShell::OnShellMessage(message) || taken;
}

bool DynamicCameraShell::OnModalOpened(const ShellMessage&) {
  flags.SetFlag(FreeFlyMask, false);
  return false;
}

bool DynamicCameraShell::OnMouseAim(const ShellMessage&) { return false; }

bool DynamicCameraShell::OnKey(const ShellKeyEvent& event) {
  // The key's auto-repeat keeps the free move alive.
  if (flags.GetMask(FreeFlyMask)) PostCommandFront(CAMERA_FREE_MOVE);
  if (OnCameraKey(event)) return true;
  if (FlyKeys(event)) return true;
  return CameraShell::OnKey(event);
}

bool DynamicCameraShell::FlyKeys(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN && event.message != WM_KEYUP) return false;
  for (const FlyKey& fly : kFlyKeys)
    if (event.key == fly.key) {
      // The release clears the flag and is taken too, just like the press.
      flags.SetFlag(fly.flag, event.message == WM_KEYDOWN);
      return true;
    }
  return false;
}

POINT DynamicCameraShell::Centre() {
  const CRect own(mRect);
  return POINT{static_cast<LONG>(own.Width() * 0.5), static_cast<LONG>(own.Height() * 0.5)};
}

void DynamicCameraShell::CentrePointer() {
  POINT centre = Centre();
  LocalToScreenPoint(centre);
  SetCursorPos(centre.x, centre.y);
}

bool DynamicCameraShell::OnMouse(const ShellMouseEvent& event) {
  // The base class has first claim; an event it takes never reaches mouse look.
  if (CameraShell::OnMouse(event)) return true;
  switch (event.message) {
    case WM_RBUTTONDOWN: {
      CameraData data;
      camera.GetLastCameraData(data);
      // Starting from the camera's present angles keeps the first look step from jumping.
      mouseLookPan = data.pan;
      mouseLookPitch = data.pitch;
      mouseLookRotX = data.rotX;
      mouseLookRotY = data.rotY;
      flags.SetFlag(MouseLook, true);
      POINT at = event.point;
      savedCursor = LocalToScreenPoint(ParentToLocalPoint(at));
      // ShowCursor changes a counter and the pointer is hidden only below zero, so one call may
      // not be enough. The release counts back up in the same way.
      while (ShowCursor(FALSE) >= 0) {
      }
      CentrePointer();
      return true;
    }
    case WM_MOUSEMOVE:
      if (flags.GetFlag(MouseLook)) LookStep(event.point);
      clock.Stamp(kActivityChannel);
      return false;
    case WM_RBUTTONUP: {
      // Shows only the pointer its own button-down hid: a stray release
      // would raise a count other shells balance.
      const bool looking = flags.GetFlag(MouseLook);
      // The old value is read before this clears it, because the pointer is shown again only if a
      // look was running.
      flags.SetFlag(MouseLook, false);
      // Nothing was saved (0, 0): the pointer stays where it is.
      if (savedCursor.x != 0 && savedCursor.y != 0) SetCursorPos(savedCursor.x, savedCursor.y);
      savedCursor = POINT{0, 0};
      if (looking)
        while (ShowCursor(TRUE) < 0) {
        }
      return false;
    }
    default: return false;
  }
}

// The offset from the centre is the movement since the last step. With Shift or while flying it
// changes pan and pitch; otherwise it changes the Y and X rotation.
void DynamicCameraShell::LookStep(POINT point) {
  ParentToLocalPoint(point);
  const POINT centre = Centre();
  const float dx = static_cast<float>(point.x - centre.x);
  const float dy = static_cast<float>(point.y - centre.y);
  if (GetAsyncKeyState(VK_SHIFT) < 0 || flags.GetMask(FreeFlyMask)) {
    mouseLookPan -= Radians(dx, gLookFactors.horizontal);
    const float candidate = mouseLookPitch - Radians(dy, gLookFactors.vertical);
    // Never past looking straight down or up: only a turn back from the limit is let through.
    const APosition o = camera.GetOrientation();
    // The orientation is the one before this step, and the candidate only tells the direction. At
    // o.y = -0.96 a lower pitch is refused and a higher one accepted, so the view can't get stuck
    // at the limit.
    const bool refused =
        (candidate < mouseLookPitch && o.y < -kPitchLimit) || (candidate > mouseLookPitch && o.y > kPitchLimit);
    if (!refused) mouseLookPitch = candidate;
    camera.Pitch(mouseLookPitch, 0, 0);
    camera.Pan(mouseLookPan, 0, 0);
  } else {
    mouseLookRotY -= Radians(dx, gLookFactors.horizontal);
    // The clamped sum is what is stored: 0.85 plus 0.094 becomes 0.9, and a move back takes effect
    // at once instead of first working off the excess.
    mouseLookRotX = std::clamp(mouseLookRotX + Radians(dy, gLookFactors.vertical), kMinRotateX, kMaxRotateX);
    camera.RotateY(mouseLookRotY, 0, 0);
    camera.RotateX(mouseLookRotX, 0, 0);
  }
  // Centring the pointer can itself cause a mouse move; that one has no offset, so the test stops
  // it from centring again without end.
  if (dx != 0.0f || dy != 0.0f) CentrePointer();
}
