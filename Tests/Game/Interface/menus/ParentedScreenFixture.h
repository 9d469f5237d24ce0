#pragma once
// Screens under a parent of their own, on the build's install and the fake clock.
#include <cstdint>
#include <vector>

#include "../RootFixture.h"
#include "AppShell.h"
#include "Support/ShellQueries.h"

namespace MenuTests {

// A parent that only keeps what its screens post to it.
class ScreenParent : public CGolfShell {
 public:
  ScreenParent() : CGolfShell(RECT{0, 0, 800, 600}) {}
};

class ParentedScreenTest : public RootFixture<CAppShell> {
 protected:
  explicit ParentedScreenTest(const char* windowClass) : RootFixture(windowClass) {}

  template <class Screen>
  Screen* Open(Screen* screen) {
    parent.AddChild(screen);
    return screen;
  }
  // The clock moves on and the parent ticks once; answers what reached it.
  std::vector<int> Tick(std::uint64_t ms = 0) {
    clock->Advance(ms);
    parent.Process();
    return Support::DrainQueue(parent);
  }

  ScreenParent parent;
};

}  // namespace MenuTests
