// The program's own loop shape on the headless backend: tick while the queue
// is empty, pump one message otherwise, wait in GetMessageA while inactive.
#include <optional>

#include "Host/FrameClock.h"
#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

bool gActive = true;
int gTimerTicks = 0;
int gAltTabReports = 0;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATEAPP: gActive = wParam != 0; return 1;
    case WM_TIMER: ++gTimerTicks; return 1;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK AltTabHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && msg->wParam == VK_TAB && GetKeyState(VK_MENU) < 0) ++gAltTabReports;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(ProgramLoopTest, SwitchingAwayParksTheLoopUntilTheUserComesBack) {
  Platform::ResetHostState();
  Platform::ScopedFakeClock clock;
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = "QL Wnd Class";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hwnd = CreateWindowExA(0, "QL Wnd Class", "", 0x90000008, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  SetTimer(hwnd, 1, 100, nullptr);
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, AltTabHook, nullptr, GetCurrentThreadId());
  gActive = true;
  gTimerTicks = gAltTabReports = 0;
  ASSERT_FALSE(Platform::QueueInputScript(
      "pass 5 key down Alt\nkey press Tab\nkey up Alt\ndeactivate\nafter 3000 activate\npass 5 quit 1\n"));

  int ticks = 0;
  std::uint64_t awayFrom = 0, awayFor = 0;
  MSG msg;
  for (;;) {
    ASSERT_LT(ticks, 1000) << "the loop did not end";
    if (!gActive) {
      // Parked: wait for messages only, until the program is active again.
      awayFrom = GetTickCount64();
      while (!gActive && GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
      awayFor = GetTickCount64() - awayFrom;
    }
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      ++ticks;             // one tick of the game
      clock->Advance(16);  // a frame's time
      continue;
    }
    if (!GetMessageA(&msg, nullptr, 0, 0)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(msg.wParam, 1u);
  // Parked for the three seconds the user was away (give or take a frame and a timer period).
  EXPECT_GE(awayFor, 2900u);
  EXPECT_LE(awayFor, 3100u);
  EXPECT_GE(gTimerTicks, 30);
  EXPECT_GE(gAltTabReports, 1);
  // Five before Alt+Tab, the pass in which the switch away came, five before quitting.
  EXPECT_EQ(ticks, 11);
  UnhookWindowsHookEx(hook);
  Platform::ResetHostState();
}

}  // namespace

namespace {

TEST(FrameClockTest, EachEmptyQueuePassMovesProgramTimeByTheStep) {
  Platform::ResetHostState();
  Platform::ScopedFakeClock clock(1000);
  Platform::SetIdlePassStep(100);
  MSG msg;
  for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // A filtered look is not a pass of the loop.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(clock->NowMs(), 1300u);
  Platform::SetIdlePassStep(0);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(clock->NowMs(), 1300u);
}

TEST(FrameClockTest, OnlyAWholeNumberOfMillisecondsInRangeIsAStep) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> step;
  } cases[] = {{"100", 100u},           {"1", 1u},
               {"60000", 60000u},       {"0", std::nullopt},
               {"60001", std::nullopt}, {"-5", std::nullopt},
               {"10ms", std::nullopt},  {"", std::nullopt},
               {" 10", std::nullopt},   {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Platform::ParseFrameStep(c.text), c.step) << c.text;
}

}  // namespace
