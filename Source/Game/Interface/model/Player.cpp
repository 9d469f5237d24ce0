#include "model/Player.h"

#include <cstring>

#include "model/SaturateCast.h"

PlayerTraits::PlayerTraits()
    : name{},
      ballType{},
      clubHeadType{},
      clubShaftType{},
      strokesToPrimedState(0),
      modelScale(1.0f) {}

void PlayerTraitsInterp::SetNumStrokesToPrimedState(unsigned count) {
  mTraits->strokesToPrimedState = SaturateCast<WORD>(count);
}

BasePlayer::BasePlayer()
    : mStrokesThisHole(0),
      mPuttsThisHole(0),
      mTotalScore(0),
      mMulligansLeft(0),
      mMulligansUsed(0),
      mGimmesUsed(0),
      mWinnings(0),
      mRemoteId(0),
      mAimAngleDontRotateBody(0.0f),
      mStrokes{},
      mViolations(0) {}

// The interpreter's pointer is set in the bodies: the traits it refers to belong to the
// BasePlayer part, which is built after the interpreter.
CPlayer::CPlayer(const char* name) : PlayerTraitsInterp(nullptr) {
  mTraits = &mPlayerTraits;
  std::strncpy(mPlayerTraits.name, name ? name : "", PlayerTraits::kNameSize - 1);
  mPlayerTraits.name[PlayerTraits::kNameSize - 1] = '\0';
}

CPlayer::CPlayer(const CPlayer& other) : PlayerTraitsInterp(other), BasePlayer(other), mState(other.mState) {
  mTraits = &mPlayerTraits;
}

CPlayer& CPlayer::operator=(const CPlayer& other) {
  // The interpreter keeps pointing at this player's own traits.
  BasePlayer::operator=(other);
  mState = other.mState;
  return *this;
}

void CPlayer::SetStrokesThisHole(int strokes) { mStrokesThisHole = SaturateCast<WORD>(strokes); }

void CPlayer::SetTotalScore(int score) { mTotalScore = SaturateCast<WORD>(score); }

int CPlayer::GetStrokesEntry(int index) const {
  if (index < 0 || index >= kStrokeEntries) return 0;
  return mStrokes[index];
}

int CPlayer::Pairing(int pairing) {
  if (pairing >= 0) mState.pairing = pairing;
  return mState.pairing;
}

CCourse* CPlayer::CurrentCourse(CCourse* course) {
  if (course) mState.currentCourse = course;
  return mState.currentCourse;
}

bool CPlayer::Primed() const {
  if (!mState.foundMM) return false;
  return mPlayerTraits.strokesToPrimedState == 0 || mState.primedLatch;
}

PlayerStats* CPlayer::GetHoleStats(int n) const {
  if (n < 0 || n >= kStatsSlots) return nullptr;
  return mState.roundAndHoleStats[n];
}
