/*
 * Adds introduction scripts to a level once the base load has returned 0, picking files by the
 * viewed game's golfers.
 */
#include "round/RecreationalLevelShell.h"

#include "model/Commands/GameCommand.h"
#include "model/Commands/ScriptCommand.h"

int RecreationalLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  if (const int loaded = GameLevelShell::LoadLevel(box, resume); loaded != 0) return loaded;
  CGameCommand game(GetViewedGameId());
  const int men = game.GetNumMalePlayers();
  const int women = game.GetNumPlayers() - men;
  ScriptCommand scripts;
  scripts.Select(0);
  if (men > 0) scripts.LoadFromFile("cm1", nullptr);
  if (women > 0) scripts.LoadFromFile("cf1", nullptr);
  // Men and women count together: one of each makes 2, so all four files load.
  if (men + women > 1) {
    if (men > 0) scripts.LoadFromFile("cm2", nullptr);
    if (women > 0) scripts.LoadFromFile("cf2", nullptr);
  }
  return 0;
}
