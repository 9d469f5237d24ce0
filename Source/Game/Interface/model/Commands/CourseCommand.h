#pragma once
// The kernel's course: whether the data of the holes the games need is there.
#include "model/Commands/GolfCommand.h"

class CourseCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int CourseId() const { return mCourseId; }

  // Non-zero when a course is loaded and, for every started game whose round
  // is not over, the hole it plays or starts next is on the course and its
  // data loads; 0 otherwise.
  int CheckDataLoad();
  // The holes of the loaded course; 0 without one.
  int GetNumHoles();

 private:
  int mCourseId = -1;
};
