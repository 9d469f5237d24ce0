#pragma once
// The help screen of the swing feedback panel: a title, a list of 34 help
// lines and a close button. Tab or the close button closes it; the arrow keys
// move the selected line.
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;

class VQTDetailShell : public CGameScreen {
 public:
  static constexpr int kCloseCommand = 25218;
  static constexpr int kListCommand = 24052;
  static constexpr DWORD kTitleText = 25219;
  static constexpr DWORD kFirstHelpLine = 25400;
  static constexpr int kHelpLines = 34;
  static constexpr WORD kPictureBitmap = 12580;
  static constexpr WORD kTrackBitmap = 12583;
  static constexpr WORD kCloseBitmap = 21052;
  static constexpr WORD kCloseLitBitmap = 21051;

  // The root is the parent whatever is given; the cursor count is lowered
  // until negative so that the modal start shows the cursor at count 0.
  explicit VQTDetailShell(CShell* parent);
  ~VQTDetailShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnBack() override;
  bool OnNext() override;

  CListBoxShell* GetList() const { return mList; }
  CHighlightBtnShell* GetCloseButton() const { return mClose; }

 private:
  int Scaled(int value) const { return static_cast<int>(value * mScale); }

  double mScale;
  Animate* mPicture = nullptr;
  CHighlightBtnShell* mClose = nullptr;
  AnimatedText* mTitle = nullptr;
  CListBoxShell* mList = nullptr;
};
