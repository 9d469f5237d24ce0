/*
 * Steps and draws the animations of one display. Play, Pause and Stop change the stop flag or the
 * pause count and then pass the resulting state to the list, so its paused state follows
 * IsRunning. Update leaves early while not running; otherwise it steps the list first and then
 * draws it.
 */
#include "scene/frames/Animator.h"

#include "Animator/DrawDispatch.h"
#include "Animator/GlobalClock.h"
#include "Host/Video.h"
#include "model/device/Render3D.h"

Animator::Animator() {
  if (gpRenderer != nullptr) SetDisplaySize(gpRenderer->Width(), gpRenderer->Height());
}

Animator::Animator(int width, int height) { SetDisplaySize(width, height); }

Animator::~Animator() { mAnimations.DetachAll(); }

Animate* Animator::AddAnimation(Animate* animate) {
  mAnimations.Add(animate, this);
  return animate;
}

void Animator::RemoveAnimation(Animate* animate) { mAnimations.Remove(animate); }

void Animator::SortAnimation(Animate* animate) { mAnimations.Sort(animate); }

bool Animator::Play() {
  if (mStopped) {
    mStopped = false;
    mPauseCount = 0;
  } else if (mPauseCount > 0) {
    // After two pauses the first Play only takes the count from 2 to 1, so it returns false.
    --mPauseCount;
  }
  UpdatePaused();
  return IsRunning();
}

bool Animator::Pause() {
  ++mPauseCount;
  UpdatePaused();
  return true;
}

bool Animator::Stop() {
  mStopped = true;
  UpdatePaused();
  return true;
}

void Animator::Update() {
  if (!IsRunning()) return;
  // Counted before the draw test, so the first update draws: with DrawEvery() at 3, updates 1, 4
  // and 7 do.
  ++mUpdates;
  mAnimations.Step(static_cast<std::int64_t>(Anim::GlobalTime()));
  // Headless a run may draw only some of its updates: nothing is shown.
  if ((mUpdates - 1) % Platform::Video::DrawEvery() != 0) return;
  Anim::DrawScene(*this, mAnimations, mClearFlags, mPresent);
  // The callback is taken out before it is called, so it may register another for the next drawn
  // frame.
  if (mAfterDraw) std::exchange(mAfterDraw, nullptr)();
}

void Animator::DrawAgain() { Anim::DrawScene(*this, mAnimations, mClearFlags, false); }

void Animator::SetDisplaySize(int width, int height) {
  mWidth = width;
  mHeight = height;
}

float Animator::GetAspectRatio() const {
  // A display without height has no shape; dividing by it would give infinity or not-a-number.
  if (mHeight == 0) return 0.0f;
  return static_cast<float>(mWidth) / static_cast<float>(mHeight);
}

void Animator::UpdatePaused() { mAnimations.SetPaused(!IsRunning()); }
