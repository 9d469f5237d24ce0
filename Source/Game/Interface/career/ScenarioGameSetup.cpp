/*
 * Writes a scenario into the game's shared settings and picks computer golfers from the installed
 * Players folder. Apply first runs the checks that can refuse the game, then writes the rules,
 * adds the opponents, sets the hole range, draws the conditions left unset and places the pins.
 * Opponents go straight into the settings' selected players, so whoever is already there limits
 * who can still be added. The name check, the named golfer and the group draw are free functions
 * because the calendar's round set-up needs them too.
 */
#include "career/ScenarioGameSetup.h"

#include <cstring>
#include <string>
#include <vector>

#include "Engine/PlayScoring.h"
#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "menus/LegendGolfers.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"

namespace {

constexpr DWORD kPathTooLongText = 31690;
constexpr DWORD kCaptionText = 24000;
constexpr DWORD kSeveralSelectedText = 31457;
constexpr DWORD kNoCareerGolferText = 31541;
// A draw gives up after this many golfers it could not take.
constexpr int kMostDrawFailures = 50;
constexpr int kLastSkillScenarioType = 18;
constexpr int kFirstSkillScenarioType = 10;

// The install folder's Players\<relative>.
std::string InstalledPlayersPath(const std::string& relative) {
  // The relative part is joined without a check, so both callers first pass the name through
  // IsScenarioOpponentsName.
  char install[MAX_PATH];
  return std::string(GetInstallDir(install, sizeof install)) + "\\Players\\" + relative;
}

bool EndsWithPlr(const std::string& name) {
  // More than four characters are required, so a bare ".plr" with no name before it does not
  // count.
  return name.size() > 4 && Platform::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".plr");
}

// The held golfer is a computer golfer not selected yet (and not the
// celebrity guest, when asked): it joins the players in its group.
bool TakeOpponent(PlayerRefArray& players, PlayerReference* reference, const std::string& group, bool noCelebrity) {
  // Takes over the reference whatever the outcome: it either ends up in the players or is deleted
  // here with its golfer. The caller must not touch it after a false answer.
  CPlayer* golfer = reference->GetPlayer();
  auto* computer = golfer && golfer->IsAIGolfer() ? dynamic_cast<AIGolfer*>(golfer) : nullptr;
  const bool taken = computer && !IsPlayerSelected(players, golfer->GetName()) &&
                     !(noCelebrity && Platform::EqualsNoCase(golfer->GetName(), kCelebrityName));
  if (!taken) {
    reference->DeletePlayer();
    delete reference;
    return false;
  }
  computer->SetGroup(group.c_str());
  players.Add(reference);
  return true;
}

int FirstMarkedHole(WTCommand& scenario) {
  // Answers 0 when no hole is marked; Apply turns that into hole 1, and the 0 of LastMarkedHole
  // into hole 18.
  for (int hole = 1; hole <= 18; ++hole)
    if (scenario.ShouldPlayHole(hole)) return hole;
  return 0;
}

int LastMarkedHole(WTCommand& scenario) {
  for (int hole = 18; hole >= 1; --hole)
    if (scenario.ShouldPlayHole(hole)) return hole;
  return 0;
}

}  // namespace

CourseInfoC* TakeScenarioCourse(CGameSettings& settings, const GUID* course) {
  // Cleared first, so that a missing kernel, a null GUID or a course that is not listed cannot
  // leave the previous game's course in the settings.
  settings.CourseGuid(GUID{});
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  if (manager && course) {
    // The list is walked only after the search has been ensured.
    manager->EnsureSearched();
    auto& list = manager->GetCourseInfoList();
    for (POSITION at = list.GetHeadPosition(); at;) {
      CourseInfoC* info = list.GetNext(at);
      if (info && CGUIDUtils::IsEqualGuid(info->GetGuid(), *course)) {
        settings.CourseGuid(info->GetGuid());
        break;
      }
    }
  }
  CourseInfoC* info = settings.GetCourseInfo();
  // Being listed is not enough, the course's files must exist too. In that case the settings keep
  // the GUID although null is answered.
  if (!info || !CCourseChecker().CourseExists(*info)) {
    CErrorCommand().SelectAnotherCourse(info ? info->GetName() : "");
    return nullptr;
  }
  return info;
}

