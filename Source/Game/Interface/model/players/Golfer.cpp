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

std::uint32_t Golfer::MotionTime(std::uint64_t nowMs, std::uint32_t impactMs) const {
  // A day is far beyond any motion; holding there keeps the sum within 32 bits.
  constexpr std::uint64_t kLongest = 24ull * 3600 * 1000;
  const std::uint64_t since = std::min(nowMs > mAnchorMs ? nowMs - mAnchorMs : 0, kLongest);
  switch (mAnchor) {
    case Anchor::kLaunch: return static_cast<std::uint32_t>(impactMs + since);
    case Anchor::kWaitingForLaunch:
      return static_cast<std::uint32_t>(impactMs > 0 ? std::min<std::uint64_t>(since, impactMs - 1) : 0);
    case Anchor::kHeld: {
      // In the motion set the address ends at this share of the way to impact and the top of
      // the backswing comes here.
      constexpr float kAddressEnds = 0.30f;
      constexpr float kTop = 0.80f;
      const float at = kAddressEnds + (kTop - kAddressEnds) * mHeldShare;
      return static_cast<std::uint32_t>(at * static_cast<float>(impactMs));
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
