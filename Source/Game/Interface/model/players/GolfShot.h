#pragma once
// The shot a golfer is about to play, as the shot setup tunes it: one number
// per setup quantity (the ShotSetupType, 0-8), handed to the swing before it
// plays the shot. The quantities' meanings are the swing's; 5, 6 and 7 are
// factors (neutral 1), the others offsets (neutral 0). A new shot is neutral.
// The swing reads 0 (launch raised, radians), 1 (face opened: more loft,
// radians), 4 (share of half the loft taken off) and 5 (backspin); the others
// shape nothing of the flight (the plain types at mid slider fly as the club).
#include <array>

class GolfShotC {
 public:
  static constexpr int kSetupTypes = 9;

  GolfShotC();

  // Sets the quantity to the value, or adds the value to it when relative.
  // False, nothing changed, for a type outside 0-8 or a value (or sum) that
  // is not finite.
  bool Adjust(int setupType, float value, bool relative);
  // The quantity's value; 0 for a type outside 0-8.
  float GetAdjust(int setupType) const;
  // Back to the neutral values.
  void Reset();

  // The value a quantity holds before any adjustment: factors are 1, offsets 0.
  static float NeutralValue(int setupType);
  // Every quantity is one a swing can play: offsets within -1..1, factors
  // within 0.25..4 (a peer's record is refused otherwise).
  bool IsPlayable() const;

 private:
  static constexpr int kFirstFactor = 5;
  static constexpr int kLastFactor = 7;
  static bool IsType(int setupType) { return setupType >= 0 && setupType < kSetupTypes; }

  std::array<float, kSetupTypes> mValues;
};
