#pragma once
// The mini score card (HUD box 12): the viewed player's face, name, hole and
// par, distance and a row of statistics, sliding open at the top of the screen.
#include "hud/IndicatorShell.h"

class CPlayer;

// Least form: a closed box at its point that keeps the player it was given
// and whether it is slid open; lacks the card's pictures, texts and statistics.
class MiniScoreShell : public IndicatorShell {
 public:
  MiniScoreShell(CAnimatedDisplayShell* owner, POINT topLeft) : IndicatorShell(owner, topLeft, INDICATOR_MINI_SCORE) {
    MoveTo(topLeft);
  }

  void SetPlayer(CPlayer* player) { mShownPlayer = player; }
  void UpdateDistance(CPlayer*) { ++mRefreshes; }
  void RefreshStats() { ++mRefreshes; }
  // Opens or collapses the card over ms.
  void SlideIn(DWORD ms) {
    mSlidIn = true;
    FadeIn(ms);
  }
  void SlideOut(DWORD ms) {
    mSlidIn = false;
    FadeOut(ms);
  }
  CPlayer* GetShownPlayer() const { return mShownPlayer; }
  bool IsSlidIn() const { return mSlidIn; }
  // How often its distance line or statistics were rewritten.
  int GetRefreshCount() const { return mRefreshes; }

 private:
  CPlayer* mShownPlayer = nullptr;
  bool mSlidIn = false;
  int mRefreshes = 0;
};
