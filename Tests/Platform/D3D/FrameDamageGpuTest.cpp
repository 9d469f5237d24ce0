// A frame that matches the one the device's buffer holds is not drawn again; any change to what
// makes its pixels (a texture's contents, a state, where a picture lies) draws it, and what is read
// back is always what the draws make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "D3D/FrameDamage.h"
#include "D3D/GlDevice.h"
#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Host/FramePacer.h"
#include "Host/Headless.h"
#include "Host/Video.h"

namespace {

using Platform::D3D::GlDevice;
using Platform::D3D::GpuTexture;
using Platform::D3D::State3D;
using Platform::D3D::Vertex3D;

constexpr int kSide = 32;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kGrey = 0xFF404040u;

// What one frame draws: a cleared frame, a picture of one colour, a 3-D triangle at the right.
struct Scene {
  std::uint32_t clear = kGrey;
  bool clearAll = true;
  float pictureLeft = 0.0f;
  std::uint32_t pictureColour = kRed;
  std::uint64_t pictureRevision = 1;  // the number the caller gives its pixels
  State3D state;
  std::uint32_t triangleColour = kBlue;
};

class FrameDamageGpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::SetScreenSize(kSide, kSide);
    std::string problem;
    ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
    device = Platform::Video::Device();
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override {
    if (device != nullptr) device->Forget(picture);
    Platform::Video::Stop();
  }

  void Load(std::uint32_t colour, std::uint64_t revision) {
    const std::vector<std::uint32_t> pixels(64, colour);
    std::string problem;
    ASSERT_TRUE(device->Upload(picture, pixels.data(), 8, 8, revision, problem)) << problem;
  }

