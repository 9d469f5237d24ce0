/*
 * Tests movie playback through the DirectShow interfaces against a fake clock, so movie time
 * passes where a test advances it. The fixture makes one graph and asks it for its control, event
 * and window interfaces; the tests write a movie file, render it and compare the graph's answers
 * with what CurrentMovie reports. The sound test also pulls samples from the mixer by hand, to
 * check that the track follows the pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../Video/MovieTestData.h"
#include "Com/ComInit.h"
#include "Com/DirectShow.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Sound/AudioOutput.h"
#include "Sound/WaveFile.h"
#include "Support/TestFolders.h"
#include "Video/MovieFile.h"

namespace {

// A graph made on a started component layer, with its three other interfaces.
class DirectShowTest : public ::testing::Test {
 protected:
  DirectShowTest() {
    // This has to come first, or the creation fails with CO_E_NOTINITIALIZED.
    CoInitialize(nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&graph)),
              S_OK);
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
    graph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&window));
  }
  ~DirectShowTest() override {
    // All four references must be given back before live graphs are counted, since a remaining one
    // would keep the graph alive.
    window->Release();
    events->Release();
    control->Release();
    graph->Release();
    EXPECT_EQ(Platform::Video::LiveGraphs(), 0);
    CoUninitialize();
  }

  // A movie file in the install folder; answers its program path.
  static std::wstring WriteMovie(const char* name, const std::vector<unsigned char>& bytes) {
    const std::string path = Support::InstallPath(name);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone renders it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string program = Platform::ProgramPath(path);
    // Widening char by char is enough for ASCII paths; other text would need a real conversion.
    return std::wstring(program.begin(), program.end());
  }

  LONG Completion() {
    // The fake clock stands still during the wait, so this works as a poll: 0 means not yet ended,
    // EC_COMPLETE ended, and -1 that no code was written.
    LONG code = -1;
    events->WaitForCompletion(500, &code);
    return code;
  }

  // Members are built before the constructor's body runs, so the fake clock is in place when the
  // graph is made.
  Platform::ScopedFakeClock clock{1000};
  IGraphBuilder* graph = nullptr;
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  IVideoWindow* window = nullptr;
};

}  // namespace

TEST(DirectShowCreationTest, OnlyTheFilterGraphIsMadeInProcessAfterTheComponentLayerStarts) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  CoInitialize(nullptr);
  IUnknown* outer = nullptr;
  EXPECT_EQ(CoCreateInstance(IID_IGraphBuilder, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), S_OK);
  // This is the same reference under another type, not a second one, so a single Release at the
  // end has to reach 0.
  outer = static_cast<IUnknown*>(object);
  // A non-null outer object asks for aggregation, which the graph refuses.
  EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, outer, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(outer->QueryInterface(IID_IMediaEvent, &object), S_OK);
  static_cast<IUnknown*>(object)->Release();
  EXPECT_EQ(outer->QueryInterface(CLSID_FilterGraph, &object), E_NOINTERFACE);
  EXPECT_EQ(outer->Release(), 0u);
  EXPECT_EQ(Platform::Video::LiveGraphs(), 0);
  CoUninitialize();
}

TEST_F(DirectShowTest, AMovieRunsOnTheProgramClockAndReportsItsEndOnce) {
  // Four frames of 250 ms last 1000 ms. At 600 ms frame 600 / 250 = 2 shows; the 5000 ms under
  // pause do not count; 399 more make 999, still frame 3, and the last one reaches the end.
  ASSERT_EQ(graph->RenderFile(WriteMovie("Clock.mpg", MovieTests::Movie(4, 250, true)).c_str(), nullptr), S_OK);
  EXPECT_EQ(control->Run(), S_OK);
  EXPECT_EQ(Completion(), 0);
  LONG code = -1;
  LONG_PTR first = 0, second = 0;
  EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), E_ABORT);
  // Waiting never passes time: the clock stands still.
  EXPECT_EQ(Platform::GetClock().NowMs(), 1000u);
  clock->Advance(600);
  EXPECT_EQ(Platform::Video::CurrentMovie().frame, 2u);
  // A pause holds the place.
  control->Pause();
  clock->Advance(5000);
  EXPECT_EQ(Completion(), 0);
  control->Run();
  clock->Advance(399);
  EXPECT_EQ(Completion(), 0);
  EXPECT_EQ(Platform::Video::CurrentMovie().frame, 3u);
  clock->Advance(1);
  EXPECT_EQ(Completion(), EC_COMPLETE);
  EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), S_OK);
  EXPECT_EQ(code, EC_COMPLETE);
  EXPECT_EQ(events->FreeEventParams(code, first, second), S_OK);
  // The event is handed out once, yet waiting goes on answering EC_COMPLETE.
  EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), E_ABORT);
  EXPECT_EQ(Completion(), EC_COMPLETE);
}

TEST_F(DirectShowTest, MissingAndDamagedFilesFailToRenderAndNothingRuns) {
  EXPECT_EQ(graph->RenderFile(L"\\nowhere\\Missing.mpg", nullptr), VFW_E_NOT_FOUND);
  std::vector<unsigned char> damaged = MovieTests::Movie(2, 100);
  // Spoils the first byte, so that the file is found but not recognised.
  damaged[0] = 'X';
  EXPECT_EQ(graph->RenderFile(WriteMovie("Damaged.mpg", damaged).c_str(), nullptr), VFW_E_INVALID_FILE_FORMAT);
  EXPECT_EQ(graph->RenderFile(nullptr, nullptr), E_POINTER);
  // Neither failed render left a movie in the graph, so there is nothing to run.
  EXPECT_EQ(control->Run(), VFW_E_WRONG_STATE);
  EXPECT_EQ(Completion(), 0);
  EXPECT_FALSE(Platform::Video::CurrentMovie().rendered);
}

TEST_F(DirectShowTest, TheVideoWindowKeepsItsPlaceAndVisibility) {
  ASSERT_EQ(graph->RenderFile(WriteMovie("Window.mpg", MovieTests::Movie(1, 100)).c_str(), nullptr), S_OK);
  EXPECT_EQ(window->SetWindowPosition(0, 0, 1024, 768), S_OK);
  // The negative width is refused, and the rectangle read below shows that the earlier place is
  // kept.
  EXPECT_EQ(window->SetWindowPosition(0, 0, -1, 768), E_INVALIDARG);
  EXPECT_EQ(window->put_Visible(OAFALSE), S_OK);
  LONG visible = OATRUE;
  EXPECT_EQ(window->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, OAFALSE);
  const Platform::Video::PlayingMovie movie = Platform::Video::CurrentMovie();
  EXPECT_FALSE(movie.visible);
  EXPECT_EQ(movie.position.right, 1024);
  EXPECT_EQ(movie.position.bottom, 768);
}

namespace {

// The output's next sample, once the null device has caught up with the clock.
std::int16_t Heard() {
  // Without this the mixer would still stand where the last update left it, not at the clock's
  // present time. Mixing then takes one stereo frame, of which the left sample is returned.
  Platform::Sound::Output().Update();
  std::int16_t out[2] = {};
  Platform::Sound::Output().GetMixer().Mix(out, 1);
  return out[0];
}

TEST_F(DirectShowTest, AMoviesTrackIsHeardWithinAFrameOfItsPictures) {
  // Starts from a fresh output, so that sound left by an earlier test is not mixed in.
  Platform::Sound::ShutDownOutput();
  // Five frames of 100 ms; under frame k the track holds the value 1000 (k + 1).
  constexpr std::size_t kFrameSamples = 2205;
  std::vector<std::int16_t> samples;
  for (std::int16_t k = 0; k < 5; ++k)
    samples.insert(samples.end(), kFrameSamples, static_cast<std::int16_t>(1000 * (k + 1)));
  const auto track = Platform::Sound::MakeWave(samples, 1, 22050);
  const auto movie = Platform::Video::WriteMovie(
      8, 6, 100, std::vector<std::vector<unsigned char>>(5, MovieTests::PngHead(8, 6)), track);
  ASSERT_EQ(graph->RenderFile(WriteMovie("Track.mpg", movie).c_str(), nullptr), S_OK);
  EXPECT_EQ(Heard(), 0);  // rendered, not yet running
  // Ties the sample to the picture number: 150 ms falls in frame 1, heard as 2000, and 270 ms in
  // frame 2, heard as 3000.
  const auto expectInStep = [&](const char* when) {
    const std::int16_t heard = Heard();
    EXPECT_EQ(heard, 1000 * (static_cast<int>(Platform::Video::CurrentMovie().frame) + 1)) << when;
  };
  ASSERT_EQ(control->Run(), S_OK);
  expectInStep("at the start");
  clock->Advance(150);
  expectInStep("in the second frame");
  clock->Advance(120);
  expectInStep("in the third frame");
  // Paused, the track is silent; run again, it goes on from the pictures' place.
  control->Pause();
  clock->Advance(1000);
  EXPECT_EQ(Heard(), 0);
  control->Run();
  expectInStep("after the pause");
  // A device that has run ahead by two frames is brought back at the next poll.
  std::vector<std::int16_t> ahead(2 * 2 * kFrameSamples);
  Platform::Sound::Output().GetMixer().Mix(ahead.data(), 2 * kFrameSamples);
  EXPECT_EQ(Heard(), 5000);
  // Called for the poll itself, which pulls the track back to the pictures; its answer is not
  // needed.
  Completion();
  expectInStep("after the poll");
  control->Stop();
  EXPECT_FALSE(Platform::Sound::Output().GetMixer().AnyPlaying(Platform::Sound::SoundCategory::kMusic));
  Platform::Sound::ShutDownOutput();
}

}  // namespace
