// The creator's Equipment page: the bag's limits, the chip club that follows the bag, the pickers
// and boxes a career golfer's ownership allows, the shop pop-ups' results, and the nine pages of
// looks with their viewer, none line, sponsor logos and block bytes.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "CreatorPagesFixture.h"
#include "Engine/Appearance.h"
#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "creator/CharacterViewerShell.h"
#include "creator/EquipmentShop.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/GraphicListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace {

constexpr DWORD kAllClubs = OWNS_D12 | OWNS_2W | OWNS_4W | OWNS_6W | OWNS_7W | OWNS_1I | OWNS_2I | OWNS_SW | OWNS_LW;
// A bag of these clubs (the driver and the putter too).
DWORD BagOf(std::initializer_list<int> clubs) {
  DWORD bag = PlayerTraitsInterp::kPutterBit | 1u;
  for (int club : clubs) bag |= DWORD{1} << club;
  return bag;
}

class EquipmentTabTest : public CreatorTests::CreatorPagesTest {
 protected:
  template <class Kind = HumanPlayer, class Prepare>
  CreatePlayerEquipment& Open(Prepare prepare) {
    screen = OpenOn<Kind>(Kind::kPlayerType == CareerPlayer::kPlayerType ? CREATEPLAYER_EDIT_CAREER : CREATEPLAYER_EDIT,
                          false, prepare);
    Tick(screen);
    screen->SelectTab(CREATORTAB_EQUIPMENT);
    Tick(screen);
    return PageOf<CreatePlayerEquipment>(screen, CREATORTAB_EQUIPMENT);
  }
  CreatePlayerEquipment& OpenHuman() {
    return Open<HumanPlayer>([](HumanPlayer&) {});
  }
  // The bag holds only the clubs the golfer owns or needs not buy.
  CreatePlayerEquipment& OpenCareer(DWORD owned, int purse = 0) {
    return Open<CareerPlayer>([&](CareerPlayer& golfer) {
      golfer.GetEquipmentFlags().Set(owned);
      golfer.DepositMoney(purse);
      if (!(owned & OWNS_SW)) golfer.MarkClubExists(18, false);
      if (!(owned & OWNS_LW)) golfer.MarkClubExists(19, false);
    });
  }
  static CareerPlayer& Career() { return dynamic_cast<CareerPlayer&>(Golfer()); }
  static std::string String(int id) {
    CString text;
    text.LoadString(static_cast<UINT>(id));
    return text.GetString();
  }
  // A click on a club box: the box flips, then its command reaches the page.
  static void ClickClub(CreatePlayerEquipment& page, int club) {
    CheckBoxShell* box = page.GetClubBox(club);
    box->SetButtonState(box->GetButtonState() == BUTTONSTATE_SELECTED ? BUTTONSTATE_NORMAL : BUTTONSTATE_SELECTED);
    page.ExecuteCommand(CreatePlayerEquipment::kFirstClubCommand + club);
  }
  static void Choose(CreatePlayerEquipment& page, ComboBoxShell* list, int command, int row) {
    list->AnimatedList::SetSelection(row, true);
    page.ExecuteCommand(command);
  }
  static void Pick(CreatePlayerEquipment& page, int line) {
    page.GetEntryList()->AnimatedList::SetSelection(line, true);
    page.ExecuteCommand(ITEMS_ENTRY_CHOSEN);
  }
  template <class Popup>
  static Popup* OpenPopup(CreatePlayerEquipment& page) {
    for (int i = 0; i < page.GetChildCount(); ++i)
      if (auto* popup = dynamic_cast<Popup*>(page.GetChildAt(i))) return popup;
    return nullptr;
  }
  static int Rows(ComboBoxShell* list) { return list->GetListInfo()->GetNumLines(); }
  static std::string CountText(CreatePlayerEquipment& page) {
    return page.GetClubCount()->GetTextInfo()->Text().GetString();
  }
  static std::map<std::pair<int, int>, int> Worn() { return Golfer().GetBody()->GetWorn(); }

