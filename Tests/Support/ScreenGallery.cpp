#include "Support/ScreenGallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Animator/LoadStatusSlot.h"
#include "AppShell.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Engine/CalendarDate.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/Headless.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ChildProcess.h"
#include "Support/ClubProsRound.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/FrontEndScreens.h"
#include "Support/GolferSelection.h"
#include "Support/LobbyPeers.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/LegendTourShell.h"
#include "career/TourneyCalendarShell.h"
#include "controls/AnimatedControlShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/EquipmentShop.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/SwingToggleIndicator.h"
#include "layoutcheck/LayoutCheck.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "online/FrontEndHost.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "records/ShotLessonInformShell.h"
#include "records/TrophyCaseTab.h"
#include "round/HoleLoadWaitShell.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/Animator.h"
#include "scores/MiniScoreShell.h"
#include "shell/DialogScreen.h"
#include "shell/LoadStatusShell.h"
#include "shell/MessagePump.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

// The subsystems a picture's name begins with: 1 the application frame, toolkit and message
// boxes; 4 the round's flow (pairing, waits); 5 in-round presentation (caddie book, camera editor);
// 6 the heads-up display; 7 scores and results; 8 game setup and player selection; 9 front-end
// menus and options; 10 the golfer creator and shop; 11 career and tours; 12 records, lessons and
// challenges; 13 the course designer and custom courses; 14 online play and lobbies.
namespace Support {

namespace {

// The profile's career golfer joined to the watched pairing of a round's settings, taken from the
// golfers the profile has (a round started from its saved file has read only its own); null when
// the profile has none or it already plays.
CareerPlayer* JoinProfileGolfer(CGameSettings& game) {
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  if (game.FindPlayerNamed(profile) == nullptr) game.LoadAvailablePlayers();
  PlayerRefArray* list = nullptr;
  int index = -1;
  PlayerReference* golfer = game.FindPlayerNamed(profile, &list, &index);
  auto* career = golfer ? dynamic_cast<CareerPlayer*>(golfer->GetPlayer()) : nullptr;
  if (career == nullptr || list != game.GetAvailablePlayers()) return nullptr;
  career->Pairing(game.WatchGroup() < 0 ? 0 : game.WatchGroup());
  game.GetSelectedPlayers()->Add(golfer);
  list->RemoveAt(index, 1);
  return career;
}

}  // namespace

// Maren Holt and the profile's career golfer (Casey Marsh), a second golfer of this machine
// swinging as she does, two holes into the round: the score screens show what a round in play
// has, and the results of a career or world-tour round read the golfer who played it. Maren a par
// and a birdie, Casey a bogey and a par: Maren has the honour on the third tee, so the heads-up
// display is hers as when she plays alone.
void TwoHolesPlayed(CGameSettings& game) {
  if (CareerPlayer* casey = JoinProfileGolfer(game)) {
    casey->SetControlMethod(512);
    casey->SetMulligansLeft(1);
  }
  // Gorsebeck Heath's first two holes.
  constexpr int kPars[] = {4, 3};
  constexpr int kStrokes[][std::size(kPars)] = {{4, 2}, {5, 3}};
  const PlayerRefArray& golfers = *game.GetSelectedPlayers();
  for (int i = 0; i < golfers.GetSize() && i < static_cast<int>(std::size(kStrokes)); ++i) {
    CPlayer* golfer = golfers[i]->GetPlayer();
    int score = 0;
    for (std::size_t hole = 0; hole < std::size(kPars); ++hole) {
      golfer->SetStrokesEntry(static_cast<int>(hole) + 1, kStrokes[i][hole]);
      score += kStrokes[i][hole] - kPars[hole];
    }
    golfer->SetTotalScore(score);
  }
}

namespace {

// How long a round is given to load its first hole.
constexpr int kRoundTicks = 400;
constexpr std::uint64_t kTickMs = 50;
// How long a state's keys may take to be delivered (a minute).
constexpr int kKeyTicks = 1200;
// How long a picture caught fading is given to finish (two seconds, well over the longest fade).
constexpr int kFadeTicks = 40;

// Every state is shown on both screens the game is laid out for. The front end sets its own
// 800x600 full-screen mode whatever the screen, so on the 1024x768 screen it is that frame
// filling the screen; the round draws in the render settings' mode, which a first start sets to
// the largest offered mode that fits the screen, and which fills it too where it is smaller.
const std::vector<ScreenSize> kScreenSizes = {{800, 600}, {1024, 768}};
// The record book's tab buttons, by their captions.
constexpr int kSavedGamesTab = CRecordBookShell::kTabRows[RBTAB_SAVED_GAMES].caption;
constexpr int kSavedShotsTab = CRecordBookShell::kTabRows[RBTAB_REPLAYS].caption;
// The type of play of a skills competition.
constexpr int kSkillsCompetition = 14;
// The shot lessons: the first lesson (its instruction runs over pages), and the heads-up display's
// hint of the flop shot.
constexpr int kFirstLesson = 1;
constexpr int kShotHintTitle = 24387;
constexpr int kFlopHint = 24384;

// A point "[X Y]" of the script is on the heads-up display's 1024x768 design grid: it becomes
// (trunc(X x width / 1024), trunc(Y x height / 768)) in the mode the state is drawn in, where
// the display puts what stands at that design point.
std::string OnScreen(const std::string& script, ScreenSize screen) {
  std::string out;
  for (std::size_t at = 0; at < script.size();) {
    const std::size_t open = script.find('[', at);
    const std::size_t close = open == std::string::npos ? open : script.find(']', open);
    int x = 0, y = 0;
    if (close == std::string::npos || std::sscanf(script.c_str() + open, "[%d %d]", &x, &y) != 2) {
      out += script.substr(at);
      break;
    }
    out += script.substr(at, open - at) + std::to_string(x * screen.width / 1024) + " " +
           std::to_string(y * screen.height / 768);
    at = close + 1;
  }
  return out;
}

std::function<bool(BootedProgram&)> Keys(std::string script) {
  return [script](BootedProgram& program) {
    // The program's points are its mode's pixels, whatever the screen that mode fills.
    const RECT& mode = *program.Root().GetRect();
    return script.empty() ||
           !Platform::QueueInputScript(OnScreen(script, {mode.right - mode.left, mode.bottom - mode.top}));
  };
}

// The screen opened as a player opens it: the main menu leaves for it, so no main menu stands
// under it; a screen with no main menu standing by its id to the root. The main menu is the one
// the start left standing: its id posted again would build a second menu over it.
std::function<bool(BootedProgram&)> Post(int command) {
  return [command](BootedProgram& program) {
    if (command == APPSHELL_MAIN_MENU) {
      if (MainMenuOf(program) == nullptr) program.Root().PostCommand(command);
    } else if (!LeaveMainMenuFor(program, command)) {
      program.Root().PostCommand(command);
    }
    return true;
  };
}

// A screen the root's factory builds from the main menu, as it first shows.
ScreenState FactoryScreen(int subsystem, const char* screen, int command, RECT threeD = {},
                          int settleTicks = kSettleTicks) {
  return ScreenState{subsystem, screen, "first", Post(command), kScreenSizes, threeD,
                     {},        false,  0,       settleTicks,   command};
}

// A page, pop-up or drop list of a factory screen: the screen, then its controls clicked in turn.
ScreenState Clicked(int subsystem, const char* screen, const char* state, int command, std::vector<int> clicks) {
  return ScreenState{subsystem,         screen, state, Post(command), kScreenSizes, RECT{},
                     std::move(clicks), false,  0,     kSettleTicks,  command};
}

// A state that shows the screen of a factory id it reaches some other way.
ScreenState Showing(int command, ScreenState state) {
  state.screenId = command;
  return state;
}

// A way into a round from the front end: the state is the round it starts, its first hole up.
ScreenState StartsRound(int subsystem, const char* screen, const char* state, int command,
                        std::function<bool(BootedProgram&)> open) {
  ScreenState starts{subsystem, screen, state, std::move(open), kScreenSizes};
  starts.screenId = command;
  starts.startsRound = true;
  return starts;
}

// Game setup opened on the type of play the last game left as the default, its advanced page
// chosen (the skins and skills pages belong to their types).
ScreenState AdvancedPageOf(const char* state, TYPEOFPLAY typeOfPlay) {
  auto open = [typeOfPlay](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) {
      settings->TypeOfPlay(typeOfPlay);
      settings->SaveDefaultSettings();
    }
    return Post(APPSHELL_GAME_SETUP)(program);
  };
  return ScreenState{8, "gamesetup", state, open, kScreenSizes, RECT{}, {29611}};
}

// Who's playing with a computer golfer first among the selected: the panel shows it with its
// ability button, which opens the ability editor over the screen (drawn with it).
ScreenState ComputerGolferAbility() {
  auto open = [](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) SelectOnly(*settings, "Otto Brandt");
    return Post(APPSHELL_GOLFER_SETUP)(program);
  };
  return ScreenState{8, "whosplaying", "ability", open, kScreenSizes, RECT{}, {29220}};
}

// The round's screen is 3-D wherever the heads-up display leaves it.
ScreenState RoundState(int subsystem, const char* screen, const char* state, std::string keys, DWORD control = 0,
                       int settleTicks = kSettleTicks) {
  return ScreenState{subsystem, screen,  state,      Keys(std::move(keys)), kScreenSizes, RECT{}, {},
                     true,      control, settleTicks};
}

// The heads-up display of the round; null before it is up.
InterfaceControlShell* HudOf(BootedProgram& program) {
  GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
  return level ? level->GetInterfaceControl() : nullptr;
}

// A state of the heads-up display for Maren Holt alone (the boxes take a local human's clicks
// only), swinging by the control method: the display acted on as the round would act on it (a
// box added, a command run), then the keys.
ScreenState HudState(const char* screen, const char* state, std::function<bool(InterfaceControlShell&)> act,
                     std::string keys = "", DWORD control = 512, int settleTicks = kSettleTicks) {
  auto open = [act, keys](BootedProgram& program) {
    InterfaceControlShell* hud = HudOf(program);
    return hud != nullptr && act(*hud) && Keys(keys)(program);
  };
  return ScreenState{6, screen, state, open, kScreenSizes, RECT{}, {}, true, control, settleTicks};
}

// The swing toggle as the shot lesson level adds it.
bool AddSwingToggle(InterfaceControlShell& hud) {
  hud.AddSwingToggle();
  return hud.GetSwingToggle() != nullptr;
}
// A click in the middle of the toggle's place, on the 1024 grid.
constexpr const char* kClickSwingToggle = "after 500 mouse move [518 704]\nafter 100 mouse click left [518 704]";

// The clock started as the camera's readiness starts it, in an internet game; false when it does
// not run.
bool StartHoleClock(InterfaceControlShell& hud) {
  Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel());
  Engine::GameRecord* game = kernel ? kernel->FindGame(hud.GetGameIndex()) : nullptr;
  HoleClockShell* clock = hud.GetHoleClock();
  if (game == nullptr || clock == nullptr) return false;
  const PLAYGOLFTYPE type = game->settings.GameType();
  game->settings.GameType(PLAYGOLF_INTERNET);
  clock->StartClock();
  game->settings.GameType(type);
  return clock->IsRunning();
}

// The hole clock times the golfer on turn in an internet game against another: a second human
// of this machine plays with Maren Holt, and the live settings give each stroke that many seconds
// (an internet host sends them; no saved round holds them). The round itself stays a local one:
// only the clock's start reads it as internet.
ScreenState TimedRound(const char* state, int secondsPerStroke, int settleTicks) {
  ScreenState timed = HudState("holeclock", state, StartHoleClock, "", 512, settleTicks);
  timed.round = [](CGameSettings& game) {
    auto* pat = new HumanPlayer("Pat");
    pat->Pairing(0);
    pat->SetControlMethod(512);
    game.GetSelectedPlayers()->Add(new PlayerReference(pat));
  };
  timed.booted = [secondsPerStroke] {
    CGameSettings& live = *CSystemCommand().GetGameSettings();
    live.VUSKClockTimePerStroke(secondsPerStroke);
    live.VUSKClockMaxViolations(3);
  };
  return timed;
}

