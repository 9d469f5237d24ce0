#include "round/ShotLessonLevelShell.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "model/Commands/GameCommand.h"
#include "model/Course.h"
#include "model/Position.h"

namespace {

using Starts = ShotLessonLevelShell::LessonStarts;
using Try = ShotLessonLevelShell::LessonTry;

// The holes a lesson plays, with their spots.
struct Played {
  int hole;
  float x;
  float z;
  bool operator==(const Played&) const = default;
};
std::vector<Played> PlayedOf(const Starts& starts) {
  std::vector<Played> played;
  for (int i = 0; i < ShotLessonLevelShell::kHoles; ++i)
    if (!starts.skipped[static_cast<std::size_t>(i)])
      played.push_back({i + 1, starts.x[static_cast<std::size_t>(i)], starts.z[static_cast<std::size_t>(i)]});
  return played;
}

TEST(ShotLessonStartsTest, TheIniFileGivesTheLessonsSectionsAndIgnoresHolesOutOfRange) {
  const std::string ini = Support::MakeTempFolder("lesson-ini") + "/LessonPositions.ini";
  std::ofstream(ini) << "[5]\nHOLE=3\nX=100\nZ=200\n"
                        "[11]\nHOLE=4\nX=7\nZ=8\n[2]\nHOLE=2\nX=1\nZ=2\n[3]\nX=5\nZ=6\n"
                        "[7]\nHOLE=19\nX=1\nZ=1\n[8]\nHOLE=0\nX=1\nZ=1\n[9]\nHOLE=-3\n";
  struct Row {
    int lesson;
    std::vector<Played> played;
  };
  const Row rows[] = {
      {5, {{3, 100, 200}}},
      // Lessons 1 and 11 also play sections 2 and 3; section 3 has no HOLE: hole 1.
      {11, {{1, 5, 6}, {2, 1, 2}, {4, 7, 8}}},
      {1, {{1, 5, 6}, {2, 1, 2}}},
      // A section that is missing reads as hole 1 from its tee.
      {6, {{1, 0, 0}}},
      {7, {}},
      {8, {}},
      {9, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(PlayedOf(ShotLessonLevelShell::LessonStartsOf(row.lesson, ini)), row.played) << row.lesson;
}

TEST(ShotLessonStartsTest, WithoutTheIniFileTheBuiltInTableHolds) {
  const std::string missing = Support::MakeTempFolder("lesson-none") + "/LessonPositions.ini";
  struct Row {
    int lesson;
    std::vector<Played> played;
  };
  const Row rows[] = {
      {5, {{1, 6988, 7125}}},
      {1, {{16, 0, 0}, {17, 7077, 6831}, {18, 6576, 6413}}},
      {12, {{3, 0, 0}}},
      {23, {{10, 0, 0}}},
      // Lesson 10 skips every hole, and so does a lesson outside the table.
      {10, {}},
      {24, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlayedOf(ShotLessonLevelShell::LessonStartsOf(row.lesson, missing)), row.played) << row.lesson;
}

TEST(ShotLessonResultsTest, EachLessonsTestWithItsStrictBoundaries) {
  constexpr float kYard = 36.0f, kFoot = 12.0f;
  struct Row {
    int lesson;
    Try shot;
    bool passed;
  };
  const Row rows[] = {
      {1, {200 * kYard, LIE_FAIRWAY, 0}, false},
      {1, {200 * kYard + 1, LIE_FAIRWAY, 0}, true},
      {1, {250 * kYard, LIE_ROUGH, 0}, false},
      {10, {201 * kYard, LIE_FAIRWAY, 0}, true},
      {2, {0, LIE_GREEN, 9999}, true},
      {2, {0, LIE_FRINGE, 10}, false},
      {3, {0, LIE_IN_THE_HOLE, 0}, true},
      {15, {0, LIE_GREEN, 1}, false},
      {4, {0, LIE_GREEN, 60}, false},
      {4, {0, LIE_GREEN, 59}, true},
      {4, {0, LIE_FAIRWAY, 10}, false},
      {5, {0, LIE_FAIRWAY, 99999}, true},
      {6, {0, LIE_GREEN, 99999}, true},
      {8, {0, LIE_GREEN, 15 * kFoot - 1}, true},
      {8, {0, LIE_GREEN, 15 * kFoot}, false},
      {9, {270 * kYard + 1, LIE_GREEN, 0}, true},
      {9, {270 * kYard + 1, LIE_FAIRWAY, 0}, true},
      {9, {270 * kYard, LIE_FAIRWAY, 0}, false},
      {12, {256 * kYard, LIE_FRINGE, 0}, true},
      {12, {255 * kYard, LIE_FRINGE, 0}, false},
      {13, {0, LIE_GREEN, 23}, true},
      {13, {0, LIE_GREEN, 24}, false},
      {14, {0, LIE_GREEN, 99999}, true},
      {14, {0, LIE_FAIRWAY, 630 * kFoot - 1}, true},
      {14, {0, LIE_FAIRWAY, 630 * kFoot}, false},
      {16, {0, LIE_GREEN, 299}, true},
      {16, {0, LIE_GREEN, 300}, false},
      {17, {0, LIE_GREEN, 59}, true},
      {22, {0, LIE_GREEN, 60}, false},
      {19, {0, LIE_GREEN, 119}, true},
      {19, {0, LIE_GREEN, 120}, false},
      {20, {321 * kYard, LIE_GREEN, 0}, true},
      {20, {320 * kYard, LIE_GREEN, 0}, false},
      {21, {0, LIE_GREEN, 47}, true},
      {21, {0, LIE_GREEN, 48}, false},
      {23, {301 * kYard, LIE_GREEN, 0}, true},
      {23, {301 * kYard, LIE_FAIRWAY, 0}, false},
      {23, {300 * kYard, LIE_GREEN, 0}, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ShotLessonLevelShell::IsLessonPassed(row.lesson, row.shot), row.passed)
        << row.lesson << " carry " << row.shot.carry << " lie " << row.shot.lie << " pin " << row.shot.pinDistance;
}

TEST(ShotLessonResultsTest, AnyOtherLessonTossesTheSeededCoin) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SetRandomSeed(seed);
    const bool expected = random(2) != 0;
    SetRandomSeed(seed);
    EXPECT_EQ(ShotLessonLevelShell::IsLessonPassed(0, Try{}), expected) << seed;
  }
}

TEST(ShotLessonLinesTest, TheTutorsLinesByLessonAndDraw) {
  struct Intro {
    int lesson;
    const char* file;
  };
  for (const Intro& row : {Intro{1, "RK01_01.mp3"}, Intro{11, "RK01_01.mp3"}, Intro{2, "RK113Edit.mp3"},
                           Intro{9, "ZRU_RK128.mp3"}, Intro{10, ""}, Intro{0, ""}, Intro{24, ""},
                           Intro{17, "RK154Edit2.mp3"}, Intro{18, "RK154Edit2.mp3"}, Intro{23, "F_ZRU_RK175.mp3"}})
    EXPECT_STREQ(ShotLessonLevelShell::IntroductionLine(row.lesson), row.file) << row.lesson;

  const char* const ofThree[] = {"RK01_07.mp3", "RK05_03.mp3", "RK08_03.mp3"};
  const char* const ofFour[] = {"RK13_02.mp3", "RK13_03.mp3", "RK13_04.mp3", "RK13_06.mp3"};
  const char* const failures[] = {"RK01_08.mp3", "RK02_05.mp3", "RK03_06.mp3", "RK05_04.mp3",
                                  "RK08_04.mp3", "RK10_03.mp3", "RK13_05.mp3"};
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SetRandomSeed(seed);
    const int three = random(3);
    SetRandomSeed(seed);
    const int four = random(4);
    SetRandomSeed(seed);
    const int seven = random(7);
    for (int lesson : {2, 11}) {
      SetRandomSeed(seed);
      EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(lesson), ofThree[three]) << lesson << " " << seed;
    }
    for (int lesson : {3, 9, 23}) {
      SetRandomSeed(seed);
      EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(lesson), ofFour[four]) << lesson << " " << seed;
    }
    SetRandomSeed(seed);
    EXPECT_STREQ(ShotLessonLevelShell::FailureLine(), failures[seven]) << seed;
  }
  // Lesson 1 has no line of the four or three.
  EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(1), "");
}

