// The in-round pop-ups: the side-bet panel and the hole-load notice.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/players/Player.h"
#include "round/HoleLoadWaitShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/ListBoxInfo.h"

namespace HudTests {
namespace {

// Checks the side-bet panel and the hole-load notice by putting the shells under the fixture's
// root and reading back what they show. The money tests at the top need no shell. A panel test
// starts its round with Round, gives the golfers their winnings, and only then calls Open, so the
// figures are in place before the panel exists. Lines flattens a list box to strings and returns
// an empty vector for a null list too, so an empty result alone does not prove that there is a
// list.
std::vector<std::string> Lines(CListBoxShell* list) {
  std::vector<std::string> lines;
  if (!list) return lines;
  ListBoxInfo* info = list->GetListInfo();
  for (int line = 0; line < info->GetNumLines(); ++line) lines.push_back(info->GetLine(line).GetString());
  return lines;
}

// INT_MIN is the hard case: its positive counterpart does not fit in an int, so the digits
// 2,147,483,648 cannot be had by negating the amount as an int.
TEST(SideBetMoney, AmountsKeepTheirSignAndGroupTheirDigits) {
  struct Case {
    int amount;
    const char* text;
  } const cases[] = {{0, "$0"}, {1250, "$1,250"}, {-40, "-$40"}, {INT_MIN, "-$2,147,483,648"}};
  for (const Case& c : cases) {
    CString out;
    PrintSideBetAmount(out, c.amount);
    EXPECT_STREQ(out.GetString(), c.text) << c.amount;
  }
}

// The second add still returns true although nothing more fits: INT_MAX + 5 stays at INT_MAX, in
// the bet and in the total. A bet index of -1 reads as 0.
TEST(SideBetMoney, BetWinningsStayAtTheEdgeOfTheRangeInsteadOfWrapping) {
  HumanPlayer golfer("Ann");
  ASSERT_TRUE(golfer.AddBetWinnings(BET_ACE, INT_MAX));
  ASSERT_TRUE(golfer.AddBetWinnings(BET_ACE, 5));
  EXPECT_EQ(golfer.GetBetWinnings(BET_ACE), INT_MAX);
  EXPECT_EQ(golfer.GetWinnings(), INT_MAX);
  EXPECT_EQ(golfer.GetBetWinnings(-1), 0);
}

class SideBetPanelTest : public HudTest {
 protected:
  SideBetPanelTest() : settings(*CSystemCommand().GetGameSettings()), wasOn(settings.AllowSideBets()) {
    // The formats here shape the lines the tests expect: 30024 turns Ann and 1500 into
    // "Ann\t$1,500", and 30025 gives "Bo won Birdies: $30".
    Language::LoadTextTableFromText(
        "30022\tWinnings\n30023\tBets Won\n30024\t%s\t%s\n30025\t%s won %s: %s\n30004\tAce\n30008\tBirdies\n"
        "30014\tBack Nine\n30015\tFront Nine\n30016\tFull Round\n",
        "side bets");
  }
  // The settings object is not the fixture's own and outlives it, so the switch goes back to what
  // it was and the group is no longer watched.
  ~SideBetPanelTest() override {
    settings.AllowSideBets(wasOn);
    settings.WatchGroup(-1);
    Language::LoadTextTableFromText("", "none");
  }
  // A round of these golfers, watched, with side bets on or off.
  int Round(std::vector<const char*> names, bool sideBets) {
    std::vector<std::unique_ptr<CPlayer>> golfers;
    for (const char* name : names) golfers.push_back(std::make_unique<HumanPlayer>(name));
    settings.AllowSideBets(sideBets);
    // The move gives the golfers away; tests reach them afterwards through Golfer with the
    // returned id.
    const int id = StartRoundOf(std::move(golfers));
    settings.WatchGroup(id);
    return id;
  }
  CPlayer* Golfer(int game, int index) { return CGameCommand(game).GetPlayer(index); }
  SideBetDisplayShell* Open() {
    auto* panel = new SideBetDisplayShell(nullptr);
    root.AddChild(panel);
    return panel;
  }
  bool Closes() {
    // A panel may take some ticks to leave the tree. The loop stops as soon as it is gone, and the
    // tree is read once more afterwards, so leaving on the fourth tick still counts.
    for (int i = 0; i < 4 && !Support::ChildrenOf<SideBetDisplayShell>(root).empty(); ++i) Tick();
    return Support::ChildrenOf<SideBetDisplayShell>(root).empty();
  }

