// The golfer appearance catalogue: its description read line by line (a bad line named by its
// number and skipped), the shipped catalogue whole, the catalogue calls in and out of range, a
// body's features and items (a value outside the catalogue changes nothing), the description
// texts, the triggered feature animation and the look the figure takes from them.
#include <gtest/gtest.h>

#include "Engine/Appearance.h"
#include "Engine/KernelState.h"
#include "Mfc/CString.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

// Catalogue text that the fixture's tests read, one record per line. A `sub` line opens the next
// index of its category, counted from 0, so Pro shirts is 1/0 and Sweaters 1/1. An `item` line
// gives category, sub index, asset, sponsor, slot, part, colour and name. A `feature` line carries
// its default (0.5 for 1000), then the quantity it shapes and that quantity's values at 0 and at
// 1. Tests quote these numbers directly, so a changed line changes their expected results.
constexpr const char* kSmall =
    "# a small catalogue\n"
    "category 1\n"
    "sub 1 Pro shirts\n"
    "item 1 0 1201 3 2 shirt 2050A0 Blue polo\n"
    "item 1 0 1202 12 2 shirt C02020 Red polo\n"
    "sub 1 Sweaters\n"
    "item 1 1 1210 12 2 - - Grey sweater\n"
    "feature 1000 0 0 0.5 height 0.9 1.1 Height\n"
    "state 1000 SHORT\n"
    "state 1000 AVERAGE\n"
    "state 1000 TALL\n"
    "feature 1028 4 1 0 - 1 1 Hair style\n"
    "state 1028 CROPPED\n"
    "state 1028 PARTED\n"
    "state 1028 CURLY\n"
    "state 1028 LONG\n"
    "anim 1028 HairTouch\n"
    "feature 1001 0 0 0.5 width 0.8 1.2 Build\n"
    "feature 1010 0 0 0.5 skin 1.2 0.6 Skin tone\n";

// Boots a kernel and puts kSmall in place of its catalogue, because the calls under test take no
// catalogue argument and find it through the kernel. The body stands apart from any player, so a
// test hands it to the calls itself.
class AppearanceTest : public ::testing::Test {
 protected:
  AppearanceTest() {
    // Points into the booted kernel, so it holds only as long as booted does; booted is a member
    // and is therefore built before this body runs.
    state = Engine::StateOf(&booted.kernel);
    state->appearance.emplace();
    Engine::ReadAppearanceCatalogue(kSmall, *state->appearance);
  }
  Support::BootedKernel booted;
  Engine::KernelState* state = nullptr;
  Golfer body;
};

TEST(AppearanceReadTest, ABadLineIsNamedByItsNumberAndSkipped) {
  Engine::AppearanceCatalogue catalogue;
  Engine::ReadAppearanceCatalogue(
      "category 1\n"
      "sub 1 Shirts\n"
      "item 1 0 5 12 2 shirt 112233 Good\n"
      "item 1 4 5 12 2 shirt 112233 No such sub\n"  // 4
      "feature 999 0 0 0.5 - 1 1 Too low\n"         // 5
      "bogus line\n"                                // 6
      "item 1 0 5 12 2 sleeve 112233 Bad part\n"    // 7
      "\r\n"
      "feature 1000 0 0 0.5 - 1 1 Height\r\n"
      "feature 1000 0 0 0.5 - 1 1 Again\n"          // 10
      "state 1001 NO FEATURE\n"                     // 11
      "item 1 0 5 12 2 shirt 1122GG Bad colour\n",  // 12
      catalogue);
  std::vector<int> lines;
  for (const Tables::Problem& problem : catalogue.problems) {
    lines.push_back(problem.line);
    EXPECT_FALSE(problem.message.empty());
  }
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 10, 11, 12}));
  ASSERT_NE(catalogue.Entry(1, 0, 0), nullptr);
  EXPECT_EQ(catalogue.Entry(1, 0, 0)->name, "Good");
  EXPECT_EQ(catalogue.Entry(1, 0, 1), nullptr);
  ASSERT_NE(catalogue.Feature(1000), nullptr);
  EXPECT_EQ(catalogue.Feature(1000)->name, "Height");
}