// A score screen's state on that round.
ScreenState OnPlayedRound(ScreenState state) {
  state.roundControl = 512;
  state.round = TwoHolesPlayed;
  return state;
}

// The viewed golfer swings with the swing-analysis input, which reads this swing (off the heel,
// the path inside to out, the tempo short), and the panel is switched on.
bool ReadSwings(InterfaceControlShell& hud) {
  Engine::KernelState* kernel = Engine::StateOf(CGolfKernel::GetKernel());
  Engine::RoundGame* round = kernel ? kernel->FindRound(hud.GetGameIndex()) : nullptr;
  if (round == nullptr) return false;
  CSystemCommand().GetMachineSettings()->ShowSwingFeedback(true);
  VantiqInfo info;
  info.endLateral = 0.2f;
  info.endDepth = -1.5f;
  info.startLateral = -0.1f;
  info.ratio = 0.9f;
  info.deviation = 2.0f;
  return round->SetCorvixPlayer(hud.GetPlayerIndex(), true) &&
         round->SetCorvixReading(hud.GetPlayerIndex(), info, 0.0f);
}
// A click-meter swing: the power click at 80 % and the accuracy click at the snap line.
constexpr const char* kClickMeterSwing =
    "at 3000 key press Space\nafter 800 key press Space\nafter 700 key press Space";

// The course behind the heads-up display for the contrast of its texts: the camera at the tee
// (as the round starts), looking down the fairway, at the green, or up at the sky; the round at
// noon or in the evening.
constexpr TIMEOFDAY kNoon = static_cast<TIMEOFDAY>(2);
constexpr TIMEOFDAY kDusk = static_cast<TIMEOFDAY>(4);
enum class Looking { Tee, Fairway, Green, Sky };
ScreenState ContrastFrame(const char* state, Looking looking, TIMEOFDAY time) {
  ScreenState frame = HudState("contrast", state, [looking](InterfaceControlShell&) {
    CCameraCommand camera;
    if (!camera.Select(0)) return false;
    switch (looking) {
      case Looking::Tee: return true;
      case Looking::Fairway: return camera.ShotTarget(0.5f, 0) != 0;
      case Looking::Green: return camera.ViewFlagSoftware() != 0;
      case Looking::Sky: return camera.Pitch(1.0f, 0, 0) != 0;
    }
    return false;
  });
  frame.round = [time](CGameSettings& game) { game.TimeOfDay(time); };
  return frame;
}

// A screen the root's factory builds during a round, asked for as the round's menus ask for it,
// the round's settings first made what the screen needs (a tournament, a career round).
ScreenState RoundScreen(int subsystem, const char* screen, int command, const char* state = "first",
                        std::function<void(CGameSettings&)> game = {}) {
  ScreenState round{subsystem,
                    screen,
                    state,
                    [command, game](BootedProgram& program) {
                      if (game) game(*CSystemCommand().GetGameSettings());
                      program.Root().PostCommand(command);
                      return true;
                    },
                    kScreenSizes,
                    RECT{},
                    {},
                    true};
  round.screenId = command;
  return round;
}

// The profile golfer's season as the last round of its latest finished event left it: the
// calendar's file in the kernel, the event it has just finished the round's (the end of an event's
// last round pays its purse and moves the calendar on to the next).
bool SeasonJustPlayed(CGameSettings& game) {
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  PlayerReference* found = game.FindPlayerNamed(profile);
  const auto* golfer = found ? dynamic_cast<const CareerPlayer*>(found->GetPlayer()) : nullptr;
  CString path;
  if (golfer == nullptr || !golfer->GetCareerTourneyFilePath(path, golfer->GetTourStatus())) return false;
  // The settings name it as the calendar does: from the user data folder.
  std::string name = path.GetString();
  char user[MAX_PATH];
  const std::string folder = std::string(GetUserDataPath(user, sizeof user)) + '\\';
  if (name.compare(0, folder.size(), folder) == 0) name.erase(0, folder.size());
  game.TourName(name.c_str());
  CareerCommand career;
  career.RemoveAll();
  if (!career.LoadFromFile(game.TourName()) || !career.Select(0)) return false;
  for (int event = career.NumEvents() - 1; event >= 0; --event)
    if (career.SelectEvent(event) && career.IsEventCompleted()) {
      game.TournamentEvent(event);
      return true;
    }
  return false;
}

// The results of a career or world-tour round as the profile's career golfer, who plays it, meets
// them: the round is of the mode, and what its end records is recorded before the screen opens.
// A world-tour challenge names the golfer's own file of it (as the scenario setup gives it:
// "Players\<golfer>\wtfs\<file>") and the challenge played; the session's own end of the round
// finishes it (the medal the round earns, its purse paid). A career round's event is the one the
// season has just finished.
ScreenState RoundResults(const char* state, USERMODE mode, const char* challengeFile = nullptr, int challenge = 0) {
  ScreenState results = OnPlayedRound(RoundScreen(7, "endgame", APPSHELL_END_GAME, state));
  results.open = [mode, challengeFile, challenge](BootedProgram& program) {
    CGameSettings& game = *CSystemCommand().GetGameSettings();
    game.UserMode(mode);
    if (mode == USERMODE_CAREER) {
      if (!SeasonJustPlayed(game)) return false;
    } else {
      char profile[MAX_PATH];
      GetCurrentProfile(profile, sizeof profile);
      game.TourName((std::string("Players\\") + profile + "\\wtfs\\" + challengeFile).c_str());
      game.TournamentEvent(challenge);
      if (program.Root().sessionShell == nullptr) return false;
      program.Root().sessionShell->FinishRound();
    }
    program.Root().PostCommand(APPSHELL_END_GAME);
    return true;
  };
  return results;
}

// A tournament's leaderboard in the last round of a four-round event: the install's eight club
// pros in fours, the first pairing watched, each carrying the score of the three rounds before.
ScreenState FourRoundLeaderboard() {
  // The round a tournament is in is the live game's (a saved game starts its own count).
  ScreenState board = RoundScreen(7, "leaderboard", APPSHELL_LEADERBOARD, "first", [](CGameSettings& game) {
    game.Tournament(true);
    game.TournamentRound(4);
  });
  board.round = [](CGameSettings& settings) {
    const std::string field = UserDataFolder() + ".field.tsg";
    if (!Support::WriteClubProsRound(field, 8, 4, 0) || !settings.LoadFromFile(field.c_str(), true)) return;
    settings.Tournament(true);
    settings.FourRounds(true);
    constexpr int kScoresSoFar[] = {-7, -4, -4, -1, 0, 2, 3, 6};
    const PlayerRefArray& golfers = *settings.GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize() && i < static_cast<int>(std::size(kScoresSoFar)); ++i)
      if (CPlayer* golfer = golfers[i] ? golfers[i]->GetPlayer() : nullptr) golfer->SetTotalScore(kScoresSoFar[i]);
  };
  return board;
}

// The mini score card as a player who shows it has it: the machine setting on, the card open and
// slid down into its place at the top right.
ScreenState MiniScoreCard() {
  ScreenState card{7, "miniscore", "shown",
                   [](BootedProgram& program) {
                     GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
                     InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
                     MiniScoreShell* mini = hud ? hud->GetMiniScore() : nullptr;
                     CMachineSettings* machine = CSystemCommand().GetMachineSettings();
                     if (mini == nullptr || machine == nullptr) return false;
                     machine->ShowMiniScore(true);
                     mini->Open();
                     mini->SlideIn(0);
                     return true;
                   },
                   kScreenSizes};
  card.inRound = true;
  return card;
}

// A shot lesson's pop-up raised over the round by its heads-up display (captured as the state's
// pop-up, then answered).
ScreenState LessonPopUp(const char* state, std::function<CShell*()> make) {
  ScreenState popUp{12, "shotlesson", state,
                    [make](BootedProgram& program) {
                      GameLevelShell* level =
                          program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
                      if (level == nullptr || level->GetInterfaceControl() == nullptr) return false;
                      level->GetInterfaceControl()->AddChild(make());
                      return true;
                    },
                    kScreenSizes};
  popUp.inRound = true;
  return popUp;
}

// The running round's level with its heads-up display; null before they stand.
GameLevelShell* LevelWithHud(BootedProgram& program) {
  GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
  return level && level->GetInterfaceControl() ? level : nullptr;
}

// Types of play whose sides each play one ball: a scramble chooses the shot, an alternate shot
// the ball.
constexpr int kScramble = 11;
constexpr int kAlternateShot = 12;

// The round's golfers all play at this machine by a player's hand: none swings while a state is
// opened and captured.
void AllHumans(CGameSettings& game) {
  PlayerRefArray& players = *game.GetSelectedPlayers();
  for (int i = 0; i < players.GetSize(); ++i) {
    const int pairing = players[i]->GetPlayer()->Pairing(-1);
    if (players[i]->ChangeToHuman()) players[i]->GetPlayer()->Pairing(pairing);
  }
}

// A round-flow pop-up over a round of that type of play (Pat and the club pro one side), opened
// for the heads-up display's game as the level opens it after a turn: added to the root.
ScreenState TeamPopUp(const char* state, int typeOfPlay, std::function<CShell*(int game)> make) {
  ScreenState popUp{4, "teamshot", state,
                    [make](BootedProgram& program) {
                      GameLevelShell* level = LevelWithHud(program);
                      if (level == nullptr) return false;
                      program.Root().AddChild(make(level->GetInterfaceControl()->GetGameIndex()));
                      return true;
                    },
                    kScreenSizes};
  popUp.inRound = true;
  popUp.round = [typeOfPlay](CGameSettings& game) {
    AllHumans(game);
    game.TypeOfPlay(static_cast<TYPEOFPLAY>(typeOfPlay));
  };
  return popUp;
}

// An alternate-shot round at its choice of the ball, reached in play: both partners drive, and the
// last drive's turn end reaches the level, which opens the choosing screen as it does after a turn.
ScreenState AlternateShotChoice() {
  ScreenState choice{4, "teamshot", "alternate",
                     [](BootedProgram& program) {
                       GameLevelShell* level = LevelWithHud(program);
                       if (level == nullptr) return false;
                       const int gameId = level->GetInterfaceControl()->GetGameIndex();
                       Engine::RoundGame* round = Engine::StateOf(CGolfKernel::GetKernel())->FindRound(gameId);
                       CGameCommand game(gameId);
                       if (round == nullptr) return false;
                       int last = -1;
                       for (int drive = 0; drive < game.GetNumPlayers(); ++drive) {
                         last = game.GetPlayerId();
                         PlayerCommand player;
                         if (!player.Select(gameId, last) || !player.StartTurn() || !round->PlayShot(last))
                           return false;
                         player.EndTurn();
                         player.FinishTurn();
                       }
                       if (!game.IsShotSelection(last)) return false;
                       const PacketPtr end = BuildTurnPacket(PACKET_TURN_END, gameId, last);
                       level->OnShellMessage(ShellMessage{0, GM_SENDPACKET, 0, reinterpret_cast<LPARAM>(end.get())});
                       return true;
                     },
                     kScreenSizes};
  choice.inRound = true;
  choice.round = [](CGameSettings& game) {
    AllHumans(game);
    game.TypeOfPlay(static_cast<TYPEOFPLAY>(kAlternateShot));
  };
  return choice;
}

