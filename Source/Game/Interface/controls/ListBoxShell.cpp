/*
 * Joins a line-holding element to a scroll bar, mouse, keys and a command. The bar reports to the
 * list, whose Process turns each bar command into a scroll of the element; without a command the
 * bar is set from the element instead. SyncScrollBar is the path from element to bar, and
 * OnScrollBarMoved the path back. The bar can be freed before the list, so its pointer is tested
 * before use.
 */
#include "controls/ListBoxShell.h"

#include "Mfc/CString.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ScrollBarShell.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/ListBoxInfo.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// Ctrl+C reaches WM_CHAR as control character 3, not as the letter.
constexpr UINT kCtrlC = 3;

CRect DescriptorRect(const ListBoxInfo* info) { return info ? info->GetRect() : CRect(); }

}  // namespace

// The list's bar. Once shown it is also a child of the owner, which may delete
// it before the list (a display that removes its children from the head):
// it then tells the list, so the list never reaches a freed bar.
class CListBoxShell::ListScrollBar : public CScrollBarShell {
 public:
  ListScrollBar(CListBoxShell* list, const CRect& rect, int trackBitmapId, float scale)
      : CScrollBarShell(list->mOwner, list, &rect, SCROLLSTYLE_RIGHTOF, static_cast<WORD>(trackBitmapId), nullptr, 0,
                        scale),
        mList(list) {}
  ~ListScrollBar() override {
    if (mList->mScrollBar == this) mList->mScrollBar = nullptr;
  }

 private:
  CListBoxShell* mList;
};

// The bar must exist and have its gap before SetRect, which lays it out. The gap is truncated
// after scaling: 20 at 0.78125 is 15.625, so 15. SetRect runs this class's version here, as a
// derived override is not yet active during base construction.
CListBoxShell::CListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int trackBitmapId,
                             CListBoxShell** selectionGroup, float scale, int gap)
    : CElementControlShell(owner, info),
      mScrollBar(nullptr),
      mMouseOver(false),
      mCommandId(commandId),
      mDoubleClickCommand(0),
      mSelectionGroup(selectionGroup),
      mScrollBarEnabled(true),
      mSelectable(true) {
  mPriority = 4;
  const CRect rect = DescriptorRect(info);
  mScrollBar = new ListScrollBar(this, rect, trackBitmapId, scale);
  mScrollBar->SetGap(TruncateToInt(static_cast<double>(gap) * scale));
  SetRect(RECT{rect.left, rect.top, rect.right, rect.bottom}, SIZE{rect.Width(), rect.Height()});
  mClickSound = INTERFACESOUND_LISTSELECT;
}

CListBoxShell::~CListBoxShell() {
  // The group must not go on naming a freed list.
  if (mSelectionGroup && *mSelectionGroup == this) *mSelectionGroup = nullptr;
  // A local copy is needed because the bar's destructor nulls mScrollBar. The bar is taken from
  // the owner before it is deleted, so the owner does not keep a freed child.
  if (CScrollBarShell* bar = mScrollBar) {
    if (mOwner) mOwner->RemoveControl(bar, false);
    delete bar;
  }
}

int CListBoxShell::End() {
  if (mOwner) mOwner->RemoveAnimation(this);
  if (mScrollBar) mScrollBar->SetPosition(-1);
  return CElementControlShell::End();
}

// ---------------------------------------------------------------------------
// Placement and showing

void CListBoxShell::SetRect(const RECT& origin, const SIZE& size) {
  MoveAnim(origin.left, origin.top, 0, 0, CPoint(0, 0));
  if (mScrollBar) {
    const CRect rect(origin.left, origin.top, origin.left + size.cx, origin.top + size.cy);
    mScrollBar->Layout(&rect);
  }
  CElementControlShell::SetRect(origin, size);
}

// With a descriptor this hands out its own rectangle, so writes through the pointer change the
// descriptor directly.
RECT* CListBoxShell::GetRect() {
  if (ListBoxInfo* info = GetListInfo()) return &info->GetRect();
  return CElementControlShell::GetRect();
}

void CListBoxShell::Show() {
  // The base showing comes first, as SyncScrollBar does nothing while mShown is false.
  CElementControlShell::Show();
  SyncScrollBar();
}

void CListBoxShell::Hide() {
  CElementControlShell::Hide();
  if (!mScrollBar) return;
  // Kept across the move to -1, so hiding the bar leaves the state it will restore untouched.
  const bool savedDisabled = mScrollBar->GetSavedDisabled();
  mScrollBar->SetPosition(-1);
  mScrollBar->SetSavedDisabled(savedDisabled);
}

void CListBoxShell::SetListDisabled(bool disabled) {
  // While hidden, only the saved state is changed; the bar and the list are left alone.
  if (!mShown) {
    mSavedDisabled = disabled;
    return;
  }
  if (mScrollBar) {
    if (disabled)
      mScrollBar->Disable();
    else
      mScrollBar->Enable();
  }
  SetDisabled(disabled);
}

void CListBoxShell::SetSortOrder(SortOrder order) {
  Animate::SetSortOrder(order);
  // An element already in the animator has to be sorted again to take its new place among the
  // others.
  if (mOwner && InUse()) mOwner->SortAnimation(this);
  if (mScrollBar) mScrollBar->SetSortOrder(order);
}

