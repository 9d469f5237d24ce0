/*
 * Runs a modal shop from a catalogue that pairs each item with an ownership bit. Start looks up
 * the career golfer, fills mItems with the entries whose bit is clear and adds one list row per
 * item in the same order, so a selected row is an index into mItems. Process turns the command in
 * mState into a new description, a cancel or a purchase. A purchase checks the purse, withdraws
 * the price, sets the bit and closes. The four subclasses differ only in catalogue, category text
 * and exit codes.
 */
#include "creator/EquipmentShop.h"

#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSortOrder = CDialogScreen::kLabelSortOrder;
constexpr const char* kBodyFont = "Myriad Pro";
constexpr int kPanelPicture = 11143;
constexpr int kTitleText = 29411;
constexpr int kCaptionText = 24000;
constexpr int kClubDescription = 29016;

}  // namespace

const EquipmentShopEntry CBuyShaftPopup::kCatalogue[2] = {
    {{31340, 3500, 32163}, OWNS_SENIOR_SHAFT},
    {{31341, 4000, 32164}, OWNS_STIFF_SHAFT},
};
// The two heads' descriptions stand in the text table in the other order.
const EquipmentShopEntry CBuyClubHeadPopup::kCatalogue[2] = {
    {{31343, 5000, 32166}, OWNS_LIGHT_PERIM},
    {{31344, 6000, 32165}, OWNS_FORGED},
};
const EquipmentShopEntry CBuyBallPopup::kCatalogue[2] = {
    {{31346, 2500, 32167}, OWNS_SOLID_CORE_BALL},
    {{31347, 3000, 32168}, OWNS_BALATA_BALL},
};
const EquipmentShopEntry CBuyClubPopup::kCatalogue[9] = {
    {{29331, 400, kClubDescription}, OWNS_D12}, {{29332, 250, kClubDescription}, OWNS_2W},
    {{29334, 250, kClubDescription}, OWNS_4W},  {{29336, 250, kClubDescription}, OWNS_6W},
    {{29337, 250, kClubDescription}, OWNS_7W},  {{29338, 150, kClubDescription}, OWNS_1I},
    {{29339, 150, kClubDescription}, OWNS_2I},  {{29348, 150, kClubDescription}, OWNS_SW},
    {{29349, 150, kClubDescription}, OWNS_LW},
};

// The goods are copied, but their catalogue is a span, so the entries themselves must outlive the
// pop-up. The subclasses pass static arrays.
CBuyEquipmentPopup::CBuyEquipmentPopup(CShell* owner, const EquipmentShopGoods& goods)
    : CDialogScreen(owner, RECT{0, 0, 800, 600}), mGoods(goods) {}

CBuyShaftPopup::CBuyShaftPopup(CShell* owner)
    : CBuyEquipmentPopup(owner, {kCatalogue, 29376, SHOP_SHAFT_CANCELLED, SHOP_SHAFT_BOUGHT}) {}
CBuyClubHeadPopup::CBuyClubHeadPopup(CShell* owner)
    : CBuyEquipmentPopup(owner, {kCatalogue, 29394, SHOP_HEAD_CANCELLED, SHOP_HEAD_BOUGHT}) {}
CBuyBallPopup::CBuyBallPopup(CShell* owner)
    : CBuyEquipmentPopup(owner, {kCatalogue, 29379, SHOP_BALL_CANCELLED, SHOP_BALL_BOUGHT}) {}
CBuyClubPopup::CBuyClubPopup(CShell* owner) : CBuyEquipmentPopup(owner, {kCatalogue, 29378, 0, SHOP_CLUB_BOUGHT}) {}

// Only the picture and the texts are deleted here. The list and the buttons went to AddControl and
// must not be deleted a second time.
CBuyEquipmentPopup::~CBuyEquipmentPopup() {
  delete mPanel;
  delete mTitle;
  delete mCategoryLabel;
  delete mDescription;
}

AnimatedText* CBuyEquipmentPopup::AddText(TextInfo* info) {
  info->SetTextColorOn(kWhite, CLR_NONE);
  AnimatedText* text = NewTextElement(info, kSortOrder);
  StartAnimation(text);
  return text;
}

// The command number is also the text id of the caption, so a new button needs a number that has a
// text.
CHighlightBtnShell* CBuyEquipmentPopup::AddButton(int command, int x) {
  const CRect rect(0, 0, 91, 22);
  auto* caption = new TextInfo(static_cast<DWORD>(command), rect, 12, 37, kWhite, CLR_NONE, true);
  caption->SetTextColorOn(kWhite, CLR_NONE);
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(x, 373), rect, 11146, 11145, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0);
  button->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  AddControl(button);
  return button;
}

