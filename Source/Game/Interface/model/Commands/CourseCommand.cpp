#include "model/Commands/CourseCommand.h"

#include "Engine/KernelState.h"
#include "model/Course.h"

int CourseCommand::GetNumHoles() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const CCourse* course = state ? state->courseManager.GetCourse(-1) : nullptr;
  return course ? course->GetNumHoles() : 0;
}

int CourseCommand::Create(const GUID& guid) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return 0;
  state->courseManager.EnsureSearched();
  if (!state->courseManager.LoadCourse(guid)) return 0;
  mCourseId = 0;
  return 1;
}

int CourseCommand::CheckDataLoad() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CCourse* course = state ? state->courseManager.GetCourse(-1) : nullptr;
  if (!course || !course->GetCourseInfo() || !state->courseManager.CourseFilesPresent(*course->GetCourseInfo()))
    return 0;
  for (auto& [id, game] : state->games) {
    const Engine::RoundGame& round = *game.round;
    if (!round.IsStarted() || round.IsEndOfRound()) continue;
    const int hole = round.CourseHoleOf(round.HoleToLoad());
    if (hole < 1 || hole > course->GetNumHoles() || hole == state->failingHoleData) return 0;
  }
  return 1;
}
