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
//                          and, once a round of it was recorded, Strokes<m> = the
//                          strokes of each round played (0 for a round missed);
//                          a career calendar's events also Month, Day, Year,
//                          EntranceFee, Major, EndOfLevel, Entered, Format,
//                          Course, Holes, Ruvuz18 (each optional); any event
//                          also CourseGUID, GreenSpeed, RoughLength, WindFactor,
//                          Weather, TimeOfDay, Sky, PinDifficulty, Gimmie,
//                          Mulligans, RulesOfPlay, Sponsor
//                          (each optional)
//
// Every value is checked when the file is read; a file that fails is refused
// whole with its reason on stderr. It is written to a temporary file and
// renamed over the old one.
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A golfer's entry in an event.
struct TourEntry {
  // The kernel's ELIGIBILITY; kEligible keeps the golfer in the field.
  static constexpr int kWithdrawn = 1;
  static constexpr int kMissedCut = 2;
  static constexpr int kNotEligible = 3;
  static constexpr int kEligible = 4;
  static constexpr int kHighestEligibility = 4;

  TourEntry() = default;
  // An entry as its file line gives it; no round's strokes yet.
  TourEntry(int eligibility, int position, int money, int score, std::string name)
      : eligibility(eligibility), position(position), money(money), score(score), name(std::move(name)) {}

  int eligibility = kEligible;
  int position = 0;  // finishing place, 0 while not ranked
  int money = 0;
  int score = 0;  // strokes relative to par over the rounds played
  std::string name;
  // The strokes of each round recorded, from the first (0: not played).
  // Empty in files written before rounds kept their strokes.
  std::vector<int> strokes;

  // The golfer played round `round` (from 1) of an event that has played
  // `roundsPlayed` rounds; without strokes, every round played counts.
  bool PlayedRound(int round, int roundsPlayed) const;
  // Rounds counted as played.
  int RoundsPlayed(int roundsPlayed) const;
};

struct TourEvent {
  static constexpr int kMaxRounds = 4;
  static constexpr int kMaxEntries = 512;
  std::string name;
  // What a scenario asks of the player, shown during its round; may be empty.
  std::string description;
  int rounds = 1;
  int currentRound = 0;  // rounds finished so far
  static constexpr int kMostCareerTypeOfPlay = 17;
  int typeOfPlay = 1;  // the kernel's career kind of play
  bool completed = false;
  bool aborted = false;
  bool suddenDeath = false;
  // The computer group the event is played against; empty: none.
  std::string opponents;
  // Which of the kernel's rules decide who may enter and who is cut (0 to
  // kMostRules). Eligibility rule kTourMembersOnly keeps golfers who are not
  // tour players out unless the event lists them. Cut rule 0 keeps the whole
  // field; rules 1 to 3 keep the leading kCutPercent of it, and ties, after
  // the cut round.
  static constexpr int kMostRules = 3;
  static constexpr int kCutPercent[kMostRules + 1] = {100, 70, 50, 30};
  static constexpr int kTourMembersOnly = 1;
  int eligibilityRule = 0;
  int cutRule = 0;
  std::vector<int> prizes;  // by place, from first
  std::vector<TourEntry> entries;
  // The career calendar's date: month 0 has none, day 0 waits for the
  // calendar to give it one.
  int month = 0;
  int day = 0;
  int year = 0;
  int entranceFee = 0;
  bool major = false;
  // The tour level's final, open only to golfers who qualify for it.
  bool endOfLevel = false;
  // The career golfer entered it (its fee is paid); with the record's
  // current event, it is the event in progress until finished or given up.
  bool entered = false;
  int format = 0;      // the kernel's CARTOURNAMENTFORMAT
  std::string course;  // the course of its rounds, by name
  static constexpr int kMostHoleSelections = 7;
  int holes = 0;           // the kernel's hole selection (0 every hole)
  bool ruvuz18 = false;    // the rounds ask for a Ruvuz 18 course
  std::string courseGuid;  // the course of its rounds by GUID text; empty: by name
  // The conditions and rules of its rounds as the game settings number them
  // (the ranges of a world tour's scenarios); -1 for weather, time of day and
  // sky leaves them to the draw at the start.
  int greenSpeed = 0;
  int roughLength = 0;
  int windFactor = 0;
  int weather = -1;
  int timeOfDay = -1;
  int sky = -1;
  int pinDifficulty = 0;
  static constexpr int kMostGimmie = 10000;
  int gimmieDistance = 0;  // 0 none
  int mulligans = 0;       // a round
  static constexpr int kMostRulesOfPlay = 0xFFFF;
  int rulesOfPlay = 0;  // the kernel's rules-of-play bits
  // The sponsor of the event (FE_CrAP_GetSponsorName's ids).
  static constexpr int kNoSponsor = 12;
  static constexpr int kMostSponsor = 22;
  int sponsor = kNoSponsor;

  // The prizes of every place together.
  int Purse() const;
  // The holes each of its rounds plays, by its hole selection and kind of play; the selection of
  // every hole plays the course's (courseHoles, 18 when not known).
  int HolesARound(int courseHoles) const;

  // Every round was played.
  bool AllRoundsPlayed() const { return currentRound >= rounds; }
  // The round after which the field is cut: the middle one (rounds div 2);
  // 0 for an event of one round, which has no cut.
  int CutRound() const { return rounds / 2; }
  // The cut rule applied to the field as it stands: golfers of the field
  // behind the last place it keeps miss the cut (kMissedCut). Answers how
  // many did.
  int ApplyCut();
  TourEntry* FindEntry(const char* golfer);
  const TourEntry* FindEntry(const char* golfer) const;
  // Another golfer in the field shares the entry's place.
  bool SharesPlace(const TourEntry& entry) const;
  // Places by score, lowest first, tied golfers sharing a place and, equally,
  // the prizes of the places they fill; the leaders' tie for first is a
  // sudden death.
  void RankEntries();
  // The golfers given are tied on place `place` (from 1) and share, equally, the prizes of the
  // places they fill from it.
  void ShareTiedPlace(const std::vector<TourEntry*>& tied, int place);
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
// The record of a file's text; false, `out` unchanged, with the reason for
// a text that fails any check. The path is kept.
bool DecodeTourRecord(const std::string& text, TourRecord& out, std::string& reason);
// The file's text of a record; false for a text value a file cannot hold.
bool EncodeTourRecord(const TourRecord& record, std::string& text);
// Writes the record to its path; false, the old file kept, on failure.
bool SaveTourRecord(const TourRecord& record);

}  // namespace Engine
