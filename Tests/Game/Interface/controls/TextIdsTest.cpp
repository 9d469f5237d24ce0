/*
 * Checks the routines that turn game values into text or bitmap ids, and the sponsor names shown
 * to the player. Most routines depend on their argument alone and are compared with tables of
 * value and id, including values outside the listed range. The game title also depends on the
 * current game settings, so its tests boot a kernel first, and the sponsor names depend on the
 * loaded language table, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Language/Language.h"
#include "Support/RecordingMessageSink.h"
#include "controls/TextIds.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"

namespace {

using Table = std::vector<std::pair<int, int>>;

// Every listed value, then values without an entry (negative, zero, past the end).
void ExpectTable(const char* name, const std::function<int(int)>& routine, const Table& table) {
  // The message carries the routine's name and the value, since one test runs many tables and the
  // line number alone would not tell which entry failed.
  for (const auto& [value, id] : table) EXPECT_EQ(routine(value), id) << name << " (" << value << ")";
}

// The lambdas cast plain integers to the enum types, which lets the tables pass values that no
// enumerator has.
TEST(TextIdsTest, EachRoutineMapsEveryListedValueAndFallsBackForTheRest) {
  ExpectTable("TypeOfPlayTextId", [](int v) { return TypeOfPlayTextId(static_cast<TYPEOFPLAY>(v)); },
              {{2, 29703},
               {3, 29708},
               {4, 29714},
               {5, 29715},
               {6, 29716},
               {7, 29704},
               {8, 29712},
               {9, 29713},
               {10, 29709},
               {11, 29710},
               {12, 29711},
               {13, 29707},
               {14, 29705},
               {1, 29702},
               {15, 29702},
               {-1, 29702},
               {0, 29702}});
  // Values 1, 3 and 13 have descriptions of their own; the other values tried give the same ids as
  // TypeOfPlayTextId.
  ExpectTable("GameDescriptionTextId", GameDescriptionTextId,
              {{1, 29717}, {3, 29719}, {13, 29718}, {2, 29703}, {14, 29705}, {15, 29702}, {-3, 29702}});
  // 18 and 22 stand just outside the special range 19 to 21, and -19 shows that the sign is not
  // dropped.
  ExpectTable("PracticeHoleTextId", [](int v) { return PracticeHoleTextId(static_cast<PRACTICEHOLE>(v)); },
              {{19, 29630}, {20, 29631}, {21, 29632}, {18, 29633}, {22, 29633}, {-19, 29633}});
  ExpectTable("DifficultyLevelTextId", [](int v) { return DifficultyLevelTextId(static_cast<DifficultyLevel>(v)); },
              {{1, 29287}, {2, 29288}, {3, 29289}, {0, 29286}, {4, 29286}, {-1, 29286}});
  ExpectTable("TourStatusTextId", [](int v) { return TourStatusTextId(static_cast<TourStatus>(v)); },
              {{1, 29282}, {2, 29283}, {3, 29284}, {4, 29285}, {0, 29281}, {5, 29281}, {-2, 29281}});
  ExpectTable("RankTextId", [](int v) { return RankTextId(static_cast<Rank>(v)); },
              {{1, 29254}, {2, 29255}, {3, 29256}, {4, 29257}, {5, 29258}, {0, 29253}, {6, 29253}, {-1, 29253}});
  // Here the fallback is 0, no text at all, where the routines above fall back to a real text.
  ExpectTable("WindSpeedTextId", [](int v) { return WindSpeedTextId(static_cast<WINDSPEED>(v)); },
              {{1, 29751}, {2, 29752}, {3, 29753}, {4, 29754}, {5, 29755}, {0, 0}, {6, 0}, {-1, 0}});
  // The fallback equals the id of value 2, so an unknown rough length reads like the middle one.
  // Green conditions do the same with the id of value 3.
  ExpectTable("RoughLengthTextId", [](int v) { return RoughLengthTextId(static_cast<ROUGHLENGTH>(v)); },
              {{1, 29747}, {2, 29748}, {3, 29749}, {0, 29748}, {4, 29748}, {-1, 29748}});
  ExpectTable("GreenConditionTextId", [](int v) { return GreenConditionTextId(static_cast<GREENCOND>(v)); },
              {{1, 29735}, {2, 29736}, {3, 29737}, {4, 29738}, {5, 29739}, {0, 29737}, {6, 29737}, {-1, 29737}});
  ExpectTable("ScenarioFinishTextId", [](int v) { return ScenarioFinishTextId(static_cast<WT_PRIZETYPES>(v)); },
              {{0, 31612}, {1, 31613}, {2, 31614}, {3, 31615}, {-1, 31615}});
  // The ids do not run in the order of the values, so they cannot be had by adding the value to a
  // base id.
  ExpectTable("AttributeTypeTextId", [](int v) { return AttributeTypeTextId(static_cast<AttributeType>(v)); },
              {{0, 31816}, {1, 31815}, {2, 31814}, {3, 31817}, {4, 31818}, {5, 0}, {-1, 0}});
  // Lessons 1 to 7 and 9 to 11 follow 31487 + value, for example 31497 for 10. Lesson 8 and those
  // from 12 on lie in a second block where the ids go up by two, with lesson 8 between 17 and 18.
  ExpectTable("LessonTypeTextId", [](int v) { return LessonTypeTextId(static_cast<LESSONTYPE>(v)); },
              {{1, 31488},  {2, 31489},  {3, 31490},  {4, 31491},  {5, 31492},  {6, 31493},  {7, 31494},
               {8, 31924},  {9, 31496},  {10, 31497}, {11, 31498}, {12, 31912}, {13, 31914}, {14, 31916},
               {15, 31918}, {16, 31920}, {17, 31922}, {18, 31926}, {19, 31928}, {20, 31930}, {21, 31932},
               {22, 31934}, {23, 31936}, {0, 0},      {24, 0},     {-8, 0}});
  // Two different misses: 8 and 12 give 0, no bitmap, while numbers without an entry, such as 5 or
  // 22, give 2949.
  ExpectTable("SponsorLogoBitmapId", [](int v) { return SponsorLogoBitmapId(static_cast<short>(v)); },
              {{0, 2950},  {1, 2951},  {2, 2952}, {3, 2953},  {4, 2954},  {7, 2955},  {8, 0},     {9, 2957},
               {10, 2958}, {11, 2959}, {12, 0},   {13, 2960}, {14, 2961}, {15, 2962}, {17, 2966}, {18, 2963},
               {19, 2964}, {21, 2965}, {5, 2949}, {6, 2949},  {16, 2949}, {20, 2949}, {22, 2949}, {-1, 2949}});
}

class GameTitleTest : public ::testing::Test {
 protected:
  // The process-wide state is cleared before the kernel boots, so settings left by an earlier test
  // cannot choose the title.
  GameTitleTest() {
    Engine::ResetProcessState();
    booted = std::make_unique<Support::BootedKernel>();
  }
  // The kernel goes first and the state is reset after it, so its destruction still finds the
  // state it was booted with.
  ~GameTitleTest() override {
    booted.reset();
    Engine::ResetProcessState();
  }
  std::unique_ptr<Support::BootedKernel> booted;
};

TEST_F(GameTitleTest, TheKindOfGameComesBeforeTheTypeOfPlay) {
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  // In a local game the type of play decides. Each id is 340 above the one from TypeOfPlayTextId,
  // for example 29704 and 30044 for value 7.
  settings.GameType(PLAYGOLF_LOCAL);
  ExpectTable("GameTypeTitleTextId", [](int v) { return GameTypeTitleTextId(static_cast<TYPEOFPLAY>(v)); },
              {{2, 30043},
               {3, 30048},
               {4, 30054},
               {5, 30055},
               {6, 30056},
               {7, 30044},
               {8, 30052},
               {9, 30053},
               {10, 30049},
               {11, 30050},
               {12, 30051},
               {13, 30047},
               {14, 30045},
               {1, 30042},
               {15, 30042},
               {-1, 30042}});

  // The type of play stays at skins from here on, so a change of title comes from the kind of game
  // or the tour name.
  settings.GameType(PLAYGOLF_SEASON);
  settings.TourName("");
  EXPECT_EQ(GameTypeTitleTextId(TYPEOFPLAY_SKINS), 30044);  // no tour: not a season game
  settings.TourName("Spring Tour");
  EXPECT_EQ(GameTypeTitleTextId(TYPEOFPLAY_SKINS), 30040);
  // The tour name is still set, but it counts for a season game alone.
  settings.GameType(PLAYGOLF_PRACTICE);
  EXPECT_EQ(GameTypeTitleTextId(TYPEOFPLAY_SKINS), 30041);
  settings.GameType(PLAYGOLF_SHOT_LESSONS);
  EXPECT_EQ(GameTypeTitleTextId(TYPEOFPLAY_SKINS), 30030);
}

class SponsorNameTest : public ::testing::Test {
 protected:
  // The language table is shared by the whole process; resetting it on both sides keeps one test's
  // sponsor text out of the next.
  SponsorNameTest() { Language::Reset(); }
  ~SponsorNameTest() override { Language::Reset(); }
};

// 12 lies inside the range 0 to 22 and still gives the default text. The names of 0 and 22 do not
// come from the table, which holds just the entry 24090.
TEST_F(SponsorNameTest, NoSponsorAndIdsOutOfRangeGiveTheDefaultText) {
  ASSERT_TRUE(Language::LoadTextTableFromText("24090\tNo Sponsor\n", "test").ok());
  for (short id : {12, -1, 23, 300})
    EXPECT_STREQ(GetSponsorDisplayName(id).GetString(), "No Sponsor") << "sponsor " << id;
  EXPECT_STREQ(GetSponsorDisplayName(0).GetString(), "Fairlight");
  EXPECT_STREQ(GetSponsorDisplayName(22).GetString(), "Ravensworth");
}

// In the Windows-1252 code page 0xA6 is the broken bar and 0x99 the trademark sign. Id 23 is out
// of range, so the text loaded here passes through the replacement, and the second bar must
// survive.
TEST_F(SponsorNameTest, OnlyTheFirstBrokenBarBecomesTheTrademarkSign) {
  ASSERT_TRUE(Language::LoadTextTableFromText("24090\tAce\xA6 Balls\xA6\n", "test").ok());
  EXPECT_EQ(std::string(GetSponsorDisplayName(23).GetString()), "Ace\x99 Balls\xA6");
}

}  // namespace
