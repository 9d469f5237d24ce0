/*
 * Tests the screens between the program's start and its main menu: the movies, the legal page and
 * the title page. One fixture opens a screen under a parent and steps a clock by milliseconds,
 * collecting the commands the screen hands up. Another points the install folder at a directory of
 * its own to test how movie files and the version text are found. The last tests boot the whole
 * program, following the screens in order and comparing a presented frame with the movie's
 * picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Com/DirectShow.h"
#include "Host/HostPath.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "ParentedScreenFixture.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "Win32/Windows.h"
#include "menus/MainMenuShell.h"
#include "menus/MovieShell.h"
#include "menus/TitlePages.h"
#include "model/Commands/SoundCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

using Parent = MenuTests::ScreenParent;

// ShowCursor returns the display count after its change, and the cursor shows while that count is
// 0 or more. Lowering a count of 0 gives -1, so shown; lowering a hidden -1 gives -2, so not
// shown. The second call puts the count back, so asking changes nothing.
bool CursorShown() {
  const int below = ShowCursor(FALSE);
  ShowCursor(TRUE);
  return below >= -1;
}

class OpeningTest : public MenuTests::ParentedScreenTest {
 protected:
  OpeningTest() : ParentedScreenTest("Opening Test") {}

  // A finished screen is taken off the parent, so an empty parent means it has closed.
  bool Closed() { return parent.GetChildCount() == 0; }
};

// Movies looked up in an install folder of the test's own, which holds what
// the test writes into it.
class MovieFolderTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the reset comes after the install
  // variable is set and the kernel has booted.
  MovieFolderTest() { Utils::ResetProcessState(); }
  ~MovieFolderTest() override {
    Utils::ResetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Folders on the way are created as needed, and the binary mode keeps movie bytes from being
  // changed by line-end translation.
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A movie that cannot be opened gives an empty string, not an error.
  static std::string Built(const char* movie) {
    std::ifstream in(std::string(QUILLON_BUILD_DIR) + "/Movies/" + movie, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The movie screen under a parent ends within a few ticks, handing on to the credits.
  static void ExpectFinishedAtOnce(const char* name) {
    Parent parent;
    auto* movie = new MovieShell(nullptr, 0, APPSHELL_CREDITS);
    movie->SetMovieFile(name);
    parent.AddChild(movie);
    std::vector<int> seen;
    // Three ticks are the most the screen gets; the loop ends sooner once the movie has left the
    // parent. The queue is drained after each tick so that the order of the commands is kept.
    for (int tick = 0; tick < 3 && parent.GetChildCount() > 0; ++tick) {
      parent.Process();
      for (int id : Support::DrainQueue(parent)) seen.push_back(id);
    }
    // Even a movie that never plays stops and restarts the animation before it hands on, so the
    // two stay paired.
    EXPECT_EQ(seen, (std::vector<int>{APPSHELL_STOP_ANIMATION, APPSHELL_START_ANIMATION, APPSHELL_CREDITS}));
    EXPECT_EQ(parent.GetChildCount(), 0);
  }

  // The order of these three members matters: the variable is set from the folder's text, and the
  // kernel boots with the variable already in place. They are destroyed in reverse, so the kernel
  // goes before the variable is restored.
  std::string folder = Support::InstallPath("../movie-install");
  Support::ScopedEnv install{Platform::kInstallDirVariable, folder.c_str()};
  Support::BootedKernel booted;
};

}  // namespace

// ---------------------------------------------------------------------------
// Finding the file

TEST_F(MovieFolderTest, TheInstallFolderComesFirstThenTheMovieFolderWithASeparator) {
  // Both.mpg lies in both places to show which one wins, while Folder.mpg lies only in the movie
  // folder and is found on the second try.
  Write("Movies/Both.mpg", Built("Studio.mpg"));
  Write("Both.mpg", Built("Studio.mpg"));
  Write("Movies/Folder.mpg", Built("Studio.mpg"));
  MovieShell movie(nullptr, 0, APPSHELL_MAIN_MENU);
  EXPECT_TRUE(movie.GetMoviePath().empty());
  movie.SetMovieFile("Both.mpg");
  EXPECT_EQ(movie.GetMoviePath(), folder + "\\Both.mpg");
  movie.SetMovieFile("Folder.mpg");
  EXPECT_EQ(movie.GetMoviePath(), folder + "\\Movies\\Folder.mpg");
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(MovieFolderTest, AMissingFileIsReportedAndItsPathKept) {
  MovieShell movie(nullptr, 0, APPSHELL_MAIN_MENU);
  movie.SetMovieFile("Missing.mpg");
  EXPECT_EQ(movie.GetMoviePath(), folder + "\\Movies\\Missing.mpg");
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_NE(booted.sink.Boxes()[0].text.find("Movies\\Missing.mpg"), std::string::npos);
}

TEST_F(MovieFolderTest, AMissingOrDamagedMovieFinishesTheScreenWithItsNextScreen) {
  std::string damaged = Built("Studio.mpg");
  // Flips four bits of one byte and keeps the length, so the file is found and opened but its
  // content is wrong.
  damaged[40] ^= 0x55;
  Write("Movies/Damaged.mpg", damaged);
  for (const char* name : {"Damaged.mpg", "Missing.mpg"}) {
    SCOPED_TRACE(name);
    ExpectFinishedAtOnce(name);
  }
}

// A movie runtime without one of the graph's three parts plays nothing: the
// screen hands on to its next screen and lets the graph go.
TEST_F(MovieFolderTest, AGraphWithoutOneOfItsPartsFinishesTheScreenWithItsNextScreen) {
  Write("Movies/Good.mpg", Built("Studio.mpg"));
  // The withheld part is process-wide state. The destructor offers all the parts again however the
  // test is left, so later tests get a whole graph.
  struct OfferAll {
    ~OfferAll() { Platform::Video::WithholdGraphInterface(nullptr); }
  } offerAll;
  for (const IID* part : {&IID_IMediaControl, &IID_IMediaEvent, &IID_IVideoWindow}) {
    SCOPED_TRACE(part == &IID_IMediaControl ? "control" : part == &IID_IMediaEvent ? "events" : "window");
    Platform::Video::WithholdGraphInterface(part);
    ExpectFinishedAtOnce("Good.mpg");
    EXPECT_EQ(Platform::Video::LiveGraphs(), 0);
  }
}

// ---------------------------------------------------------------------------
// Playing

TEST_F(OpeningTest, AMovieOfNoTextClosesAtItsStart) {
  Open(new MovieShell(&root, 0, APPSHELL_OPTIONS));
  EXPECT_EQ(Tick(), std::vector<int>{APPSHELL_OPTIONS});
  EXPECT_TRUE(Closed());
}

TEST_F(OpeningTest, TheOpeningChainWaitsPlaysThreeMoviesAndHandsOn) {
  // Drawing once and then setting the same seed again foretells the clip, since the movie screen's
  // own draw starts from the same point. Two seeds are run so that more than one draw is tried.
  for (std::uint32_t seed : {3u, 8u}) {
    SetRandomSeed(seed);
    const int clip = random(MovieShell::kRandomMovies);
    SetRandomSeed(seed);
    auto* movie = Open(new MovieShell(&root, 1275, APPSHELL_LEGAL));
    EXPECT_FALSE(movie->IsSkippable());
    // Tried both while waiting and during the first movie: neither a key nor a click may be taken
    // until the random clip plays.
    const auto skipTried = [&] {
      EXPECT_FALSE(movie->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE}));
      EXPECT_FALSE(movie->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, POINT{5, 5}}));
    };
    skipTried();
    EXPECT_TRUE(Tick().empty());
    // The wait has to be exceeded, not just reached: at 3000 ms nothing plays, and the next
    // millisecond starts the first movie.
    EXPECT_TRUE(Tick(3000).empty());
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(Tick(1), std::vector<int>{APPSHELL_STOP_ANIMATION});
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_NE(movie->GetMoviePath().find("Movies\\Intro.mpg"), std::string::npos);
    skipTried();
    // From here the movies end exactly on their length: 2999 ms still shows Intro.mpg and one more
    // brings the clip. The clip then gives way after 2000 ms, and IntroEnd.mpg lasts 1999 + 1 ms.
    Tick(2999);
    EXPECT_NE(movie->GetMoviePath().find("Intro.mpg"), std::string::npos);
    Tick(1);
    EXPECT_NE(movie->GetMoviePath().find("IntroClip" + std::to_string(clip) + ".mpg"), std::string::npos);
    EXPECT_TRUE(movie->IsSkippable());
    EXPECT_TRUE(movie->IsRandomMovieNext());
    Tick(2000);
    EXPECT_NE(movie->GetMoviePath().find("IntroEnd.mpg"), std::string::npos);
    EXPECT_FALSE(movie->IsRandomMovieNext());
    EXPECT_TRUE(Tick(1999).empty());
    std::vector<int> seen = Tick(1);
    // Closing may be spread over further ticks, so up to two more are given and their commands are
    // added to those of the last movie tick.
    for (int tick = 0; tick < 2 && !Closed(); ++tick)
      for (int id : Tick()) seen.push_back(id);
    EXPECT_EQ(seen, (std::vector<int>{APPSHELL_START_ANIMATION, APPSHELL_LEGAL}));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Platform::Video::LiveGraphs(), 0);
  }
}

TEST_F(OpeningTest, OnlyAKeyDownALeftClickOrADoubleClickSkips) {
  const struct {
    bool key;
    UINT message;
    bool skips;
  } cases[] = {{true, WM_KEYDOWN, true},      {true, WM_KEYUP, false},         {true, WM_CHAR, false},
               {false, WM_LBUTTONDOWN, true}, {false, WM_LBUTTONDBLCLK, true}, {false, WM_RBUTTONDOWN, false},
               {false, WM_LBUTTONUP, false},  {false, WM_MOUSEMOVE, false}};
  for (const auto& c : cases) {
    auto* movie = Open(new MovieShell(&root, 1276, APPSHELL_RECORD_BOOK));
    EXPECT_EQ(Tick(), std::vector<int>{APPSHELL_STOP_ANIMATION});
    const bool taken = c.key ? movie->OnKey(ShellKeyEvent{c.message, 0, 'A'})
                             : movie->OnMouse(ShellMouseEvent{c.message, 0, 0, POINT{300, 300}});
    EXPECT_EQ(taken, c.skips) << c.message;
    std::vector<int> seen;
    // These two ticks pass only 20 ms, so a movie that closes here was skipped and did not run
    // out.
    for (int tick = 0; tick < 2 && !Closed(); ++tick)
      for (int id : Tick(10)) seen.push_back(id);
    EXPECT_EQ(Closed(), c.skips) << c.message;
    if (c.skips) EXPECT_EQ(seen, (std::vector<int>{APPSHELL_START_ANIMATION, APPSHELL_RECORD_BOOK}));
    // A movie that was not skipped is still on the parent. It is removed and the queue emptied, so
    // the next case starts from a bare parent.
    if (!Closed()) parent.RemoveChild(movie);
    Support::DrainQueue(parent);
  }
}

TEST_F(OpeningTest, TheMenuMusicComesBackUnlessTheLegendTourFollows) {
  const struct {
    int next;
    bool suspend;
    int musicAfter;
  } rows[] = {
      {APPSHELL_TOUR_CALENDAR, true, MUSIC_MENU}, {APPSHELL_LEGEND_TOUR, true, 0}, {APPSHELL_TOUR_CALENDAR, false, 5}};
  for (const auto& row : rows) {
    // Music 5 is a mark to recognise: it must still be there when nothing was suspended, must be 0
    // once suspended, and must have become the menu music after a movie that suspended it, except
    // before the legend tour.
    CSoundCommand().StartMusic(static_cast<MusicState>(5));
    auto* movie = new MovieShell(&root, 1292, row.next);
    if (row.suspend) {
      movie->SuspendMenuMusic();
      EXPECT_EQ(State().sound.music, 0);
    }
    Open(movie);
    Tick();
    movie->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_ESCAPE});
    std::vector<int> seen;
    for (int tick = 0; tick < 2 && !Closed(); ++tick)
      for (int id : Tick()) seen.push_back(id);
    EXPECT_EQ(seen.back(), row.next);
    EXPECT_EQ(State().sound.music, row.musicAfter) << row.next << " " << row.suspend;
  }
}

TEST_F(OpeningTest, AFinishWaitsWhileTheDisplayIsNotReady) {
  auto* movie = Open(new MovieShell(&root, 1276, APPSHELL_RECORD_BOOK));
  Tick();
  // With the device lost the skip is accepted but the screen may not finish. Neither the 10000 ms
  // tick nor the one after it hands up a command; the finish follows once the device is back.
  gpDisplay->SetDeviceLost(true);
  movie->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE});
  // Even the movie's end is not seen meanwhile.
  EXPECT_TRUE(Tick(10000).empty());
  EXPECT_TRUE(Tick().empty());
  EXPECT_FALSE(Closed());
  gpDisplay->SetDeviceLost(false);
  std::vector<int> seen;
  for (int tick = 0; tick < 2 && !Closed(); ++tick)
    for (int id : Tick()) seen.push_back(id);
  EXPECT_EQ(seen, (std::vector<int>{APPSHELL_START_ANIMATION, APPSHELL_RECORD_BOOK}));
}

TEST_F(OpeningTest, TheMovieHidesTheCursorUntilItGoes) {
  ASSERT_TRUE(CursorShown());
  auto* movie = Open(new MovieShell(&root, 1276, APPSHELL_RECORD_BOOK));
  EXPECT_FALSE(CursorShown());
  // Taking the screen off the parent without playing it to its end must also restore the cursor
  // count.
  parent.RemoveChild(movie);
  EXPECT_TRUE(CursorShown());
}

// ---------------------------------------------------------------------------
// The legal and title pages

TEST_F(OpeningTest, TheLegalPageShowsItsPictureBetweenTwoHalfSecondsAndIgnoresInput) {
  auto* legal = Open(new LegalShell(&root));
  EXPECT_TRUE(CursorShown());
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 150);
  EXPECT_EQ(cursor.y, 180);
  // Each row adds its time to the rows before it: at 500 ms the page is still before its picture,
  // at 501 it shows, at 5501 it still shows, at 5502 it is after, and at 6002 it still is. The
  // tick that follows, at 6003, hands on to the title. A phase thus ends only when its time is
  // exceeded.
  const struct {
    std::uint64_t ms;
    int phase;
  } steps[] = {{0, LegalShell::kBefore},     {500, LegalShell::kBefore}, {1, LegalShell::kShowing},
               {5000, LegalShell::kShowing}, {1, LegalShell::kAfter},    {500, LegalShell::kAfter}};
  for (const auto& step : steps) {
    EXPECT_FALSE(legal->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RETURN}));
    EXPECT_FALSE(legal->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, POINT{400, 300}}));
    EXPECT_TRUE(Tick(step.ms).empty());
    // The page keeps its current phase as the single command on its own queue, so peeking reads
    // the phase without taking it away.
    EXPECT_EQ(Support::PeekQueue(*legal), std::vector<int>{step.phase}) << step.ms;
  }
  EXPECT_EQ(Tick(1), std::vector<int>{APPSHELL_TITLE});
  EXPECT_TRUE(Closed());
}

TEST_F(OpeningTest, TheTitlePageShowsTheVersionForFourSecondsThenTheMainMenu) {
  auto* title = Open(new TitleShell(&root));
  CString version;
  title->GetVersionText()->GetTextInfo()->GetText(version);
  EXPECT_STREQ(version.GetString(), TitlePages::ReadVersion().GetString());
  EXPECT_GT(version.GetLength(), 0);
  EXPECT_TRUE(CursorShown());
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 150);
  EXPECT_EQ(cursor.y, 180);
  EXPECT_FALSE(title->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_ESCAPE}));
  // As with the legal page, the limit must be passed: 4000 ms keeps the title up and 4001 closes
  // it. Escape before that is not taken.
  EXPECT_TRUE(Tick(4000).empty());
  EXPECT_EQ(Tick(1), std::vector<int>{APPSHELL_MAIN_MENU});
  EXPECT_TRUE(Closed());
}

TEST_F(MovieFolderTest, TheVersionIsCutToThirtyOneCharactersAndEmptyWhenMissing) {
  EXPECT_STREQ(TitlePages::ReadVersion().GetString(), "");
  // A version under another section does not count, so the result stays empty although the file
  // now exists.
  Write("Bin/Quillon.ini", "[Other]\nVersion=9\n");
  EXPECT_STREQ(TitlePages::ReadVersion().GetString(), "");
  Write("Bin/Quillon.ini", "[Quillon]\nVersion=1.2.3-a-very-long-build-name-beyond-the-buffer\n");
  // The expected text is exactly 31 characters long, ending after the first two letters of the
  // word "beyond".
  EXPECT_STREQ(TitlePages::ReadVersion().GetString(), "1.2.3-a-very-long-build-name-be");
}

// ---------------------------------------------------------------------------
// The booted program

namespace {
class OpeningBootTest : public Support::BootedRoundTest {};
}  // namespace

TEST_F(OpeningBootTest, AnEmptyCommandLinePassesTheMoviesAndBothPagesToTheMainMenu) {
  Support::BootedProgram program("");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  std::vector<std::string> shown;
  // A screen stays up over many passes, so a name is noted only when it differs from the one
  // before; the list then holds the order of the screens, not the passes.
  const auto note = [&](const std::string& what) {
    if (shown.empty() || shown.back() != what) shown.push_back(what);
  };
  // Coarse passes keep the 20 s of the opening short to run.
  for (int pass = 0; pass < 1000 && Support::ChildrenOf<CMainMenuShell>(root).empty(); ++pass) {
    // At 50 ms a pass the limit of 1000 passes allows 50 s of clock time, well over what the
    // opening takes, and stops the loop should the menu never come.
    clock->Advance(50);
    program.Step();
    // A movie screen exists while it is still waiting to start, so only one that is playing is
    // noted. The name is what follows the last backslash of its path.
    for (MovieShell* movie : Support::ChildrenOf<MovieShell>(root))
      if (movie->IsPlaying()) {
        const std::string& path = movie->GetMoviePath();
        note(path.substr(path.rfind('\\') + 1));
      }
    if (!Support::ChildrenOf<LegalShell>(root).empty()) note("legal");
    if (!Support::ChildrenOf<TitleShell>(root).empty()) note("title");
  }
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "Intro.mpg");
  // Which clip comes is random here, so only the start of its name is compared; rfind with
  // position 0 matches at the beginning or not at all.
  EXPECT_EQ(shown[1].rfind("IntroClip", 0), 0u);
  EXPECT_EQ(shown[2], "IntroEnd.mpg");
  EXPECT_EQ(shown[3], "legal");
  EXPECT_EQ(shown[4], "title");
  EXPECT_FALSE(Support::ChildrenOf<CMainMenuShell>(root).empty());
}

TEST_F(MovieFolderTest, AMovieTextWithoutAFileNameNamesNoMovie) {
  MovieShell movie(nullptr, 0, APPSHELL_MAIN_MENU);
  movie.SetMovieFile("");
  EXPECT_TRUE(movie.GetMoviePath().empty());
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

namespace {
// The opening on the offscreen GL device: what the window would present.
class OpeningFrameTest : public Support::BootedRoundTest {
 protected:
  // ASSERT macros cannot be used in a constructor, so the outcome is kept in a field and the test
  // asserts it before going on.
  OpeningFrameTest() {
    std::string problem;
    started = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(started) << problem;
  }
  ~OpeningFrameTest() override { Platform::Video::Stop(); }
  bool started = false;
};
}  // namespace

TEST_F(OpeningFrameTest, TheFirstMoviesFrameFillsTheScreen) {
  ASSERT_TRUE(started);
  // The software rasteriser has no acceleration: the start's box is answered.
  Language::PushMessageBoxAnswer(IDOK);
  Support::BootedProgram program("");
  ASSERT_TRUE(program.started);
  // Waits at most 200 passes of 50 ms, 10 s of clock time, for the first movie to run.
  for (int pass = 0; pass < 200 && !Platform::Video::CurrentMovie().running; ++pass) {
    clock->Advance(50);
    program.Step();
  }
  ASSERT_TRUE(Platform::Video::CurrentMovie().running);
  program.Step();
  Platform::Video::MoviePicture movie;
  ASSERT_TRUE(Platform::Video::UpdateMoviePicture(movie)) << "the movie's frames are pictures of ours";
  Image::Picture frame;
  ASSERT_EQ(gpRenderer->ReadFrame(frame), D3D_OK);
  // The centre of each block of the scaled frame samples exactly one pixel of the movie.
  ASSERT_EQ(frame.width % movie.width, 0);
  ASSERT_EQ(frame.height % movie.height, 0);
  // The frame must be a whole multiple of the movie in both directions, and an odd one, so that
  // every block has a true middle pixel. With a factor of 5, movie column 1 covers frame columns 5
  // to 9 and is sampled at 5 + 2 = 7. An even factor would put the centre between two pixels.
  const int sx = frame.width / movie.width;
  const int sy = frame.height / movie.height;
  ASSERT_EQ(sx % 2, 1);
  ASSERT_EQ(sy % 2, 1);
  Image::Picture sampled(movie.width, movie.height);
  for (int y = 0; y < movie.height; ++y)
    for (int x = 0; x < movie.width; ++x)
      sampled.pixels[y * movie.width + x] = frame.pixels[(y * sy + sy / 2) * frame.width + x * sx + sx / 2];
  Image::Picture expected(movie.width, movie.height);
  expected.pixels = movie.argb;
  EXPECT_EQ(Image::ComparePictures(sampled, expected, 2), 0u);
}
