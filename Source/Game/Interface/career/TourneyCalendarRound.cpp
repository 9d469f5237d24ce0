// The calendar's round set-up: the chosen round's rules, holes and conditions written into the
// game's settings, its opponents chosen, and the Ruvuz 18 course of a round that plays one.
#include <algorithm>
#include <cstring>
#include <string>

#include "Host/HostPath.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/CareerEntry.h"
#include "career/ScenarioGameSetup.h"
#include "career/TourneyCalendarShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "shell/ScreenIds.h"

namespace {

constexpr DWORD kPathTooLongText = 39281;
constexpr int kRuvuz18AssignedText = 31476;
constexpr const char* kInvalidGameTypeText = "There is an invalid game type in the career file.";
constexpr const char* kSevereErrorCaption = "Severe Error";

// The calendar's opponent groups; a ".plr" name is one golfer's file.
constexpr const char* kOpponentGroups[] = {"Amateur 2", "Amateur 4", "Pro 2",    "Pro 4",    "Tour 2", "Tour 4",
                                           "Champ 2",   "Champ 4",   "Master 2", "Master 4", "Legends"};

}  // namespace

// Commits the golfer to the chosen round: entry fee, career date, current event, settings and
// opponents, then the move to the pairing screen. It answers false without doing any of this when
// a check fails.
bool TourneyCalendarShell::StartRound() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || !mCareerPlayer || !mCareer.IsValidEvent()) return false;
  // Every check comes before anything is paid or changed, so a refused
  // start can be tried again as it was.
  CourseInfoC* course = FindRoundCourse();
  if (!course) return false;
  const std::string path = CareerTourName();
  // The end of the round reloads the calendar from this name: a cut one would be another file.
  if (path.empty() || path.size() >= CGameSettings::kTourNameSize) {
    CErrorCommand().Show(kPathTooLongText, kCaptionText, MB_OK);
    return false;
  }

  // Kept until the round is under way: one that never loads gives it all back.
  CString calendarPath;
  // Has to run before SettleEntry and MoveCareerDate, since it keeps the state from before the fee
  // and the date change. mFeePending goes with it and is read before the entry is settled.
  if (mCareerPlayer->GetCareerTourneyFilePath(calendarPath, static_cast<TourStatus>(kCareerTourneyStatus)))
    CareerEntry::Begin(*mCareerPlayer, calendarPath.GetString(), path.c_str(), mFeePending);
  SettleEntry();
  MoveCareerDate();
  mCareer.SetNewCurrentEvent();
  mEventEntered = true;
  mEnteredEventId = mCareer.GetEventId();

  ApplyRoundRules(*settings, path.c_str());
  // The draw may settle the event's opponents; the calendar is saved with them.
  ChooseOpponents();
  SaveCareer();
  settings->CourseGuid(course->GetGuid());
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  // Without a course manager the count is 0, which ApplyHoles treats as 18 holes.
  ApplyHoles(*settings, kernel && kernel->CourseManager() ? kernel->CourseManager()->CountHoles(*course) : 0);
  ApplyConditions(*settings, *course);
  settings->InSuddenDeath(false);
  settings->SuddenDeathWasSimulated(false);
  SetExitCode(APPSHELL_PAIRING);
  return CFwdBkScreen::OnNext();
}

// Needs mCareerPlayer to be set, which StartRound has checked, and reads the round currently
// selected in the calendar.
void TourneyCalendarShell::ApplyRoundRules(CGameSettings& settings, const char* tourName) {
  settings.TourName(tourName);
  settings.UserMode(USERMODE_CAREER);
  settings.GameType(static_cast<PLAYGOLFTYPE>(1));
  settings.MulligansAllowed(0);
  settings.GimmieDistance(mCareer.RoundRulesGimmieDistance());
  // Each bit of the mask switches one rule. With 0xA8, that is 0x80, 0x20 and 8, misses count,
  // pick-up is allowed and the last round may go to sudden death, while tournament, handicap and
  // all-advanced stay off.
  const int rules = mCareer.RoundRulesOfPlay();
  settings.Tournament((rules & 0x2000) != 0);
  settings.CountMiss((rules & 0x80) != 0);
  settings.UseHandicap((rules & 1) != 0);
  settings.AllAdvanced((rules & 4) != 0);
  settings.AllowPickup((rules & 0x20) != 0);
  settings.TournamentAmbience(true);
  settings.TournamentAudio(true);
  const int level = mCareerPlayer->GetTourStatus();
  // Status 0 plays tee 1, status 1 tee 2 and any other tee 3. ScenarioGameSetup::TeeForRank
  // numbers them differently, so the two cannot be exchanged.
  settings.Tee(static_cast<TeeType>(level == 0 ? 1 : level == 1 ? 2 : 3));
  // A tie is settled only at the end of the event, so earlier rounds leave sudden death off
  // whatever the mask says.
  const bool lastRound = CurrentRound() >= mCareer.EventNumRounds();
  settings.SuddenDeath(lastRound && (rules & 8) != 0);
  settings.FourRounds(false);
  settings.AllowSideBets(false);
  settings.DifficultySetting(static_cast<DifficultyLevel>(-1));
  settings.ControlMethod(0);
}

