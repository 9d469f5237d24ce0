#include "model/figures/BodyUpdate.h"

#include <algorithm>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "scene/course/BodyC.h"

GolferStates BodyMotion::Begin() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  const Engine::GolferModel* model = mBody != nullptr ? mBody->GetModel() : nullptr;
  const char* name = state != nullptr ? state->golferData.MotionName(mMotion) : nullptr;
  const CHGMotion* loaded = model != nullptr && name != nullptr
                                ? state->animationManager.FindMotion(state->golferData, name, *model)
                                : nullptr;
  if (loaded == nullptr) return GOLFER_STATE_DONE;
  // The kernel keeps the motion; the step shares its keys.
  mLoaded = *loaded;
  mStartMs = Platform::GetClock().NowMs();
  return Update();
}

GolferStates BodyMotion::Update() {
  // Without its motion a looped step still holds its place until another takes it.
  if (mBody == nullptr || !mLoaded.IsLoaded()) return mLoop ? GOLFER_STATE_RUNNING : GOLFER_STATE_DONE;
  const Engine::GolferMotion& motion = mLoaded.GetSKA()->GetMotion();
  const std::uint64_t elapsed = Platform::GetClock().NowMs() - mStartMs;
  const std::uint32_t duration = motion.DurationMs();
  // A looped motion wraps (the keys' own loop, or ours when they hold their last pose).
  const std::uint64_t at = mLoop && duration > 0 ? elapsed % duration : elapsed;
  Engine::GolferPose pose;
  mLoaded.GetSKA()->SampleAt(static_cast<std::uint32_t>(std::min<std::uint64_t>(at, duration)), pose);
  mBody->Repose(pose);
  return !mLoop && elapsed >= duration ? GOLFER_STATE_DONE : GOLFER_STATE_RUNNING;
}
