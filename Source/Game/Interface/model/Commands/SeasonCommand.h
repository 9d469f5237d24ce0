#pragma once
// Season mode: a season (the tour file's record, TourCommand), its
// tournaments (its events) and their golfers.
#include "Mfc/CString.h"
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
  int TournamentCurrentRound() { return EventCurrentRound(); }
  // The rounds of the selected tournament (0 without one).
  int TournamentNumRounds();
  // The computer group the selected tournament is played against; empty without one.
  CString TournamentOpponents();
  // The tournament is over: finished as EventFinish, and the season saved.
  bool TournamentFinish();
  // The tour file the loaded season was read from; empty without one.
  CString Name();
  // A round saved in the middle is taken up again: the season's current
  // tournament becomes the selected one. False when none was saved.
  bool LoadMidRound();
  // Which rule decides who may enter the selected tournament, and who is cut
  // (0 to Engine::TourEvent::kMostRules), as offsets of their texts.
  int RoundUIEligibilitySelection();
  int RoundUICutSelection();
};
