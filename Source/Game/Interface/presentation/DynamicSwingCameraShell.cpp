#include "presentation/DynamicSwingCameraShell.h"

#include "GameShell.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "hud/ClickMeterShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "scene/frames/TriClickMeter.h"
#include "shell/MessagePump.h"

namespace {

// How long the HUD takes to fade around the swing (ms).
constexpr LPARAM kHudFadeMs = 600;
// The pointer flags the swing start clears (over the golfer, the meter, the ball).
constexpr DWORD kPointerFlags = 0x2 | 0x4 | CursorOverBall;
// The control methods that swing with the click meter.
constexpr DWORD kClickMeterMethods[] = {1024, 2048};
constexpr UINT kSwingKey = VK_SPACE;

// Screen width over the design width.
float ScreenScale() { return static_cast<float>(IndicatorShell::ScreenSize().cx) / IndicatorShell::kDesignWidth; }

POINT MeterDesignPoint() {
  const float scale = ScreenScale();
  return POINT{static_cast<LONG>(DynamicSwingCameraShell::kMeterLeft * scale),
               static_cast<LONG>(DynamicSwingCameraShell::kMeterTop * scale)};
}

void HidePointer() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

void ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

}  // namespace

DynamicSwingCameraShell::DynamicSwingCameraShell(const RECT& rect)
    : DynamicCameraShell(rect),
      clickMeterBox(new ClickMeterShell(this, kMeterSize * ScreenScale(), MeterDesignPoint())),
      meterGame(-1),
      meterPlayer(-1) {
  // The box keeps the place it chose on the screen the display was last laid out for.
  if (!IndicatorShell::IsLaidOutForScreen()) {
    const POINT design = MeterDesignPoint();
    const CRect own(*clickMeterBox->GetRect());
    clickMeterBox->SetRect(RECT{design.x, design.y, design.x + own.Width(), design.y + own.Height()},
                           SIZE{own.Width(), own.Height()});
  }
  InsertChild(clickMeterBox);
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  if (render && render->DynamicCameras())
    GetAnimationCommand().SetDynamic();
  else
    GetAnimationCommand().SetStatic();
}

// The box leaves while this camera can still take the meter off its display.
DynamicSwingCameraShell::~DynamicSwingCameraShell() {
  if (clickMeterBox) RemoveChild(clickMeterBox);
}

void DynamicSwingCameraShell::OnChildLeaving(CShell* child) {
  if (child == clickMeterBox) {
    // The meter goes with its box: nobody may hold it or draw it after.
    ShowClickMeter(false);
    clickMeterBox = nullptr;
  }
  DynamicCameraShell::OnChildLeaving(child);
}

PlayerControlShell* DynamicSwingCameraShell::CurrentControl() {
  auto* level = dynamic_cast<GameLevelShell*>(GetParent());
  GameShell* shell = level ? level->GetGameShell(gameId) : nullptr;
  return shell ? shell->FindPlayerControl(playerIndex) : nullptr;
}

bool DynamicSwingCameraShell::UsesClickMeter(PlayerTraitsInterp* traits) {
  if (!traits) {
    PlayerControlShell* control = CurrentControl();
    traits = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
  }
  const auto* golfer = dynamic_cast<CPlayer*>(traits);
  if (!golfer || !golfer->IsLocalHuman()) return false;
  const DWORD method = golfer->GetControlMethod(true);
  if (method != kClickMeterMethods[0] && method != kClickMeterMethods[1]) return false;
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings && !settings->IsLoadedReplay();
}

void DynamicSwingCameraShell::CameraViewTee() {
  DynamicCameraShell::CameraViewTee();
  if (clickMeterBox) clickMeterBox->ResetMeter();
}

void DynamicSwingCameraShell::CameraViewPreshot() {
  DynamicCameraShell::CameraViewPreshot();
  if (clickMeterBox) clickMeterBox->ResetMeter();
}

// ---------------------------------------------------------------------------
// The meter

bool DynamicSwingCameraShell::ShowClickMeter(bool show) {
  if (!clickMeterBox) show = false;
  if (show && !flags.GetFlag(ClickMeterShown)) {
    clickMeterBox->ResetMeter();
    StartAnimationAt(clickMeterBox->GetMeter(), 0);
    flags.SetFlag(ClickMeterShown, true);
  } else if (!show) {
    if (flags.GetFlag(ClickMeterShown)) RemoveAnimation(clickMeterBox->GetMeter());
    flags.SetFlag(ClickMeterShown, false);
    HandMeterTo(nullptr);
  }
  return flags.GetFlag(ClickMeterShown);
}

void DynamicSwingCameraShell::HandMeterTo(CPlayer* golfer) {
  TriClickMeter* meter = clickMeterBox ? clickMeterBox->GetMeter() : nullptr;
  // The one who held it may have left the game since: he is looked up again.
  CPlayer* holder = meterGame >= 0 ? CGameCommand(meterGame).GetPlayer(meterPlayer) : nullptr;
  if (holder && holder != golfer && holder->ClickMeter() == meter && meter) holder->ClickMeter(nullptr);
  meterGame = meterPlayer = -1;
  if (!golfer || !meter) return;
  golfer->ClickMeter(meter);
  meterGame = gameId;
  meterPlayer = playerIndex;
}

// ---------------------------------------------------------------------------
// States

