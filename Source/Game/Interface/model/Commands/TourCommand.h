#pragma once
// The common ground of the career, world-tour and season commands: each works
// on one tour record of the kernel (Engine/TourRecord.h), loaded from the tour
// file, with an event of it and a golfer of that event selected. The record is
// selected as number 0 (the kernel keeps one of each); an event not selected
// is the record's current one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"

class CTeam;

namespace Engine {
class KernelState;
struct TourEntry;
struct TourEvent;
struct TourRecord;
}  // namespace Engine

class TourCommand : public CGolfCommand {
 public:
  // Asks for a command of its own record: loading, reading and letting go
  // never touch the kernel's record of the slot (a screen that only shows a
  // file).
  struct OwnRecord {};
  // Which of the kernel's records the command works on.
  using Slot = std::optional<Engine::TourRecord> Engine::KernelState::*;

  int GetEventId() const { return mEventId; }

  // Lets the loaded record go.
  void RemoveAll();
  // Reads the record from its tour file; false, nothing loaded, when the file
  // is missing or fails its checks (the reason goes to stderr).
  bool LoadFromFile(const char* path);
  // Writes the loaded record back to its file.
  bool SaveToFile();
  // Writes a copy of the loaded record to another tour file (made with its folder); the record
  // keeps its own.
  bool SaveCopyTo(const char* path);
  // Record 0 is the loaded one; false for any other or with none loaded.
  bool Select(int record);
  // A record is loaded and marked valid.
  bool IsValid();
  bool IsSavedMidRound();
  // The round in play is kept to be resumed: the record says so and is
  // saved, and the live game is saved beside the tour file (MidRoundGamePath).
  bool SaveMidRound();
  // The kept round becomes the live game again (loaded whole from its file)
  // and the record no longer keeps it; false, nothing changed, when the
  // record keeps no round or its game does not load.
  bool LoadMidRound();
  // Whether the record keeps its round; an abandoned round (keep false) with
  // dropGame also loses its saved game. False without a loaded record.
  bool MidRoundSaveRequest(bool keep, bool dropGame);
  // The saved game of a kept round: the tour file's name with ".tsg" added.
  static std::string MidRoundGamePath(const Engine::TourRecord& record);
  // Aims the command at an event; false, the selection kept, for one the
  // record lacks.
  bool SelectEvent(int event);
  // The record's current event becomes the selected one.
  bool SelectCurrentEvent();
  int NumEvents();
  // The golfer whose results are read.
  void SelectPlayer(const char* name);
  // The golfers of the record: each name entered in any event, in the order
  // first met. An index outside them selects no golfer.
  int NumPlayers();
  void SelectPlayer(int index);
  // The selected golfer's name.
  const char* PlayerName() const { return mPlayer.c_str(); }
  // The selected golfer by number: its index among the record's golfers
  // (NumPlayers), -1 when none of them is selected.
  int GetPlayerId();
  // The selected event's round now being played or next to play (0 before the first).
  int GetRoundId() { return EventCurrentRound(); }
  // The selected golfer's figure of a kernel statistic (Engine/TourStats.h),
  // and the golfer's place among the record's golfers under it.
  float PlayerStats(int stat);
  int PlayerStatsRanking(int stat);
  // Events the golfer is entered in; completedOnly: only completed ones.
  int PlayerStatsEvents(bool completedOnly);
  int PlayerStatsMoneyEarnings();
  int PlayerResultsPosition();
  int PlayerResultsMoney();
  // Another golfer shares the selected golfer's place in the selected event.
  bool PlayerResultsTie();
  // Strokes of a round of the selected event, counted from 0; 0 for a round
  // not played.
  int PlayerResultsStrokes(int round);
  // Strokes against par over the rounds played.
  int PlayerResultsScore();
  // The golfer's standing in the selected event (4 keeps it in the field).
  // An event for tour members only answers 3 for a golfer who is not a tour
  // player (tourPlayer false) and is not listed.
  int Eligibility(const char* name, bool tourPlayer);
  // The golfers of the live selection carry the event's scores into the round.
  int SetPlayerScores();
  // The selected event still has a round to play: neither completed nor given up.
  bool IsValidRound();
  // Rounds of the selected event already played.
  int EventCurrentRound();
  // The session's golfers record the round in the selected event.
  bool RoundFinish();
  // Every game of the session has played its round out.
  bool IsRoundCompleted();
  // The selected event has no round left: completed, or every round played.
  bool IsEventCompleted();
  // The prizes of every place of the selected event together (0 without one).
  int EventPrizesPurse();
  // The holes each round of the selected event plays (Engine::TourEvent::HolesARound), its course
  // counted by the catalogue; 0 without an event.
  int EventRoundHoles();
  // The leaders of the selected event are tied for first.
  bool IsTournamentInSuddenDeath();
  // The golfers named win the selected event's sudden death (Engine::DecideSuddenDeath); the
  // record is saved.
  bool DecideSuddenDeath(const std::vector<std::string>& winners);
  // The golfers tied for the selected event's lead while it is in a sudden death.
  std::vector<std::string> SuddenDeathLeaders();
  // One of the sides given (each its golfers' names) wins the selected event's sudden death at
  // random, as a play-off nobody watches (Engine::SimulateSuddenDeath); the record is saved.
  // Answers the side that won, empty when none did.
  std::vector<std::string> SimulateSuddenDeath(const std::vector<std::vector<std::string>>& sides);
  // Every event of the record left tied for its lead when the program ended before its play-off
  // was decided (Engine::AwaitsUnfinishedPlayoff) is settled: decided by a play-off nobody
  // watches, its prizes paid to the career golfers the kernel holds (Engine::PayPrizes) and
  // completed. The caller saves the record, then the golfers paid. Answers the winner of each, in
  // the events' order; empty when none waited (nothing changed): a record saved settled is settled
  // no more.
  std::vector<std::string> SettleUnfinishedPlayoffs();
  // The selected event is over: the career golfers of the session are paid
  // their prizes, it is completed, and the calendar moves to the next event
  // still to play. False when it is not over or was finished already.
  bool EventFinish();