  // Draws the scene as a program would (its picture loaded again only when its revision changed)
  // and ends the frame: true when the device drew it.
  bool Present(const Scene& scene) {
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    device->Clear(scene.clearAll ? RECT{0, 0, kSide, kSide} : RECT{0, 0, kSide, kSide / 2}, scene.clear, true,
                  scene.clearAll);
    if (picture.revision != scene.pictureRevision) Load(scene.pictureColour, scene.pictureRevision);
    const float area[4] = {scene.pictureLeft, 0.0f, scene.pictureLeft + 8.0f, 8.0f};
    const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    device->DrawQuad(picture, area, uv, 0xFFFFFFFFu, false);
    Vertex3D triangle[3];
    const float corners[3][2] = {{0.5f, -1.0f}, {1.0f, -1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
      triangle[i].x = corners[i][0];
      triangle[i].y = corners[i][1];
      triangle[i].z = 0.5f;
      triangle[i].color = scene.triangleColour;
    }
    device->Draw3D(Platform::D3D::Primitive::Triangles, triangle, 3, nullptr, 0, nullptr, scene.state);
    const bool drawn = device->SettleFrame();
    device->EndFrame();
    return drawn;
  }

  std::vector<std::uint32_t> Read() {
    std::vector<std::uint32_t> pixels;
    std::string problem;
    EXPECT_TRUE(device->ReadFrame(pixels, problem)) << problem;
    return pixels;
  }

  GlDevice* device = nullptr;
  GpuTexture picture;
};

TEST_F(FrameDamageGpuTest, AFrameIsDrawnAgainOnlyWhenSomethingThatMakesItsPixelsChanged) {
  struct Case {
    const char* change;
    std::function<void(Scene&)> make;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing", [](Scene&) {}, false},
      {"the picture's pixels, loaded again",
       [](Scene& s) {
         s.pictureColour = kGreen;
         ++s.pictureRevision;
       },
       true},
      {"where the picture lies", [](Scene& s) { s.pictureLeft = 12.0f; }, true},
      {"the clear colour", [](Scene& s) { s.clear = kGreen; }, true},
      {"a vertex's colour", [](Scene& s) { s.triangleColour = kRed; }, true},
      {"the world matrix", [](Scene& s) { s.state.world[12] = -1.0f; }, true},
      {"the fog",
       [](Scene& s) {
         s.state.fog = true;
         s.state.fogColor = kRed;
         s.state.fogEnd = 0.1f;
       },
       true},
      {"a stage's operation", [](Scene& s) { s.state.stages[0].colorOp = D3DTOP_SELECTARG2; }, true},
      {"the texture factor", [](Scene& s) { s.state.textureFactor = kRed; }, true},
      {"blending", [](Scene& s) { s.state.alphaBlend = true; }, true},
      {"culling", [](Scene& s) { s.state.cullMode = D3DCULL_CW; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The triangle takes the texture factor's colour, so that the factor alone makes a difference.
    Scene before;
    before.state.stages[0].colorOp = D3DTOP_SELECTARG1;
    before.state.stages[0].colorArg1 = D3DTA_TFACTOR;
    before.state.stages[0].colorArg2 = D3DTA_DIFFUSE;
    before.state.textureFactor = kGreen;
    Scene after = before;
    c.make(after);
    // What the changed frame looks like drawn from scratch, after a frame unlike both.
    Scene unlike = before;
    unlike.clear = kRed;
    Present(unlike);
    Present(after);
    const std::vector<std::uint32_t> expected = Read();

    Present(unlike);
    ASSERT_TRUE(Present(before));
    EXPECT_EQ(Present(after), c.drawn);
    EXPECT_EQ(Read(), expected);
  }
}

TEST_F(FrameDamageGpuTest, AHeldFrameKeepsItsPixelsAndIsReadBackWhole) {
  Scene scene;
  ASSERT_TRUE(Present(scene));
  const std::vector<std::uint32_t> first = Read();
  EXPECT_EQ(first[4 * kSide + 4], kRed);
  const std::uint64_t revision = device->FrameRevision();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Present(scene));
  EXPECT_EQ(device->FrameRevision(), revision) << "what shows the frame need not show it again";
  EXPECT_EQ(device->Damage().Held(), 3u);
  EXPECT_EQ(Read(), first);
  // A frame the device is asked for in its middle is drawn up to there, and its end drawn at once.
  std::string problem;
  ASSERT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
  device->Clear(RECT{0, 0, kSide, kSide}, kGreen, true, true);
  EXPECT_EQ(Read()[0], kGreen);
  EXPECT_TRUE(device->SettleFrame());
  device->EndFrame();
}

TEST_F(FrameDamageGpuTest, AFrameDrawnOverWhatWasThereIsAlwaysDrawn) {
  // Half the frame cleared, the rest left as it was: not a frame that can be held.
  Scene scene;
  scene.clearAll = false;
  ASSERT_TRUE(Present(scene));
  EXPECT_TRUE(Present(scene));
  EXPECT_TRUE(Present(scene));
  EXPECT_EQ(device->Damage().Held(), 0u);
}

TEST_F(FrameDamageGpuTest, ATextureLoadedInTheMiddleOfAFrameLeavesTheDrawsBeforeItsOldPixels) {
  Load(kRed, 1);
  const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  const float left[4] = {0.0f, 0.0f, 8.0f, 8.0f};
  const auto begin = [&] {
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    device->Clear(RECT{0, 0, kSide, kSide}, kGrey, true, true);
    device->DrawQuad(picture, left, uv, 0xFFFFFFFFu, false);
  };
  begin();
  device->EndFrame();
  // The same start, so its draws wait; then the picture changes and is drawn again beside.
  begin();
  Load(kGreen, 2);
  const float right[4] = {16.0f, 0.0f, 24.0f, 8.0f};
  device->DrawQuad(picture, right, uv, 0xFFFFFFFFu, false);
  device->EndFrame();
  const std::vector<std::uint32_t> pixels = Read();
  EXPECT_EQ(pixels[4 * kSide + 4], kRed);
  EXPECT_EQ(pixels[4 * kSide + 20], kGreen);
}

TEST_F(FrameDamageGpuTest, WhatIsDrawnIntoATargetIsThereWhenItIsReadBack) {
  // Each frame loads the target with red and clears it green before reading it: the same calls
  // every frame, so a held clear would leave the red.
  Platform::D3D::GpuTarget target;
  const std::vector<std::uint32_t> red(64, kRed);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    std::string problem;
    ASSERT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    ASSERT_TRUE(device->BeginTarget(target, red.data(), 8, 8, problem)) << problem;
    device->Clear(RECT{0, 0, 8, 8}, kGreen, true, true);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(device->ReadTarget(target, pixels, problem)) << problem;
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(64, kGreen));
    device->EndTarget();
    device->EndFrame();
  }
  device->Forget(target);
}

