#include "online/WaitToEnterLobbyShell.h"

#include "scene/frames/AnimatedText.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr DWORD kHeaderText = 27522;
constexpr DWORD kBodyText = 27521;

}  // namespace

void WaitToEnterLobbyShell::Start() {
  if (IsStarted()) return;
  WaitForGameSetupShell::Start();
  headerText->SetText(kHeaderText);
  messageText->SetText(kBodyText);
}

bool WaitToEnterLobbyShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_LOGGEDIN) PostCommand(SHELL_CLOSE);
  return CDialogScreen::OnShellMessage(message);
}

bool WaitToEnterLobbyShell::OnBack() {
  // A second Back before the screen has gone must not cancel twice.
  if (IsClosedBack()) return true;
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_LOGINCANCEL, 0, 0});
  return CFwdBkScreen::OnBack();
}
