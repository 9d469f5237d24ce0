/*
 * Tests the behaviour that controls have in common, on a plain control and on a text control.
 * Commands are read from the screen the control notifies, while help text messages are read from
 * the root, which they reach by travelling up the shell tree. Showing and restoring the help text
 * go in pairs, so the tests look for a missing message as much as for a surplus one. The rest
 * covers the item data list, the cursor and focus, the clipboard, and how the disabled state
 * survives hiding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ControlFixture.h"
#include "Win32/Clipboard.h"
#include "Win32/Cursor.h"
#include "Win32/GlobalMemory.h"
#include "controls/AnimatedControlShell.h"
#include "controls/TextShell.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlShellTest : public ControlTest {
 protected:
  // A plain control at (100, 100)-(200, 120) on the screen, shown.
  CAnimatedControlShell* AddControl(int helpTextId = 777) {
    auto* control = new CAnimatedControlShell(screen);
    control->SetRect(RECT{100, 100, 0, 0}, SIZE{100, 20});
    control->SetHelpTextId(helpTextId);
    screen->AddControl(control);
    // Cursor and focus are granted only while the control counts as shown, so a control made here
    // is marked right away.
    control->MarkShown();
    return control;
  }
};

TEST_F(ControlShellTest, NotifyPlaysTheSoundRunsTheCommandAndClosesAFailingTarget) {
  CAnimatedControlShell* control = AddControl();
  control->SetClickSound(INTERFACESOUND_CLICK);

  // Command 0 stands for no command: the click sound is heard, but nothing is run on the screen.
  control->Notify(0);  // the sound only
  EXPECT_THAT(Sounds(), ElementsAre(5));
  EXPECT_THAT(screen->commands, IsEmpty());

  control->Notify(29005);
  EXPECT_THAT(Sounds(), ElementsAre(5, 5));
  EXPECT_THAT(screen->commands, ElementsAre(29005));
  EXPECT_NE(screen->PeekCommand(), SHELL_CLOSE);

  // The screen still records the command and then answers false. Notify takes that answer as a
  // failure and leaves SHELL_CLOSE as the screen's next command.
  screen->failCommands = true;
  control->Notify(29000);
  EXPECT_EQ(screen->PeekCommand(), SHELL_CLOSE);

  // This screen is not under the root, so it can only hear of the command through the notify
  // target.
  CommandScreen other;
  EXPECT_EQ(control->SetNotifyTarget(&other), control);
  control->SetClickSound(INTERFACESOUND_NONE);
  control->Notify(31);
  EXPECT_THAT(other.commands, ElementsAre(31));
  EXPECT_THAT(Sounds(), ElementsAre(5, 5, 5));  // a control without a sound plays none
}

TEST_F(ControlShellTest, HoverAnnouncesTheHelpTextOnceOnEnteringAndRestoresItOnceOnLeaving) {
  AddControl(777);
  // The moves are answered with false although the control reacts to them, so hovering does not
  // keep them from others. Three moves inside the control announce the text once, because only
  // entering counts.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Mouse(WM_MOUSEMOVE, 120 + i, 110));
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_SHOWHELPTEXT, 777}));
  // The first move outside leaves the control and restores the line. The second finds nothing left
  // to restore.
  Mouse(WM_MOUSEMOVE, 300, 110);
  Mouse(WM_MOUSEMOVE, 310, 110);
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_SHOWHELPTEXT, 777}, Heard{GM_RESTOREHELPTEXT, 0}));
}

TEST_F(ControlShellTest, NoHoverMessagesWithoutHelpTextOrWhileDisabled) {
  // A help text id of -1 means that there is no text to announce.
  AddControl(-1);
  CAnimatedControlShell* disabled = AddControl(778);
  disabled->SetRect(RECT{300, 100, 0, 0}, SIZE{100, 20});
  disabled->Disable();
  // Visits each control and leaves it again: 120 is over the one without a text, 320 over the
  // disabled one, and 500 over neither.
  for (LONG x : {120, 500, 320, 500}) EXPECT_FALSE(Mouse(WM_MOUSEMOVE, x, 110));
  EXPECT_THAT(root.heard, IsEmpty());
  // Handed straight to the control, past the screen, so the refusal is its own: a disabled control
  // does not take the press.
  EXPECT_FALSE(disabled->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, POINT{320, 110}}));
}

TEST_F(ControlShellTest, DisablingOrHidingAHoveringControlRestoresTheHelpLine) {
  CAnimatedControlShell* control = AddControl(777);
  Mouse(WM_MOUSEMOVE, 120, 110);
  control->Disable();
  EXPECT_FALSE(control->IsHovering());
  // Enabling does not announce the text again, even though the pointer has not moved. It takes a
  // new mouse move to start hovering.
  control->Enable();
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_SHOWHELPTEXT, 777}, Heard{GM_RESTOREHELPTEXT, 0}));

  // Starts the record afresh for the second half, which goes through the same pair of messages
  // with hiding in place of disabling.
  root.heard.clear();
  Mouse(WM_MOUSEMOVE, 121, 110);
  screen->HideControl(control);
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_SHOWHELPTEXT, 777}, Heard{GM_RESTOREHELPTEXT, 0}));
  Mouse(WM_MOUSEMOVE, 300, 110);  // leaving afterwards sends nothing more
  EXPECT_EQ(root.heard.size(), 2u);
}

TEST_F(ControlShellTest, RefreshHoverRestoresThenShowsTheCurrentHelpText) {
  CAnimatedControlShell* control = AddControl(777);
  control->SetHelpTextId(901);
  // The pointer has not been over the control in this test, yet the restore message is still sent
  // first. Afterwards the control counts as hovering, so a later leave has something to restore.
  control->RefreshHover();
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_RESTOREHELPTEXT, 0}, Heard{GM_SHOWHELPTEXT, 901}));
  EXPECT_TRUE(control->IsHovering());
}

TEST_F(ControlShellTest, ItemDataGrowsWithZerosAndAnswersMinusOneOutside) {
  CAnimatedControlShell* control = AddControl();
  EXPECT_EQ(control->FindItemData(0), -1);
  for (int i = 0; i < 3; ++i) control->SetItemData(i, 10 + i);
  EXPECT_EQ(control->GetItemData(5), -1);
  EXPECT_EQ(control->GetItemData(-1), -1);
  // Writing past the end extends the list to 5 + 1 = 6 entries. Indices 3 and 4, which nobody set,
  // are filled with 0.
  control->SetItemData(5, 9);
  control->SetItemData(-2, 4);  // ignored
  ASSERT_EQ(control->GetItemDataCount(), 6);
  const int expected[] = {10, 11, 12, 0, 0, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(control->GetItemData(i), expected[i]) << i;
  EXPECT_EQ(control->FindItemData(0), 3);  // the first of duplicates
  EXPECT_EQ(control->FindItemData(9), 5);
  // The 4 was offered at index -2 and must not have been stored anywhere.
  EXPECT_EQ(control->FindItemData(4), -1);
}

TEST_F(ControlShellTest, AShownControlSetsItsCursorAndTakesTheFocusOnlyWhenEnabled) {
  CAnimatedControlShell* control = AddControl();
  const ShellMouseEvent request{WM_MOUSEMOVE, 0, 0, POINT{120, 110}};
  EXPECT_TRUE(control->OnSetCursor(request));
  const Platform::CursorInfo cursor = Platform::DescribeCursor(GetCursor());
  // The control puts up a cursor of its own, identified by its id, and not one of the system's.
  EXPECT_FALSE(cursor.system);
  EXPECT_EQ(cursor.id, CAnimatedControlShell::kControlCursorId);
  EXPECT_TRUE(control->CanTakeFocus());

  control->Disable();
  EXPECT_FALSE(control->CanTakeFocus());
  control->Enable();
  // Enabled again but hidden: both conditions are needed, so the focus and the cursor request are
  // refused.
  control->MarkHidden();
  EXPECT_FALSE(control->CanTakeFocus());
  EXPECT_FALSE(control->OnSetCursor(request));
  EXPECT_EQ(control->GetPriority(), 5u);
}

TEST_F(ControlShellTest, ClipboardTextIsReplacedWholeAndReadBackUpToTheBlocksEnd) {
  CAnimatedControlShell* control = AddControl();
  CString out = "unchanged";
  // An empty clipboard is reported as a failure and leaves the caller's string as it was.
  EXPECT_FALSE(control->GetClipboardText(out));
  EXPECT_STREQ(out.GetString(), "unchanged");

  // Another program's text without a terminator, and a second format.
  HGLOBAL raw = GlobalAlloc(GMEM_MOVEABLE, 3);
  // Exactly three bytes with no closing zero, so a reader that looked for the terminator would run
  // past the block. The length has to come from the size of the block.
  std::memcpy(GlobalLock(raw), "abc", 3);
  GlobalUnlock(raw);
  HGLOBAL wide = GlobalAlloc(GMEM_MOVEABLE, 2);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Once SetClipboardData succeeds the clipboard owns the block, which is why the test frees
  // neither of them.
  ASSERT_NE(SetClipboardData(CF_TEXT, raw), nullptr);
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, wide), nullptr);
  CloseClipboard();
  EXPECT_TRUE(control->GetClipboardText(out));
  EXPECT_STREQ(out.GetString(), "abc");

  EXPECT_TRUE(control->SetClipboardText("pasted"));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));  // emptied first
  EXPECT_TRUE(control->GetClipboardText(out));
  EXPECT_STREQ(out.GetString(), "pasted");

  // Held open elsewhere: nothing changes and the block is not kept.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(control->SetClipboardText("refused"));
  EXPECT_FALSE(control->GetClipboardText(out));
  CloseClipboard();
  EXPECT_TRUE(control->GetClipboardText(out));
  EXPECT_STREQ(out.GetString(), "pasted");
}

TEST_F(ControlShellTest, ATextControlMovesItsDescriptorAndDisablesOnlyWhileShown) {
  auto* info = new TextInfo("Name", CRect(10, 20, 110, 40), 12, 36, 0xFFFFFF, CLR_NONE, true);
  auto* text = new CTextShell(screen, info);
  // The control takes its rectangle from the descriptor at construction, with no call to SetRect.
  EXPECT_EQ(text->GetRect()->left, 10);
  EXPECT_EQ(text->GetRect()->bottom, 40);
  screen->AddControl(text);
  // Adding a text control to the screen is enough to show it; nothing marks it by hand.
  EXPECT_TRUE(text->IsShown());
  EXPECT_FALSE(text->IsHidden());

  // The new right and bottom come from the size, 50 + 100 = 150 and 60 + 20 = 80, and the zeros in
  // the rectangle are ignored.
  text->SetRect(RECT{50, 60, 0, 0}, SIZE{100, 20});
  EXPECT_EQ(info->GetRect(), CRect(50, 60, 150, 80));

  text->Disable();
  EXPECT_TRUE(text->IsDisabled());
  EXPECT_TRUE(info->IsDisabled());
  text->Enable();
  screen->HideControl(text);  // hiding disables, keeping the state to restore
  EXPECT_TRUE(text->IsHidden());
  // While the control is hidden, Disable and Enable change only the remembered state. The last
  // call leaves it enabled, and that is what showing the control brings back, for the descriptor
  // as well.
  text->Disable();
  EXPECT_TRUE(text->GetSavedDisabled());
  text->Enable();
  EXPECT_FALSE(text->GetSavedDisabled());
  screen->ShowControl(text);
  EXPECT_FALSE(text->IsDisabled());
  EXPECT_FALSE(info->IsDisabled());
}

}  // namespace
}  // namespace ControlTests
