// A four-round career event with a field, played in the booted program: the
// guest enters each round from the calendar and concedes every hole (her
// stroke limit each time), while the amateur level's computer golfers play the
// event in a pairing of their own, unwatched. She is last after the middle
// round and misses the cut; the field plays the event out, and it ends with
// every golfer on the board and the prizes paid by rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AppShell.h"
#include "GameShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "career/TourneyCalendarShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "scores/CareerEndGameShell.h"

namespace {

constexpr const char* kCalendar = "Career\\Players\\Guest\\Tourney5.trn";
const std::set<std::string> kAmateurField = {"Alys Penhallow", "Bram Tolley", "Cerys Wardle", "Dunstan Oakes"};

class CareerFieldBootTest : public Support::BootedRoundTest {};

// The guest's calendar becomes one four-round stroke-play event on her career date: one
// hole a round on Gorsebeck Heath, the field cut to its leading half after round 2.
Engine::TourRecord FourRoundEvent(const CareerPlayer& guest) {
  Engine::TourRecord record = Support::OneEventTour(kCalendar, 4);
  Engine::TourEvent& event = record.events[0];
  event.name = "Field Test Open";
  event.typeOfPlay = 1;
  event.cutRule = 2;
  event.holes = 6;
  event.prizes = {5000, 3000, 2000, 1000, 500};
  event.course = "Gorsebeck Heath";
  event.courseGuid = Support::kGorsebeck;
  guest.GetCurrentDate(event.day, event.month, event.year);
  return record;
}

// Whoever plays in the round's games, by game.
std::vector<std::vector<std::string>> Pairings(GameLevelShell& level) {
  std::vector<std::vector<std::string>> games;
  for (int id = 0; level.GetGameShell(id); ++id) {
    CGameCommand game(id);
    std::vector<std::string> names;
    for (int i = 0; i < game.GetNumPlayers(); ++i) names.emplace_back(game.GetPlayer(i)->GetName());
    games.push_back(names);
  }
  return games;
}

TEST_F(CareerFieldBootTest, TheAmateurFieldPlaysAFourRoundEventCutAfterRoundTwoAndIsPaidByRank) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  ASSERT_NE(guest, nullptr);
  ASSERT_TRUE(Support::WriteTour(FourRoundEvent(*guest)));
  Support::BoxAnswers boxes(50);
  boxes.Queue(IDOK);

  std::vector<std::vector<std::vector<std::string>>> rounds;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // After a round the root brings the calendar back itself.
    if (round == 1) {
      root.ClearCommands();
      root.PostCommand(APPSHELL_TOUR_CALENDAR);
      program.RunRootUntil(SHELL_CLOSE, 20);
    }
    const std::vector<TourneyCalendarShell*> calendars = Support::ChildrenOf<TourneyCalendarShell>(root);
    ASSERT_EQ(calendars.size(), 1u);
    calendars[0]->ShowEventDetails(0, round);
    ASSERT_TRUE(calendars[0]->AreDetailsEnterable());
    ASSERT_TRUE(calendars[0]->OnNext());
    ASSERT_TRUE(program.RunRootUntil(APPSHELL_PAIRING, 20));
    GameLevelShell* level = Support::RunUntilRound(root);
    ASSERT_NE(level, nullptr);
    rounds.push_back(Pairings(*level));

    // She concedes each hole at address, until the career results are up.
    CareerEndGameShell* results = nullptr;
    int concededHole = 0;
    for (int step = 0; step < 20000 && !results; ++step) {
      program.Step();
      const auto shown = Support::ChildrenOf<CareerEndGameShell>(root);
      if (!shown.empty()) results = shown[0];
      GameShell* game = root.sessionShell && root.sessionShell->level
                            ? root.sessionShell->level->GetGameShell(settings.WatchGroup())
                            : nullptr;
      if (!game) continue;
      const int hole = CGameCommand(game->GetGameId()).GetHoleNumber();
      for (PlayerControlShell* control : game->GetControllers()) {
        if (control->GetControlType() != 0 || !control->IsAddressed() || hole == concededHole) continue;
        control->PlayerControlShell::SendConcedeCommand();
        concededHole = hole;
      }
    }
    ASSERT_NE(results, nullptr) << "the round ended";
    results->OnBack();
    for (int step = 0; step < 200 && Support::ChildrenOf<TourneyCalendarShell>(root).empty(); ++step) program.Step();
  }

  // Each round, her pairing is hers alone and the level's four golfers play in one of their own.
  ASSERT_EQ(rounds.size(), 2u);
  for (const auto& games : rounds) {
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(std::set<std::string>(games[0].begin(), games[0].end()), kAmateurField);
    EXPECT_EQ(games[1], std::vector<std::string>{"Guest"});
  }

  // Out after round 2 she is told so, and the field has played the event out.
  ASSERT_FALSE(boxes.Seen().empty());
  EXPECT_NE(boxes.Seen().back().find("missed the cut"), std::string::npos) << boxes.Seen().back();
  const Engine::TourRecord after = Support::ReadTour(kCalendar);
  ASSERT_EQ(after.events.size(), 1u);
  const Engine::TourEvent& event = after.events[0];
  EXPECT_TRUE(event.completed);
  EXPECT_EQ(event.currentRound, 4);
  ASSERT_EQ(event.entries.size(), 5u) << "the whole field is on the board";
  int cut = 0;
  std::vector<int> places;
  for (const Engine::TourEntry& entry : event.entries) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(entry.name == "Guest" || kAmateurField.count(entry.name));
    if (entry.eligibility == Engine::TourEntry::kMissedCut) {
      ++cut;
      EXPECT_EQ(entry.RoundsPlayed(event.currentRound), 2);
      EXPECT_EQ(entry.position, 0);
      EXPECT_EQ(entry.money, 0);
      continue;
    }
    EXPECT_EQ(entry.eligibility, Engine::TourEntry::kEligible);
    EXPECT_EQ(entry.RoundsPlayed(event.currentRound), 4);
    ASSERT_GE(entry.position, 1);
    // Golfers tied on a place share its prizes (each once took the whole prize of the place).
    EXPECT_EQ(entry.money, Support::SharedPrize(event, entry));
    places.push_back(entry.position);
  }
  // Half of five plays on (rounded up), ties at the line with them.
  EXPECT_GE(places.size(), 3u);
  EXPECT_EQ(cut + static_cast<int>(places.size()), 5);
  const Engine::TourEntry* her = event.FindEntry("Guest");
  ASSERT_NE(her, nullptr);
  EXPECT_EQ(her->eligibility, Engine::TourEntry::kMissedCut);
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places.front(), 1);
}

}  // namespace
