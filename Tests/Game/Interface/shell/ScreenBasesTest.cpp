/*
 * Tests the shared behaviour of screen base classes through small subclasses: moving strips with
 * Next and Back buttons, the choice of a default background, a pop-up that runs its own loop, and
 * a page whose controls report to it. The subclasses build themselves in Start, which runs inside
 * AddChild, so a screen is complete when AddChild returns. Time moves only through the fake clock,
 * and Tick lets the tree act on it and on posted commands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ScreenFixture.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedBackground.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/BackgroundFrame.h"
#include "shell/FwdBkScreen.h"
#include "shell/GameScreen.h"
#include "shell/MessagePump.h"
#include "shell/TabShell.h"

namespace ScreenTests {
namespace {

using ::testing::ElementsAre;

class TestFwdBk : public CFwdBkScreen {
 public:
  // A strip of 0 gives a screen without strips, which keeps the dialog tests free of them.
  explicit TestFwdBk(int strip) : CFwdBkScreen(nullptr, 1506, 29005, strip, RECT{0, 0, 800, 600}) {}
  void Start() override { Init(1005); }
};

using FwdBkScreenTest = ScreenTest;

TEST_F(FwdBkScreenTest, TheStripsStepOncePerTenMillisecondsAndWrap) {
  auto* screen = new TestFwdBk(1018);
  root.AddChild(screen);
  ASSERT_NE(screen->GetUpperPiece(1), nullptr);
  EXPECT_EQ(screen->GetUpperX(1), 1024.0);
  EXPECT_EQ(screen->GetLowerX(1), -1248.0);

  clock->Advance(9);
  Tick();
  EXPECT_EQ(screen->GetUpperX(0), 0.0);  // not 10 ms yet
  // Each step moves the upper pieces 1 to the left and the lower pieces 1 to the right, however
  // many ticks fall within the same 10 ms.
  for (int step = 1; step <= 1024; ++step) {
    clock->Advance(10);
    Tick();
    Tick();  // a second tick in the same 10 ms does not step
  }
  // Upper piece 0 has gone from 0 to -1024 in 1024 steps. Lower piece 0 stands at 800, the
  // screen's right edge, which fits a start at -224.
  EXPECT_EQ(screen->GetUpperX(0), -1024.0);
  EXPECT_EQ(screen->GetLowerX(0), 800.0);
  EXPECT_EQ(screen->GetUpperPiece(0)->CPos().x, -1024.0f);
  clock->Advance(10);
  Tick();
  // Step 1025 sends both leading pieces back to the far start, 1024 and -1248. Upper piece 1 has
  // reached 1024 - 1025 = -1 by then, so it covers the screen while the other waits outside.
  EXPECT_EQ(screen->GetUpperX(0), 1024.0);
  EXPECT_EQ(screen->GetLowerX(0), -1248.0);
  EXPECT_EQ(screen->GetUpperX(1), -1.0);
}

TEST_F(FwdBkScreenTest, WithoutAStripBitmapThereAreNoStrips) {
  auto* screen = new TestFwdBk(0);
  root.AddChild(screen);
  EXPECT_EQ(screen->GetUpperPiece(0), nullptr);
  EXPECT_EQ(screen->GetLowerPiece(1), nullptr);
  clock->Advance(100);
  Tick();
  EXPECT_EQ(screen->GetUpperX(0), 0.0);
  EXPECT_STREQ(screen->GetTitle()->GetTextInfo()->Text().GetString(), "Next");
}

TEST_F(FwdBkScreenTest, CancelGoesToTheMainMenuAndBackKeepsTheExitCode) {
  for (int command : {DIALOG_CANCEL, DIALOG_BACK}) {
    auto* screen = new TestFwdBk(0);
    root.AddChild(screen);
    screen->SetExitCode(156);
    // Emptying the root's queue first makes sure that the command popped below comes from closing
    // this screen.
    root.ClearCommands();
    screen->PostCommand(command);
    Tick();
    // Cancel answers 102 whatever the exit code is, while Back hands on the 156 set above.
    EXPECT_EQ(root.PopCommand(), command == DIALOG_CANCEL ? 102 : 156);
    EXPECT_EQ(root.GetChildCount(), 1);  // closed and removed
  }
}

TEST_F(FwdBkScreenTest, NextStartsHighlightedAndTabMovesToBack) {
  auto* screen = new TestFwdBk(0);
  root.AddChild(screen);
  ASSERT_EQ(screen->GetDialogControls().size(), 2u);
  CButtonShell* next = screen->GetDialogControls()[0];
  CButtonShell* back = screen->GetDialogControls()[1];
  EXPECT_EQ(next->GetId(), DIALOG_NEXT);
  EXPECT_EQ(next->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(screen->GetSelectedControl(), next);
  EXPECT_EQ(next->GetClickSound(), INTERFACESOUND_FORWARD);
  EXPECT_EQ(back->GetClickSound(), INTERFACESOUND_BACK);
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
  EXPECT_EQ(screen->GetSelectedControl(), back);
  EXPECT_EQ(next->GetButtonState(), BUTTONSTATE_NORMAL);
}

TEST_F(FwdBkScreenTest, TheAnimatedVariantMovesItsRowsApart) {
  auto* screen = new CFwdBkScreenAnim(nullptr, 1100, 1200, 1300, 29005, RECT{0, 0, 800, 600});
  root.AddChild(screen);
  screen->Init(1005);
  EXPECT_EQ(screen->GetDialogControls().size(), 2u);
  clock->Advance(10);
  Tick();
  // Each row moves at its own pace, and the results fit a start at 256: 0.25 to the right for one
  // and 0.5 to the left for the other. Both fractions are exact in binary, so comparing for
  // equality works.
  EXPECT_EQ(screen->GetRowX(true, 1), 256.25);
  EXPECT_EQ(screen->GetRowX(false, 1), 255.5);
  screen->PostCommand(DIALOG_CANCEL);
  Tick();
  EXPECT_EQ(root.PopCommand(), 102);
}

// ---------------------------------------------------------------------------

class TestGameScreen : public CGameScreen {
 public:
  TestGameScreen() : CGameScreen(nullptr, RECT{0, 0, 800, 600}) {}
  void Start() override { Init(false, -1); }
};

using GameScreenTest = ScreenTest;

TEST_F(GameScreenTest, TheDefaultBackgroundDependsOnTheFrontEnd) {
  for (bool frontEnd : {true, false}) {
    // The flag has to be set before the screen is added, because the background is chosen while
    // the screen starts.
    root.inFrontEnd = frontEnd;
    auto* screen = new TestGameScreen;
    root.AddChild(screen);
    EXPECT_EQ(screen->GetAnimatedBackground()->GetBackgroundFrame()->CFrame(), frontEnd ? 1002 : 11131);
    EXPECT_EQ(screen->GetBackgroundFlags(), frontEnd ? 0u : 4u);
    root.RemoveChild(screen);
  }
}

// A pop-up with one OK button; it runs its loop at the end of its start.
class TestPopUp : public CPopUpScreen {
 public:
  TestPopUp() : CPopUpScreen(nullptr, RECT{0, 0, 800, 600}) {}
  // RunModal returns only when the loop has ended, so AddChild in a test returns that late too.
  // Hooks and closeAtTick must therefore be set before the pop-up is added.
  void Start() override {
    BuildScreen(0, true);
    CreateStandardButton(STDBUTTON_OK, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
    RunModal();
  }
  // The count goes up before the hook runs, so the first tick is 1. Answering false closes the
  // pop-up, and a closeAtTick of 0 never does so.
  bool Process() override {
    ++ticks;
    if (onTick) onTick(ticks);
    return CPopUpScreen::Process() && !(closeAtTick && ticks == closeAtTick);
  }
  int ticks = 0;
  int closeAtTick = 0;
  std::function<void(int)> onTick;
};

using PopUpTest = ScreenTest;

TEST_F(PopUpTest, AScriptedClickOnItsButtonEndsTheLoopInTheSameTick) {
  auto* popup = new TestPopUp;
  popup->onTick = [](int tick) {
    if (tick == 3) {
      ASSERT_FALSE(Platform::QueueInputScript("mouse click left 700 570"));
    }
  };
  CShellUseGuard reading(popup);
  root.AddChild(popup);
  EXPECT_TRUE(popup->IsClosedForward());
  EXPECT_EQ(popup->ticks, 4);  // three tree ticks, then the click's command: no tick after it
  EXPECT_EQ(popup->GetState(), SHELL_CLOSE);
  Tick();
  EXPECT_EQ(root.GetChildCount(), 1);
}

TEST_F(PopUpTest, APopUpClosingInsideATickIsReadableUntilTheLoopHasReturned) {
  auto* popup = new TestPopUp;
  popup->closeAtTick = 2;
  root.inFrontEnd = false;
  // The root takes the pop-up out during the loop. The guard keeps the object alive until the end
  // of the test, so that ticks can still be read after AddChild.
  CShellUseGuard reading(popup);
  root.AddChild(popup);
  EXPECT_EQ(popup->ticks, 2);
  EXPECT_EQ(root.GetChildCount(), 1);  // already taken out by the root
  EXPECT_FALSE(root.captured);         // the release step gave the capture up (in play)
}

TEST_F(PopUpTest, AQuitEndsTheLoopAndReachesTheMainLoop) {
  auto* popup = new TestPopUp;
  // The loop meets the quit after tick 2 and stops without a third tick. It must leave the quit in
  // the queue with its exit code of 3, or the main loop would carry on.
  popup->onTick = [](int tick) {
    if (tick == 2) PostQuitMessage(3);
  };
  CShellUseGuard reading(popup);
  root.AddChild(popup);
  EXPECT_EQ(popup->ticks, 2);
  EXPECT_NE(popup->GetState(), SHELL_CLOSE);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  // A quit ends the loop without closing the pop-up, so it is still in the tree and the test
  // removes it.
  root.RemoveChild(popup);
}

// ---------------------------------------------------------------------------

class TestPage : public TabShell {
 public:
  TestPage(CAnimatedDisplayShell* owner, ShellTests::Log& log) : TabShell(owner, RECT{0, 0, 800, 500}), mLog(log) {}
  // Only a call that really changed the page from hidden to shown is logged, so a second Show
  // leaves no entry.
  bool Show() override {
    if (!TabShell::Show()) return false;
    mLog.push_back("show");
    return true;
  }
  // The command is recorded before the base class runs, while mState still holds it. States of 0
  // or below are not recorded.
  bool Process() override {
    if (mState > 0) commands.push_back(mState);
    return TabShell::Process();
  }
  std::vector<int> commands;

 private:
  ShellTests::Log& mLog;
};

using TabShellTest = ScreenTest;

TEST_F(TabShellTest, APageShowsOnceHidesItsControlsAndTakesTheirCommands) {
  ShellTests::Log log;
  auto* page = new TestPage(screen, log);
  screen->AddChild(page);
  auto* button = new CHighlightBtnShell(screen, Info(55, 10, 10), nullptr, nullptr, true, 1.0f, 0);
  page->AddControl(button);
  // AddControl redirects the button's commands to the page but leaves the screen as its parent.
  // That is why the click below shows up in the page's list and not in the screen's.
  EXPECT_EQ(button->GetNotifyTarget(), page);
  EXPECT_EQ(button->GetParent(), screen);

  EXPECT_FALSE(page->HitTest(POINT{20, 20}));
  EXPECT_TRUE(page->Show());
  EXPECT_FALSE(page->Show());
  EXPECT_THAT(log, ElementsAre("show"));
  EXPECT_TRUE(page->HitTest(POINT{20, 20}));
  EXPECT_EQ(screen->GetFocus(), page);

  Mouse(WM_LBUTTONDOWN, 20, 15);
  EXPECT_THAT(page->commands, ElementsAre(55));
  EXPECT_TRUE(screen->commands.empty());

  EXPECT_TRUE(page->Hide());
  EXPECT_FALSE(page->Hide());
  page->HideControl(button);
  EXPECT_FALSE(page->HitTest(POINT{20, 20}));
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 20, 15));  // the hidden page's control takes no click
  EXPECT_THAT(page->commands, ElementsAre(55));

  // Removing the control takes it out of the screen without deleting it, so the test owns the
  // button from here on.
  page->RemoveControl(button);
  EXPECT_FALSE(button->IsChild());
  delete button;
}

}  // namespace
}  // namespace ScreenTests
