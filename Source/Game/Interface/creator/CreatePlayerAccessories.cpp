/*
 * Runs a catalogue page of three categories. A category button's command reaches Process as
 * mState, and Process sets mCategory, refills the subcategory list and may turn the camera.
 * Picking an entry goes through ApplySelectedEntry, which leaves the wearing to
 * CharacterItemsTabShell and then picks the camera from the item's body slot. The steps share
 * mCategory, so it has to be right before a list is filled or a line is looked up.
 */
#include "creator/CreatePlayerAccessories.h"

#include <algorithm>

#include "Engine/Appearance.h"
#include "controls/ButtonShell.h"

namespace {

constexpr int kHeadView = 1;
constexpr int kBodyView = 2;
constexpr int kOwnView = 0;  // the list's rule for its category

struct AccessoryButton {
  int command;
  int help;
  short category;
  int view;
};
// One table feeds both the buttons in Start and the dispatch in Process. Its categories must stay
// in step with kRandomOrder and PageCategories.
constexpr AccessoryButton kButtons[] = {{CreatePlayerAccessories::kGloves, 20465, 8, kHeadView},
                                        {CreatePlayerAccessories::kEyewear, 20466, 19, kOwnView},
                                        {CreatePlayerAccessories::kJewellery, 20468, 20, kBodyView}};
constexpr short kRandomOrder[] = {8, 19, 20};
// Category 20's recorded line that the head view shows (earrings).
constexpr int kJewelleryHeadLine = 4;
// Any pick among eyewear line 1 first takes this one off.
constexpr int kEyewearClashSubcategory = 2;
constexpr int kEyewearClashEntry = 10;

}  // namespace

CreatePlayerAccessories::CreatePlayerAccessories(CAnimatedDisplayShell* owner, const RECT& rect)
    : CharacterItemsTabShell(owner, rect) {
  mCategory = 8;
}

void CreatePlayerAccessories::Start() {
  CharacterItemsTabShell::Start();
  AddPageDecor(20845);
  int place = 0;
  for (const AccessoryButton& spec : kButtons) AddCategoryButton(spec.command, spec.command, spec.help, place++);
  ClearGroups();
  mCategory = 8;
  // Posting the command leaves the first list and view to the same branch of Process that serves a
  // click.
  PostCommand(kGloves);
}

bool CreatePlayerAccessories::Process() {
  for (const AccessoryButton& spec : kButtons) {
    if (mState != spec.command) continue;
    mCategory = spec.category;
    FillSubcategoryList();
    // Jewellery gets the whole body unless its recorded line is 4; eyewear meets neither branch,
    // so this loop asks for no view.
    if (spec.view == kHeadView || (spec.view == kBodyView && SubcategoryByte(20) == kJewelleryHeadLine))
      ViewHead();
    else if (spec.view == kBodyView)
      ViewWholeBody();
  }
  return CharacterItemsTabShell::Process();
}

bool CreatePlayerAccessories::Show() {
  const bool shown = CharacterViewTabShell::Show();
  if (mCategory == 8)
    ViewHead();
  else
    ViewWholeBody();
  FillEntryList();
  return shown;
}

void CreatePlayerAccessories::SerializeBlock(int mode, unsigned char* block) { CopyBlock(mode, block); }

void CreatePlayerAccessories::Randomize() {
  for (short category : kRandomOrder) RandomizeCategory(category);
  // One refill after the last draw brings the lists up to date for all three categories.
  RefillAfterRandomize();
}

CreatePlayerAccessories::SlotView CreatePlayerAccessories::ViewOfSlot(int slot) {
  switch (slot) {
    case 5:
    case 7: return SlotView::kHandsBack;
    case 6:
    case 8: return SlotView::kHandsFront;
    case 11:
    case 12:
    case 13:
    case 14: return SlotView::kHead;
    default: return SlotView::kWholeBody;
  }
}

void CreatePlayerAccessories::ApplySelectedEntry() {
  if (!SelectedEntryPickable()) return;
  const int line = SelectedSubcategoryLine();
  if (mCategory == 19 && line == 1)
    UpdateCRaPStates(ItemBody(), 19, kEyewearClashSubcategory, static_cast<float>(kEyewearClashEntry), false);
  CharacterItemsTabShell::ApplySelectedEntry();
  const int index = SubcategoryOfLine(mCategory, std::max(line, 0));
  const int entry = EntryOfLine(mCategory, index, SelectedEntryLine());
  // The none line takes the item off: nothing to look up.
  switch (entry < 0 ? SlotView::kWholeBody : ViewOfSlot(GetSlotFromCatSubCatIndexEntryNum(mCategory, index, entry))) {
    case SlotView::kHandsBack: ViewHandsBack(); break;
    case SlotView::kHandsFront: ViewHandsFront(); break;
    case SlotView::kHead: ViewHead(); break;
    case SlotView::kWholeBody: ViewWholeBody(); break;
  }
}
