/*
 * Shows a picture and a waiting text in a dialog on the root shell until a shell message ends the
 * wait. Start builds the box; OnShellMessage sets the exit code and then posts the close command.
 */
#include "setup/WaitForCourseSetupShell.h"

#include "Language/Language.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBoxPicture = 11132;
constexpr int kWaitText = 27514;

}  // namespace

WaitForCourseSetupShell::WaitForCourseSetupShell()
    : CDialogScreen(GetRootShell(), RECT{0, 0, 800, 600}), mPicture(nullptr), mText(nullptr) {}

WaitForCourseSetupShell::~WaitForCourseSetupShell() {
  delete mPicture;
  delete mText;
}

void WaitForCourseSetupShell::Start() {
  // A second run would build another picture and text and lose the pointers to the first.
  if (IsStarted()) return;
  BuildScreen(1, true);
  // The box picture lives in the text library's module, beside its text.
  mPicture = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(kBoxPicture), CPoint(195, 174), 1.0f, GetTxtInstance(), nullptr),
      kLabelSortOrder - 1, ShowAnimate::kStill, 0);
  // The destructor deletes the picture, so it must not delete itself.
  mPicture->AutoDelete(false);
  AddAnimation(mPicture);
  auto* info = new TextInfo(static_cast<DWORD>(kWaitText), CRect(142, 236, 342, 286), 14, 22, kWhite, CLR_NONE, true);
  mText = NewTextElement(info, kLabelSortOrder);
  StartAnimation(mText);
}

bool WaitForCourseSetupShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == kHostSettingsMessage) {
    // Set before the close is posted, so that the code is in place when the box closes.
    SetExitCode(kCourseSettingsScreen);
    PostCommand(SHELL_CLOSE);
  } else if (message.id == GM_CONNECTIONLOST || message.id == GM_SESSIONERROR) {
    SetExitCode(kBackScreen);
    PostCommand(SHELL_CLOSE);
  }
  return CDialogScreen::OnShellMessage(message);
}
