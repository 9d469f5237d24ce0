#include "round/HumanPlayerControl.h"

#include <algorithm>
#include <cmath>

#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/device/Display.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/course/GolfBall.h"
#include "scene/course/GolferHitBox.h"
#include "shell/ScreenIds.h"
#include "shell/ShellRegistry.h"

namespace {

// The tee-box move's key.
constexpr UINT kTeeMoveKey = 'X';
// The golfer's box reaches this far past the middle of the screen.
constexpr LONG kCentreReach = 10;
// Keeps a zero distance to the hole from dividing by nothing.
constexpr float kHoleDistanceFloor = 0.001f;

CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

void HidePointer() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

void ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

}  // namespace

HumanPlayerControl::HumanPlayerControl(int gameIdIn, int playerIndexIn) : LocalControlShell(gameIdIn, playerIndexIn) {}

void HumanPlayerControl::FlushMouseMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
  }
}

POINT HumanPlayerControl::Middle() {
  const CRect own(mRect);
  return POINT{static_cast<LONG>(own.Width() * 0.5), static_cast<LONG>(own.Height() * 0.5)};
}

// ---------------------------------------------------------------------------
// The swing

bool HumanPlayerControl::Process() {
  // A swing whose turn was taken away meanwhile (a concession, the round's end) gives the hands back.
  if (swingReader.IsReading() && GetState() != PLAYERCONTROL_SWING) swingReader.Cancel();
  return LocalControlShell::Process();
}

void HumanPlayerControl::Swing() {
  if (!swingReader.IsReading()) {
    // The take-away: from here to the shot's end the golfer is out of his preshot, so the
    // aiming arrow cannot come back over the swing whatever the pointer does.
    playerCommand.BeginSwing();
    // A queued swing, or a meter that already holds one, is played at once; otherwise the
    // hands are read while the round goes on drawing.
    if (playerCommand.Swing(this)) {
      Swung(true);
      return;
    }
    if (!swingReader.Begin(playerCommand)) {
      Swung(false);
      return;
    }
  }
  float power = 0.0f;
  float accuracy = 0.0f;
  switch (swingReader.Poll(power, accuracy)) {
    case SwingReader::Status::kReading: PostCommandFront(PLAYERCONTROL_SWING); return;
    case SwingReader::Status::kSwung: Swung(playerCommand.SwingWith(power, accuracy, this)); return;
    case SwingReader::Status::kNoSwing: Swung(false); return;
  }
}

void HumanPlayerControl::Swung(bool played) {
  if (played)
    PlayerControlShell::Swing();
  else
    PostCommandFront(PLAYERCONTROL_MISSED_BALL);
  FlushMouseMessages();
}

void HumanPlayerControl::SuggestSwing() {
  const CGameSettings& settings = Settings();
  CPlayer* player = playerCommand.GetPlayer();
  if (!player || !settings.IsPracticeTypeGame() || settings.IsRemoteGame() ||
      player->RunningHoleNumber(-1) != settings.FirstHoleNumber())
    return;
  if (playerCommand.SuggestSwing(this))
    PlayerControlShell::Swing();
  else
    PostCommandFront(PLAYERCONTROL_MISSED_BALL);
  FlushMouseMessages();
  if (playerCommand.IsViewed())
    if (CGolfBall* ball = player->GetGolfBall()) ball->WaitForBall();
}

// ---------------------------------------------------------------------------
// The turn

void HumanPlayerControl::WaitTurn() {
  LocalControlShell::WaitTurn();
  // No peer takes it; an internet session reports the stroke.
  SendTurnPacket(PACKET_STROKE);
}

void HumanPlayerControl::TakeMulligan() {
  SendSynchronize();
  Drop(PLAYERCONTROL_TAKE_MULLIGAN);
  Drop(PLAYERCONTROL_WAIT_HOLE_OUT);
  PlayerControlShell::TakeMulligan();
}

void HumanPlayerControl::MoveToPosition() {
  PlayerControlShell::MoveToPosition();
  SendSynchronize();
}

void HumanPlayerControl::IdleMotion() {
  if (flags.GetFlag(CONTROLLER_TEE_MOVE)) return;
  PlayerControlShell::IdleMotion();
}

void HumanPlayerControl::BallAtRest() {
  LocalControlShell::BallAtRest();
  CPlayer* player = playerCommand.GetPlayer();
  if (!player) return;
  CGameSettings& settings = Settings();
  if (!settings.IsRemoteGame() && !settings.IsPracticeTypeGame()) KeepBestShot(*player);
  CShell* root = GetRootShell();
  if (!root) return;
  if (pendingReplay == -1) {
    if (!settings.IsAutoReplayAllowed() || player->FastForward()) return;
    const int replay = replayScript.ReplayShot();
    if (replay == -1) return;
    pendingReplay = replay;
  }
  root->PostCommand(APPSHELL_QUICK_SAVE_SHOT);
}

