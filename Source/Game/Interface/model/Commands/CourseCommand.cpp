/*
 * Reads and changes the course that the kernel's course manager holds as current. The methods look
 * it up again through Loaded() on each call, so they follow a course loaded or dropped elsewhere;
 * Create and Destroy also remember which course this command brought in. Callers number holes and
 * slots from 1, while the course data is indexed from 0, so the methods convert on the way in and
 * out. Composite courses take their own path, since each slot refers to a hole of another course.
 */
#include "model/Commands/CourseCommand.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Engine/KernelState.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/files/TBFile.h"

namespace {

// The back-tee length of a championship hole of each par, 3 to 6.
constexpr float kChampionshipYards[] = {220.0f, 440.0f, 570.0f, 650.0f};

// Par 4 picks entry 1, 440 yards. The clamp keeps the index inside the table: a par below 3 is
// measured as a 3 and one above 6 as a 6.
float ChampionshipYards(int par) { return kChampionshipYards[std::clamp(par, 3, 6) - 3]; }

// The holes first to last (from 1; last 0 for first alone) that the course has, as indexes.
template <class Visit>
void ForHoles(const CCourse& course, int first, int last, Visit visit) {
  // Must come before the limits are applied: it turns 5, 0 into hole 5 alone, while 0, 0 still
  // visits nothing. On an 18-hole course 16 to 20 then visits indexes 15 to 17.
  if (last == 0) last = first;
  first = std::max(first, 1);
  last = std::min(last, course.GetNumHoles());
  for (int hole = first; hole <= last; ++hole) visit(hole - 1);
}

}  // namespace

CCourse* CourseCommand::Loaded() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->courseManager.GetCourse(-1) : nullptr;
}

CompositeCourse* CourseCommand::LoadedComposite() {
  CCourse* course = Loaded();
  // static_cast checks nothing at run time, so IsComposite() has to be asked first.
  return course && course->IsComposite() ? static_cast<CompositeCourse*>(course) : nullptr;
}

int CourseCommand::GetNumHoles() {
  const CCourse* course = Loaded();
  return course ? course->GetNumHoles() : 0;
}

int CourseCommand::Create(const GUID& guid) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return 0;
  state->courseManager.EnsureSearched();
  if (!state->courseManager.LoadCourse(guid)) return 0;
  mCourseId = 0;
  // Kept so that Destroy() can tell this course from one loaded later by someone else.
  mCreated = guid;
  return 1;
}

int CourseCommand::Destroy() {
  CCourse* course = Loaded();
  // Both are needed: the id shows that Create() worked and was not undone since, the GUID that the
  // same course is still current. The id is reset either way, so a second call answers 0.
  const bool mine = mCourseId >= 0 && course && course->GetGuid() == mCreated;
  mCourseId = -1;
  if (!mine) return 0;
  Engine::StateOf(mKernel)->courseManager.CleanUp();
  return 1;
}

int CourseCommand::Save() {
  CompositeCourse* course = LoadedComposite();
  const CourseInfoC* info = course ? course->GetCourseInfo() : nullptr;
  if (!info || !info->GetFileName()) return 0;
  CompositeCourseSettings& settings = course->GetCompositeCourseSettings();
  // Set before Serialize, so that the file carries the prestige of the holes as they are now.
  settings.SetCourseValue(static_cast<DWORD>(CalculatePrestigeRating()));
  // Written under a temporary name; the old file is replaced only by a whole new one.
  TBFile file(info->GetFileName(), "wb");
  if (!file.IsOpen() || !settings.Serialize(file, true)) return 0;
  // Closing decides the result: settings that were written in full still answer 0 when Close()
  // fails.
  return file.Close() ? 1 : 0;
}

int CourseCommand::ClearStats() {
  CCourse* course = Loaded();
  if (!course) return 0;
  *course->GetStatsData() = CourseStatsData{};
  return 1;
}

int CourseCommand::IsValidCourse() { return Loaded() ? 1 : 0; }

std::string CourseCommand::Name(int hole) {
  CCourse* course = Loaded();
  if (!course || hole < 0 || hole > course->GetNumHoles()) return {};
  const CourseInfoC* info = course->GetCourseInfo();
  if (hole == 0 && course->IsComposite()) {
    const char* own = static_cast<CompositeCourse*>(course)->GetCompositeCourseSettings().GetName();
    // A composite course without a name of its own falls through to the name in its course info.
    if (*own) return own;
  }
  if (hole > 0 && course->IsComposite()) {
    const CCourse* source = static_cast<CompositeCourse*>(course)->GetHoleCourse(hole - 1);
    // A slot whose source course is not found gives an empty name, not the composite course's.
    info = source ? source->GetCourseInfo() : nullptr;
  }
  return info && info->GetName() ? info->GetName() : "";
}