// Settles the hole range first, then the type of play, since skills replace the range and skins
// divide the purse by it.
void TourneyCalendarShell::ApplyHoles(CGameSettings& settings, int courseHoles) {
  const int careerType = mCareer.RoundRulesTypeOfPlay();
  // The settings' present range is the starting value and stays when the calendar's number of
  // holes is none of the known cases.
  int first = settings.FirstHoleNumber();
  int last = settings.LastHoleNumber();
  // A random stretch starts where the course still has its length of holes
  // (a round past the course's last hole could not start); 18 when uncounted.
  const int holes = courseHoles > 0 ? courseHoles : 18;
  // Counts the holes on which a stretch of this length can begin. On 18 holes a length of 9 has 10
  // starts; on 9 holes it has one. The lower limit of 1 keeps the remainders below from dividing
  // by zero on a course shorter than the stretch.
  const auto starts = [holes](int length) { return std::max(holes - length + 1, 1); };
  // Career type 13 plays a stretch of nine holes whatever number of holes the round names.
  if (careerType == 13) {
    first = random(starts(9)) + 1;
    last = first + 8;
  } else {
    switch (mCareer.RoundRulesNumHoles()) {
      case 1:
        first = 1;
        last = 9;
        break;
      case 2:
        first = 10;
        last = 18;
        break;
      case 3:
        first = 1;
        last = 18;
        break;
      case 4:
        first = 1;
        last = 72;
        break;
      case 5:
        // For 18 holes there are 16 starts. A drawn 40 leaves 8, so the round runs from 9 to 11;
        // the highest start, 16, ends exactly on 18.
        first = random(32767) % starts(3) + 1;
        last = first + 2;
        break;
      case 6:
        first = random(32767) % starts(1) + 1;
        last = first;
        break;
      case 7:
        first = random(32767) % starts(6) + 1;
        last = first + 5;
        break;
      default: break;
    }
  }
  const int type = CareerCommand::ConvertCareerPlayType(careerType);
  settings.TypeOfPlay(static_cast<TYPEOFPLAY>(type));
  // A skills game replaces any range chosen above with 1 to 18.
  if (type == TYPEOFPLAY_SKILLS) {
    static constexpr int kSkillOfKind[] = {0, 1, 8, 3};
    // Types 14 to 17 pick one skill from the table, so type 16 gives skill 8. The range test also
    // guards the table index; other skills types give -2, not the -1 used by the scenario set-up.
    const bool single = careerType >= 14 && careerType <= 17;
    settings.SingleSkillType(static_cast<SKILLTYPE>(single ? kSkillOfKind[careerType - 14] : -2));
    settings.NumSkillAttempts(3);
    settings.SetTotalSkillsPurse(mCareer.EventPrizesPurse());
    first = 1;
    last = 18;
  }
  settings.FirstHoleNumber(first);
  settings.LastHoleNumber(last);
  if (type == TYPEOFPLAY_SKINS) {
    // The remainder of the purse is not paid out.
    const int holes = last - first + 1;
    // A purse of 100000 over 18 holes makes each worth 5555 and leaves 10 over. The test of holes
    // keeps the division away from an empty range.
    for (int hole = first; holes > 0 && hole <= last; ++hole)
      settings.SkinValue(hole, mCareer.EventPrizesPurse() / holes);
  }
}

