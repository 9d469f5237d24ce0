/*
 * Keeps the setup numbers behind one index check, so a type outside the table never reaches the
 * array. NeutralValue supplies the starting values and also tells IsPlayable whether a type is a
 * factor or an offset.
 */
#include "model/players/GolfShot.h"

#include <cmath>

GolfShotC::GolfShotC() { Reset(); }

float GolfShotC::NeutralValue(int setupType) {
  return setupType >= kFirstFactor && setupType <= kLastFactor ? 1.0f : 0.0f;
}

void GolfShotC::Reset() {
  for (int type = 0; type < kSetupTypes; ++type) mValues[static_cast<std::size_t>(type)] = NeutralValue(type);
}

bool GolfShotC::Adjust(int setupType, float value, bool relative) {
  if (!IsType(setupType)) return false;
  float& held = mValues[static_cast<std::size_t>(setupType)];
  // The sum is tested before it is stored, so two finite numbers that overflow to infinity leave
  // the held value alone.
  const float next = relative ? held + value : value;
  // A number the swing cannot fly with keeps the one it has.
  if (!std::isfinite(next)) return false;
  held = next;
  return true;
}

float GolfShotC::GetAdjust(int setupType) const {
  return IsType(setupType) ? mValues[static_cast<std::size_t>(setupType)] : NeutralValue(0);
}

bool GolfShotC::IsPlayable() const {
  constexpr float kMostOffset = 1.0f;
  constexpr float kLeastFactor = 0.25f;
  constexpr float kMostFactor = 4.0f;
  for (int type = 0; type < kSetupTypes; ++type) {
    const float value = mValues[static_cast<std::size_t>(type)];
    const bool factor = NeutralValue(type) != 0.0f;
    // The negated ranges refuse NaN too, and 0 passes as an offset but fails as a factor.
    if (factor ? !(value >= kLeastFactor && value <= kMostFactor) : !(value >= -kMostOffset && value <= kMostOffset))
      return false;
  }
  return true;
}
