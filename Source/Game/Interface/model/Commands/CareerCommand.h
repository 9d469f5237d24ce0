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

  // The running event, by its tour name. Least form: the kernel knows events
  // by name only (KernelState::careerEvents); their files, calendars and
  // results come with the career kernel.
  // Lets the loaded event go.
  void RemoveAll();
  // Loads the event of that tour name; false, none loaded, when it is unknown.
  bool LoadFromFile(const char* tourName);
  // The loaded event was saved in the middle of a round (false with none).
  bool IsSavedMidRound();
  // Gives the loaded event up: it is marked aborted, with no round left to
  // resume. False with none loaded.
  bool EventAbort();
  // The loaded event was given up (false with none).
  bool IsAborted();

 private:
  int mCareerId = -1;
  int mEventId = -1;
  int mRoundId = -1;
  int mPlayerId = -1;
};
