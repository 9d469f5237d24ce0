#pragma once
// Screens under the recording root of the control tests, with a main window
// that hands scripted mouse and key input to the root as the main frame does,
// and a small text table.
#include <gtest/gtest.h>

#include <string>

#include "../controls/ControlFixture.h"
#include "Support/ScriptedInput.h"
#include "Win32/Windowing.h"
#include "Win32/Windows.h"
#include "shell/DialogScreen.h"

namespace ScreenTests {

using ControlTests::Heard;

// As the main frame: input goes to the top modal shell, else to the root.
inline LRESULT CALLBACK ForwardToRoot(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CShell* root = GetTopModalShell() ? GetTopModalShell() : GetRootShell();
  if (root && message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
    root->OnMouse(
        ShellMouseEvent{message, static_cast<UINT>(wParam), 0, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
    return 0;
  }
  if (root && (message == WM_KEYDOWN || message == WM_KEYUP)) {
    root->OnKey(ShellKeyEvent{message, static_cast<UINT>(lParam >> 16), static_cast<UINT>(wParam)});
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class ScreenTest : public ControlTests::ControlTest {
 protected:
  ScreenTest() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ForwardToRoot;
    wc.lpszClassName = "Screen Test Window";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, wc.lpszClassName, "Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
    Language::LoadTextTableFromText(
        "29000\tBack\n29001\tCancel\n29004\tOK\n29005\tNext\n29018\tBuild\n29072\tLesson\n31729\tLog In\n"
        "32067\tSetup\n31194\tPlease Wait\n700\tFirst help\n701\tSecond help\n900\tLoading\n",
        "screen test");
  }

  // Delivers the script's lines now, dispatching what they produce.
  static void Script(const std::string& text) { Support::DeliverScript(text, true); }

  HWND window = nullptr;
};

}  // namespace ScreenTests
