/*
 * Checks the wager screen against a computer golfer by driving it with ticks and commands instead
 * of the program's main loop. The first test covers the screen's static rules, and the rest open
 * the screen itself. Computer golfers must be shipped, and the career golfer's money and rank set,
 * before the screen exists, because it draws its opponent and proposes a stake as it opens. The
 * drawn golfer belongs to the screen until an accepted wager hands it to the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "ScenarioScreenFixture.h"
#include "Support/ShellQueries.h"
#include "Utils/Utils.h"
#include "career/AIChallengeDisplayShell.h"
#include "controls/EditTextShell.h"
#include "menus/MainMenuShell.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"

namespace MenuTests {
namespace {

TEST(AIChallengeRulesTest, KindsCapsAndTypedStakes) {
  const struct {
    int kind, type, skill, name;
  } kinds[] = {{0, 14, 0, 25929}, {1, 14, 3, 25930}, {2, 14, 8, 25931}, {3, 2, -1, 25932}, {4, 14, -2, 25933}};
  for (const auto& k : kinds) {
    int type = 0;
    int skill = 0;
    AIChallengeDisplayShell::ChallengeKindRules(k.kind, type, skill);
    EXPECT_EQ(type, k.type) << k.kind;
    EXPECT_EQ(skill, k.skill) << k.kind;
    EXPECT_EQ(AIChallengeDisplayShell::ChallengeKindName(k.kind), k.name);
  }
  const std::uint32_t caps[] = {4500, 18000, 40000, 45000, 50000, 55000, 1000000};
  for (int rank = 0; rank <= 6; ++rank) EXPECT_EQ(AIChallengeDisplayShell::RankStakeCap(rank), caps[rank]) << rank;
  EXPECT_EQ(AIChallengeDisplayShell::RankStakeCap(-1), 1000000u);
  EXPECT_STREQ(AIChallengeDisplayShell::RankOpponentGroup(2), "Tour 2");
  EXPECT_STREQ(AIChallengeDisplayShell::RankOpponentGroup(5), "Champ 2");
  EXPECT_STREQ(AIChallengeDisplayShell::RankOpponentGroup(9), "Amateur 2");
  EXPECT_EQ(AIChallengeDisplayShell::PinDifficultyName(1), 30078);
  EXPECT_EQ(AIChallengeDisplayShell::PinDifficultyName(0), 30076);

  // Each text is read against a cap of 4500. 4294967296 is one more than 32 bits hold, so a
  // reading that wrapped would give 0; the expected 4500 shows that too large a number ends at the
  // cap. An empty text counts as 0.
  const struct {
    const char* typed;
    std::uint32_t stake;
  } stakes[] = {{"1200", 1200}, {"999999", 4500}, {"9999999999", 4500}, {"4294967296", 4500},
                {"", 0},        {"0", 0},         {"4500", 4500}};
  for (const auto& s : stakes) EXPECT_EQ(AIChallengeDisplayShell::ParseStake(s.typed, 4500), s.stake) << s.typed;
  // The largest 32-bit value must pass unchanged when the cap allows it, so the guard against
  // overflow may not cut in one step too early.
  EXPECT_EQ(AIChallengeDisplayShell::ParseStake("4294967295", 4294967295u), 4294967295u);
}

class AIChallengeDisplayShellTest : public ScenarioScreenTest {
 protected:
  AIChallengeDisplayShellTest() { SetRandomSeed(5); }
  ~AIChallengeDisplayShellTest() override {
    // The screens end first, while the golfers they may refer to still exist; only then are the
    // computer golfers left in the settings freed.
    root.RemoveAllChildren();
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    // Counting down keeps the indexes still to be visited valid when RemoveAt closes the gap.
    for (int i = selected.GetSize() - 1; i >= 0; --i) {
      if (!dynamic_cast<AIGolfer*>(selected[i]->GetPlayer())) continue;
      selected[i]->DeletePlayer();
      delete selected[i];
      selected.RemoveAt(i, 1);
    }
    // The error_code form does not throw when the folder is missing or cannot be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(Support::InstallPath("Players"), ignored);
  }

  AIChallengeDisplayShell* Open(int money, int rank = 0) {
    if (pat) {
      pat->WithdrawMoney(pat->GetCurrentPurse());
      pat->DepositMoney(money);
      pat->SetRank(static_cast<Rank>(rank));
    }
    auto* screen = new AIChallengeDisplayShell;
    root.AddChild(screen);
    for (int i = 0; i < 2; ++i) root.Tick();
    return screen;
  }
  int SelectedComputers() {
    int count = 0;
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
      if (dynamic_cast<AIGolfer*>(selected[i]->GetPlayer())) ++count;
    return count;
  }
};

TEST_F(AIChallengeDisplayShellTest, TheStakeIsProposedWithinItsMaximumAndTypedStakesAreHeldToIt) {
  ShipComputerGolfer("Amateur 2", "Abel");
  ShipComputerGolfer("Champ 2", "Abel");
  // With 10000 at rank 0 the rank's cap of 4500 is the maximum. With 1000 the maximum is 800 at
  // rank 5 and rank 0 alike, so there the purse sets it and not the rank. The proposed stake must
  // lie between 13 and 20 percent of the purse: 1300 to 2000 of 10000, 130 to 200 of 1000.
  const struct {
    int money, rank;
    std::uint32_t maximum, lowest, highest;
  } rows[] = {{10000, 0, 4500, 1300, 2000}, {1000, 5, 800, 130, 200}, {1000, 0, 800, 130, 200}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.money);
    root.RemoveAllChildren();
    AIChallengeDisplayShell* screen = Open(row.money, row.rank);
    ASSERT_EQ(Support::ChildrenOf<AIChallengeDisplayShell>(root).size(), 1u) << ::testing::PrintToString(Boxes());
    ASSERT_NE(screen->GetOpponent(), nullptr);
    EXPECT_EQ(std::string(screen->GetOpponentName().GetString()), "Abel");
    EXPECT_EQ(screen->GetMaxStake(), row.maximum);
    EXPECT_GE(screen->GetStake(), row.lowest);
    EXPECT_LE(screen->GetStake(), row.highest);
    EXPECT_EQ(Text(screen->GetPurseText()), Money(static_cast<int>(2 * screen->GetStake())));
    // The installed course stands in for the table's, none of which is here.
    EXPECT_EQ(screen->GetCourseGuid(), kScenarioMoor);
    EXPECT_EQ(Text(screen->GetCourseText()), "Moor Heath");
  }
  AIChallengeDisplayShell* screen = Open(10000);
  screen->GetStakeField()->SetText("9999999999");
  // The tick takes the typed text into the stake, held to 4500, while the field keeps what was
  // typed. The stake command is what writes 4500 back into the field.
  root.Tick();
  EXPECT_EQ(screen->GetStake(), 4500u);
  EXPECT_EQ(Text(screen->GetPurseText()), Money(9000));
  EXPECT_EQ(std::string(screen->GetStakeField()->GetTextInfo()->Text().GetString()), "9999999999");
  screen->ExecuteCommand(AIChallengeDisplayShell::kStakeCommand);
  EXPECT_EQ(std::string(screen->GetStakeField()->GetTextInfo()->Text().GetString()), "4500");
}

TEST_F(AIChallengeDisplayShellTest, AcceptWithdrawsTheStakeOnceAndWritesTheGame) {
  ShipComputerGolfer("Pro 2", "Pia");
  AIChallengeDisplayShell* screen = Open(10000, 1);
  ASSERT_NE(screen->GetOpponent(), nullptr);
  screen->GetStakeField()->SetText("1234");
  // No tick comes between typing and accepting, so the accept itself must read the field. The
  // second accept and OnNext must find the wager already made: 1234 leaves the purse once, and the
  // challenge purse is both stakes, 2468.
  screen->ExecuteCommand(AIChallengeDisplayShell::kAcceptCommand);
  screen->ExecuteCommand(AIChallengeDisplayShell::kAcceptCommand);
  EXPECT_TRUE(screen->OnNext() == false);
  EXPECT_EQ(pat->GetCurrentPurse(), 10000 - 1234);
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_NEW_SESSION_PAIRING);
  EXPECT_EQ(screen->GetOpponent(), nullptr);
  EXPECT_EQ(SelectedComputers(), 1);
  EXPECT_EQ(Settings().UserMode(), USERMODE_AI_CHALLENGE);
  EXPECT_EQ(Settings().CareerChallengePurse(), 2468);
  EXPECT_EQ(Settings().CourseGuid(), kScenarioMoor);
  EXPECT_EQ(Settings().TypeOfPlay(), screen->GetTypeOfPlay());
  EXPECT_EQ(Settings().SingleSkillType(), screen->GetSkillType());
  EXPECT_EQ(Settings().GetPinPlacementDifficulty(), screen->GetPinDifficulty());
  EXPECT_EQ(Settings().Tee(), 1);
  EXPECT_EQ(Settings().NumSkillAttempts(), 3);
  EXPECT_EQ(Settings().FirstHoleNumber(), 1);
  EXPECT_EQ(Settings().LastHoleNumber(), 18);
  EXPECT_EQ(Settings().AllowPickup(), screen->GetTypeOfPlay() == 2);
  EXPECT_TRUE(Settings().CountMiss());
  EXPECT_FALSE(Settings().Tournament());
  if (screen->GetTypeOfPlay() == TYPEOFPLAY_SKILLS) EXPECT_EQ(Settings().GetTotalSkillsPurse(), 2468);
  // The screen ends without freeing the golfer the settings now own.
  root.RemoveAllChildren();
  EXPECT_EQ(SelectedComputers(), 1);
}

TEST_F(AIChallengeDisplayShellTest, AnEmptyStakeIsAWagerOfNothing) {
  ShipComputerGolfer("Amateur 2", "Abel");
  AIChallengeDisplayShell* screen = Open(10000);
  // Open has already proposed a stake above zero; clearing the field must replace it with 0, not
  // fall back to it.
  screen->GetStakeField()->SetText("");
  screen->ExecuteCommand(AIChallengeDisplayShell::kAcceptCommand);
  EXPECT_EQ(pat->GetCurrentPurse(), 10000);
  EXPECT_EQ(Settings().CareerChallengePurse(), 0);
}

TEST_F(AIChallengeDisplayShellTest, DecliningOrLeavingFreesTheOpponentOnceAndGoesToTheMainMenu) {
  ShipComputerGolfer("Amateur 2", "Abel");
  AIChallengeDisplayShell* declined = Open(10000);
  declined->ExecuteCommand(AIChallengeDisplayShell::kDeclineCommand);
  // Declining clears the pointer at once, so ending the screen afterwards has nothing left to
  // free.
  EXPECT_EQ(declined->GetOpponent(), nullptr);
  EXPECT_EQ(declined->GetExitCode(), APPSHELL_MAIN_MENU);
  EXPECT_EQ(pat->GetCurrentPurse(), 10000);
  root.RemoveAllChildren();
  // Ended with neither choice: the screen frees the golfer it drew (the leak check sees it).
  Open(10000);
  root.RemoveAllChildren();
  EXPECT_EQ(SelectedComputers(), 0);
}

TEST_F(AIChallengeDisplayShellTest, WithoutAnOpponentOrAGolferTheWagerClosesToTheMainMenu) {
  // The first pass has a career golfer but no computer golfer shipped, the second the reverse.
  // Both end at the main menu, but only the missing opponent raises box 25935.
  for (const bool golfer : {true, false}) {
    SCOPED_TRACE(golfer ? "no opponent" : "no career golfer");
    root.RemoveAllChildren();
    booted.sink.Clear();
    if (!golfer) {
      ShipComputerGolfer("Amateur 2", "Abel");
      SelectOnlyAHuman();
    }
    Open(10000);
    for (int i = 0; i < 2; ++i) root.Tick();
    EXPECT_TRUE(Support::ChildrenOf<AIChallengeDisplayShell>(root).empty());
    EXPECT_FALSE(Support::ChildrenOf<CMainMenuShell>(root).empty());
    const std::vector<DWORD> boxes = Boxes();
    EXPECT_EQ(std::find(boxes.begin(), boxes.end(), DWORD{25935}) != boxes.end(), golfer);
  }
}

}  // namespace
}  // namespace MenuTests
