#pragma once
// The headless backend: the screen is a size in memory, input comes from a
// script (Host/InputScript.h), time from the one clock (Host/Clock.h).
//
// Settings and test hooks. The backend starts at first use: the screen size
// from QUILLON_SCREEN ("800x600"; default 1024x768), the input script from
// the file named by QUILLON_INPUT_SCRIPT. The program starts in the
// foreground, with the cursor in the middle of the screen.
//
// Waiting: GetMessageA blocks until a message can be answered. On the real
// clock it sleeps until the next timer or timed script line (or a post from
// another thread). On a fake clock it moves the clock on to the next timer or
// timed script line at once. Because the program keeps a timer running, a
// wait on a fake clock could go on for ever with only WM_TIMER arriving; once
// such a run of timer-only waits passes the idle wait limit, or when nothing
// at all can arrive, the backend fails: it calls the failure handler, whose
// default writes the reason to stderr and aborts the process.
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

constexpr const char* kScreenVariable = "QUILLON_SCREEN";

struct ScreenSize {
  int width;
  int height;
};
constexpr ScreenSize kDefaultScreenSize{1024, 768};

ScreenSize GetScreenSize();
// Sizes below 1 are ignored.
void SetScreenSize(int width, int height);
// Parses "<width>x<height>"; false for anything else.
bool ParseScreenSize(const std::string& text, ScreenSize& out);

// The mouse buttons swapped in the control panel (SM_SWAPBUTTON): the
// physical left button then sends the right-button messages.
void SetMouseButtonsSwapped(bool swapped);

// How long (clock milliseconds) waits on a fake clock may go on with only
// timers firing before the backend fails; 0 means no limit. It counts from the
// last message other than WM_TIMER retrieved, the last time the program found
// its queue empty, or the last script line delivered.
constexpr std::uint32_t kDefaultIdleWaitLimitMs = 60000;
void SetIdleWaitLimit(std::uint32_t ms);
std::uint32_t GetIdleWaitLimit();

// Called with the reason when a wait cannot end. It must not return (throw or
// abort); if it returns, the process aborts. Null restores the default
// (reason to stderr, then abort).
using HostFailureHandler = std::function<void(const std::string& reason)>;
void SetHostFailureHandler(HostFailureHandler handler);

// Loop passes: how often the program found its queue empty (PeekMessageA for
// any window and message that answered nothing, or GetMessageA for any that
// had to wait: a nested loop's pass).
std::uint64_t GetIdlePassCount();

// Brings all process-wide backend state back to a fresh start:
// queue, quit request, windows, classes, timers, hooks, activation and focus,
// key and mouse state, cursor position, cursor and its display count,
// clipboard, accelerator table handles, the pending input script (the file of
// QUILLON_INPUT_SCRIPT is not read again), the pass count and every setting
// above (the screen from QUILLON_SCREEN). Windows are dropped without
// messages. Accelerator tables registered by id stay registered, as
// resources of the program file would.
void ResetHostState();

}  // namespace Platform
