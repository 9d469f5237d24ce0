/*
 * Turns a sound's place and the listener's into a left and a right gain. PlaceSound multiplies a
 * distance gain by a cone gain, then shares the product between the ears by a pan taken from the
 * listener's up and front axes. Nothing is kept between calls.
 */
#include "Sound/SoundPlacement.h"

#include <algorithm>
#include <cmath>

namespace Platform::Sound {

namespace {

constexpr float kPi = 3.14159265358979f;

SoundVector Minus(const SoundVector& a, const SoundVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const SoundVector& a, const SoundVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const SoundVector& a) { return std::sqrt(Dot(a, a)); }
SoundVector Cross(const SoundVector& a, const SoundVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
bool Finite(const SoundVector& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

float DistanceGain(const SoundPlace& sound, float distance) {
  const float nearest = std::isfinite(sound.nearest) && sound.nearest > 0.0f ? sound.nearest : 1.0f;
  // Tested before the near range, so a farthest below nearest still silences what lies past it.
  // With nearest 2, a distance of 8 gives 2 / 8 = 0.25.
  if (distance > sound.farthest) return 0.0f;
  return distance <= nearest ? 1.0f : nearest / distance;
}

// Inside the inner cone 1, outside the outer the outer volume, between them a blend.
float ConeGain(const SoundPlace& sound, const SoundVector& toListener, float distance) {
  const float facingLength = Length(sound.facing);
  // Negated so that a NaN length also ends here, before the division.
  if (!(facingLength > 0.0f) || !(distance > 0.0f)) return 1.0f;
  const float cosine = std::clamp(Dot(sound.facing, toListener) / (facingLength * distance), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / kPi;
  const float inner = std::clamp(sound.innerCone, 0.0f, 360.0f) / 2.0f;
  // The outer cone is never narrower than the inner, so the blend below has a width above zero
  // when it is reached. Cones of 90 and 180 degrees give half angles 45 and 90; at 67.5 with outer
  // volume 0, t is 0.5 and the gain 0.5.
  const float outer = std::clamp(sound.outerCone, inner * 2.0f, 360.0f) / 2.0f;
  const float outside = std::isfinite(sound.outerVolume) ? std::clamp(sound.outerVolume, 0.0f, 1.0f) : 0.0f;
  if (angle <= inner) return 1.0f;
  if (angle >= outer) return outside;
  const float t = (angle - inner) / (outer - inner);
  return 1.0f + (outside - 1.0f) * t;
}

}  // namespace

PlacedGains PlaceSound(const SoundPlace& sound, const ListenerPlace& listener) {
  if (!Finite(sound.position) || !Finite(listener.position)) return {0.0f, 0.0f};
  const SoundVector toSound = Minus(sound.position, listener.position);
  const float distance = Length(toSound);
  const float gain =
      DistanceGain(sound, distance) * ConeGain(sound, Minus(listener.position, sound.position), distance);
  // Right of the listener is up across front in these coordinates.
  const SoundVector right = Cross(listener.up, listener.front);
  const float rightLength = Length(right);
  float pan = 0.0f;  // -1 all left .. 1 all right
  if (distance > 0.0f && rightLength > 0.0f && std::isfinite(rightLength))
    pan = std::clamp(Dot(toSound, right) / (distance * rightLength), -1.0f, 1.0f);
  // The nearer ear keeps the full gain and only the other fades: pan 0.25 scales the left by 0.75
  // and the right by 1.
  return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

}  // namespace Platform::Sound
