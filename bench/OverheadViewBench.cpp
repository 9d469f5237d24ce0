#include <benchmark/benchmark.h>

#include <memory>

#include "BenchInstall.h"
#include "Engine/KernelState.h"
#include "Engine/OverheadPicture.h"
#include "Host/Clock.h"
#include "Utils/GuidText.h"
#include "hud/OverheadViewShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/HumanPlayer.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// A kernel with Wrenfold Links loaded and a game of one human on its first hole.
struct WrenfoldRound {
  WrenfoldRound() {
    Bench::UseBuildAsInstall("quillon-bench-overhead");
    kernel.BootStrap(&sink);
    CCourseManager& catalogue = *kernel.CourseManager();
    catalogue.FindAllCourses(false, true);
    GUID guid;
    Utils::ParseGuid("{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}", guid);
    if (!catalogue.LoadCourse(guid)) return;
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.FirstHoleNumber(1);
    settings.LastHoleNumber(2);
    auto player = std::make_unique<HumanPlayer>("Ann");
    player->Pairing(0);
    static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(player));
    game = CGameCommand().Create(0);
    loaded = CGameCommand(game).StartGame(nullptr) && CGameCommand(game).StartHole();
  }

  CMessageManager sink;
  CGolfKernel kernel;
  int game = -1;
  bool loaded = false;
};

}  // namespace

// Drawing a hole's overhead picture from the course's grid, once per new hole.
// Goal: under 50 ms, a pause the player does not notice at the first shot.
static void BM_OverheadPictureOfAHole(benchmark::State& state) {
  WrenfoldRound round;
  if (!round.loaded) {
    state.SkipWithError("Wrenfold Links is not in the build folder");
    return;
  }
  for (auto _ : state) {
    Engine::OverheadRender::Instance().Reset();
    benchmark::DoNotOptimize(RenderCommand().GetTexture());
  }
  Engine::OverheadRender::Instance().Reset();
}
BENCHMARK(BM_OverheadPictureOfAHole)->Unit(benchmark::kMillisecond);

// One tick of the overhead view while the viewed ball flies: the overlay is
// projected and sized every tick (the terrain query answered from its cache
// while the ball stands still on the frozen clock), the markers blink and
// refresh on their clock. Goal: well under a millisecond, a small share of a frame.
static void BM_OverheadViewTickInFlight(benchmark::State& state) {
  Platform::ScopedFakeClock clock(10000);
  WrenfoldRound round;
  if (!round.loaded) {
    state.SkipWithError("Wrenfold Links is not in the build folder");
    return;
  }
  CSystemCommand().GetMachineSettings()->ShowOverhead(true);
  CAnimatedDisplayShell display(RECT{0, 0, 1024, 768}, 0);
  auto* view = new OverheadViewShell(&display, POINT{620, 195});
  display.AddChild(view);
  view->SelectGame(round.game);
  view->SelectPlayer(0);
  Engine::SwingInput swing;
  swing.club = 0;
  swing.power = 0.9f;
  Engine::StateOf(&round.kernel)->swingInputs.push_back(swing);
  PlayerCommand ann;
  ann.Select(round.game, 0);
  ann.StartTurn();
  view->ExecuteCommand(OverheadViewShell::kShotStarted);
  struct : SwingMessageCallBackC {
    void OnSwingMessage() override {}
  } listener;
  if (!ann.Swing(&listener) || !ann.IsBallInFlight()) {
    state.SkipWithError("the ball did not fly");
    return;
  }
  for (auto _ : state) view->ExecuteCommand(SHELL_IDLE);
  Engine::OverheadRender::Instance().Reset();
}
BENCHMARK(BM_OverheadViewTickInFlight);
