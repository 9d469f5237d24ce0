#pragma once
// The program as WinMain leaves it before the main loop: start-up run on a
// command line from a clean process state, against the test process's
// folders. Ending the fixture shuts the program down as the main loop would
// and leaves a clean process state again.
#include <string>

#include "AppShell.h"
#include "app/GolfApp.h"

namespace Support {

// The texts start-up shows (without the window title when asked).
void LoadStartUpTexts(bool withTitle = true);
// The install folder's Default Files with the default profile's career player
// (the build's).
void InstallDefaultFiles();
// No user data folder, as before a first run.
void ForgetUserData();
// The user data folder's host path.
std::string UserDataFolder();

class BootedProgram {
 public:
  explicit BootedProgram(const char* commandLine = "");
  ~BootedProgram();
  BootedProgram(const BootedProgram&) = delete;
  BootedProgram& operator=(const BootedProgram&) = delete;

  CAppShell& Root() { return *gApp.appShell; }
  // Runs the root's commands, and the shells below it while the root idles, as
  // the main loop would, until the root's next command is `command` or `steps`
  // passes have gone; answers whether it got there.
  bool RunRootUntil(int command, int steps);
  // One pass: the root's next command, or the shells below it when the root idles.
  void Step();

  // What InitInstance answered.
  bool started = false;
};

}  // namespace Support
