// The level's per-tick driving of the display: which player is shown, the HUD
// commands and the camera states that follow the viewed controller and game,
// and the automatic confirmation of a human's finished shot.
#include "AppShell.h"
#include "GameShell.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/device/Display.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellRegistry.h"

namespace {

// The level clock's channels (beside the ball at rest): the golfers' visibility
// was set, the pre-shot view was asked for a remote turn, the viewed player
// began to wait.
constexpr std::uint16_t kVisibilityChannel = 6;
constexpr std::uint16_t kPreshotViewChannel = 13;
constexpr std::uint16_t kOtherPlayerChannel = 16;

// A human's ball at rest is confirmed this long after the last tick that saw it (ms).
constexpr unsigned kConfirmDelayMs = 300;
// One millisecond is the smallest delay that still arms the confirmation, since an autoContinueMs
// of zero means that nothing is waiting.
constexpr unsigned kFastForwardDelayMs = 1;
constexpr DWORD kOtherPlayerViewMs = 3000;
constexpr DWORD kVisibilityEveryMs = 1000;
// The confirmation the player would give from the menu.
constexpr int kMenuCommandContinue = 28205;
// The loaded replay's buttons.
constexpr int kMenuCommandReplayAgain = 28209;
constexpr int kMenuCommandReplayDone = 28247;

// The lies on which the HUD is told the lie changed.
constexpr DWORD kBadLies = LIE_UNPLAYABLE | LIE_OUT_OF_BOUNDS | LIE_WATER | LIE_HAZARD;

// The set the test leaves on: a new hole's test.
const bool kSpeedTestForNewHole = true;

// Asked before LastStamp where a channel that was not stamped yet must be told apart from one
// stamped long ago.
bool IsStamped(const StampClock& clock, std::uint16_t channel) { return clock.NumStamps(channel) != 0; }

// A ball of the game still on its way: a putt holed from its strike rolls on into the cup while
// the next golfer's turn begins.
bool AnyBallMoving(int gameId) {
  // Goes through the players of the whole game, not just the one shown. An index that cannot be
  // selected is passed over instead of ending the search.
  const int players = CGameCommand(gameId).GetNumPlayers();
  for (int i = 0; i < players; ++i) {
    PlayerCommand player;
    if (player.Select(gameId, i) && player.IsBallInFlight()) return true;
  }
  return false;
}

}  // namespace

// Null when there is no HUD, when its game has no shell, or when that game has no controller for
// the HUD's player. Callers must handle all three, which can come up while a level is set up or
// taken down.
PlayerControlShell* GameLevelShell::FindViewedControl() {
  if (!hud) return nullptr;
  GameShell* game = GetGameShell(hud->GetGameIndex());
  return game ? game->FindPlayerControl(hud->GetPlayerIndex()) : nullptr;
}

// Moves HUD and camera together to the same player. The controller is looked up through the HUD's
// current index, so its rectangle has to be emptied before SelectPlayer changes that index; the
// other way round, the outgoing controller would keep the screen.
void GameLevelShell::SelectViewedPlayer() {
  if (!hud || cameras.empty()) return;
  PlayerControlShell* control = FindViewedControl();
  if (!control) return;
  // Only the controller shown has the screen; UpdateInterface gives it back.
  control->AssignRect(RECT{0, 0, 0, 0});
  const int gameId = hud->GetGameIndex();
  CameraShell* camera = cameras.front();
  // A player forced on the camera wins over the one whose turn it is, and zero is a valid forced
  // index. With 2 forced and player 0 to play, 2 is shown; with -1 forced, player 0 is.
  const int chosen = camera->GetForcedPlayer() >= 0 ? camera->GetForcedPlayer() : CGameCommand(gameId).GetPlayerId();
  hud->SelectPlayer(chosen);
  camera->SetNextFocus(gameId, chosen);
}

PlayerControlShell* GameLevelShell::ViewedControlForInterface() {
  PlayerControlShell* control = FindViewedControl();
  if (!control) {
    // Without a controller there is no state to show, but the HUD still gets its tick here,
    // because the null result ends UpdateInterface before it could give one.
    ProcessChild(hud);
    return nullptr;
  }
  if (gpDisplay) control->AssignRect(gpDisplay->FullScreenRect());
  return control;
}

