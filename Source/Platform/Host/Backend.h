#pragma once
// Backend internals: the one set of process-wide state behind our Windows
// stand-in. Created at first use; ResetHostState (Host/Headless.h) brings it
// back to a fresh start.
#include <string>

#include "Host/Headless.h"
#include "Host/InputDevice.h"
#include "Host/InputState.h"
#include "Host/MessageQueue.h"
#include "Host/WindowManager.h"

namespace Platform::Host {

struct Settings {
  ScreenSize screen = kDefaultScreenSize;
  bool buttonsSwapped = false;
  std::uint32_t idleWaitLimitMs = kDefaultIdleWaitLimitMs;
  HostFailureHandler failureHandler;
};

struct Backend {
  Settings settings;
  WindowManager windows;
  MessageQueue queue;
  InputState input;
  InputDevice device;

  void Reset();
};

Backend& TheBackend();

// A wait that cannot end: the failure handler, then abort.
[[noreturn]] void Fail(const std::string& reason);

// The clock's time in milliseconds, and as a message time stamp.
std::uint64_t NowMs();
DWORD MessageTime();

}  // namespace Platform::Host
