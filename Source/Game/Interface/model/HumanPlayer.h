#pragma once
// A golfer that a person at this machine plays.
#include "model/Player.h"
#include "model/SaturateCast.h"

// Least form: the kind and the violation count; lacks the club statistics, the
// magnet swing power, the kernel's readers and writers, and the stroke and
// swing handling of a human golfer.
class HumanPlayer : public virtual CPlayer {
 public:
  static constexpr BYTE kPlayerType = 10;

  explicit HumanPlayer(const char* name = "") : CPlayer(name) {}

  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsLocalHuman() const override { return true; }

  WORD GetViolations() const { return mViolations; }
  // Held in 16 bits; a count outside 0-65535 is held as the nearest end, not wrapped.
  void SetViolations(int count) { mViolations = SaturateCast<WORD>(count); }
};
