#pragma once
// The ball in play: its flight through the air (drag, spin lift and wind, in
// SI units), its bounces and its roll on the ground it meets, and the cup.
// Every step is a fixed 10 ms of simulated time, never a frame, so the same
// launch over the same ground always comes to rest on the same spot.
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class CBallFlight;

namespace Engine {

class ShotGround;

constexpr float kInchesPerMetre = 39.3700787f;
constexpr float kInchesPerYard = 36.0f;
// The cup's diameter, in inches.
constexpr float kCupDiameter = 4.25f;

// How the ball leaves the club.
struct Launch {
  float speed = 0.0f;      // metres per second
  float elevation = 0.0f;  // radians above level; 0 or less rolls the ball (a putt)
  float heading = 0.0f;    // radians: 0 toward +z, pi/2 toward +x
  float backspin = 0.0f;   // revolutions per minute
  float sidespin = 0.0f;   // revolutions per minute; positive curves to the right
};

// The wind over the course: where it blows to, in metres per second.
struct WindVector {
  float x = 0.0f;
  float z = 0.0f;
};

// Where and how the ball comes to rest.
struct BallRest {
  APosition position;  // inches
  DWORD lie = 0;       // the lie under it (LieFlags); LIE_IN_THE_HOLE when holed
  bool holed = false;
  float carry = 0.0f;  // inches over the ground plane from the start to the first landing
  DWORD timeMs = 0;    // from the strike to rest
};

// How the ball behaves on a lie: the share of the speed into the ground kept
// on a bounce, the share of the speed along it lost, and the slowing of a
// rolling ball (metres per second squared).
struct SurfaceFeel {
  float restitution;
  float grip;
  float rolling;
};
SurfaceFeel FeelOf(DWORD lie);

// Plays the ball from start (on the ground there) to rest over the ground.
// cup: the hole to drop into, its flagstick standing in it (null: none). The path, when given, is emptied
// and gets one sample per step.
BallRest PlayBall(const APosition& start, const Launch& launch, const WindVector& wind, const ShotGround& ground,
                  const APosition* cup, CBallFlight* path);

// A ball that rolls over the cup this slowly (metres per second) drops; one that comes down
// into it from the air, off a shot or a hop, drops below the second speed across the ground.
constexpr float kCupCaptureSpeed = 1.3f;
constexpr float kCupFromAirSpeed = 2.5f;

}  // namespace Engine
