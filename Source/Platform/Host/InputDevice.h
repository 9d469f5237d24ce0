#pragma once
// Backend internals: turns input (keys, mouse, activation, quit) into the
// messages a real window would receive, and keeps the device state.
#include <cstdint>

#include "Host/InputState.h"
#include "Win32/Messages.h"

namespace Platform::Host {

// Two presses of a button within this time and this square make a double click.
constexpr UINT kDoubleClickMs = 500;
constexpr int kDoubleClickSize = 4;

enum class MouseButton { Left, Right, Middle };

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Wheel, Activate, Deactivate, Quit };
  Kind kind = Kind::MouseMove;
  KeyChange key{};  // KeyDown, KeyUp
  MouseButton button = MouseButton::Left;
  bool hasPoint = false;  // ButtonDown, ButtonUp, Wheel: move there first
  POINT point{};          // screen coordinates
  int delta = 0;          // Wheel
  int exitCode = 0;       // Quit
};

class InputDevice {
 public:
  void Reset();
  // While the program is not in the foreground, keys and mouse only change
  // the device state: the messages go to whichever program is.
  void Deliver(const InputEvent& event);
  // Moves the cursor (kept on the screen); the window under it gets WM_MOUSEMOVE.
  void MoveCursor(POINT point);
  // The clock's time of the last event delivered (0 before the first).
  std::uint64_t LastEventMs() const { return mLastEventMs; }

 private:
  void Key(KeyChange key);
  void Button(MouseButton button, bool down);
  void Wheel(int delta);
  WPARAM MouseKeyFlags() const;
  // The window under the cursor when it may take mouse input, else null.
  HWND MouseTarget();
  MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

  bool mAltUsedWithOtherKey = false;
  std::uint64_t mLastEventMs = 0;
  struct Click {
    bool valid = false;
    UINT downMessage = 0;
    HWND hwnd = nullptr;
    std::uint64_t time = 0;
    POINT point{};
  } mLastClick;
};

}  // namespace Platform::Host
