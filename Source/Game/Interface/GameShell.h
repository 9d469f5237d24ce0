#pragma once
// One game of the round: one pairing of golfers playing the holes together,
// backed by one kernel game. The level shell creates one per pairing.
#include "shell/GolfShell.h"

class LoadStatus;

// The game shell's own codes that others read.
enum GameShellState : int {
  GAMESHELL_END_ROUND = 106,  // the round is over for this game; the session waits for it
};

// Least form: StartGame creates and starts the kernel game of the pairing,
// and Process only keeps the state it is given; lacks the controllers, the
// hole states, the resume state and the between-holes pause.
class GameShell : public CGolfShell {
 public:
  explicit GameShell(int pairing);

  // Creates the kernel game of the pairing and starts it; 0 on success, else
  // APPSHELL_ROUND_OVER (103).
  virtual int StartGame(LoadStatus* box, bool resume);

  // The kernel game's id (-1 before StartGame).
  int GetGameId() const { return mGameId; }
  int GetPairing() const { return mPairing; }
  // Whether StartGame was asked to resume the round.
  bool IsResumed() const { return mResumed; }

 private:
  int mPairing;
  int mGameId = -1;
  bool mResumed = false;
};

// Least form: the shootout's game (type of play 13); lacks the chip-offs and
// the eliminations.
class ShootoutShell : public GameShell {
 public:
  using GameShell::GameShell;
};

// Least form: the skills competition's game (type of play 14); lacks the
// skill events and the skills board between them.
class SkillsCompetitionShell : public GameShell {
 public:
  using GameShell::GameShell;
};
