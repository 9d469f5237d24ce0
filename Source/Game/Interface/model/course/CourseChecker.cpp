/*
 * Answers whether files are present: a course goes to the kernel's course manager when there is
 * one, and otherwise needs only its own file, with composite courses refused.
 */
#include "model/course/CourseChecker.h"

#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"

bool CCourseChecker::LibraryExists(LibraryInfoC& library) { return TBFile::Exist(library.GetFileName()); }

bool CCourseChecker::CourseExists(CourseInfoC& course) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel && kernel->CourseManager()) return kernel->CourseManager()->CourseFilesPresent(course);
  return !course.IsCompositeCourse() && TBFile::Exist(course.GetFileName());
}
