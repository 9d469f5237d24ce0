/*
 * Checks accelerator tables from registration to the command they send, and the switch for debug
 * output. The parameterised test registers a table, loads it, plays a key script through a message
 * loop like the program's and looks for WM_COMMAND in the window's log. The other tests cover
 * loading and destroying tables and writing to stderr. A table must be registered under its id
 * before it can be loaded.
 */
#include "Platform/Win32/HostFixture.h"

using namespace HostTest;

namespace {

constexpr int kTableId = 129;

// Rows with FVIRTKEY match a key going down, the others a character, so '?' and 'q' are met only
// after TranslateMessage has made one. Modifiers must match exactly: Ctrl+Shift+C is not Ctrl+C.
const std::vector<ACCEL> kTable = {
    {FVIRTKEY | FCONTROL, 'C', 7001},  {FVIRTKEY, VK_F5, 7002}, {FVIRTKEY | FALT, 'X', 7003},
    {FVIRTKEY | FSHIFT, VK_TAB, 7004}, {0, '?', 7005},          {FALT, 'q', 7006},
};

struct AccelCase {
  const char* script;
  WORD command;  // 0: no accelerator
};

class AcceleratorTest : public HostFixture, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AcceleratorTest, KeyBecomesItsCommand) {
  Platform::ScopedFakeClock clock;
  Platform::RegisterAcceleratorTable(kTableId, kTable);
  HWND main = MakeMainWindow();
  HACCEL table = LoadAcceleratorsA(Platform::ProgramInstance(), MAKEINTRESOURCEA(kTableId));
  ASSERT_NE(table, nullptr);
  PumpWaiting();
  // Drops what creating the window logged, so that the commands found later come from the script.
  Log().clear();
  ASSERT_FALSE(Platform::QueueInputScript(GetParam().script));
  // The program's pump: the accelerator table first, else translate and dispatch.
  MSG msg;
  // Runs while script lines or messages remain; the look with PM_NOREMOVE leaves the message
  // queued. The guard ends the loop after 100 rounds if the input never runs dry.
  for (int guard = 0;
       guard < 100 && (Platform::PendingInputLines() > 0 || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)); ++guard) {
    // Script lines can be pending while no message is ready yet; the next round tries again.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    // A key the table takes goes no further, so it yields no character. Other keys are translated,
    // and the resulting character meets the table in a later round.
    if (TranslateAcceleratorA(main, table, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::vector<WPARAM> commands;
  for (const Logged& l : Log())
    if (l.message == WM_COMMAND) commands.push_back(l.wParam);
  if (GetParam().command == 0) {
    EXPECT_TRUE(commands.empty());
  } else {
    // The high word 1 marks a command from an accelerator. Comparing whole vectors also catches a
    // command sent twice, for instance on key up.
    EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(GetParam().command, 1)});
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // The first call used up the handle, so the second has to fail.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTest,
    ::testing::Values(AccelCase{"key down Ctrl\nkey press C\nkey up Ctrl", 7001},
                      AccelCase{"key press C", 0},  // without Ctrl
                      AccelCase{"key down Ctrl\nkey down Shift\nkey press C\nkey up Shift\nkey up Ctrl", 0},
                      AccelCase{"key press F5", 7002}, AccelCase{"key down Alt\nkey press X\nkey up Alt", 7003},
                      AccelCase{"key down Shift\nkey press Tab\nkey up Shift", 7004},
                      AccelCase{"type ?", 7005},                                 // a character entry, through WM_CHAR
                      AccelCase{"key down Alt\nkey press Q\nkey up Alt", 7006},  // through WM_SYSCHAR
                      AccelCase{"type q", 0}));

TEST(AcceleratorTableTest, LoadingNeedsARegisteredTable) {
  Platform::ResetHostState();
  Platform::RegisterAcceleratorTable(300, {{FVIRTKEY, VK_F1, 1}});
  EXPECT_NE(LoadAcceleratorsA(nullptr, "#300"), nullptr);
  // Cleared first, so the code read below must come from the failed load.
  SetLastError(0);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(301)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, "Menu"), nullptr);
  // Registrations outlive a reset; loaded handles do not.
  HACCEL loaded = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(300));
  Platform::ResetHostState();
  EXPECT_FALSE(DestroyAcceleratorTable(loaded));
  EXPECT_NE(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(300)), nullptr);

  const ACCEL entries[] = {{FVIRTKEY, VK_F2, 2}};
  HACCEL made = CreateAcceleratorTableA(entries, 1);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
  // This key would match the table's one entry, so the 0 is due to the missing window.
  MSG msg{nullptr, WM_KEYDOWN, VK_F2, 0, 0, {}};
  EXPECT_EQ(TranslateAcceleratorA(nullptr, made, &msg), 0);  // no window to tell
  EXPECT_TRUE(DestroyAcceleratorTable(made));
  Platform::ResetHostState();
}

// Unset and "0" both mean quiet. The variable changes between calls within one process, so its
// value cannot be cached at the first call.
TEST(DebugOutputTest, WrittenOnlyWhenAsked) {
  unsetenv(Platform::kDebugOutputVariable);
  testing::internal::CaptureStderr();
  OutputDebugStringA("quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  setenv(Platform::kDebugOutputVariable, "0", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringA("quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  setenv(Platform::kDebugOutputVariable, "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringA("loud\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
  unsetenv(Platform::kDebugOutputVariable);
}

}  // namespace