// Settles the conditions in one of two ways. A composite course uses its own and returns early, so
// the calendar's conditions are then neither read nor written.
void TourneyCalendarShell::ApplyConditions(CGameSettings& settings, const CourseInfoC& course) {
  if (course.IsCompositeCourse()) {
    settings.UseAllLPConditions();
    settings.SetPinPlacementDifficulty(2);
    return;
  }
  settings.UseNoLPConditions();
  // An unset condition is 0 for green, rough and wind and -1 for weather and time of day; each
  // unset one is drawn anew when the round starts.
  const int green = mCareer.RoundConditionsGreenSpeed();
  const int rough = mCareer.RoundConditionsRoughLength();
  const int wind = mCareer.RoundConditionsWindFactor();
  const int weather = mCareer.RoundConditionsWeatherType();
  const int time = mCareer.RoundConditionsTimeOfDay();
  settings.GreenCond(static_cast<GREENCOND>(green != 0 ? green : random(5) + 1));
  settings.RoughLength(static_cast<ROUGHLENGTH>(rough != 0 ? rough : random(3) + 1));
  settings.WindSpeed(static_cast<WINDSPEED>(wind != 0 ? wind : random(4) + 1));
  settings.WeatherSelection(static_cast<WEATHERTYPE>(weather != -1 ? weather : random(8)));
  settings.TimeOfDay(static_cast<TIMEOFDAY>(time != -1 ? time : random(5)));
  // Difficulties 8 and 9 give 1, 6 and 7 give 0, and any other value is drawn between the two. The
  // scenario set-up differs here: it gives 0 for everything but 8 and 9.
  const int pins = mCareer.RoundConditionsPinDifficulty();
  int pin = 0;
  if (pins == 8 || pins == 9)
    pin = 1;
  else if (pins != 6 && pins != 7)
    pin = random(2) == 0 ? 1 : 0;
  settings.SetPinPlacementDifficulty(pin);
}

// ---------------------------------------------------------------------------
// Opponents

bool TourneyCalendarShell::IsOpponentGroupName(const char* name) {
  // Stricter than IsScenarioOpponentsName alone: a name without ".plr" must also be one of the
  // calendar's own groups, in any letter case. A golfer's file needs no entry in that list.
  if (!name || std::strlen(name) > kMaxOpponentsName || !IsScenarioOpponentsName(name)) return false;
  if (std::strstr(name, ".plr")) return true;
  for (const char* group : kOpponentGroups)
    if (Platform::EqualsNoCase(name, group)) return true;
  return false;
}

// Copies without a size, so the buffer must hold at least the 10 characters of "Amateur 2" and its
// terminating zero. Statuses 3 and 4 share "Champ 2"; no golfer, or a status outside 0 to 4, gives
// "Amateur 2".
void TourneyCalendarShell::GetDefaultOpponentGroup(char* out) const {
  static constexpr const char* kByLevel[] = {"Amateur 2", "Pro 2", "Tour 2", "Champ 2", "Champ 2"};
  const int level = mCareerPlayer ? mCareerPlayer->GetTourStatus() : 0;
  const char* group = level >= 0 && level <= 4 ? kByLevel[level] : "Amateur 2";
  std::memcpy(out, group, std::strlen(group) + 1);
}

bool TourneyCalendarShell::IsPlayerSelected(const char* name) const {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings && ::IsPlayerSelected(*settings->GetSelectedPlayers(), name);
}

void TourneyCalendarShell::ChooseOpponents() {
  // An event with an unusable name is given the default group for good, so the rest of the set-up,
  // and the calendar saved by StartRound, hold a valid one.
  if (!IsOpponentGroupName(mCareer.EventOpponents())) {
    char group[kMaxOpponentsName + 1];
    GetDefaultOpponentGroup(group);
    mCareer.EventOpponents(group);
  }
  int count = 0;
  bool fieldList = false;
  // The type of play decides two separate things: how many golfers are drawn to play along, and
  // whether the event also gets a list of career opponents. Type 9 has both, type 1 only the list
  // and type 5 only three drawn golfers. An unknown type shows the error and adds nobody.
  switch (mCareer.RoundRulesTypeOfPlay()) {
    case 1:
    case 3: fieldList = true; break;
    case 2:
    case 7: count = 1; break;
    case 4:
    case 6:
    case 8:
      count = 1;
      fieldList = true;
      break;
    case 9:
      count = 3;
      fieldList = true;
      break;
    case 5:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: count = 3; break;
    default: CErrorCommand().Show(kInvalidGameTypeText, kSevereErrorCaption, MB_OK); return;
  }
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // Comes before the draw, because DrawOpponents may change the event's group name and the list is
  // meant to get the name as the event holds it now.
  if (fieldList && settings) settings->AddCareerOpponentList(mCareer.EventOpponents());
  if (count > 0) DrawOpponents(count);
}

