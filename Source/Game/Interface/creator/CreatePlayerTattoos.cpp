/*
 * Tattoo choices run through two lists: a category button sets the page and its first position,
 * the position list picks a place on the body, and the design list picks what goes there. Process
 * starts that chain, and each fill step ends by refilling the list that depends on it. The chosen
 * design is held as a line number in the tab's block, and the golfer's body is dressed to match at
 * the same moment. Line numbers and catalogue entries differ by a fixed offset, so code that
 * crosses between them has to convert.
 */
#include "creator/CreatePlayerTattoos.h"

#include <algorithm>

#include "Engine/Appearance.h"
#include "Mfc/CString.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "creator/CreatorResources.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/GraphicListBoxInfo.h"
#include "shell/ScreenStyle.h"

using Engine::kTattooCategory;

namespace {

enum class PageView { kWholeBody, kHead, kHands };

struct TattooButton {
  int command;
  int help;
  int pageBase;
  PageView view;
};
// The bases cut positions 0 to 10 into runs without gaps: body 0 to 2, head 3 and 4, hands 5 and
// 6, arms 7 and 8, legs 9 and 10. PositionsOnPage holds the run lengths, so a changed base must be
// changed there too.
constexpr TattooButton kButtons[] = {{CreatePlayerTattoos::kArms, 20472, 7, PageView::kWholeBody},
                                     {CreatePlayerTattoos::kLegs, 20473, 9, PageView::kWholeBody},
                                     {CreatePlayerTattoos::kHead, 20477, 3, PageView::kHead},
                                     {CreatePlayerTattoos::kBody, 20478, 0, PageView::kWholeBody},
                                     {CreatePlayerTattoos::kHands, 20479, 5, PageView::kHands}};
constexpr int kHandsPage = 5;
constexpr int kHeadPage = 3;
constexpr int kFrontOfHands = 6;
// The designs stand in the middle of the 296-pixel lines.
constexpr int kDesignOffset = 115;
constexpr unsigned kDesignFormat = kCentredLine;

}  // namespace

CreatePlayerTattoos::CreatePlayerTattoos(CAnimatedDisplayShell* owner, const RECT& rect)
    : CharacterItemsTabShell(owner, rect) {}

// An unknown base gives 0, which leaves the position list empty.
int CreatePlayerTattoos::PositionsOnPage(int pageBase) {
  switch (pageBase) {
    case 0: return 3;
    case 3:
    case 5:
    case 7:
    case 9: return 2;
    default: return 0;
  }
}

void CreatePlayerTattoos::Start() {
  CharacterItemsTabShell::Start();
  AddPageDecor(20846);
  int place = 0;
  for (const TattooButton& spec : kButtons) AddCategoryButton(spec.command, spec.command, spec.help, place++);
  ClearGroups();
  // The arms page opens by the same path as a press of its button: Process sees the command and
  // fills both lists.
  PostCommand(kArms);
}

bool CreatePlayerTattoos::Process() {
  for (const TattooButton& spec : kButtons) {
    if (mState != spec.command) continue;
    mCategory = kTattooCategory;
    mPageBase = spec.pageBase;
    FillSubcategoryList();
    if (spec.view == PageView::kHead)
      ViewHead();
    else if (spec.view == PageView::kHands)
      ViewHands(SelectedPosition());
    else
      ViewWholeBody();
  }
  return CharacterItemsTabShell::Process();
}

bool CreatePlayerTattoos::Show() {
  const bool shown = CharacterViewTabShell::Show();
  // Refilling selects the line from the stored byte again, so tattoos changed while the page was
  // hidden show up.
  FillEntryList();
  if (mPageBase == kHeadPage)
    PostCommand(CREATOR_VIEW_HEAD);
  else if (mPageBase == kHandsPage)
    ViewHands(SelectedPosition());
  else
    PostCommand(CREATOR_VIEW_WHOLE_BODY);
  return shown;
}

void CreatePlayerTattoos::SerializeBlock(int mode, unsigned char* block) { CopyBlock(mode, block); }

int CreatePlayerTattoos::ItemLines(short category, int position) const {
  // A position with 9 entries has 3 designs (6, 7 and 8) and so 4 lines; one with 6 entries or
  // fewer keeps just the none line.
  return 1 + std::max(GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, position) - kFirstDesign, 0);
}

