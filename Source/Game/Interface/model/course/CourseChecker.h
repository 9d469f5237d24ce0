#pragma once
// How the course catalogue asks whether a course or a course library is
// present, and the kernel's answer to it.
class CourseInfoC;
class LibraryInfoC;

class CourseChecker {
 public:
  CourseChecker() = default;
  CourseChecker(const CourseChecker&) = default;
  CourseChecker& operator=(const CourseChecker&) = default;
  virtual ~CourseChecker() = default;

  virtual bool LibraryExists(LibraryInfoC& library) = 0;
  virtual bool CourseExists(CourseInfoC& course) = 0;
};

// The kernel's checker, built on the stack like a command: a library is there
// when its file is; a course when all its files are (CCourseManager::
// CourseFilesPresent). Without a kernel, a composite course is never there.
class CCourseChecker : public CourseChecker {
 public:
  bool LibraryExists(LibraryInfoC& library) override;
  bool CourseExists(CourseInfoC& course) override;
};
