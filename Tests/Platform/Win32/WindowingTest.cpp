/*
 * Drives window classes, creation, destruction, stacking, focus, activation and the screen
 * settings through the Win32 calls, and checks both the answers and the order in which messages
 * reach the window procedure. The procedures append to a shared log, which tests clear just before
 * the step they watch, so that its indexes count from that step. Where the user would act from
 * outside the program, a test goes to the host backend instead. The last tests parse screen sizes
 * and read one from the environment.
 */
#include <cstring>

#include "Host/Backend.h"
#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

class WindowingTest : public HostFixture {};

struct ClassCase {
  const char* name;
  bool withProc;
  DWORD error;  // 0: registers
};

class RegisterClassTest : public HostFixture, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(RegisterClassTest, AnswersFailureWhenItFails) {
  const ClassCase& c = GetParam();
  WNDCLASSA wc{};
  wc.lpfnWndProc = c.withProc ? LoggingProc : nullptr;
  wc.lpszClassName = c.name;
  // Cleared so that an error left by an earlier call cannot pass for the one expected here.
  SetLastError(0);
  const ATOM atom = RegisterClassA(&wc);
  if (c.error == 0) {
    EXPECT_NE(atom, 0);
  } else {
    EXPECT_EQ(atom, 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// The "HOST TEST CLASS" case needs that name to be taken before the test body makes its own call.
INSTANTIATE_TEST_SUITE_P(Classes, RegisterClassTest,
                         ::testing::Values(ClassCase{"QL Wnd Class", true, 0},
                                           ClassCase{"HOST TEST CLASS", true, ERROR_CLASS_ALREADY_EXISTS},
                                           ClassCase{"No Procedure", false, ERROR_INVALID_PARAMETER},
                                           ClassCase{nullptr, true, ERROR_INVALID_PARAMETER},
                                           ClassCase{"", true, ERROR_INVALID_PARAMETER}));

// Points into the creation call's own structure, which is good only while WM_CREATE is handled.
// Tests therefore read gCreateCopy after the call has returned.
const CREATESTRUCTA* gSeenCreate = nullptr;
CREATESTRUCTA gCreateCopy{};
// What CreatingProc answers to WM_CREATE: 0 lets the creation go on, -1 refuses the window. It
// keeps its value between tests, so a test sets it before creating.
LRESULT gCreateAnswer = 0;

// Logs before it answers, so a refused WM_CREATE is in the log too.
LRESULT CALLBACK CreatingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  if (message == WM_CREATE) {
    gSeenCreate = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    gCreateCopy = *gSeenCreate;
    return gCreateAnswer;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(WindowingTest, CreateSendsCreateBeforeReturningThenShowsAndActivates) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CreatingProc;
  wc.lpszClassName = "QL Wnd Class";
  ASSERT_NE(RegisterClassA(&wc), 0);
  gCreateAnswer = 0;
  int param = 7;
  // The class was registered in mixed case and is found in lower case: class names ignore case.
  HWND hwnd =
      CreateWindowExA(0, "ql wnd class", "Title", 0x90000008, 0, 0, 1024, 768, nullptr, nullptr, nullptr, &param);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(gCreateCopy.lpCreateParams, &param);
  EXPECT_EQ(gCreateCopy.cx, 1024);
  EXPECT_EQ(gCreateCopy.cy, 768);
  EXPECT_STREQ(gCreateCopy.lpszName, "Title");
  // All eight messages arrive before CreateWindowExA returns; nothing is pumped here.
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATEAPP,
                                            WM_ACTIVATE, WM_SETFOCUS}));
  // Index 2 is WM_SIZE, with the width in the low word and the height in the high word. Indexes 5
  // and 6 below are WM_ACTIVATEAPP and WM_ACTIVATE.
  EXPECT_EQ(Log()[2].lParam, MAKELPARAM(1024, 768));
  EXPECT_EQ(Log()[5].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(LOWORD(Log()[6].wParam), WA_ACTIVE);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetForegroundWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(WindowingTest, CreateAnsweringMinusOneMakesNoWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CreatingProc;
  wc.lpszClassName = "Refusing";
  ASSERT_NE(RegisterClassA(&wc), 0);
  gCreateAnswer = -1;
  HWND hwnd =
      CreateWindowExA(0, "Refusing", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Back to 0 at once, so that no later window using this procedure is refused by the leftover
  // value.
  gCreateAnswer = 0;
  EXPECT_EQ(hwnd, nullptr);
  // A refused window still gets its two destroy messages, but it is never sized, shown or
  // activated.
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  // The call answered null, so the handle can only come from the log.
  EXPECT_FALSE(IsWindow(Log()[0].hwnd));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "Missing Class", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(WindowingTest, DestroySendsDestroyAndTakesQueuedMessagesAndChildren) {
  HWND main = MakeMainWindow();
  HWND child = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, main, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  // One message waits for each window, so the empty queue found further down shows that both were
  // dropped with their windows.
  PostMessageA(main, WM_USER, 0, 0);
  PostMessageA(child, WM_USER, 0, 0);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(main));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(child));
  std::vector<std::pair<HWND, UINT>> seen;
  for (const Logged& l : Log()) seen.emplace_back(l.hwnd, l.message);
  // The window loses activation and focus first. The parent then hears WM_DESTROY before its
  // child, but WM_NCDESTROY after it, so the child is gone before its parent is.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {main, WM_ACTIVATE}, {main, WM_ACTIVATEAPP}, {main, WM_KILLFOCUS}, {main, WM_DESTROY},
      {child, WM_DESTROY}, {child, WM_NCDESTROY},  {main, WM_NCDESTROY}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(LOWORD(Log()[0].wParam), WA_INACTIVE);
  EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(FALSE));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(DestroyWindow(main));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowingTest, RectanglesAndPointConversions) {
  HWND main =
      CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND child =
      CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, main, nullptr, nullptr, nullptr);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(main, &r));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 50, 500, 350}));
  ASSERT_TRUE(GetWindowRect(child, &r));
  // A child's position counts from its parent's client area: 100 + 10 = 110 and 50 + 20 = 70, then
  // its size of 30 by 40 gives 140 and 110.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{110, 70, 140, 110}));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 30, 40}));
  // The child's origin on the screen is (110, 70), so (-5, 3) becomes (105, 73). Taking off the
  // main window's origin (100, 50) then gives (5, 23). Points outside the client area convert as
  // well.
  POINT p{-5, 3};
  ASSERT_TRUE(ClientToScreen(child, &p));
  EXPECT_EQ(p.x, 105);
  EXPECT_EQ(p.y, 73);
  ASSERT_TRUE(ScreenToClient(main, &p));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 23);
  EXPECT_EQ(GetParent(child), main);
  EXPECT_FALSE(GetWindowRect(reinterpret_cast<HWND>(0x12345), &r));
}

