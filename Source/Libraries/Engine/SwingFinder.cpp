#include "Engine/SwingFinder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <vector>

#include "Engine/ShotGround.h"
#include "model/course/Hole.h"
#include "model/math/Random.h"
#include "model/players/AIGolfer.h"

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
// The longest club played out of sand: the 5 iron.
constexpr int kLongestFromSand = 5;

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
  for (int club = 0; club < CLUB_PUTTER; ++club) skill.bagClubs[club] = BagClubPlaying(player, club);
  skill.shaft = std::clamp(static_cast<int>(player.GetClubShaftType()), 0, 2);
  skill.head = std::clamp(static_cast<int>(player.GetClubheadType()), 0, 2);
  skill.ball = std::clamp(static_cast<int>(player.GetBallType()), 0, 2);
  if (const auto* golfer = dynamic_cast<const AIGolfer*>(&player)) {
    const float* values = golfer->GetAIAbility()->values.values;
    skill.strength = StrengthForDrive(values[AI_AVERAGE_DISTANCE]);
    skill.accuracy = std::clamp(values[AI_DRIVING_ACCURACY], 0.0f, 1.0f);
    skill.touch = std::clamp(values[AI_SHORT_GAME], 0.0f, 1.0f);
    skill.shortGame = skill.touch;
    return skill;
  }
  const auto share = [](float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.75f; };
  // A career's drive grows with the power it bought; anyone else swings as a good amateur.
  if (player.IsCareerPlayer()) skill.strength = StrengthForDrive(player.GetAverageDistance());
  skill.accuracy = share(player.GetAccuracyAttrPcnt());
  skill.touch = share(player.GetPuttingAttrPcnt());
  skill.shortGame = share(player.GetDistControlAttrPcnt());
  skill.recovery = share(player.GetRecoveryAttrPcnt());
  return skill;
}

namespace {

// How an attribute scales a miss: a good amateur's (0.75) leaves it, the best narrows it to
// 60 %, none widens it to more than twice.
float MissScale(float attribute) { return std::clamp(1.0f + 1.6f * (0.75f - attribute), 0.3f, 2.5f); }

// Below this share of a full swing a shot is a short one, whatever the club.
constexpr float kShortShotPower = 0.5f;

}  // namespace

SwingInput Shaped(const SwingInput& swing, const GolferSkill& skill, DWORD lie, bool ownMiss) {
  SwingInput shaped = swing;
  if (!IsValidClub(swing.club)) return shaped;
  if (swing.club == CLUB_PUTTER) {
    if (ownMiss) shaped.accuracy = std::clamp(swing.accuracy * MissScale(skill.touch), -1.0f, 1.0f);
    return shaped;
  }
  float strength = swing.strength;
  float miss = 1.0f;
  float spin = 1.0f;
  // The bag's club for the round club: its speed, loft and spin against the round club's.
  const ClubSpec& own = Club(swing.club);
  const ClubSpec& carried = BagClub(skill.bagClubs[swing.club]);
  strength *= carried.ballSpeed / own.ballSpeed;
  spin *= carried.backspin / own.backspin;
  const float raise = (carried.loft - own.loft) * kPi / 180.0f;
  // A senior shaft gives a slow swing distance and a fast one less control; a stiff shaft
  // gives a fast swing control and a slow one less distance.
  if (skill.shaft == 0) {
    strength *= 1.0f + 0.08f * (1.0f - swing.strength);
    miss *= swing.strength > 1.0f ? 1.15f : 1.0f;
  } else if (skill.shaft == 2) {
    strength *= 1.0f + 0.05f * (swing.strength - 1.0f);
    miss *= swing.strength >= 1.0f ? 0.85f : 1.1f;
  }
  // A light perimeter forgives a miss; a forged blade forgives nothing and spins more.
  if (skill.head == 1) {
    miss *= 0.8f;
  } else if (skill.head == 2) {
    miss *= 1.2f;
    spin *= 1.1f;
  }
  // A solid core flies far and rolls on; a balata spins and stops.
  if (skill.ball == 1) {
    strength *= 1.05f;
    spin *= 0.93f;
  } else if (skill.ball == 2) {
    strength *= 0.99f;
    spin *= 1.25f;
  }
  const bool shortShot = swing.club >= CLUB_PITCHING_WEDGE || swing.power < kShortShotPower;
  if (lie & (LIE_ROUGH | LIE_BUNKER)) {
    strength *= 1.0f + 0.12f * (skill.recovery - 0.75f);
    if (ownMiss) miss *= MissScale(skill.recovery);
  }
  if (shortShot) spin *= 1.0f + 0.4f * (skill.shortGame - 0.75f);
  if (ownMiss) miss *= MissScale(shortShot ? skill.shortGame : skill.accuracy);
  shaped.strength = std::clamp(strength, 0.3f, 1.6f);
  shaped.accuracy = std::clamp(swing.accuracy * miss, -1.0f, 1.0f);
  GolfShotC& shot = shaped.shot;
  if (raise != 0.0f) shot.Adjust(kShotRaise, std::clamp(shot.GetAdjust(kShotRaise) + raise, -1.0f, 1.0f), false);
  if (spin != 1.0f) shot.Adjust(kShotBackspin, std::clamp(shot.GetAdjust(kShotBackspin) * spin, 0.25f, 4.0f), false);
  return shaped;
}

