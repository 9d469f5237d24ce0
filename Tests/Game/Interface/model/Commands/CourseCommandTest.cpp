// The kernel's answers about the loaded course for a golfer's own composite course: the holes of
// its slots and where they come from, their pars and lengths, the prestige those give, putting
// another hole into a slot and keeping it in the course's file, and letting the course go.
#include <gtest/gtest.h>

#include <string>

#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/CourseCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"

namespace {

const GUID kHeath = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
const GUID kFull = CGUIDUtils::GUIDFromString("{22222222-2222-3333-4444-555555555555}");
const GUID kHalf = CGUIDUtils::GUIDFromString("{33333333-2222-3333-4444-555555555555}");
const GUID kLinks = CGUIDUtils::GUIDFromString("{ABCDEF01-2345-6789-ABCD-EF0123456789}");
const GUID kNowhere = CGUIDUtils::GUIDFromString("{DEADBEEF-0000-0000-0000-000000000001}");

class CourseCommandTest : public ::testing::Test {
 protected:
  CourseCommandTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
    EXPECT_TRUE(Support::InstallCourse("Full", "Full Length", Support::LongCourse(kFull, 18, 4, 440.0f)));
    EXPECT_TRUE(Support::InstallCourse("Half", "Half Length", Support::LongCourse(kHalf, 4, 4, 220.0f)));
    EXPECT_TRUE(Support::InstallCompositeCourse(kLinks, "Links", kHeath));
    Catalogue().FindAllCourses(false, true);
  }
  ~CourseCommandTest() override { Support::ForgetCourses(); }

  CCourseManager& Catalogue() { return *booted.kernel.CourseManager(); }
  static CompositeCourseSettings Stored() {
    CompositeCourseSettings settings;
    TBFile file(Support::CompositeCourseFile("Links").c_str(), "rb");
    EXPECT_TRUE(settings.Serialize(file, false));
    return settings;
  }

  Support::BootedKernel booted;
};

TEST_F(CourseCommandTest, TheSlotsOfACompositeCourseNameTheirCourseAndHole) {
  CourseCommand course;
  ASSERT_NE(course.Create(kLinks), 0);
  CourseCommand ask;
  EXPECT_NE(ask.IsValidCourse(), 0);
  EXPECT_EQ(ask.Name(0), "Links");
  // Slot n holds hole (n - 1) % 3 + 1 of the heath, whose pars are 3, 4, 5.
  EXPECT_EQ(ask.Name(5), "Gorse Heath");
  EXPECT_EQ(ask.PhysicalHoleNum(5), 2);
  EXPECT_TRUE(ask.PhysicalCourseGuid(5) == kHeath);
  EXPECT_EQ(ask.Par(5, 0), 4);
  EXPECT_EQ(ask.Par(1, 9), 36);
  EXPECT_EQ(ask.Par(10, 18), 36);
  EXPECT_EQ(ask.Par(17, 30), 4 + 5);
  for (int outside : {-1, 19}) {
    EXPECT_EQ(ask.Name(outside), "") << outside;
    EXPECT_EQ(ask.PhysicalHoleNum(outside), 0) << outside;
    EXPECT_TRUE(ask.PhysicalCourseGuid(outside) == GUID{}) << outside;
  }
  EXPECT_EQ(ask.PhysicalHoleNum(0), 0);

  // A plain course answers its own holes.
  ASSERT_NE(course.Create(kFull), 0);
  EXPECT_EQ(ask.PhysicalHoleNum(7), 7);
  EXPECT_TRUE(ask.PhysicalCourseGuid(7) == kFull);
  EXPECT_EQ(ask.Name(7), "Full Length");
  EXPECT_EQ(ask.Yardage(4, 1, 9), 9 * 440);
  EXPECT_EQ(ask.Yardage(4, 3, 0), 440);
}

