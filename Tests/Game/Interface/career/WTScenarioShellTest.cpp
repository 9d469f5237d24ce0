/*
 * Drives the world-tour scenario screen for the career golfer Pat and checks which stops and
 * scenarios are open, what the purse shows, how trophies are handed out and where the screen
 * leads. A test writes stop files first and then calls Open, since the screen takes its state from
 * those files and from the golfer. Root's ticks let the screen work through the commands it posted
 * to itself; after that the tests read its controls or call its handlers directly. To see changed
 * files, a test removes the old screen and opens a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClosingTrophyPump.h"
#include "ScenarioScreenFixture.h"
#include "career/WTScenarioShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "shell/ShellRegistry.h"

namespace MenuTests {
namespace {

class WTScenarioShellTest : public ScenarioScreenTest {
 protected:
  WTScenarioShellTest() { SetMessagePump(&pump); }
  // The screens go first, while the pump is still installed. The pointer is then cleared because
  // pump is a member and dies right after this body.
  ~WTScenarioShellTest() override {
    root.RemoveAllChildren();
    SetMessagePump(nullptr);
  }

  // Pat's file of a stop.
  static void WriteStop(int stop, const std::vector<int>& finishes, bool complete) {
    // Each entry in finishes is one scenario, and 4 means no finish yet: {0, 2, 4, 4} makes four
    // lines of which the first two have been played.
    char name[MAX_PATH];
    ASSERT_TRUE(WTCommand::GetScenarioFileName(stop, name));
    ASSERT_TRUE(Support::WriteScenarioSet(PatSet(name, finishes, complete, "stop " + std::to_string(stop))));
  }
  // The screen, started, with its posted stop and scenario shown.
  WTScenarioShell* Open(int ticks = 4) {
    // Root takes the screen over, so tests drop it with RemoveAllChildren. With ticks at 0 the
    // caller sees the screen as AddChild left it, before any posted command is handled.
    auto* screen = new WTScenarioShell(&root);
    root.AddChild(screen);
    for (int i = 0; i < ticks; ++i) root.Tick();
    return screen;
  }
  static std::vector<int> ButtonTops(const WTScenarioShell& screen) {
    std::vector<int> tops;
    for (int stop = 0; stop < WTScenarioShell::kStops; ++stop)
      tops.push_back(screen.GetStopButton(stop)->GetRect()->top);
    return tops;
  }
  static std::vector<bool> Disabled(const WTScenarioShell& screen) {
    std::vector<bool> disabled;
    for (int stop = 0; stop < WTScenarioShell::kStops; ++stop)
      disabled.push_back(screen.GetStopButton(stop)->IsDisabled());
    return disabled;
  }
  // Selecting the line and then running the list's command directly updates the details at once,
  // so no tick is needed before reading them.
  void Choose(WTScenarioShell& screen, int line) {
    screen.GetList()->SetSelection(line, true);
    screen.ExecuteCommand(WTScenarioShell::kListCommand);
  }

  ClosingTrophyPump pump;
};

TEST_F(WTScenarioShellTest, StopsOpenInOrderAndTheFirstOpenOneIsShown) {
  WTScenarioShell* screen = Open();
  EXPECT_EQ(screen->GetCurrentStop(), 0);
  EXPECT_EQ(Disabled(*screen), (std::vector<bool>{false, true, true, true, true}));
  // The open section lies below stop 0.
  EXPECT_EQ(ButtonTops(*screen), (std::vector<int>{70, 326, 366, 406, 446}));
  // The list starts inside the open section, below the top of its stop's button at 70. Closed
  // stops are 40 apart, and an open section pushes the buttons below it down by 216: stop 1 moves
  // from 110 to 326.
  EXPECT_EQ(screen->GetList()->GetRect()->top, 70 + 17 + 20);
  // Opening the open stop again changes nothing.
  screen->SelectStop(0);
  EXPECT_EQ(ButtonTops(*screen), (std::vector<int>{70, 326, 366, 406, 446}));
  // Stop 4 is the last, so no button lies below its section and all five keep the plain spacing of
  // 40.
  screen->SelectStop(4);
  EXPECT_EQ(ButtonTops(*screen), (std::vector<int>{70, 110, 150, 190, 230}));
  root.RemoveAllChildren();

  WriteStop(0, {0, 1}, true);
  WriteStop(1, {2, 2}, true);
  // A later stop complete does not open one before it is reached.
  WriteStop(3, {0}, true);
  screen = Open();
  // Stops 0 and 1 are complete, so the first one not complete is 2. Stop 3 stays disabled although
  // its own file is complete.
  EXPECT_EQ(screen->GetCurrentStop(), 2);
  EXPECT_EQ(Disabled(*screen), (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(ButtonTops(*screen), (std::vector<int>{70, 110, 150, 406, 446}));
  EXPECT_STREQ(screen->GetStopFilePath(), "Players\\Pat\\wtfs\\Scenario2.wtf");
}

TEST_F(WTScenarioShellTest, ScenariosOpenInOrderWithTheirMedals) {
  WriteStop(0, {0, 2, 4, 4}, false);
  WTScenarioShell* screen = Open();
  CIconListBoxShell* list = screen->GetList();
  ASSERT_EQ(list->GetNumLines(), 4);
  EXPECT_EQ(list->LineIcon(0), 1469);
  EXPECT_EQ(list->LineIcon(1), 1471);
  EXPECT_EQ(list->LineIcon(2), 0);
  EXPECT_EQ(list->LineIcon(3), 1472);
  EXPECT_EQ(list->GetSelection(0), 2);
  EXPECT_EQ(screen->GetFirstOpenLimit(), 3);
  EXPECT_EQ(Text(screen->GetScenarioName()), "Scenario 2");
  EXPECT_EQ(Text(screen->GetDescription()), "Scenario 2 of stop 0.");
  EXPECT_EQ(Text(screen->GetMedalText()), TextOf(31615));

  // The locked one is refused; the screen stays.
  Choose(*screen, 3);
  EXPECT_FALSE(screen->OnNext());
  EXPECT_EQ(Boxes().back(), 31622u);
  EXPECT_FALSE(screen->IsClosedForward());

  // One already played starts: its settings are written and the pairing is next.
  Choose(*screen, 1);
  EXPECT_TRUE(screen->OnNext());
  EXPECT_TRUE(screen->IsClosedForward());
  EXPECT_EQ(screen->GetExitCode(), 107);
  EXPECT_STREQ(Settings().TourName(), "Players\\Pat\\wtfs\\Scenario0.wtf");
  EXPECT_EQ(Settings().TournamentEvent(), 1);
  EXPECT_EQ(Settings().UserMode(), USERMODE_SCENARIO);
  EXPECT_EQ(Settings().CourseGuid(), kScenarioMoor);
  // A new career's rank 0 plays tee 0.
  EXPECT_EQ(static_cast<int>(Settings().Tee()), 0);
  EXPECT_EQ(Settings().PinPlacement(1), 0);
}

TEST_F(WTScenarioShellTest, ThePurseShowsWhatIsStillToWin) {
  WriteStop(0, {1, 4}, false);
  WTScenarioShell* screen = Open();
  Choose(*screen, 0);
  // Finish 1 has already earned the second prize, so only the gap to the first is left: 5000 -
  // 2500 = 2500. The two lower cells show text 31621 instead of money. The unplayed scenario below
  // shows all three prizes in full.
  EXPECT_EQ(Text(screen->GetPurseCell(3)), Money(2500));
  EXPECT_EQ(Text(screen->GetPurseCell(5)), TextOf(31621));
  EXPECT_EQ(Text(screen->GetPurseCell(7)), TextOf(31621));
  EXPECT_EQ(Text(screen->GetMedalText()), TextOf(31613));
  Choose(*screen, 1);
  EXPECT_EQ(Text(screen->GetPurseCell(3)), Money(5000));
  EXPECT_EQ(Text(screen->GetPurseCell(5)), Money(2500));
  EXPECT_EQ(Text(screen->GetPurseCell(7)), Money(1000));
  // Every scenario with a finish: any may start, and the first line is selected.
  root.RemoveAllChildren();
  WriteStop(0, {3, 2}, false);
  screen = Open();
  EXPECT_EQ(screen->GetList()->GetSelection(0), 0);
  // With no unfinished scenario the limit equals the number of lines, here 2.
  EXPECT_EQ(screen->GetFirstOpenLimit(), 2);
  EXPECT_EQ(Text(screen->GetPurseCell(7)), Money(1000));
}

TEST_F(WTScenarioShellTest, ATrophyJustWonIsShownOnceAndTheStopsTrophyAwardedOnce) {
  pat->SetTrophyJustWon(static_cast<TROPHIES>(5));
  WriteStop(4, {0, 0}, true);
  // No ticks are run, so the pop-up for trophy 5 must already be there when AddChild returns.
  WTScenarioShell* screen = Open(0);
  const std::vector<TrophyCaseDetailShell*> shown = Support::ChildrenOf<TrophyCaseDetailShell>(*screen);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->justWon);
  // Showing the trophy sets the golfer's value to 17, which is why the second opening shows none.
  // The complete stop 4 separately awards trophy 15.
  EXPECT_EQ(static_cast<int>(pat->GetTrophyJustWon()), 17);
  EXPECT_TRUE(pat->WonTrophy(static_cast<TROPHIES>(15)));
  // Both were saved with the golfer.
  CString path;
  ASSERT_TRUE(pat->MakeFileName(path));
  // The file is loaded into a second golfer, so these checks see what was written to disk and not
  // pat's state in memory.
  PlayerReference saved;
  ASSERT_TRUE(saved.LoadFile(path));
  auto* back = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<int>(back->GetTrophyJustWon()), 17);
  EXPECT_TRUE(back->WonTrophy(static_cast<TROPHIES>(15)));
  saved.DeletePlayer();
  root.RemoveAllChildren();
  screen = Open();
  EXPECT_TRUE(Support::ChildrenOf<TrophyCaseDetailShell>(*screen).empty());
}

TEST_F(WTScenarioShellTest, WithoutOneCareerGolferTheScreenGoesBackToTheMainMenu) {
  SelectOnlyAHuman();
  auto* screen = new WTScenarioShell(&root);
  // Both messages come from the constructor, before the screen is added to root. Once added, it
  // closes back at once with exit code 102 and has built no list.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31457, 31541}));
  EXPECT_EQ(screen->GetCareerPlayer(), nullptr);
  root.AddChild(screen);
  EXPECT_TRUE(screen->IsClosedBack());
  EXPECT_EQ(screen->GetExitCode(), 102);
  EXPECT_FALSE(State().scenarios.has_value());
  EXPECT_EQ(screen->GetList(), nullptr);
}

TEST_F(WTScenarioShellTest, BackLeavesForTheMainMenuAndLetsTheSetGo) {
  WTScenarioShell* screen = Open();
  EXPECT_TRUE(screen->OnBack());
  EXPECT_EQ(screen->GetExitCode(), 102);
  // The scenario set is held in shared state outside the screen, so leaving has to empty it
  // explicitly.
  EXPECT_FALSE(State().scenarios.has_value());
}

}  // namespace
}  // namespace MenuTests
