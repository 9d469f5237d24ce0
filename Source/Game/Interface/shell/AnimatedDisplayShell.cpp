/*
 * Runs a display whose background, controls and pictures are driven through the animator. Start
 * fits the rectangle and then wraps the background frame, after which SetBackground swaps pictures
 * instead of replacing the frame. Edge resizing spans several calls: OnSetCursor records the edges
 * under the pointer in mDragState, OnMouse turns a button press on them into modal sizing, and
 * DragTo moves those edges until EndSizing clears the state. SetRect sends its rectangle through
 * ClampRect, so a drag step has to compare what it asked for with what it got.
 */
#include "shell/AnimatedDisplayShell.h"

#include <algorithm>
#include <limits>

#include "Image/Image.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/device/Render3D.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedBackground.h"
#include "scene/frames/BackgroundFrame.h"
#include "shell/DisplayControl.h"
#include "shell/ShellRegistry.h"

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
SIZE SizeOf(const RECT& r) { return SIZE{Width(r), Height(r)}; }

// Keeps one dimension between the bounds; the edge that did not move (compared
// with the current low edge) stays where it was.
void ClampSpan(LONG& low, LONG& high, LONG currentLow, LONG currentHigh, LONG minimum, LONG maximum) {
  // With a current span of 100 to 300, a minimum of 150 and the low edge dragged to 200, the
  // length of 100 is too short. The low edge has moved, so it becomes 300 - 150 = 150 and the high
  // edge stays at 300.
  LONG bound;
  if (high - low < minimum)
    bound = minimum;
  else if (high - low > maximum)
    bound = maximum;
  else
    return;
  // Only the low edge is compared, so when neither edge moved it is the high edge that gives way.
  if (low == currentLow)
    high = low + bound;
  else
    low = currentHigh - bound;
}

}  // namespace

// With both extras at 0 the display cannot grow past the root's size unless they are raised.
CAnimatedDisplayShell::CAnimatedDisplayShell(const RECT& rect, DWORD backgroundFlags)
    : CDisplayableShell(rect, backgroundFlags),
      mAnimatedBackground(nullptr),
      mMinWidth(150),
      mMinHeight(100),
      mExtraMaxWidth(0),
      mExtraMaxHeight(0),
      mDragState(0),
      mLastDragPoint{0, 0} {}

CAnimatedDisplayShell::~CAnimatedDisplayShell() {
  RemoveAllChildren();
  // A virtual call made in a destructor reaches this class's version, so an override of
  // DestroyAnimatedBackground in a derived class does not run from here.
  DestroyAnimatedBackground();
}

// ---------------------------------------------------------------------------
// Life

void CAnimatedDisplayShell::Start() {
  if (IsStarted()) return;
  // A zero-sized rectangle first, so the clamped one is a change the children hear of.
  RECT rect = mRect;
  // The base version is named outright because this class's SetRect would clamp the zero size up
  // to the minimum. The local rect still holds the requested rectangle for ClampRect to work on.
  CShell::SetRect(rect, SIZE{0, 0});
  ClampRect(rect);
  CGolfShell::SetRect(rect, SizeOf(rect));
  CDisplayableShell::Start();
  CreateAnimatedBackground();
}

int CAnimatedDisplayShell::End() { return CDisplayableShell::End(); }

void CAnimatedDisplayShell::CreateAnimatedBackground() {
  // A second call changes nothing, and without a background frame there is nothing to wrap, so
  // mAnimatedBackground stays null.
  if (mAnimatedBackground || !mBackground) return;
  // The animated background owns the frame from here on; mBackground remains as a second pointer
  // to it and must not be deleted separately.
  mAnimatedBackground = new AnimatedBackground(mBackground);
  mAnimatedBackground->SetAnimator(GetAnimationCommand().GetAnimator());
}

void CAnimatedDisplayShell::DestroyAnimatedBackground() {
  // Exactly one of the two owners is deleted. Deleting mBackground as well in the first case would
  // free the frame twice.
  if (mAnimatedBackground) {
    delete mAnimatedBackground;  // with the background frame it owns
    mAnimatedBackground = nullptr;
  } else {
    delete mBackground;
  }
  mBackground = nullptr;
}