// Turns the state of the viewed controller into HUD commands and menus. The start of a turn and
// the drop states are handled here, everything else in ShowLevelState, and AfterInterfaceState
// runs last whichever branch was taken.
void GameLevelShell::UpdateInterface() {
  if (!hud || cameras.empty()) return;
  PlayerControlShell* control = ViewedControlForInterface();
  if (!control) return;
  InterfaceControlShell& display = *hud;
  const SharedInterface shared = InterfaceOf();
  const int state = control->GetState();
  switch (state) {
    case PLAYERCONTROL_START_TURN:
      if (shared.refreshMiniScore) display.PostCommand(HUD_REFRESH_MINI_SCORE);
      display.ExecuteCommand(HUD_SHOT_STARTED);
      BuildMainMenu();
      if (shared.showHud) SendToRootShell(GM_SHOWHUD, kShowHudMs);
      break;
    case PLAYERCONTROL_CAMERA_FORWARD:
    case PLAYERCONTROL_CAMERA_BACKWARD:
    case PLAYERCONTROL_BEGIN_DROP:
    case PLAYERCONTROL_DROP_ZONE:
    case PLAYERCONTROL_PASS_TICK:
      // Without drop menus these states have no case in ShowLevelState either, so they end in its
      // default and the HUD just gets its tick.
      if (!shared.dropMenus) {
        ShowLevelState(*control, state);
        break;
      }
      // BuildDropMenu picks its buttons by dropMenuOn, so the flag has to be settled before that
      // call. The camera moves and the pass tick leave it as it is, and the menu keeps the buttons
      // of the drop stage it was in.
      if (state == PLAYERCONTROL_BEGIN_DROP) dropMenuOn = true;
      if (state == PLAYERCONTROL_DROP_ZONE) dropMenuOn = false;
      if (shared.hideAimArrow) display.ExecuteCommand(HUD_HIDE_AIM_ARROW);
      display.ExecuteCommand(HUD_TURN_START);
      BuildDropMenu(state == PLAYERCONTROL_BEGIN_DROP || state == PLAYERCONTROL_DROP_ZONE);
      break;
    default: ShowLevelState(*control, state); break;
  }
  AfterInterfaceState(*control);
}

// The states named here send their own HUD command or arm a timer in place of the HUD's tick; a
// state without a case falls to the default and ticks the HUD.
void GameLevelShell::ShowLevelState(PlayerControlShell& control, int state) {
  InterfaceControlShell& display = *hud;
  switch (state) {
    case PLAYERCONTROL_FINISH_TURN: display.PostCommand(HUD_REFRESH_MINI_SCORE); [[fallthrough]];
    case PLAYERCONTROL_TAKE_GIMME:
    case PLAYERCONTROL_CONCEDE_HOLE:
      ClearMenu();
      display.ExecuteCommand(HUD_NONE);
      break;
    case PLAYERCONTROL_BALL_AT_REST:
      display.ExecuteCommand(HUD_BALL_AT_REST);
      AfterShot(control);
      if (control.GetControlType() == kControlHuman) ArmConfirmation(control);
      break;
    case PLAYERCONTROL_UNADDRESS_BALL:
      // The arrow stays while the golfer is still addressing, as the state can be current before
      // that has ended.
      if (!control.IsAddressing()) display.ExecuteCommand(HUD_HIDE_AIM_ARROW);
      break;
    case PLAYERCONTROL_MISSED_BALL: display.ExecuteCommand(HUD_SHOT_STARTED); break;
    case PLAYERCONTROL_FINISH_REPLAY:
      if (LiveGame().IsLoadedReplay())
        ShowLoadedReplayButtons();
      else
        AfterShot(control);
      break;
    // Sets just the delay and leaves the rest channel's stamp alone, so the time is measured from
    // the last ball seen at rest.
    case PLAYERCONTROL_TAKE_CONCESSION: autoContinueMs = kFastForwardDelayMs; break;
    default: ProcessChild(hud); break;
  }
}

void GameLevelShell::AfterShot(PlayerControlShell& control) {
  PlayerCommand player;
  player.Select(control.GetGameId(), control.GetPlayerIndex());
  // The ideal stance is worked out on a copy: the ball stays where it lies.
  if (const Position* ball = player.GetBallPosition()) {
    Position ideal = *ball;
    player.CalculateIdealPosition(ideal);
  }
  OnControlPostShot();
}

