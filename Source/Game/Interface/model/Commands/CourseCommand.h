#pragma once
// The kernel's course: whether the data of the holes the games need is there.
#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CourseCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int CourseId() const { return mCourseId; }

  // Loads the course of that GUID as the kernel's current course (the catalogue is searched
  // first when it has not been); non-zero when it loaded, and CourseId is then its index in the
  // course manager. 0, the current course kept, when it is not listed or does not load.
  int Create(const GUID& guid);

  // Non-zero when a course is loaded, its files are all still there (for a
  // composite course, the courses of its holes too) and, for every started
  // game whose round is not over, the hole it plays or starts next is on the
  // course and its data loads; 0 otherwise.
  int CheckDataLoad();
  // The holes of the loaded course; 0 without one.
  int GetNumHoles();

 private:
  int mCourseId = -1;
};
