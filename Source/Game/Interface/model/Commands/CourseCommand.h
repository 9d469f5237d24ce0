#pragma once
// The kernel's course: whether the data of the holes the games need is there,
// and the loaded course's holes, names and lengths; for a composite course
// (a golfer's own) the slots' holes and the settings file they are kept in.
#include <string>

#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CCourse;
class CompositeCourse;

class CourseCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // The prestige at and above which a course is of the top class.
  static constexpr int kTopPrestige = 90;

  int CourseId() const { return mCourseId; }

  // Loads the course of that GUID as the kernel's current course (the catalogue is searched
  // first when it has not been); non-zero when it loaded, and CourseId is then its index in the
  // course manager. 0, the current course kept, when it is not listed or does not load.
  int Create(const GUID& guid);
  // Lets the course this command loaded go; a course loaded by others is kept. Non-zero when
  // one was let go.
  int Destroy();
  // Writes a loaded composite course's settings back to its file (whole, or the old file kept),
  // with its prestige as the course's value; non-zero when written.
  int Save();
  // Forgets the loaded course's statistics; non-zero when a course is loaded.
  int ClearStats();
  // Non-zero while a course is loaded.
  int IsValidCourse();

  // Hole 0: the loaded course's name (a composite course's own name once it has one); hole n (from 1): the name of the
  // course the hole is taken from. Empty without a course or past its holes.
  std::string Name(int hole);
  // Par and yards (of a tee set) of the holes first to last (from 1); last 0 is first alone.
  // Holes the course lacks count nothing.
  int Par(int first, int last);
  int Yardage(int tee, int first, int last);
  // Which hole (from 1) of its own course a hole is, and that course's GUID; a plain course
  // answers its own. 0 and the null GUID past the holes.
  int PhysicalHoleNum(int hole);
  GUID PhysicalCourseGuid(int hole);
  // A slot (1 to 18) of the loaded composite course is to take hole (from 1) of a listed plain
  // course; 0, nothing changed, when there is no such course, it lacks the hole, or the slot or
  // the loaded course is not a composite one's. Its par and length count at once; Save keeps it.
  int SetCompositeCourseHole(int slot, int hole, const GUID& course);
  // 0 to 100 from the holes' pars and lengths from the back tees: each hole counts by how near
  // its length comes to a championship hole of its par.
  int CalculatePrestigeRating();

  // Non-zero when a course is loaded, its files are all still there (for a
  // composite course, the courses of its holes too) and, for every started
  // game whose round is not over, the hole it plays or starts next is on the
  // course and its data loads; 0 otherwise.
  int CheckDataLoad();
  // The holes of the loaded course; 0 without one.
  int GetNumHoles();

  // The loaded composite course takes the name (Name(0) answers it; Save keeps it). 0, nothing
  // changed, without a composite course, for a null or empty name, one with a line break, or
  // one longer than the settings hold.
  int SetCompositeCourseName(const char* name);

 private:
  CCourse* Loaded();
  CompositeCourse* LoadedComposite();

  int mCourseId = -1;
  GUID mCreated{};
};
