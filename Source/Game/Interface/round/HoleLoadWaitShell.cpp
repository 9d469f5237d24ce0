/*
 * Shows a picture, a title and a body text centred on the screen from Start until GM_SPEEDTESTDONE
 * arrives, which cancels the screen.
 */
#include "round/HoleLoadWaitShell.h"

#include "model/device/Display.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
// The title centred on one line; the body centred and word-wrapped.
constexpr unsigned kTitleFormat = kRightLine;
constexpr unsigned kBodyFormat = 21;

// Only the display's size is kept: a rectangle running from 1920 to 3840 comes back as 0 to 1920,
// so centring can simply halve what is left over.
CRect FullScreen() {
  if (!gpDisplay) return CRect(0, 0, 1024, 768);
  const CRect screen = gpDisplay->FullScreenRect();
  return CRect(0, 0, screen.Width(), screen.Height());
}

}  // namespace

// On a 1024 by 768 screen the corner is (322, 294).
HoleLoadWaitShell::HoleLoadWaitShell()
    : CGameScreen(GetRootShell(), FullScreen()),
      mX((FullScreen().Width() - kWidth) / 2),
      mY((FullScreen().Height() - kHeight) / 2) {}

// The three pointers stay null until Start, so deleting them does nothing if it never ran.
HoleLoadWaitShell::~HoleLoadWaitShell() {
  delete mPicture;
  delete mTitle;
  delete mBody;
}

void HoleLoadWaitShell::Start() {
  Init(true, 0);
  const auto at = [this](int value) { return static_cast<int>(value * mScale); };
  mPicture = NewPicture(kPictureBitmap, at(mX), at(mY), kSortOrder, mScale);
  StartAnimation(mPicture);

  auto* title = new TextInfo(kTitleText, CRect(at(mX), at(mY + 5), at(mX + 370), at(mY + 20)), 14, kTitleFormat,
                             HUD_TEXT_WHITE, CLR_NONE, true);
  title->SetFont(14, HUD_FONT_FACE, false, true, -1);
  mTitle = NewTextElement(title, kSortOrder);
  StartAnimation(mTitle);

  auto* body = new TextInfo(kBodyText, CRect(at(mX + 10), at(mY + 50), at(mX + 372), at(mY + 175)), 18, kBodyFormat,
                            HUD_TEXT_WHITE, CLR_NONE, true);
  body->SetFont(12, HUD_FONT_FACE, false, true, -1);
  mBody = NewTextElement(body, kSortOrder);
  StartAnimation(mBody);
}

// The base handler still runs on this object after OnCancel, so cancelling must not destroy it at
// once.
bool HoleLoadWaitShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_SPEEDTESTDONE) OnCancel();
  return CGameScreen::OnShellMessage(message);
}
