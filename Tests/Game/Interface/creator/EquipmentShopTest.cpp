// The pro shop's pop-ups: what each lists for what the golfer owns, the purse as the only limit of
// a purchase, the results the Equipment page acts on, and a list left with nothing to sell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreatorPagesFixture.h"
#include "Language/Language.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/EquipmentShop.h"
#include "model/players/CareerPlayer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace {

// One bit for each of the nine clubs the club pop-up lists for a golfer who owns nothing, so a
// golfer with this mask leaves that pop-up empty.
constexpr DWORD kAllClubs = OWNS_D12 | OWNS_2W | OWNS_4W | OWNS_6W | OWNS_7W | OWNS_1I | OWNS_2I | OWNS_SW | OWNS_LW;

// Open builds a new golfer, creator and pop-up on each call. Career() reads whichever golfer is
// current, so its checks must come before the next Open.
class EquipmentShopTest : public CreatorTests::CreatorPagesTest {
 public:
  // A career golfer with the purse and the ownership bits, in the creator, with the pop-up open.
  template <class Popup>
  Popup& Open(int purse, DWORD owned) {
    // The purse and the bits are set in the prepare step, which runs before the creator and the
    // pop-up are constructed, so the pop-up is built for a golfer who already has them. Each call
    // uses another profile, so nothing bought in an earlier case carries over.
    screen = OpenOn<CareerPlayer>(CREATEPLAYER_EDIT_CAREER, false, [&](CareerPlayer& golfer) {
      golfer.DepositMoney(purse);
      golfer.GetEquipmentFlags().Set(owned);
    });
    auto* popup = new Popup(screen);
    screen->AddChild(popup);
    return *popup;
  }

 protected:
  // The cast is to a reference, so a current golfer of another kind throws std::bad_cast instead
  // of giving a null pointer.
  static CareerPlayer& Career() { return dynamic_cast<CareerPlayer&>(Golfer()); }
  static std::string Text(AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }
  static std::string Line(CBuyEquipmentPopup& popup, int line) {
    return popup.GetList()->GetListInfo()->GetLine(line).GetString();
  }
  static std::string String(int id) {
    CString text;
    text.LoadString(static_cast<UINT>(id));
    return text.GetString();
  }
  // The ids keep the order of the items, so comparing the vectors checks the order as well as the
  // content.
  static std::vector<int> Names(const CBuyEquipmentPopup& popup) {
    std::vector<int> names;
    for (const auto& item : popup.GetItems()) names.push_back(item->nameTextId);
    return names;
  }
  // Hides the fixture's Tick for the creator: this one gives a single round to the pop-up alone,
  // not three to the whole screen.
  static void Tick(CBuyEquipmentPopup& popup) {
    popup.PopCommand();
    popup.Process();
  }

  // The creator of the latest Open, kept so that a loop can take it off the root before opening
  // the next.
  CreatePlayerShell* screen = nullptr;
};

TEST_F(EquipmentShopTest, EachPopupListsWhatIsNotOwnedInCatalogueOrderWithItsPrice) {
  struct Case {
    const char* what;
    DWORD owned;
    std::vector<int> shafts, heads, balls, clubs;
  } cases[] = {
      {"nothing owned",
       0,
       {31340, 31341},
       {31343, 31344},
       {31346, 31347},
       {29331, 29332, 29334, 29336, 29337, 29338, 29339, 29348, 29349}},
      {"senior shaft, forged head, solid core, D12 and lob wedge",
       OWNS_SENIOR_SHAFT | OWNS_FORGED | OWNS_SOLID_CORE_BALL | OWNS_D12 | OWNS_LW,
       {31341},
       {31343},
       {31347},
       {29332, 29334, 29336, 29337, 29338, 29339, 29348}},
  };
  // The purse is 0 throughout, so the lists also show that items the golfer can't afford are still
  // offered.
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Open<CBuyShaftPopup>(0, c.owned)), c.shafts) << c.what;
    EXPECT_EQ(Names(Open<CBuyClubHeadPopup>(0, c.owned)), c.heads) << c.what;
    EXPECT_EQ(Names(Open<CBuyBallPopup>(0, c.owned)), c.balls) << c.what;
    EXPECT_EQ(Names(Open<CBuyClubPopup>(0, c.owned)), c.clubs) << c.what;
  }
  // A row joins the name and the price through the row format; the label names the kind.
  CBuyShaftPopup& shafts = Open<CBuyShaftPopup>(0, OWNS_SENIOR_SHAFT);
  CString price;
  PrintAmericanMoney(price, 4000u, false);
  EXPECT_EQ(Line(shafts, 0), String(31341) + " - " + price.GetString());
  EXPECT_EQ(Text(shafts.GetCategoryLabel()), String(29376));
  EXPECT_EQ(Text(Open<CBuyClubPopup>(0, 0).GetCategoryLabel()), String(29378));
}

