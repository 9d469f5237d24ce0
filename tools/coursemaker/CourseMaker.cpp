// The course maker: turns a readable course description (CourseText.h) into
// an installed course, <out>.tcr (the course file) and <out>.ini (its
// catalogue description).
//
//   coursemaker <description> <out>
#include <cstdio>
#include <string>

#include "CourseData/CourseFile.h"
#include "CourseText.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"

namespace {

// Names the description even when an output file is at fault, and returns 1 so that main can end
// with "return Fail(...)".
int Fail(const char* description, const std::string& why) {
  std::fprintf(stderr, "coursemaker: %s: %s\n", description, why.c_str());
  return 1;
}

}  // namespace

// The exit code is 0 on success, 1 when a step fails and 2 for a wrong command line.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: coursemaker <description> <out>\n");
    return 2;
  }
  std::string text;
  if (Utils::ReadWholeFile(argv[1], text) != ERROR_SUCCESS) {
    std::fprintf(stderr, "coursemaker: %s cannot be read\n", argv[1]);
    return 1;
  }
  CourseMaker::MadeCourse course;
  std::string why;
  if (!CourseMaker::ReadCourseText(text, course, why)) return Fail(argv[1], why);
  // The text is read and the block built in memory before the first write, so a description
  // refused up to here leaves the files of an earlier run as they were. An empty block is the sign
  // of refusal.
  const CourseData::CourseBlock block = CourseData::BuildCourseBlock(course.description, &why);
  if (block.IsEmpty()) return Fail(argv[1], why);
  const std::string out = argv[2];
  const CourseData::CourseFileResult written = CourseData::WriteCourseFile((out + ".tcr").c_str(), block);
  if (!written.ok()) return Fail(argv[1], out + ".tcr: " + written.detail);
  const std::string ini = CourseMaker::CourseIniText(course);
  if (Utils::WriteWholeFileAtomically((out + ".ini").c_str(), ini) != ERROR_SUCCESS)
    return Fail(argv[1], out + ".ini cannot be written");
  return 0;
}