// The side-bet panel of a round played with side bets, as the menus ask for it: each golfer's
// money, then the bets won (Pat the greenie and the birdies, the club pro the long drive; each
// pays the other's).
ScreenState SideBetsWon() {
  ScreenState bets{4,
                   "sidebets",
                   "first",
                   [](BootedProgram& program) {
                     CGameCommand game(CSystemCommand().GetGameSettings()->WatchGroup());
                     if (LevelWithHud(program) == nullptr || game.GetNumPlayers() != 2) return false;
                     struct Won {
                       int player, bet, amount;
                     } const won[] = {{1, BET_GREENIES, 5}, {1, BET_BIRDIES, 10}, {0, BET_LONGDRIVE, 20}};
                     for (const Won& w : won) {
                       game.GetPlayer(w.player)->AddBetWinnings(w.bet, w.amount);
                       game.GetPlayer(1 - w.player)->AddWinnings(-w.amount);
                     }
                     program.Root().PostCommand(APPSHELL_SIDE_BETS);
                     return true;
                   },
                   kScreenSizes,
                   RECT{},
                   {},
                   true};
  bets.screenId = APPSHELL_SIDE_BETS;
  bets.round = [](CGameSettings& game) {
    AllHumans(game);
    game.AllowSideBets(true);
  };
  return bets;
}

// The in-round menu's pages the level builds (Maren Holt alone, a local human): the drop page once
// she has struck the ball on the hole, the replay choices beside the main page.
ScreenState MenuPage(const char* state, void (*build)(GameLevelShell&)) {
  ScreenState page{4,
                   "inroundmenu",
                   state,
                   [build](BootedProgram& program) {
                     GameLevelShell* level = LevelWithHud(program);
                     if (level == nullptr) return false;
                     build(*level);
                     return true;
                   },
                   kScreenSizes,
                   RECT{},
                   {},
                   true,
                   512};
  return page;
}

// A shot lesson's result as its level tells it: a box over the round (captured as the state's
// pop-up, then answered by its way out).
ScreenState LessonResult(const char* state, UINT text, UINT flags) {
  ScreenState result{4, "lessonresult", state,
                     [text, flags](BootedProgram&) {
                       constexpr UINT kLessonsTitle = 30030;
                       CErrorCommand().Show(text, kLessonsTitle, flags);
                       return true;
                     },
                     kScreenSizes};
  result.inRound = true;
  return result;
}

// A box raised over the main menu (captured as the state's pop-up, then answered).
ScreenState Box(const char* state, std::function<void()> raise) {
  ScreenState box{1, "messagebox", state,
                  [raise](BootedProgram&) {
                    raise();
                    return true;
                  },
                  kScreenSizes};
  box.overMainMenu = true;
  return box;
}

// A local stroke-play game on Gorsebeck Heath's first four holes for these golfers of the
// profile, as the set-up screens leave it; false when one is missing.
bool SetUpGame(std::initializer_list<const char*> golfers) {
  CGameSettings& game = *CSystemCommand().GetGameSettings();
  SelectOnly(game, "");
  PlayerRefArray& available = *game.GetAvailablePlayers();
  for (const char* name : golfers) {
    int found = -1;
    for (int i = 0; i < available.GetSize() && found < 0; ++i)
      if (available[i] && available[i]->GetPlayer() && std::string(available[i]->GetPlayer()->GetName()) == name)
        found = i;
    if (found < 0) return false;
    game.GetSelectedPlayers()->Add(available[found]);
    available.RemoveAt(found, 1);
  }
  GUID heath;
  if (!Utils::ParseGuid(kGorsebeck, heath)) return false;
  game.CourseGuid(heath);
  game.FirstHoleNumber(1);
  game.LastHoleNumber(4);
  game.UserMode(USERMODE_GAME);
  return true;
}

// The record book's page of the profile's saved games (or shots) with its first file chosen and
// loaded, as a player loads one.
bool LoadFirstSaved(BootedProgram& program, int tab) {
  CRecordBookShell* book = OnlyChild<CRecordBookShell>(program.Root());
  auto* page = book ? dynamic_cast<SavedTab*>(book->GetPage(tab)) : nullptr;
  if (page == nullptr || page->GetFileList()->GetLastLine() == 0) return false;
  page->GetFileList()->SetSelection(0, true);
  page->ExecuteCommand(SavedTab::kListCommand);
  page->ExecuteCommand(SavedTab::kLoadCommand);
  return true;
}

// The profile's career golfer owns a Ruvuz 18 course, its holes taken from Gorsebeck Heath.
bool GiveRuvuz18Course() {
  CareerPlayer* golfer = BuyLarchProofShell::ProfileCareerGolfer();
  GUID course{}, heath{};
  if (golfer == nullptr || !Utils::ParseGuid(kRuvuz18Course, course) || !Utils::ParseGuid(kGorsebeck, heath) ||
      !InstallCompositeCourse(course, "Gorse Eighteen", heath))
    return false;
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  golfer->SetD18Guid(course);
  return true;
}

// The LarchProof screen's create button, the Ruvuz 18 holes page's pick button and the screen's
// design tips button, by their commands.
constexpr int kLarchProofCreate = 32211;
constexpr int kRuvuz18Pick = 32238;
constexpr int kRuvuz18Tips = 32248;

// The designer's first category button, as the draw record names it.
constexpr int kDesignerCategory = 1128661010;

// The course designer on that course, its first hole up; then its controls clicked in turn.
ScreenState Designer(const char* state, std::vector<int> clicks) {
  auto open = [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_COURSE_VIEWER)(program); };
  ScreenState designer{13, "courseviewer", state, open, kScreenSizes, kDesignerView, std::move(clicks)};
  designer.screenId = APPSHELL_COURSE_VIEWER;
  return designer;
}

// The designer at noon with its upkeep slider set to the level, seen from the upkeep view, as a
// player sets the time of day and the upkeep on their sliders and grabs the upkeep's thumb.
ScreenState DesignerUpkeep(const char* state, float upkeep) {
  ScreenState tended = Designer(state, {});
  tended.then = [upkeep](BootedProgram& program) {
    const std::vector<CFViewerShell*> viewers = ChildrenOf<CFViewerShell>(program.Root());
    if (viewers.empty()) return false;
    CFViewerShell& viewer = *viewers.front();
    viewer.SetCategory(DESIGNER_CONDITIONS);
    viewer.GetSlider(DESIGNER_SLIDER_TIME_OF_DAY)->SetPosition(0.5f);
    viewer.GetSlider(DESIGNER_SLIDER_UPKEEP)->SetPosition(upkeep);
    viewer.GetSlider(DESIGNER_SLIDER_UPKEEP)->OnFocus();
    return true;
  };
  tended.threeD = RECT{};
  return tended;
}

// Ticks the state is captured after the last of its keys while a box that closes by itself after
// 2 s (40 ticks) still shows.
constexpr int kWhileBoxShows = 4;

// The course designer with a button of its first hole clicked (by the script) that puts up a
// please-wait box closing by itself.
ScreenState DesignerWait(const char* state, const char* click) {
  ScreenState wait = Designer(state, {});
  wait.open = [click](BootedProgram& program) {
    return InstallLarchProofCourse() && Post(APPSHELL_COURSE_VIEWER)(program) && Keys(click)(program);
  };
  wait.settleTicks = kWhileBoxShows;
  return wait;
}

// A network session of the kind, logged in under the gallery's name, with the peers on loopback.
ScreenState Lobby(const char* state, PLAYGOLFTYPE type) {
  auto open = [type](BootedProgram& program) { return JoinLobbyPeers(type) && Post(APPSHELL_CREATE_SESSION)(program); };
  ScreenState lobby{14, "lobby", state, open, kScreenSizes};
  // In the direct-IP room the player says hello, and the others answer.
  if (type == PLAYGOLF_DIRECT_IP) lobby.then = [](BootedProgram&) { return SayInTheLobby(kNewcomerLine); };
  return lobby;
}

// The online entry with the stand-in front end registered as the outside host: it takes the game
// object, opens its page over the game's window and names the player and the course; the screen
// then stands while the page is up.
ScreenState OnlinePlay() {
  auto open = [](BootedProgram& program) {
    const std::string script = std::string("root SetUserName \"") + kGalleryAlias + "\"\n" +
                               "settings = root GameSettings\n" + "settings SetCourse \"" + kGorsebeck + "\"\n" +
                               "release settings\n";
    if (!RegisterFrontEnd("/bin/true")) return false;
    RegisterScriptServer(CLSID_QLFrontEndHost, script);
    return Post(APPSHELL_ONLINE_PLAY)(program);
  };
  ScreenState online{14, "onlineplay", "first", open, kScreenSizes};
  online.screenId = APPSHELL_ONLINE_PLAY;
  return online;
}

// Where the main menu's character viewer draws the profile's golfer (the viewer's own rectangle
// also holds the screen's title and texts, which are not 3-D).
constexpr RECT kMainMenuGolfer{560, 100, 720, 465};

// A nested loop (a box, a modal screen) that has run this many passes of one tick waits for a
// player: it is captured and answered (its way out).
constexpr int kPopUpPasses = 40;
// Past this many passes after the answer the loop is ended; more pop-ups than this in one state
// are not captured (a layout table's one boot takes the pop-ups of all its rows).
constexpr int kGiveUpPasses = 400;
constexpr std::size_t kMostPopUps = 16;
// A box that closes by itself once its work is done (a course loading) is given this long.
constexpr int kWorkPasses = 2400;

// The box standing that closes by itself (a round's loading, please wait, a hole loading): no
// player answers it, and a key pressed meanwhile may end what it waits for (any key ends a demo).
// Null when none, or when a box asking the player stands over it.
const void* SelfClosingBox() {
  if (CMessageBox* box = CMessageBox::GetCurrent(); box && box->GetExitCode() == 0) return nullptr;
  if (auto* loading = dynamic_cast<LoadStatusShell*>(GetLoadStatus()); loading && loading->IsOpened()) return loading;
  CShell* top = GetTopModalShell();
  return dynamic_cast<PleaseWaitShell*>(top) || dynamic_cast<HoleLoadWaitShell*>(top) ? top : nullptr;
}

// The frame last drawn, with its detailed record (on while it was drawn) and what it missed.
bool ReadDrawnFrame(CapturedPicture& out) {
  gpRenderer->SetDetailedRecord(false);
  if (FAILED(gpRenderer->ReadFrame(out.picture))) return false;
  out.record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), out.picture.width, out.picture.height,
                                      Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  LayoutCheck::ReadUnknownBackgrounds(out.record, out.picture);
  return true;
}

// Stands in for the player while a state is opened: the boxes and modal screens run their own
// loops, which read the queue through this pump. Once one of them has stood for a while it is
// captured and answered by its way out; one that outlasts its bound is ended with a quit, so no
// state can hang the gallery.
class GalleryPump;
// The pump of the state being opened, for a state that ticks the root itself.
GalleryPump* gOpeningPump = nullptr;

class GalleryPump : public CMessagePump {
 public:
  explicit GalleryPump(std::vector<CapturedPicture>& popUps)
      : mInner(GetMessagePump()), mStepBefore(Platform::GetIdlePassStep()), mPopUps(popUps) {
    Platform::SetIdlePassStep(kTickMs);
    SetMessagePump(this);
    gOpeningPump = this;
  }
  ~GalleryPump() override {
    Platform::SetIdlePassStep(mStepBefore);
    if (&GetMessagePump() == this) SetMessagePump(&mInner);
    if (gOpeningPump == this) gOpeningPump = nullptr;
  }
  GalleryPump(const GalleryPump&) = delete;
  GalleryPump& operator=(const GalleryPump&) = delete;

  // The root's next tick begins: no nested loop runs yet.
  void NewTick() {
    mPasses = 0;
    mPressed = false;
  }
  // Why a loop had to be ended; empty while none had to be.
  const std::string& Stuck() const { return mStuck; }

