#pragma once
// The career: its calendar of events, their rounds and results. The kernel's
// career lives in the tour file the calendar names (TourCommand).
#include "model/Commands/TourCommand.h"

class CareerCommand : public TourCommand {
 public:
  CareerCommand();
  // On career `career` (0 is the loaded one).
  explicit CareerCommand(int career);
  // On the loaded record of that kernel.
  explicit CareerCommand(CGolfKernel* kernel);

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
  // its kinds as the setup does (1 to 16); 0 for any other.
  static int ConvertCareerPlayType(int careerTypeOfPlay);
  int GetPlayerEligibility(const char* name, bool tourPlayer) { return Eligibility(name, tourPlayer); }
  // The player is leaving the round unfinished.
  bool UserIsQuitting();
  void UserIsQuitting(bool quitting);
  // The team wins the selected event's sudden death; the result is saved.
  bool EventSimulateSuddenDeath(CTeam* team);
  // Gives the selected event up: marked aborted, with no round left to resume,
  // and saved. False with none.
  bool EventAbort();
  bool IsAborted();
};
