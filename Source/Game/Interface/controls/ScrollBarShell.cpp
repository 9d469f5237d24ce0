/*
 * Builds a scroll bar or slider out of separate animated pieces and turns mouse input into
 * commands for its notify target. Layout and SetRect work out the track length, SetThumbPosition
 * maps a position to pixels, and PositionAtPoint maps pixels back; both use the same offsets and
 * must change together. Press starts either a drag, which DragTo and Release carry on, or a held
 * line press, which Process repeats. Horizontal bars have no arrows, so the arrow pointers are
 * null there.
 */
#include "controls/ScrollBarShell.h"

#include <algorithm>

#include "Image/Image.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/Time.h"
#include "controls/MadeAtScale.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// Tracks draw with the other track and overlay pictures.
constexpr SortOrder kTrackOrder = 11;

// Sizes are truncated, not rounded: 13 at a scale of 1.5 gives 19.
int Scaled(int size, float scale) { return TruncateToInt(static_cast<double>(size) * scale); }

// The bar's pictures are made at its scale: drawn stretched, a 12-pixel arrow would be blurred
// and rounded differently from the rectangle it is hit in.
ShowAnimate* NewTrack(WORD bitmapId, CPoint at, float scale) {
  return NewPictureMadeAtScale(bitmapId, at.x, at.y, kTrackOrder, scale);
}

AnimatedButton* NewPiece(int id, CPoint at, int width, int height, const WORD (&bitmaps)[2], float scale) {
  auto* piece = new AnimatedButton(new ButtonInfo(GetBmpInstance(), id, at, CRect(0, 0, width, height), bitmaps[0],
                                                  bitmaps[1], 0, BUTTONSTATE_NORMAL),
                                   nullptr, true, scale);
  MakePicturesAtScale(*piece, scale);
  piece->AutoDelete(false);
  return piece;
}

void MoveTo(Animate* piece, CPoint at) { piece->MoveAnim(at.x, at.y, 0, 0, CPoint(0, 0)); }

// GetAsyncKeyState sets the top bit while a button is down, which makes the result negative. It
// reports the physical buttons, so with swapped mouse buttons the held one is the right.
bool MouseButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0; }

}  // namespace

// A null array of linked bars forces the count to 0. The array is kept by pointer and read at each
// use, so it must outlive the bar, while its slots may be filled in after construction.
CScrollBarShell::CScrollBarShell(CAnimatedDisplayShell* owner, CShell* notifyTarget, const CRect* rect,
                                 ScrollBarStyle style, WORD trackBitmapId, CScrollBarShell** linked, int linkedCount,
                                 float scale)
    : CAnimatedControlShell(owner),
      mArrowWidth(Scaled(12, scale)),
      mArrowHeight(Scaled(12, scale)),
      mThumbSize(Scaled(16, scale)),
      mBarWidth(Scaled(12, scale)),
      mSliderThumbHeight(Scaled(18, scale)),
      mSliderThumbWidth(Scaled(13, scale)),
      mUpArrow(nullptr),
      mDownArrow(nullptr),
      mThumb(nullptr),
      mTrackLength(0),
      mGrabOffset(0),
      mLinkedCount(linked ? std::max(linkedCount, 0) : 0),
      mPosition(-1.0f),
      mLastReported(-1.0f),
      mDragging(false),
      mVertical(false),
      mSlow(false),
      mStyle(style),
      mTrack(nullptr),
      mLinked(linked),
      mGap(Scaled(20, scale)),
      mRepeating(false),
      mRepeatPoint{},
      mRepeatDue(0) {
  mPriority = 2;
  // The layout comes first because the pieces are created at the positions it computes; with no
  // down arrow yet, SetRect does not try to move them.
  Layout(rect);
  if (mVertical) {
    mTrack = NewTrack(trackBitmapId, mTrackPosition, scale);
    mUpArrow = NewPiece(SCROLLBAR_LINEUP, mUpArrowPosition, mArrowWidth, mArrowHeight, kUpArrowBitmaps, scale);
    mDownArrow = NewPiece(SCROLLBAR_LINEDOWN, mDownArrowPosition, mArrowWidth, mArrowHeight, kDownArrowBitmaps, scale);
    mThumb = NewPiece(SCROLLBAR_THUMBMOVE, mUpArrowPosition, mThumbSize, mThumbSize, kThumbBitmaps, scale);
  } else {
    // The thumb formulas are shared with vertical bars. Without arrows the travel starts at the
    // left edge, so the height becomes 0, and the width turns into the thumb's vertical offset: 5
    // pixels above the bar's top at a scale of 1.
    mArrowHeight = 0;
    mArrowWidth = Scaled(-5, scale);
    mTrack = NewTrack(trackBitmapId, CPoint(mRect.left, mRect.top), scale);
    mThumb = NewPiece(SCROLLBAR_THUMBMOVE, CPoint(mRect.left + mSliderThumbWidth / 2, mRect.top), mSliderThumbWidth,
                      mSliderThumbHeight, kSliderThumbBitmaps, scale);
  }
  SetNotifyTarget(notifyTarget);
  mClickSound = INTERFACESOUND_LISTSELECT;
}

