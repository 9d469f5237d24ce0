#pragma once
// The kernel's record of a career calendar, a world tour or a season: its
// events (a world tour's scenarios, a season's tournaments), the round each
// stands at and the results of the golfers entered. It lives in a readable
// file named by the settings' tour file name (a name without a folder lies in
// the user data folder):
//
//   [Tour]                 Valid, CurrentEvent, SavedMidRound, UserQuitting, Events
//   [Event<n>]             Name, Rounds, CurrentRound, TypeOfPlay, Completed,
//                          Aborted, SuddenDeath, Prizes (money by place, commas),
//                          Opponents, EligibilityRule, CutRule (optional),
//                          Players, then Player<m> = eligibility,position,money,score,name
//
// Every value is checked when the file is read; a file that fails is refused
// whole with its reason on stderr. It is written to a temporary file and
// renamed over the old one.
// Least form: holds what the round's bookkeeping and the pairing ask of it;
// lacks the calendar's dates, sponsors, fees, conditions, statistics and the
// rest of the kernel's career, world-tour and season rules.
#include <string>
#include <vector>

namespace Engine {

// A golfer's entry in an event.
struct TourEntry {
  // The kernel's ELIGIBILITY; kEligible keeps the golfer in the field.
  static constexpr int kNotEligible = 3;
  static constexpr int kEligible = 4;
  static constexpr int kHighestEligibility = 4;
  int eligibility = kEligible;
  int position = 0;  // finishing place, 0 while not ranked
  int money = 0;
  int score = 0;     // strokes relative to par over the rounds played
  std::string name;
};

struct TourEvent {
  static constexpr int kMaxRounds = 4;
  static constexpr int kMaxEntries = 512;
  std::string name;
  // What a scenario asks of the player, shown during its round; may be empty.
  std::string description;
  int rounds = 1;
  int currentRound = 0;  // rounds finished so far
  int typeOfPlay = 1;    // the kernel's career kind of play
  bool completed = false;
  bool aborted = false;
  bool suddenDeath = false;
  // The computer group the event is played against; empty: none.
  std::string opponents;
  // Which of the kernel's rules decide who may enter and who is cut (0 to
  // kMostRules). Eligibility rule kTourMembersOnly keeps golfers who are not
  // tour players out unless the event lists them.
  static constexpr int kMostRules = 3;
  static constexpr int kTourMembersOnly = 1;
  int eligibilityRule = 0;
  int cutRule = 0;
  std::vector<int> prizes;  // by place, from first
  std::vector<TourEntry> entries;

  // Every round was played.
  bool AllRoundsPlayed() const { return currentRound >= rounds; }
  TourEntry* FindEntry(const char* golfer);
  // Places by score, lowest first, tied golfers sharing a place, with the
  // prize of each place; the leaders' tie for first is a sudden death.
  void RankEntries();
};

struct TourRecord {
  static constexpr int kMaxEvents = 256;
  bool valid = true;
  int currentEvent = 0;
  bool savedMidRound = false;
  bool userQuitting = false;
  // A round of the current event has begun in the kernel and is not finished;
  // not kept in the file (a round left midway is kept as savedMidRound).
  bool roundInProgress = false;
  std::vector<TourEvent> events;
  // The file it was read from, where it is saved back.
  std::string path;

  TourEvent* FindEvent(int index);
  // Every event was played or given up.
  bool IsCompleted() const;
  // The first event not yet completed becomes current (past the last: done).
  void AdvanceCurrentEvent();
};

// The program path of a tour file name: a name without a root of its own
// lies in the user data folder.
std::string TourFilePath(const std::string& name);
// Reads the record at a program path. A file that is missing or fails any
// check answers false with the reason on stderr and leaves `out` unchanged.
bool LoadTourRecord(const char* path, TourRecord& out);
// Writes the record to its path; false, the old file kept, on failure.
bool SaveTourRecord(const TourRecord& record);

}  // namespace Engine
