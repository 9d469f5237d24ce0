#pragma once
// The results board of a skills competition.
#include "shell/GolfShell.h"

// Least form: a plain full-screen shell that closes at the first command it is
// given (with APPSHELL_ROUND_OVER when built to ask for it, else 0); lacks the
// board, its events and its standings.
class CSkillsDisplayShell : public CGolfShell {
 public:
  // With `roundOver`, closing asks the root for the next screen 103.
  explicit CSkillsDisplayShell(bool roundOver);
  bool Process() override;

  bool AsksRoundOver() const { return mRoundOver; }

 private:
  bool mRoundOver;
};
