/*
 * Tests the message queue from posting to the window procedure: order, filters, quitting, hooks,
 * timers, waits and the making of character messages. Messages are posted, fetched with
 * PeekMessageA or GetMessageA, and in some tests dispatched to the fixture's logging procedure,
 * whose log is then compared. Under a fake clock a wait moves the time to the next timer instead
 * of sleeping, so times can be checked exactly. The hook and timer procedures get no pointer to
 * the test, so they record into globals, which a test must clear before it relies on them.
 */
#include <thread>

#include "Host/Backend.h"
#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

class MessageQueueTest : public HostFixture {};

TEST_F(MessageQueueTest, PostedMessagesReachTheWindowProcedureInOrder) {
  HWND hwnd = MakeMainWindow();
  ASSERT_NE(hwnd, nullptr);
  // Making a window can itself produce messages; they are pumped and the log is cleared, so that
  // the log holds only what this test sends.
  PumpWaiting();
  Log().clear();
  for (UINT i = 0; i < 5; ++i) ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 1, i, 100 + i));
  ASSERT_TRUE(PostMessageA(hwnd, WM_COMMAND, 7, 0));
  // A sent message goes straight to the procedure, ahead of everything queued.
  SendMessageA(hwnd, WM_USER + 2, 42, 0);
  PostQuitMessage(0);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  // GetMessageA answers 0 for WM_QUIT, which ends the loop, but still fills in msg.
  EXPECT_EQ(msg.message, WM_QUIT);

  // One sent message, five numbered ones and WM_COMMAND; WM_QUIT ended the loop before it could be
  // dispatched.
  ASSERT_EQ(Log().size(), 7u);
  EXPECT_EQ(Log()[0].message, WM_USER + 2u);
  for (UINT i = 0; i < 5; ++i) {
    EXPECT_EQ(Log()[1 + i].message, WM_USER + 1);
    EXPECT_EQ(Log()[1 + i].wParam, i);
    EXPECT_EQ(Log()[1 + i].lParam, static_cast<LPARAM>(100 + i));
  }
  EXPECT_EQ(Log()[6].message, WM_COMMAND);
}

TEST_F(MessageQueueTest, PostingToAMissingWindowFails) {
  HWND hwnd = MakeMainWindow();
  ASSERT_TRUE(DestroyWindow(hwnd));
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessageA(hwnd, WM_USER, 0, 0), 0);
  // A thread message (no window) is fine, and the copy in the queue carries integers only.
  EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 5, 1, 2));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, WM_USER + 5u);
  // With no window there is no procedure to call, so the answer is 0.
  EXPECT_EQ(DispatchMessageA(&msg), 0);
}

// The program's input flush: keyboard 256-264, then mouse 512-521; the wheel (522) stays.
struct RangeCase {
  // Both ends of the range are included, and 0 with 0 means no filter at all.
  UINT min;
  UINT max;
  std::vector<UINT> removed;
  std::vector<UINT> left;
};

class PeekRangeTest : public HostFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PeekRangeTest, RemovesExactlyTheRange) {
  const RangeCase& c = GetParam();
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  // The ids sit on the ends of each range, inside it and just outside it, so a range that is off
  // by one at either end shows up. WM_TIMER is simply posted here; no timer is running.
  const std::vector<UINT> posted = {255, 256, 260, 264, 265, WM_TIMER, 511, 512, 515, 521, 522, 1025};
  for (UINT id : posted) PostMessageA(hwnd, id, 0, 0);

  std::vector<UINT> removed;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, c.min, c.max, PM_REMOVE)) removed.push_back(msg.message);
  // Compared as a sequence: the messages must come out in the order they were posted, and those
  // left behind must keep theirs.
  EXPECT_EQ(removed, c.removed);

  std::vector<UINT> left;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) left.push_back(msg.message);
  EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PeekRangeTest,
    ::testing::Values(
        RangeCase{WM_KEYFIRST, WM_KEYLAST, {256, 260, 264}, {255, 265, WM_TIMER, 511, 512, 515, 521, 522, 1025}},
        RangeCase{WM_MOUSEFIRST, WM_MOUSELAST, {512, 515, 521}, {255, 256, 260, 264, 265, WM_TIMER, 511, 522, 1025}},
        RangeCase{WM_MOUSEWHEEL, WM_MOUSEWHEEL, {522}, {255, 256, 260, 264, 265, WM_TIMER, 511, 512, 515, 521, 1025}},
        RangeCase{0, 0, {255, 256, 260, 264, 265, WM_TIMER, 511, 512, 515, 521, 522, 1025}, {}}));

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessageAndFiltersByWindow) {
  HWND a = MakeMainWindow();
  HWND b = MakeMainWindow();
  PumpWaiting();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  // The filter passes over the older message for a, which stays in the queue and is fetched below.
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, QuitEndsGetMessageAfterWhatWasPostedBefore) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  PostMessageA(hwnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER);
  // WM_QUIT comes whatever the filter asks for.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  // The quit is delivered once; after GetMessageA took it the queue is empty.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

