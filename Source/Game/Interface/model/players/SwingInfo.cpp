/*
 * Converts a swing message to a block of exactly kSize bytes and back, little-endian on every
 * machine. ToBytes and FromBytes share the same offsets and must change together, or the two ends
 * of an exchange would read different fields. Reading also checks the values, and hands over a
 * message only when it has passed as a whole.
 */
#include "model/players/SwingInfo.h"

#include <cmath>
#include <cstring>

#include "Host/ByteOrder.h"

namespace {

// Fills 12 bytes, in the order that LoadPoint reads them.
void StorePoint(std::uint8_t* out, const APosition& p) {
  Platform::StoreLE<float>(out, p.x);
  Platform::StoreLE<float>(out + 4, p.y);
  Platform::StoreLE<float>(out + 8, p.z);
}

APosition LoadPoint(const std::uint8_t* in) {
  return APosition(Platform::LoadLE<float>(in), Platform::LoadLE<float>(in + 4), Platform::LoadLE<float>(in + 8));
}

bool Finite(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void SWINGINFO_MSG::ToBytes(std::uint8_t* out) const {
  // The caller provides kSize bytes; clearing them first gives any byte that no field covers a
  // fixed value.
  std::memset(out, 0, kSize);
  Platform::StoreLE<std::int32_t>(out + kClub, club);
  Platform::StoreLE<std::uint32_t>(out + kControl, control);
  Platform::StoreLE<float>(out + kPower, power);
  Platform::StoreLE<float>(out + kAccuracy, accuracy);
  Platform::StoreLE<std::uint32_t>(out + kShotType, shotType);
  Platform::StoreLE<float>(out + kAim, aim);
  Platform::StoreLE<float>(out + kStrength, strength);
  Platform::StoreLE<std::int32_t>(out + kHole, hole);
  Platform::StoreLE<std::int32_t>(out + kStrokes, strokes);
  StorePoint(out + kStart, start);
  Platform::StoreLE<float>(out + kWind, windX);
  Platform::StoreLE<float>(out + kWind + 4, windZ);
  Platform::StoreLE<std::uint32_t>(out + kSeed, seed);
  StorePoint(out + kRest, rest);
  Platform::StoreLE<std::uint32_t>(out + kRestLie, restLie);
  out[kHoled] = holed;
  // Each setting travels as its distance from neutral, so an untouched one is sent as 0. With a
  // neutral value of 1, a setting of 1.25 is sent as 0.25 and FromBytes adds the 1 back.
  for (int type = 0; type < GolfShotC::kSetupTypes; ++type)
    Platform::StoreLE<float>(out + kShot + 4 * static_cast<std::size_t>(type),
                             shot.GetAdjust(type) - GolfShotC::NeutralValue(type));
}

bool SWINGINFO_MSG::FromBytes(const std::uint8_t* bytes, std::size_t size, SWINGINFO_MSG& out) {
  if (!bytes || size != kSize) return false;
  // Filled in place of out, which therefore keeps its old contents on every failure.
  SWINGINFO_MSG read;
  read.club = Platform::LoadLE<std::int32_t>(bytes + kClub);
  read.control = Platform::LoadLE<std::uint32_t>(bytes + kControl);
  read.power = Platform::LoadLE<float>(bytes + kPower);
  read.accuracy = Platform::LoadLE<float>(bytes + kAccuracy);
  read.shotType = Platform::LoadLE<std::uint32_t>(bytes + kShotType);
  read.aim = Platform::LoadLE<float>(bytes + kAim);
  read.strength = Platform::LoadLE<float>(bytes + kStrength);
  read.hole = Platform::LoadLE<std::int32_t>(bytes + kHole);
  read.strokes = Platform::LoadLE<std::int32_t>(bytes + kStrokes);
  read.start = LoadPoint(bytes + kStart);
  read.windX = Platform::LoadLE<float>(bytes + kWind);
  read.windZ = Platform::LoadLE<float>(bytes + kWind + 4);
  read.seed = Platform::LoadLE<std::uint32_t>(bytes + kSeed);
  read.rest = LoadPoint(bytes + kRest);
  read.restLie = Platform::LoadLE<std::uint32_t>(bytes + kRestLie);
  read.holed = bytes[kHoled];
  for (int type = 0; type < GolfShotC::kSetupTypes; ++type) {
    const float deviation = Platform::LoadLE<float>(bytes + kShot + 4 * static_cast<std::size_t>(type));
    // One setting that Adjust refuses rejects the whole message.
    if (!read.shot.Adjust(type, GolfShotC::NeutralValue(type) + deviation, false)) return false;
  }
  // Any bit pattern can arrive as a float, and a NaN or infinity would spread through whatever is
  // calculated from it.
  if (!std::isfinite(read.power) || !std::isfinite(read.accuracy) || !std::isfinite(read.aim) ||
      !std::isfinite(read.strength) || !std::isfinite(read.windX) || !std::isfinite(read.windZ) ||
      !Finite(read.start) || !Finite(read.rest))
    return false;
  out = read;
  return true;
}
