#pragma once
// The career: its calendar, events and rounds, results and statistics. A
// command is aimed at a career, an event, a round and a player; nothing is
// selected until the selecting calls are built.
#include "model/Commands/GolfCommand.h"

class CareerCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  int GetCareerId() const { return mCareerId; }
  int GetEventId() const { return mEventId; }
  int GetRoundId() const { return mRoundId; }
  int GetPlayerId() const { return mPlayerId; }

 private:
  int mCareerId = -1;
  int mEventId = -1;
  int mRoundId = -1;
  int mPlayerId = -1;
};