// ---- Hooks

std::vector<std::pair<UINT, WPARAM>> gHookSeen;
// RecordingHook hands this to CallNextHookEx, so a test sets it when it installs that hook.
HHOOK gFirstHook = nullptr;
// The order in which the hooks ran: 1 for RecordingHook, 2 for RewritingHook.
std::vector<int> gHookOrder;

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam) {
  EXPECT_EQ(code, HC_ACTION);
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // For this kind of hook lParam points to the message, and wParam says whether the call removes
  // it (PM_REMOVE) or only looks (PM_NOREMOVE).
  gHookSeen.emplace_back(msg->message, wParam);
  gHookOrder.push_back(1);
  return CallNextHookEx(gFirstHook, code, wParam, lParam);
}

LRESULT CALLBACK RewritingHook(int code, WPARAM wParam, LPARAM lParam) {
  gHookOrder.push_back(2);
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  // The change is made in the message that lParam points to, so the caller of GetMessageA receives
  // 99 instead of the 1 that was posted.
  if (msg->message == WM_USER + 7) msg->wParam = 99;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MessageQueueTest, GetMessageHookSeesEveryRetrievedMessage) {
  Platform::ScopedFakeClock clock;
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  gHookSeen.clear();
  gHookOrder.clear();
  gFirstHook = SetWindowsHookExA(WH_GETMESSAGE, RecordingHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(gFirstHook, nullptr);

  SetTimer(hwnd, 1, 100, nullptr);
  PostMessageA(hwnd, WM_USER, 0, 0);
  PostMessageA(nullptr, WM_USER + 1, 0, 0);
  MSG msg;
  // Looking without removing runs the hook as well, and the same message is seen again when it is
  // removed. That is why four messages give five entries below.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // waits for the timer
  PostQuitMessage(0);
  ASSERT_FALSE(GetMessageA(&msg, nullptr, 0, 0));

  const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_USER, PM_NOREMOVE},
                                                         {WM_USER, PM_REMOVE},
                                                         {WM_USER + 1, PM_REMOVE},
                                                         {WM_TIMER, PM_REMOVE},
                                                         {WM_QUIT, PM_REMOVE}};
  EXPECT_EQ(gHookSeen, expected);

  // The newest hook runs first and may change the message; the chain goes on to the older one.
  HHOOK second = SetWindowsHookExA(WH_GETMESSAGE, RewritingHook, nullptr, GetCurrentThreadId());
  gHookOrder.clear();
  PostMessageA(hwnd, WM_USER + 7, 1, 0);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 99u);
  EXPECT_EQ(gHookOrder, (std::vector<int>{2, 1}));

  ASSERT_TRUE(UnhookWindowsHookEx(second));
  ASSERT_TRUE(UnhookWindowsHookEx(gFirstHook));
  // A hook can be removed once; its handle is no longer valid afterwards.
  EXPECT_FALSE(UnhookWindowsHookEx(gFirstHook));
  gHookSeen.clear();
  PostMessageA(hwnd, WM_USER, 0, 0);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_TRUE(gHookSeen.empty());
  EXPECT_EQ(SetWindowsHookExA(2 /* WH_KEYBOARD */, RecordingHook, nullptr, 0), nullptr);
}

// ---- Timers

