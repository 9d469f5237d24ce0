#include "shell/GolfShell.h"

#include <algorithm>
#include <optional>

#include "Win32/Messages.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"

// ---------------------------------------------------------------------------
// The child list

POSITION CLockingShellList::AddHead(CShell* shell) {
  CSingleLock lock(&mSection, TRUE);
  ++mChanges;
  return mList.AddHead(shell);
}

POSITION CLockingShellList::AddTail(CShell* shell) {
  CSingleLock lock(&mSection, TRUE);
  ++mChanges;
  return mList.AddTail(shell);
}

POSITION CLockingShellList::InsertBefore(POSITION pos, CShell* shell) {
  CSingleLock lock(&mSection, TRUE);
  ++mChanges;
  return mList.InsertBefore(pos, shell);
}

POSITION CLockingShellList::InsertAfter(POSITION pos, CShell* shell) {
  CSingleLock lock(&mSection, TRUE);
  ++mChanges;
  return mList.InsertAfter(pos, shell);
}

POSITION CLockingShellList::RemoveAt(POSITION pos) {
  CSingleLock lock(&mSection, TRUE);
  ++mChanges;
  POSITION next = pos;
  mList.GetNext(next);
  mList.RemoveAt(pos);
  return next;
}

int CLockingShellList::RemoveAndEnd(POSITION pos) {
  CShell* shell = GetAt(pos);
  RemoveAt(pos);
  return shell->End();
}

POSITION CLockingShellList::RemoveEndAndDelete(POSITION pos) {
  CShell* shell = GetAt(pos);
  POSITION next = RemoveAt(pos);
  shell->End();
  DeleteShell(shell);
  return next;
}

std::vector<CShell*> CLockingShellList::Snapshot() const {
  CSingleLock lock(&mSection, TRUE);
  std::vector<CShell*> shells;
  shells.reserve(static_cast<size_t>(mList.GetCount()));
  for (POSITION pos = mList.GetHeadPosition(); pos;) shells.push_back(mList.GetNext(pos));
  return shells;
}

namespace {

// A walk over a child list that survives any change made while it runs: it
// visits the children present when it began, skipping those that have left the
// list since, and keeps the child it answered alive until it moves on.
class ChildWalk {
 public:
  enum Direction { kFromHead, kFromTail };

  ChildWalk(const CLockingShellList& list, Direction direction)
      : mList(list), mShells(list.Snapshot()), mChanges(list.GetChangeCount()) {
    if (direction == kFromTail) std::reverse(mShells.begin(), mShells.end());
  }

  // The next child still in the list, or null at the end.
  CShell* Next() {
    mHeld.reset();
    while (mIndex < mShells.size()) {
      CShell* shell = mShells[mIndex++];
      if (mList.GetChangeCount() == mChanges || mList.Find(shell)) {
        mHeld.emplace(shell);
        return shell;
      }
    }
    return nullptr;
  }

 private:
  const CLockingShellList& mList;
  std::vector<CShell*> mShells;
  unsigned mChanges;
  size_t mIndex = 0;
  std::optional<CShellUseGuard> mHeld;
};

// Calls act on every child from the tail (highest priority) to the head.
template <typename Act>
void ForEachFromTail(const CLockingShellList& list, Act act) {
  ChildWalk walk(list, ChildWalk::kFromTail);
  while (CShell* child = walk.Next()) act(child);
}

// Offers something to each child from the head until one takes it.
template <typename Offer>
bool OfferFromHead(const CLockingShellList& list, Offer offer) {
  ChildWalk walk(list, ChildWalk::kFromHead);
  while (CShell* child = walk.Next()) {
    if (offer(child)) return true;
  }
  return false;
}

// Lets the first child under the point (local coordinates) answer; false when none is.
template <typename Answer>
bool AskChildAt(const CLockingShellList& list, POINT point, Answer answer) {
  return OfferFromHead(list, [&](CShell* child) {
    if (!child->HitTest(point)) return false;
    answer(child);
    return true;
  });
}

// The kernel's live game settings say whether a replay is under way; without
// a kernel there is none.
bool ReplayStarted() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings && settings->IsReplayStarted();
}

bool ReplayRunning() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  return settings && settings->IsReplayRunning();
}

