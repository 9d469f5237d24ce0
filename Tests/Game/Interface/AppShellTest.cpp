/*
 * Drives a started root shell through its life: ticking and pausing, acting on messages and
 * relaying them, forgetting children that leave, and ending behind a closing picture. The fixture
 * puts the root on a window under a main frame and hangs a logging probe below it. A test then
 * posts commands or messages, calls Tick, OnShellMessage or End, and reads the queues, the probe's
 * log, the settings and the clock. Time comes from a fake clock and input from a script, so a wait
 * can be measured to the millisecond. Registry values and process-wide state outlast a root, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppShell.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "SessionShell.h"
#include "Support/BootedFrame.h"
#include "Support/TestFolders.h"
#include "Win32/Registry.h"
#include "Win32/Windowing.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "controls/ControlFixture.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/TextureCacheC.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "presentation/RenderSettingsShell.h"
#include "scene/frames/Profiler.h"
#include "shell/AnimationShell.h"
#include "shell/ShellRegistry.h"

namespace AppTests {
namespace {

using ShellTests::Log;
using ShellTests::ProbeShell;

// A session that records what the root relays to it, and the type of each packet it was handed.
class RecordingSession : public SessionShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    heard.push_back(message.id);
    // The parameter is a packet pointer only under this id, so the cast must stay behind the
    // check. The type is noted here because the packet is gone once SendToSession returns.
    if (message.id == GM_SENDPACKET) packetTypes.push_back(reinterpret_cast<NetworkPacket*>(message.param)->GetType());
    return takes;
  }
  std::vector<int> heard;
  std::vector<DWORD> packetTypes;
  // The answer OnShellMessage gives, which SendToSession is expected to pass back to its caller.
  bool takes = true;
};

// A packet that tells when it is deleted.
class TrackedPacket : public NetworkPacket {
 public:
  explicit TrackedPacket(bool* deleted) : NetworkPacket(PACKET_MENU_COMMAND, 65, 4, nullptr), mDeleted(deleted) {}
  ~TrackedPacket() override { *mDeleted = true; }

 private:
  // Not owned. It points at a local of the test, which has to outlive the packet.
  bool* mDeleted;
};

// The EndingBMP value under this key holds the path of the picture End shows, so the key must be
// the one the root reads.
constexpr const char* kProgramKey = "Software\\Halvane\\Brackenfall";

// The started root of a booted kernel under a main frame with its window, a probe child that
// logs what reaches it, a fake clock and a headless display.
class AppShellTest : public Support::SceneTest {
 protected:
  AppShellTest() {
    // The process state, the profiler and the texture cache are shared between roots, so whatever
    // an earlier test left in them is dropped before this root starts.
    CAppShell::ResetProcessState();
    Profiler::ResetInstance();
    DeleteTextureCache();
    window = Support::StartRootOnWindow(frame, root, "Root Test Window");
    root.AddChild(probe);
  }
  ~AppShellTest() override {
    // A picture path left in the registry would make End wait for input in later tests that expect
    // no picture.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProgramKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "EndingBMP");
      RegCloseKey(key);
    }
    DeleteTextureCache();
    CAppShell::ResetProcessState();
  }

  CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
  Animator* TheAnimator() { return CAnimationCommand().GetAnimator(); }
  static void SetEndingPicture(const std::string& value) {
    // The extra byte stores the terminating zero that REG_SZ text should carry: a value of 300
    // characters is written as 301 bytes.
    CreateRegEntry(HKEY_LOCAL_MACHINE, kProgramKey)
        .SetValue("EndingBMP", value.c_str(), static_cast<DWORD>(value.size() + 1), REG_SZ);
  }
  // A picture file; answers its program path.
  static std::string PictureFile(const std::string& contents) {
    const std::string host = Support::MakeTempFolder("ending") + "/Closing.bmp";
    // EXPECT rather than ASSERT, since Google Test's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(Support::WriteTextFile(host, contents));
    return Platform::ProgramPath(host);
  }
  // A real closing picture (its name need not say PNG); answers its program path.
  static std::string ClosingPicture() {
    // The empty file only reserves the path; the next line overwrites it with a real 64 by 48
    // picture.
    const std::string path = PictureFile("");
    EXPECT_EQ(Image::WritePictureFile(path.c_str(), Image::Picture(64, 48, 0xFF204060u)), ERROR_SUCCESS);
    return path;
  }
  static bool QuitPosted() {
    MSG msg;
    // PM_NOREMOVE leaves the quit in the queue, so a test that goes on to end the root again must
    // remove it first.
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && msg.message == WM_QUIT;
  }
  std::uint64_t Now() { return clock->NowMs(); }

  Log log;
  ControlTests::FreshProcess fresh;
  // Declaration order counts: the kernel is up before the frame, and the frame exists before the
  // root takes its address. Destruction runs the other way round.
  Support::BootedKernel booted;
  HWND window = nullptr;
  CMainFrame frame;
  CAppShell root{&frame};
  // Belongs to the root once the constructor has added it, so it must not be used after the root
  // has dropped its children.
  ProbeShell* probe = new ProbeShell(log, "probe", 50);
};

TEST_F(AppShellTest, TheStartAddsTheAnimatingLayerAndTheRenderGovernor) {
  ASSERT_NE(root.animationShell, nullptr);
  ASSERT_NE(root.renderSettingsShell, nullptr);
  EXPECT_EQ(root.animationShell->GetParent(), &root);
  EXPECT_EQ(root.renderSettingsShell->GetParent(), &root);
  EXPECT_EQ(root.animationShell->PeekCommand(), ANIMATIONSHELL_ANIMATING);
  // Its command 101 does nothing yet and the governor stays.
  root.renderSettingsShell->PostCommand(101);
  EXPECT_TRUE(root.Tick());
  EXPECT_NE(root.renderSettingsShell, nullptr);
}

TEST_F(AppShellTest, PausesNestAndCommandsPostedMeanwhileRunInOrderAfterwards) {
  // Pauses are counted. Two of them need two resumes: after the first the root and the animator
  // are still paused, after the second both run.
  root.SetPaused(true);
  root.SetPaused(true);
  EXPECT_TRUE(TheAnimator()->IsPaused());
  root.PostCommand(150);
  root.PostCommand(151);
  log.clear();
  EXPECT_TRUE(root.Tick());
  EXPECT_TRUE(log.empty());  // no child runs
  // Commands posted during a pause stay queued. Once running, each tick takes one, so 150 becomes
  // the state on the first tick and 151 on the second.
  EXPECT_EQ(root.PeekCommand(), 150);

  root.SetPaused(false);
  EXPECT_TRUE(root.IsPaused());
  EXPECT_TRUE(TheAnimator()->IsPaused());
  EXPECT_TRUE(root.Tick());
  EXPECT_TRUE(log.empty());

  root.SetPaused(false);
  EXPECT_FALSE(TheAnimator()->IsPaused());
  EXPECT_TRUE(root.Tick());
  EXPECT_EQ(root.GetState(), 150);
  EXPECT_TRUE(root.Tick());
  EXPECT_EQ(root.GetState(), 151);
  EXPECT_EQ(log, (Log{"probe:tick 0", "probe:tick 0"}));

  // A resume without a pause leaves the root running.
  root.SetPaused(false);
  EXPECT_FALSE(root.IsPaused());
  // Shows that the surplus resume was not counted. Had the count dropped to -1, this pause would
  // only bring it back to 0 and the animator would keep running.
  root.SetPaused(true);
  EXPECT_TRUE(TheAnimator()->IsPaused());
}

TEST_F(AppShellTest, AClosePostedToAPausedRootEndsItAtTheNextTick) {
  root.SetPaused(true);
  EXPECT_TRUE(root.Tick());
  root.PostCommand(SHELL_CLOSE);
  // Tick answers false once the root has ended. Unlike the ordinary commands of the test above, a
  // close is not held back by the pause.
  EXPECT_FALSE(root.Tick());
}

TEST_F(AppShellTest, EveryRunningTickIsAFrameOfTheProfiler) {
  for (int i = 0; i < 3; ++i) {
    clock->Advance(20);
    root.Tick();
  }
  // A paused tick must not mark a frame. Three running ticks mark three times and so complete two
  // frames; a fourth mark would make the count 3.
  root.SetPaused(true);
  clock->Advance(20);
  root.Tick();
  EXPECT_EQ(Profiler::GetInstance().GetFrameCount(), 2);      // the first mark only begins a frame
  EXPECT_FLOAT_EQ(Profiler::GetInstance().GetHigh(), 50.0f);  // 20 ms frames
}

TEST_F(AppShellTest, TheRootActsOnItsOwnMessagesAndEveryMessageGoesOnToTheChildren) {
  auto player = [](const char* name, bool remote) {
    auto* group = new AIGroup(name);
    group->SetRemote(remote);
    return new PlayerReference(group);
  };
  auto selectedNames = [this] {
    std::vector<std::string> names;
    const PlayerRefArray* selected = Settings()->GetSelectedPlayers();
    for (int i = 0; i < selected->GetSize(); ++i) names.push_back((*selected->GetAt(i))->GetName());
    return names;
  };
  // PopCommand answers 0 when nothing is left, which ends the loop; reading a queue this way also
  // empties it.
  auto queue = [](CShell* shell) {
    std::vector<int> commands;
    while (int command = shell->PopCommand()) commands.push_back(command);
    return commands;
  };
  const struct {
    const char* what;
    int id;
    LPARAM param;
    std::function<void()> arrange;
    std::function<void()> check;
  } cases[] = {
      {"remote players leave the selected list", GM_NETGAMECREATED, 0,
       [&] {
         // The remote players sit at positions 1 and 3, in the middle and at the end. Ann and Lee
         // must remain, in their old order.
         const std::pair<const char*, bool> players[] = {{"Ann", false}, {"Rob", true}, {"Lee", false}, {"Ray", true}};
         for (auto [name, remote] : players) Settings()->GetSelectedPlayers()->Add(player(name, remote));
       },
       [&] {
         EXPECT_EQ(selectedNames(), (std::vector<std::string>{"Ann", "Lee"}));
         EXPECT_EQ(queue(&root), (std::vector<int>{APPSHELL_GOLFER_SETUP}));
       }},
      {"course settings done in a local game", GM_COURSESETTINGSDONE, 0, [] {},
       [&] { EXPECT_EQ(queue(&root), (std::vector<int>{APPSHELL_PAIRING})); }},
      {"course settings done in a remote game", GM_COURSESETTINGSDONE, 0, [&] { Settings()->GameType(PLAYGOLF_LAN); },
       [&] { EXPECT_TRUE(queue(&root).empty()); }},
      {"a round start keeps the animation going", GM_ROUNDSTARTED, 0,
       [&] {
         // The start left ANIMATIONSHELL_ANIMATING in this queue, which would otherwise turn up in
         // the result.
         root.animationShell->ClearCommands();
         // 101 stands at the front, in the middle and at the end. All three must go, while 55 and
         // 66 keep their order.
         for (int command : {101, 55, 101, 66, 101}) root.animationShell->PostCommand(command);
       },
       [&] {
         EXPECT_EQ(queue(root.animationShell), (std::vector<int>{55, 66}));
       }},
      {"automation play restores the window", GM_AUTOMATIONPLAY, 0, [&] { ShowWindow(window, SW_MINIMIZE); },
       [&] { EXPECT_FALSE(IsIconic(window)); }},
      {"closing blocked", GM_BLOCKCLOSE, 1, [] {}, [&] { EXPECT_TRUE(root.closeBlocked); }},
      {"closing allowed again", GM_BLOCKCLOSE, 0, [&] { root.closeBlocked = true; },
       [&] { EXPECT_FALSE(root.closeBlocked); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the LAN game and any commands of an earlier row, so the rows do not depend on each
    // other.
    Settings()->GameType(PLAYGOLF_LOCAL);
    root.ClearCommands();
    c.arrange();
    log.clear();
    // The root has acted, yet the answer is false because the probe declined the message. The last
    // check of the test, with a probe that accepts, gets true.
    EXPECT_FALSE(root.OnShellMessage(ShellMessage{0, c.id, 0, c.param}));
    c.check();
    EXPECT_EQ(log, (Log{"probe:message " + std::to_string(c.id)}));
  }
  probe->takesMessages = true;
  EXPECT_TRUE(root.OnShellMessage(ShellMessage{0, GM_BLOCKCLOSE, 0, 0}));
}

TEST_F(AppShellTest, TheSessionGetsNumbersAndHandedOverPackets) {
  auto* session = new RecordingSession;
  root.sessionShell = session;
  root.AddChild(session);

  EXPECT_TRUE(root.SendToSession(1049, 7));
  EXPECT_TRUE(root.SendToSession(1064, -1, true));
  session->takes = false;
  EXPECT_FALSE(root.SendToSession(1059, 0));
  // A number is never taken for a packet.
  for (int id : {static_cast<int>(GM_SENDPACKET), 1033, 57, 4}) EXPECT_FALSE(root.SendToSession(id, 0x1234));
  // None of the refused ids arrived. Passing GM_SENDPACKET on with 0x1234 would have made the
  // session treat that number as a packet's address.
  EXPECT_EQ(session->heard, (std::vector<int>{1049, 1064, 1059}));

  bool deleted = false;
  session->takes = true;
  EXPECT_TRUE(root.SendToSession(GM_SENDPACKET, std::make_unique<TrackedPacket>(&deleted)));
  // The packet lives only as long as the call, so a session has to take what it needs while
  // handling the message.
  EXPECT_TRUE(deleted);
  EXPECT_EQ(session->packetTypes, (std::vector<DWORD>{PACKET_MENU_COMMAND}));
  deleted = false;
  EXPECT_FALSE(root.SendToSession(1049, std::make_unique<TrackedPacket>(&deleted)));  // not a packet message
  EXPECT_TRUE(deleted);
  // Three numbers and one packet; the packet sent under 1049 was deleted without being relayed.
  EXPECT_EQ(session->heard.size(), 4u);

  // Without a session: answered false, the packet deleted all the same.
  root.RemoveChild(session);
  EXPECT_EQ(root.sessionShell, nullptr);
  deleted = false;
  EXPECT_FALSE(root.SendToSession(GM_SENDPACKET, std::make_unique<TrackedPacket>(&deleted)));
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(root.SendToSession(1049, 0));
}

TEST_F(AppShellTest, TheRootForgetsEachChildItKeepsWhenThatChildLeaves) {
  auto* session = new RecordingSession;
  root.sessionShell = session;
  root.AddChild(session);
  session->flag = 1;
  // Emptying a session also resets its level and flag, so neither refers to contents that have
  // gone.
  session->RemoveAllChildren();
  EXPECT_EQ(session->level, nullptr);
  EXPECT_EQ(session->flag, 0);
  EXPECT_EQ(session->OnQuit(), APPSHELL_ROUND_OVER);

  // A session that closes itself is deleted by the tick.
  session->PostCommand(SHELL_CLOSE);
  // Only the session closes. The root goes on, hence true, and its pointer is cleared so that
  // later sends fail cleanly.
  EXPECT_TRUE(root.Tick());
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_FALSE(root.SendToSession(1049, 0));

  root.preCacheShell = new ImagePreCacheShell;
  root.AddChild(root.preCacheShell);
  // Detaching gives the layer up without deleting it, so the test takes ownership here. The root
  // must clear its pointer in this case too.
  std::unique_ptr<CShell> layer(root.animationShell);
  EXPECT_EQ(root.DetachChild(layer.get()), 0);
  EXPECT_EQ(root.animationShell, nullptr);
  root.RemoveAllChildren();
  EXPECT_EQ(root.preCacheShell, nullptr);
  EXPECT_EQ(root.renderSettingsShell, nullptr);
  EXPECT_EQ(root.RemoveChild(root.preCacheShell), 0);  // nothing left to reach
}

TEST_F(AppShellTest, QuittingWaitsOnceForAKeyOrAClickWhileTheClosingPictureIsUp) {
  const std::string path = ClosingPicture();
  SetEndingPicture(path);
  // A key typed before the quit does not end the wait, nor does a move.
  ASSERT_FALSE(Platform::QueueInputScript("key press A\nat 500 mouse move 100 100\nat 900 mouse click left 10 10\n"));
  const std::uint64_t start = Now();

  EXPECT_EQ(root.End(), -1);
  // Script times count from the moment of queueing. Key A is due at once, before End begins, and
  // the move at 500 is passed over, so the click at 900 ends the wait.
  EXPECT_EQ(Now(), start + 900);
  EXPECT_EQ(DrawnPictures(),
            (std::vector<std::string>{DXWrap::TextureCache::PictureFileName(path.c_str()).GetString()}));
  // The picture is only 64 wide but is drawn out to the right edge of the full screen.
  EXPECT_EQ(LastDraws().back().area.right, gpDisplay->FullScreenRect().right);
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_EQ(root.animationShell, nullptr);
  EXPECT_EQ(frame.GetAppShell(), nullptr);
  EXPECT_TRUE(QuitPosted());

  // The window's destruction ends the root again: no second wait.
  MSG msg;
  // Takes the first quit away before the second End.
  PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  ASSERT_FALSE(Platform::QueueInputScript("at 1000 key press B\n"));
  // An unchanged count proves that the picture is not shown a second time. Key B is there so that
  // a mistaken wait would end at 1000 and fail the clock check.
  const unsigned presents = gpRenderer->PresentCount();
  EXPECT_EQ(root.End(), -1);
  EXPECT_EQ(Now(), start + 900);
  EXPECT_EQ(gpRenderer->PresentCount(), presents);
}

TEST_F(AppShellTest, AQuitArrivingDuringTheWaitEndsItAndStillReachesTheMainLoop) {
  SetEndingPicture(ClosingPicture());
  ASSERT_FALSE(Platform::QueueInputScript("at 300 mouse move 5 5\nat 400 quit 3\nat 500 key press B\n"));
  const std::uint64_t start = Now();
  frame.SetWindow(nullptr);  // no window left to post a quit of its own
  root.End();
  EXPECT_EQ(Now(), start + 400);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The code 3 comes from the scripted quit at 400, so the wait has handed on the very quit that
  // ended it.
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(AppShellTest, WithoutAPictureToShowQuittingDoesNotWait) {
  const std::string missing = Platform::ProgramPath(Support::MakeTempFolder("none") + "/Missing.bmp");
  // The row without a value has to run first: the later rows write EndingBMP, and it is not
  // removed between rows.
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"no value", [] {}},
      {"a missing file", [&] { SetEndingPicture(missing); }},
      {"an empty file", [] { SetEndingPicture(PictureFile("")); }},
      {"a file that is no picture", [] { SetEndingPicture(PictureFile("a picture")); }},
      {"a path longer than the buffer", [] { SetEndingPicture(std::string(300, 'x')); }},
      {"a value that is no text",
       [] {
         // Three bytes without a terminating zero, stored as binary: a reader that ignored the
         // value's type could run past their end.
         const BYTE bytes[] = {'a', 'b', 'c'};
         CreateRegEntry(HKEY_LOCAL_MACHINE, kProgramKey).SetValue("EndingBMP", bytes, sizeof bytes, REG_BINARY);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // A root that has already waited does not wait again, so without this reset a row could pass
    // for that reason alone. End also dropped the children and the frame's pointer, which is why
    // both are set up again.
    CAppShell::ResetProcessState();
    root.Start();
    frame.SetAppShell(&root);
    // A way out: if End did wait, this key would release it and the clock check would fail instead
    // of the test hanging.
    ASSERT_FALSE(Platform::QueueInputScript("at 1000 key press B\n"));
    const std::uint64_t start = Now();
    EXPECT_EQ(root.End(), -1);
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(frame.GetAppShell(), nullptr);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  }
}

TEST_F(AppShellTest, QuittingClearsTheReplayState) {
  // Sets values that differ from the cleared ones, where -1 means no replay player, so that the
  // checks cannot pass on defaults.
  Settings()->SetReplayPlayerID(3);
  Settings()->SetReplayRunning(true);
  Settings()->SetIsLoadedReplay(true);
  root.End();
  EXPECT_EQ(Settings()->GetReplayPlayerID(), -1);
  EXPECT_FALSE(Settings()->IsReplayRunning());
  EXPECT_FALSE(Settings()->IsLoadedReplay());
}

TEST_F(AppShellTest, CapturingTheFocusEnablesTheMainWindowAndFocusesIt) {
  EnableWindow(window, FALSE);
  // The argument decides only about enabling. The focus moves in both cases, even while the window
  // is disabled.
  root.CaptureFocus(false);
  EXPECT_FALSE(IsWindowEnabled(window));
  EXPECT_EQ(GetFocus(), window);
  root.CaptureFocus(true);
  EXPECT_TRUE(IsWindowEnabled(window));
}

// The toolkit's root operations no screen uses yet.
TEST_F(AppShellTest, ClosingEveryModalShellClosesThoseTheTreeRunsAndReleasesTheRest) {
  ProbeShell stray(log, "stray", 10);  // outside the tree: nothing ticks it
  // The stray goes in first and so lies beneath the other two, which means the call must work
  // through the whole stack to reach it.
  PushModalShell(&stray);
  bool firstGone = false, secondGone = false;
  auto* first = new ProbeShell(log, "first", 10);
  auto* second = new ProbeShell(log, "second", 10);
  first->deleted = &firstGone;
  second->deleted = &secondGone;
  for (ProbeShell* shell : {first, second}) {
    root.AddChild(shell);
    PushModalShell(shell);
  }
  root.CloseAllModalShells();
  EXPECT_EQ(GetTopModalShell(), nullptr);
  // The test itself never ticks, so both shells must have been closed and deleted within the call.
  EXPECT_TRUE(firstGone);
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(stray.FindCommand(SHELL_CLOSE, false), 0);  // told, and no longer capturing the input
  EXPECT_EQ(probe->GetParent(), &root);                 // a shell that is not modal stays
  root.CloseAllModalShells();                           // nothing to close
}

TEST_F(AppShellTest, ResettingTheSessionKeepsItsShellAndEmptiesItsContents) {
  auto* session = new RecordingSession;
  root.sessionShell = session;
  root.AddChild(session);
  bool levelGone = false;
  auto* level = new ProbeShell(log, "level", 10);
  level->deleted = &levelGone;
  session->AddChild(level);
  // One request makes the cache non-empty, so the count of 0 at the end shows that it was really
  // replaced.
  GetTextureCache()->GetTexture(1030, nullptr, 0);
  ASSERT_EQ(GetTextureCache()->GetRequestCount(), 1);

  root.ResetSessionContents();
  EXPECT_TRUE(levelGone);
  EXPECT_EQ(root.sessionShell, session);
  EXPECT_EQ(session->GetParent(), &root);
  EXPECT_EQ(session->GetChildCount(), 0);
  EXPECT_EQ(GetTextureCache()->GetRequestCount(), 0);  // a fresh cache
}

TEST_F(AppShellTest, MarkingTheFrontEndSetsOnlyTheFlag) {
  // Cleared by hand so that the check below depends on MarkInFrontEnd alone.
  root.inFrontEnd = false;
  const GUID game = Settings()->GameGUID();
  root.MarkInFrontEnd();
  EXPECT_TRUE(root.inFrontEnd);
  const GUID after = Settings()->GameGUID();
  EXPECT_EQ(std::memcmp(&after, &game, sizeof game), 0);  // no fresh game, as entering makes
  root.PostMainMenu();
  // FindCommand answers 0 when the command is waiting, here the one PostMainMenu has just queued.
  EXPECT_EQ(root.FindCommand(APPSHELL_MAIN_MENU, true), 0);
}

}  // namespace
}  // namespace AppTests
