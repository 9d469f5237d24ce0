/*
 * Runs one element's changes over time and draws it through its frame. Advance first starts an
 * element that is still waiting, then steps its fade, its glide and finally NextFrame; DrawOn may
 * follow only when ShouldDraw answers true. Fades and glides keep just a start time, a length and
 * their end points, and each step works out the present value from the time it is given, so
 * skipped frames do not slow them down. Changes raise the touched flag, which DrawOn clears.
 */
#include "scene/frames/Animate.h"

#include <string>

#include "Animator/DrawDispatch.h"
#include "Animator/GlobalClock.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/Animator.h"

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(Anim::GlobalTime()); }

// A time of zero or less counts as finished, which also avoids a division by zero. The result is
// held to 0..1: with start 1000 and time 200, now 1050 gives 0.25, 1300 gives 1 and 900 gives 0.
float Progress(std::int64_t now, std::int64_t start, std::int64_t time) {
  if (time <= 0) return 1.0f;
  const double part = static_cast<double>(now - start) / static_cast<double>(time);
  return part >= 1.0 ? 1.0f : (part > 0.0 ? static_cast<float>(part) : 0.0f);
}

}  // namespace

Animate::Animate(SortOrder order) : mSortOrder(order) { mState.SetFlag(kAutoDelete, true); }

// The frame must be a separate heap object with no other owner, because the share deletes it. An
// element that is its own frame has to come in through SetFirstFrame, which tests for that.
Animate::Animate(AnimFrame* frame, SortOrder order) : Animate(order) {
  mFrame = frame;
  if (frame != nullptr) mFrameShare.reset(frame);
}

// mAnimator is not copied and stays null. The state bits do come along, so the copy of a started,
// hidden or done element is started, hidden or done too.
Animate::Animate(const Animate& other)
    : mFrame(other.mFrame),
      mReserved(other.mReserved),
      mTimer(other.mTimer),
      mFadeState(other.mFadeState),
      mState(other.mState),
      mSortOrder(other.mSortOrder),
      mReservedWord(other.mReservedWord),
      mFrameShare(other.mFrameShare),
      mStartAt(other.mStartAt),
      mFadeStart(other.mFadeStart),
      mFadeTime(other.mFadeTime),
      mFadeFrom(other.mFadeFrom),
      mMoveFrom(other.mMoveFrom),
      mMoveTo(other.mMoveTo),
      mMoveStart(other.mMoveStart),
      mMoveTime(other.mMoveTime) {}

// The element stays on the animator it already stands on. Without the self test, ReleaseFrame
// would drop the frame before it could be taken over again.
Animate& Animate::operator=(const Animate& other) {
  if (this == &other) return *this;
  ReleaseFrame();
  mFrame = other.mFrame;
  mFrameShare = other.mFrameShare;
  mReserved = other.mReserved;
  mTimer = other.mTimer;
  mFadeState = other.mFadeState;
  mState = other.mState;
  mSortOrder = other.mSortOrder;
  mReservedWord = other.mReservedWord;
  mStartAt = other.mStartAt;
  mFadeStart = other.mFadeStart;
  mFadeTime = other.mFadeTime;
  mFadeFrom = other.mFadeFrom;
  mMoveFrom = other.mMoveFrom;
  mMoveTo = other.mMoveTo;
  mMoveStart = other.mMoveStart;
  mMoveTime = other.mMoveTime;
  return *this;
}

Animate::~Animate() {
  if (mAnimator != nullptr) mAnimator->RemoveAnimation(this);
  ReleaseFrame();
}

// Starts from 0 even when the element is partly visible. The step made here lets a time of 0 reach
// full opacity within this call.
void Animate::FadeIn(DWORD time) {
  mFadeState = FADESTATE_IN;
  mFadeFrom = 0.0f;
  mFadeStart = Now();
  mFadeTime = time;
  Fade(0.0f);
  StepFade(mFadeStart);
  Touch(true);
}

