/*
 * Runs a creator page on which a golfer's items are picked: a combo box of subcategories, a list
 * of entries and the byte block that records the picks. Choosing a subcategory refills the entry
 * list, and choosing an entry writes its line into the block and puts the item on the golfer's
 * body. The block stores list lines, not kernel indices, so the line rules at the top must be used
 * to go from one to the other. CopyBlock moves the block in and out of the page, and
 * RandomizeCategory makes picks without the lists, which are refilled afterwards by
 * RefillAfterRandomize.
 */
#include "creator/CharacterItemsTabShell.h"

#include <algorithm>

#include "Engine/Appearance.h"
#include "Image/Image.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/TextIds.h"
#include "creator/CreatorResources.h"
#include "creator/PageElements.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/GraphicListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

using Engine::kTattooCategory;

namespace {

constexpr int kCategoryBytes = 26;
// Together with the category count this gives the entry part of the block 26 * 25 = 650 bytes, one
// for each line of each category.
constexpr int kLinesPerCategory = 25;
constexpr int kSubcategorySortOrder = 12;
constexpr int kEntryHelp = 20471;
constexpr int kTrademarkBar = 0xA6;
constexpr int kTrademarkSign = 0x99;

// Items whose first subcategory the lists never show.
bool SkipsFirstSubcategory(short category) { return FirstListedSubcategory(category) == 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Line rules

std::vector<int> ListedSubcategories(short category) {
  std::vector<int> indices;
  const int count = GetNumberOfSubcategoryIndicesForCategory(category);
  for (int index = SkipsFirstSubcategory(category) ? 1 : 0; index < count; ++index)
    if (category != 20 || index != 5) indices.push_back(index);
  return indices;
}

// Gives -1 for a line outside the list, including the -1 of an empty selection; callers take a
// negative index as no subcategory.
int SubcategoryOfLine(short category, int line) {
  const std::vector<int> indices = ListedSubcategories(category);
  return line >= 0 && line < static_cast<int>(indices.size()) ? indices[static_cast<std::size_t>(line)] : -1;
}

// The subcategory is the kernel's index, not the line. A true answer shifts each entry one line
// down, so counting, storing and wearing all have to ask this same rule.
bool CategoryHasNoneLine(short category, int subcategory) {
  switch (category) {
    case 0:
    case 8:
    case 17:
    case 19:
    case 20:
    case 23: return true;
    case 12: return subcategory == 8;
    default: return false;
  }
}

// In these categories every subcategory keeps a pick of its own, so the entry list shows the
// stored line whichever subcategory was picked last.
bool HasEntryPerSubcategory(short category) { return category == 17 || category == 19 || category == 20; }

int PickRandomSubcategoryLine(short category) {
  const int line = random(static_cast<int>(ListedSubcategories(category).size()));
  return category == 19 && line == 1 ? 2 : line;
}

// ---------------------------------------------------------------------------
// Building

CharacterItemsTabShell::CharacterItemsTabShell(CAnimatedDisplayShell* owner, const RECT& rect)
    : CharacterViewTabShell(owner, rect) {}

CharacterItemsTabShell::~CharacterItemsTabShell() = default;

void CharacterItemsTabShell::Start() {
  CharacterViewTabShell::Start();

  auto* combo = new ComboBoxInfo("", CRect(153, 140, 464, 168), CRect(158, 145, 430, 522), 10, 0, kWhite, kSelectedRed);
  combo->SetLineOffset(15);
  combo->SetTextColorOn(kWhite, kSelectedRed);
  mSubcategories = new ComboBoxShell(mOwner, combo, ITEMS_SUBCATEGORY_CHOSEN, 2803, 2802, 2804, nullptr, 1.0f);
  mSubcategories->SetSortOrder(kSubcategorySortOrder);
  AddControlElement(mSubcategories);

  auto* entries = new GraphicListBoxInfo(CRect(150, 182, 446, 524), 8, 4, kWhite, static_cast<DWORD>(-1));
  entries->SetSelectorGraphic(2828, 0, 0);
  entries->SetTextColorOn(kWhite, kWhite);
  entries->SetLineOffset(64);
  entries->SetGraphicOffset(220, 0);
  mEntries = new CListBoxShell(mOwner, entries, ITEMS_ENTRY_CHOSEN, 2805, nullptr, 1.0f, 0);
  mEntries->SetHelpTextId(kEntryHelp);
  AddControlElement(mEntries);

  // Both lists must exist by now, since this fills the entry list too and would leave it empty if
  // mEntries were still null. It also reads mCategory, which has to be set beforehand.
  FillSubcategoryList();

  auto* description = CreatorPage::NewTextInfo("", CRect(232, 520, 431, 544), 10, kCentredLine);
  description->SetFont(10, "Myriad Pro", false, true, -1);
  mDescription = CreatorPage::NewText(description);
  AddAnimationElement(mDescription);
}

// Buttons stand 43 apart from 141 down, so place 2 lies at 141 + 86 = 227. The button at place 0
// is drawn selected and also put into mSelected; the two must agree for the radio group to start
// with one button on.
CRadioButtonShell* CharacterItemsTabShell::AddCategoryButton(int command, int caption, int help, int place) {
  const CRect size(0, 0, 124, 26);
  const ButtonState state = place == 0 ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(9, 141 + 43 * place), size, 2834, 2833, 0, state);
  auto* button = new CRadioButtonShell(
      mOwner, info, &mSelected, CreatorPage::NewTextInfo(static_cast<DWORD>(caption), size, 10, kCentredLine), 1.0f, 0);
  button->SetHelpTextId(help);
  if (place == 0) mSelected = button;
  AddControlElement(button);
  mCategoryButtons[command] = button;
  return button;
}

// Null for a command that no button was added for.
CRadioButtonShell* CharacterItemsTabShell::GetCategoryButton(int command) const {
  const auto found = mCategoryButtons.find(command);
  return found != mCategoryButtons.end() ? found->second : nullptr;
}

void CharacterItemsTabShell::RefillAfterRandomize() {
  FillSubcategoryList();
  // The combo box keeps the new selection on a hidden page, but the entry lines are dropped again,
  // as Hide does.
  if (!IsShown()) EmptyEntryList();
}

void CharacterItemsTabShell::AddPageDecor(int randomizeHelp) {
  AddAnimationElement(CreatorPage::NewPicture(2816, 476, 140, 10));
  if (CHighlightBtnShell* randomize = GetRandomizeButton()) randomize->SetHelpTextId(randomizeHelp);
}

GraphicListBoxInfo* CharacterItemsTabShell::GetEntryInfo() const {
  // The cast holds because Start gives the list box a GraphicListBoxInfo; a list box built with
  // another kind of descriptor would break it. Null before Start.
  return mEntries ? static_cast<GraphicListBoxInfo*>(mEntries->GetListInfo()) : nullptr;
}

// ---------------------------------------------------------------------------
// Shell

bool CharacterItemsTabShell::Process() {
  // The page acts on the command first and then passes it on, so the base class sees the same
  // state.
  switch (mState) {
    case CREATOR_HANDEDNESS_CHANGED: UpdateModelTextures(); break;
    case ITEMS_SUBCATEGORY_CHOSEN: FillEntryList(); break;
    case ITEMS_ENTRY_CHOSEN: ApplySelectedEntry(); break;
    case ITEMS_PREVIOUS_PART: SelectPreviousPart(); break;
    case ITEMS_NEXT_PART: SelectNextPart(); break;
    default: break;
  }
  return CharacterViewTabShell::Process();
}

bool CharacterItemsTabShell::Show() { return CharacterViewTabShell::Show(); }

bool CharacterItemsTabShell::Hide() {
  EmptyEntryList();
  return CharacterViewTabShell::Hide();
}

void CharacterItemsTabShell::EmptyEntryList() {
  if (GraphicListBoxInfo* info = GetEntryInfo()) info->RemoveAllLines();
}

// ---------------------------------------------------------------------------
// Block and selections

std::uint8_t& CharacterItemsTabShell::EntryByte(short category, int line) {
  if (category < 0 || category >= kCategoryBytes || line < 0 || line >= kLinesPerCategory) return mScratch;
  return mBlock[static_cast<std::size_t>(kLinesPerCategory * category + line)];
}

// Holds the line last picked in the category, in the part of the block that starts at
// kSubcategoryBytes; a category past the end gets the scratch byte.
std::uint8_t& CharacterItemsTabShell::SubcategoryByte(short category) {
  if (category < 0 || category >= static_cast<int>(kBlockSize) - kSubcategoryBytes) return mScratch;
  return mBlock[static_cast<std::size_t>(kSubcategoryBytes + category)];
}

int CharacterItemsTabShell::SelectedSubcategoryLine() { return mSubcategories ? mSubcategories->GetSelection(0) : -1; }

int CharacterItemsTabShell::SelectedEntryLine() { return mEntries ? mEntries->GetSelection(0) : -1; }

bool CharacterItemsTabShell::SelectedEntryPickable() {
  const int line = SelectedEntryLine();
  const GraphicListBoxInfo* info = GetEntryInfo();
  return line >= 0 && info && info->IsLineSelectable(line);
}

int CharacterItemsTabShell::EntryOfLine(short category, int subcategory, int line) {
  return CategoryHasNoneLine(category, subcategory) ? line - 1 : line;
}

void CharacterItemsTabShell::SelectEntryLine(int line) {
  if (!mEntries) return;
  const GraphicListBoxInfo* info = GetEntryInfo();
  // A stored line the current list is too short for selects nothing. The qualified call runs
  // AnimatedList's own version, past any override.
  mEntries->AnimatedList::SetSelection(info && line < info->GetNumLines() ? line : -1, true);
  mEntries->ScrollToSelection();
}

// Mode 1 copies the page's block out; any other mode copies the given one in. With kKeepLook the
// given block is first overwritten, for this page's categories, with what the golfer wears, so the
// caller's copy changes too. The block must have room for kBlockSize bytes.
void CharacterItemsTabShell::CopyBlock(int mode, unsigned char* block) {
  if (!block) return;
  if (mode == 1) {
    std::copy(mBlock.begin(), mBlock.end(), block);
    return;
  }
  if (mode == kKeepLook) RecordWornItems(block);
  std::copy(block, block + kBlockSize, mBlock.begin());
}

int CharacterItemsTabShell::ItemLines(short category, int subcategory) const {
  return GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, subcategory) +
         (CategoryHasNoneLine(category, subcategory) ? 1 : 0);
}

