// The item pages of the creator: the line rules between lists and catalogue numbers, the prizes a
// career golfer has not won, random items, the default outfit, the camera each accessory calls
// for, the tattoo positions and designs, and what the pages keep in their blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "CreatorPagesFixture.h"
#include "Engine/Appearance.h"
#include "Host/RunTimeFolders.h"
#include "Mfc/CString.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "scene/frames/GraphicListBoxInfo.h"

namespace {

// Drives the creator's clothing, accessories and tattoo pages on a live screen and compares three
// things: what the lists show, what the golfer's body wears and what the page's byte block
// records. A test opens a page, chooses a subcategory, then clicks or picks an entry line, and the
// page turns those line numbers into catalogue numbers. The subcategory comes first because it
// decides what the entry list holds. Tests that count random outcomes fix the seed beforehand, and
// tests that open several screens take the old one off the root before the next.
constexpr int kPrizeCategory = 1;
constexpr int kVestsLine = 2;  // subcategory 3, where the two prize vests are listed last

// The build's install folder with settings of the test's own: every other entry stands in it as
// a link.
class SettingsInstall {
 public:
  explicit SettingsInstall(const std::string& settings) : mRoot(Support::MakeTempFolder("kit")) {
    namespace fs = std::filesystem;
    const fs::path build(QUILLON_BUILD_DIR);
    // Bin is left out of the links because it must be a real folder here: through a linked Bin,
    // writing the settings would overwrite the build's own Quillon.ini.
    for (const fs::directory_entry& entry : fs::directory_iterator(build))
      if (entry.path().filename() != "Bin") fs::create_directory_symlink(entry.path(), mRoot / entry.path().filename());
    fs::create_directories(mRoot / "Bin");
    for (const fs::directory_entry& entry : fs::directory_iterator(build / "Bin"))
      if (entry.path().filename() != "Quillon.ini")
        fs::create_symlink(entry.path(), mRoot / "Bin" / entry.path().filename());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // settings are on disk before the constructor returns.
    std::ofstream(mRoot / "Bin" / "Quillon.ini") << settings;
  }
  // remove_all deletes symbolic links without following them, so the build folder behind them is
  // untouched. The error_code overload keeps a failed removal from throwing out of a destructor.
  ~SettingsInstall() {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }
  std::string Root() const { return mRoot.string(); }

 private:
  std::filesystem::path mRoot;
};

// Shared steps for the page tests. Lines, subcategory indices and entries are three different
// numberings: lines count rows on the page, while the body is keyed by category and subcategory
// index and holds an entry number.
class ItemTabsTest : public CreatorTests::CreatorPagesTest {
 protected:
  // Kind is the golfer class the screen edits; the career tests pass CareerPlayer, whose lists
  // have locks and thumbnails. The screen is ticked once before the tab changes and once after, so
  // the returned page has been through an update while shown.
  template <class Page, class Kind = HumanPlayer>
  Page& Open(int tab, int mode = CREATEPLAYER_EDIT, bool shipped = false) {
    screen = OpenOn<Kind>(mode, shipped);
    Tick(screen);
    screen->SelectTab(tab);
    Tick(screen);
    return PageOf<Page>(screen, tab);
  }
  // Sets the selection through the base list class and then sends the command by hand, so the page
  // reacts as it would to the user's choice. Without the command the entry list would still show
  // the previous subcategory.
  static void ChooseSubcategory(CharacterItemsTabShell& page, int line) {
    page.GetSubcategoryList()->AnimatedList::SetSelection(line, true);
    page.ExecuteCommand(ITEMS_SUBCATEGORY_CHOSEN);
  }
  // A click on a line in view, as the user makes it (the list sends its command to the page).
  static void Click(CharacterItemsTabShell& page, int line) {
    CListBoxShell* list = page.GetEntryList();
    list->TopLine(0);
    const CPoint point(200, 182 + 64 * line + 10);
    list->SelectAt(&point, 0);
  }
  // Bypasses the mouse, so it also reaches lines that are scrolled out of view and tests the
  // page's own handling of the command.
  static void Pick(CharacterItemsTabShell& page, int line) {
    page.GetEntryList()->AnimatedList::SetSelection(line, true);
    page.ExecuteCommand(ITEMS_ENTRY_CHOSEN);
  }
  // Returns a copy, so a test can keep it as a snapshot and compare it after further clicks. Keys
  // are category and subcategory index, values are entry numbers; a missing key means nothing is
  // worn there.
  static std::map<std::pair<int, int>, int> Worn() { return Golfer().GetBody()->GetWorn(); }
  // The block holds 25 bytes per category, one for each subcategory line, with the chosen entry
  // line in them; from 650 on, one byte per category holds the chosen subcategory line. For
  // category 17 that is 425 to 449, and 667.
  static int Byte(const CharacterItemsTabShell& page, int index) {
    return page.GetBlock()[static_cast<std::size_t>(index)];
  }

