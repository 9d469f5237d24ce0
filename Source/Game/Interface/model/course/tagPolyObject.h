#pragma once
// A 3-D object of a course. Stored in course files: 105 bytes declared, and
// in the file as many part entries as the part count, followed by the parts'
// data.
//
//   offset size
//    0    12   minimum x, y, z (floats)
//   12    12   maximum x, y, z (floats)
//   24     4   number of parts, signed
//   28     4   size class (ObjectSizeE)
//   32     4   the course library's, zero when new
//   36    25   name, zero-terminated (at most 24 characters)
//   61    44   part entries, one after another (PartInfo)
//
// A part entry's three offsets count from the start of the object. They are
// checked against the course block when the course is loaded, so an object
// in a loaded block reaches only its own data; a copy made by assignment
// carries the declared bytes only, not the data behind them.
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

// The size classes by which the course hands out its objects.
enum ObjectSizeE : int {
  OBJECT_SIZE_SMALL = 0,
  OBJECT_SIZE_MINOR = 1,
  OBJECT_SIZE_MEDIUM = 2,
  OBJECT_SIZE_LARGE = 3,
};
constexpr int kObjectSizeCount = 4;

class tagPolyObject {
 public:
  static constexpr int kSize = 105;
  static constexpr int kNameSize = 25;
  static constexpr int kPartsOffset = 61;
  static constexpr int kPointSize = 32;  // a point record begins with x, y, z floats

  // One part-table entry (44 bytes):
  //    0   4   number of polygon indices (16-bit unsigned, each below the point count)
  //    4   4   offset of the polygon index list
  //    8   4   the course library's
  //   12   4   offset of the points (32-byte records)
  //   16   4   number of points, signed
  //   20   4   size of the extended information in bytes
  //   24   4   offset of the extended information
  //   28  16   the course library's, zero when new
  class PartInfo {
   public:
    static constexpr int kSize = 44;

    PartInfo() : bytes_{} {}

    int GetNumIndices() const { return Get(0); }
    void SetNumIndices(int n) { Set(0, n); }
    DWORD GetPolysOffset() const { return static_cast<DWORD>(Get(4)); }
    void SetPolysOffset(DWORD offset) { Set(4, static_cast<int>(offset)); }
    DWORD GetPointsOffset() const { return static_cast<DWORD>(Get(12)); }
    void SetPointsOffset(DWORD offset) { Set(12, static_cast<int>(offset)); }
    int GetNumPoints() const { return Get(16); }
    void SetNumPoints(int n) { Set(16, n); }
    int GetExtendedInfoSize() const { return Get(20); }
    void SetExtendedInfoSize(int n) { Set(20, n); }
    DWORD GetExtendedInfoOffset() const { return static_cast<DWORD>(Get(24)); }
    void SetExtendedInfoOffset(DWORD offset) { Set(24, static_cast<int>(offset)); }

   private:
    int Get(int offset) const { return Platform::LoadLE<std::int32_t>(bytes_ + offset); }
    void Set(int offset, int v) { Platform::StoreLE<std::int32_t>(bytes_ + offset, v); }

    BYTE bytes_[kSize];
  };

  tagPolyObject() : bytes_{} {}

  void SetExtents(float x, float y, float z);
  // Per axis: a value below the minimum becomes the minimum, otherwise one
  // above the maximum becomes the maximum.
  void UpdateExtents(float x, float y, float z);
  float MinX() const { return Float(0); }
  float MinY() const { return Float(4); }
  float MinZ() const { return Float(8); }
  float MaxX() const { return Float(12); }
  float MaxY() const { return Float(16); }
  float MaxZ() const { return Float(20); }
  float Width() const { return MaxX() - MinX(); }
  float Height() const { return MaxY() - MinY(); }
  float Depth() const { return MaxZ() - MinZ(); }

  // Copies at most 24 characters and always terminates the name.
  void SetName(const char* name);
  const char* Name() const { return reinterpret_cast<const char*>(bytes_ + kName); }

  int GetNumParts() const { return Platform::LoadLE<std::int32_t>(bytes_ + kNumParts); }
  // Entries past the declared one lie behind the record: set a count above 1
  // only on an object in a block with room for its part table.
  void SetNumParts(int n) { Platform::StoreLE<std::int32_t>(bytes_ + kNumParts, n); }
  int GetSizeClass() const { return Platform::LoadLE<std::int32_t>(bytes_ + kSizeClass); }
  void SetSizeClass(ObjectSizeE size) { Platform::StoreLE<std::int32_t>(bytes_ + kSizeClass, size); }

  // The entry of a part; null outside 0 to the part count - 1.
  PartInfo* GetPart(int part);
  const PartInfo* GetPart(int part) const;

  // The object's address plus the part's offset; null for a part outside
  // 0 to the part count - 1.
  unsigned short* GetPolys(int part) { return PartData<unsigned short>(part, &PartInfo::GetPolysOffset); }
  void* GetPoints(int part) { return PartData<void>(part, &PartInfo::GetPointsOffset); }
  void* GetExtendedInfo(int part) { return PartData<void>(part, &PartInfo::GetExtendedInfoOffset); }

 private:
  static constexpr int kNumParts = 24;
  static constexpr int kSizeClass = 28;
  static constexpr int kName = 36;

  float Float(int offset) const { return Platform::LoadLE<float>(bytes_ + offset); }
  void SetFloat(int offset, float v) { Platform::StoreLE(bytes_ + offset, v); }

  template <typename T>
  T* PartData(int part, DWORD (PartInfo::*offset)() const) {
    const PartInfo* info = GetPart(part);
    return info ? reinterpret_cast<T*>(reinterpret_cast<BYTE*>(this) + (info->*offset)()) : nullptr;
  }

  BYTE bytes_[kSize];
};

static_assert(sizeof(tagPolyObject::PartInfo) == tagPolyObject::PartInfo::kSize);
static_assert(sizeof(tagPolyObject) == tagPolyObject::kSize);
static_assert(tagPolyObject::kPartsOffset + tagPolyObject::PartInfo::kSize == tagPolyObject::kSize);
static_assert(alignof(tagPolyObject) == 1);