// Whether a mouse message reaches a child: moves go to every child, other
// messages to the children under the point, and a left release also to the
// focused child wherever the point is.
bool MouseQualifies(CShell* child, const ShellMouseEvent& local, CShell* focus) {
  return local.message == WM_MOUSEMOVE || child->HitTest(local.point) ||
         (local.message == WM_LBUTTONUP && child == focus);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CGolfShell::CGolfShell() : CGolfShell(0, RECT{0, 0, 0, 0}) {}

CGolfShell::CGolfShell(const RECT& rect) : CGolfShell(0, rect) {}

CGolfShell::CGolfShell(INT_PTR context) : CGolfShell(context, RECT{0, 0, 0, 0}) {}

CGolfShell::CGolfShell(INT_PTR context, const RECT& rect) : CShell(rect), mFocus(nullptr) { mContext = context; }

CGolfShell::~CGolfShell() { RemoveAllChildren(); }

// ---------------------------------------------------------------------------
// Cascades

void CGolfShell::Start() {
  CShell::Start();
  ForEachFromTail(mChildren, [](CShell* child) { child->Start(); });
  mFocus = nullptr;
  if (auto* parent = dynamic_cast<CGolfShell*>(mParent)) parent->RepositionChild(this, parent->mChildren);
}

int CGolfShell::End() {
  RemoveAllChildren();
  return CShell::End();
}

bool CGolfShell::ExecuteCommand(int code) { return CShell::ExecuteCommand(code); }

bool CGolfShell::Process() {
  ForEachFromTail(mChildren, [this](CShell* child) { ProcessChild(child); });
  return CShell::Process();
}

void CGolfShell::OnEnd() {
  ForEachFromTail(mChildren, [](CShell* child) { child->OnEnd(); });
}

void CGolfShell::SetRect(const RECT& origin, const SIZE& size) {
  CShell::SetRect(origin, size);
  ForEachFromTail(mChildren, [&](CShell* child) { child->OnParentRectChanged(origin, size); });
}

// ---------------------------------------------------------------------------
// Input

bool CGolfShell::OnSetCursor(const ShellMouseEvent& event) {
  if (ReplayRunning()) return false;
  ShellMouseEvent local = event;
  ParentToLocalPoint(local.point);
  return OfferFromHead(mChildren,
                       [&](CShell* child) { return child->HitTest(local.point) && child->OnSetCursor(local); });
}

bool CGolfShell::OnShellMessage(const ShellMessage& message) {
  if (ReplayStarted()) return false;
  return OfferFromHead(mChildren, [&](CShell* child) { return child->OnShellMessage(message); }) ||
         CShell::OnShellMessage(message);
}

bool CGolfShell::OnKey(const ShellKeyEvent& event) {
  if (ReplayStarted()) return false;
  return OfferFromHead(mChildren, [&](CShell* child) { return child->OnKey(event); }) || CShell::OnKey(event);
}

bool CGolfShell::OnMouse(const ShellMouseEvent& event) {
  if (ReplayStarted()) return false;
  ShellMouseEvent local = event;
  ParentToLocalPoint(local.point);
  const bool press = local.message == WM_LBUTTONDOWN || local.message == WM_LBUTTONDBLCLK;
  return OfferFromHead(mChildren,
                       [&](CShell* child) {
                         if (MouseQualifies(child, local, mFocus)) {
                           if (press) SetFocus(child);
                           return child->OnMouse(local);
                         }
                         return local.message == WM_MOUSEWHEEL && child->OnMouse(local);
                       }) ||
         CShell::OnMouse(event);
}

int CGolfShell::QueryAtPoint(POINT point, int fallback) {
  ParentToLocalPoint(point);
  int answer = fallback;
  AskChildAt(mChildren, point, [&](CShell* child) { answer = child->QueryAtPoint(point, fallback); });
  return answer;
}

bool CGolfShell::GetToolTipText(POINT point, CString& text) {
  ParentToLocalPoint(point);
  bool answer = false;
  AskChildAt(mChildren, point, [&](CShell* child) { answer = child->GetToolTipText(point, text); });
  return answer;
}

bool CGolfShell::IsShellAtPoint(POINT point, CShell* shell) {
  if (CShell::IsShellAtPoint(point, shell)) return true;
  ParentToLocalPoint(point);
  bool answer = false;
  AskChildAt(mChildren, point, [&](CShell* child) { answer = child->IsShellAtPoint(point, shell); });
  return answer;
}

// ---------------------------------------------------------------------------
// Children

void CGolfShell::AddChild(CShell* shell) {
  InsertChild(shell);
  shell->Start();
}

int CGolfShell::RemoveChild(CShell* shell) {
  if (!shell) return 0;
  const bool wasChild = mChildren.Find(shell) != nullptr;
  const int exitCode = DetachChild(shell);
  // A shell that belongs to no parent is deleted as well; one that is still
  // another shell's child is that shell's to delete.
  if (wasChild || !shell->GetParent()) DeleteShell(shell);
  return exitCode;
}

void CGolfShell::InsertChild(CShell* shell) {
  InsertByPriority(mChildren, shell, mChildren.GetHeadPosition(), PreservesChildOrder());
  shell->mParent = this;
  shell->SetContext(mContext);
}

void CGolfShell::RemoveAllChildren() {
  mFocus = nullptr;
  while (!mChildren.IsEmpty()) {
    const POSITION tail = mChildren.GetTailPosition();
    OnChildLeaving(mChildren.GetAt(tail));
    mChildren.RemoveEndAndDelete(tail);
  }
}

bool CGolfShell::PreservesChildOrder() { return false; }

POSITION CGolfShell::RepositionChild(CShell* shell, CLockingShellList& list) {
  if (list.IsEmpty()) return nullptr;
  const UINT priority = shell->GetPriority();
  POSITION insertAt = list.GetHeadPosition();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CShell* node = list.GetNext(pos);
    if (node != shell) {
      if (node->GetPriority() < priority) insertAt = pos;
      continue;
    }
    if (at == insertAt) return at;
    // The siblings that followed the child move with it, so an equal-priority
    // block keeps its cyclic order.
    std::vector<CShell*> followers;
    if (PreservesChildOrder()) {
      for (POSITION f = pos; f;) followers.push_back(list.GetNext(f));
    }
    list.RemoveAt(at);
    POSITION result = list.InsertBefore(insertAt, shell);
    // Each follower goes after the one placed before it; where to start looking
    // is taken after the follower left, since its own node may have been that spot.
    POSITION last = result;
    for (CShell* follower : followers) {
      list.RemoveAt(list.Find(follower));
      POSITION start = last;
      list.GetNext(start);
      last = InsertByPriority(list, follower, start, false);
    }
    return result;
  }
  return nullptr;
}

