#pragma once
// One streamable patch of terrain in the course's patch table. Stored in
// course files, so it keeps its 310 bytes exactly.
//
//   offset size
//    0    19   the patch's data descriptor
//   47     2   number of 3-D trees on the patch, signed
//   51     2   point count 0 } unsigned; GetNumPoints answers the largest
//   53     2   point count 1 }
//   55     2   point count 2 }
//   57     2   point count 3 }
//   97     4   layer word (PatchLayerInfoS), 0x420 when new
//  149     1   bit 0: the patch is in view; the other bits the course library's
// Every other byte is the course library's: zero when new, kept as loaded.
#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"
#include "model/course/tagDescriptor.h"

class tagPatch {
 public:
  static constexpr int kSize = 310;
  static constexpr int kPointCounts = 4;

  // One 32-bit word of layer bits.
  struct PatchLayerInfoS {
    DWORD bits = 0;
  };
  static constexpr DWORD kNewLayerBits = 0x420;  // bits 5 and 10

  tagPatch() : descriptor_(), bytes_{} { SetLayerInfo(PatchLayerInfoS{kNewLayerBits}); }

  tagDescriptor& GetDescriptor() { return descriptor_; }
  const tagDescriptor& GetDescriptor() const { return descriptor_; }

  short Num3DTrees() const { return Platform::LoadLE<SHORT>(At(kNumTrees)); }
  void SetNum3DTrees(short n) { Platform::StoreLE<SHORT>(At(kNumTrees), n); }

  // The largest of the four point counts.
  int GetNumPoints() const;
  // One of the four point counts (0-3); out of range answers 0 and sets nothing.
  WORD GetPointCount(int index) const;
  void SetPointCount(int index, WORD count);

  PatchLayerInfoS GetLayerInfo() const { return PatchLayerInfoS{Platform::LoadLE<DWORD>(At(kLayers))}; }
  void SetLayerInfo(const PatchLayerInfoS& info) { Platform::StoreLE<DWORD>(At(kLayers), info.bits); }

  void MakeInView(bool inView) {
    BYTE& view = *At(kView);
    view = inView ? static_cast<BYTE>(view | 1) : static_cast<BYTE>(view & ~1);
  }
  bool IsInView() const { return (*At(kView) & 1) != 0; }

 private:
  static constexpr int kNumTrees = 47;
  static constexpr int kPoints = 51;
  static constexpr int kLayers = 97;
  static constexpr int kView = 149;

  // A byte by its offset in the whole record.
  BYTE* At(int offset) { return bytes_ + (offset - tagDescriptor::kSize); }
  const BYTE* At(int offset) const { return bytes_ + (offset - tagDescriptor::kSize); }

  tagDescriptor descriptor_;
  BYTE bytes_[kSize - tagDescriptor::kSize];
};

static_assert(sizeof(tagPatch) == tagPatch::kSize);
static_assert(alignof(tagPatch) == 1);
static_assert(sizeof(tagPatch::PatchLayerInfoS) == 4);
