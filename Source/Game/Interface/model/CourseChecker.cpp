/*
 * Tells whether library and course files are present, asking the kernel's course manager about
 * courses when there is one; without it, a composite course counts as absent.
 */
#include "model/CourseChecker.h"

#include "model/CourseInfoC.h"
#include "model/CourseManager.h"
#include "model/GolfKernel.h"
#include "model/TBFile.h"

bool CCourseChecker::LibraryExists(LibraryInfoC& library) { return TBFile::Exist(library.GetFileName()); }

bool CCourseChecker::CourseExists(CourseInfoC& course) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel && kernel->CourseManager()) return kernel->CourseManager()->CourseFilesPresent(course);
  return !course.IsCompositeCourse() && TBFile::Exist(course.GetFileName());
}