  // The screen opened last. It hangs under root, so a test that opens another in a loop removes
  // this one first.
  CreatePlayerShell* screen = nullptr;
};

TEST_F(ItemTabsTest, LineRulesOfTheCategories) {
  for (short category : {0, 8, 17, 19, 20, 23}) EXPECT_TRUE(CategoryHasNoneLine(category, 3)) << category;
  for (short category : {1, 2, 7}) EXPECT_FALSE(CategoryHasNoneLine(category, 0)) << category;
  // In category 12 the none line depends on the subcategory, which is why the rule takes both
  // numbers.
  EXPECT_TRUE(CategoryHasNoneLine(12, 8));
  EXPECT_FALSE(CategoryHasNoneLine(12, 7));
  for (short category : {0, 1, 2, 7, 8, 12, 17, 19, 20, 23})
    EXPECT_EQ(HasEntryPerSubcategory(category), category == 17 || category == 19 || category == 20) << category;

  // Category 20 never lists its first subcategory nor index 5, and each line acts on the index
  // it names, also after the gap.
  const std::vector<int> jewellery = ListedSubcategories(20);
  ASSERT_FALSE(jewellery.empty());
  EXPECT_EQ(std::count(jewellery.begin(), jewellery.end(), 5), 0);
  EXPECT_EQ(std::count(jewellery.begin(), jewellery.end(), 0), 0);
  for (int line = 0; line < static_cast<int>(jewellery.size()); ++line)
    EXPECT_EQ(SubcategoryOfLine(20, line), jewellery[static_cast<std::size_t>(line)]);
  // Lines just before and just past the list both give -1, so callers can pass an empty selection
  // without a check of their own.
  EXPECT_EQ(SubcategoryOfLine(20, -1), -1);
  EXPECT_EQ(SubcategoryOfLine(20, static_cast<int>(jewellery.size())), -1);
  EXPECT_EQ(ListedSubcategories(17).front(), 0);
}

TEST_F(ItemTabsTest, RandomSubcategoryLinesStayInTheListAndSkipEyewearLineOne) {
  SetRandomSeed(7);
  std::set<int> eyewear;
  for (int i = 0; i < 300; ++i) {
    eyewear.insert(PickRandomSubcategoryLine(19));
    const int jewellery = PickRandomSubcategoryLine(20);
    // A line outside the list would give -1 and index 0 is not listed for this category, so at
    // least 1 means the drawn line is a real one.
    EXPECT_GE(SubcategoryOfLine(20, jewellery), 1);
  }
  EXPECT_EQ(eyewear.count(1), 0u);
  EXPECT_EQ(eyewear.count(0), 1u);
}

TEST_F(ItemTabsTest, TheNoneLineTakesTheItemOffAndIsRecorded) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
  ASSERT_EQ(page.GetCategory(), 0);
  ChooseSubcategory(page, 0);
  const int index = SubcategoryOfLine(0, 0);
  const int entries = GetNumberOfEntriesForCategoryAndSubcategoryIndex(0, index);
  ASSERT_GT(entries, 2);
  EXPECT_EQ(page.GetEntryInfo()->GetNumLines(), entries + 1);

  Click(page, 3);
  EXPECT_EQ(Worn().at({0, index}), 2);
  EXPECT_EQ(Byte(page, 0), 3);
  EXPECT_EQ(Byte(page, 650), 0);
  Click(page, 0);
  EXPECT_EQ(Worn().count({0, index}), 0u);
  EXPECT_EQ(Byte(page, 0), 0);
}

