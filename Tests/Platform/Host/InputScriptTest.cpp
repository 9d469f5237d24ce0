/*
 * Tests how a text script becomes Win32 input. The parsing tests check the events, timing and
 * refusals of single lines. The sequence tests queue a script on a host with a faked clock, let
 * message reads deliver it, and compare the logged messages, the key states and the clock. Tests
 * that index the log first pump and clear away the messages of window creation, so entry 0 is the
 * script's first message. The last tests load scripts from files or through an environment
 * variable, and use a child process where the run has to stop.
 */
#include <cstdlib>

#include "Platform/Win32/HostFixture.h"
#include "Support/TestFolders.h"

using namespace HostTest;
using Kind = Platform::Host::InputEvent::Kind;

namespace {

// ---- Parsing

TEST(InputScriptParseTest, LinesBecomeEventsAtTheirTimes) {
  // The comment and the blank line give no entry, so six of the eight lines remain. The text also
  // covers a keyword in capitals, blanks around an action, a CRLF line end and a last line without
  // a newline.
  const Platform::ParsedScript parsed = Platform::ParseInputScript(
      "# comment\n"
      "\n"
      "key press A\n"
      "at 1500 type Hi\n"
      "after 20 mouse dblclick LEFT 10 20\n"
      "PASS 3 mouse wheel -120\n"
      "  deactivate  \r\n"
      "quit 4");
  ASSERT_FALSE(parsed.error) << parsed.error->ToString();
  ASSERT_EQ(parsed.lines.size(), 6u);
  const auto& l = parsed.lines;
  EXPECT_EQ(l[0].line, 3);
  EXPECT_EQ(l[0].when, Platform::ScriptLine::When::Next);
  // An ASSERT, because the events are indexed next and a wrong size must end the test before that.
  ASSERT_EQ(l[0].events.size(), 2u);
  EXPECT_EQ(l[0].events[0].kind, Kind::KeyDown);
  EXPECT_EQ(l[0].events[0].key.vk, 'A');
  EXPECT_EQ(l[0].events[1].kind, Kind::KeyUp);
  EXPECT_EQ(l[1].when, Platform::ScriptLine::When::At);
  EXPECT_EQ(l[1].amount, 1500u);
  EXPECT_EQ(l[1].events.size(), 6u);  // Shift down, H down, H up, Shift up, I down, I up
  EXPECT_EQ(l[2].when, Platform::ScriptLine::When::After);
  // A double click is parsed as two full clicks: down, up, down, up. Whether the second press
  // becomes a double-click message depends on the window class and is settled only at delivery.
  ASSERT_EQ(l[2].events.size(), 4u);
  EXPECT_TRUE(l[2].events[0].hasPoint);
  EXPECT_EQ(l[2].events[0].point.x, 10);
  EXPECT_EQ(l[2].events[0].point.y, 20);
  EXPECT_EQ(l[3].when, Platform::ScriptLine::When::Pass);
  EXPECT_EQ(l[3].amount, 3u);
  EXPECT_EQ(l[3].events[0].delta, -120);
  // The point may be left out of a wheel line; hasPoint tells that apart from a point of 0, 0.
  EXPECT_FALSE(l[3].events[0].hasPoint);
  EXPECT_EQ(l[4].events[0].kind, Kind::Deactivate);
  EXPECT_EQ(l[5].events[0].kind, Kind::Quit);
  EXPECT_EQ(l[5].events[0].exitCode, 4);
}

TEST(InputScriptParseTest, AnOnLineWaitsForItsQuotedTextWithOrWithoutABound) {
  const Platform::ParsedScript parsed = Platform::ParseInputScript(
      "on \"Join Request\" key press Enter\n"
      "ON \"Start  Game \" WITHIN 60000 mouse click left 738 575\n");
  ASSERT_FALSE(parsed.error) << parsed.error->ToString();
  ASSERT_EQ(parsed.lines.size(), 2u);
  EXPECT_EQ(parsed.lines[0].when, Platform::ScriptLine::When::Shows);
  EXPECT_EQ(parsed.lines[0].text, "Join Request");
  // An amount of 0 here means no bound, so a written "within 0" cannot be a bound and is refused
  // as malformed.
  EXPECT_EQ(parsed.lines[0].amount, 0u);
  EXPECT_EQ(parsed.lines[0].events.size(), 2u);
  // The text is kept as written, blanks and case too.
  EXPECT_EQ(parsed.lines[1].text, "Start  Game ");
  EXPECT_EQ(parsed.lines[1].amount, 60000u);
  EXPECT_EQ(parsed.lines[1].events.size(), 2u);
}

// A malformed script line with a piece of the message it must give. The piece is searched for
// inside the message, so it may be short but must still tell one refusal from another.
struct BadLine {
  const char* line;
  const char* complaint;
};

// These cases need the host fixture because they go through QueueInputScript and the host's queue,
// not through the parser alone.
class InputScriptRefusalTest : public HostFixture, public ::testing::WithParamInterface<BadLine> {};

TEST_P(InputScriptRefusalTest, MalformedLineIsRefusedWithItsNumber) {
  const BadLine& c = GetParam();
  const std::string script = std::string("key press A\n# fine so far\n\nmouse move 1 2\n") + c.line + "\nquit\n";
  // An empty result means the script was queued; a result that holds something is the refusal.
  auto error = Platform::QueueInputScript(script);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 5);
  EXPECT_NE(error->message.find(c.complaint), std::string::npos) << error->message;
  // With a start position of 0, rfind can match only at the very beginning, so this checks a
  // prefix.
  EXPECT_EQ(error->ToString().rfind("line 5: ", 0), 0u) << error->ToString();
  // Nothing of a refused script is queued.
  EXPECT_EQ(Platform::PendingInputLines(), 0u);
}

