// A whole round frame at 1024x768 on the offscreen GL device (Mesa's software rasteriser on machines
// without a GPU): down Gorsebeck Heath's first fairway in an early sun, with every layer of the course
// (sky and panorama, terrain textured by surface, its ponds mirroring the sky, the trees lining the
// hole and their shadows, the grass near the eye, the course's life, the lens flare), the flag, cup
// and tee markers, the four golfers of a started round standing a few yards ahead with their shadows,
// and the round's heads-up display over it all. The clock moves on every frame, as in play. Each
// iteration draws the frame and reads it back, so the time is the whole frame's.
//
// BM_RoundFrame1024x768/<level> draws it at each of the kernel's settings levels with the quality
// tuned by itself, as the speed test sets them (the grass, the course life, the trees' detail, the
// ground's clip and the golfers that move follow them); BM_RoundFrameQualityRow1024x768/<row> at
// the governor's quality rows over the top level. Besides the wall
// time: the quickest frame, and the processor time a frame takes on the calling thread and on all
// threads. Each level draws a few frames before it is timed (the rasteriser compiles its shaders for a
// new device at their first draws). At the lowest and highest levels each layer's share of the frame's
// processor time is measured after the timed frames, by drawing the frame without it, reported as
// counters in percent. QUILLON_BENCH_FRAMES=<folder> writes each level's frame there as
// round-frame-<level>.png, to look at; QUILLON_BENCH_DRAWS=1 prints its draws, vertices and primitives by
// what drew them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "Animator/GlobalClock.h"
#include "BenchVideo.h"
#include "CourseData/CourseLayout.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Position.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/course/CRManager.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/Animator.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr float kYard = 36.0f;

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The round, its course view and its HUD, set up once per benchmark run.
class RoundFrame {
 public:
  explicit RoundFrame(benchmark::State& state) : owner(RECT{0, 0, 1024, 768}, 0) {
    kernel.BootStrap(&sink);
    kernel.CourseManager()->FindAllCourses(false, true);
    GUID guid;
    Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid);
    course = kernel.CourseManager()->LoadCourse(guid);
    render = GetCourseRender();
    if (course == nullptr || render == nullptr) {
      state.SkipWithError("Gorsebeck Heath is not in the build folder");
      return;
    }
    CRenderSettings& settings = *kernel.RenderSettings();
    settings.AllowFog(true);
    settings.ShowFog(true);
    settings.LensFlare(true);
    kernel.MachineSettings()->GolferShadow(true);
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    renderer = gpRenderer;
    renderer->SetBackgroundColor(150, 190, 230);

    // Four golfers of one pairing, the round started on the first hole: they stand at its tee.
    CGameSettings& game = *CSystemCommand().GetGameSettings();
    game.FirstHoleNumber(1);
    game.LastHoleNumber(1);
    for (const char* name : {"Ann", "Bea", "Cal", "Dag"}) {
      auto golfer = std::make_unique<HumanPlayer>(name);
      golfer->Pairing(0);
      static_cast<PlayerList*>(game.GetSelectedPlayers())->Adopt(std::move(golfer));
    }
    gameId = CGameCommand().Create(0);
    CGameCommand round(gameId);
    if (!round.StartGame(nullptr) || !round.StartHole()) {
      state.SkipWithError("the round could not be started");
      course = nullptr;
      return;
    }
    hud = new InterfaceControlShell(&owner);
    owner.AddChild(hud);
    hud->SelectGame(gameId);
    hud->SelectPlayer(0);
    hud->Process();

    // The first hole in play, as a round loads it: its trees stand. An early sun stands ahead.
    course->LoadHole(1);
    RenderCommand().AdjustTimeOfDay(0.0f, 0.08f, 0);
    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const auto ground = [&](float x, float z) { return CVector3(x, course->GetTerrainHeight(x, z), z); };
    // Down the first fairway from its middle, a little above a golfer's eye: the stands of trees either
    // side, the grass near the eye, the sun with its flare ahead, the four golfers a few yards before
    // the eye, the green and its flag far ahead.
    const CVector3 from = ground(160 * kYard, 56 * kYard), to = ground(330 * kYard, 68 * kYard);
    CVector3 ahead(to.x - from.x, 0.0f, to.z - from.z);
    ahead = ahead * (1.0f / std::sqrt(ahead.LengthSq()));
    const CVector3 side(ahead.z, 0.0f, -ahead.x);
    eye = from + CVector3(0.0f, 3.0f * kYard, 0.0f);
    target = to + CVector3(0.0f, 6.0f * kYard, 0.0f);
    CGameCommand golfers(gameId);
    for (int i = 0; i < golfers.GetNumPlayers(); ++i) {
      CPlayer* player = golfers.GetPlayer(i);
      if (player == nullptr) continue;
      const float across = (static_cast<float>(i) - 1.5f) * 2.5f * kYard;
      const CVector3 at = from + ahead * ((10.0f + 3.0f * static_cast<float>(i)) * kYard) + side * across;
      Position place;
      place.UpdatePosition(APosition(at.x, at.y, at.z));
      player->UpdateBodyPosition(place, true, true, true);
    }

