#include "presentation/DynamicSwingCameraShell.h"

#include "GameShell.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "hud/InterfaceControlShell.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "shell/MessagePump.h"

namespace {

// How long the HUD takes to fade around the swing (ms).
constexpr LPARAM kHudFadeMs = 600;
// The pointer flags the swing start clears (over the golfer, the meter, the ball).
constexpr DWORD kPointerFlags = 0x2 | 0x4 | CursorOverBall;

}  // namespace

PlayerControlShell* DynamicSwingCameraShell::CurrentControl() {
  auto* level = dynamic_cast<GameLevelShell*>(GetParent());
  GameShell* shell = level ? level->GetGameShell(gameId) : nullptr;
  return shell ? shell->FindPlayerControl(playerIndex) : nullptr;
}

bool DynamicSwingCameraShell::Process() {
  if (mState == CAMERA_SWING_START)
    SwingStart();
  else if (mState == CAMERA_SWING_WAIT)
    SwingWait();
  return DynamicCameraShell::Process();
}

bool DynamicSwingCameraShell::OnMouse(const ShellMouseEvent& event) {
  const bool press = event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK;
  PlayerControlShell* control = press ? CurrentControl() : nullptr;
  // Only a set-up shot at the head of the controller's queue swings.
  if (!control || !IsHumanInPreshot() || control->PeekCommand() != PLAYERCONTROL_SET_UP_SHOT ||
      FindCommand(CAMERA_SWING_START, false) != -1)
    return DynamicCameraShell::OnMouse(event);
  auto* level = dynamic_cast<GameLevelShell*>(GetParent());
  if (InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr) hud->ExecuteCommand(HUD_HIDE_AIM_ARROW);
  ExecuteCommand(CAMERA_SWING_START);
  return true;
}

void DynamicSwingCameraShell::SwingStart() {
  while (FindCommand(CAMERA_SWING_START, true) != -1) {
  }
  flags.SetFlag(kPointerFlags, false);
  while (ShowCursor(FALSE) >= 0) {
  }
  TellRoot(GM_HIDEHUDFORSWING, kHudFadeMs);
  forcedPlayer = -1;
  flags.SetFlag(OtherPlayerViewSet, false);
  if (PlayerControlShell* control = CurrentControl()) {
    control->PostCommandFront(PLAYERCONTROL_SWING);
    ProcessChild(control);
  }
  clock.Stamp(kActivityChannel);
  PostCommandFront(CAMERA_SWING_WAIT);
  // The click that started the swing is not seen again.
  GetMessagePump().FlushInputMessages();
}

void DynamicSwingCameraShell::SwingWait() {
  PlayerControlShell* control = CurrentControl();
  // The swing is over once the next set-up heads the controller's queue.
  if (control && control->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) != 0) {
    PostCommand(CAMERA_SWING_WAIT);
    return;
  }
  flags.SetFlag(UserControlMask, false);
  TellRoot(GM_SHOWHUD, kHudFadeMs);
  while (ShowCursor(TRUE) < 0) {
  }
}
