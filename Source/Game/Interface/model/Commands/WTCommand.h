#pragma once
// World-tour stops, legend-tour tiers and Ruvuz 18 challenges: the kernel's
// one scenario set (Engine/ScenarioSet.h), loaded from a scenario file, and
// the scenario of it this command selected. Every WTCommand sees the same set.
#include <cstddef>

#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"

enum WT_SCENARIOTYPES : int {};

namespace Engine {
class KernelState;
struct Scenario;
struct ScenarioSet;
}  // namespace Engine

class WTCommand : public CGolfCommand {
 public:
  WTCommand();
  // On scenario set `worldTour` (0 is the loaded one).
  explicit WTCommand(int worldTour);
  // On the loaded set of that kernel.
  explicit WTCommand(CGolfKernel* kernel);

  int GetWorldTourId() const { return mSetId; }
  int GetScenarioId() const { return mScenario; }

  // Lets the loaded set go; answers 1.
  int RemoveAll();
  // Reads the set from a scenario file; false, none loaded, when the file is
  // missing or fails its checks (the reason goes to stderr).
  bool LoadFromFile(const char* path);
  // Writes the loaded set back to its file.
  bool SaveToFile();
  // Set 0 is the loaded one; false for any other or with none loaded.
  bool Select(int worldTour);
  bool IsValidWorldTour();
  bool IsSavedMidRound();
  // The round in play is kept to be resumed: the set says so and is saved,
  // and the live game is saved beside the scenario file (".tsg" added).
  bool SaveMidRound();
  // The kept round becomes the live game again; false, nothing changed, when
  // the set keeps no round or its game does not load.
  bool LoadMidRound();
  // Whether the set keeps its round; an abandoned round (keep false) with
  // dropGame also loses its saved game. False without a loaded set.
  bool MidRoundSaveRequest(bool keep, bool dropGame);

  int NumScenarios();
  // False, the selection kept, for a scenario the set lacks.
  bool SelectScenario(int scenario);
  // A set is loaded and a scenario of it was selected.
  bool IsValidScenario();

  // The selected scenario's values; empty, zero or unset without one.
  const char* ScenarioName();
  const char* ScenarioDescription();
  // Null without a scenario.
  const GUID* CourseGUID();
  // The selected scenario is played on that course from now on (a challenge on the golfer's
  // own course); false, nothing changed, without a scenario or a course.
  bool CourseGUID(const GUID* course);
  // The installed course's name; empty when it is not installed.
  const char* CourseName();
  TYPEOFPLAY GetTypeOfPlay();
  WT_SCENARIOTYPES ScenarioType();
  bool ShouldPlayHole(int hole);
  GREENCOND GreenSpeed();
  ROUGHLENGTH RoughLength();
  WINDSPEED WindFactor();
  WEATHERTYPE WeatherType();
  TIMEOFDAY TimeOfDay();
  BYTE PinDifficulty();
  int NumOpponents();
  const char* OpponentsName();
  // Replaces the opponents; false (kept) for a text of kMaxOpponentsName or more.
  static constexpr std::size_t kMaxOpponentsName = 131;
  bool OpponentsName(const char* name);
  // The purse of a finish: 0 for no medal (3) and no finish (4).
  int Purse(WT_PRIZETYPES finish);
  WT_PRIZETYPES BestFinish();
  int EntranceFee();
  bool LegendMatch();
  // The first creator asset a prize kind unlocks for a golfer of that sex
  // (0: none) and, in count, how many.
  int GetUnlockInfo(WT_PRIZETYPES kind, int& count, bool male);

  // Every scenario of the set has a medal / a gold.
  bool IsWTStopComplete();
  bool IsWTStopAllGolds();

  // The selected scenario is being played: nothing kept mid-round any more.
  bool ScenarioBegin();
  // The finish of the round just played (Engine::RoundFinish).
  WT_PRIZETYPES CalculateResults();
  // The round's finish is recorded: a better one than the scenario's best
  // pays the career golfers the rest of its purse and becomes the best. The
  // set is complete once every scenario has a medal.
  bool ScenarioFinish();

  // The world-tour scenario and legend-tour files, 0 to kTourFiles - 1, as
  // file names (no folder); false, the buffer empty, for another number.
  static constexpr int kTourFiles = 5;
  static bool GetScenarioFileName(int file, char* name, std::size_t size = MAX_PATH);
  static bool GetLTFileName(int file, char* name, std::size_t size = MAX_PATH);

 private:
  Engine::KernelState* State();
  Engine::ScenarioSet* Set();
  Engine::Scenario* Selected();

  int mSetId = 0;
  int mScenario = -1;
};
