// The level-of-detail governor runs every tick and the culling at every hole's set-up: a tick
// without a slot change should cost under 1 us, culling a field of 144 golfers under 50 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/players/Golfer.h"
#include "model/settings/RenderSettings.h"
#include "presentation/RenderSettingsShell.h"

namespace {

void BM_GovernorTickWithoutSlotChange(benchmark::State& state) {
  RenderGovernorValues values;
  values.LastHoleNumber = 1;
  values.LastTargetFrameRate = 30;
  values.LastCameraAttachType = 7;
  values.LastCameraTargetType = 7;
  GovernorCamera camera;
  camera.hasAttachment = camera.hasTarget = true;
  camera.attachType = camera.targetType = 7;
  GovernorTick tick;
  tick.target = 30;
  tick.holeNumber = 1;
  tick.watchedPlayers = 4;
  tick.camera = &camera;
  CRenderSettings settings;
  for (auto _ : state) {
    // A steady 30 frames a second: no window ever lowers a slot.
    benchmark::DoNotOptimize(RenderSettingsShell::StepGovernor(values, 30.0f, tick, settings));
  }
}
BENCHMARK(BM_GovernorTickWithoutSlotChange);

void BM_CullGolfers144(benchmark::State& state) {
  std::vector<Golfer> bodies(144);
  std::vector<CullCandidate> field;
  for (int i = 0; i < 144; ++i) {
    CullCandidate golfer;
    golfer.body = &bodies[static_cast<std::size_t>(i)];
    golfer.at = APosition(static_cast<float>((i * 37) % 900) - 450.0f, 0.0f, static_cast<float>((i * 53) % 1200));
    golfer.current = i == 71;
    golfer.localHuman = i == 3;
    field.push_back(golfer);
  }
  for (auto _ : state) {
    std::vector<CullCandidate> golfers = field;
    RenderSettingsShell::RankGolfers(golfers, APosition(), APosition(0.0f, 0.0f, 1.0f), 1);
    RenderSettingsShell::ShowRankedGolfers(golfers, 4);
    benchmark::DoNotOptimize(golfers.data());
  }
}
BENCHMARK(BM_CullGolfers144);

}  // namespace
