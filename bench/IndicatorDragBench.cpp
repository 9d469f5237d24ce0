#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Host/RunTimeFolders.h"
#include "hud/IndicatorShell.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// The registry goes to a temporary folder.
void UseBenchRegistry() {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "quillon-bench-drag";
  std::filesystem::create_directories(root);
  setenv(Platform::kRegistryDirVariable, (root / "registry").c_str(), 1);
}

}  // namespace

// One step of a HUD box's right-button drag: the box moves by the pointer's
// travel, as it does on every mouse move while dragged. Goal: under a
// millisecond, so a drag follows the pointer. A registry write takes
// milliseconds (the store syncs its file), which is why a step does not save
// the place (BM_IndicatorDragEnd).
static void BM_IndicatorDragStep(benchmark::State& state) {
  UseBenchRegistry();
  CAnimatedDisplayShell display(RECT{0, 0, 1024, 768}, 0);
  auto* box = new IndicatorShell(&display, POINT{500, 400}, INDICATOR_LIE);
  display.AddChild(box);
  box->Open();
  box->BeginDrag(POINT{0, 0});
  int step = 0;
  for (auto _ : state) {
    // Back and forth, so the box stays on the screen.
    step = (step + 1) % 2;
    box->DragTo(step, step);
  }
  box->EndDrag();
}
BENCHMARK(BM_IndicatorDragStep);

// The end of a drag: the snap to a row and the one registry write of the place.
static void BM_IndicatorDragEnd(benchmark::State& state) {
  UseBenchRegistry();
  CAnimatedDisplayShell display(RECT{0, 0, 1024, 768}, 0);
  auto* box = new IndicatorShell(&display, POINT{500, 400}, INDICATOR_LIE);
  display.AddChild(box);
  box->Open();
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 2;
    box->BeginDrag(POINT{0, 0});
    box->DragTo(step * 40, step * 40);
    box->EndDrag();
  }
}
BENCHMARK(BM_IndicatorDragEnd);
