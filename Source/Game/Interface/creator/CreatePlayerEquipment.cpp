/*
 * Runs the equipment page: nine kinds of item to look at, three pickers for shaft, head and ball,
 * the clubs in the bag and the chipping club. Commands and shop results arrive in Process as
 * mState and go to one handler each. OpenPage sets mPage, from which the entry list, the visible
 * picker, the club in hand and the camera follow. A career golfer, held in mCareer, is limited to
 * what he owns and can open the shops; for any other golfer mCareer is null and everything is
 * listed.
 */
#include "creator/CreatePlayerEquipment.h"

#include <algorithm>
#include <string>

#include "Engine/Appearance.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/ButtonShell.h"
#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CharacterViewerShell.h"
#include "creator/CreatorResources.h"
#include "creator/EquipmentShop.h"
#include "creator/PageElements.h"
#include "model/Commands/ErrorCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/GraphicListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr char kTrademarkBar = static_cast<char>(0xA6);
constexpr char kTrademarkSign = static_cast<char>(0x99);
constexpr int kOkButton = 0;
constexpr int kFirstPageHelp = 20505;
constexpr int kFirstClubHelp = 20483;
constexpr int kChipHelp = 20504;
constexpr int kBuyClubsHelp = 20516;
// These text ids run parallel to the club commands: the id less kFirstClubCommand is the club
// number. Both ends count, which makes twelve clubs.
constexpr int kFirstChipText = 29338;
constexpr int kLastChipText = 29349;
constexpr int kNoPageClub = -1;

// Per page: the club the viewer holds (bag numbers; 20 the putter) and the camera.
enum class PageView { kPosedBody, kPosedWide, kPosedLow, kHands, kNone };
struct PageSpec {
  int club;
  PageView view;
};
// Indexed by page number, so the order of the rows matters. The row with kNoPageClub and kNone
// leaves the club in hand alone and hides the viewer.
constexpr PageSpec kPagesSpec[CreatePlayerEquipment::kPages] = {
    {0, PageView::kPosedBody},      {3, PageView::kPosedBody},  {10, PageView::kPosedBody},
    {17, PageView::kPosedBody},     {20, PageView::kPosedBody}, {0, PageView::kPosedWide},
    {kNoPageClub, PageView::kNone}, {0, PageView::kPosedLow},   {0, PageView::kHands}};
// The order in which Show looks for the selected page button (the ball page when none is).
constexpr int kShowOrder[] = {1, 0, 7, 8, 3, 5, 2, 4};

// The clubs a career golfer must own before they go in the bag.
struct OwnedClub {
  int club;
  EquipmentOwnershipFlags bit;
};
// UpdateClubOwnership enables or disables the boxes of these clubs alone; a club not listed, such
// as 0 or 3, stays available to everyone.
constexpr OwnedClub kOwnedClubs[] = {{1, OWNS_D12}, {2, OWNS_2W}, {4, OWNS_4W},  {6, OWNS_6W}, {7, OWNS_7W},
                                     {8, OWNS_1I},  {9, OWNS_2I}, {18, OWNS_SW}, {19, OWNS_LW}};

// The club boxes' rows: the first club of each row and its y.
struct ClubRow {
  int first;
  int y;
};
// A row ends where the next begins, and the last one at kBagClubs: clubs 0 and 1, then 2 to 7,
// then 8 to 13, then the rest. First clubs must therefore rise down the table.
constexpr ClubRow kClubRows[] = {{0, 368}, {2, 389}, {8, 411}, {14, 433}};

// The model parts whose textures follow the golfer's hand.
constexpr const char* kHandedParts[] = {"Woods", "Irons", "Putters"};

}  // namespace

// One picker's rows: the row text, the value, the ownership bit that lists it (0: always) and the
// help it then carries; then its shop row and pop-up.
struct CreatePlayerEquipment::Picker {
  struct Row {
    int text;
    int value;
    DWORD bit;
    int help;
  };
  std::array<Row, 3> rows;
  int shopRow;
  // The pointers to members let FillPicker, ShowCurrent and OnPickerChosen serve all three pickers
  // with no case for any of them.
  int (PlayerCommand::*get)();
  bool (PlayerCommand::*set)(int);
  // The text ids in the order the list shows them, so a selected line can be turned back into a
  // row. Unused places hold 0.
  std::array<int, 3> CreatePlayerEquipment::*recorded;
  ComboBoxShell* CreatePlayerEquipment::*list;
  CBuyEquipmentPopup* (*open)(CShell* owner);

