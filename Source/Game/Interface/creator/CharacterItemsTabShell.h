#pragma once
// The base of the creator's pages that dress and equip the golfer from the appearance catalogue:
// a drop-down of the current category's subcategories, a list of the chosen subcategory's items
// with a thumbnail each, the prizes a career golfer has not won shown locked, random items, the
// sponsor of an item and the page's 675-byte block of the creator file.
//
// The block: byte 25 * category + subcategory line holds the item line chosen there (categories
// 0 to 25, lines 0 to 24); byte 650 + category the subcategory line last picked in (255: none).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "creator/CharacterViewTabShell.h"

class AnimatedText;
class CListBoxShell;
class CRadioButtonShell;
class ComboBoxShell;
class GraphicListBoxInfo;

// Commands of the item pages.
enum CharacterItemsCommand : int {
  ITEMS_PREVIOUS_PART = 207,
  ITEMS_NEXT_PART = 208,
  ITEMS_SUBCATEGORY_CHOSEN = 242,
  ITEMS_ENTRY_CHOSEN = 2823,
};

// The subcategory indices the lists show of a category, in line order: every line maps to its
// index through this one table (category 20 leaves out index 5).
std::vector<int> ListedSubcategories(short category);
// The index of a subcategory line; -1 for a line the list does not have.
int SubcategoryOfLine(short category, int line);
// Line 0 of the item list takes the item off.
bool CategoryHasNoneLine(short category, int subcategory);
// Every subcategory keeps its own worn item (tattoo positions, accessory slots).
bool HasEntryPerSubcategory(short category);
// A random subcategory line of the category's list; line 1 of category 19 is never drawn.
int PickRandomSubcategoryLine(short category);

class CharacterItemsTabShell : public CharacterViewTabShell {
 public:
  static constexpr std::size_t kBlockSize = 675;
  static constexpr int kSubcategoryBytes = 650;
  static constexpr std::uint8_t kNoSubcategory = 255;
  static constexpr int kNoneText = 29629;
  static constexpr int kLinePicture = 11147;
  static constexpr int kLockPicture = 2813;

  CharacterItemsTabShell(CAnimatedDisplayShell* owner, const RECT& rect);
  ~CharacterItemsTabShell() override;

  // The viewer page, the drop-down, the item list, the lists filled, the description.
  void Start() override;
  // 210, 242 and 2823, then the viewer page's commands.
  bool Process() override;
  bool Show() override;
  // The item list lets go of its lines and thumbnails.
  bool Hide() override;
  void SerializeBlock(int, unsigned char*) override {}
  // Only lines the page's lists have, in the categories the page lists.
  bool HoldsValidBlock(const unsigned char* block) const override;
  void Randomize() override {}

  virtual void FillEntryList();
  virtual void LookupGroupIds(int* first, int* second);
  virtual void SelectPreviousPart();
  virtual void SelectNextPart();
  virtual void ClearGroups() { mGroups.clear(); }
  virtual void ShowEntryDetails(short category, int subcategory, int entry);
  virtual void FillSubcategoryList();
  virtual void ApplySelectedEntry();
  virtual int GetPartSponsorLogo(short category, int subcategory, int entry);
  virtual void UpdateModelTextures() {}

  // A random item the golfer may wear goes on and into the block; nothing changes without one.
  void RandomizeCategory(short category);
  // A random entry of the subcategory line the golfer may wear; -1 for none.
  int PickRandomEntry(short category, int line);

  int GetCategory() const { return mCategory; }
  // The category button of that command; null for none.
  CRadioButtonShell* GetCategoryButton(int command) const;
  void SetCategory(short category) { mCategory = category; }
  const std::array<std::uint8_t, kBlockSize>& GetBlock() const { return mBlock; }
  ComboBoxShell* GetSubcategoryList() const { return mSubcategories; }
  CListBoxShell* GetEntryList() const { return mEntries; }
  GraphicListBoxInfo* GetEntryInfo() const;
  AnimatedText* GetDescription() const { return mDescription; }

 protected:
  // The block's bytes of a category and line (lines past 24 have none: a scratch byte).
  std::uint8_t& EntryByte(short category, int line);
  std::uint8_t& SubcategoryByte(short category);
  // The selected line of the drop-down and of the item list; -1 for none.
  int SelectedSubcategoryLine();
  int SelectedEntryLine();
  // The selected item line may be picked (it is a line, and no locked prize).
  bool SelectedEntryPickable();
  // The entry number of an item line (-1: the none line).
  static int EntryOfLine(short category, int subcategory, int line);
  // Puts an entry on, or takes the subcategory's item off (entry -1).
  void Wear(short category, int subcategory, int entry);
  // Selects the line of the list when it has it, else none, and shows it.
  void SelectEntryLine(int line);
  void EmptyEntryList();
  // Mode 1 copies the page's bytes into the block; any other takes them from it, kKeepLook after
  // recording in it what the golfer wears now.
  void CopyBlock(int mode, unsigned char* block);
  // The catalogue categories the page lists: its bytes of the block.
  virtual std::vector<short> PageCategories() const { return {}; }
  // The lines of a subcategory's item list, and the line of an entry of it (-1: nothing worn,
  // the none line or line 0); the tattoo page lists its designs its own way.
  virtual int ItemLines(short category, int subcategory) const;
  virtual int LineOfEntry(short category, int subcategory, int entry) const;
  // The page's bytes of the block as the golfer's worn items give them.
  void RecordWornItems(unsigned char* block);
  // A category button of the column at the left: at its place in the column, in the page's group.
  CRadioButtonShell* AddCategoryButton(int command, int caption, int help, int place);
  // After random items: the lists show them; a hidden page keeps no thumbnails.
  void RefillAfterRandomize();
  // The picture beside the viewer and the randomize button's help.
  void AddPageDecor(int randomizeHelp);
  Golfer* ItemBody();
  // A prize the career golfer has not won yet.
  bool IsLockedPrize(int asset);
  bool IsCareerGolfer();

  std::array<std::uint8_t, kBlockSize> mBlock{};
  short mCategory = 0;
  ComboBoxShell* mSubcategories = nullptr;
  CListBoxShell* mEntries = nullptr;
  AnimatedText* mDescription = nullptr;

 private:
  void StepPart(int step);

  std::map<int, CRadioButtonShell*> mCategoryButtons;
  std::map<std::string, int> mGroups;
  // Part stepping: nothing here adds part records or line ids, so stepping changes nothing.
  std::string mPartName;
  std::string mPartKey;
  std::map<int, int> mFirstIds;
  std::map<int, int> mSecondIds;
  int mPartValue = 0;
  std::vector<std::pair<std::string, int>> mParts;
  int mPartIndex = 0;
  std::uint8_t mScratch = 0;
};