// Words left over after a complete action are refused, not ignored. A quoted text must be closed
// and must not be empty. Text to type is checked byte by byte: the accented letter is the two
// bytes C3 A9, and the message names the first.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptRefusalTest,
    ::testing::Values(BadLine{"jump", "unknown action 'jump'"}, BadLine{"key down Foo", "unknown key 'Foo'"},
                      BadLine{"key hold A", "down, up or press"}, BadLine{"key press", "needs a key"},
                      BadLine{"at soon key press A", "'at' needs a time"}, BadLine{"after -5 quit", "'after' needs"},
                      BadLine{"pass 3", "an action must follow"}, BadLine{"mouse move 10", "two whole numbers"},
                      BadLine{"mouse click sideways", "left, right or middle"},
                      BadLine{"mouse click left 5", "two whole numbers"}, BadLine{"mouse wheel up", "delta"},
                      BadLine{"mouse hover", "move, down, up"}, BadLine{"type", "needs text"},
                      BadLine{"type caf\xC3\xA9", "0xC3 cannot be typed"}, BadLine{"key press A B", "unexpected 'B'"},
                      BadLine{"activate now", "unexpected 'now'"}, BadLine{"quit soon", "exit code"},
                      BadLine{"on Ready key press A", "'on' needs a \"text\" in quotes"},
                      BadLine{"on \"Ready key press A", "in quotes"}, BadLine{"on \"\" quit", "in quotes"},
                      BadLine{"on \"Ready\"", "an action must follow the text"},
                      BadLine{"on \"Ready\" within soon quit", "'within' needs a time"},
                      BadLine{"on \"Ready\" within 0 quit", "'within' needs a time"}));

// ---- Message sequences

class InputScriptTest : public HostFixture {
 protected:
  // The fake clock is installed after the base set-up and starts at 1000 ms, so the times expected
  // below are 1000 plus the waits of the script.
  void SetUp() override {
    HostFixture::SetUp();
    mClock = std::make_unique<Platform::ScopedFakeClock>(1000);
  }
  // The base class tears down while the fake clock is still in place; the clock is released after
  // that.
  void TearDown() override {
    HostFixture::TearDown();
    mClock.reset();
  }
  // The first dereference gives the scoped object, the second the clock it holds.
  Platform::FakeClock& Clock() { return **mClock; }

  // Held by pointer so that the clock is installed in SetUp and removed in TearDown, not tied to
  // the lifetime of the fixture object.
  std::unique_ptr<Platform::ScopedFakeClock> mClock;
};