  // The row of the value; the first row stands for any value the table does not have.
  const Row& RowOfValue(int value) const {
    for (const Row& row : rows)
      if (row.value == value) return row;
    return rows[0].bit == 0 ? rows[0] : rows[1];
  }
};

namespace {

template <class Popup>
CBuyEquipmentPopup* OpenPopup(CShell* owner) {
  return new Popup(owner);
}

}  // namespace

// Rows in list order: the shaft list shows the senior shaft before the regular one.
const CreatePlayerEquipment::Picker& CreatePlayerEquipment::ShaftPicker() {
  // Row position is not the value to store: each row carries its own value, and the list may lack
  // rows the golfer does not own.
  static const Picker picker{
      {{{31340, 0, OWNS_SENIOR_SHAFT, 29382}, {31339, 1, 0, 29380}, {31341, 2, OWNS_STIFF_SHAFT, 29383}}},
      kShaftShopRow,
      &PlayerCommand::GetShaftFlex,
      &PlayerCommand::SetShaftFlex,
      &CreatePlayerEquipment::mShaftRows,
      &CreatePlayerEquipment::mShaft,
      &OpenPopup<CBuyShaftPopup>};
  return picker;
}

const CreatePlayerEquipment::Picker& CreatePlayerEquipment::HeadPicker() {
  static const Picker picker{
      {{{31342, 0, 0, 29384}, {31343, 1, OWNS_LIGHT_PERIM, 29389}, {31344, 2, OWNS_FORGED, 29385}}},
      kHeadShopRow,
      &PlayerCommand::GetClubType,
      &PlayerCommand::SetClubType,
      &CreatePlayerEquipment::mHeadRows,
      &CreatePlayerEquipment::mHead,
      &OpenPopup<CBuyClubHeadPopup>};
  return picker;
}

const CreatePlayerEquipment::Picker& CreatePlayerEquipment::BallPicker() {
  static const Picker picker{
      {{{31345, 0, 0, 29390}, {31346, 1, OWNS_SOLID_CORE_BALL, 29387}, {31347, 2, OWNS_BALATA_BALL, 29386}}},
      kBallShopRow,
      &PlayerCommand::GetBallType,
      &PlayerCommand::SetBallType,
      &CreatePlayerEquipment::mBallRows,
      &CreatePlayerEquipment::mBall,
      &OpenPopup<CBuyBallPopup>};
  return picker;
}

CreatePlayerEquipment::CreatePlayerEquipment(CAnimatedDisplayShell* owner, const RECT& rect)
    : CharacterItemsTabShell(owner, rect) {}

CreatePlayerEquipment::~CreatePlayerEquipment() = default;

// ---------------------------------------------------------------------------
// Building

ComboBoxShell* CreatePlayerEquipment::NewPicker(int command, const CRect& closed, const CRect& open, int help) {
  auto* info = new ComboBoxInfo("", closed, open, 9, 0, kWhite, kSelectedRed);
  info->SetLineOffset(15);
  info->SetTextColorOn(kWhite, kSelectedRed);
  auto* picker = new ComboBoxShell(mOwner, info, command, 2862, 2861, 2863, nullptr, 1.0f);
  picker->SetHelpTextId(help);
  picker->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(picker);
  return picker;
}

AnimatedText* CreatePlayerEquipment::NewLabel(int textId, const CRect& rect) {
  AnimatedText* label =
      CreatorPage::NewText(CreatorPage::NewTextInfo(static_cast<DWORD>(textId), rect, 12, kRightLine));
  AddAnimationElement(label);
  return label;
}

