#pragma once
// The small modal box shown while a long operation runs: a panel centred on
// the screen with the title "please wait" and the caller's message. It takes
// all input while open and closes when told the work is done (GM_WAITDONE),
// after its time-out when one is set, or on Cancel; input made meanwhile is
// dropped.
#include "Mfc/CRect.h"
#include "model/kernel/StampClock.h"
#include "shell/DialogScreen.h"

class PleaseWaitShell : public CDialogScreen {
 public:
  static constexpr int kBoxWidth = 431;
  static constexpr int kBoxHeight = 249;

  // Centred on the root shell.
  PleaseWaitShell(CShell* parent, int messageTextId);
  ~PleaseWaitShell() override;

  // Builds the modal box with its panel, title and message.
  void Start() override;
  // Closes once more than the time-out has passed since the box was shown.
  bool Process() override;
  // GM_WAITDONE closes the box and is consumed.
  bool OnShellMessage(const ShellMessage& message) override;
  // Drops the keys and clicks made while waiting, then closes.
  bool OnCancel() override;

  // 0 closes the box on the first tick after it was shown.
  void SetTimeout(int seconds) { mTimeout = seconds * 1000; }
  void SetText(const char* text);

  CPoint GetBoxOrigin() const { return mBoxOrigin; }
  Animate* GetPanel() const { return mPanel; }
  AnimatedText* GetMessage() const { return mMessage; }
  AnimatedText* GetTitle() const { return mTitle; }

 private:
  CPoint mBoxOrigin;
  Animate* mPanel;
  AnimatedText* mMessage;
  AnimatedText* mTitle;
  int mMessageTextId;
  // Milliseconds; -1 for none.
  int mTimeout;
  StampClock mClock;
};