TEST_F(MessageQueueTest, TimerFiresAtItsPeriodOnTheFakeClock) {
  Platform::ScopedFakeClock clock(1000);
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  ASSERT_EQ(SetTimer(hwnd, 1, 100, nullptr), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  // Each wait moves the clock straight to the next due time, counted from the start at 1000. The
  // message carries that same time.
  for (DWORD expected : {1100u, 1200u, 1300u}) {
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.time, expected);
    EXPECT_EQ(GetTickCount(), expected);
  }
  // Missed periods give one message, and the beat is kept.
  clock->Advance(450);  // 1750
  // From 1300 to 1750 the times 1400, 1500, 1600 and 1700 went by, yet one message comes. The next
  // is due at 1800, on the old beat, and not at 1850, a full period after this one.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.time, 1800u);

  ASSERT_TRUE(KillTimer(hwnd, 1));
  EXPECT_FALSE(KillTimer(hwnd, 1));
  clock->Advance(1000);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

int gTimerProcCalls = 0;
void CALLBACK CountingTimerProc(HWND, UINT message, UINT_PTR, DWORD) {
  EXPECT_EQ(message, WM_TIMER);
  ++gTimerProcCalls;
}

TEST_F(MessageQueueTest, TimersWithoutWindowGetTheirOwnIdsAndProcedures) {
  Platform::ScopedFakeClock clock;
  gTimerProcCalls = 0;
  // Without a window the id passed in is not used; the call hands out a new one, which must differ
  // between timers.
  const UINT_PTR a = SetTimer(nullptr, 0, 50, CountingTimerProc);
  const UINT_PTR b = SetTimer(nullptr, 0, 50, nullptr);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  clock->Advance(50);
  MSG msg;
  int timers = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_EQ(msg.message, WM_TIMER);
    ++timers;
    // Dispatching calls the timer's own procedure if it has one. Two messages therefore give one
    // call, as the second timer has neither procedure nor window.
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(timers, 2);
  EXPECT_EQ(gTimerProcCalls, 1);
  // A window timer dies with its window.
  HWND hwnd = MakeMainWindow();
  SetTimer(hwnd, 5, 10, nullptr);
  DestroyWindow(hwnd);
  // The timer is already gone, so there is nothing left to stop.
  EXPECT_FALSE(KillTimer(hwnd, 5));
}

TEST_F(MessageQueueTest, RealClockWaitSleepsUntilTheTimerOrAPostFromAnotherThread) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  // Read before the timer is set: a busy machine may pause between the two.
  const DWORD start = GetTickCount();
  SetTimer(hwnd, 1, 10, nullptr);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  // One less than the period, to allow for the rounding of the tick count.
  EXPECT_GE(GetTickCount() - start, 9u);
  // With the timer stopped, only the post from the other thread can end the next wait.
  KillTimer(hwnd, 1);

  // The delay makes it likely that the main thread is already waiting, so the post has to wake it.
  // If the post comes first, the message is found in the queue and the test still holds.
  std::thread poster([hwnd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PostMessageA(hwnd, WM_USER + 3, 0, 0);
  });
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  // A std::thread destroyed while still joinable ends the program, so it is joined before the test
  // can return.
  poster.join();
  EXPECT_EQ(msg.message, WM_USER + 3u);
}

// ---- Waits that cannot end

// A main window with the program's 100 ms timer on a fake clock, and a wait limit of 1000 ms.
class WaitLimitTest : public HostFixture {
 protected:
  void SetUp() override {
    // The base class resets the host, so the failure handler and the clock are set up after it.
    HostFixture::SetUp();
    ThrowOnHostFailure();
    mClock = std::make_unique<Platform::ScopedFakeClock>();
  }
  void TearDown() override {
    // The host is reset while the fake clock is still in place; the clock goes last, in the
    // reverse order of SetUp.
    HostFixture::TearDown();
    mClock.reset();
  }
  HWND StartWithTimer() {
    Platform::SetIdleWaitLimit(1000);
    HWND hwnd = MakeMainWindow();
    PumpWaiting();
    SetTimer(hwnd, 1, 100, nullptr);
    return hwnd;
  }
  std::unique_ptr<Platform::ScopedFakeClock> mClock;
};

TEST_F(WaitLimitTest, WaitWithOnlyTimersFailsAfterTheLimit) {
  StartWithTimer();
  int timers = 0;
  const std::string reason = PumpUntilWaitFails(&timers);
  // The timer fires at 100, 200 and so on up to 1000, which makes ten messages; the wait after
  // that has reached the limit and fails with the clock still at 1000.
  EXPECT_EQ(timers, 10);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_NE(reason.find("only timers firing"), std::string::npos) << reason;
}

TEST_F(WaitLimitTest, OtherMessagesStartTheCountAnew) {
  HWND hwnd = StartWithTimer();
  MSG msg;
  // Of the 30 messages three are the posted ones and 27 come from the timer, so the clock gets to
  // 2700 ms. That is far past the limit of 1000, which would have ended the wait if timers alone
  // had kept it going.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    // Every 900 ms something else arrives, as scripted input would.
    if (i % 9 == 8) PostMessageA(hwnd, WM_USER, 0, 0);
  }
  EXPECT_GE(GetTickCount(), 2500u);
}

TEST_F(WaitLimitTest, WaitWithNothingThatCanArriveFailsAtOnce) {
  MakeMainWindow();
  PumpWaiting();
  // There is no timer and no scripted input, so no message could ever come. The wait fails at once
  // instead of using up a limit, and the clock stays at 0.
  const std::string reason = PumpUntilWaitFails();
  EXPECT_NE(reason.find("wait for ever"), std::string::npos) << reason;
  EXPECT_EQ(GetTickCount(), 0u);
}