void CreatePlayerEquipment::Start() {
  // This pointer is the page's switch between career and other golfers, so it must be set before
  // the pickers and the buy button below are made.
  mCareer = command.IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(command.GetPlayer()) : nullptr;

  // Commands run on from kFirstPageCommand in page order; Process subtracts it again to get the
  // page.
  for (int page = 0; page < kPages; ++page)
    mPageButtons[static_cast<std::size_t>(page)] =
        AddCategoryButton(kFirstPageCommand + page, kFirstPageCommand + page, kFirstPageHelp + page, page);

  mSponsorLogo = CreatorPage::NewPicture(kNoLogoPicture, 433, 136, 11);
  AddAnimationElement(mSponsorLogo);
  mBackdrop = CreatorPage::NewPicture(2867, 644, 146, 10);
  AddAnimationElement(mBackdrop);

  auto* viewer = new CharacterViewerShell(CRect(644, 146, 763, 255));
  AddChild(viewer);
  SetViewer(viewer);

  struct Rotate {
    int id;
    CRect rect;
    WORD normal;
    WORD lit;
  };
  const Rotate rotates[2] = {{CREATOR_ROTATE_LEFT, CRect(620, 233, 639, 255), 2807, 2806},
                             {CREATOR_ROTATE_RIGHT, CRect(768, 233, 787, 255), 2809, 2808}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Rotate& spec = rotates[i];
    // The size rectangle starts at zero because the button's place is passed separately as its top
    // left corner.
    const CRect size(0, 0, spec.rect.Width(), spec.rect.Height());
    auto* label = CreatorPage::NewTextInfo(static_cast<DWORD>(29016), size, 15, 4);
    auto* info = new ButtonInfo(GetBmpInstance(), spec.id, spec.rect.TopLeft(), size, spec.normal, spec.lit, 0,
                                BUTTONSTATE_NORMAL);
    mRotate[i] = new CContinuousActionBtn(mOwner, info, nullptr, label, true, 1.0f, 0);
    AddControlElement(mRotate[i]);
  }

  // The shaft and head pickers occupy the same rectangle. That works because OpenPage shows one
  // picker at most and hides the others.
  mShaft = NewPicker(kShaftCommand, CRect(589, 310, 779, 338), CRect(591, 315, 745, 439), 20480);
  FillShaftList();
  mShaftLabel = NewLabel(29376, CRect(510, 318, 582, 328));
  mHead = NewPicker(kHeadCommand, CRect(589, 310, 779, 338), CRect(591, 315, 745, 439), 20481);
  FillHeadList();
  mHeadLabel = NewLabel(29378, CRect(510, 318, 582, 328));
  mBall = NewPicker(kBallCommand, CRect(589, 270, 779, 298), CRect(591, 275, 745, 399), 20482);
  FillBallList();
  mBallLabel = NewLabel(29379, CRect(505, 278, 583, 288));

  auto* entries = new GraphicListBoxInfo(CRect(150, 182, 446, 524), 8, 4, kWhite, static_cast<DWORD>(-1));
  entries->SetSelectorGraphic(2828, 0, 0);
  entries->SetTextColorOn(kWhite, kWhite);
  entries->SetLineOffset(64);
  entries->SetGraphicOffset(220, 0);
  mEntries = new CListBoxShell(mOwner, entries, ITEMS_ENTRY_CHOSEN, 2805, nullptr, 1.0f, 0);
  AddControlElement(mEntries);

  for (const ClubRow& row : kClubRows) {
    // The test for the last row keeps the look at the next row from running past the end of the
    // table.
    const int last = &row == std::end(kClubRows) - 1 ? PlayerTraitsInterp::kBagClubs : (&row + 1)->first;
    for (int club = row.first; club < last; ++club) {
      // Boxes are 52 apart: club 10 is the third in the row that starts at 8, so x is 487 + 52 * 2
      // = 591 and y is 411.
      const int x = 487 + 52 * (club - row.first);
      const CRect box(x, row.y, x + 19, row.y + 19);
      auto* caption = CreatorPage::NewTextInfo(static_cast<DWORD>(kFirstClubCommand + club),
                                               CRect(x, row.y, x + 52, row.y + 19), 10, kLeftLine);
      auto* check = new CheckBoxShell(mOwner, kFirstClubCommand + club, &box, ClubBoxState(club), nullptr, caption,
                                      1033, 1032, 1.0f);
      check->SetHelpTextId(kFirstClubHelp + club);
      check->SetSortOrder(CreatorPage::kOverPanels);
      AddControlElement(check);
      mClubBoxes[club] = check;
    }
  }

  mClubCount = CreatorPage::NewText(
      CreatorPage::NewTextInfo(static_cast<DWORD>(29016), CRect(487, 349, 681, 361), 10, kLeftLine));
  AddAnimationElement(mClubCount);
  AddAnimationElement(CreatorPage::NewText(
      CreatorPage::NewTextInfo(static_cast<DWORD>(kChipListCommand), CRect(543, 467, 644, 477), 10, kRightLine)));

  auto* chip = new ComboBoxInfo("", CRect(651, 459, 731, 487), CRect(656, 464, 694, 542), 10, 0, kWhite, kSelectedRed);
  chip->SetTextColorOn(kWhite, kSelectedRed);
  mChipList = new ComboBoxShell(mOwner, chip, kChipListCommand, 2865, 2864, 2866, nullptr, 1.0f);
  mChipList->SetHelpTextId(kChipHelp);
  mChipList->SetSortOrder(CreatorPage::kOverPanels);
  AddControlElement(mChipList);
  // Needs mChipList in place, since the fill returns at once without it.
  FillChipClubList();

  if (mCareer) {
    const CRect size(0, 0, 118, 27);
    auto* caption = new TextInfo(static_cast<DWORD>(kBuyClubsCommand), size, 10, kCentredLine, kWhite, kWhite, true);
    auto* info =
        new ButtonInfo(GetBmpInstance(), kBuyClubsCommand, CPoint(635, 500), size, 1430, 1429, 0, BUTTONSTATE_NORMAL);
    mBuyClubs = new CHighlightBtnShell(mOwner, info, nullptr, caption, true, 1.0f, 0);
    mBuyClubs->SetHelpTextId(kBuyClubsHelp);
    mBuyClubs->SetSortOrder(CreatorPage::kOverPanels);
    AddControlElement(mBuyClubs);
    // Comes after the club boxes exist, as it looks each one up. It may also delete the button
    // just added, when the golfer already owns every club.
    UpdateClubOwnership();
  }

  ClearGroups();
  // The count text was made with a placeholder; this writes the real number.
  UpdateClubCount();
}

