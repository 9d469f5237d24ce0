#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/KernelSound.h"
#include "Engine/TourRecord.h"
#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"

namespace {

// The tour file of a name, as the kernel finds it in the user data folder.
std::string HostFile(const std::string& name) {
  char user[MAX_PATH];
  return std::string(GetUserDataPath(user, sizeof user)) + "/" + name;
}

constexpr const char* kGoodTour =
    "[Tour]\nValid=1\nCurrentEvent=1\nSavedMidRound=0\nUserQuitting=1\nEvents=2\n"
    "[Event0]\nName=Spring Open\nRounds=1\nCurrentRound=1\nTypeOfPlay=1\nCompleted=1\nAborted=0\n"
    "SuddenDeath=0\nPrizes=\nPlayers=0\n"
    "[Event1]\nName=Summer Classic\nDescription=Two rounds, the best score wins.\n"
    "Rounds=2\nCurrentRound=1\nTypeOfPlay=2\nCompleted=0\nAborted=0\n"
    "SuddenDeath=0\nPrizes=9000,4000\nPlayers=2\nPlayer0=4,0,0,-3,Pat, the Younger\nPlayer1=1,0,0,2,Rival\n";

TEST(TourRecordTest, AFileIsReadWithEveryValueAndWrittenBackTheSame) {
  ASSERT_TRUE(Support::WriteTextFile(HostFile("Good.trn"), kGoodTour));
  Engine::TourRecord record;
  ASSERT_TRUE(Engine::LoadTourRecord("Good.trn", record));
  EXPECT_TRUE(record.valid);
  EXPECT_TRUE(record.userQuitting);
  EXPECT_EQ(record.currentEvent, 1);
  ASSERT_EQ(record.events.size(), 2u);
  const Engine::TourEvent& summer = record.events[1];
  EXPECT_EQ(summer.name, "Summer Classic");
  EXPECT_EQ(summer.description, "Two rounds, the best score wins.");
  EXPECT_TRUE(record.events[0].description.empty());
  EXPECT_EQ(summer.rounds, 2);
  EXPECT_EQ(summer.typeOfPlay, 2);
  EXPECT_EQ(summer.prizes, (std::vector<int>{9000, 4000}));
  ASSERT_EQ(summer.entries.size(), 2u);
  // The name is the rest of the line, commas and all.
  EXPECT_EQ(summer.entries[0].name, "Pat, the Younger");
  EXPECT_EQ(summer.entries[0].score, -3);
  EXPECT_EQ(summer.entries[1].eligibility, 1);

  record.path = "Copy.trn";
  ASSERT_TRUE(Engine::SaveTourRecord(record));
  Engine::TourRecord again;
  ASSERT_TRUE(Engine::LoadTourRecord("Copy.trn", again));
  EXPECT_EQ(again.events[1].entries[0].name, "Pat, the Younger");
  EXPECT_EQ(again.events[1].prizes, summer.prizes);
  EXPECT_EQ(again.events[1].description, summer.description);
  EXPECT_EQ(again.currentEvent, 1);
  EXPECT_EQ(again.path, "Copy.trn");
}

TEST(TourRecordTest, ABadFileIsRefusedWithItsReasonAndChangesNothing) {
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    const char* reason;
  };
  const std::string good = kGoodTour;
  const Case cases[] = {
      {"a flag that is not 0 or 1", "Valid=1", "Valid=2", "[Tour] Valid"},
      {"more events than the file has", "Events=2", "Events=3", "[Event2]"},
      {"a current event past the events", "CurrentEvent=1", "CurrentEvent=7", "CurrentEvent"},
      {"a round past the event's rounds", "CurrentRound=1\nTypeOfPlay=2", "CurrentRound=3\nTypeOfPlay=2",
       "CurrentRound"},
      {"five rounds", "Rounds=2", "Rounds=5", "[Event1] Rounds"},
      {"a negative prize", "Prizes=9000", "Prizes=-9000", "[Event1] Prizes"},
      {"an entry without a name", "Player1=1,0,0,2,Rival", "Player1=1,0,0,2,", "[Event1] Player1"},
      {"an entry with a word for its score", "-3,Pat", "minus,Pat", "[Event1] Player0"},
      {"a missing entry", "Players=2", "Players=3", "[Event1] Player2"},
      {"no tour section", "[Tour]", "[Tours]", "[Tour] Events"},
      {"a thirteenth month", "Players=0\n", "Players=0\nMonth=13\n", "[Event0] Month"},
      {"the 30th of February", "Players=0\n", "Players=0\nMonth=2\nDay=30\nYear=2001\n", "[Event0] Day"},
      {"a day without a month", "Players=0\n", "Players=0\nDay=4\n", "[Event0] Day"},
      {"a negative fee", "Players=0\n", "Players=0\nEntranceFee=-5\n", "[Event0] EntranceFee"},
      {"a hole selection past the last", "Players=0\n", "Players=0\nHoles=8\n", "[Event0] Holes"},
      {"a sponsor past the last", "Players=0\n", "Players=0\nSponsor=23\n", "[Event0] Sponsor"},
      {"more strokes than rounds", "Player1=1,0,0,2,Rival", "Player1=1,0,0,2,Rival\nStrokes1=70,71,72,73,74",
       "[Event1] Strokes1"},
      {"a negative round", "Player1=1,0,0,2,Rival", "Player1=1,0,0,2,Rival\nStrokes1=70,-1", "[Event1] Strokes1"},
      {"an empty round", "Player1=1,0,0,2,Rival", "Player1=1,0,0,2,Rival\nStrokes1=70,", "[Event1] Strokes1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    ASSERT_TRUE(Support::WriteTextFile(HostFile("Bad.trn"), text));
    Engine::TourRecord record;
    record.currentEvent = 3;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Engine::LoadTourRecord("Bad.trn", record));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Bad.trn"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(record.currentEvent, 3);
    EXPECT_TRUE(record.events.empty());
  }
  testing::internal::CaptureStderr();
  Engine::TourRecord record;
  EXPECT_FALSE(Engine::LoadTourRecord("Missing.trn", record));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Missing.trn"), std::string::npos);
}

