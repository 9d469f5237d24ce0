/*
 * Gives the game its view of the kernel's one loaded scenario set and of the scenario this command
 * has picked from it. The set lives in the kernel state and is shared, while the command holds
 * just a set id and an index, so calls look both up afresh through Set() and Selected(). The usual
 * order is LoadFromFile, SelectScenario, ScenarioBegin, the round, then ScenarioFinish. Changes to
 * medals, course or opponents stay in memory until SaveToFile or SaveMidRound writes the set out.
 */
#include "model/Commands/WTCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/KernelState.h"
#include "Engine/ScenarioSet.h"
#include "model/Commands/MidRoundGame.h"
#include "model/course/CourseInfoC.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"

WTCommand::WTCommand() : WTCommand(0) {}

// Any id but 0 makes Set() answer null, so the command acts as if nothing were loaded until
// Select(0) succeeds.
WTCommand::WTCommand(int worldTour) : mSetId(worldTour) {}

WTCommand::WTCommand(CGolfKernel* kernel) : CGolfCommand(kernel) {}

Engine::KernelState* WTCommand::State() { return Engine::StateOf(mKernel); }

// The gate for set access: null without a kernel state, for an id other than 0, or with nothing
// loaded. A non-null answer therefore also proves State() is non-null, which callers rely on when
// they dereference it unchecked. The pointer is good only until the set is reset or reloaded.
Engine::ScenarioSet* WTCommand::Set() {
  Engine::KernelState* state = State();
  if (!state || mSetId != 0 || !state->scenarios) return nullptr;
  return &*state->scenarios;
}

// The index is checked against the current set on each call because another command may have
// replaced the set since it was chosen. With 5 scenarios loaded, index 4 is found and index 5 or
// the initial -1 gives null.
Engine::Scenario* WTCommand::Selected() {
  Engine::ScenarioSet* set = Set();
  if (!set || mScenario < 0 || static_cast<std::size_t>(mScenario) >= set->scenarios.size()) return nullptr;
  return &set->scenarios[static_cast<std::size_t>(mScenario)];
}

// The set goes for every command on this kernel, but only this command's index is cleared; the
// others find out through the null from Set().
int WTCommand::RemoveAll() {
  if (Engine::KernelState* state = State()) state->scenarios.reset();
  mScenario = -1;
  return 1;
}

bool WTCommand::LoadFromFile(const char* path) {
  Engine::KernelState* state = State();
  if (!state) return false;
  // The old set is dropped before the read, so a failed load leaves nothing loaded rather than the
  // previous set.
  state->scenarios.reset();
  mScenario = -1;
  // Read into a local first, so a set that fails part way never reaches the shared state.
  Engine::ScenarioSet set;
  if (!Engine::LoadScenarioSet(path, set)) return false;
  state->scenarios = std::move(set);
  return true;
}

bool WTCommand::SaveToFile() {
  const Engine::ScenarioSet* set = Set();
  return set && Engine::SaveScenarioSet(*set);
}

// Changes only the set id; the scenario index stays as it was, and a refused call keeps the old id
// too.
bool WTCommand::Select(int worldTour) {
  Engine::KernelState* state = State();
  if (!state || worldTour != 0 || !state->scenarios) return false;
  mSetId = worldTour;
  return true;
}

bool WTCommand::IsValidWorldTour() { return Set() != nullptr; }

bool WTCommand::IsSavedMidRound() {
  const Engine::ScenarioSet* set = Set();
  return set && set->savedMidRound;
}

namespace {

std::string MidRoundGamePath(const Engine::ScenarioSet& set) { return Engine::ScenarioFilePath(set.path) + ".tsg"; }

}  // namespace

bool WTCommand::SaveMidRound() {
  Engine::ScenarioSet* set = Set();
  if (!set) return false;
  // The game is kept before the set is written, so that the set's file carries the mid-round mark.
  const bool gameSaved = MidRoundGame::Keep(State()->gameSettings, set->savedMidRound, MidRoundGamePath(*set));
  // The set is written even when the game could not be saved, since the write stands first in the
  // condition; true needs both to succeed.
  return Engine::SaveScenarioSet(*set) && gameSaved;
}

bool WTCommand::LoadMidRound() {
  Engine::ScenarioSet* set = Set();
  return set && MidRoundGame::Resume(State()->gameSettings, set->savedMidRound, MidRoundGamePath(*set));
}

// Updates the loaded set without writing its file. True means that a set was there to take the
// request.
bool WTCommand::MidRoundSaveRequest(bool keep, bool dropGame) {
  Engine::ScenarioSet* set = Set();
  if (!set) return false;
  MidRoundGame::Request(set->savedMidRound, keep, dropGame, MidRoundGamePath(*set));
  return true;
}

int WTCommand::NumScenarios() {
  const Engine::ScenarioSet* set = Set();
  return set ? static_cast<int>(set->scenarios.size()) : 0;
}

