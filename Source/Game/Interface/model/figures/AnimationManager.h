#pragma once
// The kernel's animation manager: the 2-D animator of the front end, the animation mode that the
// render options choose, and what the kernel keeps of the golfers from frame to frame: the motions
// it has loaded and each golfer's body (its skinned mesh and running step), so a golfer drawn
// again is posed into the buffers it already has.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "scene/frames/Animator.h"

class BodyC;
class CGolferData;
class CHGMotion;
class Golfer;
namespace Engine {
struct GolferModel;
}

class CAnimationManager {
 public:
  // More bodies than this are never kept: past it the oldest golfers' bodies go (drawn again,
  // they are built again).
  static constexpr std::size_t kMostBodies = 64;

  CAnimationManager();
  CAnimationManager(const CAnimationManager&) = delete;
  CAnimationManager& operator=(const CAnimationManager&) = delete;
  ~CAnimationManager();

  Animator* GetAnimator() { return &mAnimator; }
  // Dynamic: the front end's backgrounds move; static: they stand still.
  bool IsDynamic() const { return mDynamic; }
  void SetDynamic() { mDynamic = true; }
  void SetStatic() { mDynamic = false; }
  // Before a round: the front end's animations are let go, with the bodies and motions kept.
  void CleanUp();
  int CleanUpCount() const { return mCleanUps; }
  // Lets everything kept go, before the golfer data it was made from goes.
  void Forget();

  // The named motion of the golfer data for a figure, loaded once and kept; null when there is no
  // such motion for it.
  const CHGMotion* FindMotion(CGolferData& data, const char* name, const Engine::GolferModel& figure);
  // The body of a golfer, made on first asking and kept until a clean-up.
  BodyC& BodyOf(const Golfer& golfer);
  // The kept body of a golfer, or null.
  BodyC* FindBody(const Golfer& golfer) const;

  std::size_t MotionCount() const { return mMotions.size(); }
  std::size_t BodyCount() const { return mBodies.size(); }

 private:
  Animator mAnimator;
  bool mDynamic;
  int mCleanUps = 0;
  // Keyed by figure and motion name (a figure's motions fit its skeleton).
  std::map<std::pair<const Engine::GolferModel*, std::string>, std::unique_ptr<CHGMotion>> mMotions;
  struct KeptBody {
    std::unique_ptr<BodyC> body;
    std::uint64_t asked = 0;
  };
  std::map<const Golfer*, KeptBody> mBodies;
  std::uint64_t mAsks = 0;
};