// Starts from the present level, so cutting a fade-in short causes no jump: from 0.5 over 200 ms,
// the level after 100 ms is 0.5 * (1 - 0.5) = 0.25.
void Animate::FadeOut(DWORD time) {
  mFadeState = FADESTATE_OUT;
  mFadeFrom = GetFadeLevel();
  mFadeStart = Now();
  mFadeTime = time;
  StepFade(mFadeStart);
  Touch(true);
}

void Animate::Fade(float level) {
  if (mFrame != nullptr) mFrame->Fade(level);
}

void Animate::Hide() {
  mState.SetFlag(kHidden, true);
  Touch(true);
}

void Animate::Show() {
  mState.SetFlag(kHidden, false);
  Touch(true);
}

void Animate::AddTo(Animator* animator) {
  if (animator != nullptr) animator->AddAnimation(this);
}

void Animate::RemoveFrom(Animator* animator) {
  if (animator != nullptr) animator->RemoveAnimation(this);
}

bool Animate::InUse() { return mAnimator != nullptr; }

// The timer is not touched here; Advance starts it when the start time has come.
void Animate::Restart(DWORD startTime) {
  mStartAt = startTime == kStartAtOnce ? -1 : static_cast<std::int64_t>(startTime);
  mState.SetFlag(kStarted, false);
  mState.SetFlag(kPending, true);
  mState.SetFlag(kDone, false);
  Touch(true);
}

bool Animate::Done() { return mState.GetFlag(kDone); }

bool Animate::ForceDone(bool done) {
  const bool changed = mState.GetFlag(kDone) != done;
  mState.SetFlag(kDone, done);
  return changed;
}

bool Animate::ForceNextFrame() { return false; }

bool Animate::AutoDelete() { return mState.GetFlag(kAutoDelete); }

void Animate::ForceAutoDelete() {
  mState.SetFlag(kAutoDelete, true);
  mState.SetFlag(kDone, true);
}

APosition Animate::CPos() { return mFrame != nullptr ? mFrame->CPos() : APosition(); }

WORD Animate::CFrame() { return mFrame != nullptr ? mFrame->CFrame() : 0; }

WORD Animate::SFrame() { return mFrame != nullptr ? mFrame->SFrame() : 0; }

void Animate::AutoDelete(bool on) { mState.SetFlag(kAutoDelete, on); }

void Animate::ChangeInterval(DWORD interval) { mTimer.SetInterval(interval); }

// Ends a running glide first, or its next step would pull the frame back onto the old path.
void Animate::MoveAnim(const APosition& position) {
  mState.SetFlag(kMoving, false);
  if (mFrame != nullptr && mFrame->Move(position)) Touch(true);
}

