#include "DXWrap/HeadlessDisplay.h"

#include "Host/Headless.h"

namespace DXWrap {

namespace {
// The desktop size is the headless backend's screen.
DisplayConfig Defaults() {
  DisplayConfig config;
  const Platform::ScreenSize screen = Platform::GetScreenSize();
  config.screenWidth = screen.width;
  config.screenHeight = screen.height;
  return config;
}
}  // namespace

DisplayConfig& HeadlessDisplay() {
  static DisplayConfig config = Defaults();
  return config;
}

void ResetHeadlessDisplay() { HeadlessDisplay() = Defaults(); }

}  // namespace DXWrap