  bool HasPendingMessage() override {
    // A pass that pumps a message draws no frame: the pop-up is taken from a frame drawn with the
    // detailed record on.
    if (mTaking && mMessageWaited) return mMessageWaited = mInner.HasPendingMessage();
    if (mTaking) {
      // The frame the loop drew after the last read is the pop-up's.
      mTaking = false;
      if (CapturedPicture popUp; ReadDrawnFrame(popUp)) mPopUps.push_back(std::move(popUp));
      // A box that closes by itself is left to close.
      mWaitingFor = SelfClosingBox();
      if (mWaitingFor == nullptr) EXPECT_FALSE(Platform::QueueInputScript(GuardedBoxPress(WayOut())));
      mPasses = 0;
      mPressed = true;
      mAnswered = false;
      mAnsweredBox = CMessageBox::GetShownCount();
      return mMessageWaited = mInner.HasPendingMessage();
    }
    ++mPasses;
    if (mWaitingFor != nullptr) {
      if (SelfClosingBox() == mWaitingFor) {
        if (mPasses >= kWorkPasses && mStuck.empty()) {
          mStuck = "a box waiting for its work did not close";
          PostQuitMessage(0);
        }
        return mMessageWaited = mInner.HasPendingMessage();
      }
      // It closed: what comes up next is a pop-up of its own.
      mWaitingFor = nullptr;
      mPressed = false;
      mPasses = 1;
    }
    // A box that comes up after the one answered is a pop-up of its own.
    CMessageBox* box = CMessageBox::GetCurrent();
    if (box == nullptr || box->GetExitCode() != 0) {
      mAnswered = true;
    } else if (mPressed && (mAnswered || CMessageBox::GetShownCount() != mAnsweredBox)) {
      mPressed = false;
      mPasses = 1;
    }
    if (!mPressed && mPasses >= kPopUpPasses && mPopUps.size() < kMostPopUps && !BoxInputWaits()) {
      mTaking = true;
      gpRenderer->SetDetailedRecord(true);
    } else if (mPressed && mPasses == kGiveUpPasses / 2 && !BoxInputWaits()) {
      // What a player tries next when a click or Escape does nothing: a pop-up's own way out
      // (its rightmost button), else Return.
      EXPECT_FALSE(Platform::QueueInputScript(PopUpWayOut()));
    } else if (mPasses >= kGiveUpPasses && mStuck.empty()) {
      mStuck = box ? "a message box would not close" : "a modal loop would not end";
      PostQuitMessage(0);
    }
    return mMessageWaited = mInner.HasPendingMessage();
  }
  bool PumpMessage(int& quitCode) override { return mInner.PumpMessage(quitCode); }
  bool FlushInputMessages() override { return mInner.FlushInputMessages(); }

 private:
  // A box's rightmost button is its way out (Cancel, No, or its only OK); anything else gets Escape.
  static std::string WayOut() {
    if (CMessageBox* box = CMessageBox::GetCurrent(); box && box->GetExitCode() == 0)
      for (int i = 2; i >= 0; --i)
        if (CHighlightBtnShell* button = box->GetButton(i)) {
          const RECT& at = *button->GetRect();
          return "mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                 std::to_string((at.top + at.bottom) / 2);
        }
    return "key press Escape";
  }

  // The rightmost button of the pop-up screen that stands on top (a trophy's Close), which Escape
  // does not answer; Return without one.
  static std::string PopUpWayOut() {
    auto* popUp = dynamic_cast<CDialogScreen*>(GetTopModalShell());
    CButtonShell* rightmost = nullptr;
    for (CButtonShell* button : popUp ? popUp->GetDialogControls() : std::vector<CButtonShell*>{})
      if (button->IsShown() && !button->IsDisabled() &&
          (!rightmost || button->GetRect()->left > rightmost->GetRect()->left))
        rightmost = button;
    if (rightmost == nullptr) return "key press Return";
    const RECT& at = *rightmost->GetRect();
    return "mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
           std::to_string((at.top + at.bottom) / 2);
  }

  CMessagePump& mInner;
  std::uint32_t mStepBefore;
  std::vector<CapturedPicture>& mPopUps;
  int mPasses = 0;
  bool mTaking = false;
  bool mPressed = false;              // the answer went to the loop now running
  bool mAnswered = false;             // and the box it went to has answered
  unsigned mAnsweredBox = 0;          // the box the answer went to, by its number
  bool mMessageWaited = false;        // the last pass pumped a message instead of drawing
  const void* mWaitingFor = nullptr;  // the box captured that is left to close by itself
  std::string mStuck;
};

bool Settle(BootedProgram& program, Platform::FakeClock& clock, GalleryPump& pump, int ticks) {
  for (int tick = 0; tick < ticks && pump.Stuck().empty(); ++tick) {
    clock.Advance(kTickMs);
    pump.NewTick();
    // What the main loop does first: the input (scripted clicks among it) goes to the windows.
    for (int quitCode = 0; gApp.HasPendingMessage();)
      if (!gApp.PumpMessage(quitCode)) return false;
    // As the main loop does: the animations' frame time (fades, the meter's marker) moves on.
    UpdateGlobalClock();
    if (!program.Root().Tick()) return false;
  }
  return pump.Stuck().empty();
}

// The round's level has its heads-up display and no pop-up stands over it.
bool InRound(CAppShell& root) {
  GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
  return level && level->GetInterfaceControl() && !GetTopModalShell();
}

// A picture on the screen is fading in or out: a frame taken now would show it half drawn, as no
// player reads it.
bool AnyFadeInProgress() {
  Animator* animator = CAnimationCommand().GetAnimator();
  if (animator == nullptr) return false;
  for (const Animate* animate : animator->GetAnimations())
    if (animate->GetFadeState() != FADESTATE_NONE && !animate->IsHidden() && !animate->IsPaused()) return true;
  return false;
}

// The shown control of that id, the last in the tree (drawn on top); null when none is shown.
CAnimatedControlShell* FindShownControl(CShell* shell, int id) {
  auto* parent = dynamic_cast<CGolfShell*>(shell);
  if (parent == nullptr) return nullptr;
  CAnimatedControlShell* found = nullptr;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CShell* child = parent->GetChildAt(i);
    if (auto* control = dynamic_cast<CAnimatedControlShell*>(child);
        control && control->GetControlId() == id && control->IsShown() && !control->IsDisabled())
      found = control;
    if (CAnimatedControlShell* deeper = FindShownControl(child, id)) found = deeper;
  }
  return found;
}

// The kernel's machine and render settings as a new machine has them: what an earlier state
// stored (an options page's OK) is not the next state's.
void ForgetMachineSettings() {
  for (const char* key :
       {"Software\\Halvane\\Brackenfall\\Machine", "Software\\Halvane\\Brackenfall\\RenderSettings"}) {
    HKEY open = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &open) != ERROR_SUCCESS) continue;
    RegDeleteValueA(open, "Settings");
    RegCloseKey(open);
  }
}

// The user folder as a first run leaves it (the install's Default Files), with the gallery's
// profile the build made beside it: human and computer golfers for the lists, and a career golfer
// mid-season (money, rank, trophies) as the current profile, with its saved games and shots and
// its world-tour and legend-tour progress.
bool PrepareUserFolder(std::string& careerGolfer, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path user = UserDataFolder();
  fs::copy(QUILLON_BUILD_DIR "/Default Files", user, fs::copy_options::recursive, error);
  const fs::path made = QUILLON_BUILD_DIR "/Gallery";
  std::vector<std::string> careerGolfers;
  for (auto entry = fs::recursive_directory_iterator(made, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::path extension = entry->path().extension();
    // Also the career golfer's tourney results (.trn, kept by the career files' copy below) and
    // the courses' statistics (.sta).
    if (extension != ".plr" && extension != ".tsg" && extension != ".rpl" && extension != ".wtf" &&
        extension != ".trn" && extension != ".sta")
      continue;
    const fs::path relative = fs::relative(entry->path(), made);
    if (extension == ".plr" && relative.begin()->string() == "Career")
      careerGolfers.push_back(entry->path().stem().string());
    fs::create_directories((user / relative).parent_path(), error);
    if (!error) fs::copy_file(entry->path(), user / relative, fs::copy_options::overwrite_existing, error);
  }
  if (error) {
    problem = "the gallery's user folder cannot be made: " + error.message();
    return false;
  }
  // As the first run does for each career golfer: its own tour files.
  for (const std::string& name : careerGolfers)
    if (!PlayerReference::CopyCareerFiles(name.c_str())) {
      problem = "the career files of " + name + " cannot be made";
      return false;
    }
  if (!careerGolfers.empty()) {
    careerGolfer = careerGolfers.front();
    SetCurrentProfile(careerGolfer.c_str());
  }
  return true;
}

// Where the creator's tabs draw the golfer in 3-D (the vitals tab's viewer, the largest).
constexpr RECT kCreatorViewer{470, 134, 800, 505};
// The creator's tab button for the career golfer's own creator.
ScreenState CreatorTab(const char* state, int tabButton) {
  ScreenState tab = Clicked(10, "createplayer4", state, APPSHELL_CREATE_PLAYER_4, {tabButton});
  tab.threeD = kCreatorViewer;
  return tab;
}

// A computer golfer of the profile as the golfer the creator edits, its ability tab chosen.
ScreenState ComputerGolferAbilityTab() {
  ScreenState tab = Clicked(10, "createplayer2", "ability", APPSHELL_CREATE_PLAYER_2, {31774});
  tab.threeD = kCreatorViewer;
  tab.open = [](BootedProgram& program) {
    SetCurrentProfile("Otto Brandt");
    CSystemCommand().InitUnivGolfer();
    return Post(APPSHELL_CREATE_PLAYER_2)(program);
  };
  return tab;
}

// The equipment tab's buy-clubs button, and its pages whose pickers have a shop row.
constexpr int kEquipmentTab = 31772;
constexpr int kBuyClubs = CreatePlayerEquipment::kBuyClubsCommand;
constexpr int kHeadPage = 2;
constexpr int kShaftPage = 5;

// The shop of a page's picker (the club heads, shafts or balls) over the career golfer's creator:
// the page by its button, then the picker's shop row chosen.
ScreenState EquipmentShop(const char* state, int page) {
  ScreenState shop = CreatorTab(state, kEquipmentTab);
  shop.clicks.push_back(CreatePlayerEquipment::kFirstPageCommand + page);
  shop.then = [page](BootedProgram& program) { return ChooseEquipmentShopRow(program, page); };
  return shop;
}

// The calendar's first cell whose round can be entered, clicked.
bool ClickFirstOpenCalendarCell(BootedProgram& program) { return ClickOpenCalendarCell(program, 0); }

// The calendar's Next, half a second after what was clicked before it.
bool ClickCalendarNext(BootedProgram&) { return !Platform::QueueInputScript("after 500 mouse click left 738 575"); }

// The trophy ball of the first birdie, and the place of trophy 0 in the case: both the career
// golfer has won.
constexpr int kFirstBirdieBall = 1689;
constexpr int kFirstTrophyPlace = TrophyCaseTab::kFirstPlace + 5;

// The record book's trophy page and one award on it clicked: its detail pop-up over the book.
// The career golfer's file has its trophies; its first birdie, par and win are marked here.
ScreenState TrophyPopUp(const char* state, int tab, int award) {
  ScreenState popUp = Clicked(11, "recordbook", state, APPSHELL_RECORD_BOOK, {tab, award});
  popUp.screenId = 0;
  popUp.open = [](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
      for (int i = 0; i < settings->GetSelectedPlayers()->GetSize(); ++i)
        if (auto* career = dynamic_cast<CareerPlayer*>((*settings->GetSelectedPlayers())[i]->GetPlayer())) {
          career->EarnedFirstBirdie(true);
          career->EarnedFirstPar(true);
          career->EarnedFirstWin(true);
        }
    return Post(APPSHELL_RECORD_BOOK)(program);
  };
  return popUp;
}

}  // namespace

