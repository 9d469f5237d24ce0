// The level shell's in-round menu: which buttons the viewed player may use,
// the keys the level takes itself, and every menu command packet turned into
// its effect. The rest of the level is GameLevelShell.cpp.
#include <algorithm>

#include "AppShell.h"
#include "GameShell.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "app/MainFrame.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "scene/course/ColoredGrid.h"
#include "shell/ShellRegistry.h"

namespace {

// Menu pages of the bar.
constexpr int kPageCleared = 3;
constexpr int kPageDrop = 4;
constexpr int kPageAwayFromBall = 5;

// The control methods of the sub-menu, in the order of their commands 28288 to 28291.
constexpr DWORD kControlMethods[] = {256, 512, 1024, 2048};

// Both ends belong to the range; a single command is written with the same number twice.
struct CommandRange {
  int first;
  int last;
};

// The array's length is deduced, so a table can grow without a count to maintain. With {28211,
// 28213} and {28216, 28216}, command 28213 is found and 28214 falls in the gap.
template <std::size_t N>
bool InRanges(int command, const CommandRange (&ranges)[N]) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [command](const CommandRange& range) { return command >= range.first && command <= range.last; });
}

// Several commands may lead to one state, as 28205, 28206 and 28218 do, so the table is searched
// by command and cannot be read backwards.
struct CommandState {
  int command;
  int state;
};

// The five replay commands share a state because they differ just in the camera, which
// PostMenuControlState takes from the command number itself.
constexpr CommandState kControlStates[] = {
    {28201, PLAYERCONTROL_BEGIN_DROP},
    {28205, PLAYERCONTROL_FINISH_TURN},
    {28206, PLAYERCONTROL_FINISH_TURN},
    {28218, PLAYERCONTROL_FINISH_TURN},
    {28207, PLAYERCONTROL_TAKE_MULLIGAN},
    {28208, PLAYERCONTROL_TAKE_GIMME},
    {28211, PLAYERCONTROL_DROP_BALL},
    {28212, PLAYERCONTROL_CAMERA_FORWARD},
    {28213, PLAYERCONTROL_CAMERA_BACKWARD},
    {28216, PLAYERCONTROL_CONCEDE_HOLE},
    {28219, PLAYERCONTROL_ALLOW_MOVE_TO_BALL},
    {28221, PLAYERCONTROL_REPLAY},
    {28222, PLAYERCONTROL_REPLAY},
    {28223, PLAYERCONTROL_REPLAY},
    {28224, PLAYERCONTROL_REPLAY},
    {28225, PLAYERCONTROL_REPLAY},
    {28226, PLAYERCONTROL_BEGIN_TEE_MOVE},
    {28235, PLAYERCONTROL_SHOT_TYPE_0},
    {28236, PLAYERCONTROL_SHOT_TYPE_1},
    {28237, PLAYERCONTROL_SHOT_TYPE_2},
    {28238, PLAYERCONTROL_SHOT_TYPE_3},
    {28239, PLAYERCONTROL_SHOT_TYPE_4},
    {28240, PLAYERCONTROL_SHOT_TYPE_6},
    {28241, PLAYERCONTROL_SHOT_TYPE_7},
    {28245, PLAYERCONTROL_CANCEL_DROP},
    {28246, PLAYERCONTROL_SUGGEST_SWING},
    {28247, PLAYERCONTROL_REMOVE_BACKUP},
    {28261, PLAYERCONTROL_RE_HIT},
    {28262, PLAYERCONTROL_SAVE_BODY_POSITION},
};

// Commands that are passed on to the player's controller. Being listed here decides whether a
// command goes on; kControlStates decides what it becomes there, so a new command has to be
// entered in both.
constexpr CommandRange kControlCommands[] = {{28201, 28201}, {28205, 28208}, {28211, 28213},
                                             {28216, 28216}, {28218, 28219}, {28221, 28226},
                                             {28229, 28241}, {28245, 28247}, {28261, 28262}};