// Runs again on each tick that shows the human's ball at rest, and each run stamps the clock anew.
// The delay therefore counts from the last such tick, and leaving the state is what lets it run
// out.
void GameLevelShell::ArmConfirmation(PlayerControlShell& control) {
  const CPlayer* player = CGameCommand(control.GetGameId()).GetPlayer(control.GetPlayerIndex());
  if (!player) return;
  const Position& ball = *player->GetBallPosition();
  if (!ball.IsValid() || ball.IsThis(kBadLies)) SendToRootShell(GM_LIECHANGED, 0);
  // The fast forward that Escape sets on the player cuts the wait from 300 ms to 1 ms.
  autoContinueMs = player->FastForward() ? kFastForwardDelayMs : kConfirmDelayMs;
  clock.Stamp(kRestChannel);
}

// Sends the player's own "continue" once the armed delay has run out. The comparison is strict:
// with a delay of 300, an elapsed 300 still waits and 301 goes on.
void GameLevelShell::ConfirmFinishedShot(PlayerControlShell& control) {
  if (autoContinueMs == 0 || clock.LastStamp(kRestChannel) <= autoContinueMs) return;
  if (control.GetControlType() != kControlHuman) return;
  PlayerCommand player;
  player.Select(control.GetGameId(), control.GetPlayerIndex());
  CCameraCommand camera;
  // Returns with the timer still armed, so the confirmation is put off rather than lost: a later
  // call tries again once the golfer stands still and the camera has arrived.
  if (player.IsBodyMoving() || (camera.Select(0) && camera.IsTransition())) return;
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  if (!root) return;
  // Sent as a menu packet, like a key press in SendMenuCommand, so that it takes the route of a
  // real menu choice instead of changing the controller directly.
  root->SendToSession(GM_SENDPACKET,
                      BuildMenuCommandPacket(kMenuCommandContinue, hud->GetGameIndex(), hud->GetPlayerIndex()));
  // Disarmed after the packet has gone out, which makes it one confirmation per shot; the early
  // returns above keep the timer for another try.
  autoContinueMs = 0;
}

void GameLevelShell::ShowLoadedReplayButtons() {
  if (!gpMenuToolBar) return;
  // The bar is emptied before the two buttons go in, so that repeated calls in the same replay
  // state do not pile them up.
  gpMenuToolBar->RemoveButtons(0, -1);
  gpMenuToolBar->AddButton(kMenuCommandReplayAgain, 0);
  gpMenuToolBar->AddButton(kMenuCommandReplayDone, 0);
  gpMenuToolBar->Show();
}

void GameLevelShell::UpdateCameras() {
  // The camera joins the children at load; before that it is not driven.
  if (cameras.empty() || !mChildren.Find(cameras.front())) return;
  CGameSettings& settings = LiveGame();
  if (settings.WatchGroup() == -1) return;
  // With the stamp gone, a remote turn that follows the replay may ask for its pre-shot view
  // again.
  if (settings.IsReplayStarted()) clock.ClearStamps(kPreshotViewChannel);
  CameraShell* camera = cameras.front();
  GameShell* game = GetGameShell(GetViewedGameId());
  // The command is posted before the camera's own tick below, so the camera can take it up in the
  // same pass.
  if (game) PostCameraState(*game, FindViewedControl(), *camera);
  UpdateGolferVisibility(game);
  ProcessChild(camera);
}

