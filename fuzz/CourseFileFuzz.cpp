// A course file (.tcr) as read from the user folder or from another player:
// a refused file leaves the loaded course as it was; a taken one passes the
// block checks, and written again it reads back to the same block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CourseData/CourseFile.h"
#include "FuzzCheck.h"

namespace {

bool SameBlock(const CourseData::CourseBlock& a, const CourseData::CourseBlock& b) {
  return a.Size() == b.Size() && (a.Size() == 0 || std::memcmp(a.Data(), b.Data(), a.Size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kBefore[] = {1, 2, 3, 4};
  CourseData::CourseBlock block(kBefore, sizeof kBefore);
  const CourseData::CourseFileResult read = CourseData::DecodeCourseFile(data, size, block);
  if (!read.ok()) {
    FUZZ_CHECK(block.Size() == sizeof kBefore && std::memcmp(block.Data(), kBefore, sizeof kBefore) == 0);
    return 0;
  }
  FUZZ_CHECK(CourseData::CheckCourseBlock(block.Data(), block.Size()).ok());
  std::vector<BYTE> image;
  FUZZ_CHECK(CourseData::EncodeCourseFile(block, image).ok());
  CourseData::CourseBlock again;
  FUZZ_CHECK(CourseData::DecodeCourseFile(image.data(), image.size(), again).ok());
  FUZZ_CHECK(SameBlock(block, again));
  return 0;
}
