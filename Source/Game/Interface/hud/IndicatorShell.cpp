#include "hud/IndicatorShell.h"

#include <algorithm>
#include <cstdint>

#include "Host/ByteOrder.h"
#include "Image/Image.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Display.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

// Rows of the display: the bottom row's top stands at this design y, the others
// one row height apart above and below it.
constexpr float kBottomRowY = 736.0f;
constexpr float kRowHeight = 19.0f;
// A box let go more than this many pixels past a row goes on to the next one.
constexpr int kSnapReach = 9;

}  // namespace

IndicatorShell::IndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft, int boxId)
    : CMoveShell(owner),
      mPosition(topLeft),
      mOpen(false),
      mSuppressed(!IsBoxAllowed(boxId)),
      mBoxId(boxId),
      mBoxHeight(0),
      mBoxWidth(0) {
  const SIZE screen = ScreenSize();
  mScreenWidth = screen.cx;
  mScreenHeight = screen.cy;
  mScaleX = static_cast<float>(mScreenWidth) / kDesignWidth;
  mScaleY = static_cast<float>(mScreenHeight) / kDesignHeight;
  SetClickSound(INTERFACESOUND_LISTSELECT);
}

IndicatorShell::~IndicatorShell() {
  for (const Part& part : mParts) delete part.animate;
}

SIZE IndicatorShell::ScreenSize() {
  if (!gpDisplay) return SIZE{kDesignWidth, kDesignHeight};
  const CRect screen = gpDisplay->FullScreenRect();
  return SIZE{screen.Width(), screen.Height()};
}

// ---------------------------------------------------------------------------
// Registry

namespace {

// A stored screen dimension; anything but 4 bytes reads as 0.
std::int32_t ReadScreenValue(const char* name) {
  std::uint8_t bytes[4];
  if (RegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).GetValue(name, bytes, sizeof bytes) != sizeof bytes)
    return 0;
  return Platform::LoadLE<std::int32_t>(bytes);
}

}  // namespace

bool IndicatorShell::IsLaidOutForScreen() {
  const SIZE screen = ScreenSize();
  return ReadScreenValue(kScreenWidthValue) == screen.cx && ReadScreenValue(kScreenHeightValue) == screen.cy;
}

bool IndicatorShell::IsBoxAllowed(int boxId) {
  if (boxId == INDICATOR_NONE) return false;
  BYTE suppressed = 0;
  // A value of any other size is not ours: it keeps nothing shut.
  return RegEntry(HKEY_CURRENT_USER, kInterfaceKey).GetValue(kSuppressedValue, boxId, &suppressed, 1) != 1 ||
         suppressed == 0;
}

void IndicatorShell::SetSuppressed(bool suppressed) {
  mSuppressed = suppressed;
  if (mBoxId < 0) return;
  const BYTE value = suppressed ? 1 : 0;
  CreateRegEntry(HKEY_CURRENT_USER, kInterfaceKey).SetValue(kSuppressedValue, mBoxId, &value, 1, REG_BINARY);
}

// "IndicatorPos" is written for the record only: a stored place is never
// taken back, so a box keeps the place its class gives it.
void IndicatorShell::LoadPosition() {}

void IndicatorShell::SavePosition() {
  if (mBoxId == INDICATOR_NONE) return;
  std::uint8_t bytes[8];
  Platform::StoreLE<std::int32_t>(bytes, mPosition.x);
  Platform::StoreLE<std::int32_t>(bytes + 4, mPosition.y);
  CreateRegEntry(HKEY_CURRENT_USER, kInterfaceKey).SetValue(kPositionValue, mBoxId, bytes, sizeof bytes, REG_BINARY);
}

void IndicatorShell::SetRect(const RECT& origin, const SIZE& size) {
  mPosition = POINT{origin.left, origin.top};
  if (mSaving) SavePosition();
  for (const Part& part : mParts)
    part.animate->MoveAnim(APosition(static_cast<float>(mPosition.x + part.offset.x),
                                     static_cast<float>(mPosition.y + part.offset.y), 0.0f));
  CMoveShell::SetRect(origin, size);
}

void IndicatorShell::MoveTo(POINT topLeft) {
  SetRect(RECT{topLeft.x, topLeft.y, topLeft.x, topLeft.y}, SIZE{mBoxWidth, mBoxHeight});
}

// ---------------------------------------------------------------------------
// Opening and the pictures