int CharacterItemsTabShell::LineOfEntry(short category, int subcategory, int entry) const {
  if (entry < 0) return 0;
  return CategoryHasNoneLine(category, subcategory) ? entry + 1 : entry;
}

// Checks only this page's categories, and changes nothing.
bool CharacterItemsTabShell::HoldsValidBlock(const unsigned char* block) const {
  for (short category : PageCategories()) {
    const std::vector<int> listed = ListedSubcategories(category);
    const std::uint8_t recorded = block[kSubcategoryBytes + category];
    if (recorded != kNoSubcategory && recorded != 0 && recorded >= listed.size()) return false;
    // Zero is what a page that never picked there keeps, whatever the list holds.
    for (std::size_t line = 0; line < listed.size() && line < kLinesPerCategory; ++line) {
      const std::uint8_t picked = block[kLinesPerCategory * category + line];
      // Four entries and a None line make 5 lines, so picks 0 to 4 pass and 5 fails the whole
      // block.
      if (picked != 0 && picked >= ItemLines(category, listed[line])) return false;
    }
  }
  return true;
}

void CharacterItemsTabShell::RecordWornItems(unsigned char* block) {
  const Golfer* body = ItemBody();
  for (short category : PageCategories()) {
    const std::vector<int> listed = ListedSubcategories(category);
    int first = -1;
    for (std::size_t line = 0; line < listed.size() && line < kLinesPerCategory; ++line) {
      // Without a body each line counts as bare, and the category is recorded as zeros.
      const int worn = body ? body->GetWornEntry(category, listed[line]) : -1;
      const int picked = LineOfEntry(category, listed[line], worn);
      // A line above 255 does not fit the byte and is recorded as 0 instead of being cut to a
      // wrong line.
      block[kLinesPerCategory * category + line] = picked <= 0xFF ? static_cast<std::uint8_t>(picked) : 0;
      if (worn >= 0 && first < 0) first = static_cast<int>(line);
    }
    // The list opens where he wears something.
    block[kSubcategoryBytes + category] = static_cast<std::uint8_t>(std::max(first, 0));
  }
}

