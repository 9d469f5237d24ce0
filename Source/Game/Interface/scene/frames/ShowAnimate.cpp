/*
 * Turns the time handed to NextFrame, counted in intervals, into a picture swap, a move or the end
 * of the animation. Each override of Restart, StartAnim and ForceDone first updates its own
 * class's state and then calls its base, so Animate acts last. The stepping end is remembered as a
 * flag that Done reads, while a StillPlay ends by forcing Animate done.
 */
#include "scene/frames/ShowAnimate.h"

#include "scene/frames/SurfaceFrame.h"

namespace {

constexpr DWORD kRanOut = 0x1;  // a stepping animation showed its last picture

}  // namespace

ShowAnimate::ShowAnimate(PassedSurfaceFrame* frame, SortOrder order, DWORD flags, WORD frameCount)
    : Animate(frame, order), mFlags(flags), mFrameCount(frameCount) {}

ShowAnimate::~ShowAnimate() = default;

bool ShowAnimate::Done() {
  if (Animate::Done()) return true;
  return !mFlags.GetFlag(kStill) && mShowState.GetFlag(kRanOut);
}

bool ShowAnimate::ForceDone(bool done) {
  if (!done) mShowState.SetFlag(kRanOut, false);
  return Animate::ForceDone(done);
}

void ShowAnimate::SetFlags(DWORD flags) { mFlags.Set(flags); }

bool ShowAnimate::NextFrame(float t) {
  if (mFlags.GetFlag(kStill) || mFrame == nullptr) return false;
  const DWORD count = mFrameCount > 0 ? mFrameCount : 1;
  const DWORD step = t > 0.0f ? static_cast<DWORD>(t) : 0;
  // With a count of 3, t = 2.9 gives step 2, the last picture, and t = 3.0 gives step 3, which
  // ends the run with that picture still showing. A count of 0 is treated as 1.
  if (step >= count) {
    mShowState.SetFlag(kRanOut, true);
    return false;
  }
  return mFrame->Swap(static_cast<WORD>(mFrame->SFrame() + step));
}

void ShowAnimate::StartAnim() {
  mShowState.SetFlag(kRanOut, false);
  if (!mFlags.GetFlag(kStill) && mFrame != nullptr) mFrame->Swap(mFrame->SFrame());
  Animate::StartAnim();
}

StillPlay::StillPlay(PassedSurfaceFrame* frame, SortOrder order, DWORD interval)
    : ShowAnimate(frame, order, kStill, 1) {
  mTimer.SetInterval(interval);
}

StillPlay::~StillPlay() = default;

void StillPlay::Restart(DWORD startTime) {
  mPlaying = 1;
  ShowAnimate::Restart(startTime);
}

bool StillPlay::ForceDone(bool done) {
  if (done) mPlaying = 0;
  return ShowAnimate::ForceDone(done);
}

bool StillPlay::NextFrame(float t) {
  if (t >= 1.0f && mPlaying != 0) {
    mPlaying = 0;
    // mPlaying is cleared first, so this happens once per start, however many later steps arrive
    // with t at or above 1.
    Animate::ForceDone(true);
  }
  return false;
}

void StillPlay::StartAnim() {
  mPlaying = 1;
  ShowAnimate::StartAnim();
}

MovePlay::MovePlay(PassedSurfaceFrame* frame, SortOrder order, DWORD interval, const APosition& from,
                   const APosition& to)
    : StillPlay(frame, order, interval), mFrom(from), mTo(to) {}

MovePlay::~MovePlay() = default;

void MovePlay::Restart(DWORD startTime) {
  mMoving = 1;
  StillPlay::Restart(startTime);
}

void MovePlay::SetPath(const APosition& from, const APosition& to) {
  mFrom = from;
  mTo = to;
}

bool MovePlay::NextFrame(float t) {
  // Held to 0..1 so that a late step, say t = 1.3, lands exactly on mTo instead of past it.
  const float part = t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
  const bool moved = mFrame != nullptr && mFrame->Move(Between(mFrom, mTo, part));
  if (part >= 1.0f) mMoving = 0;
  StillPlay::NextFrame(t);
  return moved;
}

void MovePlay::StartAnim() {
  mMoving = 1;
  StillPlay::StartAnim();
}
