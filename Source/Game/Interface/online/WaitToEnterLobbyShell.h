#pragma once
// The screen a LAN or direct-IP player looks at until the new network session
// has logged in (GM_LOGGEDIN), when the session puts up its lobby. Back
// cancels the login (GM_LOGINCANCEL to the root, which reaches the session).
#include "online/WaitForGameSetupShell.h"

class WaitToEnterLobbyShell : public WaitForGameSetupShell {
 public:
  WaitToEnterLobbyShell() = default;

  // The base screen with the lobby's heading and body.
  void Start() override;
  // GM_LOGGEDIN closes it (the exit code stays); the host's settings do not.
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnBack() override;
};
