#include <benchmark/benchmark.h>

#include "Animator/GlobalClock.h"
#include "AppShell.h"
#include "BenchInstall.h"
#include "Language/Language.h"
#include "Win32/Windowing.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "shell/DialogScreen.h"
#include "shell/MessagePump.h"

namespace {

class BenchScreen : public CDialogScreen {
 public:
  BenchScreen() : CDialogScreen(nullptr, RECT{0, 0, 800, 600}) {}
  void Start() override {
    BuildScreen(1002, false);
    for (int i = 0; i < 12; ++i) {
      CreateStandardButton(static_cast<StandardButtonKind>(STDBUTTON_NEXT + i % 8), 0, INTERFACESOUND_FORWARD,
                           i % 2 ? STDBUTTON_LEFT : STDBUTTON_RIGHT);
    }
  }
};

}  // namespace

// One pass of the main loop with nothing to do: the queue is asked, the clock
// moves and the root ticks its animation layer, render governor and a screen
// with a dozen controls.
static void BM_IdleMainLoopPass(benchmark::State& state) {
  Bench::UseBuildAsInstall("quillon-bench-idle");
  CMessageManager sink;
  CGolfKernel kernel;
  kernel.BootStrap(&sink);
  CGolfApp::ResetProcessState();
  CAppShell::ResetProcessState();
  WNDCLASSA wc{};
  wc.lpfnWndProc = MainFrameWindowProc;
  wc.lpszClassName = "QL Wnd Class";
  RegisterClassA(&wc);
  RegisterMainFrameAccelerators();
  gApp.mainFrame = std::make_unique<CMainFrame>();
  gApp.appShell = std::make_unique<CAppShell>(gApp.mainFrame.get());
  gApp.mainFrame->SetAppShell(gApp.appShell.get());
  gApp.mainFrame->Create(GetTxtInstance(), 129, "QL Wnd Class");
  gApp.appShell->Start();
  gApp.InstallPump();
  gApp.appShell->AddChild(new BenchScreen());
  const unsigned framesBefore = gpRenderer ? gpRenderer->FrameCount() : 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gApp.HasPendingMessage());
    UpdateGlobalClock();
    benchmark::DoNotOptimize(gApp.appShell->Tick());
  }
  // Frames drawn per pass and what the last one drew, to show the screen is on.
  if (gpRenderer) {
    state.counters["frames/pass"] =
        benchmark::Counter(gpRenderer->FrameCount() - framesBefore, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = static_cast<double>(gpRenderer->LastFrame().draws.size());
  }
  gApp.ExitInstance();
  // The frame's close leaves its quit queued: drained here, it cannot end the
  // next benchmark's program at its first pass.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  UnregisterClassA("QL Wnd Class", nullptr);
  SetMessagePump(nullptr);
  CGolfApp::ResetProcessState();
  CAppShell::ResetProcessState();
}
BENCHMARK(BM_IdleMainLoopPass);
