#pragma once
// The team shot pop-ups: the chooser of a team's shot picks the member whose
// ball the side plays on (ShotShell); the partners wait while it is chosen
// (ShotWaitShell). The level adds them to the root after a turn ends.
#include "shell/GolfShell.h"

// Least form: closes at once; lacks the pop-up, the members' list, the choice
// and its packet (type 8, 7228).
class TeamShotPopUp : public CGolfShell {
 public:
  explicit TeamShotPopUp(int game) : gameId(game) {}
  void Start() override {
    CGolfShell::Start();
    PostCommand(SHELL_CLOSE);
  }
  int GetGameId() const { return gameId; }

 private:
  int gameId;
};

class ShotShell : public TeamShotPopUp {
 public:
  using TeamShotPopUp::TeamShotPopUp;
};

class ShotWaitShell : public TeamShotPopUp {
 public:
  using TeamShotPopUp::TeamShotPopUp;
};
