/*
 * Runs dialogs under the test root and checks closing, modality, help texts, keyboard focus,
 * standard buttons and stored interface values. A test adds a dialog, which starts and builds
 * itself at that moment, then posts commands or sends mouse and key input. Posted commands take
 * effect only in the next Tick, and a close handled there also deletes the dialog. What happened
 * to a deleted dialog is therefore read from a separate call record, and messages sent upwards are
 * read from the lists the root keeps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ScreenFixture.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "shell/DialogScreen.h"

namespace ScreenTests {
namespace {

using ::testing::ElementsAre;

// A dialog that counts its handlers into the test's record, which outlives it.
struct Calls {
  int next = 0;
  int back = 0;
  int cancel = 0;
  // Set by the dialog's destructor, so a test can learn of the deletion without touching the
  // dangling pointer.
  bool deleted = false;
};

// Each handler counts its call and then defers to the base class, so the closing behaviour under
// test is that of CDialogScreen itself.
class TestDialog : public CDialogScreen {
 public:
  TestDialog(Calls& calls, bool modal)
      : CDialogScreen(nullptr, RECT{0, 0, 800, 600}), mCalls(calls), mWantModal(modal) {}
  ~TestDialog() override { mCalls.deleted = true; }
  // Modality is settled here, when the dialog is started, from the flag kept by the constructor.
  void Start() override { BuildScreen(1002, mWantModal); }
  bool OnNext() override {
    ++mCalls.next;
    return CDialogScreen::OnNext();
  }
  bool OnBack() override {
    ++mCalls.back;
    return CDialogScreen::OnBack();
  }
  bool OnCancel() override {
    ++mCalls.cancel;
    return CDialogScreen::OnCancel();
  }

 private:
  Calls& mCalls;
  bool mWantModal;
};

class DialogScreenTest : public ScreenTest {
 protected:
  // The root owns the dialog from AddChild on. The returned pointer is good only until a Tick
  // handles a command that closes it.
  TestDialog* AddDialog(bool modal) {
    auto* dialog = new TestDialog(calls, modal);
    root.AddChild(dialog);
    return dialog;
  }
  std::string HelpLine(TestDialog* dialog) { return dialog->GetHelpLine()->GetTextInfo()->Text().GetString(); }
  // Looks for event 14 in the kernel's set of disabled situation events; being in the set means it
  // is off.
  bool SituationEventsOff() { return Engine::StateOf(&booted.kernel)->disabledSituationEvents.count(14) != 0; }

  Calls calls;
};

// The first command closes and deletes the dialog within the tick, so the two still queued behind
// it never reach OnNext.
TEST_F(DialogScreenTest, NextClicksQueuedInOneTickCloseTheScreenOnce) {
  TestDialog* dialog = AddDialog(false);
  for (int i = 0; i < 3; ++i) dialog->PostCommand(DIALOG_NEXT);
  Tick();
  EXPECT_EQ(calls.next, 1);
  EXPECT_TRUE(calls.deleted);
}

TEST_F(DialogScreenTest, BackOnAPlainDialogLeavesItOpenAndCancelClosesIt) {
  TestDialog* dialog = AddDialog(false);
  dialog->PostCommand(DIALOG_BACK);
  Tick();
  EXPECT_EQ(calls.back, 1);
  // Back only marks the dialog as closed backwards here. The dialog still exists, which is why it
  // can be asked and can take the cancel that follows.
  EXPECT_TRUE(dialog->IsClosedBack());
  EXPECT_FALSE(calls.deleted);
  dialog->PostCommand(DIALOG_CANCEL);
  Tick();
  EXPECT_EQ(calls.cancel, 1);
  EXPECT_TRUE(calls.deleted);
}

TEST_F(DialogScreenTest, AModalDialogLeadsItsSiblingsAndAnnouncesItsOpeningAndClosing) {
  TestDialog* dialog = AddDialog(true);
  // Children are kept in ascending priority, so 49 puts a modal dialog in front of a screen at
  // 100, and it is offered keys and messages first.
  EXPECT_EQ(dialog->GetPriority(), 49u);
  EXPECT_EQ(root.GetChildAt(0), dialog);  // ahead of the plain screen (100)
  EXPECT_EQ(GetTopModalShell(), dialog);
  EXPECT_TRUE(root.captured);
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_MODALOPENED, 0}));
  dialog->PostCommand(SHELL_CLOSE);
  Tick();
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_MODALOPENED, 0}, Heard{GM_MODALCLOSED, 0}));
  EXPECT_EQ(GetTopModalShell(), nullptr);
}

// A text that arrives while the line is in use is held back, and the next restore message brings
// it up. With 701 showing, 700 changes nothing until the restore, and then "First help" appears.
// With nothing held back, the restore empties the line.
TEST_F(DialogScreenTest, AHelpTextArrivingWhileAnotherIsShownWaitsForTheFirstToLeave) {
  TestDialog* dialog = AddDialog(false);
  // Leaving the first control is heard first.
  root.OnShellMessage(ShellMessage{0, GM_SHOWHELPTEXT, 0, 700});
  EXPECT_EQ(HelpLine(dialog), "First help");
  EXPECT_TRUE(dialog->GetHelpLine()->InUse());
  root.OnShellMessage(ShellMessage{0, GM_RESTOREHELPTEXT, 0, 0});
  EXPECT_EQ(HelpLine(dialog), "");
  root.OnShellMessage(ShellMessage{0, GM_SHOWHELPTEXT, 0, 701});
  EXPECT_EQ(HelpLine(dialog), "Second help");
  // Entering the next control is heard first.
  root.OnShellMessage(ShellMessage{0, GM_SHOWHELPTEXT, 0, 700});
  EXPECT_EQ(HelpLine(dialog), "Second help");
  root.OnShellMessage(ShellMessage{0, GM_RESTOREHELPTEXT, 0, 0});
  EXPECT_EQ(HelpLine(dialog), "First help");
}

TEST_F(DialogScreenTest, MovingThePointerBetweenButtonsEndsWithTheSecondButtonsHelp) {
  TestDialog* dialog = AddDialog(false);
  CHighlightBtnShell* back = dialog->CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
  CHighlightBtnShell* next = dialog->CreateStandardButton(STDBUTTON_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  back->SetHelpTextId(700);
  next->SetHelpTextId(701);
  // Back spans 560 to 678 and Next 679 to 797, so 600 is over the first and 700 over the second.
  // The pointer crosses in both directions, because the leaving and the entering button need not
  // be heard in the same order each way.
  for (LONG x : {600, 700, 600}) {
    Mouse(WM_MOUSEMOVE, x, 570);
    EXPECT_EQ(HelpLine(dialog), x == 700 ? "Second help" : "First help");
  }
}

TEST_F(DialogScreenTest, TabMovesTheFocusAlongTheControlsOnlyOnAModalScreen) {
  TestDialog* plain = AddDialog(false);
  plain->CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_TAB));
  EXPECT_EQ(plain->GetSelectedControl(), nullptr);
  // The plain dialog is closed first, so that the keys below meet only the modal one.
  plain->PostCommand(SHELL_CLOSE);
  Tick();

  TestDialog* dialog = AddDialog(true);
  CHighlightBtnShell* back = dialog->CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
  CHighlightBtnShell* next = dialog->CreateStandardButton(STDBUTTON_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  Script("key down Shift");
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));  // nothing selected: the last
  EXPECT_EQ(dialog->GetSelectedControl(), next);
  EXPECT_EQ(next->GetButtonState(), BUTTONSTATE_SELECTED);
  Script("key up Shift");
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));  // the last selected: wraps to the first
  EXPECT_EQ(dialog->GetSelectedControl(), back);
  EXPECT_EQ(next->GetButtonState(), BUTTONSTATE_NORMAL);
  // The arrows move along the same list as Tab: right steps forward and up steps back.
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_RIGHT));
  EXPECT_EQ(dialog->GetSelectedControl(), next);
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_UP));
  EXPECT_EQ(dialog->GetSelectedControl(), back);
  // One sound for each of the four focus moves. The Tab that the plain dialog refused adds none.
  EXPECT_THAT(Sounds(), ElementsAre(4, 4, 4, 4));
}

TEST_F(DialogScreenTest, AControlLeavingTheScreenLeavesTheListAndTheSelection) {
  TestDialog* dialog = AddDialog(true);
  CHighlightBtnShell* back = dialog->CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
  CHighlightBtnShell* next = dialog->CreateStandardButton(STDBUTTON_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  back->SetButtonState(BUTTONSTATE_SELECTED);
  // With false the control is taken off the screen but stays alive, and the test deletes it. With
  // true, as for the second button below, the screen deletes it.
  dialog->RemoveControl(back, false);
  EXPECT_THAT(dialog->GetDialogControls(), ElementsAre(next));
  // The removed button was the selected one, so the selection must be cleared or it would point to
  // a control that is about to be deleted.
  EXPECT_EQ(dialog->GetSelectedControl(), nullptr);
  delete back;
  dialog->RemoveControl(next, true);
  EXPECT_TRUE(dialog->GetDialogControls().empty());
  // Even a modal dialog refuses Tab once it has no control to move to.
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_TAB));
}

TEST_F(DialogScreenTest, EachStandardButtonKindHasItsCommandAndCaption) {
  TestDialog* dialog = AddDialog(false);
  struct Case {
    int kind;
    int command;
    const char* caption;
  };
  // Kinds 0 and 9 lie just outside the valid range 1 to 8 and must yield no button.
  const Case cases[] = {{0, 0, nullptr},     {1, 29005, "Next"},   {2, 29000, "Back"},   {3, 29005, "Setup"},
                        {4, 29005, "OK"},    {5, 29001, "Cancel"}, {6, 29005, "Log In"}, {7, 29005, "Lesson"},
                        {8, 29005, "Build"}, {9, 0, nullptr}};
  for (const Case& c : cases) {
    CHighlightBtnShell* button = dialog->CreateStandardButton(static_cast<StandardButtonKind>(c.kind), 0,
                                                              INTERFACESOUND_CANCEL, STDBUTTON_RIGHT);
    if (!c.caption) {
      EXPECT_EQ(button, nullptr) << "kind " << c.kind;
      continue;
    }
    ASSERT_NE(button, nullptr) << "kind " << c.kind;
    EXPECT_EQ(button->GetId(), c.command);
    EXPECT_STREQ(button->GetLabel()->Text().GetString(), c.caption);
    EXPECT_EQ(button->GetClickSound(), INTERFACESOUND_CANCEL);
    // The place depends on the side alone, so each button made for the right side gets the same
    // rectangle whatever its kind.
    EXPECT_EQ(CRect(*button->GetRect()), CRect(679, 562, 797, 589));
    EXPECT_EQ(button->GetButtonInfo()->bitmaps[0], 1430);
    EXPECT_EQ(button->GetButtonInfo()->bitmaps[1], 1429);
  }
  CHighlightBtnShell* left = dialog->CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
  EXPECT_EQ(CRect(*left->GetRect()), CRect(560, 562, 678, 589));
  // Eight captioned kinds plus the left button make 9; the two refused kinds add nothing.
  EXPECT_EQ(dialog->GetDialogControls().size(), 9u);
}

TEST_F(DialogScreenTest, InterfaceValuesReadBackOnlyAtTheirExactSize) {
  TestDialog* dialog = AddDialog(false);
  const char stored[33] = "Saturday foursome";
  ASSERT_TRUE(dialog->WriteInterfaceValue("PreviousLANGame", stored, sizeof stored));
  char name[33] = {};
  EXPECT_TRUE(dialog->ReadInterfaceValue("PreviousLANGame", name, sizeof name));
  EXPECT_STREQ(name, "Saturday foursome");

  char longer[40];
  std::memset(longer, 'x', sizeof longer);
  // The value was stored with 33 bytes. A request for 40 or for 8 is refused outright instead of
  // being padded or cut short.
  EXPECT_FALSE(dialog->ReadInterfaceValue("PreviousLANGame", longer, sizeof longer));
  EXPECT_EQ(longer[0], 'x');  // untouched
  char shorter[8];
  EXPECT_FALSE(dialog->ReadInterfaceValue("PreviousLANGame", shorter, sizeof shorter));
  EXPECT_FALSE(dialog->ReadInterfaceValue("Missing", name, sizeof name));
}

TEST_F(DialogScreenTest, SituationEventsStayOffUntilTheLastModalDialogCloses) {
  TestDialog* first = AddDialog(true);
  Calls secondCalls;
  auto* second = new TestDialog(secondCalls, true);
  root.AddChild(second);
  Calls plainCalls;
  auto* plain = new TestDialog(plainCalls, false);
  root.AddChild(plain);
  EXPECT_TRUE(SituationEventsOff());

  plain->PostCommand(SHELL_CLOSE);
  Tick();
  EXPECT_TRUE(SituationEventsOff());  // a plain dialog's end changes nothing
  // The modal dialog opened first is closed first. The events must stay off because another modal
  // dialog is still open, so the order of closing does not matter.
  first->PostCommand(SHELL_CLOSE);
  Tick();
  EXPECT_TRUE(SituationEventsOff());
  second->PostCommand(SHELL_CLOSE);
  Tick();
  EXPECT_FALSE(SituationEventsOff());
}

TEST_F(DialogScreenTest, HelpGoesToTheSessionAndAScreenCoversItsParent) {
  TestDialog* dialog = AddDialog(false);
  EXPECT_FALSE(dialog->OnHelp());
  root.hasSession = true;
  dialog->PostCommand(DIALOG_HELP);
  Tick();
  // Two entries: one from the direct OnHelp call, which answered false for want of a session, and
  // one from the posted command.
  EXPECT_THAT(root.toSession, ElementsAre(Heard{GM_HELP, 0}, Heard{GM_HELP, 0}));

  // The dialog was built for 800 by 600; resizing its parent stretches it to the parent's full
  // size.
  root.SetRect(RECT{0, 0, 0, 0}, SIZE{1024, 768});
  EXPECT_EQ(CRect(*dialog->GetRect()), CRect(0, 0, 1024, 768));
  EXPECT_TRUE(dialog->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{5, 5}}));
  EXPECT_EQ(Platform::DescribeCursor(GetCursor()).id, 11007);
}

}  // namespace
}  // namespace ScreenTests
