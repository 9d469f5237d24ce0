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

  // The tournament the loaded season stands at: taken when the file is
  // loaded, and selected, so that finishing it (which moves the season on)
  // keeps the command on it. -1 before a load.
  int currentTournament = -1;

  // Reads the season (TourCommand::LoadFromFile) and takes its current tournament.
  bool LoadFromFile(const char* path);
  bool IsValidSeason() { return IsValid(); }
  bool SelectTournament(int tournament) { return SelectEvent(tournament); }
  int TournamentSetPlayerScores() { return SetPlayerScores(); }
  int TournamentEligibility(const char* name, bool tourPlayer) { return Eligibility(name, tourPlayer); }
  int TournamentCurrentRound() { return EventCurrentRound(); }
  // The selected tournament has no round left to play; a season played to
  // its end has none to select, and counts as completed.
  bool IsTournamentCompleted();
  // The selected tournament's prizes together; 0 when it pays none.
  int TournamentPrizesPurse() { return EventPrizesPurse(); }
  // The selected tournament's next round begins in the kernel: false, nothing
  // changed, when it has no round left or was given up.
  bool TournamentBegin();
  // A round has begun (TournamentBegin) and was not finished yet.
  bool IsRoundInProgress();
  // The named golfer wins the selected tournament's sudden death; the season
  // is saved. False when it is in no sudden death, the golfer does not lead
  // it, or the file could not be written.
  bool TournamentSimulateSuddenDeath(const char* name);
  // The rounds of the selected tournament (0 without one).
  int TournamentNumRounds();
  // The computer group the selected tournament is played against; empty without one.
  CString TournamentOpponents();
  // The tournament is over: finished as EventFinish, and the season saved.
  bool TournamentFinish();
  // As TourCommand's; the season then stands, and the command is aimed, at its next tournament
  // to play when the one it stood at was settled.
  std::vector<std::string> SettleUnfinishedPlayoffs();
  // The tour file the loaded season was read from; empty without one.
  CString Name();
  // A round saved in the middle is taken up again: the season's current
  // tournament becomes the selected one. False when none was saved.
  bool LoadMidRound();
  // Which rule decides who may enter the selected tournament, and who is cut
  // (0 to Engine::TourEvent::kMostRules), as offsets of their texts.
  int RoundUIEligibilitySelection();
  int RoundUICutSelection();
  // Every tournament was played or given up.
  bool IsCompleted();
  int NumTournaments() { return NumEvents(); }
  // The course of the selected tournament's rounds is listed in the course catalogue.
  bool IsTournamentCourseValid();
  // The holes (the kernel's hole selection, 0 every hole) and the kind of play of the selected
  // tournament's rounds; 0 without one.
  int RoundRulesNumHoles();
  int RoundRulesTypeOfPlay();
};
