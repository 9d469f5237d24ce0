#pragma once
// What the kernel's terrain searches leave in a hit record (TerrainHeightInfo): the point found
// (doubles at bytes 108, 116 and 124: x, y, z), its terrain type (byte 132) and, for an area or
// ray search, the three corners of the hit triangle (floats x, y, z at bytes 32, 56 and 80).
#include <cstdint>
#include <cstring>

#include "Host/ByteOrder.h"
#include "model/course/APosition.h"
#include "model/course/Position.h"

namespace TerrainHit {

constexpr std::size_t kPointAt = 108;
constexpr std::size_t kTypeAt = 132;
constexpr std::size_t kFirstCornerAt = 32;
constexpr std::size_t kCornerStride = 24;
constexpr int kCorners = 3;

inline void StoreDouble(std::uint8_t* at, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Platform::StoreLE<std::uint32_t>(at, static_cast<std::uint32_t>(bits));
  Platform::StoreLE<std::uint32_t>(at + 4, static_cast<std::uint32_t>(bits >> 32));
}

inline double LoadDouble(const std::uint8_t* at) {
  const std::uint64_t bits =
      Platform::LoadLE<std::uint32_t>(at) | (static_cast<std::uint64_t>(Platform::LoadLE<std::uint32_t>(at + 4)) << 32);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void SetPoint(TerrainHeightInfo& hit, const APosition& point, int terrainType) {
  const double values[3] = {point.x, point.y, point.z};
  for (std::size_t i = 0; i < 3; ++i) StoreDouble(hit.Bytes() + kPointAt + 8 * i, values[i]);
  hit.Bytes()[kTypeAt] = static_cast<std::uint8_t>(terrainType);
}

inline APosition Point(const TerrainHeightInfo& hit) {
  const std::uint8_t* at = hit.Bytes() + kPointAt;
  return APosition(static_cast<float>(LoadDouble(at)), static_cast<float>(LoadDouble(at + 8)),
                   static_cast<float>(LoadDouble(at + 16)));
}

inline int TerrainType(const TerrainHeightInfo& hit) { return hit.Bytes()[kTypeAt]; }

inline void SetCorner(TerrainHeightInfo& hit, int corner, const APosition& point) {
  std::uint8_t* at = hit.Bytes() + kFirstCornerAt + kCornerStride * static_cast<std::size_t>(corner);
  const float values[3] = {point.x, point.y, point.z};
  for (std::size_t i = 0; i < 3; ++i) Platform::StoreLE<float>(at + 4 * i, values[i]);
}

inline APosition Corner(const TerrainHeightInfo& hit, int corner) {
  const std::uint8_t* at = hit.Bytes() + kFirstCornerAt + kCornerStride * static_cast<std::size_t>(corner);
  return APosition(Platform::LoadLE<float>(at), Platform::LoadLE<float>(at + 4), Platform::LoadLE<float>(at + 8));
}

}  // namespace TerrainHit
