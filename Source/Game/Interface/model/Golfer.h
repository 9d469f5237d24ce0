#pragma once
// The 3-D body of a golfer in a round, as the kernel moves it: a motion runs
// until its end on the one clock, and while the turning flag is set the body
// turns with the golfer's aim (CPlayer::AimAngle). The round gives each of its
// golfers one (CPlayer::GetBody) for as long as the game lasts.
#include <cstdint>

class Golfer {
 public:
  // The body stands still, facing straight down the z axis.
  Golfer() = default;

  // A motion of the body that lasts until the clock reaches the end (ms).
  void PlayMotion(std::uint64_t endMs) { mMotionEndMs = endMs; }
  bool IsMotionInProgress() const;

  // Set around an aim change that the body follows.
  bool IsTurning() const { return mTurning; }
  void SetTurning(bool turning) { mTurning = turning; }
  // Whether the body is drawn; a new body is.
  bool IsShown() const { return mShown; }
  void Show(bool shown) { mShown = shown; }
  void Hide(bool hidden) { mShown = !hidden; }
  // Whether the body plays its idle motions; only a few golfers on the course may.
  bool CanMove() const { return mCanMove; }
  void CanMove(bool can) { mCanMove = can; }
  // The angle the body faces (radians, as the aim).
  float GetFacing() const { return mFacing; }
  void Face(float angle) { mFacing = angle; }
  // The render settings changed the skin shader: the body rebuilds its shaders before it is next
  // drawn (the counter says how often that was asked).
  void ShaderChanged() { ++mShaderChanges; }
  int GetShaderChanges() const { return mShaderChanges; }

 private:
  std::uint64_t mMotionEndMs = 0;
  bool mTurning = false;
  bool mShown = true;
  bool mCanMove = true;
  float mFacing = 0.0f;
  int mShaderChanges = 0;
};