  CreatePlayerShell* screen = nullptr;
};

// ---------------------------------------------------------------------------
// The bag and the chip club

TEST_F(EquipmentTabTest, TheBagTakesFourteenClubsAndOneDriver) {
  CreatePlayerEquipment& page = OpenHuman();
  ASSERT_EQ(Golfer().NumClubs(), 13);
  EXPECT_EQ(CountText(page), "Clubs in bag: 13 of 14");
  struct Step {
    const char* what;
    int club;
    DWORD message;  // 0: none
    bool inBag;
    int count;
  };
  const Step steps[] = {
      {"the 2 wood as the 14th club", 2, 0, true, 14},
      {"a 15th club", 4, 29326, false, 14},
      {"the D12 as a 15th club is too many before it is a second driver", 1, 29326, false, 14},
      {"clearing is never refused", 19, 0, false, 13},
      {"the D12 beside the driver", 1, 29200, false, 13},
      {"the driver out", 0, 0, false, 12},
      {"then the D12 goes in", 1, 0, true, 13},
      {"and the driver is refused", 0, 29200, false, 13},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::size_t boxes = booted.sink.Boxes().size();
    ClickClub(page, step.club);
    EXPECT_EQ(Golfer().ClubExists(step.club), step.inBag);
    EXPECT_EQ(page.GetClubBox(step.club)->GetButtonState(), step.inBag ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
    EXPECT_EQ(Golfer().NumClubs(), step.count);
    EXPECT_EQ(CountText(page), "Clubs in bag: " + std::to_string(step.count) + " of 14");
    ASSERT_EQ(booted.sink.Boxes().size(), boxes + (step.message ? 1 : 0));
    if (step.message) {
      EXPECT_EQ(booted.sink.Boxes().back().textId, step.message);
      EXPECT_EQ(booted.sink.Boxes().back().captionId, 24000u);
    }
  }
}

TEST_F(EquipmentTabTest, TheChipClubIsTheHighestClubInTheBagUpToThePreviousOne) {
  struct Case {
    const char* what;
    DWORD bag;
    int chip;
    int removed;  // -1: none
    int expectedChip;
    int expectedRow;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"chip 12, club 12 taken out", BagOf({9, 11, 12}), 12, 12, 11, 1, {9, 11}},
      {"none yet with clubs 8 to 17",
       BagOf({8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
       20,
       -1,
       17,
       9,
       {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"no club of 8 to 19", BagOf({3, 5}), 20, -1, 20, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreatePlayerEquipment& page = Open<HumanPlayer>([&](HumanPlayer& golfer) {
      golfer.GetPlayerTraits()->clubsInBag = c.bag;
      golfer.GetPlayerTraits()->chipClub = static_cast<BYTE>(c.chip);
    });
    if (c.removed >= 0) ClickClub(page, c.removed);
    EXPECT_EQ(Golfer().GetChipClub(), c.expectedChip);
    EXPECT_EQ(page.GetChipRows(), c.rows);
    EXPECT_EQ(page.GetChipList()->GetSelection(0), c.expectedRow);
    root.RemoveChild(screen);
  }
  // A row chosen in the list becomes the chip club; no row sets nothing.
  CreatePlayerEquipment& page = OpenHuman();
  Choose(page, page.GetChipList(), CreatePlayerEquipment::kChipListCommand, 0);
  EXPECT_EQ(Golfer().GetChipClub(), page.GetChipRows()[0]);
  Choose(page, page.GetChipList(), CreatePlayerEquipment::kChipListCommand, -1);
  EXPECT_EQ(Golfer().GetChipClub(), page.GetChipRows()[0]);
}

// ---------------------------------------------------------------------------
// Ownership, pickers and the shop

TEST_F(EquipmentTabTest, AGolferWhoIsNoCareerGolferHasEverythingAndNoShop) {
  CreatePlayerEquipment& page = OpenHuman();
  EXPECT_EQ(page.GetShaftRows(), (std::array<int, 3>{31340, 31339, 31341}));
  EXPECT_EQ(page.GetHeadRows(), (std::array<int, 3>{31342, 31343, 31344}));
  EXPECT_EQ(page.GetBallRows(), (std::array<int, 3>{31345, 31346, 31347}));
  for (ComboBoxShell* picker : {page.GetShaftPicker(), page.GetHeadPicker(), page.GetBallPicker()})
    EXPECT_EQ(Rows(picker), 3);
  // A new golfer plays the regular shaft: its row is the second.
  EXPECT_EQ(page.GetShaftPicker()->GetSelection(0), 1);
  EXPECT_EQ(page.GetShaftPicker()->GetHelpTextId(), 29380);
  for (int club = 0; club < PlayerTraitsInterp::kBagClubs; ++club)
    EXPECT_FALSE(page.GetClubBox(club)->IsDisabled()) << club;
  EXPECT_EQ(page.GetBuyClubsButton(), nullptr);
  // A value row goes to the golfer at once.
  Choose(page, page.GetBallPicker(), CreatePlayerEquipment::kBallCommand, 2);
  EXPECT_EQ(PlayerCommand().GetBallType(), 2);
  EXPECT_EQ(page.GetBallPicker()->GetHelpTextId(), 29386);
}

TEST_F(EquipmentTabTest, ACareerGolferPicksWhatHeOwnsAndBuysTheRest) {
  CreatePlayerEquipment& page = OpenCareer(0, 4000);
  EXPECT_EQ(page.GetShaftRows(), (std::array<int, 3>{31339, 32160, 0}));
  EXPECT_EQ(Rows(page.GetShaftPicker()), 2);
  EXPECT_EQ(page.GetShaftPicker()->GetSelection(0), 0);
  for (const auto& [club, bit] : std::map<int, DWORD>{{1, OWNS_D12}, {9, OWNS_2I}, {19, OWNS_LW}})
    EXPECT_TRUE(page.GetClubBox(club)->IsDisabled()) << club;
  EXPECT_FALSE(page.GetClubBox(10)->IsDisabled());
  ASSERT_NE(page.GetBuyClubsButton(), nullptr);

  // The shop row opens the shaft shop; cancelled, the current value is selected again.
  Choose(page, page.GetShaftPicker(), CreatePlayerEquipment::kShaftCommand, 1);
  CBuyShaftPopup* shop = OpenPopup<CBuyShaftPopup>(page);
  ASSERT_NE(shop, nullptr);
  shop->OnCancel();
  Tick(screen);
  EXPECT_EQ(OpenPopup<CBuyShaftPopup>(page), nullptr);
  EXPECT_EQ(page.GetShaftPicker()->GetSelection(0), 0);

  // Bought (the stiff shaft is the one listed): the list grows, the current value stays selected.
  Choose(page, page.GetShaftPicker(), CreatePlayerEquipment::kShaftCommand, 1);
  shop = OpenPopup<CBuyShaftPopup>(page);
  ASSERT_NE(shop, nullptr);
  shop->GetList()->SetSelection(1, true);
  ASSERT_TRUE(shop->Buy());
  Tick(screen);
  EXPECT_TRUE(Career().OwnsStiffShaft());
  EXPECT_EQ(page.GetShaftRows(), (std::array<int, 3>{31339, 31341, 32160}));
  EXPECT_EQ(page.GetShaftPicker()->GetSelection(0), 0);
  EXPECT_EQ(PlayerCommand().GetShaftFlex(), 1);

  // Both shafts owned: three rows and no shop row.
  Career().OwnsSeniorShaft(true);
  page.ExecuteCommand(SHOP_SHAFT_BOUGHT);
  EXPECT_EQ(page.GetShaftRows(), (std::array<int, 3>{31340, 31339, 31341}));
  EXPECT_EQ(page.GetShaftPicker()->GetSelection(0), 1);
}

TEST_F(EquipmentTabTest, TheLastClubBoughtRemovesTheBuyButtonAndLeavesItsBoxUnticked) {
  CreatePlayerEquipment& page = OpenCareer(kAllClubs & ~OWNS_LW, 1000);
  ASSERT_TRUE(page.GetClubBox(19)->IsDisabled());
  page.ExecuteCommand(CreatePlayerEquipment::kBuyClubsCommand);
  CBuyClubPopup* shop = OpenPopup<CBuyClubPopup>(page);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetItems().size(), 1u);
  ASSERT_TRUE(shop->Buy());
  Tick(screen);
  EXPECT_EQ(page.GetBuyClubsButton(), nullptr);
  EXPECT_FALSE(page.GetClubBox(19)->IsDisabled());
  EXPECT_EQ(page.GetClubBox(19)->GetButtonState(), BUTTONSTATE_NORMAL);
  EXPECT_FALSE(Golfer().ClubExists(19)) << "a club bought is not put in the bag";
}

// ---------------------------------------------------------------------------
// The pages of looks

TEST_F(EquipmentTabTest, TheBallPageHidesTheViewerAndTheOthersShowIt) {
  CreatePlayerEquipment& page = OpenHuman();
  auto viewerShown = [&] {
    return page.GetViewer()->IsCharacterAdded() && !page.GetViewerBackdrop()->IsHidden() &&
           page.GetRotateButtons()[0]->IsShown() && page.GetRotateButtons()[1]->IsShown() &&
           !page.GetRotateButtons()[0]->IsDisabled();
  };
  EXPECT_EQ(page.GetCurrentPage(), 0);
  EXPECT_TRUE(viewerShown());
  EXPECT_EQ(Golfer().GetBody()->GetShownClub(), 0);
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand + CreatePlayerEquipment::kBallPage);
  EXPECT_EQ(page.GetCurrentPage(), CreatePlayerEquipment::kBallPage);
  EXPECT_FALSE(page.GetViewer()->IsCharacterAdded());
  EXPECT_TRUE(page.GetViewerBackdrop()->IsHidden());
  EXPECT_FALSE(page.GetRotateButtons()[0]->IsShown());
  EXPECT_FALSE(page.GetRotateButtons()[1]->IsShown());
  EXPECT_TRUE(page.GetBallPicker()->IsShown());
  EXPECT_FALSE(page.GetShaftPicker()->IsShown());
  // The ball picked is the ball's texture, by its asset.
  Pick(page, 2);
  EXPECT_STREQ(Golfer().GetBallTexture(), "1131.dds");
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand + 4);
  EXPECT_TRUE(viewerShown());
  EXPECT_EQ(Golfer().GetBody()->GetShownClub(), 20) << "the putters page holds the putter";
  EXPECT_FALSE(page.GetBallPicker()->IsShown());

  // Turning the golfer here leaves the other pages' facing; randomize changes nothing.
  const float facing = CharacterViewTabShell::GetFacing();
  const auto block = page.GetBlock();
  const auto worn = Worn();
  page.ExecuteCommand(CREATOR_ROTATE_LEFT);
  page.ExecuteCommand(CREATOR_RANDOMIZE);
  EXPECT_EQ(CharacterViewTabShell::GetFacing(), facing);
  EXPECT_EQ(page.GetBlock(), block);
  EXPECT_EQ(Worn(), worn);

  // A change of hand re-applies the clubs' textures for the new hand.
  PlayerCommand().SetLeftHanded(true);
  page.ExecuteCommand(CREATOR_HANDEDNESS_CHANGED);
  for (const char* part : {"Woods", "Irons", "Putters"}) EXPECT_EQ(Golfer().GetBody()->GetPartTexture(part), 1) << part;
}

// A picker stands on the page of the looks it belongs with: the page's button and its catalogue
// entries name what the picker sells, and no other page shows it.
TEST_F(EquipmentTabTest, EachPickerStandsOnThePageOfItsOwnLooks) {
  CreatePlayerEquipment& page = OpenHuman();
  struct Case {
    int page;
    ComboBoxShell* picker;
    const char* kind;
  };
  const Case cases[] = {{2, page.GetHeadPicker(), "iron"},
                        {5, page.GetShaftPicker(), "shaft"},
                        {CreatePlayerEquipment::kBallPage, page.GetBallPicker(), "ball"}};
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand + c.page);
    EXPECT_TRUE(c.picker->IsShown());
    for (const Case& other : cases)
      if (other.picker != c.picker) EXPECT_FALSE(other.picker->IsShown()) << other.kind;
    EXPECT_NE(lower(String(CreatePlayerEquipment::kFirstPageCommand + c.page)).find(c.kind), std::string::npos);
    EXPECT_NE(lower(GetSubCatName(CreatePlayerEquipment::kEquipmentCategory, c.page)).find(c.kind), std::string::npos);
    for (int entry = 0;
         entry < GetNumberOfEntriesForCategoryAndSubcategoryIndex(CreatePlayerEquipment::kEquipmentCategory, c.page);
         ++entry)
      EXPECT_NE(lower(GetSubCatElementName(CreatePlayerEquipment::kEquipmentCategory, c.page, entry)).find(c.kind),
                std::string::npos);
  }
}

