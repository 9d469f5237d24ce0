#pragma once
// Season mode: a season (the tour file's record, TourCommand), its
// tournaments (its events) and their golfers.
#include "model/Commands/TourCommand.h"

class SeasonCommand : public TourCommand {
 public:
  SeasonCommand();
  // On season `season` (0 is the loaded one).
  explicit SeasonCommand(int season);
  // On the loaded record of that kernel.
  explicit SeasonCommand(CGolfKernel* kernel);

  int GetSeasonId() const { return mRecordId; }
  int GetTournamentId() const { return GetEventId(); }

  bool IsValidSeason() { return IsValid(); }
  bool SelectTournament(int tournament) { return SelectEvent(tournament); }
  int TournamentSetPlayerScores() { return SetPlayerScores(); }
  int TournamentEligibility(const char* name, bool tourPlayer) { return Eligibility(name, tourPlayer); }
};
