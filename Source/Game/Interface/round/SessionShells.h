#pragma once
// The session shells by kind of game: local play on this machine, and network
// play over the Internet service, the local network or a direct IP address.
// The root creates the one the game type needs and drives it with commands.
#include <vector>

#include "SessionShell.h"

// The network sessions' command that goes to the lobby.
enum NetworkSessionCommand : int {
  SESSION_LOBBY = 405,
};

// A game played on this machine only: the session as it is.
class LocalSessionShell : public SessionShell {
 public:
  LocalSessionShell() = default;
  ~LocalSessionShell() override = default;
};

// Least form: each network session records the commands it is given (in
// `commands`) and loads nothing; lacks the network session states, the lobby,
// the connection and the level's loading.
class KindSessionShell : public SessionShell {
 public:
  bool Process() override;

  // The session commands given so far, in order.
  std::vector<int> commands;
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