bool IndicatorShell::Open() {
  if (mSuppressed || mOpen) return false;
  mOpen = true;
  ShowParts();
  return true;
}

bool IndicatorShell::Close() {
  if (!mOpen) return false;
  mOpen = false;
  HideParts();
  return true;
}

int IndicatorShell::End() {
  HideParts();
  return CMoveShell::End();
}

void IndicatorShell::AddPart(Animate* animate, POINT offset, bool restart) {
  animate->AutoDelete(false);
  mParts.push_back(Part{animate, offset, restart});
}

ShowAnimate* IndicatorShell::NewPicture(WORD bitmapId, WORD frameCount) const {
  auto* frame = new SurfaceFrame(bitmapId, CPoint(mPosition.x, mPosition.y), mScaleX, GetBmpInstance(), nullptr);
  // The display is laid out at the screen's scale: its pictures are made at that size.
  frame->MakePicturesAtScale();
  return new ShowAnimate(frame, kPartOrder, ShowAnimate::kStill, frameCount);
}

AnimatedText* IndicatorShell::NewText(DWORD textId, SIZE size, int height, int fontSize, bool smooth) {
  auto* info =
      new TextInfo(textId, CRect(0, 0, size.cx, size.cy), height, kCentredLine, HUD_TEXT_WHITE, CLR_NONE, true);
  info->SetTextColor(HUD_TEXT_WHITE);
  info->SetFont(fontSize, HUD_FONT_FACE, false, smooth, -1);
  auto* text = new AnimatedText(info);
  text->SetSortOrder(kPartOrder);
  return text;
}

void IndicatorShell::ShowParts() {
  if (!mOwner) return;
  for (const Part& part : mParts) {
    if (part.restart)
      mOwner->StartAnimationAt(part.animate, 0);
    else
      mOwner->AddAnimation(part.animate);
  }
}

void IndicatorShell::HideParts() {
  if (!mOwner) return;
  for (const Part& part : mParts) mOwner->RemoveAnimation(part.animate);
}

void IndicatorShell::FadeIn(DWORD ms) {
  for (const Part& part : mParts) part.animate->FadeIn(ms);
}

void IndicatorShell::FadeOut(DWORD ms) {
  for (const Part& part : mParts) part.animate->FadeOut(ms);
}

void IndicatorShell::SetFade(float level) {
  for (const Part& part : mParts) part.animate->Fade(level);
}

// ---------------------------------------------------------------------------
// The viewed game and player

void IndicatorShell::SelectGame(int gameIndex) { mGame.Select(gameIndex); }

void IndicatorShell::SelectPlayer(int playerIndex) { mPlayer.Select(mGame.GetGameID(), playerIndex); }

bool IndicatorShell::TakesOwnInput() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && settings->IsReplayRunning()) return false;
  return !mPlayer.IsBallInFlight();
}

// ---------------------------------------------------------------------------
// Dragging

bool IndicatorShell::OnSetCursor(const ShellMouseEvent& event) {
  if (HitTest(event.point) && mOpen) return CMoveShell::OnSetCursor(event);
  return CShell::OnSetCursor(event);
}

void IndicatorShell::DragTo(int x, int y) {
  WithoutSaving([&] { CMoveShell::DragTo(x, y); });
}

bool IndicatorShell::CanDrag() { return mOpen && !mPlayer.IsBallInFlight(); }

// The box goes to an even x and onto the nearest row: the rows are the lines
// trunc(736 sy) + k * trunc(19 sx), and a box more than 8 pixels past one goes
// on to the next. A box below the screen goes up a row from the bottom; one
// above it goes to the top.
void IndicatorShell::EndDrag() {
  // A right release that ended no drag leaves the box where it is.
  const bool dragged = mDragging;
  CMoveShell::EndDrag();
  if (!dragged) return;
  const int x = (mPosition.x & 1) ? mPosition.x + 1 : mPosition.x;
  // Under 54 pixels of width the design row would be 0 pixels high.
  const int row = std::max(1, Scale(kRowHeight, mScaleX));
  const int base = static_cast<int>(static_cast<float>(mScreenHeight) / kDesignHeight * kBottomRowY);
  const int off = base % row;
  const int r = (row - off + mPosition.y) % row;
  int y = mPosition.y;
  if (r != 0) y = r < kSnapReach ? y - r : y + (row - r);
  if (y > mScreenHeight)
    y = mScreenHeight - row;
  else if (y < 0)
    y = Scale(1.0f, mScaleX);
  MoveTo(POINT{x, y});
}