// Reads the data file from the source tree, so an edit to it that breaks a line or drops one of
// the features 1000 to 1134 fails here.
TEST(AppearanceReadTest, TheShippedCatalogueReadsWholeWithEveryFeature) {
  Engine::AppearanceCatalogue catalogue;
  Engine::ReadAppearanceCatalogue(Support::ReadTextFile(QUILLON_SOURCE_DIR "/Data/Golfers/Appearance.txt"), catalogue);
  // Reports each problem with its line and message, where a bare count would not tell which line
  // to mend.
  for (const Tables::Problem& problem : catalogue.problems) ADD_FAILURE() << problem.line << ": " << problem.message;
  for (int feature = 1000; feature <= 1134; ++feature) EXPECT_NE(catalogue.Feature(feature), nullptr) << feature;
  // What the pages rely on: the default clothes, the shirts' list, the glove slot and the ball.
  for (auto [category, sub, entry] : {std::array{7, 1, 0}, {23, 0, 1}, {1, 1, 0}, {2, 1, 0}, {19, 2, 10}, {12, 6, 0}})
    EXPECT_NE(catalogue.Entry(category, sub, entry), nullptr) << category << " " << sub << " " << entry;
  EXPECT_GT(catalogue.Subcategory(12, 8)->entries.size(), 1u);
}

TEST_F(AppearanceTest, TheCatalogueCallsAnswerInRangeAndZeroMinusOneOrEmptyOutside) {
  EXPECT_EQ(GetNumberOfSubcategoryIndicesForCategory(1), 2);
  EXPECT_STREQ(GetSubCatName(1, 1), "Sweaters");
  EXPECT_EQ(GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0), 2);
  EXPECT_STREQ(GetSubCatElementName(1, 0, 1), "Red polo");
  EXPECT_EQ(FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 0, 0), 1201);
  EXPECT_EQ(FE_CrAP_GetPartSponsor(1, 0, 0), 3);
  EXPECT_EQ(GetSlotFromCatSubCatIndexEntryNum(1, 1, 0), 2);
  EXPECT_EQ(GetNumCatStates(1028), 4);
  EXPECT_TRUE(IsSlowSlider(1028, 0));
  EXPECT_FALSE(IsSlowSlider(1000, 0));
  // One row for each way to miss: a category without items, a sub index past the end and below
  // zero, an entry past the end and below zero, and a negative category.
  struct Outside {
    int category, sub, entry;
  } outside[] = {{2, 0, 0}, {1, 2, 0}, {1, -1, 0}, {1, 0, 2}, {1, 0, -1}, {-5, 0, 0}};
  for (const Outside& o : outside) {
    // Checks the count against the row itself. For {1, 0, 2} the count 2 is not above 2; for {1,
    // 0, -1} it is above -1, so the second half has to turn the row down.
    EXPECT_EQ(GetNumberOfEntriesForCategoryAndSubcategoryIndex(o.category, o.sub) > o.entry && o.entry >= 0, false)
        << o.category << " " << o.sub << " " << o.entry;
    EXPECT_STREQ(GetSubCatElementName(o.category, o.sub, o.entry), "");
    EXPECT_EQ(FE_CrAP_GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(o.category, o.sub, o.entry), -1);
    EXPECT_EQ(FE_CrAP_GetPartSponsor(o.category, o.sub, o.entry), -1);
    EXPECT_EQ(GetSlotFromCatSubCatIndexEntryNum(o.category, o.sub, o.entry), -1);
  }
  EXPECT_EQ(GetNumberOfSubcategoryIndicesForCategory(2), 0);
  EXPECT_STREQ(GetSubCatName(1, 2), "");
  EXPECT_EQ(GetNumCatStates(1133), 0);
  EXPECT_FALSE(IsSlowSlider(1133, 0));
}