void HumanPlayerControl::KeepBestShot(CPlayer& player) {
  CGameSettings& settings = Settings();
  CShell* root = GetRootShell();
  const float hit = player.GetDistanceHit();
  if (player.GetLastShotType() == SHOT_PUTT) {
    // A putt counts only once it is holed.
    if (!player.GetBallPosition()->IsThis(LIE_IN_THE_HOLE) || hit <= settings.GetBestPuttVal()) return;
    settings.SetBestPuttVal(hit);
    if (root) root->PostCommand(APPSHELL_SAVE_RECORD_SHOT2);
    return;
  }
  const float ratio = hit / (player.GetDistanceFromHole(false) + kHoleDistanceFloor);
  if (ratio <= settings.GetBestShotVal()) return;
  settings.SetBestShotVal(ratio);
  if (root) root->PostCommand(APPSHELL_SAVE_RECORD_SHOT1);
}

// ---------------------------------------------------------------------------
// Keys, pointer and mouse

bool HumanPlayerControl::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN && event.key == kTeeMoveKey) SetTeeMoveMode(true);
  return LocalControlShell::OnKey(event);
}

bool HumanPlayerControl::OnMouse(const ShellMouseEvent& event) {
  switch (event.message) {
    case WM_MOUSEMOVE: OnMouseMove(event); break;
    case WM_LBUTTONDOWN: OnLeftButtonDown(event); break;
    case WM_LBUTTONUP: OnLeftButtonUp(event); break;
    default: break;
  }
  return CGolfShell::OnMouse(event);
}

bool HumanPlayerControl::OnSetCursor(const ShellMouseEvent& event) {
  if (GetState() != PLAYERCONTROL_LIFT_BALL) return false;
  const int id = IsOverGolfer(event.point) ? kOverGolferCursorId : kAwayCursorId;
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(id)));
  return true;
}

bool HumanPlayerControl::IsOverGolfer(POINT point) {
  ParentToLocalPoint(point);
  CPlayer* player = playerCommand.GetPlayer();
  if (!player || !player->IsViewed()) return false;
  const CRect own(mRect);
  const LONG middle = (gpDisplay ? gpDisplay->FullScreenRect().Width() : own.Width()) / 2;
  return GolferHitBox(*player, middle, kCentreReach, SIZE{own.Width(), own.Height()}).PtInRect(point);
}

bool HumanPlayerControl::OnLeftButtonDown(const ShellMouseEvent& event) {
  if (flags.GetFlag(CONTROLLER_TEE_MOVE)) {
    SetTeeMoveMode(false);
    return true;
  }
  if (GetState() != PLAYERCONTROL_LIFT_BALL && !IsQueued(PLAYERCONTROL_LIFT_BALL)) return false;
  if (!IsOverGolfer(event.point)) return true;
  accumulatedMove = POINT{0, 0};
  savedPointer = event.point;
  flags.SetFlag(CONTROLLER_DRAGGING, true);
  HidePointer();
  const POINT middle = Middle();
  SetCursorPos(middle.x, middle.y);
  return true;
}

bool HumanPlayerControl::OnMouseMove(const ShellMouseEvent& event) {
  if (!flags.GetFlag(CONTROLLER_DRAGGING) && !flags.GetFlag(CONTROLLER_TEE_MOVE)) return false;
  POINT at = event.point;
  ParentToLocalPoint(at);
  const POINT middle = Middle();
  const LONG dx = std::clamp<LONG>(at.x - middle.x, -kMoveLimit, kMoveLimit);
  const LONG dy = std::clamp<LONG>(at.y - middle.y, -kMoveLimit, kMoveLimit);
  CPlayer* player = playerCommand.GetPlayer();
  const float aim = player ? player->AimAngle() : 0.0f;
  const float mx = static_cast<float>(dx) * kMoveScale;
  const float my = static_cast<float>(dy) * kMoveScale;
  if (mx < 0)
    playerCommand.MoveLeft(-mx, aim);
  else if (mx > 0)
    playerCommand.MoveRight(mx, aim);
  // A pointer moving down the screen moves the golfer forward along the aim.
  if (my < 0)
    playerCommand.MoveBackward(-my, aim);
  else if (my > 0)
    playerCommand.MoveForward(my, aim);
  if (dx != 0 || dy != 0) {
    SetCursorPos(middle.x, middle.y);
    accumulatedMove.x = static_cast<LONG>(std::trunc(static_cast<float>(accumulatedMove.x) + mx));
    accumulatedMove.y = static_cast<LONG>(std::trunc(static_cast<float>(accumulatedMove.y) + my));
    SendToRootShell(GM_MOUSEAIM, reinterpret_cast<LPARAM>(&accumulatedMove));
  }
  return true;
}

bool HumanPlayerControl::OnLeftButtonUp(const ShellMouseEvent&) {
  // The dragging flag is the drag's own record: a drag begun at the screen's
  // edge (a saved x or y of 0) ends like any other.
  if (!flags.GetFlag(CONTROLLER_DRAGGING)) return false;
  flags.SetFlag(CONTROLLER_DRAGGING, false);
  SetCursorPos(savedPointer.x, savedPointer.y);
  ShowPointer();
  PostCommandFront(PLAYERCONTROL_LIFT_BALL);
  PostCommandFront(PLAYERCONTROL_PASS_TICK);
  return true;
}
