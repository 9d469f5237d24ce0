// The online play screen with the stand-in online front end registered as
// the host component: a program of its own that records the host calls and
// drives the game object from its script.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../RootFixture.h"
#include "Com/ComChannel.h"
#include "Com/ComServer.h"
#include "Support/ComScriptRun.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "Win32/Registry.h"
#include "Win32/Windowing.h"
#include "app/MainFrame.h"
#include "model/settings/GameSettings.h"
#include "online/OnlinePlayShell.h"
#include "online/QuillonLib.h"

namespace {

constexpr const char* kNetworkKey = OnlinePlayShell::kNetworkKey;

void SetText(const char* key, const char* name, const std::string& text) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, key, &handle), static_cast<LONG>(ERROR_SUCCESS));
  // The byte count takes in the terminating null, so "6.0" is stored as four bytes.
  RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(handle);
}

// Answers false both when the key is absent and when the value is, which is how a test sees that
// the screen wrote nothing. Callers preset the mark to 1, so a stored 0 can't be mistaken for the
// starting value.
bool ReadMark(DWORD& mark) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kNetworkKey, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  DWORD size = sizeof mark;
  const LONG read = RegQueryValueExA(handle, "VUSKReg", nullptr, nullptr, reinterpret_cast<BYTE*>(&mark), &size);
  RegCloseKey(handle);
  return read == ERROR_SUCCESS;
}

void DeleteKey(const char* key) { RegDeleteKeyA(HKEY_LOCAL_MACHINE, key); }

// The browser entry as registering a front end writes it, with another version.
void SetBrowserVersion(const char* version) {
  SetText((std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530)).c_str(),
          Language::TextOrMark(27531).c_str(), version);
}

// Runs the screen under a test root while the front end runs as a separate program. A test
// registers a script, calls Open, then drives passes with RunUntil or RunToClose and looks at the
// boxes, exit code and record file. The fixture holds just the latest screen, so a test that opens
// several resets closed before each Open and removes each screen before the next.
class OnlinePlayTest : public RootFixture<CAppShell> {
 protected:
  OnlinePlayTest() : RootFixture("Online Play Test") {
    RegisterQuillonLib();
    RegisterMainFrameAccelerators();
    frame.LoadAccelerators();
    Platform::ComChannelSettings settings;
    // Bounds the wait for a front end that doesn't answer a call; the silent case below lowers it
    // further.
    settings.callTimeoutMs = 3000;
    Platform::ConfigureComChannels(settings);
  }
  ~OnlinePlayTest() override {
    // Removes a screen that a test left open. Tests that removed theirs leave closed true, so it
    // isn't removed a second time.
    if (screen && !closed) root.RemoveChild(screen);
    // Must come before the count of running servers below: an auxiliary component outlives its
    // screen and would still be counted.
    OnlinePlayShell::ReleaseAuxiliaryComponents();
    Platform::UnregisterComServer(CLSID_QLFrontEndHost);
    Platform::UnregisterComServer(CLSID_QLFrontEndAuxA);
    DeleteKey((std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530)).c_str());
    DeleteKey(kNetworkKey);
    // Channel settings outlive the fixture, so the defaults go back for whichever test runs next.
    Platform::ConfigureComChannels(Platform::ComChannelSettings{});
    EXPECT_EQ(Platform::ComServersRunning(), 0);
  }

  // Registers the stand-in front end on the script; answers its record file.
  std::string RegisterFrontEndScript(const std::string& script) {
    const std::string record = Support::RegisterScriptServer(CLSID_QLFrontEndHost, script);
    SetBrowserVersion("6.0");
    return record;
  }

  void Open() {
    screen = new OnlinePlayShell;
    root.AddChild(screen);
    screen->Start();
  }
  // Ticks the screen, serving the front end's calls, until it closes or the
  // condition holds (real time: the front end is another program).
  void RunUntil(const std::function<bool()>& done, int limitMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // Running into the deadline ends the loop without a failure, so callers must check closed or
    // their own condition afterwards.
    while (!closed && !done() && std::chrono::steady_clock::now() < deadline) {
      // The front end's calls come in here, ahead of Process, so a Play or Quit can take effect in
      // the same pass.
      Platform::ServeComConnections(2);
      // As the parent ticks a child.
      screen->PopCommand();
      // A false answer means the screen has finished. Setting closed ends the loop, so a finished
      // screen isn't ticked again.
      if (!screen->Process()) closed = true;
    }
  }
  void RunToClose() {
    // The condition never holds, so the loop ends by closing or at the time limit, and the
    // assertion tells the two apart.
    RunUntil([] { return false; });
    ASSERT_TRUE(closed);
  }
  std::vector<std::pair<DWORD, DWORD>> Boxes() const {
    std::vector<std::pair<DWORD, DWORD>> boxes;
    for (const Support::RaisedBox& box : booted.sink.Boxes()) boxes.emplace_back(box.textId, box.captionId);
    return boxes;
  }
  // The record line expected for the OpenPage call. The window handle is narrowed to a signed
  // 32-bit number and written in decimal, so it may come out negative.
  std::string PageLine() const {
    char install[MAX_PATH];
    GetInstallDir(install, sizeof install);
    return "OpenPage \"QLFEB\" \"" + std::string(install) + "\\vusk\\QL\\main\\vuskMain.html\" " +
           std::to_string(static_cast<LONG>(reinterpret_cast<std::intptr_t>(window))) + " 0 0 800 600";
  }

  OnlinePlayShell* screen = nullptr;
  bool closed = false;
};

