/*
 * Drives one pairing's game by a queue of states, where each handler does its step and posts the
 * state that comes next. StartGame builds the kernel game and one controller per player, then
 * queues either a fresh start or a resume. From there a hole goes through start, repeated play,
 * finish and next, until the kernel reports the end of the round. The kernel game keeps the scores
 * and decides when a hole is over, while this code steps the controllers, shows the messages and
 * informs the root shell. The shootout and the skills competition reuse the same cycle and slip
 * their own states into it.
 */
#include "GameShell.h"

#include <algorithm>

#include "AppShell.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "records/SkillsBoard.h"
#include "round/GameLevelShell.h"
#include "round/GameSyncShell.h"
#include "round/PlayerControls.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr LPARAM kGameMessageParam = 500;

// The match-based types of play, and the skins game.
constexpr int kMatchTypes[] = {2, 5, 10, 11, 12};

// Texts of the end of a match or skins game, the shootout and the skills board.
constexpr DWORD kTextDecidedOnLastHole = 24250;
constexpr DWORD kTextWinsBy = 24253;
constexpr DWORD kTextWinBy = 24254;
constexpr DWORD kCaptionMatchOver = 24255;
constexpr DWORD kTextWithHolesLeft = 24256;
constexpr DWORD kTextEliminated = 24259;
constexpr DWORD kTextChipOff = 24260;
constexpr DWORD kCaptionSkinsCarry = 24263;
constexpr DWORD kTextSkinsCarry = 24264;
constexpr DWORD kCaptionAllSquare = 24265;
constexpr DWORD kTextAllSquare = 24266;
constexpr DWORD kTextPlayOut = 28205;
constexpr DWORD kCaptionShootout = 30047;
constexpr DWORD kTextSkillWinner = 25139;
constexpr DWORD kTextNoSkillWinner = 25140;

// The text is copied into a std::string so that it outlives the local CString.
std::string Text(DWORD id) {
  CString text;
  GetString(id, text);
  return text.GetString();
}

// ShowCursor changes a counter and returns its new value, and the pointer is hidden only below
// zero. From a counter of 2 the calls return 1, 0 and -1, so the loop runs until earlier unmatched
// shows are used up.
void HidePointer() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

// The counterpart of HidePointer: it raises the counter until it is at least 0, so one call is
// enough from -1 but three are needed from -3.
void ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

}  // namespace

GameShell::GameShell(int pairing_) : pairing(pairing_) {}

// The game must be created and selected before anything is asked of it. Each failure returns
// before a controller exists or a state is queued.
int GameShell::StartGame(LoadStatus* box, bool resume) {
  gameId = game.Create(static_cast<unsigned long>(pairing));
  if (gameId < 0 || !game.Select(gameId)) return APPSHELL_ROUND_OVER;
  // The live settings hold the replay player; the game's own copy only says
  // whether this is a loaded replay.
  CGameSettings& live = LiveGame();
  const CGameSettings* settings = game.GetSettings();
  if (settings && settings->IsLoadedReplay()) {
    // An ID of -1 means that no replay player is chosen, so the first player stands in.
    if (live.GetReplayPlayerID() == -1) live.SetReplayPlayerID(0);
    // Only the replay player keeps a recorded swing and ball; those of the others are cleared.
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

  // The three counts add up to the number of controllers made here. They let the per-kind passes
  // return early and tell a mixed group from one of computer golfers only.
  humanCount = computerCount = remoteCount = 0;
  holeStarted = false;
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    PlayerControlShell* control = NewPlayerControl(*game.GetPlayer(i), gameId, i);
    switch (control->GetControlType()) {
      case kControlComputer: ++computerCount; break;
      case kControlRemote: ++remoteCount; break;
      default: ++humanCount; break;
    }
    controllers.push_back(control);
    AddChild(control);
  }
  AddChild(new GameSyncShell(this));
  PostCommand(resume ? GAMESHELL_RESUME_HOLE : GAMESHELL_START_HOLE);
  SendToRootShell(GM_GAMESTARTED, kGameMessageParam);
  return 0;
}

