/*
 * Keeps one snapshot of a career round's entry in a process-wide slot, so that the entry can be
 * reversed. Begin fills the slot before the calendar changes, Confirm and Forget empty it, and
 * Undo uses it up to restore the calendar file, then the golfer.
 */
#include "career/CareerEntry.h"

#include <optional>
#include <string>

#include "Utils/HostFiles.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace CareerEntry {

namespace {

struct Entry {
  std::string golfer;
  int day = 0;
  int month = 0;
  int year = 0;
  int fee = 0;
  std::string calendarPath;
  std::string calendar;
  std::string tourName;
};

std::optional<Entry>& Kept() {
  static std::optional<Entry> entry;
  return entry;
}

// The golfer is found again by name, since the snapshot holds no pointer to the player.
CareerPlayer* SelectedGolfer(CGameSettings& settings, const std::string& name) {
  const PlayerRefArray* selected = settings.GetSelectedPlayers();
  for (int i = 0; selected && i < selected->GetSize(); ++i) {
    CPlayer* player = (*selected)[i] ? (*selected)[i]->GetPlayer() : nullptr;
    if (player && player->IsCareerPlayer() && name == player->GetName()) return dynamic_cast<CareerPlayer*>(player);
  }
  return nullptr;
}

}  // namespace

bool Begin(const CareerPlayer& golfer, const char* calendarPath, const char* tourName, int fee) {
  // Cleared first, so a failed read leaves no older entry that a later Undo could apply.
  Kept().reset();
  Entry entry;
  if (Utils::ReadWholeFile(calendarPath, entry.calendar) != ERROR_SUCCESS) return false;
  entry.golfer = golfer.GetName();
  golfer.GetCurrentDate(entry.day, entry.month, entry.year);
  entry.fee = fee;
  entry.calendarPath = calendarPath;
  entry.tourName = tourName;
  Kept() = std::move(entry);
  return true;
}

void Confirm() { Kept().reset(); }

UndoResult Undo(CGameSettings& settings) {
  if (!Kept() || settings.UserMode() != USERMODE_CAREER || Kept()->tourName != settings.TourName())
    return UndoResult::kNone;
  // Moving the value out leaves the optional engaged, so the reset is still needed. The slot is
  // thus empty whatever the write does, and a second Undo answers kNone.
  const Entry entry = std::move(*Kept());
  Kept().reset();
  // A calendar still showing the entry with the fee given back would let the golfer play for nothing.
  if (Utils::WriteWholeFileAtomically(entry.calendarPath.c_str(), entry.calendar) != ERROR_SUCCESS)
    return UndoResult::kNotWritten;
  if (CareerPlayer* golfer = SelectedGolfer(settings, entry.golfer)) {
    golfer->SetCurrentDate(entry.day, entry.month, entry.year);
    if (entry.fee > 0) golfer->DepositMoney(entry.fee);
    PlayerReference::SavePlayer(golfer);
  }
  return UndoResult::kUndone;
}

void Forget() { Kept().reset(); }

}  // namespace CareerEntry
