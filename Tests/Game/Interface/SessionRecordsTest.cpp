#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Interface/career/ClosingTrophyPump.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "career/TrophyDetailShells.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "scores/EndGameShell.h"
#include "shell/MessagePump.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

namespace {

class SessionRecordsTest : public RoundShellTest {
 protected:
  SessionRecordsTest() {
    Settings().UserMode(USERMODE_GAME);
    SetMessagePump(&pump);
  }
  ~SessionRecordsTest() override {
    SetMessagePump(nullptr);
    CareerCommand().RemoveAll();
  }

  ClosingTrophyPump pump;

  // A career golfer of the profile's name, or another kind, in a pairing.
  CareerPlayer* Career(const char* name, int pairing = 0) {
    return dynamic_cast<CareerPlayer*>(Select<CareerPlayer>(name, pairing));
  }
  AIGolfer* Computer(const char* name, int pairing = 0) {
    return dynamic_cast<AIGolfer*>(Select<AIGolfer>(name, pairing));
  }

  // The round on Gorsebeck Heath, loaded and running, its records begun.
  void StartRound() {
    LoadHeath();
    session->PostCommand(SESSION_START);
    TickSession();
    ASSERT_NE(session->level, nullptr);
    ASSERT_EQ(session->PeekCommand(), SESSION_RUN);
  }

  // The next round is the `played`th of the scenario set "Scenarios" of `count`, written with
  // that scenario as `shape` leaves it.
  void ChooseScenario(int count, int played, const std::function<void(Engine::Scenario&)>& shape) {
    Settings().UserMode(USERMODE_SCENARIO);
    Settings().TourName("Scenarios");
    Settings().TournamentEvent(played);
    Engine::ScenarioSet set = Support::ScenarioSetOf("Scenarios", count);
    shape(set.scenarios[static_cast<std::size_t>(played)]);
    ASSERT_TRUE(Support::WriteScenarioSet(set));
  }

  // The round ends and the session records it.
  void FinishRound() {
    CGameCommand(0).EndGame();
    session->FinishRound();
  }

  static void SetRound(CPlayer* player, int holes, int strokes, int score, int bogeys = 0) {
    StatCounts counts;
    counts.holes = holes;
    counts.strokes = strokes;
    counts.bogeys = bogeys;
    player->GetRoundStats()->SetCounts(counts);
    player->SetTotalScore(score);
  }

  // A career calendar of one stroke-play event of one round, with its prizes.
  void CareerEvent(std::vector<Engine::TourEntry> entries = {}) {
    Settings().UserMode(USERMODE_CAREER);
    Settings().TourName("Calendar");
    Engine::TourRecord tour = Support::OneEventTour("Calendar");
    tour.events[0].prizes = {50000, 20000};
    tour.events[0].entries = std::move(entries);
    ASSERT_TRUE(Support::WriteTour(tour));
  }

  static bool Saved(CPlayer* player) {
    CString path;
    return player->MakeFileName(path) && Utils::PathExists(path);
  }
  // Forgets the golfer's file, for the next case.
  static void Unsave(CPlayer* player) {
    CString path;
    if (player->MakeFileName(path)) DeleteFileA(path);
  }
  // Ends the round's games and players, for the next case.
  void EndRound() {
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }

  // The balls of the pop-ups in the order they were added (a shell's newest
  // child of a priority stands first in its list).
  std::vector<int> BallsAnnounced() {
    std::vector<int> balls;
    for (TrophyBallDetailShell* popUp : Support::ChildrenOf<TrophyBallDetailShell>(*session)) {
      EXPECT_TRUE(popUp->justWon);
      balls.insert(balls.begin(), static_cast<int>(popUp->ball));
    }
    return balls;
  }

  const std::vector<Support::RaisedBox>& Boxes() { return booted.sink.Boxes(); }