TEST_F(ItemTabsTest, ASingleItemCategoryShowsItsItemOnlyInItsSubcategory) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
  ChooseSubcategory(page, 1);
  Click(page, 2);
  EXPECT_EQ(Byte(page, 650), 1);
  EXPECT_EQ(Byte(page, 1), 2);
  ChooseSubcategory(page, 0);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), -1);
  ChooseSubcategory(page, 1);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), 2);
}

TEST_F(ItemTabsTest, CategoriesWithAnItemPerSubcategoryShowEachOnesOwn) {
  auto& page = Open<CreatePlayerAccessories>(CREATORTAB_ACCESSORIES);
  page.ExecuteCommand(CreatePlayerAccessories::kEyewear);
  ASSERT_EQ(page.GetCategory(), 19);
  ChooseSubcategory(page, 0);
  Click(page, 2);
  // The second pick must not replace the first: in category 19 every subcategory keeps its own
  // item, so both selections are checked again after switching back and forth.
  ChooseSubcategory(page, 1);
  Click(page, 3);
  ChooseSubcategory(page, 0);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), 2);
  ChooseSubcategory(page, 1);
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), 3);
}

TEST_F(ItemTabsTest, APickWithoutASubcategoryIsRecordedAtLineZero) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
  page.GetSubcategoryList()->AnimatedList::SetSelection(-1, true);
  page.ExecuteCommand(ITEMS_SUBCATEGORY_CHOSEN);
  ASSERT_EQ(page.GetEntryInfo()->GetNumLines(), 1);  // the none line alone
  const auto before = Worn();
  Click(page, 0);
  // The missing subcategory is line -1, which becomes 255 in an unsigned byte. The entry itself
  // goes to the first slot of the category, and the body is not touched.
  EXPECT_EQ(Byte(page, 650), 255);
  EXPECT_EQ(Byte(page, 0), 0);
  EXPECT_EQ(Worn(), before);
}

TEST_F(ItemTabsTest, PrizesNotWonAreLockedAndCannotBeWorn) {
  auto& page = Open<CreatePlayerClothing, CareerPlayer>(CREATORTAB_CLOTHING, CREATEPLAYER_EDIT_CAREER);
  page.ExecuteCommand(CreatePlayerClothing::kShirts);
  ChooseSubcategory(page, kVestsLine);
  const int index = SubcategoryOfLine(kPrizeCategory, kVestsLine);
  const int entries = GetNumberOfEntriesForCategoryAndSubcategoryIndex(kPrizeCategory, index);
  GraphicListBoxInfo* info = page.GetEntryInfo();
  ASSERT_EQ(info->GetNumLines(), entries);
  // Category 1 has no none line, so entry numbers and line numbers are the same here and the last
  // entry is also the last line.
  const int prize = entries - 1;
  EXPECT_EQ(FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(kPrizeCategory, index, prize), 2);
  EXPECT_EQ(info->GetLinePicture(prize), CharacterItemsTabShell::kLockPicture);
  EXPECT_EQ(info->GetLineFlag(prize), GraphicListBoxInfo::kLockedLine);
  EXPECT_FALSE(info->HasThumbnail(prize));
  EXPECT_EQ(info->GetLineFlag(0), 0);
  EXPECT_EQ(info->GetLinePicture(0), CharacterItemsTabShell::kLinePicture);

  // Neither a click nor the list's command puts it on.
  Click(page, 0);
  const auto block = page.GetBlock();
  const auto worn = Worn();
  const int top = info->TopLine(prize);
  EXPECT_FALSE(info->Select(182 + 64 * (prize - top) + 10, 0));
  EXPECT_EQ(page.GetEntryList()->GetSelection(0), 0);
  page.GetEntryList()->AnimatedList::SetSelection(prize, true);
  // Second way in: the selection is forced onto the locked line and the command sent, so the page
  // itself has to refuse, not just the list.
  page.ExecuteCommand(ITEMS_ENTRY_CHOSEN);
  EXPECT_EQ(page.GetBlock(), block);
  EXPECT_EQ(Worn(), worn);

  // Won, it shows and is worn like any other.
  dynamic_cast<CareerPlayer&>(Golfer()).SetAssetLocked(2, false);
  // Choosing the subcategory again refills the list, which is when the lines pick up the changed
  // lock.
  ChooseSubcategory(page, kVestsLine);
  EXPECT_EQ(info->GetLineFlag(prize), 0);
  Pick(page, prize);
  EXPECT_EQ(Worn().at({kPrizeCategory, index}), prize);
}

