#pragma once
// The courses the lessons are played on.
#include "Win32/WinTypes.h"

// The ini file of the lesson positions and lesson courses, in the install folder.
inline constexpr const char* kLessonPositionsFile = "\\LessonPositions.ini";

// Least form: the lesson courses are the two courses we ship (index 0 Gorsebeck
// Heath, 1 Wrenfold); lacks the other nine lesson courses and the lesson positions.
//
// The course of a lesson from kLessonPositionsFile: section = the lesson
// number, key "Course" = an index into the lesson courses. The file is outside
// input: a missing file, section or key, or an index outside the table gives
// Gorsebeck Heath.
void GetLessonCourseFromIni(GUID* out, int lesson);
// The built-in course of the game settings' lesson (CareerLessonType), for
// when the ini file is missing.
void GetDefaultLessonCourse(GUID* out);