int BagClubPlaying(const CPlayer& player, int club) {
  const int own = BagClubOfRoundClub(club);
  if (own < 0 || player.ClubExists(own)) return own;
  for (int bag = 0; bag < kBagClubCount; ++bag)
    if (RoundClubOfBagClub(bag) == club && player.ClubExists(bag)) return bag;
  return own;
}

ClubDistances::ClubDistances(float strength)
    : ClubDistances([strength] {
        GolferSkill skill;
        skill.strength = strength;
        return skill;
      }()) {}

float ReachOf(const SwingInput& swing, const GolferSkill& skill, DWORD lie, bool onGreen) {
  const FlatGround ground(onGreen ? LIE_GREEN : LIE_FAIRWAY);
  return PlayBall(APosition(), LaunchOf(Shaped(swing, skill, lie, false), lie), WindVector{}, ground, nullptr, nullptr)
      .position.z;
}

struct ClubDistances::Table {
  explicit Table(const GolferSkill& of) : skill(of) {}
  const GolferSkill skill;
  std::mutex guard;
  Reach reach[kLies][2][CLUB_PUTTER];
};

ClubDistances::ClubDistances(const GolferSkill& skill)
    : mTable(std::make_shared<Table>(skill)), mStrength(skill.strength) {}

namespace {

bool SameSkill(const GolferSkill& a, const GolferSkill& b) {
  return a.strength == b.strength && a.accuracy == b.accuracy && a.touch == b.touch && a.shortGame == b.shortGame &&
         a.recovery == b.recovery && std::equal(std::begin(a.bagClubs), std::end(a.bagClubs), std::begin(b.bagClubs)) &&
         a.shaft == b.shaft && a.head == b.head && a.ball == b.ball;
}

}  // namespace

ClubDistances ClubDistances::Of(const GolferSkill& skill) {
  static std::mutex guard;
  static std::vector<ClubDistances> kept;
  // A few dozen golfers play in a program's life; a flood of others starts the list again.
  constexpr std::size_t kMostKept = 64;
  const std::lock_guard<std::mutex> lock(guard);
  for (const ClubDistances& table : kept)
    if (SameSkill(table.mTable->skill, skill)) return table;
  if (kept.size() >= kMostKept) kept.clear();
  kept.emplace_back(skill);
  return kept.back();
}

int ClubDistances::LieIndex(DWORD lie) {
  if (lie & LIE_BUNKER) return 2;
  return (lie & LIE_ROUGH) ? 1 : 0;
}

ClubDistances::Reach ClubDistances::ReachFrom(int club, bool onGreen, DWORD lie) const {
  constexpr DWORD kFrom[kLies] = {LIE_FAIRWAY, LIE_ROUGH, LIE_BUNKER};
  const int from = LieIndex(lie);
  const std::lock_guard<std::mutex> lock(mTable->guard);
  Reach& reach = mTable->reach[from][onGreen ? 1 : 0][club];
  if (!reach.known) {
    const GolferSkill& skill = mTable->skill;
    SwingInput swing;
    swing.club = club;
    swing.strength = skill.strength;
    reach.full = ReachOf(swing, skill, kFrom[from], onGreen);
    swing.power = 0.5f;
    reach.half = ReachOf(swing, skill, kFrom[from], onGreen);
    reach.known = true;
  }
  return reach;
}

