#pragma once
// The course's spectator gallery, as stored in course files: a 32-bit signed
// section count followed by that many 116-byte sections (the record declares
// one). A section is thirteen 32-bit words of the course library followed by
// eight 8-byte rows of two 32-bit values.
//
// The loader checks the count against the course block, and the accessors
// answer null outside the count and the eight rows, so a gallery in a loaded
// block reaches only its own sections. A copy made by assignment carries the
// count and the declared section only.
#include <cstdint>

#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

namespace CourseData {

class GalleryRow {
 public:
  static constexpr int kSize = 8;

  GalleryRow() : bytes_{} {}

  // The two values (0, 1); 0 outside.
  LONG GetValue(int index) const { return index == 0 || index == 1 ? Platform::LoadLE<LONG>(bytes_ + 4 * index) : 0; }
  void SetValue(int index, LONG v) {
    if (index == 0 || index == 1) Platform::StoreLE(bytes_ + 4 * index, v);
  }

 private:
  BYTE bytes_[kSize];
};

class GallerySection {
 public:
  static constexpr int kSize = 116;
  static constexpr int kWords = 13;
  static constexpr int kRows = 8;

  GallerySection() : bytes_{} {}

  // Row r (0-7); null outside.
  GalleryRow* GetRow(int r) {
    return r >= 0 && r < kRows ? reinterpret_cast<GalleryRow*>(bytes_ + kWords * 4 + r * GalleryRow::kSize) : nullptr;
  }
  const GalleryRow* GetRow(int r) const { return const_cast<GallerySection*>(this)->GetRow(r); }

  // The course library's words (0-12); 0 outside.
  DWORD GetWord(int index) const {
    return index >= 0 && index < kWords ? Platform::LoadLE<DWORD>(bytes_ + 4 * index) : 0;
  }
  void SetWord(int index, DWORD v) {
    if (index >= 0 && index < kWords) Platform::StoreLE(bytes_ + 4 * index, v);
  }

 private:
  BYTE bytes_[kSize];
};

class GalleryInfo {
 public:
  static constexpr int kCountSize = 4;

  int GetNumSections() const { return Platform::LoadLE<std::int32_t>(count_); }
  // Set a count above 1 only on a gallery in a block with room for its sections.
  void SetNumSections(int n) { Platform::StoreLE<std::int32_t>(count_, n); }

  // The bytes the gallery takes in a course file: count x 116 + 4.
  int Size() const { return Size(GetNumSections()); }
  static int Size(int sections) {
    return static_cast<int>(static_cast<std::int64_t>(sections) * GallerySection::kSize + kCountSize);
  }

  // Section s; null outside 0 to the count - 1.
  GallerySection* GetSection(int s) {
    if (s < 0 || s >= GetNumSections()) return nullptr;
    // Sections past the declared one lie behind the record, in the course block.
    return reinterpret_cast<GallerySection*>(reinterpret_cast<BYTE*>(this) + kCountSize +
                                             static_cast<std::size_t>(s) * GallerySection::kSize);
  }
  const GallerySection* GetSection(int s) const { return const_cast<GalleryInfo*>(this)->GetSection(s); }
  // Row r of section s; null outside.
  GalleryRow* GetRow(int s, int r) {
    GallerySection* section = GetSection(s);
    return section ? section->GetRow(r) : nullptr;
  }
  const GalleryRow* GetRow(int s, int r) const { return const_cast<GalleryInfo*>(this)->GetRow(s, r); }

 protected:
  // One zeroed section.
  GalleryInfo() : count_{}, section_() { Init(1); }
  void Init(int sections) { SetNumSections(sections); }

 private:
  BYTE count_[kCountSize];
  GallerySection section_;
};

static_assert(sizeof(GalleryRow) == GalleryRow::kSize);
static_assert(sizeof(GallerySection) == GallerySection::kSize);
static_assert(sizeof(GalleryInfo) == 120);
static_assert(alignof(GalleryInfo) == 1);

}  // namespace CourseData