TEST_F(WindowingTest, SetWindowPosMakesTopmostWithoutMovingOrSizing) {
  HWND first = MakeMainWindow();
  HWND second = MakeMainWindow();
  auto& windows = Platform::Host::TheBackend().windows;
  // The middle of the 1024x768 screen, which both windows cover, so the answer tells which one is
  // on top. At first that is the one made last.
  POINT centre{512, 384};
  EXPECT_EQ(windows.WindowFromPoint(centre), second);
  Log().clear();
  // The four zeros are ignored because of the two flags; without them the window would shrink to
  // nothing in the corner.
  ASSERT_TRUE(SetWindowPos(first, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(windows.WindowFromPoint(centre), first);
  for (UINT id : LoggedIds()) EXPECT_TRUE(id != WM_SIZE && id != WM_MOVE) << id;
  RECT r{};
  GetWindowRect(first, &r);
  EXPECT_EQ(r.right, 1024);
  EXPECT_EQ(r.bottom, 768);
  // Bringing the other window forward leaves the topmost one on top.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(windows.WindowFromPoint(centre), first);
  // SWP_NOZORDER makes the null second argument meaningless, so only the place and size change: 10
  // + 100 = 110.
  SetWindowPos(second, nullptr, 10, 10, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(second, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 10, 110, 110}));
}

TEST_F(WindowingTest, ProgramLosesAndRegainsTheForeground) {
  HWND main = MakeMainWindow();
  PumpWaiting();
  Log().clear();
  auto& windows = Platform::Host::TheBackend().windows;
  // Stands for the user switching to another program. On the way out WM_ACTIVATE comes before
  // WM_ACTIVATEAPP; on the way back the two change places, and the focus message is last both
  // times.
  windows.SwitchForeground(false);
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  Log().clear();
  windows.SwitchForeground(true);
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetForegroundWindow(), main);
  // The program may bring itself back too.
  windows.SwitchForeground(false);
  Log().clear();
  // Gives the same three messages as the switch from outside.
  EXPECT_TRUE(SetForegroundWindow(main));
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(GetForegroundWindow(), main);
}

