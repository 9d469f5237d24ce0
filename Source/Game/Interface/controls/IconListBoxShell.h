#pragma once
// A list box with an optional icon in front of each line. The icon of a line
// is a bitmap id given when the line is added (0 for none); the list keeps one
// icon picture per visible row and switches each row to the icon of the line
// in view whenever the view moves.
#include <vector>

#include "controls/ListBoxShell.h"

class ShowAnimate;

class CIconListBoxShell : public CListBoxShell {
 public:
  // The text moves right by the offset, leaving the icon column at the
  // descriptor's left edge; a line is never lower than the minimum height.
  CIconListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int firstIconId, int lastIconId,
                    int textOffset, int minimumLineHeight, int trackBitmapId, CListBoxShell** selectionGroup,
                    float scale);
  ~CIconListBoxShell() override;

  // The icons and the text offset move with the list.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // "" also drops the row pictures and the line icons.
  void Clear(const char* text) override;
  void Show() override;
  // The icons leave the animator with the list.
  void Hide() override;
  // A plain line has no icon (a text id comes here too).
  using CListBoxShell::AddString;
  int AddString(const char* text) override;

  // Answers the line index.
  int AddStringWithIcon(const char* text, int iconId);
  int AddStringIdWithIcon(int textId, int iconId);
  // While shown: each visible row shows its line's icon, or nothing.
  void RefreshIcons();
  // The icon a line was added with (0: none or no such line).
  int LineIcon(int line) const;

  int GetVisibleRows() const { return mVisibleRows; }
  int GetIconX() const { return mIconX; }
  // The row's picture (null before a line first reached the row).
  ShowAnimate* GetIcon(int row) const { return mIcons[static_cast<std::size_t>(row)]; }

 protected:
  void OnViewMoved() override { RefreshIcons(); }

 private:
  int mIconX;
  int mTextOffset;
  int mVisibleRows;
  int mFirstIconId;
  int mLastIconId;
  std::vector<ShowAnimate*> mIcons;
  std::vector<int> mLineIcons;
};
