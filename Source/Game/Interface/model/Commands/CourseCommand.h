#pragma once
// One course of the kernel's catalogue; nothing is selected until the
// selecting calls are built.
#include "model/Commands/GolfCommand.h"

class CourseCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int CourseId() const { return mCourseId; }

 private:
  int mCourseId = -1;
};
