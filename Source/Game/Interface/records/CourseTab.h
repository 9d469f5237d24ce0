#pragma once
// The record book's course statistics page.
#include "shell/TabShell.h"

// Least form: an empty page that shows and hides; lacks the course list and
// the statistics of the chosen course.
class CourseTab : public TabShell {
 public:
  CourseTab(CAnimatedDisplayShell* owner, const RECT& rect) : TabShell(owner, rect) {}
};