CareerPlayer* SelectedCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  for (int i = 0; settings && i < settings->GetSelectedPlayers()->GetSize(); ++i)
    if (auto* career = dynamic_cast<CareerPlayer*>((*settings->GetSelectedPlayers())[i]->GetPlayer())) return career;
  return nullptr;
}

CareerPlayer* EditedCareerGolfer() { return dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer()); }

bool LeaveInPurse(CareerPlayer* career, int dollars) {
  if (career == nullptr) return false;
  const int purse = career->GetCurrentPurse();
  return purse > dollars ? career->WithdrawMoney(purse - dollars) : career->DepositMoney(dollars - purse);
}

bool ClickOpenCalendarCell(BootedProgram& program, int nth) {
  TourneyCalendarShell* calendar = OnlyChild<TourneyCalendarShell>(program.Root());
  if (calendar == nullptr) return false;
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell)
    if (CHighlightBtnShell* button = calendar->GetCellButton(cell); button && !button->IsDisabled() && nth-- == 0) {
      const RECT& at = *button->GetRect();
      return !Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                         std::to_string((at.top + at.bottom) / 2));
    }
  return false;
}

bool PutTwoRoundEventInProgress(CareerPlayer* golfer, KeptCareerSeason& kept) {
  CString path;
  Engine::TourRecord season;
  if (golfer == nullptr ||
      !golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)) ||
      !Engine::LoadTourRecord(path, season))
    return false;
  const auto twoRounds = std::find_if(season.events.begin(), season.events.end(), [](const Engine::TourEvent& event) {
    return event.rounds == 2 && event.month != 0 && !event.completed && !event.aborted;
  });
  if (twoRounds == season.events.end()) return false;
  kept.season = season;
  golfer->GetCurrentDate(kept.day, kept.month, kept.year);
  Engine::TourEvent& event = *twoRounds;
  constexpr int kSaturday = 7;
  for (int day = 1; event.day == 0 && day <= 7; ++day)
    if (Engine::DayOfWeek(event.month, day, event.year) == kSaturday) event.day = day;
  season.currentEvent = static_cast<int>(twoRounds - season.events.begin());
  event.entered = true;
  event.currentRound = 1;
  Engine::TourEntry entry(Engine::TourEntry::kEligible, 1, 0, -2, golfer->GetName());
  entry.strokes = {70};
  event.entries = {entry};
  if (!Engine::SaveTourRecord(season)) return false;
  if (golfer->SetCurrentDate(event.day, event.month, event.year)) return true;
  Engine::SaveTourRecord(kept.season);
  return false;
}

bool PutCareerSeasonBack(CareerPlayer* golfer, const KeptCareerSeason& kept) {
  return golfer != nullptr && golfer->SetCurrentDate(kept.day, kept.month, kept.year) &&
         Engine::SaveTourRecord(kept.season);
}

bool ChooseEquipmentShopRow(BootedProgram& program, int page) {
  auto* creator = OnlyChild<CreatePlayerShell>(program.Root());
  auto* tab = creator ? dynamic_cast<CreatePlayerEquipment*>(creator->GetCurrentTab()) : nullptr;
  if (tab == nullptr || tab->GetCurrentPage() != page) return false;
  struct Picker {
    ComboBoxShell* list;
    const std::array<int, 3>& rows;
    int shopRow;
    int command;
  };
  const Picker picker =
      page == kHeadPage    ? Picker{tab->GetHeadPicker(), tab->GetHeadRows(), CreatePlayerEquipment::kHeadShopRow,
                                 CreatePlayerEquipment::kHeadCommand}
      : page == kShaftPage ? Picker{tab->GetShaftPicker(), tab->GetShaftRows(), CreatePlayerEquipment::kShaftShopRow,
                                    CreatePlayerEquipment::kShaftCommand}
                           : Picker{tab->GetBallPicker(), tab->GetBallRows(), CreatePlayerEquipment::kBallShopRow,
                                    CreatePlayerEquipment::kBallCommand};
  const auto row = std::find(picker.rows.begin(), picker.rows.end(), picker.shopRow);
  if (picker.list == nullptr || row == picker.rows.end()) return false;
  // As the dropped list's line notifies the tab.
  picker.list->AnimatedList::SetSelection(static_cast<int>(row - picker.rows.begin()), true);
  tab->PostCommand(picker.command);
  return true;
}

void NewGalleryTick() {
  if (gOpeningPump != nullptr) gOpeningPump->NewTick();
}

Image::Picture AsShownOn(const Image::Picture& frame, ScreenSize screen) {
  if (frame.width < 1 || frame.height < 1 || (frame.width == screen.width && frame.height == screen.height))
    return frame;
  Image::Picture shown(screen.width, screen.height);
  // Each screen pixel's centre, in the frame's pixels, mixed from the four pixels around it.
  const auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFu); };
  for (int y = 0; y < screen.height; ++y) {
    const double fy = std::clamp((y + 0.5) * frame.height / screen.height - 0.5, 0.0, frame.height - 1.0);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, frame.height - 1);
    const double wy = fy - y0;
    for (int x = 0; x < screen.width; ++x) {
      const double fx = std::clamp((x + 0.5) * frame.width / screen.width - 0.5, 0.0, frame.width - 1.0);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, frame.width - 1);
      const double wx = fx - x0;
      std::uint32_t colour = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const double top = channel(frame.At(x0, y0), shift) * (1 - wx) + channel(frame.At(x1, y0), shift) * wx;
        const double bottom = channel(frame.At(x0, y1), shift) * (1 - wx) + channel(frame.At(x1, y1), shift) * wx;
        colour |= static_cast<std::uint32_t>(std::lround(top * (1 - wy) + bottom * wy)) << shift;
      }
      shown.At(x, y) = colour;
    }
  }
  return shown;
}

