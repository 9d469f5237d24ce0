#pragma once
// The computer golfers' ability records. The three value records are plain
// blocks copied whole by assignment; AICalcAbility is what a computer golfer
// holds: its ability values and the kernel's working state of its next shots.
#include "Win32/WinTypes.h"
#include "model/FlagHandler.h"
#include "model/Position.h"

// Indexes of the values block that mean something outside the kernel.
enum AIValueIndex : int {
  AI_AVERAGE_DISTANCE = 0,  // the golfer's average drive, in inches
  AI_DRIVING_ACCURACY = 1,  // the share of fairways found, 0 to 1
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
struct AIValues : AIValueBlock<32> {};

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

  AIValues values;
  DWORD words[3] = {};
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

// The ability editor's working copy of one golfer's ability.
// Least form: takes, gives back and compares the values; lacks the editor's
// checks and estimates (RandomizeAbility, CheckBounds, CheckScoring,
// CheckBirdies, EstimateDifficulty, ComputerLearning), which come with the AI
// ability editor.
class AIAbilityCreator : public AIAbilityVal {
 public:
  AIAbilityVal* GetAbility() { return this; }
  // The first values of the golfer's block, its level and its learning switch.
  void SetAbility(const AIValues* values);
  // Writes the edited values back into the golfer's block.
  void CopyAbility(AIValues* values) const;
  // Whether the values differ from those last set.
  bool HasChanged() const;

 private:
  AIAbilityVal mOriginal;
};
