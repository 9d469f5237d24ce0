#pragma once
// A clean backend per test, a window class whose procedure logs every message,
// and helpers to pump the queue.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Host/Clock.h"
#include "Host/Headless.h"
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
};

}  // namespace HostTest
