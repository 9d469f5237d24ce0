#include "career/TrophyDetailShells.h"

#include "Win32/Messages.h"

bool TrophyPopUpLeastForm::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN) PostCommand(SHELL_CLOSE);
  return true;
}

bool TrophyPopUpLeastForm::OnMouse(const ShellMouseEvent& event) {
  if (event.message == WM_LBUTTONDOWN || event.message == WM_RBUTTONDOWN) PostCommand(SHELL_CLOSE);
  return true;
}
