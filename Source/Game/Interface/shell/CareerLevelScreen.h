#pragma once
// A forward/back screen that offers the five tour levels as a stack of
// buttons with an icon list opening below the chosen one. A level button
// selects its level and re-stacks the buttons around the list; the list's
// command hands its selection to the screen.
#include <array>

#include "shell/FwdBkScreen.h"

class CIconListBoxShell;

class CareerLevelScreen : public CFwdBkScreen {
 public:
  static constexpr int kLevelCount = 5;
  // Level i's button notifies this plus i; its caption is the level's name.
  static constexpr int kFirstLevelCommand = 100;
  static constexpr int kFirstLevelCaption = 29281;
  static constexpr int kListCommand = 1187;
  // The stack: the first button's top, the step between buttons, and the
  // room left below the chosen one for the list.
  static constexpr int kStackLeft = 29;
  static constexpr int kStackTop = 82;
  static constexpr int kStackStep = 38;
  static constexpr int kListRoom = 256;

  CareerLevelScreen(CShell* parent, int titleTextId);
  ~CareerLevelScreen() override;

  // The forward/back frame, the two pictures, the level buttons and the list;
  // the first level is chosen.
  void Start() override;
  // Level commands choose a level; the list's command takes its selection.
  bool Process() override;

  // Re-stacks the buttons with the list below the level's button.
  void SelectLevel(int level);

  int GetLevel() const { return mLevel; }
  // The list's first selected line when it last notified (-1: none).
  int GetSelectedLine() const { return mSelectedLine; }
  CIconListBoxShell* GetList() const { return mList; }
  CHighlightBtnShell* GetLevelButton(int level) const { return mLevelButtons[static_cast<std::size_t>(level)]; }

 private:
  void CreateLevelButtons();
  void CreateList();

  // Children of the screen, not owned.
  std::array<CHighlightBtnShell*, kLevelCount> mLevelButtons;
  CIconListBoxShell* mList;
  // Owned.
  Animate* mPanel;
  Animate* mStackPanel;
  int mLevel;
  int mSelectedLine;
};
