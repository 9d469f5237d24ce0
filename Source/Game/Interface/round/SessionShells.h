#pragma once
// The session shells by kind of game: local play on this machine, and network
// play over the Internet service, the local network or a direct IP address.
// The root creates the one the game type needs and drives it with commands.
#include "round/NetworkSessionShell.h"

// A game played on this machine only: the session as it is.
class LocalSessionShell : public SessionShell {
 public:
  LocalSessionShell() = default;
  ~LocalSessionShell() override = default;
};

// An internet game: reports strokes to the service, takes the local humans'
// totals from its leaderboard and votes on shot clocks that ran out.
class InternetSessionShell : public NetworkSessionShell {
 public:
  InternetSessionShell();

  bool OnShellMessage(const ShellMessage& message) override;
  void SessionLobby() override {}
  void SessionGameStart() override;
  void SessionGameFinal() override;
  void SessionCheckPlayersReceived() override;
  bool InputHandleSendPlayerList(const ShellMessage& message) override;
  bool InputHandleConnectionLost(const ShellMessage& message) override;
  bool SendStrokePacket(const ShellMessage& message) override;
  bool SendTurnEndPacket(const ShellMessage& message) override;

  // The local humans' totals from the online leaderboard.
  bool ApplyLeaderboard();
  // Someone's shot clock ran out: this machine's own is only noted.
  bool InputHandleShotClock(const ShellMessage& message);

  // Set once the final state has run: a lost connection no longer matters.
  bool gameFinal = false;
};

class LANSessionShell : public NetworkSessionShell {
 public:
  LANSessionShell();
  void SessionLobby() override;
};

class DirectIPSessionShell : public NetworkSessionShell {
 public:
  DirectIPSessionShell();
  void SessionLobby() override;
};