// The commands after which the bar stays up. Whatever is not listed hides it, so a new button that
// opens a further row must be added here or its row vanishes at once.
constexpr CommandRange kSubMenuOpeners[] = {{28209, 28210}, {28227, 28230}, {28247, 28247}, {28249, 28250},
                                            {28259, 28259}, {28285, 28285}, {28287, 28287}};
constexpr CommandRange kCameraCommands[] = {{28200, 28203}, {28205, 28206}, {28208, 28208},
                                            {28212, 28213}, {28217, 28220}, {28227, 28228},
                                            {28231, 28234}, {28245, 28245}, {28260, 28262}};
// The commands that empty the sub-menu row before they act. An opener such as 28285 is in this
// table and in kSubMenuOpeners: its old row goes, the new one is built, and the bar stays.
constexpr CommandRange kSubMenuClosers[] = {{28201, 28203}, {28207, 28210}, {28216, 28216}, {28219, 28219},
                                            {28221, 28225}, {28248, 28250}, {28252, 28252}, {28254, 28260},
                                            {28285, 28287}, {28294, 28296}};

GolfToolBar* MenuBar() { return gpMenuToolBar; }

CRenderSettings* RenderSettings() { return CSystemCommand().GetRenderSettings(); }

// Missing render settings count as fixed cameras.
bool DynamicCameras() {
  const CRenderSettings* render = RenderSettings();
  return render && render->DynamicCameras();
}

// The viewed player may show its last shot again.
bool ReplayOffered(const CGameSettings& settings) {
  // A replay player of -1 means that there is no shot to show. A running replay cannot be started
  // again, and remote games do not offer one.
  return settings.GetReplayPlayerID() != -1 && !settings.IsReplayRunning() && !settings.IsRemoteGame();
}

}  // namespace

// Zero stands for "no state", and PostMenuControlState tests for it before posting.
int GameLevelShell::MenuCommandToControlState(int command) {
  for (const CommandState& entry : kControlStates)
    if (entry.command == command) return entry.state;
  return 0;
}

bool GameLevelShell::IsControlCommand(int command) { return InRanges(command, kControlCommands); }

// Phrased as the reverse of the table, so closing is the rule and staying open the exception.
bool GameLevelShell::ClosesMenu(int command) { return !InRanges(command, kSubMenuOpeners); }

bool GameLevelShell::IsCameraCommand(int command) { return InRanges(command, kCameraCommands); }

bool GameLevelShell::ClosesSubMenus(int command) { return InRanges(command, kSubMenuClosers); }

PlayerControlShell* GameLevelShell::FindControl(int gameId, int player) {
  GameShell* game = GetGameShell(gameId);
  return game ? game->FindPlayerControl(player) : nullptr;
}

// ---------------------------------------------------------------------------
// The menu bar.

void GameLevelShell::BuildMainMenu() {
  GolfToolBar* bar = MenuBar();
  if (!hud || cameras.empty() || !bar) return;
  CGameSettings& settings = LiveGame();
  if (settings.IsLoadedReplay()) {
    bar->AddButton(28209, kMenuRow);
    bar->AddButton(28247, kMenuRow);
    return;
  }
  const int gameId = hud->GetGameIndex();
  const int index = hud->GetPlayerIndex();
  PlayerCommand player;
  player.Select(gameId, index);
  // The row is rebuilt from empty, since the buttons depend on the player shown and on where the
  // ball lies, and both may have changed since the last build.
  bar->RemoveButtons(kMenuRow, -1);
  // The page follows the golfer, not the ball: one who has not yet walked to the ball gets the
  // page for being away from it.
  bar->SetPage(player.AtBallPosition() ? kPageMain : kPageAwayFromBall);
  CPlayer* golfer = player.GetPlayer();
  const auto add = [bar](int command) { bar->AddButton(command, kMenuRow); };
  if (player.IsHuman()) {
    add(28285);
    if (ReplayOffered(settings)) add(28209);
    add(28255);
    if (golfer && golfer->AllowShotTarget()) add(28294);
    add(28248);
    add(28202);
    add(28203);
    if (player.IsMulliganAvailable()) add(28207);
    const bool onTee = player.IsBallOnTee();
    if (onTee) add(28226);
    const int typeOfPlay = settings.TypeOfPlay();
    // In scramble and alternate shot the ball on the tee belongs to the team, so picking up is not
    // offered there. In a match-based alternate shot game, 28216 is missing on the tee and appears
    // once the ball lies elsewhere.
    const bool sharedTeeBall = (typeOfPlay == TYPEOFPLAY_SCRAMBLE || typeOfPlay == TYPEOFPLAY_ALTERNATE_SHOT) && onTee;
    if (!sharedTeeBall && (settings.MatchBasedRound() || player.IsPickupSuggested())) add(28216);
    // A human finds 28254 and 28286 in the sub-menu that 28285 opens; the players handled below
    // have no such button and get both directly in the main row.
    return;
  }
  const bool computer = golfer && golfer->IsAIGolfer();
  if (ReplayOffered(settings) && !computer) add(28209);
  add(28254);
  add(28286);
}