void Animate::MoveAnim(int x, int y, int z, DWORD time, const CPoint& start) {
  const APosition target(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  if (time == 0 || mFrame == nullptr) {
    MoveAnim(target);
    return;
  }
  // A sub-menu's entries slide out of its first row: the start point says from where.
  const bool fromHere = start.x == 0 && start.y == 0;
  // A given start point takes the target's z, so only x and y change on the way; from the present
  // position z glides as well.
  mMoveFrom = fromHere ? mFrame->CPos()
                       : APosition(static_cast<float>(start.x), static_cast<float>(start.y), static_cast<float>(z));
  if (!fromHere) mFrame->Move(mMoveFrom);
  mMoveTo = target;
  mMoveStart = Now();
  mMoveTime = time;
  mState.SetFlag(kMoving, true);
}

void Animate::ScaleAnim(float scale) {
  if (mFrame != nullptr && mFrame->Scale(scale)) Touch(true);
}

// Passing the frame already shown keeps its ownership and only sets the number. A different one
// releases the old frame, which is deleted unless a copy still holds it.
void Animate::SetFirstFrame(AnimFrame* frame, WORD frameNumber) {
  if (frame != mFrame) {
    ReleaseFrame();
    mFrame = frame;
    if (frame != nullptr && !IsSelf(frame)) mFrameShare.reset(frame);
  }
  if (mFrame != nullptr) mFrame->SetFirstFrame(frameNumber);
  Touch(true);
}

void Animate::SwapAnim(WORD frame) {
  if (mFrame != nullptr && mFrame->Swap(frame)) Touch(true);
}

bool Animate::IsGolfer() { return mFrame != nullptr && mFrame->IsGolfer(); }

bool Animate::IsOnCourse() { return mFrame != nullptr && mFrame->IsOnCourse(); }

float Animate::GetFadeLevel() const { return mFrame != nullptr ? mFrame->GetFade() : 1.0f; }

bool Animate::NextFrame(float) { return false; }

// An override must call this one: while kStarted stays clear, Advance starts the timer anew on
// each call.
void Animate::StartAnim() {
  mState.SetFlag(kStarted, true);
  mState.SetFlag(kPending, false);
  Touch(true);
}

void Animate::Pause(bool paused) {
  mState.SetFlag(kPaused, paused);
  mTimer.Pause(paused);
}

void Animate::Advance(std::int64_t now) {
  if (IsPaused()) return;
  if (!IsStarted()) {
    const bool scheduled = mState.GetFlag(kPending) && mStartAt >= 0;
    if (scheduled && now < mStartAt) return;
    // A scheduled start counts from the planned time, not from the frame that noticed it: planned
    // for 1000 and reached at 1016, the timer starts at 1000, so elements planned together stay in
    // step.
    mTimer.Start(scheduled ? mStartAt : now);
    StartAnim();
  }
  StepFade(now);
  StepMove(now);
  // Done holds back only NextFrame; a fade or glide still under way is stepped above regardless.
  if (!Done() && NextFrame(mTimer.TimeDone())) Touch(true);
}

bool Animate::ShouldDraw() const { return mFrame != nullptr && IsStarted() && !IsHidden() && GetFadeLevel() > 0.0f; }

// Uses mFrame without a null test, so ShouldDraw must have answered true beforehand.
void Animate::DrawOn(Animator* animator) {
  const char* control = RecordedControlKind();
  if (control == nullptr) {
    mFrame->Prep(animator);
    mFrame->Draw(animator);
  } else {
    // The mark is open across Prep and Draw and is closed with the rectangle Draw answers. Its
    // name is the kind and the id, such as "button 12".
    Anim::ControlMark mark(control, std::string(control) + " " + std::to_string(RecordedControlId()),
                           RecordedControlDisabled());
    mFrame->Prep(animator);
    mark.End(mFrame->Draw(animator));
  }
  Touch(false);
}

// Goes through the virtual Fade, so elements with a caption or text pass the level on to it. The
// last step sets the final level before the state returns to none.
void Animate::StepFade(std::int64_t now) {
  if (mFadeState == FADESTATE_NONE) return;
  const float part = Progress(now, mFadeStart, mFadeTime);
  const float level = mFadeState == FADESTATE_IN ? part : mFadeFrom * (1.0f - part);
  Fade(level);
  if (part >= 1.0f) mFadeState = FADESTATE_NONE;
  Touch(true);
}

void Animate::StepMove(std::int64_t now) {
  if (!IsMoving() || mFrame == nullptr) return;
  const float part = Progress(now, mMoveStart, mMoveTime);
  if (mFrame->Move(Between(mMoveFrom, mMoveTo, part))) Touch(true);
  if (part >= 1.0f) mState.SetFlag(kMoving, false);
}

// Linear on each axis: from x 100 to x 300, a part of 0.25 gives 150.
APosition Animate::Between(const APosition& from, const APosition& to, float part) {
  return APosition(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part, from.z + (to.z - from.z) * part);
}

// Casting to void gives the address of the whole object. An element that is also a frame has two
// base parts at different addresses, so comparing the plain pointers would not do.
bool Animate::IsSelf(const AnimFrame* frame) const {
  return dynamic_cast<const void*>(frame) == dynamic_cast<const void*>(this);
}

void Animate::ReleaseFrame() {
  mFrameShare.reset();
  mFrame = nullptr;
}
