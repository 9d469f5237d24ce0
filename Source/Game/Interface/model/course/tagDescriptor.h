#pragma once
// Where one item of course data lives: on the CD, on the hard disk, in memory.
// Stored in course files, so it keeps its 19 bytes exactly.
//
//   offset size
//    0     4   CD location, signed; the same field is the cache id
//    4     4   hard-disk location, signed
//    8     4   memory location; zero: the descriptor is empty
//   12     4   size, signed
//   16     2   a word of the course library, zero when new
//   18     1   bit 0 on the hard disk, bit 1 in memory (neither: on the CD
//              only); bits 2-7 the course library's, zero when new
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

class tagDescriptor {
 public:
  static constexpr int kSize = 19;

  tagDescriptor() : bytes_{} {}

  bool IsNull() const { return Get(kMemory) == 0; }

  void SetLocations(int v) {
    Set(kHardDisk, v);
    Set(kCD, v);
    Set(kMemory, v);
  }
  void SetHDLocation(int v) { Set(kHardDisk, v); }
  void SetCDLocation(int v) { Set(kCD, v); }
  void SetCacheId(int v) { Set(kCD, v); }
  void SetSize(int v) { Set(kSize32, v); }

  int GetCDLocation() const { return Get(kCD); }
  int GetHDLocation() const { return Get(kHardDisk); }
  int GetSize() const { return Get(kSize32); }

  bool IsInRam() const { return (bytes_[kBits] & kInRam) != 0; }
  bool IsOnHD() const { return (bytes_[kBits] & kOnHD) != 0; }
  bool IsOnCD() const { return !IsOnHD(); }

  void SetLocToRam() { bytes_[kBits] |= kInRam; }
  void SetLocToHD() { bytes_[kBits] |= kOnHD; }
  void SetLocToCD() { bytes_[kBits] &= static_cast<BYTE>(~kOnHD); }
  void RemoveFromRam() { bytes_[kBits] &= static_cast<BYTE>(~kInRam); }

  // Leaves memory; when the data was on the hard disk and (hard-disk location
  // + n) >= n in wrapping 32-bit arithmetic, it goes back to the CD only.
  void SetToCD(int n);

 private:
  static constexpr int kCD = 0;
  static constexpr int kHardDisk = 4;
  static constexpr int kMemory = 8;
  static constexpr int kSize32 = 12;
  static constexpr int kBits = 18;
  static constexpr BYTE kOnHD = 0x01;
  static constexpr BYTE kInRam = 0x02;

  int Get(int offset) const { return Platform::LoadLE<std::int32_t>(bytes_ + offset); }
  void Set(int offset, int v) { Platform::StoreLE<std::int32_t>(bytes_ + offset, v); }

  BYTE bytes_[kSize];
};

static_assert(sizeof(tagDescriptor) == tagDescriptor::kSize);
static_assert(alignof(tagDescriptor) == 1);
