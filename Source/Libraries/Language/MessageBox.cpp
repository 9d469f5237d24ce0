#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "Host/Video.h"
#include "Language/Language.h"
#include "Language/LanguageState.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "model/device/Render3D.h"

namespace Language {
namespace {

// The buttons of each set of the program's message box, left to right.
struct ButtonSet {
  int count;
  int buttons[3];
};

ButtonSet ButtonsOf(UINT flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OK: return {1, {IDOK}};
    case MB_OKCANCEL: return {2, {IDOK, IDCANCEL}};
    case MB_YESNOCANCEL: return {3, {IDYES, IDNO, IDCANCEL}};
    case MB_YESNO: return {2, {IDYES, IDNO}};
    case MB_RETRYCANCEL: return {2, {IDRETRY, IDCANCEL}};
    case 6: return {1, {IDCANCEL}};
    case 9: return {3, {IDYES, IDRETRY, IDCANCEL}};
    default: return {0, {}};
  }
}

const char* ButtonName(int button) {
  switch (button) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDRETRY: return "Retry";
    default: return "";
  }
}

constexpr const char* kScreenBoxClass = "Quillon Screen Box";
constexpr int kBoxTextSize = 16;
constexpr int kBoxLineStep = 24;

// The box drawn as the whole frame: caption, the text's lines, and the buttons with their keys.
bool DrawScreenBox(Render3D& renderer, const MessageBoxRequest& box) {
  if (FAILED(renderer.BeginScene())) return false;
  // The program's own background colour comes back after the clear.
  const D3DCOLOR background = renderer.GetBackgroundColor();
  renderer.SetBackgroundColor(24, 40, 32);
  renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  renderer.SetBackgroundColor(static_cast<BYTE>(background >> 16), static_cast<BYTE>(background >> 8),
                              static_cast<BYTE>(background));
  int top = 40;
  const auto line = [&](const std::string& text, D3DCOLOR color) {
    const RECT area{40, top, renderer.Width() - 40, top + kBoxLineStep};
    if (!text.empty()) renderer.DrawString(&area, text.c_str(), kBoxTextSize, color);
    top += kBoxLineStep;
  };
  line(box.caption, 0xFFE8C860u);
  top += kBoxLineStep / 2;
  std::size_t start = 0;
  while (start <= box.text.size()) {
    const std::size_t end = std::min(box.text.find('\n', start), box.text.size());
    line(box.text.substr(start, end - start), 0xFFFFFFFFu);
    start = end + 1;
  }
  const ButtonSet set = ButtonsOf(box.flags);
  std::string buttons;
  for (int i = 0; i < set.count; ++i) buttons += std::string(i ? "   " : "") + "[" + ButtonName(set.buttons[i]) + "]";
  top += kBoxLineStep / 2;
  line(buttons + "   Enter: " + ButtonName(DefaultMessageBoxAnswer(box.flags)), 0xFFB0D0B0u);
  renderer.EndScene();
  renderer.Present();
  return true;
}

// The button a key presses: Enter or Space the default, Escape Cancel (the default in a set
// without it), a button's first letter that button; 0 for any other key.
int ButtonOfKey(const MessageBoxRequest& box, WPARAM key) {
  const ButtonSet set = ButtonsOf(box.flags);
  if (key == VK_RETURN || key == VK_SPACE) return DefaultMessageBoxAnswer(box.flags);
  if (key == VK_ESCAPE) {
    for (int i = 0; i < set.count; ++i)
      if (set.buttons[i] == IDCANCEL) return IDCANCEL;
    return DefaultMessageBoxAnswer(box.flags);
  }
  for (int i = 0; i < set.count; ++i)
    if (static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(ButtonName(set.buttons[i])[0]))) == key)
      return set.buttons[i];
  return 0;
}

// With a screen (a window or an offscreen device) and no program to show it, the box takes the
// screen and the input until a button is pressed, as the system's box would. Nothing without a
// screen; a quit ends the wait with the default button and stays posted for the main loop.
std::optional<int> ShowOnScreen(const MessageBoxRequest& box) {
  Render3D* renderer = gpRenderer;
  if (Platform::Video::Device() == nullptr || renderer == nullptr) return std::nullopt;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = kScreenBoxClass;
  RegisterClassA(&windowClass);  // once; a later register finds it there
  HWND window = CreateWindowExA(0, kScreenBoxClass, box.caption.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, renderer->Width(),
                                renderer->Height(), nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return std::nullopt;
  const HWND previousActive = SetActiveWindow(window);
  SetFocus(window);
  if (!DrawScreenBox(*renderer, box)) {
    DestroyWindow(window);
    return std::nullopt;
  }
  int answer = 0;
  MSG msg;
  while (answer == 0) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      answer = DefaultMessageBoxAnswer(box.flags);
    } else if (msg.hwnd == window && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
      answer = ButtonOfKey(box, msg.wParam);
    } else if (msg.hwnd == window && msg.message == WM_LBUTTONUP) {
      answer = DefaultMessageBoxAnswer(box.flags);
    } else {
      DispatchMessageA(&msg);
    }
  }
  DestroyWindow(window);
  if (previousActive != nullptr && IsWindow(previousActive)) {
    SetActiveWindow(previousActive);
    SetFocus(previousActive);
  }
  return answer;
}

int Raise(std::string text, std::string caption, UINT flags, bool toSink) {
  Detail::MessageBoxState& state = Detail::Boxes();
  MessageBoxRequest box{std::move(text), std::move(caption), flags, nullptr};
  MessageBoxSink sink;
  std::optional<int> queued;
  {
    std::lock_guard lock(state.mutex);
    box.owner = state.owner;
    state.raised.push_back(box);
    if (state.raised.size() > kRecordedBoxes) state.raised.pop_front();
    if (toSink) sink = state.sink;
    if (!sink && !state.answers.empty()) {
      queued = state.answers.front();
      state.answers.pop_front();
    }
  }
  // No lock here: the sink runs a modal loop that uses the library.
  if (sink) return sink(box);
  if (queued) return *queued;
  if (const std::optional<int> pressed = ShowOnScreen(box)) return *pressed;
  std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
  return DefaultMessageBoxAnswer(flags);
}

}  // namespace

int RaiseWithoutSink(std::string text, std::string caption, UINT flags) {
  return Raise(std::move(text), std::move(caption), flags, false);
}

int DefaultMessageBoxAnswer(UINT flags) {
  const ButtonSet set = ButtonsOf(flags);
  if (set.count == 0) return IDCANCEL;
  const int index = static_cast<int>((flags & MB_DEFMASK) >> 8);
  return set.buttons[index < set.count ? index : 0];
}

void SetMessageBoxSink(MessageBoxSink sink) {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  std::swap(state.sink, sink);
}

void PushMessageBoxAnswer(int answer) {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  state.answers.push_back(answer);
}

std::vector<MessageBoxRequest> RaisedMessageBoxes() {
  Detail::MessageBoxState& state = Detail::Boxes();
  std::lock_guard lock(state.mutex);
  return {state.raised.begin(), state.raised.end()};
}

}  // namespace Language

int MB(LPCSTR text, UINT captionId, UINT flags) {
  return Language::Raise(text ? text : "", Language::TextOrMark(captionId), flags, true);
}

int MB(UINT textId, UINT captionId, UINT flags) {
  return Language::Raise(Language::TextOrMark(textId), Language::TextOrMark(captionId), flags, true);
}

void SetMBWindow(HWND window) {
  Language::Detail::MessageBoxState& state = Language::Detail::Boxes();
  std::lock_guard lock(state.mutex);
  state.owner = window;
}
