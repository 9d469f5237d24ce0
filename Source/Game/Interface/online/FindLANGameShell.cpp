/*
 * Shows nothing itself: Start sets an exit code, by whether a login name is stored, and then posts
 * its own close.
 */
#include "online/FindLANGameShell.h"

#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "shell/ScreenIds.h"
#include "shell/Shell.h"

CFindLANGameShell::CFindLANGameShell(CShell* parent) : CGameScreen(parent, RECT{0, 0, 800, 600}) {}

void CFindLANGameShell::Start() {
  CGameScreen::Start();
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // Missing settings are treated like an empty login name.
  if (settings != nullptr && *settings->Login() != '\0') {
    settings->GameType(PLAYGOLF_LAN);
    SetExitCode(APPSHELL_CREATE_SESSION);
  } else {
    SetExitCode(APPSHELL_LOGIN);
  }
  PostCommand(SHELL_CLOSE);
}
