/*
 * Answers questions about one tour record, and moves its rounds and events along, by looking up
 * the selection afresh on each call. RecordSlot() picks the kernel's slot or the command's own,
 * Record() opens it, Event() finds the event in it and SelectedEntry() the golfer's entry. The
 * command keeps numbers and a name instead of pointers, so a record replaced through another
 * command leaves nothing dangling here. A round ends in RoundFinish, and after the last one
 * EventFinish pays and advances the calendar. Neither calls SaveToFile, while DecideSuddenDeath
 * and SimulateSuddenDeath do once there is a winner.
 */
#include "model/Commands/TourCommand.h"

#include <algorithm>

#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Engine/TourRules.h"
#include "Engine/TourStats.h"
#include "Utils/GuidText.h"
#include "model/Commands/MidRoundGame.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/settings/GameSettings.h"

TourCommand::TourCommand(Slot slot, int record) : mSlot(slot), mRecordId(record) {}

TourCommand::TourCommand(CGolfKernel* kernel, Slot slot) : CGolfCommand(kernel), mSlot(slot), mRecordId(0) {}

// The null slot is never followed, since RecordSlot() tests mOwnsRecord first. The record is held
// by a shared pointer, so a copy of the command works on the same record.
TourCommand::TourCommand(OwnRecord)
    : mSlot(nullptr),
      mRecordId(0),
      mOwnsRecord(true),
      mOwnRecord(std::make_shared<std::optional<Engine::TourRecord>>()) {}

Engine::KernelState* TourCommand::State() { return Engine::StateOf(mKernel); }

std::optional<Engine::TourRecord>* TourCommand::RecordSlot() {
  if (mOwnsRecord) return mOwnRecord.get();
  Engine::KernelState* state = State();
  // A slot that exists may still be empty. Record() answers null for both cases, and callers that
  // fill or clear the slot use this method instead.
  return state ? &(state->*mSlot) : nullptr;
}

Engine::TourRecord* TourCommand::Record() {
  std::optional<Engine::TourRecord>* slot = RecordSlot();
  // A command built with a record number other than 0 sees no record until Select(0) succeeds.
  if (!slot || mRecordId != 0) return nullptr;
  return *slot ? &**slot : nullptr;
}

Engine::TourEvent* TourCommand::Event() {
  Engine::TourRecord* record = Record();
  if (!record) return nullptr;
  // With no event selected (-1) the command follows the record, so it moves on by itself when the
  // calendar advances.
  return record->FindEvent(mEventId >= 0 ? mEventId : record->currentEvent);
}

void TourCommand::RemoveAll() {
  if (std::optional<Engine::TourRecord>* slot = RecordSlot()) slot->reset();
  // Event numbers belong to the record that went; the golfer's name is kept.
  mEventId = -1;
}

bool TourCommand::LoadFromFile(const char* path) {
  std::optional<Engine::TourRecord>* slot = RecordSlot();
  if (!slot) return false;
  // Emptied before the file is read, so a failed load leaves no record instead of the previous
  // one. Reading into a local record keeps a half-read one out of the slot.
  slot->reset();
  mEventId = -1;
  Engine::TourRecord record;
  if (!Engine::LoadTourRecord(path, record)) return false;
  *slot = std::move(record);
  return true;
}

bool TourCommand::SaveToFile() {
  const Engine::TourRecord* record = Record();
  return record && Engine::SaveTourRecord(*record);
}

bool TourCommand::SaveCopyTo(const char* path) {
  const Engine::TourRecord* record = Record();
  if (!record || !path || !*path) return false;
  // The new path is set on a copy, so later saves of the loaded record still go to its own file.
  Engine::TourRecord copy = *record;
  copy.path = path;
  // A golfer whose career files were never made has no folder for them yet.
  const std::string full = Engine::TourFilePath(copy.path);
  // "Tours\Ann\a.dat" gives the folder "Tours\Ann". A name without a separator, or with only a
  // leading one, needs no folder.
  const std::size_t slash = full.find_last_of("\\/");
  if (slash != std::string::npos && slash > 0) Engine::MakeFolders(full.substr(0, slash));
  return Engine::SaveTourRecord(copy);
}

bool TourCommand::Select(int record) {
  std::optional<Engine::TourRecord>* slot = RecordSlot();
  if (!slot || record != 0 || !*slot) return false;
  mRecordId = record;
  return true;
}

bool TourCommand::IsValid() {
  const Engine::TourRecord* record = Record();
  return record && record->valid;
}

bool TourCommand::IsSavedMidRound() {
  const Engine::TourRecord* record = Record();
  return record && record->savedMidRound;
}

