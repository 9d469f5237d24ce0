#include "GameShell.h"

#include <algorithm>

#include "AppShell.h"
#include "Win32/Cursor.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "model/Player.h"
#include "model/RemoteMessage.h"
#include "round/GameLevelShell.h"
#include "round/GameSyncShell.h"
#include "round/PlayerControls.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kControlHuman = 0;
constexpr int kControlComputer = 1;
constexpr int kControlRemote = 3;
constexpr LPARAM kGameMessageParam = 500;

void HidePointer() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

void ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

}  // namespace

GameShell::GameShell(int pairing_) : pairing(pairing_) {}

int GameShell::StartGame(LoadStatus* box, bool resume) {
  gameId = game.Create(static_cast<unsigned long>(pairing));
  if (gameId < 0 || !game.Select(gameId)) return APPSHELL_ROUND_OVER;
  // The live settings hold the replay player; the game's own copy only says
  // whether this is a loaded replay.
  CGameSettings& live = LiveGame();
  const CGameSettings* settings = game.GetSettings();
  if (settings && settings->IsLoadedReplay()) {
    if (live.GetReplayPlayerID() == -1) live.SetReplayPlayerID(0);
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
      if (i == live.GetReplayPlayerID()) continue;
      CPlayer* player = game.GetPlayer(i);
      player->SetLastSwing(nullptr);
      player->SetGolfBall(nullptr);
    }
  } else {
    live.SetReplayPlayerID(-1);
  }
  if (!game.StartGame(box)) return APPSHELL_ROUND_OVER;

  humanCount = computerCount = remoteCount = 0;
  holeStarted = false;
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    PlayerControlShell* control = NewPlayerControl(*game.GetPlayer(i), gameId, i);
    switch (control->GetControlType()) {
      case kControlComputer:
        ++computerCount;
        break;
      case kControlRemote:
        ++remoteCount;
        break;
      default:
        ++humanCount;
        break;
    }
    controllers.push_back(control);
    AddChild(control);
  }
  AddChild(new GameSyncShell(this));
  PostCommand(resume ? GAMESHELL_RESUME_HOLE : GAMESHELL_START_HOLE);
  SendToRootShell(GM_GAMESTARTED, kGameMessageParam);
  return 0;
}

bool GameShell::Process() {
  switch (GetState()) {
    case GAMESHELL_START_HOLE:
      StartHole();
      break;
    case GAMESHELL_PLAY_HOLE:
      PlayHole();
      break;
    case GAMESHELL_FINISH_HOLE:
      FinishHole();
      break;
    case GAMESHELL_NEXT_HOLE:
      NextHole();
      break;
    case GAMESHELL_END_ROUND:
      EndRound();
      break;
    case GAMESHELL_RESUME_HOLE:
      ResumeHole();
      break;
    case GAMESHELL_RESET_CONTROLS:
      ResetControls();
      break;
    case GAMESHELL_PLAY_UNVIEWED:
      PlayUnviewed();
      break;
    default:
      break;
  }
  // A game never ends itself; the level removes it.
  return true;
}

int GameShell::End() {
  game.EndGame();
  return CGolfShell::End();
}

void GameShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CShell::SetRect(RECT{0, 0, 0, 0}, size);
  CGolfShell::OnParentRectChanged(parentRect, size);
}

bool GameShell::ProcessChild(CShell* child) { return CGolfShell::ProcessChild(child); }

void GameShell::OnChildLeaving(CShell* child) {
  std::erase(controllers, child);
  CGolfShell::OnChildLeaving(child);
}

void GameShell::DropQueued(int code) {
  while (FindCommand(code, true) >= 0) {
  }
}

void GameShell::QuitRound() {
  if (auto* level = dynamic_cast<GameLevelShell*>(GetParent())) level->QuitRound(false);
}

void GameShell::StartHole() {
  DropQueued(GAMESHELL_START_HOLE);
  for (PlayerControlShell* control : controllers) control->PostCommandFront(PLAYERCONTROL_WAIT_TURN);
  if (!game.StartHole()) {
    // The hole's data did not load: nothing of it is announced or played.
    QuitRound();
    return;
  }
  if (game.IsViewed()) {
    RemoteMessage::Flush(0);
    SendToRootShell(holeStarted ? GM_HOLESTARTED : GM_ROUNDSTARTED, 0);
    holeStarted = true;
  }
  PostCommand(GAMESHELL_PLAY_HOLE);
}

void GameShell::PlayHole() {
  DropQueued(GAMESHELL_PLAY_HOLE);
  ProcessHumanControls();
  ProcessRemoteControls();
  ProcessComputerControls();
  PostCommand(game.PlayHole() != 0 ? GAMESHELL_PLAY_HOLE : GAMESHELL_FINISH_HOLE);
}

void GameShell::ProcessControlsOfType(int controlType) {
  for (PlayerControlShell* control : std::vector<PlayerControlShell*>(controllers))
    if (control->GetControlType() == controlType) ProcessChild(control);
}

void GameShell::ProcessHumanControls() {
  if (humanCount >= 1) ProcessControlsOfType(kControlHuman);
}

void GameShell::ProcessRemoteControls() {
  if (remoteCount >= 1) ProcessControlsOfType(kControlRemote);
}

void GameShell::ProcessComputerControls() {
  if (computerCount < 1) return;
  const bool mixed = computerCount != static_cast<int>(controllers.size());
  if (controllers.front()->IsViewed() || mixed) {
    ProcessControlsOfType(kControlComputer);
    return;
  }
  // A group of computer golfers off screen: the kernel finishes their holes
  // without the shots being played.
  for (PlayerControlShell* control : controllers) control->ExecuteCommand(PLAYERCONTROL_PICK_UP_BALL);
}

