/*
 * Checks a drop-down list through its two states, closed as a one-row face and open as a modal
 * list. Opening makes the combo the top modal shell, and the fixture's mouse helper then sends it
 * the events that otherwise go to the root. That is why the tests keep asking about the modal
 * shell: a combo that closed without leaving it would go on swallowing the input. The ways to
 * close are tried in turn: choosing a line, pressing elsewhere, hiding, disabling, losing the
 * focus and being removed. ExpectExpanded compares the flag, the modal shell, the rectangle and
 * the background together, so that they cannot drift apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControlFixture.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/AnimatedButton.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/ShellRegistry.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Closed: one row of 20 pixels; open: ten rows, the last 10 pixels left to the bar.
const CRect kClosedRect(100, 100, 300, 120);
const CRect kExpandedRect(100, 100, 300, 300);
constexpr int kRowHeight = 20;
constexpr int kCommand = 800;

// Gives the middle of a row of the open list, counted from 0 at its top: row 3 is at 100 + 20 * 3
// + 10 = 170.
LONG RowY(int row) { return kExpandedRect.top + kRowHeight * row + kRowHeight / 2; }

class ComboBoxShellTest : public ControlTest {
 protected:
  ComboBoxShell* AddCombo(int lines) {
    auto* info = new ComboBoxInfo("", kClosedRect, kExpandedRect, 10, 0, 0xFFFFFF, CLR_NONE);
    // The row height of the list must equal kRowHeight, or RowY would point at other lines than
    // the tests mean.
    info->SetLineOffset(kRowHeight);
    auto* combo = new ComboBoxShell(screen, info, kCommand, 1531, 1530, 1261, nullptr, 1.0f);
    for (int i = 0; i < lines; ++i) combo->AddString(("Choice " + std::to_string(i)).c_str());
    screen->AddControl(combo);
    return combo;
  }
  // Counts the elements on the one shared animator, so a test can compare the number before and
  // after a combo's life.
  static std::size_t AnimationCount() { return CAnimationCommand().GetAnimator()->GetAnimations().size(); }
  // Open, modal, on its open rectangle, the background up: or none of it.
  static void ExpectExpanded(ComboBoxShell* combo, bool expanded) {
    EXPECT_EQ(combo->IsExpanded(), expanded);
    EXPECT_EQ(GetTopModalShell(), expanded ? combo : nullptr);
    // The open rectangle ends at 290 and not at the 300 given in kExpandedRect, because 10 pixels
    // are kept for the scroll bar.
    EXPECT_EQ(CRect(*combo->GetRect()), expanded ? CRect(100, 100, 290, 300) : kClosedRect);
    // Either being out of use or being hidden counts as no background, so a closed combo passes in
    // both cases.
    EXPECT_EQ(combo->GetBackground()->InUse() && !combo->GetBackground()->IsHidden(), expanded);
  }
};

TEST_F(ComboBoxShellTest, APressOnTheClosedComboOpensItWithTheClickSoundAndSelectsNothing) {
  ComboBoxShell* combo = AddCombo(3);
  ExpectExpanded(combo, false);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, 110));
  ExpectExpanded(combo, true);
  EXPECT_THAT(Sounds(), ElementsAre(INTERFACESOUND_LISTSELECT));
  // No line is chosen yet, which reads as -1. The opening press falls where the list's first line
  // appears, yet it must not pick that line.
  EXPECT_EQ(combo->GetSelection(0), -1);
  EXPECT_THAT(screen->commands, IsEmpty());
}

TEST_F(ComboBoxShellTest, APressOnALineOfTheOpenComboNotifiesOnceAndClosesIt) {
  ComboBoxShell* combo = AddCombo(5);
  // The command finds the combo closed and no longer holding the input.
  struct Reader : CShell {
    // Looks at the combo while the command is being delivered. Checking after the press would not
    // show whether it closed before or after notifying, and a receiver that opens another modal
    // shell depends on that order.
    bool Process() override {
      if (mState == kCommand) seen.push_back({combo->IsExpanded(), GetTopModalShell() != nullptr});
      return true;
    }
    ComboBoxShell* combo = nullptr;
    std::vector<std::pair<bool, bool>> seen;
  } reader;
  reader.combo = combo;
  combo->SetNotifyTarget(&reader);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(3)));
  ExpectExpanded(combo, false);
  EXPECT_EQ(combo->GetSelection(0), 3);
  // One entry means one notification, and its two false values mean that the list was closed and
  // no shell was modal at that time.
  EXPECT_THAT(reader.seen, ElementsAre(std::make_pair(false, false)));
}

TEST_F(ComboBoxShellTest, APressOutsideTheOpenComboClosesItWithoutNotifying) {
  ComboBoxShell* combo = AddCombo(5);
  // Choosing a line from code sends no command, as the empty list at the end shows. The choice is
  // there so that a press which wrongly picked or cleared a line would be noticed.
  combo->SetSelection(1, true);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  // Below its lines but on it, then far away.
  for (const POINT at : {POINT{150, RowY(8)}, POINT{600, 500}}) {
    // The first pass starts with the list open and closes it, so the second one has to open it
    // again.
    if (!combo->IsExpanded()) Mouse(WM_LBUTTONDOWN, 150, 110);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, at.x, at.y));
    ExpectExpanded(combo, false);
  }
  EXPECT_THAT(screen->commands, IsEmpty());
  EXPECT_EQ(combo->GetSelection(0), 1);
}

TEST_F(ComboBoxShellTest, APressOnTheOpenListsBarScrollsWithoutClosing) {
  // Fifteen lines do not fit into the ten rows of the open list, so the bar is needed.
  ComboBoxShell* combo = AddCombo(15);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  CScrollBarShell* bar = combo->GetScrollBar();
  ASSERT_TRUE(bar->IsShown());
  // The bar stands right at the narrowed edge.
  EXPECT_EQ(CRect(*bar->GetRect()).left, 290);
  const APosition down = bar->GetDownArrow()->CPos();
  // Four pixels in from the corner of the arrow's picture, to land well on it.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, static_cast<LONG>(down.x) + 4, static_cast<LONG>(down.y) + 4));
  Mouse(WM_LBUTTONUP, static_cast<LONG>(down.x) + 4, static_cast<LONG>(down.y) + 4);
  EXPECT_EQ(combo->GetTopLine(), 1);
  ExpectExpanded(combo, true);
  EXPECT_THAT(screen->commands, IsEmpty());
}

TEST_F(ComboBoxShellTest, TheDropButtonHighlightsUnderThePointerUnlessTheComboIsDisabled) {
  ComboBoxShell* combo = AddCombo(3);
  AnimatedButton* button = combo->GetDropButton();
  EXPECT_EQ(button->GetId(), COMBOBOX_DROPBUTTON);
  // The drop button begins at the left edge of the face, so the pointer at x 150 is over it and
  // not just over an arrow at the right.
  EXPECT_EQ(button->CPos().x, 100.0f);
  Mouse(WM_MOUSEMOVE, 150, 110);
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_SELECTED);
  Mouse(WM_MOUSEMOVE, 600, 500);
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_NORMAL);

  combo->Disable();
  EXPECT_TRUE(combo->GetListInfo()->IsDisabled());
  Mouse(WM_MOUSEMOVE, 150, 110);
  EXPECT_EQ(button->GetButtonState(), BUTTONSTATE_NORMAL);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  // Opening by command is refused while disabled, just like the press before it.
  combo->ExecuteCommand(COMBOBOX_EXPAND);
  ExpectExpanded(combo, false);
  // Neither the highlight at the start nor the refused press has played a sound.
  EXPECT_THAT(Sounds(), IsEmpty());

  combo->Enable();
  EXPECT_FALSE(combo->GetListInfo()->IsDisabled());
  combo->ExecuteCommand(COMBOBOX_EXPAND);
  ExpectExpanded(combo, true);
}

TEST_F(ComboBoxShellTest, TheOpenListIsTenPixelsNarrowerThanTheRectangleGiven) {
  ComboBoxShell* combo = AddCombo(3);
  EXPECT_EQ(combo->GetComboInfo()->GetExpandedRect(), CRect(100, 100, 290, 300));
  EXPECT_EQ(combo->GetScrollBar()->GetGap(), 0);
  // This command opens the list too, as COMBOBOX_EXPAND does in the other tests.
  combo->ExecuteCommand(COMBOBOX_DROPBUTTON);
  EXPECT_EQ(CRect(*combo->GetRect()), CRect(100, 100, 290, 300));
}

TEST_F(ComboBoxShellTest, HidingOrDisablingTheOpenComboClosesItAndReleasesTheInput) {
  ComboBoxShell* combo = AddCombo(3);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  // Hiding has to end the modal state as well, or input would go on being sent to a control that
  // nobody can see.
  screen->HideControl(combo);
  ExpectExpanded(combo, false);
  EXPECT_TRUE(combo->GetDropButton()->IsHidden());
  // The next press reaches the screen again.
  EXPECT_EQ(&InputTarget(root), &root);

  screen->ShowControl(combo);
  // The combo came back closed, so one press opens it. Had it returned open, this press would have
  // closed it or picked a line.
  Mouse(WM_LBUTTONDOWN, 150, 110);
  ExpectExpanded(combo, true);
  combo->Disable();
  ExpectExpanded(combo, false);
}

TEST_F(ComboBoxShellTest, AClosedComboShowsItsChosenLineInsideItsFaceOverThePanelBehindIt) {
  // A panel of the screen started first, in the panels' layer, as screens start theirs.
  std::unique_ptr<ShowAnimate> panel(new ShowAnimate(
      new SurfaceFrame(20100, CPoint(50, 50), 1.0f, GetBmpInstance(), nullptr), 11, ShowAnimate::kStill, 0));
  // The test's own pointer keeps the panel, so the animator must not delete it when it is done
  // with it.
  panel->AutoDelete(false);
  screen->StartAnimation(panel.get());
  ComboBoxShell* combo = AddCombo(3);
  combo->SetSelection(2, true);
  RunFrame(*CAnimationCommand().GetAnimator());
  // The panel, then the face, then the chosen line on it.
  EXPECT_THAT(DrawnPictures(), ElementsAre(Picture(20100), Picture(1531)));
  const DrawRecord* line = nullptr;
  // The draws are listed in the order they were painted, so a higher index means further in front.
  // The positions are kept along with the line's record for that comparison.
  std::size_t lineAt = 0, faceAt = 0;
  for (std::size_t i = 0; i < LastDraws().size(); ++i) {
    if (LastDraws()[i].kind == DrawKind::Text && LastDraws()[i].text == "Choice 2") line = &LastDraws()[(lineAt = i)];
    if (LastDraws()[i].kind == DrawKind::Blt && LastDraws()[i].texture == Picture(1531)) faceAt = i;
  }
  ASSERT_NE(line, nullptr);
  EXPECT_GT(lineAt, faceAt);
  // Clear of the face's rim on the left and of the drop arrow on the right, centred in its height.
  const CRect face = kClosedRect;
  // The line has to start at 104 or later and end by 280, which leaves a square of the face's
  // height, 20 pixels, for the arrow. Its middle may be 2 pixels off the face's middle at 110.
  EXPECT_GE(line->area.left, face.left + 4);
  EXPECT_LE(line->area.right, face.right - face.Height());
  EXPECT_NEAR((line->area.top + line->area.bottom) / 2.0, (face.top + face.bottom) / 2.0, 2.0);
  // Taken off before the owning pointer deletes the panel at the end of the test, so the screen is
  // not left with a dangling element.
  screen->RemoveAnimation(panel.get());
}

TEST_F(ComboBoxShellTest, LosingTheFocusClosesTheOpenCombo) {
  ComboBoxShell* combo = AddCombo(3);
  combo->ExecuteCommand(COMBOBOX_EXPAND);
  combo->OnFocus(false);
  ExpectExpanded(combo, false);
}

TEST_F(ComboBoxShellTest, NothingOfAnOpenComboStaysOnTheAnimatorOrTheModalListOnceItEnds) {
  // Counted before the combo exists, so that its drop button, its background and its other
  // elements all have to be gone at the end.
  const std::size_t before = AnimationCount();
  ComboBoxShell* combo = AddCombo(3);
  // The order set on the combo is handed on to its parts, which are separate elements and would
  // otherwise keep their own layers.
  combo->SetSortOrder(20);
  EXPECT_EQ(combo->GetDropButton()->GetSortOrder(), 20);
  EXPECT_EQ(combo->GetBackground()->GetSortOrder(), 20);
  Mouse(WM_LBUTTONDOWN, 150, 110);
  // Removed and deleted while still open, the hardest moment: the modal list would keep a pointer
  // to a dead control if the combo did not take itself off it.
  screen->RemoveControl(combo, true);
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_EQ(AnimationCount(), before);
}

}  // namespace
}  // namespace ControlTests