bool WTCommand::SelectScenario(int scenario) {
  const Engine::ScenarioSet* set = Set();
  if (!set || scenario < 0 || static_cast<std::size_t>(scenario) >= set->scenarios.size()) return false;
  mScenario = scenario;
  return true;
}

bool WTCommand::IsValidScenario() { return Selected() != nullptr; }

const char* WTCommand::ScenarioName() {
  const Engine::Scenario* s = Selected();
  return s ? s->name : "";
}

const char* WTCommand::ScenarioDescription() {
  const Engine::Scenario* s = Selected();
  return s ? s->description : "";
}

const GUID* WTCommand::CourseGUID() {
  const Engine::Scenario* s = Selected();
  return s ? &s->course : nullptr;
}

bool WTCommand::CourseGUID(const GUID* course) {
  Engine::Scenario* s = Selected();
  if (!s || !course) return false;
  s->course = *course;
  return true;
}

const char* WTCommand::CourseName() {
  const Engine::Scenario* s = Selected();
  // State() needs no check here: a selected scenario implies a kernel state.
  const CourseInfoC* info = s ? State()->courseManager.GetCourseInfo(s->course) : nullptr;
  return info ? info->GetName() : "";
}

TYPEOFPLAY WTCommand::GetTypeOfPlay() {
  const Engine::Scenario* s = Selected();
  return static_cast<TYPEOFPLAY>(s ? s->typeOfPlay : 0);
}

WT_SCENARIOTYPES WTCommand::ScenarioType() {
  const Engine::Scenario* s = Selected();
  return static_cast<WT_SCENARIOTYPES>(s ? s->scenarioType : 0);
}

bool WTCommand::ShouldPlayHole(int hole) {
  const Engine::Scenario* s = Selected();
  return s && s->ShouldPlayHole(hole);
}

GREENCOND WTCommand::GreenSpeed() {
  const Engine::Scenario* s = Selected();
  return static_cast<GREENCOND>(s ? s->greenSpeed : 0);
}

ROUGHLENGTH WTCommand::RoughLength() {
  const Engine::Scenario* s = Selected();
  return static_cast<ROUGHLENGTH>(s ? s->roughLength : 0);
}

WINDSPEED WTCommand::WindFactor() {
  const Engine::Scenario* s = Selected();
  return static_cast<WINDSPEED>(s ? s->windFactor : 0);
}

// Without a scenario this answers -1, not 0 as the green, rough and wind getters do, so callers
// can tell an unset weather from value 0. TimeOfDay does the same.
WEATHERTYPE WTCommand::WeatherType() {
  const Engine::Scenario* s = Selected();
  return static_cast<WEATHERTYPE>(s ? s->weather : -1);
}

TIMEOFDAY WTCommand::TimeOfDay() {
  const Engine::Scenario* s = Selected();
  return static_cast<TIMEOFDAY>(s ? s->timeOfDay : -1);
}

BYTE WTCommand::PinDifficulty() {
  const Engine::Scenario* s = Selected();
  return s ? s->pinDifficulty : 0;
}

int WTCommand::NumOpponents() {
  const Engine::Scenario* s = Selected();
  return s ? s->numOpponents : 0;
}

const char* WTCommand::OpponentsName() {
  const Engine::Scenario* s = Selected();
  return s ? s->opponents : "";
}

bool WTCommand::OpponentsName(const char* name) {
  Engine::Scenario* s = Selected();
  if (!s || !name || std::strlen(name) > kMaxOpponentsName) return false;
  std::snprintf(s->opponents, sizeof s->opponents, "%s", name);
  return true;
}

int WTCommand::Purse(WT_PRIZETYPES finish) {
  const Engine::Scenario* s = Selected();
  return s ? s->Purse(finish) : 0;
}

// Without a scenario the answer is kNotFinished, because 0 would read as a gold.
WT_PRIZETYPES WTCommand::BestFinish() {
  const Engine::Scenario* s = Selected();
  return static_cast<WT_PRIZETYPES>(s ? s->bestFinish : Engine::Scenario::kNotFinished);
}

int WTCommand::EntranceFee() {
  const Engine::Scenario* s = Selected();
  return s ? s->entranceFee : 0;
}

bool WTCommand::LegendMatch() {
  const Engine::Scenario* s = Selected();
  return s && s->legendMatch;
}

int WTCommand::GetUnlockInfo(WT_PRIZETYPES kind, int& count, bool male) {
  // Cleared before the checks, so every refusal leaves a count of 0 beside the returned 0.
  count = 0;
  const Engine::Scenario* s = Selected();
  if (!s || kind < 0 || kind >= Engine::Scenario::kPrizeKinds) return 0;
  const Engine::ScenarioPrize& prize = s->prizes[kind];
  // A prize's sex is 0 for either golfer, 1 for male and 2 for female only. A first asset of 40
  // with a count of 3 stands for assets 40, 41 and 42.
  const bool forGolfer = prize.sex == 0 || prize.sex == (male ? 1 : 2);
  if (!forGolfer || prize.firstAsset == 0) return 0;
  count = prize.count;
  return prize.firstAsset;
}

