#pragma once
// The kernel's book of the balls of a round: the balls in play, the balls picked up, and one
// record per ball of what the kernel keeps of it. Copies are whole; an assignment reuses the
// entries it already holds.
#include <cstdint>
#include <list>

#include "model/kernel/KernelBlock.h"

// What the kernel keeps of one ball.
class BallRecordS : public KernelBlock<136> {};

class BallManagerC {
 public:
  BallManagerC() = default;
  BallManagerC(const BallManagerC&) = default;
  // List by list: the held entries are overwritten in place, the surplus ones removed and the
  // missing ones appended. Assigning a manager to itself changes nothing.
  BallManagerC& operator=(const BallManagerC& other);

  std::list<std::int32_t>& InPlay() { return mInPlay; }
  std::list<std::int32_t>& PickedUp() { return mPickedUp; }
  std::list<BallRecordS>& Records() { return mRecords; }

 private:
  std::list<std::int32_t> mInPlay;
  std::list<std::int32_t> mPickedUp;
  std::list<BallRecordS> mRecords;
};