TEST(DrawKeyTest, KeysDifferForValuesInAnotherOrderOrLength) {
  const auto key = [](std::initializer_list<std::uint32_t> values) {
    Platform::D3D::DrawKey k;
    for (std::uint32_t v : values) k.Add(v);
    return k.Value();
  };
  EXPECT_EQ(key({1, 2, 3}), key({1, 2, 3}));
  EXPECT_NE(key({1, 2, 3}), key({3, 2, 1}));
  EXPECT_NE(key({0}), key({0, 0}));
  Platform::D3D::DrawKey a, b;
  const unsigned char bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  a.AddBytes(bytes, 8);
  b.AddBytes(bytes, 9);
  EXPECT_NE(a.Value(), b.Value());
}

// A frame's waiting 3-D draws keep copies of their vertices: past a bound (8 MB) they run, and so
// does the rest of the frame, so a frame of a large scene never keeps a copy of its every vertex.
// Under the bound, a frame the same as the last is still not drawn again.
TEST_F(FrameDamageGpuTest, AFrameWhose3DDrawsWouldKeepTooManyCopiesIsDrawnAsItComes) {
  constexpr std::size_t kBound = std::size_t{8} << 20;
  constexpr std::size_t kUnder = kBound / sizeof(Vertex3D) / 2;  // two of them fit the bound
  struct Case {
    const char* what;
    std::vector<std::size_t> draws;  // each draw's vertices
    bool drawnAgain;
  } cases[] = {
      {"a small scene", {3000, 6000}, false},
      {"a scene up to the bound", {kUnder, kUnder}, false},
      {"a scene a vertex past the bound", {kUnder, kUnder + 1}, true},
      {"a small scene after them", {3000}, false},
  };
  // Points outside the view make no pixels: only their count matters here.
  std::vector<Vertex3D> vertices(kUnder + 1);
  for (Vertex3D& vertex : vertices) vertex.x = 10.0f;
  const auto frame = [&](const std::vector<std::size_t>& draws) {
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    device->Clear(RECT{0, 0, kSide, kSide}, kGrey, true, true);
    for (std::size_t count : draws)
      device->Draw3D(Platform::D3D::Primitive::Points, vertices.data(), count, nullptr, 0, nullptr, State3D{});
    const bool drawn = device->SettleFrame();
    device->EndFrame();
    return drawn;
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(frame(c.draws)) << c.what;
    EXPECT_EQ(frame(c.draws), c.drawnAgain) << c.what;
    EXPECT_EQ(Read(), std::vector<std::uint32_t>(kSide * kSide, kGrey)) << c.what;
  }
}

}  // namespace

namespace {

// Two half-transparent strips, one at the top (y 2 to 10) and one at the bottom (y 22 to 30), over
// a triangle that covers half the frame.
struct Strips {
  float top = 0.0f;
  float bottom = 20.0f;
  std::uint32_t triangle = kBlue;
};

class StripsGpuTest : public FrameDamageGpuTest {
 protected:
  void SetUp() override {
    FrameDamageGpuTest::SetUp();
    Load(kRed, 1);
  }

