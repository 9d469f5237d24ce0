#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "Game/Interface/round/RoundShellFixture.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "hud/FrameRateDisplayShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/players/CareerPlayer.h"
#include "presentation/AmbientSoundShell.h"
#include "presentation/CameraShell.h"

namespace {

using Ids = std::vector<int>;

class SessionShellTest : public RoundShellTest {
 protected:
  // A career round of the calendar's second event, whose first round was
  // played: the round's records begin with event 1, round 1.
  void CareerCalendar() {
    Settings().UserMode(USERMODE_CAREER);
    Settings().TourName("Calendar");
    Engine::TourRecord tour = Support::OneEventTour("Calendar");
    tour.events[0].completed = true;
    tour.events.push_back(Support::OneEventTour("Calendar", 2).events[0]);
    tour.events[1].currentRound = 1;
    tour.currentEvent = 1;
    ASSERT_TRUE(Support::WriteTour(tour));
  }
  static std::string CalendarFile() {
    char user[MAX_PATH];
    return std::string(GetUserDataPath(user, sizeof user)) + "/Calendar";
  }

  // A started round of Ann's pairing, watched, the session running.
  template <class Kind = HumanPlayer>
  GameShell* StartWatchedRound() {
    LoadHeath();
    Select<Kind>("Ann", 0);
    session->PostCommand(SESSION_START);
    TickSession();
    if (!session->level) return nullptr;
    return session->level->GetGameShell(session->level->GetViewedGameId());
  }
};

TEST_F(SessionShellTest, TheLevelClassIsTheFirstThatFitsTheGame) {
  struct Case {
    PLAYGOLFTYPE type;
    const char* tour;
    DWORD flag;
    std::type_index level;
  };
  const Case cases[] = {
      {PLAYGOLF_SEASON, "Spring Tour", 0, typeid(SeasonLevelShell)},
      {PLAYGOLF_SEASON, "", 0, typeid(RecreationalLevelShell)},
      {PLAYGOLF_SEASON, "", CGameSettings::GAMEFLAG_TOURNAMENT, typeid(TournamentLevelShell)},
      {PLAYGOLF_PRACTICE, "", CGameSettings::GAMEFLAG_TOURNAMENT, typeid(PracticeLevelShell)},
      {PLAYGOLF_PRACTICE, "Spring Tour", CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO, typeid(PracticeLevelShell)},
      {PLAYGOLF_SHOT_LESSONS, "", 0, typeid(ShotLessonLevelShell)},
      {PLAYGOLF_SHOT_LESSONS, "", CGameSettings::GAMEFLAG_TOURNAMENT_AMBIENCE, typeid(ShotLessonLevelShell)},
      {PLAYGOLF_LOCAL, "", CGameSettings::GAMEFLAG_TOURNAMENT, typeid(TournamentLevelShell)},
      {PLAYGOLF_LOCAL, "", CGameSettings::GAMEFLAG_TOURNAMENT_AMBIENCE, typeid(TournamentLevelShell)},
      {PLAYGOLF_LOCAL, "", CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO, typeid(TournamentLevelShell)},
      {PLAYGOLF_LOCAL, "", 0, typeid(RecreationalLevelShell)},
  };
  for (const Case& c : cases) {
    Settings().GameType(c.type);
    Settings().TourName(c.tour);
    Settings().GameFlags().SetFlag(CGameSettings::GAMEFLAG_TOURNAMENT | CGameSettings::GAMEFLAG_TOURNAMENT_AMBIENCE |
                                       CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO,
                                   false);
    Settings().GameFlags().SetFlag(c.flag, true);
    std::unique_ptr<GameLevelShell> level(session->NewLevelShell());
    GameLevelShell& made = *level;
    EXPECT_EQ(std::type_index(typeid(made)), c.level) << c.type << " '" << c.tour << "' " << c.flag;
    EXPECT_EQ(level->GetSession(), session);
  }
}

TEST_F(SessionShellTest, AStartedRoundRunsWithItsInputFlushed) {
  CareerCalendar();
  LoadHeath();
  Select("Ann", 0);
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
  session->PostCommand(SESSION_START);
  TickSession();
  ASSERT_NE(session->level, nullptr);
  EXPECT_EQ(session->level->GetGames().size(), 1u);
  EXPECT_EQ(session->PeekCommand(), SESSION_RUN);
  // The round's records began.
  EXPECT_EQ(Settings().TournamentEvent(), 1);
  EXPECT_EQ(Settings().TournamentRound(), 1);
  EXPECT_TRUE(Queue().empty());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  // The box stays up until the course can be drawn.
  EXPECT_NE(GetLoadStatus(), nullptr);
  // The level's first ticks started the first hole and play it.
  EXPECT_EQ(session->level->GetGames().front()->GetState(), GAMESHELL_PLAY_HOLE);
}

TEST_F(SessionShellTest, AResumedRoundStartsItsGamesResumed) {
  LoadHeath();
  Select("Ann", 0);
  session->PostCommand(SESSION_RESTART);
  TickSession();
  ASSERT_NE(session->level, nullptr);
  ASSERT_EQ(session->level->GetGames().size(), 1u);
  // A game resumed before its first hole starts that hole.
  EXPECT_EQ(session->level->GetGames().front()->GetState(), GAMESHELL_START_HOLE);
}

TEST_F(SessionShellTest, AFailedLoadTellsTheRootAndLeavesTheLevelEmpty) {
  struct Case {
    const char* what;
    bool course;
    int watchGroup;
    int pairing;
    Ids root;
    bool boxLeft;
  };
  const Case cases[] = {
      // No course: the kernel refuses to start the game.
      {"no course", false, 0, 0, {APPSHELL_ROUND_OVER}, true},
      // A pairing that no golfer count can fill.
      {"crafted pairing", true, 0, 30000, {APPSHELL_ROUND_OVER}, true},
      // Nobody watched: the games are played out unseen, the silent box ends at once.
      {"unwatched", true, -1, 0, {APPSHELL_GAME_OVER}, false},
  };
  CareerCalendar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.course) LoadHeath();
    Settings().WatchGroup(c.watchGroup);
    Select("Ann", c.pairing);
    session->PostCommand(SESSION_START);
    TickSession();
    EXPECT_EQ(Queue(), c.root);
    ASSERT_NE(session->level, nullptr);
    EXPECT_EQ(session->PeekCommand(), SHELL_IDLE);
    // The round's records did not begin.
    EXPECT_EQ(Settings().TournamentEvent(), 0);
    EXPECT_EQ(GetLoadStatus() != nullptr, c.boxLeft);
    if (c.watchGroup < 0) {
      EXPECT_EQ(session->level->GetGames().size(), 1u);
      EXPECT_EQ(session->level->GetChildCount(), 1);
      EXPECT_TRUE(session->level->GetCameras().empty());
      EXPECT_EQ(session->level->GetInterfaceControl(), nullptr);
      EXPECT_EQ(session->level->GetAmbientSound(), nullptr);
      EXPECT_EQ(session->level->GetFrameRateDisplay(), nullptr);
    } else {
      EXPECT_TRUE(session->level->GetGames().empty());
      EXPECT_EQ(session->level->GetChildCount(), 0);
    }
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
    EndLoadStatus();
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }
}

