#include "Engine/SwingFinder.h"

#include <algorithm>
#include <cmath>

#include "Engine/ShotGround.h"
#include "model/AIGolfer.h"
#include "model/Hole.h"
#include "model/Random.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265f;
// Within this of the green's edge a golfer putts from the fringe.
constexpr float kFringePutt = 12.0f * kInchesPerYard;
// A putt is struck to roll this far past the cup (metres).
constexpr float kPuttPast = 0.35f;
// The grass a putt rolls on, and the slowing it meets (metres per second squared).
const float kGreenRolling = FeelOf(LIE_GREEN).rolling;
constexpr float kGravity = 9.81f;
// How far a target may be shortened to find a safe one, and the step.
constexpr float kLayUpStep = 15.0f * kInchesPerYard;
constexpr int kLayUpTries = 10;
// The spread either side of a target that must be in play too.
constexpr float kSafeSpread = 10.0f * kInchesPerYard;
// What the wind does to a full shot: share of distance per metre per second along the line,
// and aim off per metre per second across it.
constexpr float kWindAlong = 0.015f;
constexpr float kWindAcross = 0.004f;

float Gaussian(Random& random) {
  const float u1 = (static_cast<float>(random.GeneratePositive()) + 1.0f) / 2147483648.0f;
  const float u2 = static_cast<float>(random.GeneratePositive()) / 2147483648.0f;
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * kPi * u2);
}

float Flat(float x, float z) { return std::hypot(x, z); }

bool InPlay(const ShotGround& ground, float x, float z) {
  return (ground.Lie(x, z) & (LIE_WATER | LIE_OUT_OF_BOUNDS | LIE_UNPLAYABLE)) == 0;
}

// The target and its spread either side are in play.
bool SafeTarget(const ShotGround& ground, const APosition& from, const APosition& target) {
  const float dx = target.x - from.x;
  const float dz = target.z - from.z;
  const float length = Flat(dx, dz);
  if (length < 1.0f) return InPlay(ground, target.x, target.z);
  const float sx = -dz / length * kSafeSpread;
  const float sz = dx / length * kSafeSpread;
  return InPlay(ground, target.x, target.z) && InPlay(ground, target.x + sx, target.z + sz) &&
         InPlay(ground, target.x - sx, target.z - sz);
}

float HeadingTo(const APosition& from, const APosition& to) { return std::atan2(to.x - from.x, to.z - from.z); }

bool PlanPutt(const ShotSituation& situation, SwingInput& swing) {
  const APosition& ball = *situation.ball;
  const float distance = Flat(situation.pin.x - ball.x, situation.pin.z - ball.z) / kInchesPerMetre;
  const float rise =
      (situation.ground->Height(situation.pin.x, situation.pin.z) - situation.ground->Height(ball.x, ball.z)) /
      kInchesPerMetre;
  const float speed2 = 2.0f * kGreenRolling * (distance + kPuttPast) + 2.0f * kGravity * rise;
  swing.club = CLUB_PUTTER;
  swing.aim = HeadingTo(ball, situation.pin);
  swing.power = std::clamp(std::sqrt(std::max(speed2, 0.01f)) / kPuttSpeed, 0.01f, 1.0f);
  swing.accuracy = 0.0f;
  return true;
}

// The farthest point toward the pin along the hole line within reach, or the pin.
APosition TargetWithin(const ShotSituation& situation, float reach) {
  const APosition& ball = *situation.ball;
  if (Flat(situation.pin.x - ball.x, situation.pin.z - ball.z) <= reach) return situation.pin;
  const float toPin = Flat(situation.pin.x - ball.x, situation.pin.z - ball.z);
  APosition best = situation.pin;
  float bestLeft = toPin;
  bool found = false;
  if (situation.hole) {
    // Walk the line in steps between its points.
    const int points = situation.hole->TotalHoleLinePoints();
    for (int i = 0; i + 1 < points; ++i) {
      const APosition a = situation.hole->HoleLine(i);
      const APosition b = situation.hole->HoleLine(i + 1);
      for (int k = 0; k <= 20; ++k) {
        const float t = static_cast<float>(k) / 20.0f;
        const APosition p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        const float left = Flat(situation.pin.x - p.x, situation.pin.z - p.z);
        if (Flat(p.x - ball.x, p.z - ball.z) <= reach && left < bestLeft) {
          best = p;
          bestLeft = left;
          found = true;
        }
      }
    }
  }
  if (found) return best;
  // Off the line: straight at the pin, as far as the golfer reaches.
  const float t = reach / toPin;
  return APosition(ball.x + (situation.pin.x - ball.x) * t, ball.y, ball.z + (situation.pin.z - ball.z) * t);
}

}  // namespace

float StrengthForDrive(float inches) {
  const FlatGround fairway(LIE_FAIRWAY);
  const auto drive = [&](float strength) {
    SwingInput swing;
    swing.strength = strength;
    return PlayBall(APosition(), LaunchOf(swing, LIE_TEE_BOX), WindVector{}, fairway, nullptr, nullptr).position.z;
  };
  if (!(inches > 0.0f)) return 1.0f;
  // Distance grows a little slower than speed: two secant steps land within a yard.
  float strength = 1.0f;
  float reached = drive(strength);
  for (int i = 0; i < 2 && reached > 0.0f; ++i) {
    strength *= std::pow(inches / reached, 0.8f);
    reached = drive(strength);
  }
  return std::clamp(strength, 0.3f, 1.6f);
}