void CBuyEquipmentPopup::Start() {
  // A second call would build every element again and lose the pointers to the first set.
  if (IsStarted()) return;
  BuildScreen(0, true);
  {
    PlayerCommand player;
    // The cast gives null for a golfer who is not a career player. The list then stays empty, the
    // buy button is disabled and Buy returns early.
    mCareer = dynamic_cast<CareerPlayer*>(player.GetPlayer());
  }
  // Must follow the lookup of mCareer, whose ownership bits decide what is listed, and precede the
  // loop that makes the rows.
  FillItems();

  mPanel = NewPicture(kPanelPicture, 187, 149, kSortOrder);
  StartAnimation(mPanel);
  mTitle =
      AddText(new TextInfo(static_cast<DWORD>(kTitleText), CRect(187, 149, 608, 181), 14, 38, kWhite, CLR_NONE, true));
  auto* label = new TextInfo("", CRect(220, 263, 300, 293), 12, 38, kWhite, CLR_NONE, true);
  label->SetFont(10, kBodyFont, false, true, -1);
  mCategoryLabel = AddText(label);
  if (mGoods.categoryTextId != 0) SetCategory(mGoods.categoryTextId);

  auto* info = new ComboBoxInfo("", CRect(310, 263, 582, 291), CRect(315, 268, 554, 626), 10, 0, kWhite, kWhite);
  info->SetTextColorOn(kWhite, kWhite);
  info->SetLineOffset(15);
  mList = new ComboBoxShell(this, info, kListCommand, 1533, 1532, 1534, nullptr, 1.0f);
  mList->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  AddControl(mList);
  for (const auto& item : mItems) {
    CString name;
    name.LoadString(static_cast<UINT>(item->nameTextId));
    CString price;
    PrintAmericanMoney(price, static_cast<unsigned>(item->price), false);
    CString row;
    row.Format(static_cast<UINT>(kRowFormat), name.GetString(), price.GetString());
    mList->AddString(row.GetString());
  }
  mList->SetSelection(0, true);
  // The description text is made only further down, and ShowDescription ignores a call before
  // that. The first item's description therefore comes from this command once Process handles it.
  PostCommand(kListCommand);

  auto* description = new TextInfo("Descriptions go here", CRect(215, 298, 582, 320), 10, 38, kWhite, CLR_NONE, true);
  description->SetFont(8, kBodyFont, false, true, -1);
  mDescription = AddText(description);

  mCancelButton = AddButton(kCancelCommand, 507);
  mBuyButton = AddButton(kBuyCommand, 406);
  // Nothing to sell (the kernel's all-clubs answer may disagree with the bits): nothing to buy.
  if (mItems.empty()) mBuyButton->Disable();
}

bool CBuyEquipmentPopup::Process() {
  switch (mState) {
    // Without a list the row is -1, which ShowDescription ignores.
    case kListCommand: ShowDescription(mList ? mList->GetSelection(0) : -1); break;
    case kCancelCommand: OnCancel(); break;
    case kBuyCommand: Buy(); break;
    default: break;
  }
  return CDialogScreen::Process();
}

bool CBuyEquipmentPopup::OnCancel() {
  // Set before the base closes the dialog. A zero leaves the exit code as it is, so a code from an
  // earlier refused purchase stays.
  if (mGoods.cancelledResult != 0) SetExitCode(mGoods.cancelledResult);
  return CDialogScreen::OnCancel();
}

void CBuyEquipmentPopup::ShowDescription(int row) {
  if (!mDescription || row < 0 || row >= static_cast<int>(mItems.size())) return;
  mDescription->SetText(static_cast<DWORD>(mItems[static_cast<std::size_t>(row)]->descriptionTextId));
}

const EquipmentShopItem* CBuyEquipmentPopup::SelectedItem() {
  const int row = mList ? mList->GetSelection(0) : -1;
  if (row < 0 || row >= static_cast<int>(mItems.size())) return nullptr;
  return mItems[static_cast<std::size_t>(row)].get();
}

bool CBuyEquipmentPopup::Buy() {
  // Set even when the purchase is refused: the page reads it to refresh its boxes.
  if (mGoods.boughtResult != 0) SetExitCode(mGoods.boughtResult);
  const EquipmentShopItem* item = SelectedItem();
  if (!item || !mCareer) return false;
  const auto price = static_cast<unsigned>(item->price);
  // The withdrawal is tried only when the purse covers the price, and its own refusal ends in the
  // same message. For a price of 400, a purse of 399 stops at the comparison, while exactly 400
  // goes on to WithdrawMoney.
  if (static_cast<unsigned>(mCareer->GetCurrentPurse()) < price || !mCareer->WithdrawMoney(item->price)) {
    CErrorCommand().Show(static_cast<DWORD>(kNoMoneyText), static_cast<DWORD>(kCaptionText), 0);
    return false;
  }
  // Finds the item again through the list's selection, so it has to run before the dialog closes
  // and with the selection unchanged since the price was taken.
  MarkOwned();
  CSoundCommand().Play(INTERFACESOUND_PURCHASE);
  // Calls the base directly, because this class's own OnCancel would replace the bought result
  // with the cancelled one.
  return CDialogScreen::OnCancel();
}

void CBuyEquipmentPopup::AddItem(int nameTextId, int price, int descriptionTextId) {
  mItems.push_back(std::make_unique<EquipmentShopItem>(EquipmentShopItem{nameTextId, price, descriptionTextId}));
}

// Keeps the catalogue's order and leaves out owned items, so a row number need not equal the
// catalogue index.
void CBuyEquipmentPopup::FillFrom(std::span<const EquipmentShopEntry> catalogue) {
  if (!mCareer) return;
  for (const EquipmentShopEntry& entry : catalogue)
    if (!mCareer->GetEquipmentFlags().GetFlag(entry.bit))
      AddItem(entry.item.nameTextId, entry.item.price, entry.item.descriptionTextId);
}

// Matches by name text id because rows shift when owned items are left out. With OWNS_D12 already
// set, row 0 of the clubs is text 29332, which is entry 1 of the catalogue. Name ids must
// therefore be unique within a catalogue.
void CBuyEquipmentPopup::MarkOwnedFrom(std::span<const EquipmentShopEntry> catalogue) {
  const EquipmentShopItem* item = SelectedItem();
  if (!item || !mCareer) return;
  for (const EquipmentShopEntry& entry : catalogue)
    if (entry.item.nameTextId == item->nameTextId) mCareer->GetEquipmentFlags().SetFlag(entry.bit, true);
}

void CBuyEquipmentPopup::SetCategory(int textId) {
  if (mCategoryLabel) mCategoryLabel->SetText(static_cast<DWORD>(textId));
}