// The catalogue writes a trademark as byte 0xA6; a career golfer's lists show the sign (0x99).
TEST_F(ItemTabsTest, ACareerGolfersListShowsTheTrademarkSign) {
  for (bool career : {true, false}) {
    auto& page = career ? Open<CreatePlayerAccessories, CareerPlayer>(CREATORTAB_ACCESSORIES, CREATEPLAYER_EDIT_CAREER)
                        : Open<CreatePlayerAccessories>(CREATORTAB_ACCESSORIES);
    page.ExecuteCommand(CreatePlayerAccessories::kEyewear);
    ChooseSubcategory(page, 0);
    GraphicListBoxInfo* info = page.GetEntryInfo();
    const std::string last = info->GetLine(info->GetNumLines() - 1).GetString();
    EXPECT_EQ(last, career ? "Brightline\x99 glasses" : "Brightline\xA6 glasses");
    root.RemoveChild(screen);
  }
}

TEST_F(ItemTabsTest, OtherGolfersSeePlainLinesWithoutLocksOrThumbnails) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
  page.ExecuteCommand(CreatePlayerClothing::kShirts);
  ChooseSubcategory(page, kVestsLine);
  GraphicListBoxInfo* info = page.GetEntryInfo();
  ASSERT_GT(info->GetNumLines(), 0);
  for (int line = 0; line < info->GetNumLines(); ++line) {
    EXPECT_EQ(info->GetLineFlag(line), 0);
    EXPECT_EQ(info->GetLinePicture(line), CharacterItemsTabShell::kLinePicture);
  }
  EXPECT_EQ(info->NumThumbnails(), 0);
}

TEST_F(ItemTabsTest, ACareerGolfersListTakesThumbnailsAndAHiddenPageKeepsNone) {
  auto& page = Open<CreatePlayerClothing, CareerPlayer>(CREATORTAB_CLOTHING, CREATEPLAYER_EDIT_CAREER);
  page.ExecuteCommand(CreatePlayerClothing::kShirts);
  EXPECT_GT(page.GetEntryInfo()->NumThumbnails(), 0);
  // Leaving the tab empties the entry list along with its pictures. Randomizing the hidden page
  // must change the golfer without filling the list again.
  screen->SelectTab(CREATORTAB_VITALS);
  EXPECT_EQ(page.GetEntryInfo()->GetNumLines(), 0);
  page.Randomize();
  EXPECT_EQ(page.GetEntryInfo()->GetNumLines(), 0);
}

TEST_F(ItemTabsTest, RandomItems) {
  auto& page = Open<CreatePlayerClothing, CareerPlayer>(CREATORTAB_CLOTHING, CREATEPLAYER_EDIT_CAREER);
  SetRandomSeed(11);
  int off = 0;
  constexpr int kDraws = 600;
  for (int i = 0; i < kDraws; ++i) {
    page.RandomizeCategory(0);
    // Byte 650 gives the subcategory line just drawn, and the byte at that line is the entry line;
    // 0 is the none line, so the draw took the item off.
    if (Byte(page, 25 * 0 + Byte(page, 650)) == 0) ++off;
  }
  // Two draws in three should end with nothing on: 400 of 600, give or take 60.
  EXPECT_NEAR(off, kDraws * 2 / 3, kDraws / 10);

  // A random entry is one the golfer may wear: never a prize not won.
  const int index = SubcategoryOfLine(kPrizeCategory, kVestsLine);
  const int entries = GetNumberOfEntriesForCategoryAndSubcategoryIndex(kPrizeCategory, index);
  // The two prizes are the last two entries, so a permitted draw stays below entries - 2. They are
  // locked because this career golfer has won neither.
  for (int i = 0; i < 200; ++i) EXPECT_LT(page.PickRandomEntry(kPrizeCategory, kVestsLine), entries - 2);
}

