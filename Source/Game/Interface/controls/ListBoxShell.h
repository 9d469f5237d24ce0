#pragma once
// The toolkit's list control: its element holds the lines, the selection, the
// top line and the scroll position; the control adds the mouse and the keys,
// keeps its own vertical bar beside it in step with the element, notifies a
// command when a click selects a line (or a second command on a double
// click), keeps an int of item data per line, and shares a selection group
// with other lists so that only one of them keeps a selection. Lines keep the
// order in which they were added.
#include "controls/ElementControlShell.h"
#include "scene/frames/AnimatedList.h"

class CScrollBarShell;
class ListBoxInfo;

class CListBoxShell : public CElementControlShell<AnimatedList> {
 public:
  // The list owns the descriptor (through its element) and its bar. The
  // group slot (may be null) is the creator's; the gap between the list and
  // its bar is scaled.
  CListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int trackBitmapId,
                CListBoxShell** selectionGroup, float scale, int gap);
  ~CListBoxShell() override;

  // The element leaves the animator and the bar hides before the list leaves its parent.
  int End() override;
  // The bar's commands, then the bar follows the element.
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Moves the element to the origin and lays the bar out beside the rectangle.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // Taking the focus takes the selection group's slot.
  void OnFocus(bool gained) override;
  // The descriptor's rectangle.
  RECT* GetRect() override;
  const char* GetControlKind() const override { return "list"; }
  int GetControlId() const override { return mCommandId; }
  // Shown: the bar and the list change; hidden: only the state to apply when shown again.
  void Disable() override { SetListDisabled(true); }
  void Enable() override { SetListDisabled(false); }

  // The element's showing also brings the bar; hiding it hides the bar
  // without changing what the bar's next showing restores.
  void Show() override;
  void Hide() override;

  virtual bool IsScrollBarEnabled() { return mScrollBarEnabled; }
  // Takes effect at the next synchronisation of the bar.
  virtual void SetScrollBarEnabled(bool enabled) { mScrollBarEnabled = enabled; }
  virtual void SetSelectable(bool selectable) { mSelectable = selectable; }
  // The drawing layer of the element and the bar.
  virtual void SetSortOrder(SortOrder order);
  // Only "" empties the list (lines and item data); any other text is ignored.
  virtual void Clear(const char* text);
  // The item data of the first selected line; -1 without a selection or data for it.
  virtual int GetSelectedItemData();
  // Makes the first selected line the top line; answers the top line.
  virtual int ScrollToSelection();
  virtual void SetSelection(int line, bool only);
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void OnScrollBarMoved();
  virtual void OnScrollBarReleased();
  // The bar follows the element once it has drawn, except while the thumb is held.
  virtual void UpdateScrollBar();
  // Selects the line at the point and notifies the command when one was selected.
  virtual void SelectAt(const CPoint* point, UINT keyFlags);
  virtual bool SetMouseOver(bool over);

  // The bar shows the element's scroll position (hidden when disabled or nothing scrolls).
  void SyncScrollBar();

  void SetDoubleClickCommand(int command) { mDoubleClickCommand = command; }
  int GetDoubleClickCommand() const { return mDoubleClickCommand; }
  int GetCommandId() const { return mCommandId; }
  bool IsMouseOver() const { return mMouseOver; }
  bool IsSelectable() const { return mSelectable; }
  CScrollBarShell* GetScrollBar() const { return mScrollBar; }

 protected:
  // The bar's position, or -1 without a bar.
  float ScrollBarPosition() const;
  bool IsThumbHeld() const;
  // The view moved by a scrolling operation: lists with row pictures follow it.
  virtual void OnViewMoved() {}

  CScrollBarShell* mScrollBar;
  bool mMouseOver;
  int mCommandId;
  int mDoubleClickCommand;
  CListBoxShell** mSelectionGroup;
  bool mScrollBarEnabled;
  bool mSelectable;

 private:
  class ListScrollBar;
  friend class ListScrollBar;

  void SetListDisabled(bool disabled);
};
