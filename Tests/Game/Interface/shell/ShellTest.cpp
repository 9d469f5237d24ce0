/*
 * Pins down the basic rules of a shell: how its command queue and state change together, which
 * points lie inside its rectangle, how coordinates pass through its ancestors and what ending it
 * undoes. The queue rules are a table in which each row runs one operation on a fresh shell. The
 * tree tests put probes under a root shell and read the registries and the log afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppShell.h"
#include "ProbeShell.h"
#include "shell/Shell.h"
#include "shell/ShellRegistry.h"

namespace ShellTests {
namespace {

// A plain shell whose queue the test can read.
class QueueShell : public CShell {
 public:
  std::vector<int> Queue() const {
    std::vector<int> queue;
    for (int i = 0; i < mCommands.GetSize(); ++i) queue.push_back(static_cast<int>(mCommands[i]));
    return queue;
  }
};

// One row: the queued codes are posted, the operation runs, and its answer, the remaining queue
// and the state are compared. Operations with nothing to answer return 0.
struct QueueCase {
  const char* name;
  std::vector<int> queued;
  std::function<int(CShell&)> operation;
  int result;
  std::vector<int> queueAfter;
  int stateAfter;
};

// The find calls answer the index the code had before it was removed, or -1 when it is absent. For
// {5, 7, 5}, searching from the tail for 5 answers 2 and leaves {5, 7}.
TEST(ShellTest, CommandQueue) {
  const std::vector<QueueCase> cases = {
      {"pop on an empty queue idles", {}, [](CShell& s) { return s.PopCommand(); }, SHELL_IDLE, {}, SHELL_IDLE},
      {"peek on an empty queue answers 0", {}, [](CShell& s) { return s.PeekCommand(); }, 0, {}, 0},
      {"pop takes the head into the state", {5, 7}, [](CShell& s) { return s.PopCommand(); }, 5, {7}, 5},
      {"peek leaves the queue", {5, 7}, [](CShell& s) { return s.PeekCommand(); }, 5, {5, 7}, 0},
      {"post appends",
       {5},
       [](CShell& s) {
         s.PostCommand(9);
         return 0;
       },
       0,
       {5, 9},
       0},
      {"post front jumps the queue",
       {5},
       [](CShell& s) {
         s.PostCommandFront(9);
         return 0;
       },
       0,
       {9, 5},
       0},
      {"posting close puts it at the head and closes at once",
       {5, 7},
       [](CShell& s) {
         // Closing does not wait for a pop: the state is already SHELL_CLOSE while the code still
         // stands at the head of the queue.
         s.PostCommand(SHELL_CLOSE);
         return 0;
       },
       0,
       {SHELL_CLOSE, 5, 7},
       SHELL_CLOSE},
      {"find from the head removes the first",
       {5, 7, 5},
       [](CShell& s) { return s.FindCommand(5, true); },
       0,
       {7, 5},
       0},
      {"find from the tail removes the last",
       {5, 7, 5},
       [](CShell& s) { return s.FindLastCommand(5, true); },
       2,
       {5, 7},
       0},
      {"find without removing", {5, 7, 5}, [](CShell& s) { return s.FindCommand(7, false); }, 1, {5, 7, 5}, 0},
      {"find of an absent command", {5, 7}, [](CShell& s) { return s.FindLastCommand(8, true); }, -1, {5, 7}, 0},
      {"clear empties the queue",
       {5, 7},
       [](CShell& s) {
         s.ClearCommands();
         return 0;
       },
       0,
       {},
       0},
      {"execute sets the state and processes", {5}, [](CShell& s) { return s.ExecuteCommand(42) ? 1 : 0; }, 1, {5}, 42},
      {"a close at the head fails the process before it is popped",
       {5},
       [](CShell& s) {
         // PostCommandFront gives a close no special treatment, so the state stays 0. Process
         // fails because it finds the close at the head, and it leaves the queue as it was.
         s.PostCommandFront(SHELL_CLOSE);
         return s.Process() ? 1 : 0;
       },
       0,
       {SHELL_CLOSE, 5},
       0},
      {"a posted close fails the process even after a pop",
       {5},
       [](CShell& s) {
         // The pop takes the close away and leaves only 5, but the shell is closed by now, so
         // Process must still fail.
         s.PostCommand(SHELL_CLOSE);
         s.PopCommand();
         return s.Process() ? 1 : 0;
       },
       0,
       {5},
       SHELL_CLOSE},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    QueueShell shell;
    // The codes go through PostCommand, so a row must not queue SHELL_CLOSE here: that would close
    // the shell before its operation runs.
    for (int code : c.queued) shell.PostCommand(code);
    EXPECT_EQ(c.operation(shell), c.result);
    EXPECT_EQ(shell.Queue(), c.queueAfter);
    EXPECT_EQ(shell.GetState(), c.stateAfter);
  }
}

TEST(ShellTest, RectanglesAndHitTests) {
  CShell shell;
  EXPECT_EQ(shell.GetRect()->right, 0);
  // Only the left and top of the rectangle are used, and the size gives the rest: 10 + 30 = 40 and
  // 20 + 40 = 60. The two 99s have no effect.
  shell.SetRect(RECT{10, 20, 99, 99}, SIZE{30, 40});
  const RECT& rect = *shell.GetRect();
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 40);
  EXPECT_EQ(rect.bottom, 60);

  EXPECT_TRUE(shell.HitTest(POINT{10, 20}));
  EXPECT_TRUE(shell.HitTest(POINT{39, 59}));
  EXPECT_FALSE(shell.HitTest(POINT{40, 30}));  // the right edge is outside
  EXPECT_FALSE(shell.HitTest(POINT{20, 60}));  // so is the bottom
  EXPECT_TRUE(shell.IsShellAtPoint(POINT{15, 25}, &shell));
  EXPECT_FALSE(shell.IsShellAtPoint(POINT{15, 25}, nullptr));
}

TEST_F(ShellTreeTest, ConversionsPassThroughEveryAncestorAndTheRootIsTheScreen) {
  CAppShell root(nullptr);
  auto* screen = new ProbeShell(log, "screen", 100, RECT{100, 50, 600, 450});
  auto* box = new ProbeShell(log, "box", 10, RECT{20, 30, 120, 130});
  root.AddChild(screen);
  screen->AddChild(box);

  // The box starts at 100 + 20 = 120 and 50 + 30 = 80 on the screen, so the point (125, 85)
  // becomes (5, 5) inside it.
  POINT point{125, 85};
  box->ScreenToLocalPoint(point);
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 5);
  box->LocalToScreenPoint(point);
  EXPECT_EQ(point.x, 125);
  EXPECT_EQ(point.y, 85);

  RECT rect{120, 80, 130, 90};
  box->ScreenToLocalRect(rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.bottom, 10);
  box->LocalToScreenRect(rect);
  EXPECT_EQ(rect.left, 120);
  EXPECT_EQ(rect.bottom, 90);

  EXPECT_TRUE(IsShellAtScreenPoint(POINT{125, 85}, box));
  // 115 is left of the box's edge at 120 but right of the screen's edge at 100, so the point
  // belongs to the screen alone.
  EXPECT_FALSE(IsShellAtScreenPoint(POINT{115, 85}, box));
  EXPECT_TRUE(IsShellAtScreenPoint(POINT{115, 85}, screen));
}

TEST_F(ShellTreeTest, EndingLeavesTheRegistriesAndTheParent) {
  CAppShell root(nullptr);
  auto* child = new ProbeShell(log, "child", 5);
  root.InsertChild(child);
  child->SetExitCode(12);
  PushModalShell(child);
  AddShellTimer(child, 3, 100);
  ASSERT_EQ(GetTopModalShell(), child);

  // DetachChild ends the child and answers its exit code, but does not delete it. The caller owns
  // it afterwards, hence the delete at the end.
  EXPECT_EQ(root.DetachChild(child), 12);
  EXPECT_EQ(child->GetState(), SHELL_CLOSE);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(GetTopModalShell(), nullptr);
  // 1000 is well past the 100 ms interval, so a timer still registered would fire here and leave
  // an entry.
  TickShellTimers(1000);
  EXPECT_EQ(std::count(log.begin(), log.end(), "child:timer 3"), 0);
  delete child;
}

}  // namespace
}  // namespace ShellTests
