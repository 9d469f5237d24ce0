/*
 * Checks the tool bar, the menu box that carries one and the tool tip, by building them on the
 * fixture's screen and sending them mouse, key and shell messages. A bar turns ids into buttons in
 * three rows, stacked upward from its origin; Show makes them reachable, and a press hands the id
 * to the target's ExecuteCommand. Adding or removing a button hides the bar, so Show has to follow
 * such a change. The buttons are children of the HUD display while the bar keeps track of them,
 * and the tests let either one go first. Expected pixels are for a 1024 x 768 screen unless
 * UseScreen says otherwise, and scaled sizes are truncated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "hud/MenuIndicatorShell.h"
#include "hud/ToolTipShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace HudTests {
namespace {

using ShellTests::Log;
using ShellTests::ProbeShell;

// Copies the rectangle, so a value taken before a move is not changed by it. The shell must not be
// null.
CRect RectOf(CShell* shell) { return CRect(*shell->GetRect()); }

std::string Show(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The tops of a row's buttons, top first.
std::vector<LONG> Tops(const GolfToolBar& bar, int row) {
  std::vector<LONG> tops;
  for (int i = 0; i < bar.GetButtonCount(row); ++i) tops.push_back(RectOf(bar.GetButton(row, i)).top);
  return tops;
}

// Index 0 is the topmost button, so the ids come out in reading order although the stack is built
// from the bottom.
std::vector<int> Ids(const GolfToolBar& bar, int row) {
  std::vector<int> ids;
  for (int i = 0; i < bar.GetButtonCount(row); ++i) ids.push_back(bar.GetButton(row, i)->GetId());
  return ids;
}

// A bar on the HUD display whose presses run on the fixture's command screen.
class ToolBarTest : public HudTest {
 protected:
  // Ids outside row 0, such as 28210 and 28220, have no text here; the tests use them for layout
  // and removal and not for captions.
  ToolBarTest() { Language::LoadTextTableFromText("28200\tResume\n28201\tOptions\n28202\tQuit\n", "menu"); }

  std::unique_ptr<GolfToolBar> NewBar() {
    auto bar = std::make_unique<GolfToolBar>(hud.get(), screen);
    // The lowest button ends 2 pixels above this origin, so on the default screen it spans 670 to
    // 698. The mouse points used below rely on that.
    bar->SetOrigin(0, 700);
    return bar;
  }
  // Row 0: 28200, 28201, 28202 top to bottom; row 1: 28210; row 2: 28220.
  std::unique_ptr<GolfToolBar> FullBar() {
    auto bar = NewBar();
    // Without an index a button goes in at the bottom and pushes the earlier ones up, so adding in
    // order gives the menu from top to bottom. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    for (int id : {28200, 28201, 28202}) EXPECT_TRUE(bar->AddButton(id, 0));
    EXPECT_TRUE(bar->AddButton(28210, 1));
    EXPECT_TRUE(bar->AddButton(28220, 2));
    return bar;
  }
};

TEST_F(ToolBarTest, ButtonsStackUpwardFromTheBottomInColumnsSideBySide) {
  auto bar = FullBar();
  // From the origin 700 less the gap of 2 and a height of 28 the lowest top is 670; each button
  // above is 28 less, with no gap between them.
  EXPECT_EQ(Tops(*bar, 0), (std::vector<LONG>{614, 642, 670}));
  EXPECT_EQ(Ids(*bar, 0), (std::vector<int>{28200, 28201, 28202}));
  EXPECT_EQ(RectOf(bar->GetButton(0, 0)), CRect(0, 614, 123, 642));
  // A column is 123 wide and the next begins 5 further on, at 128 and then at 256. Each column
  // starts again from the bottom, however tall its neighbour is.
  EXPECT_EQ(RectOf(bar->GetButton(1, 0)), CRect(128, 670, 251, 698));
  EXPECT_EQ(RectOf(bar->GetButton(2, 0)).left, 256);
  // An insertion at the top moves only the buttons above it.
  ASSERT_TRUE(bar->AddButton(28230, 0, 0));
  EXPECT_EQ(Ids(*bar, 0), (std::vector<int>{28230, 28200, 28201, 28202}));
  // The new top is 614 - 28 = 586. The other three keep their places, because positions are
  // counted from the bottom.
  EXPECT_EQ(Tops(*bar, 0), (std::vector<LONG>{586, 614, 642, 670}));
  // Captions are the texts of the ids, white, in the HUD face.
  TextInfo* caption = bar->GetButton(0, 1)->GetLabel();
  // The insertion above moved 28200 from index 0 to index 1, which is why "Resume" is expected
  // here.
  EXPECT_STREQ(caption->Text().GetString(), "Resume");
  EXPECT_EQ(caption->GetFormat(), 37u);
  EXPECT_EQ(caption->GetColorOn(), HUD_TEXT_WHITE);
  EXPECT_EQ(caption->GetColorOff(), HUD_TEXT_WHITE);
  EXPECT_STREQ(caption->GetRequestedFace().GetString(), HUD_FONT_FACE);
}

TEST_F(ToolBarTest, ButtonSizesFollowTheScreenWidthTruncated) {
  struct Case {
    int width, height, buttonWidth, buttonHeight, font;
  };
  // At 800 wide the scale is 0.78125: 123 becomes 96 (96.09), 28 becomes 21 (21.875) and the font
  // 10 becomes 7 (7.8). Rounding would give 22 and 8. At 1600 the height 43.75 becomes 43 in the
  // same way.
  for (const Case& c : {Case{1024, 768, 123, 28, 10}, Case{800, 600, 96, 21, 7}, Case{1600, 1200, 192, 43, 15}}) {
    UseScreen(c.width, c.height);
    // Built after UseScreen, so that its sizes and its default bottom come from the new screen.
    GolfToolBar bar(hud.get(), screen);
    EXPECT_EQ(bar.GetOriginBottom(), c.height);
    ASSERT_TRUE(bar.AddButton(28200, 0));
    // The gap of 2 under the lowest button is not scaled; at 600 high the button spans 577 to 598.
    EXPECT_EQ(RectOf(bar.GetButton(0, 0)), CRect(0, c.height - c.buttonHeight - 2, c.buttonWidth, c.height - 2))
        << c.width;
    EXPECT_EQ(bar.GetButton(0, 0)->GetLabel()->GetFontSize(), c.font) << c.width;
  }
}

TEST_F(ToolBarTest, AnIdAlreadyInAnyRowIsRefusedAndChangesNothing) {
  auto bar = FullBar();
  for (int row : {0, 1, 2}) {
    // An id is unique over the whole bar and not just within its row, which is what lets
    // FindButton work from the id alone.
    EXPECT_FALSE(bar->AddButton(28210, row)) << row;
    EXPECT_FALSE(bar->AddButton(28201, row)) << row;
  }
  // Rows that do not exist are refused too.
  EXPECT_FALSE(bar->AddButton(28290, 3));
  EXPECT_FALSE(bar->AddButton(28290, -1));
  EXPECT_EQ(Ids(*bar, 0), (std::vector<int>{28200, 28201, 28202}));
  EXPECT_EQ(Ids(*bar, 1), std::vector<int>{28210});
  EXPECT_EQ(Ids(*bar, 2), std::vector<int>{28220});
  // The refused calls must not have moved anything either, so the positions are compared as well
  // as the ids.
  EXPECT_EQ(Tops(*bar, 0), (std::vector<LONG>{614, 642, 670}));
  EXPECT_EQ(bar->FindButton(28210), bar->GetButton(1, 0));
  EXPECT_EQ(bar->FindButton(28299), nullptr);
}

TEST_F(ToolBarTest, RemovingTheMiddleButtonMovesOnlyTheTopOneAndClearsTheDeeperRows) {
  auto bar = FullBar();
  bar->SetPage(4);
  // Kept to show that the button below the gap is the same object afterwards and was not built
  // again.
  ToolBarButton* bottom = bar->GetButton(0, 2);
  bar->RemoveButtons(0, 28201);
  EXPECT_EQ(Ids(*bar, 0), (std::vector<int>{28200, 28202}));
  // 28200 drops from 614 to 642 to close the gap, while 28202 was below it and stays at 670.
  EXPECT_EQ(Tops(*bar, 0), (std::vector<LONG>{642, 670}));
  EXPECT_EQ(bar->GetButton(0, 1), bottom);
  // Naming one id in row 0 still empties rows 1 and 2 completely.
  EXPECT_EQ(bar->GetButtonCount(1), 0);
  EXPECT_EQ(bar->GetButtonCount(2), 0);
  // The row itself stays: the page with it.
  EXPECT_EQ(bar->SetPage(GolfToolBar::kReadPage), 4);
  EXPECT_EQ(bar->FindButton(28201), nullptr);
}

TEST_F(ToolBarTest, RemovingAMissingIdClearsThatRowAndTheDeeperOnes) {
  struct Case {
    int row, id;
    std::vector<int> counts;
    int page;
  };
  // An id that is not in the row, -1 included, empties that row and those after it, so
  // RemoveButtons(0, -1) clears the bar. The page falls back to 0 just when row 0 is cleared; the
  // cases that start at row 1 or 2 keep page 4.
  for (const Case& c : {Case{1, 28299, {3, 0, 0}, 4}, Case{2, 28299, {3, 1, 0}, 4}, Case{0, -1, {0, 0, 0}, 0},
                        Case{1, 28210, {3, 0, 0}, 4}, Case{0, 28299, {0, 0, 0}, 0}}) {
    // Each case gets a full bar of its own. The one before was destroyed at the end of its round
    // and took its buttons off the display, or the child count below would include them.
    auto bar = FullBar();
    bar->SetPage(4);
    bar->RemoveButtons(c.row, c.id);
    EXPECT_EQ((std::vector<int>{bar->GetButtonCount(0), bar->GetButtonCount(1), bar->GetButtonCount(2)}), c.counts)
        << c.row << " " << c.id;
    EXPECT_EQ(bar->SetPage(GolfToolBar::kReadPage), c.page) << c.row << " " << c.id;
    // The cleared buttons left the owner.
    int children = 0;
    for (int row = 0; row < GolfToolBar::kRows; ++row)
      for (int i = 0; i < bar->GetButtonCount(row); ++i) children += bar->GetButton(row, i)->IsChild() ? 1 : 0;
    EXPECT_EQ(hud->GetChildCount(), children);
  }
}

TEST_F(ToolBarTest, PageSixReadsThePageWithoutStoringIt) {
  GolfToolBar bar(hud.get(), screen);
  // A new bar is on page 0. With kReadPage the call is a question: it returns the stored page and
  // leaves it as it was, while another value is stored and handed back.
  EXPECT_EQ(bar.SetPage(GolfToolBar::kReadPage), 0);
  EXPECT_EQ(bar.SetPage(5), 5);
  EXPECT_EQ(bar.SetPage(GolfToolBar::kReadPage), 5);
  EXPECT_EQ(bar.GetPage(), 5);
}

TEST_F(ToolBarTest, ShowingShowsEveryFilledRowAndAddingOrRemovingHidesTheBar) {
  auto bar = NewBar();
  // With no button in any row there is nothing to show, so the bar still counts as hidden.
  bar->Show();
  EXPECT_FALSE(bar->IsShown());
  ASSERT_TRUE(bar->AddButton(28200, 0));
  ASSERT_TRUE(bar->AddButton(28220, 2));
  EXPECT_FALSE(bar->IsShown());
  // Inside the single button of row 0, which spans 670 to 698.
  const POINT onButton{10, 680};
  EXPECT_FALSE(bar->HitTest(onButton));
  // A hidden bar's buttons are both disabled and hidden: the one keeps presses from them, the
  // other keeps them from being drawn.
  EXPECT_TRUE(bar->GetButton(0, 0)->IsDisabled());
  EXPECT_TRUE(bar->GetButton(0, 0)->IsHidden());

  bar->Show();
  EXPECT_TRUE(bar->IsRowShown(0));
  // An empty row is passed over and does not stop the rows after it from showing.
  EXPECT_FALSE(bar->IsRowShown(1));
  EXPECT_TRUE(bar->IsRowShown(2));
  EXPECT_TRUE(bar->HitTest(onButton));
  EXPECT_FALSE(bar->HitTest(POINT{10, 500}));
  EXPECT_FALSE(bar->GetButton(0, 0)->IsDisabled());
  EXPECT_FALSE(bar->GetButton(0, 0)->IsHidden());

  bar->Hide();
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(bar->HitTest(onButton));

  bar->Show();
  ASSERT_TRUE(bar->AddButton(28201, 1));
  EXPECT_FALSE(bar->IsShown());
  // Shown again before the removal; otherwise the bar would still be hidden from the addition and
  // the last check would prove nothing.
  bar->Show();
  bar->RemoveButtons(1, 28201);
  EXPECT_FALSE(bar->IsShown());
}

TEST_F(ToolBarTest, APressOnAShownButtonRunsItsCommandOnTheTarget) {
  auto bar = NewBar();
  ASSERT_TRUE(bar->AddButton(28200, 0));
  // Hidden: the press reaches no button.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 680);
  EXPECT_TRUE(screen->commands.empty());
  bar->Show();
  // The command runs when the mouse button goes down; no release is sent.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 680));
  EXPECT_EQ(screen->commands, std::vector<int>{28200});
  // Tool-bar buttons give no tool tips.
  CString text;
  EXPECT_FALSE(bar->GetButton(0, 0)->GetToolTipText(POINT{10, 680}, text));
}

TEST_F(ToolBarTest, AButtonKeepsItsDistanceFromTheOwnersBottom) {
  auto bar = NewBar();
  ASSERT_TRUE(bar->AddButton(28200, 0));
  ToolBarButton* button = bar->GetButton(0, 0);
  ASSERT_EQ(RectOf(button).top, 670);
  // 768 - 670 = 98 from the bottom, whatever the owner's height becomes.
  hud->SetRect(RECT{0, 0, 0, 0}, SIZE{1024, 600});
  // The height of 28 is kept as well, so the bottom is 530.
  EXPECT_EQ(RectOf(button), CRect(0, 502, 123, 530));
  // Taken off and put back, it re-anchors to the owner's present height.
  bar->DetachButtons();
  hud->SetRect(RECT{0, 0, 0, 0}, SIZE{1024, 500});
  bar->AttachButtons();
  // 500 - 98 = 402. What lasts through the detachment is the distance from the bottom and not the
  // old top of 502.
  EXPECT_EQ(RectOf(button).top, 402);
}

TEST_F(ToolBarTest, ABarOutlivesTheButtonsItsOwnerDeleted) {
  auto bar = FullBar();
  hud.reset();
  // Deleting the display deleted its buttons too, and the bar must have dropped its pointers to
  // them by now.
  EXPECT_EQ(bar->GetButtonCount(0), 0);
  EXPECT_EQ(bar->FindButton(28200), nullptr);
  // Destroyed here on purpose, after its owner: the destructor must not reach for the display or
  // for the buttons.
  bar.reset();
}

TEST_F(ToolBarTest, ACommandThatRebuildsTheMenuRemovesThePressedButtonSafely) {
  auto bar = NewBar();
  ASSERT_TRUE(bar->AddButton(28200, 0));
  ASSERT_TRUE(bar->AddButton(28201, 0));
  bar->Show();
  // The target clears the menu while the pressed button is still being called.
  struct ClearingTarget : CGolfShell {
    GolfToolBar* bar = nullptr;
    std::vector<int> commands;
    bool ExecuteCommand(int code) override {
      commands.push_back(code);
      // This deletes or detaches the very button whose handler is further up the call stack, so
      // the button must not rely on the bar or on its own place once ExecuteCommand returns.
      bar->RemoveButtons(0, -1);
      return true;
    }
  } target;
  target.bar = bar.get();
  // Index 1 is 28201, the lowest button and so the one under the point pressed below. The other
  // button keeps the fixture's screen as its target.
  bar->GetButton(0, 1)->SetNotifyTarget(&target);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 680));
  // One entry shows that the press ran once and did not go on to a button that moved under the
  // pointer.
  EXPECT_EQ(target.commands, std::vector<int>{28201});
  EXPECT_EQ(bar->GetButtonCount(0), 0);
  EXPECT_EQ(hud->GetChildCount(), 0);
}

// ---------------------------------------------------------------------------
// The published menu bar

TEST_F(ToolBarTest, TheMenuBarIsPublishedWhileTheMenuBoxLives) {
  // Cleared first, so that a value found afterwards must come from the box built on the next line.
  gpMenuToolBar = nullptr;
  auto* box = Add(new MenuIndicatorShell(hud.get(), POINT{10, 700}));
  ASSERT_NE(gpMenuToolBar, nullptr);
  EXPECT_EQ(gpMenuToolBar, box->GetMenuBar());
  // Another bar going does not clear it.
  { GolfToolBar other(hud.get(), screen); }
  // A bar clears the global pointer just when it is the one published; the short-lived bar above
  // was not.
  EXPECT_EQ(gpMenuToolBar, box->GetMenuBar());
  hud->RemoveChild(box);
  // The pointer is reset when the box goes, so users of the global must check it for null but
  // never meet a destroyed bar.
  EXPECT_EQ(gpMenuToolBar, nullptr);
}

// ---------------------------------------------------------------------------
// Menu box

class MenuBoxTest : public ToolBarTest {
 protected:
  MenuIndicatorShell* NewBox(POINT at = POINT{10, 700}) {
    auto* box = Add(new MenuIndicatorShell(hud.get(), at));
    // A bar without buttons does not show, so the tests that open the menu need at least one.
    EXPECT_TRUE(box->GetMenuBar()->AddButton(28200, 0));
    return box;
  }
  // Sent through the display and not straight to the box, so the order of the shells and the
  // passing on of keys are tested too.
  bool Key(UINT message, UINT key) { return hud->OnKey(ShellKeyEvent{message, 0, key}); }
};

TEST_F(MenuBoxTest, TheBoxIsASmallMenuLabelScaledToTheScreen) {
  struct Case {
    int width, height;
    CRect rect;
  };
  // The label is 60 x 34 at full size. At 800 wide that becomes 46 (46.875) by 26 (26.56), so the
  // right edge is 10 + 46 = 56 and the bottom 500 + 26 = 526.
  for (const Case& c : {Case{1024, 768, CRect(10, 700, 70, 734)}, Case{800, 600, CRect(10, 500, 56, 526)}}) {
    UseScreen(c.width, c.height);
    auto* box = Add(new MenuIndicatorShell(hud.get(), c.rect.TopLeft()));
    EXPECT_EQ(RectOf(box), c.rect) << Show(RectOf(box));
    EXPECT_TRUE(box->IsOpen());
    EXPECT_STREQ(box->GetLabel()->GetTextInfo()->Text().GetString(), "MENU");
    EXPECT_STREQ(box->GetLabel()->GetTextInfo()->GetRequestedFace().GetString(), HUD_FONT_FACE);
    // The menu grows upward from the box's top edge, so that edge is the bar's origin.
    EXPECT_EQ(box->GetMenuBar()->GetOriginBottom(), c.rect.top);
  }
}

TEST_F(MenuBoxTest, AltTogglesTheMenuAndStillReachesLaterShells) {
  auto* box = NewBox();
  Log log;
  auto* later = new ProbeShell(log, "later", UINT_MAX);
  hud->AddChild(later);
  // Adding the probe may write to the log itself, so it is emptied before the key is sent.
  log.clear();
  // The box acts on the key and still answers false, which is how the probe after it gets to log
  // it as key 18.
  EXPECT_FALSE(Key(WM_KEYDOWN, MenuIndicatorShell::kMenuKey));
  EXPECT_TRUE(box->GetMenuBar()->IsShown());
  EXPECT_EQ(log, Log{"later:key 18"});
  hud->RemoveChild(later);
  // The release must not toggle, or one stroke of the key would open the menu and close it again.
  Key(WM_KEYUP, MenuIndicatorShell::kMenuKey);
  EXPECT_TRUE(box->GetMenuBar()->IsShown());
  Key(WM_KEYDOWN, 'A');
  EXPECT_TRUE(box->GetMenuBar()->IsShown());
  Key(WM_KEYDOWN, MenuIndicatorShell::kMenuKey);
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
}

TEST_F(MenuBoxTest, AClickTogglesTheMenuAndIsConsumed) {
  auto* box = NewBox();
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 20, 710));
  EXPECT_TRUE(box->GetMenuBar()->IsShown());
  // The bar starts at the box's left edge and top, so its one button covers x 10 to 133 and y 670
  // to 698.
  EXPECT_TRUE(box->HitTestMenuBar(POINT{20, 680}));
  EXPECT_FALSE(box->HitTestMenuBar(POINT{20, 600}));
  // Windows sends the second of two quick clicks as a double click and not as another button-down,
  // so it has to toggle as well or that click would be lost.
  EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 710));
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
  EXPECT_FALSE(box->HitTestMenuBar(POINT{20, 680}));
  box->GetMenuBar()->Show();
  box->HideMenuBar();
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
}

TEST_F(MenuBoxTest, ThePointerOverTheBoxLightsIt) {
  auto* box = NewBox();
  auto frame = [&] { return box->GetBackground()->GetFrame()->CFrame(); };
  EXPECT_EQ(frame(), MenuIndicatorShell::kPlainBitmap);
  Mouse(WM_MOUSEMOVE, 0, 20, 710);
  EXPECT_EQ(frame(), MenuIndicatorShell::kHoverBitmap);
  // The box learns that the pointer has left from a move outside its own rectangle, so such moves
  // have to reach it too.
  Mouse(WM_MOUSEMOVE, 0, 300, 300);
  EXPECT_EQ(frame(), MenuIndicatorShell::kPlainBitmap);
}

TEST_F(MenuBoxTest, DuringAReplayOrAFlightClicksDoNothingButTheDragStillMoves) {
  const int game = StartRound();
  auto* box = NewBox();
  box->SelectGame(game);
  box->SelectPlayer(0);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();

  auto clickAndDrag = [&](const char* when) {
    const POINT before = box->GetPosition();
    // The events go straight to the box, and the points are taken from its present position, since
    // each run moves it.
    box->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{before.x + 5, before.y + 5}});
    box->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, MenuIndicatorShell::kMenuKey});
    EXPECT_FALSE(box->GetMenuBar()->IsShown()) << when;
    box->OnMouse(ShellMouseEvent{WM_RBUTTONDOWN, MK_RBUTTON, 0, POINT{before.x + 5, before.y + 5}});
    box->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, MK_RBUTTON, 0, POINT{before.x + 5, before.y - 95}});
    // The pointer went from 5 below the box's top to 95 above it, a move of 100; the grip of 5
    // pixels within the box is kept.
    EXPECT_EQ(box->GetPosition().y, before.y - 100) << when;
    // Ends the drag, so that later moves do not carry the box along.
    box->OnMouse(ShellMouseEvent{WM_RBUTTONUP, 0, 0, POINT{before.x + 5, before.y - 95}});
  };
  settings.SetReplayRunning(true);
  clickAndDrag("replay");
  settings.SetReplayRunning(false);
  // Only the click-meter flight blocks the drag; a replay does not.
  box->MoveTo(POINT{10, 700});
  Swing(game, 0);
  // The box was moved back to (10, 700), so this point is inside it and the click would open the
  // menu if no ball were in flight.
  box->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{15, 705}});
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
}

TEST_F(MenuBoxTest, MovingTheBoxCarriesTheMenuOnItsTopEdge) {
  auto* box = NewBox();
  ASSERT_TRUE(box->GetMenuBar()->AddButton(28210, 1));
  box->MoveTo(POINT{300, 500});
  GolfToolBar& bar = *box->GetMenuBar();
  EXPECT_EQ(bar.GetOriginX(), 300);
  EXPECT_EQ(bar.GetOriginBottom(), 500);
  // The new origin is the box's corner: the top is 500 - 2 - 28 = 470 and the right edge 300 + 123
  // = 423. The second column follows at 300 + 128 = 428.
  EXPECT_EQ(RectOf(bar.GetButton(0, 0)), CRect(300, 470, 423, 498));
  EXPECT_EQ(RectOf(bar.GetButton(1, 0)).TopLeft(), CPoint(428, 470));
  // A right-button drag does the same.
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 310, 510);
  // The drag goes 100 up, which takes the origin from 500 to 400 and the button's top from 470 to
  // 370.
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, 310, 410);
  EXPECT_EQ(bar.GetOriginBottom(), 400);
  EXPECT_EQ(RectOf(bar.GetButton(0, 0)).top, 370);
}

TEST_F(MenuBoxTest, FadingOutHidesTheMenu) {
  auto* box = NewBox();
  box->GetMenuBar()->Show();
  box->FadeIn(100);
  EXPECT_TRUE(box->GetMenuBar()->IsShown());
  box->FadeOut(100);
  // No frame has run since FadeOut, so the menu closes with the call itself, while the box's
  // picture and label still have their fade ahead of them.
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
  EXPECT_EQ(box->GetBackground()->GetFadeState(), FADESTATE_OUT);
  EXPECT_EQ(box->GetLabel()->GetFadeState(), FADESTATE_OUT);
}

TEST_F(MenuBoxTest, ADisabledBoxTakesNeitherKeysNorClicks) {
  auto* box = NewBox();
  box->Disable();
  // The events are handed to the box directly, so it is the box's own check that refuses them and
  // not the display passing it over.
  EXPECT_FALSE(box->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{15, 705}}));
  EXPECT_FALSE(box->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, MenuIndicatorShell::kMenuKey}));
  EXPECT_FALSE(box->GetMenuBar()->IsShown());
}

// ---------------------------------------------------------------------------
// Tool tips

class ToolTipTest : public HudTest {
 protected:
  ToolTipShell* NewTip() {
    // This rectangle is just a starting value; the box is worked out afresh from the pointer and
    // the screen each time a text is shown.
    CRect rect(0, 0, 10, 10);
    auto* tip = new ToolTipShell(&rect);
    root.AddChild(tip);
    return tip;
  }
  static bool Send(CShell* shell, int id, LPARAM param = 0) {
    return shell->OnShellMessage(ShellMessage{0, id, 0, param});
  }
  static bool Request(CShell* shell, const std::string& text, int x, int y) {
    // The request lives on this function's stack and is passed as a pointer, so the tip must have
    // taken what it needs before the call returns.
    ToolTipRequest request{};
    std::snprintf(request.text, sizeof request.text, "%s", text.c_str());
    request.x = x;
    request.y = y;
    return Send(shell, GM_TOOLTIPTEXT, reinterpret_cast<LPARAM>(&request));
  }
};

TEST_F(ToolTipTest, TheBoxSitsOnTheCursorAtTheScreensScale) {
  struct Case {
    int width, height;
    CRect box;
  };
  // Narrow screens keep a box: the products are truncated, not the scale.
  for (const Case& c : {Case{1024, 768, CRect(500, 360, 623, 400)}, Case{800, 600, CRect(500, 369, 596, 400)},
                        Case{640, 480, CRect(500, 375, 576, 400)}}) {
    UseScreen(c.width, c.height);
    ToolTipShell* tip = NewTip();
    EXPECT_TRUE(Request(tip, "Driver 250", 500, 400));
    // The pointer marks the box's lower left corner and the full size is 123 x 40. At 800 wide
    // that is 96 x 31, so the top is 400 - 31 = 369; at 640 the scale is 0.625 and gives 76 x 25,
    // with the top at 375.
    EXPECT_EQ(tip->GetBoxRect(), c.box) << c.width;
    EXPECT_TRUE(tip->IsShown());
    EXPECT_STREQ(tip->GetLabel()->GetTextInfo()->Text().GetString(), "Driver 250");
    EXPECT_EQ(tip->GetLabel()->GetTextInfo()->GetRect(), c.box) << c.width;
    EXPECT_EQ(tip->GetFrame()->GetFadeState(), FADESTATE_IN);
    root.RemoveChild(tip);
  }
}

TEST_F(ToolTipTest, ALongTextIsCutTo255Characters) {
  ToolTipShell* tip = NewTip();
  const std::string text(300, 'x');
  // Called directly, so that the size of a request's text buffer plays no part in where the cut
  // falls.
  tip->ShowText(text.c_str(), 10, 100);
  EXPECT_EQ(std::string(tip->GetText()), std::string(255, 'x'));
  EXPECT_EQ(tip->GetLabel()->GetTextInfo()->Text().GetLength(), 255);
}

TEST_F(ToolTipTest, AMovedPointerFadesTheTipOutAndGoesNoFurther) {
  ToolTipShell* tip = NewTip();
  Log log;
  auto* later = new ProbeShell(log, "later", UINT_MAX);
  root.AddChild(later);
  log.clear();
  // Also when no tip shows, the message stops at the tip.
  EXPECT_TRUE(root.OnShellMessage(ShellMessage{0, GM_MOUSEMOVED, 0, 0}));
  // The probe comes after the tip and has logged nothing, so the message was consumed although no
  // tip was up.
  EXPECT_TRUE(log.empty());
  root.RemoveChild(later);
  Request(tip, "Wedge", 300, 300);
  Animator& animator = *CAnimationCommand().GetAnimator();
  // Long enough for the fade in to finish, so that the fade out is measured from the full level.
  RunFrame(animator, 200);
  EXPECT_FLOAT_EQ(tip->GetFrame()->GetFadeLevel(), 1.0f);
  EXPECT_TRUE(Send(tip, GM_MOUSEMOVED));
  // The tip counts as gone at once, while its picture is still fading: IsShown follows the request
  // and not the level on the screen.
  EXPECT_FALSE(tip->IsShown());
  EXPECT_EQ(tip->GetFrame()->GetFadeState(), FADESTATE_OUT);
  RunFrame(animator, 100);
  // The fade out takes 200 ms, so after 100 it is half done.
  EXPECT_NEAR(tip->GetFrame()->GetFadeLevel(), 0.5f, 0.01f);
  RunFrame(animator, 100);
  EXPECT_FLOAT_EQ(tip->GetFrame()->GetFadeLevel(), 0.0f);
  EXPECT_FLOAT_EQ(tip->GetLabel()->GetFadeLevel(), 0.0f);
  // Other messages go on to the children as usual.
  EXPECT_FALSE(Send(tip, GM_SWINGSTARTED));
}

}  // namespace
}  // namespace HudTests