  // Must stay declared before wasOn, whose initializer reads through this reference.
  CGameSettings& settings;
  bool wasOn;
};

TEST_F(SideBetPanelTest, SideBetsOffLeaveTheListEmpty) {
  Round({"Ann", "Bo"}, false);
  SideBetDisplayShell* panel = Open();
  EXPECT_TRUE(Lines(panel->GetList()).empty());
  EXPECT_NE(panel->GetCloseButton(), nullptr);
}

TEST_F(SideBetPanelTest, OneGolferLeavesTheListEmpty) {
  Round({"Ann"}, true);
  EXPECT_TRUE(Lines(Open()->GetList()).empty());
}

// SetWinnings gives a total with no bet behind it, so the golfers' lines appear but the "Bets Won"
// heading does not.
TEST_F(SideBetPanelTest, WithNoBetWonTheListEndsWithTheBlankLine) {
  const int game = Round({"Ann", "Bo"}, true);
  Golfer(game, 0)->SetWinnings(1500);
  Golfer(game, 1)->SetWinnings(-20);
  const std::vector<std::string> expected = {"Winnings", "Ann\t$1,500", "Bo\t-$20", " "};
  EXPECT_EQ(Lines(Open()->GetList()), expected);
}

// Bo's birdies are added first, yet Front Nine is listed first: the type of bet decides, not the
// time it was won. His total is 30 + 50 = 80.
TEST_F(SideBetPanelTest, BetsWonFollowInGameOrderThenBetOrder) {
  const int game = Round({"Ann", "Bo", "Cy"}, true);
  ASSERT_TRUE(Golfer(game, 1)->AddBetWinnings(BET_BIRDIES, 30));
  ASSERT_TRUE(Golfer(game, 1)->AddBetWinnings(BET_FRONT9, 50));
  ASSERT_TRUE(Golfer(game, 2)->AddBetWinnings(BET_ACE, 100));
  EXPECT_FALSE(Golfer(game, 2)->AddBetWinnings(NUM_BET_TYPES, 100)) << "not a bet";
  EXPECT_EQ(CGameCommand(game).PlayerWinBetAmount(1, BET_BIRDIES), 30);
  EXPECT_EQ(CGameCommand(game).PlayerWinBetAmount(3, BET_BIRDIES), 0) << "no such golfer";
  const std::vector<std::string> expected = {"Winnings",
                                             "Ann\t$0",
                                             "Bo\t$80",
                                             "Cy\t$100",
                                             " ",
                                             "Bets Won",
                                             "Bo won Front Nine: $50",
                                             "Bo won Birdies: $30",
                                             "Cy won Ace: $100"};
  EXPECT_EQ(Lines(Open()->GetList()), expected);
}

TEST_F(SideBetPanelTest, ArrowsKeepTheSelectionInTheListAndTabOrCloseCloseIt) {
  Round({"Ann", "Bo"}, true);
  SideBetDisplayShell* panel = Open();
  CListBoxShell* list = panel->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSelection(0), -1);
  EXPECT_TRUE(panel->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_DOWN}));
  EXPECT_EQ(list->GetSelection(0), 0) << "down with nothing selected";
  EXPECT_TRUE(panel->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_UP}));
  EXPECT_EQ(list->GetSelection(0), 0) << "up on line 0 stays";
  EXPECT_TRUE(panel->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_TAB}));
  EXPECT_TRUE(Closes());

  // A new panel; the list pointer above belonged to the closed one and is not used again.
  panel = Open();
  panel->GetCloseButton()->Click();
  EXPECT_TRUE(Closes());
}

TEST_F(HudTest, TheHoleLoadNoticeIsCentredAndClosesWhenTheSpeedTestIsDone) {
  auto* notice = new HoleLoadWaitShell();
  root.AddChild(notice);
  // The notice is 380 by 180 on a 1024 by 768 screen, so its corner is at 322, 294.
  EXPECT_EQ(notice->GetTopLeft().x, (1024 - 380) / 2);
  EXPECT_EQ(notice->GetTopLeft().y, (768 - 180) / 2);
  Tick();
  notice->OnShellMessage(ShellMessage{0, GM_CLOSESCOREBOARDS, 0, 0});
  // The tick gives a close wrongly asked for by that message a chance to show before the tree is
  // checked.
  Tick();
  ASSERT_EQ(Support::ChildrenOf<HoleLoadWaitShell>(root).size(), 1u) << "another message leaves it open";
  notice->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  for (int i = 0; i < 4 && !Support::ChildrenOf<HoleLoadWaitShell>(root).empty(); ++i) Tick();
  EXPECT_TRUE(Support::ChildrenOf<HoleLoadWaitShell>(root).empty());
}

}  // namespace
}  // namespace HudTests
