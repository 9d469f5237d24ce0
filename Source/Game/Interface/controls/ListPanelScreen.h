#pragma once
// A full-screen modal panel around one list and a close button: Tab or the
// close button closes it, and the arrow keys move the list's selected line.
#include "shell/GameScreen.h"

class CListBoxShell;

class ListPanelScreen : public CGameScreen {
 public:
  ~ListPanelScreen() override = default;

  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  // Back closes the panel; Next only marks it closed back and it stays.
  bool OnBack() override;
  bool OnNext() override;

  CListBoxShell* GetList() const { return mList; }

 protected:
  // The root is the parent, whatever shell the panel is shown for; the cursor
  // count is lowered until negative so that the modal start shows the cursor
  // at count 0.
  explicit ListPanelScreen(int closeCommand);

  int Scaled(int value) const { return static_cast<int>(value * mScale); }
  double GetScale() const { return mScale; }
  void SetList(CListBoxShell* list) { mList = list; }

 private:
  int mCloseCommand;
  double mScale;
  CListBoxShell* mList = nullptr;
};
