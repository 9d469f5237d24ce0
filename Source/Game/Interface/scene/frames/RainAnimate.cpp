/*
 * Draws slanted streaks whose places are computed afresh on each draw from the drop's number and
 * the timer. No per-drop state is kept: Spread gives every drop a fixed column, starting height
 * and speed, and the time elapsed moves it down.
 */
#include "scene/frames/RainAnimate.h"

#include <cmath>
#include <cstdint>

#include "Animator/DrawDispatch.h"
#include "model/device/Render3D.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/Animator.h"

namespace {

// One timer interval is a second of fall.
constexpr DWORD kSecond = 1000;
constexpr int kStreakLength = 12;
constexpr int kStreakSlant = 3;
// A COLORREF holds red in its low byte, so this is red 0xB4, green 0xC8, blue 0xE0.
constexpr COLORREF kRainColor = 0xE0C8B4;  // pale blue-grey
constexpr float kRainOpacity = 0.5f;

// A fixed spread in 0..1 for a drop and a channel.
float Spread(std::uint32_t drop, std::uint32_t channel) {
  // Mixes both numbers by unsigned arithmetic, which wraps by definition; the remainder gives
  // steps of a thousandth, from 0 to 0.999.
  std::uint32_t h = drop * 0x9E3779B9u ^ (channel + 1) * 0x85EBCA6Bu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return static_cast<float>(h % 1000u) / 1000.0f;
}

}  // namespace

RainAnimate::RainAnimate() { ChangeInterval(kSecond); }

RainAnimate::~RainAnimate() = default;

bool RainAnimate::NextFrame(float) { return true; }

CRect& RainAnimate::Draw(Animator* animator) {
  int width = animator != nullptr ? animator->GetWidth() : 0;
  int height = animator != nullptr ? animator->GetHeight() : 0;
  if ((width <= 0 || height <= 0) && gpRenderer != nullptr) {
    width = gpRenderer->Width();
    height = gpRenderer->Height();
  }
  mRect = CRect(0, 0, width, height);
  if (width <= 0 || height <= 0) return mRect;
  const double seconds = mTimer.TimeDone();
  for (int drop = 0; drop < kDropCount; ++drop) {
    const auto index = static_cast<std::uint32_t>(drop);
    // Each drop crosses the display in one to two seconds.
    const double speed = 1.0 + Spread(index, 2);
    // The remainder brings a drop back in at the top: start 0.25 at speed 1.5 after 1 second is
    // 1.75, so 0.75 of the way down, or y 450 on a display 600 high.
    const double fall = std::fmod(Spread(index, 1) + seconds * speed, 1.0);
    const POINT top{TruncateToInt(Spread(index, 0) * width), TruncateToInt(fall * height)};
    const POINT bottom{top.x - kStreakSlant, top.y + kStreakLength};
    Anim::DrawLine(top, bottom, kRainColor, kRainOpacity * GetFade());
  }
  MarkDrawn();
  return mRect;
}
