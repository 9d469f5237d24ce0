// The creator in the booted program, edited for the default profile's career golfer (216): clicks
// open the Attributes page and buy a level of power, and the Vitals page then shows the purse
// less its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/AttributeBarShell.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorPages.h"
#include "creator/EquipmentShop.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/CareerPlayer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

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
  // A drop-down opened by a click, then a click on its line (the open list's lines from its top).
  static void ChooseLine(Support::BootedProgram& program, ComboBoxShell& list, int openTop, int line) {
    ClickAndRun(program, *list.GetRect());
    const int x = list.GetRect()->left + 20;
    const int y = openTop + 15 * line + 7;
    ClickAndRun(program, RECT{x, y, x, y});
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

TEST_F(CreatorBootTest, AShaftBoughtAndPickedByClicksIsTheGolfersInTheNextProcess) {
  {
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
    ASSERT_FALSE(guest->OwnsStiffShaft());
    guest->DepositMoney(10000);
    const int purse = guest->GetCurrentPurse();

    ClickAndRun(program, *screen.GetTabButton(CREATORTAB_EQUIPMENT)->GetRect());
    auto* page = dynamic_cast<CreatePlayerEquipment*>(screen.GetCurrentTab());
    ASSERT_NE(page, nullptr);
    ClickAndRun(program, *page->GetPageButton(5)->GetRect());
    ASSERT_EQ(page->GetCurrentPage(), 5);
    ComboBoxShell& shafts = *page->GetShaftPicker();
    const int shopRow = static_cast<int>(
        std::find(page->GetShaftRows().begin(), page->GetShaftRows().end(), CreatePlayerEquipment::kShaftShopRow) -
        page->GetShaftRows().begin());
    ChooseLine(program, shafts, 315, shopRow);
    std::vector<CBuyShaftPopup*> shops = Support::ChildrenOf<CBuyShaftPopup>(*page);
    ASSERT_EQ(shops.size(), 1u);
    CBuyShaftPopup& shop = *shops[0];
    const auto& items = shop.GetItems();
    const int stiff = static_cast<int>(
        std::find_if(items.begin(), items.end(), [](const auto& item) { return item->nameTextId == 31341; }) -
        items.begin());
    ASSERT_LT(stiff, static_cast<int>(items.size()));
    const int price = items[static_cast<std::size_t>(stiff)]->price;
    ChooseLine(program, *shop.GetList(), 268, stiff);
    ClickAndRun(program, *shop.GetBuyButton()->GetRect());
    EXPECT_TRUE(Support::ChildrenOf<CBuyShaftPopup>(*page).empty());
    ASSERT_TRUE(guest->OwnsStiffShaft());
    EXPECT_EQ(guest->GetCurrentPurse(), purse - price);

    const int stiffRow = static_cast<int>(std::find(page->GetShaftRows().begin(), page->GetShaftRows().end(), 31341) -
                                          page->GetShaftRows().begin());
    ChooseLine(program, shafts, 315, stiffRow);
    ASSERT_EQ(PlayerCommand().GetShaftFlex(), 2);
    ASSERT_TRUE(screen.OnNext());
  }
  // The next process reads the golfer back from its file.
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  program.Root().ClearCommands();
  program.Root().PostCommand(APPSHELL_CREATE_PLAYER_4);
  program.RunRootUntil(SHELL_CLOSE, 20);
  auto* guest = dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer());
  ASSERT_NE(guest, nullptr);
  EXPECT_TRUE(guest->OwnsStiffShaft());
  EXPECT_EQ(PlayerCommand().GetShaftFlex(), 2);
}

}  // namespace