void TourneyCalendarShell::DrawOpponents(int count) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return;
  PlayerRefArray& players = *settings->GetSelectedPlayers();
  std::string group = mCareer.EventOpponents();
  // These groups are replaced by the default for the golfer's status, for this draw only: the
  // event keeps its own name. The default names all end in 2, so the next test does not apply to
  // them.
  if (Platform::EqualsNoCase(group, "Tour 4") || Platform::EqualsNoCase(group, "Champ 4") ||
      Platform::EqualsNoCase(group, "Master 4")) {
    char fallback[kMaxOpponentsName + 1];
    GetDefaultOpponentGroup(fallback);
    group = fallback;
  }
  // Here the change is written to the event as well: "Amateur 4" becomes "Amateur 2" and is saved
  // with the calendar. The number of golfers drawn stays the same.
  if (Platform::EqualsNoCase(group, "Amateur 4") || Platform::EqualsNoCase(group, "Pro 4")) {
    group.back() = '2';
    mCareer.EventOpponents(group.c_str());
    group = mCareer.EventOpponents();
  }
  if (group.find(".plr") != std::string::npos) {
    // One named golfer; a name that cannot be taken draws from no folder.
    if (AddNamedOpponent(players, group.c_str())) return;
  }
  DrawGroupOpponents(players, group.c_str(), count);
}

// ---------------------------------------------------------------------------
// Ruvuz 18 rounds

bool TourneyCalendarShell::IsRuvuz18CourseReady() const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  // Any missing link, be it kernel, manager, golfer or listed course, leaves this null and the
  // answer false.
  const CourseInfoC* info = manager && mCareerPlayer ? manager->GetCourseInfo(mCareerPlayer->GetD18Guid()) : nullptr;
  return info && CompositeCourseSettings::StoredCourseValue(info->GetFileName()) >= kRuvuz18ReadyValue;
}

// Writes to the round currently selected in mCareer, so the caller must select the event and round
// first. It also needs mCareerPlayer, which it does not test. Every call saves the calendar.
void TourneyCalendarShell::AssignRuvuz18Course(bool clearFlag) {
  const GUID guid = mCareerPlayer->GetD18Guid();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  const CourseInfoC* info = manager ? manager->GetCourseInfo(guid) : nullptr;
  mCareer.RoundCourseGUID(guid);
  mCareer.RoundCourseName(info ? info->GetName() : "");
  if (clearFlag) mCareer.RoundUseD18Course(false);
  SaveCareer();
}

// Gives the golfer's own course to the first round of each event flagged for it. It leaves another
// event selected in mCareer, so a caller that needs its earlier selection has to restore it.
bool TourneyCalendarShell::PrepareRuvuz18Rounds() {
  if (!mCareerPlayer || !IsRuvuz18CourseReady()) return false;
  const GUID guid = mCareerPlayer->GetD18Guid();
  int last = -1;
  for (int e = 0; e < mCareer.NumEvents(); ++e) {
    mCareer.SelectEvent(e);
    mCareer.SelectRound(mCareer.EventRoundReference(1));
    // Handed out before: nothing more to give.
    if (CGUIDUtils::IsEqualGuid(mCareer.RoundCourseGUID(), guid)) return false;
    if (!mCareer.RoundUseD18Course()) continue;
    // Events before the current date get the course but keep their flag; for the others the flag
    // is cleared.
    AssignRuvuz18Course(
        !IsBeforeCurrentDate(mCareer.EventDateMonth(), mCareer.EventDateDay(), mCareer.EventDateYear()));
    last = e;
  }
  if (last < 0) return false;
  // The loop ends with the calendar's last event selected, so the last one that received the
  // course is selected again before its name and month are read. The message names only that one,
  // even if several were changed.
  mCareer.SelectEvent(last);
  const std::string text =
      Platform::FillPlaceholders(TextOf(kRuvuz18AssignedText),
                                 {std::string(mCareer.EventName()), TextOf(kMonthTextBase + mCareer.EventDateMonth())});
  CErrorCommand().Show(text.c_str(), kCaptionText, MB_OK);
  return true;
}