// Posts at most one camera command per call, by rank: a hole about to start or resume, then the
// state of the game, then the viewed controller. The order of the branches matters, because a
// controller's current state and its next queued command can match two of them at once.
void GameLevelShell::PostCameraState(GameShell& game, PlayerControlShell* control, CameraShell& camera) {
  // Looks at what is queued, not at the current state, so the camera goes off before the hole
  // change itself is reached.
  if (game.FindCommand(GAMESHELL_START_HOLE, false) >= 0 || game.FindCommand(GAMESHELL_RESUME_HOLE, false) >= 0) {
    camera.PostCommand(CAMERA_OFF);
    return;
  }
  switch (game.GetState()) {
    case GAMESHELL_START_HOLE:
      speedTestRunning = true;
      // The message carries an address, so it points at a constant of static lifetime: it stays
      // valid even if the message is handled after this call has returned.
      SendToRootShell(GM_STARTSPEEDTEST, reinterpret_cast<LPARAM>(&kSpeedTestForNewHole));
      return;
    case GAMESHELL_AFTER_SPEED_TEST:
      clock.ClearStamps(kPreshotViewChannel);
      camera.PostCommand(CAMERA_VIEW_TEE);
      return;
    case GAMESHELL_FINISH_HOLE: camera.PostCommand(CAMERA_VIEW_END_OF_HOLE); return;
    default: break;
  }
  if (!control) return;
  const int state = control->GetState();
  // The command next in the queue, not yet running. It shows what the controller is about to do,
  // which its current state cannot tell.
  const int next = control->PeekCommand();
  if (state == PLAYERCONTROL_DROP_ZONE || state == PLAYERCONTROL_BEGIN_DROP) {
    clock.ClearStamps(kPreshotViewChannel);
    camera.PostCommand(CAMERA_VIEW_DROP);
  } else if (state == PLAYERCONTROL_START_TURN) {
    // A remote turn asks for its pre-shot view once; a local one each time. The last ball is seen
    // to its rest first.
    if (IsStamped(clock, kPreshotViewChannel) && control->GetControlType() == kControlRemote) return;
    // Returns before the stamp is set, so the request is not used up and is made on a later tick,
    // when the last ball has stopped.
    if (AnyBallMoving(game.GetGameId())) return;
    // Cutting to the address of a golfer who then picks up shows a view at once replaced.
    preshotAfterPickUpQuestion = next == PLAYERCONTROL_SEND_CONCEDE;
    // The view is held back, not dropped: the flag carries the question over to the set-up state
    // below, where it is known whether the golfer picks up.
    if (preshotAfterPickUpQuestion) return;
    clock.Stamp(kPreshotViewChannel);
    camera.PostCommand(CAMERA_VIEW_PRESHOT);
  } else if (preshotAfterPickUpQuestion && state == PLAYERCONTROL_SET_UP_SHOT) {
    // Cleared before the pick-up test, so the question is settled once whichever way it goes.
    preshotAfterPickUpQuestion = false;
    if (control->IsPickingUp()) return;
    clock.Stamp(kPreshotViewChannel);
    camera.PostCommand(CAMERA_VIEW_PRESHOT);
  } else if (state == PLAYERCONTROL_BALL_AT_REST) {
    clock.ClearStamps(kPreshotViewChannel);
    camera.PostCommand(CAMERA_VIEW_POSTSHOT);
  } else if (next == PLAYERCONTROL_TURN_STATUS || next == PLAYERCONTROL_WAIT_HOLE_OUT) {
    // The first tick of waiting starts the timer and the following ones measure it: at 3000 ms the
    // view stays, at 3001 it may change. Clearing the stamp afterwards starts a new wait, so the
    // test repeats about every three seconds while the player waits.
    if (!IsStamped(clock, kOtherPlayerChannel)) clock.Stamp(kOtherPlayerChannel);
    if (clock.LastStamp(kOtherPlayerChannel) <= kOtherPlayerViewMs) return;
    clock.ClearStamps(kOtherPlayerChannel);
    // When the player on turn is already the one on the HUD, there is no one else to show.
    if (CGameCommand(game.GetGameId()).GetPlayerId() != hud->GetPlayerIndex())
      camera.PostCommand(CAMERA_VIEW_OTHER_PLAYER);
  } else if (state == PLAYERCONTROL_BALL_IN_FLIGHT) {
    camera.PostCommand(CAMERA_VIEW_LANDING);
  } else if (next == PLAYERCONTROL_TAKE_MULLIGAN || next == PLAYERCONTROL_CONCEDE_HOLE) {
    // The coming stroke needs a fresh pre-shot view, so the mark of the old one is removed as soon
    // as the mulligan or concession is next in the queue.
    clock.ClearStamps(kPreshotViewChannel);
  }
}

