#include "hud/GolfToolBar.h"

GolfToolBar* gpMenuToolBar = nullptr;

GolfToolBar::GolfToolBar() = default;

GolfToolBar::~GolfToolBar() {
  if (gpMenuToolBar == this) gpMenuToolBar = nullptr;
}

void GolfToolBar::AddButton(int row, int commandId) {
  if (row >= 0 && row < kRows) mRows[static_cast<std::size_t>(row)].push_back({commandId});
}

const GolfToolBarButton* GolfToolBar::FindButton(int commandId) const {
  for (const auto& row : mRows)
    for (auto it = row.rbegin(); it != row.rend(); ++it)
      if (it->commandId == commandId) return &*it;
  return nullptr;
}
