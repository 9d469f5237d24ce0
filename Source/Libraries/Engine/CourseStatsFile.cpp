/*
 * Stores a course's statistics as a one-section binary file, reads that file back, and reads the
 * same record from ini text. VisitCourseStats is the single field list that all three paths run
 * their visitor through. Both readers fill a local record, put it through Agrees and copy it to
 * the caller last, so a refused input leaves out untouched.
 */
#include "Engine/CourseStatsFile.h"

#include "Engine/FieldImage.h"
#include "Engine/FieldIni.h"
#include "Engine/SectionFile.h"
#include "model/course/Course.h"

namespace Engine {

namespace {

constexpr SectionFileFormat kCourseStatsFormat = {{'Q', 'L', 'C', 'S'}, 1, 1u << 16};
constexpr const char* kStatsSection = "STAT";

// The binary image holds no names, so the order of these calls is the file layout, while the names
// are the ini keys.
template <class Visitor>
void VisitCourseStats(CourseStatsData& data, Visitor& visit) {
  visit("Rounds", data.rounds);
  visit("HolePlays", data.holePlays);
  visit("HoleStrokes", data.holeStrokes);
  visit("BestRound", data.bestRound);
  data.counts.Visit(visit);
}

// The counts must tell the same story as the rounds they came from.
bool Agrees(const CourseStatsData& data) {
  const StatCounts& c = data.counts;
  if (static_cast<DWORD>(c.rounds) != data.rounds) return false;
  if (data.rounds == 0) return data.bestRound == 0;
  // No round can beat the best, so best times rounds cannot exceed the strokes: 3 rounds with best
  // 70 need 210. The 64-bit product cannot wrap.
  return data.bestRound > 0 && static_cast<std::int64_t>(data.bestRound) * c.rounds <= c.strokes;
}

}  // namespace

DWORD WriteCourseStatsFile(const char* path, const CourseStatsData& data) {
  FieldWriter writer;
  // The visitor takes a mutable record to serve the readers too; FieldWriter only reads from it.
  VisitCourseStats(const_cast<CourseStatsData&>(data), writer);
  return WriteSectionFile(path, kCourseStatsFormat, 0, Sections{{kStatsSection, writer.Bytes()}});
}

DWORD ReadCourseStatsFile(const char* path, CourseStatsData& out) {
  WORD kind = 0;
  Sections sections;
  const DWORD error = ReadSectionFile(path, kCourseStatsFormat, 1u, kind, sections);
  if (error != ERROR_SUCCESS) return error;
  const auto stats = sections.find(kStatsSection);
  if (sections.size() != 1 || stats == sections.end()) return ERROR_INVALID_DATA;
  CourseStatsData read;
  FieldReader reader(stats->second.data(), stats->second.size());
  VisitCourseStats(read, reader);
  if (!reader.Done() || !Agrees(read)) return ERROR_INVALID_DATA;
  out = read;
  return ERROR_SUCCESS;
}

bool DecodeCourseStatsText(const std::string& text, CourseStatsData& out, std::string& problem) {
  const Utils::IniDocument doc(text);
  CourseStatsData read;
  IniFieldReader reader(doc, "Stats");
  VisitCourseStats(read, reader);
  if (!reader.Ok()) {
    problem = "the value of " + reader.FailedKey() + " is not one of its field";
    return false;
  }
  if (!Agrees(read)) {
    problem = "the rounds, the best round and the counts do not agree";
    return false;
  }
  out = read;
  return true;
}

}  // namespace Engine