void GameLevelShell::UpdateGolferVisibility(GameShell* game) {
  // Lets the work through about once a second: 999 ms after the last stamp it returns, at 1000 it
  // runs. The first call passes because the channel has no stamp yet.
  if (IsStamped(clock, kVisibilityChannel) && clock.LastStamp(kVisibilityChannel) < kVisibilityEveryMs) return;
  clock.Stamp(kVisibilityChannel);
  if (!game) return;
  const int players = CGameCommand(game->GetGameId()).GetNumPlayers();
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  // Starts from all players and is cut to the first index marked in the machine's table. With four
  // players, a first mark at index 2 gives 2, a mark at 0 gives none, and no mark or no machine
  // settings leaves 4.
  visibleGolfers = players;
  for (int i = 0; machine && i < players; ++i)
    if (machine->GolferAreaTable(0, i)) {
      visibleGolfers = i;
      break;
    }
  for (PlayerControlShell* control : game->GetControllers()) control->EnableIdleMotion();
}

// Tests the post-shot side first, and a golfer away from the ball counts as after the shot even
// with nothing queued. RefreshMenuFor asks in the opposite order and does not look at the ball, so
// the two differ when both commands are queued.
void GameLevelShell::RefreshOwnMenuFor(PlayerControlShell* control) {
  if (!control) return;
  PlayerCommand player;
  player.Select(control->GetGameId(), control->GetPlayerIndex());
  if (control->FindCommand(PLAYERCONTROL_POST_SHOT, false) >= 0 || !player.AtBallPosition()) {
    OnControlPostShot();
  } else if (control->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) >= 0) {
    BuildMainMenu();
  }
}

void GameLevelShell::PlayAgainOnClick(const ShellMouseEvent& event, bool teeUp) {
  // Windows sends the double-click message in place of the second button-down, so without it every
  // other press of a fast series would be lost.
  const bool press = event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK;
  if (!press || !hud || cameras.empty()) return;
  CameraShell* camera = cameras.front();
  CPoint point(event.point);
  PlayerCommand player;
  // The click counts when the camera shows a human before the shot, the point is on the golfer or
  // the ball, and the golfer is not at the ball. A golfer already at the ball is ready to swing
  // and needs no new shot.
  if (!camera->IsHumanInPreshot() || !(camera->IsPointOnGolfer(&point) || camera->IsPointOnBall(&point)) ||
      !player.Select(hud->GetGameIndex(), hud->GetPlayerIndex()) || player.AtBallPosition())
    return;
  player.TakeAnotherShot();
  CPlayer* golfer = player.GetPlayer();
  if (teeUp && golfer && golfer->GetBallPosition()->IsThis(LIE_TEE_BOX)) {
    // The attribute is set on a copy and handed back through UpdateBallPosition, so the change
    // goes through the player instead of being written into its position.
    Position onTee(*golfer->GetBallPosition());
    onTee.SetAttribute(LIE_ON_THE_TEE);
    golfer->UpdateBallPosition(onTee);
  }
}

// The shorter counterpart of ShowLevelState for repeated shots: it clears no menu and arms no
// confirmation, and the end of a replay goes straight to the post-shot handling.
void GameLevelShell::ShowRepeatedShotState(PlayerControlShell& control, int state) {
  switch (state) {
    case PLAYERCONTROL_UNADDRESS_BALL:
      if (!control.IsAddressing()) hud->ExecuteCommand(HUD_HIDE_AIM_ARROW);
      break;
    case PLAYERCONTROL_MISSED_BALL: hud->ExecuteCommand(HUD_SHOT_STARTED); break;
    case PLAYERCONTROL_FINISH_REPLAY: OnControlPostShot(); break;
    default: ProcessChild(hud); break;
  }
}

// Uses the same delay and rest stamp as ConfirmFinishedShot, but answers with a mulligan posted
// straight to the controller, and does not wait for the golfer's body or the camera.
void GameLevelShell::RepeatShotOnceRested(PlayerControlShell& control) {
  if (autoContinueMs == 0 || clock.LastStamp(kRestChannel) <= autoContinueMs) return;
  // Disarmed before posting, so one rested ball gives one repeat.
  autoContinueMs = 0;
  control.PostCommand(PLAYERCONTROL_TAKE_MULLIGAN);
  hud->ExecuteCommand(HUD_SHOT_STARTED);
}
