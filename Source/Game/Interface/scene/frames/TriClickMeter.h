#pragma once
// The three-click swing meter. A swing on it goes: the start click sets the marker rising (the
// backswing); the power click stops it, the height reached being the power; the marker then falls
// back at the same speed past the snap line, and the accuracy click sets the direction by how far
// from the snap line it was. In two-click mode the backswing starts as soon as the swing is set,
// so only the power and accuracy clicks are made. A power click not made by the top of the meter
// is missed (full power); an accuracy click not made by the end of the accuracy zone is missed
// (the far end of the zone).
//
// Clicks come from the kernel's mouse (MouseC), stamped on the one clock when made; the meter
// takes them in order whenever it is stepped or asked, so its answers never depend on when it was
// last drawn. A click made before the swing was set does not count.
//
// The meter is idle when no swing runs on it: before a swing is set, and once the swing is over.
#include <cstdint>

#include "Mfc/CRect.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/Animate.h"

class BodyC;
class CPlayer;
class MouseC;

// What the meter shows: its dial, the snap line, the power reached and the marker.
class TriClickMeterFrame : public AnimFrame {
 public:
  TriClickMeterFrame() = default;

  CRect& Draw(Animator* animator) override;

  // Angles in radians from the snap line; the power mark shows only when there is power.
  void SetMarks(float marker, bool showPower, float power);
  float GetMarker() const { return mMarker; }
  float GetPowerMark() const { return mPower; }
  bool ShowsPower() const { return mShowPower; }

 protected:
  void SelectFrame(WORD) override {}
  void LoadFrame(WORD) override {}

 private:
  float mMarker = 0.0f;
  float mPower = 0.0f;
  bool mShowPower = false;
};

class TriClickMeter : public Animate {
 public:
  // The marker's time from the bottom of the meter to the top (0 to 100 % power).
  static constexpr std::uint64_t kBackswingMs = 1000;
  // How long past the snap line (and before it) an accuracy click still counts inside the zone.
  static constexpr std::uint64_t kAccuracyZoneMs = 200;
  // The dial's sweep from the snap line to full power.
  static constexpr float kSweep = 4.712389f;
  static constexpr SortOrder kSortOrder = 13;

  // A meter of size by size pixels (truncated) at the top-left point, kept inside the owner's
  // rectangle when it is moved.
  TriClickMeter(const CRect& owner, float size, CPoint topLeft);
  TriClickMeter(const TriClickMeter&) = delete;
  TriClickMeter& operator=(const TriClickMeter&) = delete;
  ~TriClickMeter() override = default;

  void AddTo(Animator* animator) override;
  // Forcing the meter done ends a swing that runs on it first.
  bool ForceDone(bool done) override;
  bool AutoDelete() override { return false; }
  bool ForceNextFrame() override { return false; }

  // Sets a swing up for the player, its clicks coming from the mouse (neither is owned).
  virtual void SetNewSwing(MouseC* mouse, CPlayer* player);
  // Forgets the swing and its results: idle, without a mouse or player.
  virtual void ClearSwing();
  // Ends the swing now: the clicks not made are missed.
  virtual void FinishMeter();
  // Idle with no results and no override; the mouse and player are kept.
  virtual void ResetMeter();
  // Takes the clicks made so far and lets the mouse go; the results are kept.
  void ReleaseMouse();
  virtual bool MissedPower();
  virtual bool MissedDirection();
  virtual bool IsPowerSet();
  virtual bool IsDirectionSet();
  // Power from 0 to 100; direction from -100 (early) through 0 (on the snap line) to 100 (late).
  // With a swing override, the override's values.
  virtual float GetPowerPercent();
  virtual float GetDirectionPercent();
  virtual bool IsFinished();
  virtual bool IsIdle();
  // Takes effect from the next swing set up.
  virtual void SetToTwoClick(bool twoClick);
  // Moves the meter's top-left to the point, held so the meter stays inside the owner's rectangle.
  virtual void MoveInRect(CPoint topLeft);
  virtual bool PtInRect(CPoint point);
  // The marker's angle now, in radians from the snap line (positive towards full power).
  virtual float ComputeNewAngle();

  void SetSwingOverride(float power, float direction) {
    mOverride = true;
    mOverridePower = power;
    mOverrideDirection = direction;
  }
  void SetBody(BodyC* body) { mBody = body; }
  BodyC* GetBody() const { return mBody; }
  bool IsTwoClick() const { return mTwoClick; }
  CPlayer* GetPlayer() const { return mPlayer; }
  const CRect& GetMeterRect() const { return mRect; }

 protected:
  bool NextFrame(float t) override;

 private:
  enum class Phase { kIdle, kArmed, kBackswing, kDownswing, kFinished };

  // Takes the mouse's clicks and the misses due by now.
  void CatchUp();
  void OnClick(std::uint64_t at);
  // Applies the misses due by that time.
  void ApplyMisses(std::uint64_t until);
  void SetPower(float percent, std::uint64_t at);
  void SetDirection(float percent);
  void ClearResults();
  TriClickMeterFrame& Frame() { return *mMeterFrame; }

  CRect mOwner;
  CRect mRect;
  TriClickMeterFrame* mMeterFrame;
  MouseC* mMouse = nullptr;
  CPlayer* mPlayer = nullptr;
  Phase mPhase = Phase::kIdle;
  bool mTwoClick = false;
  std::uint64_t mArmedAt = 0;
  std::uint64_t mStartAt = 0;
  std::uint64_t mPowerAt = 0;
  std::uint64_t mSnapAt = 0;
  float mPower = 0.0f;
  float mDirection = 0.0f;
  bool mPowerSet = false;
  bool mDirectionSet = false;
  bool mMissedPower = false;
  bool mMissedDirection = false;
  float mOverridePower = 0.0f;
  float mOverrideDirection = 0.0f;
  bool mOverride = false;
  BodyC* mBody = nullptr;
};