    const APosition pin(hole.pins[0].x, course->GetTerrainHeight(hole.pins[0].x, hole.pins[0].z), hole.pins[0].z);
    const CVector3 tee = ground(hole.tees[0].x, hole.tees[0].z);
    scenery = std::make_unique<Animator>(renderer->Width(), renderer->Height());
    cup.Move(pin);
    scenery->AddAnimation(&cup);
    markers.Move(APosition(tee.x, tee.y, tee.z));
    markers.SetFacing(ahead);
    scenery->AddAnimation(&markers);
    flag.SetPos(&pin);
    scenery->AddAnimation(&flag);
  }

  ~RoundFrame() {
    if (scenery) {
      scenery->RemoveAnimation(&flag);
      scenery->RemoveAnimation(&markers);
      scenery->RemoveAnimation(&cup);
    }
    owner.RemoveAllChildren();
    kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(CSystemCommand().GetGameSettings()->GetSelectedPlayers())->Flush();
  }

  bool Ready() const { return course != nullptr; }

  // The level as the speed test sets it, the quality tuned by itself: the settings, the renderer's
  // layers, the grass and the life.
  void SetLevel(int level) {
    CRenderSettings& settings = *kernel.RenderSettings();
    settings.DynamicCameras(true);
    settings.SetUseAutoSettings(true);
    settings.SettingsLevel(static_cast<BYTE>(level));
    TakeSettings();
  }

  // A row of the governor's quality table over the top level, as the governor writes it on a tick
  // (the weather of the same row, the tree distances no shorter than the floor of a device with
  // pixel shaders) with the trees' boundary and the renderer refreshed.
  void SetQualityRow(int row) {
    SetLevel(CRenderSettings::GetMaxSettingsLevels() - 1);
    CRenderSettings& settings = *kernel.RenderSettings();
    constexpr float kLodFloor = 100.0f;
    settings.TakeQualityRow(QualityRowOf(row), QUALITY_ALL, kLodFloor);
    render->GetCRVegetation()->SetupLODBoundary(eye, static_cast<float>(settings.TreeLODTransition()),
                                                static_cast<float>(settings.TreeLOD1Dist()),
                                                static_cast<float>(settings.TreeLOD2Dist()),
                                                static_cast<float>(settings.TreeLOD3Dist()), 0.0f, FADEOBJECT_NEAR);
    TakeSettings();
  }

  void TakeSettings() {
    render->SettingsChanged();
    course->DestroyTerrainGrass();
    course->SetupTerrainGrass();
    course->RefreshCourseLife();
  }

  // A frame of play: the clock moves on, so the flag, the grass, the leaves and the course's life move.
  void Draw() {
    UpdateGlobalClock();
    renderer->BeginScene();
    renderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    render->Render(eye, target, std::numbers::pi_v<float> / 4.0f);
    if (drawScenery) scenery->Update();
    if (drawHud) CAnimationCommand().UpdateAnimations();  // the HUD's boxes, into the open scene
    renderer->EndScene();
    renderer->ReadFrame(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }

  // The processor time (ms, every thread's: ours and the rasteriser's) a frame asks for, over a
  // few frames after one to warm the textures up. Unlike the wall clock's, it hardly changes with
  // whatever else the machine runs.
  double FrameWorkMs() {
    constexpr int kFrames = 30;
    Draw();
    const double start = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kFrames; ++i) Draw();
    return (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - start) / kFrames;
  }

  int ShowGolfers(bool on) {
    CGameCommand round(gameId);
    int shown = 0;
    for (int i = 0; i < round.GetNumPlayers(); ++i) {
      CPlayer* player = round.GetPlayer(i);
      if (player == nullptr || player->GetBody() == nullptr) continue;
      player->GetBody()->Show(on);
      ++shown;
    }
    return shown;
  }

  // Each layer's share of the frame: the frame drawn without it.
  void ReportShares(benchmark::State& state) {
    const auto share = [](double whole, double without) {
      return whole > 0.0 ? std::max(0.0, 100.0 * (whole - without) / whole) : 0.0;
    };
    CRenderSettings& settings = *kernel.RenderSettings();
    CourseLifeManager* life = course->GetCourseLifeManager();
    const float grass = settings.GrassDetail();
    const unsigned treeShadows = std::max(settings.TreeShadowMappingLevel(), 1u);
    const double whole = FrameWorkMs();
    const std::pair<const char*, std::function<void(bool)>> layers[] = {
        {"sky %", [&](bool on) { render->DrawSkydome(on); }},
        {"panorama %", [&](bool on) { render->DrawPan(on); }},
        {"terrain+water %", [&](bool on) { render->DrawTerrain(on); }},
        {"trees %", [&](bool on) { render->DrawVegetation(on); }},
        {"grass %", [&](bool on) { settings.GrassDetail(on ? grass : 0.0f); }},
        {"golfers %", [&](bool on) { ShowGolfers(on); }},
        {"golfer shadows %", [&](bool on) { kernel.MachineSettings()->GolferShadow(on); }},
        {"tree shadows %", [&](bool on) { settings.TreeShadowMappingLevel(on ? treeShadows : 0); }},
        {"course life %", [&](bool on) { life != nullptr ? life->DrawActorsLayer(on) : void(); }},
        {"particles %", [&](bool on) { life != nullptr ? life->DrawParticlesLayer(on) : void(); }},
        {"flare %", [&](bool on) { settings.LensFlare(on); }},
        {"scenery %", [&](bool on) { drawScenery = on; }},  // the flag (with its shadow), cup and markers
        {"hud %", [&](bool on) { drawHud = on; }},
    };
    for (const auto& [name, turn] : layers) {
      turn(false);
      state.counters[name] = share(whole, FrameWorkMs());
      turn(true);
    }
  }

  CMessageManager sink;
  CGolfKernel kernel;
  CDisplay display;
  CAnimatedDisplayShell owner;
  InterfaceControlShell* hud = nullptr;
  CCourse* course = nullptr;
  CRManager* render = nullptr;
  Render3D* renderer = nullptr;
  std::unique_ptr<Animator> scenery;
  Cup cup;
  TeeMarkers markers;
  WavingFlag2 flag;
  CVector3 eye, target;
  int gameId = -1;
  bool drawScenery = true;
  bool drawHud = true;
  Image::Picture frame;
};