// Runs the handler of the current state. Codes without a case do nothing here, which lets
// subclasses handle their own codes first and then call this.
bool GameShell::Process() {
  switch (GetState()) {
    case GAMESHELL_START_HOLE: StartHole(); break;
    case GAMESHELL_PLAY_HOLE: PlayHole(); break;
    case GAMESHELL_FINISH_HOLE: FinishHole(); break;
    case GAMESHELL_NEXT_HOLE: NextHole(); break;
    case GAMESHELL_END_ROUND: EndRound(); break;
    case GAMESHELL_RESUME_HOLE: ResumeHole(); break;
    case GAMESHELL_RESET_CONTROLS: ResetControls(); break;
    case GAMESHELL_PLAY_UNVIEWED: PlayUnviewed(); break;
    default: break;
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
  // Children that are not controllers, such as the sync shell, match nothing in the list. A
  // controller is taken out before the base class handles its leaving, so the list keeps no
  // pointer to it.
  std::erase(controllers, child);
  CGolfShell::OnChildLeaving(child);
}

// The loop relies on the search removing what it finds: it ends only once the result is negative,
// when no copy is left.
void GameShell::DropQueued(int code) {
  while (FindCommand(code, true) >= 0) {
  }
}

void GameShell::QuitRound() {
  if (auto* level = dynamic_cast<GameLevelShell*>(GetParent())) level->QuitRound(false);
}

// Duplicates of the start state are dropped first so that one hole is not started twice. Each
// controller gets its wait command at the front of its queue, ahead of anything left from the hole
// before.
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
    // The first viewed start announces the round and later ones announce a hole. In a new round,
    // the first hole sends GM_ROUNDSTARTED and the second GM_HOLESTARTED.
    SendToRootShell(holeStarted ? GM_HOLESTARTED : GM_ROUNDSTARTED, 0);
    holeStarted = true;
  }
  PostCommand(GAMESHELL_PLAY_HOLE);
}

// One pass of play: the controllers act first, then the kernel takes its step. A non-zero result
// queues another pass and zero queues the finish. Dropping the queued copies before posting keeps
// passes from piling up.
void GameShell::PlayHole() {
  DropQueued(GAMESHELL_PLAY_HOLE);
  ProcessHumanControls();
  ProcessRemoteControls();
  ProcessComputerControls();
  PostCommand(game.PlayHole() != 0 ? GAMESHELL_PLAY_HOLE : GAMESHELL_FINISH_HOLE);
}

void GameShell::ProcessControlsOfType(int controlType) {
  // The loop walks a copy because stepping a controller can make it leave, and OnChildLeaving
  // would then change the list during the walk.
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
  // Two computer golfers among four controllers make a mixed group, which is stepped normally even
  // off screen. Four out of four take the short way below, unless the first is viewed.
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
  // This comes before the next state is chosen, because it can extend the game or move the hole
  // number, and the tests below must see that.
  if (game.IsLastHole()) HandleMatchEnd();
  SendToRootShell(GM_HOLEFINISHED, gameId);
  // The idle commands go into the queue ahead of the next state, so that state waits until they
  // have been worked off.
  for (int i = 0; i < kGameShellIdleTicks; ++i) PostCommand(SHELL_IDLE);
  if (game.IsCanceled()) {
    PostCommand(SHELL_CLOSE);
  } else {
    PostCommand(game.IsEndOfRound() ? GAMESHELL_END_ROUND : GAMESHELL_NEXT_HOLE);
  }
  if (game.IsViewed()) {
    LiveGame().SetReplayPlayerID(-1);
    // The hole is done: the last shot's club, distance and lie leave the end-of-hole view and the
    // results after the round's last hole (a gimme ends a hole without the swing that hides them).
    SendToRootShell(GM_HIDEHUD, kGameMessageParam);
  }
}

// A game off screen goes on at once. A viewed one stamps the clock on its first pass and then
// requeues this state until more than 1500 ms have gone by: at 1500 it still waits, at 1501 it
// moves on.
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
    // Having no stamp is what marks the first pass. If the old stamp stayed, the next hole's pause
    // would count as already over.
    clock.ClearStamps(kGameShellPauseChannel);
    PostCommand(GAMESHELL_START_HOLE);
    return;
  }
  PostCommand(GAMESHELL_NEXT_HOLE);
}

// No further state is queued, so the game rests here after the message.
void GameShell::EndRound() { SendToRootShell(GM_ROUNDFINISHED, gameId); }

