#pragma once
// The three kinds of controller the game shell builds: a human on this
// machine, a computer golfer on this machine, a player on another machine.
#include "round/ComputerPlayerControl.h"
#include "round/HumanPlayerControl.h"
#include "round/LocalControlShell.h"
#include "round/PlayerControlShell.h"
#include "round/RemotePlayerControl.h"

class CPlayer;

// The controller for the player's kind: a player on another machine (a
// remote computer golfer too) is remote, a computer golfer here is computer,
// anyone else human.
PlayerControlShell* NewPlayerControl(const CPlayer& player, int gameId, int playerIndex);
