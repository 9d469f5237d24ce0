#pragma once
// Opening a front-end screen as a player does: the main menu leaves with the screen's id and
// closes, and the root builds the screen from it. Posting the id to the root instead would build
// the screen over a main menu that is still standing.
#include <vector>

#include "Support/BootedProgram.h"
#include "Support/ShellQueries.h"
#include "menus/MainMenuShell.h"

namespace Support {

inline CMainMenuShell* MainMenuOf(BootedProgram& program) {
  const std::vector<CMainMenuShell*> menus = ChildrenOf<CMainMenuShell>(program.Root());
  return menus.empty() ? nullptr : menus.front();
}

// False when no main menu stands.
inline bool LeaveMainMenuFor(BootedProgram& program, int screen) {
  CMainMenuShell* menu = MainMenuOf(program);
  if (menu == nullptr) return false;
  menu->SetExitCode(screen);
  menu->PostCommand(SHELL_CLOSE);
  return true;
}

}  // namespace Support