// Each version here reads as less than 6; "5.99x", for instance, gives 5.99. The check comes
// before any launch, so the count of started servers must not move.
TEST_F(OnlinePlayTest, APageViewerOlderThanSixOrNoneSendsThePlayerBack) {
  for (const char* version : {"", "5.5", "5.99x", "nan", "-7.0", "none"}) {
    SCOPED_TRACE(version);
    booted.sink.Clear();
    closed = false;
    // "none" stands for no registry entry at all: nothing is written, and the round before has
    // deleted its key.
    if (std::string(version) != "none") SetBrowserVersion(version);
    const int started = Platform::ComServersStarted();
    Open();
    EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_START_ANIMATION}));
    RunToClose();
    EXPECT_EQ(Boxes(), (std::vector<std::pair<DWORD, DWORD>>{{27532, 27533}}));
    EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
    EXPECT_EQ(Platform::ComServersStarted(), started);
    root.RemoveChild(screen);
    DeleteKey((std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530)).c_str());
  }
  closed = true;
  // A screen that fails the version check must not have written its mark; the Play test below
  // finds it as 0 right after Open.
  DWORD mark = 1;
  EXPECT_FALSE(ReadMark(mark));
}

// Reading stops at the first character that can't continue a plain decimal: "11 build 3" gives 11
// and "0x10" gives 0. Infinity and a leading plus sign also give 0.
TEST_F(OnlinePlayTest, ThePageViewerVersionIsItsLeadingDecimalNumber) {
  for (const auto& [text, version] : {std::pair<const char*, double>{"6.0", 6.0},
                                      {"11 build 3", 11.0},
                                      {"5.5", 5.5},
                                      {"", 0.0},
                                      {"inf", 0.0},
                                      {"0x10", 0.0},
                                      {"+7", 0.0}}) {
    SetBrowserVersion(text);
    EXPECT_DOUBLE_EQ(OnlinePlayShell::ReadBrowserVersion(), version) << text;
  }
  closed = true;
}

