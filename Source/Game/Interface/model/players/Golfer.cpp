#include "model/players/Golfer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Clubs.h"
#include "Host/Clock.h"
#include "model/math/Vector.h"

bool Golfer::IsMotionInProgress() const { return Platform::GetClock().NowMs() < mMotionEndMs; }

void Golfer::ShowMotion(const char* name, std::uint64_t startMs) {
  mMotion = name != nullptr ? name : "";
  mAnchor = Anchor::kStart;
  mAnchorMs = startMs;
}

void Golfer::BeginSwing(const char* name, std::uint64_t startMs) {
  ShowMotion(name, startMs);
  mAnchor = Anchor::kWaitingForLaunch;
}

void Golfer::Launch(const char* name, std::uint64_t launchMs) {
  ShowMotion(name, launchMs);
  mAnchor = Anchor::kLaunch;
}

void Golfer::HoldBackswing(const char* name, float share) {
  ShowMotion(name, 0);
  mAnchor = Anchor::kHeld;
  mHeldShare = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

std::uint64_t Golfer::SwingToImpact(const char* name, std::uint64_t nowMs) {
  if (mAnchor != Anchor::kHeld) {
    Launch(name, nowMs + kWholeSwingMs);
    return mAnchorMs;
  }
  // A shorter backswing comes down in less time, though never in a blink.
  const auto down = static_cast<std::uint64_t>(static_cast<float>(kDownswingMs) * mHeldShare);
  const float share = mHeldShare;
  ShowMotion(name, nowMs + std::max(down, kShortestDownswingMs));
  mAnchor = Anchor::kDownswing;
  mHeldShare = share;
  mDownswingFromMs = nowMs;
  return mAnchorMs;
}

std::uint32_t Golfer::HeldTime(float share, std::uint32_t impactMs) {
  // In the motion set the address ends at this share of the way to impact and the top of
  // the backswing comes here.
  constexpr float kAddressEnds = 0.30f;
  constexpr float kTop = 0.80f;
  return static_cast<std::uint32_t>((kAddressEnds + (kTop - kAddressEnds) * share) * static_cast<float>(impactMs));
}

std::uint32_t Golfer::MotionTime(std::uint64_t nowMs, std::uint32_t impactMs) const {
  // A day is far beyond any motion; holding there keeps the sum within 32 bits.
  constexpr std::uint64_t kLongest = 24ull * 3600 * 1000;
  const std::uint64_t since = std::min(nowMs > mAnchorMs ? nowMs - mAnchorMs : 0, kLongest);
  const std::uint64_t before = nowMs < mAnchorMs ? mAnchorMs - nowMs : 0;
  switch (mAnchor) {
    case Anchor::kLaunch:
      // Before the launch the swing runs on towards its impact.
      return static_cast<std::uint32_t>(before > 0 ? impactMs - std::min<std::uint64_t>(before, impactMs)
                                                   : impactMs + since);
    case Anchor::kWaitingForLaunch:
      return static_cast<std::uint32_t>(impactMs > 0 ? std::min<std::uint64_t>(since, impactMs - 1) : 0);
    case Anchor::kHeld: return HeldTime(mHeldShare, impactMs);
    case Anchor::kDownswing: {
      if (before == 0) return static_cast<std::uint32_t>(impactMs + since);
      // The club comes down the way it went up, reaching the address (the impact's pose) at the
      // launch.
      const std::uint64_t whole = std::max<std::uint64_t>(mAnchorMs - mDownswingFromMs, 1);
      const float left = static_cast<float>(std::min(before, whole)) / static_cast<float>(whole);
      return HeldTime(mHeldShare * left, impactMs);
    }
    case Anchor::kStart: break;
  }
  return static_cast<std::uint32_t>(since);
}

void Golfer::SetShot(const GolfShotC& shot, int club) {
  mShot = shot;
  mShotClub = club;
}

const GolfShotC* Golfer::ShotFor(int club) const {
  const int bagClub = Engine::BaseClub(club);
  return bagClub >= 0 && bagClub == Engine::BaseClub(mShotClub) ? &mShot : nullptr;
}

namespace {

// The standing pose's segments (x to the body's right, y up, z forward), in
// inches from the feet of a body of build 0.
struct Segment {
  float x, y, z;
};
constexpr Segment kStandingPose[Golfer::kBodyParts] = {
    {0.0f, 0.0f, 0.0f},   {0.0f, 19.0f, 0.5f},  {0.0f, 37.0f, 0.0f},   {0.0f, 44.0f, -0.5f},
    {0.0f, 51.0f, -1.0f}, {7.5f, 55.0f, -1.0f}, {-7.5f, 55.0f, -1.0f}, {9.0f, 43.0f, 0.0f},
    {-9.0f, 43.0f, 0.0f}, {0.0f, 58.0f, -0.5f}, {0.0f, 64.0f, 0.5f},   {0.0f, 69.0f, 0.0f}};
// Each build step makes the body this much taller.
constexpr float kBuildGrowth = 0.02f;

}  // namespace

void Golfer::ResetPose() {
  mMotionEndMs = 0;
  mMotion = "Idle";
  mAnchor = Anchor::kStart;
  mAnchorMs = 0;
  mTurning = false;
}

bool Golfer::GetBodyPartWorldPos(int part, CVector3& position) const {
  if (part < 0 || part >= kBodyParts) return false;
  const Segment& at = kStandingPose[part];
  const float size = 1.0f + kBuildGrowth * static_cast<float>(mBuild);
  const float c = std::cos(mFacing);
  const float s = std::sin(mFacing);
  position = CVector3((at.x * c + at.z * s) * size, at.y * size, (at.z * c - at.x * s) * size);
  return true;
}
