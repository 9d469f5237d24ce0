#pragma once
// The side-bet panel: each golfer's side-bet money, then every side bet won,
// bet by bet. Tab or the close button closes it; the arrow keys move the
// selected line.
#include "controls/ListPanelScreen.h"

class Animate;
class AnimatedText;
class CGolfShell;
class CHighlightBtnShell;

class SideBetDisplayShell : public ListPanelScreen {
 public:
  static constexpr int kCloseCommand = 25218;
  static constexpr int kListCommand = 24052;
  static constexpr DWORD kTitleText = 25460;
  static constexpr DWORD kWinningsHeading = 30022;
  static constexpr DWORD kBetsWonHeading = 30023;
  static constexpr DWORD kWinningsFormat = 30024;
  static constexpr WORD kPictureBitmap = 13210;
  static constexpr WORD kTrackBitmap = 12131;
  static constexpr WORD kCloseBitmap = 21052;
  static constexpr WORD kCloseLitBitmap = 21051;

  // The name of a side bet (a BET_TYPES index).
  static DWORD BetName(int bet);

  // The caller adds the panel as its own child; the root is its parent.
  explicit SideBetDisplayShell(CGolfShell* owner);
  ~SideBetDisplayShell() override;

  void Start() override;

  CHighlightBtnShell* GetCloseButton() const { return mClose; }

 private:
  void FillList();

  Animate* mPicture = nullptr;
  CHighlightBtnShell* mClose = nullptr;
  AnimatedText* mTitle = nullptr;
};
