#pragma once
// A clean backend per test, a window class whose procedure logs every message,
// and helpers to pump the queue.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Host/Headless.h"
#include "Host/InputScript.h"
#include "Win32/Windows.h"

namespace HostTest {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

// Every message to a test window is logged, then handled by default.
inline LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The ids of the logged messages, leaving out those given.
inline std::vector<UINT> LoggedIds(const std::vector<UINT>& without = {}) {
  std::vector<UINT> ids;
  for (const Logged& l : Log()) {
    bool skip = false;
    for (UINT w : without) skip = skip || l.message == w;
    if (!skip) ids.push_back(l.message);
  }
  return ids;
}

// Thrown by the failure handler of tests that expect a wait to fail.
struct WaitFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
inline void ThrowOnHostFailure() {
  Platform::SetHostFailureHandler([](const std::string& reason) { throw WaitFailed(reason); });
}

// Pumps with GetMessageA until it fails; answers the reason, or "" when the loop ended.
inline std::string PumpUntilWaitFails(int* messages = nullptr) {
  try {
    MSG msg;
    for (int count = 0; GetMessageA(&msg, nullptr, 0, 0) && count < 100000; ++count) {
      if (messages) ++*messages;
      DispatchMessageA(&msg);
    }
  } catch (const WaitFailed& e) {
    return e.what();
  }
  return "";
}

inline const char* kClassName = "Host Test Class";
inline const char* kDblClkClassName = "Host Test DblClk Class";

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::ResetHostState();
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDblClkClassName;
    ASSERT_NE(RegisterClassA(&wc), 0);
    Log().clear();
  }
  void TearDown() override { Platform::ResetHostState(); }

  // A visible full-screen pop-up like the program's main window.
  static HWND MakeMainWindow(const char* className = kClassName) {
    const Platform::ScreenSize screen = Platform::GetScreenSize();
    return CreateWindowExA(0, className, "Main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width, screen.height, nullptr,
                           nullptr, nullptr, nullptr);
  }

  // Retrieves and dispatches every message that waits now (no waiting).
  static int PumpWaiting() {
    MSG msg;
    int count = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ++count;
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return count;
  }

  // Queues a script and pumps (translating and dispatching) until it has been
  // delivered and nothing waits; waits on the clock for timed lines.
  static void RunScript(const std::string& script) {
    auto error = Platform::QueueInputScript(script);
    ASSERT_FALSE(error) << error->ToString();
    MSG msg;
    for (int guard = 0; guard < 100000; ++guard) {
      if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        continue;
      }
      if (Platform::PendingInputLines() == 0) return;
      // A line due now or waiting for passes comes with the next read; a later one needs a wait.
      const auto due = Platform::Host::TheBackend().script.NextDueTime();
      if (!due || *due <= GetTickCount64()) continue;
      if (!GetMessageA(&msg, nullptr, 0, 0)) return;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    FAIL() << "the script did not end";
  }

  // The logged messages other than WM_SETCURSOR, as (message, wParam).
  static std::vector<std::pair<UINT, WPARAM>> LoggedInput() {
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const Logged& l : Log())
      if (l.message != WM_SETCURSOR) seen.emplace_back(l.message, l.wParam);
    return seen;
  }
};

}  // namespace HostTest