// Globals, because a hook procedure is a plain function without a context argument. The test
// zeroes the count and stores the handle before it runs its script.
int gAltTabReports = 0;
HHOOK gAltTabHook = nullptr;

// The program's hook: any retrieved message whose WPARAM is VK_TAB while Alt is down.
LRESULT CALLBACK AltTabHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // A negative code must be passed on without being acted on. Only wParam is compared, not the
  // message, so the tab character counts as well: it is 9, the same value as VK_TAB. Tab down, its
  // character and Tab up thus make three reports.
  if (code >= 0 && msg->wParam == VK_TAB && GetKeyState(VK_MENU) < 0) ++gAltTabReports;
  return CallNextHookEx(gAltTabHook, code, wParam, lParam);
}

TEST_F(InputScriptTest, AltTabGivesSystemKeysAndTakesTheForeground) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  Log().clear();
  gAltTabReports = 0;
  gAltTabHook = SetWindowsHookExA(WH_GETMESSAGE, AltTabHook, nullptr, GetCurrentThreadId());
  RunScript("key down Alt\nkey press Tab\nkey up Alt\ndeactivate\n");

  // Alt's release is a plain WM_KEYUP here because another key was pressed while it was down;
  // pressed alone it ends in WM_SYSKEYUP, as the next test shows. Leaving sends WM_ACTIVATE before
  // WM_ACTIVATEAPP, and coming back reverses the two.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_TAB},    {WM_SYSCHAR, '\t'},      {WM_SYSKEYUP, VK_TAB},
      {WM_KEYUP, VK_MENU},      {WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, FALSE}, {WM_KILLFOCUS, 0}};
  EXPECT_EQ(LoggedInput(), expected);
  // The key LPARAMs: Alt's scan code 0x38, context bit while Alt is down, transition on release.
  EXPECT_EQ(static_cast<DWORD>(Log()[0].lParam), 0x20380001u);
  // Tab has scan code 0x0F, and the low word is a repeat count of 1. Its release adds the
  // previous-state and transition bits, 0xC0000000, to the context bit 0x20000000, which gives
  // 0xE00F0001. Alt's release has no context bit, since Alt is up by then. Entry 2 is the
  // character message and is not checked here.
  EXPECT_EQ(static_cast<DWORD>(Log()[1].lParam), 0x200F0001u);
  EXPECT_EQ(static_cast<DWORD>(Log()[3].lParam), 0xE00F0001u);
  EXPECT_EQ(static_cast<DWORD>(Log()[4].lParam), 0xC0380001u);
  // Each message with VK_TAB's value retrieved while Alt was down counts: more than once.
  EXPECT_EQ(gAltTabReports, 3);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(Log().back().hwnd, hwnd);

  // Back again: the program hears of it.
  Log().clear();
  RunScript("activate");
  EXPECT_EQ(LoggedInput(),
            (std::vector<std::pair<UINT, WPARAM>>{{WM_ACTIVATEAPP, TRUE}, {WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}}));
  EXPECT_EQ(GetForegroundWindow(), hwnd);
  // The hook belongs to the thread and not to the window, so left in place it would go on counting
  // in later tests.
  UnhookWindowsHookEx(gAltTabHook);
}

TEST_F(InputScriptTest, AltAloneComesBackAsSystemKeyAndF10IsASystemKey) {
  MakeMainWindow();
  PumpWaiting();
  Log().clear();
  // F10 is a system key even without Alt and gives no character. The A at the end shows that
  // ordinary keys are plain again once Alt has been released.
  RunScript("key press Alt\nkey press F10\nkey press A");
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}, {WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10},
      {WM_KEYDOWN, 'A'},        {WM_CHAR, 'a'},         {WM_KEYUP, 'A'}};
  EXPECT_EQ(LoggedInput(), expected);
}

