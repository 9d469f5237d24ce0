#pragma once
// The session shell of a round: a child of the root shell that builds the
// level for the kind of round, shows the loading box while it loads, waits
// until the game on screen has ended its round, runs the bookkeeping and tells
// the root that the game is over. The root relays the session's messages to it.
#include "model/kernel/StampClock.h"
#include "shell/GolfShell.h"

class CareerCommand;
class CareerPlayer;
class CGameSettings;
class GameLevelShell;
class LoadStatusShell;

// The session's own queue.
enum SessionState : int {
  SESSION_START = 201,    // build and load the level for a new round
  SESSION_RUN = 202,      // the round runs; posted again every tick
  SESSION_RESTART = 203,  // build and load the level of a resumed round
  SESSION_END = 204,      // the round is over; tell the root
};

class SessionShell : public CGolfShell {
 public:
  SessionShell() = default;

  // Ends the interrupted career and world-tour rounds, the loading box and
  // then every child.
  int End() override;
  bool Process() override;
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;
  // The base removal, then no level shell, the flag cleared and the queue emptied.
  void RemoveAllChildren() override;
  // Below the root's other children.
  UINT GetPriority() override { return 0; }

  // The root hands itself over when asked to notify the session; nothing to do.
  virtual void OnNotify(CShell*) {}
  // Answers APPSHELL_ROUND_OVER; nothing else.
  virtual int OnQuit();
  // Called by the root before it restarts a round; nothing to do.
  virtual void OnRestartRound() {}
  // The wind speed setting of the current game.
  virtual int GetWindSpeed();
  // Any state but the four session states.
  virtual void OnUnhandledState() {}
  // The screen the root goes to after this session instead of its own choice; 0: its own.
  virtual int ScreenAfterSession() const { return 0; }

  // Builds the level for the kind of round and loads it under the loading box;
  // true when the round runs. A failure is posted to the root.
  bool StartLevel(bool resume);
  // A level that could not load: says so and gives back a career entry.
  void ReportFailedLoad(CGameSettings& settings);
  // The level class the current game settings call for, built for this session.
  GameLevelShell* NewLevelShell();

  // The end-of-round bookkeeping: the kernel's long-lived records are brought
  // up to date as a round starts, finishes or is left. The only things shown
  // are message boxes and award pop-ups, added as children of the session.
  // The career event or world-tour scenario of the round begins.
  void BeginRoundRecords();
  // Prize money and experience, the career event, the scenario or the wager.
  void FinishRound();
  // The session ends: a career round saved mid-way is kept, one the player
  // leaves is played out and finished; likewise a world-tour round saved mid-way.
  void EndCareerSession();
  void EndWorldTourSession();
  // The career player of the watched game named as the current profile (the
  // last when several are); null when none.
  CareerPlayer* GetProfilePlayer();

  // The level shell of the round; null until it is built, and again once it
  // has left the children.
  GameLevelShell* level = nullptr;
  // While it is set, quitting a remote game sends no notice and skips OnQuit.
  BYTE flag = 0;
  // The network sessions' timers.
  StampClock clock;

 protected:
  void OnChildLeaving(CShell* child) override;

 private:
  // One tick of the run state.
  bool RunRound();
  void BeginCareerRound();
  void BeginScenarioRound();
  void FinishOrdinaryRound();
  void FinishCareerRound();
  // The round and, once complete, the event of the selected career event.
  void FinishCareerEvent(CareerCommand& career);
  // A hole of the event's play-off was played (or left, quit): the side alone in the lead wins it
  // and the event is finished and paid.
  void FinishCareerPlayoff(CareerCommand& career, bool quit);
  // The event, all its rounds played, finished and paid, and its result told to P.
  void SettleCareerEvent(CareerCommand& career, CareerPlayer* profile);
  void FinishScenarioRound();
  void FinishChallengeRound();
  // The career round awards of P's round, each newly earned one announced.
  void AwardRoundBalls(CareerCommand& career, CareerPlayer& player);
  // The event's result told to P, with the first win and the trophy.
  void ReportEventResult(CareerCommand& career, CareerPlayer& player);
  // The pop-up of a trophy ball just earned, and of the trophy just won.
  void AnnounceTrophyBall(CareerPlayer& player, int ball);
  void AnnounceTrophyJustWon(CareerPlayer* player);
  // The player leaves an unfinished career round: the others play it out, and
  // the player withdraws from the event (given up, no place, no prize); a
  // play-off left is lost, the event kept.
  void QuitCareerRound();
  // The calendar saved, with its copy for the record book, and P saved.
  void KeepCareerRecord(CareerCommand& career, CareerPlayer* profile);
  // A failure code or the end of the game, to the root.
  void PostToRoot(int code);
};
