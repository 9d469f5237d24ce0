#pragma once
// Choosing who plays in tests: only the named golfer is selected, the others
// go back to the available golfers.
#include <string>

#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace Support {

// The golfer, or null when no available golfer has the name.
inline CPlayer* SelectOnly(CGameSettings& settings, const char* name) {
  PlayerRefArray& selected = *settings.GetSelectedPlayers();
  PlayerRefArray& available = *settings.GetAvailablePlayers();
  while (selected.GetSize() > 0) {
    available.Add(selected[0]);
    selected.RemoveAt(0, 1);
  }
  for (int i = 0; i < available.GetSize(); ++i) {
    CPlayer* golfer = available[i] ? available[i]->GetPlayer() : nullptr;
    if (golfer && std::string(golfer->GetName()) == name) {
      selected.Add(available[i]);
      available.RemoveAt(i, 1);
      return golfer;
    }
  }
  return nullptr;
}

// The booted program's career golfer "Guest", its only selected golfer; null when it is not installed.
inline CareerPlayer* SelectOnlyCareerGuest() {
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.LoadAvailablePlayers();
  return dynamic_cast<CareerPlayer*>(SelectOnly(settings, "Guest"));
}

}  // namespace Support