CScrollBarShell::~CScrollBarShell() {
  delete mTrack;
  delete mThumb;
  delete mUpArrow;
  delete mDownArrow;
}

std::array<Animate*, 4> CScrollBarShell::Pieces() const { return {mTrack, mUpArrow, mDownArrow, mThumb}; }

int CScrollBarShell::End() {
  HideFromDisplay(1);
  return CAnimatedControlShell::End();
}

// ---------------------------------------------------------------------------
// Placement

void CScrollBarShell::Layout(const CRect* rect) {
  const CRect r = rect ? *rect : CRect();
  CRect bar = r;
  // For a rectangle from (100, 50) to (300, 250) at a scale of 1 and the first gap of 20, vertical
  // gives (100, 50) to (112, 250), right-of gives (320, 50) to (332, 250), and below gives (100,
  // 238) to (300, 438).
  switch (mStyle) {
    case SCROLLSTYLE_VERTICAL: bar = CRect(r.left, r.top, r.left + mBarWidth, r.bottom); break;
    case SCROLLSTYLE_RIGHTOF: bar = CRect(r.right + mGap, r.top, r.right + mGap + mBarWidth, r.bottom); break;
    case SCROLLSTYLE_BELOW:
      bar = CRect(r.left, r.bottom - mBarWidth, r.right, r.bottom - mBarWidth + r.Height());
      break;
    case SCROLLSTYLE_SLIDER:
    default: break;
  }
  // SetRect branches on this flag, so it has to be set before the call.
  mVertical = mStyle == SCROLLSTYLE_VERTICAL || mStyle == SCROLLSTYLE_RIGHTOF;
  SetRect(RECT{bar.left, bar.top, bar.right, bar.bottom}, SIZE{bar.Width(), bar.Height()});
}

void CScrollBarShell::SetRect(const RECT& origin, const SIZE& size) {
  mUpArrowPosition = CPoint(origin.left, origin.top + 2);
  if (mVertical) {
    mDownArrowPosition = CPoint(origin.left, origin.top + size.cy - mArrowHeight - 4);
    mTrackPosition = CPoint(origin.left - 2, origin.top);
    // The distance the thumb's top edge can travel. At a height of 200 and a scale of 1 this is
    // 200 - 24 - 16 - 6 = 154: position 0 puts the thumb right under the up arrow at 14, and
    // position 1 puts its bottom at 184, where the down arrow starts.
    mTrackLength = size.cy - 2 * mArrowHeight - mThumbSize - 6;
  } else {
    mTrackLength = size.cx - mSliderThumbWidth;
  }
  CAnimatedControlShell::SetRect(origin, size);
  // A horizontal bar's pictures stay; its thumb follows at the next placing.
  if (!mDownArrow) return;
  MoveTo(mTrack, mTrackPosition);
  MoveTo(mUpArrow, mUpArrowPosition);
  MoveTo(mDownArrow, mDownArrowPosition);
  if (mThumb) SetThumbPosition(mPosition);
}

