#pragma once
// Where a moving camera stands: a path (BezierPath) run from start to end over a time on the
// program's clock. The plain path runs at an even pace; an approach path slows as it nears its
// end and tells how much of the way its last answer covered.
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/math/BezierPath.h"
#include "scene/frames/Timer.h"

class TransitionPath {
 public:
  // An empty path that is not running.
  TransitionPath();
  TransitionPath(const TransitionPath&) = default;
  TransitionPath& operator=(const TransitionPath&) = default;
  virtual ~TransitionPath() = default;

  // Runs the path from now (or from the start given, of the program's clock) over the time in
  // milliseconds (0: it is at its end at once).
  void Start(const BezierPath& path, DWORD milliseconds);
  void Start(const BezierPath& path, DWORD milliseconds, std::uint64_t startMs);
  void Stop() { mRunning = 0; }
  bool IsRunning() const { return mRunning != 0; }
  // Whether the time is over (true for a path that is not running).
  bool IsDone() const { return Share() >= 1.0f; }
  const BezierPath& GetPath() const { return mPath; }
  DWORD GetMilliseconds() const { return mTimer.GetInterval(); }

  // The point of the path now.
  virtual APosition GetCurrentPosition();

 protected:
  // The share of the time gone, 0 to 1.
  float Share() const;

 private:
  BezierPath mPath;
  ConstantTimer mTimer;  // its interval is the path's time
  DWORD mStartMs = 0;    // the program clock's low 32 bits at the start
  DWORD mRunning = 0;
};

class ApproachPath : public TransitionPath {
 public:
  ApproachPath() = default;
  ApproachPath(const ApproachPath&) = default;
  ApproachPath& operator=(const ApproachPath&) = default;
  ~ApproachPath() override = default;

  // Slows towards the end: the share of the way is 1 - (1 - t)^2 of the share of the time t.
  APosition GetCurrentPosition() override;
  // The share of the way the last answer reached, and what it added to the one before.
  float GetShare() const { return mShare; }
  float GetDelta() const { return mDelta; }
  int GetAnswers() const { return mAnswers; }
  // How far the last answer lies from the one before, in world units.
  float GetStepLength() const { return mStepLength; }

 private:
  float mShare = 0.0f;  // the share of the way last answered
  int mAnswers = 0;
  float mDelta = 0.0f;
  float mStepLength = 0.0f;
  APosition mLast;
};