void GameLevelShell::BuildDropMenu(bool) {
  GolfToolBar* bar = MenuBar();
  if (!hud || !bar) return;
  PlayerControlShell* control = FindControl(hud->GetGameIndex(), hud->GetPlayerIndex());
  PlayerCommand player;
  player.Select(hud->GetGameIndex(), hud->GetPlayerIndex());
  const CPlayer* golfer = player.GetPlayer();
  // A remote player's drop is not steered from here, and a golfer without a stroke on this hole
  // has nothing to drop. In these cases the bar keeps what it showed.
  if (!control || control->GetControlType() == kControlRemote || !golfer || golfer->GetStrokesThisHole() <= 0) return;
  bar->RemoveButtons(kMenuRow, -1);
  bar->SetPage(kPageDrop);
  // While the drop is being started, 28245 can still cancel it; afterwards the ball can be dropped
  // with 28211 or hit again with 28261. OnKey looks for these same buttons, so this choice also
  // decides what Return and Escape do.
  if (dropMenuOn) {
    bar->AddButton(28245, kMenuRow);
  } else {
    bar->AddButton(28211, kMenuRow);
    bar->AddButton(28261, kMenuRow);
  }
  bar->AddButton(28262, kMenuRow);
  // The view reset is of use with fixed cameras only, so it is left out when the cameras are
  // dynamic.
  if (!DynamicCameras()) bar->AddButton(28220, kMenuRow);
  if (control->GetControlType() == kControlHuman) {
    bar->Show();
    // Windows keeps a display count for the cursor, and ShowCursor returns the new value; the
    // cursor is visible from zero upwards. From -3 the calls return -2, -1 and 0, and the loop
    // ends. A single call would leave it hidden.
    while (ShowCursor(TRUE) < 0) {
    }
  }
}

bool GameLevelShell::BuildReplayMenu() {
  GolfToolBar* bar = MenuBar();
  const CGameSettings& settings = LiveGame();
  if (!hud || !bar || settings.IsRemoteGame()) return false;
  // 28221 is in each replay menu built here, so finding it means that the row is already there.
  // The check matters when the shown player is not this machine's human, as the row is then not
  // emptied beforehand.
  if (!bar->FindButton(28221)) {
    bar->AddButton(28221, kSubMenuRow);
    if (DynamicCameras()) {
      bar->AddButton(28222, kSubMenuRow);
      bar->AddButton(28223, kSubMenuRow);
    }
    // A shot that came from a loaded replay is not offered for saving again.
    if (ReplayOffered(settings) && !settings.IsLoadedReplay()) bar->AddButton(28210, kSubMenuRow);
  }
  bar->Show();
  return bar->IsShown();
}

void GameLevelShell::ClearMenu() {
  GolfToolBar* bar = MenuBar();
  // The cleared page doubles as the mark that the row is already empty, so repeated calls during
  // the finishing states cost nothing. BuildMainMenu and BuildDropMenu set other pages, which
  // makes the next clearing take effect.
  if (!hud || !bar || bar->SetPage(GolfToolBar::kReadPage) == kPageCleared) return;
  bar->RemoveButtons(kMenuRow, -1);
  bar->SetPage(kPageCleared);
}

