#pragma once
// Turns one scenario of a loaded scenario set into the settings of the next
// game: its course, rules, conditions, hole range and computer opponents.
// Built on the caller's stack for one Apply; the world-tour, legend-tour and
// Ruvuz 18 challenge screens use it alike.
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

class WTCommand;
class CourseInfoC;
class CareerPlayer;

// The longest text the opponents of a scenario may name.
inline constexpr std::size_t kMaxScenarioOpponentsName = 131;

// The settings' course becomes the installed course of that GUID (16 zero
// bytes when none is listed); answers it when its files are there, otherwise
// shows the kernel's ask for another course and answers null.
CourseInfoC* TakeScenarioCourse(CGameSettings& settings, const GUID* course);

// A name of golfers under the install folder's Players: a group folder or
// "<folder>\<file>.plr", without "..", a root, a drive or a colon, and at
// most kMaxScenarioOpponentsName characters.
bool IsScenarioOpponentsName(const char* name);
// A golfer of that name (any case) is among the players.
bool IsPlayerSelected(const PlayerRefArray& players, const char* name);
// Appends the computer golfer of a "<group>\<file>.plr" name to the players,
// its group set; false, nothing added, when it does not load, is not a
// computer golfer or is selected already.
bool AddNamedOpponent(PlayerRefArray& players, const char* name);
// Draws up to `count` computer golfers of a group folder into the players,
// skipping those selected already and the celebrity guest; answers how many
// were added.
int DrawGroupOpponents(PlayerRefArray& players, const char* group, int count);

// The one golfer of the scenario screens: selected golfers that are not career
// golfers go back to the available ones (empty entries stay). Answers the
// career golfer when exactly one is left; otherwise shows 31457 (not exactly
// one left) and 31541 (no career golfer) and answers null.
CareerPlayer* TakeOneCareerGolfer(CGameSettings* settings);
// The career golfer's own copy of a scenario file, "Players\<name>\wtfs\<file>",
// into out (MAX_PATH); false, out empty, when it would not fit.
bool GolferScenarioFilePath(const CareerPlayer& golfer, const char* fileName, char* out);

class ScenarioGameSetup {
 public:
  ScenarioGameSetup() = default;

  // Writes the selected scenario's game into the live settings; false, with a
  // message shown, when its course is not installed or the file's path is too
  // long to be kept for the end of the round.
  bool Apply(WTCommand* scenario, const char* scenarioFile, int scenarioIndex, USERMODE userMode, TeeType tee);
  // A golfer of that name is among the live selected players.
  bool IsPlayerSelected(const char* name) const;

  // The tee set of a career rank: 0, 1 and 2 their own, any other 3.
  static TeeType TeeForRank(int rank) { return static_cast<TeeType>(rank >= 0 && rank <= 2 ? rank : 3); }

 private:
  void AddOpponents();

  WTCommand* mScenario = nullptr;
};
