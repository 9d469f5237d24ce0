#pragma once
// A player at a booted program's message boxes. The boxes run their own loop,
// which the test cannot step: this pump, installed over the program's, looks
// at the screen each time that loop reads the queue, and once a box is up it
// clicks the button of the next answer through the input script, as a player
// would. The program runs on program time meanwhile (the fake clock moves a
// step at each empty read of the queue), so the box's press guard passes. A
// box with no answer left, or whose answer it does not offer, fails the test
// and is closed with Escape: the run never hangs on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Host/FrameClock.h"
#include "Host/InputScript.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessageBox.h"
#include "shell/MessagePump.h"

namespace Support {

// Whether input is still on its way to the program (scripted, or keys or mouse queued).
inline bool BoxInputWaits() {
  MSG msg;
  return Platform::PendingInputLines() != 0 || PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ||
         PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
}
// An input script line that acts once a box has been up for its press guard.
inline std::string GuardedBoxPress(const std::string& action) {
  return "after " + std::to_string(CMessageBox::kPressGuardMs + 100) + " " + action;
}

class BoxAnswers : public CMessagePump {
 public:
  // The program's clock moves stepMs at each empty read of the queue.
  explicit BoxAnswers(std::uint32_t stepMs) : mInner(GetMessagePump()), mStepBefore(Platform::GetIdlePassStep()) {
    Platform::SetIdlePassStep(stepMs);
    SetMessagePump(this);
  }
  ~BoxAnswers() override {
    Platform::SetIdlePassStep(mStepBefore);
    // A program that ended first has put its own pump away.
    if (&GetMessagePump() == this) SetMessagePump(&mInner);
  }
  BoxAnswers(const BoxAnswers&) = delete;
  BoxAnswers& operator=(const BoxAnswers&) = delete;

  // The button (IDOK, IDCANCEL, ...) to press on the next box.
  void Queue(int result) { mAnswers.push_back(result); }
  // The texts of the boxes that came up, in order.
  const std::vector<std::string>& Seen() const { return mSeen; }

  bool HasPendingMessage() override {
    LookAtBox();
    return mInner.HasPendingMessage();
  }
  bool PumpMessage(int& quitCode) override { return mInner.PumpMessage(quitCode); }
  bool FlushInputMessages() override { return mInner.FlushInputMessages(); }

 private:
  // A box is up once it stands in the tree; one answered, or still to get
  // the press already scripted or queued, is left alone.
  void LookAtBox() {
    CMessageBox* box = CMessageBox::GetCurrent();
    if (!box || !box->GetParent() || box->GetExitCode() != 0 || BoxInputWaits()) return;
    mSeen.push_back(box->GetBody() ? box->GetBody()->GetTextInfo()->Text().GetString() : "");
    if (mAnswers.empty()) {
      ADD_FAILURE() << "a message box came up with no answer left: \"" << mSeen.back() << "\"";
      Press(GuardedBoxPress("key press Escape"));
      return;
    }
    const int answer = mAnswers.front();
    mAnswers.pop_front();
    for (int i = 0; i < 3; ++i) {
      CHighlightBtnShell* button = box->GetButton(i);
      if (!button || button->GetId() != answer) continue;
      const RECT& at = *button->GetRect();
      Press(GuardedBoxPress("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                            std::to_string((at.top + at.bottom) / 2)));
      return;
    }
    ADD_FAILURE() << "the message box \"" << mSeen.back() << "\" has no button " << answer;
    Press(GuardedBoxPress("key press Escape"));
  }
  static void Press(const std::string& line) { EXPECT_FALSE(Platform::QueueInputScript(line)); }

  CMessagePump& mInner;
  std::uint32_t mStepBefore;
  std::deque<int> mAnswers;
  std::vector<std::string> mSeen;
};

}  // namespace Support
