#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/ShotGround.h"
#include "Engine/SwingFinder.h"
#include "model/course/Position.h"
#include "model/math/Random.h"
#include "model/players/BallFlight.h"

namespace {

using namespace Engine;

constexpr float kYard = 36.0f;

BallRest Hit(int club, float power, WindVector wind = {}, DWORD lie = LIE_FAIRWAY, float strength = 1.0f) {
  SwingInput swing;
  swing.club = club;
  swing.power = power;
  swing.strength = strength;
  const FlatGround ground(lie);
  return PlayBall(APosition(), LaunchOf(swing, LIE_FAIRWAY), wind, ground, nullptr, nullptr);
}

BallRest Roll(float speed, const APosition* cup, float heading = 0.0f) {
  Launch putt;
  putt.speed = speed;
  putt.heading = heading;
  const FlatGround green(LIE_GREEN);
  return PlayBall(APosition(), putt, WindVector{}, green, cup, nullptr);
}

TEST(BallPhysicsTest, AGoodAmateursClubsCarryASensibleLadderInStillAir) {
  const struct {
    int club;
    float low, high;  // carry in yards
  } cases[] = {
      {CLUB_DRIVER, 230, 280},
      {CLUB_3_WOOD, 215, 255},
      {3, 200, 235},
      {5, 185, 220},
      {7, 165, 195},
      {9, 140, 165},
      {CLUB_PITCHING_WEDGE, 125, 150},
      {CLUB_SAND_WEDGE, 90, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Club(c.club).name);
    const float carry = Hit(c.club, 1.0f).carry / kYard;
    EXPECT_GE(carry, c.low);
    EXPECT_LE(carry, c.high);
  }
  // Every club carries shorter than the one before it.
  for (int club = 1; club < CLUB_PUTTER; ++club) EXPECT_LT(Hit(club, 1.0f).carry, Hit(club - 1, 1.0f).carry);
}

// The shot setup shapes the launch of every club but the putter: raised or
// lowered, the face opened, loft taken off, spin and speed scaled; never so
// low that the ball would roll as a putt.
TEST(BallPhysicsTest, TheShotSetupShapesTheLaunch) {
  constexpr float kDegrees = 3.14159265f / 180.0f;
  SwingInput plain;
  plain.club = CLUB_PITCHING_WEDGE;
  plain.power = 0.9f;
  const Launch base = LaunchOf(plain, LIE_FAIRWAY);
  const struct Case {
    const char* what;
    int club;
    int quantity;
    float value;
    float elevation, speed, backspin;  // expected, as shares of the plain launch's (elevation: radians added)
  } cases[] = {
      {"raised", CLUB_PITCHING_WEDGE, 0, 0.25f, 0.25f, 1.0f, 1.0f},
      {"face opened", CLUB_PITCHING_WEDGE, 1, 0.1f, 0.1f, 1.0f, 1.0f},
      {"half the loft off at most", CLUB_PITCHING_WEDGE, 4, 1.0f, -13.5f * kDegrees, 1.0f, 1.0f},
      {"more spin", CLUB_PITCHING_WEDGE, 5, 1.15f, 0.0f, 1.0f, 1.15f},
      {"the power drive's 6 is not the flight's", CLUB_PITCHING_WEDGE, 6, 1.12f, 0.0f, 1.0f, 1.0f},
      {"nor the pitch's 7", CLUB_PITCHING_WEDGE, 7, 3.0f, 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwingInput shaped = plain;
    ASSERT_TRUE(shaped.shot.Adjust(c.quantity, c.value, false));
    const Launch launch = LaunchOf(shaped, LIE_FAIRWAY);
    EXPECT_NEAR(launch.elevation, base.elevation + c.elevation, 1e-5f);
    EXPECT_NEAR(launch.speed, base.speed * c.speed, 1e-4f);
    EXPECT_NEAR(launch.backspin, base.backspin * c.backspin, 1e-2f);
    EXPECT_EQ(launch.heading, base.heading);
  }
  // Lowered past level, the ball still flies; a putt is the stroke alone.
  SwingInput low = plain;
  low.shot.Adjust(0, -1.0f, false);
  EXPECT_NEAR(LaunchOf(low, LIE_FAIRWAY).elevation, 2.0f * kDegrees, 1e-6f);
  SwingInput putt;
  putt.club = CLUB_PUTTER;
  putt.power = 0.5f;
  const Launch plainPutt = LaunchOf(putt, LIE_GREEN);
  putt.shot.Adjust(5, 0.5f, false);
  putt.shot.Adjust(0, 0.3f, false);
  EXPECT_EQ(LaunchOf(putt, LIE_GREEN).speed, plainPutt.speed);
  EXPECT_EQ(LaunchOf(putt, LIE_GREEN).elevation, 0.0f);
  // A wedge raised as high as a pitch goes lands shorter.
  SwingInput high = plain;
  high.shot.Adjust(0, 0.25f, false);
  const FlatGround fairway(LIE_FAIRWAY);
  EXPECT_LT(PlayBall(APosition(), LaunchOf(high, LIE_FAIRWAY), {}, fairway, nullptr, nullptr).position.z,
            0.95f * PlayBall(APosition(), base, {}, fairway, nullptr, nullptr).position.z);
}

TEST(BallPhysicsTest, HeadWindShortensTailWindLengthensAndCrossWindCarriesTheBallAlong) {
  // The shots fly toward +z; a 10 mph wind is 4.47 m/s.
  const struct {
    const char* wind;
    WindVector vector;
    float lowShare, highShare;  // carry against still air
    int drift;                  // sign of the sideways rest (x)
  } cases[] = {
      {"head", {0.0f, -4.47f}, 0.85f, 0.97f, 0},
      {"tail", {0.0f, 4.47f}, 1.02f, 1.12f, 0},
      {"cross to +x", {4.47f, 0.0f}, 0.95f, 1.03f, 1},
      {"cross to -x", {-4.47f, 0.0f}, 0.95f, 1.03f, -1},
  };
  for (int club : {static_cast<int>(CLUB_DRIVER), 7}) {
    const float still = Hit(club, 1.0f).carry;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(Club(club).name) + ", " + c.wind);
      const BallRest rest = Hit(club, 1.0f, c.vector);
      EXPECT_GE(rest.carry / still, c.lowShare);
      EXPECT_LE(rest.carry / still, c.highShare);
      if (c.drift == 0) {
        EXPECT_NEAR(rest.position.x, 0.0f, 1.0f);
      } else {
        EXPECT_GT(rest.position.x * static_cast<float>(c.drift), 3.0f * kYard);
      }
    }
  }
}

