// Gorsebeck Heath's first hole at 1024x768 on the offscreen GL device (Mesa's software rasteriser
// on machines without a GPU), from above and behind the tee down the hole in a morning sun, at a few patch
// clip distances: the quality table's lowest (2000 ft), middle (3150 ft) and highest (3950 ft)
// rows and the whole course (argument 0). Every layer of the course is drawn (sky, panorama, the
// terrain with its ponds, the trees and their shadows, the grass near the eye) with the flag, cup
// and tee markers. The terrain is drawn coarser the farther a patch lies within the clip, so a
// lower clip costs less. Besides the wall time: the processor time a frame takes on the calling
// thread and on all threads, and the triangles the terrain drew.
//
// QUILLON_BENCH_FRAMES=<folder> writes each clip's frame there as terrain-clip-<feet>.png, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>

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
#include "scene/course/CRData.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/Animator.h"

namespace {

constexpr float kYard = 36.0f;

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_TerrainClipFrame1024x768(benchmark::State& state) {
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
    const auto feet = static_cast<DWORD>(state.range(0));
    CRenderSettings& settings = *kernel.RenderSettings();
    settings.SettingsLevel(static_cast<BYTE>(CRenderSettings::GetMaxSettingsLevels() - 1));
    settings.AllowFog(true);
    settings.ShowFog(true);
    settings.LensFlare(true);
    // The clip is the settings' only while the quality is tuned by itself, as the levels tune it.
    settings.DynamicCameras(true);
    settings.SetUseAutoSettings(true);
    // The whole course: farther than any patch of it lies.
    settings.PatchClipDistance(feet > 0 ? feet * 12 : 1000000);
    render->SettingsChanged();
    course->DestroyTerrainGrass();
    course->SetupTerrainGrass();
    course->RefreshCourseLife();
    course->LoadHole(1);
    CDisplay display;
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    RenderCommand().AdjustTimeOfDay(0.0f, 0.2f, 0);

    FirstHoleScenery hole(*course, renderer.Width(), renderer.Height());
    const CVector3 ahead = hole.ahead, tee = hole.tee;
    // A little above a golfer's eye, so the far ground shows over the rise ahead.
    const CVector3 eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 8.0f * kYard, 0.0f);
    const CVector3 target = tee + ahead * (160.0f * kYard);

    Image::Picture frame;
    const auto draw = [&] {
      UpdateGlobalClock();
      renderer.BeginScene();
      renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      render->Render(eye, target, std::numbers::pi_v<float> / 4.0f);
      hole.animator.Update();
      renderer.EndScene();
      renderer.ReadFrame(frame);
      benchmark::DoNotOptimize(frame.pixels.data());
    };
    draw();
    if (const char* folder = std::getenv("QUILLON_BENCH_FRAMES"); folder != nullptr && *folder != '\0')
      Image::WritePictureFile((std::string(folder) + "/terrain-clip-" + std::to_string(feet) + ".png").c_str(), frame);

    const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID), allStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) draw();
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["main thread ms"] = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / frames;
    state.counters["all threads ms"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - allStart) / frames;
    state.counters["terrain triangles"] = static_cast<double>(render->GetCRTerrain()->GetLastTriangles());
    state.counters["clip ft"] = static_cast<double>(render->GetCRData()->GetPatchClip()) / 12.0;
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_TerrainClipFrame1024x768)->Arg(2000)->Arg(3150)->Arg(3950)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