TEST_F(EquipmentTabTest, TheGripPagesNoneLineAndItsHandViews) {
  CreatePlayerEquipment& page = OpenHuman();
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand + CreatePlayerEquipment::kGripPage);
  ASSERT_EQ(page.GetEntryInfo()->GetNumLines(), 6);
  // Line 1 is entry 0, a grip on the back of the hand (slot 9); line 2 is worn in front.
  Pick(page, 1);
  EXPECT_EQ(Worn().at({12, 8}), 0);
  EXPECT_EQ(page.GetBlock()[308], 1);
  EXPECT_NE(page.GetSponsorPicture(), CreatePlayerEquipment::kNoLogoPicture);
  EXPECT_FLOAT_EQ(page.GetViewer()->GetRotation(), std::numbers::pi_v<float>);
  Pick(page, 2);
  EXPECT_FLOAT_EQ(page.GetViewer()->GetRotation(), 0.0f);
  // The none line takes the grip off and shows no logo, also when the page is opened again.
  Pick(page, 0);
  EXPECT_EQ(Worn().count({12, 8}), 0u);
  EXPECT_EQ(page.GetBlock()[308], 0);
  EXPECT_EQ(page.GetSponsorPicture(), CreatePlayerEquipment::kNoLogoPicture);
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand);
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand + CreatePlayerEquipment::kGripPage);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), 0);
  EXPECT_EQ(page.GetSponsorPicture(), CreatePlayerEquipment::kNoLogoPicture);
}

