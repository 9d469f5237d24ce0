/*
 * Runs a swing as a small state machine driven by click times, and shows it on a dial of lines.
 * SetNewSwing arms it; CatchUp then feeds the mouse's waiting clicks to OnClick and expires
 * overdue phases through ApplyMisses. The queries call CatchUp before answering, and NextFrame
 * does so through ComputeNewAngle, so results follow from the click stamps and not from the
 * polling rate. Power must be settled before direction, because the power time fixes the snap time
 * from which direction is measured.
 */
#include "scene/frames/TriClickMeter.h"

#include <algorithm>
#include <cmath>

#include "Animator/DrawDispatch.h"
#include "Host/Clock.h"
#include "model/device/MouseC.h"
#include "model/math/SaturateCast.h"

namespace {

constexpr COLORREF kDialColor = 0x00FFFFFF;
constexpr COLORREF kSnapColor = 0x0000FFFF;
constexpr COLORREF kPowerColor = 0x000000FF;
constexpr COLORREF kMarkerColor = 0x0000FF00;
constexpr int kDialSegments = 24;

std::uint64_t Now() { return Platform::GetClock().NowMs(); }

// A point of the dial at an angle from the snap line, which points straight down; full power
// lies three quarters of a turn clockwise from it.
POINT OnDial(const CRect& rect, float angle, float reach) {
  const float cx = static_cast<float>(rect.left + rect.right) * 0.5f;
  const float cy = static_cast<float>(rect.top + rect.bottom) * 0.5f;
  const float radius = static_cast<float>(rect.Width()) * 0.5f * reach;
  // Screen y grows downwards, so angle 0 is the bottom of the dial and a quarter turn is its left
  // edge.
  return POINT{TruncateToInt(cx - std::sin(angle) * radius), TruncateToInt(cy + std::cos(angle) * radius)};
}

}  // namespace

CRect& TriClickMeterFrame::Draw(Animator* /*animator*/) {
  const CRect& rect = mRect;
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  for (int i = 0; i < kDialSegments; ++i) {
    const float from = 6.2831853f * static_cast<float>(i) / kDialSegments;
    const float to = 6.2831853f * static_cast<float>(i + 1) / kDialSegments;
    Anim::DrawLine(OnDial(rect, from, 1.0f), OnDial(rect, to, 1.0f), kDialColor, mFade);
  }
  Anim::DrawLine(centre, OnDial(rect, 0.0f, 1.0f), kSnapColor, mFade);
  if (mShowPower) Anim::DrawLine(centre, OnDial(rect, mPower, 1.0f), kPowerColor, mFade);
  // The shorter reach leaves the tip of the power line visible when both lie at the same angle.
  Anim::DrawLine(centre, OnDial(rect, mMarker, 0.9f), kMarkerColor, mFade);
  MarkDrawn();
  return mRect;
}

void TriClickMeterFrame::SetMarks(float marker, bool showPower, float power) {
  mMarker = marker;
  mShowPower = showPower;
  mPower = power;
}

TriClickMeter::TriClickMeter(const CRect& owner, float size, CPoint topLeft)
    : Animate(new TriClickMeterFrame, kSortOrder), mOwner(owner) {
  mMeterFrame = static_cast<TriClickMeterFrame*>(GetFrame());
  const int side = std::max(0, TruncateToInt(size));
  mRect = CRect(topLeft, CSize(side, side));
  Frame().Size(CSize(side, side));
  // Needs mRect's size, set above, to hold the meter inside its owner.
  MoveInRect(topLeft);
}

void TriClickMeter::AddTo(Animator* animator) {
  Animate::AddTo(animator);
  // The meter shows at once, whatever it showed before it was taken off.
  Restart(kStartAtOnce);
}

bool TriClickMeter::ForceDone(bool done) {
  if (done) FinishMeter();
  return Animate::ForceDone(done);
}

void TriClickMeter::SetNewSwing(MouseC* mouse, CPlayer* player) {
  mMouse = mouse;
  mPlayer = player;
  // Comes before the phase is set, since clearing also returns the meter to idle. A swing override
  // survives this; only ResetMeter drops it.
  ClearResults();
  mArmedAt = Now();
  mPhase = Phase::kArmed;
  if (mTwoClick) {
    mStartAt = mArmedAt;
    mPhase = Phase::kBackswing;
  }
  TouchAnim();
}

void TriClickMeter::ClearSwing() {
  mMouse = nullptr;
  mPlayer = nullptr;
  ClearResults();
  TouchAnim();
}

void TriClickMeter::ResetMeter() {
  ClearResults();
  mOverride = false;
  mOverridePower = 0.0f;
  mOverrideDirection = 0.0f;
  TouchAnim();
}

void TriClickMeter::ReleaseMouse() {
  // Clicks still waiting must be taken while the mouse is known.
  CatchUp();
  mMouse = nullptr;
}

void TriClickMeter::ClearResults() {
  mPhase = Phase::kIdle;
  mPower = 0.0f;
  mDirection = 0.0f;
  mPowerSet = false;
  mDirectionSet = false;
  mMissedPower = false;
  mMissedDirection = false;
  mStartAt = mPowerAt = mSnapAt = 0;
}

void TriClickMeter::FinishMeter() {
  CatchUp();
  if (mPhase == Phase::kIdle || mPhase == Phase::kFinished) return;
  // A power already set is kept; an armed or rising swing gets full power and both misses.
  if (!mPowerSet) {
    mMissedPower = true;
    mPower = 100.0f;
    mPowerSet = true;
  }
  mMissedDirection = true;
  SetDirection(100.0f);
}

void TriClickMeter::CatchUp() {
  std::uint64_t at = 0;
  while (mMouse != nullptr && mMouse->TakeClick(at)) OnClick(at);
  ApplyMisses(Now());
}