TEST_F(ItemTabsTest, OffTakesOffTheItemOfTheSubcategoryRecordedBefore) {
  auto& page = Open<CreatePlayerClothing, CareerPlayer>(CREATORTAB_CLOTHING, CREATEPLAYER_EDIT_CAREER);
  SetRandomSeed(3);
  for (int i = 0; i < 100; ++i) {
    ChooseSubcategory(page, 1);
    Pick(page, 2);
    const int worn = SubcategoryOfLine(0, 1);
    ASSERT_EQ(Worn().count({0, worn}), 1u);
    page.RandomizeCategory(0);
    const int line = Byte(page, 650);
    if (Byte(page, 25 * 0 + line) != 0) continue;
    EXPECT_EQ(Worn().count({0, worn}), 0u);
    return;
  }
  FAIL() << "no draw took the item off";
}

TEST_F(ItemTabsTest, NothingWearableLeavesTheCategoryAsItWas) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
  const auto block = page.GetBlock();
  const auto worn = Worn();
  for (short category : {0, 1, 2, 7, 23}) page.RandomizeCategory(category);
  EXPECT_EQ(page.GetBlock(), block);
  EXPECT_EQ(Worn(), worn);
}

TEST_F(ItemTabsTest, AFirstEditPutsOnTheDefaultOutfitAndRecordsIt) {
  auto& page = Open<CreatePlayerClothing, CareerPlayer>(CREATORTAB_CLOTHING, CREATEPLAYER_NEW_CAREER);
  const auto worn = Worn();
  EXPECT_EQ(worn.at({7, 1}), 0);
  EXPECT_EQ(worn.at({23, 0}), 1);
  EXPECT_EQ(worn.at({1, 1}), 0);
  EXPECT_EQ(worn.at({2, 1}), 0);
  for (int category : {1, 2, 7, 23}) EXPECT_EQ(Byte(page, 650 + category), 0) << category;
  for (int category : {1, 2, 7}) EXPECT_EQ(Byte(page, 25 * category), 0) << category;
  EXPECT_EQ(Byte(page, 25 * 23), 2);
}

TEST_F(ItemTabsTest, AShippedGolferMayChangeOnlyTheShirt) {
  auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING, CREATEPLAYER_EDIT, true);
  // Other golfers start on category 0; with headwear disabled the page has to open on the shirts
  // instead.
  EXPECT_EQ(page.GetCategory(), 1);
  EXPECT_EQ(page.GetCategoryButton(CreatePlayerClothing::kShirts)->GetButtonState(), BUTTONSTATE_SELECTED);
  for (int command : {CreatePlayerClothing::kHeadwear, CreatePlayerClothing::kTrousers, CreatePlayerClothing::kShoes,
                      CreatePlayerClothing::kSocks})
    EXPECT_TRUE(page.GetCategoryButton(command)->IsDisabled()) << command;
  EXPECT_FALSE(page.GetCategoryButton(CreatePlayerClothing::kShirts)->IsDisabled());
}

TEST_F(ItemTabsTest, TheConfiguredGolferGetsTheKitCaption) {
  for (const char* kit : {"Pat", "pat", ""}) {
    SettingsInstall install(std::string("[Creator]\nKitGolfer=") + kit + "\n");
    // Set before the screen opens, so the page built next finds this settings file. Being declared
    // after install, it is also destroyed first, while the folder it names still exists.
    Support::ScopedEnv folder{Platform::kInstallDirVariable, install.Root().c_str()};
    auto& page = Open<CreatePlayerClothing>(CREATORTAB_CLOTHING);
    const bool matches = std::string(kit) == "Pat";  // the golfer's name, compared exactly
    CString expected;
    expected.LoadString(matches ? CreatePlayerClothing::kKitCaption : CreatePlayerClothing::kTrousers);
    CRadioButtonShell* third = page.GetCategoryButton(CreatePlayerClothing::kTrousers);
    EXPECT_EQ(std::string(third->GetLabel()->Text().GetString()), std::string(expected.GetString())) << kit;
    EXPECT_EQ(third->GetHelpTextId(), matches ? CreatePlayerClothing::kKitCaption : 20457) << kit;
    root.RemoveChild(screen);
  }
}

TEST_F(ItemTabsTest, TattooThumbnailNamesMakeUnsafeBytesSafe) {
  // The literal is split because a hex escape takes every hex digit that follows, and the e would
  // become part of it. The slash, quote and question mark turn into dashes, byte 0xAE is dropped,
  // and the number goes in brackets.
  EXPECT_EQ(Engine::TattooThumbnailName("a/b\"c?d\xAE"
                                        "e",
                                        7),
            "a-b-c-de(7).dds");
  EXPECT_EQ(Engine::ItemThumbnailName(1044), "1044.dds");
}

