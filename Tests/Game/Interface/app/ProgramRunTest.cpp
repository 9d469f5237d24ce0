// The built program run as a user runs it, from the build folder, against
// fresh folders of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameShell.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/FramePacer.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/ChildProcess.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "app/GolfApp.h"
#include "creator/SetupGolferShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "round/GameLevelShell.h"

namespace AppTests {
namespace {

namespace fs = std::filesystem;

std::string ProgramPath() { return std::string(QUILLON_BUILD_DIR) + "/Bin/quillon"; }

// The scripted human round gives the ball within this many inches on the
// green: her approach strokes are tuned to stop inside it, not to hole putts.
constexpr int kHumanRoundGimme = 255;

// What the round trace says after "Game <g> finished hole <h>:" (the golfers
// and their strokes), or nullopt when the line is missing.
std::optional<std::string> FinishedHole(const std::string& err, int game, int hole) {
  const std::string line = "Game " + std::to_string(game) + " finished hole " + std::to_string(hole) + ":";
  const std::size_t at = err.find(line);
  if (at == std::string::npos) return std::nullopt;
  return err.substr(at + line.size(), err.find('\n', at) - at - line.size());
}

class ProgramRunTest : public ::testing::Test {
 protected:
  ProgramRunTest() : folder(Support::MakeTempFolder("run")) {
    Support::WriteTextFile(folder + "/quit", "pass 300 quit\n");
    // Long enough for a second copy to start and end on a heavily loaded machine.
    Support::WriteTextFile(folder + "/quit-later", "at 20000 quit\n");
  }

  std::string User() const { return folder + "/user"; }
  std::string ErrorLog() const { return User() + "/errorlog.txt"; }

  // Starts the program with the arguments and, when given, an input script of
  // this test's folder; its stderr goes to a file of the run.
  Support::ChildProcess* Start(const std::vector<std::string>& args, const char* script = nullptr) {
    const std::string err = folder + "/stderr-" + std::to_string(runs.size());
    errFiles.push_back(err);
    const std::string scriptPath = script ? folder + "/" + script : "";
    const std::string base = folder;
    runs.push_back(std::make_unique<Support::ChildProcess>([=](Support::ChildProcess&) {
      setenv(Platform::kUserDirVariable, (base + "/user").c_str(), 1);
      setenv(Platform::kRegistryDirVariable, (base + "/registry").c_str(), 1);
      setenv(Platform::kRuntimeDirVariable, (base + "/runtime").c_str(), 1);
      unsetenv(Platform::kInstallDirVariable);
      // No sound device is probed: its driver may talk on stderr.
      setenv("QUILLON_AUDIO", "none", 1);
      if (scriptPath.empty())
        unsetenv("QUILLON_INPUT_SCRIPT");
      else
        setenv("QUILLON_INPUT_SCRIPT", scriptPath.c_str(), 1);
      const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) return 120;
      std::vector<std::string> all{ProgramPath()};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      return 121;
    }));
    return runs.back().get();
  }

  std::string Stderr(std::size_t run) const { return Support::ReadTextFile(errFiles[run]); }

  // Waits (bounded) until the program has its crash hook in place (it then
  // catches SIGABRT, which nothing else of it does) and its user data folder,
  // which it makes once it holds the single-instance mutex.
  bool WaitUntilRunning(pid_t pid) const {
    for (int i = 0; i < 3000; ++i) {
      if (!fs::exists(User())) {
        poll(nullptr, 0, 10);
        continue;
      }
      std::ifstream status("/proc/" + std::to_string(pid) + "/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        if (caught & (1ull << (SIGABRT - 1))) return true;
      }
      poll(nullptr, 0, 10);
    }
    return false;
  }

