#pragma once
// The started root of a booted kernel under a main frame with its window, on
// the headless display and the fake clock, with the profile "Pat" and the
// build as the install folder: for tests of the root's sessions and screens.
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedFrame.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Utils/Utils.h"
#include "controls/ControlFixture.h"
#include "designer/Ruvuz18Shell.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/TextureCacheC.h"
#include "model/settings/GameSettings.h"

template <class Root>
class RootFixture : public Support::SceneTest {
 protected:
  explicit RootFixture(const char* windowClass) {
    CAppShell::ResetProcessState();
    Ruvuz18Shell::ResetProcessState();
    DeleteTextureCache();
    SetCurrentProfile("Pat");
    window = Support::StartRootOnWindow(frame, root, windowClass);
  }
  ~RootFixture() override {
    Settings().RemoveBackup();
    SetCurrentProfile(nullptr);
    Ruvuz18Shell::ResetProcessState();
    DeleteTextureCache();
    CAppShell::ResetProcessState();
  }

  CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  // The root's children of that class.
  template <class Shell>
  std::vector<Shell*> Children() {
    return Support::ChildrenOf<Shell>(root);
  }
  // The root's queue, emptied.
  std::vector<int> Queue() { return Support::DrainQueue(root); }

  // The texts and golfers of the build.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  ControlTests::FreshProcess fresh;
  Support::BootedKernel booted;
  HWND window = nullptr;
  CMainFrame frame;
  Root root{&frame};
};