// Draws frames as long as the state asks and reports the frame's counters.
void MeasureFrames(benchmark::State& state, RoundFrame& round, const std::string& name) {
  CRenderSettings& settings = *round.kernel.RenderSettings();
  // Warm up: the shaders a device compiles at their first draws, the grass and the course life settled.
  constexpr int kWarmFrames = 10;
  for (int i = 0; i < kWarmFrames; ++i) round.Draw();
  if (const char* folder = std::getenv("QUILLON_BENCH_FRAMES"); folder != nullptr && *folder != '\0')
    Image::WritePictureFile((std::string(folder) + "/" + name + ".png").c_str(), round.frame);
  if (std::getenv("QUILLON_BENCH_DRAWS") != nullptr) {
    std::map<std::string, std::array<long, 3>> byLabel;
    for (const DrawRecord& d : round.renderer->LastFrame().draws) {
      auto& sum = byLabel[d.label + (d.kind == DrawKind::Primitive ? "" : " 2d")];
      ++sum[0];
      sum[1] += d.vertexCount;
      sum[2] += d.primitiveCount;
    }
    for (const auto& [label, sum] : byLabel)
      std::fprintf(stderr, "%s %-24s draws %5ld vertices %7ld primitives %7ld\n", name.c_str(), label.c_str(), sum[0],
                   sum[1], sum[2]);
  }
  state.counters["golfers"] = round.ShowGolfers(true);
  state.counters["blades"] = static_cast<double>(settings.NumberGrassBlades());
  state.counters["clip ft"] = settings.PatchClipDistance() / 12.0;
  // Processor time besides the wall clock's: on a loaded machine the frame waits for cores, but
  // the work the frame asks of them (the calling thread's, and all threads' with the
  // rasteriser's) stays the same.
  const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID), allStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  double least = 1e30;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    round.Draw();
    least =
        std::min(least, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The quickest frame: the one least disturbed by whatever else the machine runs.
  state.counters["least ms"] = least;
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["main thread ms"] = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / frames;
  state.counters["all threads ms"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - allStart) / frames;
  const CRVegetation& trees = *round.render->GetCRVegetation();
  state.counters["trees fine"] = trees.GetDrawnTrees(0);
  state.counters["trees low"] = trees.GetDrawnTrees(CRVegetation::kDetails);
  state.counters["patches"] = round.render->GetCRData()->GetNumVisPatches();
  state.counters["blades drawn"] = round.render->GetGrass()->GetDrawnBlades();
}

void BM_RoundFrame1024x768(benchmark::State& state) {
  if (!Bench::StartOffscreenVideo(state)) return;
  {
    RoundFrame round(state);
    if (round.Ready()) {
      const int level = static_cast<int>(state.range(0));
      round.SetLevel(level);
      MeasureFrames(state, round, "round-frame-" + std::to_string(level));
      // After the timed frames, so that its hundreds of frames do not warm the timed ones.
      if (level == 0 || level == CRenderSettings::GetMaxSettingsLevels() - 1) round.ReportShares(state);
    }
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_RoundFrame1024x768)
    ->DenseRange(0, CRenderSettings::GetMaxSettingsLevels() - 1)
    ->Unit(benchmark::kMillisecond);

// The governor's rows (0 the cheapest, 4, 8 the finest) over the top level.
void BM_RoundFrameQualityRow1024x768(benchmark::State& state) {
  if (!Bench::StartOffscreenVideo(state)) return;
  {
    RoundFrame round(state);
    if (round.Ready()) {
      const int row = static_cast<int>(state.range(0));
      round.SetQualityRow(row);
      MeasureFrames(state, round, "round-frame-row-" + std::to_string(row));
    }
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_RoundFrameQualityRow1024x768)->Arg(0)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