  // The golfer of that name in the session's games (pairings 0 and 1).
  static CPlayer* InGame(const char* name) {
    for (int pairing : {0, 1}) {
      CGameCommand game(pairing);
      for (int i = 0; i < game.GetNumPlayers(); ++i)
        if (CPlayer* golfer = game.GetPlayer(i); golfer && std::string(golfer->GetName()) == name) return golfer;
    }
    return nullptr;
  }
};

TEST_F(SessionRecordsTest, AnOrdinaryRoundPaysCareerGolfersByHolesAndRank) {
  struct Row {
    const char* name;
    int rank;
    int holes;
    bool shipped;
    bool createdPro;
    int purse;
    int experience;
  };
  const Row rows[] = {
      {"Ann", 2, 9, false, false, 20250, 2},  {"Bea", 3, 18, false, false, 45000, 3},
      {"Cal", 1, 18, false, false, 13500, 3}, {"Dee", 5, 17, false, false, 42500, 2},
      {"Eve", 3, 18, true, false, 0, 0},      {"Fay", 3, 18, false, true, 0, 0},
  };
  std::vector<CareerPlayer*> golfers;
  for (const Row& row : rows) golfers.push_back(Career(row.name));
  CPlayer* human = Select<HumanPlayer>("Gus", 0);
  StartRound();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    golfers[i]->SetRank(static_cast<Rank>(rows[i].rank));
    golfers[i]->SetShippedPlayer(rows[i].shipped);
    golfers[i]->IsCreatedPro(rows[i].createdPro);
    SetRound(golfers[i], rows[i].holes, 70, 0);
  }
  SetRound(human, 18, 70, 0);
  session->FinishRound();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(golfers[i]->GetCurrentPurse(), rows[i].purse);
    EXPECT_EQ(golfers[i]->GetExpPoints(), rows[i].experience);
    EXPECT_EQ(Saved(golfers[i]), rows[i].purse > 0);
  }
  EXPECT_FALSE(Saved(human));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SessionRecordsTest, ABogeyFreeRoundOfFiftyNineWinsItsBallsInOrderAndTheEventTellsItsPrize) {
  CareerEvent();
  CareerPlayer* pat = Career("Pat");
  Computer("Bot");
  StartRound();
  pat->SetTrophyJustWon(static_cast<TROPHIES>(3));
  SetRound(pat, 18, 59, -13);
  // The round's strokes by hole, as the calendar keeps them.
  pat->SetStrokesEntry(1, 30);
  pat->SetStrokesEntry(10, 29);
  SetRound(CGameCommand(0).GetPlayer(1), 18, 75, 3);
  FinishRound();

  EXPECT_EQ(BallsAnnounced(), (std::vector<int>{17, 18, 12, 11}));
  EXPECT_TRUE(pat->EarnedSub60Round());
  EXPECT_TRUE(pat->EarnedSubPar());
  EXPECT_TRUE(pat->EarnedNoBogeyRound());
  EXPECT_TRUE(pat->EarnedFirstWin());
  const std::vector<TrophyCaseDetailShell*> trophies = Support::ChildrenOf<TrophyCaseDetailShell>(*session);
  ASSERT_EQ(trophies.size(), 1u);
  EXPECT_EQ(trophies[0]->trophyImage, 22030);
  EXPECT_EQ(trophies[0]->trophyText, 20834);
  EXPECT_EQ(trophies[0]->GetTitleText(), TrophyCaseDetailShell::kJustWonTitleText);
  EXPECT_EQ(static_cast<int>(pat->GetTrophyJustWon()), 17);

  EXPECT_EQ(pat->GetCurrentPurse(), 50000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Congratulations, Pat!");
  EXPECT_EQ(Boxes()[0].text, "You finished in place 1 and won $50,000.\nYour purse is now $50,000.");
  EXPECT_EQ(Boxes()[0].flags, 0u);
  // The calendar and the golfer are saved.
  const Engine::TourRecord tour = Support::ReadTour("Calendar");
  ASSERT_EQ(tour.events.size(), 1u);
  Engine::TourEvent event = tour.events[0];
  EXPECT_TRUE(event.completed);
  EXPECT_EQ(event.FindEntry("Bot")->position, 2);
  EXPECT_EQ(event.FindEntry("Pat")->strokes, (std::vector<int>{59}));
  // A golfer whose strokes were not counted keeps none: the round counts as played.
  EXPECT_TRUE(event.FindEntry("Bot")->strokes.empty());
  EXPECT_TRUE(event.FindEntry("Bot")->PlayedRound(1, event.currentRound));
  EXPECT_TRUE(Saved(pat));
  // So is the golfer's file of its tour level, which the record book's tourney page reads.
  CString levelFile;
  ASSERT_TRUE(pat->GetCareerTourneyFilePath(levelFile, pat->GetTourStatus()));
  const Engine::TourRecord level = Support::ReadTour(levelFile);
  ASSERT_EQ(level.events.size(), 1u);
  EXPECT_TRUE(level.events[0].completed);
  EXPECT_EQ(level.events[0].FindEntry("Pat")->position, 1);
  EXPECT_EQ(level.events[0].FindEntry("Pat")->strokes, (std::vector<int>{59}));
  // The calendar played on stays the settings' own.
  EXPECT_TRUE(Support::ReadTour("Calendar").valid);
}

// Golfers typed before the typing rule (a soft hyphen, an undefined byte of the code page) keep
// their names on disk: their event round is played, recorded and saved under them.
TEST_F(SessionRecordsTest, AGolferStoredBeforeTheTypingRulePlaysAndSavesUnderHisName) {
  for (const char* name : {"Ma\xADren", "Ma\x81ren"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    SetCurrentProfile(name);
    CareerEvent();
    CareerPlayer* golfer = Career(name);
    Computer("Bot");
    StartRound();
    SetRound(golfer, 18, 68, -1);
    SetRound(CGameCommand(0).GetPlayer(1), 18, 75, 3);
    FinishRound();
    EXPECT_TRUE(Saved(golfer));
    EXPECT_EQ(Support::ReadTour("Calendar").events.at(0).FindEntry(name)->position, 1);
    CString levelFile;
    ASSERT_TRUE(golfer->GetCareerTourneyFilePath(levelFile, golfer->GetTourStatus()));
    EXPECT_NE(std::string(levelFile).find(std::string("\\") + name + "\\"), std::string::npos);
    const Engine::TourRecord level = Support::ReadTour(levelFile);
    ASSERT_EQ(level.events.size(), 1u);
    EXPECT_EQ(level.events[0].FindEntry(name)->position, 1);
    Unsave(golfer);
    EndRound();
  }
  SetCurrentProfile("Pat");
}

TEST_F(SessionRecordsTest, ShortRoundsEarnNoAwardsAndAnUnrankedFinishTellsNothing) {
  struct Case {
    const char* what;
    int holes;
    int eligibility;  // Pat's entry in the event
    std::vector<int> balls;
    std::size_t boxes;
  };
  // Bot wins the event: the first-win ball follows the event's rounds, not the golfer's.
  const Case cases[] = {
      {"seventeen holes", 17, 4, {}, 1},
      {"eighteen holes, not ranked", 18, 1, {17, 18, 12}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CareerEvent({{c.eligibility, 0, 0, 0, "Pat"}, {4, 0, 0, 0, "Bot"}});
    Select<CareerPlayer>("Pat", 0);
    Computer("Bot");
    StartRound();
    auto* pat = dynamic_cast<CareerPlayer*>(CGameCommand(0).GetPlayer(0));
    SetRound(pat, c.holes, 59, -13);
    CGameCommand(0).GetPlayer(1)->SetTotalScore(-20);
    CGameCommand(0).EndGame();
    const std::size_t before = Boxes().size();
    session->FinishRound();
    EXPECT_EQ(BallsAnnounced(), c.balls);
    EXPECT_FALSE(pat->EarnedFirstWin());
    EXPECT_EQ(Boxes().size() - before, c.boxes);
    EXPECT_TRUE(Support::ReadTour("Calendar").events.at(0).completed);
    EXPECT_TRUE(Saved(pat));
    Unsave(pat);
    EndRound();
  }
}

TEST_F(SessionRecordsTest, TheWagerIsWonLostOrHalvedAgainstTheComputerGolfer) {
  struct Case {
    const char* what;
    TYPEOFPLAY play;
    int skill;
    int patScore;
    int botScore;
    bool profile;
    int purse;
    const char* caption;  // null: no message
    const char* text;
  };
  const Case cases[] = {
      {"a halved long drive", TYPEOFPLAY_SKILLS, 0, 2, 2, true, 500, nullptr, nullptr},
      {"a won long drive", TYPEOFPLAY_SKILLS, 0, -2, 3, true, 1001, "Congratulations, Pat!",
       "You beat Bot in the long drive contest and won your wager of $1,001.\nYour purse is now $1,001."},
      {"a lost putting contest", TYPEOFPLAY_SKILLS, 8, 3, -2, true, 0, "Better luck next time, Pat",
       "Bot beat you in the putting contest. You lost your wager of $1,001.\nYour purse is now $0."},
      {"a lost skills challenge", TYPEOFPLAY_SKILLS, -2, 3, -2, true, 0, "Better luck next time, Pat",
       "Bot beat you in the skills challenge. You lost your wager of $1,001.\nYour purse is now $0."},
      {"a halved skills challenge", TYPEOFPLAY_SKILLS, -2, 1, 1, true, 500, nullptr, nullptr},
      {"an unfinished match", TYPEOFPLAY(2), 0, -5, 5, true, 500, nullptr, nullptr},
      {"stroke play", TYPEOFPLAY(1), 0, -5, 5, true, 0, "Better luck next time, Pat",
       "Bot beat you in . You lost your wager of $1,001.\nYour purse is now $0."},
      {"no profile golfer", TYPEOFPLAY_SKILLS, 0, -2, 3, false, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().UserMode(USERMODE_AI_CHALLENGE);
    Settings().TypeOfPlay(c.play);
    Settings().SingleSkillType(static_cast<SKILLTYPE>(c.skill));
    Settings().CareerChallengePurse(1001);
    SetCurrentProfile(c.profile ? "Pat" : "Nobody");
    Select<CareerPlayer>("Pat", 0);
    Computer("Bot");
    StartRound();
    auto* pat = dynamic_cast<CareerPlayer*>(CGameCommand(0).GetPlayer(0));
    pat->SetTotalScore(c.patScore);
    CGameCommand(0).GetPlayer(1)->SetTotalScore(c.botScore);
    const std::size_t before = Boxes().size();
    session->FinishRound();
    EXPECT_EQ(pat->GetCurrentPurse(), c.purse);
    ASSERT_EQ(Boxes().size() - before, c.caption ? 1u : 0u);
    if (c.caption) {
      EXPECT_EQ(Boxes().back().caption, c.caption);
      EXPECT_EQ(Boxes().back().text, c.text);
    }
    EXPECT_EQ(Saved(pat), c.profile);
    Unsave(pat);
    EndRound();
  }
  SetCurrentProfile("Pat");
}

// Quitting a career round withdraws the player from the event: the other groups play their round
// out, but the player is neither ranked nor paid on the holes he played (he was once ranked 2nd
// here), and the calendar shows the event given up.
TEST_F(SessionRecordsTest, LeavingACareerRoundPlaysItOutAndWithdrawsThePlayerFromTheEvent) {
  // The leaders of the event after its earlier rounds: Pat and Cy, tied.
  CareerEvent({{4, 1, 0, -4, "Pat"}, {4, 1, 0, -4, "Cy"}, {4, 3, 0, 1, "Bot"}});
  Engine::TourRecord tour = Support::ReadTour("Calendar");
  tour.events[0].suddenDeath = true;
  ASSERT_TRUE(Support::WriteTour(tour));
  CareerPlayer* pat = Career("Pat", 0);
  Computer("Bot", 0);
  Computer("Cy", 1);
  Computer("Dan", 1);
  StartRound();
  const int purse = pat->GetCurrentPurse();
  CareerCommand career;
  career.UserIsQuitting(true);
  CGameCommand(1).GetPlayer(0)->SetTotalScore(-4);
  // The player quit from the menu: the round is being quit as the session ends.
  ASSERT_EQ(session->level->QuitRound(false), 1);
  Queue();
  session->EndCareerSession();

  // The box said to wait while the other group played, and is closing.
  const std::vector<PleaseWaitShell*> waits = Support::ChildrenOf<PleaseWaitShell>(*session);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0]->GetState(), SHELL_CLOSE);
  // The watched pairing quit at its last hole; the other plays on.
  EXPECT_TRUE(pat->IsQuitter());
  EXPECT_TRUE(CGameCommand(0).GetPlayer(1)->IsQuitter());
  EXPECT_FALSE(CGameCommand(1).GetPlayer(0)->IsQuitter());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), Settings().LastHoleNumber());
  EXPECT_EQ(CGameCommand(1).GetHoleNumber(), Settings().LastHoleNumber());
  // Pat is out of the event: no place, no prize; it is given up, not completed.
  const Engine::TourEvent event = Support::ReadTour("Calendar").events.at(0);
  EXPECT_TRUE(event.aborted);
  EXPECT_FALSE(event.completed);
  const Engine::TourEntry* out = event.FindEntry("Pat");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->eligibility, Engine::TourEntry::kWithdrawn);
  EXPECT_EQ(out->position, 0);
  EXPECT_EQ(out->money, 0);
  EXPECT_EQ(pat->GetCurrentPurse(), purse);
  CareerCommand calendar;
  ASSERT_TRUE(calendar.LoadFromFile("Calendar"));
  ASSERT_TRUE(calendar.SelectEvent(0));
  EXPECT_TRUE(calendar.IsEventAborted());
  EXPECT_FALSE(calendar.IsEventInProgress());
}

