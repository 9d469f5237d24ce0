#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Utils/GuidText.h"
#include "model/Commands/ErrorCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"

namespace {

using Support::kGorsebeck;
using Support::kWrenfold;

// Yards between two points of the loaded course, which measures in inches.
float Distance(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z) / 36.0f; }

float LineLength(const CourseData::HoleRecord& hole) {
  float length = 0;
  for (int i = 0; i + 1 < hole.linePoints; ++i) length += Distance(hole.line[i], hole.line[i + 1]);
  return length;
}

// The lie of the grid sample nearest a point.
DWORD LieAt(const CCourse& course, const APosition& p) { return course.GetTerrainLie(p.x, p.z); }

// Loads a course the build made through the catalogue, as the player's pick would.
CCourse* LoadShipped(Support::BootedKernel& booted, const char* stem, const char* guidText, const char* name) {
  EXPECT_TRUE(Support::InstallBuiltCourse(QUILLON_BUILD_DIR "/Courses", stem));
  CCourseManager& catalogue = *booted.kernel.CourseManager();
  catalogue.FindAllCourses(false, true);
  GUID guid;
  EXPECT_TRUE(Utils::ParseGuid(guidText, guid));
  CourseInfoC* info = catalogue.GetCourseInfo(guid);
  if (!info) {
    ADD_FAILURE() << stem << " is not in the catalogue";
    return nullptr;
  }
  EXPECT_STREQ(info->GetName(), name);
  EXPECT_TRUE(info->InHouseCourse());
  EXPECT_FALSE(info->IsCompositeCourse());
  EXPECT_TRUE(CErrorCommand().IsCourseInfoValid(info, CCourseManager::kCoursesKey, "Filename"));
  CourseData::CourseFileResult result;
  CCourse* course = catalogue.LoadCourse(guid, &result);
  EXPECT_NE(course, nullptr) << result.detail;
  EXPECT_NE(CTerrainMesh::GetTerrainMesh(), nullptr);
  return course;
}

// Each hole is playable: a length for its par, tees on the tee box, a line
// that ends on the green with the pins on it.
void ExpectPlayableHoles(const CCourse& course) {
  for (int i = 0; i < course.GetNumHoles(); ++i) {
    const CourseData::HoleRecord& hole = *course.GetHoleInfo(i);
    SCOPED_TRACE("hole " + std::to_string(i + 1));
    EXPECT_EQ(hole.pinCount, 4);
    // Its length suits its par.
    const float length = LineLength(hole);
    EXPECT_TRUE(hole.par == 3 ? length < 250 : hole.par == 4 ? length >= 250 && length < 470 : length >= 470) << length;
    // The tees stand on the tee box, 5 yards apart from the back, the middle one where the line starts.
    EXPECT_FLOAT_EQ(Distance(hole.tees[2], hole.line[0]), 0.0f);
    for (int t = 0; t < CourseData::kTeeSets; ++t) {
      EXPECT_EQ(LieAt(course, hole.tees[t]), static_cast<DWORD>(LIE_TEE_BOX)) << t;
      EXPECT_NEAR(hole.tees[t].y, course.GetTerrainHeight(hole.tees[t].x, hole.tees[t].z), 0.5f * 36) << t;
      if (t) {
        EXPECT_NEAR(Distance(hole.tees[t - 1], hole.tees[t]), 5.0f, 0.01f) << t;
      }
    }
    // The line ends on the green, and the pins are on it, at the ground's height.
    const APosition& green = hole.line[hole.linePoints - 1];
    EXPECT_EQ(LieAt(course, green), static_cast<DWORD>(LIE_GREEN));
    for (int p = 0; p < hole.pinCount; ++p) {
      EXPECT_TRUE(LieAt(course, hole.pins[p]) & (LIE_GREEN | LIE_FRINGE)) << p;
      EXPECT_NEAR(hole.pins[p].y, course.GetTerrainHeight(hole.pins[p].x, hole.pins[p].z), 0.01f * 36) << p;
      EXPECT_LT(Distance(hole.pins[p], green), 14.0f) << p;
    }
  }
}

TEST(ShippedCourseTest, GorsebeckHeathLoadsThroughTheCatalogueWithItsHolesParsAndPositions) {
  Support::BootedKernel booted;
  CCourse* course = LoadShipped(booted, "Gorsebeck", kGorsebeck, "Gorsebeck Heath");
  ASSERT_NE(course, nullptr);
  ASSERT_EQ(course->GetNumHoles(), 18);
  const int pars[] = {4, 3, 5, 4, 3, 3, 5, 3, 4, 4, 3, 5, 4, 3, 4, 3, 4, 5};
  const int handicaps[] = {2, 4, 1, 3};
  std::set<int> strokeIndexes;
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(course->GetHoleInfo(i)->par, pars[i]) << i;
    if (i < 4) EXPECT_EQ(course->GetHoleInfo(i)->handicap, handicaps[i]) << i;
    strokeIndexes.insert(course->GetHoleInfo(i)->handicap);
  }
  EXPECT_EQ(strokeIndexes.size(), 18u);
  EXPECT_EQ(*strokeIndexes.begin(), 1);
  EXPECT_EQ(*strokeIndexes.rbegin(), 18);
  ExpectPlayableHoles(*course);
  EXPECT_EQ(course->GetCoursePar(), 69);

  // Every kind of ground is somewhere on the course.
  std::set<DWORD> lies;
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column)
      lies.insert(course->GetTerrainAttributes(static_cast<unsigned short>(column), static_cast<unsigned short>(row)));
  for (DWORD lie : {LIE_ROUGH, LIE_FAIRWAY, LIE_FRINGE, LIE_GREEN, LIE_TEE_BOX, LIE_BUNKER, LIE_OUT_OF_BOUNDS})
    EXPECT_EQ(lies.count(lie), 1u) << lie;
  EXPECT_EQ(lies.count(LIE_WATER | LIE_HAZARD | LIE_DROP_ALLOWED), 1u);
  EXPECT_EQ(lies.count(0), 1u);  // the cart path: plain ground
}

TEST(ShippedCourseTest, WrenfoldLinksHasEighteenPlayableHolesOfParSeventyTwo) {
  Support::BootedKernel booted;
  CCourse* course = LoadShipped(booted, "Wrenfold", kWrenfold, "Wrenfold Links");
  ASSERT_NE(course, nullptr);
  ASSERT_EQ(course->GetNumHoles(), 18);
  ExpectPlayableHoles(*course);
  EXPECT_EQ(course->GetCoursePar(), 72);
  // Every stroke index once.
  std::set<int> handicaps;
  for (int i = 0; i < 18; ++i) handicaps.insert(course->GetHoleInfo(i)->handicap);
  EXPECT_EQ(handicaps.size(), 18u);
  EXPECT_EQ(*handicaps.begin(), 1);
  EXPECT_EQ(*handicaps.rbegin(), 18);
}

}  // namespace
