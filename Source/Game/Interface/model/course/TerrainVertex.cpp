/*
 * Packs a colour or a normal into the same four-byte word of a vertex, so setting one overwrites
 * bytes of the other. Normals pass through NormalByte and NormalValue, which lose precision below
 * 1/128.
 */
#include "model/course/TerrainVertex.h"

#include "model/math/ColorPacking.h"

namespace {

// value x 128 truncated toward zero, held to a signed byte; not-a-number gives 0.
BYTE NormalByte(float value) {
  const float scaled = value * 128.0f;
  if (!(scaled == scaled)) return 0;
  if (scaled >= 127.0f) return static_cast<BYTE>(127);
  if (scaled <= -128.0f) return static_cast<BYTE>(static_cast<std::int8_t>(-128));
  return static_cast<BYTE>(static_cast<std::int8_t>(static_cast<int>(scaled)));
}

// The signed cast must come before the float one: byte 0xC0 is then -64 and gives -0.5, not 1.5.
float NormalValue(BYTE b) { return static_cast<float>(static_cast<std::int8_t>(b)) / 128.0f; }

}  // namespace

void TerrainVertex::SetDiffuse(float r, float g, float b, float a) {
  Platform::StoreLE<DWORD>(bytes_ + kWord, PackColorRGBA(r, g, b, a));
}

DiffuseStruct TerrainVertex::GetDiffuse() const {
  return DiffuseStruct{bytes_[kWord], bytes_[kWord + 1], bytes_[kWord + 2], bytes_[kWord + 3]};
}

void TerrainVertex::SetNormal(float x, float y, float z) {
  bytes_[kWord] = NormalByte(x);
  bytes_[kWord + 1] = NormalByte(y);
  bytes_[kWord + 2] = NormalByte(z);
}

void TerrainVertex::GetNormal(float& x, float& y, float& z) const {
  x = NormalValue(bytes_[kWord]);
  y = NormalValue(bytes_[kWord + 1]);
  z = NormalValue(bytes_[kWord + 2]);
}
