// A course description as the course maker reads it: a taken one builds a
// course block that the loader's checks accept, and its file reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CourseData/CourseFile.h"
#include "FuzzCheck.h"
#include "coursemaker/CourseText.h"

// A grid of 64 lines across is ample for every path of the reader and the
// builder; a few bytes can ask for 4096 (16 million samples, seconds each),
// and the fuzzer would spend its time there.
constexpr int kQuickGridLines = 64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CourseMaker::MadeCourse course;
  std::string why;
  if (!CourseMaker::ReadCourseText(std::string_view(reinterpret_cast<const char*>(data), size), course, why,
                                   kQuickGridLines)) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  const CourseData::CourseBlock block = CourseData::BuildCourseBlock(course.description, &why);
  // The builder refuses with a reason, or gives what the loader takes.
  if (block.IsEmpty()) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  FUZZ_CHECK(CourseData::CheckCourseBlock(block.Data(), block.Size()).ok());
  std::vector<BYTE> image;
  FUZZ_CHECK(CourseData::EncodeCourseFile(block, image).ok());
  CourseData::CourseBlock read;
  FUZZ_CHECK(CourseData::DecodeCourseFile(image.data(), image.size(), read).ok());
  return 0;
}
