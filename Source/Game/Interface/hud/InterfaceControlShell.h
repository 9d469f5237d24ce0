#pragma once
// The heads-up display's root in a round: it knows which game and player the
// display shows, which the main frame uses for its menu packets.
#include "shell/GolfShell.h"

// Least form: only the viewed game and player, the active player and the
// priority; lacks the indicator boxes, the tool bars and every reaction to the
// round.
class InterfaceControlShell : public CGolfShell {
 public:
  InterfaceControlShell() = default;

  int GetGameIndex() const { return mGameIndex; }
  int GetPlayerIndex() const { return mPlayerIndex; }
  int GetActivePlayer() const { return mActivePlayer; }
  void SetViewed(int gameIndex, int playerIndex) {
    mGameIndex = gameIndex;
    mPlayerIndex = playerIndex;
  }
  void SetActivePlayer(int player) { mActivePlayer = player; }

  // Beside the message boxes.
  UINT GetPriority() override { return 10; }

 private:
  int mGameIndex = 0;
  int mPlayerIndex = 0;
  int mActivePlayer = 0;
};