bool TourCommand::SaveMidRound() {
  Engine::TourRecord* record = Record();
  // A record of its own may have no kernel whose game it keeps.
  if (!record || !State()) return false;
  // Runs before the record is saved because it is handed the record's mid-round flag, which that
  // save writes.
  const bool gameSaved = MidRoundGame::Keep(State()->gameSettings, record->savedMidRound, MidRoundGamePath(*record));
  // The record's save stands first in the condition, so it is carried out even when the game could
  // not be saved.
  return Engine::SaveTourRecord(*record) && gameSaved;
}

std::string TourCommand::MidRoundGamePath(const Engine::TourRecord& record) {
  // The ending is added to the whole name, not exchanged: "a.dat" becomes "a.dat.tsg".
  return Engine::TourFilePath(record.path) + ".tsg";
}

bool TourCommand::LoadMidRound() {
  Engine::TourRecord* record = Record();
  // The record itself is not written here, so its file changes only with the next save.
  return record && State() &&
         MidRoundGame::Resume(State()->gameSettings, record->savedMidRound, MidRoundGamePath(*record));
}

bool TourCommand::MidRoundSaveRequest(bool keep, bool dropGame) {
  Engine::TourRecord* record = Record();
  if (!record) return false;
  // Works without a kernel, as only the flag and the saved game's path are needed. Saving the
  // record is left to the caller.
  MidRoundGame::Request(record->savedMidRound, keep, dropGame, MidRoundGamePath(*record));
  return true;
}

bool TourCommand::SelectEvent(int event) {
  Engine::TourRecord* record = Record();
  if (!record || !record->FindEvent(event)) return false;
  mEventId = event;
  return true;
}

bool TourCommand::SelectCurrentEvent() {
  const Engine::TourRecord* record = Record();
  // This pins the event's number: after the calendar advances the command stays on this event,
  // unlike one with nothing selected.
  return record && SelectEvent(record->currentEvent);
}

int TourCommand::NumEvents() {
  const Engine::TourRecord* record = Record();
  return record ? static_cast<int>(record->events.size()) : 0;
}

// The name is not checked against the record. An unknown one is kept, and GetPlayerId() then
// answers -1.
void TourCommand::SelectPlayer(const char* name) { mPlayer = name ? name : ""; }

int TourCommand::NumPlayers() {
  const Engine::TourRecord* record = Record();
  return record ? static_cast<int>(Engine::TourPlayers(*record).size()) : 0;
}

void TourCommand::SelectPlayer(int index) {
  const Engine::TourRecord* record = Record();
  const std::vector<std::string> players = record ? Engine::TourPlayers(*record) : std::vector<std::string>{};
  // The index is turned into a name at once, so the selection stays with the golfer even if the
  // order of the list changes later.
  mPlayer = index >= 0 && static_cast<std::size_t>(index) < players.size() ? players[static_cast<std::size_t>(index)]
                                                                           : std::string();
}

int TourCommand::GetPlayerId() {
  const Engine::TourRecord* record = Record();
  if (!record || mPlayer.empty()) return -1;
  const std::vector<std::string> players = Engine::TourPlayers(*record);
  const auto found = std::find(players.begin(), players.end(), mPlayer);
  // The reverse of SelectPlayer(int): both count in the order of Engine::TourPlayers.
  return found == players.end() ? -1 : static_cast<int>(found - players.begin());
}

float TourCommand::PlayerStats(int stat) {
  const Engine::TourRecord* record = Record();
  return record && !mPlayer.empty() ? Engine::TourPlayerStat(*record, mPlayer, stat) : 0.0f;
}

int TourCommand::PlayerStatsRanking(int stat) {
  const Engine::TourRecord* record = Record();
  // 0 stands for no ranking, when there is no record or no golfer selected.
  return record && !mPlayer.empty() ? Engine::TourPlayerStatRanking(*record, mPlayer, stat) : 0;
}

int TourCommand::PlayerStatsEvents(bool completedOnly) {
  const Engine::TourRecord* record = Record();
  return record && !mPlayer.empty() ? Engine::TourPlayerEvents(*record, mPlayer, completedOnly) : 0;
}

int TourCommand::PlayerStatsMoneyEarnings() {
  // Prize money of a season stays far below the int range; the sum saturates.
  const float money = PlayerStats(Engine::kStatMoney);
  // As a float the limit is 2147483648, one more than the largest int. The next float below it is
  // 2147483520, which still converts, so everything from the limit up is cut off before the cast.
  return money >= 2147483647.0f ? 2147483647 : static_cast<int>(money);
}

// The entry lies inside the event, so the pointer must not be kept across a reload or a change of
// the entries.
const Engine::TourEntry* TourCommand::SelectedEntry() {
  const Engine::TourEvent* event = Event();
  return event ? event->FindEntry(mPlayer.c_str()) : nullptr;
}