CareerPlayer* TakeOneCareerGolfer(CGameSettings* settings) {
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  CareerPlayer* career = nullptr;
  if (selected) {
    // The index moves on only when an entry stays, because RemoveAt shifts the next entry into the
    // same place.
    for (int i = 0; i < selected->GetSize();) {
      PlayerReference* reference = selected->GetAt(i);
      CPlayer* golfer = reference ? reference->GetPlayer() : nullptr;
      if (golfer && !golfer->IsCareerPlayer()) {
        settings->GetAvailablePlayers()->Add(reference);
        selected->RemoveAt(i, 1);
      } else {
        ++i;
      }
    }
    // Empty entries still count here: one career golfer beside an empty entry makes a size of 2
    // and so answers null.
    CPlayer* only = selected->GetSize() == 1 && selected->GetAt(0) ? selected->GetAt(0)->GetPlayer() : nullptr;
    career = only ? dynamic_cast<CareerPlayer*>(only) : nullptr;
  }
  // Both messages can follow each other. Two career golfers left show both, while a single empty
  // entry shows only the second.
  if (!selected || selected->GetSize() != 1) CErrorCommand().Show(kSeveralSelectedText, kCaptionText, MB_OK);
  if (!career) CErrorCommand().Show(kNoCareerGolferText, kCaptionText, MB_OK);
  return career;
}

