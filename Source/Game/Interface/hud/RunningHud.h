#pragma once
// The HUD of the running round, reached from the root shell: its session's
// level shell's HUD root. Screens opened over a round hide and show it. The
// round finds it (round/RunningRound.cpp), so the HUD needs none of the
// round's shells.
class InterfaceControlShell;

// Null outside a round, or while the level has no HUD.
InterfaceControlShell* RunningHud();
