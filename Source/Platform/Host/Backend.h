#pragma once
// Backend internals: the one set of process-wide state behind our Windows
// stand-in. Created at first use; ResetHostState (Host/Headless.h) brings it
// back to a fresh start.
#include <map>
#include <string>
#include <vector>

#include "Host/Headless.h"
#include "Host/InputDevice.h"
#include "Host/InputScript.h"
#include "Host/InputState.h"
#include "Host/MessageQueue.h"
#include "Host/WindowManager.h"
#include "Win32/Accelerators.h"

namespace Platform::Host {

struct Settings {
  ScreenSize screen = kDefaultScreenSize;
  bool buttonsSwapped = false;
  std::uint32_t idleWaitLimitMs = kDefaultIdleWaitLimitMs;
  HostFailureHandler failureHandler;
};

// Cursor handles say what they show: a system cursor's id (IDC_) or the
// resource id of one of the program's own cursors.
constexpr std::uintptr_t kSystemCursorBase = 0x100000;
constexpr std::uintptr_t kProgramCursorBase = 0x200000;
inline HCURSOR SystemCursorHandle(WORD id) { return reinterpret_cast<HCURSOR>(kSystemCursorBase + id); }
inline HCURSOR ProgramCursorHandle(WORD id) { return reinterpret_cast<HCURSOR>(kProgramCursorBase + id); }

struct CursorState {
  int displayCount = 0;  // shown while 0 or more
  HCURSOR current = nullptr;
};

// The clipboard of the machine: with no other program on it, ours.
struct ClipboardState {
  bool open = false;
  HWND openedBy = nullptr;
  std::map<UINT, HANDLE> data;  // owned: freed when replaced or emptied
};

struct AcceleratorState {
  std::map<int, std::vector<ACCEL>> registered;  // by resource id; kept by resets
  std::map<HACCEL, std::vector<ACCEL>> tables;
  std::uintptr_t nextHandle = 0x30000;
};

struct Backend {
  Settings settings;
  WindowManager windows;
  MessageQueue queue;
  InputState input;
  InputDevice device;
  ScriptPlayer script;
  CursorState cursor;
  ClipboardState clipboard;
  AcceleratorState accelerators;

  void Reset();
};

Backend& TheBackend();

// A wait that cannot end: the failure handler, then abort.
[[noreturn]] void Fail(const std::string& reason);

// The clock's time in milliseconds, and as a message time stamp.
std::uint64_t NowMs();
DWORD MessageTime();

}  // namespace Platform::Host
