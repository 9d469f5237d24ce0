// One frame of the course view at 1024x768 on the offscreen GL device (Mesa's software rasteriser
// on machines without a GPU): Gorsebeck Heath's first hole from behind the tee, its sky and
// panorama, its terrain lit and textured by surface, its water, the trees lining the hole with their
// shadows, the grass near the eye, the cup, the tee markers and the flag with its shadow, in fog. Each iteration draws
// the frame and reads it back, so the time is the whole frame's. Before the timed frames, each layer's share of the
// frame is measured by drawing the frame without it (the rain's in a rainy frame, the lens flare's in a morning frame
// looking at the sun; the course life's actors and the sprinklers' water over the sixth green, where the greenkeeper's
// cart goes round and a sprinkler runs), reported as counters in percent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "Animator/GlobalClock.h"
#include "BenchHole.h"
#include "BenchVideo.h"
#include "CourseData/CourseLayout.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/Animator.h"

namespace {

constexpr float kYard = 36.0f;

void BM_CourseViewFrame1024x768(benchmark::State& state) {
  if (!Bench::StartOffscreenVideo(state)) return;
  {
    CMessageManager sink;
    CGolfKernel kernel;
    kernel.BootStrap(&sink);
    CCourse* course = LoadGorsebeckHeath(kernel);
    CRManager* render = GetCourseRender();
    if (course == nullptr || render == nullptr) {
      state.SkipWithError("Gorsebeck Heath is not in the build folder");
      Platform::Video::Stop();
      return;
    }
    kernel.RenderSettings()->AllowFog(true);
    kernel.RenderSettings()->ShowFog(true);
    kernel.RenderSettings()->GrassDetail(0.5f);
    kernel.RenderSettings()->NumberGrassBlades(2000);
    kernel.RenderSettings()->LensFlare(true);
    CDisplay display;
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));

    FirstHoleScenery hole(*course, renderer.Width(), renderer.Height());
    Animator& animator = hole.animator;
    const CVector3 ahead = hole.ahead, tee = hole.tee;
    CVector3 eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 4.0f * kYard, 0.0f);
    CVector3 target = tee + ahead * (80.0f * kYard);

    Image::Picture frame;
    bool scenery = true;
    const auto drawFrame = [&] {
      renderer.BeginScene();
      renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      render->Render(eye, target, std::numbers::pi_v<float> / 4.0f);
      if (scenery) animator.Update();
      renderer.EndScene();
      renderer.ReadFrame(frame);
      benchmark::DoNotOptimize(frame.pixels.data());
    };
    // The quickest of a few frames (ms), after one to warm the textures up: the least time is the
    // one least disturbed by whatever else the machine runs.
    const auto frameMs = [&] {
      constexpr int kFrames = 8;
      drawFrame();
      double least = 1e30;
      for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        least = std::min(least,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      return least;
    };
    const auto share = [](double whole, double without) {
      return whole > 0.0 ? std::max(0.0, 100.0 * (whole - without) / whole) : 0.0;
    };
    const double whole = frameMs();
    const std::pair<const char*, std::function<void(bool)>> layers[] = {
        {"sky %", [&](bool on) { render->DrawSkydome(on); }},
        {"panorama %", [&](bool on) { render->DrawPan(on); }},
        {"terrain %", [&](bool on) { render->DrawTerrain(on); }},
        {"trees %", [&](bool on) { render->DrawVegetation(on); }},
        {"grass %", [&](bool on) { kernel.RenderSettings()->GrassDetail(on ? 0.5f : 0.0f); }},
        {"scenery %", [&](bool on) { scenery = on; }},  // the flag (with its shadow), cup and markers
    };
    for (const auto& [name, turn] : layers) {
      turn(false);
      state.counters[name] = share(whole, frameMs());
      turn(true);
    }
    RenderCommand().AdjustTimeOfDay(0.9f, 0.5f, 0);  // a storm: it rains
    const double rainy = frameMs();
    render->DrawRain(false);
    state.counters["rain %"] = share(rainy, frameMs());
    render->DrawRain(true);
    RenderCommand().AdjustTimeOfDay(0.0f, 0.3f, 0);  // a morning: the sun low enough to look at
    const CVector3 morningEye = eye, morningTarget = target;
    target = eye + render->CurrentSky().toSun * 1000.0f;
    const double facingSun = frameMs();
    kernel.RenderSettings()->LensFlare(false);
    state.counters["flare %"] = share(facingSun, frameMs());
    kernel.RenderSettings()->LensFlare(true);
    eye = morningEye;
    target = morningTarget;
    RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0);

    // The sixth green, its sprinkler running for thirty frames first.
    CourseLifeManager* life = course->GetCourseLifeManager();
    if (life != nullptr && course->LoadHole(6) && !life->GetSprinklerHeads().empty()) {
      const CVector3 head = life->GetSprinklerHeads()[0];
      const CourseData::HoleRecord& sixth = *course->GetHoleInfo(5);
      const CVector3 pin(sixth.pins[0].x, head.y, sixth.pins[0].z);
      const CVector3 teeEye = eye, teeTarget = target;
      const bool sceneryOn = scenery;
      scenery = false;
      eye = pin + (pin - head) * 1.5f + CVector3(0.0f, 3.0f * kYard, 0.0f);
      target = head;
      for (int i = 0; i < 30; ++i) {
        UpdateGlobalClock();
        drawFrame();
      }
      const double green = frameMs();
      life->DrawActorsLayer(false);
      state.counters["course life %"] = share(green, frameMs());
      life->DrawActorsLayer(true);
      life->DrawParticlesLayer(false);
      state.counters["particles %"] = share(green, frameMs());
      life->DrawParticlesLayer(true);
      course->LoadHole(1);
      eye = teeEye;
      target = teeTarget;
      scenery = sceneryOn;
    }

    for (auto _ : state) drawFrame();
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_CourseViewFrame1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
