#pragma once
// A shell with children: an owned list ordered by ascending priority (compared
// unsigned), a focused child, and the cascades that make the tree work. Ticks
// run from the highest priority down; input is offered from the lowest up.
//
// Every walk over the children survives any change made to the list while it
// runs: it visits the children present when it began that are still children
// when their turn comes, and a child removed while it is being called is ended
// at once but deleted when the call returns (CShellUseGuard).
#include <vector>

#include "Mfc/Afx.h"
#include "shell/Shell.h"

// The child list: a pointer list whose every change takes its critical section,
// released before a removed shell is ended or deleted (so End may change the
// list again).
class CLockingShellList {
 public:
  CLockingShellList() : mList(10) {}
  CLockingShellList(const CLockingShellList&) = delete;
  CLockingShellList& operator=(const CLockingShellList&) = delete;

  POSITION AddHead(CShell* shell);
  POSITION AddTail(CShell* shell);
  POSITION InsertBefore(POSITION pos, CShell* shell);
  POSITION InsertAfter(POSITION pos, CShell* shell);
  // Unlinks the node; answers the next position.
  POSITION RemoveAt(POSITION pos);
  // Unlinks the node, then ends its shell; answers the exit code.
  int RemoveAndEnd(POSITION pos);
  // Unlinks the node, then ends and deletes its shell; answers the next position.
  POSITION RemoveEndAndDelete(POSITION pos);

  int GetCount() const { return mList.GetCount(); }
  bool IsEmpty() const { return mList.IsEmpty(); }
  POSITION GetHeadPosition() const { return mList.GetHeadPosition(); }
  POSITION GetTailPosition() const { return mList.GetTailPosition(); }
  CShell* GetNext(POSITION& pos) const { return mList.GetNext(pos); }
  CShell* GetPrev(POSITION& pos) const { return mList.GetPrev(pos); }
  CShell* GetAt(POSITION pos) const { return mList.GetAt(pos); }
  POSITION Find(CShell* shell) const { return mList.Find(shell); }
  POSITION FindIndex(int index) const { return mList.FindIndex(index); }

  // The shells in list order, for a walk.
  std::vector<CShell*> Snapshot() const;
  // Counts every change, so a walk knows whether its snapshot is still the list.
  unsigned GetChangeCount() const { return mChanges; }

 private:
  CTypedPtrList<CPtrList, CShell*> mList;
  mutable CCriticalSection mSection;
  unsigned mChanges = 0;
};

class CGolfShell : public CShell {
 public:
  CGolfShell();
  explicit CGolfShell(const RECT& rect);
  explicit CGolfShell(INT_PTR context);
  CGolfShell(INT_PTR context, const RECT& rect);
  // Removes (ends and deletes) every child.
  ~CGolfShell() override;

  // Starts the shell and every child, clears the focus and, under a parent,
  // leads its priority block there.
  void Start() override;
  // Removes every child, then the base End.
  int End() override;
  bool ExecuteCommand(int code) override;
  // Ticks every child from the tail (highest priority) to the head, then the
  // base close test.
  bool Process() override;
  // Input is offered from the head until a child takes it; ignored while a replay
  // is started (mouse, keys, messages) or running (cursor).
  bool OnSetCursor(const ShellMouseEvent& event) override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // The base SetRect, then every child's OnParentRectChanged.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // Every child's OnEnd.
  void OnEnd() override;
  // Answered by the first child under the point.
  int QueryAtPoint(POINT point, int fallback) override;
  bool GetToolTipText(POINT point, CString& text) override;
  bool IsShellAtPoint(POINT point, CShell* shell) override;

  // InsertChild, then the child's Start.
  virtual void AddChild(CShell* shell);
  // DetachChild, then deletes the shell; also a shell that is nobody's child,
  // but never one that is still another shell's child. Answers the exit code
  // from the detach (0 when it was not a child).
  virtual int RemoveChild(CShell* shell);
  // Inserts by priority; the child gets this shell as parent and its context.
  virtual void InsertChild(CShell* shell);
  // Clears the focus, then ends and deletes the children from the tail.
  virtual void RemoveAllChildren();
  // True: new children join after their equal-priority siblings and
  // repositioning keeps the cyclic order of an equal-priority block.
  virtual bool PreservesChildOrder();
  // Moves the child to the front of its equal-priority block; null when the
  // list is empty or the child is not in it.
  virtual POSITION RepositionChild(CShell* shell, CLockingShellList& list);
  // Null clears the focus (answering null). Else non-null when the focus moved
  // to the child (which then leads its priority block).
  virtual POSITION SetFocus(CShell* shell);
  // With at least two children, focus the second from the head / the tail.
  virtual bool FocusNext();
  virtual bool FocusPrevious();

  // Pops the child's next command and runs its Process; a false answer removes
  // the child and posts its exit code to this shell. Answers the child's answer.
  bool ProcessChild(CShell* child);
  // Ends the child without deleting it; answers its exit code (0 when not a child).
  int DetachChild(CShell* shell);
  // Inserts at the first node from start whose priority is greater (afterEqual)
  // or greater or equal (otherwise); at the tail when none is.
  POSITION InsertByPriority(CLockingShellList& list, CShell* shell, POSITION start, bool afterEqual);
  int GetChildCount();
  // The child at that index from the head, or null.
  CShell* GetChildAt(int index);
  // Ends and deletes every other child and moves the given one to the tail.
  void RemoveAllChildrenExcept(CShell* shell);

  CShell* GetFocus() const { return mFocus; }

 protected:
  // Called as a child leaves the list (removed, detached or ended with this
  // shell), before it ends: the place for a parent to forget what it keeps of it.
  virtual void OnChildLeaving(CShell*) {}

  CLockingShellList mChildren;
  CShell* mFocus;
};
