#pragma once
// The calendar's last entry into a career round, kept until the round is
// under way. Entering pays the fee, moves the career's date and makes the
// event the one in progress before the round has loaded; a round that never
// starts undoes all of that, so it costs the golfer nothing and the event
// can still be entered.
class CareerPlayer;
class CGameSettings;

namespace CareerEntry {

// Before the calendar changes anything for the round: the golfer's date, the
// fee about to be taken and the calendar file as it stands; tourName is the
// name the round's settings will carry. False (nothing kept) when the
// calendar file cannot be read.
bool Begin(const CareerPlayer& golfer, const char* calendarPath, const char* tourName, int fee);
// The round is under way: the entry stands.
void Confirm();
enum class UndoResult {
  kNone,        // no entry of this round (an entry of another round is left alone)
  kUndone,      // calendar, fee and date are back as they were
  kNotWritten,  // the calendar could not be put back: the entry stands, fee and date too
};
// The career round of these settings never started: the calendar file is put
// back, then the fee returned and the date set back on the golfer of that name
// among the settings' selected players, who is saved. The entry is gone afterwards.
UndoResult Undo(CGameSettings& settings);
// Forgets any entry (a new process state).
void Forget();

}  // namespace CareerEntry
