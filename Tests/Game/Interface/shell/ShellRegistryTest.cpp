#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppShell.h"
#include "Host/Clock.h"
#include "ProbeShell.h"
#include "Win32/Messages.h"
#include "Win32/Time.h"
#include "shell/RootServices.h"
#include "shell/ShellRegistry.h"

namespace ShellTests {
namespace {

// Mouse input as the main frame delivers it: to the top modal shell, in its
// parent's coordinates, when one is up; to the root in screen coordinates otherwise.
bool DeliverMouse(ShellMouseEvent event) {
  if (CShell* modal = GetTopModalShell()) {
    CShellUseGuard inUse(modal);
    modal->ScreenToLocalPoint(event.point);
    modal->LocalToParentPoint(event.point);
    return modal->OnMouse(event);
  }
  return GetRootShell()->OnMouse(event);
}

size_t Count(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }

// A root that records the input capture the modal list asks of it.
class CapturingRoot : public CGolfShell, public CRootServices {
 public:
  CapturingRoot() { SetRootShell(this); }
  ~CapturingRoot() override { SetRootShell(nullptr); }
  bool IsInFrontEnd() const override { return inFrontEnd; }
  void CaptureFocus(bool capture) override { inputCaptured = capture; }
  bool SendToSession(int, LPARAM) override { return false; }

  bool inFrontEnd = false;
  bool inputCaptured = false;
};

TEST_F(ShellTreeTest, TheRootShellRegistersItselfAndLeavesWhenDeleted) {
  EXPECT_EQ(GetRootShell(), nullptr);
  auto* root = new CAppShell(nullptr);
  EXPECT_EQ(GetRootShell(), root);
  EXPECT_EQ(root->GetRect()->right, 640);
  EXPECT_EQ(root->GetRect()->bottom, 480);
  delete root;
  EXPECT_EQ(GetRootShell(), nullptr);
}

TEST_F(ShellTreeTest, TheModalListIsAStackThatHoldsTheInputCapture) {
  CapturingRoot root;
  ProbeShell a(log, "a", 10);
  ProbeShell b(log, "b", 10);
  EXPECT_EQ(GetTopModalShell(), nullptr);

  PushModalShell(&a);
  EXPECT_TRUE(root.inputCaptured);
  PushModalShell(&b);
  EXPECT_EQ(GetTopModalShell(), &b);
  EXPECT_TRUE(RemoveModalShell(&b));
  EXPECT_EQ(GetTopModalShell(), &a);
  EXPECT_TRUE(root.inputCaptured);
  EXPECT_TRUE(RemoveModalShell(&a));
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_FALSE(root.inputCaptured);  // released outside the front end
  EXPECT_FALSE(RemoveModalShell(&a));

  // In the front end the capture stays.
  root.inFrontEnd = true;
  PushModalShell(&a);
  RemoveModalShell(&a);
  EXPECT_TRUE(root.inputCaptured);

  // A shell pushed twice leaves with one removal.
  PushModalShell(&a);
  PushModalShell(&b);
  PushModalShell(&a);
  EXPECT_TRUE(RemoveModalShell(&a));
  EXPECT_EQ(GetTopModalShell(), &b);
  RemoveModalShell(&b);
  EXPECT_EQ(GetTopModalShell(), nullptr);
}

TEST_F(ShellTreeTest, AModalShellTakesTheInputFirstUntilItCloses) {
  CAppShell root(nullptr);
  auto* screen = new ProbeShell(log, "screen", 100, RECT{0, 0, 640, 480});
  root.AddChild(screen);
  auto* behind = new ProbeShell(log, "behind", 5, RECT{0, 0, 640, 480});
  screen->AddChild(behind);
  auto* box = new ProbeShell(log, "box", 10, RECT{200, 100, 400, 300});
  root.AddChild(box);
  auto* ok = new ProbeShell(log, "ok", 5, RECT{10, 10, 60, 40});
  box->AddChild(ok);
  auto* inner = new ProbeShell(log, "inner", 10, RECT{50, 50, 150, 150});
  box->AddChild(inner);
  PushModalShell(inner);
  PushModalShell(box);
  ok->takesMouse = true;
  log.clear();

  EXPECT_TRUE(DeliverMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{215, 115}}));
  EXPECT_EQ(log, (Log{"ok:focus", "ok:mouse 513 15,15"}));

  // Closing the box hands the input to the next modal shell, in its own parent's coordinates.
  box->PostCommand(SHELL_CLOSE);
  EXPECT_EQ(GetTopModalShell(), inner);
  log.clear();
  DeliverMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{260, 160}});
  EXPECT_EQ(log, (Log{"inner:mouse 512 60,60"}));

  // Once the tick has removed the box, the root has the input again.
  root.Process();
  EXPECT_EQ(GetTopModalShell(), nullptr);
  log.clear();
  DeliverMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{215, 115}});
  EXPECT_EQ(log, (Log{"behind:mouse 512 215,115", "screen:mouse 512 215,115"}));
}

TEST_F(ShellTreeTest, AShellDeletedWithoutEndingLeavesTheRegistries) {
  CapturingRoot root;
  auto* box = new ProbeShell(log, "box", 10);
  PushModalShell(box);
  AddShellTimer(box, 1, 100);
  delete box;
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_FALSE(root.inputCaptured);
  TickShellTimers(5000);  // would reach freed memory otherwise
}

TEST_F(ShellTreeTest, AShellTimerFiresOnTheClock) {
  Platform::ScopedFakeClock clock(10000);
  ProbeShell target(log, "target", 5);
  AddShellTimer(&target, 7, 250);
  const struct {
    DWORD advance;
    size_t firedSoFar;
  } ticks[] = {
      {0, 1},    // a new timer fires at the first tick
      {100, 1},  // then only once more than the interval has passed
      {150, 1},  // exactly the interval: not yet
      {1, 2},   {100, 2},
  };
  for (const auto& tick : ticks) {
    clock->Advance(tick.advance);
    TickShellTimers(GetTickCount());
    EXPECT_EQ(Count(log, "target:timer 7"), tick.firedSoFar) << "at " << GetTickCount();
  }

  // A target that answers false is never called again.
  target.keepTimer = false;
  clock->Advance(300);
  TickShellTimers(GetTickCount());
  clock->Advance(300);
  TickShellTimers(GetTickCount());
  EXPECT_EQ(Count(log, "target:timer 7"), 3u);

  // Removing the shell's timers stops them.
  target.keepTimer = true;
  AddShellTimer(&target, 8, 100);
  RemoveShellTimers(&target);
  TickShellTimers(GetTickCount() + 1000);
  EXPECT_EQ(Count(log, "target:timer 8"), 0u);
}

// A target whose timer closes it, and another shell with its timers, while the
// timers are being fired: the pass goes on without them.
TEST_F(ShellTreeTest, ATimerMayEndShellsWhileTheTimersFire) {
  CGolfShell parent;
  auto* first = new ProbeShell(log, "first", 5);
  auto* second = new ProbeShell(log, "second", 5);
  parent.InsertChild(first);
  parent.InsertChild(second);
  AddShellTimer(first, 1, 100);
  AddShellTimer(second, 2, 100);
  AddShellTimer(first, 3, 100);
  first->onTimer = [&] {
    parent.RemoveChild(second);
    first->PostCommand(SHELL_CLOSE);
  };
  TickShellTimers(5000);
  EXPECT_EQ(log, (Log{"first:timer 1", "second:end", "second:deleted"}));
  log.clear();
  TickShellTimers(10000);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ShellTests
