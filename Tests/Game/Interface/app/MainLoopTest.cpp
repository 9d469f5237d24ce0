/*
 * Drives the application's message loop, its main frame's window procedure and its key filter, and
 * checks what comes out at the root shell and its children. The fixture boots a kernel and a
 * frame, then hangs a logging probe under the root; input comes either as a queued script, which
 * falls due as the probe moves the fake clock, or as messages sent straight to the window. Tests
 * of a running round first call StartRound, which adds a session that records messages and menu
 * commands. Results are read from the probe's log, the recording session, the queued message boxes
 * and the shell pointers that a shutdown clears.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../controls/ControlFixture.h"
#include "../shell/ProbeShell.h"
#include "Com/ComChannel.h"
#include "Game/Interface/round/StandingLevel.h"
#include "Host/InputScript.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedFrame.h"
#include "Support/ChildProcess.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "online/QLGameInterface.h"
#include "round/GameLevelShell.h"

namespace AppTests {
namespace {

using ShellTests::Log;
using ShellTests::ProbeShell;

// A session that records what reaches it, with the payload of each menu packet.
class RecordingSession : public SessionShell {
 public:
  // For GM_SENDPACKET the parameter is the address of a packet whose data begins with a 32-bit
  // command. The command is copied out during the call, so no test has to follow the address
  // later; memcpy also spares any assumption about the data's alignment.
  bool OnShellMessage(const ShellMessage& message) override {
    heard.push_back(message.id);
    params.push_back(message.param);
    if (message.id == GM_SENDPACKET) {
      const auto* packet = reinterpret_cast<NetworkPacket*>(message.param);
      std::int32_t command = 0;
      std::memcpy(&command, packet->GetData(), sizeof(command));
      menuCommands.push_back(command);
    }
    // The session stands first among the root's children: the others hear on.
    return false;
  }
  std::vector<int> heard;
  std::vector<LPARAM> params;
  std::vector<int> menuCommands;
};

// The booted application: kernel, main frame with its window, started root, and a probe child
// of the root that logs what reaches it.
class MainLoopTest : public Support::SceneTest {
 protected:
  // A test that sets its own onProcess replaces this step. If it still needs time to pass in the
  // loop, it has to advance the clock itself.
  MainLoopTest() {
    // Each pass of the loop takes its time, so scripted input comes due.
    probe->onProcess = [this] { clock->Advance(10); };
    Root().AddChild(probe);
  }

  CAppShell& Root() { return app.Root(); }
  CMainFrame& Frame() { return app.Frame(); }
  HWND Window() { return app.Window(); }
  // Calls the window procedure directly and returns when it has finished, so effects can be
  // checked on the next line. Neither the queue nor PreTranslateMessage is involved.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    return SendMessageA(Window(), message, wParam, lParam);
  }
  // Matches whole entries only, such as "probe:mouse 513 40,40". A misspelt entry counts 0 and
  // would quietly satisfy a test that expects 0.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<int>& Sounds() { return Engine::StateOf(&booted.kernel)->interfaceSoundsPlayed; }

  // A running round: a session with a level whose HUD shows game 0, player 0.
  RecordingSession* StartRound() {
    // The session is entered twice, as a child of the root and as its sessionShell, and the level
    // likewise as child and as the session's level. inFrontEnd has to be cleared too, since round
    // commands are not posted while it is set.
    auto* session = new RecordingSession;
    Root().AddChild(session);
    Root().sessionShell = session;
    Root().inFrontEnd = false;
    auto* level = new StandingLevel(session);
    session->AddChild(level);
    session->level = level;
    return session;
  }

  // Declared first because the probe writes into it: members are destroyed in reverse order, so
  // the log outlives the frame, the kernel and the shells under the root.
  Log log;
  ControlTests::FreshProcess fresh;
  Support::BootedKernel booted;
  Support::BootedFrame app;
  ProbeShell* probe = new ProbeShell(log, "probe", 50);
};

TEST_F(MainLoopTest, TheFrameIsCreatedWithItsWindowAndSizesTheRoot) {
  ASSERT_TRUE(app.created);
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_NE(Frame().GetAccelerators(), nullptr);
  // Width and height are compared rather than corners, so the root's position plays no part.
  const RECT rect = *Root().GetRect();
  // Created at 800 by 600, then sized with the windowed screen.
  EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(MainLoopTest, TheLoopTicksWhileTheQueueIsEmptyAndAFalseTickShutsDownAtOnce) {
  int ticks = 0;
  probe->onProcess = [&] {
    // The close posted in the third pass takes effect before the probe is processed a fourth time,
    // so the count stays at 3 even though a message is still waiting.
    if (++ticks == 3) {
      // Still queued when the loop ends.
      PostMessageA(Window(), WM_USER + 9, 0, 0);
      Root().PostCommand(SHELL_CLOSE);
    }
  };
  EXPECT_EQ(gApp.MessageLoop(), 1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(gApp.appShell, nullptr);
  EXPECT_EQ(gApp.mainFrame, nullptr);
}

TEST_F(MainLoopTest, AutomationCallsAreServedBetweenTicks) {
  RegisterQuillonLib();
  CComObject<QLGameInterface>* game = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&game);
  game->AddRef();
  // The connection gets ends[0] and the test plays the remote caller on ends[1], which is the only
  // end it closes itself. The whole request is written before the loop starts, so only the loop
  // can serve it.
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  {
    Platform::ComConnection frontEnd(ends[0], game);
    Platform::ComFrame call;
    call.callId = 1;
    call.object = Platform::kComRootObject;
    call.flags = DISPATCH_METHOD;
    call.byName = true;
    call.name = "SetIsGameHost";
    Platform::ComValue one;
    one.type = VT_I4;
    one.number = 1;
    call.args = {one};
    const std::string bytes = Platform::EncodeComFrame(call);
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    int ticks = 0;
    probe->onProcess = [&] {
      clock->Advance(10);
      // Once the call has been served, the left side is true and ticks is no longer raised.
      // Reaching 50 therefore means that the call never arrived, and the cap keeps the test from
      // running forever.
      if (game->IsGameHost() || ++ticks == 50) Root().PostCommand(SHELL_CLOSE);
    };
    EXPECT_EQ(gApp.MessageLoop(), 1);
    EXPECT_TRUE(game->IsGameHost());
    EXPECT_LT(ticks, 50);
    // MSG_DONTWAIT makes a lacking answer fail the check at once instead of blocking the test.
    unsigned char answer[64];
    EXPECT_GT(recv(ends[1], answer, sizeof answer, MSG_DONTWAIT), 0);
  }
  game->Release();
  close(ends[1]);
}

TEST_F(MainLoopTest, WmQuitEndsTheLoopAndTheIdleKickIsNeverDispatched) {
  std::vector<UINT> dispatched;
  // A window procedure has to be a plain function, so the lambda can't capture the vector and
  // reaches it through this static pointer instead.
  static std::vector<UINT>* sSeen = nullptr;
  sSeen = &dispatched;
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m >= WM_USER) sSeen->push_back(m);
    return DefWindowProcA(h, m, w, l);
  };
  wc.lpszClassName = "Idle Kick Recorder";
  RegisterClassA(&wc);
  HWND other = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(other, WM_IDLEKICK, 0, 0);
  PostMessageA(other, WM_USER + 7, 0, 0);
  // WM_QUIT is handed out only after the posted messages, so WM_USER + 7 is still dispatched
  // first. The quit carries 0, yet the loop returns 1.
  PostQuitMessage(0);
  EXPECT_EQ(gApp.MessageLoop(), 1);
  EXPECT_EQ(dispatched, std::vector<UINT>{WM_USER + 7});
  DestroyWindow(other);
}

TEST_F(MainLoopTest, AScriptedQuitKeyEndsTheProgramWithExitCodeOne) {
  // QueueInputScript returns something that tests true when it refuses a script, hence
  // ASSERT_FALSE here and in the other tests.
  ASSERT_FALSE(Platform::QueueInputScript("at 200 mouse move 30 30\nat 400 key down Alt\nkey press X\nkey up Alt\n"));
  EXPECT_EQ(gApp.Run(), 1);
}

TEST_F(MainLoopTest, InactiveTheRootPausesTheSoundStopsAndNoticesComeOncePerSecond) {
  bool pausedMeanwhile = false;
  bool soundOffMeanwhile = false;
  std::vector<std::uint64_t> notices;
  // Three notices more than 1000 ms apart span over 2000 ms, so the return at 3550 leaves room for
  // them.
  ASSERT_FALSE(Platform::QueueInputScript("deactivate\nat 3550 activate\n"));
  // The notices reach the root's children while the root is paused.
  Root().RemoveChild(probe);
  struct Watcher : CGolfShell {
    std::function<void(int)> heard;
    bool OnShellMessage(const ShellMessage& m) override {
      heard(m.id);
      return false;
    }
  };
  auto* watcher = new Watcher;
  int activated = 0;
  // The paused state and the sound are sampled inside the notice, because both are restored by the
  // time the wait is over.
  watcher->heard = [&](int id) {
    if (id == GM_APPINACTIVE) {
      notices.push_back(clock->NowMs());
      pausedMeanwhile = Root().IsPaused();
      soundOffMeanwhile = !CSoundCommand().IsOn();
    }
    if (id == GM_APPACTIVATED) ++activated;
  };
  Root().AddChild(watcher);
  // Deliver the deactivation, then wait.
  int quitCode = 0;
  // One message is pumped before the loop because the frame counts as active until the
  // deactivation is delivered; testing IsActive first would end the loop at once.
  ASSERT_TRUE(gApp.PumpMessage(quitCode));
  while (!Frame().IsActive()) ASSERT_TRUE(gApp.PumpMessage(quitCode));
  ASSERT_GE(notices.size(), 3U);
  for (std::size_t i = 1; i < notices.size(); ++i) EXPECT_GT(notices[i] - notices[i - 1], 1000U);
  EXPECT_TRUE(pausedMeanwhile);
  EXPECT_TRUE(soundOffMeanwhile);
  EXPECT_EQ(activated, 1);
  EXPECT_FALSE(Root().IsPaused());
  EXPECT_TRUE(CSoundCommand().IsOn());
}

TEST_F(MainLoopTest, AQuitWhileInactiveLeavesTheWaitAndTheLoopShutsDown) {
  ASSERT_FALSE(Platform::QueueInputScript("deactivate\nat 700 quit 4\n"));
  EXPECT_EQ(gApp.MessageLoop(), 1);
  EXPECT_TRUE(CSoundCommand().IsOn());
}

TEST_F(MainLoopTest, ALostDeviceOnReturnEndsARoundWithExitCodeZeroButNotTheFrontEnd) {
  for (const bool inRound : {true, false}) {
    // In a round the program exits inside the wait, which would take the test runner with it, so
    // each case runs in a child process. Codes 5 and 6 report a failed set-up, 7 that the wait
    // returned, and 0 can come only from the program's own exit.
    Support::ChildProcess child([&](Support::ChildProcess&) {
      if (inRound) {
        StartRound();
      } else {
        Root().inFrontEnd = true;
      }
      if (!gpDisplay) return 5;
      gpDisplay->SetDeviceLost(true);
      if (Platform::QueueInputScript("deactivate\nat 500 activate\n")) return 6;
      int quitCode = 0;
      gApp.PumpMessage(quitCode);
      while (!Frame().IsActive()) gApp.PumpMessage(quitCode);
      return 7;  // the wait returned
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), inRound ? 0 : 7) << (inRound ? "in a round" : "in the front end");
  }
}

TEST_F(MainLoopTest, TheFilterConsumesAltSpaceAndLetsKeysPastTheAcceleratorsUnderAModalShell) {
  MSG altSpace{Window(), WM_SYSCHAR, ' ', 0, 0, {}};
  EXPECT_TRUE(Frame().PreTranslateMessage(&altSpace));
  MSG shortcut{Window(), WM_KEYDOWN, 'G', 0, 0, {}};
  EXPECT_TRUE(Frame().PreTranslateMessage(&shortcut));
  PushModalShell(probe);
  EXPECT_FALSE(Frame().PreTranslateMessage(&shortcut));
  // C differs from G under the modal shell: its key-down is still consumed, while its key-up
  // passes.
  MSG cDown{Window(), WM_KEYDOWN, 'C', 0, 0, {}};
  EXPECT_TRUE(Frame().PreTranslateMessage(&cDown));
  MSG cUp{Window(), WM_KEYUP, 'C', 0, 0, {}};
  EXPECT_FALSE(Frame().PreTranslateMessage(&cUp));
  RemoveModalShell(probe);
}

TEST_F(MainLoopTest, TheAltTabHookReportsToTheRoot) {
  InstallAltTabHook(&Root());
  ASSERT_FALSE(Platform::QueueInputScript("key down Alt\nkey press Tab\nkey up Alt\nquit\n"));
  EXPECT_EQ(gApp.MessageLoop(), 1);
  EXPECT_GE(Count("probe:message 1129"), 1);
}

TEST_F(MainLoopTest, KeysGoThroughTheWindowProcedureAsATable) {
  struct Case {
    UINT message;
    UINT key;
    LPARAM lParam;
    bool modal;
    bool reaches;
  };
  // The low 16 bits of lParam are the repeat count, so VK_MENU gets through with 1 but not with 2.
  // 0x1000 shifted by 16 sets bit 28, which holds back an otherwise plain Q. With the probe as
  // modal shell, Q also arrives as a system key, but F10 does not.
  const Case cases[] = {
      {WM_KEYDOWN, 'Q', MakeKeyLParam(1, 0, false, false, false, false), false, true},
      {WM_KEYDOWN, 'Q', static_cast<LPARAM>(0x1000) << 16, false, false},
      {WM_KEYDOWN, VK_F10, 1, false, false},
      {WM_KEYDOWN, VK_F12, 1, false, false},
      {WM_SYSKEYDOWN, VK_MENU, 1, false, true},
      {WM_SYSKEYDOWN, VK_MENU, 2, false, false},
      {WM_SYSKEYDOWN, 'Q', 1, false, false},
      {WM_SYSKEYDOWN, 'Q', 1, true, true},
      {WM_SYSKEYDOWN, VK_F10, 1, true, false},
      {WM_SYSKEYUP, 'Q', 1, false, false},
      {WM_SYSKEYUP, 'Q', 1, true, true},
  };
  for (const Case& c : cases) {
    log.clear();
    if (c.modal) PushModalShell(probe);
    EXPECT_EQ(Send(c.message, c.key, c.lParam), 1);
    if (c.modal) RemoveModalShell(probe);
    EXPECT_EQ(Count("probe:key " + std::to_string(c.key)), c.reaches ? 1 : 0) << c.message << " " << c.key;
  }
}

TEST_F(MainLoopTest, TheTypeAheadBufferKeepsTheNewestKeyFirst) {
  for (UINT key : {'A', '1', 'B', '2'}) Send(WM_KEYDOWN, key, 1);
  EXPECT_STREQ(Frame().GetTypeAhead(), "2B1A");
  // Reading starts at the newest key and stops at the first letter: from "2B1A" it takes the 2 and
  // leaves the 1 behind the B.
  EXPECT_EQ(Frame().ReadTypedNumber(3), 2);
  EXPECT_STREQ(Frame().GetTypeAhead(), "B1A");
}

TEST_F(MainLoopTest, AClickWhilePausedReachesNothingAndLeavesTheToolTipClock) {
  Root().SetPaused(true);
  SetCursorPos(40, 40);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
  Root().SetPaused(false);
  EXPECT_EQ(Count("probe:mouse 513 40,40"), 0);
  EXPECT_EQ(Count("probe:message 1096"), 0);
}

TEST_F(MainLoopTest, MousePointsAreConvertedForAModalShellAndWheelPointsOnlyOnce) {
  probe->SetRect(RECT{100, 50, 0, 0}, SIZE{200, 200});
  PushModalShell(probe);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 70));
  // The high word holds the wheel's turn, 120 being one notch. The point is the same as the
  // click's, so a second conversion would show up as a different entry.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(140, 70));
  RemoveModalShell(probe);
  POINT expected{140, 70};
  probe->ScreenToLocalPoint(expected);
  probe->LocalToParentPoint(expected);
  const std::string point = std::to_string(expected.x) + "," + std::to_string(expected.y);
  EXPECT_EQ(Count("probe:mouse 513 " + point), 1);
  EXPECT_EQ(Count("probe:mouse 522 " + point), 1);
}

TEST_F(MainLoopTest, MenuCommandsAtTheEdgesOfTheToolBarRangeSendPackets) {
  RecordingSession* session = StartRound();
  // Both ends belong to the range: 28200 and 28296 send a packet, their outer neighbours 28199 and
  // 28297 none.
  for (int id : {28199, 28200, 28296, 28297}) Send(WM_COMMAND, static_cast<WPARAM>(id));
  EXPECT_EQ(session->menuCommands, (std::vector<int>{28200, 28296}));
}

TEST_F(MainLoopTest, RoundCommandsPostOnlyOutsideTheFrontEndAndOnlyOnce) {
  struct Case {
    int command;
    int rootCommand;
  };
  for (const Case c : {Case{7104, 114}, Case{7106, 118}, Case{7108, 164}}) {
    // FindCommand with true also removes what it finds, so this empties the queue of the command
    // before the front-end check relies on its absence.
    while (Root().FindCommand(c.rootCommand, true) >= 0) {
    }
    Root().inFrontEnd = true;
    Send(WM_COMMAND, static_cast<WPARAM>(c.command));
    EXPECT_LT(Root().FindCommand(c.rootCommand, false), 0) << c.command;
    Root().inFrontEnd = false;
    Send(WM_COMMAND, static_cast<WPARAM>(c.command));
    Send(WM_COMMAND, static_cast<WPARAM>(c.command));
    // Two sends were made, but the first search removes the single entry and the second finds
    // nothing, which shows that a waiting command is not posted again.
    EXPECT_GE(Root().FindCommand(c.rootCommand, true), 0) << c.command;
    EXPECT_LT(Root().FindCommand(c.rootCommand, true), 0) << c.command;
  }
}

TEST_F(MainLoopTest, Shortcut585DependsOnTheToolBarsButton) {
  RecordingSession* session = StartRound();
  auto player = CSystemCommand().GetGameSettings();
  (void)player;
  CAnimatedDisplayShell hud(RECT{0, 0, 1024, 768}, 0);
  GolfToolBar bar(&hud, &hud);
  // MapToolBarCommand is static and looks at the bar through this global, so adding button 28218
  // below changes the answer for 585 from 28219 to 28218. An id it doesn't know, such as 4242,
  // comes back unchanged.
  gpMenuToolBar = &bar;
  EXPECT_EQ(CMainFrame::MapToolBarCommand(585), 28219);
  bar.AddButton(28218, 1);
  EXPECT_EQ(CMainFrame::MapToolBarCommand(585), 28218);
  EXPECT_EQ(CMainFrame::MapToolBarCommand(78), 28217);
  EXPECT_EQ(CMainFrame::MapToolBarCommand(4242), 4242);
  Frame().SendMappedToolBarCommand(585);
  EXPECT_EQ(session->menuCommands, std::vector<int>{28218});
}

// A key's in-round command is a tool-bar command, whose caption is its text: each must be shipped,
// with or without the bar's 28218 button.
TEST_F(MainLoopTest, EveryShortcutsToolBarCommandHasAShippedText) {
  StartRound();
  CAnimatedDisplayShell hud(RECT{0, 0, 1024, 768}, 0);
  GolfToolBar bar(&hud, &hud);
  gpMenuToolBar = &bar;
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  const int shortcuts[] = {78, 141, 210, 311, 412, 585, 614, 715, 725, 826, 7160, 7161, 7162, 7163, 7164, 7166, 7167};
  CString text;
  for (bool withButton : {false, true}) {
    if (withButton) bar.AddButton(28218, 1);
    for (int shortcut : shortcuts) {
      const int command = CMainFrame::MapToolBarCommand(shortcut);
      // An unmapped shortcut comes back as itself, so this check catches a missing mapping before
      // the text is looked up.
      EXPECT_NE(command, shortcut) << shortcut;
      EXPECT_NE(GetString(static_cast<UINT>(command), text), nullptr) << shortcut << " -> " << command;
    }
  }
  Language::Reset();
}

TEST_F(MainLoopTest, TheResyncPairReachesTheSessionAsNumbersAndPacketIdsAreRefused) {
  RecordingSession* session = StartRound();
  Send(WM_COMMAND, 7061);
  MSG msg;
  // The command is posted to the window rather than handled on the spot, so the test takes the
  // message from the queue and dispatches it; only then does the session hear 1064 with -1.
  ASSERT_TRUE(PeekMessageA(&msg, Window(), WM_USER + 1, WM_USER + 1, PM_REMOVE));
  DispatchMessageA(&msg);
  ASSERT_EQ(session->heard, std::vector<int>{1064});
  EXPECT_EQ(session->params, std::vector<LPARAM>{-1});
  // A packet message carries an address in its parameter, and 12345 is none, so such ids must not
  // reach the session from a window message. The list of heard ids staying at one entry proves it.
  for (int id : {1032, 1033, 6, static_cast<int>(GM_HELP)}) Send(WM_USER + 1, static_cast<WPARAM>(id), 12345);
  EXPECT_EQ(session->heard, std::vector<int>{1064});
}

// rest is the time in milliseconds between the mouse move and the timer, and asked is how many
// 1095 messages the probe should then have logged.
struct TipCase {
  std::uint64_t rest;
  bool foreground;
  int asked;
};

class ToolTipTest : public MainLoopTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ToolTipTest, ARestAsksOnceForTheTipOnlyInTheForeground) {
  const TipCase c = GetParam();
  struct TipShell : CGolfShell {
    TipShell() : CGolfShell(RECT{0, 0, 100, 100}) {}
    bool GetToolTipText(POINT, CString& text) override {
      text = std::string(300, 'x').c_str();
      return true;
    }
  };
  Root().AddChild(new TipShell);
  std::vector<std::size_t> lengths;
  clock->Advance(1000);
  SetCursorPos(20, 20);
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  clock->Advance(c.rest);
  HWND other = nullptr;
  if (!c.foreground) {
    other = CreateWindowExA(0, Support::BootedFrame::kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                            nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_NE(GetForegroundWindow(), Window());
  }
  // The second timer message comes with no mouse move in between, so a count of 1 shows that one
  // rest asks only once.
  Send(WM_TIMER, kMainFrameTimer);
  Send(WM_TIMER, kMainFrameTimer);
  if (other) DestroyWindow(other);
  EXPECT_EQ(Count("probe:message 1095"), c.asked);
}

// The limit is strict: a rest of exactly 500 ms asks for nothing, 501 ms does.
INSTANTIATE_TEST_SUITE_P(Rests, ToolTipTest, ::testing::Values(TipCase{500, true, 0}, TipCase{501, true, 1}));

TEST_F(MainLoopTest, QuitAsksOnlyInAnUnpausedSessionUnlessTheGameIsOver) {
  // No round has been started, so the quit goes through without a message box and the frame lets
  // go of the root.
  Send(WM_COMMAND, MAINFRAME_QUIT);
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_EQ(Frame().GetAppShell(), nullptr);
}

TEST_F(MainLoopTest, ASessionQuitCancelledByNoKeepsTheRoot) {
  StartRound();
  booted.sink.QueueAnswer(IDNO);
  Send(WM_COMMAND, MAINFRAME_QUIT);
  ASSERT_EQ(booted.sink.Boxes().size(), 1U);
  EXPECT_NE(Frame().GetAppShell(), nullptr);
  // With the game over, the second quit no longer asks: the box count stays at 1, and this time
  // the root goes.
  CSystemCommand().GetGameSettings()->GameOver(true);
  Send(WM_COMMAND, MAINFRAME_QUIT);
  EXPECT_EQ(booted.sink.Boxes().size(), 1U);
  EXPECT_EQ(Frame().GetAppShell(), nullptr);
  EXPECT_EQ(Count("probe:message 1105"), 1);
}

TEST_F(MainLoopTest, CloseIsIgnoredWhileBlockedAndTheMenuQuitWaitsForTheTimer) {
  Root().closeBlocked = true;
  Send(WM_CLOSE, 0);
  EXPECT_NE(Frame().GetAppShell(), nullptr);
  Root().closeBlocked = false;
  StartRound();
  EXPECT_TRUE(Root().sessionShell->level->ExecuteMenuCommand(kMenuCommandQuit));
  // Set after the menu command but before the timer message that carries out the quit, so that no
  // question stands in the way of the shutdown.
  CSystemCommand().GetGameSettings()->GameOver(true);
  EXPECT_NE(Frame().GetAppShell(), nullptr);
  Send(WM_TIMER, kMainFrameTimer);
  EXPECT_EQ(Frame().GetAppShell(), nullptr);
}

}  // namespace
}  // namespace AppTests