// The same call sets features and items: from 1000 up the number is a feature with a value from 0
// to 1, while a lower one is a category whose value is the entry number. One of each is set first,
// so that a refused call has something to spoil.
TEST_F(AppearanceTest, AValueOutsideTheCatalogueIsRefusedAndChangesNothing) {
  ASSERT_TRUE(UpdateCRaPStates(&body, 1000, 0, 0.25f, true));
  ASSERT_TRUE(UpdateCRaPStates(&body, 1, 0, 1.0f, true));
  // NAN needs its own row because it compares false with both ends of a range. For items, 2.0 is
  // one past the last entry, 0.5 is no whole entry number, and sub 5 and category 3 do not exist.
  struct Refused {
    int feature;
    unsigned long sub;
    float value;
  } refused[] = {{1000, 0, 1.5f}, {1000, 0, -0.1f}, {1000, 0, NAN}, {1133, 0, 0.5f}, {1, 0, 2.0f},
                 {1, 0, 0.5f},    {1, 5, 0.0f},     {3, 0, 0.0f},   {1, 0, -1.0f}};
  for (const Refused& r : refused) {
    EXPECT_FALSE(UpdateCRaPStates(&body, r.feature, r.sub, r.value, true)) << r.feature << " " << r.value;
    EXPECT_FLOAT_EQ(body.GetFeature(1000, -1.0f), 0.25f);
    EXPECT_EQ(body.GetWornEntry(1, 0), 1);
    // The sizes catch a refused value stored under some other feature or category, which the two
    // lookups above would miss.
    EXPECT_EQ(body.GetFeatures().size(), 1u);
    EXPECT_EQ(body.GetWorn().size(), 1u);
  }
  EXPECT_FALSE(UpdateCRaPStates(nullptr, 1000, 0, 0.5f, true));
  // Off takes the item of that subcategory off.
  EXPECT_TRUE(UpdateCRaPStates(&body, 1, 0, 1.0f, false));
  EXPECT_EQ(body.GetWornEntry(1, 0), -1);
}

TEST_F(AppearanceTest, SteppedFeaturesKeepTheirNearestStateAndDescriptionsFollowTheValue) {
  // The four states of 1028 lie at 0, 1/3, 2/3 and 1, so 0.3 is kept as 1/3 and 0.9 as 1. Feature
  // 1000 has state texts too but is not stepped: 0.1 stays 0.1 and only its text is SHORT.
  struct Case {
    int feature;
    float value;
    float kept;
    const char* text;
  } cases[] = {{1028, 0.0f, 0.0f, "CROPPED"}, {1028, 0.3f, 1.0f / 3.0f, "PARTED"}, {1028, 0.9f, 1.0f, "LONG"},
               {1000, 0.1f, 0.1f, "SHORT"},   {1000, 0.5f, 0.5f, "AVERAGE"},       {1000, 1.0f, 1.0f, "TALL"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(UpdateCRaPStates(&body, c.feature, 0, c.value, true));
    EXPECT_FLOAT_EQ(body.GetFeature(c.feature, -1.0f), c.kept) << c.feature << " " << c.value;
    // Starts from a text no state has, so a call that returns true without writing is caught.
    CString text = "old";
    EXPECT_TRUE(GetCRaPStateDesc(text, &body, c.feature, 0, c.value));
    EXPECT_STREQ(text, c.text) << c.feature << " " << c.value;
  }
  CString text = "old";
  EXPECT_TRUE(GetCRaPStateDesc(text, &body, 1, 0, 1.0f));
  EXPECT_STREQ(text, "Red polo");
  // The text still holds "Red polo" here, so the empty string below shows that a failed call
  // clears it.
  EXPECT_FALSE(GetCRaPStateDesc(text, &body, 1133, 0, 0.5f));
  EXPECT_STREQ(text, "");
}

// Follows the lookup through its fallbacks: the golfer's own value, then the catalogue's default
// for a feature the body has not set, then 0 for a feature the catalogue lacks. Each PlayerCommand
// here is a new object, yet all reach the same golfer, so the addressed golfer is not kept in the
// command.
TEST_F(AppearanceTest, TheReverseLookupReadsTheAddressedGolfersBodyOrTheDefault) {
  EXPECT_FLOAT_EQ(ReverseLookupCRaPStates(1000, 0), 0.5f) << "no golfer: the default";
  ASSERT_TRUE(PlayerCommand().CreatePlayerInKernel(HumanPlayer::kPlayerType, false));
  CPlayer* player = PlayerCommand().GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->IsMale());
  EXPECT_FALSE(PlayerCommand().CreatePlayerInKernel(250, true));
  EXPECT_EQ(PlayerCommand().GetPlayer(), player) << "a refused kind changes nothing";
  ASSERT_TRUE(UpdateCRaPStates(player->GetBody(), 1000, 0, 0.75f, true));
  EXPECT_FLOAT_EQ(ReverseLookupCRaPStates(1000, 0), 0.75f);
  EXPECT_FLOAT_EQ(ReverseLookupCRaPStates(1001, 0), 0.5f);
  EXPECT_FLOAT_EQ(ReverseLookupCRaPStates(1133, 0), 0.0f);
}

