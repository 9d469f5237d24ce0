// Four golfers in the course view at 1024x768 on the offscreen GL device: what posing and drawing
// them adds to a frame. BM_FourGolfersFrame draws the four golfers (mid-swing, each its own outfit)
// with their shadows into a cleared frame and reads it back; BM_EmptyFrame is the same frame
// without them, so the golfers' share is the difference. BM_PoseFourGolfers is the posing alone
// (sampling the motion and skinning on the CPU).
#include <benchmark/benchmark.h>

#include <numbers>
#include <string>
#include <vector>

#include "BenchVideo.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/figures/Motion.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"

namespace {

constexpr int kGolfers = 4;

struct Stage {
  const Engine::GolferModel* model = nullptr;
  const Engine::GolferMotion* swing = nullptr;
  GolferPlace places[kGolfers];
  GolferOutfit outfits[kGolfers];
  CVector3 eye{0.0f, 60.0f, -400.0f};
};

// Four golfers on a tee, side by side, a few yards before the eye. Without the built
// figures the benchmark is skipped.
bool SetStage(benchmark::State& state, CGolfKernel& kernel, Stage& stage) {
  CGolferData& data = *kernel.GolferData();
  tagGolferBody body;
  body.attributes = tagGolferBody::kMale;
  stage.model = data.GetFigure(data.RegisterGolfer("", body));
  stage.swing = stage.model ? data.FindMotionFor("Swing", *stage.model) : nullptr;
  for (int i = 0; i < kGolfers; ++i) {
    stage.places[i].feet = APosition(-150.0f + 100.0f * static_cast<float>(i), 0.0f, 0.0f);
    stage.places[i].facing = std::numbers::pi_v<float>;
    stage.outfits[i] = GolferOutfit::Numbered(i, true);
  }
  if (stage.swing != nullptr) return true;
  state.SkipWithError("the golfer figures are not in the build folder");
  return false;
}

void PoseAll(const Stage& stage, BodyC (&figures)[kGolfers], std::uint32_t ms) {
  Engine::GolferPose pose;
  for (int i = 0; i < kGolfers; ++i) {
    TSkeletonAnimation::Sample(*stage.swing, (ms + 400u * static_cast<std::uint32_t>(i)) % stage.swing->DurationMs(),
                               pose);
    figures[i].Pose(*stage.model, pose, stage.places[i], stage.outfits[i]);
  }
}

void Frame(benchmark::State& state, bool golfers) {
  if (!Bench::StartOffscreenVideo(state)) return;
  {
    CMessageManager sink;
    CGolfKernel kernel;
    kernel.BootStrap(&sink);
    Stage stage;
    if (!SetStage(state, kernel, stage)) {
      Platform::Video::Stop();
      return;
    }
    CDisplay display;
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
    BodyC figures[kGolfers];
    Image::Picture frame;
    std::uint32_t ms = 0;
    for (auto _ : state) {
      renderer.BeginScene();
      renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      renderer.SetViewer(stage.eye, CVector3(0.0f, 36.0f, 0.0f) - stage.eye);
      renderer.SetProjection(std::numbers::pi_v<float> / 4.0f, 10.0f, 20000.0f);
      if (golfers) {
        PoseAll(stage, figures, ms);
        for (BodyC& figure : figures) figure.Draw(renderer, stage.eye, true);
      }
      renderer.EndScene();
      renderer.ReadFrame(frame);
      benchmark::DoNotOptimize(frame.pixels.data());
      ms += 16;
    }
  }
  Platform::Video::Stop();
}

void BM_FourGolfersFrame1024x768(benchmark::State& state) { Frame(state, true); }
void BM_EmptyFrame1024x768(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FourGolfersFrame1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame1024x768)->Unit(benchmark::kMillisecond);

void BM_PoseFourGolfers(benchmark::State& state) {
  Bench::UseBuildAsInstall();
  CMessageManager sink;
  CGolfKernel kernel;
  kernel.BootStrap(&sink);
  Stage stage;
  if (!SetStage(state, kernel, stage)) return;
  BodyC figures[kGolfers];
  std::uint32_t ms = 0;
  for (auto _ : state) {
    PoseAll(stage, figures, ms);
    benchmark::DoNotOptimize(figures[0].GetVertices().data());
    ms += 16;
  }
}
BENCHMARK(BM_PoseFourGolfers)->Unit(benchmark::kMicrosecond);

}  // namespace
