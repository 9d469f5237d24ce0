#include "model/Commands/TourCommand.h"

#include "Engine/KernelState.h"
#include "Engine/TourRules.h"
#include "model/Commands/MidRoundGame.h"
#include "model/GameSettings.h"

TourCommand::TourCommand(Slot slot, int record) : mSlot(slot), mRecordId(record) {}

TourCommand::TourCommand(CGolfKernel* kernel, Slot slot) : CGolfCommand(kernel), mSlot(slot), mRecordId(0) {}

Engine::KernelState* TourCommand::State() { return Engine::StateOf(mKernel); }

Engine::TourRecord* TourCommand::Record() {
  Engine::KernelState* state = State();
  if (!state || mRecordId != 0) return nullptr;
  std::optional<Engine::TourRecord>& record = state->*mSlot;
  return record ? &*record : nullptr;
}

Engine::TourEvent* TourCommand::Event() {
  Engine::TourRecord* record = Record();
  if (!record) return nullptr;
  return record->FindEvent(mEventId >= 0 ? mEventId : record->currentEvent);
}

void TourCommand::RemoveAll() {
  if (Engine::KernelState* state = State()) (state->*mSlot).reset();
  mEventId = -1;
}

bool TourCommand::LoadFromFile(const char* path) {
  Engine::KernelState* state = State();
  if (!state) return false;
  (state->*mSlot).reset();
  mEventId = -1;
  Engine::TourRecord record;
  if (!Engine::LoadTourRecord(path, record)) return false;
  state->*mSlot = std::move(record);
  return true;
}

bool TourCommand::SaveToFile() {
  const Engine::TourRecord* record = Record();
  return record && Engine::SaveTourRecord(*record);
}

bool TourCommand::Select(int record) {
  Engine::KernelState* state = State();
  if (!state || record != 0 || !(state->*mSlot)) return false;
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
  if (!record) return false;
  const bool gameSaved = MidRoundGame::Keep(State()->gameSettings, record->savedMidRound, MidRoundGamePath(*record));
  return Engine::SaveTourRecord(*record) && gameSaved;
}

std::string TourCommand::MidRoundGamePath(const Engine::TourRecord& record) {
  return Engine::TourFilePath(record.path) + ".tsg";
}

bool TourCommand::LoadMidRound() {
  Engine::TourRecord* record = Record();
  return record && MidRoundGame::Resume(State()->gameSettings, record->savedMidRound, MidRoundGamePath(*record));
}

bool TourCommand::MidRoundSaveRequest(bool keep, bool dropGame) {
  Engine::TourRecord* record = Record();
  if (!record) return false;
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
  return record && SelectEvent(record->currentEvent);
}

int TourCommand::NumEvents() {
  const Engine::TourRecord* record = Record();
  return record ? static_cast<int>(record->events.size()) : 0;
}

void TourCommand::SelectPlayer(const char* name) { mPlayer = name ? name : ""; }

int TourCommand::PlayerResultsPosition() {
  Engine::TourEvent* event = Event();
  const Engine::TourEntry* entry = event ? event->FindEntry(mPlayer.c_str()) : nullptr;
  return entry ? entry->position : 0;
}

int TourCommand::PlayerResultsMoney() {
  Engine::TourEvent* event = Event();
  const Engine::TourEntry* entry = event ? event->FindEntry(mPlayer.c_str()) : nullptr;
  return entry ? entry->money : 0;
}

int TourCommand::Eligibility(const char* name, bool tourPlayer) {
  Engine::TourEvent* event = Event();
  if (!event) return 0;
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
  Record()->savedMidRound = false;
  Record()->roundInProgress = false;
  return true;
}

bool TourCommand::IsRoundCompleted() {
  Engine::KernelState* state = State();
  return state && Record() && Engine::SessionRoundsOver(*state);
}

bool TourCommand::IsEventCompleted() {
  const Engine::TourEvent* event = Event();
  return event && (event->completed || event->AllRoundsPlayed());
}

bool TourCommand::IsTournamentInSuddenDeath() {
  const Engine::TourEvent* event = Event();
  return event && event->suddenDeath;
}

bool TourCommand::EventFinish() {
  Engine::TourRecord* record = Record();
  Engine::TourEvent* event = Event();
  if (!event || !event->AllRoundsPlayed() || event->completed) return false;
  Engine::PayPrizes(*State(), *event);
  event->completed = true;
  record->AdvanceCurrentEvent();
  return true;
}