// Pat and computer golfers tie for the lead of an event whose last round is played off: the event
// waits for the play-off, whose holes begin no round of the calendar and start as the results
// screen starts them (the tied golfers' strokes and statistics reset), and is paid and told once
// one of them leads it alone. A first win of an event of full rounds brings its ball. A player who
// leaves the play-off loses it: the others tied decide it among themselves, wherever they play.
TEST_F(SessionRecordsTest, ACareerEventPlayedOffIsPaidOnceThePlayoffIsDecided) {
  const Support::PlayoffCase cases[] = {
      {"a halved hole, then Pat's birdie", {0}, {{0, 0}, {-1, 0}}, false, 1, 50000},
      {"Bot's birdie", {0}, {{0, -1}}, false, 2, 20000},
      {"Pat's birdie in an event of nine-hole rounds", {0}, {{-1, 0}}, false, 1, 50000, 1},
      {"Pat leaves it; Bot, in the other group, plays on", {1}, {}, true, 2, 20000},
      {"Pat leaves it; Bot, in his group, wins it", {0}, {}, true, 2, 20000},
      {"Pat leaves it; Bot and Cy, in his group, play it off unseen", {0, 0}, {}, true, 2, 10000},
  };
  const char* const names[] = {"Bot", "Cy"};
  for (const Support::PlayoffCase& c : cases) {
    SCOPED_TRACE(c.what);
    CareerEvent();
    Engine::TourRecord tour = Support::ReadTour("Calendar");
    tour.events[0].holes = c.eventHoles;
    ASSERT_TRUE(Support::WriteTour(tour));
    // The play-off moved the watched group of the case before.
    Settings().WatchGroup(0);
    Settings().SuddenDeath(true);
    CareerPlayer* pat = Career("Pat");
    for (std::size_t i = 0; i < c.otherPairings.size(); ++i) Computer(names[i], c.otherPairings[i]);
    StartRound();
    std::vector<CPlayer*> golfers{pat};
    for (std::size_t i = 0; i < c.otherPairings.size(); ++i) golfers.push_back(InGame(names[i]));
    for (CPlayer* golfer : golfers) ASSERT_NE(golfer, nullptr);
    const auto endRound = [&](const std::vector<int>& toPar) {
      Support::EndGamesAt(golfers, toPar);
      session->FinishRound();
    };
    // Every ball announced, whatever round announced it.
    std::vector<int> balls;
    // The results screen plays the tie off at once; the session starts again with the tied golfers.
    const auto playoffHole = [&] {
      const std::vector<int> announced = BallsAnnounced();
      balls.insert(balls.end(), announced.begin(), announced.end());
      EndGameShell* results = root.CreateEndGameShell();
      results->Start();
      EXPECT_EQ(results->GetExitCode(), APPSHELL_RESTART_ROUND);
      DeleteShell(results);
      for (CPlayer* golfer : golfers) EXPECT_EQ(golfer->GetRoundStats()->NumHoles(), 0);
      session->RemoveAllChildren();
      booted.kernel.CleanUpSession(nullptr);
      StartRound();
    };
    const std::size_t boxes = Boxes().size();
    const int roundHoles = c.eventHoles == 1 ? 9 : 18;
    for (CPlayer* golfer : golfers) SetRound(golfer, roundHoles, 70, -2);
    endRound(std::vector<int>(golfers.size(), -2));
    Engine::TourEvent event = Support::ReadTour("Calendar").events.at(0);
    EXPECT_TRUE(event.suddenDeath);
    EXPECT_FALSE(event.completed);
    EXPECT_EQ(pat->GetCurrentPurse(), 0);
    EXPECT_EQ(Boxes().size(), boxes);
    for (const std::vector<int>& hole : c.holes) {
      playoffHole();
      endRound(hole);
      event = Support::ReadTour("Calendar").events.at(0);
      EXPECT_EQ(event.currentRound, 1);
      EXPECT_EQ(Settings().TournamentEvent(), 0);
    }
    if (c.leaves) {
      playoffHole();
      CareerCommand().UserIsQuitting(true);
      ASSERT_EQ(session->level->QuitRound(false), 1);
      Queue();
      session->EndCareerSession();
    }
    const std::vector<int> announced = BallsAnnounced();
    balls.insert(balls.end(), announced.begin(), announced.end());
    event = Support::ReadTour("Calendar").events.at(0);
    Support::ExpectPlayoffSettled(event, "Pat", c, std::vector<std::string>(names, names + c.otherPairings.size()));
    EXPECT_EQ(pat->GetCurrentPurse(), c.money);
    // The play-off announced, then the result told once.
    ASSERT_EQ(Boxes().size(), boxes + 2);
    EXPECT_EQ(Boxes()[boxes].textId, 24125u);
    EXPECT_NE(Boxes().back().text.find("place " + std::to_string(c.place)), std::string::npos) << Boxes().back().text;
    const bool firstWin = c.place == 1 && roundHoles >= 18;
    EXPECT_EQ(std::count(balls.begin(), balls.end(), 11), firstWin ? 1 : 0);
    EXPECT_EQ(pat->EarnedFirstWin(), firstWin);
    Settings().InSuddenDeath(false);
    Settings().SuddenDeath(false);
    pat->EarnedFirstWin(false);
    Unsave(pat);
    EndRound();
  }
}

