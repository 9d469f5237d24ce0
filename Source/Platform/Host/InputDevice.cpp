/*
 * Turns keyboard, mouse and wheel events into window messages. Deliver sorts each event to its
 * handler, which updates the device state first, then picks a target window and posts to the
 * queue; activation and quit events go straight to the windows and the queue. State is updated
 * even when no window can take the message, so later events still see the right keys, buttons and
 * cursor. Key and button messages carry their key change along with them into the queue. Between
 * events the class remembers the last click, for double clicks, and whether Alt was combined with
 * another key.
 */
#include "Host/InputDevice.h"

#include <algorithm>
#include <cstdlib>

#include "Host/Backend.h"
#include "Host/Clock.h"
#include "Win32/Input.h"
#include "Win32/Windowing.h"

namespace Platform::Host {

namespace {

bool IsAlt(int vk) { return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU; }

int ButtonKey(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
  }
  // A value outside the enumeration counts as the left button.
  return VK_LBUTTON;
}

}  // namespace

void InputDevice::Reset() {
  mAltUsedWithOtherKey = false;
  mLastClick = Click{};
  mLastEventMs = 0;
}

// Stamps the message with the cursor as it is now, so handlers move the cursor before they build
// one.
MSG InputDevice::MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
  return MSG{hwnd, message, wParam, lParam, MessageTime(), TheBackend().input.cursor};
}

void InputDevice::Deliver(const InputEvent& event) {
  Backend& b = TheBackend();
  mLastEventMs = GetClock().NowMs();
  switch (event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      // The event's kind decides the direction, whatever the copied key's own down field says.
      KeyChange key = event.key;
      key.down = event.kind == InputEvent::Kind::KeyDown;
      Key(key);
      break;
    }
    case InputEvent::Kind::MouseMove: MoveCursor(event.point); break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
      // Moving first posts a mouse move ahead of the button if the position changed, and lets the
      // button's target be found at the new point.
      if (event.hasPoint) MoveCursor(event.point);
      Button(event.button, event.kind == InputEvent::Kind::ButtonDown);
      break;
    case InputEvent::Kind::Wheel:
      if (event.hasPoint) MoveCursor(event.point);
      Wheel(event.delta);
      break;
    case InputEvent::Kind::Activate: b.windows.SwitchForeground(true); break;
    case InputEvent::Kind::Deactivate: b.windows.SwitchForeground(false); break;
    case InputEvent::Kind::Quit: b.queue.PostQuit(event.exitCode); break;
  }
}

void InputDevice::Key(KeyChange key) {
  Backend& b = TheBackend();
  const bool wasDown = b.input.ApplyToDevice(key);
  // Read after the change is applied, so it reflects this event too.
  const bool altDown = b.input.DeviceDown(VK_MENU);
  bool system = false;
  if (IsAlt(key.vk)) {
    // Alt alone comes back up as a system key; after a combination it does not.
    if (key.down && !wasDown) mAltUsedWithOtherKey = false;
    system = key.down || !mAltUsedWithOtherKey;
  } else {
    // Alt down, F down, F up, Alt up gives a focused window WM_SYSKEYDOWN twice, WM_SYSKEYUP, then
    // WM_KEYUP. Repeats of a held Alt do not clear the flag, since only a fresh press does.
    if (key.down && altDown) mAltUsedWithOtherKey = true;
    system = altDown || key.vk == VK_F10;
  }
  if (!b.windows.InForeground()) return;
  HWND target = b.windows.Focus();
  if (!target) {
    // Without a focus window the active window gets the keys, as system keys.
    target = b.windows.Active();
    system = true;
  }
  if (!target) return;
  const ScanCode scan = ScanCodeOf(key.vk, key.side);
  const UINT message = key.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // A key going down reports whether it was already down, which marks a repeat; a key coming up
  // reports its previous state as down, as Windows does.
  const LPARAM lParam = MakeKeyLParam(1, scan.code, scan.extended, altDown, key.down ? wasDown : true, !key.down);
  b.queue.PostInput(MakeMessage(target, message, key.vk, lParam), key);
}

