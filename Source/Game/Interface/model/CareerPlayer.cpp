/*
 * Changes a career's progress while keeping each value within its limits. Lessons and trophies are
 * single bits in flag words, and numbers outside the word's share are refused before the shift.
 * Rank and tour level are clamped, while experience and money go through one saturating sum.
 */
#include "model/CareerPlayer.h"

#include <cstdint>

#include "model/SaturateCast.h"

namespace {

// Experience needed to reach each earned rank (index: the rank).
constexpr int kExperienceForRank[CareerPlayer::kHighestEarnedRank + 1] = {0, 0, 2500, 7500};

// Adding in 64 bits keeps the sum from overflowing before it is narrowed: 2147483647 + 1 stays
// 2147483647.
int SaturatedSum(int a, int b) { return SaturateCast<int>(static_cast<std::int64_t>(a) + b); }

}  // namespace

bool CareerPlayer::HasShotType(LESSONTYPE lesson) const {
  if (lesson < 0 || lesson >= kLessons) return false;
  return mShotTips.GetFlag(DWORD{1} << lesson);
}

void CareerPlayer::HasShotType(LESSONTYPE lesson, bool taken) {
  if (lesson < 0 || lesson >= kLessons) return;
  // The highest lesson, 19, sets 0x80000, the bit just below TIP_BUMP.
  mShotTips.SetFlag(DWORD{1} << lesson, taken);
}

TROPHYBALLS CareerPlayer::GetTrophyBallJustWon(int index) const {
  if (index < 0 || index >= NumTrophyBallsJustWon()) return TROPHYBALLS{};
  return mTrophyBallsJustWon[static_cast<std::size_t>(index)];
}

bool CareerPlayer::WonTrophy(TROPHIES trophy) const {
  if (trophy < 0 || trophy >= 32) return false;
  return mTrophies.GetFlag(DWORD{1} << trophy);
}

void CareerPlayer::WonTrophy(TROPHIES trophy, bool won) {
  if (trophy < 0 || trophy >= 32) return;
  mTrophies.SetFlag(DWORD{1} << trophy, won);
}

void CareerPlayer::SetTourStatus(TourStatus status) {
  const int held = status < kLowestTourStatus ? kLowestTourStatus
                   : status > kHighestTourStatus ? kHighestTourStatus
                                                 : status;
  // Compared after clamping and before the assignment: at level 4, a request for 9 is held to 4
  // and marks no advance.
  if (held > mTourStatus) JustAdvancedTourneyLevel(true);
  mTourStatus = static_cast<TourStatus>(held);
}

void CareerPlayer::SetRank(Rank rank) {
  mRank = static_cast<Rank>(rank < kLowestRank ? kLowestRank : rank > kHighestRank ? kHighestRank : rank);
}

// Experience is not tested here; ReadyForRankAdvance answers that.
Rank CareerPlayer::AdvanceRank() {
  if (mRank < kHighestEarnedRank) mRank = static_cast<Rank>(mRank + 1);
  return mRank;
}

bool CareerPlayer::ReadyForRankAdvance() const {
  // Rank 1 needs 2500 points and rank 2 needs 7500. The rank test comes first, so rank 3 never
  // reads past the table.
  return mRank < kHighestEarnedRank && mExpPoints >= kExperienceForRank[mRank + 1];
}

void CareerPlayer::AddExpPoints(int points) {
  if (points > 0) mExpPoints = SaturatedSum(mExpPoints, points);
}

bool CareerPlayer::DepositMoney(int amount) {
  if (amount < 0) return false;
  mPurse = SaturatedSum(mPurse, amount);
  return true;
}

bool CareerPlayer::WithdrawMoney(int amount) {
  if (amount < 0 || amount > mPurse) return false;
  mPurse -= amount;
  return true;
}

bool CareerPlayer::AddToWinnings(int amount) {
  if (amount < 0) return false;
  mTotalWinnings = SaturatedSum(mTotalWinnings, amount);
  return DepositMoney(amount);
}