TEST(BallPhysicsTest, TheBallRollsByTheLieItLandsOn) {
  const struct {
    const char* lie;
    DWORD bits;
    int club;
    float low, high;  // roll after the carry, yards
  } cases[] = {
      {"drive on fairway", LIE_FAIRWAY, CLUB_DRIVER, 10, 30},  {"drive in rough", LIE_ROUGH, CLUB_DRIVER, -1, 6},
      {"drive in a bunker", LIE_BUNKER, CLUB_DRIVER, -1, 1},   {"7 iron on a green", LIE_GREEN, 7, -1, 8},
      {"wedge on a green", LIE_GREEN, CLUB_SAND_WEDGE, -1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lie);
    const BallRest rest = Hit(c.club, 1.0f, {}, c.bits);
    const float roll = (rest.position.z - rest.carry) / kYard;
    EXPECT_GE(roll, c.low);
    EXPECT_LE(roll, c.high);
  }
}

TEST(BallPhysicsTest, GreensRunAtAboutTenFeet) {
  const float feet = Roll(1.8f, nullptr).position.z / 12.0f;
  EXPECT_GE(feet, 9.0f);
  EXPECT_LE(feet, 11.0f);
}

TEST(BallPhysicsTest, ASlowPuttOverTheCupDropsAndAFastOneRunsPast) {
  const APosition cup(0.0f, 0.0f, 3.0f * 12.0f);
  const struct {
    const char* putt;
    float speed;
    float heading;
    bool holed;
  } cases[] = {
      {"dying at the cup", 1.25f, 0.0f, true}, {"firm but slow enough", 1.4f, 0.0f, true},
      {"racing past", 2.6f, 0.0f, false},      {"short of it", 0.9f, 0.0f, false},
      {"missing the edge", 1.4f, 0.1f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.putt);
    const BallRest rest = Roll(c.speed, &cup, c.heading);
    EXPECT_EQ(rest.holed, c.holed);
    if (c.holed) {
      EXPECT_EQ(rest.lie, static_cast<DWORD>(LIE_IN_THE_HOLE));
      EXPECT_FLOAT_EQ(rest.position.z, cup.z);
    } else {
      EXPECT_GT(std::hypot(rest.position.x - cup.x, rest.position.z - cup.z), kCupDiameter / 2.0f);
    }
  }
}