// With buttons swapped, the physical right button sets MK_LBUTTON. The flags come from the device
// state, so a button's own change has to be applied before its message is built.
WPARAM InputDevice::MouseKeyFlags() const {
  const Backend& b = TheBackend();
  const bool swapped = b.settings.buttonsSwapped;
  WPARAM flags = 0;
  if (b.input.DeviceDown(swapped ? VK_RBUTTON : VK_LBUTTON)) flags |= MK_LBUTTON;
  if (b.input.DeviceDown(swapped ? VK_LBUTTON : VK_RBUTTON)) flags |= MK_RBUTTON;
  if (b.input.DeviceDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (b.input.DeviceDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (b.input.DeviceDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

HWND InputDevice::MouseTarget() {
  Backend& b = TheBackend();
  if (!b.windows.InForeground()) return nullptr;
  const HWND hwnd = b.windows.WindowFromPoint(b.input.cursor);
  const Window* w = b.windows.Find(hwnd);
  // A disabled window takes no mouse input.
  return (w && w->enabled) ? hwnd : nullptr;
}

void InputDevice::MoveCursor(POINT point) {
  Backend& b = TheBackend();
  const ScreenSize screen = b.settings.screen;
  // Keeps the cursor on the screen: at 1024x768, a point of (1500, -3) becomes (1023, 0). A move
  // that ends where the cursor already is posts nothing.
  point.x = std::clamp<LONG>(point.x, 0, screen.width - 1);
  point.y = std::clamp<LONG>(point.y, 0, screen.height - 1);
  if (point.x == b.input.cursor.x && point.y == b.input.cursor.y) return;
  b.input.cursor = point;
  const HWND target = MouseTarget();
  if (!target) return;
  // The position is relative to the target's corner: with the window at (100, 50), a cursor at
  // (130, 70) is sent as (30, 20).
  const RECT r = b.windows.ScreenRect(target);
  b.queue.PostInput(MakeMessage(target, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(point.x - r.left, point.y - r.top)),
                    {});
}

void InputDevice::Button(MouseButton button, bool down) {
  Backend& b = TheBackend();
  // Holds the physical button even when swapped; only the message below names the logical one.
  const KeyChange change{static_cast<BYTE>(ButtonKey(button)), 0, down};
  b.input.ApplyToDevice(change);
  const HWND target = MouseTarget();
  if (!target) return;

  // The messages name the logical button: swapped buttons trade left and right.
  MouseButton logical = button;
  if (b.settings.buttonsSwapped && button != MouseButton::Middle)
    logical = button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
  const UINT base = logical == MouseButton::Left    ? WM_LBUTTONDOWN
                    : logical == MouseButton::Right ? WM_RBUTTONDOWN
                                                    : WM_MBUTTONDOWN;
  // Windows numbers each button's messages in a row: down, up, double click. Hence base + 1 here
  // and base + 2 below.
  UINT message = down ? base : base + 1;
  const POINT p = b.input.cursor;
  if (down) {
    const std::uint64_t now = NowMs();
    // A second press must be the same logical button on the same window, soon enough, and within
    // half the double-click size on either side of the first.
    const bool second = mLastClick.valid && mLastClick.downMessage == base && mLastClick.hwnd == target &&
                        now - mLastClick.time <= kDoubleClickMs &&
                        std::abs(p.x - mLastClick.point.x) <= kDoubleClickSize / 2 &&
                        std::abs(p.y - mLastClick.point.y) <= kDoubleClickSize / 2;
    if (second) {
      const Window* w = b.windows.Find(target);
      if (w && (w->windowClass.style & CS_DBLCLKS)) message = base + 2;
      // Forgetting the pair makes a third quick press start a new one, so four quick presses give
      // down, double, down, double. This happens even if the window's class does not ask for
      // double clicks.
      mLastClick = Click{};
    } else {
      mLastClick = Click{true, base, target, now, p};
    }
  }
  const RECT r = b.windows.ScreenRect(target);
  b.queue.PostInput(MakeMessage(target, message, MouseKeyFlags(), MAKELPARAM(p.x - r.left, p.y - r.top)), change);
}

void InputDevice::Wheel(int delta) {
  Backend& b = TheBackend();
  if (!b.windows.InForeground()) return;
  // The wheel goes to the focus window, with the point in screen coordinates.
  HWND target = b.windows.Focus();
  if (!target) target = b.windows.Active();
  if (!target) return;
  const POINT p = b.input.cursor;
  // The delta fills the high word and the key flags the low one; a delta of -120 travels as
  // 0xFF88, to be read back as a signed 16-bit value.
  b.queue.PostInput(
      MakeMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta), MAKELPARAM(p.x, p.y)),
      {});
}

}  // namespace Platform::Host
