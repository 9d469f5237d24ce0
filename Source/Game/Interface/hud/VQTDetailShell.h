#pragma once
// The help screen of the swing feedback panel: a title, a list of 34 help
// lines and a close button. Tab or the close button closes it; the arrow keys
// move the selected line.
#include "controls/ListPanelScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;

class VQTDetailShell : public ListPanelScreen {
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

  // The root is the parent whatever is given.
  explicit VQTDetailShell(CShell* parent);
  ~VQTDetailShell() override;

  void Start() override;
  CHighlightBtnShell* GetCloseButton() const { return mClose; }
  Animate* GetPicture() const { return mPicture; }

 private:
  Animate* mPicture = nullptr;
  CHighlightBtnShell* mClose = nullptr;
  AnimatedText* mTitle = nullptr;
};