// Water to the north of z = 100 yards, out of bounds east of x = 20 yards.
class HazardGround : public ShotGround {
 public:
  float Height(float, float) const override { return 0.0f; }
  DWORD Lie(float x, float z) const override {
    if (x > 20.0f * kYard) return LIE_OUT_OF_BOUNDS;
    if (z > 100.0f * kYard) return LIE_WATER | LIE_HAZARD;
    return LIE_FAIRWAY;
  }
};

TEST(BallPhysicsTest, WaterAndOutOfBoundsStopTheBallWhereItGoesIn) {
  const HazardGround ground;
  SwingInput swing;
  swing.club = 7;
  const BallRest wet = PlayBall(APosition(), LaunchOf(swing, LIE_FAIRWAY), {}, ground, nullptr, nullptr);
  EXPECT_TRUE(wet.lie & LIE_WATER);
  swing.aim = 1.2f;  // toward +x
  const BallRest out = PlayBall(APosition(), LaunchOf(swing, LIE_FAIRWAY), {}, ground, nullptr, nullptr);
  EXPECT_TRUE(out.lie & LIE_OUT_OF_BOUNDS);
  // It stays where it came down: no roll.
  EXPECT_GT(out.position.x, 20.0f * kYard);
  EXPECT_NEAR(std::hypot(out.position.x, out.position.z), out.carry, 1.0f);
  EXPECT_NEAR(std::hypot(wet.position.x, wet.position.z), wet.carry, 1.0f);
}

TEST(BallPhysicsTest, TheFlightIsSampledEveryStepAndTheSameLaunchRestsOnTheSameBits) {
  CBallFlight path;
  const FlatGround ground(LIE_FAIRWAY);
  SwingInput swing;
  swing.club = 5;
  swing.accuracy = 0.4f;
  const BallRest rest =
      PlayBall(APosition(10, 0, 20), LaunchOf(swing, LIE_FAIRWAY), {1.0f, -2.0f}, ground, nullptr, &path);
  ASSERT_GT(path.GetLastValidIndex(), 100);
  EXPECT_EQ(path.SampleTime(1), 10u);
  EXPECT_EQ(path.Duration(), rest.timeMs);
  const APosition end = path.PositionAt(path.Duration());
  EXPECT_EQ(std::memcmp(&end, &rest.position, sizeof end), 0);
  // A slice curves right of the line (+z heading: right is +x).
  EXPECT_GT(rest.position.x, 10.0f + 5.0f * kYard);
  const BallRest again =
      PlayBall(APosition(10, 0, 20), LaunchOf(swing, LIE_FAIRWAY), {1.0f, -2.0f}, ground, nullptr, nullptr);
  EXPECT_EQ(std::memcmp(&again.position, &rest.position, sizeof rest.position), 0);
}