TEST_F(AppearanceTest, TheCreatedGolferTakesItsNameHandAndSex) {
  PlayerCommand command;
  // No golfer exists yet: the call must do no harm, and the questions below answer false.
  command.SetName("Nobody");
  EXPECT_FALSE(command.IsGenderMale());
  EXPECT_FALSE(command.IsCareerPlayer());
  ASSERT_TRUE(command.CreatePlayerInKernel(CareerPlayer::kPlayerType, true));
  EXPECT_TRUE(command.IsGenderMale());
  EXPECT_TRUE(command.IsCareerPlayer());
  command.SetName("Robin Ash");
  EXPECT_STREQ(command.GetName(), "Robin Ash");
  // Sets the hand and then clears it, so a setter that can only switch it on fails.
  for (bool lefty : {true, false}) {
    command.SetLeftHanded(lefty);
    EXPECT_EQ(command.IsLeftHanded(), lefty);
  }
  EXPECT_TRUE(command.IsGenderMale()) << "the hand leaves the sex";
  // A round that fixes no way of swinging (a career round) leaves the golfer's own.
  EXPECT_EQ(command.GetPlayer()->GetControlMethod(false), 512u) << "the mouse stroke";
}

TEST_F(AppearanceTest, AFeatureChangeTriggersItsAnimationUnderOneStableNameUntilReset) {
  EXPECT_EQ(FE_GetCurrentAnimName(), nullptr);
  ASSERT_TRUE(UpdateCRaPStates(&body, 1028, 0, 1.0f, true));
  // Kept to compare addresses later: EXPECT_EQ on two char pointers compares the pointers,
  // EXPECT_STREQ the text. A caller may thus tell the animation by its pointer, even after a
  // reset.
  const char* first = FE_GetCurrentAnimName();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "HairTouch");
  FE_vResetLastTriggeredCrAPAnim();
  EXPECT_EQ(FE_GetCurrentAnimName(), nullptr);
  // The hair is already at 1.0, so setting it again is accepted but triggers nothing.
  ASSERT_TRUE(UpdateCRaPStates(&body, 1028, 0, 1.0f, true));
  EXPECT_EQ(FE_GetCurrentAnimName(), nullptr) << "no change, no animation";
  ASSERT_TRUE(UpdateCRaPStates(&body, 1028, 0, 0.0f, true));
  EXPECT_EQ(FE_GetCurrentAnimName(), first);
  ASSERT_TRUE(UpdateCRaPStates(&body, 1000, 0, 0.1f, true));
  EXPECT_EQ(FE_GetCurrentAnimName(), first) << "a feature without an animation leaves it";
}

