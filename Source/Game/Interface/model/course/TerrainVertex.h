#pragma once
// A terrain vertex as stored in course files (32 bytes):
//    0  12   x, y, z (floats)
//   12   4   the diffuse colour (A bits 24-31, R 16-23, G 8-15, B 0-7) or the
//            packed normal (x bits 0-7, y 8-15, z 16-23, each a signed byte of
//            value x 128; bits 24-31 kept)
//   16   8   texture coordinates 1 (u, v floats)
//   24   8   texture coordinates 2 (u, v floats)
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"
#include "model/math/ColorPacking.h"

// The diffuse word, channel by channel.
struct DiffuseStruct {
  BYTE b;
  BYTE g;
  BYTE r;
  BYTE a;

  DWORD Word() const { return PackColorARGB(a, r, g, b); }
};
static_assert(sizeof(DiffuseStruct) == 4);

class TerrainVertex {
 public:
  static constexpr int kSize = 32;

  TerrainVertex() : bytes_{} {}

  float X() const { return Float(0); }
  float Y() const { return Float(4); }
  float Z() const { return Float(8); }
  void SetPosition(float x, float y, float z) {
    SetFloat(0, x);
    SetFloat(4, y);
    SetFloat(8, z);
  }

  // Each channel on a 0-1 scale, times 255, truncated and held to 0-255.
  void SetDiffuse(float r, float g, float b, float a);
  void SetDiffuse(float v) { SetDiffuse(v, v, v, 1.0f); }
  DiffuseStruct GetDiffuse() const;

  // Each component times 128, truncated and held to -128..127 (so 1.0 reads
  // back as 127/128, never as -1); byte 3 is kept.
  void SetNormal(float x, float y, float z);
  void GetNormal(float& x, float& y, float& z) const;

  void SetTX1(float u, float v) { SetPair(kTX1, u, v); }
  void GetTX1(float& u, float& v) const { GetPair(kTX1, u, v); }
  void SetTX2(float u, float v) { SetPair(kTX2, u, v); }
  void GetTX2(float& u, float& v) const { GetPair(kTX2, u, v); }

 private:
  static constexpr int kWord = 12;
  static constexpr int kTX1 = 16;
  static constexpr int kTX2 = 24;

  float Float(int offset) const { return Platform::LoadLE<float>(bytes_ + offset); }
  void SetFloat(int offset, float v) { Platform::StoreLE(bytes_ + offset, v); }
  void SetPair(int offset, float u, float v) {
    SetFloat(offset, u);
    SetFloat(offset + 4, v);
  }
  void GetPair(int offset, float& u, float& v) const {
    u = Float(offset);
    v = Float(offset + 4);
  }

  BYTE bytes_[kSize];
};

static_assert(sizeof(TerrainVertex) == TerrainVertex::kSize);
static_assert(alignof(TerrainVertex) == 1);

// A 32-bit word followed by one byte, as the course library stores its
// vertex and surface helpers (5 bytes); assignment copies both.
class PackedWordAndByte {
 public:
  PackedWordAndByte() : bytes_{} {}
  DWORD GetWord() const { return Platform::LoadLE<DWORD>(bytes_); }
  void SetWord(DWORD v) { Platform::StoreLE(bytes_, v); }
  BYTE GetByte() const { return bytes_[4]; }
  void SetByte(BYTE v) { bytes_[4] = v; }

 private:
  BYTE bytes_[5];
};

class TerrainVertexHelper : public PackedWordAndByte {};
class SurfaceStructureHelper : public PackedWordAndByte {};

static_assert(sizeof(TerrainVertexHelper) == 5);
static_assert(sizeof(SurfaceStructureHelper) == 5);
