#pragma once
// The options screen on the started root of a booted kernel, opened in either
// variant, with the machine and render settings it changes at hand.
#include "MenuFixture.h"
#include "menus/OptionShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"

namespace MenuTests {

class OptionShellTest : public MenuTest {
 protected:
  ~OptionShellTest() override {
    if (options) root.RemoveChild(options);
  }
  void Close() {
    root.RemoveChild(options);
    options = nullptr;
  }
  OptionShell* OpenOptions(bool frontEnd = true) {
    options = new OptionShell(frontEnd);
    if (frontEnd) options->SetExitCode(CFwdBkScreen::kMainMenuScreen);
    root.AddChild(options);
    return options;
  }
  // The screen open last, taken off the root at the end unless a test did.
  OptionShell* options = nullptr;
  static CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }
  static CRenderSettings& Render() { return *CSystemCommand().GetRenderSettings(); }
  static int StoredMusicVolume() {
    CMachineSettings stored;
    return stored.LoadFromRegistry() ? stored.MusicVolume() : -1;
  }
  static DWORD StoredTrees() {
    CRenderSettings stored;
    return stored.LoadFromRegistry() ? stored.NumberAnimatedTrees() : 0xFFFFFFFF;
  }
};

}  // namespace MenuTests
