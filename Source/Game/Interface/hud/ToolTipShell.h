#pragma once
// The tool-tip box of a round: a framed line of text whose bottom-left corner
// sits at the resting cursor. The main window decides when a tip is due and
// asks the shells for its text; this shell only shows the box on
// GM_TOOLTIPTEXT and fades it out on GM_MOUSEMOVED.
#include "Mfc/CRect.h"
#include "scene/frames/Animate.h"
#include "shell/AnimatedDisplayShell.h"

class AnimatedText;
class ShowAnimate;

class ToolTipShell : public CAnimatedDisplayShell {
 public:
  static constexpr WORD kFrameBitmap = 12960;
  static constexpr SortOrder kSortOrder = 13;
  static constexpr int kDesignWidth = 123;
  static constexpr int kDesignHeight = 40;
  static constexpr DWORD kFadeMs = 200;
  // The longest text shown; longer ones are cut.
  static constexpr int kMaxText = 255;

  // A hidden, empty box; it is built on the display when the shell starts.
  explicit ToolTipShell(CRect* rect);
  ~ToolTipShell() override;

  // Builds the frame and the label at the rectangle's top-left, faded out.
  void Start() override;
  UINT GetPriority() override { return 10; }
  // Both messages are consumed; GM_MOUSEMOVED also when no tip shows.
  bool OnShellMessage(const ShellMessage& message) override;

  // Keeps at most kMaxText characters; the box's bottom-left goes to (x, y).
  void ShowText(const char* text, int x, int y);
  void FadeIn();
  void FadeOut();
  bool IsShown() const { return mShown; }

  const char* GetText() const { return mText; }
  // Where the box stands, in screen pixels.
  CRect GetBoxRect() const { return CRect(mX, mY, mX + mWidth, mY + mHeight); }
  ShowAnimate* GetFrame() const { return mFrame; }
  AnimatedText* GetLabel() const { return mLabel; }

 private:
  ShowAnimate* mFrame;
  AnimatedText* mLabel;
  int mWidth;
  int mHeight;
  char mText[kMaxText + 1];
  int mX;
  int mY;
  bool mShown;
};
