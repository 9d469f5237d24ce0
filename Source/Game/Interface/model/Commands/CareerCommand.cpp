/*
 * Answers questions about, and makes changes to, the selected event of a tour record. Most methods
 * fetch the record or event afresh through Record() and Event() and fall back to 0, false or an
 * empty text when there is none, so callers select first and then ask. Edits go straight into the
 * record in memory, while EventAbort and KeepWithGolfer also write it to file. The entered,
 * completed and aborted marks of an event, together with the record's currentEvent, decide whether
 * it counts as in progress.
 */
#include "model/Commands/CareerCommand.h"

#include <algorithm>
#include <string>

#include "Engine/CalendarDate.h"
#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Engine/TourRules.h"
#include "Utils/GuidText.h"
#include "model/math/SaturateCast.h"
#include "model/players/CareerPlayer.h"

CareerCommand::CareerCommand() : CareerCommand(0) {}

CareerCommand::CareerCommand(int career) : TourCommand(&Engine::KernelState::career, career) {}

bool CareerCommand::IsCompleted() {
  const Engine::TourRecord* record = Record();
  return record && record->IsCompleted();
}

bool CareerCommand::EventBegin() {
  Engine::TourRecord* record = Record();
  if (!record || !Event()) return false;
  // A mark left from an earlier round would make UserIsQuitting() answer true for the round that
  // is just starting.
  record->userQuitting = false;
  return true;
}

int CareerCommand::RoundRulesTypeOfPlay() {
  const Engine::TourEvent* event = Event();
  return event ? event->typeOfPlay : 0;
}

int CareerCommand::ConvertCareerPlayType(int careerTypeOfPlay) {
  // For example 15 gives 14, 9 stays 9, and 0 or a negative number gives 0.
  if (careerTypeOfPlay >= 14 && careerTypeOfPlay <= Engine::TourEvent::kMostCareerTypeOfPlay) return 14;
  return careerTypeOfPlay >= 1 && careerTypeOfPlay <= 13 ? careerTypeOfPlay : 0;
}

bool CareerCommand::UserIsQuitting() {
  const Engine::TourRecord* record = Record();
  return record && record->userQuitting;
}

void CareerCommand::UserIsQuitting(bool quitting) {
  if (Engine::TourRecord* record = Record()) record->userQuitting = quitting;
}

bool CareerCommand::PlayerMissedCut() {
  const Engine::TourEntry* entry = SelectedEntry();
  return entry && entry->eligibility == Engine::TourEntry::kMissedCut;
}

bool CareerCommand::EventPlayOutField() {
  Engine::TourEvent* event = Event();
  return event && Engine::PlayRemainingRounds(*event) > 0;
}

bool CareerCommand::EventSimulateSuddenDeath(CTeam* team) { return team && DecideSuddenDeath(Engine::NamesOf(*team)); }

bool CareerCommand::EventAbort() {
  Engine::TourRecord* record = Record();
  if (!record) return false;
  Engine::TourEvent* event = record->FindEvent(record->currentEvent);
  // Cleared whatever state the event is in, so that even a fully played or unknown event leaves no
  // round to resume.
  record->savedMidRound = false;
  // An event whose every round is played has nothing left to give up: its results stand, and a
  // play-off of it never finished is settled when the calendar is loaded next.
  if (event && !event->AllRoundsPlayed()) {
    // This mark alone ends the event for IsEventInProgress(); entered and currentEvent stay as
    // they are.
    event->aborted = true;
    // The golfer followed withdraws: no place and no prize in the event given up.
    if (Engine::TourEntry* entry = mPlayer.empty() ? nullptr : event->FindEntry(mPlayer.c_str())) {
      entry->eligibility = Engine::TourEntry::kWithdrawn;
      // Place 0 means no place: GetNumTopXFinishes counts from 1 up, so a golfer who withdrew
      // never gains a top finish here.
      entry->position = 0;
      entry->money = 0;
    }
  }
  return Engine::SaveTourRecord(*record);
}

bool CareerCommand::KeepWithGolfer(CareerPlayer* golfer) {
  // The result tells of this first save alone. The level copy and the golfer are still saved when
  // it fails, and how they fare is not reported.
  const bool saved = SaveToFile();
  CString levelFile;
  if (golfer && golfer->GetCareerTourneyFilePath(levelFile, golfer->GetTourStatus())) SaveCopyTo(levelFile);
  if (golfer) PlayerReference::SavePlayer(golfer);
  return saved;
}

bool CareerCommand::IsAborted() {
  const Engine::TourEvent* event = Event();
  return event && event->aborted;
}

CareerCommand::CareerCommand(CGolfKernel* kernel) : TourCommand(kernel, &Engine::KernelState::career) {}

bool CareerCommand::IsValidEvent() { return Event() != nullptr && GetEventId() >= 0; }

const char* CareerCommand::EventName() {
  const Engine::TourEvent* event = Event();
  // The pointer leads into the event's own text, so copy it before the event or the calendar
  // changes. The same holds for the description, course and opponents.
  return event ? event->name.c_str() : "";
}

