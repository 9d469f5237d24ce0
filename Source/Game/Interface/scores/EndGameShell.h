#pragma once
// The end-of-round screens: one per kind of game, each closing with
// APPSHELL_ROUND_OVER once the player has seen the results (or going on to
// the next round of a 72-hole event or a play-off).
#include "shell/GolfShell.h"

class CAppShell;

// Least form: a plain full-screen shell that closes with APPSHELL_ROUND_OVER
// at the first command it is given; lacks the results, the standings, the
// next-round and play-off choices and every screen of its own.
class EndGameShell : public CGolfShell {
 public:
  explicit EndGameShell(CAppShell* owner);
  bool Process() override;

  CAppShell* GetOwner() const { return mOwner; }

 private:
  CAppShell* mOwner;
};

class GenericEndGameShell : public EndGameShell {
 public:
  using EndGameShell::EndGameShell;
};

class CareerEndGameShell : public EndGameShell {
 public:
  using EndGameShell::EndGameShell;
};

class ScenariosEndGameShell : public EndGameShell {
 public:
  using EndGameShell::EndGameShell;
};

class LTEndGameShell : public EndGameShell {
 public:
  using EndGameShell::EndGameShell;
};

class D18EndGameShell : public EndGameShell {
 public:
  using EndGameShell::EndGameShell;
};
