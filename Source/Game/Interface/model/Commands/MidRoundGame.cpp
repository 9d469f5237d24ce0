/*
 * Saves the live game to a file and brings it back, while the caller's flag records whether a
 * round is waiting there.
 */
#include "model/Commands/MidRoundGame.h"

#include "Win32/Files.h"
#include "model/settings/GameSettings.h"

namespace MidRoundGame {

bool Keep(CGameSettings& live, bool& kept, const std::string& gamePath) {
  kept = true;
  return live.SaveToFile(gamePath.c_str(), false);
}

bool Resume(CGameSettings& live, bool& kept, const std::string& gamePath) {
  if (!kept || !live.LoadFromFile(gamePath.c_str(), true)) return false;
  // Cleared only after a successful load, so a failed one can be tried again.
  kept = false;
  return true;
}

void Request(bool& kept, bool keep, bool dropGame, const std::string& gamePath) {
  kept = keep;
  if (!keep && dropGame) DeleteFileA(gamePath.c_str());
}

}  // namespace MidRoundGame