TEST_F(CourseCommandTest, PrestigeCountsEachHolesLengthAgainstAChampionshipHoleOfItsPar) {
  CourseCommand course;
  EXPECT_EQ(course.CalculatePrestigeRating(), 0);  // no course
  ASSERT_NE(course.Create(kFull), 0);
  EXPECT_EQ(course.CalculatePrestigeRating(), 100);
  ASSERT_NE(course.Create(kHalf), 0);
  EXPECT_EQ(course.CalculatePrestigeRating(), 50);
  // Par 3 holes of the same length are over a championship par 3: they count whole, no more.
  ASSERT_TRUE(Support::InstallCourse("Short", "Short", Support::LongCourse(kNowhere, 2, 3, 440.0f)));
  Catalogue().FindAllCourses(false, true);
  ASSERT_NE(course.Create(kNowhere), 0);
  EXPECT_EQ(course.CalculatePrestigeRating(), 100);
}

TEST_F(CourseCommandTest, AHolePutIntoASlotIsSavedWithThePrestigeAndReadsBackOnTheNextLoad) {
  CourseCommand course;
  ASSERT_NE(course.Create(kLinks), 0);
  CourseCommand slots;
  struct Refused {
    int slot;
    int hole;
    GUID from;
  };
  const Refused refused[] = {
      {0, 1, kFull}, {19, 1, kFull}, {5, 0, kFull}, {5, 4, kHeath}, {5, 1, kNowhere}, {5, 1, kLinks}, {5, 19, kFull},
  };
  for (const Refused& r : refused)
    EXPECT_EQ(slots.SetCompositeCourseHole(r.slot, r.hole, r.from), 0) << r.slot << " " << r.hole;
  EXPECT_NE(slots.Save(), 0);
  EXPECT_TRUE(Stored().GetHoleSettings(4).GetCourseGuid() == kHeath);

  for (int slot = 1; slot <= 18; ++slot) ASSERT_NE(slots.SetCompositeCourseHole(slot, slot, kFull), 0) << slot;
  ASSERT_NE(slots.SetCompositeCourseHole(5, 3, kHalf), 0);
  // Counted at once, before the course loads again.
  EXPECT_EQ(slots.Par(1, 18), 18 * 4);
  EXPECT_EQ(slots.PhysicalHoleNum(5), 3);
  ASSERT_NE(slots.Save(), 0);
  ASSERT_NE(course.Destroy(), 0);
  EXPECT_EQ(slots.IsValidCourse(), 0);

  ASSERT_NE(course.Create(kLinks), 0);
  EXPECT_EQ(slots.PhysicalHoleNum(5), 3);
  EXPECT_TRUE(slots.PhysicalCourseGuid(5) == kHalf);
  EXPECT_EQ(slots.Name(5), "Half Length");
  EXPECT_EQ(slots.PhysicalHoleNum(6), 6);
  // 17 holes of full length and one of half.
  const int prestige = slots.CalculatePrestigeRating();
  EXPECT_EQ(prestige, 97);
  EXPECT_EQ(Stored().GetCourseValue(), static_cast<DWORD>(prestige));
  EXPECT_STREQ(Stored().GetName(), "Links");
}

TEST_F(CourseCommandTest, OnlyTheCommandThatLoadedTheCourseLetsItGo) {
  CourseCommand course;
  CourseCommand other;
  EXPECT_EQ(course.Destroy(), 0);
  EXPECT_EQ(other.Save(), 0);  // nothing loaded
  ASSERT_NE(course.Create(kLinks), 0);
  EXPECT_EQ(other.Destroy(), 0);
  EXPECT_NE(other.IsValidCourse(), 0);

  // Statistics of the course start again.
  CourseStatsData& stats = *Catalogue().GetCourse(-1)->GetStatsData();
  stats.rounds = 3;
  stats.AddHole(2, 5);
  EXPECT_NE(other.ClearStats(), 0);
  EXPECT_EQ(Catalogue().GetCourse(-1)->GetStatsData()->rounds, 0u);
  EXPECT_EQ(Catalogue().GetCourse(-1)->GetStatsData()->holePlays[1], 0u);

  EXPECT_NE(course.Destroy(), 0);
  EXPECT_EQ(other.IsValidCourse(), 0);
  EXPECT_EQ(other.ClearStats(), 0);
  EXPECT_EQ(course.Destroy(), 0);

  // A plain course is no one's own: it has no settings to save.
  ASSERT_NE(course.Create(kFull), 0);
  EXPECT_EQ(other.Save(), 0);
}

}  // namespace