TEST_F(InputScriptTest, TypedWordGivesKeysAndCharactersAfterTranslate) {
  MakeMainWindow();
  PumpWaiting();
  Log().clear();
  RunScript("type Hi 5!");
  // Shift is held just around the characters that need it: the H, and the exclamation mark, which
  // is Shift with 1. Key messages name the key, so the letter i is pressed as 'I', while its
  // WM_CHAR carries the lower-case 'i'.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'H'}, {WM_CHAR, 'H'},  {WM_KEYUP, 'H'},        {WM_KEYUP, VK_SHIFT},
      {WM_KEYDOWN, 'I'},      {WM_CHAR, 'i'},    {WM_KEYUP, 'I'}, {WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '},
      {WM_KEYUP, VK_SPACE},   {WM_KEYDOWN, '5'}, {WM_CHAR, '5'},  {WM_KEYUP, '5'},        {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, '1'},      {WM_CHAR, '!'},    {WM_KEYUP, '1'}, {WM_KEYUP, VK_SHIFT}};
  EXPECT_EQ(LoggedInput(), expected);
  // H: scan code 0x23, first press; its character carries the same LPARAM.
  EXPECT_EQ(static_cast<DWORD>(Log()[1].lParam), 0x00230001u);
  EXPECT_EQ(Log()[2].lParam, Log()[1].lParam);
  EXPECT_EQ(static_cast<DWORD>(Log()[3].lParam), 0xC0230001u);
}

TEST_F(InputScriptTest, KeyHeldDownRepeatsWithThePreviousStateBit) {
  MakeMainWindow();
  PumpWaiting();
  Log().clear();
  // A second down with no up between is a repeat. Bit 30, the previous state, turns 0x014B0001
  // into 0x414B0001, while the count in the low word stays 1 because each repeat is a message of
  // its own. Bit 24 marks the arrow as an extended key.
  RunScript("key down Left\nkey down Left\nkey up Left");
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(static_cast<DWORD>(Log()[0].lParam), 0x014B0001u);  // extended key
  EXPECT_EQ(static_cast<DWORD>(Log()[1].lParam), 0x414B0001u);  // repeat: was down
  EXPECT_EQ(static_cast<DWORD>(Log()[2].lParam), 0xC14B0001u);
}

// A script run against a window of the given class. The messages are the expected ids in order,
// without WM_SETCURSOR, which the test filters out.
struct ClickCase {
  const char* className;
  const char* script;
  std::vector<UINT> messages;
};