// Rolling ground with a flat top a short shot lands on; it tells its highest point or leaves it unknown.
class Hills : public ShotGround {
 public:
  static constexpr float kTop = 420.0f;
  explicit Hills(bool tellsHighest) : mTellsHighest(tellsHighest) {}
  float Height(float x, float z) const override {
    return std::min(kTop, 200.0f + 400.0f * std::sin(x / 900.0f) * std::cos(z / 1300.0f));
  }
  DWORD Lie(float, float) const override { return LIE_FAIRWAY; }
  float Highest() const override { return mTellsHighest ? kTop : ShotGround::Highest(); }

 private:
  bool mTellsHighest;
};

// Above the ground's highest point the flight does not look at the ground: the same launches
// rest on the same bits, after the same steps, as over ground whose highest point is unknown.
TEST(BallPhysicsTest, AGroundsHighestPointChangesNoFlight) {
  const Hills told(true), untold(false);
  const APosition cupOnTop(1400.0f, Hills::kTop, 0.0f);
  int onTop = 0;
  for (int club : {int{CLUB_DRIVER}, 5, int{CLUB_PITCHING_WEDGE}, int{CLUB_SAND_WEDGE}}) {
    for (float power : {0.2f, 0.35f, 0.6f, 1.0f}) {
      for (float heading : {0.0f, 1.5708f, 1.9f}) {
        SwingInput swing;
        swing.club = club;
        swing.power = power;
        Launch launch = LaunchOf(swing, LIE_FAIRWAY);
        launch.heading = heading;
        for (const APosition* cup : {static_cast<const APosition*>(nullptr), &cupOnTop}) {
          SCOPED_TRACE(std::string(Club(club).name) + " at " + std::to_string(power) + ", heading " +
                       std::to_string(heading) + (cup ? ", cup on top" : ""));
          CBallFlight toldPath, untoldPath;
          const BallRest a = PlayBall(APosition(), launch, {1.5f, -0.5f}, told, cup, &toldPath);
          const BallRest b = PlayBall(APosition(), launch, {1.5f, -0.5f}, untold, cup, &untoldPath);
          EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
          EXPECT_EQ(a.timeMs, b.timeMs);
          EXPECT_EQ(a.holed, b.holed);
          EXPECT_EQ(std::memcmp(&a.carry, &b.carry, sizeof a.carry), 0);
          EXPECT_EQ(toldPath.GetLastValidIndex(), untoldPath.GetLastValidIndex());
          if (told.Height(a.position.x, a.position.z) == Hills::kTop) ++onTop;
        }
      }
    }
  }
  // Some come to rest on the top itself, where the ground is as high as it is told to be.
  EXPECT_GT(onTop, 0);
}

TEST(BallPhysicsTest, AComputerGolfersDriveMeetsItsAverageWithinTenPercent) {
  for (float yards : {200.0f, 238.0f, 281.0f, 310.0f}) {
    SCOPED_TRACE(yards);
    const float strength = StrengthForDrive(yards * kYard);
    const float drive = Hit(CLUB_DRIVER, 1.0f, {}, LIE_FAIRWAY, strength).position.z / kYard;
    EXPECT_NEAR(drive, yards, yards * 0.1f);
  }
}

// A fairway island of five yards about the origin in water.
class IslandGround : public ShotGround {
 public:
  float Height(float, float) const override { return 0.0f; }
  DWORD Lie(float x, float z) const override { return std::hypot(x, z) < 5.0f * kYard ? LIE_FAIRWAY : LIE_WATER; }
};

// A good amateur's ball on level fairway at the origin.
class SwingFinderTest : public testing::Test {
 protected:
  SwingFinderTest() {
    situation.ball = &ball;
    situation.ground = &fairway;
  }

  const ClubDistances distances{1.0f};
  const FlatGround fairway{LIE_FAIRWAY};
  Position ball{0, 0, 0};
  ShotSituation situation;
};

