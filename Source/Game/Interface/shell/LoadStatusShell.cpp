/*
 * Turns progress reports into a bar that only grows. Update maps a fraction into the current
 * range, and a value above the shown one opens the box if needed, redraws it in a scene of its own
 * and presents it. Unless silent, Update also pumps the waiting messages, as SetStatusText does.
 * OnMouse and PumpWaiting record a cancel in mCancelled, which both report by answering false.
 */
#include "shell/LoadStatusShell.h"

#include <algorithm>
#include <cmath>

#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/BackgroundFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessagePump.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBarPicture = 11134;
constexpr int kOpenPicture = 11143;
constexpr LONG kBarLeft = 361;
constexpr LONG kBarTop = 364;

CRect FullScreen() {
  if (gpDisplay) return gpDisplay->FullScreenRect();
  return CRect(0, 0, LoadStatusShell::kLayoutWidth, LoadStatusShell::kLayoutHeight);
}

}  // namespace

float LoadStatusShell::HeightScale() { return static_cast<float>(FullScreen().Height()) / kLayoutHeight; }

float LoadStatusShell::WidthScale() { return static_cast<float>(FullScreen().Width()) / kLayoutWidth; }

// mShown starts below zero so that even a first Update(0) counts as growth (0 > -0.1) and opens
// the box with an empty bar.
LoadStatusShell::LoadStatusShell(const char* statusText, WORD backgroundId, bool clearScreen)
    : CDisplayBox(kLayoutWidth, kLayoutHeight),
      mStatusText(nullptr),
      mBarRect{0, 0, 0, 0},
      mShown(-0.1f),
      mRangeStart(0.0f),
      mRangeEnd(1.0f),
      mOpened(false),
      mCancelled(false),
      mSilent(false),
      mBackgroundId(backgroundId),
      mClearScreen(clearScreen) {
  const float scale = HeightScale();
  int width = 0;
  int height = 0;
  // If the picture fails to load, both sizes stay 0 and the bar rect is empty.
  if (SUCCEEDED(mBarTexture.Load(7, kBarPicture, true))) mBarTexture->GetSize(&width, &height);
  mBarRect = RECT{kBarLeft, kBarTop, kBarLeft + width, kBarTop + height};
  mStatusText = new TextInfo("", CRect(mRect), static_cast<int>(12 * scale), 0, kWhite, CLR_NONE, true);
  mStatusText->SetFormat(37);
  if (statusText) {
    mStatus = statusText;
    mStatusText->AddString(statusText);
  }
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

LoadStatusShell::~LoadStatusShell() {
  // The box must leave the modal shells and the root's children before its memory goes.
  if (mOpened) Close();
  delete mStatusText;
}

void LoadStatusShell::OpenOnce() {
  if (mOpened) return;
  // Opening sets the background, which would draw; the caller draws next.
  Open(kOpenPicture);
  // Set only after Open: RedrawBackground returns early while this is false, which holds back a
  // draw from inside Open.
  mOpened = true;
}

void LoadStatusShell::PumpWaiting() {
  CMessagePump& pump = GetMessagePump();
  while (pump.HasPendingMessage()) {
    int quitCode = 0;
    if (!pump.PumpMessage(quitCode)) {
      // The pump has consumed the quit, so it is posted again for the outer loop. Returning at
      // once matters, since this loop would otherwise meet the same quit again.
      PostQuitMessage(quitCode);
      mCancelled = true;
      return;
    }
  }
}

// With the range 0.5 to 0.9, a fraction of 0.5 gives 0.7. With 0.7 shown, a step of -0.05 gives
// 0.75; steps ignore the range, and only the cap of 1 holds them.
bool LoadStatusShell::Update(float fraction, const char*, int) {
  if (mSilent) return true;
  // A step adds its magnitude to what is shown; a position is one within the range.
  const float value =
      std::min(1.0f, fraction < 0.0f ? mShown - fraction : mRangeStart + (mRangeEnd - mRangeStart) * fraction);
  if (value > mShown) {
    mShown = value;
    mStatusText->SetText(mStatus);
    OpenOnce();
    RedrawBackground();
  }
  PumpWaiting();
  return !mCancelled;
}

void LoadStatusShell::SetRange(float start, float end) {
  // A start of exactly -1 continues from the bar as it stands: with 0.4 shown and an end of 0.6, a
  // fraction of 0.5 gives 0.5.
  mRangeStart = start == -1.0f ? mShown : start;
  mRangeEnd = end;
}

bool LoadStatusShell::SetStatusText(int textId) {
  OpenOnce();
  // Only the stored string changes here; Update hands it to the text element when the bar grows.
  GetString(static_cast<UINT>(textId), mStatus);
  PumpWaiting();
  return !mCancelled;
}

void LoadStatusShell::RedrawBackground() {
  Render3D* renderer = gpRenderer;
  if (!mOpened || !renderer || FAILED(renderer->BeginScene())) return;
  if (mClearScreen) renderer->Clear(nullptr, 3);

  const float widthScale = WidthScale();
  if (mBackground) {
    mBackground->Swap(mBackgroundId);
    mBackground->Scale(widthScale);
    CRect layout(0, 0, kLayoutWidth, kLayoutHeight);
    mBackground->DrawBackground(CAnimationCommand().GetAnimator(), &layout);
  }

  // Both axes use the width scale. On an 800 wide screen it is 0.78125, so a 400 wide picture
  // spans 282 to 594; at half progress the bar is 312 * 0.5 * 0.78, cut to 121 pixels.
  RECT bar{static_cast<LONG>(mBarRect.left * widthScale), static_cast<LONG>(mBarRect.top * widthScale),
           static_cast<LONG>(mBarRect.right * widthScale), static_cast<LONG>(mBarRect.bottom * widthScale)};
  const float shown = std::max(0.0f, mShown);
  bar.right = bar.left + static_cast<LONG>(static_cast<float>(bar.right - bar.left) * shown * kBarShare);
  renderer->Blt(&bar, &mBarTexture, widthScale, FullScreen().Height() != kLayoutHeight, 1.0f);

  const float scale = HeightScale();
  // A reference into the element, so the assignment below moves the text itself. Its width does
  // not depend on the progress.
  CRect& text = mStatusText->GetRect();
  text = CRect(bar.left, bar.top, bar.left + static_cast<int>(303 * scale), bar.top + static_cast<int>(43 * scale));
  mStatusText->DrawTextA();

  renderer->EndScene();
  renderer->Present();
}

bool LoadStatusShell::OnMouse(const ShellMouseEvent& event) {
  // The square sits in the top right corner of the real screen, scaled like the picture.
  const CRect screen = FullScreen();
  // On an 800x600 screen 22 * 600 / 768 rounds to 17, so the square takes x 783 to 799 and y 0 to
  // 16.
  const int side = static_cast<int>(std::lround(kCloseSquare * HeightScale()));
  const bool inSquare = event.point.x >= screen.right - side && event.point.x < screen.right &&
                        event.point.y >= screen.top && event.point.y < screen.top + side;
  if (event.message != WM_LBUTTONDOWN || !inSquare) return CDisplayBox::OnMouse(event);
  CSoundCommand().Play(INTERFACESOUND_CLICK);
  // Input queued before the question is dropped, so that it cannot answer it.
  GetMessagePump().FlushInputMessages();
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  mCancelled = CErrorCommand().ReallyQuit(false, false, settings && settings->IsRemoteGame());
  return true;
}
