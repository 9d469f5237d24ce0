// The playing movie's frame is drawn over the device's frame before it is presented; the frame
// the window would show is read back from the device (on the offscreen context, whose frame is
// the same device frame the window scales onto its surface).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Com/ComInit.h"
#include "Com/DirectShow.h"
#include "D3D/GlDevice.h"
#include "Host/Clock.h"
#include "Host/Headless.h"
#include "Host/HostPath.h"
#include "Host/Video.h"
#include "MovieTestData.h"
#include "Support/TestFolders.h"

namespace {

// Colours are 0xAARRGGBB with full alpha, as they are read back from the device.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kColors[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
// Tested before the modulo in FakeDecode; as a plain value 0xEE is 238, and 238 % 3 = 1 would give
// green.
constexpr unsigned char kUndecodable = 0xEE;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Counts calls to FakeDecode so that tests can tell a kept picture from one decoded again. SetUp
// sets it back to 0.
int gDecodes = 0;

// Stands in for the picture library: a frame's last byte picks its colour; the alpha is dropped
// on purpose so that the window has to make the movie opaque.
bool FakeDecode(const unsigned char* png, std::size_t size, int width, int height, std::vector<std::uint32_t>& argb) {
  // Counted before the failure check, because one test needs failed attempts to show up as well.
  ++gDecodes;
  const unsigned char which = png[size - 1];
  if (which == kUndecodable) return false;
  argb.assign(static_cast<std::size_t>(width) * height, kColors[which % 3] & 0x00FFFFFFu);
  return true;
}

// Gives each test a 64 x 48 offscreen device, a filter graph with its control and window
// interfaces, and a clock that moves only when told. Tests call Render to load a movie, move the
// clock, and compare what Presented reads back.
class MovieWindowTest : public ::testing::Test {
 protected:
  // The screen size is set before the device starts. If an ASSERT here fails, SetUp returns early
  // with the later pointers still null, which TearDown allows for.
  void SetUp() override {
    gDecodes = 0;
    Platform::Video::SetFrameDecoder(&FakeDecode);
    Platform::SetScreenSize(kWidth, kHeight);
    std::string problem;
    ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
    Platform::Video::SetModeSize(kWidth, kHeight);
    CoInitialize(nullptr);
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&graph)),
              S_OK);
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&window));
  }
  // The interfaces are released while COM is still initialised and the device still runs. Clearing
  // the decoder at the end keeps FakeDecode out of later tests.
  void TearDown() override {
    if (window) window->Release();
    if (control) control->Release();
    if (graph) graph->Release();
    CoUninitialize();
    Platform::Video::Stop();
    Platform::Video::SetFrameDecoder(nullptr);
  }

  // Renders a movie of 8 x 6 frames of 100 ms whose last bytes are `frames`.
  void Render(const std::vector<unsigned char>& frames) {
    // The appended byte lands at the very end of the frame, where FakeDecode looks for it; the PNG
    // head before it satisfies the container's checks.
    std::vector<std::vector<unsigned char>> pngs;
    for (unsigned char which : frames) {
      pngs.push_back(MovieTests::PngHead(8, 6));
      pngs.back().push_back(which);
    }
    const std::vector<unsigned char> bytes = Platform::Video::WriteMovie(8, 6, 100, pngs, {});
    const std::string path = Support::InstallPath("window.mov");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // RenderFile opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file is written under its host path but rendered under the path the program would use.
    // Widening it char by char is right for plain ASCII paths only.
    const std::string program = Platform::ProgramPath(path);
    ASSERT_EQ(graph->RenderFile(std::wstring(program.begin(), program.end()).c_str(), nullptr), S_OK);
  }

  // A black frame of the mode's size, then what the window would present of it.
  std::vector<std::uint32_t> Presented() {
    // The order matters: the clear gives a known background, PresentFrame draws the movie over it,
    // and the read comes last. With no movie to draw, the result is black throughout.
    Platform::D3D::GlDevice* device = Platform::Video::Device();
    std::string problem;
    EXPECT_TRUE(device->BeginFrame(kWidth, kHeight, problem)) << problem;
    device->Clear(RECT{0, 0, kWidth, kHeight}, kBlack, true, true);
    Platform::Video::PresentFrame();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(device->ReadFrame(pixels, problem)) << problem;
    return pixels;
  }
  // Rows lie one after another, kWidth pixels each. The coordinates are not checked.
  static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) { return pixels[y * kWidth + x]; }
  static bool All(const std::vector<std::uint32_t>& pixels, std::uint32_t color) {
    for (std::uint32_t p : pixels)
      if (p != color) return false;
    // An empty vector passes the loop above without a mismatch, so the size check is what makes a
    // failed read count as false.
    return pixels.size() == static_cast<std::size_t>(kWidth) * kHeight;
  }

  // As a member it exists before SetUp and outlives TearDown, so the graph runs on fake time
  // throughout.
  Platform::ScopedFakeClock clock{5000};
  // Each pointer holds one reference that TearDown releases. A test that releases them itself must
  // set them to null.
  IGraphBuilder* graph = nullptr;
  IMediaControl* control = nullptr;
  IVideoWindow* window = nullptr;
};

