/*
 * Boots the whole program many times in one process and checks how a start fails, what it leaves
 * on disk and in the registry, and which screens follow. The fixture clears process-wide state
 * around each test. A test then arranges the machine through environment variables, the headless
 * display or files, queues the answers to the boxes it expects, and constructs a BootedProgram.
 * The start runs in that constructor, so arrangements and answers must come first; the outcome is
 * read from its started member and the recorded boxes. The screen tests go on by ticking the root
 * shell, mostly while moving a fake clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/MachineFacts.h"
#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/ChildProcess.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/FrontEndScreens.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/GlobalMemory.h"
#include "Win32/Mutex.h"
#include "Win32/WinMain.h"
#include "Win32/Windowing.h"
#include "app/MainFrame.h"
#include "controls/ComboBoxShell.h"
#include "creator/CharacterViewerShell.h"
#include "menus/MainMenuShell.h"
#include "menus/ProfilePopup.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "online/QLGameInterface.h"
#include "round/PairingShell.h"
#include "setup/CourseSettingsShell.h"
#include "shell/MessageBox.h"

namespace AppTests {
namespace {

namespace fs = std::filesystem;

// The fixed lead of the user data box. Tests append the cause to it and compare the whole text, so
// the two newlines at its end count.
const std::string kUserDataBox = "Severe Error.  Couldn't initialize user data.  Program terminated\n\n";

// The state touched here belongs to the process and the disk, not to the object, so the
// constructor cannot rely on a fresh start and the destructor has to put things back for whichever
// test runs next.
class StartUpTest : public Support::HeadlessDisplayTest {
 protected:
  StartUpTest() {
    // The main window's class is the start's to register.
    UnregisterClassA("QL Wnd Class", nullptr);
    // The screens on the way to the main menu have no pictures of their own.
    Image::LoadBitmapTableFromText("", "start-up");
    // Resets before the texts are loaded, and the loops below repeat the pair in this order. They
    // compare the complete list of boxes for each case, so boxes of the case before must not still
    // be counted.
    Language::Reset();
    Support::LoadStartUpTexts();
    Support::InstallDefaultFiles();
    // With user data left by an earlier test the start would not be a first run, and the default
    // files would not be copied again.
    Support::ForgetUserData();
    Utils::ResetProcessState();
  }
  ~StartUpTest() override {
    // Lifts the limit even when a test stopped before it could do so itself.
    Platform::SetGlobalMemoryLimit(0);
    Support::ForgetUserData();
    // The error_code overload reports a failed removal here instead of throwing; an exception
    // leaving a destructor would end the whole test process.
    std::error_code error;
    fs::remove_all(DefaultFiles(), error);
    Language::Reset();
    // The start chose the install folder; later tests find theirs again.
    Utils::ResetProcessState();
  }

  static std::string DefaultFiles() { return Platform::InstallFolder().path + "/Default Files"; }
  // Takes a path without a leading slash and only joins it; the file need not exist, and several
  // tests ask for paths that must not.
  static std::string User(const std::string& relative) { return Support::UserDataFolder() + "/" + relative; }

  // The texts of the boxes raised since the test began.
  static std::vector<std::string> BoxTexts() {
    // Gives the boxes in the order recorded. Comparing the whole list makes a missing, an extra or
    // a misplaced box fail the test alike.
    std::vector<std::string> texts;
    for (const Language::MessageBoxRequest& box : Language::RaisedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // Tests move this clock by hand between ticks, so pages that wait on time pass without real
  // waiting. As a member it is in place before the constructor body and stays until after the
  // destructor body.
  Platform::ScopedFakeClock clock;
};

// One row of the table below. A row may expect a box and still a successful start, since some
// boxes only warn.
struct FailureCase {
  const char* name;
  // Sets the machine up; may queue the answers of the boxes it expects.
  std::function<void()> arrange;
  // The full texts in order; an empty list means the start must raise no box at all.
  std::vector<std::string> boxes;
  bool started;
};

TEST_F(StartUpTest, EachFailingStepEndsTheStartAfterItsBoxAndTheOthersGoOn) {
  const FailureCase cases[] = {
      {"too little memory, No",
       [] {
         Platform::SetGlobalMemoryLimit(1000);
         Language::PushMessageBoxAnswer(IDNO);
       },
       {"Little memory. Go on?"},
       false},
      {"too little memory, Yes",
       [] {
         // The same limit as in the row above, so the answer alone decides whether the start goes
         // on.
         Platform::SetGlobalMemoryLimit(1000);
         Language::PushMessageBoxAnswer(IDYES);
       },
       {"Little memory. Go on?"},
       true},
      {"no window title", [] { Support::LoadStartUpTexts(false); }, {}, false},
      {"exactly 12 MiB of video memory",
       [] {
         // 12 * 1024 * 1024 = 12582912. This amount is still refused and 12582913 in the next row
         // passes, which pins the limit to "more than 12 MiB" rather than "at least".
         DXWrap::HeadlessDisplay().totalVideoMemory = 12582912;
         Language::PushMessageBoxAnswer(IDOK);
       },
       {"Too little video memory."},
       false},
      {"a byte more", [] { DXWrap::HeadlessDisplay().totalVideoMemory = 12582913; }, {}, true},
      {"no acceleration",
       [] {
         // Unlike too little video memory, this is only told: after OK the start goes on.
         DXWrap::HeadlessDisplay().hardwareAccelerated = false;
         Language::PushMessageBoxAnswer(IDOK);
       },
       {"No hardware acceleration."},
       true},
      {"window class taken",
       [] {
         // A class name can be registered only once per module, so taking it first makes the
         // start's own registration fail. Nothing in the loop gives the name back, only the next
         // fixture's constructor does; a row added after this one would find it still taken.
         WNDCLASSA wc{};
         wc.lpfnWndProc = DefWindowProcA;
         wc.lpszClassName = "QL Wnd Class";
         RegisterClassA(&wc);
       },
       {},
       false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a row may change is put back before arrange runs, not after: the row without a
    // window title, for instance, replaces the texts loaded just above. The program is local to
    // the loop body, so it is gone before the next row begins.
    DXWrap::ResetHeadlessDisplay();
    Language::Reset();
    Support::LoadStartUpTexts();
    c.arrange();
    Support::BootedProgram program;
    EXPECT_EQ(program.started, c.started);
    EXPECT_EQ(BoxTexts(), c.boxes);
    Platform::SetGlobalMemoryLimit(0);
  }
}

TEST_F(StartUpTest, NoInstallFolderIsReportedWithTheGameName) {
  // Declared before the program, so the variable keeps this value until the program has been
  // destroyed.
  Support::ScopedEnv install(Platform::kInstallDirVariable, Support::TestRoot() + "/no-such-install");
  Language::PushMessageBoxAnswer(IDOK);
  Support::BootedProgram program;
  EXPECT_FALSE(program.started);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The game is not installed. Quillon"});
}

// No box for the player; a line on stderr says why, naming the run-time folder the copies share.
TEST_F(StartUpTest, ASecondCopyEndsWithoutABoxWhileAnotherProcessHoldsTheMutexAndSaysWhyOnStderr) {
  // The child creates the mutex, sends 'h' and then blocks until the parent sends 'x' or goes
  // away. If the mutex or the sending fails it returns 1 at once, and the parent's first Receive
  // gets nothing and stops the test.
  Support::ChildProcess holder([](Support::ChildProcess& self) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "Quillon Single Instance Mutex");
    char c = 0;
    if (!mutex || !self.Send('h')) return 1;
    // Held until the test says so (or ends), however long the start takes on
    // a loaded machine: a holder that gave up after a while let it start.
    self.Receive(c, Support::ChildProcess::kUntilTheOtherSideActs);
    return 0;
  });
  // Without waiting for the 'h', the start could run before the child has the mutex and succeed.
  char c = 0;
  ASSERT_TRUE(holder.Receive(c));
  {
    // Capturing ends right after the constructor, so that only the start's own output is searched
    // and later failure messages still reach the real stderr.
    testing::internal::CaptureStderr();
    Support::BootedProgram program;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(program.started);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_NE(said.find("Another copy of the game is already running with the run-time folder " +
                        Platform::RuntimeFolder().path + "; this one ends."),
              std::string::npos)
        << said;
  }
  // The child's handle closes when it exits, so the start below may only come after Wait; it shows
  // that the refusal lasts no longer than the holder.
  holder.Send('x');
  EXPECT_EQ(holder.Wait(), 0);
  Support::BootedProgram alone;
  EXPECT_TRUE(alone.started);
}

TEST_F(StartUpTest, WinMainAnswersZeroForAFailedStart) {
  // The texts without a window title, which the table above shows to fail with no box, so no
  // answer has to be queued.
  Support::LoadStartUpTexts(false);
  char line[] = "";
  EXPECT_EQ(WinMain(Platform::ProgramInstance(), nullptr, line, SW_SHOWNORMAL), 0);
  // Whether this one starts is not checked; it is here for being built and torn down after
  // WinMain.
  Support::BootedProgram cleanup;
}

TEST_F(StartUpTest, AFailedFirstRunLeavesNoUserFolderAndALaterStartCopiesAgain) {
  std::error_code error;
  // Takes away what the fixture installed, so the copy has no source.
  fs::remove_all(DefaultFiles(), error);
  Language::PushMessageBoxAnswer(IDOK);
  {
    Support::BootedProgram program;
    EXPECT_FALSE(program.started);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kUserDataBox) +
                                                   "The default files could not be copied into the user data folder " +
                                                   Support::UserDataFolder() + "."});
  }
  // Neither the folder nor the ".partial" one that the copy is made in may stay. A start does not
  // copy into a folder that is already filled, so a half-filled one would be kept as it is for
  // good.
  EXPECT_FALSE(fs::exists(Support::UserDataFolder()));
  EXPECT_FALSE(fs::exists(Support::UserDataFolder() + ".partial"));
  Support::InstallDefaultFiles();
  Support::BootedProgram program;
  EXPECT_TRUE(program.started);
  EXPECT_TRUE(fs::exists(User("Career/Players/Guest.plr")));
}

// A user data or registry folder that is a file cannot keep a profile or a
// setting: the start fails as the user data set-up does, not into an empty
// profile list that saves nothing.
TEST_F(StartUpTest, AUserDataOrRegistryPathThatIsAFileFailsTheStartWithTheUserDataBox) {
  // One plain file stands where a folder is wanted and serves both cases; only the variable
  // pointing at it changes.
  const std::string blocker = Support::MakeTempFolder("blockers") + "/in the way";
  ASSERT_TRUE(Support::WriteTextFile(blocker, "not a folder"));
  struct Case {
    const char* what;
    const char* variable;
    std::string cause;  // the line the box ends with
  };
  for (const Case& c :
       {Case{"user data", Platform::kUserDirVariable, "The user data folder " + blocker + " is a file, not a folder."},
        Case{"registry", Platform::kRegistryDirVariable,
             "The settings folder " + blocker + " is not a folder this program may write in."}}) {
    SCOPED_TRACE(c.what);
    Language::Reset();
    Support::LoadStartUpTexts();
    Support::ScopedEnv env(c.variable, blocker);
    // Comes after the variable is set, so that settings read from the folder before are not used
    // in its place.
    Platform::DropRegistryCache();
    Language::PushMessageBoxAnswer(IDOK);
    {
      Support::BootedProgram program;
      EXPECT_FALSE(program.started);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{kUserDataBox + c.cause});
    }
    // The start must refuse the file, not delete or overwrite it to make room for a folder.
    EXPECT_EQ(Support::ReadTextFile(blocker), "not a folder");
  }
  Platform::DropRegistryCache();
  char line[] = "";
  // The same failure through WinMain: a start that ends after a box answers 0 too, as the one
  // without a box does.
  Support::ScopedEnv env(Platform::kRegistryDirVariable, blocker);
  Language::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(WinMain(Platform::ProgramInstance(), nullptr, line, SW_SHOWNORMAL), 0);
  Support::BootedProgram cleanup;
}

// A folder path under the parent, that many characters short of the longest path there may be.
std::string ShortOfTheLimit(const std::string& parent, std::size_t room) {
  // The lengths add up to the limit less room: for a parent of 20 characters and room 10 the name
  // gets limit - 31, and 20 + 1 + (limit - 31) = limit - 10. The parent must leave space for the
  // separator and the room, since the unsigned subtraction would otherwise wrap to a huge count.
  return parent + "/" + std::string(Platform::kMaxPathLength - room - parent.size() - 1, 'x');
}

// What the start says of a user data folder the default files' paths pass the limit in: the
// longest of them (the first in byte order of those as long), copied beside it first.
std::string TooLongForItsFiles(const std::string& userData) {
  // Works the expected text out from the default files actually installed, so adding a file to
  // them does not break the test.
  std::string longest;
  const fs::path root = Platform::InstallFolder().path + "/Default Files";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    std::string inside = entry.path().string().substr(root.string().size());
    // Done before the comparison because it changes the byte order: '/' (47) sorts before 'Z'
    // (90), but a backslash (92) sorts after it, so among paths of equal length another one may
    // come first.
    std::replace(inside.begin(), inside.end(), '/', '\\');
    // The iterator's order is unspecified, so ties need a rule of their own. Folders are entries
    // too, and an empty one can be the longest.
    if (inside.size() > longest.size() || (inside.size() == longest.size() && inside < longest)) longest = inside;
  }
  // The suffix adds 8 characters. A folder 10 short of the limit therefore fits by itself, and
  // beside it the copy is 2 short, so an inner path of 3 characters, separator included, already
  // goes over.
  const std::string deepest = userData + ".partial" + longest;
  return "The path of the user data folder is too long for the files it must hold: copying them makes a path of " +
         std::to_string(deepest.size()) + " characters (" + deepest + "), longer than 259.";
}

// The other causes a start-up cannot use the user data folder for, each named in the box.
TEST_F(StartUpTest, AUserDataFolderThatCannotBeUsedIsToldWithItsCause) {
  const std::string folders = Support::MakeTempFolder("causes");
  const std::string readOnly = folders + "/read-only";
  fs::create_directories(readOnly);
  // Written before the permissions change, as the folder takes no new files afterwards.
  Support::WriteTextFile(readOnly + "/kept", "mine");
  chmod(readOnly.c_str(), 0555);
  struct Case {
    const char* what;
    const char* variable;
    std::optional<std::string> value;  // nullopt: unset
    std::string cause;
  } cases[] = {
      {"a path too long", Platform::kUserDirVariable, folders + "/" + std::string(260, 'x'),
       "The path of the user data folder is longer than 259 characters."},
      {"a path too long for its files", Platform::kUserDirVariable, ShortOfTheLimit(folders, 10),
       TooLongForItsFiles(ShortOfTheLimit(folders, 10))},
      {"no home", "HOME", std::nullopt, "There is no user data folder: neither its own variable nor HOME is set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Language::Reset();
    Support::LoadStartUpTexts();
    // Clearing HOME alone would not do: the program's own variable or XDG_DATA_HOME could still
    // name a folder. The optionals let the guards exist only for the row without a value and yet
    // last until the end of the pass, after the program is gone.
    std::optional<Support::ScopedEnv> unsetUser;
    if (!c.value) unsetUser.emplace(Platform::kUserDirVariable, nullptr);
    std::optional<Support::ScopedEnv> unsetXdg;
    if (!c.value) unsetXdg.emplace("XDG_DATA_HOME", nullptr);
    // A null value unsets the variable, as an empty optional in the table asks.
    Support::ScopedEnv env(c.variable, c.value ? c.value->c_str() : nullptr);
    Language::PushMessageBoxAnswer(IDOK);
    Support::BootedProgram program;
    EXPECT_FALSE(program.started);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kUserDataBox + c.cause});
  }
  // Read-only only for a user who is not root, whom permissions do not stop.
  if (geteuid() != 0) {
    Language::Reset();
    Support::LoadStartUpTexts();
    Support::ScopedEnv env(Platform::kUserDirVariable, readOnly.c_str());
    Language::PushMessageBoxAnswer(IDOK);
    Support::BootedProgram program;
    EXPECT_FALSE(program.started);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kUserDataBox + "The user data folder " + readOnly +
                                                   " cannot be written in (it is read-only)."});
  }
  // Deleting a file needs write permission on its folder, so without this an ordinary user could
  // not clear the temporary folder.
  chmod(readOnly.c_str(), 0755);
  EXPECT_EQ(Support::ReadTextFile(readOnly + "/kept"), "mine");
  Support::BootedProgram cleanup;
}

// A save killed mid-write leaves its temporary file beside the file it was
// for; the next start removes them, and nothing that only looks a bit alike.
TEST_F(StartUpTest, TheStartRemovesWhatKilledSavesLeftAndNothingElse) {
  {
    // A complete first run, so that the folders exist and the second start finds user data instead
    // of copying it.
    Support::BootedProgram program;
    ASSERT_TRUE(program.started);
  }
  const std::string registry = Platform::RegistryFolder().path;
  const std::string mark = Platform::kUnfinishedMark;
  // The names have six letters or digits after the mark, in either case and even all digits, and
  // lie at different depths and in the registry folder, so the clean-up has to reach all of these.
  const std::vector<std::string> leftovers = {
      User("Career/Players/Guest.plr" + mark + "Ab12Cd"), User("Career/Players/Guest/sp.dat" + mark + "x9Y8z7"),
      User("Course Notes/Heath.tcn" + mark + "000000"), User("Players/Ann.plr" + mark + "Qw3rTy"),
      registry + "/HKEY_CURRENT_USER.reg" + mark + "Zz99aa"};
  // A player's own copies, whatever their case or digits.
  const std::vector<std::string> kept = {User("notes.backup"),
                                         User("Career/Players/Guest.plr.BACKUP"),
                                         User("Career/Players/Guest/sp.dat.Copy01"),
                                         User("Career/Players/Guest.plr.Ab12Cd"),
                                         User("Career/Players/Guest/sp.dat.backup"),
                                         User("Career/Players/Guest/sp.dat.damaged"),
                                         User("Career/Players/Guest.plr" + mark + "Ab12C"),
                                         User("Career/Players/Guest.plr" + mark + "Ab-2Cd"),
                                         User("Players/Ann.plr.~Qw3rTy"),
                                         User("Players/.hidden.Ab12Cd"),
                                         registry + "/keep.txt"};
  // The closest of the names to keep carry the mark too, but have five characters after it or a
  // hyphen among six. The others lack the mark, so an ending that merely looks random is not
  // enough for removal.
  for (const std::string& file : leftovers) ASSERT_TRUE(Support::WriteTextFile(file, "half"));
  for (const std::string& file : kept) ASSERT_TRUE(Support::WriteTextFile(file, "mine"));
  // Its name fits the pattern completely; only its being a folder spares it.
  fs::create_directories(User("Save/Round.tsg" + mark + "abcdef"));
  Support::BootedProgram again;
  ASSERT_TRUE(again.started);
  for (const std::string& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  for (const std::string& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_directory(User("Save/Round.tsg" + mark + "abcdef"))) << "a folder is no leftover";
  EXPECT_TRUE(fs::exists(User("Career/Players/Guest.plr")));
}

TEST_F(StartUpTest, TheFirstRunCopiesTheDefaultFilesOnceAndChoosesTheDefaultProfile) {
  {
    Support::BootedProgram program;
    ASSERT_TRUE(program.started);
  }
  EXPECT_TRUE(fs::exists(User("Courses/ReadMe.txt")));
  EXPECT_TRUE(fs::is_directory(User("Career/Players/Guest/Save")));
  EXPECT_TRUE(fs::is_directory(User("Career/Players/Guest/Replays")));
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Guest");

  // One copied file is taken away and one new default file added. The second start must bring
  // neither across, which shows that it does not merge the default files into user data that is
  // already there.
  fs::remove(User("Courses/ReadMe.txt"));
  Support::WriteTextFile(DefaultFiles() + "/New.txt", "new");
  Support::BootedProgram again;
  ASSERT_TRUE(again.started);
  EXPECT_FALSE(fs::exists(User("Courses/ReadMe.txt")));
  EXPECT_FALSE(fs::exists(User("New.txt")));
}

TEST_F(StartUpTest, AnEmptyUserFolderMadeBeforeTheFirstRunIsFilled) {
  // An existing but empty folder must not count as the sign of an earlier run.
  fs::create_directories(Support::UserDataFolder());
  Support::BootedProgram program;
  ASSERT_TRUE(program.started);
  EXPECT_TRUE(fs::exists(User("Career/Players/Guest.plr")));
  EXPECT_TRUE(fs::is_directory(User("Career/Players/Guest/Save")));
}

TEST_F(StartUpTest, CareerPlayersOfUpTo32CharactersGetTheirFolders) {
  // The two sides of the limit. The 33-character player does not stop the start; it just gets no
  // folder. The files hold only the word "player", so the folders cannot depend on a readable
  // player inside.
  const std::string name32(32, 'a');
  const std::string name33(33, 'b');
  Support::WriteTextFile(DefaultFiles() + "/Career/Players/" + name32 + ".plr", "player");
  Support::WriteTextFile(DefaultFiles() + "/Career/Players/" + name33 + ".plr", "player");
  Support::BootedProgram program;
  ASSERT_TRUE(program.started);
  EXPECT_TRUE(fs::is_directory(User("Career/Players/" + name32 + "/Save")));
  EXPECT_FALSE(fs::exists(User("Career/Players/" + name33)));
}

TEST_F(StartUpTest, UserCoursesAreRegisteredAndAnUnreadableOneIsLeftOut) {
  fs::create_directories(DefaultFiles() + "/Courses");
  {
    CompositeCourseSettings nameless;
    // Put among the default files, so it reaches the user's courses through the first run's copy
    // and is registered in the same start.
    TBFile file((DefaultFiles() + "/Courses/Plain.tcc").c_str(), "wb");
    ASSERT_TRUE(nameless.Serialize(file, true));
    ASSERT_TRUE(file.Close());
  }
  Support::WriteTextFile(DefaultFiles() + "/Courses/Broken.tcc", "not a course");
  Support::BootedProgram program;
  ASSERT_TRUE(program.started);
  // Each course has a key named after its file without the extension.
  const std::string key = std::string(CCourseManager::kCoursesKey) + "\\";
  // Preset so that an empty name read from the registry can be told from a buffer nobody wrote to.
  char name[64] = "unset";
  char file[MAX_PATH] = {};
  RegEntry plain(HKEY_LOCAL_MACHINE, (key + "Plain").c_str());
  EXPECT_GT(plain.GetValue("Filename", file, sizeof file), 0u);
  EXPECT_NE(std::string(file).find("Plain.tcc"), std::string::npos);
  // The size counts the terminator, so a stored empty name still gives more than 0.
  EXPECT_GT(plain.GetValue("Name", name, sizeof name), 0u);
  EXPECT_STREQ(name, "");
  RegEntry broken(HKEY_LOCAL_MACHINE, (key + "Broken").c_str());
  // The buffer still holds the path of Plain.tcc, so only the returned size says that the value is
  // missing.
  EXPECT_EQ(broken.GetValue("Filename", file, sizeof file), 0u);
}

// The first screen of that class among the root's children, if any.
template <class Screen>
Screen* FindScreen(CAppShell& root) {
  // Looks at direct children only and takes the lowest index. The pointer stays the root's: a tick
  // may close the screen, so look it up again rather than keep it.
  for (int i = 0; i < root.GetChildCount(); ++i)
    if (auto* screen = dynamic_cast<Screen*>(root.GetChildAt(i))) return screen;
  return nullptr;
}

TEST_F(StartUpTest, TheBootedProgramGoesThroughTheIntroToTheMainMenu) {
  for (const char* line : {"", "/NOINTRO"}) {
    SCOPED_TRACE(line);
    Support::BootedProgram program(line);
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(program.Root().inFrontEnd);
    // The legal and title pages take about 10 s (the movies have no texts here).
    for (int tick = 0; tick < 150 && !FindScreen<CMainMenuShell>(program.Root()); ++tick) {
      // Moves time before the tick so the tick sees it. 150 steps of 100 ms allow 15 s, well above
      // what the pages take, and the loop ends as soon as the menu is there.
      clock->Advance(100);
      ASSERT_TRUE(program.Root().Tick());
    }
    EXPECT_NE(FindScreen<CMainMenuShell>(program.Root()), nullptr);
  }
}

// The machine is measured once per start, the same each time; the render defaults are set for it
// when the main menu first shows. A later pass through the main menu, and a later start, find the
// same machine: "Hardware Info" stays as written and the detail the player chose stays his.
TEST_F(StartUpTest, TheRenderDefaultsAreSetForTheMachineOnceAndThePlayersDetailIsKeptAfter) {
  constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
  // Removes what earlier starts recorded, so the first start below has to set the defaults itself.
  // If the key cannot be opened there is nothing to delete.
  for (const char* value : {"Hardware Info", "Settings"}) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRenderKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) continue;
    RegDeleteValueA(key, value);
    RegCloseKey(key);
  }
  // The raw bytes of the value, empty if it is missing. GetValue fills the buffer while the
  // arguments are evaluated, before the string copies from it.
  const auto stored = [] {
    char bytes[32];
    return std::string(bytes, RegEntry(HKEY_CURRENT_USER, kRenderKey).GetValue("Hardware Info", bytes, sizeof bytes));
  };
  // 3 GiB is 3221225472 bytes, too much for a signed int, hence the ull; it still fits the
  // unsigned 32 bits it is compared in below. Declared out here so that both starts meet the same
  // machine.
  const Platform::ScopedMachineFacts machine({3ull << 30, 2400});
  // An ASSERT inside a lambda leaves only the lambda, so the caller runs on after a failure here.
  const auto showMainMenu = [&](Support::BootedProgram& program) {
    for (int tick = 0; tick < 150 && !FindScreen<CMainMenuShell>(program.Root()); ++tick) {
      clock->Advance(100);
      ASSERT_TRUE(program.Root().Tick());
    }
    ASSERT_NE(FindScreen<CMainMenuShell>(program.Root()), nullptr);
    // The root's check, then the governor's.
    for (int tick = 0; tick < 3; ++tick) ASSERT_TRUE(program.Root().Tick());
  };
  std::string recorded;
  {
    Support::BootedProgram program("/NOINTRO");
    ASSERT_TRUE(program.started);
    EXPECT_EQ(CSystemCommand().GetMachineSettings()->AvailableRame(), 3u << 30);
    showMainMenu(program);
    recorded = stored();
    // Also guards the next line, which reads four bytes at offset 4.
    ASSERT_EQ(recorded.size(), 21u);
    EXPECT_EQ(Platform::LoadLE<std::uint32_t>(reinterpret_cast<const BYTE*>(recorded.data()) + 4), 3u << 30);
    // 3 GiB and the display's 256 MB carry level 8.
    CRenderSettings& render = *CSystemCommand().GetRenderSettings();
    EXPECT_EQ(render.SettingsLevel(), 8);
    // The player's own detail, applied and saved as the options screen does.
    render.SettingsLevel(3);
    render.HoleLoadSize(14400);
    ASSERT_TRUE(render.SaveToRegistry());
    ASSERT_TRUE(Support::LeaveMainMenuFor(program, APPSHELL_MAIN_MENU));
    // Lets the old menu go first: showMainMenu does not wait at all if it finds a menu already
    // there.
    for (int tick = 0; tick < 3; ++tick) ASSERT_TRUE(program.Root().Tick());
    showMainMenu(program);
    EXPECT_EQ(stored(), recorded);
    EXPECT_EQ(render.SettingsLevel(), 3);
    EXPECT_EQ(render.HoleLoadSize(), 14400u);
  }
  // The first program was destroyed with its block, so the detail checked below has to come back
  // from what was saved.
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  EXPECT_EQ(CSystemCommand().GetMachineSettings()->AvailableRame(), 3u << 30);
  showMainMenu(program);
  EXPECT_EQ(stored(), recorded);
  const CRenderSettings& render = *CSystemCommand().GetRenderSettings();
  EXPECT_FLOAT_EQ(render.GrassDetail(), 0.5f);  // level 3's
  EXPECT_EQ(render.HoleLoadSize(), 14400u);
}

TEST_F(StartUpTest, AFreshStartOpensTheMainMenuOnTheDefaultProfileWithItsGolferAndNoBox) {
  Support::BootedProgram program("");
  ASSERT_TRUE(program.started);
  CMainMenuShell* menu = nullptr;
  // The assignment in the condition keeps the screen found; after 150 ticks without one it is
  // null, which the assertion below catches.
  for (int tick = 0; tick < 150 && !(menu = FindScreen<CMainMenuShell>(program.Root())); ++tick) {
    clock->Advance(100);
    ASSERT_TRUE(program.Root().Tick());
  }
  ASSERT_NE(menu, nullptr);
  // A few more ticks, so that a popup or box opened just after the menu would be there for the
  // checks for none.
  for (int tick = 0; tick < 3; ++tick) {
    clock->Advance(100);
    ASSERT_TRUE(program.Root().Tick());
  }
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Guest");
  const CPlayer* golfer = PlayerCommand().GetPlayer();
  ASSERT_NE(golfer, nullptr);
  EXPECT_STREQ(golfer->GetName(), "Guest");
  ASSERT_NE(menu->GetViewer(), nullptr);
  EXPECT_TRUE(menu->GetViewer()->IsCharacterAdded());
  EXPECT_TRUE(Support::ChildrenOf<CProfilePopup>(*menu).empty());
  EXPECT_TRUE(Support::ChildrenOf<CMessageBox>(*menu).empty());
  EXPECT_TRUE(Support::ChildrenOf<CMessageBox>(program.Root()).empty());
}

TEST_F(StartUpTest, TheCourseChosenAndAcceptedLeadsThroughThePairingToTheRound) {
  // Installed before the program boots, so that the start finds the course for its catalogue.
  ASSERT_TRUE(Support::InstallBuiltCourse(QUILLON_BUILD_DIR "/Courses", "Gorsebeck"));
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  root.PostCommand(APPSHELL_COURSE_SETTINGS);
  // Gives up silently after 20 ticks, 2 s of fake time, so callers check the condition again
  // themselves.
  auto tickUntil = [&](auto found) {
    for (int tick = 0; tick < 20 && !found(); ++tick) {
      clock->Advance(100);
      ASSERT_TRUE(root.Tick());
    }
  };
  tickUntil([&] { return FindScreen<CourseSettingsShell>(root) != nullptr; });
  CourseSettingsShell* screen = FindScreen<CourseSettingsShell>(root);
  ASSERT_NE(screen, nullptr);

  // The player picks Gorsebeck Heath's row.
  CCourseManager& catalogue = *CGolfKernel::GetKernel()->CourseManager();
  ComboBoxShell* courses = screen->GetCombo(CourseSettingsShell::kCourse);
  const CourseInfoC* heath = catalogue.GetCourseInfo(CGUIDUtils::GUIDFromString(Support::kGorsebeck));
  ASSERT_NE(heath, nullptr);
  // Rows are matched by the catalogue's own entry, by pointer, and not by their text or place. If
  // no row matches nothing is selected, and the check of the current course below fails.
  for (int row = 0; row < courses->GetItemDataCount(); ++row)
    if (catalogue.GetCourseInfo(courses->GetItemData(row)) == heath) courses->SetSelection(row, true);
  // Posted, not called, so it takes effect in a later tick; hence the wait that follows.
  screen->PostCommand(CourseSettingsShell::kCourseCommand);
  tickUntil([&] { return screen->GetCurrentCourse() == heath; });
  ASSERT_EQ(screen->GetCurrentCourse(), heath);

  // The pairing step closes as it starts, and the round's session follows.
  ASSERT_TRUE(screen->OnNext());
  // The settings screen closes during these ticks, so its pointer must not be used from here on.
  // The course entry belongs to the catalogue and is still read below.
  tickUntil([&] { return root.sessionShell != nullptr; });
  EXPECT_NE(root.sessionShell, nullptr);
  EXPECT_EQ(FindScreen<CPairingShell>(root), nullptr);
  EXPECT_EQ(FindScreen<CourseSettingsShell>(root), nullptr);
  EXPECT_EQ(CSystemCommand().GetGameSettings()->CourseGuid(), heath->GetGuid());
  EXPECT_FALSE(root.inFrontEnd);
}

TEST_F(StartUpTest, TheOnlineFrontEndSetsUpAGameFromAnotherProcess) {
  const GUID links = {0x0C0FFEE0, 0x1234, 0x4567, {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}};
  ASSERT_TRUE(Support::InstallCourse("links", "Links", Support::SmallCourse(links, 3)));
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  // Taken after the boot and before the object exists, so the comparison at the end shows whether
  // the object and its connection gave back every lock.
  const LONG locks = AtlModule().GetLockCount();
  CComObject<QLGameInterface>* game = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&game);
  // CreateInstance hands the object over with a reference count of 0, so this reference has to be
  // taken before anyone else can take and drop one.
  game->AddRef();
  {
    // Kept in a block of its own so that the connection is closed before the settings and the lock
    // count are looked at.
    Support::ComScriptRun frontEnd(game,
                                   "root SetUserName \"Ada\"\n"
                                   "settings = root GameSettings\n"
                                   "settings SetCourse \"" +
                                       Utils::FormatGuid(links) +
                                       "\"\n"
                                       "settings SetTypeOfPlay 7\n"
                                       "release settings\n");
    // The connection keeps the object alive for the front end.
    game->Release();
    ASSERT_TRUE(frontEnd.Started());
    // Waits for the front end to end, so the settings are complete when read. The output has a
    // line with the result for each call, and none for the release.
    EXPECT_EQ(frontEnd.Finish(), 0);
    EXPECT_EQ(frontEnd.Output(),
              "SetUserName 0x00000000\nGameSettings 0x00000000 object\nSetCourse 0x00000000\n"
              "SetTypeOfPlay 0x00000000\n");
  }
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  ASSERT_NE(settings, nullptr);
  // The user name set by the front end ends up as the login of the program's own game settings,
  // along with the course and type of play: the object works on the running program, not on a
  // copy.
  EXPECT_STREQ(settings->Login(), "Ada");
  EXPECT_EQ(settings->CourseGuid(), links);
  EXPECT_EQ(settings->TypeOfPlay(), 7);
  EXPECT_EQ(AtlModule().GetLockCount(), locks);
}

}  // namespace
}  // namespace AppTests