class DoubleClickTest : public InputScriptTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, SecondPressBecomesDoubleClickOnlyForDblClkClasses) {
  const ClickCase& c = GetParam();
  // The window stands at (100, 50) so that screen and client coordinates differ; at the origin a
  // missing conversion would go unnoticed.
  HWND hwnd =
      CreateWindowExA(0, c.className, "", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  PumpWaiting();
  Log().clear();
  RunScript(c.script);
  EXPECT_EQ(LoggedIds({WM_SETCURSOR}), c.messages);
  for (const Logged& l : Log()) {
    EXPECT_EQ(l.hwnd, hwnd);
    // The range covers the button messages of the left, right and middle buttons. WM_MOUSEMOVE
    // lies just below it, and WM_SETCURSOR is outside it too, as its lParam holds a hit-test code
    // and a message id instead of a point.
    if (l.message >= WM_LBUTTONDOWN && l.message <= WM_MBUTTONDBLCLK) {
      // Client coordinates of the screen point (120, 80).
      EXPECT_EQ(GET_X_LPARAM(l.lParam), 20);
      EXPECT_EQ(GET_Y_LPARAM(l.lParam), 30);
    }
  }
}

// The cases vary the class, the time between the presses, the button and the number of presses. A
// gap of 600 ms is too long for a double click, 200 ms is short enough. The later clicks name no
// point, so they happen where the cursor already is and no second WM_MOUSEMOVE is expected.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DoubleClickTest,
    ::testing::Values(ClickCase{kDblClkClassName,
                                "mouse dblclick left 120 80",
                                {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                      ClickCase{kClassName,
                                "mouse dblclick left 120 80",
                                {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
                      ClickCase{kDblClkClassName,
                                "mouse click left 120 80\nafter 600 mouse click left",
                                {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
                      ClickCase{kDblClkClassName,
                                "mouse click right 120 80\nafter 200 mouse click right",
                                {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}},
                      ClickCase{kDblClkClassName,
                                "mouse dblclick left 120 80\nmouse click left",  // a third press starts anew
                                {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                 WM_LBUTTONDOWN, WM_LBUTTONUP}}));

TEST_F(InputScriptTest, MouseMessagesCarryButtonsAndTheWindowIsAskedForItsCursor) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  Log().clear();
  RunScript("key down Shift\nmouse down left 30 40\nmouse move 35 45\nmouse up left\nkey up Shift");
  std::vector<std::pair<UINT, WPARAM>> mouse;
  for (const Logged& l : Log())
    if (l.message >= WM_MOUSEFIRST && l.message <= WM_MOUSELAST) mouse.emplace_back(l.message, l.wParam);
  // The flags give the state after the event: the press already includes MK_LBUTTON, the release
  // no longer does. The press names a new point and so brings a move first; the release names none
  // and brings no move.
  const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_MOUSEMOVE, MK_SHIFT},
                                                         {WM_LBUTTONDOWN, MK_SHIFT | MK_LBUTTON},
                                                         {WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON},
                                                         {WM_LBUTTONUP, MK_SHIFT}};
  EXPECT_EQ(mouse, expected);
  // Each mouse message is preceded by WM_SETCURSOR (client area, that message).
  int asked = 0;
  // Each request is compared with the entry after it, so the last entry is left out. Written as i
  // + 1, the bound also holds for an empty log, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < Log().size(); ++i) {
    if (Log()[i].message != WM_SETCURSOR) continue;
    ++asked;
    EXPECT_EQ(Log()[i].wParam, reinterpret_cast<WPARAM>(hwnd));
    EXPECT_EQ(LOWORD(Log()[i].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(Log()[i].lParam), Log()[i + 1].message);
  }
  // Without this count, a log that held no WM_SETCURSOR at all would pass the loop.
  EXPECT_EQ(asked, 4);
}

TEST_F(InputScriptTest, WheelGoesToTheFocusWindowWithTheScreenPoint) {
  HWND main =
      CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr, nullptr, nullptr);
  PumpWaiting();
  Log().clear();
  RunScript("mouse wheel -240 150 160");
  const auto it = std::find_if(Log().begin(), Log().end(), [](const Logged& l) { return l.message == WM_MOUSEWHEEL; });
  ASSERT_NE(it, Log().end());
  EXPECT_EQ(it->hwnd, main);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(it->wParam), -240);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(it->wParam), 0);
  // Unlike the button messages, the wheel message carries screen coordinates. With the window at
  // (100, 100), client coordinates would read 50 and 60.
  EXPECT_EQ(GET_X_LPARAM(it->lParam), 150);
  EXPECT_EQ(GET_Y_LPARAM(it->lParam), 160);
}

TEST_F(InputScriptTest, KeyStateFollowsTheScript) {
  MakeMainWindow();
  PumpWaiting();
  // The script is only queued here, not run, so that the test can look at the key states between
  // one message and the next.
  ASSERT_FALSE(Platform::QueueInputScript("key down Ctrl\nkey press CapsLock\nmouse down left 10 10\n"));
  MSG msg;
  // Delivered on the first read: the device state moves at once ...
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  // Plain Ctrl acts as the left key, so the state of that side moves with it and the right one
  // stays up.
  EXPECT_LT(GetAsyncKeyState(VK_LCONTROL), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_RCONTROL), 0);
  // ... the thread's state as the messages are retrieved.
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  // The next line comes once the program has taken the keys of the one before.
  EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_CAPITAL));
  // The low bit is the toggle, the sign tells whether the key is down. The CapsLock message has
  // been looked at but not removed, so the thread's toggle has not changed yet.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  // An empty script adds no line; the call serves to run what is still queued.
  RunScript("");
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);  // toggled
  EXPECT_GE(GetKeyState(VK_CAPITAL), 0);      // but up
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 10);

  RunScript("key up Ctrl\nmouse up left");
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputScriptTest, SetCursorPosMovesTheCursorAndSendsAMove) {
  MakeMainWindow();
  PumpWaiting();
  Log().clear();
  EXPECT_TRUE(SetCursorPos(5000, -3));  // kept on the screen
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 1023);
  EXPECT_EQ(p.y, 0);
  PumpWaiting();
  // The cursor is held to the screen, 5000 becoming 1023 and -3 becoming 0, and the move message
  // carries that held point, not the one asked for.
  EXPECT_EQ(LoggedIds({WM_SETCURSOR}), std::vector<UINT>{WM_MOUSEMOVE});
  EXPECT_EQ(Log().back().lParam, MAKELPARAM(1023, 0));
}

