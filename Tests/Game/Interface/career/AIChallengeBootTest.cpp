// The wager against a computer golfer in the booted program: a career golfer
// handed the wager screen accepts it with a click, the stake leaves the purse
// once, in memory and in the saved golfer, and the new session follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AppShell.h"
#include "Engine/PlayerFile.h"
#include "SessionShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/GolferSelection.h"
#include "Support/ShellQueries.h"
#include "career/AIChallengeDisplayShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "shell/MessageBox.h"

namespace {

class AIChallengeBootTest : public Support::BootedRoundTest {
 protected:
  template <class Done>
  bool RunUntil(Done done, int passes = 600) {
    return Support::RunMainLoopUntil(program->Root(), done, passes);
  }
  AIChallengeDisplayShell* Screen() {
    auto found = Support::ChildrenOf<AIChallengeDisplayShell>(program->Root());
    return found.size() == 1 && !CMessageBox::GetCurrent() ? found.front() : nullptr;
  }

  std::unique_ptr<Support::BootedProgram> program = std::make_unique<Support::BootedProgram>("/NOINTRO");
  // Gone before the program: no box is expected, one that comes fails the test.
  std::unique_ptr<Support::BoxAnswers> answers = std::make_unique<Support::BoxAnswers>(20);
};

TEST_F(AIChallengeBootTest, ACareerGolferAcceptsAWagerAndPaysTheStakeOnce) {
  ASSERT_TRUE(program->started);
  CAppShell& root = program->Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  ASSERT_NE(guest, nullptr);
  guest->WithdrawMoney(guest->GetCurrentPurse());
  guest->DepositMoney(10000);

  root.ClearCommands();
  root.PostCommand(APPSHELL_AI_CHALLENGE);
  ASSERT_TRUE(RunUntil([&] { return Screen() && Screen()->GetAcceptButton(); }));
  AIChallengeDisplayShell* screen = Screen();
  const std::uint32_t stake = screen->GetStake();
  EXPECT_GE(stake, 1300u);
  EXPECT_LE(stake, screen->GetMaxStake());

  const RECT& box = *screen->GetAcceptButton()->GetRect();
  const std::string click = "mouse click left " + std::to_string((box.left + box.right) / 2) + " " +
                            std::to_string((box.top + box.bottom) / 2) + "\n";
  ASSERT_FALSE(Platform::QueueInputScript(click));
  // The pairing leaves the front end for the new session.
  ASSERT_TRUE(RunUntil([&] { return !root.inFrontEnd && root.sessionShell; }));
  // A few more passes: nothing takes the stake a second time.
  for (int i = 0; i < 20; ++i) Support::RunMainLoopPass(root);

  EXPECT_TRUE(Support::ChildrenOf<AIChallengeDisplayShell>(root).empty());
  EXPECT_EQ(guest->GetCurrentPurse(), static_cast<int>(10000 - stake));
  CString path;
  ASSERT_TRUE(guest->MakeFileName(path));
  std::unique_ptr<CPlayer> saved;
  ASSERT_EQ(Engine::ReadPlayerFile(path.GetString(), saved), 0u);
  auto* savedGuest = dynamic_cast<CareerPlayer*>(saved.get());
  ASSERT_NE(savedGuest, nullptr);
  EXPECT_EQ(savedGuest->GetCurrentPurse(), static_cast<int>(10000 - stake));
  EXPECT_EQ(settings.UserMode(), USERMODE_AI_CHALLENGE);
  EXPECT_EQ(settings.CareerChallengePurse(), static_cast<int>(2 * stake));
  EXPECT_TRUE(answers->Seen().empty());
}

}  // namespace