TEST_F(WindowingTest, EnableWindowAnswersThePreviousStateAndTakesTheFocus) {
  HWND main = MakeMainWindow();
  HWND child = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
  // SetFocus answers the window that had the focus before, here the main window.
  EXPECT_EQ(SetFocus(child), main);
  EXPECT_EQ(GetFocus(), child);
  // The answer tells whether the window was disabled before the call, not whether the call worked:
  // false for the enabled child, then true for both later calls. Disabling the focused child
  // leaves the focus with no window; it does not go back to the parent.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(WindowingTest, ShowWindowStates) {
  // Made without WS_VISIBLE, so it is neither shown nor brought to the foreground until
  // ShowWindow.
  HWND main = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  // The answer is whether the window was visible before, so the first show gives false and the
  // later maximize and hide give true.
  EXPECT_FALSE(ShowWindow(main, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_FALSE(IsZoomed(main));
  Log().clear();
  EXPECT_TRUE(ShowWindow(main, SW_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(main));
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].message, WM_SIZE);
  // Maximizing takes the 200x100 window to the full screen, and WM_SIZE is the first message to
  // say so.
  EXPECT_EQ(Log()[0].lParam, MAKELPARAM(1024, 768));
  ShowWindow(main, SW_RESTORE);
  RECT r{};
  GetWindowRect(main, &r);
  // The left edge is at 0, so a right edge of 200 means the width from before maximizing is back.
  EXPECT_EQ(r.right, 200);
  EXPECT_TRUE(ShowWindow(main, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowingTest, SystemMetricsFollowTheScreenSetting) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
  Platform::SetScreenSize(800, 600);
  Platform::SetMouseButtonsSwapped(true);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
  // One bad side refuses the whole pair, so the width stays 800.
  Platform::SetScreenSize(0, 10);  // ignored
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
}

// A text and the size expected from it; width and height are compared only when valid is true.
struct ScreenCase {
  const char* text;
  bool valid;
  int width;
  int height;
};

class ScreenSettingTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSettingTest, ParsesWidthByHeight) {
  const ScreenCase& c = GetParam();
  // Starts at 1x1, which no valid case expects, so a parser that accepts the text without storing
  // the size fails.
  Platform::ScreenSize size{1, 1};
  EXPECT_EQ(Platform::ParseScreenSize(c.text, size), c.valid) << c.text;
  if (c.valid) {
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

// The whole text must be a width, an x and a height. A missing side, a zero, a sign, something
// after the height or a side as large as 99999 is refused.
INSTANTIATE_TEST_SUITE_P(Texts, ScreenSettingTest,
                         ::testing::Values(ScreenCase{"800x600", true, 800, 600},
                                           ScreenCase{"1280x1024", true, 1280, 1024}, ScreenCase{"800", false, 0, 0},
                                           ScreenCase{"800x", false, 0, 0}, ScreenCase{"0x600", false, 0, 0},
                                           ScreenCase{"800x600x", false, 0, 0}, ScreenCase{"-800x600", false, 0, 0},
                                           ScreenCase{"", false, 0, 0}, ScreenCase{"99999x600", false, 0, 0}));

TEST(ScreenEnvironmentTest, ResetReadsTheScreenVariable) {
  // The variable takes effect only at the reset that follows; setting it alone changes no metric.
  setenv(Platform::kScreenVariable, "640x480", 1);
  Platform::ResetHostState();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  setenv(Platform::kScreenVariable, "big", 1);  // refused: the default
  Platform::ResetHostState();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  unsetenv(Platform::kScreenVariable);
  // The variable belongs to the whole process, so it is removed and the state reset once more;
  // otherwise the refused text would still be there for the tests that follow.
  Platform::ResetHostState();
}

}  // namespace
