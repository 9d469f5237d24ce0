#pragma once
// A road through the booted program played by the hands of an input script,
// as a user runs it: an install folder of the build's own courses, fresh
// user, registry and runtime folders, and the program's main loop watched
// between its passes.
#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>

#include "Host/FrameClock.h"
#include "Host/InputScript.h"
#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScopedEnv.h"
#include "app/GolfApp.h"

namespace Support {

// The shell's class as the code names it.
inline std::string ClassName(CShell* shell) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*shell).name(), nullptr, nullptr, &status);
  std::string out = name ? name : typeid(*shell).name();
  std::free(name);
  return out;
}

// An install folder that is the build's, but whose course list holds only the
// courses the build makes: other tests install courses of their own into the
// build folder, which would move the course rows a script clicks.
inline std::string InstallOfTheBuildsOwnCourses(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path build = QUILLON_BUILD_DIR;
  std::set<std::string> made;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLON_SOURCE_DIR) / "Data/Courses/Source")) {
    const std::string name = entry.path().filename().string();
    made.insert(name.substr(0, name.find('.')));
  }
  const fs::path install = fs::path(folder) / "install";
  fs::create_directories(install / "Courses");
  for (const auto& entry : fs::directory_iterator(build)) {
    if (entry.path().filename() != "Courses")
      fs::create_directory_symlink(entry.path(), install / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(build / "Courses")) {
    const std::string ext = entry.path().extension().string();
    if ((ext == ".tcr" || ext == ".ini") && !made.count(entry.path().stem().string())) continue;
    fs::create_symlink(entry.path(), install / "Courses" / entry.path().filename());
  }
  return install.string();
}

// Fresh user, registry and runtime folders for the run: what other tests of
// this process saved (the game's defaults, chosen golfers) is not the run's.
class FreshFolders {
 public:
  explicit FreshFolders(const std::string& folder)
      : user{Platform::kUserDirVariable, folder + "/user"},
        registry{Platform::kRegistryDirVariable, folder + "/registry"},
        runtime{Platform::kRuntimeDirVariable, folder + "/runtime"} {
    Platform::DropRegistryCache();
  }
  ~FreshFolders() { Platform::DropRegistryCache(); }
  FreshFolders(const FreshFolders&) = delete;
  FreshFolders& operator=(const FreshFolders&) = delete;

 private:
  ScopedEnv user, registry, runtime;
};

// The hands of an input script: program time moves a frame at each empty read
// of the queue, as QUILLON_FRAME_MS=50 has it; neither the step nor what is
// left of the script reaches the next test.
struct ScriptedHands {
  ScriptedHands() { Platform::SetIdlePassStep(50); }
  ~ScriptedHands() {
    Platform::SetIdlePassStep(0);
    Platform::ClearInputScript();
  }
  ScriptedHands(const ScriptedHands&) = delete;
  ScriptedHands& operator=(const ScriptedHands&) = delete;
};

// The program's main loop (CGolfApp::MessageLoop) until the program ends, with
// `watch` called between the root's ticks; answers the program's exit code.
template <class Watch>
int RunMainLoop(Watch watch) {
  for (;;) {
    bool ended = false;
    while (!ended && !gApp.HasPendingMessage()) {
      UpdateGlobalClock();
      if (!gApp.appShell || !gApp.appShell->Tick()) {
        ended = true;
        break;
      }
      watch(*gApp.appShell);
    }
    int quitCode = 0;
    if (ended || !gApp.PumpMessage(quitCode)) return gApp.ExitInstance();
  }
}

}  // namespace Support
