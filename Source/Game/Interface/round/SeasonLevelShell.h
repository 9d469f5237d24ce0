#pragma once
// The tournament level of a season round: the season is loaded from the tour
// file, its tournament's round begun and, once the computer groups are played
// out, finished; a round left midway is kept or, when the player quits, played
// out with his pairing as quitters.
#include "model/Commands/SeasonCommand.h"
#include "round/TournamentLevelShell.h"

class SeasonLevelShell : public TournamentLevelShell {
 public:
  using TournamentLevelShell::TournamentLevelShell;

  int End() override;
  // 103 when the season does not load, its tournament is over or its round
  // cannot begin; else the tournament level's answer.
  int LoadLevel(LoadStatus* box, bool resume) override;
  // The base walk; then the season's round and tournament are finished once
  // played out, the tournament paid once a tie for its lead is decided.
  int FinishComputerGames() override;

  SeasonCommand& GetSeason() { return season; }

 private:
  // The player quits: his pairing goes to its last hole as quitters, every
  // group is played out and a sudden death is settled.
  void PlayOutQuitRound();
  // A hole of the tournament's play-off is over: the side alone in the lead wins, and the
  // tournament is finished and paid.
  void FinishPlayoffHole();
  // A tournament the program left tied for its lead before its play-off was decided is settled
  // before the next round loads: decided unseen, finished and saved, the player told who won.
  void SettleUnfinishedPlayoffs();
  // Writes the season back; a failure is told to the player.
  void SaveSeason();

  SeasonCommand season;
  // The groups are played out after the player left.
  bool playingOutQuit = false;
};