bool DynamicSwingCameraShell::Process() {
  PlayerControlShell* control = CurrentControl();
  CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
  if (ShowClickMeter(golfer && UsesClickMeter(golfer))) HandMeterTo(golfer);
  if (mState == CAMERA_SWING_START)
    SwingStart();
  else if (mState == CAMERA_SWING_WAIT)
    SwingWait();
  return DynamicCameraShell::Process();
}

void DynamicSwingCameraShell::SwingStart() {
  // A pre-shot view still queued (a camera still holding its last cut) is this shot's and is
  // past: shown now it would move the camera and clear the meter under a swing begun.
  Drop({CAMERA_SWING_START, CAMERA_VIEW_PRESHOT});
  flags.SetFlag(kPointerFlags, false);
  HidePointer();
  if (clickMeterBox) clickMeterBox->ResetMeter();
  TellRoot(GM_HIDEHUDFORSWING, kHudFadeMs);
  forcedPlayer = -1;
  flags.SetFlag(OtherPlayerViewSet, false);
  if (PlayerControlShell* control = CurrentControl()) {
    control->PostCommandFront(PLAYERCONTROL_SWING);
    ProcessChild(control);
  }
  clock.Stamp(kActivityChannel);
  PostCommandFront(CAMERA_SWING_WAIT);
  // The click or key that started the swing is not seen again.
  GetMessagePump().FlushInputMessages();
}

void DynamicSwingCameraShell::SwingWait() {
  // The swing is over once the next set-up heads the controller's queue; a
  // controller that went (its player left) ends the wait as well, so the
  // display and the pointer come back.
  PlayerControlShell* control = CurrentControl();
  if (control && control->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) != 0) {
    PostCommand(CAMERA_SWING_WAIT);
    return;
  }
  flags.SetFlag(UserControlMask, false);
  TellRoot(GM_SHOWHUD, kHudFadeMs);
  ShowPointer();
}

// ---------------------------------------------------------------------------
// The pointer and the start of the swing

bool DynamicSwingCameraShell::IsPointOnGolferOrMeter(POINT point) {
  POINT local = point;
  ParentToLocalPoint(local);
  if (flags.GetFlag(ClickMeterShown) && clickMeterBox && clickMeterBox->HitTest(local)) return true;
  return IsLocalPointOnGolfer(local, kGolferReach);
}

bool DynamicSwingCameraShell::IsPointOnGolferBodyOrMeter(POINT point) {
  POINT local = point;
  ParentToLocalPoint(local);
  if (flags.GetFlag(ClickMeterShown) && clickMeterBox && clickMeterBox->HitTest(local)) return true;
  return IsLocalPointOnGolferBody(local);
}

bool DynamicSwingCameraShell::OnSetCursor(const ShellMouseEvent& event) {
  if (DynamicCameraShell::OnSetCursor(event)) return true;
  PlayerControlShell* control = CurrentControl();
  if (!control) return false;
  const bool preshot = IsHumanInPreshot();
  const bool over = preshot && IsPointOnGolferOrMeter(event.point) && control->GetPlayerCommand().AtBallPosition();
  if (!over || FindCommand(CAMERA_VIEW_TRANSITION, false) != -1) {
    if (preshot && control->FindCommand(PLAYERCONTROL_UNADDRESS_BALL, false) == -1)
      control->PostCommand(PLAYERCONTROL_UNADDRESS_BALL);
    return false;
  }
  SetCursor(GetBallCursor());
  TellRoot(GM_CURSOROVERBALL, 0);
  if (control->FindCommand(PLAYERCONTROL_ADDRESS_BALL, false) == -1) control->PostCommand(PLAYERCONTROL_ADDRESS_BALL);
  flags.SetFlag(CursorOverBall, true);
  return true;
}

void DynamicSwingCameraShell::StartSwing() {
  auto* level = dynamic_cast<GameLevelShell*>(GetParent());
  if (InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr)
    hud->ExecuteCommand(HUD_HIDE_AIM_ARROW);
  ExecuteCommand(CAMERA_SWING_START);
}

bool DynamicSwingCameraShell::OnMouse(const ShellMouseEvent& event) {
  const bool press = event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK;
  if (!press || !flags.GetFlag(CursorOverBall) || GetCursor() != GetBallCursor() || !GetBallCursor())
    return DynamicCameraShell::OnMouse(event);
  StartSwing();
  return true;
}

bool DynamicSwingCameraShell::OnKey(const ShellKeyEvent& event) {
  TriClickMeter* meter = clickMeterBox ? clickMeterBox->GetMeter() : nullptr;
  if (event.key != kSwingKey || !meter || !UsesClickMeter(nullptr) || !IsHumanInPreshot() || !meter->IsIdle())
    return DynamicCameraShell::OnKey(event);
  // A second start while the first is still queued is taken without starting again.
  if (FindCommand(CAMERA_SWING_START, false) == -1) StartSwing();
  return true;
}

bool DynamicSwingCameraShell::OnShellMessage(const ShellMessage& message) {
  if (clickMeterBox && message.id == GM_SHOWHUD) clickMeterBox->FadeInMeter(static_cast<DWORD>(message.param));
  if (clickMeterBox && message.id == GM_HIDEHUD) clickMeterBox->FadeOutMeter(static_cast<DWORD>(message.param));
  return DynamicCameraShell::OnShellMessage(message);
}
