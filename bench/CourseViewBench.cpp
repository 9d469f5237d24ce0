// One frame of a course view at 1024x768 on the offscreen GL device (Mesa's software rasteriser
// on machines without a GPU): a hole's terrain as one lit, vertex-coloured mesh of 129 x 129
// samples, translucent water, and line strips over it, in fog. Each iteration draws the frame
// and reads it back, so the time is the whole frame's.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "Host/Video.h"
#include "Image/Image.h"
#include "model/Display.h"
#include "model/Render3D.h"

namespace {

constexpr int kSamples = 129;
constexpr float kSpacing = 4.0f;

struct Scene {
  std::vector<SceneVertex> ground;
  std::vector<std::uint32_t> indices;
  SceneVertex water[4];
  std::vector<SceneVertex> aim;
};

Scene MakeScene() {
  Scene s;
  auto height = [](float x, float z) { return 4.0f * std::sin(x * 0.02f) * std::cos(z * 0.015f) + 0.01f * z; };
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c) {
      SceneVertex v;
      v.x = static_cast<float>(c) * kSpacing - kSamples * kSpacing / 2;
      v.z = static_cast<float>(r) * kSpacing;
      v.y = height(v.x, v.z);
      const float dx = (height(v.x + 1, v.z) - height(v.x - 1, v.z)) / 2;
      const float dz = (height(v.x, v.z + 1) - height(v.x, v.z - 1)) / 2;
      const float length = std::sqrt(dx * dx + 1 + dz * dz);
      v.nx = -dx / length;
      v.ny = 1 / length;
      v.nz = -dz / length;
      // Fairway down the middle, rough beside it.
      v.color = std::fabs(v.x) < 30.0f ? 0xFF4FA83Cu : 0xFF2F6B26u;
      s.ground.push_back(v);
    }
  for (int r = 0; r + 1 < kSamples; ++r)
    for (int c = 0; c + 1 < kSamples; ++c) {
      const auto a = static_cast<std::uint32_t>(r * kSamples + c);
      const std::uint32_t b = a + 1, d = a + kSamples, e = d + 1;
      s.indices.insert(s.indices.end(), {a, d, b, b, d, e});
    }
  const float corners[4][2] = {{40, 200}, {120, 200}, {40, 300}, {120, 300}};
  for (int i = 0; i < 4; ++i) {
    s.water[i].x = corners[i][0];
    s.water[i].z = corners[i][1];
    s.water[i].y = 3.0f;
    s.water[i].color = 0x803060D0u;
  }
  for (int i = 0; i <= 40; ++i) {
    SceneVertex v;
    v.z = 10.0f + static_cast<float>(i) * 8.0f;
    v.y = height(0, v.z) + 0.5f + 20.0f * std::sin(static_cast<float>(i) / 40.0f * 3.14159f);
    v.color = 0xFFFFFFFFu;
    s.aim.push_back(v);
  }
  return s;
}

void BM_CourseViewFrame1024x768(benchmark::State& state) {
  std::string problem;
  if (!Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  {
    CDisplay display;
    display.SetMode(SCREENMODE_1024X768, BITDEPTH_32, false, false, D3DSWAPEFFECT_DISCARD);
    Render3D& renderer = *gpRenderer;
    const Scene scene = MakeScene();
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetViewer(CVector3(0.0f, 12.0f, -10.0f), CVector3(0.0f, -0.15f, 1.0f));
    renderer.SetProjection(0.8f, 1.0f, 1000.0f);
    renderer.SetRenderState(D3DRS_FOGENABLE, TRUE);
    renderer.SetRenderState(D3DRS_FOGCOLOR, 0xFF96BEE6u);
    renderer.SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(150.0f));
    renderer.SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(500.0f));
    Image::Picture frame;
    for (auto _ : state) {
      renderer.BeginScene();
      renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      renderer.SetRenderState(D3DRS_LIGHTING, TRUE);
      renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(scene.ground.size()),
                                      static_cast<UINT>(scene.indices.size() / 3), scene.indices.data(),
                                      scene.ground.data());
      renderer.SetRenderState(D3DRS_LIGHTING, FALSE);
      renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      renderer.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, scene.water);
      renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
      renderer.DrawPrimitiveUP(D3DPT_LINESTRIP, static_cast<UINT>(scene.aim.size() - 1), scene.aim.data());
      renderer.EndScene();
      renderer.ReadFrame(frame);
      benchmark::DoNotOptimize(frame.pixels.data());
    }
  }
  Platform::Video::Stop();
}
BENCHMARK(BM_CourseViewFrame1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