TEST_F(OnlinePlayTest, PlayOpensThePageThenStartsAnInternetGame) {
  const std::string record = RegisterFrontEndScript("root Play\n");
  Settings().GameType(PLAYGOLF_LOCAL);
  Open();
  DWORD mark = 1;
  ASSERT_TRUE(ReadMark(mark));
  EXPECT_EQ(mark, 0u);
  // The blocked close shows that the page is up. Until the screen closes, the accelerators are off
  // and the animation is stopped; both come back afterwards.
  RunUntil([&] { return root.closeBlocked; });
  EXPECT_TRUE(root.closeBlocked);
  EXPECT_EQ(frame.GetAccelerators(), nullptr);
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_STOP_ANIMATION}));
  RunToClose();
  // The script's own line may land before or after the host calls that follow it.
  std::string calls = Support::ReadTextFile(record);
  const std::size_t play = calls.find("Play 0x00000000\n");
  ASSERT_NE(play, std::string::npos) << calls;
  // The Play line is 16 characters with its newline. Cutting it out leaves the host calls, whose
  // order is fixed and can be compared whole.
  calls.erase(play, 16);
  EXPECT_EQ(calls, "Attach object\n" + PageLine() + "\nClosePage \"QLFEB\"\nShutdown\n");
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_INTERNET);
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_CREATE_SESSION);
  EXPECT_FALSE(root.closeBlocked);
  EXPECT_NE(frame.GetAccelerators(), nullptr);
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_START_ANIMATION}));
  EXPECT_EQ(Platform::ComServersRunning(), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(OnlinePlayTest, QuitOrAFrontEndThatGoesAwayReturnsToTheMainMenu) {
  for (const char* script : {"root Quit\n", "exit\n"}) {
    SCOPED_TRACE(script);
    closed = false;
    const std::string record = RegisterFrontEndScript(script);
    Open();
    RunToClose();
    EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
    EXPECT_FALSE(root.closeBlocked);
    EXPECT_NE(frame.GetAccelerators(), nullptr);
    EXPECT_EQ(Platform::ComServersRunning(), 0);
    // Searching backwards from position 0 can match only at the start, so this checks the record's
    // beginning and leaves the rest open, as the two endings may differ.
    EXPECT_EQ(Support::ReadTextFile(record).rfind("Attach object\n" + PageLine(), 0), 0u);
    EXPECT_TRUE(Boxes().empty());
    root.RemoveChild(screen);
  }
  closed = true;
}

TEST_F(OnlinePlayTest, AFrontEndThatCannotStartGivesTheLaunchError) {
  for (const char* script : {"<unregistered>", "refuse Attach\n", "refuse OpenPage\n", "silent\n"}) {
    SCOPED_TRACE(script);
    booted.sink.Clear();
    closed = false;
    // Only the viewer version is written, so the launch fails on the missing class itself. This
    // case has to come first, because the later rounds register that class.
    if (std::string(script) == "<unregistered>") {
      SetBrowserVersion("6.0");
    } else {
      RegisterFrontEndScript(script);
    }
    if (std::string(script) == "silent\n") {
      Platform::ComChannelSettings settings;
      // Lets the unanswered call fail well inside RunToClose's ten seconds. As the last case, it
      // doesn't shorten the timeout for the others.
      settings.callTimeoutMs = 200;
      Platform::ConfigureComChannels(settings);
    }
    Open();
    RunToClose();
    EXPECT_EQ(Boxes(), (std::vector<std::pair<DWORD, DWORD>>{{27538, 27537}}));
    EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
    EXPECT_FALSE(root.closeBlocked);
    EXPECT_NE(frame.GetAccelerators(), nullptr);
    EXPECT_EQ(Platform::ComServersRunning(), 0);
    root.RemoveChild(screen);
  }
  closed = true;
}

TEST_F(OnlinePlayTest, AuxiliaryComponentsAreCreatedOncePerProcess) {
  RegisterFrontEndScript("root Quit\n");
  Support::RegisterScriptServer(CLSID_QLFrontEndAuxA, "");
  // Hands back the same object as the requested interface, with a reference added for the caller.
  Platform::RegisterComInterface(IID_IQLFrontEndAuxA, [](IDispatch* root) -> IUnknown* {
    root->AddRef();
    return root;
  });
  // The first screen starts the front end and the auxiliary component, which makes 2. The second
  // finds the auxiliary still running and starts just a front end, which makes 1.
  for (int expected : {2, 1}) {
    closed = false;
    const int started = Platform::ComServersStarted();
    Open();
    RunToClose();
    EXPECT_EQ(Platform::ComServersStarted() - started, expected);
    root.RemoveChild(screen);
  }
  closed = true;
  // The auxiliary component runs on until the end of the process.
  EXPECT_EQ(Platform::ComServersRunning(), 1);
  OnlinePlayShell::ReleaseAuxiliaryComponents();
}

TEST_F(OnlinePlayTest, AltTabMinimisesTheWindow) {
  // With an empty script the front end neither plays nor quits, so the page stays open until the
  // test sends the quit message itself.
  RegisterFrontEndScript("");
  Open();
  RunUntil([&] { return root.closeBlocked; });
  ASSERT_TRUE(root.closeBlocked);
  root.OnShellMessage(ShellMessage{0, GM_ALTTAB, 0, 0});
  EXPECT_TRUE(IsIconic(window));
  root.OnShellMessage(ShellMessage{0, GM_AUTOMATIONQUIT, 0, 0});
  RunToClose();
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
}

TEST_F(OnlinePlayTest, ThePagePathStaysInsideTheInstallFolder) {
  char install[MAX_PATH];
  GetInstallDir(install, sizeof install);
  const std::string base = std::string(install) + "\\";
  const std::string fallback = base + OnlinePlayShell::kDefaultPagePath;
  EXPECT_EQ(OnlinePlayShell::PagePath(), fallback);
  struct Case {
    std::string value;
    std::string path;
  };
  // Accepted values are relative and get the install folder put in front. A leading slash or
  // backslash, a drive, or a ".." part gives the default page, as does an empty value. The last
  // two cases mark the length limit: 127 characters pass and 128 don't.
  const Case cases[] = {
      {"pages\\start.html", base + "pages\\start.html"},
      {"\\etc\\start.html", fallback},
      {"/etc/start.html", fallback},
      {"C:\\start.html", fallback},
      {"pages\\..\\..\\start.html", fallback},
      {"..", fallback},
      {"", fallback},
      {std::string(127, 'a'), base + std::string(127, 'a')},
      {std::string(128, 'a'), fallback},
  };
  for (const Case& c : cases) {
    SetText(kNetworkKey, "vuskURL", c.value);
    EXPECT_EQ(OnlinePlayShell::PagePath(), c.path) << c.value;
  }
  HKEY handle = nullptr;
  RegCreateKeyA(HKEY_LOCAL_MACHINE, kNetworkKey, &handle);
  // A value of the wrong type: its four bytes carry no terminating null and must not be taken as a
  // path.
  const DWORD number = 0x41414141;
  RegSetValueExA(handle, "vuskURL", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(handle);
  EXPECT_EQ(OnlinePlayShell::PagePath(), fallback);
  closed = true;
}

}  // namespace