bool GolferScenarioFilePath(const CareerPlayer& golfer, const char* fileName, char* out) {
  const std::string path = std::string("Players\\") + golfer.GetName() + "\\wtfs\\" + fileName;
  out[0] = '\0';
  // The limit leaves room for the terminating zero, which the copy below includes.
  if (path.size() >= MAX_PATH) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

// Checks only the form of the name, not whether the folder or file exists. "Pro 2" passes as a
// group and "Pro 2\Smith.plr" as a golfer, but "Pro 2\Smith.txt" and "..\Smith.plr" are refused.
// Null, an empty text and anything longer than the limit are refused before the text is split.
bool IsScenarioOpponentsName(const char* name) {
  if (!name || !*name || std::strlen(name) > kMaxScenarioOpponentsName) return false;
  const std::string text(name);
  const std::size_t slash = text.find('\\');
  if (slash == std::string::npos) return Engine::IsFileNameText(name) && text != "." && text != "..";
  const std::string folder = text.substr(0, slash);
  // Only the first backslash splits the name; whatever follows it must pass as one file name.
  const std::string file = text.substr(slash + 1);
  for (const std::string& part : {folder, file}) {
    if (part.empty() || part == "." || part == ".." || !Engine::IsFileNameText(part.c_str())) return false;
  }
  return EndsWithPlr(file);
}

// Entries without a golfer are skipped, and a null name matches no one.
bool IsPlayerSelected(const PlayerRefArray& players, const char* name) {
  for (int i = 0; i < players.GetSize(); ++i) {
    const CPlayer* golfer = players[i] ? players[i]->GetPlayer() : nullptr;
    if (golfer && name && Platform::EqualsNoCase(golfer->GetName(), name)) return true;
  }
  return false;
}

bool AddNamedOpponent(PlayerRefArray& players, const char* name) {
  // The backslash tells a golfer's file from a group folder, so a group name is refused here and a
  // golfer's name is refused by DrawGroupOpponents.
  if (!IsScenarioOpponentsName(name) || !std::strchr(name, '\\')) return false;
  auto* reference = new PlayerReference;
  if (!reference->LoadFile(InstalledPlayersPath(name).c_str())) {
    delete reference;
    return false;
  }
  const std::string text(name);
  // The folder part becomes the golfer's group: "Pro 2\Smith.plr" joins as "Pro 2". The celebrity
  // is allowed because the name asks for one particular golfer.
  return TakeOpponent(players, reference, text.substr(0, text.find('\\')), false);
}

// Lists the group's golfer files, then steps through them from a drawn start until enough have
// joined or too many tries have failed. The answer may be less than the count asked for.
int DrawGroupOpponents(PlayerRefArray& players, const char* group, int count) {
  if (count <= 0 || !IsScenarioOpponentsName(group) || std::strchr(group, '\\')) return 0;
  const std::string folder = InstalledPlayersPath(group);
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*.plr").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  if (files.empty()) return 0;
  const int total = static_cast<int>(files.size());
  // A folder with no more golfers than asked starts at its first.
  int at = total > count ? random(total - count) : 0;
  int added = 0;
  int failures = 0;
  // Failures add up over the whole draw and are not reset by a success. In a folder with one
  // golfer and a count of 3, the golfer joins once, is then refused 50 times as already selected,
  // and the answer is 1. Without the limit such a draw would never end.
  while (added < count && failures < kMostDrawFailures) {
    auto* reference = new PlayerReference;
    const bool loaded = reference->LoadFile((folder + "\\" + files[static_cast<std::size_t>(at)]).c_str());
    if (!loaded) delete reference;
    // A reference that failed to load is already deleted, so the test of loaded must stay in front
    // of TakeOpponent.
    if (loaded && TakeOpponent(players, reference, group, true))
      ++added;
    else
      ++failures;
    // The random step varies who comes next, and the remainder keeps the index inside the list.
    // The same file can come up again; TakeOpponent then refuses its golfer by name.
    at = (at + random(5) + 1) % total;
  }
  return added;
}

bool ScenarioGameSetup::IsPlayerSelected(const char* name) const {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings && ::IsPlayerSelected(*settings->GetSelectedPlayers(), name);
}

// Needs the scenario set to be loaded already, as it only selects one scenario in it. The checks
// come before the rules and opponents are written, but the course has already been replaced when
// the file name is refused.
bool ScenarioGameSetup::Apply(WTCommand* scenario, const char* scenarioFile, int scenarioIndex, USERMODE userMode,
                              TeeType tee) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || !scenario) return false;
  mScenario = scenario;
  scenario->SelectScenario(scenarioIndex);
  CourseInfoC* course = TakeScenarioCourse(*settings, scenario->CourseGUID());
  if (!course) return false;
  // The end of the round reloads the set from this name: a cut one would be another file.
  if (!scenarioFile || std::strlen(scenarioFile) >= CGameSettings::kTourNameSize) {
    CErrorCommand().Show(kPathTooLongText, kCaptionText, MB_OK);
    return false;
  }
  settings->TourName(scenarioFile);
  settings->TournamentEvent(scenarioIndex);
  settings->UserMode(userMode);
  settings->GameType(static_cast<PLAYGOLFTYPE>(1));
  const TYPEOFPLAY type = scenario->GetTypeOfPlay();
  settings->TypeOfPlay(type);
  settings->MulligansAllowed(0);
  settings->GimmieDistance(0);

  settings->Tournament(false);
  settings->CountMiss(true);
  settings->UseHandicap(false);
  settings->AllAdvanced(false);
  settings->TournamentAmbience(true);
  settings->TournamentAudio(true);
  settings->Tee(tee);
  settings->AllowPickup(Engine::AllowsPickup(type));
  // Ties go to sudden death in every type of play except shootouts and skills.
  settings->SuddenDeath(type != TYPEOFPLAY_SHOOTOUT && type != TYPEOFPLAY_SKILLS);
  settings->FourRounds(false);
  settings->AllowSideBets(false);
  settings->DifficultySetting(static_cast<DifficultyLevel>(-1));
  settings->ControlMethod(0);

  // Works on mScenario, which was set above, and on the scenario selected there.
  AddOpponents();

  int first = 1;
  int last = 18;
  const int scenarioType = scenario->ScenarioType();
  // With holes 3 to 7 marked, types 4 and 6 play from 3 to 18, and types 5, 7 and 8 from 3 to 7.
  // Type 9 draws a stretch of five holes, for which 14 is the last start that still ends by 18.
  // Other types play the full 1 to 18.
  switch (scenarioType) {
    case 4:
    case 6: first = FirstMarkedHole(*scenario); break;
    case 5:
    case 7:
    case 8:
      first = FirstMarkedHole(*scenario);
      last = LastMarkedHole(*scenario);
      break;
    case 9:
      first = random(14) + 1;
      last = first + 4;
      break;
    default: break;
  }
  // A scenario with no marked hole falls back to the full round.
  if (first == 0) first = 1;
  if (last == 0) last = 18;
  settings->FirstHoleNumber(first);
  settings->LastHoleNumber(last);

  if (type == TYPEOFPLAY_SKILLS) {
    // Types 10 to 18 each stand for one skill, numbered from 0: type 12 gives skill 2. Any other
    // type in a skills game gives -1.
    const bool skillEvent = scenarioType >= kFirstSkillScenarioType && scenarioType <= kLastSkillScenarioType;
    settings->SingleSkillType(static_cast<SKILLTYPE>(skillEvent ? scenarioType - kFirstSkillScenarioType : -1));
    settings->NumSkillAttempts(3);
    settings->SetTotalSkillsPurse(1);
  } else if (type == TYPEOFPLAY_SKINS) {
    // Reads the range back from the settings, so it must follow the two hole numbers above. Each
    // hole of the range is given the value 0.
    for (int hole = settings->FirstHoleNumber(); hole <= settings->LastHoleNumber(); ++hole)
      settings->SkinValue(hole, 0);
  }

  // A condition the scenario leaves unset is drawn.
  settings->GreenCond(scenario->GreenSpeed() != 0 ? scenario->GreenSpeed() : static_cast<GREENCOND>(random(5) + 1));
  settings->RoughLength(scenario->RoughLength() != 0 ? scenario->RoughLength()
                                                     : static_cast<ROUGHLENGTH>(random(3) + 1));
  settings->WindSpeed(scenario->WindFactor() != 0 ? scenario->WindFactor() : static_cast<WINDSPEED>(random(4) + 1));
  settings->WeatherSelection(scenario->WeatherType() != -1 ? scenario->WeatherType()
                                                           : static_cast<WEATHERTYPE>(random(8)));
  settings->TimeOfDay(scenario->TimeOfDay() != -1 ? scenario->TimeOfDay() : static_cast<TIMEOFDAY>(random(5)));

  int pins = 0;
  // A composite course takes the conditions of its own holes and pin setting 2; the scenario's pin
  // difficulty is read only for other courses.
  if (course->IsCompositeCourse()) {
    settings->UseAllLPConditions();
    pins = 2;
  } else {
    settings->UseNoLPConditions();
    const BYTE difficulty = scenario->PinDifficulty();
    pins = difficulty == 8 || difficulty == 9 ? 1 : 0;
  }
  settings->SetPinPlacementDifficulty(pins);
  // These two describe a round in progress, so they are reset for the new game.
  settings->InSuddenDeath(false);
  settings->SuddenDeathWasSimulated(false);
  return true;
}

// Called from Apply once mScenario is set. It may also change the opponents' name held by the
// scenario.
void ScenarioGameSetup::AddOpponents() {
  const int count = mScenario->NumOpponents();
  if (count == 0) return;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray& players = *settings->GetSelectedPlayers();
  std::string name = mScenario->OpponentsName();
  // A name that is not a golfer file or group under Players adds no one.
  if (!IsScenarioOpponentsName(name.c_str())) return;
  if (name.find(".plr") != std::string::npos) {
    // If the golfer cannot be added, the code goes on, but DrawGroupOpponents refuses a name with
    // a backslash, so nobody else takes the place.
    if (AddNamedOpponent(players, name.c_str())) return;
  }
  // The groups of four are drawn from the matching groups of two: "Pro 4" becomes "Pro 2". The
  // scenario is given the new name as well, and the count stays as it was.
  if (Platform::EqualsNoCase(name, "Amateur 4") || Platform::EqualsNoCase(name, "Pro 4")) {
    name.back() = '2';
    mScenario->OpponentsName(name.c_str());
    name = mScenario->OpponentsName();
  }
  DrawGroupOpponents(players, name.c_str(), count);
}