class ShotLessonLevelTest : public RoundShellTest {
 protected:
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
};

TEST_F(ShotLessonLevelTest, EveryShippedSpotLiesOnTheHeathAwayFromWaterAndOutOfBounds) {
  LoadHeath();
  const CCourse& heath = *booted.kernel.CourseManager()->GetCourse(-1);
  const std::string ini = std::string(QUILLON_BUILD_DIR) + "/LessonPositions.ini";
  for (int lesson = 1; lesson <= 23; ++lesson) {
    for (const Played& played : PlayedOf(ShotLessonLevelShell::LessonStartsOf(lesson, ini))) {
      EXPECT_LE(played.hole, heath.GetNumHoles()) << lesson;
      if (played.x == 0.0f && played.z == 0.0f) continue;
      EXPECT_TRUE(heath.IsOverTerrain(played.x, played.z)) << lesson;
      EXPECT_EQ(heath.GetTerrainLie(played.x, played.z) & (LIE_OUT_OF_BOUNDS | LIE_WATER), 0u) << lesson;
    }
  }
}

TEST_F(ShotLessonLevelTest, ALoadedLessonStartsEveryGameAtTheLessonsSpot) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(16));
  Settings().CareerLessonType(static_cast<LESSONTYPE>(5));
  CPlayer* ann = Select("Ann", 0);
  Select("Bea", 1);
  auto* level = AddLevel<ShotLessonLevelShell>();
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
  // The shipped file starts lesson 5 on hole 4, short of its fairway.
  ASSERT_EQ(level->GetGames().size(), 2u);
  for (GameShell* shell : level->GetGames()) {
    CGameCommand game(shell->GetGameId());
    ASSERT_TRUE(game.StartHole());
    EXPECT_EQ(game.GetHoleNumber(), 4);
  }
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, 3600.0f);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->z, 8100.0f);
  EXPECT_FALSE(ann->GetBallPosition()->OnTeeBox());

  // The level's end clears the lesson.
  session->RemoveChild(level);
  EXPECT_EQ(static_cast<int>(Settings().CareerLessonType()), 0);
}

}  // namespace