  // Draws the strips into a frame, ended by `end` (which settles it and says whether it was drawn).
  bool Present(const Strips& f, const std::function<bool()>& end) {
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    device->Clear(RECT{0, 0, kSide, kSide}, kGrey, true, true);
    Vertex3D triangle[3];
    const float corners[3][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
      triangle[i].x = corners[i][0];
      triangle[i].y = corners[i][1];
      triangle[i].z = 0.5f;
      triangle[i].color = f.triangle;
    }
    device->Draw3D(Platform::D3D::Primitive::Triangles, triangle, 3, nullptr, 0, nullptr, State3D{});
    const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float top[4] = {f.top, 2.0f, f.top + 8.0f, 10.0f};
    const float bottom[4] = {f.bottom, 22.0f, f.bottom + 8.0f, 30.0f};
    device->DrawQuad(picture, top, uv, 0x80FFFFFFu, true);
    device->DrawQuad(picture, bottom, uv, 0x80FFFFFFu, true);
    return end();
  }
  bool Present(const Strips& f, long long postponeArea = 0) {
    return Present(f, [&] {
      const bool drawn = device->SettleFrame(postponeArea);
      device->EndFrame();
      return drawn;
    });
  }
  // The pixels of the strips drawn alone, after a frame unlike them.
  std::vector<std::uint32_t> Expected(const Strips& f) {
    Present(Strips{4.0f, 4.0f, kRed});
    Present(f);
    return Read();
  }
};

}  // namespace