void TriClickMeter::OnClick(std::uint64_t at) {
  if (mPhase == Phase::kIdle || mPhase == Phase::kFinished || at < mArmedAt) return;
  // Misses due before this click go first and may change the phase it lands in. With a start at 0,
  // a click at 1100 finds power missed at 1000 and the snap at 2000, so it counts as the accuracy
  // click, clamped to -100.
  ApplyMisses(at);
  switch (mPhase) {
    case Phase::kArmed:
      mStartAt = at;
      mPhase = Phase::kBackswing;
      break;
    case Phase::kBackswing:
      SetPower(static_cast<float>(at - mStartAt) * 100.0f / static_cast<float>(kBackswingMs), at);
      break;
    case Phase::kDownswing: {
      // The times are unsigned, so the smaller is taken from the larger and the sign added
      // afterwards. A click 50 ms late gives 25.
      const float offset = at >= mSnapAt ? static_cast<float>(at - mSnapAt) : -static_cast<float>(mSnapAt - at);
      SetDirection(std::clamp(offset * 100.0f / static_cast<float>(kAccuracyZoneMs), -100.0f, 100.0f));
      break;
    }
    case Phase::kIdle:
    case Phase::kFinished: break;
  }
  TouchAnim();
}

void TriClickMeter::ApplyMisses(std::uint64_t until) {
  // Strictly later: a click exactly at the top still counts as made, with power 100.
  if (mPhase == Phase::kBackswing && until > mStartAt + kBackswingMs) {
    mMissedPower = true;
    // Stamped with the moment the top was reached, not the time of asking, so a late poll does not
    // shift the snap.
    SetPower(100.0f, mStartAt + kBackswingMs);
    TouchAnim();
  }
  // Tested afresh after the step above, so one long gap can expire both: from a start at 0, asking
  // at 2500 misses power at 1000 and direction at 2200.
  if (mPhase == Phase::kDownswing && until > mSnapAt + kAccuracyZoneMs) {
    mMissedDirection = true;
    SetDirection(100.0f);
    TouchAnim();
  }
}

void TriClickMeter::SetPower(float percent, std::uint64_t at) {
  mPower = percent;
  mPowerSet = true;
  mPowerAt = at;
  // The marker falls back as fast as it rose.
  mSnapAt = at + (at - mStartAt);
  mPhase = Phase::kDownswing;
}

void TriClickMeter::SetDirection(float percent) {
  mDirection = percent;
  mDirectionSet = true;
  mPhase = Phase::kFinished;
}

bool TriClickMeter::MissedPower() {
  CatchUp();
  return mMissedPower;
}

bool TriClickMeter::MissedDirection() {
  CatchUp();
  return mMissedDirection;
}

bool TriClickMeter::IsPowerSet() {
  CatchUp();
  return mPowerSet;
}

bool TriClickMeter::IsDirectionSet() {
  CatchUp();
  return mDirectionSet;
}

float TriClickMeter::GetPowerPercent() {
  // An override answers without taking waiting clicks.
  if (mOverride) return mOverridePower;
  CatchUp();
  return mPower;
}

float TriClickMeter::GetDirectionPercent() {
  if (mOverride) return mOverrideDirection;
  CatchUp();
  return mDirection;
}

bool TriClickMeter::IsFinished() {
  CatchUp();
  return mPhase == Phase::kFinished;
}

bool TriClickMeter::IsIdle() {
  CatchUp();
  return mPhase == Phase::kIdle || mPhase == Phase::kFinished;
}

void TriClickMeter::SetToTwoClick(bool twoClick) { mTwoClick = twoClick; }

void TriClickMeter::MoveInRect(CPoint topLeft) {
  int x = topLeft.x;
  int y = topLeft.y;
  if (!mOwner.IsRectEmpty()) {
    // The near edge is applied last, so it wins when the meter is larger than its owner.
    x = std::max(mOwner.left, std::min(x, mOwner.right - mRect.Width()));
    y = std::max(mOwner.top, std::min(y, mOwner.bottom - mRect.Height()));
  }
  mRect.OffsetRect(x - mRect.left, y - mRect.top);
  MoveAnim(APosition(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

bool TriClickMeter::PtInRect(CPoint point) { return mRect.PtInRect(point); }

float TriClickMeter::ComputeNewAngle() {
  CatchUp();
  const std::uint64_t now = Now();
  float part = 0.0f;
  switch (mPhase) {
    case Phase::kBackswing: part = static_cast<float>(now - mStartAt) / static_cast<float>(kBackswingMs); break;
    case Phase::kDownswing:
      // Falling towards the snap line, then past it into the accuracy zone.
      part = now >= mSnapAt ? -static_cast<float>(now - mSnapAt) / static_cast<float>(kBackswingMs)
                            : static_cast<float>(mSnapAt - now) / static_cast<float>(kBackswingMs);
      break;
    case Phase::kFinished:
      // Rests the marker where the direction was set: 100 gives -0.2 of the sweep, the point
      // reached 200 ms past the snap line.
      part = -mDirection / 100.0f * static_cast<float>(kAccuracyZoneMs) / static_cast<float>(kBackswingMs);
      break;
    case Phase::kIdle:
    case Phase::kArmed: break;
  }
  return part * kSweep;
}

bool TriClickMeter::NextFrame(float /*t*/) {
  // Must precede the reads of mPower and mPowerSet, as it takes the clicks that may change them.
  const float marker = ComputeNewAngle();
  const float power = mPower / 100.0f * kSweep;
  const bool changed = marker != Frame().GetMarker() || mPowerSet != Frame().ShowsPower() ||
                       (mPowerSet && power != Frame().GetPowerMark());
  Frame().SetMarks(marker, mPowerSet, power);
  return changed || IsTouched();
}
