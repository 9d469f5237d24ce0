#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchInstall.h"
#include "GameShell.h"
#include "SessionShell.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "round/LevelShells.h"

namespace {

// A level whose pacing walk can be called on its own.
class PacedLevel : public RecreationalLevelShell {
 public:
  using RecreationalLevelShell::RecreationalLevelShell;
  bool Pace() { return ProcessGames(); }
};

// A booted kernel with Gorsebeck Heath loaded and ten pairings of four
// computer golfers selected, the build folder as the install.
class PairingsOfComputers {
 public:
  explicit PairingsOfComputers(int watched) {
    Bench::UseBuildAsInstall();
    kernel.BootStrap(&sink);
    CCourseManager& catalogue = *kernel.CourseManager();
    catalogue.FindAllCourses(false, true);
    GUID guid;
    Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid);
    loaded = catalogue.LoadCourse(guid) != nullptr;
    CGameSettings& settings = LiveGame();
    settings.FirstHoleNumber(1);
    settings.LastHoleNumber(4);
    settings.WatchGroup(watched);
    for (int pairing = 0; pairing < 10; ++pairing) {
      for (int i = 0; i < 4; ++i) {
        auto golfer = std::make_unique<AIGolfer>(("Pro " + std::to_string(pairing * 4 + i)).c_str());
        golfer->Pairing(pairing);
        static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(golfer));
      }
    }
  }
  ~PairingsOfComputers() {
    session.RemoveAllChildren();
    kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(LiveGame().GetSelectedPlayers())->Flush();
  }

  // A fresh level of the ten games, started.
  PacedLevel* NewLevel() {
    session.RemoveAllChildren();
    kernel.CleanUpSession(nullptr);
    auto* level = new PacedLevel(&session);
    session.AddChild(level);
    level->LoadLevel(nullptr, false);
    return level;
  }

  CMessageManager sink;
  CGolfKernel kernel;
  SessionShell session;
  bool loaded = false;
};

}  // namespace

// One pacing walk over ten games of computer golfers, the middle one watched:
// it plays, the groups ahead and behind keep their distance.
static void BM_PacingWalkOverTenComputerGames(benchmark::State& state) {
  PairingsOfComputers round(5);
  if (!round.loaded) {
    state.SkipWithError("Gorsebeck Heath is not in the build folder");
    return;
  }
  PacedLevel* level = round.NewLevel();
  level->Pace();  // the groups ahead take their start
  for (auto _ : state) benchmark::DoNotOptimize(level->Pace());
}
BENCHMARK(BM_PacingWalkOverTenComputerGames);

// The end of a round nobody watched: ten pairings of four play Gorsebeck
// Heath's first four holes out at once.
static void BM_FinishComputerGamesOfTenPairings(benchmark::State& state) {
  PairingsOfComputers round(-1);
  if (!round.loaded) {
    state.SkipWithError("Gorsebeck Heath is not in the build folder");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    PacedLevel* level = round.NewLevel();
    state.ResumeTiming();
    benchmark::DoNotOptimize(level->FinishComputerGames());
  }
}
BENCHMARK(BM_FinishComputerGamesOfTenPairings)->Unit(benchmark::kMillisecond);