TEST(WaitLimitDeathTest, DefaultFailureWritesTheReasonAndAborts) {
  // In this style the child process runs the test from its start instead of carrying on from a
  // fork, which matters where other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Platform::ResetHostState();
        Platform::ScopedFakeClock clock;
        Platform::SetIdleWaitLimit(500);
        SetTimer(nullptr, 0, 100, nullptr);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
      },
      "only timers firing");
}

// ---- TranslateMessage

struct TranslateCase {
  UINT message;
  int vk;
  bool shift;
  bool control;
  UINT charMessage;  // 0: none
  // The wParam expected of the character message; it has no meaning when charMessage is 0.
  int character;
};

class TranslateTest : public HostFixture, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(TranslateTest, KeyDownTypesTheCharacterOfTheKeyState) {
  const TranslateCase& c = GetParam();
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  auto& input = Platform::Host::TheBackend().input;
  // The modifiers are set in the thread's key state, because the key message itself does not carry
  // them. Both the general key and its left-hand one are set, as a real press would do.
  input.ApplyToThread({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), c.shift});
  input.ApplyToThread({static_cast<BYTE>(VK_CONTROL), static_cast<BYTE>(VK_LCONTROL), c.control});
  // The same scan code serves all the cases, so the character must follow from the virtual key and
  // the modifiers.
  const LPARAM lParam = MakeKeyLParam(1, 0x1E, false, c.message == WM_SYSKEYDOWN, false, false);
  MSG key{hwnd, c.message, static_cast<WPARAM>(c.vk), lParam, 0, {}};
  // The answer is TRUE for key messages even when no character results, as with F5, Shift alone or
  // a key going up.
  EXPECT_TRUE(TranslateMessage(&key));
  MSG msg;
  if (c.charMessage == 0) {
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    return;
  }
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, c.charMessage);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(c.character));
  EXPECT_EQ(msg.lParam, lParam);
  EXPECT_EQ(msg.hwnd, hwnd);
}

// Control with a letter gives the letter's place in the alphabet, so C gives 3. Return gives 13,
// and a system key gives WM_SYSCHAR instead of WM_CHAR.
INSTANTIATE_TEST_SUITE_P(Keys, TranslateTest,
                         ::testing::Values(TranslateCase{WM_KEYDOWN, 'A', false, false, WM_CHAR, 'a'},
                                           TranslateCase{WM_KEYDOWN, 'A', true, false, WM_CHAR, 'A'},
                                           TranslateCase{WM_KEYDOWN, '1', true, false, WM_CHAR, '!'},
                                           TranslateCase{WM_KEYDOWN, VK_OEM_2, false, false, WM_CHAR, '/'},
                                           TranslateCase{WM_KEYDOWN, VK_RETURN, false, false, WM_CHAR, 13},
                                           TranslateCase{WM_KEYDOWN, 'C', false, true, WM_CHAR, 3},
                                           TranslateCase{WM_SYSKEYDOWN, 'X', false, false, WM_SYSCHAR, 'x'},
                                           TranslateCase{WM_KEYDOWN, VK_F5, false, false, 0, 0},
                                           TranslateCase{WM_KEYDOWN, VK_SHIFT, true, false, 0, 0},
                                           TranslateCase{WM_KEYUP, 'A', false, false, 0, 0}));

TEST_F(MessageQueueTest, TranslateAnswersFalseForOtherMessages) {
  // The wParam would be a valid key, so it is the message id that rules out a translation.
  MSG msg{nullptr, WM_USER, 'A', 0, 0, {}};
  EXPECT_FALSE(TranslateMessage(&msg));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, ResetDropsQueueWindowsTimersAndHooks) {
  Platform::ScopedFakeClock clock;
  HWND hwnd = MakeMainWindow();
  SetTimer(hwnd, 1, 10, nullptr);
  gFirstHook = SetWindowsHookExA(WH_GETMESSAGE, RecordingHook, nullptr, 0);
  PostMessageA(hwnd, WM_USER, 0, 0);
  PostQuitMessage(0);
  Platform::ResetHostState();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(UnhookWindowsHookEx(gFirstHook));
  // Well past the timer's 10 ms, so a timer that had survived the reset would show up in the peek
  // below, as would the posted message or the quit.
  clock->Advance(100);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  WNDCLASSA wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = kClassName;
  // Registering a name that is still taken would fail, and SetUp had registered this one.
  EXPECT_NE(RegisterClassA(&wc), 0);  // the classes went too
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