bool WTCommand::IsWTStopComplete() {
  const Engine::ScenarioSet* set = Set();
  return set && set->complete;
}

bool WTCommand::IsWTStopAllGolds() {
  const Engine::ScenarioSet* set = Set();
  return set && set->EveryScenarioHasGold();
}

bool WTCommand::ScenarioBegin() {
  Engine::ScenarioSet* set = Set();
  if (!set || !Selected()) return false;
  set->savedMidRound = false;
  return true;
}

// Works out the finish without recording it and needs no selected scenario; ScenarioFinish does
// the paying and storing.
WT_PRIZETYPES WTCommand::CalculateResults() {
  Engine::KernelState* state = State();
  return static_cast<WT_PRIZETYPES>(state ? Engine::RoundFinish(*state) : Engine::Scenario::kNotFinished);
}

namespace {

// A better medal unlocks the creator items of its prize and of every lesser medal's prize the
// golfer had not earned before (a first gold brings what a silver and a bronze would have).
void UnlockPrizes(CareerPlayer& golfer, const Engine::Scenario& s, int finish, int bestBefore) {
  // Finishes count downwards, 0 being gold, so the loop runs from the new finish up to just before
  // the old best. Going from bronze (2) to gold (0) unlocks kinds 0 and 1; repeating a bronze
  // unlocks nothing. The cap keeps a best of "no medal" or "not finished" from indexing past the
  // prizes.
  const int last = std::min(bestBefore, Engine::Scenario::kPrizeKinds);
  for (int kind = std::max(finish, 0); kind < last; ++kind) {
    const Engine::ScenarioPrize& prize = s.prizes[kind];
    if (prize.firstAsset == 0 || (prize.sex != 0 && prize.sex != (golfer.IsMale() ? 1 : 2))) continue;
    for (int i = 0; i < prize.count; ++i) golfer.SetAssetLocked(prize.firstAsset + i, false);
  }
}

}  // namespace

// Pays the difference between the new and old purses: with 1000 for gold and 400 for bronze, a
// gold after a bronze pays 600. An equal or worse finish pays 0. The set is changed in memory only
// and still has to be saved.
bool WTCommand::ScenarioFinish() {
  Engine::ScenarioSet* set = Set();
  Engine::Scenario* s = Selected();
  if (!set || !s) return false;
  Engine::KernelState& state = *State();
  const int finish = Engine::RoundFinish(state);
  set->savedMidRound = false;
  // Only what the better medal adds is paid: the lesser one was paid before.
  const int owed = finish < s->bestFinish ? std::max(s->Purse(finish) - s->Purse(s->bestFinish), 0) : 0;
  for (auto& [id, game] : state.games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      // The cast skips empty seats and players who are not career golfers, as neither earn
      // winnings or items.
      auto* golfer = dynamic_cast<CareerPlayer*>(state.FindPlayer(id, index));
      if (!golfer) continue;
      if (owed > 0) golfer->AddToWinnings(owed);
      UnlockPrizes(*golfer, *s, finish, s->bestFinish);
      // The results read what this round paid from the round's own statistics.
      if (PlayerStats* round = golfer->GetRoundStats()) round->SaveWinnings(owed);
    }
  }
  // Must follow the loop: each golfer's unlocks are measured against the old best, and storing the
  // new one earlier would leave nothing to unlock.
  if (finish < s->bestFinish) s->bestFinish = finish;
  // Once complete, the set stays complete; the test runs after the new best is stored so this
  // round's medal counts.
  set->complete = set->complete || set->EveryScenarioHasAMedal();
  return true;
}

namespace {

// Builds names such as "Scenario3.wtf". A null or zero-sized buffer is refused untouched; other
// failures leave an empty string.
bool TourFileName(const char* stem, int file, char* name, std::size_t size) {
  if (!name || size == 0) return false;
  *name = '\0';
  if (file < 0 || file >= WTCommand::kTourFiles) return false;
  const int written = std::snprintf(name, size, "%s%d.wtf", stem, file);
  // snprintf returns the length it wanted, without the terminator, so an equal size means the name
  // was cut. "Scenario3.wtf" has 13 characters and needs a buffer of 14; a shortened name is never
  // handed back.
  if (written > 0 && written < static_cast<int>(size)) return true;
  *name = '\0';
  return false;
}

}  // namespace

bool WTCommand::GetScenarioFileName(int file, char* name, std::size_t size) {
  return TourFileName("Scenario", file, name, size);
}

bool WTCommand::GetLTFileName(int file, char* name, std::size_t size) {
  return TourFileName("LegendTour", file, name, size);
}
