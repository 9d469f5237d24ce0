#include <gtest/gtest.h>

#include <cmath>

#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"

namespace {

constexpr float kYard = 36.0f;

// Gorsebeck Heath loaded, as a round would have it.
class LoadedHeathTest : public testing::Test {
 protected:
  void SetUp() override {
    course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    ASSERT_NE(course, nullptr);
  }

  CHole Hole(int number) const { return CHole(static_cast<UINT>(number), *course->GetHoleInfo(number - 1), course); }

  Support::BootedKernel booted;
  CCourse* course = nullptr;
};

TEST(HoleTest, AHoleWithoutACourseAnswersItsRecordAndNothingPastIt) {
  CourseData::HoleRecord record;
  record.par = 5;
  record.handicap = 3;
  record.linePoints = 3;
  record.line[0] = APosition(0, 0, 0);
  record.line[1] = APosition(300 * kYard, 0, 0);
  record.line[2] = APosition(300 * kYard, 0, 200 * kYard);
  for (int t = 0; t < CourseData::kTeeSets; ++t) record.tees[t] = APosition(-10.0f * kYard + 5.0f * kYard * t, 0, 0);
  record.pinCount = 2;
  record.pins[1] = APosition(1, 2, 3);
  CHole hole(7, record, nullptr);
  EXPECT_EQ(hole.GetHoleNumber(), 7u);
  EXPECT_EQ(hole.Par(), 5);
  EXPECT_EQ(hole.Handicaps(), 3);
  EXPECT_NEAR(hole.TotalYards(static_cast<TeeType>(2)), 500.0f, 1e-3f);
  EXPECT_NEAR(hole.TotalYards(static_cast<TeeType>(0)), 510.0f, 1e-3f);
  // A tee set the hole lacks is its back tee.
  EXPECT_FLOAT_EQ(hole.TeePosition(static_cast<TeeType>(9)).x, -10.0f * kYard);
  EXPECT_EQ(hole.TotalHoleLinePoints(), 3);
  EXPECT_FLOAT_EQ(hole.HoleLine(2).z, 200 * kYard);
  EXPECT_FLOAT_EQ(hole.HoleLine(3).x, 0.0f);
  EXPECT_FLOAT_EQ(hole.HoleLine(-1).x, 0.0f);
  const APosition near = hole.ClosestHoleLinePosition(APosition(100 * kYard, 0, 30 * kYard));
  EXPECT_FLOAT_EQ(near.x, 100 * kYard);
  EXPECT_FLOAT_EQ(near.z, 0.0f);
  hole.SetPin(1);
  EXPECT_FLOAT_EQ(hole.PinPosition().z, 3.0f);
  hole.SetPin(3);  // no such placement
  EXPECT_EQ(hole.PinNumber(), 1u);

  // No course: nothing under a point but out of bounds, and no height.
  Position p(5.0f, 77.0f, 5.0f);
  p.UpdatePosition();
  EXPECT_TRUE(p.OutOfBounds());
  EXPECT_FALSE(p.IsValid());
  EXPECT_FLOAT_EQ(p.y, 77.0f);
  EXPECT_FLOAT_EQ(p.GetElevation(0), 77.0f);
  EXPECT_TRUE(hole.CheckHazard(&p));
  EXPECT_FALSE(hole.CheckHazard(nullptr));

  const CHole empty;
  EXPECT_EQ(empty.Par(), 0);
  EXPECT_FLOAT_EQ(empty.TotalYards(static_cast<TeeType>(0)), 0.0f);
}

TEST_F(LoadedHeathTest, APositionTakesItsLieAndHeightFromTheGround) {
  // On hole 1's fairway, 220 50 yards; in hole 2's pond, 455 190; off the course.
  Position fairway(220 * kYard, 0.0f, 50 * kYard);
  fairway.UpdatePosition();
  EXPECT_TRUE(fairway.IsValid());
  EXPECT_TRUE(fairway.InFairway());
  EXPECT_FLOAT_EQ(fairway.y, course->GetTerrainHeight(fairway.x, fairway.z));
  EXPECT_FALSE(Hole(1).CheckHazard(&fairway));

  Position pond(455 * kYard, 0.0f, 190 * kYard);
  pond.SetAttributes();
  EXPECT_TRUE(pond.InWater());
  EXPECT_TRUE(Hole(2).CheckHazard(&pond));

  Position away(-50 * kYard, 3.0f, 900 * kYard);
  EXPECT_FLOAT_EQ(away.SetElevation(), course->GetTerrainHeight(away.x, away.z));
  away.SetAttributes();
  EXPECT_TRUE(away.OutOfBounds());
  EXPECT_TRUE(Hole(1).CheckHazard(&away));

  // Asked without moving, and moved to a ground point.
  Position above(220 * kYard, 500.0f, 50 * kYard);
  EXPECT_FLOAT_EQ(above.GetElevation(0), course->GetTerrainHeight(above.x, above.z));
  EXPECT_FLOAT_EQ(above.y, 500.0f);
  above.UpdatePositionDC(455 * kYard, 190 * kYard, 0);
  EXPECT_TRUE(above.InWater());
  EXPECT_FLOAT_EQ(above.y, course->GetTerrainHeight(455 * kYard, 190 * kYard));
}

TEST_F(LoadedHeathTest, ABallMovedToTheFairwayLandsOnItsNearestFairway) {
  // In the rough beside hole 1, 30 yards off the line.
  Position rough(230 * kYard, 0.0f, 85 * kYard);
  rough.UpdatePosition();
  ASSERT_TRUE(rough.InRough());
  const Position moved = Hole(1).MovePositionToFairway(rough);
  EXPECT_TRUE(moved.InFairway());
  EXPECT_TRUE(moved.IsValid());
  EXPECT_FLOAT_EQ(moved.y, course->GetTerrainHeight(moved.x, moved.z));
  EXPECT_LT(std::hypot(moved.x - rough.x, moved.z - rough.z), 30 * kYard);

  // Hole 2 has no fairway: the ball goes to the hole line.
  Position wide(420 * kYard, 0.0f, 200 * kYard);
  const Position onLine = Hole(2).MovePositionToFairway(wide);
  const APosition line = Hole(2).ClosestHoleLinePosition(wide);
  EXPECT_FLOAT_EQ(onLine.x, line.x);
  EXPECT_FLOAT_EQ(onLine.z, line.z);
}

}  // namespace

