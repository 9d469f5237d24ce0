// The screen gallery's states of a round: the heads-up display and what it opens, the screens of
// its menus and its end, and the ways into it (ScreenGalleryParts.h).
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
#include "Support/ScreenGallery.h"
#include "Support/ScreenGalleryParts.h"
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

namespace Support::GalleryParts {

namespace {

// The type of play of a skills competition.
constexpr int kSkillsCompetition = 14;
// The shot lessons: the first lesson (its instruction runs over pages), and the heads-up display's
// hint of the flop shot.
constexpr int kFirstLesson = 1;
constexpr int kShotHintTitle = 24387;
constexpr int kFlopHint = 24384;

// A state that shows the screen of a factory id it reaches some other way.
ScreenState Showing(int command, ScreenState state) {
  state.screenId = command;
  return state;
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

}  // namespace

// A round: the heads-up display and what it opens, its overlays and its texts over the course.
std::vector<ScreenState> HeadsUpStates() {
  return {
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
  };
}

// The screens of a round's menus, its end and its pop-ups.
std::vector<ScreenState> RoundScreenStates() {
  return {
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
  };
}

// Round flow: the ways into a round, the team's pop-ups, the menu's pages and the lessons' results.
std::vector<ScreenState> RoundFlowStates() {
  return {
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
  };
}

}  // namespace Support::GalleryParts
