/*
 * Builds and resets the single Backend object and offers free functions that read or change its
 * settings. TheBackend creates it on the first call, applies Reset and then loads the input
 * script. ResetHostState runs the same Reset later, which reads the screen size from the
 * environment again but doesn't repeat the script loading.
 */
#include "Host/Backend.h"

#include <cstdio>
#include <cstdlib>

#include "Host/Clock.h"
#include "Win32/Cursor.h"
#include "Win32/GlobalMemory.h"

namespace Platform {
namespace Host {

namespace {

ScreenSize ScreenFromEnvironment() {
  ScreenSize size = kDefaultScreenSize;
  const char* text = std::getenv(kScreenVariable);
  if (text && *text && !ParseScreenSize(text, size)) {
    std::fprintf(stderr, "quillon: %s=\"%s\" is not <width>x<height>; using %dx%d\n", kScreenVariable, text,
                 kDefaultScreenSize.width, kDefaultScreenSize.height);
    size = kDefaultScreenSize;
  }
  return size;
}

}  // namespace

void Backend::Reset() {
  settings = Settings{};
  settings.screen = ScreenFromEnvironment();
  windows.Reset();
  queue.Reset();
  // The screen size must be set by now, as the pointer starts at its centre: 640x480 gives 320,
  // 240.
  input.Reset(POINT{settings.screen.width / 2, settings.screen.height / 2});
  device.Reset();
  script.Reset();
  cursor = CursorState{};
  cursor.current = SystemCursorHandle(ResourceIdOf(IDC_ARROW));
  for (const auto& [format, handle] : clipboard.data) GlobalFree(handle);
  clipboard = ClipboardState{};
  // Only the created tables go; nextHandle is left alone, so a reset does not restart the handle
  // numbering.
  accelerators.tables.clear();
}

Backend& TheBackend() {
  static Backend* backend = [] {
    auto* b = new Backend;  // never destroyed: windows may still be torn down at process exit
    // Reset clears the script player, so it has to run before the script is loaded.
    b->Reset();
    LoadInputScriptFromEnvironment(*b);
    return b;
  }();
  return *backend;
}

void Fail(const std::string& reason) {
  // The handler is copied first, so it may replace or reset the stored one while it runs.
  HostFailureHandler handler = TheBackend().settings.failureHandler;
  if (handler) handler(reason);
  std::fprintf(stderr, "quillon: %s\n", reason.c_str());
  std::fflush(stderr);
  std::abort();
}

std::uint64_t NowMs() { return GetClock().NowMs(); }
// Keeps the low 32 bits, which wrap after about 49.7 days.
DWORD MessageTime() { return static_cast<DWORD>(NowMs()); }

}  // namespace Host

ScreenSize GetScreenSize() { return Host::TheBackend().settings.screen; }

void SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  Host::TheBackend().settings.screen = {width, height};
}

bool ParseScreenSize(const std::string& text, ScreenSize& out) {
  int width = 0, height = 0, used = 0;
  // %n stores how many characters were read, so trailing text is caught: "800x600px" matches both
  // numbers, but used is 7 of 9.
  if (std::sscanf(text.c_str(), "%dx%d%n", &width, &height, &used) != 2) return false;
  if (static_cast<std::size_t>(used) != text.size() || width < 1 || height < 1) return false;
  if (width > 16384 || height > 16384) return false;
  out = {width, height};
  return true;
}

void SetMouseButtonsSwapped(bool swapped) { Host::TheBackend().settings.buttonsSwapped = swapped; }

void SetIdleWaitLimit(std::uint32_t ms) { Host::TheBackend().settings.idleWaitLimitMs = ms; }
std::uint32_t GetIdleWaitLimit() { return Host::TheBackend().settings.idleWaitLimitMs; }

void SetHostFailureHandler(HostFailureHandler handler) {
  Host::TheBackend().settings.failureHandler = std::move(handler);
}

std::uint64_t GetIdlePassCount() { return Host::TheBackend().queue.IdlePasses(); }

void ResetHostState() { Host::TheBackend().Reset(); }

}  // namespace Platform