POSITION CGolfShell::SetFocus(CShell* shell) {
  if (!shell) {
    if (mFocus) {
      CShellUseGuard inUse(mFocus);
      CShell* old = mFocus;
      mFocus = nullptr;
      old->OnFocus(false);
    }
    return nullptr;
  }
  if (!shell->CanTakeFocus() || shell == mFocus) return nullptr;
  POSITION pos = RepositionChild(shell, mChildren);
  if (!pos) return nullptr;
  CShell* old = mFocus;
  CShellUseGuard oldInUse(old);
  CShellUseGuard newInUse(shell);
  if (old) old->OnFocus(false);
  mFocus = shell;
  shell->OnFocus(true);
  return pos;
}

bool CGolfShell::FocusNext() {
  if (mChildren.GetCount() < 2) return false;
  return SetFocus(GetChildAt(1)) != nullptr;
}

bool CGolfShell::FocusPrevious() {
  if (mChildren.GetCount() < 2) return false;
  return SetFocus(mChildren.GetAt(mChildren.GetTailPosition())) != nullptr;
}

bool CGolfShell::ProcessChild(CShell* child) {
  CShellUseGuard inUse(child);
  child->PopCommand();
  const bool keep = child->Process();
  // A child that someone else removed meanwhile has already gone with its exit code.
  if (!keep && mChildren.Find(child)) PostCommand(RemoveChild(child));
  return keep;
}

int CGolfShell::DetachChild(CShell* shell) {
  if (mFocus == shell) mFocus = nullptr;
  for (POSITION pos = mChildren.GetTailPosition(); pos;) {
    POSITION at = pos;
    if (mChildren.GetPrev(pos) == shell) {
      OnChildLeaving(shell);
      return mChildren.RemoveAndEnd(at);
    }
  }
  return 0;
}

POSITION CGolfShell::InsertByPriority(CLockingShellList& list, CShell* shell, POSITION start, bool afterEqual) {
  const UINT priority = shell->GetPriority();
  for (POSITION pos = start; pos;) {
    POSITION at = pos;
    const UINT other = list.GetNext(pos)->GetPriority();
    if (afterEqual ? other > priority : other >= priority) return list.InsertBefore(at, shell);
  }
  return list.AddTail(shell);
}

int CGolfShell::GetChildCount() { return mChildren.GetCount(); }

CShell* CGolfShell::GetChildAt(int index) {
  POSITION pos = mChildren.FindIndex(index);
  return pos ? mChildren.GetAt(pos) : nullptr;
}

void CGolfShell::RemoveAllChildrenExcept(CShell* shell) {
  if (mFocus != shell) mFocus = nullptr;
  for (POSITION pos = mChildren.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (CShell* child = mChildren.GetNext(pos); child != shell) {
      OnChildLeaving(child);
      mChildren.RemoveEndAndDelete(at);
      pos = mChildren.GetHeadPosition();  // an End may have changed the list
    }
  }
  if (POSITION at = mChildren.Find(shell)) {
    mChildren.RemoveAt(at);
    mChildren.AddTail(shell);
  }
}