const std::vector<ScreenState>& GalleryStates() {
  static const std::vector<ScreenState> states = {
      // A round: the heads-up display, the caddie book and the camera editor.
      RoundState(6, "hud", "first", ""),
      Showing(APPSHELL_CADDIE_BOOK, RoundState(5, "caddiebook", "first", "key down Ctrl\nkey press B\nkey up Ctrl")),
      Showing(APPSHELL_CAMERA_EDIT, RoundState(5, "cameraedit", "first", "key down Ctrl\nkey press E\nkey up Ctrl")),
      // The course notes measuring the point under the pointer on the first hole's fairway, and
      // paged on to the second hole (no overhead view off the round's hole).
      Showing(APPSHELL_CADDIE_BOOK,
              RoundState(5, "coursenotes", "measuring",
                         "key down Ctrl\nkey press B\nkey up Ctrl\nafter 500 mouse move [248 350]\nafter 100 mouse "
                         "move [249 350]")),
      Showing(APPSHELL_CADDIE_BOOK, RoundState(5, "coursenotes", "hole2",
                                               "key down Ctrl\nkey press B\nkey up Ctrl\nafter 500 mouse move [836 "
                                               "617]\nafter 100 mouse click left [836 617]")),
      // A click-meter swing caught between the power click and the accuracy click: the space bar
      // starts it, the second press 800 ms on sets the power mark at 80 %, and a tick after it is
      // delivered the marker is falling back towards the snap line.
      RoundState(6, "clickmeter", "midswing", "at 3000 key press Space\nafter 800 key press Space", 1024, 1),
      // The click meter at rest before the swing, in its box at the bottom right.
      RoundState(6, "clickmeter", "rest", "", 1024),
      // The heads-up display's boxes opened as a player opens them (at their design points), for
      // Maren Holt alone: the boxes take a local human's clicks only.
      RoundState(6, "menubox", "open", "after 500 mouse move [32 751]\nafter 100 mouse click left [32 751]", 512),
      RoundState(6, "clubmenu", "open", "after 500 mouse move [538 751]\nafter 100 mouse click left [538 751]", 512),
      RoundState(6, "shotsetup", "open", "after 500 mouse move [128 749]\nafter 100 mouse click left [128 749]", 512),
      RoundState(6, "tooltip", "club", "after 500 mouse move [538 751]\nafter 100 mouse move [539 751]", 512),
      RoundState(6, "overhead", "shown", "after 500 key press O"),
      // The shot lesson's swing toggle as it comes up (Maren Holt's mouse stroke), and clicked on
      // to the click meter.
      HudState("swingtoggle", "first", AddSwingToggle),
      HudState("swingtoggle", "clicked", AddSwingToggle, kClickSwingToggle),
      // The hole clock of an internet game counting down, and its pop-up once the time has run
      // out (a second a stroke).
      TimedRound("running", 30, kSettleTicks),
      TimedRound("popup", 1, 100),
      // The frame-rate overlay with all its lines (R twice, as a tester's install allows).
      [] {
        ScreenState overlay = HudState(
            "framerate", "all", [](InterfaceControlShell&) { return true; },
            "after 500 key press R\nafter 100 key press R");
        overlay.frameRateKey = true;
        return overlay;
      }(),
      // The aiming arrow shown as the pointer comes over the ball.
      HudState("aim", "shown",
               [](InterfaceControlShell& hud) {
                 hud.ExecuteCommand(HUD_CURSOR_OVER_BALL);
                 return true;
               }),
      // The swing feedback panel slid in after a swing read by the swing-analysis input, and its
      // help opened from it by F1.
      HudState("swingfeedback", "shown", ReadSwings, kClickMeterSwing, 1024),
      HudState("swingfeedback", "help", ReadSwings, std::string(kClickMeterSwing) + "\nafter 2000 key press F1", 1024),
      // The texts of the heads-up display over the course at noon and in the evening.
      ContrastFrame("teenoon", Looking::Tee, kNoon),
      ContrastFrame("fairwaynoon", Looking::Fairway, kNoon),
      ContrastFrame("greennoon", Looking::Green, kNoon),
      ContrastFrame("skynoon", Looking::Sky, kNoon),
      ContrastFrame("teedusk", Looking::Tee, kDusk),
      ContrastFrame("fairwaydusk", Looking::Fairway, kDusk),
      ContrastFrame("greendusk", Looking::Green, kDusk),
      ContrastFrame("skydusk", Looking::Sky, kDusk),
      // The screens the round's menus open. (The leaderboard and the skill detail belong to
      // tournaments and skills competitions, the chat to a network session: a local stroke-play
      // round shows none of them.)
      OnPlayedRound(RoundScreen(7, "scores", APPSHELL_SCORES)),
      OnPlayedRound(RoundScreen(7, "scorecard", APPSHELL_SCORE_CARD)),
      OnPlayedRound(RoundScreen(7, "scoresbetweenholes", APPSHELL_SCORES_BETWEEN_HOLES)),
      SideBetsWon(),
      RoundScreen(4, "holeloadwait", APPSHELL_HOLE_LOAD_WAIT),
      RoundScreen(11, "savegame", APPSHELL_SAVE_GAME),
      RoundScreen(11, "saveshot", APPSHELL_SAVE_SHOT),
      RoundScreen(6, "swingfeedbackhelp", APPSHELL_SWING_FEEDBACK_HELP),
      RoundScreen(9, "roundoptions", APPSHELL_OPTIONS),
      // The round's end: the end-of-round screen of each kind of round (the settings' user mode
      // picks it; a skills competition shows its board).
      OnPlayedRound(MiniScoreCard()),
      OnPlayedRound(RoundScreen(7, "endgame", APPSHELL_END_GAME, "generic")),
      RoundResults("career", USERMODE_CAREER),
      // The golfer comes second to Maren Holt: a silver medal in a scenario, a legend challenge
      // and a Ruvuz 18 challenge none of which it had a medal in, each paying its silver's purse.
      RoundResults("scenario", USERMODE_SCENARIO, "Scenario0.wtf", 2),
      RoundResults("legendtour", USERMODE_LEGEND_TOUR, "LegendTour0.wtf", 2),
      RoundResults("ruvuz18", USERMODE_RUVUZ18, "LC", 3),
      // A Ruvuz 18 challenge the golfer won before (its best finish first): a legend tip is
      // unlocked and announced before the screen.
      RoundResults("ruvuz18won", USERMODE_RUVUZ18, "LC", 0),
      RoundScreen(12, "skillsboard", APPSHELL_END_GAME, "final",
                  [](CGameSettings& game) { game.TypeOfPlay(static_cast<TYPEOFPLAY>(kSkillsCompetition)); }),
      // A tournament's leaderboard, a skills competition's detail and the chat of the round.
      FourRoundLeaderboard(),
      // The next skill event's pop-up closes by its own clock (five seconds): it is caught while
      // it shows.
      [] {
        ScreenState detail = RoundScreen(12, "skilldetail", APPSHELL_SKILL_DETAIL, "first", [](CGameSettings& game) {
          game.TypeOfPlay(static_cast<TYPEOFPLAY>(kSkillsCompetition));
        });
        detail.settleTicks = 20;
        return detail;
      }(),
      // The shot lessons' pop-ups over the round, as a lesson round and the heads-up display raise
      // them: the lesson's card, the choice of swing method and the hint of a shot that suits the lie.
      LessonPopUp("card",
                  [] {
                    CSystemCommand().GetGameSettings()->CareerLessonType(static_cast<LESSONTYPE>(kFirstLesson));
                    return new ShotLessonDisplayShell();
                  }),
      LessonPopUp("choosecontrol", [] { return new ShotLessonChooseControlShell(); }),
      LessonPopUp("hint",
                  [] {
                    auto* hint = new ShotLessonInformShell();
                    hint->SetTexts(kShotHintTitle, kFlopHint);
                    return hint;
                  }),
      RoundScreen(14, "chat", APPSHELL_CHAT),
      // The toolkit: message boxes (the load failure's, three buttons, the big one), a combo
      // dropped open, an edit field and a scrolled list.
      Box("loadfailed", [] { CErrorCommand().LoadError("Gorsebeck Heath, Saturday"); }),
      Box("yesnocancel",
          [] { CErrorCommand().Show("Save the changes to this golfer before you leave?", "Golfer", MB_YESNOCANCEL); }),
      Box("big",
          [] {
            CErrorCommand().ShowBig(
                "The round could not be loaded: its course or a golfer could not be read.\nYour entry fee has been "
                "returned and the event can be entered again.",
                "Load Game", MB_OK);
          }),
      Clicked(1, "combo", "open", APPSHELL_COURSE_SETTINGS, {29734}),
      // An edit field typed in: the login screen's name field, which takes the keys as it opens,
      // with its caret after the last character.
      ScreenState{1, "edit", "typing",
                  [](BootedProgram& program) {
                    return Post(APPSHELL_LOGIN)(program) && Keys("after 1000 type Maren")(program);
                  },
                  kScreenSizes},
      // A list scrolled by the Down key with the pointer over it (the keys scroll only then): the
      // swing analysis help of the round, whose lines run past its rows on the 800x600 screen (on
      // the larger one they fit and no bar shows). No list of the front end holds more lines than
      // its rows with the gallery's data. The screen is the heads-up display's, and so are the
      // findings of its round behind it.
      ScreenState{6,
                  "swingfeedbackhelp",
                  "scrolled",
                  [](BootedProgram& program) {
                    program.Root().PostCommand(APPSHELL_SWING_FEEDBACK_HELP);
                    return Keys("after 1000 mouse move [486 393]\nkey press Down\nkey press Down\nkey press Down")(
                        program);
                  },
                  kScreenSizes,
                  RECT{},
                  {},
                  true},
      // Front-end menus and options.
      FactoryScreen(9, "mainmenu", APPSHELL_MAIN_MENU, kMainMenuGolfer),
      Clicked(9, "mainmenu", "play", APPSHELL_MAIN_MENU, {29060}),
      Clicked(9, "mainmenu", "multiplayer", APPSHELL_MAIN_MENU, {29063}),
      Clicked(9, "mainmenu", "extras", APPSHELL_MAIN_MENU, {29066}),
      Clicked(9, "mainmenu", "profiles", APPSHELL_MAIN_MENU, {29848}),
      FactoryScreen(9, "options", APPSHELL_OPTIONS),
      Clicked(9, "options", "video", APPSHELL_OPTIONS, {29540}),
      // The game page with its suggested settings (a first run's machine has no chipping distance).
      Clicked(9, "options", "game", APPSHELL_OPTIONS, {29511, 2108}),
      Clicked(9, "options", "sound", APPSHELL_OPTIONS, {29530}),
      // The title closes by its own clock (four seconds): it is caught while it shows; so are the
      // legal page's picture (its second half-second to its sixth) and the credits' first page
      // (five seconds).
      FactoryScreen(9, "title", APPSHELL_TITLE, {}, 20),
      FactoryScreen(9, "legal", APPSHELL_LEGAL, {}, 20),
      FactoryScreen(9, "credits", APPSHELL_CREDITS, {}, 20),
      FactoryScreen(9, "crosssell", APPSHELL_CROSS_SELL),
      FactoryScreen(9, "insidehv", APPSHELL_INSIDE_HV),
      FactoryScreen(9, "movie", APPSHELL_INTRO_MOVIE),
      FactoryScreen(9, "demoexit", APPSHELL_DEMO_EXIT),
      // A new career golfer's guide past the golfer creator's steps: the main menu built again
      // opens its pop-up over itself.
      ScreenState{9, "mainmenu", "newbie",
                  [](BootedProgram& program) {
                    NewbieShell::SetGuideState(1, false);
                    return LeaveMainMenuFor(program, APPSHELL_MAIN_MENU);
                  },
                  kScreenSizes, RECT{597, 100, 720, 465}},
      // Game setup and player selection.
      FactoryScreen(8, "gamesetup", APPSHELL_GAME_SETUP),
      Clicked(8, "gamesetup", "page1", APPSHELL_GAME_SETUP, {29610}),
      Clicked(8, "gamesetup", "page2", APPSHELL_GAME_SETUP, {29611}),
      Clicked(8, "gamesetup", "page3", APPSHELL_GAME_SETUP, {29612}),
      Clicked(8, "gamesetup", "typedropped", APPSHELL_GAME_SETUP, {29601}),
      AdvancedPageOf("skins", TYPEOFPLAY_SKINS),
      AdvancedPageOf("skills", TYPEOFPLAY_SKILLS),
      FactoryScreen(8, "whosplaying", APPSHELL_GOLFER_SETUP),
      ComputerGolferAbility(),
      FactoryScreen(8, "coursesettings", APPSHELL_COURSE_SETTINGS),
      FactoryScreen(8, "simmode", APPSHELL_SIM_MODE),
      // Round flow.
      // The pairing screen draws nothing of its own: it pairs the golfers set up and starts the
      // round, which is what the player sees.
      StartsRound(4, "pairing", "first", APPSHELL_PAIRING,
                  [](BootedProgram& program) {
                    return SetUpGame({"Imogen Vale", "Rufus Kettle", "Otto Brandt"}) &&
                           LeaveMainMenuFor(program, APPSHELL_PAIRING);
                  }),
      // A tournament's field: the club's professionals, paired among themselves by the pairing
      // screen, and the golfer set up in a pairing of her own, which is watched.
      StartsRound(4, "pairing", "tournament", APPSHELL_PAIRING,
                  [](BootedProgram& program) {
                    if (!SetUpGame({"Imogen Vale"})) return false;
                    CGameSettings& game = *CSystemCommand().GetGameSettings();
                    PlayerRefArray& available = *game.GetAvailablePlayers();
                    int club = -1;
                    for (int i = 0; i < available.GetSize() && club < 0; ++i)
                      if (available[i] && dynamic_cast<AIGroup*>(available[i]->GetPlayer())) club = i;
                    if (club < 0) return false;
                    game.GetSelectedPlayers()->Add(available[club]);
                    available.RemoveAt(club, 1);
                    game.Tournament(true);
                    game.NewGame(true);
                    return LeaveMainMenuFor(program, APPSHELL_PAIRING);
                  }),
      // The demo plays the game set up with its own conditions and starts it.
      StartsRound(4, "demo", "first", APPSHELL_DEMO_MODE,
                  [](BootedProgram& program) {
                    return SetUpGame({"Imogen Vale", "Otto Brandt"}) && Post(APPSHELL_DEMO_MODE)(program);
                  }),
      // The team's choice of the ball it plays on, and the wait for it on every other machine.
      TeamPopUp("choose", kScramble, [](int game) { return new ShotShell(game); }),
      TeamPopUp("wait", kAlternateShot, [](int game) { return new ShotWaitShell(game); }),
      AlternateShotChoice(),
      MenuPage("drop",
               [](GameLevelShell& level) {
                 PlayerCommand player;
                 InterfaceControlShell& hud = *level.GetInterfaceControl();
                 if (player.Select(hud.GetGameIndex(), hud.GetPlayerIndex()) && player.GetPlayer())
                   player.GetPlayer()->SetStrokesThisHole(1);
                 level.BuildDropMenu(false);
               }),
      MenuPage("replay",
               [](GameLevelShell& level) {
                 level.BuildMainMenu();
                 level.BuildReplayMenu();
               }),
      // A lesson passed that leads on to the putt, and the last lesson of a shot learned.
      LessonResult("ontoputt", 24369, 0),
      LessonResult("learned", 24381, MB_OKCANCEL),
      FactoryScreen(4, "waitcoursesetup", APPSHELL_WAIT_COURSE_SETUP),
      // Golfer creator.
      FactoryScreen(10, "createplayer", APPSHELL_CREATE_PLAYER_1, kCreatorViewer),
      FactoryScreen(10, "createplayer2", APPSHELL_CREATE_PLAYER_2, kCreatorViewer),
      FactoryScreen(10, "createplayer3", APPSHELL_CREATE_PLAYER_3, kCreatorViewer),
      FactoryScreen(10, "createplayer4", APPSHELL_CREATE_PLAYER_4, kCreatorViewer),
      // Every tab of the career golfer's creator, by its button, and the club shop of its
      // equipment tab.
      CreatorTab("attributes", 31773),
      CreatorTab("equipment", 31772),
      CreatorTab("clothing", 31771),
      CreatorTab("head", 31776),
      CreatorTab("face", 31775),
      CreatorTab("body", 31777),
      CreatorTab("accessories", 31779),
      CreatorTab("tattoos", 31778),
      [] {
        ScreenState shop = CreatorTab("clubshop", kEquipmentTab);
        shop.clicks.push_back(kBuyClubs);
        return shop;
      }(),
      // The shops of the pickers: club heads, shafts and balls.
      EquipmentShop("headshop", kHeadPage),
      EquipmentShop("shaftshop", kShaftPage),
      EquipmentShop("ballshop", CreatePlayerEquipment::kBallPage),
      // The club shop's Buy with less in the purse than the first club costs: the box that says
      // so over the shop.
      [] {
        ScreenState shop = CreatorTab("cannotafford", kEquipmentTab);
        shop.clicks = {kEquipmentTab, kBuyClubs};
        shop.then = [](BootedProgram& program) {
          CAnimatedControlShell* buy = FindShownControl(&program.Root(), CBuyEquipmentPopup::kBuyCommand);
          if (buy == nullptr || !LeaveInPurse(EditedCareerGolfer(), kLessThanAnyClub)) return false;
          const RECT& at = *buy->GetRect();
          return !Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                             std::to_string((at.top + at.bottom) / 2));
        };
        return shop;
      }(),
      // A computer golfer edited: the ability tab stands where the attributes tab does.
      ComputerGolferAbilityTab(),
      // The quick body setup a new career golfer starts with, over the main menu.
      [] {
        ScreenState setup{10, "quicksetup", "first",
                          [](BootedProgram& program) {
                            CMainMenuShell* menu = MainMenuOf(program);
                            if (menu == nullptr) return false;
                            menu->PostCommand(CMainMenuShell::kNewGolfer);
                            return true;
                          },
                          kScreenSizes};
        setup.overMainMenu = true;
        return setup;
      }(),
      // Career and tours.
      // Loading a saved game resumes its round: a player loads one from the record book.
      [] {
        ScreenState load = StartsRound(11, "loadgame", "first", APPSHELL_LOAD_GAME, Post(APPSHELL_RECORD_BOOK));
        load.clicks = {kSavedGamesTab};
        load.then = [](BootedProgram& program) { return LoadFirstSaved(program, RBTAB_SAVED_GAMES); };
        return load;
      }(),
      FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR),
      // The month's first open round chosen: its event's details.
      [] {
        ScreenState chosen = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        chosen.state = "event";
        chosen.then = ClickFirstOpenCalendarCell;
        return chosen;
      }(),
      // A career golfer who has spent all he won: the calendar says so as it opens.
      [] {
        ScreenState broke = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        broke.state = "bankrupt";
        broke.open = [](BootedProgram& program) {
          return LeaveInPurse(SelectedCareerGolfer(), 0) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        return broke;
      }(),
      // Next month's event chosen with less in the purse than its entrance fee, and Next: the box
      // that says the fee cannot be paid.
      [] {
        ScreenState fee = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        fee.state = "fee";
        fee.open = [](BootedProgram& program) {
          return LeaveInPurse(SelectedCareerGolfer(), kLessThanAnyFee) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        fee.clicks = {TourneyCalendarShell::kNextMonthCommand};
        fee.then = [](BootedProgram& program) {
          return ClickFirstOpenCalendarCell(program) && ClickCalendarNext(program);
        };
        return fee;
      }(),
      // April's two-round event, its second round chosen while the first is still to play, and
      // Next: the box that says this round cannot be entered now.
      [] {
        ScreenState later = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        later.state = "cannotenter";
        later.clicks = {TourneyCalendarShell::kNextMonthCommand, TourneyCalendarShell::kNextMonthCommand,
                        TourneyCalendarShell::kNextMonthCommand};
        later.then = [](BootedProgram& program) {
          return ClickOpenCalendarCell(program, 1) && ClickCalendarNext(program);
        };
        return later;
      }(),
      // April's two-round event in progress (its first round played), June's event chosen and Next:
      // the box that asks whether to give up the one in progress (answered No).
      [] {
        ScreenState abandon = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        abandon.state = "abandon";
        abandon.open = [](BootedProgram& program) {
          KeptCareerSeason kept;
          return PutTwoRoundEventInProgress(SelectedCareerGolfer(), kept) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        abandon.clicks = {TourneyCalendarShell::kNextMonthCommand, TourneyCalendarShell::kNextMonthCommand};
        abandon.then = [](BootedProgram& program) {
          return ClickFirstOpenCalendarCell(program) && ClickCalendarNext(program);
        };
        return abandon;
      }(),
      FactoryScreen(11, "legendtour", APPSHELL_LEGEND_TOUR),
      // The first challenge of the first tier the career golfer has not won yet (the third: its
      // first two are won and hidden) clicked: its details pop-up.
      Clicked(11, "legendtour", "details", APPSHELL_LEGEND_TOUR, {LegendTourShell::kFirstChallengeCommand + 2}),
      FactoryScreen(11, "worldtour", APPSHELL_WORLD_TOUR_SCENARIO),
      // The wager, opened by its id.
      FactoryScreen(11, "aichallenge", APPSHELL_AI_CHALLENGE),
      // An award looked at from the record book: a trophy ball and a trophy of the career golfer.
      TrophyPopUp("trophyball", CRecordBookShell::kTabRows[RBTAB_TROPHY_BALLS].caption, kFirstBirdieBall),
      TrophyPopUp("trophy", CRecordBookShell::kTabRows[RBTAB_TROPHY_CASE].caption, kFirstTrophyPlace),
      // Records, lessons and challenges.
      FactoryScreen(12, "recordbook", APPSHELL_RECORD_BOOK),
      FactoryScreen(12, "replays", APPSHELL_REPLAY_RECORD_BOOK),
      FactoryScreen(12, "setuprecordbook", APPSHELL_SETUP_RECORD_BOOK),
      Clicked(12, "recordbook", "savedgames", APPSHELL_RECORD_BOOK, {kSavedGamesTab}),
      Clicked(12, "recordbook", "savedshots", APPSHELL_RECORD_BOOK, {kSavedShotsTab}),
      // Each other page of the record book, by its tab button (the summary is the first page).
      Clicked(12, "recordbook", "progress", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_PROGRESS].caption}),
      Clicked(12, "recordbook", "overall", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_OVERALL].caption}),
      Clicked(12, "recordbook", "tourney", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_TOURNEY].caption}),
      Clicked(12, "recordbook", "course", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_COURSE].caption}),
      Clicked(12, "recordbook", "trophycase", APPSHELL_RECORD_BOOK,
              {CRecordBookShell::kTabRows[RBTAB_TROPHY_CASE].caption}),
      Clicked(12, "recordbook", "trophyballs", APPSHELL_RECORD_BOOK,
              {CRecordBookShell::kTabRows[RBTAB_TROPHY_BALLS].caption}),
      FactoryScreen(12, "lessons", APPSHELL_LESSONS),
      // Course designer and custom courses.
      FactoryScreen(13, "larchproof", APPSHELL_LARCHPROOF),
      FactoryScreen(13, "ruvuz18", APPSHELL_RUVUZ18),
      Clicked(13, "ruvuz18", "frommenu", APPSHELL_RUVUZ18_RESET, {}),
      ScreenState{
          13, "larchproof", "courses",
          [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_LARCHPROOF)(program); },
          kScreenSizes},
      // The golfer's LarchProof course listed, and the creation pop-up its create button opens.
      ScreenState{
          13,
          "larchproof",
          "create",
          [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_LARCHPROOF)(program); },
          kScreenSizes,
          RECT{},
          {kLarchProofCreate}},
      // A golfer who owns a Ruvuz 18 course: its holes page.
      ScreenState{13, "ruvuz18", "course",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18_RESET)(program); },
                  kScreenSizes},
      // Its hole picker, by the holes page's pick button, and its design tips page.
      ScreenState{13,
                  "ruvuz18",
                  "pick",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18)(program); },
                  kScreenSizes,
                  RECT{},
                  {kRuvuz18Pick}},
      ScreenState{13,
                  "ruvuz18",
                  "tips",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18)(program); },
                  kScreenSizes,
                  RECT{},
                  {kRuvuz18Tips}},
      Designer("first", {}),
      // Its other categories, by their buttons.
      Designer("conditions", {kDesignerCategory + 1}),
      Designer("atmosphere", {kDesignerCategory + 2}),
      Designer("trees", {kDesignerCategory + 3}),
      // The whole-course buttons of its first category: each puts up a please-wait box that closes
      // by itself after 2 s, so the state is captured while it shows, once the first hole is up.
      DesignerWait("applyall", "at 4000 mouse click left 96 349"),
      DesignerWait("randomize", "at 4000 mouse click left 96 374"),
      // A slider with a help panel held by its thumb: the green speed's, its help over the course.
      [] {
        ScreenState held = Designer("greenspeed", {kDesignerCategory + 1});
        // The designer is laid out on 800x600 at both sizes: the thumb's middle there.
        held.then = Keys("mouse move 24 248\nmouse down left 24 248");
        return held;
      }(),
      // The hole seen from the upkeep view at noon, worn at the poorest upkeep and kept immaculate.
      // The course is their picture: nothing is painted over.
      DesignerUpkeep("upkeeppoor", 0.0f),
      DesignerUpkeep("upkeepkept", 1.0f),
      // Online play.
      FactoryScreen(14, "login", APPSHELL_LOGIN),
      FactoryScreen(14, "creategame", APPSHELL_CREATE_GAME),
      OnlinePlay(),
      FactoryScreen(14, "lobbywait", APPSHELL_LOBBY_WAIT),
      // The same id for an internet game the online front end started: the connecting box, waiting
      // for the other machines.
      [] {
        ScreenState connecting = FactoryScreen(14, "connectionstatus", APPSHELL_LOBBY_WAIT);
        connecting.open = [](BootedProgram& program) {
          LiveGame().GameType(PLAYGOLF_INTERNET);
          return Post(APPSHELL_LOBBY_WAIT)(program);
        };
        return connecting;
      }(),
      FactoryScreen(14, "waitgamesetup", APPSHELL_WAIT_GAME_SETUP),
      Lobby("directip", PLAYGOLF_DIRECT_IP),
      Lobby("lan", PLAYGOLF_LAN),
  };
  return states;
}