TEST_F(SwingFinderTest, TheComputerPutsOnTheGreenAndPicksAClubThatReachesThePin) {
  situation.pin = APosition(0, 0, 150.0f * kYard);
  SwingInput swing;
  ASSERT_TRUE(PlanSwing(situation, distances, swing));
  EXPECT_NE(swing.club, CLUB_PUTTER);
  EXPECT_NEAR(distances.Distance(swing.club, swing.power, true), 150.0f * kYard, 2.0f * kYard);
  EXPECT_NEAR(swing.aim, 0.0f, 1e-5f);

  // On the green the computer putts, harder for a longer putt.
  ball.SetAttribute(LIE_GREEN);
  situation.pin = APosition(0, 0, 20.0f * 12.0f);
  ASSERT_TRUE(PlanSwing(situation, distances, swing));
  EXPECT_EQ(swing.club, CLUB_PUTTER);
  const float near = swing.power;
  situation.pin = APosition(0, 0, 40.0f * 12.0f);
  ASSERT_TRUE(PlanSwing(situation, distances, swing));
  EXPECT_GT(swing.power, near);
  // The planned putt rolls past the cup by a little, or drops.
  const FlatGround green(LIE_GREEN);
  const BallRest rest = PlayBall(ball, LaunchOf(swing, LIE_GREEN), {}, green, nullptr, nullptr);
  EXPECT_NEAR(rest.position.z, situation.pin.z + 14.0f, 6.0f);
}

TEST_F(SwingFinderTest, FindSwingFailsOnlyWhenNothingInPlayIsWithinReach) {
  // Water from 40 yards on: the computer lays up short of it.
  const HazardGround water;
  situation.ground = &water;
  situation.pin = APosition(0, 0, 160.0f * kYard);
  SwingInput swing;
  Random random(7);
  ASSERT_TRUE(FindSwing(situation, distances, GolferSkill{}, random, swing));
  EXPECT_LT(distances.Distance(swing.club, swing.power / 1.2f, false), 100.0f * kYard);
  // An island of fairway in the water: no club reaches a spot in play.
  const IslandGround island;
  situation.ground = &island;
  EXPECT_FALSE(FindSwing(situation, distances, GolferSkill{}, random, swing));
}

TEST_F(SwingFinderTest, TheMissIsSeededAndNarrowerForABetterGolfer) {
  situation.pin = APosition(0, 0, 160.0f * kYard);
  const auto spread = [&](float accuracy, std::uint32_t seed) {
    Random random(seed);
    GolferSkill skill;
    skill.accuracy = accuracy;
    float sum = 0.0f;
    for (int i = 0; i < 200; ++i) {
      SwingInput swing;
      EXPECT_TRUE(FindSwing(situation, distances, skill, random, swing));
      sum += std::fabs(swing.accuracy);
    }
    return sum;
  };
  EXPECT_EQ(spread(0.7f, 3), spread(0.7f, 3));
  EXPECT_LT(spread(0.95f, 3), spread(0.4f, 3));
}