  std::string folder;
  // The runs are read by their exit codes, files and traces: headless, the program draws one
  // update in ten (an offscreen run draws every one, and its frames are read).
  Support::ScopedEnv drawEvery{Platform::Video::kDrawEveryVariable, "10"};
  std::vector<std::unique_ptr<Support::ChildProcess>> runs;
  std::vector<std::string> errFiles;
};

// The runs that play a round through: the longest, so CTest gives them an entry of their own
// beside the others.
class RoundRunBootTest : public ProgramRunTest {};

TEST_F(ProgramRunTest, AQuitEndsWithOneAndTheFirstRunLeavesTheDefaultFiles) {
  Support::ChildProcess* run = Start({}, "quit");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
  EXPECT_TRUE(fs::exists(User() + "/Career/Players/Guest.plr"));
  EXPECT_TRUE(fs::is_directory(User() + "/Career/Players/Guest/Save"));
}

// The 800x600 main menu's clicks to a new career pro's creator: the profile, New, the quick
// setup's OK on its answers and the guide's two steps.
const std::string kNewCareerProToCreator =
    "pass 30 mouse click left 492 494\n"
    "pass 30 mouse click left 518 255\n"
    "pass 30 mouse click left 572 539\n"
    "pass 60 mouse click left 446 411\n"
    "pass 30 mouse click left 446 411\n";
// The third profile golfer chosen and opened in the creator (the main menu's golfer button).
const std::string kEditThirdProfileGolfer =
    "pass 30 mouse click left 250 229\n"
    "pass 30 mouse click left 479 382\n"
    "pass 30 mouse click left 186 242\n";

// A new career golfer made from the main menu (profile, New, the quick setup's OK on its
// answers, the guide's two steps, a name typed on the Vitals page, one step of the head's first
// stepped slider, the creator's OK) leaves its player and creator files, the sliders seeded from
// the answers; the next run picks it as the profile (third of Guest, Maren Holt, Nell Ashby,
// Tobias Fenwick) and edits it (the main menu's golfer button), writing both again with the same
// creator file: the moved slider came back where it was.
TEST_F(ProgramRunTest, AGolferMadeInTheCreatorIsSavedAndEditedInTheNextRun) {
  Support::WriteTextFile(folder + "/create", kNewCareerProToCreator +
                                                 "pass 30 mouse click left 310 156\n"
                                                 "pass 10 type Nell Ashby\n"
                                                 "pass 10 key press enter\n"
                                                 "pass 30 mouse click left 160 106\n"
                                                 "pass 30 mouse click left 71 197\n"
                                                 "pass 30 mouse click left 445 196\n"
                                                 "pass 30 mouse click left 619 575\n"
                                                 "pass 60 quit\n");
  Support::WriteTextFile(folder + "/edit", kEditThirdProfileGolfer +
                                               "pass 60 mouse click left 619 575\n"
                                               "pass 60 quit\n");
  Support::ScopedEnv screen{"QUILLON_SCREEN", "800x600"};
  const std::string player = User() + "/Career/Players/Nell Ashby.plr";
  const std::string creatorFile = User() + "/Career/Players/Nell Ashby/sp.dat";

  ASSERT_EQ(Start({"/NOINTRO"}, "create")->Wait(), 1) << Stderr(0);
  ASSERT_TRUE(fs::exists(player));
  ASSERT_EQ(fs::file_size(creatorFile), 10125u);
  const std::string look = Support::ReadTextFile(creatorFile);
  const auto firstWrite = fs::last_write_time(player);
  // The quick setup's own answers: 30 years, 5 ft 10 in, 180 lb, a man.
  SetupGolferResult::Compute(30, 5, 10, 180, false, true, true);
  auto byteOf = [&look](int block, int offset) { return static_cast<unsigned char>(look[675 * block + offset]); };
  EXPECT_EQ(byteOf(9, 4), SetupGolferResult::heightPercent) << "the body's height";
  EXPECT_NEAR(byteOf(9, 7), SetupGolferResult::agePercent, 10) << "the body's age";
  EXPECT_NEAR(byteOf(10, 7), SetupGolferResult::agePercent, 10) << "the head's age looks";
  const int headAge = byteOf(10, 0);
  EXPECT_TRUE(headAge == 100 || headAge == 3 || headAge == 7 || headAge == 14) << headAge;
  EXPECT_EQ(byteOf(10, 25), 14) << "the first stepped slider one step (of 7) from its start";
  SetupGolferResult::Reset();

  ASSERT_EQ(Start({"/NOINTRO"}, "edit")->Wait(), 1) << Stderr(1);
  EXPECT_GT(fs::last_write_time(player), firstWrite) << "the edit wrote the golfer again";
  EXPECT_GT(fs::last_write_time(creatorFile), firstWrite);
  EXPECT_EQ(Support::ReadTextFile(creatorFile), look);
  EXPECT_FALSE(fs::exists(User() + "/Career/Players/Guest/sp.dat")) << "the profile's golfer was not the one edited";
}

// A new career golfer dressed by clicks (the clothing page, its shirts, the third shirt) keeps
// the shirt in its creator file, and the next run's edit loads and saves the same lists.
TEST_F(ProgramRunTest, AGolferDressedInTheCreatorKeepsItsOutfitInTheNextRun) {
  Support::WriteTextFile(folder + "/dress", kNewCareerProToCreator +
                                                "pass 30 mouse click left 470 75\n"
                                                "pass 30 mouse click left 70 197\n"
                                                "pass 30 mouse click left 300 330\n"
                                                "pass 30 mouse click left 619 575\n"
                                                "pass 60 quit\n");
  Support::WriteTextFile(folder + "/edit", kEditThirdProfileGolfer +
                                               "pass 30 mouse click left 470 75\n"
                                               "pass 30 mouse click left 70 197\n"
                                               "pass 60 mouse click left 619 575\n"
                                               "pass 60 quit\n");
  Support::ScopedEnv screen{"QUILLON_SCREEN", "800x600"};
  const std::string creatorFile = User() + "/Career/Players/New Golfer/sp.dat";
  // The clothing page's block: the shirts' chosen line and their subcategory line.
  constexpr std::size_t kShirtLine = 4 * 675 + 25;
  constexpr std::size_t kShirtSubcategory = 4 * 675 + 650 + 1;

  ASSERT_EQ(Start({"/NOINTRO"}, "dress")->Wait(), 1) << Stderr(0);
  const std::string dressed = Support::ReadTextFile(creatorFile);
  ASSERT_EQ(dressed.size(), 10125u);
  EXPECT_EQ(dressed[kShirtLine], 2);
  EXPECT_EQ(dressed[kShirtSubcategory], 0);
  EXPECT_EQ(dressed[4 * 675 + 25 * 23], 2) << "the default socks";

  ASSERT_EQ(Start({"/NOINTRO"}, "edit")->Wait(), 1) << Stderr(1);
  EXPECT_EQ(Support::ReadTextFile(creatorFile), dressed);
}

TEST_F(ProgramRunTest, TheMainMenusQuitButtonEndsTheProgramWithOne) {
  // The quit button's middle in the 800x600 menu, once the opening (movies,
  // legal and title pages, about 20 s) has passed on the program's own clock,
  // stepped per main-loop pass; the late quit only ends a run whose click
  // missed, long after the button would have.
  Support::WriteTextFile(folder + "/click-quit", "at 30000 mouse click left 738 576\nat 90000 quit\n");
  const auto started = std::chrono::steady_clock::now();
  setenv(Platform::kFrameStepVariable, "20", 1);
  Support::ChildProcess* run = Start({}, "click-quit");
  unsetenv(Platform::kFrameStepVariable);
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(50));
  EXPECT_EQ(Stderr(0), "");
}

