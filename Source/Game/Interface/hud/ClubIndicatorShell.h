#pragma once
// The club box (box 7): the viewed player's club and its reach.
#include "hud/IndicatorShell.h"

class CPlayer;

// Least form: an open box at its point that fades, enables and follows the
// viewed player as every box does and keeps the player it shows; lacks the
// club pictures, the club choice and its packets.
class ClubIndicatorShell : public IndicatorShell {
 public:
  ClubIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft) : IndicatorShell(owner, topLeft, INDICATOR_CLUB) {
    MoveTo(topLeft);
  }

  // Shows the player's club; the viewed game and index address his packets.
  void SetPlayer(CPlayer* player, int, int) { mShownPlayer = player; }
  CPlayer* GetShownPlayer() const { return mShownPlayer; }

 private:
  CPlayer* mShownPlayer = nullptr;
};