// Strips that move redraw only where they lie, now and before; the frame reads back as if drawn whole.
TEST_F(StripsGpuTest, MovedPicturesAreDrawnAgainOnlyWhereTheyLieAndTheFrameReadsAsDrawnWhole) {
  using Frame = Strips;
  const auto present = [&](const Frame& f) { return Present(f); };
  struct Case {
    const char* change;
    Frame after;
    bool partial;
  };
  const Case cases[] = {
      {"the top strip a pixel left", {-1.0f, 20.0f, kBlue}, true},
      {"the bottom strip three pixels right", {0.0f, 23.0f, kBlue}, true},
      {"both strips, half a pixel", {0.5f, 19.5f, kBlue}, true},
      {"a strip off the frame", {-9.0f, 20.0f, kBlue}, true},
      {"the triangle, which may lie anywhere", {0.0f, 20.0f, kGreen}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Frame before;
    const Frame unlike{4.0f, 4.0f, kRed};
    present(unlike);
    present(c.after);
    const std::vector<std::uint32_t> expected = Read();
    present(unlike);
    present(before);
    const std::vector<std::uint32_t> expectedBack = Read();

    present(unlike);
    ASSERT_TRUE(present(before));
    const std::uint64_t partial = device->Damage().Partial();
    EXPECT_TRUE(present(c.after));
    EXPECT_EQ(device->Damage().Partial() - partial, c.partial ? 1u : 0u);
    EXPECT_EQ(Read(), expected);
    // And back the same way; then nothing changes and nothing is drawn.
    EXPECT_TRUE(present(before));
    EXPECT_EQ(device->Damage().Partial() - partial, c.partial ? 2u : 0u);
    EXPECT_EQ(Read(), expectedBack);
    EXPECT_FALSE(present(before));
  }
}

// A frame changed only in a few places may wait: the buffer keeps the frame before it, and the next
// frame drawn is compared with that one, so it reads as drawn whole, and what shows the frame is
// told every place that changed.
TEST_F(StripsGpuTest, AFrameLetWaitLeavesItsPixelsToTheNextFrameDrawn) {
  struct Case {
    const char* change;
    Strips waiting;
    long long postponeArea;
    bool waits;
    Strips next;
    bool nextDrawn = true;  // else it matches the frame the buffer kept
  };
  // Each strip with its margin of filtering covers 12 by 10 pixels.
  const Case cases[] = {
      {"the top strip moves on twice", {2.0f, 20.0f, kBlue}, 1000, true, {4.0f, 20.0f, kBlue}},
      {"the top strip moves and then back", {2.0f, 20.0f, kBlue}, 1000, true, {0.0f, 20.0f, kBlue}, false},
      {"one strip, then the other", {2.0f, 20.0f, kBlue}, 1000, true, {0.0f, 18.0f, kBlue}},
      {"a change larger than may wait", {2.0f, 18.0f, kBlue}, 150, false, {4.0f, 16.0f, kBlue}},
      {"the triangle, which may lie anywhere", {0.0f, 20.0f, kGreen}, kSide * kSide, false, {0.0f, 20.0f, kBlue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Strips before;
    const std::vector<std::uint32_t> expectedBefore = Expected(before);
    const std::vector<std::uint32_t> expectedWaiting = Expected(c.waiting);
    const std::vector<std::uint32_t> expectedNext = Expected(c.next);

    Present(Strips{4.0f, 4.0f, kRed});
    ASSERT_TRUE(Present(before));
    const std::uint64_t revision = device->FrameRevision();
    const std::uint64_t postponed = device->Damage().Postponed();
    EXPECT_EQ(Present(c.waiting, c.postponeArea), !c.waits);
    EXPECT_EQ(device->Damage().Postponed() - postponed, c.waits ? 1u : 0u);
    EXPECT_EQ(Read(), c.waits ? expectedBefore : expectedWaiting);
    EXPECT_EQ(device->FrameRevision() - revision, c.waits ? 0u : 1u);

    EXPECT_EQ(Present(c.next), c.nextDrawn);
    EXPECT_EQ(Read(), expectedNext);
    if (!c.nextDrawn) continue;
    // Every pixel that differs from the frame the buffer held lies in a changed rectangle.
    const std::vector<std::uint32_t>& shownBefore = c.waits ? expectedBefore : expectedWaiting;
    const std::vector<Platform::D3D::DamageRect>& changed = device->Damage().Changed();
    // Drawn whole (no rectangles) only when the triangle changed.
    EXPECT_EQ(changed.empty(), c.next.triangle != (c.waits ? before : c.waiting).triangle);
    for (int y = 0; y < kSide && !changed.empty(); ++y)
      for (int x = 0; x < kSide; ++x) {
        if (expectedNext[y * kSide + x] == shownBefore[y * kSide + x]) continue;
        const bool inside = std::any_of(changed.begin(), changed.end(), [&](const Platform::D3D::DamageRect& r) {
          return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
        EXPECT_TRUE(inside) << "pixel " << x << ", " << y << " changed outside the rectangles told";
      }
  }
}

// A paced program left alone shows a frame that changed only in a few small places at most
// kQuietFramesPerSecond times a second; input, an unpaced program or the time passed show it at once.
TEST_F(StripsGpuTest, LeftAloneAPacedProgramShowsSmallChangesAtALowerRate) {
  struct Case {
    const char* what;
    unsigned pace;
    std::uint64_t afterMs;  // since the frame before was shown
    bool input;             // the mouse moved just now
    bool shown;
  };
  constexpr std::uint64_t kQuietFrameMs = 1000 / Platform::Video::kQuietFramesPerSecond;
  const Case cases[] = {
      {"left alone, soon after the last frame", 60, 16, false, false},
      {"left alone, a quiet frame's time after it", 60, kQuietFrameMs, false, true},
      {"the mouse just moved", 60, 16, true, true},
      {"unpaced", 0, 16, false, true},
  };
  Platform::ScopedFakeClock clock(100000);
  const auto shown = [&](const Strips& f) {
    return Present(f, [&] {
      const std::uint64_t revision = device->FrameRevision();
      Platform::Video::PresentFrame();
      return device->FrameRevision() != revision;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::SetFramePace(c.pace);
    clock->Advance(2000);
    Present(Strips{4.0f, 4.0f, kRed});
    ASSERT_TRUE(shown(Strips{}));
    clock->Advance(c.afterMs);
    if (c.input) {
      Platform::Host::InputEvent move;
      move.point = POINT{5, 5};
      Platform::Host::TheBackend().device.Deliver(move);
    }
    EXPECT_EQ(shown(Strips{1.0f, 20.0f, kBlue}), c.shown);
  }
  Platform::SetFramePace(0);
}

// Between two quiet frames a program left alone need not make its frames: they would only wait
// unseen. Not after a frame that changed much (the next may too), nor once the next quiet frame is
// due, nor after input, nor unpaced.
TEST_F(StripsGpuTest, LeftAloneAPacedProgramNeedNotMakeTheFramesBetweenItsQuietOnes) {
  struct Case {
    const char* what;
    unsigned pace;
    bool smallChange;       // the last frame shown moved a strip, else the triangle (the whole frame)
    std::uint64_t afterMs;  // since that frame
    bool input;             // the mouse moved just now
    bool waitsUnseen;
  };
  constexpr std::uint64_t kQuietFrameMs = 1000 / Platform::Video::kQuietFramesPerSecond;
  const Case cases[] = {
      {"left alone, a frame after a small change", 60, true, 16, false, true},
      {"left alone, just before the next quiet frame", 60, true, kQuietFrameMs - 1, false, true},
      {"left alone, the next quiet frame due", 60, true, kQuietFrameMs, false, false},
      {"the whole frame changed", 60, false, 16, false, false},
      {"the mouse just moved", 60, true, 16, true, false},
      {"unpaced", 0, true, 16, false, false},
  };
  // Past the input other tests delivered on their clocks.
  Platform::ScopedFakeClock clock(10000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::SetFramePace(c.pace);
    clock->Advance(2000);
    Present(Strips{4.0f, 4.0f, kRed});
    Present(Strips{}, [] {
      Platform::Video::PresentFrame();
      return true;
    });
    clock->Advance(kQuietFrameMs);
    const std::uint64_t revision = device->FrameRevision();
    Present(c.smallChange ? Strips{1.0f, 20.0f, kBlue} : Strips{0.0f, 20.0f, kGreen}, [] {
      Platform::Video::PresentFrame();
      return true;
    });
    ASSERT_EQ(device->FrameRevision(), revision + 1);
    clock->Advance(c.afterMs);
    if (c.input) {
      Platform::Host::InputEvent move;
      move.point = POINT{5, 5};
      Platform::Host::TheBackend().device.Deliver(move);
    }
    EXPECT_EQ(Platform::Video::FrameWaitsUnseen(), c.waitsUnseen);
  }
  Platform::SetFramePace(0);
  EXPECT_FALSE(Platform::Video::FrameWaitsUnseen());
}

// A 3-D draw limited to a rectangle (a viewer's golfer framed close) lands only inside it, also in a
// frame drawn again only where it changed; a frame whose only change is that rectangle is drawn again.
TEST_F(FrameDamageGpuTest, ADrawLimitedToARectangleLandsOnlyInsideIt) {
  const auto present = [&](const RECT& scissor) {
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kSide, kSide, problem)) << problem;
    device->Clear(RECT{0, 0, kSide, kSide}, kGrey, true, true);
    Vertex3D triangle[3];
    const float corners[3][2] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};
    for (int i = 0; i < 3; ++i) {
      triangle[i].x = corners[i][0];
      triangle[i].y = corners[i][1];
      triangle[i].z = 0.5f;
      triangle[i].color = kBlue;
    }
    State3D state;
    state.scissor = scissor;
    device->Draw3D(Platform::D3D::Primitive::Triangles, triangle, 3, nullptr, 0, nullptr, state);
    const bool drawn = device->SettleFrame();
    device->EndFrame();
    return drawn;
  };
  struct Case {
    RECT scissor;
    int blue;  // pixels the triangle covers
  };
  const Case cases[] = {
      {RECT{0, 0, 0, 0}, kSide * kSide},     // no limit: the whole frame
      {RECT{4, 8, 12, 20}, 8 * 12},          // inside the frame
      {RECT{24, -8, 40, 4}, 8 * 4},          // cut by the frame's edges
      {RECT{10, 10, 10, 30}, kSide * kSide}  // empty: no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scissor.left);
    EXPECT_TRUE(present(c.scissor));
    const std::vector<std::uint32_t> pixels = Read();
    int blue = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const bool inside = c.scissor.right <= c.scissor.left ||
                            (x >= c.scissor.left && x < c.scissor.right && y >= c.scissor.top && y < c.scissor.bottom);
        EXPECT_EQ(pixels[y * kSide + x], inside ? kBlue : kGrey) << x << "," << y;
        blue += pixels[y * kSide + x] == kBlue;
      }
    EXPECT_EQ(blue, c.blue);
  }
  // The same frame again is held; what the rectangle lets through afterwards is the draw's own.
  EXPECT_FALSE(present(RECT{10, 10, 10, 30}));
  EXPECT_TRUE(present(RECT{4, 8, 12, 20}));
}