bool TourCommand::PlayerResultsTie() {
  const Engine::TourEntry* entry = SelectedEntry();
  // An entry was found, so Event() cannot be null here.
  return entry && Event()->SharesPlace(*entry);
}

int TourCommand::PlayerResultsStrokes(int round) {
  const Engine::TourEntry* entry = SelectedEntry();
  // With strokes stored for two rounds, 0 and 1 are answered and 2 gives 0.
  if (!entry || round < 0 || static_cast<std::size_t>(round) >= entry->strokes.size()) return 0;
  return entry->strokes[static_cast<std::size_t>(round)];
}

int TourCommand::PlayerResultsScore() {
  const Engine::TourEntry* entry = SelectedEntry();
  return entry ? entry->score : 0;
}

int TourCommand::PlayerResultsPosition() {
  const Engine::TourEntry* entry = SelectedEntry();
  return entry ? entry->position : 0;
}

int TourCommand::PlayerResultsMoney() {
  const Engine::TourEntry* entry = SelectedEntry();
  return entry ? entry->money : 0;
}

int TourCommand::Eligibility(const char* name, bool tourPlayer) {
  Engine::TourEvent* event = Event();
  if (!event) return 0;
  // Only a golfer who is neither a tour player nor entered is turned away here; one already
  // entered goes on to the general rule below.
  if (!tourPlayer && event->eligibilityRule == Engine::TourEvent::kTourMembersOnly && !event->FindEntry(name))
    return Engine::TourEntry::kNotEligible;
  return Engine::EntryEligibility(*event, name);
}

int TourCommand::SetPlayerScores() {
  Engine::TourEvent* event = Event();
  Engine::KernelState* state = State();
  return event && state ? Engine::CarryScores(*state, *event) : 0;
}

bool TourCommand::IsValidRound() {
  const Engine::TourEvent* event = Event();
  // A given-up event with rounds left is false here and in IsEventCompleted() as well, so the two
  // are not opposites.
  return event && !event->completed && !event->aborted && !event->AllRoundsPlayed();
}

int TourCommand::EventCurrentRound() {
  const Engine::TourEvent* event = Event();
  return event ? event->currentRound : 0;
}

bool TourCommand::RoundFinish() {
  Engine::KernelState* state = State();
  Engine::TourEvent* event = Event();
  if (!state || !event || event->AllRoundsPlayed()) return false;
  Engine::RecordRound(*state, *event);
  // The flags are cleared once the round is recorded, so that a finished round is not offered for
  // resuming. Record() is not null, since the event came from it.
  Record()->savedMidRound = false;
  Record()->roundInProgress = false;
  return true;
}

bool TourCommand::IsRoundCompleted() {
  Engine::KernelState* state = State();
  // The answer comes from the kernel's session, not from the selected event; the record only has
  // to be loaded.
  return state && Record() && Engine::SessionRoundsOver(*state);
}

bool TourCommand::IsEventCompleted() {
  const Engine::TourEvent* event = Event();
  return event && (event->completed || event->AllRoundsPlayed());
}

int TourCommand::EventPrizesPurse() {
  const Engine::TourEvent* event = Event();
  return event ? event->Purse() : 0;
}

int TourCommand::EventRoundHoles() {
  const Engine::TourEvent* event = Event();
  if (!event) return 0;
  int courseHoles = 0;
  // A null GUID or a course the catalogue lacks leaves the count at 0, and HolesARound settles the
  // number from that.
  const GUID course = RoundCourseGUID();
  if (Engine::KernelState* state = State(); state && course != GUID{})
    if (const CourseInfoC* info = state->courseManager.GetCourseInfo(course))
      courseHoles = state->courseManager.CountHoles(*info);
  return event->HolesARound(courseHoles);
}

bool TourCommand::IsTournamentInSuddenDeath() {
  const Engine::TourEvent* event = Event();
  return event && event->suddenDeath;
}

bool TourCommand::DecideSuddenDeath(const std::vector<std::string>& winners) {
  Engine::TourEvent* event = Event();
  // The record is saved only when the decision was taken. If that save fails the answer is false,
  // though the event in memory is already decided.
  return event && Engine::DecideSuddenDeath(*event, winners) && SaveToFile();
}

std::vector<std::string> TourCommand::SuddenDeathLeaders() {
  const Engine::TourEvent* event = Event();
  return event ? Engine::SuddenDeathLeaders(*event) : std::vector<std::string>{};
}

std::vector<std::string> TourCommand::SimulateSuddenDeath(const std::vector<std::vector<std::string>>& sides) {
  Engine::TourEvent* event = Event();
  if (!event) return {};
  std::vector<std::string> won = Engine::SimulateSuddenDeath(*event, sides);
  // Without a winning side nothing is written.
  if (!won.empty()) SaveToFile();
  return won;
}

