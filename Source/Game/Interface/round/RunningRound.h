#pragma once
// The running round as the screens over it see it: its level shell, the HUD
// of that level and a turn to start, reached from the root shell. The HUD and
// the main frame use these instead of the round's shell headers.
class GameLevelShell;
class InterfaceControlShell;

// The level shell of the running round; null outside a round.
GameLevelShell* RunningLevel();

// The level's HUD root; null without a level or while the level has none.
InterfaceControlShell* LevelHud(const GameLevelShell* level);

// Starts the turn of the player with that index in that game of the running
// round: its controller is told to start the turn. False (nothing told) when
// there is no running round, no such game or no controller of that player.
bool StartPlayerTurn(int gameId, int playerIndex);
