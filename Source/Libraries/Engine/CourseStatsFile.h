#pragma once
// The kernel's course statistics files: a tagged file (SectionFile.h) with the
// magic "QLCS", format version 1, kind 0, and one section "STAT" holding a
// course's statistics (CourseStatsData): the rounds, per hole the plays and
// strokes, the best round, then the counts of every round (StatCounts::Visit).
// Anything out of place is refused whole.
#include <string>

#include "Win32/WinTypes.h"

struct CourseStatsData;

namespace Engine {

// ERROR_SUCCESS or the Windows error; the old file stays when the write fails.
DWORD WriteCourseStatsFile(const char* path, const CourseStatsData& data);
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when there is no file,
// ERROR_INVALID_DATA when it is not a whole statistics file; out is set only on success.
DWORD ReadCourseStatsFile(const char* path, CourseStatsData& out);
// The readable form of the same record: an ini text with one section [Stats] whose keys are the
// stored fields' names (Rounds, HolePlays and HoleStrokes with a value per hole, BestRound, then
// the counts: Holes, Strokes, ...); a key left out is 0. False with the problem when a value is
// not one of its field or the record does not agree with itself; out is set only on success.
bool DecodeCourseStatsText(const std::string& text, CourseStatsData& out, std::string& problem);

}  // namespace Engine