bool InstallRuvuz18Course() { return GiveRuvuz18Course(); }

bool InstallLarchProofCourse() {
  GUID course{}, heath{};
  if (!Utils::ParseGuid(kLarchProofCourse, course) || !Utils::ParseGuid(kGorsebeck, heath) ||
      !InstallCompositeCourse(course, "Harrow Links", heath))
    return false;
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  CSystemCommand().GetGameSettings()->CourseGuid(course);
  // The golfer bought Gorsebeck Heath's LarchProof version and made this course of it, as the
  // create pop-up records them: the LarchProof screen lists only the golfer's own courses. The
  // screen the designer leads back to has been visited before.
  if (CareerPlayer* golfer = BuyLarchProofShell::ProfileCareerGolfer()) {
    golfer->BuyLPCourse(heath);
    golfer->AddLPdCourse(course);
    golfer->SawLarchProofIntro(true);
  }
  return true;
}

namespace {
// The forked peers of this process, and their ports.
std::unique_ptr<ChildProcess> gPeers;
LobbyPeerPorts gPeerPorts;
}  // namespace

void StopLobbyPeers() {
  if (!gPeers) return;
  gPeers->Send('x');
  gPeers->Wait();
  gPeers.reset();
}

bool LobbyPeers(LobbyPeerPorts& ports) {
  if (ParsePeerPorts(std::getenv("QUILLON_GALLERY_PEER"), ports)) return true;
  std::unique_ptr<ChildProcess>& child = gPeers;
  LobbyPeerPorts& started = gPeerPorts;
  if (!child) {
    child = std::make_unique<ChildProcess>([](ChildProcess& self) {
      return RunLobbyPeers(
          [&](LobbyPeerPorts ready) {
            for (const char c : PeerPortsText(ready) + "\n") self.Send(c);
          },
          [&] {
            char order = 0;
            return self.OtherSideGone() || (self.Receive(order, 0) && order == 'x');
          });
    });
    std::string text;
    for (char c = 0; child->Receive(c) && c != '\n';) text += c;
    if (!ParsePeerPorts(text.c_str(), started)) {
      child.reset();
      return false;
    }
  }
  ports = started;
  return true;
}

bool SayInTheLobby(const char* line) { return Engine::StateOf(CGolfKernel::GetKernel())->network.SendChat(-1, line); }

