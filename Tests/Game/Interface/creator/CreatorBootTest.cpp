// The creator in the booted program, edited for the default profile's career golfer (216): clicks
// open the Attributes page and buy a level of power, and the Vitals page then shows the purse
// less its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/PlayerFile.h"
#include "Language/Language.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/FrontEndScreens.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/AttributeBarShell.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorPages.h"
#include "creator/EquipmentShop.h"
#include "creator/SetupGolferShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/GolferLook.h"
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

// ---------------------------------------------------------------------------------------------
// A damaged creator file and a golfer who was made in the creator.

namespace fs = std::filesystem;

// What the golfer's player file holds of his look and his equipment.
struct Kept {
  std::string look;  // the look's stored image
  std::string ballTexture;
  std::vector<int> equipment;  // ball, club head, shaft, chip club, then the bag's clubs

  bool operator==(const Kept&) const = default;
};

class CreatorFileBootTest : public CreatorBootTest {
 protected:
  // A new career pro made in the creator as the player makes one (no control moved, OK), the
  // profile's golfer from then on; his player file as it is then.
  void MakeCareerPro() {
    Support::BootedProgram program("/NOINTRO");
    ASSERT_TRUE(program.started);
    CreatePlayerShell* screen = OpenCreator(program, APPSHELL_CREATE_PLAYER_3);
    ASSERT_NE(screen, nullptr);
    name = PlayerCommand().GetPlayer()->GetName();
    ASSERT_TRUE(screen->OnNext());
    made = Read();
    ASSERT_GT(made.look.size(), 100u);
    creatorFile = Support::ReadTextFile(CreatorFile());
    ASSERT_EQ(creatorFile.size(), CreatePlayerShell::kSaveDataSize);
  }

  static CreatePlayerShell* OpenCreator(Support::BootedProgram& program, int screenId) {
    CAppShell& root = program.Root();
    root.ClearCommands();
    root.PostCommand(screenId);
    program.RunRootUntil(SHELL_CLOSE, 20);
    const std::vector<CreatePlayerShell*> screens = Support::ChildrenOf<CreatePlayerShell>(root);
    return screens.size() == 1 ? screens[0] : nullptr;
  }
  // The creator for the profile's golfer, opened by the main menu's button (its command) as a
  // player opens it: the menu closes, and the root builds the creator.
  static CreatePlayerShell* OpenFromMainMenu(Support::BootedProgram& program) {
    program.RunRootUntil(SHELL_CLOSE, 20);
    CMainMenuShell* menu = Support::MainMenuOf(program);
    if (!menu) return nullptr;
    menu->PostCommand(kEditCareerEntry);
    program.RunRootUntil(SHELL_CLOSE, 20);
    const std::vector<CreatePlayerShell*> screens = Support::ChildrenOf<CreatePlayerShell>(program.Root());
    return screens.size() == 1 ? screens[0] : nullptr;
  }
  static constexpr int kEditCareerEntry = 29062;
  // The clothing page's line of socks (category 23, its first subcategory).
  static constexpr std::size_t kSocks = CREATORTAB_CLOTHING * CreatePlayerShell::kBlockSize + 25 * 23;

  std::string PlayerFile() const { return Support::UserDataFolder() + "/Career/Players/" + name + ".plr"; }
  std::string CreatorFile() const { return Support::UserDataFolder() + "/Career/Players/" + name + "/sp.dat"; }

  // The player file as the kernel reads it (while a program runs: its catalogue checks the look).
  Kept Read() const {
    std::unique_ptr<CPlayer> player;
    EXPECT_EQ(Engine::ReadPlayerFile(PlayerFile().c_str(), player), ERROR_SUCCESS);
    Kept kept;
    if (!player) return kept;
    kept.look = player->GetLook().Encode();
    kept.ballTexture = player->GetBallTexture();
    kept.equipment = {static_cast<int>(player->GetBallType()), static_cast<int>(player->GetClubheadType()),
                      static_cast<int>(player->GetClubShaftType()), player->GetChipClub()};
    for (int club = 0; club < CPlayer::kBagClubs; ++club) kept.equipment.push_back(player->ClubExists(club));
    return kept;
  }

  std::string name;
  Kept made;
  std::string creatorFile;
};

