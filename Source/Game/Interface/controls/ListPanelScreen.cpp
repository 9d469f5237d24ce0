/*
 * Runs a modal panel around one list. Tab posts the close command and Process acts on it through
 * OnBack, so closing by key takes the same path as any other source of that command. Arrow keys go
 * to the list once SetList has named it.
 */
#include "controls/ListPanelScreen.h"

#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ListBoxShell.h"
#include "model/device/Display.h"
#include "shell/ShellRegistry.h"

namespace {

RECT FullScreen() {
  // Without a display the size falls back to 1024 by 768, which makes mScale 1.0; a width of 800
  // gives 0.78125.
  if (!gpDisplay) return RECT{0, 0, 1024, 768};
  const CRect screen = gpDisplay->FullScreenRect();
  return RECT{0, 0, screen.Width(), screen.Height()};
}

}  // namespace

ListPanelScreen::ListPanelScreen(int closeCommand)
    : CGameScreen(GetRootShell(), FullScreen()),
      mCloseCommand(closeCommand),
      mScale(static_cast<double>(FullScreen().right) / 1024.0) {
  while (ShowCursor(FALSE) >= 0) {
  }
}

bool ListPanelScreen::Process() {
  if (GetState() == mCloseCommand) OnBack();
  return CGameScreen::Process();
}

bool ListPanelScreen::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN || !mList) return CGameScreen::OnKey(event);
  switch (static_cast<int>(event.key)) {
    case VK_TAB: PostCommand(mCloseCommand); return true;
    case VK_LEFT:
    case VK_UP: {
      const int selected = mList->GetSelection(0);
      mList->SetSelection(selected > 0 ? selected - 1 : 0, true);
      return true;
    }
    case VK_RIGHT:
    case VK_DOWN: {
      const int selected = mList->GetSelection(0);
      mList->SetSelection(selected >= 0 ? selected + 1 : 0, true);
      return true;
    }
    default: return CGameScreen::OnKey(event);
  }
}

bool ListPanelScreen::OnBack() { return OnCancel(); }

bool ListPanelScreen::OnNext() { return CGameScreen::OnBack(); }
