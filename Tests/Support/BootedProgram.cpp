/*
 * Boots the whole program inside the test process and takes it down again. The constructor clears
 * the process state, fills in gApp and runs InitInstance; from then on RunRootUntil repeats Step
 * to move the root shell along. The destructor runs ExitInstance and clears the same state. All of
 * this works on the global gApp, so two of these objects must not be alive at once.
 */
#include "Support/BootedProgram.h"

#include <filesystem>

#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/TestFolders.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "Win32/Windowing.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace Support {

void LoadStartUpTexts(bool withTitle) {
  // Each entry is an id, a tab, the text and a line end; the title below has to keep that form.
  std::string texts =
      "24000\tQuillon\n24138\tThe game is not installed. \n24955\tLittle memory. Go on?\n"
      "25295\tToo little video memory.\n25296\tNo hardware acceleration.\n24127\tResume the game?\n"
      "23107\tThe course files are missing.\n29007\tYes\n29008\tNo\n29004\tOK\n29001\tCancel\n29013\tRetry\n";
  if (withTitle) texts += "129\tQuillon\n";
  Language::LoadTextTableFromText(texts, "start-up");
}

void InstallDefaultFiles() {
  const std::string install = Platform::InstallFolder().path;
  // The default profile's golfer as the build makes it: the main menu shows it.
  // A test whose install folder is the build itself has it already.
  const std::filesystem::path built = QUILLON_BUILD_DIR "/Default Files/Career/Players/Guest.plr";
  const std::filesystem::path target = install + "/Default Files/Career/Players/Guest.plr";
  std::error_code same;
  // A missing target makes equivalent answer false with an error code instead of throwing, so the
  // copy is made. When both paths are one file the copy is skipped, since copy_file onto itself
  // fails.
  if (!std::filesystem::equivalent(built, target, same)) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(built, target, std::filesystem::copy_options::overwrite_existing);
  }
  WriteTextFile(install + "/Default Files/Courses/ReadMe.txt", "courses");
}

std::string UserDataFolder() { return Platform::UserDataFolder().path; }

void ForgetUserData() {
  // The error code keeps a failed removal from throwing.
  std::error_code error;
  std::filesystem::remove_all(UserDataFolder(), error);
}

BootedProgram::BootedProgram(const char* commandLine) {
  CGolfApp::ResetProcessState();
  CAppShell::ResetProcessState();
  gApp.commandLine = commandLine;
  gApp.instance = Platform::ProgramInstance();
  started = gApp.InitInstance();
}

bool BootedProgram::RunRootUntil(int command, int steps) {
  // The command is looked at before each pass, so the wanted one is left waiting and not run, and
  // no pass is made if it is already next.
  for (int i = 0; i < steps && Root().PeekCommand() != command; ++i) Step();
  return Root().PeekCommand() == command;
}

void BootedProgram::Step() {
  CAppShell& root = Root();
  if (root.PeekCommand() != SHELL_IDLE) {
    root.PopCommand();
    root.Process();
  } else {
    TickBelowRoot();
  }
}

BootedProgram::~BootedProgram() {
  gApp.ExitInstance();
  // Nothing the start left queued (the quit of the frame's close) reaches the next test.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Reads the name and instance from gApp, so it comes before the resets below.
  UnregisterClassA(gApp.className.IsEmpty() ? "QL Wnd Class" : gApp.className.GetString(), gApp.instance);
  SetMessagePump(nullptr);
  CGolfApp::ResetProcessState();
  CAppShell::ResetProcessState();
}

}  // namespace Support
