/*
 * Checks the tour record from its text file to its results. The first tests load, refuse and save
 * files, using one good text that the refusal cases spoil in a single place. The later ones build
 * events in memory with FieldOf and follow the order of play: the cut takes golfers out of the
 * field, the remaining rounds are simulated, ranking sets places, money and the sudden-death flag,
 * and a play-off settles a tied lead. Eligibility links these steps, since golfers outside the
 * field are neither ranked nor paid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/KernelSound.h"
#include "Engine/TourRecord.h"
#include "Engine/TourRules.h"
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

// The refusal cases below search this text for fragments and replace the first match, so a change
// to its wording or order can make them miss or hit the wrong event.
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
  // The first event has no Description line, which is accepted and gives an empty text.
  EXPECT_TRUE(record.events[0].description.empty());
  EXPECT_EQ(summer.rounds, 2);
  EXPECT_EQ(summer.typeOfPlay, 2);
  EXPECT_EQ(summer.prizes, (std::vector<int>{9000, 4000}));
  ASSERT_EQ(summer.entries.size(), 2u);
  // The name is the rest of the line, commas and all.
  EXPECT_EQ(summer.entries[0].name, "Pat, the Younger");
  // A player line holds the eligibility first, the score fourth and the name last, so
  // "4,0,0,-3,Pat, the Younger" gives -3.
  EXPECT_EQ(summer.entries[0].score, -3);
  EXPECT_EQ(summer.entries[1].eligibility, 1);

  // Saving goes to the record's own path, so a new path makes the second load read what was
  // written and not the original file.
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
  // Fragments are chosen so that their first match is the intended one. "CurrentRound=1" alone
  // would hit the first event, so the next line, TypeOfPlay=2, is included to reach the second.
  // The number in Strokes1 ties that line to Player1.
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
    // Without this check, a fragment that no longer occurs would leave the good text in place and
    // hide why the case fails.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    ASSERT_TRUE(Support::WriteTextFile(HostFile("Bad.trn"), text));
    Engine::TourRecord record;
    // The good text has 1 here, so a loader that stored values before refusing the file would
    // overwrite the 3.
    record.currentEvent = 3;
    // The loader reports its reason on stderr, where both the file name and the faulty section or
    // key must appear.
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
  // The 29th of February exists in 2004, a leap year, so the day check has to take the year into
  // account.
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
  // InstallPath has to lead to the season files in the build folder, so the install variable is
  // set before the first path is made.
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
  // The lowest score leads. D has the lowest of all but an eligibility of 1, which keeps it out of
  // the ranking.
  for (const auto& golfer : field) {
    Engine::TourEntry entry;
    entry.name = golfer.name;
    entry.score = golfer.score;
    entry.eligibility = golfer.eligibility;
    event.entries.push_back(entry);
  }
  event.RankEntries();
  // D is not in the field: it is neither ranked nor paid. A and C tied for 2nd share the 2nd and
  // 3rd prizes (each once took the whole 2nd prize, paying 250 more than the purse).
  const int places[] = {2, 1, 2, 0, 4};
  // A and C fill places 2 and 3 and get (500 + 250) / 2 = 375 each. The next place is then 4,
  // which is past the three prizes, so E gets nothing.
  const int money[] = {375, 1000, 375, 0, 0};
  for (std::size_t i = 0; i < event.entries.size(); ++i) {
    EXPECT_EQ(event.entries[i].position, places[i]) << event.entries[i].name;
    EXPECT_EQ(event.entries[i].money, money[i]) << event.entries[i].name;
  }
  EXPECT_FALSE(event.suddenDeath);
  // A now ties B at -1 for the lead. D's -5 still does not count, and ranking again has to set the
  // flag afresh.
  event.entries[0].score = -1;
  event.RankEntries();
  EXPECT_TRUE(event.suddenDeath);
}

// A field of `scores.size()` golfers "G0", "G1" ... with those scores, all in the field.
Engine::TourEvent FieldOf(const std::vector<int>& scores, int cutRule, int rounds = 4) {
  Engine::TourEvent event;
  event.rounds = rounds;
  event.cutRule = cutRule;
  for (std::size_t i = 0; i < scores.size(); ++i)
    event.entries.emplace_back(Engine::TourEntry::kEligible, 0, 0, scores[i], "G" + std::to_string(i));
  return event;
}

// The holes a round of an event plays, which decide the awards of a full round, follow its hole
// selection as the calendar sets the round's holes; every hole is the course's.
TEST(TourRecordTest, ARoundPlaysTheHolesOfItsSelection) {
  const struct {
    int holes;
    int typeOfPlay;
    int courseHoles;
    int expected;
  } rows[] = {{1, 1, 18, 9}, {2, 1, 18, 9},  {3, 1, 18, 18}, {4, 1, 18, 72}, {5, 1, 18, 3}, {6, 1, 18, 1},
              {7, 1, 18, 6}, {0, 1, 18, 18}, {0, 1, 9, 9},   {0, 1, 0, 18},  {3, 13, 18, 9}};
  // Selections 1 to 7 give a fixed number of holes, while 0 takes the course's own number, or 18
  // when that is 0. Type of play 13 overrides the selection: 3 would give 18 holes, but the last
  // row expects 9.
  for (const auto& row : rows) {
    Engine::TourEvent event;
    event.holes = row.holes;
    event.typeOfPlay = row.typeOfPlay;
    EXPECT_EQ(event.HolesARound(row.courseHoles), row.expected)
        << row.holes << " " << row.typeOfPlay << " " << row.courseHoles;
  }
}

// An event left tied for its lead with every round played waits for its play-off; completed,
// given up, or with a round still to play, it does not.
TEST(TourRecordTest, OnlyAPlayedEventTiedForItsLeadAwaitsItsPlayoff) {
  Engine::TourEvent event = FieldOf({-3, -3, 1}, 0, 1);
  event.currentRound = 1;
  // Ranking must come first, because it finds the tie at -3 and sets the sudden-death flag.
  event.RankEntries();
  EXPECT_TRUE(Engine::AwaitsUnfinishedPlayoff(event));
  EXPECT_EQ(Engine::SuddenDeathLeaders(event), (std::vector<std::string>{"G0", "G1"}));
  // The three copies each break one condition and keep the tie. In the last, two rounds with one
  // played leave a round to go.
  Engine::TourEvent completed = event;
  completed.completed = true;
  Engine::TourEvent abandoned = event;
  abandoned.aborted = true;
  Engine::TourEvent going = event;
  going.rounds = 2;
  for (const Engine::TourEvent& other : {completed, abandoned, going})
    EXPECT_FALSE(Engine::AwaitsUnfinishedPlayoff(other));
  // Decided unseen: one of the sides wins, the rest share the places after.
  const std::vector<std::string> won = Engine::SimulateSuddenDeath(event, {{"G0"}, {"G1"}});
  // Either side may win, so the checks below look entries up by the returned name and expect the
  // other golfer in place 2.
  ASSERT_EQ(won.size(), 1u);
  EXPECT_FALSE(event.suddenDeath);
  EXPECT_EQ(event.FindEntry(won[0].c_str())->position, 1);
  EXPECT_EQ(event.FindEntry(won[0] == "G0" ? "G1" : "G0")->position, 2);
  // With no sides there is nobody to choose from, and the list of winners is empty.
  EXPECT_TRUE(Engine::SimulateSuddenDeath(event, {}).empty());
}

TEST(TourRecordTest, TiedGolfersShareThePrizesOfThePlacesTheyFillAndNeverExceedThePurse) {
  // Tied golfers add up the prizes of the places they fill and divide by their number, dropping
  // the remainder. Three tied for 1st share 1000 + 500 + 250 = 1750 and get 583 each, which leaves
  // 1 unpaid. Places without a prize add 0, so two tied across the last paid place halve 251 into
  // 125 each.
  const struct {
    const char* what;
    std::vector<int> prizes;
    std::vector<int> scores;
    std::vector<int> money;
  } cases[] = {
      {"no tie", {1000, 500, 250}, {1, 2, 3, 4}, {1000, 500, 250, 0}},
      {"two tied for 2nd", {1000, 500, 250}, {1, 2, 2, 4}, {1000, 375, 375, 0}},
      {"three tied for 1st, rounded down", {1000, 500, 250}, {0, 0, 0, 4}, {583, 583, 583, 0}},
      {"a tie across the last paid place", {1000, 500, 251}, {1, 2, 3, 3}, {1000, 500, 125, 125}},
      {"a tie wholly past the paid places", {1000}, {1, 2, 2}, {1000, 0, 0}},
      {"the whole field tied", {700, 200}, {5, 5}, {450, 450}},
  };
  for (const auto& c : cases) {
    Engine::TourEvent event = FieldOf(c.scores, 0);
    event.prizes = c.prizes;
    event.RankEntries();
    std::vector<int> money;
    long long paid = 0;
    for (const Engine::TourEntry& entry : event.entries) {
      money.push_back(entry.money);
      paid += entry.money;
    }
    EXPECT_EQ(money, c.money) << c.what;
    // The total may fall short of the purse through rounding, so it is checked as an upper limit.
    EXPECT_LE(paid, event.Purse()) << c.what;
  }
}

// Lists the values in entry order, which lets the cases compare by position: the cut marks golfers
// and does not move them.
std::vector<int> Eligibilities(const Engine::TourEvent& event) {
  std::vector<int> out;
  for (const Engine::TourEntry& entry : event.entries) out.push_back(entry.eligibility);
  return out;
}

TEST(TourRecordTest, TheCutKeepsTheLeadingShareOfTheFieldRoundedUpAndItsTies) {
  constexpr int in = Engine::TourEntry::kEligible;
  constexpr int cut = Engine::TourEntry::kMissedCut;
  constexpr int out = Engine::TourEntry::kWithdrawn;
  const struct {
    const char* what;
    std::vector<int> scores;
    int rule;
    std::vector<int> eligibility;
  } cases[] = {
      {"rule 0 keeps everyone", {3, -2, 9, 0, 5}, 0, {in, in, in, in, in}},
      {"70 per cent of five keeps four", {3, -2, 9, 0, 5}, 1, {in, in, cut, in, in}},
      {"half of five keeps three", {3, -2, 9, 0, 5}, 2, {in, in, cut, in, cut}},
      {"30 per cent of five keeps two", {3, -2, 9, 0, 5}, 3, {cut, in, cut, in, cut}},
      {"a tie for the last place kept plays on", {3, -2, 9, 0, 3}, 3, {cut, in, cut, in, cut}},
      {"a tie at the line keeps both", {1, -2, 9, 1, 5}, 2, {in, in, cut, in, cut}},
      {"one golfer always plays on", {4}, 3, {in}},
  };
  // The number kept is rounded up: of five golfers, 70 per cent is 3.5 and keeps 4, half is 2.5
  // and keeps 3, and 30 per cent is 1.5 and keeps 2. One golfer at 30 per cent still gives 1, so
  // the field never empties.
  for (const auto& c : cases) {
    Engine::TourEvent event = FieldOf(c.scores, c.rule);
    event.ApplyCut();
    EXPECT_EQ(Eligibilities(event), c.eligibility) << c.what;
  }
  // A golfer already out of the field neither counts nor comes back.
  Engine::TourEvent event = FieldOf({0, 1, 2, 3}, 2);
  event.entries[0].eligibility = out;
  // Three golfers are left to count, and half of them rounds up to 2, so scores 1 and 2 stay.
  // Counting the withdrawn golfer as well would keep only scores 0 and 1. The result is the number
  // newly cut.
  EXPECT_EQ(event.ApplyCut(), 1);
  EXPECT_EQ(Eligibilities(event), (std::vector<int>{out, in, in, cut}));
}

TEST(TourRecordTest, TheCutRoundIsTheMiddleOne) {
  // The round is half the number of rounds, rounded down, so a single-round event gives 0 and
  // three rounds give 1. The entries play no part, hence the empty field.
  const int cutRounds[] = {0, 1, 1, 2};
  for (int rounds = 1; rounds <= 4; ++rounds)
    EXPECT_EQ(FieldOf({}, 1, rounds).CutRound(), cutRounds[rounds - 1]) << rounds << " rounds";
}

// The career golfer missed the cut after round 2 of four: the field plays rounds 3 and 4 out
// near its own form, and the event ends ranked and paid, the cut golfers last and unpaid.
TEST(TourRecordTest, TheFieldPlaysTheRestOfAnEventOutNearItsOwnRounds) {
  // The rounds are drawn at random, so a fixed seed makes the test repeatable.
  SetRandomSeed(7);
  Engine::TourEvent event = FieldOf({-4, 0, 2, 6, 10}, 2);
  event.prizes = {1000, 600, 400, 300, 200};
  event.currentRound = 2;
  // These agree with the scores above at par 72: 70 + 70 - 144 = -4 and 77 + 77 - 144 = 10. Both
  // rounds of a golfer are equal, so the first can stand for the usual round below.
  const int strokes[][2] = {{70, 70}, {72, 72}, {73, 73}, {75, 75}, {77, 77}};
  for (std::size_t i = 0; i < event.entries.size(); ++i) event.entries[i].strokes = {strokes[i][0], strokes[i][1]};
  // The cut has to come before the simulation, which plays on only with those still in the field.
  // Rule 2 keeps three of five.
  event.ApplyCut();
  ASSERT_EQ(Eligibilities(event)[4], Engine::TourEntry::kMissedCut);

  EXPECT_EQ(Engine::PlayRemainingRounds(event), 2);
  EXPECT_TRUE(event.AllRoundsPlayed());
  EXPECT_EQ(Engine::PlayRemainingRounds(event), 0) << "nothing is left to play";
  const int starts[] = {-4, 0, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    const Engine::TourEntry& entry = event.entries[i];
    ASSERT_EQ(entry.strokes.size(), 4u) << entry.name;
    // Each simulated round lies within three strokes of the golfer's usual round, and the
    // score moves with the strokes (par 72 each round).
    for (int round = 2; round < 4; ++round) {
      EXPECT_LE(std::abs(entry.strokes[static_cast<std::size_t>(round)] - strokes[i][0]), 3) << entry.name;
    }
    // Only the two new rounds may move the score: 71 and 74 strokes, for example, would add 1.
    EXPECT_EQ(entry.score - starts[i], entry.strokes[2] + entry.strokes[3] - 144) << entry.name;
    EXPECT_GE(entry.position, 1) << entry.name;
    // This holds only without ties, since tied golfers would share their prizes. Another seed
    // could bring a tie and fail here.
    EXPECT_EQ(entry.money, event.prizes[static_cast<std::size_t>(entry.position - 1)]) << entry.name;
  }
  // There are prizes for places 4 and 5, yet the golfers who missed the cut must not receive them.
  for (std::size_t i = 3; i < 5; ++i) {
    EXPECT_EQ(event.entries[i].strokes.size(), 2u) << "the cut golfer played two rounds";
    EXPECT_EQ(event.entries[i].position, 0);
    EXPECT_EQ(event.entries[i].money, 0);
  }
}

}  // namespace
