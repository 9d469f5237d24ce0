/*
 * Converts between a course block in memory and a course file: a fixed header of little-endian
 * fields, then the block, stored plain or packed. Writing checks the block's layout, packs it from
 * course version 6 on and writes the finished image in one go. Reading goes from the header checks
 * through unpacking and the checksum to the same layout check. That check follows the references
 * inside the block, claims a byte range for each region it finds and finally refuses ranges that
 * overlap. Outcomes travel as a CourseFileResult, and the caller's block or image is replaced only
 * on success.
 */
#include "CourseData/CourseFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "CourseData/CourseLayout.h"
#include "CourseData/PackBits.h"
#include "Host/ByteOrder.h"
#include "Utils/HostFiles.h"
#include "Win32/Files.h"
#include "model/course/GalleryInfo.h"
#include "model/course/tagPatch.h"
#include "model/course/tagPolyObject.h"
#include "model/files/FileMapperC.h"
#include "model/math/CrcC.h"

namespace CourseData {
namespace {

using Platform::LoadLE;
using Platform::StoreLE;
using std::uint64_t;

constexpr BYTE kMagic[4] = {'Q', 'C', 'R', 'S'};
// File header fields.
constexpr std::size_t kFormatAt = 4;
constexpr std::size_t kPackingAt = 6;
// The size once unpacked; the stored size is the number of bytes that follow the file header.
// Without packing the two must be equal.
constexpr std::size_t kBlockSizeAt = 8;
constexpr std::size_t kStoredSizeAt = 12;
// Taken over the unpacked block, so it covers the unpacking as well as the stored bytes.
constexpr std::size_t kCrcAt = 16;

// Packing adds at most one count byte per 128 literal bytes.
constexpr std::size_t kMaxCourseFileSize = kCourseFileHeaderSize + kMaxCourseBlockSize + kMaxCourseBlockSize / 64;

CourseFileResult Fail(CourseFileStatus status, std::string detail, DWORD error = ERROR_SUCCESS) {
  CourseFileResult result;
  result.status = status;
  result.error = error;
  result.detail = std::move(detail);
  return result;
}

// Walks a block's references, claiming the bytes of every region, and refuses
// the first count or reference that does not fit.
class LayoutCheck {
 public:
  LayoutCheck(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

  bool Run();
  const std::string& Detail() const { return detail_; }

 private:
  // Half open: a region ending at 200 and one beginning at 200 touch without overlapping.
  struct Region {
    uint64_t begin;
    uint64_t end;
    std::string what;
  };

  // Valid only after Run has seen that the block is large enough for a header.
  const tagCourse& Header() const { return *reinterpret_cast<const tagCourse*>(data_); }

  bool Refuse(std::string detail) {
    detail_ = std::move(detail);
    return false;
  }
  bool Inside(uint64_t offset, uint64_t length) const {
    // The length is compared with what is left after the offset rather than added to it, so a huge
    // length cannot wrap round and pass. An offset equal to the block size passes with length
    // zero.
    return offset >= static_cast<uint64_t>(tagCourse::kSize) && offset <= size_ && length <= size_ - offset;
  }
  // The region [offset, offset + length) lies behind the header in the block.
  bool Claim(uint64_t offset, uint64_t length, const std::string& what) {
    if (!Inside(offset, length)) return Refuse(what + " lies outside the course block");
    // An empty region must still start inside the block, but it shares no byte with another, so it
    // is left out of the overlap test.
    if (length) regions_.push_back({offset, offset + length, what});
    return true;
  }
  // The reference of a table with count entries: zero when empty or required.
  bool Table(tagCourse::Reference field, uint64_t count, uint64_t entrySize, const std::string& what) {
    const DWORD offset = Header().GetOffset(field);
    if (!offset) return count == 0 || Refuse(what + " has " + std::to_string(count) + " entries but no reference");
    // Counts and entry sizes are widened to 64 bits before the product, so it does not wrap at 32.
    return Claim(offset, count * entrySize, what);
  }

  bool CheckDescriptors();
  bool CheckPatches();
  bool CheckObjects();
  bool CheckObject(int index, DWORD offset);
  bool CheckGallery();
  bool CheckRenderProps();
  bool CheckHoles();
  bool CheckTerrainGrid();
  bool CheckOverlaps();

  const BYTE* data_;
  std::size_t size_;
  std::vector<Region> regions_;
  std::string detail_;
};

// The size test comes first because each later step reads the header. CheckOverlaps comes last
// because it needs the regions that the other checks have claimed.
bool LayoutCheck::Run() {
  if (size_ < static_cast<std::size_t>(tagCourse::kSize)) return Refuse("the block is smaller than a course header");
  if (size_ > kMaxCourseBlockSize) return Refuse("the block is larger than a course may be");
  if (Header().GetNumTextures() < 0) return Refuse("the texture count is negative");
  const DWORD position = Header().GetOffset(tagCourse::kPositionInfo);
  if (position && !Claim(position, CourseInfoHeader2::kSize, "the position header")) return false;
  return CheckDescriptors() && CheckPatches() && CheckObjects() && CheckGallery() && CheckRenderProps() &&
         CheckHoles() && CheckTerrainGrid() && CheckOverlaps();
}

bool LayoutCheck::CheckDescriptors() {
  const DWORD first = Header().GetOffset(tagCourse::kFirstDesc);
  const DWORD last = Header().GetOffset(tagCourse::kLastDesc);
  if (!first && !last) return true;
  if (!first || !last) return Refuse("the descriptor list has only one end");
  // Order is tested before the subtraction, which is unsigned and would otherwise wrap.
  if (last < first || (last - first) % tagDescriptor::kSize != 0)
    return Refuse("the last descriptor is not a whole number of descriptors after the first");
  // The last reference points at the start of the last descriptor, so one more size is added. If a
  // descriptor took 40 bytes, first 1000 and last 1080 would mean three descriptors and 120 bytes.
  return Claim(first, uint64_t{last} - first + tagDescriptor::kSize, "the descriptor list");
}

bool LayoutCheck::CheckPatches() {
  const WORD count = Header().GetNumPatches();
  if (!Table(tagCourse::kPatchTable, count, tagPatch::kSize, "the patch table")) return false;
  if (!count) return true;
  const auto* patches = reinterpret_cast<const tagPatch*>(data_ + Header().GetOffset(tagCourse::kPatchTable));
  for (int i = 0; i < count; ++i)
    if (patches[i].Num3DTrees() < 0) return Refuse("patch " + std::to_string(i) + " has a negative tree count");
  return true;
}

bool LayoutCheck::CheckObjects() {
  const SHORT count = Header().GetNum3DObjects();
  // Must precede the cast below, which would turn a negative count into an enormous one.
  if (count < 0) return Refuse("the 3-D object count is negative");
  if (!Table(tagCourse::kObjectTable, static_cast<uint64_t>(count), 4, "the 3-D object table")) return false;
  const DWORD table = Header().GetOffset(tagCourse::kObjectTable);
  // Each entry is a 4-byte offset from the start of the block. With no objects the loop does not
  // run, so a missing table is not read.
  for (int i = 0; i < count; ++i)
    if (!CheckObject(i, LoadLE<DWORD>(data_ + table + 4 * static_cast<std::size_t>(i)))) return false;
  return true;
}

// Proves the object in stages, each making the next read valid: its fixed part before its fields,
// its part table before the parts, and each part's index array before the indices.
bool LayoutCheck::CheckObject(int index, DWORD offset) {
  const std::string what = "3-D object " + std::to_string(index);
  if (!offset) return Refuse(what + " has no reference");
  if (!Inside(offset, tagPolyObject::kSize)) return Refuse(what + " lies outside the course block");
  const auto& object = *reinterpret_cast<const tagPolyObject*>(data_ + offset);
  const int parts = object.GetNumParts();
  if (parts < 0) return Refuse(what + " has a negative part count");
  // With few or no parts the part table may end before the object's fixed size does, so the larger
  // of the two is claimed.
  const uint64_t length =
      std::max<uint64_t>(tagPolyObject::kSize, tagPolyObject::kPartsOffset + uint64_t{static_cast<unsigned>(parts)} *
                                                                                 tagPolyObject::PartInfo::kSize);
  if (!Claim(offset, length, what)) return false;
  if (object.GetSizeClass() < 0 || object.GetSizeClass() >= kObjectSizeCount)
    return Refuse(what + " has an unknown size class");
  // The terminator has to stand within the name field, or reading the name as a C string would run
  // on into the fields behind it.
  if (!std::memchr(object.Name(), 0, tagPolyObject::kNameSize)) return Refuse(what + " has an unterminated name");
  for (int p = 0; p < parts; ++p) {
    const tagPolyObject::PartInfo& part = *object.GetPart(p);
    const std::string partWhat = what + " part " + std::to_string(p);
    const int indices = part.GetNumIndices(), points = part.GetNumPoints(), extended = part.GetExtendedInfoSize();
    if (indices < 0 || points < 0 || extended < 0) return Refuse(partWhat + " has a negative count or size");
    // Part offsets count from the object's start, not the block's: an object at 2000 with a
    // polygon offset of 300 has its indices at 2300.
    const uint64_t polys = uint64_t{offset} + part.GetPolysOffset();
    if (!Claim(polys, 2 * uint64_t{static_cast<unsigned>(indices)}, partWhat + " polygon indices") ||
        !Claim(uint64_t{offset} + part.GetPointsOffset(),
               uint64_t{tagPolyObject::kPointSize} * static_cast<unsigned>(points), partWhat + " points") ||
        !Claim(uint64_t{offset} + part.GetExtendedInfoOffset(), static_cast<unsigned>(extended),
               partWhat + " extended information"))
      return false;
    // Indices count from 0, so 8 points allow 0 to 7, and a part without points can have no
    // indices.
    for (int k = 0; k < indices; ++k)
      if (LoadLE<WORD>(data_ + polys + 2 * static_cast<uint64_t>(k)) >= points)
        return Refuse(partWhat + " has a polygon index past its points");
  }
  return true;
}

bool LayoutCheck::CheckGallery() {
  const DWORD offset = Header().GetOffset(tagCourse::kGallery);
  if (!offset) return true;
  // The count is needed to know how long the gallery is, so its own bytes are checked before it is
  // read.
  if (!Inside(offset, GalleryInfo::kCountSize)) return Refuse("the gallery lies outside the course block");
  const int sections = LoadLE<std::int32_t>(data_ + offset);
  if (sections < 0) return Refuse("the gallery has a negative section count");
  // A gallery with few sections must still have room for a whole GalleryInfo.
  const uint64_t length = std::max<uint64_t>(
      sizeof(GalleryInfo), GalleryInfo::kCountSize + uint64_t{static_cast<unsigned>(sections)} * GallerySection::kSize);
  return Claim(offset, length, "the gallery");
}

bool LayoutCheck::CheckRenderProps() {
  const DWORD count = Header().GetNumRenderProps();
  if (count > kMaxRenderProps) return Refuse("the render-property table has more entries than surface ids");
  return Table(tagCourse::kRenderProps, count, 4, "the render-property table");
}

bool LayoutCheck::CheckHoles() {
  const DWORD count = Header().GetNumHoles();
  if (count > static_cast<DWORD>(kMaxHoles)) return Refuse("the course has more than 18 holes");
  if (!Table(tagCourse::kHoleTable, count, kHoleRecordSize, "the hole table")) return false;
  // Settled before the records, since each of them is checked against this header. A course
  // without holes skips the test here.
  if (count && !HasOrderedExtents(Header())) return Refuse("the course's extents are not in order");
  const DWORD table = Header().GetOffset(tagCourse::kHoleTable);
  for (DWORD i = 0; i < count; ++i) {
    // An empty string means the record is accepted. Messages number holes from 1, while patches
    // and objects are numbered from 0.
    const std::string why = CheckHoleRecord(data_ + table + kHoleRecordSize * i, Header());
    if (!why.empty()) return Refuse("hole " + std::to_string(i + 1) + ": " + why);
  }
  return true;
}

bool LayoutCheck::CheckTerrainGrid() {
  const DWORD offset = Header().GetOffset(tagCourse::kTerrainGrid);
  if (!offset) return true;
  // Tests the start alone, because the grid's length is not known until its contents have been
  // walked; the claim below then covers the stored size.
  if (!Inside(offset, 0)) return Refuse("the terrain grid lies outside the course block");
  if (!HasOrderedExtents(Header())) return Refuse("the course's extents are not in order");
  std::size_t stored = 0;
  // Qualified, because the member of the same name hides the namespace's function here.
  const std::string why = CourseData::CheckTerrainGrid(data_ + offset, size_ - offset, Header(), stored);
  if (!why.empty()) return Refuse(why);
  return Claim(offset, stored, "the terrain grid");
}

// Sorted by begin, a region collides when it starts before the furthest end so far: after [100,
// 200), one at 200 passes and one at 150 is refused. Two references to the same non-empty data are
// refused too, so parts cannot share a point array.
bool LayoutCheck::CheckOverlaps() {
  std::sort(regions_.begin(), regions_.end(), [](const Region& a, const Region& b) { return a.begin < b.begin; });
  const Region* furthest = nullptr;  // of the regions so far, the one that ends last
  for (const Region& region : regions_) {
    if (furthest && region.begin < furthest->end) return Refuse(region.what + " overlaps " + furthest->what);
    if (!furthest || region.end > furthest->end) furthest = &region;
  }
  return true;
}

}  // namespace

CourseFileResult CheckCourseBlock(const BYTE* data, std::size_t size) {
  // A null block of size zero goes on to the layout check, which refuses it by size before
  // touching the data.
  if (!data && size) return Fail(CourseFileStatus::kBadLayout, "no block");
  LayoutCheck check(data, size);
  // The check reports text but no status, so the status is worked out from the size again.
  if (!check.Run())
    return Fail(size > kMaxCourseBlockSize ? CourseFileStatus::kTooLarge : CourseFileStatus::kBadLayout,
                check.Detail());
  return {};
}

CourseFileResult EncodeCourseFile(const CourseBlock& block, std::vector<BYTE>& image) {
  if (block.IsEmpty()) return Fail(CourseFileStatus::kNoCourse, "no course to write");
  CourseFileResult checked = CheckCourseBlock(block.Data(), block.Size());
  if (!checked.ok()) return checked;
  // Reading the version relies on the layout check above having found a whole header.
  const bool packed = block.Header()->GetVersion() >= 6;
  std::vector<BYTE> packedBytes;
  if (packed) packedBytes = PackBits(block.Data(), block.Size());
  const BYTE* stored = packed ? packedBytes.data() : block.Data();
  const std::size_t storedSize = packed ? packedBytes.size() : block.Size();

  std::vector<BYTE> out(kCourseFileHeaderSize + storedSize, 0);
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  StoreLE<WORD>(out.data() + kFormatAt, kCourseFileFormat);
  StoreLE<WORD>(out.data() + kPackingAt, packed ? kPackingPackBits : kPackingNone);
  // The block size fits in 32 bits, since the layout check refuses anything above 256 MB.
  StoreLE<DWORD>(out.data() + kBlockSizeAt, static_cast<DWORD>(block.Size()));
  StoreLE<DWORD>(out.data() + kStoredSizeAt, static_cast<DWORD>(storedSize));
  StoreLE<DWORD>(out.data() + kCrcAt, CrcC::Of(block.Data(), block.Size()).GetVal());
  if (storedSize) std::memcpy(out.data() + kCourseFileHeaderSize, stored, storedSize);
  image = std::move(out);
  return {};
}

CourseFileResult DecodeCourseFile(const BYTE* image, std::size_t size, CourseBlock& block) {
  // Also keeps the subtraction of the header size further down from wrapping.
  if (!image || size < kCourseFileHeaderSize) return Fail(CourseFileStatus::kTruncated, "shorter than a file header");
  if (std::memcmp(image, kMagic, sizeof kMagic) != 0)
    return Fail(CourseFileStatus::kNotCourseFile, "not a course file");
  const WORD format = LoadLE<WORD>(image + kFormatAt);
  if (format != kCourseFileFormat)
    return Fail(CourseFileStatus::kNotCourseFile, "container format " + std::to_string(format) + " is not known");
  const WORD packing = LoadLE<WORD>(image + kPackingAt);
  if (packing != kPackingNone && packing != kPackingPackBits)
    return Fail(CourseFileStatus::kNotCourseFile, "packing " + std::to_string(packing) + " is not known");
  const std::size_t blockSize = LoadLE<DWORD>(image + kBlockSizeAt);
  const std::size_t storedSize = LoadLE<DWORD>(image + kStoredSizeAt);
  // Both size limits come before the block is allocated, so a damaged size field cannot ask for an
  // unbounded amount of memory.
  if (blockSize > kMaxCourseBlockSize)
    return Fail(CourseFileStatus::kTooLarge, "the block is larger than a course may be");
  if (blockSize < static_cast<std::size_t>(tagCourse::kSize))
    return Fail(CourseFileStatus::kDamaged, "the block is smaller than a course header");
  const std::size_t rest = size - kCourseFileHeaderSize;
  // With a stored size of 1000, 990 remaining bytes count as truncated and 1010 as damaged.
  if (rest < storedSize) return Fail(CourseFileStatus::kTruncated, "the file ends inside the block");
  if (rest > storedSize) return Fail(CourseFileStatus::kDamaged, "bytes follow the block");
  // A plain block must match exactly. A packed one can grow by at most kMaxUnpackRatio, so an
  // unreachable size is refused before memory is taken for it.
  if (packing == kPackingNone ? storedSize != blockSize : blockSize > storedSize * kMaxUnpackRatio)
    return Fail(CourseFileStatus::kDamaged, "the stored size does not match the block size");

  // The constructor raises small sizes to a header's, but those were refused above, so the block
  // is exactly blockSize bytes.
  CourseBlock decoded(blockSize);
  const BYTE* stored = image + kCourseFileHeaderSize;
  if (packing == kPackingNone)
    std::memcpy(decoded.Data(), stored, blockSize);
  else if (!UnpackBits(stored, storedSize, decoded.Data(), blockSize))
    return Fail(CourseFileStatus::kDamaged, "the packed block does not unpack to its size");
  if (CrcC::Of(decoded.Data(), blockSize).GetVal() != LoadLE<DWORD>(image + kCrcAt))
    return Fail(CourseFileStatus::kDamaged, "the checksum does not match");
  // A matching checksum shows that the bytes are those that were summed, not that their references
  // stay inside the block.
  CourseFileResult checked = CheckCourseBlock(decoded.Data(), decoded.Size());
  if (!checked.ok()) return checked;
  block = std::move(decoded);
  return {};
}

CourseFileResult ReadCourseFile(const char* path, CourseBlock& block) {
  FileMapperC file;
  if (!file.MapFile(path, static_cast<DWORD>(kMaxCourseFileSize))) {
    // Fetched at once, before another call can change the thread's last error.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_TOO_LARGE)
      return Fail(CourseFileStatus::kTooLarge, "the file is larger than a course may be", error);
    return Fail(CourseFileStatus::kCannotRead, "the file cannot be read", error);
  }
  // Decoding copies the bytes into a block of its own, so the result does not depend on the
  // mapping after the return.
  return DecodeCourseFile(static_cast<const BYTE*>(file.GetMem()), file.Size(), block);
}

CourseFileResult WriteCourseFile(const char* path, const CourseBlock& block) {
  std::vector<BYTE> image;
  // The image is complete in memory before the path is touched, so a course that fails its check
  // leaves an existing file as it was.
  CourseFileResult encoded = EncodeCourseFile(block, image);
  if (!encoded.ok()) return encoded;
  const DWORD error = Utils::WriteWholeFileAtomically(path, image.data(), image.size());
  if (error != ERROR_SUCCESS) return Fail(CourseFileStatus::kCannotWrite, "the file cannot be written", error);
  return {};
}

}  // namespace CourseData
