#pragma once
// The heads-up display's root in a round: it knows which game and player the
// display shows, which the main frame uses for its menu packets.
#include <vector>

#include "shell/GolfShell.h"

// Least form: only the owner, the selected game and player, the active player,
// the priority and the HUD commands it is given (recorded in `commands`);
// lacks the indicator boxes, the tool bars and every reaction to the round.
class InterfaceControlShell : public CGolfShell {
 public:
  // The owner is the level's first camera; null for none.
  explicit InterfaceControlShell(CShell* owner = nullptr) : mOwner(owner) {}

  CShell* GetOwner() const { return mOwner; }
  int GetGameIndex() const { return mGameIndex; }
  int GetPlayerIndex() const { return mPlayerIndex; }
  int GetActivePlayer() const { return mActivePlayer; }
  void SelectGame(int gameIndex) { mGameIndex = gameIndex; }
  void SelectPlayer(int playerIndex) { mPlayerIndex = playerIndex; }
  void SetActivePlayer(int player) { mActivePlayer = player; }

  // Records the HUD command; the state is the command.
  bool ExecuteCommand(int code) override {
    commands.push_back(code);
    return CGolfShell::ExecuteCommand(code);
  }

  // Beside the message boxes.
  UINT GetPriority() override { return 10; }

  // The HUD commands executed, in order.
  std::vector<int> commands;

 private:
  CShell* mOwner;
  int mGameIndex = 0;
  int mPlayerIndex = 0;
  int mActivePlayer = 0;
};
