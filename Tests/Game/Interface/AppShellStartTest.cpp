/*
 * Checks how the root shell turns a command line, together with any backup of an interrupted
 * round, into the first command on its queue. A test first puts courses, a tour record or a backup
 * in place and queues the answers for the message boxes, then runs the line through Execute.
 * Afterwards it reads the root's queue, the game settings, stderr, the boxes raised and the tour
 * record. The preparation has to come first, because the command line is handled, boxes included,
 * before Execute returns. Several tests call Execute more than once on the same root, so what one
 * run leaves behind is there for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Support/BootedFrame.h"
#include "Support/BootedProgram.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/SceneFixture.h"

namespace AppShellTests {
namespace {

namespace fs = std::filesystem;

// The ids must differ. Heath gets installed as a plain course, Links as a composite of Heath's
// holes, and kNowhere is never installed, so it names a course that cannot be found.
const GUID kHeath = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const GUID kLinks = {0xABCDEF01, 0x2345, 0x6789, {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89}};
const GUID kNowhere = {0xDEADBEEF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

// Records every box and lets the test act while one is up.
class ActingSink : public Support::RecordingMessageSink {
 public:
  int Show(const char* text, const char* caption, DWORD flags) override {
    // The hook runs before the base class records the box and gives its answer, so whatever it
    // changes on disk is in place when the caller acts on that answer.
    if (onBox) onBox();
    return RecordingMessageSink::Show(text, caption, flags);
  }
  std::function<void()> onBox;
};

class AppShellStartTest : public Support::SceneTest {
 protected:
  AppShellStartTest() {
    kernel.BootStrap(&sink);
    Support::ForgetCourses();
  }
  ~AppShellStartTest() override {
    // A backup outlives the settings object that saved it. Left behind, it could raise the resume
    // question in the next test.
    Settings().RemoveBackup();
    Support::ForgetCourses();
  }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  CAppShell& Root() { return frame.Root(); }

  // Runs the command line; answers what it wrote on stderr.
  std::string Execute(const char* line) {
    // Google Test allows one stderr capture at a time, so each capture has to be closed by the
    // matching call below before another Execute.
    testing::internal::CaptureStderr();
    Root().ExecuteCommandLine(line);
    return testing::internal::GetCapturedStderr();
  }

  // The root's queue, emptied.
  std::vector<int> Queued() {
    // PeekCommand answers 0 for an empty queue, which ends the loop. Emptying matters where a test
    // runs Execute repeatedly: leftovers would show up in the next comparison.
    std::vector<int> queued;
    while (Root().PeekCommand() != 0) queued.push_back(Root().PopCommand());
    return queued;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Support::RaisedBox& box : sink.Boxes()) texts.push_back(box.text);
    return texts;
  }

  // The career calendar the backups below name.
  static void SaveTour(bool savedMidRound) {
    Engine::TourRecord tour = Support::OneEventTour("Spring Open");
    tour.savedMidRound = savedMidRound;
    // A failed ASSERT in a helper only leaves the helper. The test is marked failed but runs on.
    ASSERT_TRUE(Support::WriteTour(tour));
  }

  // A backup of a local game of one player on the course, saved the way a round saves it.
  static void SaveBackup(const GUID& course, PLAYGOLFTYPE type = PLAYGOLF_LOCAL, TYPEOFPLAY play = TYPEOFPLAY(1),
                         USERMODE mode = USERMODE_GAME) {
    // The game is filled in on a settings object of its own, not on the one Settings() returns, so
    // the root can only learn of it by loading the backup.
    CGameSettings game;
    game.LoadDefaultSettings();
    game.GameType(type);
    game.TypeOfPlay(play);
    game.UserMode(mode);
    game.TourName("Spring Open");
    game.CourseGuid(course);
    game.GetSelectedPlayers()->Add(new PlayerReference(new HumanPlayer("Ada")));
    ASSERT_TRUE(game.SaveBackUp());
    // Reading the backup into a fresh object proves that it loads and kept its player. Without
    // this, a test expecting that nothing is offered could pass merely because the backup was
    // unreadable.
    CGameSettings check;
    ASSERT_TRUE(check.LoadBackUp());
    ASSERT_EQ(check.GetSelectedPlayers()->GetSize(), 1);
  }

  static std::string InstalledCourse(const char* stem) {
    return Support::InstalledCoursesFolder() + "/" + stem + ".tcr";
  }

  static std::string LinksFile() { return Support::CompositeCourseFile("Links"); }

  // Writes the user course Links of 18 holes from the installed Heath, but
  // for one hole from a course nobody has (none: -1).
  static void WriteLinks(int holeFromNowhere) {
    ASSERT_TRUE(Support::WriteCompositeCourse("Links", kHeath, holeFromNowhere, kNowhere));
  }

  // Heath installed and Links registered.
  static void InstallHeathAndLinks() {
    // Heath goes first because Links is made of its holes. Both are complete afterwards; a test
    // that wants a gap calls WriteLinks later, which replaces the composite's file.
    ASSERT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
    ASSERT_TRUE(Support::InstallCompositeCourse(kLinks, "Links", kHeath));
  }

  // The texts are there before the frame takes its title.
  bool texts = (Support::LoadStartUpTexts(), true);
  // The kernel is given this sink's address, so the sink is declared before it and is destroyed
  // after it.
  ActingSink sink;
  CGolfKernel kernel;
  Support::BootedFrame frame;
};

struct LineCase {
  const char* line;
  std::vector<int> queued;
  // The saved game named, when one is.
  const char* savedGame;
  // The argument named on stderr, if any.
  const char* ignored;
  bool frontEnd;
  bool internet;
};

// The table pins down the matching. Rules go before argument order: "game.tsg /QUICKSTART" starts
// quickly and names no saved game. Switches must match in case and as a whole, so "/nointro" and
// "-startnetnow" are reported as ignored. A saved game is known by the end of the argument, so
// "games/x.tsg/notes.txt" is not one. With two saved games the first is loaded and the second
// reported.
TEST_F(AppShellStartTest, TheFirstRuleThatTakesAnArgumentDecidesAndUnknownArgumentsAreNamed) {
  const LineCase cases[] = {
      {"", {APPSHELL_INTRO_MOVIE}, nullptr, nullptr, true, false},
      {"/QUICKSTART", {APPSHELL_QUICK_START}, nullptr, nullptr, false, false},
      {"game.tsg /QUICKSTART", {APPSHELL_QUICK_START}, nullptr, nullptr, false, false},
      {"/NOINTRO", {APPSHELL_MAIN_MENU}, nullptr, nullptr, true, false},
      {"/nointro", {APPSHELL_INTRO_MOVIE}, nullptr, "/nointro", true, false},
      {"/QUICKSTRAT", {APPSHELL_INTRO_MOVIE}, nullptr, "/QUICKSTRAT", true, false},
      {"\"/home/ann/My Games/round one.tsg\"",
       {APPSHELL_LOAD_GAME},
       "/home/ann/My Games/round one.tsg",
       nullptr,
       false,
       false},
      {"shot.rpl", {APPSHELL_LOAD_GAME}, "shot.rpl", nullptr, false, false},
      {"first.tsg second.tsg", {APPSHELL_LOAD_GAME}, "first.tsg", "second.tsg", false, false},
      {"games/x.tsg/notes.txt", {APPSHELL_INTRO_MOVIE}, nullptr, "games/x.tsg/notes.txt", true, false},
      {"x.tsg", {APPSHELL_LOAD_GAME}, "x.tsg", nullptr, false, false},
      {"-startnet", {APPSHELL_QUICK_START}, nullptr, nullptr, false, true},
      {"-startnetnow", {APPSHELL_INTRO_MOVIE}, nullptr, "-startnetnow", true, false},
      {"-speedtest", {APPSHELL_INTRO_MOVIE}, nullptr, nullptr, true, false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Undoes the previous case: otherwise the internet game set by "-startnet" or an earlier saved
    // game name would leak into the next row.
    Root().LeaveFrontEnd();
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().SaveFile("");
    const std::string err = Execute(c.line);
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_EQ(Root().inFrontEnd, c.frontEnd);
    EXPECT_STREQ(Settings().SaveFile(), c.savedGame ? c.savedGame : "");
    EXPECT_EQ(Settings().IsInternetGame(), c.internet);
    if (c.ignored)
      EXPECT_EQ(err, std::string("quillon: ignoring the argument \"") + c.ignored + "\"\n");
    else
      EXPECT_EQ(err, "");
  }
  EXPECT_TRUE(sink.Boxes().empty());
}

TEST_F(AppShellStartTest, QuickStartDropsTheBackupAndNoIntroMakesThePreviewGolfer) {
  // An internet backup is not offered, so the line is read straight away. A local one would raise
  // the resume question first.
  SaveBackup(kNowhere, PLAYGOLF_INTERNET);
  Execute("/QUICKSTART");
  EXPECT_FALSE(Settings().BackUpExists());
  Execute("/NOINTRO");
  EXPECT_TRUE(Engine::StateOf(&kernel)->univGolfer);
}

TEST_F(AppShellStartTest, NetworkGamesAndSkillsCompetitionsAreNeverOffered) {
  // Each row has a single reason to be refused: the network types use the helper's ordinary play,
  // and skills is paired with a local game.
  const std::pair<PLAYGOLFTYPE, TYPEOFPLAY> cases[] = {
      {PLAYGOLF_INTERNET, TYPEOFPLAY(1)},  {PLAYGOLF_LAN, TYPEOFPLAY(1)},       {PLAYGOLF_LAN_OTHER, TYPEOFPLAY(1)},
      {PLAYGOLF_DIRECT_IP, TYPEOFPLAY(1)}, {PLAYGOLF_LOCAL, TYPEOFPLAY_SKILLS},
  };
  for (const auto& [type, play] : cases) {
    SCOPED_TRACE(type);
    SaveBackup(kHeath, type, play);
    Execute("/NOINTRO");
    EXPECT_EQ(Queued(), std::vector<int>{APPSHELL_MAIN_MENU});
  }
  EXPECT_TRUE(sink.Boxes().empty());
}

TEST_F(AppShellStartTest, AnAcceptedBackupWhoseCourseIsThereResumesWithoutReadingTheCommandLine) {
  ASSERT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
  SaveBackup(kHeath);
  sink.QueueAnswer(IDYES);
  // /QUICKSTART is the proof that the line goes unread: it would have queued APPSHELL_QUICK_START
  // and removed the backup.
  Execute("/QUICKSTART");
  EXPECT_EQ(Queued(), std::vector<int>{APPSHELL_RESUME_ROUND});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Resume the game?"});
  EXPECT_TRUE(Settings().IsLoadedGame());
  EXPECT_TRUE(Settings().BackUpExists());
  EXPECT_EQ(Engine::StateOf(&kernel)->scriptsLoaded.back(), "music");
}

TEST_F(AppShellStartTest, MissingCourseFilesAreAskedForUntilTheyAreThere) {
  InstallHeathAndLinks();
  const std::string course = InstalledCourse("Heath");
  const std::string aside = course + ".aside";
  // Links' own file stays in place, but without Heath's file its holes are incomplete.
  fs::rename(course, aside);
  SaveBackup(kLinks);
  sink.QueueAnswer(IDYES);
  sink.QueueAnswer(IDRETRY);
  sink.QueueAnswer(IDRETRY);
  int boxes = 0;
  // The files come back while the third box (the second retry question) is up.
  sink.onBox = [&] {
    if (++boxes == 3) fs::rename(aside, course);
  };
  Execute("");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Resume the game?", "The course files are missing.",
                                                  "The course files are missing."}));
  EXPECT_EQ(Queued(), std::vector<int>{APPSHELL_RESUME_ROUND});
}

TEST_F(AppShellStartTest, CancellingTheRetryOrDecliningACareerGameAbortsTheEventAndGoesOn) {
  SaveTour(true);
  InstallHeathAndLinks();
  // Must follow the installation, which writes a complete Links. Now one hole comes from kNowhere,
  // so a retry could not succeed.
  WriteLinks(17);
  SaveBackup(kLinks, PLAYGOLF_LOCAL, TYPEOFPLAY(1), USERMODE_CAREER);
  sink.QueueAnswer(IDYES);
  sink.QueueAnswer(IDCANCEL);
  Execute("/NOINTRO");
  EXPECT_EQ(Queued(), std::vector<int>{APPSHELL_MAIN_MENU});
  EXPECT_TRUE(Support::ReadTour("Spring Open").events.at(0).aborted);
  EXPECT_FALSE(Support::ReadTour("Spring Open").savedMidRound);

  // Entering the front end dropped the declined backup; the next one is declined outright.
  EXPECT_FALSE(Settings().BackUpExists());
  // Writing the record afresh clears the aborted mark, so the last check can only be met by the
  // second run.
  SaveTour(false);
  SaveBackup(kLinks, PLAYGOLF_LOCAL, TYPEOFPLAY(1), USERMODE_CAREER);
  sink.QueueAnswer(IDNO);
  Execute("/NOINTRO");
  EXPECT_TRUE(Support::ReadTour("Spring Open").events.at(0).aborted);
}

TEST_F(AppShellStartTest, AcceptingABackupThatNamesNoCourseNeitherResumesNorAborts) {
  SaveTour(true);
  SaveBackup(kNowhere, PLAYGOLF_LOCAL, TYPEOFPLAY(1), USERMODE_CAREER);
  // Accepting matters here, since declining would abort the career event. As no course is found,
  // no question about missing files follows, and one answer is enough.
  sink.QueueAnswer(IDYES);
  Execute("/NOINTRO");
  EXPECT_EQ(Queued(), std::vector<int>{APPSHELL_MAIN_MENU});
  EXPECT_FALSE(Support::ReadTour("Spring Open").events.at(0).aborted);
}

TEST_F(AppShellStartTest, ACompositeCourseNeedsTheFilesOfAllItsEighteenHoles) {
  InstallHeathAndLinks();
  // The same pointer serves the whole test, so the changing results show that the files are
  // examined at each call.
  CourseInfoC* course = kernel.CourseManager()->GetCourseInfo(kLinks);
  ASSERT_NE(course, nullptr);
  ASSERT_TRUE(course->IsCompositeCourse());
  EXPECT_TRUE(Root().CheckCourseFiles(course));
  WriteLinks(17);
  EXPECT_FALSE(Root().CheckCourseFiles(course));
  Support::WriteTextFile(LinksFile(), "no course");
  EXPECT_FALSE(Root().CheckCourseFiles(course));
  // Makes the composite whole again, so that Heath's missing file is the only reason for the next
  // refusal.
  WriteLinks(-1);
  fs::remove(InstalledCourse("Heath"));
  EXPECT_FALSE(Root().CheckCourseFiles(course));
  EXPECT_FALSE(Root().CheckCourseFiles(nullptr));
}

}  // namespace
}  // namespace AppShellTests