TEST_F(EquipmentShopTest, TheFirstDescriptionComesAfterOneTickAndFollowsTheChosenRow) {
  CBuyClubHeadPopup& popup = Open<CBuyClubHeadPopup>(0, 0);
  EXPECT_EQ(Text(popup.GetDescription()), "Descriptions go here");
  Tick(popup);
  EXPECT_EQ(Text(popup.GetDescription()), String(32166));
  popup.GetList()->SetSelection(1, true);
  // The test sends the list's command itself after moving the selection; the description is
  // checked only after the page has handled it.
  popup.ExecuteCommand(CBuyEquipmentPopup::kListCommand);
  EXPECT_EQ(Text(popup.GetDescription()), String(32165));
}

TEST_F(EquipmentShopTest, APurseOfThePriceBuysAndOneDollarShortRefusesAndStaysOpen) {
  struct Case {
    int purse;
    bool bought;
  } cases[] = {{4000, true}, {3999, false}};
  for (const Case& c : cases) {
    // No row is chosen before Buy, so this also relies on the pop-up opening with its first row
    // selected.
    CBuyShaftPopup& popup = Open<CBuyShaftPopup>(c.purse, OWNS_SENIOR_SHAFT);
    // The sink keeps the boxes of earlier cases, so only the increase is compared.
    const std::size_t boxes = booted.sink.Boxes().size();
    EXPECT_EQ(popup.Buy(), c.bought) << c.purse;
    EXPECT_EQ(Career().GetCurrentPurse(), c.bought ? 0 : c.purse);
    EXPECT_EQ(Career().OwnsStiffShaft(), c.bought);
    EXPECT_TRUE(Career().OwnsSeniorShaft()) << "the owned bit stays";
    EXPECT_EQ(popup.IsClosedBack(), c.bought);
    // The exit code is the bought one even after a refusal, so it proves a purchase only together
    // with the pop-up having closed.
    EXPECT_EQ(popup.GetExitCode(), SHOP_SHAFT_BOUGHT);
    ASSERT_EQ(booted.sink.Boxes().size(), boxes + (c.bought ? 0 : 1)) << c.purse;
    if (!c.bought) {
      EXPECT_EQ(booted.sink.Boxes().back().textId, 31678u);
      EXPECT_EQ(booted.sink.Boxes().back().captionId, 24000u);
      // Cancelling after a refusal leaves the cancel result.
      popup.OnCancel();
      EXPECT_EQ(popup.GetExitCode(), SHOP_SHAFT_CANCELLED);
    }
    root.RemoveChild(screen);
  }
}