TEST_F(InputScriptTest, SwappedButtonsTradeLeftAndRightMessages) {
  Platform::SetMouseButtonsSwapped(true);
  MakeMainWindow();
  PumpWaiting();
  Log().clear();
  // The script names the physical button, the messages the logical one, so with the buttons
  // swapped a left click arrives as right-button messages.
  RunScript("mouse click left 10 10");
  EXPECT_EQ(LoggedIds({WM_SETCURSOR}), (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

TEST_F(InputScriptTest, InputWhileAwayReachesNoWindowButMovesTheKeys) {
  MakeMainWindow();
  PumpWaiting();
  RunScript("deactivate\nkey down Shift\nmouse click left 50 50");
  // Cleared while still away, so the log then holds only what the return brings: the three
  // activation messages, with no key or click delivered late.
  Log().clear();
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  RunScript("activate");
  EXPECT_EQ(LoggedIds(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // caught up on return
}

TEST_F(InputScriptTest, TimedLinesArriveOnTheClockAndPassLinesOnMainLoopPasses) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  // Queued with the clock at 1000, so "at 500" falls at 1500, and "after 250" counts from the line
  // before it, which gives 1750. Nothing here advances the clock by hand: the blocking read moves
  // it to the next due line.
  ASSERT_FALSE(Platform::QueueInputScript("at 500 key press A\nafter 250 key press B\npass 3 key press C\nquit 9"));
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(GetTickCount(), 1500u);
  EXPECT_EQ(msg.time, 1500u);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // A up
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
  EXPECT_EQ(GetTickCount(), 1750u);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // B up
  // C waits for three passes counted from when the script was queued.
  const std::uint64_t before = Platform::GetIdlePassCount();
  int passes = 0;
  // The read for the window just looks for C; the unfiltered one that finds the queue empty makes
  // the pass. C therefore comes on the fourth look, after three passes. The bound of 10 ends the
  // loop if C does not come.
  while (!PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE) && passes < 10) {
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ++passes;
  }
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('C'));
  EXPECT_EQ(Platform::GetIdlePassCount() - before, 3u);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // C up
  // GetMessageA returns zero for WM_QUIT, and wParam then holds the exit code from the script.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_EQ(Platform::PendingInputLines(), 0u);
}

TEST_F(InputScriptTest, ScriptsQueuedLaterFollowTheFirst) {
  MakeMainWindow();
  PumpWaiting();
  ASSERT_FALSE(Platform::QueueInputScript("at 100 key press A"));
  // This wait counts from the last line of the first script, so B is due at 1000 + 100 + 50 =
  // 1150.
  ASSERT_FALSE(Platform::QueueInputScript("after 50 key press B"));
  EXPECT_EQ(Platform::PendingInputLines(), 2u);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(GetTickCount(), 1100u);
  GetMessageA(&msg, nullptr, 0, 0);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
  EXPECT_EQ(GetTickCount(), 1150u);
  Platform::ClearInputScript();
  EXPECT_EQ(Platform::PendingInputLines(), 0u);
}

// A loop that blocks in GetMessageA (a box's own loop) passes as the main loop does: each read
// that finds the queue empty is a pass. With a timer running each pass waits for its tick; with
// nothing that could wake it, the passes a script line waits for come without a wait.
TEST_F(InputScriptTest, ABlockingReadCountsThePassesOfItsLoop) {
  ThrowOnHostFailure();
  Platform::SetIdleWaitLimit(1000);
  const struct {
    const char* what;
    bool timer;
    int ticksBeforeA;
  } cases[] = {{"nothing else to wait for", false, 0}, {"a timer every 100 ms", true, 4}};
  // With the timer, each of the first four reads finds the queue empty, makes a pass and waits 100
  // ms for its tick; the fifth empty look makes pass 5 and brings A at once. That is four ticks
  // and 400 ms. Without a timer, all five passes happen inside a single read and no time goes by.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeMainWindow();
    PumpWaiting();
    if (c.timer) SetTimer(hwnd, 1, 100, nullptr);
    const std::uint64_t before = Platform::GetIdlePassCount();
    const DWORD start = GetTickCount();
    ASSERT_FALSE(Platform::QueueInputScript("pass 5 key press A\npass 2 quit 3"));
    MSG msg;
    int ticks = 0;
    while (GetMessageA(&msg, nullptr, 0, 0) && msg.message == WM_TIMER) ++ticks;
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(ticks, c.ticksBeforeA);
    EXPECT_EQ(Platform::GetIdlePassCount() - before, 5u);
    EXPECT_EQ(GetTickCount() - start, static_cast<DWORD>(100 * c.ticksBeforeA));
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // A up
    while (GetMessageA(&msg, nullptr, 0, 0)) EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // The quit line counts its two passes from A's line, so the total is 5 + 2.
    EXPECT_EQ(Platform::GetIdlePassCount() - before, 7u);
    DestroyWindow(hwnd);
  }
}

TEST_F(InputScriptTest, TimedScriptLinesKeepALongWaitAlive) {
  // The three waits below end at 1900, 2800 and 3700. Together they last longer than this limit of
  // 1000 ms, though each alone stays below it, and the run must still reach its quit.
  Platform::SetIdleWaitLimit(1000);
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  SetTimer(hwnd, 1, 100, nullptr);
  ASSERT_FALSE(Platform::QueueInputScript("at 900 key press A\nafter 900 key press B\nafter 900 quit"));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  EXPECT_EQ(GetTickCount(), 3700u);
}

// Frames as the renderer presents them, each with its texts.
void Present(const std::vector<std::string>& shown) {
  // The whole list is replaced, so a frame shows exactly the texts given and nothing is left over
  // from the frame before.
  Platform::FramePresented([&](std::vector<std::string>& texts) { texts = shown; });
}

// Whether the next read of the queue brings a key down.
bool KeyComes(HWND hwnd, MSG& msg) { return PeekMessageA(&msg, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) != 0; }

// A line that waits for a text goes once a frame shows it, counting only frames presented after the
// line before had its input taken (one presented earlier may still show what that input changes); a
// text that holds the awaited one counts, another case does not.
TEST_F(InputScriptTest, AnOnLineGoesWhenAFrameAfterThePreviousLinesInputShowsItsText) {
  HWND hwnd = MakeMainWindow();
  PumpWaiting();
  ASSERT_FALSE(Platform::QueueInputScript("key press A\non \"Join Request\" key press B\nquit"));
  MSG msg;
  // KeyComes removes key downs only, so A's key up stays queued. The frame presented next
  // therefore comes too early to count, and only the PumpWaiting after it takes the rest of A's
  // input.
  ASSERT_TRUE(KeyComes(hwnd, msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
  Present({"Join Request"});
  PumpWaiting();
  EXPECT_FALSE(KeyComes(hwnd, msg)) << "presented while A was still to be taken";
  // The first text has nothing in common with the awaited one, the second differs from it only in
  // case.
  for (const char* other : {"Lobby", "join request"}) {
    Present({other});
    EXPECT_FALSE(KeyComes(hwnd, msg)) << other;
  }
  // Nothing waits on the clock meanwhile: a text is awaited, not a time.
  Clock().Advance(3'600'000);
  EXPECT_FALSE(KeyComes(hwnd, msg));
  Present({"Direct IP Lobby", "Join Request: Kid"});
  ASSERT_TRUE(KeyComes(hwnd, msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
  PumpWaiting();
  EXPECT_EQ(Platform::PendingInputLines(), 0u);
}

TEST_F(InputScriptTest, ScriptFromAFile) {
  const std::string folder = Support::MakeTempFolder("script");
  ASSERT_TRUE(Support::WriteTextFile(folder + "/ok.txt", "key press A\nquit\n"));
  EXPECT_FALSE(Platform::QueueInputScriptFile(folder + "/ok.txt"));
  EXPECT_EQ(Platform::PendingInputLines(), 2u);
  auto error = Platform::QueueInputScriptFile(folder + "/missing.txt");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 0);
  EXPECT_NE(error->ToString().find("cannot read"), std::string::npos);
}

TEST(InputScriptEnvironmentDeathTest, MalformedScriptStopsTheRunWithItsLine) {
  // In the threadsafe style the child starts the test program anew and runs this test from its
  // beginning, so the folder and file are made in both processes. The variable is set inside the
  // death statement and so exists only in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string folder = Support::MakeTempFolder("envscript");
  const std::string path = folder + "/bad.txt";
  ASSERT_TRUE(Support::WriteTextFile(path, "key press A\nkey press Nowhere\n"));
  EXPECT_EXIT(
      {
        setenv(Platform::kInputScriptVariable, path.c_str(), 1);
        Platform::Host::LoadInputScriptFromEnvironment(Platform::Host::TheBackend());
      },
      ::testing::ExitedWithCode(2), "bad.txt: line 2: unknown key 'Nowhere'");
}

TEST(InputScriptEnvironmentDeathTest, AFolderStopsTheRunAsAMissingFileDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string folder = Support::MakeTempFolder("envscript");
  const std::pair<std::string, const char*> cases[] = {{folder, "is a folder"},
                                                       {folder + "/missing.txt", "cannot read"}};
  for (const auto& [path, said] : cases) {
    // If loading returned, the child would leave with code 0 and the expected code 2 would not be
    // met, so a run that simply goes on cannot pass for one that stopped.
    EXPECT_EXIT(
        {
          setenv(Platform::kInputScriptVariable, path.c_str(), 1);
          Platform::Host::LoadInputScriptFromEnvironment(Platform::Host::TheBackend());
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(2), said)
        << path;
  }
}

// A bounded wait for a text that never shows stops the run at its bound, naming the line, whether
// the program draws meanwhile or waits in a box's loop that nothing else would wake.
TEST(InputScriptEnvironmentDeathTest, ATextNotShownWithinItsBoundStopsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // When drawing, the program polls and presents frames. Otherwise the for loop is skipped, and
  // the blocking GetMessageA must itself notice that the bound has run out.
  for (const bool drawing : {true, false}) {
    EXPECT_EXIT(
        {
          Platform::ResetHostState();
          Platform::ScopedFakeClock clock(1000);
          Platform::QueueInputScript("key press A\non \"Start Game\" within 500 quit");
          MSG msg;
          for (int i = 0; drawing && i < 100; ++i) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            }
            // "Start" is only a part of the awaited text and does not satisfy it. At 100 ms a
            // frame, the bound of 500 ms is passed long before the 100 rounds are over.
            Present({"Start"});
            clock->Advance(100);
          }
          while (GetMessageA(&msg, nullptr, 0, 0)) {
          }
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(2), "line 2: \"Start Game\" did not show within 500 ms")
        << (drawing ? "drawing" : "in a box's loop");
  }
}

TEST(InputScriptEnvironmentTest, ScriptNamedByTheVariableIsQueued) {
  // There is no fixture here, so the test resets the host state itself, before and after.
  Platform::ResetHostState();
  const std::string folder = Support::MakeTempFolder("envscript");
  const std::string path = folder + "/good.txt";
  ASSERT_TRUE(Support::WriteTextFile(path, "key press A\nquit\n"));
  setenv(Platform::kInputScriptVariable, path.c_str(), 1);
  Platform::Host::LoadInputScriptFromEnvironment(Platform::Host::TheBackend());
  // This test loads the script in the main process, not in a child, so the variable must go again
  // or a later load in this process would find it.
  unsetenv(Platform::kInputScriptVariable);
  EXPECT_EQ(Platform::PendingInputLines(), 2u);
  Platform::ResetHostState();
  EXPECT_EQ(Platform::PendingInputLines(), 0u);
}

}  // namespace
