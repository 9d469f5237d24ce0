#pragma once
// The heads-up display's root in a round: it knows which game and player the
// display shows, which the main frame uses for its menu packets.
#include <vector>

#include "shell/GolfShell.h"

// Least form: only the owner, the selected game and player, the active player,
// the priority, the HUD commands it is given (recorded in `commands`) and
// whether the HUD is hidden; lacks the indicator boxes and their fades, the
// tool bars and every reaction to the round.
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

  // Fades every HUD box out (the overhead view and swing feedback too, and the
  // putting grid, when asked) and disables their input; ShowHud brings them back.
  void HideHud(int /*fadeMs*/, bool /*alsoOverhead*/, bool /*hideGrid*/) { mHudHidden = true; }
  void ShowHud(int /*fadeMs*/) { mHudHidden = false; }
  bool IsHudHidden() const { return mHudHidden; }

  // Beside the message boxes.
  UINT GetPriority() override { return 10; }

  // The HUD commands executed, in order.
  std::vector<int> commands;

 private:
  CShell* mOwner;
  int mGameIndex = 0;
  int mPlayerIndex = 0;
  int mActivePlayer = 0;
  bool mHudHidden = false;
};
