#pragma once
// The session shell of a round: a child of the root shell that builds the
// level and runs the games; the root relays the session's messages to it.
#include "shell/GolfShell.h"

class GameLevelShell;

// Least form: what the root and the main frame read of a session (the level
// shell, the byte flag, OnQuit, OnReturnToFrontEnd, Notify); lacks the session states,
// the level shell's building and loading, the end-of-round bookkeeping and the
// session classes by game kind.
class SessionShell : public CGolfShell {
 public:
  SessionShell() = default;

  // The base removal, then no level shell and the flag cleared.
  void RemoveAllChildren() override;

  // Answers APPSHELL_ROUND_OVER; nothing else.
  virtual int OnQuit();
  // Called by the root before it restarts a round; nothing to do.
  virtual void OnReturnToFrontEnd() {}
  // The root hands itself over when asked to notify the session; nothing to do.
  virtual void Notify(CShell*) {}

  // The level shell of the round; null until it is built.
  GameLevelShell* level = nullptr;
  // While it is set, quitting a remote game sends no notice and skips OnQuit.
  BYTE flag = 0;
};
