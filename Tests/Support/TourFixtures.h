#pragma once
// Tour files (career calendars, world tours, seasons) for tests, written
// where the kernel looks for a tour file name: the user data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Engine/ScenarioSet.h"
#include "Engine/TourRecord.h"
#include "Utils/Utils.h"
#include "model/Commands/GameCommand.h"
#include "model/players/Player.h"

namespace Support {

// A tie for the lead of a tour event's last round played off between the player's golfer and
// computer golfers: the others' pairings (the player's is 0), each play-off hole's scores to par
// (the player's, then each other's), whether the player then leaves the play-off, the place and
// the money the player ends with (the event's prizes are 50,000 and 20,000).
struct PlayoffCase {
  const char* what;
  std::vector<int> otherPairings;
  std::vector<std::vector<int>> holes;
  bool leaves;
  int place;
  int money;
  // The event's hole selection (Engine::TourEvent::holes; 0 every hole of the course).
  int eventHoles = 0;
};

// The event is decided and closed as the case says: the player's place and money, one winner
// among the player and the others tied, and no more paid to the tie than the places' prizes.
inline void ExpectPlayoffSettled(const Engine::TourEvent& event, const char* player, const PlayoffCase& c,
                                 const std::vector<std::string>& others) {
  EXPECT_TRUE(event.completed);
  EXPECT_FALSE(event.aborted);
  EXPECT_FALSE(event.suddenDeath);
  const Engine::TourEntry* own = event.FindEntry(player);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->position, c.place);
  EXPECT_EQ(own->money, c.money);
  int winners = c.place == 1 ? 1 : 0;
  int paid = c.money;
  for (const std::string& name : others) {
    const Engine::TourEntry* other = event.FindEntry(name.c_str());
    ASSERT_NE(other, nullptr) << name;
    winners += other->position == 1 ? 1 : 0;
    paid += other->money;
  }
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(paid, 70000);
}

// The session's games (pairings 0 and 1) end with the golfers at these totals to par, as the last
// hole of a tour round, or a hole of its play-off, leaves them.
inline void EndGamesAt(const std::vector<CPlayer*>& golfers, const std::vector<int>& toPar) {
  for (std::size_t i = 0; i < golfers.size() && i < toPar.size(); ++i) golfers[i]->SetTotalScore(toPar[i]);
  for (int game : {0, 1}) CGameCommand(game).EndGame();
}

// What a ranked entry of the field is paid: the prizes of the places it and the golfers tied with
// it fill, shared equally, rounded down.
inline int SharedPrize(const Engine::TourEvent& event, const Engine::TourEntry& entry) {
  const auto tied = std::count_if(event.entries.begin(), event.entries.end(), [&entry](const Engine::TourEntry& e) {
    return e.position == entry.position && e.eligibility == Engine::TourEntry::kEligible;
  });
  long long pool = 0;
  for (long long place = entry.position; place < entry.position + tied; ++place)
    if (place >= 1 && place <= static_cast<long long>(event.prizes.size()))
      pool += event.prizes[static_cast<std::size_t>(place - 1)];
  return tied > 0 ? static_cast<int>(pool / tied) : 0;
}

// A record of one event of `rounds` rounds under the tour file name.
inline Engine::TourRecord OneEventTour(const char* name, int rounds = 1) {
  Engine::TourRecord record;
  record.path = name;
  Engine::TourEvent event;
  event.name = name;
  event.rounds = rounds;
  record.events.push_back(std::move(event));
  return record;
}

// Writes it (making the user data folder when the test has none yet); false
// when the file could not be written.
inline bool WriteTour(const Engine::TourRecord& record) {
  char user[MAX_PATH];
  std::error_code ignored;
  std::filesystem::create_directories(GetUserDataPath(user, sizeof user), ignored);
  return Engine::SaveTourRecord(record);
}

// Reads it back as the kernel would; an empty record when it cannot be read.
inline Engine::TourRecord ReadTour(const char* name) {
  Engine::TourRecord record;
  Engine::LoadTourRecord(name, record);
  return record;
}

// A scenario set of `count` scenarios ("Scenario <i>", no finish yet) under
// the scenario file name.
inline Engine::ScenarioSet ScenarioSetOf(const char* name, int count = 1) {
  Engine::ScenarioSet set;
  set.path = name;
  for (int i = 0; i < count; ++i) {
    Engine::Scenario scenario;
    std::snprintf(scenario.name, sizeof scenario.name, "Scenario %d", i);
    set.scenarios.push_back(scenario);
  }
  return set;
}

// Writes it where the kernel looks for it (making its folders); false when it
// could not be written.
inline bool WriteScenarioSet(const Engine::ScenarioSet& set) {
  const std::string path = Engine::ScenarioFilePath(set.path);
  return Engine::MakeFolders(path.substr(0, path.rfind('\\'))) && Engine::SaveScenarioSet(set);
}

// Reads it back as the kernel would; an empty set when it cannot be read.
inline Engine::ScenarioSet ReadScenarioSet(const char* name) {
  Engine::ScenarioSet set;
  Engine::LoadScenarioSet(name, set);
  return set;
}

}  // namespace Support
