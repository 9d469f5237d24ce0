#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProbeShell.h"
#include "Win32/Messages.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "shell/GolfShell.h"

namespace ShellTests {
namespace {

using Names = std::vector<std::string>;

ShellMouseEvent Mouse(UINT message, LONG x, LONG y) { return ShellMouseEvent{message, 0, 0, POINT{x, y}}; }

TEST_F(ShellTreeTest, ChildrenAreOrderedByUnsignedPriority) {
  struct Case {
    const char* name;
    bool preservesOrder;
    Names order;
  };
  const Case cases[] = {
      {"plain shell: the newest of equals first", false, {"2", "5 second", "5 first", "100", "max"}},
      {"dialog-like shell: the newest of equals last", true, {"2", "5 first", "5 second", "100", "max"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGolfShell> parent =
        c.preservesOrder ? std::make_unique<OrderedShell>() : std::make_unique<CGolfShell>();
    parent->InsertChild(new ProbeShell(log, "5 first", 5));
    parent->InsertChild(new ProbeShell(log, "100", 100));
    parent->InsertChild(new ProbeShell(log, "5 second", 5));
    parent->InsertChild(new ProbeShell(log, "max", 0xFFFFFFFFu));
    parent->InsertChild(new ProbeShell(log, "2", 2));
    EXPECT_EQ(ChildNames(*parent), c.order);
    EXPECT_EQ(parent->GetChildAt(5), nullptr);
  }
}

TEST_F(ShellTreeTest, InsertedChildrenTakeTheParentAndItsContext) {
  CGolfShell parent(INT_PTR{0x1234});
  auto* child = new ProbeShell(log, "child", 5);
  parent.InsertChild(child);
  EXPECT_EQ(child->GetParent(), &parent);
  EXPECT_EQ(child->GetContext(), 0x1234);
  EXPECT_TRUE(log.empty());  // inserting does not start
}

TEST_F(ShellTreeTest, FocusLeadsItsPriorityBlock) {
  // A dialog-like shell rotates the block, so FocusNext and FocusPrevious step
  // through it in cyclic order.
  OrderedShell dialog;
  for (const char* name : {"B", "C", "D", "E"}) dialog.InsertChild(new ProbeShell(log, name, 5));
  auto* d = static_cast<ProbeShell*>(dialog.GetChildAt(2));
  EXPECT_NE(dialog.SetFocus(d), nullptr);
  EXPECT_EQ(ChildNames(dialog), (Names{"D", "E", "B", "C"}));
  EXPECT_TRUE(dialog.FocusNext());
  EXPECT_EQ(ChildNames(dialog), (Names{"E", "B", "C", "D"}));
  EXPECT_TRUE(dialog.FocusPrevious());
  EXPECT_EQ(ChildNames(dialog), (Names{"D", "E", "B", "C"}));
  EXPECT_EQ(log, (Log{"D:focus", "D:blur", "E:focus", "E:blur", "D:focus"}));

  // A plain shell moves only the child; higher priorities stay behind.
  CGolfShell plain;
  for (const char* name : {"high", "E", "D", "C", "B"}) plain.InsertChild(new ProbeShell(log, name, name[1] ? 100 : 5));
  ASSERT_EQ(ChildNames(plain), (Names{"B", "C", "D", "E", "high"}));
  plain.SetFocus(plain.GetChildAt(2));
  EXPECT_EQ(ChildNames(plain), (Names{"D", "B", "C", "E", "high"}));
  EXPECT_EQ(plain.GetFocus(), plain.GetChildAt(0));
}

TEST_F(ShellTreeTest, FocusMovesAChildWhosePriorityRosePastItsFollowers) {
  // Its followers move with it; the last of them once stood where it goes.
  OrderedShell dialog;
  for (const auto& [name, priority] : {std::pair{"X", 1u}, std::pair{"Y", 3u}, std::pair{"Z", 7u}})
    dialog.InsertChild(new ProbeShell(log, name, priority));
  auto* x = static_cast<ProbeShell*>(dialog.GetChildAt(0));
  x->SetPriority(5);
  EXPECT_NE(dialog.SetFocus(x), nullptr);
  EXPECT_EQ(ChildNames(dialog), (Names{"X", "Y", "Z"}));
  EXPECT_EQ(dialog.GetFocus(), x);
}

TEST_F(ShellTreeTest, FocusRules) {
  CGolfShell parent;
  auto* a = new ProbeShell(log, "a", 5);
  parent.InsertChild(a);
  EXPECT_FALSE(parent.FocusNext());  // one child
  EXPECT_FALSE(parent.FocusPrevious());
  EXPECT_EQ(parent.GetFocus(), nullptr);

  ASSERT_NE(parent.SetFocus(a), nullptr);
  EXPECT_EQ(parent.SetFocus(a), nullptr);  // already focused: nothing happens
  auto* shy = new ProbeShell(log, "shy", 5);
  shy->focusable = false;
  parent.InsertChild(shy);
  EXPECT_EQ(parent.SetFocus(shy), nullptr);
  ProbeShell stranger(log, "stranger", 5);
  EXPECT_EQ(parent.SetFocus(&stranger), nullptr);
  EXPECT_EQ(parent.GetFocus(), a);

  EXPECT_EQ(parent.SetFocus(nullptr), nullptr);
  EXPECT_EQ(parent.GetFocus(), nullptr);
  EXPECT_EQ(log, (Log{"a:focus", "a:blur"}));

  parent.SetFocus(a);
  parent.DetachChild(a);  // a detached child takes the focus with it
  EXPECT_EQ(parent.GetFocus(), nullptr);
  delete a;
}

TEST_F(ShellTreeTest, TicksCascadeByPriorityAndEndedChildrenPostTheirExitCodes) {
  CGolfShell top;
  auto* screen = new ProbeShell(log, "screen", 100);
  top.AddChild(screen);
  auto* low = new ProbeShell(log, "low", 2);
  auto* mid = new ProbeShell(log, "mid", 5);
  auto* plain = new ProbeShell(log, "plain", 0xFFFFFFFFu);
  for (ProbeShell* child : {low, mid, plain}) screen->AddChild(child);
  low->PostCommand(101);
  low->PostCommand(102);
  mid->SetExitCode(7);
  mid->failNextProcess = true;
  log.clear();

  // Highest priority first; each child pops one command; the failed child is
  // ended and deleted in the same tick and its exit code joins the parent's queue.
  EXPECT_TRUE(top.Process());
  EXPECT_EQ(log, (Log{"screen:tick 0", "plain:tick 0", "mid:tick 0", "mid:end", "mid:deleted", "low:tick 101"}));
  EXPECT_EQ(screen->PeekCommand(), 7);

  // A posted close takes effect on the parent's next tick.
  plain->SetExitCode(9);
  plain->PostCommand(SHELL_CLOSE);
  log.clear();
  EXPECT_TRUE(top.Process());
  EXPECT_EQ(log, (Log{"screen:tick 7", "plain:tick -1", "plain:end", "plain:deleted", "low:tick 102"}));
  EXPECT_EQ(ChildNames(*screen), (Names{"low"}));
  EXPECT_EQ(screen->PeekCommand(), 9);

  // An exit code of -1 closes the parent too, in the same tick.
  low->SetExitCode(SHELL_CLOSE);
  low->failNextProcess = true;
  screen->SetExitCode(3);
  log.clear();
  EXPECT_TRUE(top.Process());
  EXPECT_EQ(log, (Log{"screen:tick 9", "low:tick 0", "low:end", "low:deleted", "screen:end", "screen:deleted"}));
  EXPECT_EQ(top.GetChildCount(), 0);
  EXPECT_EQ(top.PeekCommand(), 3);
}

TEST_F(ShellTreeTest, AChildAddedBeforeItsParentIsStartedIsStartedTwice) {
  OrderedShell top;
  top.AddChild(new ProbeShell(log, "first", 100));
  auto* screen = new ProbeShell(log, "screen", 100);
  screen->AddChild(new ProbeShell(log, "child", 5));
  top.AddChild(screen);
  EXPECT_EQ(log, (Log{"first:start", "child:start", "screen:start", "child:start"}));
  // A newly started shell leads its priority block, even among ordered siblings.
  EXPECT_EQ(ChildNames(top), (Names{"screen", "first"}));
}

TEST_F(ShellTreeTest, KeysAndMessagesAreOfferedFromTheLowestPriorityUntilTaken) {
  CGolfShell screen;
  auto* low = new ProbeShell(log, "low", 2);
  auto* mid = new ProbeShell(log, "mid", 5);
  auto* high = new ProbeShell(log, "high", 100);
  for (ProbeShell* child : {high, mid, low}) screen.AddChild(child);
  log.clear();

  EXPECT_FALSE(screen.OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 65}));
  EXPECT_EQ(log, (Log{"low:key 65", "mid:key 65", "high:key 65"}));

  mid->takesKeys = true;
  mid->takesMessages = true;
  log.clear();
  EXPECT_TRUE(screen.OnKey(ShellKeyEvent{WM_CHAR, 0, 97}));
  EXPECT_TRUE(screen.OnShellMessage(ShellMessage{0, GM_HIDEHUD, 0, 0}));
  EXPECT_EQ(log, (Log{"low:key 97", "mid:key 97", "low:message 1087", "mid:message 1087"}));
}

TEST_F(ShellTreeTest, MouseInputFollowsPointFocusAndMessage) {
  CGolfShell top;
  auto* screen = new ProbeShell(log, "screen", 100, RECT{100, 100, 600, 600});
  top.AddChild(screen);
  auto* back = new ProbeShell(log, "back", 100, RECT{0, 0, 400, 400});
  auto* right = new ProbeShell(log, "right", 5, RECT{60, 0, 110, 50});
  auto* left = new ProbeShell(log, "left", 5, RECT{0, 0, 50, 50});
  for (ProbeShell* child : {back, right, left}) screen->AddChild(child);
  ASSERT_EQ(ChildNames(*screen), (Names{"left", "right", "back"}));

  struct Step {
    const char* name;
    ShellMouseEvent event;  // in the screen's parent coordinates
    Log expected;
  };
  const Step steps[] = {
      {"a move reaches every child, in local coordinates",
       Mouse(WM_MOUSEMOVE, 110, 110),
       {"left:mouse 512 10,10", "right:mouse 512 10,10", "back:mouse 512 10,10", "screen:mouse 512 110,110"}},
      {"a press reaches the children under the point and focuses them",
       Mouse(WM_LBUTTONDOWN, 170, 110),
       {"screen:focus", "right:focus", "right:mouse 513 70,10", "right:blur", "back:focus", "back:mouse 513 70,10",
        "screen:mouse 513 170,110"}},
      {"a release reaches the focused child wherever the point is",
       Mouse(WM_LBUTTONUP, 550, 550),
       {"back:mouse 514 450,450", "screen:mouse 514 550,550"}},
      {"the wheel reaches everyone",
       Mouse(WM_MOUSEWHEEL, 550, 550),
       {"right:mouse 522 450,450", "left:mouse 522 450,450", "back:mouse 522 450,450", "screen:mouse 522 550,550"}},
      {"a right press does not move the focus",
       Mouse(WM_RBUTTONDOWN, 110, 110),
       {"left:mouse 516 10,10", "back:mouse 516 10,10", "screen:mouse 516 110,110"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    log.clear();
    EXPECT_FALSE(top.OnMouse(step.event));
    EXPECT_EQ(log, step.expected);
  }
  EXPECT_EQ(screen->GetFocus(), back);

  // The first child that takes the input ends the walk.
  left->takesMouse = true;
  log.clear();
  EXPECT_TRUE(top.OnMouse(Mouse(WM_LBUTTONDOWN, 110, 110)));
  EXPECT_EQ(log, (Log{"back:blur", "left:focus", "left:mouse 513 10,10"}));
}

TEST_F(ShellTreeTest, PointQueriesAskTheFirstChildUnderThePoint) {
  CGolfShell screen(RECT{100, 100, 600, 600});
  auto* under = new ProbeShell(log, "under", 100, RECT{0, 0, 400, 400});
  auto* button = new ProbeShell(log, "button", 5, RECT{10, 10, 50, 50});
  screen.AddChild(under);
  screen.AddChild(button);
  under->takesCursor = true;
  log.clear();

  EXPECT_TRUE(screen.OnSetCursor(Mouse(WM_MOUSEMOVE, 120, 120)));
  EXPECT_EQ(log, (Log{"button:cursor", "under:cursor"}));
  log.clear();
  EXPECT_FALSE(screen.OnSetCursor(Mouse(WM_MOUSEMOVE, 590, 590)));  // under no child
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(screen.QueryAtPoint(POINT{590, 590}, 77), 77);
  EXPECT_TRUE(screen.IsShellAtPoint(POINT{120, 120}, button));
  EXPECT_FALSE(screen.IsShellAtPoint(POINT{300, 300}, button));
  EXPECT_TRUE(screen.IsShellAtPoint(POINT{300, 300}, under));
  CString text;
  EXPECT_FALSE(screen.GetToolTipText(POINT{120, 120}, text));
}

TEST_F(ShellTreeTest, SetRectNotifiesEveryChildEvenWhenUnchanged) {
  CGolfShell screen;
  screen.InsertChild(new ProbeShell(log, "a", 5));
  screen.InsertChild(new ProbeShell(log, "b", 100));
  for (int i = 0; i < 2; ++i) screen.SetRect(RECT{4, 0, 0, 0}, SIZE{10, 10});
  EXPECT_EQ(log, (Log{"b:parent rect 4", "a:parent rect 4", "b:parent rect 4", "a:parent rect 4"}));
  EXPECT_EQ(screen.GetRect()->right, 14);
}

TEST_F(ShellTreeTest, RemoveChildDeletesItsOwnAndOrphansButNotAnotherShellsChild) {
  bool childDeleted = false, orphanDeleted = false, strangerDeleted = false;
  CGolfShell parent;
  CGolfShell other;
  auto* child = new ProbeShell(log, "child", 5);
  child->deleted = &childDeleted;
  child->AddChild(new ProbeShell(log, "grandchild", 5));
  child->SetExitCode(4);
  parent.InsertChild(child);
  auto* orphan = new ProbeShell(log, "orphan", 5);
  orphan->deleted = &orphanDeleted;
  auto* stranger = new ProbeShell(log, "stranger", 5);
  stranger->deleted = &strangerDeleted;
  other.InsertChild(stranger);
  log.clear();

  EXPECT_EQ(parent.RemoveChild(child), 4);
  EXPECT_TRUE(childDeleted);
  EXPECT_EQ(log, (Log{"child:end", "grandchild:end", "grandchild:deleted", "child:deleted"}));
  EXPECT_EQ(parent.RemoveChild(orphan), 0);
  EXPECT_TRUE(orphanDeleted);
  EXPECT_EQ(parent.RemoveChild(stranger), 0);
  EXPECT_FALSE(strangerDeleted);
  EXPECT_EQ(other.GetChildAt(0), stranger);
  EXPECT_EQ(parent.RemoveChild(nullptr), 0);
}

TEST_F(ShellTreeTest, RemoveAllChildrenExceptKeepsOneAtTheTail) {
  CGolfShell parent;
  auto* keep = new ProbeShell(log, "keep", 2);
  parent.InsertChild(keep);
  parent.InsertChild(new ProbeShell(log, "a", 5));
  parent.InsertChild(new ProbeShell(log, "b", 100));
  parent.SetFocus(parent.GetChildAt(1));
  parent.RemoveAllChildrenExcept(keep);
  EXPECT_EQ(ChildNames(parent), (Names{"keep"}));
  EXPECT_EQ(parent.GetFocus(), nullptr);
}

// A child whose End removes its siblings while the tick walks the list: the
// walk skips them and nothing touches freed memory.
TEST_F(ShellTreeTest, AChildThatEndsItsSiblingsDuringATick) {
  CGolfShell screen;
  auto* a = new ProbeShell(log, "a", 2);
  auto* b = new ProbeShell(log, "b", 5);
  auto* c = new ProbeShell(log, "c", 100);
  for (ProbeShell* child : {a, b, c}) screen.InsertChild(child);
  c->SetExitCode(21);
  c->failNextProcess = true;
  c->onEnd = [&] {
    screen.RemoveChild(b);
    screen.RemoveChild(a);
  };
  // b's tick would come next; it removes a too, which comes after it.
  EXPECT_TRUE(screen.Process());
  EXPECT_EQ(log, (Log{"c:tick 0", "c:end", "b:end", "b:deleted", "a:end", "a:deleted", "c:deleted"}));
  EXPECT_EQ(screen.GetChildCount(), 0);
  EXPECT_EQ(screen.PeekCommand(), 21);

  // The same from a child's tick rather than its End: the sibling next in line is skipped.
  auto* d = new ProbeShell(log, "d", 2);
  auto* e = new ProbeShell(log, "e", 5);
  screen.InsertChild(d);
  screen.InsertChild(e);
  e->onProcess = [&] { screen.RemoveChild(d); };
  log.clear();
  EXPECT_TRUE(screen.Process());
  EXPECT_EQ(log, (Log{"e:tick 0", "d:end", "d:deleted"}));

  // A child that has its owner remove it during its own tick and then answers
  // false is not removed a second time, and posts nothing more.
  e->onProcess = [&] { screen.RemoveChild(e); };
  e->failNextProcess = true;
  screen.ClearCommands();
  log.clear();
  EXPECT_TRUE(screen.Process());
  EXPECT_EQ(log, (Log{"e:tick 0", "e:end", "e:deleted"}));
  EXPECT_EQ(screen.GetChildCount(), 0);
  EXPECT_EQ(screen.PeekCommand(), SHELL_IDLE);
  EXPECT_EQ(screen.FindCommand(SHELL_IDLE, false), -1);
}

TEST_F(ShellTreeTest, AClickThatRemovesItsOwnControl) {
  CGolfShell top;
  auto* screen = new ProbeShell(log, "screen", 100, RECT{0, 0, 400, 400});
  top.AddChild(screen);
  auto* other = new ProbeShell(log, "other", 5, RECT{0, 0, 400, 400});
  auto* button = new ProbeShell(log, "button", 5, RECT{10, 10, 50, 50});
  screen->AddChild(other);
  screen->AddChild(button);
  // The screen acts on the click at once and removes the button, whose own
  // OnMouse is still running.
  button->onMouse = [&] { screen->RemoveChild(button); };
  button->takesMouse = true;
  log.clear();
  EXPECT_TRUE(top.OnMouse(Mouse(WM_LBUTTONDOWN, 20, 20)));
  EXPECT_EQ(log, (Log{"screen:focus", "button:focus", "button:mouse 513 20,20", "button:end", "button:deleted"}));
  EXPECT_EQ(ChildNames(*screen), (Names{"other"}));
  EXPECT_EQ(screen->GetFocus(), nullptr);

  // A click on a control that does not take it, and that removes the next
  // control in line: the walk goes on without it.
  auto* first = new ProbeShell(log, "first", 2, RECT{10, 10, 50, 50});
  screen->AddChild(first);
  first->onMouse = [&] { screen->RemoveChild(other); };
  log.clear();
  EXPECT_FALSE(top.OnMouse(Mouse(WM_LBUTTONUP, 20, 20)));
  EXPECT_EQ(log, (Log{"first:mouse 514 20,20", "other:end", "other:deleted", "screen:mouse 514 20,20"}));

  // A click that closes the whole screen at once: the screen and the control
  // finish their calls before either is freed.
  first->onMouse = [&] { top.RemoveChild(screen); };
  log.clear();
  EXPECT_FALSE(top.OnMouse(Mouse(WM_LBUTTONUP, 20, 20)));
  EXPECT_EQ(log, (Log{"first:mouse 514 20,20", "screen:end", "first:end", "first:deleted", "screen:mouse 514 20,20",
                      "screen:deleted"}));
  EXPECT_EQ(top.GetChildCount(), 0);
}

TEST_F(ShellTreeTest, InputIsIgnoredWhileAReplayIsUnderWay) {
  CGolfKernel kernel;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  ASSERT_NE(settings, nullptr);
  CGolfShell top;
  auto* screen = new ProbeShell(log, "screen", 100, RECT{0, 0, 400, 400});
  top.AddChild(screen);
  auto* child = new ProbeShell(log, "child", 5, RECT{0, 0, 400, 400});
  screen->AddChild(child);
  child->takesMouse = child->takesKeys = child->takesMessages = child->takesCursor = true;
  log.clear();

  settings->SetReplayStarted(true);
  EXPECT_FALSE(top.OnMouse(Mouse(WM_LBUTTONDOWN, 5, 5)));
  EXPECT_FALSE(top.OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 13}));
  EXPECT_FALSE(top.OnShellMessage(ShellMessage{0, GM_HELP, 0, 0}));
  EXPECT_TRUE(log.empty());
  // At every level: the screen's own handling runs, its children see nothing.
  EXPECT_FALSE(screen->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 13}));
  EXPECT_EQ(log, (Log{"screen:key 13"}));
  log.clear();
  EXPECT_TRUE(top.OnSetCursor(Mouse(WM_MOUSEMOVE, 5, 5)));  // the cursor waits for the running flag
  EXPECT_EQ(log, (Log{"child:cursor"}));

  settings->SetReplayRunning(true);
  log.clear();
  EXPECT_FALSE(top.OnSetCursor(Mouse(WM_MOUSEMOVE, 5, 5)));
  EXPECT_TRUE(log.empty());

  settings->SetReplayStarted(false);
  EXPECT_TRUE(top.OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 13}));
}

}  // namespace
}  // namespace ShellTests
