#pragma once
// The frame of the full-screen menus: background, title at the top right, two
// pairs of strips scrolling endlessly across the top and the bottom in
// opposite directions, a corner picture and the Back and Next buttons. Back
// and Cancel close the screen backwards (Cancel to the main menu), Next
// forwards. Every such screen is modal.
#include <vector>

#include "model/kernel/StampClock.h"
#include "shell/DialogScreen.h"

class Animate;

class CFwdBkScreen : public CDialogScreen {
 public:
  // The root's id of the main menu, where Cancel leads.
  static constexpr int kMainMenuScreen = 102;

  // A strip bitmap of 0 gives no strips.
  CFwdBkScreen(CShell* parent, int backgroundId, int titleTextId, int stripBitmapId, const RECT& rect);
  ~CFwdBkScreen() override;

  // The strips step, then the dialog commands.
  bool Process() override;
  // Closes backwards.
  bool OnBack() override;
  // To the main menu.
  bool OnCancel() override;

  // Builds the screen (modal), the title, Next (highlighted) and Back, the
  // strips and the corner picture. The integer is not used.
  virtual void Init(int);
  virtual void HideLowerStrips();
  virtual CHighlightBtnShell* CreateNextButton(int);
  virtual CHighlightBtnShell* CreateBackButton(int);
  virtual void CreateTitle();
  // One pixel per step, at most one step per 10 ms and per tick.
  virtual void AnimateStrips();

  Animate* GetUpperPiece(int i) const { return mUpper[i]; }
  Animate* GetLowerPiece(int i) const { return mLower[i]; }
  double GetUpperX(int i) const { return mUpperX[i]; }
  double GetLowerX(int i) const { return mLowerX[i]; }
  AnimatedText* GetTitle() const { return mTitle; }

 protected:
  Animate* mCorner;
  AnimatedText* mTitle;
  int mBackgroundId;
  int mTitleTextId;
  int mStripBitmapId;
  double mUpperX[2];
  double mLowerX[2];
  Animate* mUpper[2];
  Animate* mLower[2];
  StampClock mStripClock;
};

// A variant with two rows of pieces under a banner; no screen uses it. Next,
// Back and Cancel behave as on the forward/back screen.
class CFwdBkScreenAnim : public CFwdBkScreen {
 public:
  static constexpr int kPieces = 5;

  CFwdBkScreenAnim(CShell* parent, int upperBitmapId, int lowerBitmapId, int bannerBitmapId, int captionTextId,
                   const RECT& rect);
  ~CFwdBkScreenAnim() override;

  // Builds the screen (modal): background tiles, the two rows, the banner,
  // the caption, Next (highlighted) and Back. The integer is not used.
  void Init(int) override;
  // Every 10 ms at most: the upper row right by 0.25 pixel, the lower left by 0.5.
  void AnimateStrips() override;

  double GetRowX(bool upper, int i) const { return upper ? mRowUpperX[i] : mRowLowerX[i]; }

 private:
  Animate* AddPicture(int bitmapId, int x, int y);

  int mUpperBitmapId;
  int mLowerBitmapId;
  int mBannerBitmapId;
  int mCaptionTextId;
  // Owned: tiles, pieces and banner.
  std::vector<Animate*> mPictures;
  Animate* mRowUpper[kPieces];
  Animate* mRowLower[kPieces];
  double mRowUpperX[kPieces];
  double mRowLowerX[kPieces];
  AnimatedText* mCaption;
};
