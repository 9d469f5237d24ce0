/*
 * Runs a catalogue page of five clothing categories. Start makes the buttons and posts the first
 * command, Process turns a command into a category, a list and a view, and CharacterItemsTabShell
 * does the rest. Who the golfer is decides the third button's caption and which buttons work.
 * SerializeBlock passes the page's bytes to and from the creator's block, and in mode 2 it first
 * writes a default outfit there.
 */
#include "creator/CreatePlayerClothing.h"

#include "Engine/Appearance.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "model/players/Player.h"
#include "model/settings/CachedProfileC.h"
#include "scene/frames/GraphicListBoxInfo.h"

namespace {

struct ClothingButton {
  int command;
  int help;
  short category;
  bool head;
};
constexpr ClothingButton kButtons[] = {{CreatePlayerClothing::kHeadwear, 20455, 0, true},
                                       {CreatePlayerClothing::kShirts, 20456, 1, false},
                                       {CreatePlayerClothing::kTrousers, 20457, 2, false},
                                       {CreatePlayerClothing::kShoes, 20458, 7, false},
                                       {CreatePlayerClothing::kSocks, 20459, 23, false}};
constexpr short kRandomOrder[] = {0, 1, 2, 7, 23};

// The default outfit, put on in this order: category, subcategory index, entry, and the
// subcategory line and item line that record it.
struct DefaultItem {
  short category;
  int subcategory;
  int entry;
  int line;
};
constexpr DefaultItem kDefaultOutfit[] = {{7, 1, 0, 0}, {23, 0, 1, 2}, {1, 1, 0, 0}, {2, 1, 0, 0}};

}  // namespace

CreatePlayerClothing::CreatePlayerClothing(CAnimatedDisplayShell* owner, const RECT& rect)
    : CharacterItemsTabShell(owner, rect) {
  mCategory = 0;
}

std::string CreatePlayerClothing::KitGolferName() {
  char install[MAX_PATH];
  const std::string ini = std::string(GetInstallDir(install, sizeof install)) + "\\Bin\\Quillon.ini";
  char value[64] = {};
  CachedProfileC profile(ini.c_str());
  if (!profile.GetString(kKitGolferSection, kKitGolferKey, value, sizeof value)) return {};
  return value;
}

void CreatePlayerClothing::Start() {
  CharacterItemsTabShell::Start();
  AddPageDecor(20841);
  CPlayer* golfer = command.GetPlayer();
  const std::string kit = KitGolferName();
  // The test for an empty name keeps an unset setting from matching a golfer whose own name is
  // empty.
  const bool kitGolfer = golfer && !kit.empty() && kit == golfer->GetName();
  int place = 0;
  for (const ClothingButton& spec : kButtons) {
    // Only caption and help change. The command stays kTrousers, so Process and GetCategoryButton
    // still find the button.
    const bool kitButton = kitGolfer && spec.command == kTrousers;
    AddCategoryButton(spec.command, kitButton ? kKitCaption : spec.command, kitButton ? kKitCaption : spec.help,
                      place++);
  }
  ClearGroups();
  if (golfer && golfer->IsShippedPlayer()) {
    for (const ClothingButton& spec : kButtons)
      if (spec.command != kShirts) GetCategoryButton(spec.command)->Disable();
    // With the other four disabled, the shirt button must be selected and its command posted, or
    // the page would open on a category this golfer may not change.
    GetCategoryButton(kShirts)->SetButtonState(BUTTONSTATE_SELECTED);
    mCategory = 1;
    PostCommand(kShirts);
  } else {
    mCategory = 0;
    PostCommand(kHeadwear);
  }
}

bool CreatePlayerClothing::Process() {
  for (const ClothingButton& spec : kButtons) {
    if (mState != spec.command) continue;
    mCategory = spec.category;
    FillSubcategoryList();
    if (spec.head)
      ViewHead();
    else
      ViewWholeBody();
  }
  return CharacterItemsTabShell::Process();
}

bool CreatePlayerClothing::Show() {
  const bool shown = CharacterViewTabShell::Show();
  if (mCategory == 0)
    ViewHead();
  else
    ViewWholeBody();
  FillEntryList();
  return shown;
}

void CreatePlayerClothing::SerializeBlock(int mode, unsigned char* block) {
  if (mode == 1 || !block) {
    CopyBlock(mode, block);
    return;
  }
  if (mode == 2) {
    for (const DefaultItem& item : kDefaultOutfit) {
      UpdateCRaPStates(ItemBody(), item.category, static_cast<unsigned long>(item.subcategory),
                       static_cast<float>(item.entry), true);
      block[kSubcategoryBytes + item.category] = 0;
      block[25 * item.category] = static_cast<unsigned char>(item.line);
    }
  }
  // Mode 2 ends as an ordinary load, so the page takes up the bytes just written above.
  CopyBlock(mode == kKeepLook ? kKeepLook : 0, block);
}

void CreatePlayerClothing::Randomize() {
  for (short category : kRandomOrder) RandomizeCategory(category);
  RefillAfterRandomize();
}