TEST_F(SessionRecordsTest, OneGroupLeavesWithoutAWaitAndNothingIsToldWithoutTheProfileGolfer) {
  CareerEvent();
  SetCurrentProfile("Nobody");
  CareerPlayer* pat = Career("Pat");
  Computer("Bot");
  StartRound();
  CareerCommand().UserIsQuitting(true);
  SetRound(pat, 18, 59, -13);
  CGameCommand(0).EndGame();
  session->EndCareerSession();
  EXPECT_TRUE(Support::ChildrenOf<PleaseWaitShell>(*session).empty());
  EXPECT_TRUE(pat->IsQuitter());
  // The event is given up all the same, without a word (it was once completed, the quitter paid).
  EXPECT_TRUE(Support::ReadTour("Calendar").events.at(0).aborted);
  EXPECT_FALSE(Support::ReadTour("Calendar").events.at(0).completed);
  EXPECT_TRUE(BallsAnnounced().empty());
  EXPECT_TRUE(Boxes().empty());
  SetCurrentProfile("Pat");
}

// A career saved before quitting withdrew the player keeps its results as stored: a quitter it
// ranked and paid stays so, and the calendar reads it.
TEST_F(SessionRecordsTest, ACareerSavedWithARankedQuitterLoadsItsResultsAsStored) {
  CareerEvent({{4, 2, 20000, 3, "Pat"}, {4, 1, 50000, -4, "Cy"}});
  Engine::TourRecord tour = Support::ReadTour("Calendar");
  tour.events[0].completed = true;
  tour.events[0].currentRound = tour.events[0].rounds;
  ASSERT_TRUE(Support::WriteTour(tour));
  CareerCommand career;
  ASSERT_TRUE(career.LoadFromFile("Calendar"));
  ASSERT_TRUE(career.SelectEvent(0));
  career.SelectPlayer("Pat");
  EXPECT_EQ(career.PlayerResultsPosition(), 2);
  EXPECT_EQ(career.PlayerResultsMoney(), 20000);
  EXPECT_FALSE(career.IsEventAborted());
}