Golfer* CharacterItemsTabShell::ItemBody() {
  CPlayer* golfer = command.GetPlayer();
  return golfer ? golfer->GetBody() : nullptr;
}

bool CharacterItemsTabShell::IsCareerGolfer() { return command.IsCareerPlayer(); }

bool CharacterItemsTabShell::IsLockedPrize(int asset) {
  // The career keeps its prizes in a table of its own; catalogue items outside it are no prizes.
  auto* pro = dynamic_cast<CareerPlayer*>(command.GetPlayer());
  // The bound is tested before the call, so an index past the table never reaches IsAssetLocked.
  // For a golfer without a career nothing is locked.
  return pro && asset < CareerPlayer::kAssets && pro->IsAssetLocked(asset);
}

// A negative entry takes the item off: the value passed is then 0 and the flag false. A negative
// subcategory does nothing.
void CharacterItemsTabShell::Wear(short category, int subcategory, int entry) {
  if (subcategory < 0) return;
  const bool on = entry >= 0;
  UpdateCRaPStates(ItemBody(), category, static_cast<unsigned long>(subcategory), static_cast<float>(on ? entry : 0),
                   on);
}

// ---------------------------------------------------------------------------
// Lists

void CharacterItemsTabShell::FillSubcategoryList() {
  if (!mSubcategories) return;
  mSubcategories->Clear("");
  for (int index : ListedSubcategories(mCategory))
    mSubcategories->AnimatedText::AddString(GetSubCatName(mCategory, index));
  // The stored line is selected before the entries are filled, because FillEntryList reads the
  // subcategory from this selection.
  mSubcategories->AnimatedList::SetSelection(SubcategoryByte(mCategory), true);
  FillEntryList();
}

