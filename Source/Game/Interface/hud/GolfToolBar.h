#pragma once
// The in-round pop-up menu's tool bar: up to three rows of text buttons, each
// row drawn as a column, keyed by the command each button sends (also the
// text id of its caption). Row 0 is a menu page, rows 1 and 2 are sub-menus
// opened beside it. The bar is no shell: its buttons are controls of an owner
// display and notify a command target.
#include <array>
#include <vector>

#include "controls/HighlightBtnShell.h"

class GolfToolBar;

// A text button of a tool bar. It keeps its distance from the owner's bottom
// edge, so the bar stays put on the screen when the owner's rectangle changes.
class ToolBarButton : public CHighlightBtnShell {
 public:
  ToolBarButton(GolfToolBar* bar, CAnimatedDisplayShell* owner, int commandId, const CRect& rect, CButtonShell** group,
                TextInfo* caption, WORD bitmap, WORD highlightBitmap);
  // Tells the bar the button is gone (its owner may delete it).
  ~ToolBarButton() override;

  // Joining the owner again re-anchors to the owner's present height.
  void Start() override;
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override;

  // Places the button and records its anchor.
  void Place(int x, int y);
  // The bar lets go of the button before it deletes it.
  void ReleaseFromBar() { mBar = nullptr; }

 private:
  void Reanchor(int ownerHeight);

  GolfToolBar* mBar;
  int mAnchorX;
  int mAnchorFromBottom;
};

class GolfToolBar {
 public:
  static constexpr int kRows = 3;
  static constexpr WORD kButtonBitmap = 12021;
  static constexpr WORD kHighlightBitmap = 12020;
  // SetPage with this page reads the stored page without changing it.
  static constexpr int kReadPage = 6;

  // Empty rows at page 0, the origin at the owner's bottom-left; buttons
  // 123 x 28 design pixels at the screen width's scale.
  GolfToolBar(CAnimatedDisplayShell* owner, CShell* target);
  // Deletes the buttons; clears gpMenuToolBar when it names this bar.
  virtual ~GolfToolBar();
  GolfToolBar(const GolfToolBar&) = delete;
  GolfToolBar& operator=(const GolfToolBar&) = delete;

  // False, changing nothing, when a button with the id is anywhere in the bar
  // or the row is not one of the three. A position of -1 (or past the end)
  // appends. Leaves the bar hidden.
  virtual bool AddButton(int commandId, int row, int position = -1);
  // Rows 0, 1, 2 in turn, each from its last button; null when absent.
  ToolBarButton* FindButton(int commandId) const;
  int GetButtonCount(int row) const;
  ToolBarButton* GetButton(int row, int index) const;
  // Stores the page unless it is kReadPage; answers the stored page.
  int SetPage(int page);
  int GetPage() const { return mPage; }
  // Removes the button of the id from the row and clears the deeper rows;
  // an id not in the row (or -1) clears the row and the deeper ones. Leaves
  // the bar hidden.
  void RemoveButtons(int row, int commandId);

  void Show();
  void Hide();
  bool IsShown() const;
  bool IsRowShown(int row) const;
  // Whether a shown button takes the point (owner coordinates).
  bool HitTest(POINT point) const;

  // Puts every button on the owner, then hides the bar.
  void AttachButtons();
  // Takes every button off the owner without deleting it.
  void DetachButtons();
  // The columns stand on the bottom edge and grow upward from it, sub-menus to the right.
  void SetOrigin(int x, int bottom);
  // Moves buttons upTo..0 of the row to their places.
  void LayoutRow(int row, int upTo);

  int GetOriginX() const { return mOriginX; }
  int GetOriginBottom() const { return mOriginBottom; }
  int GetButtonWidth() const { return mButtonWidth; }
  int GetButtonHeight() const { return mButtonHeight; }

  // A button the owner deleted leaves its row.
  void ForgetButton(ToolBarButton* button);

 private:
  static bool IsRow(int row) { return row >= 0 && row < kRows; }
  template <class Act>
  void ForEachButton(Act act) const {
    for (const auto& row : mRows)
      for (ToolBarButton* button : row) act(button);
  }
  // Clears the rows from the row down (row 0 also resets the page).
  void ClearRows(int row);
  void DestroyButton(ToolBarButton* button);

  std::array<std::vector<ToolBarButton*>, kRows> mRows;
  std::array<bool, kRows> mRowShown{};
  std::array<CButtonShell*, kRows> mRowGroup{};
  CAnimatedDisplayShell* mOwner;
  CShell* mTarget;
  int mPage;
  int mOriginX;
  int mOriginBottom;
  int mButtonWidth;
  int mButtonHeight;
  float mScale;
};

// The shot setup box's column of shot types; a tool bar of its own kind.
class ShotSetupButtonBar : public GolfToolBar {
 public:
  using GolfToolBar::GolfToolBar;
};

// The menu box's tool bar while it lives; null otherwise.
extern GolfToolBar* gpMenuToolBar;
