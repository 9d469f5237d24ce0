/*
 * Edits a copy of a computer golfer's ability and counts the golfer's results. SetAbility takes
 * the first values of the golfer's block and keeps a snapshot beside them; HasChanged compares the
 * two, and CopyAbility writes the edited values back. Skill folds three of the values into one
 * share, from which the scoring range, the birdie range and the level are derived. Drawing,
 * correcting and scaling values all take their limits from BoundsOf.
 */
#include "model/players/AIAbility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/math/Random.h"

namespace {

struct ValueBounds {
  float low;
  float high;
};

// The bounds of each edited value: the drive in inches, shares from 0 to 1,
// figures from 0 to 100.
constexpr ValueBounds BoundsOf(int index) {
  switch (index) {
    case AI_AVERAGE_DISTANCE: return {180.0f * 36.0f, 320.0f * 36.0f};
    case AI_DRIVING_ACCURACY:
    case AI_SHORT_GAME:
    case 6:
    case 7: return {0.0f, 1.0f};
    default: return {0.0f, 100.0f};
  }
}

// How far apart the low and high ends of the estimates lie.
constexpr float kScoringSpread = 3.0f;
constexpr float kBirdieSpread = 1.0f;
constexpr float kCoursePar = 72.0f;

// Where the value lies between its bounds, held to 0 to 1: a drive of 9000 inches between 6480 and
// 11520 gives 0.5.
float Share(float value, ValueBounds bounds) {
  return std::clamp((value - bounds.low) / (bounds.high - bounds.low), 0.0f, 1.0f);
}

}  // namespace

void AICalcAbility::InitNewRound() {
  shots[0] = AIShotBlock();
  shots[1] = AIShotBlock();
}

void AICalcAbility::ClearStats() {
  holesCounted = 0;
  strokesOverPar = 0;
  roundsCounted = 0;
}

void AICalcAbility::CountHole(int strokes, int par) {
  if (strokes <= 0) return;
  ++holesCounted;
  strokesOverPar += strokes - par;
}

float AICalcAbility::StrokesOverParPerHole() const {
  return holesCounted > 0 ? static_cast<float>(strokesOverPar) / static_cast<float>(holesCounted) : 0.0f;
}

void AIAbilityCreator::SetAbility(const AIValues* from) {
  if (!from) return;
  std::copy(from->values, from->values + kValues, values);
  level = from->level;
  learning = from->learning;
  // Only the AIAbilityVal part is kept, so HasChanged answers false right after this.
  mOriginal = *this;
}

void AIAbilityCreator::CopyAbility(AIValues* to) const {
  if (!to) return;
  // The golfer's block is longer than this copy: its values 19 to 31, the fast-play mark among
  // them, stay as they were.
  std::copy(values, values + kValues, to->values);
  to->level = level;
  to->learning = learning;
}

bool AIAbilityCreator::HasChanged() const {
  // Compared as stored, so a value that is not a number still counts as unchanged.
  return std::memcmp(values, mOriginal.values, sizeof values) != 0 || level != mOriginal.level ||
         learning != mOriginal.learning;
}

void AIAbilityCreator::RandomizeAbility(std::uint32_t seed) {
  Random random(seed);
  for (int i = 0; i < kValues; ++i) {
    const ValueBounds bounds = BoundsOf(i);
    const float share = static_cast<float>(random.Generate() % 10001u) / 10000.0f;
    values[i] = bounds.low + share * (bounds.high - bounds.low);
  }
  // The loop drew the two figures independently, so the birdie figure is pulled to within the gap
  // here.
  CheckScoring(values[AI_SCORING], values[AI_BIRDIES]);
  level = static_cast<WORD>(EstimateDifficulty());
}

bool AIAbilityCreator::CheckBounds() {
  bool inBounds = true;
  for (int i = 0; i < kValues; ++i) {
    const ValueBounds bounds = BoundsOf(i);
    const float held = std::isnan(values[i]) ? bounds.low : std::clamp(values[i], bounds.low, bounds.high);
    if (std::memcmp(&held, &values[i], sizeof held) != 0) {
      values[i] = held;
      inBounds = false;
    }
  }
  if (level > kHighestLevel) {
    level = kHighestLevel;
    inBounds = false;
  }
  if (learning > 1) {
    learning = 1;
    inBounds = false;
  }
  return inBounds;
}

float AIAbilityCreator::Skill() const {
  return (Share(values[AI_AVERAGE_DISTANCE], BoundsOf(AI_AVERAGE_DISTANCE)) +
          Share(values[AI_DRIVING_ACCURACY], BoundsOf(AI_DRIVING_ACCURACY)) +
          Share(values[AI_SHORT_GAME], BoundsOf(AI_SHORT_GAME))) /
         3.0f;
}

void AIAbilityCreator::ExpectedScoring(float& low, float& high) const {
  // From four under par for a perfect golfer to 26 over for the weakest.
  const float expected = kCoursePar + 26.0f - 30.0f * Skill();
  low = expected - kScoringSpread;
  high = expected + kScoringSpread;
}

void AIAbilityCreator::ExpectedBirdies(float& low, float& high) const {
  // Skill 0.5 gives 3 birdies and a range of 2 to 4; at skill 0 the low end would be -0.5 and is
  // held at 0.
  const float expected = 0.5f + 5.0f * Skill();
  low = std::max(0.0f, expected - kBirdieSpread);
  high = expected + kBirdieSpread;
}

void AIAbilityCreator::CheckScoring(float& scoring, float& birdies) {
  const ValueBounds bounds = BoundsOf(AI_SCORING);
  scoring = std::isnan(scoring) ? bounds.low : std::clamp(scoring, bounds.low, bounds.high);
  birdies = std::isnan(birdies) ? bounds.low : birdies;
  // With scoring at 10, a birdie figure of 50 drops to 30; with scoring at 90, 130 becomes 110 and
  // the next clamp brings it to 100. That clamp cannot widen the gap, since scoring already lies
  // within the same bounds.
  birdies = std::clamp(birdies, scoring - kFigureGap, scoring + kFigureGap);
  birdies = std::clamp(birdies, bounds.low, bounds.high);
}

void AIAbilityCreator::CheckBirdies(float& birdies, float& scoring) { CheckScoring(birdies, scoring); }

int AIAbilityCreator::EstimateDifficulty() const {
  // A quarter of skill makes a level: 0.5 gives 2, while a perfect 1.0 would give 4 and is held to
  // 3.
  return std::clamp(static_cast<int>(Skill() * 4.0f), 0, static_cast<int>(kHighestLevel));
}