TEST_F(AppearanceTest, TheFigureTakesItsColoursFromTheItemsAndItsShapeFromTheFeatures) {
  // Three different starting colours, so that a colour written to the wrong part shows. The first
  // DressFigure has a bare body and must leave the shirt and the height as they are.
  std::uint32_t colors[Engine::kPartCount] = {0xFF808080u, 0xFF404040u, 0xFF000001u};
  float height = 1.0f, width = 1.0f;
  Engine::DressFigure(*state->appearance, body, colors, height, width);
  EXPECT_EQ(colors[Engine::kPartShirt], 0xFF000001u);
  EXPECT_FLOAT_EQ(height, 1.0f);
  ASSERT_TRUE(UpdateCRaPStates(&body, 1, 0, 0.0f, true));
  ASSERT_TRUE(UpdateCRaPStates(&body, 1000, 0, 1.0f, true));
  ASSERT_TRUE(UpdateCRaPStates(&body, 1001, 0, 0.0f, true));
  ASSERT_TRUE(UpdateCRaPStates(&body, 1010, 0, 1.0f, true));
  Engine::DressFigure(*state->appearance, body, colors, height, width);
  EXPECT_EQ(colors[Engine::kPartShirt], 0xFF2050A0u);
  EXPECT_FLOAT_EQ(height, 1.1f);
  EXPECT_FLOAT_EQ(width, 0.8f);
  // Feature 1010 runs from 1.2 down to 0.6, so at 1 each channel becomes 0x80 * 0.6 = 76.8, cut to
  // 76 or 0x4C, with alpha untouched. The colours are changed in place, so this also shows that
  // the first call left the skin alone: a skin already darkened would come out lower.
  EXPECT_EQ(colors[Engine::kPartSkin], 0xFF4C4C4Cu);
}

TEST(AppearanceKernelTest, WithoutItsFileTheKernelHasAnEmptyCatalogueAndSaysWhy) {
  Support::BootedKernel booted;
  EXPECT_EQ(GetNumCatStates(1000), 0);
  const Engine::AppearanceCatalogue& catalogue = Engine::KernelAppearance();
  EXPECT_TRUE(catalogue.features.empty());
  ASSERT_EQ(catalogue.problems.size(), 1u);
  EXPECT_EQ(catalogue.problems[0].line, 0);
}

}  // namespace

namespace {

TEST_F(AppearanceTest, SponsorItemsCountWhatCarriesTheCareerGolfersOwnSponsor) {
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  auto career = std::make_unique<CareerPlayer>("Pat");
  // Taken before the move below, which leaves career empty; from then on the list holds the
  // golfer.
  CareerPlayer* pat = career.get();
  pat->Pairing(0);
  static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(career));
  CGameCommand().Create(0);
  PlayerCommand golfer;
  ASSERT_TRUE(golfer.SelectGolfer(pat));
  EXPECT_EQ(golfer.NumSponsorItemsUsed(), 0);  // no body yet
  // The golfer refers to the fixture's body and does not copy it, so the Wear calls that follow
  // count at once.
  pat->SetBody(&body);
  body.Wear(1, 0, 0);  // sponsor 3
  body.Wear(1, 1, 0);  // no sponsor
  // The blue polo carries 3 and counts for sponsor 3. The sweater carries 12, yet a golfer with 12
  // gets 0, because 12 means no sponsor; nothing worn carries 5.
  const struct {
    short sponsor;
    int used;
  } rows[] = {{3, 1}, {12, 0}, {5, 0}};
  for (const auto& row : rows) {
    pat->Sponsor(row.sponsor);
    EXPECT_EQ(golfer.NumSponsorItemsUsed(), row.used) << row.sponsor;
  }
  // One subcategory holds one item, so this replaces the blue polo and the count for sponsor 3
  // falls from 1 to 0.
  body.Wear(1, 0, 1);  // the red polo, of no sponsor, in the shirt's place
  pat->Sponsor(3);
  EXPECT_EQ(golfer.NumSponsorItemsUsed(), 0);
  // Detaches the fixture's body before the list is flushed, so the golfer no longer points to it.
  pat->SetBody(nullptr);
  EXPECT_FALSE(golfer.SelectGolfer(nullptr));
  settings.FlushSelectedPlayers();
}

// The value is true before anything sets it, and the test leaves it true again.
TEST_F(AppearanceTest, TheItemDatabaseKeepsTheSexItWasGiven) {
  EXPECT_TRUE(GetCrAPDBGender());
  SetCrAPDBGender(false);
  EXPECT_FALSE(GetCrAPDBGender());
  SetCrAPDBGender(true);
  EXPECT_TRUE(GetCrAPDBGender());
}

}  // namespace
