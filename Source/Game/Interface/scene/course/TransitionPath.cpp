/*
 * Turns the time gone since Start into a share from 0 to 1 and evaluates the path there. Nothing
 * advances between calls; each answer reads the clock afresh. ApproachPath also remembers its last
 * answer, so its delta and step length depend on how often it is asked.
 */
#include "scene/course/TransitionPath.h"

#include <cmath>

#include "Host/Clock.h"

namespace {

DWORD NowMs() { return static_cast<DWORD>(Platform::GetClock().NowMs()); }

}  // namespace

TransitionPath::TransitionPath() : mTimer(0) {}

void TransitionPath::Start(const BezierPath& path, DWORD milliseconds) {
  Start(path, milliseconds, Platform::GetClock().NowMs());
}

void TransitionPath::Start(const BezierPath& path, DWORD milliseconds, std::uint64_t startMs) {
  mPath = path;
  mTimer.SetInterval(milliseconds);
  mStartMs = static_cast<DWORD>(startMs);
  mRunning = 1;
}

float TransitionPath::Share() const {
  const DWORD time = mTimer.GetInterval();
  // A stopped path counts as finished, and the zero test also guards the division below.
  if (mRunning == 0 || time == 0) return 1.0f;
  // Unsigned subtraction keeps the time gone right across the 32-bit clock's wrap.
  const DWORD gone = NowMs() - mStartMs;
  return gone >= time ? 1.0f : static_cast<float>(gone) / static_cast<float>(time);
}

APosition TransitionPath::GetCurrentPosition() { return mPath.Evaluate(Share()); }

APosition ApproachPath::GetCurrentPosition() {
  const float left = 1.0f - Share();
  // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way.
  const float share = 1.0f - left * left;
  const APosition now = GetPath().Evaluate(share);
  mDelta = mAnswers == 0 ? share : share - mShare;
  const float dx = now.x - mLast.x;
  const float dy = now.y - mLast.y;
  const float dz = now.z - mLast.z;
  mStepLength = mAnswers == 0 ? 0.0f : std::sqrt(dx * dx + dy * dy + dz * dz);
  mShare = share;
  mLast = now;
  ++mAnswers;
  return now;
}
