/*
 * Holds a point of the course together with what the ground there is, and turns both into a fixed
 * little-endian byte image and back. The update calls read the course now loaded: the height comes
 * from the ground under x and z, then the lie from the course at the same x and z. Constructing
 * from coordinates looks nothing up, so the lie stays zero until an update.
 */
#include "model/Position.h"

#include <cmath>
#include <cstring>

#include "Host/ByteOrder.h"
#include "Engine/Ground.h"
#include "model/Course.h"

Position::Position() : Position(0.0f, 0.0f, 0.0f) {}

Position::Position(float px, float py, float pz)
    : APosition(px, py, pz), mLie(0), mRenderProps(0), mKernelWord(0), mOnTerrain(0) {}

Position::Position(const Position* other) : Position() {
  if (other) *this = *other;
}

// Only the coordinates come over; a null pointer gives the origin.
Position::Position(const APosition* point) : Position() {
  if (point) APosition::operator=(*point);
}

void Position::ToBytes(std::uint8_t* out) const {
  Platform::StoreLE(out + kX, x);
  Platform::StoreLE(out + kY, y);
  Platform::StoreLE(out + kZ, z);
  Platform::StoreLE<std::uint32_t>(out + kLie, mLie);
  Platform::StoreLE<std::uint32_t>(out + kRenderProps, mRenderProps);
  Platform::StoreLE<std::uint32_t>(out + kKernelWord, mKernelWord);
  out[kOnTerrain] = mOnTerrain;
  std::memcpy(out + kTHInfo, mTHInfo.Bytes(), TerrainHeightInfo::kSize);
}

// Everything is read into a local first, so a refused image leaves `out` as it was; the size must
// match exactly.
bool Position::FromBytes(const std::uint8_t* bytes, std::size_t size, Position& out) {
  if (!bytes || size != kSize) return false;
  Position read(Platform::LoadLE<float>(bytes + kX), Platform::LoadLE<float>(bytes + kY),
                Platform::LoadLE<float>(bytes + kZ));
  // A point that is not a number would reach every distance and terrain lookup.
  if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z)) return false;
  read.mLie = Platform::LoadLE<std::uint32_t>(bytes + kLie);
  read.mRenderProps = Platform::LoadLE<std::uint32_t>(bytes + kRenderProps);
  read.mKernelWord = Platform::LoadLE<std::uint32_t>(bytes + kKernelWord);
  read.mOnTerrain = bytes[kOnTerrain];
  std::memcpy(read.mTHInfo.Bytes(), bytes + kTHInfo, TerrainHeightInfo::kSize);
  out = read;
  return true;
}

// With no course loaded every point is out of bounds and off terrain.
void Position::SetAttributes() {
  const CCourse* course = Engine::LoadedCourse();
  mLie = course ? course->GetTerrainLie(x, z) : static_cast<DWORD>(LIE_OUT_OF_BOUNDS);
  mOnTerrain = course && course->HasTerrain() ? 1 : 0;
}

float Position::SetElevation() {
  Engine::GroundHeightAt(x, z, &y);
  return y;
}

void Position::UpdatePosition() {
  SetElevation();
  SetAttributes();
}

void Position::UpdatePosition(const APosition& point) {
  APosition::operator=(point);
  UpdatePosition();
}
