/*
 * Drives a plain, a graphic and an icon list control with mouse and key messages and checks what
 * comes out: selection, top line, scroll bar state, command ids and pictures on the animator. The
 * fixtures build a list, hand it to the screen, and let the screen delete it or leave it in place
 * at the end of the test. Commands sent by a list collect in screen->commands in order, so the
 * tests compare whole sequences. Bar and drawing checks run a frame and then a tick first, because
 * the bar follows what the list last drew. The graphic and icon fixtures reduce their pictures to
 * one number per row, which lets a test compare the whole view at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Win32/Input.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/IconListBoxShell.h"
#include "controls/ListBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Five rows of 20 pixels; the bar stands 20 pixels to the right: (320, 100)-(332, 200).
const CRect kListRect(100, 100, 300, 200);
constexpr int kRowHeight = 20;
// Differs from kDoubleClick so that a recorded command tells a selection from a double click.
constexpr int kCommand = 500;
constexpr int kDoubleClick = 600;
constexpr int kTrack = 1040;

// The y of a row's middle.
LONG RowY(int row) { return kListRect.top + kRowHeight * row + kRowHeight / 2; }

// Returns a heap object that the tests pass straight to a list constructor and never delete
// themselves. The graphic list passes an offset of 0 and the icon list 12 or 25, to show how those
// controls settle their own row height.
ListBoxInfo* NewInfo(int lineOffset = kRowHeight, const CRect& rect = kListRect) {
  auto* info = new ListBoxInfo("", rect, 10, 0, 0xFFFFFF, CLR_NONE, false);
  info->SetLineOffset(lineOffset);
  return info;
}

// Common base of the three suites. The fixtures derived from it inherit these helpers, not the
// tests written against it.
class ListBoxShellTest : public ControlTest {
 protected:
  // A shown list with the lines "Line 0" ... each with item data 10 × its index.
  CListBoxShell* AddList(int lines, CListBoxShell** group = nullptr, const CRect& rect = kListRect) {
    auto* list = new CListBoxShell(screen, NewInfo(kRowHeight, rect), kCommand, kTrack, group, 1.0f, 20);
    for (int i = 0; i < lines; ++i) {
      list->AddString(CString("Line ") + CString(std::to_string(i).c_str()));
      list->SetItemData(i, 10 * i);
    }
    screen->AddControl(list);
    return list;
  }
  // The temporary command is gone when this returns, so the reference relies on an animator that
  // outlives it.
  static Animator& TheAnimator() { return *CAnimationCommand().GetAnimator(); }
  // Compared before and after a list's life, this shows whether the list left a picture
  // registered.
  static std::size_t AnimationCount() { return TheAnimator().GetAnimations().size(); }
  // Adds the key mask that a drag needs: its moves must carry MK_LBUTTON. Returns whether the tree
  // consumed the message.
  bool MouseWith(UINT message, UINT keys, LONG x, LONG y) {
    return root.OnMouse(ShellMouseEvent{message, keys, 0, POINT{x, y}});
  }
  // The element draws once, then the tree ticks (the bar follows a list that has drawn).
  void DrawAndTick() {
    RunFrame(TheAnimator());
    Tick();
  }
};

TEST_F(ListBoxShellTest, AClickOnASelectableListNotifiesOnceAndOnANonSelectableListNothing) {
  CListBoxShell* list = AddList(3);
  EXPECT_EQ(list->GetPriority(), 4u);
  EXPECT_EQ(list->GetClickSound(), INTERFACESOUND_LISTSELECT);

  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(1)));
  EXPECT_THAT(screen->commands, ElementsAre(kCommand));
  EXPECT_EQ(list->GetSelection(0), 1);
  EXPECT_EQ(list->GetSelectedItemData(), 10);

  // Below the last line: nothing is selected and nothing notified.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(4)));
  EXPECT_THAT(screen->commands, ElementsAre(kCommand));

  list->SetSelectable(false);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(2)));
  EXPECT_THAT(screen->commands, ElementsAre(kCommand));
  EXPECT_EQ(list->GetSelection(0), 1);
}

TEST_F(ListBoxShellTest, ADoubleClickSelectsOnTheFirstPressThenNotifiesOnlyItsCommand) {
  CListBoxShell* list = AddList(3);
  list->SetDoubleClickCommand(kDoubleClick);
  // Windows sends a double click as a normal press followed by WM_LBUTTONDBLCLK in place of the
  // second press, so the selection is already made when the double click arrives.
  Mouse(WM_LBUTTONDOWN, 150, RowY(2));
  EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 150, RowY(2)));
  EXPECT_THAT(screen->commands, ElementsAre(kCommand, kDoubleClick));
  EXPECT_EQ(list->GetSelection(0), 2);

  // Without a double-click command the double click selects again.
  list->SetDoubleClickCommand(0);
  EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 150, RowY(0)));
  EXPECT_THAT(screen->commands, ElementsAre(kCommand, kDoubleClick, kCommand));
  EXPECT_EQ(list->GetSelection(0), 0);
}

TEST_F(ListBoxShellTest, ListsInOneGroupKeepOneSelectionAlsoAfterOneIsDeleted) {
  // Both lists get the address of this slot. It names the list that was pressed last, which is how
  // the next list pressed finds the one whose selection must go.
  CListBoxShell* group = nullptr;
  CListBoxShell* first = AddList(3, &group, CRect(100, 100, 300, 200));
  CListBoxShell* second = AddList(3, &group, CRect(400, 100, 600, 200));
  Mouse(WM_LBUTTONDOWN, 150, RowY(1));
  EXPECT_EQ(group, first);
  Mouse(WM_LBUTTONDOWN, 450, RowY(2));
  EXPECT_EQ(group, second);
  // Taking the focus clears the other list, so the group has one selected line at a time.
  EXPECT_EQ(first->GetSelection(0), -1);
  EXPECT_EQ(second->GetSelection(0), 2);

  // The deleted list leaves the slot, so the next focus clears no freed list.
  screen->RemoveControl(second, true);
  EXPECT_EQ(group, nullptr);
  Mouse(WM_LBUTTONDOWN, 150, RowY(0));
  EXPECT_EQ(group, first);
  EXPECT_EQ(first->GetSelection(0), 0);
}

TEST_F(ListBoxShellTest, UpAndDownScrollOnlyWhileThePointerIsOverTheList) {
  CListBoxShell* list = AddList(8);
  CScrollBarShell* bar = list->GetScrollBar();
  EXPECT_TRUE(bar->IsShown());
  EXPECT_EQ(bar->GetPosition(), 0.0f);

  // No mouse move has reached the list yet, so the key is not consumed and stays free for other
  // controls.
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_DOWN));
  EXPECT_EQ(list->GetTopLine(), 0);

  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 150, 150));
  EXPECT_TRUE(list->IsMouseOver());
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
  EXPECT_EQ(list->GetTopLine(), 2);
  EXPECT_FLOAT_EQ(bar->GetPosition(), 2.0f / 3.0f);
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_UP));
  EXPECT_EQ(list->GetTopLine(), 1);
  EXPECT_EQ(list->GetSelection(0), -1);  // the view moves, not the selection

  Mouse(WM_MOUSEMOVE, 700, 500);
  EXPECT_FALSE(list->IsMouseOver());
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_UP));
  EXPECT_EQ(list->GetTopLine(), 1);
}

// What the frame shows of a list scrolled by presses on its bar: the rows from the new top line
// down, each in its own row, and the thumb as far down its track as the top line is down the
// list (the bar (320, 100)-(332, 200): track length 54 below the 12-pixel up arrow).
TEST_F(ListBoxShellTest, AScrolledListDrawsItsRowsFromItsTopLineAndItsThumbFollows) {
  struct Case {
    int downPresses;
    int topLine;
    LONG thumbTop;
  };
  const Case cases[] = {{0, 0, 100 + 2 + 12}, {1, 1, 100 + 2 + 18 + 12}, {3, 3, 100 + 2 + 54 + 12}, {5, 3, 168}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downPresses);
    CListBoxShell* list = AddList(8);  // five rows in view, three lines of scroll
    DrawAndTick();
    // Below the thumb, on the down arrow (its top 200 - 12 - 4).
    for (int press = 0; press < c.downPresses; ++press) {
      EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 326, 190));
      DrawAndTick();
    }
    EXPECT_EQ(list->GetTopLine(), c.topLine);
    std::vector<std::string> rows;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Text) {
        // Before the push the size of rows is the index of this row, so the texts must come in
        // order at 100, 120, 140 and so on.
        EXPECT_EQ(draw.area.top, kListRect.top + kRowHeight * static_cast<LONG>(rows.size())) << draw.text;
        rows.push_back(draw.text);
      }
    std::vector<std::string> expected;
    for (int line = c.topLine; line < c.topLine + 5; ++line) expected.push_back("Line " + std::to_string(line));
    EXPECT_EQ(rows, expected);
    // The thumb (normal 1043, highlighted 1042) at its hit rectangle's top-left, 2 pixels in from
    // the bar's right edge less the arrow width.
    int thumbs = 0;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Blt && (draw.pictureId == 1042 || draw.pictureId == 1043)) {
        ++thumbs;
        EXPECT_EQ(draw.area.top, c.thumbTop);
        EXPECT_EQ(draw.area.left, 332 - 12 + 2);
      }
    // Without this count the loop above would also pass when no thumb was drawn.
    EXPECT_EQ(thumbs, 1);
    // The next case builds its list in the same place, so this one must be gone or its draws and
    // presses would mix with the new ones.
    screen->RemoveControl(list, true);
  }
}

TEST_F(ListBoxShellTest, ClearEmptiesOnlyForTheEmptyText) {
  CListBoxShell* list = AddList(3);
  list->Clear("x");
  EXPECT_EQ(list->GetNumLines(), 3);
  // Item data is kept in step with the lines, so both counts are checked after each call.
  EXPECT_EQ(list->GetItemDataCount(), 3);
  list->Clear(" ");
  EXPECT_EQ(list->GetNumLines(), 3);
  list->Clear("");
  EXPECT_EQ(list->GetNumLines(), 0);
  EXPECT_EQ(list->GetItemDataCount(), 0);
  EXPECT_EQ(list->GetSelectedItemData(), -1);
}

TEST_F(ListBoxShellTest, ADisabledScrollBarHidesAtTheNextTick) {
  CListBoxShell* list = AddList(8);
  CScrollBarShell* bar = list->GetScrollBar();
  DrawAndTick();
  EXPECT_TRUE(bar->IsShown());
  list->SetScrollBarEnabled(false);
  // Switching the bar off only takes effect when the tree ticks, so right after the call it is
  // still shown.
  EXPECT_TRUE(bar->IsShown());
  DrawAndTick();
  EXPECT_FALSE(bar->IsShown());
  list->SetScrollBarEnabled(true);
  DrawAndTick();
  EXPECT_TRUE(bar->IsShown());

  // Lines that fit need no bar.
  list->Clear("");
  DrawAndTick();
  EXPECT_FALSE(bar->IsShown());
}

TEST_F(ListBoxShellTest, DraggingTheThumbScrollsOnEveryMoveAndResynchronisesAtTheRelease) {
  CListBoxShell* list = AddList(15);  // ten lines of scroll
  CScrollBarShell* bar = list->GetScrollBar();
  DrawAndTick();
  const CRect thumb = bar->GetThumbRect();
  const LONG x = thumb.CenterPoint().x;
  // Two pixels below the thumb's top edge, so the press takes hold of the thumb and not the arrow
  // or track.
  const LONG y = thumb.top + 2;
  EXPECT_TRUE(MouseWith(WM_LBUTTONDOWN, MK_LBUTTON, x, y));
  ASSERT_TRUE(bar->IsDragging());

  // Track 54 pixels long: 20 pixels are 0.37, a top line of 4.
  MouseWith(WM_MOUSEMOVE, MK_LBUTTON, x, y + 20);
  EXPECT_EQ(list->GetTopLine(), 4);
  MouseWith(WM_MOUSEMOVE, MK_LBUTTON, x, y + 30);
  EXPECT_EQ(list->GetTopLine(), 6);
  const float dragged = bar->GetPosition();
  DrawAndTick();
  EXPECT_EQ(bar->GetPosition(), dragged);  // the bar is not put back while held

  MouseWith(WM_LBUTTONUP, 0, x, y + 30);
  EXPECT_FALSE(bar->IsDragging());
  EXPECT_FLOAT_EQ(bar->GetPosition(), 0.6f);  // the element's own position, line 6 of 10
  EXPECT_EQ(list->GetTopLine(), 6);
}

TEST_F(ListBoxShellTest, TheWheelDoesNothing) {
  CListBoxShell* list = AddList(8);
  Mouse(WM_MOUSEMOVE, 150, 150);
  // One notch down with the pointer over the list, where the arrow keys would scroll. The message
  // is not consumed.
  EXPECT_FALSE(root.OnMouse(ShellMouseEvent{WM_MOUSEWHEEL, 0, -120, POINT{150, 150}}));
  EXPECT_EQ(list->GetTopLine(), 0);
}

TEST_F(ListBoxShellTest, CtrlCPutsTheSelectedLineOnTheClipboard) {
  CListBoxShell* list = AddList(3);
  Mouse(WM_LBUTTONDOWN, 150, RowY(2));
  // The key counts only while the pointer is over the list, so the list needs a move message as
  // well as the press.
  Mouse(WM_MOUSEMOVE, 150, RowY(2));
  // Ctrl+C arrives as WM_CHAR with character code 3.
  Key(WM_CHAR, 3);
  CString copied;
  ASSERT_TRUE(list->GetClipboardText(copied));
  EXPECT_STREQ(copied.GetString(), "Line 2");

  // With the pointer elsewhere the key goes on and nothing is copied.
  list->SetSelection(0, true);
  Mouse(WM_MOUSEMOVE, 700, 500);
  Key(WM_CHAR, 3);
  ASSERT_TRUE(list->GetClipboardText(copied));
  EXPECT_STREQ(copied.GetString(), "Line 2");
}

TEST_F(ListBoxShellTest, HidingTheListHidesTheBarAndShowingRestoresItsState) {
  CListBoxShell* list = AddList(8);
  CScrollBarShell* bar = list->GetScrollBar();
  screen->HideControl(list);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_TRUE(list->IsDisabled());
  // Hiding keeps the bar's earlier disabled state aside. It was enabled, so the saved value is
  // false and showing the list enables it again.
  EXPECT_FALSE(bar->GetSavedDisabled());
  screen->ShowControl(list);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_FALSE(bar->IsDisabled());
  EXPECT_FALSE(list->IsDisabled());

  list->Disable();
  EXPECT_TRUE(bar->IsDisabled());
  // A disabled list lets the press through and sends no command.
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 150, RowY(1)));
  EXPECT_THAT(screen->commands, IsEmpty());
  list->Enable();
  EXPECT_FALSE(bar->IsDisabled());
}

TEST_F(ListBoxShellTest, MovingTheListMovesItsTextAndItsBar) {
  CListBoxShell* list = AddList(8);
  list->SetRect(RECT{0, 300, 200, 400}, SIZE{200, 100});
  EXPECT_EQ(CRect(*list->GetRect()), CRect(0, 300, 200, 400));
  // The bar keeps its 20 pixel gap and 12 pixel width: the new right edge 200 gives 220 to 232.
  EXPECT_EQ(CRect(*list->GetScrollBar()->GetRect()), CRect(220, 300, 232, 400));
  // y is 300 + 60 + 5 = 365, five pixels into row 3 of the moved list.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 50, 300 + kRowHeight * 3 + 5));
  EXPECT_EQ(list->GetSelection(0), 3);
}

TEST_F(ListBoxShellTest, NoPictureIsLeftOnTheAnimatorOnceAListEnds) {
  const std::size_t before = AnimationCount();
  CListBoxShell* list = AddList(8);
  EXPECT_GT(AnimationCount(), before);
  screen->RemoveControl(list, true);
  EXPECT_EQ(AnimationCount(), before);
  // The bar is a child of the screen in its own right, so zero children means it went together
  // with its list.
  EXPECT_EQ(screen->GetChildCount(), 0);
}

// The list holds a pointer to a bar that the screen may delete first. It must drop that pointer
// when the bar goes, or its own end would reach freed memory.
TEST_F(ListBoxShellTest, ADisplayThatDeletesTheBarBeforeTheListLeavesTheListNoFreedBar) {
  CListBoxShell* list = AddList(8);
  CScrollBarShell* bar = list->GetScrollBar();
  ASSERT_TRUE(bar->IsChild());
  // From the head: the bar (priority 2) goes first, then the list.
  screen->RemoveAllChildrenExcept(nullptr);
  EXPECT_EQ(screen->GetChildCount(), 0);
}

// ---------------------------------------------------------------------------
// Graphic list

constexpr int kOffPicture = 20016;
constexpr int kOnPicture = 20017;
// With pictures at the right the column runs from 300 - 16 = 284 to 300; at the left it takes 100
// to 116 and the text starts after it.
constexpr int kPictureWidth = 16;

class GraphicListBoxShellTest : public ListBoxShellTest {
 protected:
  CGraphicListBoxShell* AddGraphicList(int items, bool atRight = true) {
    // The descriptor's line offset is 0 here, so the five visible lines come from the row height
    // passed to the control: 100 / 20.
    auto* list = new CGraphicListBoxShell(screen, NewInfo(0), kCommand, kOffPicture, kOnPicture, kPictureWidth,
                                          kRowHeight, atRight ? 1 : 0, kTrack, nullptr, 1.0f);
    for (int i = 0; i < items; ++i) list->AddItem("Player");
    screen->AddControl(list);
    return list;
  }
  // -1 nothing, 0 on, 1 off, for each row with pictures; checks the pictures agree.
  static std::vector<int> Rows(const CGraphicListBoxShell& list) {
    std::vector<int> rows;
    // Stops at the last item or the last visible row, whichever comes first. An emptied list
    // returns null for a row's picture, and the checks below dereference it.
    for (int row = 0; row < std::min(list.GetItemCount(), list.GetVisibleLines()); ++row) {
      const int shown = list.GetShownPicture(row);
      // Compared in both directions, so a row that shows both pictures, or neither when it claims
      // one, fails as well.
      EXPECT_EQ(list.GetOnPicture(row)->InUse() && !list.GetOnPicture(row)->IsHidden(), shown == 0) << row;
      EXPECT_EQ(!list.GetOffPicture(row)->IsHidden() && list.GetOffPicture(row)->InUse(), shown == 1) << row;
      rows.push_back(shown);
    }
    return rows;
  }
  // The middle of the picture column, right of its left edge at 284.
  static constexpr LONG kColumnX = 290;
};

TEST_F(GraphicListBoxShellTest, NewItemsShowTheOnPictureInTheirRows) {
  CGraphicListBoxShell* list = AddGraphicList(3);
  EXPECT_EQ(list->GetVisibleLines(), 5);
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0));
  EXPECT_EQ(list->GetOnPicture(1)->CPos().x, 284.0f);
  // Pictures stand 2 pixels below the top of their row: 100 + 2 + 20 = 122 for row 1.
  EXPECT_EQ(list->GetOnPicture(1)->CPos().y, 100.0f + 2 + kRowHeight);
  EXPECT_EQ(list->GetOnPicture(0)->GetSortOrder(), 11);
  EXPECT_EQ(CRect(*list->GetRect()), kListRect);  // the text keeps the rectangle at the right

  // At the left the text moves right by the picture width.
  CGraphicListBoxShell* left = AddGraphicList(1, false);
  EXPECT_EQ(CRect(*left->GetRect()).left, kListRect.left + kPictureWidth);
  // The picture takes the place at the old left edge, 100, that the text gave up.
  EXPECT_EQ(left->GetOnPicture(0)->CPos().x, 100.0f);
}

TEST_F(GraphicListBoxShellTest, ARefreshChangesOnlyTheRowsWhoseStateChanged) {
  CGraphicListBoxShell* list = AddGraphicList(3);
  ShowAnimate* row0 = list->GetOnPicture(0);
  // Setting a state changes no picture; RefreshPictures brings the rows in line later. The result
  // says whether the index is an existing item.
  EXPECT_TRUE(list->SetItemOff(1));
  EXPECT_FALSE(list->SetItemOff(3));  // not an item
  EXPECT_FALSE(list->SetItemOn(-1));
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0));  // not before the refresh
  list->RefreshPictures();
  EXPECT_THAT(Rows(*list), ElementsAre(0, 1, 0));
  // The same object as before: a row whose state did not change keeps its picture.
  EXPECT_EQ(list->GetOnPicture(0), row0);
  list->ToggleItem(1);
  // An index past the last item is ignored.
  list->ToggleItem(7);
  list->RefreshPictures();
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0));
}

TEST_F(GraphicListBoxShellTest, ScrollingReevaluatesEveryRow) {
  CGraphicListBoxShell* list = AddGraphicList(8);
  list->SetItemOff(2);
  list->SetItemOff(5);
  list->RefreshPictures();
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 1, 0, 0));
  Mouse(WM_MOUSEMOVE, 150, 150);
  Key(WM_KEYDOWN, VK_DOWN);
  // Item 2 has moved up to row 1 and item 5 has come into row 4. The scroll updates the pictures
  // itself, with no RefreshPictures call.
  EXPECT_THAT(Rows(*list), ElementsAre(0, 1, 0, 0, 1));  // lines 1 to 5
  Key(WM_KEYDOWN, VK_UP);
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 1, 0, 0));
}

TEST_F(GraphicListBoxShellTest, PressesInTheColumnToggleOnlyWithPicturesAtTheRightAndTogglingOn) {
  struct Case {
    bool atRight;
    bool toggle;
    bool toggles;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.atRight << c.toggle);
    // The number of commands is checked per case, so those of the case before must go.
    screen->commands.clear();
    CGraphicListBoxShell* list = AddGraphicList(3, c.atRight);
    list->SetToggleByClick(c.toggle);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kColumnX, RowY(1)));
    EXPECT_EQ(list->GetSelection(0), 1);
    // Item states run opposite to the numbers from Rows: here 1 is on and 0 is off, while Rows
    // gives 0 for on and 1 for off.
    EXPECT_EQ(list->GetItemState(1), c.toggles ? 0 : 1);
    EXPECT_EQ(list->WasToggledByClick(), c.toggles);
    EXPECT_FALSE(list->WasToggledByClick());  // read once
    // A toggling press sends two commands, a plain selection one.
    EXPECT_EQ(screen->commands.size(), c.toggles ? 2u : 1u);
    if (c.toggles) {
      // The press brings the picture up to date itself, without a refresh call.
      EXPECT_THAT(Rows(*list), ElementsAre(0, 1, 0));
    }
    screen->RemoveControl(list, true);
  }
}

TEST_F(GraphicListBoxShellTest, ATogglingPressReadsAsToggledWhenTheSelectionNotifies) {
  // The owner reads the flag on each command, as the player selection does.
  struct FlagReader : CShell {
    bool Process() override {
      // Reading the flag also resets it, so each entry shows what an owner would see at that
      // command.
      seen.push_back(list->WasToggledByClick());
      return true;
    }
    CGraphicListBoxShell* list = nullptr;
    std::vector<bool> seen;
  } reader;
  reader.list = AddGraphicList(3);
  reader.list->SetToggleByClick(true);
  reader.list->SetNotifyTarget(&reader);
  Mouse(WM_LBUTTONDOWN, kColumnX, RowY(2));
  // One press, two commands: the first read finds the flag set and clears it, so the second finds
  // it false.
  EXPECT_THAT(reader.seen, ElementsAre(true, false));
  EXPECT_EQ(reader.list->GetItemState(2), 0);
}

TEST_F(GraphicListBoxShellTest, APressBelowTheLastLineTogglesNothing) {
  CGraphicListBoxShell* list = AddGraphicList(3);
  list->SetToggleByClick(true);
  Mouse(WM_LBUTTONDOWN, 150, RowY(0));  // a line selected before
  screen->commands.clear();
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kColumnX, RowY(4)));
  EXPECT_THAT(screen->commands, IsEmpty());
  EXPECT_EQ(list->GetItemState(0), 1);
  EXPECT_FALSE(list->WasToggledByClick());
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0));
}

TEST_F(GraphicListBoxShellTest, TheHundredAndFirstItemGrowsTheStates) {
  CGraphicListBoxShell* list = AddGraphicList(100);
  EXPECT_EQ(list->GetStateCapacity(), 100);
  list->SetItemOff(99);
  list->AddItem("One more");
  // The states grow from 100 to 200 entries while the earlier ones, such as the off state of item
  // 99, are kept.
  EXPECT_EQ(list->GetStateCapacity(), 200);
  EXPECT_EQ(list->GetItemState(99), 0);
  // New entries start as on, including those that have no item yet.
  for (int item : {100, 150, 199}) EXPECT_EQ(list->GetItemState(item), 1) << item;
  // Reading is bounded by the capacity, so 199 has a state and 200 gives -1. Setting is bounded by
  // the item count: with 101 items, 100 is accepted and 101 refused.
  EXPECT_EQ(list->GetItemState(200), -1);
  EXPECT_EQ(list->GetItemState(-1), -1);
  EXPECT_TRUE(list->SetItemOff(100));
  EXPECT_FALSE(list->SetItemOff(101));
}

TEST_F(GraphicListBoxShellTest, AfterAClearAnItemTakesTheStateItsIndexHadBefore) {
  CGraphicListBoxShell* list = AddGraphicList(3);
  list->SetItemOff(2);
  list->Clear("");
  EXPECT_EQ(list->GetItemCount(), 0);
  // Clearing drops the items and their pictures but not the states, so the new item 2 starts as
  // off.
  EXPECT_EQ(list->GetOnPicture(0), nullptr);
  for (int i = 0; i < 3; ++i) list->AddItem("Again");
  list->RefreshPictures();
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 1));
  EXPECT_EQ(list->GetOnPicture(1)->CPos().y, 100.0f + 2 + kRowHeight);
}

TEST_F(GraphicListBoxShellTest, ADoubleClickInTheColumnNeitherSelectsNorSendsTheDoubleClickCommand) {
  CGraphicListBoxShell* list = AddGraphicList(3);
  list->SetDoubleClickCommand(kDoubleClick);
  // The double click is not consumed in the picture column; the same row's text accepts it below.
  EXPECT_FALSE(Mouse(WM_LBUTTONDBLCLK, kColumnX, RowY(1)));
  EXPECT_EQ(list->GetSelection(0), -1);
  EXPECT_THAT(screen->commands, IsEmpty());
  EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 150, RowY(1)));
  EXPECT_THAT(screen->commands, ElementsAre(kDoubleClick));
}

TEST_F(GraphicListBoxShellTest, HidingTakesThePicturesAwayAndShowingBringsThemBack) {
  const std::size_t before = AnimationCount();
  CGraphicListBoxShell* list = AddGraphicList(3);
  list->SetItemOff(0);
  list->RefreshPictures();
  screen->HideControl(list);
  // Hiding takes the pictures away but keeps the states, which is why row 0 comes back as off.
  EXPECT_THAT(Rows(*list), ElementsAre(-1, -1, -1));
  screen->ShowControl(list);
  EXPECT_THAT(Rows(*list), ElementsAre(1, 0, 0));
  // Taken out and kept by its caller: nothing of it stays on the animator.
  screen->RemoveControl(list, false);
  EXPECT_EQ(AnimationCount(), before);
  // Removing with false leaves the list to the caller, who has to delete it.
  delete list;
}

// ---------------------------------------------------------------------------
// Icon list

constexpr int kFirstIcon = 16016;
constexpr int kLastIcon = 16018;
constexpr int kIcon = 16017;

class IconListBoxShellTest : public ListBoxShellTest {
 protected:
  // A list whose descriptor's own line offset is below the minimum of 20.
  CIconListBoxShell* AddIconList(const std::vector<int>& icons, int lineOffset = 12) {
    // The 18 is the width kept free for the icon: the text starts at 100 + 18 = 118.
    auto* list = new CIconListBoxShell(screen, NewInfo(lineOffset), kCommand, kFirstIcon, kLastIcon, 18, kRowHeight,
                                       kTrack, nullptr, 1.0f);
    screen->AddControl(list);
    // The lines come after the list is on the screen, so their icons have to appear as each line
    // is added.
    for (int icon : icons) list->AddStringWithIcon("Lesson", icon);
    return list;
  }
  // Per row with a picture: the icon it shows on the animator, or 0.
  static std::vector<int> Rows(const CIconListBoxShell& list) {
    std::vector<int> rows;
    // Stops at the first row that has no picture object, which is the case for rows past the last
    // line.
    for (int row = 0; row < list.GetVisibleRows() && list.GetIcon(row); ++row) {
      ShowAnimate* icon = list.GetIcon(row);
      // A line without an icon still has a picture object; it is just not on the animator and
      // counts as 0.
      rows.push_back(icon->InUse() ? icon->GetFrame()->CFrame() : 0);
    }
    return rows;
  }
};

TEST_F(IconListBoxShellTest, OnlyLinesWithAnIconShowOne) {
  CIconListBoxShell* list = AddIconList({0, kIcon, 0});
  EXPECT_THAT(Rows(*list), ElementsAre(0, kIcon, 0));
  EXPECT_EQ(list->GetIconX(), 100);
  EXPECT_EQ(CRect(*list->GetRect()).left, 118);
  EXPECT_EQ(list->GetIcon(1)->CPos().x, 100.0f);
  // Icons start at the very top of their row, 100 + 20 = 120, without the 2 pixel inset of the
  // graphic list.
  EXPECT_EQ(list->GetIcon(1)->CPos().y, 100.0f + kRowHeight);
  EXPECT_EQ(list->GetIcon(1)->GetFrameCount(), kLastIcon - kFirstIcon);
}

TEST_F(IconListBoxShellTest, ScrollingMovesTheIconsUpAndEmptiesRowsWithoutOne) {
  CIconListBoxShell* list = AddIconList({0, kIcon, 0, 0, 0, kLastIcon, 0});
  EXPECT_THAT(Rows(*list), ElementsAre(0, kIcon, 0, 0, 0));
  Mouse(WM_MOUSEMOVE, 150, 150);
  Key(WM_KEYDOWN, VK_DOWN);
  EXPECT_THAT(Rows(*list), ElementsAre(kIcon, 0, 0, 0, kLastIcon));
  list->GetScrollBar()->SetPosition(1.0f);
  list->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_EQ(list->GetTopLine(), 2);
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0, kLastIcon, 0));
}

TEST_F(IconListBoxShellTest, APlainLineHasNoIcon) {
  // The table must be loaded before a line is added by its text id. An entry is the id, a tab and
  // the text.
  EXPECT_TRUE(Language::LoadTextTableFromText("29281\tAmateur\n", "test").ok());
  CIconListBoxShell* list = AddIconList({kIcon});
  list->AddString("Plain");
  // The unsigned argument selects the overload that looks the text up by id.
  list->AddString(29281u);
  EXPECT_THAT(Rows(*list), ElementsAre(kIcon, 0, 0));
  EXPECT_STREQ(list->GetListInfo()->GetLine(2).GetString(), "Amateur");
  list->AddStringIdWithIcon(29281, kIcon);
  EXPECT_THAT(Rows(*list), ElementsAre(kIcon, 0, 0, kIcon));
}

TEST_F(IconListBoxShellTest, TheLineHeightIsNeverBelowTheMinimum) {
  struct Case {
    int descriptorOffset;
    int height;
    int rows;
  };
  // An offset of 12 is raised to 20, which gives 100 / 20 = 5 rows; 25 is above the minimum and
  // stays, which gives 4.
  for (const Case c : {Case{12, 20, 5}, Case{25, 25, 4}}) {
    CIconListBoxShell* list = AddIconList({}, c.descriptorOffset);
    EXPECT_EQ(list->GetLineOffSet(), c.height);
    EXPECT_EQ(list->GetVisibleRows(), c.rows);
    screen->RemoveControl(list, true);
  }
}

TEST_F(IconListBoxShellTest, AfterAClearNewLinesBuildFreshPictures) {
  CIconListBoxShell* list = AddIconList({kIcon, kIcon});
  list->Clear("");
  EXPECT_EQ(list->GetIcon(0), nullptr);
  EXPECT_EQ(list->GetIcon(1), nullptr);
  // The first new line has no icon where the old one had, so an icon left over from before the
  // clear would show up in row 0.
  list->AddStringWithIcon("New", 0);
  list->AddStringWithIcon("New", kLastIcon);
  EXPECT_THAT(Rows(*list), ElementsAre(0, kLastIcon));
}

TEST_F(IconListBoxShellTest, HidingAndEndingTakeTheIconsOffTheAnimator) {
  const std::size_t before = AnimationCount();
  CIconListBoxShell* list = AddIconList({kIcon, 0, kIcon});
  screen->HideControl(list);
  EXPECT_THAT(Rows(*list), ElementsAre(0, 0, 0));
  screen->ShowControl(list);
  EXPECT_THAT(Rows(*list), ElementsAre(kIcon, 0, kIcon));
  // The rectangle given is that of the whole control: the icon column is taken off again, so the
  // text starts at 118 and not at 100.
  list->SetRect(RECT{100, 300, 300, 400}, SIZE{200, 100});
  EXPECT_EQ(list->GetIcon(2)->CPos().y, 300.0f + 2 * kRowHeight);
  EXPECT_EQ(CRect(*list->GetRect()).left, 118);
  screen->RemoveControl(list, true);
  EXPECT_EQ(AnimationCount(), before);
}

}  // namespace
}  // namespace ControlTests
