/*
 * Tracks which motion a golfer's body shows and turns clock times into a time within that motion.
 * A swing goes through BeginSwing and then Launch, and MotionTime reads the anchor they leave. The
 * last shot is kept with its club.
 */
#include "model/Golfer.h"

#include <algorithm>

#include "Engine/Clubs.h"
#include "Host/Clock.h"

bool Golfer::IsMotionInProgress() const { return Platform::GetClock().NowMs() < mMotionEndMs; }

void Golfer::ShowMotion(const char* name, std::uint64_t startMs) {
  mMotion = name != nullptr ? name : "";
  mAnchor = Anchor::kStart;
  mAnchorMs = startMs;
}

void Golfer::BeginSwing(const char* name, std::uint64_t startMs) {
  ShowMotion(name, startMs);
  // ShowMotion has just set the anchor to kStart, so this has to come after it.
  mAnchor = Anchor::kWaitingForLaunch;
}

void Golfer::Launch(const char* name, std::uint64_t launchMs) {
  ShowMotion(name, launchMs);
  mAnchor = Anchor::kLaunch;
}

std::uint32_t Golfer::MotionTime(std::uint64_t nowMs, std::uint32_t impactMs) const {
  // A day is far beyond any motion; holding there keeps the sum within 32 bits.
  constexpr std::uint64_t kLongest = 24ull * 3600 * 1000;
  // A time before the anchor counts as 0; the unsigned subtraction would otherwise wrap to a huge
  // value.
  const std::uint64_t since = std::min(nowMs > mAnchorMs ? nowMs - mAnchorMs : 0, kLongest);
  switch (mAnchor) {
    case Anchor::kLaunch:
      return static_cast<std::uint32_t>(impactMs + since);
    case Anchor::kWaitingForLaunch:
      // The swing is held 1 ms short of impact until Launch. With impact at 900, waiting 1200 ms
      // gives 899; 300 ms after the launch the result is 1200.
      return static_cast<std::uint32_t>(impactMs > 0 ? std::min<std::uint64_t>(since, impactMs - 1) : 0);
    case Anchor::kStart:
      break;
  }
  return static_cast<std::uint32_t>(since);
}

void Golfer::SetShot(const GolfShotC& shot, int club) {
  mShot = shot;
  mShotClub = club;
}

const GolfShotC* Golfer::ShotFor(int club) const {
  const int bagClub = Engine::BaseClub(club);
  // Clubs match by their base club. A negative base matches nothing, even when the stored club has
  // the same one.
  return bagClub >= 0 && bagClub == Engine::BaseClub(mShotClub) ? &mShot : nullptr;
}