TEST_F(SessionRecordsTest, AScenarioRoundCompletesItsScenarioAndShowsTheTrophyJustWon) {
  ASSERT_NO_FATAL_FAILURE(ChooseScenario(2, 1, [](Engine::Scenario& scenario) {
    scenario.purse[0] = 3000;
    scenario.purse[1] = 1000;
    scenario.bestFinish = 1;
  }));
  CareerPlayer* pat = Career("Pat");
  const int before = pat->GetCurrentPurse();
  StartRound();
  pat->SetTrophyJustWon(static_cast<TROPHIES>(5));
  FinishRound();
  const Engine::ScenarioSet after = Support::ReadScenarioSet("Scenarios");
  ASSERT_EQ(after.scenarios.size(), 2u);
  EXPECT_EQ(after.scenarios[0].bestFinish, 4);
  // Alone in the round, Pat wins the gold: only what it adds to the silver is paid.
  EXPECT_EQ(after.scenarios[1].bestFinish, 0);
  EXPECT_EQ(pat->GetCurrentPurse() - before, 2000);
  EXPECT_FALSE(after.complete);
  const std::vector<TrophyCaseDetailShell*> trophies = Support::ChildrenOf<TrophyCaseDetailShell>(*session);
  ASSERT_EQ(trophies.size(), 1u);
  EXPECT_EQ(trophies[0]->trophyImage, 22027);
  EXPECT_EQ(trophies[0]->trophyText, 20831);
  EXPECT_TRUE(trophies[0]->justWon);
  EXPECT_EQ(static_cast<int>(pat->GetTrophyJustWon()), 17);
}

