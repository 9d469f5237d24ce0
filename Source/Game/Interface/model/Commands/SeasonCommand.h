#pragma once
// Season mode: a season, its tournaments, their rounds and a player; nothing
// is selected until the selecting calls are built.
#include "model/Commands/GolfCommand.h"

class SeasonCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int GetSeasonId() const { return mSeasonId; }
  int GetTournamentId() const { return mTournamentId; }
  int GetRoundId() const { return mRoundId; }
  int GetPlayerId() const { return mPlayerId; }

 private:
  int mSeasonId = -1;
  int mTournamentId = -1;
  int mRoundId = -1;
  int mPlayerId = -1;
};
