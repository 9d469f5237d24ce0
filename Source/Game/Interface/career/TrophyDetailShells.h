#pragma once
// The pop-ups of one trophy ball and of one trophy, shown by the record book
// and when the ball or trophy was just won. Each runs its own loop from Start
// until it closes.
#include "model/players/CareerPlayer.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;

class TrophyBallDetailShell : public CPopUpScreen {
 public:
  static constexpr int kReplayCommand = 31545;
  static constexpr int kCloseCommand = 31546;
  // Posted to the owner by the replay button: play the shot that won the ball.
  static constexpr int kReplayRequest = 31569;
  static constexpr int kBalls = 19;

  TrophyBallDetailShell(CShell* parent, TROPHYBALLS ball, CareerPlayer* golfer);
  ~TrophyBallDetailShell() override;

  // Builds the pop-up, then runs its loop until it closes.
  void Start() override;
  bool Process() override;
  // Asks the owner to replay the ball's shot and closes forward.
  bool OnNext() override;

  // The money the golfer earned with the ball; -1 without a golfer, 0 for a
  // ball outside the table.
  int GetAmount() const;
  // Whether the ball's shot can be replayed.
  static bool HasReplay(int ball);

  CHighlightBtnShell* GetReplayButton() const { return mReplayButton; }
  AnimatedText* GetCaption() const { return mTexts[kCaption]; }
  AnimatedText* GetDescription() const { return mTexts[kDescription]; }
  AnimatedText* GetAmountText() const { return mTexts[kAmount]; }
  AnimatedText* GetBanner() const { return mTexts[kBanner]; }

  CareerPlayer* golfer;
  TROPHYBALLS ball;
  // Set by the owner before the pop-up is added: the ball was just won.
  bool justWon;
  float scale;

 private:
  enum Text { kCaption, kReplayLabel, kDescription, kAmountLabel, kAmount, kBanner, kTextCount };
  void BuildContent();

  Animate* mPanel;
  Animate* mBallPicture;
  CHighlightBtnShell* mReplayButton;
  CHighlightBtnShell* mCloseButton;
  AnimatedText* mTexts[kTextCount];
};

class TrophyCaseDetailShell : public CPopUpScreen {
 public:
  static constexpr int kCloseCommand = 31546;
  // The title text of a trophy, and of one just won.
  static constexpr int kTitleText = 31581;
  static constexpr int kJustWonTitleText = kTitleText + 1;

  TrophyCaseDetailShell(CShell* parent, TROPHIES trophy);
  ~TrophyCaseDetailShell() override;

  // Builds the pop-up, then runs its loop until it closes.
  void Start() override;
  bool Process() override;

  // The trophy's picture and description; both 0 for a trophy outside the table.
  void SetTrophy(TROPHIES trophy);
  int GetTitleText() const { return justWon ? kJustWonTitleText : kTitleText; }
  AnimatedText* GetTitle() const { return mTitle; }

  int trophyImage;
  int trophyText;
  float scale;
  // Set by the owner before the pop-up is added: the trophy was just won.
  bool justWon;

 private:
  Animate* mPanel;
  Animate* mTrophyPicture;
  AnimatedText* mTitle;
  AnimatedText* mDescription;
  CHighlightBtnShell* mCloseButton;
};
