#pragma once
// The record book's trophy ball page: a picture for each ball the career
// golfer has earned, an empty slot for each one still to earn, the ball's
// detail pop-up, and from it a replay of the shot that earned the ball.
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "shell/TabShell.h"

class CScaleBtnShell;
class ShowAnimate;

class TrophyBallTab : public TabShell {
 public:
  static constexpr int kBalls = CareerPlayer::kTrophyBalls;
  // Posted by the detail pop-up's replay button.
  static constexpr int kReplayCommand = 31569;
  static constexpr int kUnreadableReplay = 31568;
  static constexpr int kCaption = 24000;

  struct Ball {
    bool (CareerPlayer::*earned)() const;
    // The button's picture and command.
    int button;
    CPoint position;
    int helpText;
    // The ball's name, and the stem of its replay file.
    int nameText;
  };
  // By ball value; the buttons are built in this order.
  static const Ball kBallTable[kBalls];

  TrophyBallTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer);
  // Deletes the buttons the book never got (a page never shown keeps them all).
  ~TrophyBallTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void BuildBallButtons();
  void OpenBallDetail(TROPHYBALLS ball);
  // The name text of the ball; a value off the table takes the first birdie's.
  static CString GetBallReplayName(TROPHYBALLS ball);
  // The ball's replay file of the golfer; "" when it has no safe, whole path.
  CString BallReplayPath(TROPHYBALLS ball) const;
  // Loads the ball's replay and hands it to the root; false when the page stays.
  bool PlayBallReplay(TROPHYBALLS ball);
  // The ball of a button's command; -1 for any other command.
  static int BallForCommand(int command);
  // Where a ball's picture stands while the pointer is over it.
  static CPoint HoverPosition(const CPoint& position) { return CPoint(position.x - 4, position.y - 5); }

  CareerPlayer* GetGolfer() const { return mGolfer; }
  CScaleBtnShell* GetBallButton(int ball) const { return mButtons[ball]; }
  ShowAnimate* GetBackground() const { return mBackground; }
  TROPHYBALLS GetSelectedBall() const { return mSelectedBall; }
  CGameSettings& GetReplaySettings() { return mReplay; }

 private:
  CGameSettings mReplay;
  CScaleBtnShell* mButtons[kBalls];
  ShowAnimate* mBackground;
  CareerPlayer* mGolfer;
  TROPHYBALLS mSelectedBall;
};
