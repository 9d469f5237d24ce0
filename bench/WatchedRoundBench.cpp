#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchInstall.h"
#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "SessionShell.h"
#include "Support/BootedProgram.h"
#include "Support/ClubProsRound.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "round/GameLevelShell.h"

namespace {

// Program time per pass, as QUILLON_FRAME_MS would give it.
constexpr int kFrameMs = 16;
// Enough passes to load the level and tee off, with the camera's fallback to spare.
constexpr int kPassesToTheTee = 20000;

// The watched pairing is playing its hole.
bool HoleUnderWay(Support::BootedProgram& program) {
  const SessionShell* session = program.Root().sessionShell;
  if (!session || !session->level || session->level->GetGames().empty()) return false;
  GameShell* watched = session->level->GetGames().front();
  return watched->GetState() == GAMESHELL_PLAY_HOLE && CGameCommand(watched->GetGameId()).GetHoleNumber() >= 1;
}

}  // namespace

// One pass of the program in a watched round under way: the level, two
// pairings of four computer golfers (the first watched), the camera and HUD
// as they stand, the shells ticked on program time; nothing drawn.
static void BM_WatchedComputerRoundTick(benchmark::State& state) {
  Bench::UseBuildAsInstall("quillon-bench-watched");
  std::string problem;
  Platform::Video::StartKind(Platform::Video::Kind::Headless, problem);
  const std::string saved = (std::filesystem::temp_directory_path() / "quillon-bench-watched" / "m2.tsg").string();
  if (!Support::WriteClubProsRound(saved, 8, 4, 0)) {
    state.SkipWithError("the build's club pros are missing");
    return;
  }
  Platform::ScopedFakeClock clock;
  UnregisterClassA("QL Wnd Class", nullptr);
  Support::ForgetUserData();
  Utils::ResetProcessState();
  {
    Support::BootedProgram program(saved.c_str());
    for (int i = 0; i < kPassesToTheTee && program.started && !HoleUnderWay(program); ++i) {
      clock->Advance(kFrameMs);
      program.Step();
    }
    if (!HoleUnderWay(program)) {
      state.SkipWithError("the watched round did not get under way");
    } else {
      for (auto _ : state) {
        clock->Advance(kFrameMs);
        program.Step();
      }
      state.counters["hole"] =
          CGameCommand(program.Root().sessionShell->level->GetGames().front()->GetGameId()).GetHoleNumber();
    }
  }
  Support::ForgetUserData();
  Utils::ResetProcessState();
}
// A fixed number of passes keeps the round within its holes (about five
// minutes of program time).
BENCHMARK(BM_WatchedComputerRoundTick)->Iterations(20000)->Unit(benchmark::kMicrosecond);