bool JoinLobbyPeers(PLAYGOLFTYPE type) {
  LobbyPeerPorts ports;
  if (!LobbyPeers(ports)) return false;
  FindLobbyPeers(Engine::StateOf(CGolfKernel::GetKernel())->network, ports);
  const std::string address = type == PLAYGOLF_DIRECT_IP ? PeerHostAddress(ports) : "";
  CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network")
      .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size()), REG_SZ);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.GameType(type);
  settings.Login(kGalleryAlias);
  return true;
}

const std::vector<ScreenWithoutState>& FactoryIdsWithoutState() {
  static const std::vector<ScreenWithoutState> ids = [] {
    std::vector<ScreenWithoutState> list = {
        {APPSHELL_ROUND_OVER, "routes the ended round to its next screen"},
        {APPSHELL_SAVE_GAME_ALT, "the save game screen, as 114"},
        {APPSHELL_BACK_TO_MENU, "posts the main menu"},
        {APPSHELL_BACK_TO_GAME_SETUP, "posts game setup"},
        {APPSHELL_BACK_TO_GAME_SETUP_ALT, "posts game setup"},
        {APPSHELL_SEND_1049, "a message to the session"},
        {APPSHELL_SEND_1050, "a message to the session"},
        {APPSHELL_NOTIFY_SESSION, "a message to the session"},
        {APPSHELL_RESUME_ROUND, "starts the loaded round (shown by 11-loadgame)"},
        {APPSHELL_START_ROUND, "starts the paired round (shown by 4-pairing)"},
        {APPSHELL_GAME_OVER, "posts the end-of-round screen, 219"},
        {APPSHELL_QUICK_START, "starts a round through the pairing, 107"},
        {APPSHELL_CREATE_SESSION, "makes the round's session"},
        {APPSHELL_RESTART_ROUND, "starts the round again"},
        {APPSHELL_NEXT_ROUND, "starts the event's next round"},
        {APPSHELL_SEND_1079, "a message to the session"},
        {APPSHELL_SAVE_RECORD_SHOT1, "saves a record shot, no screen"},
        {APPSHELL_SAVE_RECORD_SHOT2, "saves a record shot, no screen"},
        {APPSHELL_STOP_ANIMATION, "stops the front end's animation"},
        {APPSHELL_START_ANIMATION, "starts the front end's animation"},
        {APPSHELL_RENDER_SETTINGS_CHECK, "checks the render settings"},
        {APPSHELL_RETURN_TO_LOBBY, "a message to the session"},
        {APPSHELL_NEW_SESSION_PAIRING, "ends the session and posts the pairing, 107"},
        {APPSHELL_QUICK_SAVE_SHOT, "saves the shot, no screen"},
        {APPSHELL_FIND_LAN_GAME, "draws nothing: passes on to the LAN lobby (shown by 14-lobby-lan) or the login"},
    };
    // Every other movie id plays the movie screen the intro's state shows.
    for (const int movie :
         {APPSHELL_MOVIE_1273, APPSHELL_MOVIE_1272, APPSHELL_MOVIE_1276, APPSHELL_MOVIE_1280, APPSHELL_MOVIE_1278,
          APPSHELL_MOVIE_1277, APPSHELL_MOVIE_1279, APPSHELL_TOUR_LEVEL_MOVIE, APPSHELL_LEGEND_LEVEL_MOVIE,
          APPSHELL_MOVIE_1295_CALENDAR, APPSHELL_MOVIE_1295_LEGEND, APPSHELL_MOVIE_1297})
      list.push_back({movie, "the movie screen, as 101"});
    for (int movie = APPSHELL_MOVIE_1285; movie <= APPSHELL_MOVIE_1290; ++movie)
      list.push_back({movie, "the movie screen, as 101"});
    for (int movie = APPSHELL_MOVIE_1265; movie <= APPSHELL_MOVIE_1270; ++movie)
      list.push_back({movie, "the movie screen, as 101"});
    return list;
  }();
  return ids;
}

std::string GalleryPictureName(const ScreenState& state, ScreenSize size, int popUp) {
  return std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state +
         (popUp > 0 ? "popup" + std::to_string(popUp) : "") + "-" + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

const ScreenState* FindGalleryState(const std::string& name) {
  for (const ScreenState& state : GalleryStates())
    if (std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state == name) return &state;
  return nullptr;
}

namespace {

// The build as install, but with an ini whose "FrameRate" lets the R key show the frame-rate
// overlay, as a tester's install has it: links to the build's files, the ini a copy. Made once;
// empty when it cannot be.
std::string FrameRateInstall(std::string& problem) {
  namespace fs = std::filesystem;
  static const std::string made = [] {
    const fs::path build = QUILLON_BUILD_DIR;
    const fs::path install = fs::path(MakeTempFolder("gallery-install")) / "install";
    std::error_code error;
    fs::create_directories(install / "Bin", error);
    for (auto entry = fs::directory_iterator(build, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
      if (entry->path().filename() != "Bin")
        fs::create_directory_symlink(entry->path(), install / entry->path().filename(), error);
    for (auto entry = fs::directory_iterator(build / "Bin", error); !error && entry != fs::directory_iterator();
         entry.increment(error))
      if (entry->path().filename() != "Quillon.ini")
        fs::create_symlink(entry->path(), install / "Bin" / entry->path().filename(), error);
    std::string ini = ReadTextFile((build / "Bin" / "Quillon.ini").string());
    const std::size_t key = ini.find("FrameRate=");
    if (error || key == std::string::npos) return std::string();
    ini.replace(key, ini.find('\n', key) - key, "FrameRate=1");
    return WriteTextFile((install / "Bin" / "Quillon.ini").string(), ini) ? install.string() : std::string();
  }();
  if (made.empty()) problem = "the install with the frame-rate key cannot be made";
  return made;
}

}  // namespace

bool CaptureGalleryState(const ScreenState& state, ScreenSize size, CapturedScreen& out, std::string& problem) {
  std::optional<ScopedEnv> install;
  if (state.frameRateKey) {
    const std::string folder = FrameRateInstall(problem);
    if (folder.empty()) return false;
    install.emplace(Platform::kInstallDirVariable, folder);
  }
  Platform::SetScreenSize(size.width, size.height);
  // The display's desktop is that screen: the modes it offers are those that fit on it.
  DXWrap::ResetHeadlessDisplay();
  Platform::ScopedFakeClock clock;
  Utils::ResetProcessState();
  NewbieShell::ResetProcessState();
  Language::Reset();
  Image::Reset();
  ForgetUserData();
  ForgetMachineSettings();
  std::string careerGolfer;
  if (!PrepareUserFolder(careerGolfer, problem)) return false;
  // The software rasteriser has no acceleration: the start's box is answered.
  Language::PushMessageBoxAnswer(IDOK);
  const std::string round = UserDataFolder() + ".round.tsg";
  if (state.inRound && !(state.roundControl != 0 ? WriteHumanRound(round, 0, 0, state.roundControl)
                                                 : WriteClubProAndHumanRound(round))) {
    problem = "the round cannot be written";
    return false;
  }
  if (state.inRound && state.round) {
    CGameSettings settings;
    if (!settings.LoadFromFile(round.c_str(), true)) {
      problem = "the round cannot be read back";
      return false;
    }
    state.round(settings);
    if (!settings.SaveToFile(round.c_str(), true)) {
      problem = "the round cannot be written";
      return false;
    }
  }
  BootedProgram program(state.inRound ? round.c_str() : "/NOINTRO");
  if (!program.started) {
    problem = "the program did not start";
    return false;
  }
  if (state.booted) state.booted();
  GalleryPump pump(out.popUps);
  if (!Settle(program, *clock, pump, kSettleTicks)) {
    problem = pump.Stuck().empty() ? "the program ended before its main menu"
                                   : "the main menu did not settle: " + pump.Stuck();
    return false;
  }
  for (int tick = 0; state.inRound && !InRound(program.Root()); ++tick)
    if (tick == kRoundTicks || !Settle(program, *clock, pump, 1)) {
      problem = "the round's heads-up display did not come up";
      return false;
    }
  // The profile's career golfer is the one chosen, as a player who last played with it left it:
  // the record book, the tours and the courses of the career read that one golfer.
  if (!state.inRound && !careerGolfer.empty())
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) SelectOnly(*settings, careerGolfer.c_str());
  // What the main menu lacked (and its boxes) are not the state's.
  Language::TakeMissingTextIds();
  Image::TakeMissingBitmapIds();
  out.popUps.clear();
  // A pop-up is shown on the screen as its frame's mode fills it.
  struct ShowPopUpsOnScreen {
    std::vector<CapturedPicture>& popUps;
    ScreenSize size;
    ~ShowPopUpsOnScreen() {
      for (CapturedPicture& popUp : popUps) popUp.picture = AsShownOn(popUp.picture, size);
    }
  } showPopUps{out.popUps, size};
  // A state's keys may be spread over time: it settles once the last of them is delivered.
  bool opened = state.open(program);
  for (int tick = 0; opened && Platform::PendingInputLines() > 0; ++tick)
    opened = tick < kKeyTicks && Settle(program, *clock, pump, 1);
  if (!opened || !Settle(program, *clock, pump, state.settleTicks)) {
    problem = pump.Stuck().empty() ? "the state cannot be reached" : "the state did not settle: " + pump.Stuck();
    return false;
  }
  for (const int id : state.clicks) {
    CAnimatedControlShell* control = FindShownControl(&program.Root(), id);
    if (control == nullptr) {
      problem = "no control " + std::to_string(id) + " is shown to click";
      return false;
    }
    const RECT& at = *control->GetRect();
    if (Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                   std::to_string((at.top + at.bottom) / 2)) ||
        !Settle(program, *clock, pump, kSettleTicks)) {
      problem = pump.Stuck().empty() ? "the click on " + std::to_string(id) + " ended the program"
                                     : "the state did not settle: " + pump.Stuck();
      return false;
    }
  }
  if (state.then && (!state.then(program) || !Settle(program, *clock, pump, kSettleTicks))) {
    problem =
        pump.Stuck().empty() ? "the state's last step cannot be taken" : "the state did not settle: " + pump.Stuck();
    return false;
  }
  for (int tick = 0; state.startsRound && !InRound(program.Root()); ++tick)
    if (tick == kRoundTicks || !Settle(program, *clock, pump, 1)) {
      problem = "the round it starts did not come up";
      return false;
    }
  if (state.startsRound && !Settle(program, *clock, pump, kSettleTicks)) {
    problem = "the round it started did not settle: " + pump.Stuck();
    return false;
  }
  // A front-end screen that closed at once (a box told why) leaves the main menu showing: the
  // main menu is not that state's picture.
  if (!state.inRound && !state.overMainMenu && std::string_view(state.screen) != "mainmenu" &&
      MainMenuOf(program) != nullptr) {
    problem = "the screen closed and the main menu came back";
    return false;
  }
  // A fade begun late (a line faded in once its card slid in, or out after its seconds) may be
  // under way: the picture is taken once it is done, the line whole or gone. A picture that keeps
  // pulsing is taken as it stands after the bound.
  for (int tick = 0; tick < kFadeTicks && AnyFadeInProgress(); ++tick)
    if (!Settle(program, *clock, pump, 1)) {
      problem = "the state did not settle: " + pump.Stuck();
      return false;
    }
  gpRenderer->SetDetailedRecord(true);
  if (!Settle(program, *clock, pump, 1) || !ReadDrawnFrame(out)) {
    problem = "no frame was drawn";
    return false;
  }
  // A picture's name tells the screen it shows: the round draws in the mode a first start
  // recommends, the front end in its own; a mode smaller than the screen fills it.
  if (out.picture.width < size.width || out.picture.height < size.height) out.picture = AsShownOn(out.picture, size);
  if (out.picture.width != size.width || out.picture.height != size.height) {
    problem = "drawn at " + std::to_string(out.picture.width) + "x" + std::to_string(out.picture.height);
    return false;
  }
  return true;
}

}  // namespace Support