void GameShell::FinishHole() {
  DropQueued(GAMESHELL_FINISH_HOLE);
  if (!CourseCommand().CheckDataLoad()) {
    QuitRound();
    return;
  }
  game.FinishHole();
  if (game.IsLastHole()) HandleMatchEnd();
  SendToRootShell(GM_HOLEFINISHED, gameId);
  for (int i = 0; i < kGameShellIdleTicks; ++i) PostCommand(SHELL_IDLE);
  if (game.IsCanceled()) {
    PostCommand(SHELL_CLOSE);
  } else {
    PostCommand(game.IsEndOfRound() ? GAMESHELL_END_ROUND : GAMESHELL_NEXT_HOLE);
  }
  if (game.IsViewed()) LiveGame().SetReplayPlayerID(-1);
}

void GameShell::NextHole() {
  if (!game.IsViewed()) {
    PostCommand(GAMESHELL_START_HOLE);
    return;
  }
  if (clock.NumStamps(kGameShellPauseChannel) == 0) {
    SendToRootShell(GM_HIDEHUD, kGameMessageParam);
    HidePointer();
    clock.Stamp(kGameShellPauseChannel);
    PostCommand(GAMESHELL_NEXT_HOLE);
    return;
  }
  // The save-shot pop-up holds the hole while it is open: the pause starts again.
  if (LiveGame().IsInSaveShot()) clock.Stamp(kGameShellPauseChannel);
  if (clock.LastStamp(kGameShellPauseChannel) > kGameShellPauseMs) {
    if (!game.IsEndOfRound())
      if (CShell* root = GetRootShell()) root->ExecuteCommand(APPSHELL_SCORES_BETWEEN_HOLES);
    clock.ClearStamps(kGameShellPauseChannel);
    PostCommand(GAMESHELL_START_HOLE);
    return;
  }
  PostCommand(GAMESHELL_NEXT_HOLE);
}

void GameShell::EndRound() { SendToRootShell(GM_ROUNDFINISHED, gameId); }

void GameShell::ResumeHole() {
  if (game.IsEndOfRound() && !game.IsViewed()) {
    PostCommandFront(GAMESHELL_END_ROUND);
    return;
  }
  holeStarted = true;
  CGameSettings& live = LiveGame();
  const bool replay = live.IsLoadedReplay();
  for (PlayerControlShell* control : controllers) {
    control->ClearCommands();
    if (!replay) {
      control->PostCommand(PLAYERCONTROL_APPLY_INFORMATION);
    } else if (control->GetPlayerIndex() == live.GetReplayPlayerID() && game.IsViewed()) {
      PlayerCommand replayPlayer;
      if (replayPlayer.Select(gameId, control->GetPlayerIndex())) replayPlayer.SetupReplayShot();
      auto* level = dynamic_cast<GameLevelShell*>(GetParent());
      if (level) level->SwitchToReplayPlayer(game.GetPlayerId());
      control->PostCommand(PLAYERCONTROL_CLEAR_INFORMATION);
      if (level) level->BuildMainMenu();
      ShowPointer();
    } else {
      control->PostCommand(PLAYERCONTROL_TURN_STATUS);
    }
  }
  const int hole = game.GetHoleNumber();
  const bool inRound = hole >= live.FirstHoleNumber() && hole <= live.LastHoleNumber();
  const bool practiceReplay = replay && hole == static_cast<int>(live.PracticeHole());
  if (!inRound && !practiceReplay) {
    PostCommand(GAMESHELL_START_HOLE);
    return;
  }
  game.ResumeHole();
  PostCommand(GAMESHELL_PLAY_HOLE);
  SendToRootShell(GM_ROUNDSTARTED, 0);
}

void GameShell::PlayUnviewed() {
  ProcessRemoteControls();
  ProcessComputerControls();
  if (game.IsViewed()) {
    game.ClearNextToPlay();
    ExecuteCommand(GAMESHELL_PLAY_HOLE);
  } else {
    PostCommand(GAMESHELL_PLAY_UNVIEWED);
  }
}

void GameShell::ResetControls() {
  for (PlayerControlShell* control : controllers) {
    control->ResetStates();
    control->PostCommand(PLAYERCONTROL_APPLY_INFORMATION);
  }
  game.ClearNextToPlay();
}

PlayerControlShell* GameShell::FindPlayerControl(int playerIndex) {
  const auto found = std::find_if(controllers.begin(), controllers.end(),
                                  [playerIndex](PlayerControlShell* control) { return control->GetPlayerIndex() == playerIndex; });
  return found == controllers.end() ? nullptr : *found;
}

bool GameShell::HasLivePlayers() {
  if (humanCount >= 1) return true;
  if (remoteCount >= 1 && remoteCount == static_cast<int>(controllers.size())) return true;
  // A remote computer golfer's group is paced like a local one.
  return std::any_of(controllers.begin(), controllers.end(), [this](PlayerControlShell* control) {
    const CPlayer* player = game.GetPlayer(control->GetPlayerIndex());
    return control->GetControlType() == kControlRemote && player && !player->IsRemoteAIGolfer();
  });
}

bool GameShell::IsAllComputer() {
  return std::all_of(controllers.begin(), controllers.end(),
                     [](PlayerControlShell* control) { return control->GetControlType() == kControlComputer; });
}
