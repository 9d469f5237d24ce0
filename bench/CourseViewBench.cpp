// One frame of the course view at 1024x768 on the offscreen GL device (Mesa's software rasteriser
// on machines without a GPU): Gorsebeck Heath's first hole from behind the tee, its terrain lit
// and coloured by surface, its water, the cup, the tee markers and the flag, in fog. Each
// iteration draws the frame and reads it back, so the time is the whole frame's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "BenchVideo.h"
#include "CourseData/CourseLayout.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "model/Course.h"
#include "model/CourseManager.h"
#include "model/Display.h"
#include "model/GolfKernel.h"
#include "model/MessageManager.h"
#include "model/Render3D.h"
#include "model/RenderSettings.h"
#include "scene/Animator.h"
#include "scene/CRManager.h"
#include "scene/CourseMarkers.h"
#include "scene/WavingFlag2.h"

namespace {

constexpr float kYard = 36.0f;

void BM_CourseViewFrame1024x768(benchmark::State& state) {
  if (!Bench::StartOffscreenVideo(state)) return;
  {
    CMessageManager sink;
    CGolfKernel kernel;
    kernel.BootStrap(&sink);
    kernel.CourseManager()->FindAllCourses(false, true);
    GUID guid;
    Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid);
    CCourse* course = kernel.CourseManager()->LoadCourse(guid);
    CRManager* render = GetCourseRender();
    if (course == nullptr || render == nullptr) {
      state.SkipWithError("Gorsebeck Heath is not in the build folder");
      Platform::Video::Stop();
      return;
    }
    kernel.RenderSettings()->AllowFog(true);
    kernel.RenderSettings()->ShowFog(true);
    CDisplay display;
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));

    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    CVector3 ahead(hole.line[1].x - hole.tees[0].x, 0.0f, hole.line[1].z - hole.tees[0].z);
    ahead = ahead * (1.0f / std::sqrt(ahead.LengthSq()));
    const CVector3 tee(hole.tees[0].x, course->GetTerrainHeight(hole.tees[0].x, hole.tees[0].z), hole.tees[0].z);
    const APosition pin(hole.pins[0].x, course->GetTerrainHeight(hole.pins[0].x, hole.pins[0].z), hole.pins[0].z);
    Animator animator(renderer.Width(), renderer.Height());
    Cup cup;
    cup.Move(pin);
    animator.AddAnimation(&cup);
    TeeMarkers markers;
    markers.Move(APosition(tee.x, tee.y, tee.z));
    markers.SetFacing(ahead);
    animator.AddAnimation(&markers);
    WavingFlag2 flag;
    flag.SetPos(&pin);
    animator.AddAnimation(&flag);
    const CVector3 eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 4.0f * kYard, 0.0f);
    const CVector3 target = tee + ahead * (80.0f * kYard);

    Image::Picture frame;
    for (auto _ : state) {
      renderer.BeginScene();
      renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      render->Render(eye, target, std::numbers::pi_v<float> / 4.0f);
      animator.Update();
      renderer.EndScene();
      renderer.ReadFrame(frame);
      benchmark::DoNotOptimize(frame.pixels.data());
    }
    animator.RemoveAnimation(&flag);
    animator.RemoveAnimation(&markers);
    animator.RemoveAnimation(&cup);
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_CourseViewFrame1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