void CScrollBarShell::SetThumbPosition(float position) {
  if (position < 0) {
    mPosition = -1.0f;
    mThumbRect.SetRectEmpty();
    return;
  }
  // Adding 0.5 before truncating rounds to the nearest pixel: with a track of 154, position 0.25
  // gives 38.5 + 0.5 = 39, plus the arrow's 12.
  const int along = TruncateToInt(static_cast<double>(mTrackLength) * position + 0.5) + mArrowHeight;
  if (mVertical) {
    const int x = mRect.right - mArrowWidth;
    const int y = mRect.top + 2 + along;
    mThumbRect = CRect(x + 2, y, x + mThumbSize, y + mThumbSize);
  } else {
    const int x = mRect.left + along;
    const int y = mRect.top + mArrowWidth;
    mThumbRect = CRect(x, y, x + mSliderThumbWidth, y + mSliderThumbHeight);
  }
  if (mThumb) MoveTo(mThumb, mThumbRect.TopLeft());
  mPosition = position;
}

void CScrollBarShell::SetPosition(float position) {
  if (position == mPosition) return;
  if (position < 0) {
    if (mOwner) mOwner->HideControl(this);
  } else if (mPosition < 0) {
    if (mOwner) mOwner->InsertControl(this, true);
  }
  SetThumbPosition(position);
}

float CScrollBarShell::PositionAtPoint(POINT point) const {
  // A bar too short for its thumb has nowhere to scroll.
  if (mTrackLength <= 0) return 0.0f;
  // The offset counts from the place of position 0, so a point on the up arrow gives a negative
  // result and one on the down arrow more than 1. In the 154-pixel track, 53 below the top gives
  // 39 / 154, about 0.25.
  const int offset = mVertical ? point.y - (mRect.top + 2) - mArrowHeight : point.x - mRect.left - mArrowHeight;
  return static_cast<float>(offset) / static_cast<float>(mTrackLength);
}

float CScrollBarShell::ClampedPositionAtPoint(POINT point) const {
  return std::clamp(PositionAtPoint(point), 0.0f, 1.0f);
}

bool CScrollBarShell::HasPositionChanged(float* out) {
  *out = mPosition;
  if (mPosition == mLastReported) return false;
  mLastReported = mPosition;
  return true;
}

// ---------------------------------------------------------------------------
// Showing

void CScrollBarShell::AttachToDisplay() {
  if (!mOwner) return;
  for (Animate* piece : Pieces())
    if (piece) mOwner->AddAnimation(piece);
}

void CScrollBarShell::ShowParts() {
  MarkShown();
  for (Animate* piece : Pieces()) {
    if (!piece) continue;
    if (mOwner) mOwner->StartAnimationAt(piece, 0);
    piece->Show();
  }
}

void CScrollBarShell::HideParts() {
  MarkHidden();
  for (Animate* piece : Pieces())
    if (piece) piece->Hide();
  mDragging = false;
  mRepeating = false;
}

void CScrollBarShell::SetSortOrder(SortOrder order) {
  for (Animate* piece : Pieces()) {
    if (!piece) continue;
    piece->SetSortOrder(order);
    if (mOwner && piece->InUse()) mOwner->SortAnimation(piece);
  }
}

void CScrollBarShell::SetPartsState(ButtonState state) {
  for (AnimatedButton* piece : {mUpArrow, mDownArrow, mThumb})
    if (piece) piece->SetButtonState(state);
}

void CScrollBarShell::Unhighlight() {
  for (AnimatedButton* piece : {mUpArrow, mDownArrow, mThumb})
    if (piece && piece->GetButtonState() == BUTTONSTATE_SELECTED) piece->SetButtonState(BUTTONSTATE_NORMAL);
}

void CScrollBarShell::UnhighlightLinked() {
  for (int i = 0; i < mLinkedCount; ++i)
    if (mLinked[i] && mLinked[i] != this) mLinked[i]->SetPartsState(BUTTONSTATE_NORMAL);
}

// ---------------------------------------------------------------------------
// Input

