#pragma once
// The HUD of the running round, reached from the root shell: its session's
// level shell's HUD root. Screens opened over a round hide and show it.
class GameLevelShell;
class InterfaceControlShell;

// The level shell of the running round; null outside a round.
GameLevelShell* RunningLevel();

// Null outside a round, or while the level has no HUD.
InterfaceControlShell* RunningHud();