int CreatePlayerTattoos::LineOfEntry(short, int, int entry) const {
  return entry >= kFirstDesign ? entry - kFirstDesign + 1 : 0;
}

void CreatePlayerTattoos::Randomize() {
  RandomizeTattoos(IsShown());
  RefillAfterRandomize();
}

// A negative line, meaning no selection, counts as the page's first position.
int CreatePlayerTattoos::SelectedPosition() { return mPageBase + std::max(SelectedSubcategoryLine(), 0); }

void CreatePlayerTattoos::ViewHands(int position) {
  if (position == kFrontOfHands)
    ViewHandsFront();
  else
    ViewHandsBack();
}

void CreatePlayerTattoos::FillSubcategoryList() {
  if (!mSubcategories) return;
  mSubcategories->Clear("");
  for (int k = 0; k < PositionsOnPage(mPageBase); ++k)
    mSubcategories->AnimatedText::AddString(static_cast<DWORD>(kPositionText + mPageBase + k));
  // The selection comes before the designs are filled, because FillEntryList asks SelectedPosition
  // which position to list.
  mSubcategories->AnimatedList::SetSelection(0, true);
  FillEntryList();
}

void CreatePlayerTattoos::FillEntryList() {
  GraphicListBoxInfo* info = GetEntryInfo();
  if (!info) return;
  info->RemoveAllLines();
  info->SetGraphicOffset(kDesignOffset, 0);
  info->SetFormat(kDesignFormat);
  const int position = SelectedPosition();
  const int count = GetNumberOfEntriesForCategoryAndSubcategoryIndex(kTattooCategory, position);
  CString none;
  none.LoadString(kNoneText);
  info->AddLine(none, kLinePicture, 0);
  // The designs of a page are pictured by the names of its first position.
  for (int entry = kFirstDesign; entry < count; ++entry) {
    const char* name = GetSubCatElementName(kTattooCategory, mPageBase, entry);
    info->AddThumbnailLine("  ", Engine::TattooThumbnailName(name, entry).c_str(), kLinePicture, 0,
                           GetThumbnailArchive());
  }
  // The byte holds a list line, not an entry number, so it selects without conversion.
  SelectEntryLine(EntryByte(kTattooCategory, position));
  if (mPageBase == kHandsPage) ViewHands(SelectedSubcategoryLine() > 0 ? kFrontOfHands : kHandsPage);
}

void CreatePlayerTattoos::PutOnTattoo(int position, int line) {
  EntryByte(kTattooCategory, position) = static_cast<std::uint8_t>(line);
  Wear(kTattooCategory, position, line >= 1 ? line + kFirstDesign - 1 : -1);
}

void CreatePlayerTattoos::ApplySelectedEntry() {
  const int position = SelectedPosition();
  PutOnTattoo(position, std::max(SelectedEntryLine(), 0));
  if (mPageBase == kHandsPage) ViewHands(position);
}

void CreatePlayerTattoos::ShowEntryDetails(short, int, int) {
  if (mDescription) mDescription->SetText("");
}

void CreatePlayerTattoos::RandomizeTattoos(bool manyTattoos) {
  // Each category has 25 line bytes in the block (17 x 25 = 425, where these begin), so all of
  // them are cleared, beyond the 11 positions the pages offer.
  for (int position = 0; position < 25; ++position) EntryByte(kTattooCategory, position) = 0;
  const int positions = GetNumberOfSubcategoryIndicesForCategory(kTattooCategory);
  for (int position = 0; position < positions; ++position) Wear(kTattooCategory, position, -1);
  int count = kRandomTattoos;
  if (!manyTattoos) {
    const int draw = random(100);
    // The bounds are cumulative: a draw of 72 is past 60 but under 85 and gives one tattoo.
    count = draw < 60 ? 0 : draw < 85 ? 1 : draw < 95 ? 2 : 3;
  }
  for (int i = 0; i < count; ++i) {
    const int position = PickRandomSubcategoryLine(kTattooCategory);
    SubcategoryByte(kTattooCategory) = static_cast<std::uint8_t>(position);
    const int designs =
        std::max(GetNumberOfEntriesForCategoryAndSubcategoryIndex(kTattooCategory, position) - kFirstDesign, 0);
    PutOnTattoo(position, random(designs + 1));
  }
}
