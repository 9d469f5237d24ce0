#pragma once
// The computer golfers' ability records. The three value records are plain
// blocks copied whole by assignment; AICalcAbility is what a computer golfer
// holds: its ability values and the kernel's working state of its next shots.
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/course/Position.h"
#include "model/settings/FlagHandler.h"

// Indexes of the values block that mean something outside the kernel.
enum AIValueIndex : int {
  AI_AVERAGE_DISTANCE = 0,  // the golfer's average drive, in inches
  AI_DRIVING_ACCURACY = 1,  // the share of fairways found, 0 to 1
  AI_BIRDIES = 3,           // the birdie figure, 0 to 100
  AI_SCORING = 4,           // the scoring figure, 0 to 100
  AI_SHORT_GAME = 5,        // the share of greens' work done well, 0 to 1
};

// A block of ability values with the golfer's level and learning switch
// (non-zero: the golfer learns from its rounds).
template <int Count>
struct AIValueBlock {
  static constexpr int kValues = Count;
  float values[Count] = {};
  WORD level = 0;
  BYTE learning = 0;
};

struct AIAbilityVal : AIValueBlock<19> {};
struct AIAbilityBase : AIValueBlock<26> {};
struct AIValues : AIValueBlock<32> {
  // The last value marks a golfer who plays fast: no address motion, and on
  // at once after each shot.
  static constexpr int kAcceleratePlay = kValues - 1;
  bool AcceleratePlay() const { return values[kAcceleratePlay] > 0.0f; }
};

// The kernel's working state of one shot a computer golfer plans.
struct AIShotBlock {
  DWORD words[4] = {};
  FlagHandler flags;
  Position positions[2];
  DWORD values[12] = {};
  Position target;
};

class AICalcAbility {
 public:
  // A new round starts with no shot planned.
  void InitNewRound();
  // Forgets the results counted (CountHole).
  void ClearStats();
  // A hole the golfer finished in that many strokes on a hole of that par.
  void CountHole(int strokes, int par);
  // Strokes over par per hole of the holes counted; 0 before any.
  float StrokesOverParPerHole() const;

  AIValues values;
  // The results counted since the last ClearStats.
  int holesCounted = 0;
  int strokesOverPar = 0;
  int roundsCounted = 0;
  AIShotBlock shots[2];
};

class AIStats;

// The kernel's view of a computer golfer's statistics.
class AIStatsInterp {
 public:
  void SetStats(AIStats* stats) { mStats = stats; }
  AIStats* GetStats() const { return mStats; }

 private:
  AIStats* mStats = nullptr;
};

// The ability editor's working copy of one golfer's ability: the first
// values of its block (AI_... indexes), its level and learning switch, held
// within each value's bounds, with the editor's estimates of how the golfer
// scores. Level: 0 (weakest) to 3.
class AIAbilityCreator : public AIAbilityVal {
 public:
  static constexpr WORD kHighestLevel = 3;

  AIAbilityVal* GetAbility() { return this; }
  // The first values of the golfer's block, its level and its learning switch.
  void SetAbility(const AIValues* values);
  // Writes the edited values back into the golfer's block.
  void CopyAbility(AIValues* values) const;
  // Whether the values differ from those last set.
  bool HasChanged() const;
  // New values drawn within their bounds from the seed (the same seed draws
  // the same golfer), the birdie figure kept in step with the scoring figure.
  void RandomizeAbility(std::uint32_t seed);
  // Brings every value (and the level) within its bounds; a value that is
  // not a number goes to its lowest. False when it had to correct a value.
  bool CheckBounds();
  // The strokes over 18 holes of par 72 the golfer is expected to score, as a range.
  void ExpectedScoring(float& low, float& high) const;
  // The birdies per round of 18 holes the golfer is expected to make, as a range.
  void ExpectedBirdies(float& low, float& high) const;
  // The scoring and birdie figures (0 to 100) lie at most kFigureGap apart: the
  // figure just typed is held within its bounds and the other one follows it.
  // Not a number counts as the lowest figure.
  static constexpr float kFigureGap = 20.0f;
  static void CheckScoring(float& scoring, float& birdies);
  static void CheckBirdies(float& birdies, float& scoring);
  // The level (0 to 3) the values play at.
  int EstimateDifficulty() const;
  bool ComputerLearning() const { return learning != 0; }
  void ComputerLearning(bool on) { learning = on ? 1 : 0; }

 private:
  // The golfer's skill, 0 (weakest) to 1, from the driving distance,
  // accuracy and short game.
  float Skill() const;

  AIAbilityVal mOriginal;
};
