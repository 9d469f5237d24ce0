/*
 * Exercises the records behind ball play and camera work: flight paths, lists of balls and
 * cameras, transitions and Bezier paths. A flight is filled with timed samples, may be cut short
 * by a collision that is first detected and then handled, and is read back by time. The list
 * owners are tested for how assignment reuses the storage they already hold. Two helpers build
 * flights and camera managers with known contents, so the expected values follow from the sample
 * index or the given ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include "model/math/BezierPath.h"
#include "model/players/BallFlight.h"
#include "model/players/BallManager.h"
#include "model/views/CameraManager.h"
#include "model/views/CameraTransition.h"

namespace {

// Sample i lies at x = 10 * i and time 100 * i, so in these flights x is a tenth of the time, up
// to the last sample.
CBallFlight FlightOf(int samples) {
  CBallFlight flight;
  for (int i = 0; i < samples; ++i)
    EXPECT_TRUE(flight.AddSample(APosition(static_cast<float>(i) * 10.0f, 0.0f, 0.0f), static_cast<DWORD>(i) * 100));
  return flight;
}

CCameraManager ManagerOf(std::vector<int> ids) {
  CCameraManager manager;
  for (int id : ids) manager.AddCamera(id);
  return manager;
}

}  // namespace

TEST(BallFlightTest, TheLastValidIndexAlwaysLiesInThePath) {
  // An empty flight answers -1, so callers must check the index before using it.
  for (const auto& [samples, last] : {std::pair{0, -1}, std::pair{1, 0}, std::pair{10, 9}}) {
    CBallFlight flight = FlightOf(samples);
    EXPECT_EQ(flight.GetLastValidIndex(), last) << samples;
    EXPECT_EQ(flight.BallFlightPath()->GetSize(), samples);
  }
  // A path cut short by a collision still answers an index inside it.
  CBallFlight flight = FlightOf(10);
  // Detection finds nothing until collisions are allowed, so this has to come before
  // DetectObjectCollision.
  flight.AllowCollisions(true);
  CollisionInfoS info;
  info.point = APosition(42.0f, 0.0f, 0.0f);
  info.radius = 3.0f;
  flight.DetectObjectCollision(info);
  ASSERT_TRUE(info.hit);
  // Sample 4 at x = 40 is 2 away from the point at 42 and inside the radius of 3; its neighbors at
  // 30 and 50 are outside.
  EXPECT_EQ(info.sample, 4);
  flight.HandleObjectCollision(info);
  EXPECT_TRUE(flight.BallHadCollision());
  EXPECT_EQ(flight.GetLastValidIndex(), 4);
  // Time 5000 is far past the cut, so the position holds at the last remaining sample.
  EXPECT_FLOAT_EQ(flight.PositionAt(5000).x, 40.0f);
}

TEST(BallFlightTest, SamplesKeepTheirOrderAndThePathIsPlayedBetweenThem) {
  CBallFlight flight = FlightOf(3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(flight.AddSample(APosition(nan, 0.0f, 0.0f), 300));
  EXPECT_FALSE(flight.AddSample(APosition(1.0f, 0.0f, 0.0f), 150));  // before the last sample
  EXPECT_EQ(flight.GetLastValidIndex(), 2);
  EXPECT_FLOAT_EQ(flight.PositionAt(0).x, 0.0f);
  // Time 150 is halfway between the samples at 100 and 200, so x is halfway between 10 and 20.
  EXPECT_FLOAT_EQ(flight.PositionAt(150).x, 15.0f);
  EXPECT_FLOAT_EQ(flight.PositionAt(999).x, 20.0f);
  EXPECT_EQ(flight.Duration(), 200u);
  EXPECT_EQ(CBallFlight().Duration(), 0u);
  EXPECT_FLOAT_EQ(CBallFlight().PositionAt(100).x, 0.0f);
}

TEST(BallFlightTest, CollisionsAreFoundOnlyWhileAllowed) {
  static int asked = 0;
  // The static counter keeps its value if the test is repeated in one process, so it is cleared
  // here.
  asked = 0;
  CBallFlight flight = FlightOf(5);
  CollisionInfoS info;
  info.point = APosition(20.0f, 0.0f, 0.0f);
  info.radius = 1.0f;
  flight.DetectObjectCollision(info);
  // Sample 2 lies exactly on the point, so the missing hit is due to collisions not being allowed
  // yet.
  EXPECT_FALSE(info.hit);

  flight.AllowCollisions(true);
  flight.CupCollisions(true);
  // The counter is static so that the lambda can reach it without a capture. It reports a hit at
  // index 1 only if the cup setting is passed on to it.
  flight.SetCollideRoutine([](int index, float, float, bool cup) {
    ++asked;
    return cup && index == 1;
  });
  flight.DetectObjectCollision(info);
  EXPECT_TRUE(info.hit);
  EXPECT_EQ(info.sample, 1);
  // Samples 0 and 1 were asked about, and the search stopped at the first hit. Sample 1 is 10 away
  // from a point with radius 1, so the routine decided this hit, not the distance.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(flight.FlightData()->cupCollisions, 1);

  // A miss is no collision: the path stays whole.
  CollisionInfoS miss;
  flight.HandleObjectCollision(miss);
  EXPECT_FALSE(flight.BallHadCollision());
  EXPECT_EQ(flight.GetLastValidIndex(), 4);
}

TEST(BallFlightTest, RecordsStartClearAndCopyWhole) {
  const BallFlightData data;
  EXPECT_EQ(data.collisionsAllowed, 0);
  EXPECT_EQ(data.hadCollision, 0);
  EXPECT_EQ(data.cupCollisions, 0);

  CBallFlight flight = FlightOf(2);
  flight.SetTournament(true);
  flight.SetShotType(static_cast<ShotTypeE>(2048));
  flight.SetBallCoeffs(BallCoeffs{1.0f, 2.0f, 3.0f});
  const CBallFlight copy(flight);
  EXPECT_TRUE(copy.IsTournament());
  EXPECT_EQ(copy.GetShotType(), static_cast<ShotTypeE>(2048));
  EXPECT_FLOAT_EQ(copy.GetBallCoeffs().spin, 3.0f);
  EXPECT_EQ(copy.GetLastValidIndex(), 1);
}

TEST(BallManagerTest, AssignmentReusesHeldEntries) {
  BallManagerC source;
  source.InPlay() = {1, 2, 3};
  source.PickedUp() = {7};
  source.Records().resize(2);
  // This byte marks the first record, so the later check can tell copied contents from a matching
  // count.
  source.Records().front().Bytes()[0] = 9;

  // Itself: nothing changes.
  BallManagerC& same = source;
  source = same;
  EXPECT_EQ(source.InPlay(), (std::list<std::int32_t>{1, 2, 3}));

  // Shorter lists: the held entries are overwritten in place and the surplus removed.
  BallManagerC longer;
  longer.InPlay() = {10, 20, 30, 40, 50};
  longer.PickedUp() = {8, 9};
  longer.Records().resize(4);
  // A list element keeps its address until it is erased, so an unchanged address after the
  // assignment shows that the entry was overwritten and not rebuilt.
  const std::int32_t* firstEntry = &longer.InPlay().front();
  longer = source;
  EXPECT_EQ(longer.InPlay(), (std::list<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(&longer.InPlay().front(), firstEntry);
  EXPECT_EQ(longer.PickedUp(), (std::list<std::int32_t>{7}));
  ASSERT_EQ(longer.Records().size(), 2u);
  EXPECT_EQ(longer.Records().front().Bytes()[0], 9);

  // Longer lists: the missing entries are appended.
  BallManagerC shorter;
  shorter.InPlay() = {5};
  shorter = source;
  EXPECT_EQ(shorter.InPlay(), (std::list<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(shorter.Records().size(), 2u);

  const BallManagerC copy(source);
  BallManagerC copied = copy;
  EXPECT_EQ(copied.PickedUp(), (std::list<std::int32_t>{7}));
}

TEST(CameraManagerTest, AssignmentKeepsShortensOrReplacesTheList) {
  const CCameraManager three = ManagerOf({1, 2, 3});
  const CCameraManager five = ManagerOf({5, 6, 7, 8, 9});

  // Five onto three: too little room, so new storage of exactly five.
  CCameraManager target = ManagerOf({1, 2, 3});
  const int room = target.GetRoom();
  // With room for five already there, the assignment would not need new storage and the case would
  // go untested.
  ASSERT_LT(room, 5);
  target = five;
  EXPECT_EQ(target.GetCameraIds(), five.GetCameraIds());
  EXPECT_EQ(target.GetRoom(), 5);

  // Three onto five: the same storage, shortened.
  const std::int32_t* storage = target.GetCameraIds().data();
  target = three;
  EXPECT_EQ(target.GetCameraIds(), three.GetCameraIds());
  EXPECT_EQ(target.GetNumCameras(), 3);
  // The same address shows that shortening did not allocate, and the room for five is still there
  // for the next assignment.
  EXPECT_EQ(target.GetCameraIds().data(), storage);

  // Five again: room enough, the held three overwritten and two appended in place.
  target = five;
  EXPECT_EQ(target.GetCameraIds(), five.GetCameraIds());
  EXPECT_EQ(target.GetCameraIds().data(), storage);

  CCameraManager& same = target;
  target.SetSelected(4);
  target = same;
  EXPECT_EQ(target.GetNumCameras(), 5);
  EXPECT_EQ(target.GetSelected(), 4);

  const CCameraManager copy(five);
  EXPECT_EQ(copy.GetRoom(), 5);
  EXPECT_EQ(copy.GetCameraIds(), five.GetCameraIds());
}

TEST(CameraTransitionTest, ADefaultTransitionReadsItsStartingValues) {
  const CameraTransition t;
  // Reading the fields as doubles lets one comparison cover integers and floats together. A
  // default transition is zero except for style 7 and active 1.
  const std::vector<double> read = {static_cast<double>(t.code),
                                    t.x,
                                    t.y,
                                    t.z,
                                    static_cast<double>(t.reserved),
                                    static_cast<double>(t.element),
                                    static_cast<double>(t.flags),
                                    static_cast<double>(t.style),
                                    static_cast<double>(t.time),
                                    t.speed,
                                    static_cast<double>(t.active)};
  EXPECT_EQ(read, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 1}));
  CameraTransition other;
  other.code = CAMERA_TRANSITION_TARGET;
  other.time = 20;
  CameraTransition copy;
  copy = other;
  EXPECT_EQ(copy.code, 23);
  EXPECT_EQ(copy.time, 20);
}

TEST(BezierPathTest, APathThroughPointsPassesThemInOrder) {
  BezierPath path;
  EXPECT_EQ(path.GetNumPaths(), 0);
  EXPECT_FLOAT_EQ(path.Evaluate(0.5f).x, 0.0f);
  ASSERT_TRUE(path.SetThrough({APosition(0, 0, 0), APosition(10, 0, 0), APosition(10, 0, 10)}));
  EXPECT_EQ(path.GetNumPaths(), 2);
  // Three points make two segments that share the range 0 to 1, so 0.5 falls on the joint, the
  // middle point. Values outside the range are held to the ends.
  const APosition middle = path.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(middle.x, 10.0f);
  EXPECT_FLOAT_EQ(middle.z, 0.0f);
  EXPECT_FLOAT_EQ(path.Evaluate(1.0f).z, 10.0f);
  EXPECT_FLOAT_EQ(path.Evaluate(7.0f).z, 10.0f);
  EXPECT_FLOAT_EQ(path.Evaluate(-1.0f).x, 0.0f);

  BezierPath copy;
  copy = path;
  EXPECT_EQ(copy.GetNumPaths(), 2);

  // More segments than the block holds: refused, and the path left empty.
  std::vector<APosition> many(BezierPath::kMaxPaths + 2);
  // A path through n points needs n - 1 segments, so kMaxPaths + 2 points ask for one too many.
  EXPECT_FALSE(path.SetThrough(many));
  EXPECT_EQ(path.GetNumPaths(), 0);
  EXPECT_FALSE(path.SetThrough({}));
  many.pop_back();
  // One point fewer fills the path exactly to kMaxPaths, which is why the AddPath that follows is
  // refused.
  EXPECT_TRUE(path.SetThrough(many));
  EXPECT_FALSE(path.AddPath(APosition(), APosition(), APosition(), APosition()));
}
