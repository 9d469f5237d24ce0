/*
 * Shows and hides a framed line of text in answer to two messages. Start builds the frame and the
 * label once, faded out; GM_TOOLTIPTEXT then moves both, sets the text and fades them in, and
 * GM_MOUSEMOVED fades them out. mShown records which fade was asked for last, so mouse moves
 * without a tip start no new fade.
 */
#include "hud/ToolTipShell.h"

#include <cstring>

#include "Image/Image.h"
#include "hud/IndicatorShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr float kDesignFontSize = 12.0f;

}  // namespace

ToolTipShell::ToolTipShell(CRect* rect)
    : CAnimatedDisplayShell(static_cast<const RECT&>(*rect), 0),
      mFrame(nullptr),
      mLabel(nullptr),
      mWidth(kDesignWidth),
      mHeight(kDesignHeight),
      mText{},
      mX(0),
      mY(0),
      mShown(false) {}

ToolTipShell::~ToolTipShell() {
  // Start turns auto-deletion off, so the two parts are deleted here, after they are taken off the
  // display. Both are null if Start never ran.
  for (Animate* part : {static_cast<Animate*>(mFrame), static_cast<Animate*>(mLabel)}) {
    if (!part) continue;
    RemoveAnimation(part);
    delete part;
  }
}

// The products are truncated, not the scale: a scale truncated to a whole
// number would give a box of no size on screens narrower than 1024.
void ToolTipShell::Start() {
  CAnimatedDisplayShell::Start();
  // A second Start would otherwise build new parts and lose the pointers to the old ones.
  if (mFrame) return;
  const int screenWidth = IndicatorShell::ScreenSize().cx;
  const float scale = static_cast<float>(screenWidth) / IndicatorShell::kDesignWidth;
  // Multiplying before dividing drops the fraction only at the end: a screen 800 wide against a
  // design width of 1024 gives 123 * 800 / 1024 = 96 wide and 40 * 800 / 1024 = 31 high.
  mWidth = kDesignWidth * screenWidth / IndicatorShell::kDesignWidth;
  mHeight = kDesignHeight * screenWidth / IndicatorShell::kDesignWidth;
  mX = mRect.left;
  mY = mRect.top - mHeight;

  auto* frame = new SurfaceFrame(kFrameBitmap, CPoint(mX, mY), scale, GetBmpInstance(), nullptr);
  frame->MakePicturesAtScale();
  mFrame = new ShowAnimate(frame, kSortOrder, ShowAnimate::kStill, 0);
  mFrame->AutoDelete(false);
  StartAnimation(mFrame);
  mFrame->FadeOut(0);

  const int fontSize = static_cast<int>(kDesignFontSize * scale);
  auto* info = new TextInfo(mText, CRect(mX, mY, mX + mWidth, mY + mHeight), fontSize, kCentredLine, HUD_TEXT_WHITE,
                            CLR_NONE, true);
  info->SetTextColor(HUD_TEXT_WHITE);
  info->SetFont(fontSize, HUD_FONT_FACE, false, true, -1);
  mLabel = new AnimatedText(info);
  mLabel->SetSortOrder(kSortOrder);
  mLabel->AutoDelete(false);
  StartAnimation(mLabel);
  mLabel->FadeOut(0);
}

bool ToolTipShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_TOOLTIPTEXT:
      // A message without a request is consumed and shows nothing.
      if (const auto* request = reinterpret_cast<const ToolTipRequest*>(message.param)) {
        ShowText(request->text, request->x, request->y);
        FadeIn();
      }
      return true;
    case GM_MOUSEMOVED:
      if (mShown) FadeOut();
      return true;
    default: return CAnimatedDisplayShell::OnShellMessage(message);
  }
}

void ToolTipShell::ShowText(const char* text, int x, int y) {
  // The request's buffer is the sender's: read no further than its own size.
  const std::size_t length = text ? strnlen(text, kMaxText) : 0;
  if (length > 0) std::memcpy(mText, text, length);
  // The length is at most 255 and the array holds 256, so the terminator fits; a null text leaves
  // an empty string.
  mText[length] = '\0';
  mX = x;
  mY = y - mHeight;
  const APosition at(static_cast<float>(mX), static_cast<float>(mY), 0.0f);
  if (mFrame) mFrame->MoveAnim(at);
  if (mLabel) {
    mLabel->MoveAnim(at);
    mLabel->SetText(mText);
  }
}

void ToolTipShell::FadeIn() {
  for (Animate* part : {static_cast<Animate*>(mFrame), static_cast<Animate*>(mLabel)})
    if (part) part->FadeIn(kFadeMs);
  mShown = true;
}

void ToolTipShell::FadeOut() {
  for (Animate* part : {static_cast<Animate*>(mFrame), static_cast<Animate*>(mLabel)})
    if (part) part->FadeOut(kFadeMs);
  mShown = false;
}