bool CScrollBarShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  const POINT point = event.point;
  // A drag goes on when the pointer leaves the bar; without one, a point outside only clears the
  // highlight.
  if (mPosition < 0 || (!HitTest(point) && !mDragging)) {
    Unhighlight();
    return CAnimatedControlShell::OnMouse(event);
  }
  switch (event.message) {
    case WM_LBUTTONDOWN:
    // Windows sends the double-click message in place of the second button-down, so without this
    // case every other quick press on an arrow would be lost.
    case WM_LBUTTONDBLCLK: return Press(point);
    case WM_MOUSEMOVE:
      if (mDragging) {
        // Without the button the release was missed: let go now.
        if (event.keys & MK_LBUTTON)
          DragTo(point);
        else
          Release();
        return true;
      }
      HighlightAt(point);
      return CAnimatedControlShell::OnMouse(event);
    case WM_LBUTTONUP:
      if (mDragging) Release();
      return CAnimatedControlShell::OnMouse(event);
    default: return CAnimatedControlShell::OnMouse(event);
  }
}

bool CScrollBarShell::Press(POINT point) {
  if (mThumbRect.PtInRect(point)) {
    mDragging = true;
    mThumb->SetButtonState(BUTTONSTATE_SELECTED);
    if (mVertical) {
      mUpArrow->SetButtonState(BUTTONSTATE_NORMAL);
      mDownArrow->SetButtonState(BUTTONSTATE_NORMAL);
      // The pointer's distance from the thumb's edge keeps the thumb from jumping to the pointer:
      // grabbed at 60 with its top at 53 gives 7, and a pointer at 80 then puts the top at 73.
      mGrabOffset = point.y - mThumbRect.top;
    } else {
      UnhighlightLinked();
      mGrabOffset = point.x - mThumbRect.left;
    }
    RunSilently(SCROLLBAR_THUMBGRAB);
    return true;
  }
  // A slider moves only by its thumb.
  if (!mVertical) return true;
  // The press repeats from the ticks while a button stays down.
  mRepeating = true;
  mRepeatPoint = point;
  mRepeatDue = GetTickCount64() + kRepeatDelayMs;
  // The repeat is armed before the target is told: if the command hides the bar, HideParts clears
  // mRepeating and it stays cleared. Only this first command goes through Notify; the repeats run
  // silently.
  Notify(LineCommandAt(point));
  return true;
}

void CScrollBarShell::DragTo(POINT point) {
  POINT held = point;
  if (mVertical)
    held.y -= mGrabOffset;
  else
    held.x -= mGrabOffset;
  SetThumbPosition(ClampedPositionAtPoint(held));
  if (!mSlow) RunSilently(SCROLLBAR_THUMBMOVE);
}

void CScrollBarShell::Release() {
  mDragging = false;
  mThumb->SetButtonState(BUTTONSTATE_NORMAL);
  // A slow bar sent no moves during the drag, so the final position is reported once, ahead of the
  // release command.
  if (mSlow) RunSilently(SCROLLBAR_THUMBMOVE);
  RunSilently(SCROLLBAR_THUMBRELEASE);
}

void CScrollBarShell::HighlightAt(POINT point) {
  const bool onThumb = mThumbRect.PtInRect(point) != FALSE;
  mThumb->SetButtonState(onThumb ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  if (!mVertical) {
    UnhighlightLinked();
    return;
  }
  // Equality counts as up, as in LineCommandAt, so the lit arrow matches the command a press would
  // send.
  const bool up = !onThumb && PositionAtPoint(point) <= mPosition;
  const bool down = !onThumb && !up;
  mUpArrow->SetButtonState(up ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  mDownArrow->SetButtonState(down ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
}

int CScrollBarShell::LineCommandAt(POINT point) const {
  return PositionAtPoint(point) > mPosition ? SCROLLBAR_LINEDOWN : SCROLLBAR_LINEUP;
}

// ---------------------------------------------------------------------------
// Repeat of a held press

bool CScrollBarShell::Process() {
  if (mRepeating) RepeatLinePress();
  return CAnimatedControlShell::Process();
}

void CScrollBarShell::RepeatLinePress() {
  if (!MouseButtonDown()) {
    mRepeating = false;
    return;
  }
  const std::uint64_t now = GetTickCount64();
  if (now < mRepeatDue) return;
  // Due again before the target runs: its own tick of the tree may come back here.
  mRepeatDue = now + kRepeatIntervalMs;
  RunSilently(LineCommandAt(mRepeatPoint));
}

void CScrollBarShell::RunSilently(int command) {
  CShell* target = mNotifyTarget;
  if (!target) return;
  CShellUseGuard guard(target);
  target->ExecuteCommand(command);
}
