#pragma once
// The course header at the start of a loaded course block, and the position
// header it refers to. Both are stored in course files and keep their sizes
// (804 and 114 bytes) exactly; the file format is described in
// CourseData/CourseFile.h.
//
// References. The header's references (descriptors, position header, patch
// table and the rest) are 32-bit offsets from the start of the header, zero
// for none. We build 64-bit, so a 4-byte field cannot hold an address: the
// fields keep their offsets in memory exactly as in the file, and the getters
// resolve them against the header. FixupOffsets and UnFixupOffsets therefore
// change no byte: a block has one form, loaded or stored, and no address is
// ever written to a file. The loader checks every reference against the block
// before anything resolves one.
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

class tagDescriptor;
class tagPatch;

class CourseInfoHeader2 {
 public:
  static constexpr int kSize = 114;

  CourseInfoHeader2() : bytes_{} {}

  // Our position header holds no references, so there is nothing to adjust.
  void FixupOffsets() {}
  void UnFixupOffsets() {}

  // The course library's bytes.
  BYTE* Data() { return bytes_; }
  const BYTE* Data() const { return bytes_; }

 private:
  BYTE bytes_[kSize];
};

static_assert(sizeof(CourseInfoHeader2) == CourseInfoHeader2::kSize);

namespace CourseData {
class GalleryInfo;
}

// Byte layout (offsets from the start of the header):
//   0   2   version word: bits 0-14 the format version, bit 15 architect course
//   2  16   course GUID
//  70   2   number of patches, unsigned
//  72   2   number of 3-D objects, signed
//  80   2   number of textures, signed
// 108   4   first descriptor (descriptors follow 19 bytes apart)
// 204   4   last descriptor
// 224   4   position header (CourseInfoHeader2)
// 232  12   maximum x, y, z (floats)
// 260   4   patch table (first tagPatch)
// 264   4   3-D object table: one 32-bit offset of a tagPolyObject per object
// 268   4   spectator gallery (CourseData::GalleryInfo)
// 272   4   render-property table: 32-bit entries indexed by surface id
// 276   4   number of render-property entries
// 280   4   hole table (CourseData/CourseLayout.h)
// 284   4   number of holes
// 288   4   terrain grid (CourseData/CourseLayout.h)
// 792  12   minimum x, y, z (floats)
// Every other byte is zero in a new header and kept as loaded. The setters of
// counts and references are for building a block; the loader's checks hold
// for a block as it was loaded.
class tagCourse {
 public:
  static constexpr int kSize = 804;

  // The reference fields, by their offsets in the header.
  enum Reference : int {
    kFirstDesc = 108,
    kLastDesc = 204,
    kPositionInfo = 224,
    kPatchTable = 260,
    kObjectTable = 264,
    kGallery = 268,
    kRenderProps = 272,
    kHoleTable = 280,
    kTerrainGrid = 288,
  };

  tagCourse() : bytes_{} {}

  float MinX() const { return Float(kMin); }
  float MinY() const { return Float(kMin + 4); }
  float MinZ() const { return Float(kMin + 8); }
  float MaxX() const { return Float(kMax); }
  float MaxY() const { return Float(kMax + 4); }
  float MaxZ() const { return Float(kMax + 8); }
  void SetMin(float x, float y, float z) { SetFloats(kMin, x, y, z); }
  void SetMax(float x, float y, float z) { SetFloats(kMax, x, y, z); }

  tagDescriptor* GetFirstDesc() { return Resolve<tagDescriptor>(kFirstDesc); }
  const tagDescriptor* GetFirstDesc() const { return Resolve<tagDescriptor>(kFirstDesc); }
  tagDescriptor* GetLastDesc() { return Resolve<tagDescriptor>(kLastDesc); }
  const tagDescriptor* GetLastDesc() const { return Resolve<tagDescriptor>(kLastDesc); }
  // (descriptor address - first descriptor address) / 19, truncated toward
  // zero; -1 when the course has no descriptors.
  int GetDescNum(const tagDescriptor* desc) const;