TEST_F(ItemTabsTest, AccessoryViewsFollowTheBodySlot) {
  struct Case {
    int slot;
    CreatePlayerAccessories::SlotView view;
  } cases[] = {{5, CreatePlayerAccessories::SlotView::kHandsBack},  {7, CreatePlayerAccessories::SlotView::kHandsBack},
               {6, CreatePlayerAccessories::SlotView::kHandsFront}, {8, CreatePlayerAccessories::SlotView::kHandsFront},
               {9, CreatePlayerAccessories::SlotView::kWholeBody},  {10, CreatePlayerAccessories::SlotView::kWholeBody},
               {11, CreatePlayerAccessories::SlotView::kHead},      {14, CreatePlayerAccessories::SlotView::kHead},
               {-1, CreatePlayerAccessories::SlotView::kWholeBody}};
  for (const Case& c : cases) EXPECT_EQ(CreatePlayerAccessories::ViewOfSlot(c.slot), c.view) << c.slot;

  auto& page = Open<CreatePlayerAccessories>(CREATORTAB_ACCESSORIES);
  ChooseSubcategory(page, 0);
  Click(page, 1);  // a left glove (slot 5)
  EXPECT_EQ(CharacterViewTabShell::GetViewState(), CharacterViewTabShell::kHands);
  Click(page, 0);  // the none line: no slot to look up
  EXPECT_EQ(CharacterViewTabShell::GetViewState(), CharacterViewTabShell::kWholeBody);
}

TEST_F(ItemTabsTest, GlassesFirstTakeOffTheClashingSportsGlasses) {
  auto& page = Open<CreatePlayerAccessories>(CREATORTAB_ACCESSORIES);
  page.ExecuteCommand(CreatePlayerAccessories::kEyewear);
  ASSERT_TRUE(UpdateCRaPStates(Golfer().GetBody(), 19, 2, 10.0f, true));
  ChooseSubcategory(page, 1);
  ASSERT_EQ(SubcategoryOfLine(19, 1), 2);
  Click(page, 1);
  EXPECT_EQ(Worn().at({19, 2}), 0);
}

TEST_F(ItemTabsTest, TattooPagesListTheirPositionsAndDesigns) {
  auto& page = Open<CreatePlayerTattoos>(CREATORTAB_TATTOOS);
  struct Case {
    int command;
    int base;
    int positions;
  } cases[] = {{CreatePlayerTattoos::kArms, 7, 2},
               {CreatePlayerTattoos::kLegs, 9, 2},
               {CreatePlayerTattoos::kHead, 3, 2},
               {CreatePlayerTattoos::kBody, 0, 3},
               {CreatePlayerTattoos::kHands, 5, 2}};
  for (const Case& c : cases) {
    page.ExecuteCommand(c.command);
    EXPECT_EQ(page.GetCategory(), Engine::kTattooCategory);
    EXPECT_EQ(page.GetPageBase(), c.base);
    EXPECT_EQ(page.GetSubcategoryList()->GetListInfo()->GetNumLines(), c.positions) << c.command;
  }

  page.ExecuteCommand(CreatePlayerTattoos::kBody);
  // Entries below kFirstDesign are not offered, so they are taken off the count, and the none line
  // adds one back.
  const int designs = GetNumberOfEntriesForCategoryAndSubcategoryIndex(17, 0) - CreatePlayerTattoos::kFirstDesign;
  ASSERT_GT(designs, 1);
  EXPECT_EQ(page.GetEntryInfo()->GetNumLines(), designs + 1);
  Click(page, 2);
  EXPECT_EQ(Worn().at({17, 0}), 7);
  EXPECT_EQ(Byte(page, 425), 2);
  Click(page, 0);
  EXPECT_EQ(Worn().count({17, 0}), 0u);
  EXPECT_EQ(Byte(page, 425), 0);

  // Every position of every page lists designs but the face (the head page's second position),
  // which has none and lists the none line alone.
  for (const Case& c : cases) {
    page.ExecuteCommand(c.command);
    for (int line = 0; line < c.positions; ++line) {
      page.GetSubcategoryList()->AnimatedList::SetSelection(line, true);
      page.ExecuteCommand(ITEMS_SUBCATEGORY_CHOSEN);
      const bool face = c.base + line == 4;
      EXPECT_EQ(page.GetEntryInfo()->GetNumLines() == 1, face) << "position " << c.base + line;
    }
  }
}