void CharacterItemsTabShell::FillEntryList() {
  GraphicListBoxInfo* info = GetEntryInfo();
  if (!info) return;
  info->RemoveAllLines();
  // These ids are keyed by line number, so they would point at the wrong items once the lines are
  // replaced.
  mFirstIds.clear();
  mSecondIds.clear();

  const int line = SelectedSubcategoryLine();
  const int index = SubcategoryOfLine(mCategory, line);
  const int count = index < 0 ? 0 : GetNumberOfEntriesForCategoryAndSubcategoryIndex(mCategory, index);
  CString none;
  none.LoadString(kNoneText);
  if (CategoryHasNoneLine(mCategory, index)) info->AddLine(none, kLinePicture, 0);
  const bool career = IsCareerGolfer();
  for (int entry = 0; entry < count; ++entry) {
    std::string name = GetSubCatElementName(mCategory, index, entry);
    // Outside a career the lines carry the plain name, with no lock test and no thumbnail.
    if (!career) {
      info->AddLine(name.c_str(), kLinePicture, 0);
      continue;
    }
    std::replace(name.begin(), name.end(), static_cast<char>(kTrademarkBar), static_cast<char>(kTrademarkSign));
    const int asset = FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(mCategory, index, entry);
    // A locked prize keeps its line, because leaving it out would shift the later lines against
    // their entry numbers.
    if (IsLockedPrize(asset))
      info->AddLine(name.c_str(), kLockPicture, GraphicListBoxInfo::kLockedLine);
    else
      info->AddThumbnailLine(name.c_str(), Engine::ItemThumbnailName(asset).c_str(), kLinePicture, 0,
                             GetThumbnailArchive());
  }

  // A single-item category shows its worn item only in the subcategory it was picked in.
  if (SubcategoryByte(mCategory) == static_cast<std::uint8_t>(line) || HasEntryPerSubcategory(mCategory))
    SelectEntryLine(EntryByte(mCategory, std::max(line, 0)));
  else
    SelectEntryLine(-1);

  if (mCategory == 19 || mCategory == 20) {
    if ((mCategory == 19 && line == 3) || (mCategory == 20 && line == 4))
      ViewHead();
    else
      ViewWholeBody();
  }
}

void CharacterItemsTabShell::ApplySelectedEntry() {
  // A locked prize is not worn, whatever picked its line.
  if (!SelectedEntryPickable()) return;
  const int line = SelectedSubcategoryLine();
  const int entryLine = SelectedEntryLine();
  SubcategoryByte(mCategory) = line < 0 ? kNoSubcategory : static_cast<std::uint8_t>(line);
  // The line is stored as it stands, the None line included; only the call to Wear turns it into
  // an entry.
  EntryByte(mCategory, std::max(line, 0)) = static_cast<std::uint8_t>(entryLine);
  const int index = SubcategoryOfLine(mCategory, line);
  Wear(mCategory, index, EntryOfLine(mCategory, index, entryLine));
}

