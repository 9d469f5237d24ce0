#pragma once
// The career: its calendar of events, their rounds and results. The kernel's
// career lives in the tour file the calendar names (TourCommand).
#include <string>

#include "Win32/WinTypes.h"
#include "model/Commands/TourCommand.h"

class CareerPlayer;

class CareerCommand : public TourCommand {
 public:
  CareerCommand();
  // On career `career` (0 is the loaded one).
  explicit CareerCommand(int career);
  // On the loaded record of that kernel.
  explicit CareerCommand(CGolfKernel* kernel);
  // On a record of its own, loaded with LoadFromFile: a tourney file read
  // for showing leaves the kernel's career as it is.
  explicit CareerCommand(OwnRecord own) : TourCommand(own) {}

  int GetCareerId() const { return mRecordId; }

  bool IsValidCareer() { return IsValid(); }
  // Every event was played or given up.
  bool IsCompleted();
  int EventSetPlayerScores() { return SetPlayerScores(); }
  // The selected event's round begins: the player is no longer leaving it.
  bool EventBegin();
  // The career kind of play of the selected event's rounds (0 without one).
  int RoundRulesTypeOfPlay();
  // The kind of play of the game setup for a career kind: the career numbers
  // its kinds as the setup does (1 to 13), and its four skills kinds 14 to 17
  // are all the skills competition (14); 0 for any other.
  static int ConvertCareerPlayType(int careerTypeOfPlay);
  // The player is leaving the round unfinished.
  bool UserIsQuitting();
  void UserIsQuitting(bool quitting);
  // The selected golfer (SelectPlayer) missed the selected event's cut.
  bool PlayerMissedCut();
  // The rest of the selected event is played for its field without a
  // session (the golfer the player follows is out of it); false when it had
  // no round left.
  bool EventPlayOutField();
  // The team wins the selected event's sudden death; the result is saved.
  bool EventSimulateSuddenDeath(CTeam* team);
  // Gives the event in progress (the record's current one, whatever event is
  // selected) up: marked aborted, with no round left to resume, the selected
  // golfer (SelectPlayer) withdrawn from it with no place and no prize, and
  // saved. False with none.
  bool EventAbort();
  bool IsAborted();
  // The calendar is saved, with its copy for the golfer's tour level (which the record book
  // reads), and then the golfer (none: the calendar alone). False when the calendar could not be
  // written.
  bool KeepWithGolfer(CareerPlayer* golfer);

  // The calendar. Events are numbered from 0 in the file's order; rounds of
  // an event from 1. Every query answers for the selected event.
  bool IsValidEvent();
  const char* EventName();
  const char* EventDescription();
  int EventDateMonth();
  int EventDateDay();
  // Gives the selected event its day (0 leaves it undated); false, nothing
  // changed, for a day not in its month.
  bool EventDateDay(int day);
  int EventDateYear();
  int EventNumRounds();
  // The id SelectRound takes for round `round` of the selected event; 0 for
  // a round it lacks.
  int EventRoundReference(int round);
  bool SelectRound(int roundId);
  int EventEntranceFee();
  // The career golfer entered the event, it is the current one and it is
  // neither finished nor given up.
  bool IsEventInProgress();
  bool IsEventAborted() { return IsAborted(); }
  bool IsEventMajor();
  // The sponsor id of no sponsor (the tour record's).
  static constexpr short kNoSponsor = 12;
  // What the golfer's sponsor pays on the selected golfer's result money for
  // the sponsor's items worn in the round: kSponsorItemPercent of the money
  // per item, for at most kMostSponsorItems items; 0 without money or items.
  static constexpr int kSponsorItemPercent = 5;
  static constexpr int kMostSponsorItems = 10;
  int GetSponsorBonus(int itemsUsed);
  bool IsEventEOLTourney();
  // The selected event becomes the current one and is entered.
  bool SetNewCurrentEvent();
  // The kernel's CARTOURNAMENTFORMAT of the selected event.
  void EventFormat(int format);
  // Every event moves into the year.
  void SetAllEventsToYear(int year);
  // The earliest and the latest year of the dated events; 0 without one.
  int GetYearOfFirstEvent();
  int GetYearOfLastEvent();
  // The level's season from the install folder's event file
  // (Data\Career\<name>.trn) follows the loaded events: its first year
  // becomes the year after the last event's (an empty calendar keeps the
  // file's years). tourRules false opens every added event to every golfer
  // (a golfer who beat every tour plays on without qualifying). False,
  // nothing added, when the file does not load or the calendar would hold
  // too many events.
  bool AddEventsFromFile(const char* name, bool tourRules);
  // The event file of a tour level: "Amateur", "Professional", "Tour",
  // "Champion" (levels 3 and 4), "Amateur" for any other.
  static const char* LevelEventFile(int tourLevel);
  // The install folder's program path of an event file.
  static std::string EventFilePath(const char* name);
  // The selected golfer (SelectPlayer) finished the round of the selected event.
  bool PlayerResultsFinishedRound(int round);
  // The golfer's standing in the selected event: a listed golfer's stored
  // one; else by the event's rule, an invited field refuses it (3) and one
  // for qualifiers asks a top-10 finish in a finished event.
  int GetPlayerEligibility(const char* name, bool tourPlayer);
  // Rounds of the selected round's rules; the calendar keeps one set for
  // every round of an event.
  int RoundRulesNumHoles();
  const char* RoundCourseName();
  int RoundUIEligibilitySelection();
  int RoundUICutSelection();
  bool RoundUseD18Course();
  void RoundUseD18Course(bool use);
  void RoundCourseName(const char* name);
  // The GUID the calendar stores for the rounds' course, all zero without one
  // (a career round given by name is found by name when it starts).
  GUID RoundCourseGUID();
  void RoundCourseGUID(const GUID& guid);
  // The computer golfers the event is played against: a group folder or a
  // golfer file under Players.
  const char* EventOpponents();
  void EventOpponents(const char* opponents);
  // The kernel's EVENTTYPE for finish counts: every event, or the tour's
  // own events without the level's final.
  static constexpr int kTourEvents = 2;
  static constexpr int kAllEvents = 3;
  // Finished events of that type (of that year; 0 any) in which the golfer
  // placed in the leading x.
  int GetNumTopXFinishes(const char* name, int x, int year, int eventType);

  // Eligibility rules of the calendar's events.
  static constexpr int kInvitedOnly = 2;
  static constexpr int kQualifiersOnly = 3;

 private:
  int mRoundId = 0;
};