CheckBoxShell* CreatePlayerEquipment::GetClubBox(int club) const {
  // A lookup with find leaves the map as it is, so asking for an unknown club gives null and adds
  // no empty entry.
  const auto found = mClubBoxes.find(club);
  return found != mClubBoxes.end() ? found->second : nullptr;
}

CRadioButtonShell* CreatePlayerEquipment::GetPageButton(int page) const {
  return page >= 0 && page < kPages ? mPageButtons[static_cast<std::size_t>(page)] : nullptr;
}

// ---------------------------------------------------------------------------
// Shell

bool CreatePlayerEquipment::Process() {
  const int state = mState;
  switch (state) {
    // While a shop is open, the picker still stands on its shop row. Cancelling moves the
    // selection back to what the golfer has; buying rebuilds the list, so the new row appears and
    // the shop row goes once nothing is missing.
    case SHOP_SHAFT_CANCELLED: ShowCurrentShaft(); break;
    case SHOP_SHAFT_BOUGHT: FillShaftList(); break;
    case SHOP_HEAD_CANCELLED: ShowCurrentHead(); break;
    case SHOP_HEAD_BOUGHT: FillHeadList(); break;
    case SHOP_BALL_CANCELLED: ShowCurrentBall(); break;
    case SHOP_BALL_BOUGHT: FillBallList(); break;
    case SHOP_CLUB_BOUGHT: UpdateClubOwnership(); break;
    case kChipListCommand: OnChipClubChosen(); break;
    case kShaftCommand: OnShaftChosen(); break;
    case kBallCommand: OnBallChosen(); break;
    case kHeadCommand: OnHeadChosen(); break;
    case kBuyClubsCommand: OpenClubShop(); break;
    default:
      // Club and page commands are two runs of numbers rather than single cases, so they are told
      // apart by range.
      if (state >= kFirstClubCommand && state < kFirstClubCommand + PlayerTraitsInterp::kBagClubs)
        ToggleClub(state);
      else if (state >= kFirstPageCommand && state < kFirstPageCommand + kPages)
        OpenPage(state - kFirstPageCommand);
      break;
  }
  return CharacterItemsTabShell::Process();
}

bool CreatePlayerEquipment::Show() {
  // Comes first because ShowEntryDetails puts up the blank logo as long as IsShown is false.
  const bool shown = CharacterViewTabShell::Show();
  int page = kBallPage;
  for (int candidate : kShowOrder) {
    const CRadioButtonShell* button = GetPageButton(candidate);
    if (button && button->GetButtonState() == BUTTONSTATE_SELECTED) {
      page = candidate;
      break;
    }
  }
  // Reopening the page puts the character back in the viewer after Hide took it out, and restores
  // picker, club and camera with it.
  OpenPage(page);
  UpdateClubOwnership();
  FillEntryList();
  return shown;
}

bool CreatePlayerEquipment::Hide() {
  if (CharacterViewerShell* viewer = GetViewer()) viewer->RemoveCharacter();
  return CharacterItemsTabShell::Hide();
}

namespace {
// The looks whose entry the block puts on the golfer; the balls and grips are put on when their
// page picks them, not from the block.
constexpr int kBlockLooks[] = {0, 1, 2, 3, 4, 5, 7};
}  // namespace

