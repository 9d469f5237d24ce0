#include "DXWrap/HeadlessDisplay.h"

namespace DXWrap {

DisplayConfig& HeadlessDisplay() {
  static DisplayConfig config;
  return config;
}

void ResetHeadlessDisplay() { HeadlessDisplay() = DisplayConfig{}; }

}  // namespace DXWrap
