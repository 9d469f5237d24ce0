#pragma once
// The loading box: the progress that long kernel operations report to. It
// shows a full-screen loading picture with a progress bar and a status text,
// draws itself at once on every visible change (the main loop is not running
// while the kernel loads), keeps window messages flowing, and offers a close
// square in the top right corner of the screen that asks whether to quit; a
// yes cancels the loading. It is invisible until the first growth of the bar
// or the first status text.
#include "model/device/CachableTexture.h"
#include "model/kernel/LoadStatus.h"
#include "shell/MessageBox.h"

class TextInfo;

class LoadStatusShell : public LoadStatus, public CDisplayBox {
 public:
  static constexpr int kLayoutWidth = 1024;
  static constexpr int kLayoutHeight = 768;
  // The full bar covers this part of the bar picture's width.
  static constexpr float kBarShare = 0.78f;
  // The close square's side, in layout pixels.
  static constexpr int kCloseSquare = 22;

  // The initial status text may be null.
  LoadStatusShell(const char* statusText, WORD backgroundId, bool clearScreen);
  ~LoadStatusShell() override;

  bool Update(float fraction, const char* sourceFile, int sourceLine) override;
  void SetRange(float start, float end) override;
  bool IsCancelled() override { return mCancelled; }

  // Draws the open box at once, in one scene.
  void RedrawBackground() override;
  // The close square asks the quit question.
  bool OnMouse(const ShellMouseEvent& event) override;
  bool OnKey(const ShellKeyEvent&) override { return false; }

  // Opens the box; the text shows with the next growth of the bar. False
  // once cancelled.
  bool SetStatusText(int textId);
  // No visible progress: every update only answers true.
  void SetSilent(bool silent) { mSilent = silent; }

  float GetShownProgress() const { return mShown; }
  bool IsOpened() const { return mOpened; }
  const RECT& GetBarRect() const { return mBarRect; }

 private:
  // The full-screen size over the layout size (height for the bar's scale, width for the background's).
  static float HeightScale();
  static float WidthScale();
  // Opens the box the first time it has something to show.
  void OpenOnce();
  // Pumps every waiting message; a WM_QUIT is posted again and cancels.
  void PumpWaiting();

  TextInfo* mStatusText;
  CachableTextureC mBarTexture;
  RECT mBarRect;
  float mShown;
  float mRangeStart;
  float mRangeEnd;
  bool mOpened;
  bool mCancelled;
  bool mSilent;
  CString mStatus;
  WORD mBackgroundId;
  bool mClearScreen;
};