// A creator file cut short, emptied or filled with random bytes: the box is answered, OK is
// pressed with no control moved, and the golfer's look and equipment are as they were.
TEST_F(CreatorFileBootTest, OkOverADamagedCreatorFileKeepsTheGolfersLookAndEquipment) {
  MakeCareerPro();
  std::mt19937 bytes(147);
  std::string random(CreatePlayerShell::kSaveDataSize, '\0');
  for (char& byte : random) byte = static_cast<char>(bytes());
  const struct {
    const char* what;
    std::string file;
  } cases[] = {{"cut to 50 bytes", creatorFile.substr(0, 50)}, {"empty", ""}, {"random bytes", random}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Support::WriteTextFile(CreatorFile(), c.file));
    std::error_code error;
    fs::remove(CreatorFile() + ".damaged", error);
    {
      Support::BootedProgram program("/NOINTRO");
      ASSERT_TRUE(program.started);
      Support::BoxAnswers boxes(50);
      boxes.Queue(IDOK);
      CreatePlayerShell* screen = OpenFromMainMenu(program);
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(boxes.Seen().size(), 1u);
      EXPECT_EQ(GolferLook::Of(*PlayerCommand().GetPlayer()->GetBody()).Encode(), made.look) << "on opening";
      // The clothing page lists what he wears: his socks, behind the list's none line.
      GolferLook look;
      ASSERT_TRUE(look.Decode(made.look));
      EXPECT_EQ(screen->GetSaveData()[kSocks], look.worn.at({23, 0}) + 1);
      ASSERT_TRUE(screen->OnNext());
      EXPECT_EQ(Read(), made);
    }
    EXPECT_EQ(Support::ReadTextFile(CreatorFile() + ".damaged"), c.file) << "kept aside";
    EXPECT_EQ(fs::file_size(CreatorFile()), CreatePlayerShell::kSaveDataSize);
  }
}

// A clean creator file and OK with no control moved: nothing of the golfer changes.
TEST_F(CreatorFileBootTest, OkOverASoundCreatorFileKeepsTheGolfersLookAndEquipment) {
  MakeCareerPro();
  {
    Support::BootedProgram program("/NOINTRO");
    ASSERT_TRUE(program.started);
    CreatePlayerShell* screen = OpenFromMainMenu(program);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->OnNext());
    EXPECT_EQ(Read(), made);
  }
  EXPECT_EQ(Support::ReadTextFile(CreatorFile()), creatorFile);
}

// After the damaged file was set aside and the player cancelled, the next openings find no file:
// a golfer made before keeps his look (no quick-setup values, here another golfer's, and no random
// spread), and the damage is told once.
TEST_F(CreatorFileBootTest, OpeningsAfterADamagedFileWasSetAsideShowTheGolfersLookAndTellItOnce) {
  MakeCareerPro();
  ASSERT_TRUE(Support::WriteTextFile(CreatorFile(), creatorFile.substr(0, 50)));
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  // Another golfer's quick setup: short and heavy.
  SetupGolferResult::Compute(40, 4, 2, 300, false, true, false);
  Support::BoxAnswers boxes(50);
  boxes.Queue(IDOK);
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    CreatePlayerShell* screen = OpenFromMainMenu(program);
    ASSERT_NE(screen, nullptr);
    const GolferLook shown = GolferLook::Of(*PlayerCommand().GetPlayer()->GetBody());
    GolferLook stored;
    ASSERT_TRUE(stored.Decode(made.look));
    for (int feature : {1000, 1001, 1002, 1003, 1004, 1005, 1006})
      EXPECT_EQ(shown.features.at(feature), stored.features.at(feature)) << "height and build: " << feature;
    EXPECT_EQ(shown, stored);
    if (opening == 3) break;
    boxes.Queue(IDYES);
    EXPECT_TRUE(screen->OnCancel());
    program.RunRootUntil(SHELL_CLOSE, 20);
  }
  EXPECT_EQ(boxes.Seen().size(), 3u) << "the damage told once, and two questions on Cancel";
  EXPECT_FALSE(fs::exists(CreatorFile()));
  EXPECT_EQ(Support::ReadTextFile(CreatorFile() + ".damaged"), creatorFile.substr(0, 50));
}

}  // namespace