void GameLevelShell::RefreshMenuFor(PlayerControlShell* control) {
  if (!control) return;
  // A result of zero or more is a place in the controller's queue. The coming set-up wins over the
  // post-shot menu, and with neither queued the bar is left alone.
  if (control->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) >= 0) {
    BuildMainMenu();
  } else if (control->FindCommand(PLAYERCONTROL_POST_SHOT, false) >= 0) {
    OnControlPostShot();
  }
}

// Adds without emptying the row first: ExecuteMenuCommand has already done that, because 28285 is
// among the sub-menu closers.
void GameLevelShell::BuildGameSubMenu() {
  GolfToolBar* bar = MenuBar();
  if (!hud || !bar) return;
  const CGameSettings& settings = LiveGame();
  const auto add = [bar](int command) { bar->AddButton(command, kSubMenuRow); };
  add(28252);
  add(28257);
  add(28295);
  if (settings.Tournament() && !settings.IsPracticeTypeGame()) add(28256);
  if (settings.UserMode() == USERMODE_SCENARIO) add(28296);
  PlayerCommand player;
  player.Select(hud->GetGameIndex(), hud->GetPlayerIndex());
  if (CPlayer* golfer = player.GetPlayer()) {
    const Position* at = golfer->GetPosition();
    const int typeOfPlay = settings.TypeOfPlay();
    const bool offTeeAndGreen = !at->IsThis(LIE_ON_THE_TEE) && !at->IsThis(LIE_GREEN);
    // A drop is offered away from tee and green while no ball is in flight, but not in skills, and
    // in lessons after the first stroke. On the fairway in a lesson, zero strokes leave 28201 out
    // and one stroke brings it in.
    if (offTeeAndGreen && !player.IsBallInFlight() && typeOfPlay != TYPEOFPLAY_SKILLS &&
        !(typeOfPlay == TYPEOFPLAY_LESSONS && golfer->GetStrokesThisHole() == 0))
      add(28201);
  }
  if (!settings.IsRemoteGame() && !settings.IsCareerGameType() && !settings.IsSeasonGame()) add(28258);
  add(28254);
  add(28286);
  bar->Show();
}

void GameLevelShell::BuildControlMethodSubMenu() {
  GolfToolBar* bar = MenuBar();
  if (!hud || !bar) return;
  // The order on the bar is free to differ from the command numbers, because SetControlMethod
  // works from the number and not from the button's place.
  for (int command : {28289, 28288, 28290, 28291}) bar->AddButton(command, kSubMenuRow);
  bar->Show();
}

// ---------------------------------------------------------------------------
// Keys.

bool GameLevelShell::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN) return CGolfShell::OnKey(event);
  if (!hud) return false;
  const int gameId = hud->GetGameIndex();
  const int index = hud->GetPlayerIndex();
  PlayerCommand player;
  player.Select(gameId, index);
  // The high bit tells whether the key is down at this moment; the other bits do not answer that
  // and are masked off.
  const bool control = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
  GolfToolBar* bar = MenuBar();
  switch (event.key) {
    case VK_RETURN:
      // The button on the bar is the test for whether a drop can be made now, so the key cannot do
      // what the menu does not offer. Otherwise Return goes to the chat, whose result tells
      // whether the key was used.
      if (player.IsLocalHuman() && bar && bar->FindButton(28211)) return SendMenuCommand(28211);
      return OpenChat();
    case VK_ESCAPE:
      // Set for the viewed player before the drop is looked at, human or not. It also makes
      // ArmConfirmation use its shortest delay.
      if (CPlayer* golfer = player.GetPlayer()) golfer->SetFastForward(true);
      if (player.IsLocalHuman() && bar && bar->FindButton(28245)) return SendMenuCommand(28245);
      return true;
    case 'B':
      // Without Control the letter is left to the base class. With it the key counts as handled,
      // even in a practice game where no book opens.
      if (!control) break;
      if (!LiveGame().IsPracticeTypeGame()) OpenCaddieBook();
      return true;
    case 'E':
      if (!control) break;
      OpenCameraEditor();
      return true;
    case 'K':
      if (!control) break;
      OpenScoreDisplay();
      return true;
    default: break;
  }
  return CGolfShell::OnKey(event);
}