const char* CareerCommand::EventDescription() {
  const Engine::TourEvent* event = Event();
  return event ? event->description.c_str() : "";
}

int CareerCommand::EventDateMonth() {
  const Engine::TourEvent* event = Event();
  return event ? event->month : 0;
}

int CareerCommand::EventDateDay() {
  const Engine::TourEvent* event = Event();
  return event ? event->day : 0;
}

bool CareerCommand::EventDateDay(int day) {
  Engine::TourEvent* event = Event();
  // An event of month 0 is undated and can take no day. Day 0 skips the calendar check, while for
  // example day 31 in month 4 is refused.
  if (!event || event->month == 0 || (day != 0 && !Engine::IsCalendarDate(day, event->month, event->year)))
    return false;
  event->day = day;
  return true;
}

int CareerCommand::EventDateYear() {
  const Engine::TourEvent* event = Event();
  return event ? event->year : 0;
}

int CareerCommand::EventNumRounds() {
  const Engine::TourEvent* event = Event();
  return event ? event->rounds : 0;
}

int CareerCommand::EventRoundReference(int round) {
  const Engine::TourEvent* event = Event();
  // A round's id is simply its number, which leaves 0 free to mean none: in an event of 4 rounds,
  // 4 gives 4 and 5 gives 0.
  return event && round >= 1 && round <= event->rounds ? round : 0;
}

bool CareerCommand::SelectRound(int roundId) {
  if (EventRoundReference(roundId) == 0) return false;
  mRoundId = roundId;
  return true;
}

int CareerCommand::EventEntranceFee() {
  const Engine::TourEvent* event = Event();
  return event ? event->entranceFee : 0;
}

bool CareerCommand::IsEventInProgress() {
  const Engine::TourRecord* record = Record();
  const Engine::TourEvent* event = Event();
  // The record is read without a check of its own; this relies on Event() finding an event only
  // where there is a record.
  return event && event->entered && !event->completed && !event->aborted && GetEventId() == record->currentEvent;
}

bool CareerCommand::IsEventMajor() {
  const Engine::TourEvent* event = Event();
  return event && event->major;
}

int CareerCommand::GetSponsorBonus(int itemsUsed) {
  const long long money = PlayerResultsMoney();
  const long long items = std::clamp(itemsUsed, 0, kMostSponsorItems);
  if (money <= 0) return 0;
  // The product is taken in long long, as large money times items times percent can pass the range
  // of int, and divided last so that small sums keep their share. Money 2000 with 3 items gives
  // 2000 * 3 * 5 / 100 = 300; 15 items count as 10 and give 1000.
  return SaturateCast<int>(money * items * kSponsorItemPercent / 100);
}

bool CareerCommand::IsEventEOLTourney() {
  const Engine::TourEvent* event = Event();
  return event && event->endOfLevel;
}

bool CareerCommand::SetNewCurrentEvent() {
  Engine::TourRecord* record = Record();
  Engine::TourEvent* event = Event();
  if (!event || GetEventId() < 0) return false;
  // Together with entered this makes IsEventInProgress() true, unless the event is already
  // completed or aborted; neither of those marks is reset here.
  record->currentEvent = GetEventId();
  event->entered = true;
  return true;
}

void CareerCommand::EventFormat(int format) {
  if (Engine::TourEvent* event = Event()) event->format = std::clamp(format, 0, 15);
}

void CareerCommand::SetAllEventsToYear(int year) {
  Engine::TourRecord* record = Record();
  if (!record || year < 1 || year > 9999) return;
  for (Engine::TourEvent& event : record->events) {
    event.year = year;
    // The 29th of February has no place in a year that is not a leap year.
    if (event.day > Engine::DaysInMonth(event.month, year)) event.day = Engine::DaysInMonth(event.month, year);
  }
}

namespace {

// The earliest (or latest) year of the dated events; 0 without one.
int EventYear(const Engine::TourRecord* record, bool last) {
  int found = 0;
  if (!record) return found;
  for (const Engine::TourEvent& event : record->events) {
    // Undated events are passed over, so whatever year they hold cannot shift the result.
    if (event.month == 0) continue;
    // The first dated event is taken as it comes, and later ones replace it only when they lie
    // further out. Years 2003, 2001, 2005 give 2001 for the earliest and 2005 for the latest.
    if (found == 0 || (last ? event.year > found : event.year < found)) found = event.year;
  }
  return found;
}

}  // namespace

int CareerCommand::GetYearOfFirstEvent() { return EventYear(Record(), false); }

int CareerCommand::GetYearOfLastEvent() { return EventYear(Record(), true); }