void GameShell::ResumeHole() {
  if (game.IsEndOfRound() && !game.IsViewed()) {
    PostCommandFront(GAMESHELL_END_ROUND);
    return;
  }
  // Resuming in the middle of a hole sends GM_ROUNDSTARTED itself at the end of this method, so
  // the next StartHole must announce only a hole.
  holeStarted = true;
  CGameSettings& live = LiveGame();
  const bool replay = live.IsLoadedReplay();
  for (PlayerControlShell* control : controllers) {
    // Old commands go first, then each controller gets one that fits: apply its information in a
    // normal game, set up the shot for the viewed replay player, or just report turn status for
    // the others in a replay.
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
  // With a round of holes 10 to 18, a game standing on hole 9 has nothing to resume and starts a
  // hole instead. The exception is a replay on the practice hole, which may lie outside the round.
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

// Steps remote and computer golfers and requeues itself while the game is off screen. Once it is
// viewed, the next player is cleared and normal play is executed directly instead of being queued.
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

// Queues no hole state of its own, so whatever the game had queued carries on with the reset
// controllers.
void GameShell::ResetControls() {
  for (PlayerControlShell* control : controllers) {
    control->ResetStates();
    control->PostCommand(PLAYERCONTROL_APPLY_INFORMATION);
  }
  game.ClearNextToPlay();
}

PlayerControlShell* GameShell::FindPlayerControl(int playerIndex) {
  const auto found = std::find_if(controllers.begin(), controllers.end(), [playerIndex](PlayerControlShell* control) {
    return control->GetPlayerIndex() == playerIndex;
  });
  return found == controllers.end() ? nullptr : *found;
}

// Two remote computer golfers alone pass the second test and count as live. One remote and one
// local computer golfer fail all three.
bool GameShell::HasLivePlayers() {
  if (humanCount >= 1) return true;
  if (remoteCount >= 1 && remoteCount == static_cast<int>(controllers.size())) return true;
  // A remote computer golfer's group is paced like a local one.
  return std::any_of(controllers.begin(), controllers.end(), [this](PlayerControlShell* control) {
    const CPlayer* player = game.GetPlayer(control->GetPlayerIndex());
    return control->GetControlType() == kControlRemote && player && !player->IsRemoteAIGolfer();
  });
}

// An empty list also gives true.
bool GameShell::IsAllComputer() {
  return std::all_of(controllers.begin(), controllers.end(),
                     [](PlayerControlShell* control) { return control->GetControlType() == kControlComputer; });
}

// ---------------------------------------------------------------------------
// The end of a match or skins game.

void GameShell::HandleMatchEnd() {
  const int typeOfPlay = LiveGame().TypeOfPlay();
  // Once a game is extended, by sudden death or by playing out a decided match, the later holes
  // bring no further announcement.
  if (game.IsGameExtended()) return;
  if (std::find(std::begin(kMatchTypes), std::end(kMatchTypes), typeOfPlay) != std::end(kMatchTypes)) {
    // A winning score of zero means the match is tied.
    if (game.GetMatchWinnerScore() == 0) {
      CErrorCommand().Show(kTextAllSquare, kCaptionAllSquare, MB_OK);
      ExtendToSuddenDeath();
    } else if (game.IsEndOfRound()) {
      AnnounceMatchResult();
    }
  } else if (typeOfPlay == TYPEOFPLAY_SKINS && game.IsLastHoleSkinsCarry()) {
    CErrorCommand().Show(kTextSkinsCarry, kCaptionSkinsCarry, MB_OK);
    ExtendToSuddenDeath();
  }
}

// Both the kernel game and the live settings must know of the extension, so the two are set
// together.
void GameShell::ExtendToSuddenDeath() {
  game.SetGameExtended(true);
  LiveGame().InMatchSuddenDeath(true);
}

void GameShell::AnnounceMatchResult() {
  CGameSettings& live = LiveGame();
  // For a match decided on hole 16 of 18 this is 2, and the longer line with the holes left is
  // used. On hole 18 it is 0 and the text for the last hole takes its place.
  const int holesLeft = live.LastHoleNumber() - game.GetHoleNumber();
  const std::string noun = Text(game.GetTeamSize() == 1 ? kTextWinsBy : kTextWinBy);
  const std::string winner = game.GetMatchWinnerName();
  const int score = game.GetMatchWinnerScore();
  const std::string line =
      holesLeft != 0
          ? Platform::FillPlaceholders("%s %s %d %s %d.", {winner, noun, score, Text(kTextWithHolesLeft), holesLeft})
          : Platform::FillPlaceholders("%s %s %d %s.", {winner, noun, score, Text(kTextDecidedOnLastHole)});
  // Only a local game outside a career offers to play on. Yes marks the game extended, which also
  // silences HandleMatchEnd on the remaining holes; no moves the game to its last hole.
  if (holesLeft != 0 && !live.IsRemoteGame() && !live.IsCareerGameType()) {
    const std::string question = Platform::FillPlaceholders("%s\n\n%s?", {line, Text(kTextPlayOut)});
    if (CErrorCommand().Show(question.c_str(), kCaptionMatchOver, MB_YESNO) == IDYES) {
      game.SetGameExtended(true);
    } else {
      game.SetHoleNumber(live.LastHoleNumber(), false);
    }
    return;
  }
  CErrorCommand().Show(line.c_str(), kCaptionMatchOver, MB_OK);
}

// ---------------------------------------------------------------------------
// The shootout.

bool ShootoutShell::Process() {
  // The chip-off shares the value 201 with the skills competition's start state. That works
  // because each subclass reads only its own meaning and the base class has no case for it.
  if (GetState() == GAMESHELL_CHIP_OFF) ChipOff();
  return GameShell::Process();
}

void ShootoutShell::PlayHole() {
  GameShell::PlayHole();
  // The base pass may already have queued the finish. It is removed so that the chip-off is played
  // before the hole is finished.
  if (!game.IsChipOffRequired()) return;
  DropQueued(GAMESHELL_HOLE_END_WAIT);
  DropQueued(GAMESHELL_FINISH_HOLE);
  PostCommand(GAMESHELL_CHIP_OFF);
}

void ShootoutShell::ChipOff() {
  CErrorCommand().Show(kTextChipOff, kCaptionShootout, MB_OK);
  game.SetupChipOff();
  // Golfers waiting for the others to hole out must take part again, so that wait is dropped and
  // their turn status is checked first.
  for (PlayerControlShell* control : controllers) {
    control->Drop(PLAYERCONTROL_WAIT_HOLE_OUT);
    control->PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  }
  PostCommand(GAMESHELL_PLAY_HOLE);
}

// The name is read and shown before the base class finishes the hole and queues what follows.
void ShootoutShell::FinishHole() {
  if (game.IsViewed()) {
    const std::string text = Platform::FillPlaceholders(Text(kTextEliminated), {game.GetEliminatedPlayerName()});
    CErrorCommand().Show(text.c_str(), kCaptionShootout, MB_OK);
  }
  GameShell::FinishHole();
}

// ---------------------------------------------------------------------------
// The skills competition.

bool SkillsCompetitionShell::Process() {
  switch (GetState()) {
    case GAMESHELL_AFTER_SPEED_TEST: ShowSkillDetail(); break;
    case GAMESHELL_START_SKILL: StartSkill(); break;
    case GAMESHELL_FINISH_SKILL: FinishSkill(); break;
    default: break;
  }
  return GameShell::Process();
}

void SkillsCompetitionShell::StartHole() {
  GameShell::StartHole();
  // The base class has just queued play at the back; going to the front makes the event's start
  // run before the first pass.
  PostCommandFront(GAMESHELL_START_SKILL);
}

void SkillsCompetitionShell::StartSkill() { LiveGame().SetReplayPlayerID(-1); }

// Replaces the base version instead of extending it: there is no match result to handle, and
// FinishSkill chooses the next state.
void SkillsCompetitionShell::FinishHole() {
  DropQueued(GAMESHELL_FINISH_HOLE);
  if (!CourseCommand().CheckDataLoad()) {
    QuitRound();
    return;
  }
  game.FinishHole();
  SendToRootShell(GM_HOLEFINISHED, gameId);
  PostCommandFront(GAMESHELL_FINISH_SKILL);
}

void SkillsCompetitionShell::FinishSkill() {
  if (game.IsCanceled()) {
    PostCommand(SHELL_CLOSE);
    return;
  }
  if (game.IsEndOfRound()) {
    PostCommand(GAMESHELL_END_ROUND);
    return;
  }
  const std::string winner = game.GetSingleSkillWinnerName();
  const std::string title =
      winner.empty() ? Text(kTextNoSkillWinner) : Platform::FillPlaceholders(Text(kTextSkillWinner), {winner});
  // The board's mode and title are set before the next-hole state is queued, since NextHole asks
  // the root shell for the scores between holes.
  SetSkillsBoardSingleEvent(true);
  SetSkillsBoardTitle(title.c_str());
  LiveGame().SetReplayPlayerID(-1);
  PostCommand(GAMESHELL_NEXT_HOLE);
}

// The command goes to the root shell's queue, not to this game's own.
void SkillsCompetitionShell::ShowSkillDetail() {
  if (CShell* root = GetRootShell()) root->PostCommand(APPSHELL_SKILL_DETAIL);
}
