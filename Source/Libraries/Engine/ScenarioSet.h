#pragma once
// The kernel's scenario sets: a world-tour stop, a legend-tour tier or a
// Ruvuz 18 challenge file, each a list of short scenarios (one course, fixed
// rules, opponents and purses) with the golfer's best finish in each.
//
// A tagged file (SectionFile.h): magic "QLWT", format version 1, kind 0;
// section "SETH" holds the set (complete, saved mid-round, scenario count) and
// one section "S<nnn>" per scenario (000 first) holds its fields in the order
// of VisitScenario. Anything out of place or out of range is refused whole.
//
// A name without a root lies in the user data folder's Career folder
// ("Players\<golfer>\wtfs\<file>", "wtfs\<stem>"); a name whose file part
// has no extension that is not there is read with kScenarioExtension added.
#include <cstddef>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

namespace Engine {

class KernelState;

struct ScenarioPrize {
  // First creator asset the prize unlocks (0: none) and how many follow it.
  int firstAsset = 0;
  int count = 0;
  // Who it is for: 0 both, 1 male golfers, 2 female golfers.
  int sex = 0;
};

struct Scenario {
  // WT_PRIZETYPES: 0 gold, 1 silver, 2 bronze, 3 played without a medal,
  // 4 not finished yet.
  static constexpr int kPrizeKinds = 3;
  static constexpr int kNoMedal = 3;
  static constexpr int kNotFinished = 4;
  static constexpr int kMaxOpponents = 7;
  static constexpr int kLastScenarioType = 18;

  char name[64] = {};
  char description[1024] = {};
  GUID course{};
  int typeOfPlay = 1;
  int scenarioType = 0;
  // Bit h (1 to 18) set: the scenario plays hole h.
  DWORD holes = 0;
  // 0 (green, rough, wind) or -1 (weather, time of day): drawn at the start.
  int greenSpeed = 0;
  int roughLength = 0;
  int windFactor = 0;
  int weather = -1;
  int timeOfDay = -1;
  BYTE pinDifficulty = 0;
  int numOpponents = 0;
  // A golfer file under Players\ ("<group>\<file>.plr") or a group folder.
  char opponents[132] = {};
  int purse[kPrizeKinds] = {};
  ScenarioPrize prizes[kPrizeKinds];
  // Prestige a Ruvuz 18 challenge asks before it opens.
  int entranceFee = 0;
  // A legend-tour scenario is a match against its one legend.
  bool legendMatch = false;
  int bestFinish = kNotFinished;

  bool ShouldPlayHole(int hole) const { return hole >= 1 && hole <= 18 && ((holes >> hole) & 1u) != 0; }
  // The purse of a finish; 0 for no medal and no finish.
  int Purse(int finish) const { return finish >= 0 && finish < kPrizeKinds ? purse[finish] : 0; }
};

struct ScenarioSet {
  static constexpr std::size_t kMaxScenarios = 64;
  // Every scenario has a medal: the next stop opens.
  bool complete = false;
  bool savedMidRound = false;
  std::vector<Scenario> scenarios;
  // The name it was read from, where it is saved back.
  std::string path;

  // Every scenario has at least a bronze; every one a gold.
  bool EveryScenarioHasAMedal() const;
  bool EveryScenarioHasGold() const;
};

constexpr const char* kScenarioExtension = ".wtf";

// The program path of a scenario file name (see above).
std::string ScenarioFilePath(const std::string& name);

// The file's bytes; false when a text lacks its terminator or the set is
// bigger than a file may hold.
bool EncodeScenarioSet(const ScenarioSet& set, std::string& out);
// Refused (false, with the reason, out unchanged) unless the bytes are a whole
// scenario file.
bool DecodeScenarioSet(const void* data, std::size_t size, ScenarioSet& out, std::string& reason);
// Reads the set at a name; false, the reason on stderr, out unchanged.
bool LoadScenarioSet(const char* name, ScenarioSet& out);
// Writes the set to its path; false, the old file kept, on failure.
bool SaveScenarioSet(const ScenarioSet& set);

// A readable description of a set, which the build makes into the scenario
// files every career golfer starts from:
//
//   [Set]          Scenarios (how many)
//   [Scenario<n>]  Name, Description, Course (a GUID), TypeOfPlay,
//                  ScenarioType, Holes (hole numbers, commas), GreenSpeed,
//                  RoughLength, WindFactor, Weather, TimeOfDay, PinDifficulty,
//                  NumOpponents, Opponents, Purse (gold,silver,bronze),
//                  Prize0..Prize2 (first asset,count,sex), EntranceFee, LegendMatch
//
// Keys left out keep a new scenario's values; every scenario starts without a
// finish. Refused (false, with the reason, out unchanged) unless every value
// is one a scenario file may hold.
bool ReadScenarioTemplate(const std::string& text, ScenarioSet& out, std::string& reason);

// The place the session's first career golfer reached in the round just
// played, as a finish: 0 first, 1 second, 2 third, 3 lower; a match or a
// skills game is won (0) or not (3). kNotFinished when no career golfer played.
int RoundFinish(KernelState& state);

}  // namespace Engine
