#pragma once
// The pop-up that makes the career golfer's Ruvuz 18 course: the LarchProof creation pop-up
// under its own title, recording the new course as the golfer's Ruvuz 18 course. Cancelling
// it closes the Ruvuz 18 screen too.
#include "designer/CreateLPCourseShell.h"

class CreateD18CourseShell : public CreateLPCourseShell {
 public:
  static constexpr DWORD kTitleText = 32205;
  static constexpr DWORD kNameLabelText = 32204;
  static constexpr DWORD kWaitText = 22166;

  explicit CreateD18CourseShell(CShell* parent);

  void Start() override;
  // Only a course that was made becomes the golfer's Ruvuz 18 course.
  bool OnNext() override;
  bool OnCancel() override;
};