TEST_F(ItemTabsTest, RandomTattoos) {
  auto& page = Open<CreatePlayerTattoos>(CREATORTAB_TATTOOS);
  SetRandomSeed(5);
  std::array<int, 4> counts{};
  constexpr int kRuns = 1000;
  for (int run = 0; run < kRuns; ++run) {
    page.RandomizeTattoos(false);
    int tattoos = 0;
    for (const auto& [key, entry] : Worn()) tattoos += key.first == 17 ? 1 : 0;
    // The body is not cleared between runs by the test, so this bound also shows that each run
    // replaces the tattoos of the one before.
    ASSERT_LE(tattoos, 3);
    ++counts[static_cast<std::size_t>(tattoos)];
  }
  // Drawn positions may repeat and designs may be the none line, so counts only shift downwards.
  EXPECT_NEAR(counts[0], 600, 60 + 120);
  // Narrows the lower side of the wide tolerance above: together the two checks accept 551 to 780
  // runs without a tattoo.
  EXPECT_GT(counts[0], 550);

  // Its own button: five draws, every one recorded at the last position drawn.
  for (int run = 0; run < 50; ++run) {
    page.RandomizeTattoos(true);
    int tattoos = 0;
    // Counts recorded designs over the category's 25 bytes. Old draws left in the block would soon
    // push this past five over the 50 runs.
    for (int position = 0; position < 25; ++position) tattoos += Byte(page, 425 + position) != 0 ? 1 : 0;
    EXPECT_LE(tattoos, 5);
    EXPECT_LT(Byte(page, 667), GetNumberOfSubcategoryIndicesForCategory(17));
  }
}

TEST_F(ItemTabsTest, ABlockOfBadBytesLoadsWithoutChangingTheBody) {
  for (int tab : {CREATORTAB_CLOTHING, CREATORTAB_ACCESSORIES, CREATORTAB_TATTOOS}) {
    screen = OpenOn<CareerPlayer>(CREATEPLAYER_EDIT_CAREER);
    Tick(screen);
    auto& page = PageOf<CharacterItemsTabShell>(screen, tab);
    const auto worn = Worn();
    std::array<unsigned char, CharacterItemsTabShell::kBlockSize> bad;
    bad.fill(255);
    // A first argument of 0 loads the block and 1 saves it. Loading happens before the tab is
    // shown, so the page meets the bad bytes when it first fills its lists.
    page.SerializeBlock(0, bad.data());
    screen->SelectTab(tab);
    Tick(screen);
    page.FillSubcategoryList();
    EXPECT_EQ(Worn(), worn) << tab;
    EXPECT_EQ(page.GetEntryList()->GetSelection(0), -1) << tab;
    std::array<unsigned char, CharacterItemsTabShell::kBlockSize> saved{};
    page.SerializeBlock(1, saved.data());
    // Bytes that fit no line are ignored for display but kept as they are, so loading and saving
    // gives back the same block.
    EXPECT_EQ(saved, bad) << tab;

    // Any bytes: every category and subcategory of the page lists without touching the golfer.
    SetRandomSeed(static_cast<std::uint32_t>(tab));
    for (int round = 0; round < 4; ++round) {
      for (unsigned char& byte : bad) byte = static_cast<unsigned char>(random(256));
      page.SerializeBlock(0, bad.data());
      for (int command : {31820, 31821, 31822, 31823, 31824, 31826, 31827, 31829, 31831, 31832, 31842}) {
        // The commands cover all three pages, and a page has no button for those of the others.
        if (!page.GetCategoryButton(command)) continue;
        page.ExecuteCommand(command);
        const int lines = page.GetSubcategoryList()->GetListInfo()->GetNumLines();
        for (int line = 0; line < lines; ++line) ChooseSubcategory(page, line);
      }
    }
    EXPECT_EQ(Worn(), worn) << tab;
    root.RemoveChild(screen);
  }
}

}  // namespace