TEST_F(ProgramRunTest, AnUnwatchedSavedRoundPlaysToItsEndAndTheProgramQuits) {
  const std::string saved = folder + "/m1.tsg";
  // The eight club pros, four to a pairing, nobody watching.
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 8, 4, -1));
  Support::WriteTextFile(folder + "/quit200", "pass 200 quit\n");
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  Support::ChildProcess* run = Start({saved}, "quit200");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  for (int game = 0; game < 2; ++game) {
    for (int hole = 1; hole <= 4; ++hole) {
      const std::optional<std::string> rest = FinishedHole(err, game, hole);
      ASSERT_TRUE(rest) << game << " " << hole << "\n" << err;
      // Every golfer of the pairing has strokes on it.
      EXPECT_EQ(std::count(rest->begin(), rest->end(), ','), 3) << *rest;
      EXPECT_EQ(rest->find(" 0"), std::string::npos) << *rest;
    }
    EXPECT_NE(err.find("Game " + std::to_string(game) + " finished its round"), std::string::npos) << err;
  }
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  // The root ran its game-over step: the round's backup is gone.
  for (const auto& entry : fs::recursive_directory_iterator(User()))
    EXPECT_NE(entry.path().filename(), "GameBackup.dat") << entry.path();
}

TEST_F(RoundRunBootTest, AWatchedComputerRoundPlaysEveryStrokeOnProgramTime) {
  const std::string saved = folder + "/m2.tsg";
  // Two club pros watched in pairing 0, the other six unwatched in pairing 1.
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 8, 6, 0, 2));
  // Ten minutes of program time: the camera is ready for every stroke.
  Support::WriteTextFile(folder + "/quit-late", "at 600000 quit\n");
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  setenv("QUILLON_FRAME_MS", "100", 1);
  Support::ChildProcess* run = Start({saved}, "quit-late");
  unsetenv("QUILLON_FRAME_MS");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  for (int hole = 1; hole <= 4; ++hole) {
    const std::optional<std::string> finished = FinishedHole(err, 0, hole);
    ASSERT_TRUE(finished) << hole << "\n" << err;
    // Both golfers holed out, each swing of theirs traced as it was played
    // (a drop's penalty is a stroke without a swing).
    std::istringstream golfers(*finished);
    std::string entry;
    int seen = 0;
    while (std::getline(golfers, entry, ',')) {
      ++seen;
      EXPECT_EQ(entry.find("picked up"), std::string::npos) << entry;
      const std::size_t space = entry.rfind(' ');
      const std::string name = entry.substr(entry.find_first_not_of(' '), space - entry.find_first_not_of(' '));
      const int strokes = std::stoi(entry.substr(space + 1));
      EXPECT_GT(strokes, 0) << entry;
      const std::string stroke = "Game 0 hole " + std::to_string(hole) + ": " + name + " plays a stroke";
      const std::string drop = "Game 0 hole " + std::to_string(hole) + ": " + name + " drops";
      const auto count = [&](const std::string& what) {
        int found = 0;
        for (std::size_t p = err.find(what); p != std::string::npos; p = err.find(what, p + 1)) ++found;
        return found;
      };
      EXPECT_EQ(count(stroke) + count(drop), strokes) << stroke << "\n" << err;
    }
    EXPECT_EQ(seen, 2);
  }
  // The unwatched pairing has a result on every hole as well, all six golfers
  // with their strokes.
  for (int hole = 1; hole <= 4; ++hole) {
    const std::optional<std::string> finished = FinishedHole(err, 1, hole);
    ASSERT_TRUE(finished) << hole << "\n" << err;
    EXPECT_EQ(std::count(finished->begin(), finished->end(), ','), 5) << *finished;
    EXPECT_EQ(finished->find(" 0"), std::string::npos) << *finished;
  }
  // The unwatched pairing picks up on every hole, once it has entered it, and its round ends too.
  EXPECT_EQ(err.find("Game 1 hole 0:"), std::string::npos) << err;
  std::istringstream lines(err);
  std::map<std::string, int> pickUps;
  for (std::string line; std::getline(lines, line);) {
    // The watched pairing never picks up.
    if (line.rfind("Game 0 hole ", 0) == 0) {
      EXPECT_EQ(line.find(" picks up"), std::string::npos) << line;
    }
    if (line.rfind("Game 1 hole ", 0) != 0) continue;
    const std::size_t name = line.find(": ") + 2;
    const std::size_t what = line.find(" picks up");
    if (what != std::string::npos) ++pickUps[line.substr(name, what - name)];
  }
  EXPECT_EQ(pickUps.size(), 6u) << err;
  for (const auto& [name, count] : pickUps) EXPECT_EQ(count, 4) << name;
  EXPECT_NE(err.find("Game 1 finished its round"), std::string::npos) << err;
  EXPECT_NE(err.find("Game 0 finished its round"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  for (const auto& entry : fs::recursive_directory_iterator(User()))
    EXPECT_NE(entry.path().filename(), "GameBackup.dat") << entry.path();
}

TEST_F(RoundRunBootTest, AScriptedHumanRoundPlaysEveryHoleWithTheMouse) {
  const std::string saved = folder + "/m3.tsg";
  ASSERT_TRUE(Support::WriteHumanRound(saved, kHumanRoundGimme));
  // The player's hands, kept beside this test: the tee-box move on the first
  // tee, then a click and a mouse stroke every 20 s, Esc once in flight, the
  // mulligan key once between two swings, a surplus swing and the quit.
  const std::string script = std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/HumanRound.script";
  Support::WriteTextFile(folder + "/human", Support::ReadTextFile(script));
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  setenv("QUILLON_FRAME_MS", "50", 1);
  Support::ChildProcess* run = Start({saved}, "human");
  unsetenv("QUILLON_FRAME_MS");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  for (int hole = 1; hole <= 4; ++hole) {
    const std::string stroke = "Game 0 hole " + std::to_string(hole) + ": Maren Holt plays a stroke";
    EXPECT_NE(err.find(stroke), std::string::npos) << stroke << "\n" << err;
    // Every hole ends with her ball in the hole, none conceded.
    const std::optional<std::string> finished = FinishedHole(err, 0, hole);
    ASSERT_TRUE(finished) << hole << "\n" << err;
    EXPECT_EQ(finished->find("picked up"), std::string::npos) << hole << ":" << *finished;
  }
  EXPECT_EQ(err.find("concedes the hole"), std::string::npos) << err;
  // The one mulligan the saved round allows her is taken once, on hole 2,
  // and the stroke it takes back is played again.
  const std::string taken = "Game 0 hole 2: Maren Holt takes a mulligan (1)";
  const std::size_t mulligan = err.find(taken);
  ASSERT_NE(mulligan, std::string::npos) << err;
  EXPECT_EQ(err.find("takes a mulligan", mulligan + taken.size()), std::string::npos) << err;
  EXPECT_NE(err.find("Game 0 hole 2: Maren Holt plays a stroke (2)", mulligan), std::string::npos) << err;
  EXPECT_NE(err.find("Game 0 finished its round"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  for (const auto& entry : fs::recursive_directory_iterator(User()))
    EXPECT_NE(entry.path().filename(), "GameBackup.dat") << entry.path();
}

TEST_F(RoundRunBootTest, AScriptedClickMeterRoundSwingsWithClicksAndTheSpaceBar) {
  const std::string saved = folder + "/m3.tsg";
  ASSERT_TRUE(Support::WriteHumanRound(saved, kHumanRoundGimme, 0, 1024));
  // Three clicks a swing: the first started by a click on her, the others by the space bar.
  const std::string script = std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/ClickMeterRound.script";
  Support::WriteTextFile(folder + "/clicks", Support::ReadTextFile(script));
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  setenv("QUILLON_FRAME_MS", "50", 1);
  Support::ChildProcess* run = Start({saved}, "clicks");
  unsetenv("QUILLON_FRAME_MS");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  // Every start made a stroke, the click's as well as the space bar's.
  int strokes = 0;
  for (std::size_t at = err.find("Maren Holt plays a stroke"); at != std::string::npos;
       at = err.find("Maren Holt plays a stroke", at + 1))
    ++strokes;
  EXPECT_EQ(strokes, 5) << err;
  EXPECT_NE(err.find("Game 0 hole 1: Maren Holt plays a stroke (2)"), std::string::npos) << err;
  const std::optional<std::string> finished = FinishedHole(err, 0, 1);
  ASSERT_TRUE(finished) << err;
  EXPECT_EQ(finished->find("picked up"), std::string::npos) << *finished;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

// The click meter swing drawn as it is made: frame by frame the meter's marker stands in a new
// place, and each frame shows it once, the marker of the frame before erased.
TEST_F(RoundRunBootTest, OffscreenTheClickMetersMarkerMovesBetweenTheClicks) {
  const std::string saved = folder + "/m3.tsg";
  ASSERT_TRUE(Support::WriteHumanRound(saved, kHumanRoundGimme, 0, 1024));
  const std::string script = std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/ClickMeterSwing.script";
  Support::WriteTextFile(folder + "/swing", Support::ReadTextFile(script));
  const std::string frames = folder + "/frames";
  fs::create_directories(frames);
  Support::ScopedEnv video{"QUILLON_VIDEO", "offscreen"};
  Support::ScopedEnv frameDir{"QUILLON_FRAME_DIR", frames};
  Support::ScopedEnv debug{"QUILLON_DEBUG_OUTPUT", "1"};
  Support::ScopedEnv step{"QUILLON_FRAME_MS", "50"};
  Support::ChildProcess* run = Start({saved}, "swing");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  EXPECT_NE(err.find("Maren Holt plays a stroke"), std::string::npos) << err;
  // The marker is a line of pure green from the meter's middle; the meter's box is laid out for
  // the screen (840, 545 and 185 pixels a side on 1024 pixels across).
  const auto isMarker = [](std::uint32_t p) {
    return ((p >> 8) & 0xFFu) >= 200 && ((p >> 16) & 0xFFu) < 60 && (p & 0xFFu) < 60;
  };
  std::set<std::pair<int, int>> places;
  int shown = 0;
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", number);
    Image::Picture frame;
    if (Image::ReadPictureFile((frames + name).c_str(), frame) != "") break;
    const float s = static_cast<float>(frame.width) / 1024.0f;
    const int left = static_cast<int>(840 * s), top = static_cast<int>(545 * s), side = static_cast<int>(185 * s);
    int count = 0;
    long sumX = 0, sumY = 0;
    for (int y = top; y < std::min(top + side, frame.height); ++y)
      for (int x = left; x < std::min(left + side, frame.width); ++x)
        if (isMarker(frame.At(x, y))) {
          ++count;
          sumX += x;
          sumY += y;
        }
    if (count == 0) continue;
    ++shown;
    // One line, from the middle to near the rim: never the lines of frames before.
    EXPECT_LE(count, side) << name;
    places.insert({static_cast<int>(sumX / count), static_cast<int>(sumY / count)});
  }
  EXPECT_GT(shown, 0) << "no frame shows the meter";
  EXPECT_GE(places.size(), 10u) << "the marker moved between the clicks";
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

TEST_F(RoundRunBootTest, AScriptedPracticeOffersTheShotAgainAfterTheBallStops) {
  const std::string saved = folder + "/practice.tsg";
  ASSERT_TRUE(Support::WriteHumanRound(saved, 0, 2));
  // One click and a mouse stroke on hole 2, then the quit at 60 s.
  const std::string script = std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/Practice.script";
  Support::WriteTextFile(folder + "/practice", Support::ReadTextFile(script));
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  setenv("QUILLON_FRAME_MS", "50", 1);
  Support::ChildProcess* run = Start({saved}, "practice");
  unsetenv("QUILLON_FRAME_MS");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  const std::size_t stroke = err.find("Game 0 hole 2: Maren Holt plays a stroke");
  ASSERT_NE(stroke, std::string::npos) << err;
  // The level offers the same shot again: a mulligan from where she struck it.
  EXPECT_NE(err.find("Game 0 hole 2: Maren Holt takes a mulligan", stroke), std::string::npos) << err;
  // Practice never finishes the hole by itself.
  EXPECT_EQ(err.find("finished hole"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

// A frame step or a count of updates per draw that is none ends the run at once, naming its variable.
TEST_F(ProgramRunTest, AFrameStepOrDrawCountThatIsNotOneEndsTheRunWithTheReason) {
  const struct {
    const char* variable;
    const char* value;
  } cases[] = {{"QUILLON_FRAME_MS", "fast"}, {Platform::Video::kDrawEveryVariable, "0"}};
  for (const auto& c : cases) {
    const std::size_t run = runs.size();
    {
      Support::ScopedEnv bad{c.variable, c.value};
      EXPECT_EQ(Start({}, "quit")->Wait(), 2) << c.variable;
    }
    EXPECT_NE(Stderr(run).find(c.variable), std::string::npos) << Stderr(run);
  }
}

// The same round booted inside the test process: the game over reaches the
// root without a camera or a HUD ever being built.
class UnwatchedBootTest : public Support::BootedRoundTest {};

TEST_F(UnwatchedBootTest, AMatchAllSquareAfterTheLastHoleGoesToSuddenDeath) {
  const std::string saved = folder + "/match.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, -1));
  // The kernel's boxes are recorded and answered, not shown on the booted screen.
  Support::RecordingMessageSink sink;
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  gApp.kernel->BootStrap(&sink);
  CGameSettings& live = LiveGame();
  // The saved game is read by the root's first commands, before the session starts.
  PlayerRefArray& golfers = *live.GetSelectedPlayers();
  for (int step = 0; step < 40 && golfers.GetSize() == 0; ++step) program.Step();
  ASSERT_EQ(golfers.GetSize(), 2);
  ASSERT_EQ(program.Root().sessionShell, nullptr);
  live.TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  // Shown golfers who pick up score the strokes' limit: every hole is halved.
  for (int i = 0; i < golfers.GetSize(); ++i) golfers[i]->GetPlayer()->ViewPlayer(1);
  // Halved on and on, the walk stops where the kernel numbers no more holes, and the round is over.
  EXPECT_TRUE(program.RunRootUntil(APPSHELL_ROUND_OVER, 40));
  GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetGames().size(), 1u);
  CGameCommand match(level->GetGames().front()->GetGameId());
  // Told once, then played on past the fourth hole, still level.
  EXPECT_TRUE(match.IsGameExtended());
  EXPECT_TRUE(live.InMatchSuddenDeath());
  EXPECT_GT(match.GetHoleNumber(), 4);
  EXPECT_EQ(match.GetMatchWinnerScore(), 0);
  ASSERT_EQ(sink.Boxes().size(), 1u);
  EXPECT_EQ(sink.Boxes()[0].textId, 24266u);
}

TEST_F(UnwatchedBootTest, TheGameOverReachesTheRootWithNoCameraOrHud) {
  const std::string saved = folder + "/m1.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 8, 4, -1));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  EXPECT_TRUE(program.RunRootUntil(APPSHELL_GAME_OVER, 20));
  ASSERT_NE(root.sessionShell, nullptr);
  GameLevelShell* level = root.sessionShell->level;
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->GetCameras().empty());
  EXPECT_EQ(level->GetInterfaceControl(), nullptr);
  ASSERT_EQ(level->GetGames().size(), 2u);
  for (GameShell* game : level->GetGames()) {
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_END_ROUND);
    EXPECT_TRUE(CGameCommand(game->GetGameId()).IsEndOfRound());
  }
}

TEST_F(ProgramRunTest, ASecondCopyEndsAtOnceWithZeroAndSaysWhyOnStderr) {
  // The first copy waits for its quit on the real clock: held to a slow pace it sleeps between its
  // frames instead of drawing as fast as it can.
  Support::ChildProcess* first = nullptr;
  {
    Support::ScopedEnv pace{Platform::kFramePaceVariable, "10"};
    first = Start({}, "quit-later");
  }
  ASSERT_TRUE(WaitUntilRunning(first->Pid()));
  Support::ChildProcess* second = Start({}, "quit");
  EXPECT_EQ(second->Wait(), 0);
  const std::string said = Stderr(1);
  EXPECT_TRUE(said.starts_with("Another copy of the game is already running with the run-time folder ")) << said;
  EXPECT_TRUE(said.ends_with("; this one ends.\n")) << said;
  EXPECT_EQ(first->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
}

TEST_F(ProgramRunTest, FatalSignalsAppendOneReportEachToTheUserDataFolder) {
  Support::ChildProcess* crashed = Start({});
  ASSERT_TRUE(WaitUntilRunning(crashed->Pid()));
  crashed->Kill(SIGSEGV);
  EXPECT_EQ(crashed->Wait(), 128 + SIGSEGV);
  std::string log = Support::ReadTextFile(ErrorLog());
  EXPECT_NE(log.find("quillon caused an Access Violation in module "), std::string::npos);
  EXPECT_NE(log.find("Exception handler called in main thread.\r\n"), std::string::npos);
  EXPECT_EQ(fs::status(ErrorLog()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  Support::ChildProcess* aborted = Start({});
  ASSERT_TRUE(WaitUntilRunning(aborted->Pid()));
  aborted->Kill(SIGABRT);
  EXPECT_EQ(aborted->Wait(), 128 + SIGABRT);
  log = Support::ReadTextFile(ErrorLog());
  std::size_t reports = 0;
  for (std::size_t at = log.find(" caused "); at != std::string::npos; at = log.find(" caused ", at + 1)) ++reports;
  EXPECT_EQ(reports, 2u);
  EXPECT_EQ(log.rfind("\r\n\r\n\r\n\r\nquillon caused Unknown exception type"),
            log.find("\r\n\r\n\r\n\r\nquillon caused Unknown"));
  EXPECT_FALSE(fs::exists(std::string(QUILLON_BUILD_DIR) + "/Bin/errorlog.txt"));
  EXPECT_FALSE(fs::exists(std::string(QUILLON_BUILD_DIR) + "/errorlog.txt"));
}

// Whether the process has ended (it stays a zombie until waited for), within a
// bound of real time; killed when it has not, so that no run hangs the test.
bool EndsWithin(Support::ChildProcess& run, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    std::ifstream stat("/proc/" + std::to_string(run.Pid()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t paren = text.rfind(')');
    if (text.empty() || (paren != std::string::npos && text.compare(paren + 2, 1, "Z") == 0)) return true;
    poll(nullptr, 0, 10);
  }
  run.Kill(SIGKILL);
  return false;
}

TEST_F(ProgramRunTest, ASavedGameThatIsAPipeIsRefusedAndTheScriptsQuitEndsTheRun) {
  const std::string pipe = folder + "/stuck.tsg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Support::WriteTextFile(folder + "/refused", "pass 300 key press Enter\npass 300 quit\n");
  Support::ChildProcess* run = Start({pipe}, "refused");
  ASSERT_TRUE(EndsWithin(*run, 120)) << "the start waited on the pipe";
  EXPECT_EQ(run->Wait(), 1);
}

TEST_F(ProgramRunTest, AnUnknownArgumentIsNamedAndTheProgramStartsAsUsual) {
  Support::ChildProcess* run = Start({"/QUICKSTRAT"}, "quit");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "quillon: ignoring the argument \"/QUICKSTRAT\"\n");
}

// Started where there is no display and nothing is asked for, the program runs
// headless and says so once, naming the variable that chooses.
TEST_F(ProgramRunTest, WithoutADisplayTheProgramSaysOnceThatItRunsHeadless) {
  Support::ScopedEnv video{"QUILLON_VIDEO", nullptr};
  Support::ScopedEnv x{"DISPLAY", nullptr};
  Support::ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
  Support::ChildProcess* run = Start({}, "quit");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), std::string("quillon: ") + Platform::Video::kNoDisplayNotice + "\n");
  EXPECT_NE(Stderr(0).find("no display"), std::string::npos);
  EXPECT_NE(Stderr(0).find("QUILLON_VIDEO"), std::string::npos);
}

// A backend name that is no backend: the start ends with that one reason, and
// no box blames the video memory.
TEST_F(ProgramRunTest, AWrongVideoBackendNameIsTheOneReasonGiven) {
  Support::ScopedEnv video{"QUILLON_VIDEO", "vga"};
  Support::ChildProcess* run = Start({}, "quit");
  EXPECT_EQ(run->Wait(), 0);
  EXPECT_EQ(Stderr(0), "quillon: QUILLON_VIDEO=\"vga\" names no video backend (window, offscreen or headless)\n");
}

TEST_F(ProgramRunTest, OffscreenTheBoxIsAnsweredTheMainMenuDrawnAndTheFramesWritten) {
  // The software rasteriser offers no acceleration: its box takes the screen until Enter.
  Support::WriteTextFile(folder + "/menu", "key press Enter\npass 60 quit\n");
  const std::string frames = folder + "/frames";
  fs::create_directories(frames);
  Support::ScopedEnv video{"QUILLON_VIDEO", "offscreen"};
  Support::ScopedEnv frameDir{"QUILLON_FRAME_DIR", frames};
  Support::ChildProcess* run = Start({"/NOINTRO"}, "menu");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(frames)) written.push_back(entry.path().string());
  ASSERT_GE(written.size(), 10u);
  std::sort(written.begin(), written.end());
  Image::Picture box, menu;
  ASSERT_EQ(Image::ReadPictureFile(written.front().c_str(), box), "");
  EXPECT_TRUE(Support::MatchesGolden(box, "OffscreenAccelerationBox", 8));
  ASSERT_EQ(Image::ReadPictureFile(written.back().c_str(), menu), "");
  EXPECT_TRUE(Support::MatchesGolden(menu, "OffscreenMainMenu", 8));
}

// SDL and the fifty libraries it brings are loaded only for a window or the machine's sound: a
// run offscreen and silent has drawn the main menu without them.
TEST_F(ProgramRunTest, OffscreenTheMainMenuIsDrawnWithoutSdl) {
  Support::WriteTextFile(folder + "/menu", "key press Enter\nat 600000 quit\n");
  const std::string frames = folder + "/frames";
  fs::create_directories(frames);
  Support::ScopedEnv video{"QUILLON_VIDEO", "offscreen"};
  Support::ScopedEnv frameDir{"QUILLON_FRAME_DIR", frames};
  Support::ChildProcess* run = Start({"/NOINTRO"}, "menu");
  // The second frame is the main menu's, whole once it has its name.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!fs::exists(frames + "/frame-00002.png") && !run->OtherSideGone() &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(frames + "/frame-00002.png")) << Stderr(0);
  std::ifstream maps("/proc/" + std::to_string(run->Pid()) + "/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  run->Kill(SIGKILL);
  EXPECT_NE(mapped.find("quillon"), std::string::npos) << "the program's own mappings were not read";
  EXPECT_EQ(mapped.find("libSDL2"), std::string::npos);
  EXPECT_EQ(mapped.find("libpulse"), std::string::npos);
}

// The box's own loop waits in GetMessageA: its passes count, and the quit they bring ends the box
// and then the run, as a quit at a time does.
TEST_F(ProgramRunTest, OffscreenAQuitAfterPassesEndsTheRunBehindTheNoAccelerationBox) {
  Support::WriteTextFile(folder + "/passes", "pass 5 quit\n");
  Support::ScopedEnv video{"QUILLON_VIDEO", "offscreen"};
  Support::ChildProcess* run = Start({"/NOINTRO"}, "passes");
  EXPECT_EQ(run->Wait(), 1);
  EXPECT_EQ(Stderr(0), "");
}

TEST_F(RoundRunBootTest, AWatchedScrambleOfComputersChoosesItsBallAfterEveryRoundOfStrokes) {
  const std::string saved = folder + "/scramble.tsg";
  // Four club pros, two sides of two, watched, on the first two holes.
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 4, 4, 0));
  {
    Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
    CGameSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(saved.c_str(), true));
    settings.TypeOfPlay(static_cast<TYPEOFPLAY>(11));
    settings.LastHoleNumber(2);
    ASSERT_TRUE(settings.SaveToFile(saved.c_str(), true));
  }
  Support::WriteTextFile(folder + "/quit-scramble", "at 400000 quit\n");
  setenv("QUILLON_DEBUG_OUTPUT", "1", 1);
  setenv("QUILLON_FRAME_MS", "100", 1);
  Support::ChildProcess* run = Start({saved}, "quit-scramble");
  unsetenv("QUILLON_FRAME_MS");
  unsetenv("QUILLON_DEBUG_OUTPUT");
  EXPECT_EQ(run->Wait(), 1);
  const std::string err = Stderr(0);
  for (int hole = 1; hole <= 2; ++hole) {
    const std::optional<std::string> finished = FinishedHole(err, 0, hole);
    ASSERT_TRUE(finished) << hole << "\n" << err;
    // Each side plays one ball: its two golfers finish level.
    std::istringstream golfers(*finished);
    std::vector<int> strokes;
    for (std::string entry; std::getline(golfers, entry, ',');)
      strokes.push_back(std::stoi(entry.substr(entry.rfind(' ') + 1)));
    ASSERT_EQ(strokes.size(), 4u) << *finished;
    EXPECT_EQ(strokes[0], strokes[1]) << *finished;
    EXPECT_EQ(strokes[2], strokes[3]) << *finished;
    // Both golfers of a side play, then its ball is chosen; a round in which
    // both hole out needs no choice.
    const std::string prefix = "Game 0 hole " + std::to_string(hole) + ": ";
    int played = 0;
    int chosen = 0;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(prefix, 0) != 0) continue;
      if (line.find(" plays a stroke") != std::string::npos) ++played;
      if (line.find("'s ball is chosen") != std::string::npos) ++chosen;
    }
    EXPECT_GE(chosen, 2) << err;
    EXPECT_GE(played, 2 * chosen) << err;
    EXPECT_LE(played, 2 * chosen + 4) << err;
  }
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

}  // namespace
}  // namespace AppTests
