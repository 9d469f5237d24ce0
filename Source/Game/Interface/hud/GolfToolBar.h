#pragma once
// The in-round pop-up menu's tool bar: three rows of buttons, each carrying
// the command it sends.
#include <array>
#include <vector>

struct GolfToolBarButton {
  int commandId;
};

// Least form: the rows of command buttons and FindButton only; lacks the
// pictures, the layout, the hover help and the clicks.
class GolfToolBar {
 public:
  GolfToolBar();
  ~GolfToolBar();
  GolfToolBar(const GolfToolBar&) = delete;
  GolfToolBar& operator=(const GolfToolBar&) = delete;

  void AddButton(int row, int commandId);
  // The button of the command, searching each row from its last button; null when absent.
  const GolfToolBarButton* FindButton(int commandId) const;

  static constexpr int kRows = 3;

 private:
  std::array<std::vector<GolfToolBarButton>, kRows> mRows;
};

// The in-round menu's tool bar, null while no menu exists; a tool bar clears
// it when it goes.
extern GolfToolBar* gpMenuToolBar;
