#pragma once
// The session shells by kind of game: local play on this machine, and network
// play over the Internet service, the local network or a direct IP address.
// The root creates the one the game type needs and drives it with commands.
#include <vector>

#include "SessionShell.h"

// The commands the root gives a session shell.
enum SessionCommand : int {
  SESSION_START_ROUND = 201,   // load the level and start the games
  SESSION_RESUME_ROUND = 203,  // resume the round from its saved state
  SESSION_LOBBY = 405,         // network sessions: go to the lobby
};

// Least form: each session records the commands it is given (in `commands`)
// and loads nothing; lacks the session states, building and loading the
// level, the games, the network lobby and connection, and the end of a round.
class KindSessionShell : public SessionShell {
 public:
  bool Process() override;

  // The session commands given so far, in order.
  std::vector<int> commands;
};

class LocalSessionShell : public KindSessionShell {
 public:
  LocalSessionShell() = default;
};

class InternetSessionShell : public KindSessionShell {
 public:
  InternetSessionShell() = default;
};

class LANSessionShell : public KindSessionShell {
 public:
  LANSessionShell() = default;
};

class DirectIPSessionShell : public KindSessionShell {
 public:
  DirectIPSessionShell() = default;
};