void CreatePlayerEquipment::SerializeBlock(int mode, unsigned char* block) {
  // On a load the copy has to come first, for EntryByte below reads the bytes it brings in.
  CopyBlock(mode, block);
  // A page whose block was no use leaves what he wears as it is.
  if (mode == 1 || mode == kKeepLook || !block) return;
  // The recorded line is passed as the entry with no conversion. That holds for these looks; the
  // grips, whose lines are shifted by one, are not among them.
  for (int subcategory : kBlockLooks)
    UpdateCRaPStates(ItemBody(), kEquipmentCategory, static_cast<unsigned long>(subcategory),
                     static_cast<float>(EntryByte(kEquipmentCategory, subcategory)), true);
}

void CreatePlayerEquipment::UpdateModelTextures() {
  // The base call comes first, and the three handed parts are then set on top of it: index 1 for a
  // left-handed golfer, 0 otherwise.
  CharacterItemsTabShell::UpdateModelTextures();
  const int hand = command.IsLeftHanded() ? 1 : 0;
  for (const char* part : kHandedParts) command.SetModelTexture(part, 0, hand, 0, false);
}

// ---------------------------------------------------------------------------
// Pages and the viewer

void CreatePlayerEquipment::OpenPage(int subcategory) {
  // The number indexes kPagesSpec below, so anything outside the table is turned away before a
  // control or the golfer is touched.
  if (subcategory < 0 || subcategory >= kPages) return;
  const std::pair<ComboBoxShell*, AnimatedText*> pickers[] = {
      {mShaft, mShaftLabel}, {mHead, mHeadLabel}, {mBall, mBallLabel}};
  // Three pages have a picker: 2 the heads, 5 the shafts and kBallPage the balls. On the others
  // this is null and all three pickers are hidden.
  ComboBoxShell* shown = subcategory == 2           ? mHead
                         : subcategory == 5         ? mShaft
                         : subcategory == kBallPage ? mBall
                                                    : nullptr;
  for (const auto& [picker, label] : pickers) {
    if (picker != shown) continue;
    AddControl(picker);
    ShowAnimation(label);
  }
  for (const auto& [picker, label] : pickers) {
    if (picker == shown || !picker) continue;
    HideControl(picker);
    HideAnimation(label);
  }

  const PageSpec& spec = kPagesSpec[subcategory];
  // The body is reloaded after the club is changed, so that the viewer's golfer holds the club of
  // this page.
  if (spec.club != kNoPageClub) {
    if (Golfer* body = ItemBody()) {
      body->ChangeClub(spec.club);
      body->ReloadBody();
    }
  }
  mCategory = kEquipmentCategory;
  // Set before the list is filled, as FillEntryList and the byte it selects from both depend on
  // mPage.
  mPage = subcategory;
  FillEntryList();

  if (spec.view == PageView::kNone) {
    HideViewer();
    return;
  }
  // The character goes back into the viewer before a camera is chosen for it.
  ShowViewer();
  switch (spec.view) {
    case PageView::kPosedBody: ViewPosedBody(); break;
    case PageView::kPosedWide: ViewPosedWide(); break;
    case PageView::kPosedLow: ViewPosedLow(); break;
    // The byte holds a list line, so it is turned into an entry before the slot is looked up.
    case PageView::kHands: ViewGrip(EntryOfPageLine(kGripPage, EntryByte(kEquipmentCategory, kGripPage))); break;
    case PageView::kNone: break;
  }
}

void CreatePlayerEquipment::ViewGrip(int entry) {
  // A grip's body slot tells which side of the hand carries it, and the camera turns to that side.
  if (GetSlotFromCatSubCatIndexEntryNum(kEquipmentCategory, kGripPage, entry) == kBackOfHandSlot)
    ViewHandsBack();
  else
    ViewHandsFront();
}

void CreatePlayerEquipment::ShowViewer() {
  if (CharacterViewerShell* viewer = GetViewer()) viewer->AddCharacter();
  for (CContinuousActionBtn* button : mRotate) {
    if (!button) continue;
    ShowControl(button);
    // Enabling matches the Disable in HideViewer: the rotate buttons are both hidden and switched
    // off while there is no character to turn.
    button->Enable();
  }
  if (mBackdrop) ShowAnimation(mBackdrop);
}

void CreatePlayerEquipment::HideViewer() {
  if (CharacterViewerShell* viewer = GetViewer()) viewer->RemoveCharacter();
  for (CContinuousActionBtn* button : mRotate) {
    if (!button) continue;
    HideControl(button);
    button->Disable();
  }
  if (mBackdrop) HideAnimation(mBackdrop);
}