TEST_F(SessionShellTest, TheRoundEndsOnceWhenTheViewedGameReachesItsEnd) {
  // An ordinary round pays Ann, a career player of rank 1, 4 x 250 x 3 for her four holes.
  Settings().UserMode(USERMODE_GAME);
  GameShell* viewed = StartWatchedRound<CareerPlayer>();
  ASSERT_NE(viewed, nullptr);
  auto* ann = dynamic_cast<CareerPlayer*>(CGameCommand(0).GetPlayer(0));
  ASSERT_NE(ann, nullptr);
  // A new career starts at rank 0.
  ann->SetRank(static_cast<Rank>(1));
  StatCounts counts;
  counts.holes = 4;
  ann->GetRoundStats()->SetCounts(counts);
  InterfaceControlShell* hud = session->level->GetInterfaceControl();
  ASSERT_NE(hud, nullptr);
  TickSession();
  viewed->PostCommandFront(GAMESHELL_END_ROUND);
  TickSession();  // the level steps the game into its end
  EXPECT_EQ(viewed->GetState(), GAMESHELL_END_ROUND);
  EXPECT_EQ(ann->GetCurrentPurse(), 0);

  // The tick that sees the end: the bookkeeping, and no child is ticked.
  hud->PostCommand(101);
  TickSession();
  EXPECT_EQ(ann->GetCurrentPurse(), 3000);
  EXPECT_EQ(session->PeekCommand(), SESSION_END);
  EXPECT_EQ(hud->PeekCommand(), 101);
  EXPECT_TRUE(Queue().empty());

  TickSession();
  EXPECT_EQ(Queue(), (Ids{APPSHELL_GAME_OVER}));
  TickSession();
  TickSession();
  EXPECT_EQ(ann->GetCurrentPurse(), 3000);
  EXPECT_TRUE(Queue().empty());
}

TEST_F(SessionShellTest, ALevelThatClosesItselfIsForgottenAndTheRootIsToldOnce) {
  // No golfer, so no game: the level's first tick finds nothing to view and closes it.
  CareerCalendar();
  LoadHeath();
  session->PostCommand(SESSION_START);
  TickSession();
  // A finished career round would write its calendar back.
  std::filesystem::remove(CalendarFile());
  EXPECT_EQ(session->level, nullptr);
  EXPECT_EQ(session->GetChildCount(), 0);
  EXPECT_EQ(session->PeekCommand(), SESSION_RUN);
  EXPECT_TRUE(Queue().empty());
  TickSession();
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
  for (int i = 0; i < 3; ++i) TickSession();
  EXPECT_TRUE(Queue().empty());
  EXPECT_FALSE(std::filesystem::exists(CalendarFile()));
}

TEST_F(SessionShellTest, AMissingViewedGameEndsTheRoundWithoutTouchingIt) {
  GameShell* viewed = StartWatchedRound();
  ASSERT_NE(viewed, nullptr);
  // The HUD turns to a game that does not exist.
  session->level->GetInterfaceControl()->SelectGame(7);
  TickSession();
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
  TickSession();
  EXPECT_TRUE(Queue().empty());
}

TEST_F(SessionShellTest, EndingTheSessionEndsItsBookkeepingAndItsBox) {
  Settings().WatchGroup(0);
  session->PostCommand(SESSION_START);
  TickSession();  // no course: the load fails and the box stays
  Queue();
  ASSERT_NE(GetLoadStatus(), nullptr);
  root.EndSession(nullptr);
  EXPECT_EQ(GetLoadStatus(), nullptr);
  EXPECT_EQ(root.sessionShell, nullptr);
}

TEST_F(SessionShellTest, TheSessionPassesTheRootsSizeToTheLevel) {
  GameLevelShell* level = AddLevel();
  session->OnParentRectChanged(RECT{0, 0, 640, 480}, SIZE{640, 480});
  EXPECT_EQ(session->GetRect()->right, 640);
  EXPECT_EQ(level->GetRect()->bottom, 480);
}

}  // namespace
