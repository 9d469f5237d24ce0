/*
 * Moves ability values between a golfer's 32-value block and the editor's 19-value copy; values 19
 * to 31 stay untouched in the golfer.
 */
#include "model/AIAbility.h"

#include <algorithm>
#include <cstring>

void AICalcAbility::InitNewRound() {
  shots[0] = AIShotBlock();
  shots[1] = AIShotBlock();
}

void AIAbilityCreator::SetAbility(const AIValues* from) {
  if (!from) return;
  std::copy(from->values, from->values + kValues, values);
  level = from->level;
  learning = from->learning;
  // Keeps only the AIAbilityVal part, as the state HasChanged compares with.
  mOriginal = *this;
}

void AIAbilityCreator::CopyAbility(AIValues* to) const {
  if (!to) return;
  std::copy(values, values + kValues, to->values);
  to->level = level;
  to->learning = learning;
}

bool AIAbilityCreator::HasChanged() const {
  return !std::equal(values, values + kValues, mOriginal.values) || level != mOriginal.level ||
         learning != mOriginal.learning;
}