// ---------------------------------------------------------------------------
// Lines and selection

void CListBoxShell::Clear(const char* text) {
  if (!text || *text != '\0') return;
  ClearItemData();
  AnimatedText::SetText("");
}

int CListBoxShell::GetSelectedItemData() {
  const int line = GetSelection(0);
  return line < 0 ? -1 : GetItemData(line);
}

int CListBoxShell::ScrollToSelection() { return TopLine(GetSelection(0)); }

void CListBoxShell::SetSelection(int line, bool only) {
  // Calls the element's version by name, then scrolls, so selecting a line here also moves the
  // view.
  AnimatedList::SetSelection(line, only);
  ScrollToSelection();
}

void CListBoxShell::SelectAt(const CPoint* point, UINT keyFlags) {
  // Only the point's y picks the line. An unselectable list never reaches Select, so it keeps its
  // selection and sends no command.
  if (mSelectable && Select(point->y, keyFlags)) Notify(mCommandId);
}

bool CListBoxShell::SetMouseOver(bool over) {
  mMouseOver = over;
  return over;
}

void CListBoxShell::OnFocus(bool gained) {
  if (!gained || mDisabled || !mSelectionGroup) return;
  CListBoxShell* previous = *mSelectionGroup;
  // The qualified call skips this class's SetSelection, so the other list loses its selection
  // without its view being scrolled.
  if (previous && previous != this) previous->AnimatedList::SetSelection(-1, true);
  *mSelectionGroup = this;
}

// ---------------------------------------------------------------------------
// Scrolling

float CListBoxShell::ScrollBarPosition() const { return mScrollBar ? mScrollBar->GetPosition() : -1.0f; }

bool CListBoxShell::IsThumbHeld() const { return mScrollBar && mScrollBar->IsDragging(); }

void CListBoxShell::ScrollUp() {
  Scroll(-1);
  SyncScrollBar();
  OnViewMoved();
}

void CListBoxShell::ScrollDown() {
  Scroll(1);
  SyncScrollBar();
  OnViewMoved();
}

void CListBoxShell::OnScrollBarMoved() {
  // The bar is not set back here, as it leads while the thumb is dragged; the release does that.
  SetScrollPos(ScrollBarPosition());
  OnViewMoved();
}

void CListBoxShell::OnScrollBarReleased() {
  SetScrollPos(ScrollBarPosition());
  OnViewMoved();
  // After the release the bar takes the position the element actually settled on.
  SyncScrollBar();
}

void CListBoxShell::UpdateScrollBar() {
  // A held thumb must not be pulled from under the pointer, and before the first drawing the
  // element's position is not yet used.
  if (IsThumbHeld()) return;
  if (ListBoxInfo* info = GetListInfo(); info && info->HasDrawn()) SyncScrollBar();
}

void CListBoxShell::SyncScrollBar() {
  if (!mShown || !mScrollBar) return;
  // -1 hides the bar.
  mScrollBar->SetPosition(mScrollBarEnabled ? ScrollPos() : -1.0f);
}

bool CListBoxShell::Process() {
  // The bar was given this list as its notify target, so its commands arrive as the list's state.
  // They are handled before the base Process runs.
  switch (CShell::GetState()) {
    case SCROLLBAR_LINEUP: ScrollUp(); break;
    case SCROLLBAR_LINEDOWN: ScrollDown(); break;
    case SCROLLBAR_THUMBMOVE: OnScrollBarMoved(); break;
    case SCROLLBAR_THUMBRELEASE: OnScrollBarReleased(); break;
    default: UpdateScrollBar(); break;
  }
  return CElementControlShell::Process();
}

// ---------------------------------------------------------------------------
// Input

bool CListBoxShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (CElementControlShell::OnMouse(event)) return true;
  // The bar is asked before the list's own cases, so a press it takes never selects a line.
  if (mScrollBar && mScrollBar->OnMouse(event)) return true;
  // The bar's command may have disabled the list.
  if (mDisabled) return false;
  switch (event.message) {
    // A move is consumed only while the pointer is over the list; the stored result also decides
    // whether OnKey scrolls or copies.
    case WM_MOUSEMOVE: return SetMouseOver(HitTest(event.point));
    case WM_LBUTTONDOWN: {
      const CPoint point(event.point);
      SelectAt(&point, event.keys);
      return true;
    }
    case WM_LBUTTONDBLCLK: {
      // The first press of the double click has already selected the line.
      if (mDoubleClickCommand != 0) {
        Notify(mDoubleClickCommand);
      } else {
        const CPoint point(event.point);
        SelectAt(&point, event.keys);
      }
      return true;
    }
    default: return false;
  }
}

bool CListBoxShell::OnKey(const ShellKeyEvent& event) {
  if (mDisabled) return false;
  if (mMouseOver) {
    if (event.message == WM_KEYDOWN && event.key == VK_UP) {
      ScrollUp();
      return true;
    }
    if (event.message == WM_KEYDOWN && event.key == VK_DOWN) {
      ScrollDown();
      return true;
    }
    if (event.message == WM_CHAR && event.key == kCtrlC) {
      CString text;
      GetSelectedText(text, 0);
      // Unlike the arrows, the copy does not return, so the key still goes on to CShell.
      SetClipboardText(text);
    }
  }
  return CShell::OnKey(event);
}