// Sends the command to the session instead of running it here, so a key and the automatic
// confirmation take the same path. False means nothing was sent, and OnKey then reports the key as
// not handled.
bool GameLevelShell::SendMenuCommand(int command) {
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  if (!root || !hud) return false;
  root->SendToSession(GM_SENDPACKET, BuildMenuCommandPacket(command, hud->GetGameIndex(), hud->GetPlayerIndex()));
  return true;
}

// ---------------------------------------------------------------------------
// Menu commands.

void GameLevelShell::ExecuteMenuCommand(const NetworkPacket& packet, bool received) {
  // The payload is exactly one 32-bit command; a packet of another size is dropped before its data
  // is read.
  if (packet.GetDataSize() != sizeof(std::int32_t)) return;
  // Read with a fixed byte order, so the number does not depend on the machine that packed it.
  const int command = Platform::LoadLE<std::int32_t>(packet.GetData());
  // Game and player come from the packet and need not be those on the HUD, which is why the later
  // steps compare them with it before touching menu or camera.
  const int gameId = static_cast<int>(packet.GetGameID());
  const int index = static_cast<int>(packet.GetPlayerID());
  // What stays on its own machine is never taken from a peer.
  if (received && IsLocalMenuCommand(command)) return;
  // A peer's command never acts as this machine's own player's.
  const bool viewed = !received && IsViewedLocalHuman(gameId, index);
  GolfToolBar* bar = MenuBar();
  // Must come before the action: RunMenuAction may fill this row again, and emptying it afterwards
  // would remove the menu just opened.
  if (viewed && bar && ClosesSubMenus(command)) bar->RemoveButtons(kSubMenuRow, -1);
  // A peer's packet opens no screens and changes no settings here; it can go on to the controller
  // below and nothing more.
  if (!received) RunMenuAction(command, gameId, index, viewed);
  // With fixed cameras the flag command only shows the flag; there is no
  // view to change.
  if (command == 28202 && !DynamicCameras()) return;
  PlayerControlShell* control = FindControl(gameId, index);
  // A peer can steer just the controllers of remote players. A received command for a player whose
  // controller here is human or computer is not passed on, while a command from this machine goes
  // to whichever controller it names.
  if (IsControlCommand(command) && control && (!received || control->GetControlType() == kControlRemote)) {
    // A peer's concession waits, as its swings and drops do, for the turn here it was made in.
    if (received && command == PlayerControlShell::kMenuCommandConcede) control->QueueConcession();
    // Follows the queued concession, so the controller knows that one is outstanding before the
    // state itself is posted.
    PostMenuControlState(gameId, index, command, *control);
  }
  if (IsCameraCommand(command) && viewed && (command == 28202 || command == 28260)) {
    for (CameraShell* camera : cameras)
      if (camera->FindCommand(CAMERA_VIEW_FLAG, false) < 0) camera->PostCommand(CAMERA_VIEW_FLAG);
  }
  // The bar belongs to the player on the HUD, so a command for someone else leaves it open even if
  // it is one that closes the menu.
  if (ClosesMenu(command) && !cameras.empty() && hud && bar && hud->GetGameIndex() == gameId &&
      hud->GetPlayerIndex() == index)
    bar->Hide();
}

