// The creator in the booted program, edited for the default profile's career golfer (216): clicks
// open the Attributes page and buy a level of power, and the Vitals page then shows the purse
// less its price.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Language/Language.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/AttributeBarShell.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorPages.h"
#include "model/CareerPlayer.h"
#include "model/Commands/PlayerCommand.h"
#include "scene/AnimatedText.h"
#include "scene/TextInfo.h"

namespace {

std::string Click(const RECT& rect) {
  return "mouse click left " + std::to_string((rect.left + rect.right) / 2) + " " +
         std::to_string((rect.top + rect.bottom) / 2) + "\n";
}

class CreatorBootTest : public Support::BootedRoundTest {
 protected:
  CreatorBootTest() { CharacterViewTabShell::ResetProcessState(); }
  ~CreatorBootTest() override { CharacterViewTabShell::ResetProcessState(); }

  static void ClickAndRun(Support::BootedProgram& program, const RECT& rect) {
    Support::DeliverScript(Click(rect), false);
    for (int i = 0; i < 4; ++i) program.Step();
  }
};

TEST_F(CreatorBootTest, ABoughtLevelOfPowerLowersThePurseTheVitalsPageShows) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  root.ClearCommands();
  root.PostCommand(APPSHELL_CREATE_PLAYER_4);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<CreatePlayerShell*> screens = Support::ChildrenOf<CreatePlayerShell>(root);
  ASSERT_EQ(screens.size(), 1u);
  CreatePlayerShell& screen = *screens[0];
  auto* guest = dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer());
  ASSERT_NE(guest, nullptr);
  ASSERT_STREQ(guest->GetPlayerTraits()->name, "Guest");
  guest->DepositMoney(10000);
  const int purse = guest->GetCurrentPurse();
  const int power = guest->GetAttributeVal(ATTR_POWER);
  ASSERT_LT(power, 20);

  ClickAndRun(program, *screen.GetTabButton(CREATORTAB_ATTRIBUTES)->GetRect());
  ASSERT_EQ(screen.GetCurrentTabId(), CREATORTAB_ATTRIBUTES);
  auto* attributes = dynamic_cast<CreatePlayerAttributes*>(screen.GetCurrentTab());
  ASSERT_NE(attributes, nullptr);
  ClickAndRun(program, *attributes->GetRow(ATTR_POWER)->GetPlusButton()->GetRect());
  EXPECT_EQ(guest->GetAttributeVal(ATTR_POWER), power + 1);
  EXPECT_EQ(guest->GetCurrentPurse(), purse - 1800);

  ClickAndRun(program, *screen.GetTabButton(CREATORTAB_VITALS)->GetRect());
  ASSERT_EQ(screen.GetCurrentTabId(), CREATORTAB_VITALS);
  auto* vitals = dynamic_cast<CreatePlayerVitals*>(screen.GetCurrentTab());
  ASSERT_NE(vitals, nullptr);
  CString expected;
  PrintAmericanMoney(expected, static_cast<unsigned>(purse - 1800), false);
  EXPECT_STREQ(vitals->GetPurseValue()->GetTextInfo()->Text(), expected);
  EXPECT_NE(vitals->GetPurseValue()->GetAnimator(), nullptr);
}

}  // namespace
