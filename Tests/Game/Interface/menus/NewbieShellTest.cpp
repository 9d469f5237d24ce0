/*
 * Drives the guide pop-up through its steps, alone under a plain shell and once under the real
 * main menu. The guide's step and alternate flag are static state of NewbieShell: a test sets them
 * first, and opening the pop-up moves on by one step and picks the text. The Next command then
 * closes the pop-up with an exit code, which the menu takes up as a command of its own. The
 * fixture resets that state around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/NewbieShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

class NewbieShellTest : public MenuTest {
 protected:
  NewbieShell* OpenGuide() {
    auto* guide = new NewbieShell(parent);
    parent->AddChild(guide);
    return guide;
  }
  static std::string Shown(NewbieShell& guide) { return guide.GetStepTextElement()->GetTextInfo()->Text().GetString(); }
  static std::string TextOf(int id) {
    CString text;
    text.LoadString(static_cast<UINT>(id));
    return text.GetString();
  }

  // The initializer runs after the MenuTest base is built, so the root already exists when the
  // shell is added to it.
  CGolfShell* parent = [this] {
    auto* shell = new CGolfShell(RECT{0, 0, 800, 600});
    root.AddChild(shell);
    return shell;
  }();
};

TEST_F(NewbieShellTest, EachStepShowsItsTextAndHandsItsCommandOn) {
  struct Row {
    int step;  // the step before the pop-up opens
    bool alternate;
    int text;
    int command;  // the exit code of Next; 0 none
    bool endsGuide;
  };
  // Row 1 with the alternate flag, traced: the state is set to step 1, opening makes it 2 and
  // shows text 31603, and Next closes with exit code 31603 and ends the guide. Without the flag
  // the same step shows 31595, exits with 29417 and leaves the guide active.
  for (const Row& row : {Row{0, false, 31594, 0, false}, Row{1, false, 31595, 29417, false},
                         Row{1, true, 31603, 31603, true}, Row{2, false, 31596, DIALOG_NEXT, false},
                         Row{3, false, 31597, 31142, false}, Row{4, true, 31598, DIALOG_BACK, false},
                         Row{5, false, 31599, DIALOG_BACK, false}, Row{6, false, 31600, DIALOG_BACK, true}}) {
    NewbieShell::SetGuideState(row.step, row.alternate);
    NewbieShell* guide = OpenGuide();
    EXPECT_EQ(NewbieShell::GetGuideStep(), row.step + 1);
    EXPECT_EQ(Shown(*guide), TextOf(row.text)) << row.step;
    guide->ExecuteCommand(NewbieShell::kNextCommand);
    EXPECT_TRUE(guide->IsClosedForward()) << row.step;
    EXPECT_EQ(guide->GetExitCode(), row.command) << row.step;
    EXPECT_EQ(NewbieShell::IsGuideActive(), !row.endsGuide) << row.step;
    parent->RemoveChild(guide);
  }
}

TEST_F(NewbieShellTest, StepZeroShowsStepOneInPlace) {
  // Opening adds one, so -1 is what brings the pop-up up at step 0.
  NewbieShell::SetGuideState(-1, true);
  NewbieShell* guide = OpenGuide();
  EXPECT_EQ(NewbieShell::GetGuideStep(), 0);
  EXPECT_EQ(Shown(*guide), TextOf(31593));
  guide->ExecuteCommand(NewbieShell::kNextCommand);
  EXPECT_FALSE(guide->IsClosedForward());
  EXPECT_EQ(NewbieShell::GetGuideStep(), 1);
  EXPECT_EQ(Shown(*guide), TextOf(31602));
  EXPECT_EQ(NewbieShell::GetStepCommand(), 0);
}

TEST_F(NewbieShellTest, PastTheLastStepTheTextIsEmptyAndOnlyExitCloses) {
  NewbieShell::SetGuideState(7, false);
  NewbieShell* guide = OpenGuide();
  EXPECT_EQ(Shown(*guide), "");
  guide->ExecuteCommand(NewbieShell::kNextCommand);
  EXPECT_FALSE(guide->IsClosedForward());
  // The answer is queued before the command, because the exit question is raised and answered
  // inside it.
  Answer(IDYES);
  guide->ExecuteCommand(NewbieShell::kExitCommand);
  EXPECT_TRUE(guide->IsClosedBack());
  EXPECT_FALSE(NewbieShell::IsGuideActive());
}

TEST_F(NewbieShellTest, NoToTheExitQuestionKeepsThePopUpAndTheStep) {
  NewbieShell::SetGuideState(2, true);
  NewbieShell* guide = OpenGuide();
  Answer(IDNO);
  EXPECT_FALSE(guide->OnCancel());
  EXPECT_FALSE(guide->IsClosedBack());
  EXPECT_EQ(NewbieShell::GetGuideStep(), 3);
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 31605u);
  EXPECT_EQ(booted.sink.Boxes()[0].flags, static_cast<DWORD>(MB_YESNO));
}

TEST_F(NewbieShellTest, TheMainMenuOpensTheGuideAndActsOnItsCommand) {
  AddGolfer("Pat");
  CSystemCommand().InitUnivGolfer();
  NewbieShell::SetGuideState(1, false);
  CMainMenuShell* menu = Open();
  std::vector<NewbieShell*> guides = Support::ChildrenOf<NewbieShell>(*menu);
  ASSERT_EQ(guides.size(), 1u);
  guides[0]->ExecuteCommand(NewbieShell::kNextCommand);
  // The first tick takes the closed guide off the menu and leaves its exit code as the menu's next
  // command; the menu acts on it in the second.
  root.Tick();
  EXPECT_EQ(Support::ChildrenOf<NewbieShell>(*menu).size(), 0u);
  EXPECT_EQ(menu->PeekCommand(), 29417);
  root.Tick();
  // Step 2's command is the lessons entry: the menu leaves for the lessons.
  EXPECT_TRUE(Children<CMainMenuShell>().empty());
  const std::vector<int> queued = Queue();
  EXPECT_NE(std::find(queued.begin(), queued.end(), APPSHELL_LESSONS), queued.end());
}

}  // namespace
}  // namespace MenuTests