bool CareerCommand::AddEventsFromFile(const char* name, bool tourRules) {
  Engine::TourRecord* record = Record();
  if (!record || !name || !Engine::IsFileNameText(name)) return false;
  // Loaded into a record of its own, so a file that fails to load or holds too many events leaves
  // the calendar untouched.
  Engine::TourRecord season;
  if (!Engine::LoadTourRecord(EventFilePath(name).c_str(), season)) return false;
  if (record->events.size() + season.events.size() > static_cast<std::size_t>(Engine::TourRecord::kMaxEvents))
    return false;
  const int lastYear = GetYearOfLastEvent();
  // With a last year of 2003 and a file starting in 2001 the shift is 2003 + 1 - 2001 = 3, so 2001
  // becomes 2004 and 2002 becomes 2005. A file without dated events gives a meaningless shift, but
  // the loop then applies it to nothing.
  const int shift = lastYear == 0 ? 0 : lastYear + 1 - EventYear(&season, false);
  for (Engine::TourEvent& event : season.events) {
    if (event.month != 0) event.year = std::clamp(event.year + shift, 1, 9999);
    // The shift can take the 29th of February into a common year; the event then keeps its month
    // but loses its day, unlike in SetAllEventsToYear, which moves it to the last day of the
    // month.
    if (event.day > Engine::DaysInMonth(event.month, event.year)) event.day = 0;
    if (!tourRules) event.eligibilityRule = 0;
    // Moving empties the event in season, which is discarded on return.
    record->events.push_back(std::move(event));
  }
  record->AdvanceCurrentEvent();
  return true;
}

const char* CareerCommand::LevelEventFile(int tourLevel) {
  switch (tourLevel) {
    case 1: return "Professional";
    case 2: return "Tour";
    case 3:
    case 4: return "Champion";
    default: return "Amateur";
  }
}

std::string CareerCommand::EventFilePath(const char* name) {
  return Engine::InstallPath((std::string("Data\\Career\\") + name + ".trn").c_str());
}

bool CareerCommand::PlayerResultsFinishedRound(int round) {
  Engine::TourEvent* event = Event();
  const Engine::TourEntry* entry = event ? event->FindEntry(mPlayer.c_str()) : nullptr;
  return entry && entry->PlayedRound(round, event->currentRound);
}

// The event's rule is tested only for a golfer who has no entry yet; a listed golfer goes straight
// to Eligibility(). Rule 0, which AddEventsFromFile sets when tourRules is false, passes both
// tests.
int CareerCommand::GetPlayerEligibility(const char* name, bool tourPlayer) {
  Engine::TourEvent* event = Event();
  if (!event) return 0;
  if (!event->FindEntry(name)) {
    if (event->eligibilityRule == kInvitedOnly) return Engine::TourEntry::kNotEligible;
    // Year 0 and kAllEvents let a top-10 place in any completed event of the calendar qualify,
    // whatever its year and finals included.
    if (event->eligibilityRule == kQualifiersOnly && GetNumTopXFinishes(name, 10, 0, kAllEvents) == 0)
      return Engine::TourEntry::kNotEligible;
  }
  return Eligibility(name, tourPlayer);
}

int CareerCommand::RoundRulesNumHoles() {
  const Engine::TourEvent* event = Event();
  return event ? event->holes : 0;
}

const char* CareerCommand::RoundCourseName() {
  const Engine::TourEvent* event = Event();
  return event ? event->course.c_str() : "";
}

int CareerCommand::RoundUIEligibilitySelection() {
  const Engine::TourEvent* event = Event();
  return event ? event->eligibilityRule : 0;
}

int CareerCommand::RoundUICutSelection() {
  const Engine::TourEvent* event = Event();
  return event ? event->cutRule : 0;
}

bool CareerCommand::RoundUseD18Course() {
  const Engine::TourEvent* event = Event();
  return event && event->ruvuz18;
}

void CareerCommand::RoundUseD18Course(bool use) {
  if (Engine::TourEvent* event = Event()) event->ruvuz18 = use;
}

void CareerCommand::RoundCourseName(const char* name) {
  if (Engine::TourEvent* event = Event()) event->course = name ? name : "";
}

GUID CareerCommand::RoundCourseGUID() {
  const Engine::TourEvent* event = Event();
  return event ? CGUIDUtils::GUIDFromString(event->courseGuid.c_str()) : GUID{};
}

void CareerCommand::RoundCourseGUID(const GUID& guid) {
  if (Engine::TourEvent* event = Event()) event->courseGuid = CGUIDUtils::StringFromGUID(guid);
}

const char* CareerCommand::EventOpponents() {
  const Engine::TourEvent* event = Event();
  return event ? event->opponents.c_str() : "";
}

void CareerCommand::EventOpponents(const char* opponents) {
  if (Engine::TourEvent* event = Event()) event->opponents = opponents ? opponents : "";
}

int CareerCommand::GetNumTopXFinishes(const char* name, int x, int year, int eventType) {
  Engine::TourRecord* record = Record();
  if (!record || !name) return 0;
  int count = 0;
  for (Engine::TourEvent& event : record->events) {
    // Any eventType other than kTourEvents counts the end-of-level events too.
    if (!event.completed || (year != 0 && event.year != year) || (eventType == kTourEvents && event.endOfLevel))
      continue;
    const Engine::TourEntry* entry = event.FindEntry(name);
    // With x = 10, places 3, 11 and 0 count as one finish: 11 is too low and 0 is no place.
    if (entry && entry->position >= 1 && entry->position <= x) ++count;
  }
  return count;
}