// ---------------------------------------------------------------------------
// The looks

int CreatePlayerEquipment::EntryOfPageLine(int page, int line) {
  if (page == kGripPage) return line > 0 ? line - 1 : 0;
  return line;
}

void CreatePlayerEquipment::FillEntryList() {
  GraphicListBoxInfo* info = GetEntryInfo();
  if (!info) return;
  info->RemoveAllLines();
  // The count covers catalogue entries only; the grip page's none line comes on top of it.
  const int count = GetNumberOfEntriesForCategoryAndSubcategoryIndex(kEquipmentCategory, mPage);
  if (mPage == kGripPage) {
    CString none;
    none.LoadString(kNoneText);
    info->AddLine(none, kLinePicture, 0);
  }
  for (int entry = 0; entry < count; ++entry) {
    std::string name = GetSubCatElementName(kEquipmentCategory, mPage, entry);
    // Catalogue names carry the byte 0xA6 where the list is to show the trademark sign, 0x99.
    std::replace(name.begin(), name.end(), kTrademarkBar, kTrademarkSign);
    // Locks and thumbnails are for career golfers; any other golfer gets a plain line for each
    // entry, with no check for prizes.
    if (!mCareer) {
      info->AddLine(name.c_str(), kLinePicture, 0);
      continue;
    }
    // The asset index serves twice: it tells whether the item is a prize still locked, and it
    // names the thumbnail.
    const int asset = FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(kEquipmentCategory, mPage, entry);
    if (IsLockedPrize(asset))
      info->AddLine(name.c_str(), kLockPicture, GraphicListBoxInfo::kLockedLine);
    else
      info->AddThumbnailLine(name.c_str(), Engine::ItemThumbnailName(asset).c_str(), kLinePicture, 0,
                             GetThumbnailArchive());
  }
  // The selection comes after the lines, since it refers to a line by position. The details then
  // show the entry behind that line.
  const int line = EntryByte(kEquipmentCategory, mPage);
  SelectEntryLine(line);
  ShowEntryDetails(kEquipmentCategory, mPage, EntryOfPageLine(mPage, line));
}

void CreatePlayerEquipment::ApplySelectedEntry() {
  // A locked prize is not worn, whatever picked its line.
  if (!SelectedEntryPickable()) return;
  const int line = SelectedEntryLine();
  // The line is what is recorded, not the entry, so that the grip page can remember none as 0.
  EntryByte(kEquipmentCategory, mPage) = static_cast<std::uint8_t>(line);
  const int entry = EntryOfPageLine(mPage, line);
  const bool apply = mPage != kGripPage || line > 0;
  UpdateCRaPStates(ItemBody(), kEquipmentCategory, static_cast<unsigned long>(mPage), static_cast<float>(entry), apply);
  ShowEntryDetails(kEquipmentCategory, mPage, entry);
  if (mPage == kGripPage) ViewGrip(entry);
  if (mPage == kBallPage) {
    // A ball also changes the texture the player object carries, apart from the look on the body.
    // Without a valid asset index the old texture stays.
    const int asset =
        FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(kEquipmentCategory, kBallPage, entry);
    CPlayer* golfer = command.GetPlayer();
    if (golfer && asset >= 0) golfer->SetBallTexture(Engine::ItemThumbnailName(asset).c_str());
  }
}

void CreatePlayerEquipment::ShowEntryDetails(short category, int subcategory, int entry) {
  if (!mSponsorLogo) return;
  // Entry 0 of the grips may come from the none line or from the first grip, so the selected line
  // settles which one is meant.
  const bool noneLine =
      category == kEquipmentCategory && subcategory == kGripPage && entry == 0 && SelectedEntryLine() == 0;
  // An entry outside the catalogue (a damaged block) has no sponsor either.
  const bool listed = entry >= 0 && entry < GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, subcategory);
  // The blank picture is used while the page is hidden, for the none line and for an unlisted
  // entry; only otherwise is the catalogue asked for a logo.
  mSponsorPicture =
      IsShown() && !noneLine && listed ? GetPartSponsorLogo(category, subcategory, entry) : kNoLogoPicture;
  mSponsorLogo->SwapAnim(static_cast<WORD>(mSponsorPicture));
}

// ---------------------------------------------------------------------------
// Pickers