TEST_F(MovieWindowTest, TheRunningMoviesFrameFillsTheScreenAndFollowsTheClock) {
  Render({0, 1, 2});
  EXPECT_TRUE(All(Presented(), kColors[0]));  // rendered, not yet run: the first frame stands
  control->Run();
  // With 100 ms frames, 99 ms still shows frame 0 and 100 ms frame 1; the 150 ms added next make
  // 250, which is inside frame 2.
  clock->Advance(99);
  EXPECT_TRUE(All(Presented(), kColors[0]));
  clock->Advance(1);
  EXPECT_TRUE(All(Presented(), kColors[1]));
  clock->Advance(150);
  EXPECT_TRUE(All(Presented(), kColors[2]));
  clock->Advance(5000);  // ended: the last frame stays until the movie is taken down
  EXPECT_TRUE(All(Presented(), kColors[2]));
  EXPECT_EQ(gDecodes, 3) << "each frame is decoded once, however often it is presented";
}

TEST_F(MovieWindowTest, TheVideoWindowsPositionPlacesTheFrame) {
  Render({1});
  // The window covers x 16 to 47 and y 12 to 35, its right and bottom edges being exclusive (16 +
  // 32 = 48, 12 + 24 = 36). The probes are its first and last pixels and a neighbour just outside
  // each.
  window->SetWindowPosition(16, 12, 32, 24);
  const std::vector<std::uint32_t> pixels = Presented();
  EXPECT_EQ(At(pixels, 16, 12), kColors[1]);
  EXPECT_EQ(At(pixels, 47, 35), kColors[1]);
  EXPECT_EQ(At(pixels, 15, 12), kBlack);
  EXPECT_EQ(At(pixels, 48, 36), kBlack);
}

TEST_F(MovieWindowTest, NothingIsDrawnForAHiddenReleasedOrUndecodableMovie) {
  EXPECT_TRUE(All(Presented(), kBlack)) << "no movie rendered";
  Render({kUndecodable, 0});
  control->Run();
  EXPECT_TRUE(All(Presented(), kBlack));
  // Presented twice on the same failing frame, so that a second decode attempt would raise the
  // count to 2.
  EXPECT_TRUE(All(Presented(), kBlack));
  EXPECT_EQ(gDecodes, 1) << "a frame that fails is not decoded again";
  // Moves on to the second frame: one bad picture must not stop the rest of the movie.
  clock->Advance(100);
  EXPECT_TRUE(All(Presented(), kColors[0]));
  window->put_Visible(OAFALSE);
  EXPECT_TRUE(All(Presented(), kBlack));
  // Shown again before the next case, or the black frame there would prove nothing about the
  // decoder.
  window->put_Visible(OATRUE);
  Platform::Video::SetFrameDecoder(nullptr);
  Render({1});
  EXPECT_TRUE(All(Presented(), kBlack)) << "no decoder installed";
  Platform::Video::SetFrameDecoder(&FakeDecode);
  EXPECT_TRUE(All(Presented(), kBlack)) << "the failure stands for that frame";
  Render({2});
  EXPECT_TRUE(All(Presented(), kColors[2])) << "a movie rendered again is a new picture";
  // The movie has to vanish once the program lets go of the graph and its interfaces. The nulls
  // keep TearDown from releasing them a second time.
  window->Release();
  control->Release();
  graph->Release();
  window = nullptr;
  control = nullptr;
  graph = nullptr;
  EXPECT_TRUE(All(Presented(), kBlack));
}

TEST(MovieHeadlessTest, HeadlessTheFrameIsTimedButNotDrawn) {
  // Makes sure no device is running. This test does not use the fixture, so it sets up and undoes
  // the decoder, clock and COM itself.
  Platform::Video::Stop();
  Platform::Video::SetFrameDecoder(&FakeDecode);
  Platform::ScopedFakeClock clock{0};
  CoInitialize(nullptr);
  IGraphBuilder* graph = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                             reinterpret_cast<void**>(&graph)),
            S_OK);
  std::vector<std::vector<unsigned char>> pngs = {MovieTests::PngHead(8, 6), MovieTests::PngHead(8, 6)};
  pngs[0].push_back(0);
  pngs[1].push_back(2);
  const std::vector<unsigned char> bytes = Platform::Video::WriteMovie(8, 6, 100, pngs, {});
  const std::string path = Support::InstallPath("headless.mov");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string program = Platform::ProgramPath(path);
  ASSERT_EQ(graph->RenderFile(std::wstring(program.begin(), program.end()).c_str(), nullptr), S_OK);
  IMediaControl* control = nullptr;
  graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
  control->Run();
  // Reaches the second frame, whose last byte is 2.
  clock->Advance(100);
  EXPECT_FALSE(Platform::Video::DrawMovie());
  Platform::Video::PresentFrame();
  Platform::Video::MoviePicture picture;
  // The picture can still be fetched without a device, so timing and decoding do not depend on
  // drawing.
  ASSERT_TRUE(Platform::Video::UpdateMoviePicture(picture));
  EXPECT_EQ(picture.width, 8);
  EXPECT_EQ(picture.height, 6);
  ASSERT_EQ(picture.argb.size(), 48u);
  // Pixel 47 is the last of 8 x 6. FakeDecode left its alpha at 0, so a match shows that the movie
  // code made it opaque.
  EXPECT_EQ(picture.argb[47], kColors[2]);
  control->Release();
  graph->Release();
  // With the graph gone there is no picture, and the revision returns to 0.
  EXPECT_FALSE(Platform::Video::UpdateMoviePicture(picture));
  EXPECT_EQ(picture.revision, 0u);
  CoUninitialize();
  Platform::Video::SetFrameDecoder(nullptr);
}

}  // namespace