// The world tour's results read the round's winnings from the golfer's round statistics: what
// the medal paid now, nothing when the golfer held that medal or a better one already.
TEST_F(SessionRecordsTest, AScenarioRoundKeepsWhatItPaidInTheRoundsStatistics) {
  struct Case {
    const char* what;
    int bestBefore;
    int paid;
  };
  const Case cases[] = {
      {"no medal before", Engine::Scenario::kNotFinished, 3000},
      {"the silver before", 1, 2000},
      {"the gold before", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(ChooseScenario(1, 0, [&c](Engine::Scenario& scenario) {
      scenario.purse[0] = 3000;
      scenario.purse[1] = 1000;
      scenario.bestFinish = c.bestBefore;
    }));
    CareerPlayer* pat = Career("Pat");
    StartRound();
    const int before = pat->GetCurrentPurse();
    FinishRound();
    EXPECT_EQ(pat->GetCurrentPurse() - before, c.paid);
    EXPECT_EQ(pat->GetRoundStats()->Winnings(), c.paid);
    EXPECT_EQ(Support::ReadScenarioSet("Scenarios").scenarios.at(0).bestFinish, 0);
    Unsave(pat);
    EndRound();
  }
}

// A medal unlocks the creator items of its prize and of the lesser medals' prizes the golfer had
// not earned yet, once, and only those meant for the golfer's sex; the results show them as just
// unlocked.
TEST_F(SessionRecordsTest, AScenarioMedalUnlocksThePrizesItAddsForTheGolfersSex) {
  struct Case {
    const char* what;
    int bestBefore;
    bool goldForTheOtherSex;
    std::vector<int> unlocked;
  };
  const Case cases[] = {
      {"a first medal, the gold", Engine::Scenario::kNotFinished, false, {10, 11, 20, 30}},
      {"played before without a medal", Engine::Scenario::kNoMedal, false, {10, 11, 20, 30}},
      {"the silver before", 1, false, {10, 11}},
      {"the gold before", 0, false, {}},
      {"the silver before, the gold's prize for the other sex", 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CareerPlayer* pat = Career("Pat");
    const int ownSex = pat->IsMale() ? 1 : 2;
    ASSERT_NO_FATAL_FAILURE(ChooseScenario(1, 0, [&](Engine::Scenario& scenario) {
      scenario.prizes[0] = {10, 2, c.goldForTheOtherSex ? 3 - ownSex : 0};
      scenario.prizes[1] = {20, 1, 0};
      scenario.prizes[2] = {30, 1, ownSex};
      scenario.bestFinish = c.bestBefore;
    }));
    StartRound();
    FinishRound();
    std::vector<int> unlocked;
    for (int i = 0; i < pat->NumAssetsJustUnlocked(); ++i) unlocked.push_back(pat->GetAssetJustUnlocked(i));
    EXPECT_EQ(unlocked, c.unlocked);
    for (int asset : c.unlocked) EXPECT_FALSE(pat->IsAssetLocked(asset)) << asset;
    pat->ClearAssetsJustUnlocked();
    for (int asset : {10, 11, 20, 30}) pat->SetAssetLocked(asset, true);
    Unsave(pat);
    EndRound();
  }
}

TEST_F(SessionRecordsTest, ACareerFileWithABadValueIsRefusedWithItsReason) {
  Settings().UserMode(USERMODE_CAREER);
  Settings().TourName("Broken");
  char user[MAX_PATH];
  ASSERT_TRUE(Support::WriteTextFile(std::string(GetUserDataPath(user, sizeof user)) + "/Broken",
                                     "[Tour]\nValid=1\nCurrentEvent=0\nEvents=1\n[Event0]\nRounds=9\n"));
  Settings().TournamentEvent(5);
  Select<CareerPlayer>("Pat", 0);
  testing::internal::CaptureStderr();
  StartRound();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Broken: [Event0] Rounds is not a valid value"), std::string::npos) << said;
  EXPECT_EQ(Settings().TournamentEvent(), 5);
  EXPECT_FALSE(CareerCommand().IsValidCareer());
}

}  // namespace