float ClubDistances::Distance(int club, float power, bool onGreen, DWORD lie) const {
  if (!IsValidClub(club) || club == CLUB_PUTTER || !(power > 0.0f)) return 0.0f;
  const Reach reach = ReachFrom(club, onGreen, lie);
  return reach.full * std::pow(power, std::log(reach.full / reach.half) / std::log(2.0f));
}

float ClubDistances::PowerFor(int club, float inches, bool onGreen, DWORD lie) const {
  if (!IsValidClub(club) || club == CLUB_PUTTER || !(inches > 0.0f)) return 0.0f;
  const Reach reach = ReachFrom(club, onGreen, lie);
  return std::pow(inches / reach.full, std::log(2.0f) / std::log(reach.full / reach.half));
}

bool PlanSwing(const ShotSituation& situation, const ClubDistances& distances, SwingInput& swing, bool safeOnly) {
  if (!situation.ball || !situation.ground) return false;
  const Position& ball = *situation.ball;
  swing.strength = distances.Strength();
  const float toPin = Flat(situation.pin.x - ball.x, situation.pin.z - ball.z);
  if (ball.OnGreen() || (ball.OnFringe() && toPin <= kFringePutt)) return PlanPutt(situation, swing);

  // The club for the lie: the driver only off the tee, no wood from sand, no long wood from the
  // rough; the distances are those from the lie.
  const DWORD lie = (ball.InBunker() ? DWORD{LIE_BUNKER} : 0) | (ball.InRough() ? DWORD{LIE_ROUGH} : 0);
  int longest = CLUB_3_WOOD;
  if (ball.OnTeeBox())
    longest = CLUB_DRIVER;
  else if (lie & LIE_BUNKER)
    longest = kLongestFromSand;
  else if (lie & LIE_ROUGH)
    longest = CLUB_5_WOOD;
  const float reach = distances.Distance(longest, 1.0f, false, lie);
  const APosition best = TargetWithin(situation, reach);
  APosition target = best;
  for (int attempt = 0; attempt < kLayUpTries && !SafeTarget(*situation.ground, ball, target); ++attempt) {
    // Short of the trouble, on the same line.
    const float length = Flat(target.x - ball.x, target.z - ball.z);
    if (length <= kLayUpStep) break;
    const float t = (length - kLayUpStep) / length;
    target = APosition(ball.x + (target.x - ball.x) * t, target.y, ball.z + (target.z - ball.z) * t);
  }
  if (!SafeTarget(*situation.ground, ball, target)) {
    // Nothing safe: the best the golfer can do is go for it.
    if (safeOnly) return false;
    target = best;
  }

  const float length = Flat(target.x - ball.x, target.z - ball.z);
  const float heading = HeadingTo(ball, target);
  const float alongWind = situation.wind.x * std::sin(heading) + situation.wind.z * std::cos(heading);
  const float acrossWind = situation.wind.x * std::cos(heading) - situation.wind.z * std::sin(heading);
  const float wanted = length * (1.0f - kWindAlong * alongWind);
  // Approaches to the pin land on the green.
  const bool onGreen = target.x == situation.pin.x && target.z == situation.pin.z;
  int club = longest;
  // Out of sand near the green the sand wedge splashes it out.
  const int shortest = (lie & LIE_BUNKER) ? CLUB_SAND_WEDGE : CLUB_LOB_WEDGE;
  for (int c = shortest; c >= longest; --c) {
    club = c;
    if (distances.PowerFor(c, wanted, onGreen, lie) <= 1.0f) break;
  }
  swing.club = club;
  swing.power = std::clamp(distances.PowerFor(club, wanted, onGreen, lie), 0.05f, 1.0f);
  swing.aim = heading + kWindAcross * acrossWind;
  swing.accuracy = 0.0f;
  return true;
}

bool FindSwing(const ShotSituation& situation, const ClubDistances& distances, const GolferSkill& skill, Random& random,
               SwingInput& swing, bool safeOnly) {
  if (!PlanSwing(situation, distances, swing, safeOnly)) return false;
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
