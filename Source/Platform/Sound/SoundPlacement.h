#pragma once
// Sounds placed in space for a stereo output: a placed sound is louder near
// the listener and fainter away from it, silent past its far distance, and
// heard more in the ear on its side. Coordinates are the course's: x right,
// y up, z ahead (left-handed).
namespace Platform::Sound {

struct SoundVector {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct ListenerPlace {
  SoundVector position;
  SoundVector front{0.0f, 0.0f, 1.0f};
  SoundVector up{0.0f, 1.0f, 0.0f};
};

struct SoundPlace {
  SoundVector position;
  // Where the sound faces; none (all zero): it sounds the same on every side.
  SoundVector facing;
  // Cone angles in degrees: full volume inside the inner, outerVolume outside the outer.
  float innerCone = 360.0f;
  float outerCone = 360.0f;
  float outerVolume = 1.0f;
  // Full volume up to nearest; halved each time the distance doubles; silent past farthest.
  float nearest = 1.0f;
  float farthest = 1.0e9f;
};

struct PlacedGains {
  float left = 1.0f;
  float right = 1.0f;
};

// How loud a placed sound is in each ear, each 0..1.
PlacedGains PlaceSound(const SoundPlace& sound, const ListenerPlace& listener);

}  // namespace Platform::Sound