  int GetVersion() const { return VersionWord() & 0x7FFF; }
  // The low 16 bits of v, with bit 15 set for an architect course.
  void SetVersion(int v, bool architect) {
    const auto word = static_cast<WORD>((static_cast<unsigned>(v) & 0xFFFF) | (architect ? 0x8000u : 0u));
    Platform::StoreLE<WORD>(bytes_ + kVersion, word);
  }
  bool IsArchitectCourse() const { return (VersionWord() & 0x8000) != 0; }

  // See the note on references above: offsets stay offsets.
  void FixupOffsets() {}
  void UnFixupOffsets() {}

  GUID GetGuid() const;
  void SetGuid(const GUID& guid);

  WORD GetNumPatches() const { return Platform::LoadLE<WORD>(bytes_ + kNumPatches); }
  void SetNumPatches(WORD n) { Platform::StoreLE<WORD>(bytes_ + kNumPatches, n); }
  SHORT GetNum3DObjects() const { return Platform::LoadLE<SHORT>(bytes_ + kNumObjects); }
  void SetNum3DObjects(SHORT n) { Platform::StoreLE<SHORT>(bytes_ + kNumObjects, n); }
  SHORT GetNumTextures() const { return Platform::LoadLE<SHORT>(bytes_ + kNumTextures); }
  void SetNumTextures(SHORT n) { Platform::StoreLE<SHORT>(bytes_ + kNumTextures, n); }
  DWORD GetNumRenderProps() const { return Platform::LoadLE<DWORD>(bytes_ + kNumRenderProps); }
  void SetNumRenderProps(DWORD n) { Platform::StoreLE<DWORD>(bytes_ + kNumRenderProps, n); }
  DWORD GetNumHoles() const { return Platform::LoadLE<DWORD>(bytes_ + kNumHoles); }
  void SetNumHoles(DWORD n) { Platform::StoreLE<DWORD>(bytes_ + kNumHoles, n); }

  DWORD GetOffset(Reference field) const { return Platform::LoadLE<DWORD>(bytes_ + field); }
  void SetOffset(Reference field, DWORD offset) { Platform::StoreLE<DWORD>(bytes_ + field, offset); }

  CourseInfoHeader2* GetPositionInfo() { return Resolve<CourseInfoHeader2>(kPositionInfo); }
  const CourseInfoHeader2* GetPositionInfo() const { return Resolve<CourseInfoHeader2>(kPositionInfo); }
  tagPatch* GetPatchTable() { return Resolve<tagPatch>(kPatchTable); }
  const tagPatch* GetPatchTable() const { return Resolve<tagPatch>(kPatchTable); }
  CourseData::GalleryInfo* GetGallery() { return Resolve<CourseData::GalleryInfo>(kGallery); }
  const CourseData::GalleryInfo* GetGallery() const { return Resolve<CourseData::GalleryInfo>(kGallery); }

 private:
  static constexpr int kVersion = 0;
  static constexpr int kGuid = 2;
  static constexpr int kNumPatches = 70;
  static constexpr int kNumObjects = 72;
  static constexpr int kNumTextures = 80;
  static constexpr int kMax = 232;
  static constexpr int kNumRenderProps = 276;
  static constexpr int kNumHoles = 284;
  static constexpr int kMin = 792;

  WORD VersionWord() const { return Platform::LoadLE<WORD>(bytes_ + kVersion); }
  float Float(int offset) const { return Platform::LoadLE<float>(bytes_ + offset); }
  void SetFloats(int offset, float x, float y, float z) {
    Platform::StoreLE(bytes_ + offset, x);
    Platform::StoreLE(bytes_ + offset + 4, y);
    Platform::StoreLE(bytes_ + offset + 8, z);
  }
  // The record a reference field names; null for zero.
  template <typename T>
  T* Resolve(Reference field) {
    const DWORD offset = GetOffset(field);
    return offset ? reinterpret_cast<T*>(reinterpret_cast<BYTE*>(this) + offset) : nullptr;
  }
  template <typename T>
  const T* Resolve(Reference field) const {
    return const_cast<tagCourse*>(this)->Resolve<T>(field);
  }

  BYTE bytes_[kSize];
};

static_assert(sizeof(tagCourse) == tagCourse::kSize);
static_assert(alignof(tagCourse) == 1);
