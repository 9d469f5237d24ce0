#include "model/BodyUpdate.h"

#include <algorithm>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "model/GolfKernel.h"
#include "scene/BodyC.h"

GolferStates BodyMotion::Begin() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  const Engine::GolferModel* model = mBody != nullptr ? mBody->GetModel() : nullptr;
  const char* name = state != nullptr ? state->golferData.MotionName(mMotion) : nullptr;
  if (model == nullptr || name == nullptr || !mLoaded.Load(state->golferData, name, *model)) return GOLFER_STATE_DONE;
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
  Engine::SampleMotion(motion, static_cast<std::uint32_t>(std::min<std::uint64_t>(at, duration)), pose);
  mBody->Repose(pose);
  return !mLoop && elapsed >= duration ? GOLFER_STATE_DONE : GOLFER_STATE_RUNNING;
}