TEST(TourRecordTest, ACalendarEventKeepsItsDateFeeFlagsAndCourse) {
  Engine::TourRecord record = Support::OneEventTour("Calendar.trn", 4);
  Engine::TourEvent& event = record.events[0];
  event.month = 2;
  event.day = 29;
  event.year = 2004;
  event.entranceFee = 2500;
  event.major = true;
  event.endOfLevel = true;
  event.entered = true;
  event.format = 1;
  event.course = "Gorsebeck Heath";
  event.holes = 5;
  event.ruvuz18 = true;
  event.sponsor = 7;
  event.prizes = {1000, 500, 250};
  ASSERT_TRUE(Support::WriteTour(record));
  const Engine::TourRecord again = Support::ReadTour("Calendar.trn");
  ASSERT_EQ(again.events.size(), 1u);
  const Engine::TourEvent& read = again.events[0];
  EXPECT_EQ(
      (std::vector<int>{read.month, read.day, read.year, read.entranceFee, read.format, read.holes, read.sponsor}),
      (std::vector<int>{2, 29, 2004, 2500, 1, 5, 7}));
  EXPECT_EQ(Support::OneEventTour("Plain.trn").events[0].sponsor, Engine::TourEvent::kNoSponsor);
  EXPECT_TRUE(read.major && read.endOfLevel && read.entered && read.ruvuz18);
  EXPECT_EQ(read.course, "Gorsebeck Heath");
  EXPECT_EQ(read.Purse(), 1750);
}

TEST(TourRecordTest, EveryShippedLevelSeasonLoads) {
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  for (const char* level : {"Amateur", "Professional", "Tour", "Champion"}) {
    SCOPED_TRACE(level);
    Engine::TourRecord record;
    const std::string path = Engine::InstallPath((std::string("Data\\Career\\") + level + ".trn").c_str());
    ASSERT_TRUE(Engine::LoadTourRecord(path.c_str(), record));
    EXPECT_GE(record.events.size(), 5u);
    // The season ends with the level's final.
    EXPECT_TRUE(record.events.back().endOfLevel);
    for (const Engine::TourEvent& event : record.events) EXPECT_GE(event.month, 1);
  }
}

TEST(TourRecordTest, RankingGivesTiesOnePlaceAndALeadersTieIsASuddenDeath) {
  Engine::TourEvent event;
  event.prizes = {1000, 500, 250};
  const struct {
    const char* name;
    int score;
    int eligibility;
  } field[] = {{"A", 2, 4}, {"B", -1, 4}, {"C", 2, 4}, {"D", -5, 1}, {"E", 7, 4}};
  for (const auto& golfer : field) {
    Engine::TourEntry entry;
    entry.name = golfer.name;
    entry.score = golfer.score;
    entry.eligibility = golfer.eligibility;
    event.entries.push_back(entry);
  }
  event.RankEntries();
  // D is not in the field: it is neither ranked nor paid.
  const int places[] = {2, 1, 2, 0, 4};
  const int money[] = {500, 1000, 500, 0, 0};
  for (std::size_t i = 0; i < event.entries.size(); ++i) {
    EXPECT_EQ(event.entries[i].position, places[i]) << event.entries[i].name;
    EXPECT_EQ(event.entries[i].money, money[i]) << event.entries[i].name;
  }
  EXPECT_FALSE(event.suddenDeath);
  event.entries[0].score = -1;
  event.RankEntries();
  EXPECT_TRUE(event.suddenDeath);
}

}  // namespace