GolferSkill SkillOf(const CPlayer& player) {
  GolferSkill skill;
  const auto* golfer = dynamic_cast<const AIGolfer*>(&player);
  if (!golfer) return skill;
  const float* values = golfer->GetAIAbility()->values.values;
  skill.strength = StrengthForDrive(values[AI_AVERAGE_DISTANCE]);
  skill.accuracy = std::clamp(values[AI_DRIVING_ACCURACY], 0.0f, 1.0f);
  skill.touch = std::clamp(values[AI_SHORT_GAME], 0.0f, 1.0f);
  return skill;
}

ClubDistances::ClubDistances(float strength) : mStrength(strength) {
  const FlatGround grounds[2] = {FlatGround(LIE_FAIRWAY), FlatGround(LIE_GREEN)};
  for (int surface = 0; surface < 2; ++surface) {
    for (int club = 0; club < CLUB_PUTTER; ++club) {
      SwingInput swing;
      swing.club = club;
      swing.strength = strength;
      mFull[surface][club] =
          PlayBall(APosition(), LaunchOf(swing, LIE_FAIRWAY), WindVector{}, grounds[surface], nullptr, nullptr)
              .position.z;
      swing.power = 0.5f;
      mHalf[surface][club] =
          PlayBall(APosition(), LaunchOf(swing, LIE_FAIRWAY), WindVector{}, grounds[surface], nullptr, nullptr)
              .position.z;
    }
  }
}

float ClubDistances::Distance(int club, float power, bool onGreen) const {
  if (!IsValidClub(club) || club == CLUB_PUTTER || !(power > 0.0f)) return 0.0f;
  const int s = onGreen ? 1 : 0;
  const float exponent = std::log(mFull[s][club] / mHalf[s][club]) / std::log(2.0f);
  return mFull[s][club] * std::pow(power, exponent);
}

float ClubDistances::PowerFor(int club, float inches, bool onGreen) const {
  if (!IsValidClub(club) || club == CLUB_PUTTER || !(inches > 0.0f)) return 0.0f;
  const int s = onGreen ? 1 : 0;
  const float exponent = std::log(mFull[s][club] / mHalf[s][club]) / std::log(2.0f);
  return std::pow(inches / mFull[s][club], 1.0f / exponent);
}

bool PlanSwing(const ShotSituation& situation, const ClubDistances& distances, SwingInput& swing) {
  if (!situation.ball || !situation.ground) return false;
  const Position& ball = *situation.ball;
  swing.strength = distances.Strength();
  const float toPin = Flat(situation.pin.x - ball.x, situation.pin.z - ball.z);
  if (ball.OnGreen() || (ball.OnFringe() && toPin <= kFringePutt)) return PlanPutt(situation, swing);

  // The driver only off the tee.
  const int longest = ball.OnTeeBox() ? CLUB_DRIVER : CLUB_3_WOOD;
  const float reach = distances.Distance(longest, 1.0f, false);
  APosition target = TargetWithin(situation, reach);
  for (int attempt = 0; attempt < kLayUpTries && !SafeTarget(*situation.ground, ball, target); ++attempt) {
    // Short of the trouble, on the same line.
    const float length = Flat(target.x - ball.x, target.z - ball.z);
    if (length <= kLayUpStep) return false;
    const float t = (length - kLayUpStep) / length;
    target = APosition(ball.x + (target.x - ball.x) * t, target.y, ball.z + (target.z - ball.z) * t);
  }
  if (!SafeTarget(*situation.ground, ball, target)) return false;

  const float length = Flat(target.x - ball.x, target.z - ball.z);
  const float heading = HeadingTo(ball, target);
  const float alongWind = situation.wind.x * std::sin(heading) + situation.wind.z * std::cos(heading);
  const float acrossWind = situation.wind.x * std::cos(heading) - situation.wind.z * std::sin(heading);
  const float wanted = length * (1.0f - kWindAlong * alongWind);
  // Approaches to the pin land on the green.
  const bool onGreen = target.x == situation.pin.x && target.z == situation.pin.z;
  int club = longest;
  for (int c = CLUB_LOB_WEDGE; c >= longest; --c) {
    club = c;
    if (distances.PowerFor(c, wanted, onGreen) <= 1.0f) break;
  }
  swing.club = club;
  swing.power = std::clamp(distances.PowerFor(club, wanted, onGreen), 0.05f, 1.0f);
  swing.aim = heading + kWindAcross * acrossWind;
  swing.accuracy = 0.0f;
  return true;
}

bool FindSwing(const ShotSituation& situation, const ClubDistances& distances, const GolferSkill& skill, Random& random,
               SwingInput& swing) {
  if (!PlanSwing(situation, distances, swing)) return false;
  // Three draws for every swing, so the sequence does not depend on the club.
  const float g1 = Gaussian(random);
  const float g2 = Gaussian(random);
  const float g3 = Gaussian(random);
  if (swing.club == CLUB_PUTTER) {
    const float miss = 1.0f - skill.touch;
    swing.aim += g1 * (0.012f + 0.03f * miss);
    swing.power *= 1.0f + g2 * (0.05f + 0.08f * miss);
  } else {
    const float miss = 1.0f - skill.accuracy;
    swing.accuracy = std::clamp(g1 * (0.1f + 0.5f * miss), -1.0f, 1.0f);
    swing.aim += g3 * (0.01f + 0.03f * miss);
    swing.power *= 1.0f + g2 * (0.02f + 0.05f * miss);
  }
  swing.power = std::clamp(swing.power, 0.01f, kMaxPower);
  return true;
}

}  // namespace Engine