TEST_F(EquipmentTabTest, TheBlockPutsItsLooksOnAndABadByteReachesNothing) {
  CreatePlayerEquipment& page = OpenHuman();
  // Without a creator file the block is all zeros: entry 0 of every page but the balls and grips.
  for (int subcategory = 0; subcategory < CreatePlayerEquipment::kPages; ++subcategory) {
    const bool applied =
        subcategory != CreatePlayerEquipment::kBallPage && subcategory != CreatePlayerEquipment::kGripPage;
    EXPECT_EQ(Worn().count({12, subcategory}), applied ? 1u : 0u) << subcategory;
  }
  // A byte past the catalogue changes nothing on the body and selects no line.
  std::array<unsigned char, CharacterItemsTabShell::kBlockSize> block{};
  block[300] = 200;
  block[301] = 2;
  block[0] = 7;  // another page's byte, carried through
  const auto worn = Worn();
  page.SerializeBlock(0, block.data());
  EXPECT_EQ(Worn().at({12, 0}), worn.at({12, 0}));
  EXPECT_EQ(Worn().at({12, 1}), 2);
  page.ExecuteCommand(CreatePlayerEquipment::kFirstPageCommand);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), -1);
  EXPECT_EQ(page.GetSponsorPicture(), CreatePlayerEquipment::kNoLogoPicture);
  std::array<unsigned char, CharacterItemsTabShell::kBlockSize> saved{};
  page.SerializeBlock(1, saved.data());
  EXPECT_EQ(saved, block);
}

}  // namespace
