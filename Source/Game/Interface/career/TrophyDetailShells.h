#pragma once
// The pop-ups of one trophy ball and of one trophy, shown by the record book
// and when the ball or trophy was just won.
#include "model/CareerPlayer.h"
#include "shell/LeastFormScreen.h"

// A pop-up that the player closes with a key press or a click.
// Least form: an empty screen; lacks the picture, the texts and, in the record
// book, the replay control.
class TrophyPopUpLeastForm : public LeastFormScreen {
 public:
  using LeastFormScreen::LeastFormScreen;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
};

class TrophyBallDetailShell : public TrophyPopUpLeastForm {
 public:
  TrophyBallDetailShell(CShell* parent, TROPHYBALLS ball, CareerPlayer* player)
      : TrophyPopUpLeastForm(parent), ball(ball), player(player) {}

  TROPHYBALLS ball;
  CareerPlayer* player;
  // Set before the pop-up is added: the ball was earned just now (no replay control).
  bool justEarned = false;
};

class TrophyCaseDetailShell : public TrophyPopUpLeastForm {
 public:
  // The title text of a trophy, and of one just won.
  static constexpr int kTitleText = 31581;
  static constexpr int kJustWonTitleText = kTitleText + 1;

  TrophyCaseDetailShell(CShell* parent, TROPHIES trophy) : TrophyPopUpLeastForm(parent), trophy(trophy) {}

  int GetTitleText() const { return justWon ? kJustWonTitleText : kTitleText; }

  TROPHIES trophy;
  // Set before the pop-up is added: the trophy was won just now.
  bool justWon = false;
};
