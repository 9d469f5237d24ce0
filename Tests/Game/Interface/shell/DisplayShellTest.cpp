/*
 * Checks shells that show a background, pictures and controls through the animator of a booted
 * kernel, from their start under a root shell to their end. The tests add a screen, which starts
 * it, and then compare the animator's list of placed pictures and a shared log with what is
 * expected. Further tests cover clamping of the rectangle, resizing by dragging an edge, and
 * changes of background. The kernel has to exist before a screen starts, but screens must also
 * survive its deletion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Image/Image.h"
#include "ProbeShell.h"
#include "Support/RecordingMessageSink.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/AnimatedControlShell.h"
#include "model/device/Render3D.h"
#include "scene/frames/AnimatedBackground.h"
#include "scene/frames/Animator.h"
#include "scene/frames/BackgroundFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace ShellTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A picture that remembers the start times it was restarted at.
class RecordingAnimate : public Animate {
 public:
  // Automatic deletion is turned off because the screen that creates the picture deletes it in its
  // own destructor.
  RecordingAnimate() : Animate(9) { AutoDelete(false); }
  // The time is noted before the base class acts on it, so a test can tell a restart from merely
  // being placed on the animator.
  void Restart(DWORD startTime) override {
    restarts.push_back(startTime);
    Animate::Restart(startTime);
  }
  std::vector<DWORD> restarts;
};

// A control with an element of its own, as the element kinds have: showing it
// starts the element on the owner's animator, hiding it hides the element.
class ElementControl : public CAnimatedControlShell {
 public:
  ElementControl(CAnimatedDisplayShell* owner, Log& log, std::string name)
      : CAnimatedControlShell(owner), mLog(log), mName(std::move(name)) {
    element->AutoDelete(false);  // the control owns it
  }
  // The element is deleted before the log entry is written, so once ":deleted" appears the element
  // is gone too.
  ~ElementControl() override {
    delete element;
    mLog.push_back(mName + ":deleted");
  }
  void AttachToDisplay() override { ShowOnDisplay(0); }
  // Starting puts the element on the owner's animator, and Show undoes an earlier Hide, as hiding
  // leaves the element placed.
  void ShowOnDisplay(int) override {
    MarkShown();
    mOwner->StartAnimationAt(element, 0);
    element->Show();
  }
  // Hiding does not take the element off the animator; it stays in the list, marked hidden. The
  // value passed in is logged so that a test can see how the screen asked for it.
  void HideFromDisplay(int how) override {
    mLog.push_back(mName + ":hide " + std::to_string(how));
    MarkHidden();
    element->Hide();
  }

  // Public so that tests can look for it among the animator's pictures.
  Animate* element = new Animate(12);

 private:
  Log& mLog;
  std::string mName;
};

// A screen with a title picture of its own, taken off when it ends.
class TestScreen : public CAnimatedDisplayShell {
 public:
  TestScreen(Log& log, RECT rect, DWORD flags = 0) : CAnimatedDisplayShell(rect, flags), mLog(log) {}
  ~TestScreen() override { delete title; }
  // The title is not deleted by the animator, so the screen takes it off itself before the base
  // class ends. Otherwise the animator would be left holding a picture that the destructor then
  // deletes.
  int End() override {
    RemoveAnimation(title);
    return CAnimatedDisplayShell::End();
  }
  // Only logs the size, which lets a test see when the screen was told of it relative to its
  // children.
  void OnSize(const SIZE& size) override {
    mLog.push_back("screen:size " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }
  // Counts the request and still passes it on, so the normal redraw takes place.
  void RedrawBackground() override {
    ++redraws;
    CAnimatedDisplayShell::RedrawBackground();
  }
  BackgroundFrame* Frame() const { return mBackground; }

  // Made together with the screen but not placed; it reaches the animator only when a test starts
  // or adds it.
  RecordingAnimate* title = new RecordingAnimate;
  int redraws = 0;

 private:
  Log& mLog;
};

// A plain displayable shell that counts its redraw requests.
class TestDisplayable : public CDisplayableShell {
 public:
  TestDisplayable() : CDisplayableShell(RECT{0, 0, 800, 600}, 3) {}
  void RedrawBackground() override { ++redraws; }
  BackgroundFrame* Frame() const { return mBackground; }
  int redraws = 0;
};

// The one kernel, whose animator the displays use, under an 800 by 600 root.
class DisplayShellTest : public ShellTreeTest {
 protected:
  DisplayShellTest() { root.AssignRect(RECT{0, 0, 800, 600}); }

  // This and Placed need the kernel, so neither may be used once booted has been reset.
  static Animator* TheAnimator() { return CAnimationCommand().GetAnimator(); }
  static const std::vector<Animate*>& Placed() { return TheAnimator()->GetAnimations(); }
  // The root takes ownership and starts the screen, so the animated background is in place on
  // return.
  TestScreen* AddScreen(RECT rect, DWORD flags = 0) {
    auto* screen = new TestScreen(log, rect, flags);
    root.AddChild(screen);
    return screen;
  }

  // Declared before root, so it is destroyed after it and the screens normally end while the
  // kernel still exists. It is a pointer so that one test can delete the kernel early.
  std::unique_ptr<Support::BootedKernel> booted = std::make_unique<Support::BootedKernel>();
  CAppShell root{nullptr};
};

// The keys default to none, so a move counts as made without a button unless MK_LBUTTON is passed.
ShellMouseEvent Mouse(UINT message, LONG x, LONG y, UINT keys = 0) {
  return ShellMouseEvent{message, keys, 0, POINT{x, y}};
}

void ExpectRect(const RECT& actual, RECT expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(DisplayShellTest, AScreenPlacesItsFramesWhileItLivesAndLeavesNothingOnTheAnimatorWhenItEnds) {
  TestScreen* screen = AddScreen(RECT{0, 0, 800, 600});
  AnimatedBackground* background = screen->GetAnimatedBackground();
  ASSERT_NE(background, nullptr);
  EXPECT_THAT(Placed(), ElementsAre(background));

  auto* next = new ElementControl(screen, log, "next");
  auto* later = new ElementControl(screen, log, "later");
  screen->AddControl(next);
  // AddControl shows the control at once. With false, InsertControl only makes it a child, and its
  // element stays off the animator until ShowControl.
  screen->InsertControl(later, false);
  screen->StartAnimation(screen->title);
  EXPECT_TRUE(next->IsChild() && later->IsChild());
  EXPECT_TRUE(next->IsShown());
  EXPECT_FALSE(later->IsShown());
  EXPECT_THAT(Placed(), UnorderedElementsAre(background, next->element, screen->title));

  screen->ShowControl(later);
  screen->HideControl(next);
  EXPECT_TRUE(later->IsShown());
  EXPECT_FALSE(later->element->IsHidden());
  EXPECT_FALSE(next->IsShown());
  EXPECT_TRUE(next->element->IsHidden());
  EXPECT_TRUE(next->IsDisabled());
  // The hidden control's element is still listed; only removing the control or ending the screen
  // takes it off.
  EXPECT_THAT(Placed(), UnorderedElementsAre(background, next->element, later->element, screen->title));

  screen->RemoveControl(later, true);
  EXPECT_EQ(log.back(), "later:deleted");
  EXPECT_THAT(Placed(), UnorderedElementsAre(background, next->element, screen->title));

  // The close is only queued here. The root's Process ends and deletes the screen, and with it the
  // remaining control.
  screen->PostCommand(SHELL_CLOSE);
  root.Process();
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_THAT(Placed(), IsEmpty());
  EXPECT_EQ(log.back(), "next:deleted");
}

// Hiding disables a control and saves the state it had, and showing restores that state. The
// second hide matters: if it saved again, it would save the disabled state caused by the first,
// and an enabled control would come back disabled.
TEST_F(DisplayShellTest, HidingAndShowingAControlKeepsItsDisabledState) {
  TestScreen* screen = AddScreen(RECT{0, 0, 800, 600});
  for (bool disabled : {false, true}) {
    SCOPED_TRACE(disabled);
    auto* control = new ElementControl(screen, log, "control");
    screen->AddControl(control);
    if (disabled) control->Disable();
    screen->HideControl(control);
    EXPECT_TRUE(control->IsDisabled());  // a hidden control takes no input
    screen->HideControl(control);        // hidden already: the saved state stays
    screen->ShowControl(control);
    EXPECT_TRUE(control->IsShown());
    EXPECT_EQ(control->IsDisabled(), disabled);
    screen->ShowControl(control);  // shown already: nothing changes
    EXPECT_EQ(control->IsDisabled(), disabled);
    screen->RemoveControl(control, true);
  }
}

TEST_F(DisplayShellTest, RemovingAControlTouchesOnlyChildrenAndCanLeaveItAlive) {
  TestScreen* screen = AddScreen(RECT{0, 0, 800, 600});
  // Starting the screen has logged its size, which would spoil the check for an empty log.
  log.clear();
  // This control lives on the stack and is no child of the screen, so a removal asked to delete
  // must leave it alone.
  ElementControl stranger(screen, log, "stranger");
  screen->RemoveControl(&stranger, true);
  screen->RemoveControl(nullptr, true);
  EXPECT_TRUE(log.empty());

  auto* kept = new ElementControl(screen, log, "kept");
  screen->AddControl(kept);
  screen->RemoveControl(kept, false);
  // Removal hides the control first, with the value 1, and with false no deletion follows.
  EXPECT_EQ(log, (Log{"kept:hide 1"}));
  EXPECT_FALSE(kept->IsChild());
  EXPECT_EQ(kept->GetParent(), nullptr);
  EXPECT_EQ(screen->GetChildCount(), 0);
  EXPECT_TRUE(kept->element->IsHidden());
  delete kept;  // the caller's to delete; its element leaves the animator with it
  EXPECT_THAT(Placed(), UnorderedElementsAre(screen->GetAnimatedBackground()));

  auto* attached = new ElementControl(screen, log, "attached");
  screen->AttachControl(attached);
  EXPECT_TRUE(attached->IsChild());
  EXPECT_TRUE(attached->IsShown());
  EXPECT_THAT(Placed(), UnorderedElementsAre(screen->GetAnimatedBackground(), attached->element));
}

TEST_F(DisplayShellTest, PicturesAreStartedAddedAndTakenOffTheAnimator) {
  TestScreen* screen = AddScreen(RECT{0, 0, 800, 600});
  RecordingAnimate* picture = screen->title;
  screen->StartAnimationAt(nullptr, 5);  // nothing

  screen->StartAnimation(picture);
  screen->StartAnimationAt(picture, 1234);
  // StartAnimation is a start at the special time kStartAtOnce. The null start above left no
  // trace, and starting a placed picture restarts it without listing it twice.
  EXPECT_EQ(picture->restarts, (std::vector<DWORD>{Animate::kStartAtOnce, 1234}));
  EXPECT_EQ(picture->GetAnimator(), TheAnimator());
  EXPECT_EQ(Placed().size(), 2u);  // placed once

  screen->RemoveAnimation(picture);
  EXPECT_TRUE(picture->Done());
  EXPECT_EQ(picture->GetAnimator(), nullptr);
  screen->AddAnimation(picture);  // no restart, no longer done
  EXPECT_FALSE(picture->Done());
  EXPECT_EQ(picture->restarts.size(), 2u);
  EXPECT_EQ(picture->GetAnimator(), TheAnimator());
  screen->DetachAnimation(picture);  // taken off, done left as it was
  EXPECT_FALSE(picture->Done());
  EXPECT_EQ(picture->GetAnimator(), nullptr);

  EXPECT_TRUE(screen->PauseAnimations());
  EXPECT_TRUE(TheAnimator()->IsPaused());
  EXPECT_TRUE(screen->ResumeAnimations());
  EXPECT_TRUE(TheAnimator()->IsRunning());
  EXPECT_TRUE(screen->StopAnimations());
  EXPECT_TRUE(TheAnimator()->IsStopped());
  EXPECT_TRUE(screen->PlayAnimations());
  EXPECT_EQ(screen->GetRenderer(), gpRenderer);
}

TEST_F(DisplayShellTest, TheRectangleIsKeptOnTheScreenAndInsideItsParent) {
  TestScreen* screen = AddScreen(RECT{100, 100, 500, 400});
  struct Case {
    const char* name;
    RECT wanted;
    RECT expected;
  };
  // The limits that explain the results are a width of at least 150, a height of at least 100, a
  // top not above 0, a right edge at 50 or more, and a left and top at least 50 short of the
  // parent's far edges. The edge that did not move stays fixed: dragging the left edge to 400 with
  // the right at 500 gives 500 - 150 = 350. A width of 1400 is cut to the root's 800, so the right
  // edge becomes 900.
  const Case cases[] = {
      {"a left edge dragged to a width of 100 keeps the right edge", {400, 100, 500, 400}, {350, 100, 500, 400}},
      {"a right edge dragged to a width of 100 keeps the left edge", {100, 100, 200, 400}, {100, 100, 250, 400}},
      {"a bottom edge dragged to a height of 50 keeps the top", {100, 100, 500, 150}, {100, 100, 500, 200}},
      {"a right edge at 20 is moved right to 50", {-180, 100, 20, 400}, {-150, 100, 50, 400}},
      {"the top never goes above 0", {100, -40, 500, 260}, {100, 0, 500, 300}},
      {"a left edge at 790 in a parent 800 wide moves to 750", {790, 100, 1190, 400}, {750, 100, 1150, 400}},
      {"a top at 580 in a parent 600 high moves to 550", {100, 580, 500, 880}, {100, 550, 500, 850}},
      {"no wider than the root", {100, 100, 1500, 400}, {100, 100, 900, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same rectangle, because the clamp treats a dragged left edge
    // differently from a dragged right one, and that shows only against the previous rectangle.
    screen->AssignRect(RECT{100, 100, 500, 400});
    screen->SetRect(c.wanted, SIZE{c.wanted.right - c.wanted.left, c.wanted.bottom - c.wanted.top});
    ExpectRect(*screen->GetRect(), c.expected);
  }
}

TEST_F(DisplayShellTest, TheStartClampsTheRectangleAndTellsTheChildren) {
  auto* screen = new TestScreen(log, RECT{-300, -20, -200, 80});
  // Inserted before the screen starts, so that the child is there to hear of the clamped
  // rectangle.
  screen->InsertChild(new ProbeShell(log, "inner", 5));
  root.AddChild(screen);
  // The width of 100 grows to 150 and the right edge is brought to 50, which puts the left at
  // -100. The top moves from -20 to 0 and keeps the height of 100.
  ExpectRect(*screen->GetRect(), RECT{-100, 0, 50, 100});
  EXPECT_EQ(log, (Log{"inner:parent rect -100", "screen:size 150x100", "inner:start"}));
}

TEST_F(DisplayShellTest, AResizableDisplayShowsTheSizingCursorOverItsEdges) {
  TestScreen* screen = AddScreen(RECT{100, 100, 500, 400}, BackgroundFrame::kResizable);
  struct Case {
    POINT point;
    int cursor;  // 0: none
    DWORD edges;
  };
  // The edges are bits: 1 left, 2 top, 4 right, 8 bottom, and a corner is the sum of two, such as
  // 12 for the bottom right. A corner reaches further along an edge than the edge is thick: 10
  // above the bottom, (103, 390) still counts as bottom left. The cursors are the standard Windows
  // sizing arrows.
  const Case cases[] = {
      {{103, 110}, 32642, 3},  // 3 from the left, 10 below the top: the top-left corner
      {{103, 200}, 32644, 1}, {{103, 390}, 32643, 9},  {{300, 102}, 32645, 2}, {{490, 102}, 32643, 6},
      {{498, 200}, 32644, 4}, {{498, 395}, 32642, 12}, {{300, 398}, 32645, 8}, {{300, 200}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    // Clears the cursor left by the case before, so that the last point, over no edge, reads 0.
    SetCursor(nullptr);
    EXPECT_EQ(screen->OnSetCursor(Mouse(WM_MOUSEMOVE, c.point.x, c.point.y)), c.cursor != 0);
    EXPECT_EQ(screen->GetDragState(), c.edges);
    EXPECT_EQ(Platform::DescribeCursor(GetCursor()).id, c.cursor);
  }

  // Without the resizable flag the edges are plain.
  screen->SetBackgroundFlags(0);
  EXPECT_FALSE(screen->OnSetCursor(Mouse(WM_MOUSEMOVE, 103, 110)));
  EXPECT_EQ(screen->GetDragState(), 0u);
}

TEST_F(DisplayShellTest, DraggingAnEdgeResizesWithinTheClampAndKeepsThePointerOnTheEdge) {
  TestScreen* screen = AddScreen(RECT{100, 100, 500, 400}, BackgroundFrame::kResizable);
  // No edge has been picked yet, so the press is not taken and no sizing starts.
  EXPECT_FALSE(screen->OnMouse(Mouse(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON)));  // not over an edge

  // OnSetCursor has to come before the press: it records which edge the pointer is over, and the
  // press starts sizing that edge.
  screen->OnSetCursor(Mouse(WM_MOUSEMOVE, 498, 200));
  EXPECT_TRUE(screen->OnMouse(Mouse(WM_LBUTTONDOWN, 498, 200, MK_LBUTTON)));
  EXPECT_TRUE(screen->IsSizing());
  EXPECT_EQ(GetTopModalShell(), screen);

  EXPECT_TRUE(screen->OnMouse(Mouse(WM_MOUSEMOVE, 548, 210, MK_LBUTTON)));
  // The pointer moved 50 to the right, so the right edge goes from 500 to 550. The 10 downwards is
  // ignored because no horizontal edge is held.
  ExpectRect(*screen->GetRect(), RECT{100, 100, 550, 400});

  // Too narrow: the clamp stops the edge and the pointer is put back onto it.
  EXPECT_TRUE(screen->OnMouse(Mouse(WM_MOUSEMOVE, 198, 210, MK_LBUTTON)));
  // A step of -350 would put the right edge at 200, for a width of 100. The clamp stops it at 250,
  // and the pointer is set 50 to the right of 198, at 248.
  ExpectRect(*screen->GetRect(), RECT{100, 100, 250, 400});
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 248);
  EXPECT_EQ(cursor.y, 210);
  // The next step is measured from the corrected point.
  EXPECT_TRUE(screen->OnMouse(Mouse(WM_MOUSEMOVE, 268, 210, MK_LBUTTON)));
  // From 248 to 268 is 20, so the edge goes to 270. Measured from the uncorrected 198 it would
  // have jumped to 320.
  ExpectRect(*screen->GetRect(), RECT{100, 100, 270, 400});

  EXPECT_TRUE(screen->OnMouse(Mouse(WM_LBUTTONUP, 268, 210)));
  EXPECT_FALSE(screen->IsSizing());
  EXPECT_EQ(screen->GetDragState(), 0u);
  EXPECT_EQ(GetTopModalShell(), nullptr);

  // A move without the button also ends the sizing.
  screen->OnSetCursor(Mouse(WM_MOUSEMOVE, 103, 200));
  screen->OnMouse(Mouse(WM_LBUTTONDOWN, 103, 200, MK_LBUTTON));
  EXPECT_TRUE(screen->OnMouse(Mouse(WM_MOUSEMOVE, 120, 200)));
  EXPECT_FALSE(screen->IsSizing());
  EXPECT_EQ(GetTopModalShell(), nullptr);
  // The move that ended the sizing does not resize: the left edge stays at 100 although the
  // pointer went to 120.
  ExpectRect(*screen->GetRect(), RECT{100, 100, 270, 400});
}

TEST_F(DisplayShellTest, ADisplayableShellRedrawsOnlyWhenTheBackgroundChanges) {
  TestDisplayable display;
  EXPECT_EQ(display.GetBackgroundFlags(), 3u);
  display.SetBackground(1430, 3, nullptr);
  EXPECT_EQ(display.Frame()->CFrame(), 1430);
  EXPECT_EQ(display.Frame()->GetInstance(), GetBmpInstance());  // null means the bitmap module
  EXPECT_EQ(display.redraws, 1);
  // The same picture, flags and module again bring no further redraw.
  display.SetBackground(1430, 3, nullptr);
  EXPECT_EQ(display.redraws, 1);
  display.SetBackground(1431, 3, nullptr);
  EXPECT_EQ(display.Frame()->CFrame(), 1431);
  EXPECT_EQ(display.redraws, 2);
  display.SetBackgroundFlags(16);
  EXPECT_EQ(display.GetBackgroundFlags(), 16u);
  EXPECT_EQ(display.GetPriority(), 100u);
}

TEST_F(DisplayShellTest, TheAnimatedBackgroundSwapsItsPicture) {
  // Before the start the bare frame takes the picture; the animated background shows it.
  auto* screen = new TestScreen(log, RECT{0, 0, 800, 600});
  screen->SetBackground(1430, 0, nullptr);
  EXPECT_EQ(screen->Frame()->CFrame(), 1430);
  EXPECT_EQ(screen->redraws, 1);
  root.AddChild(screen);
  AnimatedBackground* background = screen->GetAnimatedBackground();
  ASSERT_NE(background, nullptr);
  // The animated background wraps the screen's own frame, so the picture set before the start
  // carries over.
  EXPECT_EQ(background->GetFrame(), screen->Frame());
  EXPECT_EQ(background->CFrame(), 1430);

  screen->SetBackground(1500, 0, nullptr);
  EXPECT_EQ(background->CFrame(), 1500);
  EXPECT_EQ(screen->Frame()->CFrame(), 1500);
  EXPECT_EQ(screen->Frame()->GetInstance(), GetBmpInstance());
  EXPECT_EQ(screen->redraws, 1);  // the animated background asks for its own redraw

  // A picture of another module with the resizable flag.
  const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x4000);
  screen->SetBackground(1500, BackgroundFrame::kResizable, other);
  EXPECT_EQ(screen->Frame()->GetInstance(), other);
  EXPECT_EQ(screen->GetBackgroundFlags(), BackgroundFrame::kResizable);

  screen->DestroyAnimatedBackground();
  EXPECT_EQ(screen->GetAnimatedBackground(), nullptr);
  // The bare frame goes together with the animated background, so the calls below must cope with
  // having neither.
  EXPECT_EQ(screen->Frame(), nullptr);
  EXPECT_THAT(Placed(), IsEmpty());
  screen->SetBackground(1600, 0, nullptr);  // nothing left to show it on
  screen->RedrawBackground();
  screen->CreateAnimatedBackground();  // not over a frame that is gone
  EXPECT_EQ(screen->GetAnimatedBackground(), nullptr);
  // With no frame to hold them, the flags read as 0.
  EXPECT_EQ(screen->GetBackgroundFlags(), 0u);
}

TEST_F(DisplayShellTest, ADisplayStartedTwiceDoesItsStartUpWorkOnce) {
  // The parent is started after the display joined it, and starts it again.
  CGolfShell parent(RECT{0, 0, 800, 600});
  auto* screen = new TestScreen(log, RECT{0, 0, 400, 300});
  screen->InsertChild(new ProbeShell(log, "inner", 5));
  // AddChild starts the screen even though the parent itself has not been started, so the log
  // already holds the whole start.
  parent.AddChild(screen);
  AnimatedBackground* background = screen->GetAnimatedBackground();
  const Log once{"inner:parent rect 0", "screen:size 400x300", "inner:start"};
  EXPECT_EQ(log, once);

  parent.Start();
  screen->Start();
  // Both the parent's start and the direct call reach a screen that is running already, and
  // neither may notify, log or place anything again.
  EXPECT_EQ(log, once);
  EXPECT_EQ(screen->GetAnimatedBackground(), background);
  EXPECT_THAT(Placed(), ElementsAre(background));

  // Ended and added again, it starts afresh (its children went with the end).
  parent.DetachChild(screen);
  // Drops what the detaching logged, so that only the second start is seen.
  log.clear();
  parent.AddChild(screen);
  EXPECT_EQ(log, (Log{"screen:size 400x300"}));
  EXPECT_EQ(screen->GetAnimatedBackground(), background);
}

TEST_F(DisplayShellTest, DisplaysOutliveTheKernelAtShutDown) {
  // The kernel is deleted before the root shell: the displays' ends and
  // destructors must not reach it.
  root.Start();
  TestScreen* screen = AddScreen(RECT{0, 0, 800, 600});
  screen->AddControl(new ElementControl(screen, log, "button"));
  screen->StartAnimation(screen->title);
  // Takes the animator away while the screen, its title and the button's element are still on it.
  booted.reset();
  // Runs the usual ending, including the title's removal and the deletion of the button's element,
  // with no animator left to call. The last log entry shows that the control was still deleted.
  root.RemoveAllChildren();
  EXPECT_EQ(log.back(), "button:deleted");
}

}  // namespace
}  // namespace ShellTests
