#pragma once
// Course files (.tcr): one course block behind a 32-byte file header. Course
// files come from the user folder and from other players, so everything in
// one is checked before any of it is used, and a file that does not fit is
// refused whole. All values are little-endian.
//
// File header:
//   offset size
//    0     4   "QCRS"
//    4     2   container format: 1
//    6     2   packing: 0 the block is stored as it is, 1 packed (PackBits.h)
//    8     4   block size in bytes: 804 (a course header) up to 256 MiB
//   12     4   stored size: the bytes after the file header, exactly the rest
//              of the file; equal to the block size when not packed
//   16     4   CRC-32 (CrcC) of the block as it lies in memory
//   20    12   zero
//   32         the block
// Courses of format version 6 and later (CourseDataManager::IsCompressed) are
// written packed, earlier ones as they are; either loads.
//
// The block is the course as it lies in memory: the course header (tagCourse,
// 804 bytes) at offset 0, then the regions it refers to. A reference is a
// 32-bit offset from the start of the header, zero for none; offsets stay
// offsets in memory (no address is ever stored). The header's references:
//   108/204  first and last descriptor: tagDescriptor records 19 bytes apart
//   224      position header: CourseInfoHeader2 (114 bytes)
//   260      patch table: as many tagPatch records (310 bytes) as the patch
//            count (70); each patch's tree count is not negative
//   264      3-D object table: as many 32-bit references as the object count
//            (72), each to a tagPolyObject: its size class is 0-3, its name is
//            terminated within its 25 bytes, it takes max(105, 61 + 44 x parts)
//            bytes, and each part's polygon indices (2 bytes each), points
//            (32 bytes each) and extended information (its byte count) lie in
//            the block, counted from the object; every index is below the
//            part's point count
//   268      gallery: CourseData::GalleryInfo, max(120, 4 + 116 x sections)
//   272      render-property table: as many 32-bit entries as the count at 276
//            (at most 65536, one per 16-bit surface id)
//   280      hole table: as many hole records as the count at 284 (at most
//            18), each checked as CourseLayout.h describes
//   288      terrain grid (CourseLayout.h)
// A count above zero needs its reference. Every region lies after the header
// and inside the block, and no two regions overlap, so writing through one
// (a render property, a patch) can never change another's counts or offsets.
// Bytes no region claims are kept as loaded. The texture count (80) must not
// be negative.
#include <cstddef>
#include <string>
#include <vector>

#include "CourseData/CourseBlock.h"
#include "Win32/WinTypes.h"

namespace CourseData {

enum class CourseFileStatus {
  kOk,
  kNoCourse,       // nothing to save
  kCannotRead,     // the file does not open or read; see error
  kCannotWrite,    // see error
  kNotCourseFile,  // not our header, or a container format or packing we do not know
  kTruncated,      // shorter than its header says
  kTooLarge,       // a block over kMaxCourseBlockSize
  kDamaged,        // checksum, packing or sizes do not agree
  kBadLayout,      // a count or reference does not fit the block
};

struct CourseFileResult {
  CourseFileStatus status = CourseFileStatus::kOk;
  DWORD error = ERROR_SUCCESS;  // the Windows error of a failed file call
  std::string detail;           // what did not fit, for the log and the tests
  bool ok() const { return status == CourseFileStatus::kOk; }
};

constexpr std::size_t kCourseFileHeaderSize = 32;
constexpr WORD kCourseFileFormat = 1;
constexpr WORD kPackingNone = 0;
constexpr WORD kPackingPackBits = 1;
// Surface ids are 16-bit.
constexpr DWORD kMaxRenderProps = 65536;

// Checks a block against the rules above.
CourseFileResult CheckCourseBlock(const BYTE* data, std::size_t size);

// A file image of a block that passes the check (packed for format versions
// 6 and later).
CourseFileResult EncodeCourseFile(const CourseBlock& block, std::vector<BYTE>& image);
// The block of a file image; block is left as it was on failure.
CourseFileResult DecodeCourseFile(const BYTE* image, std::size_t size, CourseBlock& block);

// Reads a course file (a program path); block is left as it was on failure.
CourseFileResult ReadCourseFile(const char* path, CourseBlock& block);
// Writes a course file atomically: on failure any file there is as it was.
CourseFileResult WriteCourseFile(const char* path, const CourseBlock& block);

}  // namespace CourseData
