#pragma once
// The courses the lessons are played on.
#include "Win32/WinTypes.h"

// The ini file of the lesson positions and lesson courses, in the install folder.
inline constexpr const char* kLessonPositionsFile = "\\LessonPositions.ini";

// The course of a lesson from kLessonPositionsFile: section = the lesson
// number, key "Course" = an index 0..10 into the lesson course table; a missing
// file, section or key reads as 0. The file is outside input: an index outside
// the table gives the lesson's built-in course.
GUID* GetLessonCourseFromIni(GUID* out, int lesson);
// The built-in course of the game settings' lesson (CareerLessonType), for
// when the ini file is missing.
GUID* GetDefaultLessonCourse(GUID* out);
// The built-in course of a lesson (any unknown lesson has one too).
GUID BuiltInLessonCourse(int lesson);
// The course a lesson game is played on: from the ini file when the install
// folder has one, else the built-in course of the settings' lesson.
GUID* GetLessonGameCourse(GUID* out, int lesson);