void CreatePlayerEquipment::FillShaftList() { FillPicker(ShaftPicker()); }
void CreatePlayerEquipment::FillHeadList() { FillPicker(HeadPicker()); }
void CreatePlayerEquipment::FillBallList() { FillPicker(BallPicker()); }
void CreatePlayerEquipment::ShowCurrentShaft() { ShowCurrent(ShaftPicker()); }
void CreatePlayerEquipment::ShowCurrentHead() { ShowCurrent(HeadPicker()); }
void CreatePlayerEquipment::ShowCurrentBall() { ShowCurrent(BallPicker()); }
void CreatePlayerEquipment::OnShaftChosen() { OnPickerChosen(ShaftPicker()); }
void CreatePlayerEquipment::OnHeadChosen() { OnPickerChosen(HeadPicker()); }
void CreatePlayerEquipment::OnBallChosen() { OnPickerChosen(BallPicker()); }

void CreatePlayerEquipment::FillPicker(const Picker& picker) {
  ComboBoxShell* list = this->*picker.list;
  std::array<int, 3>& recorded = this->*picker.recorded;
  if (!list) return;
  list->Clear("");
  // Cleared together with the list, so that the two never disagree and 0 marks the places not in
  // use.
  recorded = {};
  std::size_t added = 0;
  for (const Picker::Row& row : picker.rows) {
    // A row is skipped only for a career golfer who lacks its flag. Rows with bit 0 are in the
    // list for everyone.
    if (row.bit != 0 && mCareer && !mCareer->GetEquipmentFlags().GetFlag(row.bit)) continue;
    list->AnimatedText::AddString(static_cast<DWORD>(row.text));
    recorded[added++] = row.text;
  }
  // A gap means something is left to buy, and it also leaves room for the shop row. A career
  // golfer who owns only the stiff shaft gets 31339, 31341 and the shop row; one who owns all
  // three gets no shop row.
  if (added < recorded.size()) {
    list->AnimatedText::AddString(static_cast<DWORD>(picker.shopRow));
    recorded[added] = picker.shopRow;
  }
  ShowCurrent(picker);
}

void CreatePlayerEquipment::ShowCurrent(const Picker& picker) {
  ComboBoxShell* list = this->*picker.list;
  if (!list) return;
  const Picker::Row& current = picker.RowOfValue((command.*picker.get)());
  list->SetHelpTextId(current.help);
  const std::array<int, 3>& recorded = this->*picker.recorded;
  const auto found = std::find(recorded.begin(), recorded.end(), current.text);
  if (found != recorded.end()) list->AnimatedList::SetSelection(static_cast<int>(found - recorded.begin()), true);
}

void CreatePlayerEquipment::OnPickerChosen(const Picker& picker) {
  ComboBoxShell* list = this->*picker.list;
  if (!list) return;
  const int row = list->GetSelection(0);
  const std::array<int, 3>& recorded = this->*picker.recorded;
  if (row < 0 || row >= static_cast<int>(recorded.size())) return;
  const int text = recorded[static_cast<std::size_t>(row)];
  // A 0 marks a line that was never filled, so there is nothing to choose.
  if (text == 0) return;
  // The shop row is no equipment: the pop-up opens and the golfer's value stays as it was until
  // one of the shop states reaches Process.
  if (text == picker.shopRow) {
    AddChild(picker.open(mOwner));
    return;
  }
  for (const Picker::Row& value : picker.rows) {
    if (value.text != text) continue;
    (command.*picker.set)(value.value);
    list->SetHelpTextId(value.help);
    list->RefreshHover();
  }
}

// ---------------------------------------------------------------------------
// The bag

int CreatePlayerEquipment::ClubIndexFromCommand(int command) {
  // A command outside the run gives club 0, the same answer as the first club's own command, so
  // the caller has to check the range beforehand, as Process does.
  return command > kFirstClubCommand && command < kFirstClubCommand + PlayerTraitsInterp::kBagClubs
             ? command - kFirstClubCommand
             : 0;
}

ButtonState CreatePlayerEquipment::ClubBoxState(int club) {
  const CPlayer* golfer = command.GetPlayer();
  // The range test stands first, so ClubExists is not asked about a number past the end of the
  // bag.
  return club >= PlayerTraitsInterp::kBagClubs || !golfer || !golfer->ClubExists(club) ? BUTTONSTATE_NORMAL
                                                                                       : BUTTONSTATE_SELECTED;
}