void GameLevelShell::RunMenuAction(int command, int gameId, int index, bool viewed) {
  // While another player is shown, just leaving the round, quitting and the replay menu work. The
  // remaining actions would change what belongs to this machine's own player.
  if (!viewed) {
    if (command == 28254) QuitRound(true);
    if (command == kMenuCommandQuit && gpMainFrame) gpMainFrame->RequestQuit();
    if (command == 28209) BuildReplayMenu();
    return;
  }
  CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  switch (command) {
    case 28203: ColoredGrid::Toggle(); break;
    case 28207:
    case 28211:
    case 28218:
    case 28219:
    case 28245:
    case 28261:
    // These commands change what the golfer can do next, so the row is emptied at once and rebuilt
    // later by the state that follows, rather than leaving old buttons to be pressed meanwhile.
    case 28262: ClearMenu(); break;
    case 28209: BuildReplayMenu(); break;
    case 28210: OpenSaveShot(); break;
    case 28220: ResetView(); break;
    case 28248: OpenCaddieBook(); break;
    case 28252: OpenOptions(); break;
    case 28254: QuitRound(true); break;
    case 28255: OpenScoreDisplay(); break;
    case 28256: OpenLeaderboard(); break;
    case 28257: OpenCameraEditor(); break;
    case 28258: OpenSaveGame(); break;
    case 28285: BuildGameSubMenu(); break;
    case kMenuCommandQuit:
      if (gpMainFrame) gpMainFrame->RequestQuit();
      break;
    case 28287: BuildControlMethodSubMenu(); break;
    case 28288:
    case 28289:
    case 28290:
    // The four commands are consecutive, so the difference is the index into kControlMethods:
    // 28290 gives 2.
    case 28291: SetControlMethod(command - 28288); break;
    case 28292:
      if (machine) {
        machine->ShowOverhead(!machine->ShowOverhead());
        // The root shell is told after the setting has been flipped, so whoever reacts reads the
        // new value.
        SendToRootShell(GM_OVERHEADVIEWCHANGED, 0);
      }
      break;
    case 28293:
      if (machine) machine->ShowSwingFeedback(!machine->ShowSwingFeedback());
      break;
    case 28294: ToggleShotTargetView(gameId, index); break;
    case 28295: FlyOverHole(); break;
    case 28296: ShowScenarioInfo(); break;
    default: break;
  }
}

// Posts the command's state to the right controller, which for a replay may be another player's
// than the one that asked. A state already waiting is not simply posted twice but left to
// PostControlCommand.
void GameLevelShell::PostMenuControlState(int gameId, int index, int command, PlayerControlShell& control) {
  const int state = MenuCommandToControlState(command);
  PlayerControlShell* target = &control;
  CGameSettings& settings = LiveGame();
  if (state == PLAYERCONTROL_REPLAY) {
    ColoredGrid::SetVisible(false);
    settings.SetReplayCamera(command);
    // The turn status is taken out of the asking controller's queue before the replay goes in.
    control.Drop(PLAYERCONTROL_TURN_STATUS);
    // With a recorded player the view and the target move to that player; at -1 the state goes to
    // the controller that was passed in.
    if (settings.GetReplayPlayerID() != -1) {
      SwitchToReplayPlayer(index);
      settings.SetReplayRunning(true);
      target = FindControl(gameId, settings.GetReplayPlayerID());
      if (!target) return;
    }
  }
  if (state == PLAYERCONTROL_TAKE_MULLIGAN) {
    // A mulligan waits for nothing in flight, at rest or being finished.
    for (int busy :
         {PLAYERCONTROL_BALL_IN_FLIGHT, PLAYERCONTROL_DROP_ZONE, PLAYERCONTROL_BALL_AT_REST, PLAYERCONTROL_POST_SHOT})
      if (target->FindCommand(busy, false) >= 0) return;
  }
  // A negative result means that the state is not waiting yet. Commands without a state, and
  // states already queued, take the other branch.
  if (state != 0 && target->FindCommand(state, false) < 0) {
    target->PostCommand(state);
  } else {
    PostControlCommand(gameId, index, command);
  }
}

void GameLevelShell::PostControlCommand(int gameId, int index, int command) {
  PlayerControlShell* control = FindControl(gameId, index);
  if (!control) return;
  const int state = MenuCommandToControlState(command);
  if (command == 28205 || command == 28218) {
    // Compares places in the queue: a further finish is due when a swing, local or remote, stands
    // behind the last finish. With the finish at 1 and a swing at 3 it is posted; with the finish
    // at 4 that swing is already covered, and a second press adds nothing.
    const int finish = control->FindLastCommand(PLAYERCONTROL_FINISH_TURN, false);
    const int remoteSwing = control->FindLastCommand(PLAYERCONTROL_WAIT_REMOTE_SWING, false);
    const int swing = control->FindLastCommand(PLAYERCONTROL_SWING, false);
    if (finish < remoteSwing || finish < swing) control->PostCommand(state);
    return;
  }
  control->PostCommand(state);
}