void CharacterItemsTabShell::ShowEntryDetails(short, int, int) {
  if (!IsShown() && mDescription) mDescription->SetText("");
}

int CharacterItemsTabShell::GetPartSponsorLogo(short category, int subcategory, int entry) {
  // Inherits the lookup's two special answers: 0 for a sponsor without a logo, and 2949 for one
  // that is not listed.
  return SponsorLogoBitmapId(static_cast<short>(FE_CrAP_GetPartSponsor(category, subcategory, entry)));
}

// ---------------------------------------------------------------------------
// Part stepping

void CharacterItemsTabShell::LookupGroupIds(int* first, int* second) {
  // An output is written only when the selected line has an id, so the caller must set both
  // beforehand. Either pointer may be null.
  const int line = SelectedEntryLine();
  if (const auto found = mFirstIds.find(line); found != mFirstIds.end() && first) *first = found->second;
  if (const auto found = mSecondIds.find(line); found != mSecondIds.end() && second) *second = found->second;
}

void CharacterItemsTabShell::SelectPreviousPart() { StepPart(-1); }

void CharacterItemsTabShell::SelectNextPart() { StepPart(1); }

void CharacterItemsTabShell::StepPart(int step) {
  if (mParts.empty()) return;
  const int count = static_cast<int>(mParts.size());
  // Adding the count keeps the index from going negative, since % keeps the sign in C++: with 4
  // parts, stepping back from 0 gives (-1 + 4) % 4 = 3, and stepping on from 3 gives 0.
  mPartIndex = ((mPartIndex + step) % count + count) % count;
  const auto& [name, value] = mParts[static_cast<std::size_t>(mPartIndex)];
  mPartName = name;
  // A negative value is kept as 0, in the group table too. The refill comes last, once name, value
  // and group are stored.
  mPartValue = std::max(value, 0);
  mGroups[mPartKey] = mPartValue;
  FillEntryList();
}

// ---------------------------------------------------------------------------
// Random items

int CharacterItemsTabShell::PickRandomEntry(short category, int line) {
  const int index = SubcategoryOfLine(category, line);
  const int count = index < 0 ? 0 : GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, index);
  const int first = random(count);
  // Tattoos skip both the career test and the search, so the drawn entry is returned as it is.
  if (category == kTattooCategory) return first;
  if (!dynamic_cast<CareerPlayer*>(command.GetPlayer())) return -1;
  auto wearable = [&](int entry) {
    const int asset = FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, index, entry);
    // An asset index of 0 or below does not count as an item to wear.
    return asset > 0 && !IsLockedPrize(asset);
  };
  for (int entry = first; entry < count; ++entry)
    if (wearable(entry)) return entry;
  // Reached when nothing from the drawn entry upwards can be worn. With 6 entries and a draw of 3,
  // the order is 3, 4, 5 and then 3, 2, 1, 0. An empty subcategory runs neither loop and gives -1.
  for (int entry = first; entry >= 0 && entry < count; --entry)
    if (wearable(entry)) return entry;
  return -1;
}

void CharacterItemsTabShell::RandomizeCategory(short category) {
  const int line = PickRandomSubcategoryLine(category);
  // Read before the byte is overwritten below, since taking off the worn item needs the old line.
  const int old = SubcategoryByte(category);
  const int entry = PickRandomEntry(category, line);
  // Nothing suitable was found: the block and the golfer stay as they were.
  if (entry < 0) return;
  SubcategoryByte(category) = static_cast<std::uint8_t>(line);
  const int index = SubcategoryOfLine(category, line);
  const bool noneLine = CategoryHasNoneLine(category, index);
  int entryLine = noneLine ? entry + 1 : entry;
  if ((category == 0 || category == 8) && random(3) != 0) entryLine = 0;
  EntryByte(category, line) = static_cast<std::uint8_t>(entryLine);
  // The None pick undresses the old subcategory, not the newly drawn one, where the golfer may
  // wear nothing.
  if (noneLine && entryLine == 0)
    Wear(category, SubcategoryOfLine(category, old), -1);  // the item worn until now comes off
  else
    Wear(category, index, entry);
}