void CreatePlayerEquipment::ToggleClub(int commandId) {
  CPlayer* golfer = command.GetPlayer();
  const int club = ClubIndexFromCommand(commandId);
  if (golfer) {
    const bool adding = !golfer->ClubExists(club);
    // This is the count after the change. With kMostClubs in the bag, one more goes over the limit
    // and is refused, while taking one out lowers the count.
    const int count = golfer->NumClubs() + (adding ? 1 : -1);
    auto refuse = [&](int text) {
      CErrorCommand().Show(static_cast<DWORD>(text), static_cast<DWORD>(kMessageCaption), kOkButton);
      // A refused club is not in the bag, so its box has to be cleared to agree with it.
      if (CheckBoxShell* box = GetClubBox(club)) box->SetButtonState(BUTTONSTATE_NORMAL);
    };
    // The two drivers are only refused on the way in: taking either out is always allowed.
    const int otherDriver = club == 0 ? 1 : club == 1 ? 0 : -1;
    if (count > PlayerTraitsInterp::kMostClubs) {
      refuse(kTooManyClubsText);
    } else if (adding && otherDriver >= 0 && golfer->ClubExists(otherDriver)) {
      refuse(kTwoDriversText);
    } else {
      golfer->MarkClubExists(club, adding);
      // The chip list offers only clubs in the bag, so it is rebuilt once the bag has changed.
      // After a refusal nothing has changed and it is left alone.
      FillChipClubList();
    }
  }
  UpdateClubCount();
}

void CreatePlayerEquipment::FillChipClubList() {
  CPlayer* golfer = command.GetPlayer();
  if (!golfer || !mChipList) return;
  const int previous = golfer->GetChipClub();
  int selected = -1;
  // Starts from no chip club, which is what remains if the bag has none at or below the previous
  // choice.
  golfer->SetChipClub(PlayerTraitsInterp::kNoChipClub);
  mChipList->Clear("");
  mChipRows.clear();
  for (int text = kFirstChipText; text <= kLastChipText; ++text) {
    const int club = text - kFirstClubCommand;
    if (!golfer->ClubExists(club)) continue;
    mChipList->AnimatedText::AddString(static_cast<DWORD>(text));
    mChipRows.push_back(club);
    // Clubs come in rising order, so the last one that passes is the highest not above the
    // previous choice, and selected counts up to its row. With 9 and 11 in the bag and 10 chosen
    // before, club 9 is taken and row 0 selected; if none passes, the selection is -1.
    if (club <= previous) {
      golfer->SetChipClub(club);
      ++selected;
    }
  }
  mChipList->AnimatedList::SetSelection(selected, true);
}

void CreatePlayerEquipment::OnChipClubChosen() {
  CPlayer* golfer = command.GetPlayer();
  const int row = mChipList ? mChipList->GetSelection(0) : -1;
  // mChipRows was filled line by line with the list, so the selected row leads straight to the
  // club number.
  if (golfer && row >= 0 && row < static_cast<int>(mChipRows.size()))
    golfer->SetChipClub(mChipRows[static_cast<std::size_t>(row)]);
}

void CreatePlayerEquipment::UpdateClubCount() {
  const CPlayer* golfer = command.GetPlayer();
  // Both are needed: the text exists only after Start, and the number comes from the golfer's bag.
  if (!mClubCount || !golfer) return;
  CString format;
  GetString(kClubCountText, format);
  mClubCount->SetText(Platform::FillPlaceholders(format.GetString(), {golfer->NumClubs()}).c_str());
}

void CreatePlayerEquipment::UpdateClubOwnership() {
  // Ownership limits career golfers only; for others the boxes are left as they are.
  if (!mCareer) return;
  for (const OwnedClub& owned : kOwnedClubs) {
    CheckBoxShell* box = GetClubBox(owned.club);
    if (!box) continue;
    if (mCareer->GetEquipmentFlags().GetFlag(owned.bit))
      box->Enable();
    else
      box->Disable();
  }
  if (mCareer->OwnsAllClubs() && mBuyClubs) {
    // The pointer leaves mControls and the shell before the button is deleted, or either could
    // still reach a dead control. Setting it to null lets later calls skip this block.
    mControls.erase(std::remove(mControls.begin(), mControls.end(), mBuyClubs), mControls.end());
    RemoveControl(mBuyClubs);
    delete mBuyClubs;
    mBuyClubs = nullptr;
  }
}

// Nothing is read back here; Process updates the boxes when SHOP_CLUB_BOUGHT arrives.
void CreatePlayerEquipment::OpenClubShop() { AddChild(new CBuyClubPopup(mOwner)); }