int CourseCommand::Par(int first, int last) {
  const CCourse* course = Loaded();
  int par = 0;
  if (course) ForHoles(*course, first, last, [&](int index) { par += course->GetHoleInfo(index)->par; });
  return par;
}

int CourseCommand::Yardage(int tee, int first, int last) {
  CCourse* course = Loaded();
  float yards = 0.0f;
  if (course)
    ForHoles(*course, first, last, [&](int index) {
      const CHole hole(static_cast<UINT>(index + 1), *course->GetHoleInfo(index), course);
      yards += hole.TotalYards(static_cast<TeeType>(tee));
    });
  // Rounded once, after the sum: two holes of 100.4 yards give 201, where rounding each would give
  // 200.
  return static_cast<int>(std::lround(yards));
}

int CourseCommand::PhysicalHoleNum(int hole) {
  CCourse* course = Loaded();
  if (!course || hole < 1 || hole > course->GetNumHoles()) return 0;
  // Source holes are stored from 0, so a stored 4 is answered as 5.
  if (CompositeCourse* composite = LoadedComposite())
    return composite->GetCompositeCourseSettings().GetHoleSettings(hole - 1).GetSourceHole() + 1;
  return hole;
}

GUID CourseCommand::PhysicalCourseGuid(int hole) {
  CCourse* course = Loaded();
  if (!course || hole < 1 || hole > course->GetNumHoles()) return GUID{};
  if (CompositeCourse* composite = LoadedComposite())
    return composite->GetCompositeCourseSettings().GetHoleSettings(hole - 1).GetCourseGuid();
  return course->GetGuid();
}

int CourseCommand::SetCompositeCourseHole(int slot, int hole, const GUID& course) {
  CompositeCourse* composite = LoadedComposite();
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // The hole is checked here, before 1 is taken off it; a wrong slot is left for SetHole to
  // refuse.
  if (!composite || !state || hole < 1) return 0;
  const CourseInfoC* source = state->courseManager.GetCourseInfo(course);
  return source && composite->SetHole(slot - 1, *source, hole - 1) ? 1 : 0;
}

int CourseCommand::CalculatePrestigeRating() {
  CCourse* course = Loaded();
  // A course without holes must stop here, as the score is divided by the number of holes below.
  if (!course || course->GetNumHoles() == 0) return 0;
  float score = 0.0f;
  for (int index = 0; index < course->GetNumHoles(); ++index) {
    const CourseData::HoleRecord& record = *course->GetHoleInfo(index);
    const CHole hole(static_cast<UINT>(index + 1), record, course);
    // A par 4 of 396 yards scores 396 / 440 = 0.9. The cap at 1 keeps an overlong hole from making
    // up for a short one.
    score += std::min(1.0f, hole.TotalYards(static_cast<TeeType>(4)) / ChampionshipYards(record.par));
  }
  // The small addition keeps a float sum just under a whole number, such as 89.99999, from being
  // floored to 89, which would miss kTopPrestige.
  const int rating = static_cast<int>(std::floor(100.0f * score / static_cast<float>(course->GetNumHoles()) + 1e-4f));
  return std::clamp(rating, 0, 100);
}

int CourseCommand::CheckDataLoad() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CCourse* course = state ? state->courseManager.GetCourse(-1) : nullptr;
  if (!course || !course->GetCourseInfo() || !state->courseManager.CourseFilesPresent(*course->GetCourseInfo()))
    return 0;
  for (auto& [id, game] : state->games) {
    const Engine::RoundGame& round = *game.round;
    // Games not yet started or with their round over need no hole, so they cannot fail the check.
    if (!round.IsStarted() || round.IsEndOfRound()) continue;
    const int hole = round.CourseHoleOf(round.HoleToLoad());
    // A hole number outside the course, or the one the kernel state marks as failing, fails the
    // whole check, even if the other games are fine.
    if (hole < 1 || hole > course->GetNumHoles() || hole == state->failingHoleData) return 0;
  }
  return 1;
}

int CourseCommand::SetCompositeCourseName(const char* name) {
  CompositeCourse* course = LoadedComposite();
  if (!course || !name || !*name) return 0;
  const std::string_view text(name);
  // Both tests come before SetName, so a refused name leaves the old one in place.
  if (text.size() > static_cast<std::size_t>(CompositeCourseSettings::kMaxNameLength) ||
      text.find_first_of("\r\n") != std::string_view::npos)
    return 0;
  course->GetCompositeCourseSettings().SetName(name);
  return 1;
}