TEST_F(EquipmentShopTest, EachPopupBuysTheSelectedRowAndClosesWithItsResult) {
  struct Case {
    const char* what;
    // A plain function pointer can't capture, so the test object is passed in. Open has to be
    // public because these lambdas call it through the base fixture type from inside a derived
    // test class.
    CBuyEquipmentPopup* (*open)(EquipmentShopTest&);
    int row;
    DWORD bit;
    int bought, cancelled;
  };
  const Case cases[] = {
      {"senior shaft", [](EquipmentShopTest& t) -> CBuyEquipmentPopup* { return &t.Open<CBuyShaftPopup>(9000, 0); }, 0,
       OWNS_SENIOR_SHAFT, SHOP_SHAFT_BOUGHT, SHOP_SHAFT_CANCELLED},
      {"forged head", [](EquipmentShopTest& t) -> CBuyEquipmentPopup* { return &t.Open<CBuyClubHeadPopup>(9000, 0); },
       1, OWNS_FORGED, SHOP_HEAD_BOUGHT, SHOP_HEAD_CANCELLED},
      {"balata ball", [](EquipmentShopTest& t) -> CBuyEquipmentPopup* { return &t.Open<CBuyBallPopup>(9000, 0); }, 1,
       OWNS_BALATA_BALL, SHOP_BALL_BOUGHT, SHOP_BALL_CANCELLED},
      {"lob wedge", [](EquipmentShopTest& t) -> CBuyEquipmentPopup* { return &t.Open<CBuyClubPopup>(9000, 0); }, 8,
       OWNS_LW, SHOP_CLUB_BOUGHT, 0},
  };
  for (const Case& c : cases) {
    CBuyEquipmentPopup* popup = c.open(*this);
    popup->OnCancel();
    EXPECT_EQ(popup->GetExitCode(), c.cancelled) << c.what;
    // The full mask reads all 32 bits, so a stray bit fails as surely as the expected one.
    EXPECT_EQ(Career().GetEquipmentFlags().GetMask(0xFFFFFFFF), 0u) << c.what;
    root.RemoveChild(screen);

    popup = c.open(*this);
    // Read before buying, so the expected purse doesn't depend on what the list holds afterwards.
    const int price = popup->GetItems()[static_cast<std::size_t>(c.row)]->price;
    popup->GetList()->SetSelection(c.row, true);
    popup->ExecuteCommand(CBuyEquipmentPopup::kBuyCommand);
    EXPECT_EQ(popup->GetExitCode(), c.bought) << c.what;
    EXPECT_EQ(Career().GetEquipmentFlags().GetMask(0xFFFFFFFF), static_cast<DWORD>(c.bit)) << c.what;
    EXPECT_EQ(Career().GetCurrentPurse(), 9000 - price) << c.what;
    root.RemoveChild(screen);
  }
}

TEST_F(EquipmentShopTest, AListWithNothingToSellBuysNothing) {
  // A purse of 100000 rules out lack of money as the reason nothing is bought.
  CBuyClubPopup& popup = Open<CBuyClubPopup>(100000, kAllClubs);
  EXPECT_TRUE(popup.GetItems().empty());
  EXPECT_TRUE(popup.GetBuyButton()->IsDisabled());
  Tick(popup);
  EXPECT_EQ(Text(popup.GetDescription()), "Descriptions go here");
  EXPECT_FALSE(popup.Buy());
  EXPECT_EQ(Career().GetCurrentPurse(), 100000);
  EXPECT_FALSE(popup.IsClosedBack());
  // Unlike a purse that is too small, an empty list refuses without a message box.
  EXPECT_TRUE(booted.sink.Boxes().empty());

  // A list without a selection neither describes nor sells.
  CBuyBallPopup& balls = Open<CBuyBallPopup>(100000, 0);
  // Row -1 clears the selection. No tick has run yet, so the placeholder text must survive the
  // list command.
  balls.GetList()->SetSelection(-1, true);
  balls.ExecuteCommand(CBuyEquipmentPopup::kListCommand);
  EXPECT_EQ(Text(balls.GetDescription()), "Descriptions go here");
  EXPECT_FALSE(balls.Buy());
  EXPECT_EQ(Career().GetCurrentPurse(), 100000);
  EXPECT_EQ(Career().GetEquipmentFlags().GetMask(0xFFFFFFFF), 0u);
}

}  // namespace