void GameLevelShell::SetControlMethod(int method) {
  // The range check protects the table of four: 28291 arrives as 3 and selects 2048, while 4 would
  // read past the end.
  if (!hud || method < 0 || method > 3) return;
  CGameCommand game;
  CPlayer* player = game.Select(hud->GetGameIndex()) ? game.GetPlayer(hud->GetPlayerIndex()) : nullptr;
  if (player) player->SetControlMethod(kControlMethods[method]);
}

// ---------------------------------------------------------------------------
// Screens and views.

bool GameLevelShell::RequestScreen(int state) {
  CShell* root = GetRootShell();
  if (!root) return false;
  // A screen already waiting is not queued again, so a repeated key press opens it once. The
  // result is true in both cases, because the request stands.
  if (root->FindCommand(state, false) < 0) root->PostCommand(state);
  return true;
}

void GameLevelShell::OpenOptions() { RequestScreen(APPSHELL_OPTIONS); }
void GameLevelShell::OpenLeaderboard() { RequestScreen(APPSHELL_LEADERBOARD); }
void GameLevelShell::OpenCameraEditor() { RequestScreen(APPSHELL_CAMERA_EDIT); }
void GameLevelShell::OpenSaveGame() { RequestScreen(APPSHELL_SAVE_GAME); }
void GameLevelShell::OpenSaveShot() { RequestScreen(APPSHELL_SAVE_SHOT); }
void GameLevelShell::OpenCaddieBook() { RequestScreen(APPSHELL_CADDIE_BOOK); }

void GameLevelShell::OpenScoreDisplay() {
  // The check sits here and not with the callers, so the key and the menu button both respect it.
  if (!LiveGame().IsPracticeTypeGame()) RequestScreen(APPSHELL_SCORES);
}

bool GameLevelShell::OpenChat() {
  // False when there is no one to talk to, in a local game or with one player left, so that Return
  // is reported as not handled.
  if (!LiveGame().IsRemoteGame() || NetworkCommand().GetNumberOfPlayers() == 1) return false;
  return RequestScreen(APPSHELL_CHAT);
}

void GameLevelShell::ResetView() {
  if (cameras.empty() || !hud) return;
  PlayerControlShell* control = FindControl(hud->GetGameIndex(), hud->GetPlayerIndex());
  // A player lifting the ball is in the middle of a drop, so the reset returns to the drop view.
  // Without a controller the pre-shot view is used.
  const bool lifting = control && control->GetState() == PLAYERCONTROL_LIFT_BALL;
  cameras.front()->PostCommand(lifting ? CAMERA_VIEW_DROP : CAMERA_VIEW_PRESHOT);
}

void GameLevelShell::ShowScenarioInfo() {
  WTCommand tour;
  // The order counts: the scenario is looked up in the tour selected just before, and its validity
  // is asked after that. The first failure ends the call without a message.
  if (!tour.Select(0) || !tour.SelectScenario(LiveGame().TournamentEvent()) || !tour.IsValidScenario()) return;
  CErrorCommand().Show(tour.ScenarioDescription(), tour.ScenarioName(), 0);
}

void GameLevelShell::ToggleShotTargetView(int gameId, int index) {
  CGameCommand game;
  const CPlayer* golfer = game.Select(gameId) ? game.GetPlayer(index) : nullptr;
  // The permission is tested again although BuildMainMenu offers 28294 just with it, since it may
  // have changed while the button was on the bar.
  if (golfer && golfer->AllowShotTarget() && !cameras.empty()) cameras.front()->ToggleShotTargetView();
}

void GameLevelShell::FlyOverHole() {
  if (cameras.empty()) return;
  // Two commands in this order: the flight over the hole comes first, and the pre-shot view behind
  // it brings the camera back to the golfer.
  cameras.front()->PostCommand(CAMERA_FLY_OVER);
  cameras.front()->PostCommand(CAMERA_VIEW_PRESHOT);
}