// A ball lobbed at the cup from close by: straight down into it, it drops; over the flagstick's
// top it flies on; into the stick fast it comes back off it, slowly it drops.
TEST(BallPhysicsTest, TheCupTakesABallFromTheAirAndTheFlagstickStopsOrThrowsItBack) {
  const FlatGround green(LIE_GREEN);
  const auto lob = [&](float speed, float degrees, float cupZ) {
    Launch launch;
    launch.speed = speed;
    launch.elevation = degrees * 3.14159265f / 180.0f;
    const APosition cup(0.0f, 0.0f, cupZ);
    return PlayBall(APosition(), launch, WindVector{}, green, &cup, nullptr);
  };
  // Where each lob first comes down with no cup, so the cup can be put there.
  const auto landing = [&](float speed, float degrees) {
    Launch launch;
    launch.speed = speed;
    launch.elevation = degrees * 3.14159265f / 180.0f;
    return PlayBall(APosition(), launch, WindVector{}, green, nullptr, nullptr).carry;
  };
  const struct {
    const char* what;
    float speed, degrees;
    float cupShift;  // inches past the landing spot
    bool holed;
  } cases[] = {
      {"a steep slow lob lands in the cup", 7.0f, 75.0f, 0.0f, true},
      {"a low fast chip meets the stick and comes back", 12.0f, 12.0f, 0.0f, false},
      {"a steep lob onto the stick drops", 7.0f, 75.0f, 0.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float cupZ = landing(c.speed, c.degrees) + c.cupShift;
    const BallRest rest = lob(c.speed, c.degrees, cupZ);
    EXPECT_EQ(rest.holed, c.holed);
    if (!c.holed) EXPECT_LT(rest.position.z, cupZ + 12.0f) << "the stick stopped most of it";
  }
  // Without the cup the fast chip runs far past where the cup was.
  const float fastLanding = landing(12.0f, 12.0f);
  Launch chip;
  chip.speed = 12.0f;
  chip.elevation = 12.0f * 3.14159265f / 180.0f;
  EXPECT_GT(PlayBall(APosition(), chip, WindVector{}, green, nullptr, nullptr).position.z, fastLanding + 36.0f);
}

TEST_F(SwingFinderTest, TheClubSuitsTheLieAndItsDistanceFromThere) {
  situation.pin = APosition(0, 0, 400.0f * kYard);
  const struct {
    const char* what;
    DWORD lie;
    int longest;
  } cases[] = {
      {"fairway", LIE_FAIRWAY, CLUB_3_WOOD},
      {"rough", LIE_ROUGH, CLUB_5_WOOD},
      {"bunker", LIE_BUNKER, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ball = Position(0, 0, 0);
    ball.SetAttribute(c.lie);
    SwingInput swing;
    ASSERT_TRUE(PlanSwing(situation, distances, swing));
    EXPECT_EQ(swing.club, c.longest);
  }
  // From the rough a 150-yard shot takes more club than from the fairway, and gets there.
  situation.pin = APosition(0, 0, 150.0f * kYard);
  const auto plan = [&](DWORD lie) {
    ball = Position(0, 0, 0);
    ball.SetAttribute(lie);
    SwingInput swing;
    EXPECT_TRUE(PlanSwing(situation, distances, swing));
    return swing;
  };
  const SwingInput fairway = plan(LIE_FAIRWAY);
  const SwingInput rough = plan(LIE_ROUGH);
  EXPECT_LT(rough.club, fairway.club);
  EXPECT_NEAR(distances.Distance(rough.club, rough.power, true, LIE_ROUGH), 150.0f * kYard, 3.0f * kYard);
  // Close to the green from sand, the sand wedge.
  situation.pin = APosition(0, 0, 20.0f * kYard);
  EXPECT_EQ(plan(LIE_BUNKER).club, CLUB_SAND_WEDGE);
}

TEST_F(SwingFinderTest, WithNothingSafeTheGolferGoesForThePinAllTheSame) {
  const IslandGround island;
  situation.ground = &island;
  situation.pin = APosition(0, 0, 120.0f * kYard);
  SwingInput swing;
  EXPECT_FALSE(PlanSwing(situation, distances, swing));
  ASSERT_TRUE(PlanSwing(situation, distances, swing, false));
  EXPECT_NEAR(swing.aim, 0.0f, 1e-5f);
  EXPECT_NEAR(distances.Distance(swing.club, swing.power, true), 120.0f * kYard, 3.0f * kYard);
}

// The table flies a club from a lie when first asked: whatever order it is read in, each lie,
// surface and club answers that swing's own flight, full and half.
TEST(ClubDistancesTest, EachAnswerIsItsOwnFlightWhateverIsAskedFirst) {
  GolferSkill skill;
  skill.strength = 1.1f;
  skill.ball = 2;
  const ClubDistances forward(skill);
  const ClubDistances backward(skill);
  const DWORD lies[] = {LIE_FAIRWAY, LIE_ROUGH, LIE_BUNKER};
  std::vector<float> read;
  for (const DWORD lie : lies)
    for (const bool onGreen : {false, true})
      for (int club = 0; club < CLUB_PUTTER; ++club)
        for (const float power : {1.0f, 0.5f}) read.push_back(forward.Distance(club, power, onGreen, lie));
  std::size_t at = read.size();
  for (int i = 2; i >= 0; --i)
    for (const bool onGreen : {true, false})
      for (int club = CLUB_PUTTER - 1; club >= 0; --club) {
        SCOPED_TRACE(testing::Message() << "lie " << lies[i] << " green " << onGreen << " club " << club);
        SwingInput swing;
        swing.club = club;
        swing.strength = skill.strength;
        const float full = ReachOf(swing, skill, lies[i], onGreen);
        swing.power = 0.5f;
        const float half = ReachOf(swing, skill, lies[i], onGreen);
        EXPECT_FLOAT_EQ(backward.Distance(club, 0.5f, onGreen, lies[i]), half);
        EXPECT_FLOAT_EQ(backward.Distance(club, 1.0f, onGreen, lies[i]), full);
        at -= 2;
        EXPECT_FLOAT_EQ(read[at], full);
        EXPECT_FLOAT_EQ(read[at + 1], half);
        EXPECT_NEAR(backward.PowerFor(club, half, onGreen, lies[i]), 0.5f, 1e-4f);
      }
}

// The program's kept tables: one per skill and kit, each answering as a fresh table of its own.
TEST(ClubDistancesTest, AKeptTableIsTheOneOfItsOwnSkillAndKit) {
  GolferSkill strong;
  strong.strength = 1.3f;
  GolferSkill bladed = strong;
  bladed.head = 2;
  GolferSkill weak = strong;
  weak.strength = 0.8f;
  for (const GolferSkill* skill : {&strong, &weak, &bladed, &strong}) {
    for (const int club : {0, 6, 12}) {
      SCOPED_TRACE(testing::Message() << "strength " << skill->strength << " head " << skill->head << " club " << club);
      EXPECT_FLOAT_EQ(ClubDistances::Of(*skill).Distance(club, 0.8f, false, LIE_ROUGH),
                      ClubDistances(*skill).Distance(club, 0.8f, false, LIE_ROUGH));
    }
  }
  EXPECT_GT(ClubDistances::Of(strong).Distance(0, 1.0f, false), ClubDistances::Of(weak).Distance(0, 1.0f, false));
}

// What the golfer brings shapes the same swing: the neutral kit and skill leave it as it is;
// each change of kit or skill moves the strength, the miss or the shot setup the way it says.
TEST(ShapedSwingTest, SkillAndKitShapeStrengthMissAndSpin) {
  SwingInput swing;
  swing.club = 5;
  swing.power = 1.0f;
  swing.accuracy = 0.5f;
  const GolferSkill amateur;
  const SwingInput plain = Shaped(swing, amateur, LIE_FAIRWAY, true);
  EXPECT_FLOAT_EQ(plain.strength, 1.0f);
  EXPECT_FLOAT_EQ(plain.accuracy, 0.5f);
  EXPECT_FLOAT_EQ(plain.shot.GetAdjust(kShotBackspin), 1.0f);
  EXPECT_FLOAT_EQ(plain.shot.GetAdjust(kShotRaise), 0.0f);

  enum Moves { kLonger = 1, kShorter = 2, kStraighter = 4, kWider = 8, kMoreSpin = 16, kLessSpin = 32 };
  const struct {
    const char* what;
    DWORD lie;
    int club;
    float power;
    void (*change)(GolferSkill&);
    int moves;
  } cases[] = {
      {"best accuracy", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.accuracy = 1.0f; }, kStraighter},
      {"no accuracy", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.accuracy = 0.0f; }, kWider},
      {"best short game", LIE_FAIRWAY, CLUB_SAND_WEDGE, 0.4f, [](GolferSkill& s) { s.shortGame = 1.0f; },
       kStraighter | kMoreSpin},
      {"best recovery", LIE_ROUGH, 5, 1.0f, [](GolferSkill& s) { s.recovery = 1.0f; }, kLonger | kStraighter},
      {"no recovery", LIE_BUNKER, 5, 1.0f, [](GolferSkill& s) { s.recovery = 0.0f; }, kShorter | kWider},
      {"light perimeter", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.head = 1; }, kStraighter},
      {"forged blade", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.head = 2; }, kWider | kMoreSpin},
      {"solid core", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.ball = 1; }, kLonger | kLessSpin},
      {"balata", LIE_FAIRWAY, 5, 1.0f, [](GolferSkill& s) { s.ball = 2; }, kShorter | kMoreSpin},
      {"senior shaft, slow swing", LIE_FAIRWAY, 5, 1.0f,
       [](GolferSkill& s) {
         s.shaft = 0;
         s.strength = 0.8f;
       },
       kLonger},
      {"stiff shaft, fast swing", LIE_FAIRWAY, 5, 1.0f,
       [](GolferSkill& s) {
         s.shaft = 2;
         s.strength = 1.2f;
       },
       kLonger | kStraighter},
      {"D12 driver", LIE_FAIRWAY, CLUB_DRIVER, 1.0f, [](GolferSkill& s) { s.bagClubs[CLUB_DRIVER] = 1; },
       kLonger | kLessSpin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GolferSkill skill;
    c.change(skill);
    GolferSkill reference;
    reference.strength = skill.strength;
    SwingInput in = swing;
    in.club = c.club;
    in.power = c.power;
    in.strength = skill.strength;
    const SwingInput base = Shaped(in, reference, c.lie, true);
    const SwingInput shaped = Shaped(in, skill, c.lie, true);
    const float spin = shaped.shot.GetAdjust(kShotBackspin);
    const float baseSpin = base.shot.GetAdjust(kShotBackspin);
    if (c.moves & kLonger) EXPECT_GT(shaped.strength, base.strength);
    if (c.moves & kShorter) EXPECT_LT(shaped.strength, base.strength);
    if (!(c.moves & (kLonger | kShorter))) EXPECT_FLOAT_EQ(shaped.strength, base.strength);
    if (c.moves & kStraighter) EXPECT_LT(std::fabs(shaped.accuracy), std::fabs(base.accuracy));
    if (c.moves & kWider) EXPECT_GT(std::fabs(shaped.accuracy), std::fabs(base.accuracy));
    if (c.moves & kMoreSpin) EXPECT_GT(spin, baseSpin);
    if (c.moves & kLessSpin) EXPECT_LT(spin, baseSpin);
    // Whatever it is, the record can carry it to a peer.
    EXPECT_TRUE(shaped.shot.IsPlayable());
  }
  // On level fairway in still air the longer driver and the far ball carry farther, the balata stops sooner.
  const auto rest = [](const GolferSkill& skill, int club) {
    SwingInput drive;
    drive.club = club;
    const SwingInput shaped = Shaped(drive, skill, LIE_FAIRWAY, true);
    return PlayBall(APosition(), LaunchOf(shaped, LIE_FAIRWAY), {}, FlatGround(LIE_FAIRWAY), nullptr, nullptr);
  };
  GolferSkill d12;
  d12.bagClubs[CLUB_DRIVER] = 1;
  GolferSkill solid;
  solid.ball = 1;
  GolferSkill balata;
  balata.ball = 2;
  EXPECT_GT(rest(d12, CLUB_DRIVER).carry, rest(amateur, CLUB_DRIVER).carry + 3.0f * kYard);
  EXPECT_GT(rest(solid, CLUB_DRIVER).position.z, rest(amateur, CLUB_DRIVER).position.z + 3.0f * kYard);
  const float plainRun = rest(amateur, 9).position.z - rest(amateur, 9).carry;
  EXPECT_LT(rest(balata, 9).position.z - rest(balata, 9).carry, plainRun);
  // A computer golfer's miss was drawn from its skill: only the kit moves it.
  GolferSkill sharp;
  sharp.accuracy = 1.0f;
  EXPECT_FLOAT_EQ(Shaped(swing, sharp, LIE_FAIRWAY, false).accuracy, 0.5f);
}

}  // namespace
