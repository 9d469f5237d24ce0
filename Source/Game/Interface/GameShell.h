#pragma once
// One game of the round: one pairing of golfers playing the holes together,
// backed by one kernel game. The level shell creates one per pairing and steps
// it under its pacing; the game shell steps one controller per player and
// walks the hole states.
#include <vector>

#include "model/Commands/GameCommand.h"
#include "model/kernel/StampClock.h"
#include "shell/GolfShell.h"

class LoadStatus;
class PlayerControlShell;

// The game shell's own queue.
enum GameShellState : int {
  GAMESHELL_START_HOLE = 101,
  GAMESHELL_PLAY_HOLE = 102,
  GAMESHELL_HOLE_END_WAIT = 103,  // reserved: nothing posts it
  GAMESHELL_FINISH_HOLE = 104,
  GAMESHELL_NEXT_HOLE = 105,
  GAMESHELL_END_ROUND = 106,  // the round is over for this game; the session waits for it
  GAMESHELL_RESUME_HOLE = 108,
  GAMESHELL_RESET_CONTROLS = 109,
  GAMESHELL_PLAY_UNVIEWED = 110,
  GAMESHELL_AFTER_SPEED_TEST = 111,  // read by the level's camera driving
  // The shootout's chip-off; the skills competition's start and end of an event.
  GAMESHELL_CHIP_OFF = 201,
  GAMESHELL_START_SKILL = 201,
  GAMESHELL_FINISH_SKILL = 202,
};

// The clock channel of the pause between holes, and its length.
constexpr std::uint16_t kGameShellPauseChannel = 14;
constexpr DWORD kGameShellPauseMs = 1500;
// Ticks a game idles after finishing a hole.
constexpr int kGameShellIdleTicks = 10;

class GameShell : public CGolfShell {
 public:
  explicit GameShell(int pairing);

  // Creates and starts the kernel game of the pairing, then one controller
  // per player; 0 on success, else APPSHELL_ROUND_OVER (103).
  virtual int StartGame(LoadStatus* box, bool resume);

  bool Process() override;
  int End() override;
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;

  // Pops the child's next command and runs it.
  virtual bool ProcessChild(CShell* child);
  virtual void StartHole();
  virtual void PlayHole();
  virtual void FinishHole();
  virtual void NextHole();
  virtual void EndRound();
  virtual void ResumeHole();
  virtual void PlayUnviewed();
  virtual void ResetControls();
  // At the last hole: a tied match goes on to sudden death, a match decided
  // early may be played out, carried skins are played for.
  virtual void HandleMatchEnd();

  // The first controller of that player, or null.
  PlayerControlShell* FindPlayerControl(int playerIndex);
  // A human here, only remote players, or a remote player who is not a
  // computer golfer: the pacing never holds such a game back.
  bool HasLivePlayers();
  // Every controller is a computer golfer's.
  bool IsAllComputer();
  void ProcessHumanControls();
  void ProcessRemoteControls();
  void ProcessComputerControls();

  // The kernel game's id (-1 before StartGame).
  int GetGameId() const { return gameId; }
  int GetPairing() const { return pairing; }
  const std::vector<PlayerControlShell*>& GetControllers() const { return controllers; }
  // Removes every queued instance of the code.
  void DropQueued(int code);

 protected:
  // Steps each controller of that kind, in list order.
  void ProcessControlsOfType(int controlType);
  // Ends the round without a question, through the level.
  void QuitRound();
  void OnChildLeaving(CShell* child) override;
  // The game goes on past its last hole, in sudden death.
  void ExtendToSuddenDeath();
  // The result of a match decided at the last hole (or before it).
  void AnnounceMatchResult();

  int pairing;
  int gameId = -1;
  StampClock clock;
  CGameCommand game;
  std::vector<PlayerControlShell*> controllers;
  int humanCount = 0;
  int computerCount = 0;
  int remoteCount = 0;
  bool holeStarted = false;
};

// The shootout (type of play 13): a hole whose worst score is shared ends in
// a chip-off, and each finished hole names the golfer eliminated.
class ShootoutShell : public GameShell {
 public:
  using GameShell::GameShell;
  bool Process() override;
  void PlayHole() override;
  void FinishHole() override;

 protected:
  virtual void ChipOff();
};

// The skills competition (type of play 14): one skill event per hole, the
// skills board shown between events.
class SkillsCompetitionShell : public GameShell {
 public:
  using GameShell::GameShell;
  bool Process() override;
  void StartHole() override;
  void FinishHole() override;
  virtual void StartSkill();
  virtual void FinishSkill();
  virtual void ShowSkillDetail();
};