// ---------------------------------------------------------------------------
// Background

void CAnimatedDisplayShell::RedrawBackground() {
  if (mAnimatedBackground) mAnimatedBackground->ForceRedraw();
}

void CAnimatedDisplayShell::SetBackground(WORD bitmapId, DWORD flags, HINSTANCE module) {
  if (!mAnimatedBackground) {
    CDisplayableShell::SetBackground(bitmapId, flags, module);
    return;
  }
  // A null module means the instance that GetBmpInstance returns, so callers can leave it out for
  // the program's usual pictures.
  mAnimatedBackground->SwapAnim(bitmapId, module ? module : GetBmpInstance(), flags);
}

// ---------------------------------------------------------------------------
// The rectangle

void CAnimatedDisplayShell::SetRect(const RECT& origin, const SIZE& size) {
  // Only the left and top of origin count; its right and bottom are ignored in favour of size.
  RECT rect{origin.left, origin.top, origin.left + size.cx, origin.top + size.cy};
  ClampRect(rect);
  CDisplayableShell::SetRect(rect, SizeOf(rect));
}

// Limits the size first and then shifts the result without resizing it, so the later steps cannot
// break the size limits.
void CAnimatedDisplayShell::ClampRect(RECT& rect) {
  const RECT& current = mRect;
  // Without a root shell there is no upper limit, only the minimum size.
  LONG maxWidth = std::numeric_limits<LONG>::max();
  LONG maxHeight = std::numeric_limits<LONG>::max();
  if (CShell* root = GetRootShell()) {
    maxWidth = Width(*root->GetRect()) + mExtraMaxWidth;
    maxHeight = Height(*root->GetRect()) + mExtraMaxHeight;
  }
  ClampSpan(rect.left, rect.right, current.left, current.right, mMinWidth, maxWidth);
  ClampSpan(rect.top, rect.bottom, current.top, current.bottom, mMinHeight, maxHeight);
  // A right edge at 30 gives a shift of 20 to the right, and a top of -10 gives a shift of 10
  // down; a rectangle already in place shifts by 0.
  OffsetRect(&rect, std::max<LONG>(0, 50 - rect.right), std::max<LONG>(0, -rect.top));
  if (mParent) {
    const RECT& parent = *mParent->GetRect();
    // In a parent 800 wide, a left edge at 780 gives 800 - 780 - 50 = -30 and moves to 750, which
    // leaves 50 pixels inside. The parent's width and height are used, not its right and bottom,
    // because the rectangle is relative to the parent's origin.
    OffsetRect(&rect, std::min<LONG>(0, Width(parent) - rect.left - 50),
               std::min<LONG>(0, Height(parent) - rect.top - 50));
  }
}

// ---------------------------------------------------------------------------
// Resizing by the edges

DWORD CAnimatedDisplayShell::EdgesAt(POINT p) const {
  // An edge is 5 pixels deep, and a corner reaches 15 pixels along it. For a rectangle from 0,0 to
  // 200,100 the point 3,10 gives left and top, while 3,50 gives left alone. Points beyond an edge
  // also count as on it, so OnSetCursor does a hit test first.
  const RECT& r = mRect;
  if (p.x <= r.left + 5) {
    if (p.y <= r.top + 15) return DRAG_LEFT | DRAG_TOP;
    return p.y >= r.bottom - 15 ? DRAG_LEFT | DRAG_BOTTOM : DRAG_LEFT;
  }
  if (p.y <= r.top + 5) {
    if (p.x <= r.left + 15) return DRAG_LEFT | DRAG_TOP;
    return p.x >= r.right - 15 ? DRAG_TOP | DRAG_RIGHT : DRAG_TOP;
  }
  if (p.x >= r.right - 5) {
    if (p.y <= r.top + 15) return DRAG_TOP | DRAG_RIGHT;
    return p.y >= r.bottom - 15 ? DRAG_RIGHT | DRAG_BOTTOM : DRAG_RIGHT;
  }
  if (p.y >= r.bottom - 5) {
    if (p.x <= r.left + 15) return DRAG_LEFT | DRAG_BOTTOM;
    return p.x >= r.right - 15 ? DRAG_RIGHT | DRAG_BOTTOM : DRAG_BOTTOM;
  }
  return 0;
}