  // The conditions and rules of the selected event's rounds, as the game settings number them
  // (Engine::TourEvent); weather, time of day and sky -1 leave them to the draw at the start.
  // Without an event: 0, and -1 for those three.
  int RoundConditionsGreenSpeed();
  int RoundConditionsRoughLength();
  int RoundConditionsWindFactor();
  int RoundConditionsWeatherType();
  int RoundConditionsTimeOfDay();
  int RoundConditionsSkyType();
  int RoundConditionsPinDifficulty();
  int RoundRulesGimmieDistance();
  int RoundRulesMulligans();
  int RoundRulesOfPlay();
  // The course of the selected event's rounds: its own GUID, else the GUID of the listed course
  // of its name; the null GUID without one.
  GUID RoundCourseGUID();
  // The computer group the selected event is played against; empty without one.
  const char* EventOpponents();
  // The selected event's sponsor (Engine::TourEvent::kNoSponsor without one or an event).
  short EventSponsor();

 protected:
  TourCommand(Slot slot, int record);
  TourCommand(CGolfKernel* kernel, Slot slot);
  explicit TourCommand(OwnRecord);

  Engine::KernelState* State();
  Engine::TourRecord* Record();
  // The selected event, else the current one; null without one.
  Engine::TourEvent* Event();

  // The record of the kernel's slot, or the command's own.
  std::optional<Engine::TourRecord>* RecordSlot();
  const Engine::TourEntry* SelectedEntry();

  Slot mSlot;
  int mRecordId;
  bool mOwnsRecord = false;
  std::shared_ptr<std::optional<Engine::TourRecord>> mOwnRecord;
  int mEventId = -1;
  std::string mPlayer;
};