std::vector<std::string> TourCommand::SettleUnfinishedPlayoffs() {
  Engine::TourRecord* record = Record();
  Engine::KernelState* state = State();
  std::vector<std::string> winners;
  if (!record || !state) return winners;
  for (Engine::TourEvent& event : record->events) {
    if (!Engine::AwaitsUnfinishedPlayoff(event)) continue;
    std::vector<std::vector<std::string>> sides;
    // Each leader plays alone: a tie of A and B becomes the sides {A} and {B}.
    for (const std::string& leader : Engine::SuddenDeathLeaders(event)) sides.push_back({leader});
    const std::vector<std::string> won = Engine::SimulateSuddenDeath(event, sides);
    // A tie that names no leader any more stands as it is shared.
    event.suddenDeath = false;
    Engine::PayPrizes(*state, event);
    event.completed = true;
    // An event without a winner still adds an empty name, so the answer has one entry for each
    // event settled, and its size tells whether anything changed.
    winners.push_back(won.empty() ? std::string() : won.front());
  }
  // The calendar moves once, after the loop, when all the waiting events are completed.
  if (!winners.empty()) record->AdvanceCurrentEvent();
  return winners;
}

bool TourCommand::EventFinish() {
  Engine::TourRecord* record = Record();
  Engine::TourEvent* event = Event();
  // The test for completed keeps the prizes from being paid twice: a second call for the same
  // event answers false.
  if (!event || !event->AllRoundsPlayed() || event->completed || !State()) return false;
  Engine::PayPrizes(*State(), *event);
  event->completed = true;
  // Comes after the event is marked completed, so that it no longer counts as one still to play.
  // With no event selected, Event() follows the calendar from here on, so results of the finished
  // event need it selected by number.
  record->AdvanceCurrentEvent();
  return true;
}

namespace {

// A value of the selected event, or the fallback without one.
template <class T>
T OfEvent(const Engine::TourEvent* event, T Engine::TourEvent::*field, T fallback) {
  // The pointer to member lets one helper serve all the conditions and the sponsor, each with its
  // own fallback.
  return event ? event->*field : fallback;
}

}  // namespace

int TourCommand::RoundConditionsGreenSpeed() { return OfEvent(Event(), &Engine::TourEvent::greenSpeed, 0); }
int TourCommand::RoundConditionsRoughLength() { return OfEvent(Event(), &Engine::TourEvent::roughLength, 0); }
int TourCommand::RoundConditionsWindFactor() { return OfEvent(Event(), &Engine::TourEvent::windFactor, 0); }
int TourCommand::RoundConditionsWeatherType() { return OfEvent(Event(), &Engine::TourEvent::weather, -1); }
int TourCommand::RoundConditionsTimeOfDay() { return OfEvent(Event(), &Engine::TourEvent::timeOfDay, -1); }
int TourCommand::RoundConditionsSkyType() { return OfEvent(Event(), &Engine::TourEvent::sky, -1); }
int TourCommand::RoundConditionsPinDifficulty() { return OfEvent(Event(), &Engine::TourEvent::pinDifficulty, 0); }
int TourCommand::RoundRulesGimmieDistance() { return OfEvent(Event(), &Engine::TourEvent::gimmieDistance, 0); }
int TourCommand::RoundRulesMulligans() { return OfEvent(Event(), &Engine::TourEvent::mulligans, 0); }
int TourCommand::RoundRulesOfPlay() { return OfEvent(Event(), &Engine::TourEvent::rulesOfPlay, 0); }

GUID TourCommand::RoundCourseGUID() {
  const Engine::TourEvent* event = Event();
  GUID guid{};
  if (!event) return guid;
  // The event's own GUID comes first; the name is looked up only when that text does not parse.
  if (Utils::ParseGuid(event->courseGuid.c_str(), guid)) return guid;
  Engine::KernelState* state = State();
  if (!state || event->course.empty()) return guid;
  state->courseManager.EnsureSearched();
  // The walk ends at the first index without a course. The first course of that name wins, and one
  // without a name is passed over.
  for (int index = 0; const CourseInfoC* info = state->courseManager.GetCourseInfo(index); ++index)
    if (info->GetName() && event->course == info->GetName()) return info->GetGuid();
  return guid;
}

const char* TourCommand::EventOpponents() {
  const Engine::TourEvent* event = Event();
  // The text belongs to the event, so the pointer lasts only while the record stays loaded and
  // unchanged.
  return event ? event->opponents.c_str() : "";
}

short TourCommand::EventSponsor() {
  return static_cast<short>(OfEvent(Event(), &Engine::TourEvent::sponsor, Engine::TourEvent::kNoSponsor));
}