HCURSOR CAnimatedDisplayShell::GetSizingCursor(bool left, bool top, bool right, bool bottom) {
  LPCSTR name = nullptr;
  // Opposite corners share a diagonal: top left and bottom right use NWSE, the other two NESW. The
  // left edge is tested first, so a right bit set beside it is ignored.
  if (left)
    name = top ? IDC_SIZENWSE : (bottom ? IDC_SIZENESW : IDC_SIZEWE);
  else if (top)
    name = right ? IDC_SIZENESW : IDC_SIZENS;
  else if (right)
    name = bottom ? IDC_SIZENWSE : IDC_SIZEWE;
  else if (bottom)
    name = IDC_SIZENS;
  return name ? LoadCursorA(nullptr, name) : nullptr;
}

bool CAnimatedDisplayShell::OnSetCursor(const ShellMouseEvent& event) {
  if (!(GetBackgroundFlags() & BackgroundFrame::kResizable) || !HitTest(event.point))
    return CGolfShell::OnSetCursor(event);
  // While sizing, the grabbed edges must stay as they are; reading them afresh would let go of an
  // edge or pick up another when the pointer runs ahead of the rectangle.
  if (!IsSizing()) mDragState = EdgesAt(event.point);
  if (HCURSOR cursor = GetSizingCursor(mDragState & DRAG_LEFT, mDragState & DRAG_TOP, mDragState & DRAG_RIGHT,
                                       mDragState & DRAG_BOTTOM)) {
    SetCursor(cursor);
    return true;
  }
  return CGolfShell::OnSetCursor(event);
}

bool CAnimatedDisplayShell::OnMouse(const ShellMouseEvent& event) {
  switch (event.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The edges come from the last OnSetCursor, not from this event. With none recorded the
      // press goes on to the base class.
      if (mDragState == 0) break;
      mLastDragPoint = event.point;
      if (!IsSizing()) BeginSizing();
      return true;
    case WM_MOUSEMOVE:
      if (!IsSizing()) break;
      // A move without the left button means the release was not seen here, so sizing ends now
      // instead of following a pointer that holds nothing.
      if (event.keys & MK_LBUTTON)
        DragTo(event.point);
      else
        EndSizing();
      return true;
    case WM_LBUTTONUP:
      if (mDragState == 0) break;
      EndSizing();
      return true;
    default: break;
  }
  return CGolfShell::OnMouse(event);
}

void CAnimatedDisplayShell::DragTo(POINT point) {
  const LONG dx = point.x - mLastDragPoint.x;
  const LONG dy = point.y - mLastDragPoint.y;
  RECT wanted = mRect;
  if (mDragState & DRAG_LEFT) wanted.left += dx;
  if (mDragState & DRAG_RIGHT) wanted.right += dx;
  if (mDragState & DRAG_TOP) wanted.top += dy;
  if (mDragState & DRAG_BOTTOM) wanted.bottom += dy;
  // The clamp may refuse part of the step, so mRect can differ from wanted afterwards.
  SetRect(wanted, SizeOf(wanted));
  mLastDragPoint = point;

  // Holds how far the clamp pushed the edges back. If the left edge goes from 100 to 200 but is
  // held at 150, cx is -50 and the pointer returns to 150 with it.
  const LONG cx = (mRect.left - wanted.left) + (mRect.right - wanted.right);
  const LONG cy = (mRect.top - wanted.top) + (mRect.bottom - wanted.bottom);
  if (cx == 0 && cy == 0) return;
  POINT screen = mLastDragPoint;
  ParentToLocalPoint(screen);
  LocalToScreenPoint(screen);
  SetCursorPos(screen.x + cx, screen.y + cy);
  // The stored point moves along with the pointer; otherwise the next step would take the
  // correction for a movement of the user.
  mLastDragPoint.x += cx;
  mLastDragPoint.y += cy;
}

bool CAnimatedDisplayShell::IsSizing() { return (mDragState & DRAG_SIZING) != 0; }

void CAnimatedDisplayShell::BeginSizing() {
  mDragState |= DRAG_SIZING;
  PushModalShell(this);
}

