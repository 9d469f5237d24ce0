#include <benchmark/benchmark.h>

#include <memory>

#include "BenchInstall.h"
#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Utils/GuidText.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// A round of two golfers on the first hole of Wrenfold Links, its HUD root
// with every box viewing the first golfer, whose drive is in the air.
class HudOverFlyingBall {
 public:
  HudOverFlyingBall() : owner(RECT{0, 0, 1024, 768}, 0) {
    Bench::UseBuildAsInstall("quillon-bench-hud");
    kernel.BootStrap(&sink);
    CCourseManager& catalogue = *kernel.CourseManager();
    catalogue.FindAllCourses(false, true);
    GUID guid;
    Utils::ParseGuid("{3E9A7C21-58D4-4B6F-A1C3-7D2E9F0B4A65}", guid);
    loaded = catalogue.LoadCourse(guid) != nullptr;
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.FirstHoleNumber(1);
    settings.LastHoleNumber(1);
    for (const char* name : {"Ann", "Bea"}) {
      auto golfer = std::make_unique<HumanPlayer>(name);
      golfer->Pairing(0);
      static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(golfer));
    }
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    started = game.StartGame(nullptr) && game.StartHole();
    root = new InterfaceControlShell(&owner);
    owner.AddChild(root);
    root->SelectGame(gameId);
    root->SelectPlayer(0);
    root->SelectPlayer(0);
    Engine::SwingInput drive;
    drive.club = 0;
    drive.power = 0.9f;
    Engine::StateOf(&kernel)->swingInputs.push_back(drive);
    PlayerCommand player;
    struct : SwingMessageCallBackC {
      void OnSwingMessage() override {}
    } listener;
    flying = player.Select(gameId, 0) && player.Swing(&listener) && player.IsBallInFlight();
  }
  ~HudOverFlyingBall() {
    owner.RemoveAllChildren();
    kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(CSystemCommand().GetGameSettings()->GetSelectedPlayers())->Flush();
  }

  bool Ready(benchmark::State& state) const {
    if (loaded && started && flying) return true;
    state.SkipWithError("the round or the drive could not be set up");
    return false;
  }

  CMessageManager sink;
  CGolfKernel kernel;
  CAnimatedDisplayShell owner;
  InterfaceControlShell* root = nullptr;
  int gameId = -1;
  bool loaded = false;
  bool started = false;
  bool flying = false;
};

}  // namespace

// One tick of the HUD with no command: every box's own tick while the viewed
// ball flies. Goal: under 50 us.
static void BM_HudTickWithoutCommand(benchmark::State& state) {
  HudOverFlyingBall round;
  if (!round.Ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(round.root->Process());
}
BENCHMARK(BM_HudTickWithoutCommand)->Unit(benchmark::kMicrosecond);

// HUD_TURN_START: the refresh of the mini score, distance, lie, club and
// shot-setup boxes and the aim arrow for the viewed golfer. Goal: under 500 us.
static void BM_HudTurnStartRefresh(benchmark::State& state) {
  HudOverFlyingBall round;
  if (!round.Ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(round.root->ExecuteCommand(HUD_TURN_START));
}
BENCHMARK(BM_HudTurnStartRefresh)->Unit(benchmark::kMicrosecond);
