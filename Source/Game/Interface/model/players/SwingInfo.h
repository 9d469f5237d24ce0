#pragma once
// A swing as the kernel records it (SWINGINFO_MSG): what was played, from
// where, in what wind, and where the ball came to rest. Peers exchange it as a
// 542-byte image (the swing packet), fields little-endian at the offsets
// below; a replay flies it again. In memory the record keeps its fields.
#include <cstddef>
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/players/GolfShot.h"

struct SWINGINFO_MSG {
  static constexpr std::size_t kClub = 0;
  static constexpr std::size_t kControl = 4;
  static constexpr std::size_t kPower = 8;
  static constexpr std::size_t kAccuracy = 12;
  static constexpr std::size_t kShotType = 16;
  static constexpr std::size_t kAim = 20;
  static constexpr std::size_t kStrength = 24;
  static constexpr std::size_t kHole = 28;
  static constexpr std::size_t kStrokes = 32;
  static constexpr std::size_t kStart = 36;  // x, y, z
  static constexpr std::size_t kWind = 48;   // x, z in metres per second
  static constexpr std::size_t kSeed = 56;
  static constexpr std::size_t kRest = 60;  // x, y, z
  static constexpr std::size_t kRestLie = 72;
  static constexpr std::size_t kHoled = 76;
  // The shot setup's quantities 0-8, each less its neutral value, so that an
  // image of a swing played without one (zeros) reads as a neutral shot.
  static constexpr std::size_t kShot = 80;
  static constexpr std::size_t kSize = 542;

  std::int32_t club = 0;
  DWORD control = 0;  // the control method the swing was taken with
  float power = 0.0f;
  float accuracy = 0.0f;
  DWORD shotType = 0;
  float aim = 0.0f;
  float strength = 1.0f;
  std::int32_t hole = 0;
  std::int32_t strokes = 0;  // on the hole before the swing
  APosition start;
  float windX = 0.0f;
  float windZ = 0.0f;
  DWORD seed = 0;
  APosition rest;
  DWORD restLie = 0;
  BYTE holed = 0;
  GolfShotC shot;  // how the shot setup shaped the launch

  void ToBytes(std::uint8_t* out) const;
  // Takes a received image: false, out unchanged, unless size is kSize and
  // every number is finite.
  static bool FromBytes(const std::uint8_t* bytes, std::size_t size, SWINGINFO_MSG& out);
};

// What the kernel tells while it takes a swing: the player's swing record is
// filled (CPlayer::GetSwing) and may go to the peers.
class SwingMessageCallBackC {
 public:
  virtual ~SwingMessageCallBackC() = default;
  virtual void OnSwingMessage() = 0;
};