void CAnimatedDisplayShell::EndSizing() {
  // Cleared first, so IsSizing already answers false while the final SetRect runs.
  mDragState = 0;
  const RECT rect = mRect;
  SetRect(rect, SizeOf(rect));
  ResumeAnimations();
  RemoveModalShell(this);
}

// ---------------------------------------------------------------------------
// Controls

void CAnimatedDisplayShell::AddControl(CDisplayControl* control) { InsertControl(control, true); }

void CAnimatedDisplayShell::InsertControl(CDisplayControl* control, bool show) {
  if (!control) return;
  // The check lets a control that is already a child be inserted again just to show or hide it.
  if (!control->IsChild()) CGolfShell::AddChild(control);
  if (show)
    ShowControl(control);
  else
    HideControl(control);
}

void CAnimatedDisplayShell::ShowControl(CDisplayControl* control) {
  if (!control || control->IsShown()) return;
  control->ShowOnDisplay(0);
  if (control->GetSavedDisabled())
    control->Disable();
  else
    control->Enable();
}

void CAnimatedDisplayShell::HideControl(CDisplayControl* control) {
  // A second hide must stop here: the control is disabled by then, and saving that would lose the
  // state it had while shown.
  if (!control || !control->IsShown()) return;
  // Saved before Disable, since afterwards IsDisabled would no longer tell the control's own
  // state.
  control->SetSavedDisabled(control->IsDisabled());
  control->Disable();
  control->HideFromDisplay(0);
}

void CAnimatedDisplayShell::RemoveControl(CDisplayControl* control, bool destroy) {
  if (!control || !control->IsChild()) return;
  control->HideFromDisplay(1);
  if (destroy)
    CGolfShell::RemoveChild(control);
  else
    CGolfShell::DetachChild(control);
}

void CAnimatedDisplayShell::AttachControl(CDisplayControl* control) {
  if (!control) return;
  CGolfShell::AddChild(control);
  control->AttachToDisplay();
}

// ---------------------------------------------------------------------------
// Pictures

void CAnimatedDisplayShell::StartAnimation(Animate* animate) { StartAnimationAt(animate, 0); }

void CAnimatedDisplayShell::StartAnimationAt(Animate* animate, DWORD startTime) {
  if (!animate) return;
  // A start time of 0 is replaced by kStartAtOnce, so 0 cannot be used as a real time.
  animate->Restart(startTime == 0 ? Animate::kStartAtOnce : startTime);
  // Lifts the done mark that RemoveAnimation sets, so a picture taken off earlier can be placed
  // again.
  animate->ForceDone(false);
  GetAnimationCommand().AddAnimation(animate);
}

void CAnimatedDisplayShell::AddAnimation(Animate* animate) {
  if (!animate) return;
  // Unlike StartAnimationAt, this does not restart the picture.
  animate->ForceDone(false);
  GetAnimationCommand().AddAnimation(animate);
}

void CAnimatedDisplayShell::RemoveAnimation(Animate* animate) {
  if (!animate) return;
  animate->ForceDone(true);
  GetAnimationCommand().RemoveAnimation(animate);
}

void CAnimatedDisplayShell::DetachAnimation(Animate* animate) {
  // Leaves the done mark alone, which is the difference from RemoveAnimation.
  if (animate) GetAnimationCommand().RemoveAnimation(animate);
}

void CAnimatedDisplayShell::SortAnimation(Animate* animate) {
  if (animate) GetAnimationCommand().SortAnimation(animate);
}

bool CAnimatedDisplayShell::PlayAnimations() { return GetAnimationCommand().Play(); }

bool CAnimatedDisplayShell::ResumeAnimations() {
  // The same call as PlayAnimations, but its result is dropped and the answer is true in every
  // case.
  GetAnimationCommand().Play();
  return true;
}

bool CAnimatedDisplayShell::PauseAnimations() {
  GetAnimationCommand().Pause();
  return true;
}

bool CAnimatedDisplayShell::StopAnimations() { return GetAnimationCommand().Stop(); }

Render3D* CAnimatedDisplayShell::GetRenderer() {
  GetAnimationCommand().GetAnimator();
  return gpRenderer;
}
