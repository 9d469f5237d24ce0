/*
 * Measures the round engine on its own: the benchmark drives Engine::RoundGame directly, hole by
 * hole and shot by shot, with no shell or game command in between. The kernel is booted and the
 * course loaded once per call, while each iteration gets new golfers and a new round, built with
 * the timer paused.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchInstall.h"
#include "Engine/RoundGame.h"
#include "Utils/GuidText.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"

namespace {

std::unique_ptr<AIGolfer> ComputerGolfer(const char* name, float driveYards, float accuracy, float shortGame) {
  auto golfer = std::make_unique<AIGolfer>(name);
  // Yards become units of 36 to the yard: a drive of 238 is stored as 8568.
  golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE] = driveYards * 36.0f;
  golfer->GetAIAbility()->values.values[AI_DRIVING_ACCURACY] = accuracy;
  golfer->GetAIAbility()->values.values[AI_SHORT_GAME] = shortGame;
  return golfer;
}

}  // namespace

// A round nobody watches: four computer golfers play Wrenfold's eighteen
// holes, every shot flown and rolled, nothing drawn.
static void BM_UnwatchedRoundOfFourComputerGolfers(benchmark::State& state) {
  Bench::UseBuildAsInstall();
  // Declared before the kernel that is given its address, so it is destroyed after it.
  CMessageManager sink;
  CGolfKernel kernel;
  kernel.BootStrap(&sink);
  CCourseManager& catalogue = *kernel.CourseManager();
  catalogue.FindAllCourses(false, true);
  GUID guid;
  Utils::ParseGuid("{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}", guid);
  const CCourse* course = catalogue.LoadCourse(guid);
  if (!course) {
    state.SkipWithError("Wrenfold Links is not in the build folder");
    return;
  }
  CGameSettings settings;
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(18);
  // Goes up by one per iteration, so successive rounds start from 1, 2, 3 and a rerun gets the
  // same sequence.
  std::uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<AIGolfer>> golfers;
    golfers.push_back(ComputerGolfer("Maren", 238, 0.72f, 0.70f));
    golfers.push_back(ComputerGolfer("Tobias", 281, 0.84f, 0.78f));
    golfers.push_back(ComputerGolfer("Ida", 224, 0.66f, 0.65f));
    golfers.push_back(ComputerGolfer("Ola", 250, 0.5f, 0.5f));
    // Borrowed pointers: the golfers vector keeps ownership and must outlive the round.
    std::vector<CPlayer*> players;
    for (const auto& golfer : golfers) players.push_back(golfer.get());
    auto round = std::make_unique<Engine::RoundGame>();
    round->Start(players, course, &settings, seed++, nullptr);
    state.ResumeTiming();
    while (!round->IsEndOfRound()) {
      // A hole that cannot start ends the round here, or the outer loop could spin without end.
      if (!round->StartHole(0)) break;
      while (round->PlayHole() != 0) {
        // Read once per shot, so that the start, the shot and the finish all name the same golfer.
        const int index = round->CurrentPlayer();
        round->StartTurn(index);
        round->PlayShot(index);
        round->FinishTurn(index);
      }
      round->FinishHole();
    }
    benchmark::DoNotOptimize(golfers.front()->TotalScore());
    state.PauseTiming();
    // The round goes before the golfers it was given pointers to, and off the clock.
    round.reset();
    state.ResumeTiming();
  }
  state.SetLabel("shots flown, rolled and ruled; no drawing");
}
BENCHMARK(BM_UnwatchedRoundOfFourComputerGolfers)->Unit(benchmark::kMillisecond);