namespace {

// A hole that reads its data from a course, as the kernel fills it.
class ReadingHole : public CHole {
 public:
  using CHole::CHole;
  using CHole::ReadHoleInfo;
};

TEST_F(LoadedHeathTest, AHoleReadsItsDataFromTheLoadedCourse) {
  ReadingHole hole(2);
  ASSERT_TRUE(hole.ReadHoleInfo(3));
  const CourseData::HoleRecord& record = *course->GetHoleInfo(2);
  EXPECT_EQ(hole.Par(), record.par);
  EXPECT_EQ(hole.Handicaps(), record.handicap);
  EXPECT_EQ(hole.GetLoadNumber(), 3u);
  EXPECT_EQ(hole.GetHoleNumber(), 2u);
  EXPECT_EQ(hole.TotalHoleLinePoints(), record.linePoints);
  EXPECT_EQ(hole.PinPosition().x, record.pins[0].x);
  EXPECT_FLOAT_EQ(hole.TotalYards(static_cast<TeeType>(0)), Hole(3).TotalYards(static_cast<TeeType>(0)));

  // A hole the course does not have leaves the hole as it was.
  for (UINT missing : {0u, 99u}) {
    EXPECT_FALSE(hole.ReadHoleInfo(missing)) << missing;
    EXPECT_EQ(hole.GetLoadNumber(), 3u);
    EXPECT_EQ(hole.Par(), record.par);
  }
}

}  // namespace
