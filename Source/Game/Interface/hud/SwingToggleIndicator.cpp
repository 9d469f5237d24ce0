/*
 * Cycles the viewed player's swing control method on a left press and shows its name in a small
 * box at a fixed place. OnMouse checks that the box may take the press, Toggle changes the
 * player's method, and SelectPlayer reads the method back when a player is selected. Both go
 * through ShowMethod, which keeps the index and the text in step.
 */
#include "hud/SwingToggleIndicator.h"

#include "Win32/Messages.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"

namespace {

constexpr int kStartIndex = 1;
// A click goes 0 -> 2 -> 1 -> 0.
constexpr int kNextIndex[SwingToggleIndicator::kMethodCount] = {2, 0, 1};

}  // namespace

SwingToggleIndicator::SwingToggleIndicator(CAnimatedDisplayShell* owner, POINT point)
    : IndicatorShell(owner, point, INDICATOR_SWING_TOGGLE), mMethodIndex(kStartIndex) {
  const float sx = mScaleX;
  mText =
      NewText(kFirstMethodText + kStartIndex, SIZE{Scale(100, sx), Scale(28, sx)}, Scale(10, sx), Scale(10, sx), true);
  AddPart(NewPicture(kPanelBitmap, 0), POINT{0, 0}, false);
  AddPart(mText, POINT{Scale(3, sx), Scale(2, sx)}, true);
  SetBoxSize(Scale(123, sx), Scale(28, mScaleY));
  Open();
  PlaceFixed();
  MoveTo(mPosition);
}

void SwingToggleIndicator::LoadPosition() { mPosition = POINT{mScreenWidth / 2 - 55, Scale(690, mScaleX)}; }

bool SwingToggleIndicator::OnMouse(const ShellMouseEvent& event) {
  if (event.message == WM_LBUTTONDOWN && mOpen && !mDisabled && TakesOwnInput()) Toggle();
  return IndicatorShell::OnMouse(event);
}

void SwingToggleIndicator::Toggle() {
  if (mMethodIndex < 0 || mMethodIndex >= kMethodCount) return;
  CPlayer* player = mPlayer.GetPlayer();
  if (!player) return;
  // ShowMethod stores the new index, so the player must be set after it: from index 0 (512) the
  // index becomes 2 and the player gets 1024.
  ShowMethod(kNextIndex[mMethodIndex]);
  player->SetControlMethod(kMethods[mMethodIndex]);
}

void SwingToggleIndicator::SelectPlayer(int playerIndex) {
  IndicatorShell::SelectPlayer(playerIndex);
  const CPlayer* player = mPlayer.GetPlayer();
  if (!player) return;
  const DWORD method = player->GetControlMethod(true);
  for (int i = 0; i < kMethodCount; ++i) {
    if (kMethods[i] == method) ShowMethod(i);
  }
}

void SwingToggleIndicator::ShowMethod(int index) {
  mMethodIndex = index;
  mText->SetText(static_cast<DWORD>(kFirstMethodText + index));
}
