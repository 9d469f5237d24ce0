// The Ability page of a computer golfer: the drive in yards or metres stored in inches, shares
// stored as fractions, the birdie and scoring figures kept in step, randomize, committing only a
// changed ability, and the creator's randomize-all leaving it alone.
#include <gtest/gtest.h>

#include <string>

#include "CreatorPagesFixture.h"
#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "creator/CreatePlayerAbility.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/TextInfo.h"

namespace {

// Opens the Ability page on a computer golfer with known values and types into its fields as a
// player would.
class AbilityTabTest : public CreatorTests::CreatorPagesTest {
 protected:
  // The unit setting outlives the test, so it is put back to yards even when a check fails midway.
  ~AbilityTabTest() override { SetMetric(false); }
  CreatePlayerAbility& Open() {
    // The golfer is filled before the page opens, because the page edits its own copy taken from
    // these values. 260 yards are stored as 260 * 36 = 9360 inches.
    screen = OpenOn<AIGolfer>(CREATEPLAYER_EDIT, false, [](AIGolfer& golfer) {
      AIValues& values = golfer.GetAIAbility()->values;
      values.values[AI_AVERAGE_DISTANCE] = 260.0f * 36.0f;
      values.values[AI_DRIVING_ACCURACY] = 0.5f;
      values.values[2] = 50.0f;
      values.values[AI_BIRDIES] = 50.0f;
      values.values[AI_SCORING] = 50.0f;
      values.values[AI_SHORT_GAME] = 0.5f;
      values.values[6] = 0.5f;
      values.values[7] = 0.5f;
    });
    screen->SelectTab(CREATORTAB_ABILITY);
    return PageOf<CreatePlayerAbility>(screen, CREATORTAB_ABILITY);
  }
  // Types the text into the field and ends editing.
  static void Enter(CreatePlayerAbility& page, int field, const char* text) {
    // Setting the text alone changes nothing in the editor; the field's command makes the page
    // read it. The field number is a row of kFields, which is not the same as the index into the
    // stored values.
    page.GetField(field)->GetTextInfo()->SetText(text);
    page.ExecuteCommand(AbilityFields::kFields[field].command);
  }
  static std::string Shown(CreatePlayerAbility& page, int field) {
    return page.GetField(field)->GetTextInfo()->Text().GetString();
  }
  // The cast to a reference throws if the golfer is of another kind, so a wrong setup fails the
  // test at once.
  static AIGolfer& Computer() { return dynamic_cast<AIGolfer&>(Golfer()); }

  CreatePlayerShell* screen = nullptr;
};

TEST_F(AbilityTabTest, TheDriveIsStoredInInchesFromYardsOrMetresAndShownAsTyped) {
  // 250 yards become 9000 inches and 250 metres 25000 / 2.54, about 9842.5. The unit is set before
  // opening, so the page is built with it, and the text must come back as 250 after both
  // conversions.
  for (bool metric : {false, true}) {
    SetMetric(metric);
    CreatePlayerAbility& page = Open();
    Enter(page, 0, "250");
    EXPECT_FLOAT_EQ(page.GetEditor().values[AI_AVERAGE_DISTANCE], metric ? 250.0f * 100.0f / 2.54f : 250.0f * 36.0f);
    EXPECT_EQ(Shown(page, 0), "250");
    root.RemoveChild(screen);
  }
}

TEST_F(AbilityTabTest, APercentageIsStoredAsAFraction) {
  CreatePlayerAbility& page = Open();
  Enter(page, 1, "65.00");
  EXPECT_FLOAT_EQ(page.GetEditor().values[AI_DRIVING_ACCURACY], 0.65f);
  EXPECT_EQ(Shown(page, 1), "65.00");
  Enter(page, 5, "abc");
  EXPECT_FLOAT_EQ(page.GetEditor().values[AI_SHORT_GAME], 0.0f) << "a non-numeric entry reads as 0";
}

// The two figures may lie at most 20 apart, and the one typed last wins. With 10 in field 6, field
// 7 drops from 90 to 30; with 95 in field 7, field 6 rises to 75.
TEST_F(AbilityTabTest, BirdiesAndScoringAdjustEachOther) {
  CreatePlayerAbility& page = Open();
  Enter(page, 7, "90");
  Enter(page, 6, "10");
  EXPECT_EQ(Shown(page, 6), "10.00");
  EXPECT_EQ(Shown(page, 7), "30.00");
  Enter(page, 7, "95");
  EXPECT_EQ(Shown(page, 6), "75.00");
}

TEST_F(AbilityTabTest, RandomizeChangesEveryValueAndTheDifficulty) {
  CreatePlayerAbility& page = Open();
  // Taken by value, so the comparison is not with the object being randomized.
  const AIAbilityCreator before = page.GetEditor();
  page.ExecuteCommand(CreatePlayerAbility::kRandomizeCommand);
  for (int field = 0; field < AbilityFields::kCount; ++field) {
    const int index = AbilityFields::kFields[field].index;
    EXPECT_NE(page.GetEditor().values[index], before.values[index]) << field;
    EXPECT_EQ(Shown(page, field), AbilityFields::Text(field, page.GetEditor()).GetString());
  }
  // The golfer's difficulty is updated by the command itself, without a commit.
  EXPECT_EQ(Golfer().GetDifficultyLevel(false), page.GetEditor().EstimateDifficulty());
}

TEST_F(AbilityTabTest, CommittingCopiesTheAbilityOnlyWhenItChanged) {
  CreatePlayerAbility& page = Open();
  // Changed behind the page's back: an unchanged edit does not overwrite it.
  Computer().GetAIAbility()->values.values[2] = 77.0f;
  // The editor still matches what it was opened with, so the 77 survives. The difficulty is
  // written all the same.
  page.CommitAbility();
  EXPECT_FLOAT_EQ(Computer().GetAIAbility()->values.values[2], 77.0f);
  EXPECT_EQ(Golfer().GetDifficultyLevel(false), page.GetEditor().EstimateDifficulty());
  Enter(page, 2, "33");
  // Toggles the learning flag, so the commit has to carry over the flag as well as the typed
  // value.
  page.ExecuteCommand(CreatePlayerAbility::kLearningCommand);
  page.CommitAbility();
  EXPECT_FLOAT_EQ(Computer().GetAIAbility()->values.values[2], 33.0f);
  EXPECT_EQ(Computer().GetAIAbility()->values.learning != 0, page.GetEditor().ComputerLearning());
}

TEST_F(AbilityTabTest, TheCreatorsOkCommitsTheEditedAbilityBeforeSavingTheGolfer) {
  CreatePlayerAbility& page = Open();
  Enter(page, 2, "33");
  // The creator's own button must commit the page first, or the golfer would be saved with the old
  // ability.
  ASSERT_TRUE(screen->OnNext());
  EXPECT_FLOAT_EQ(Computer().GetAIAbility()->values.values[2], 33.0f);
  EXPECT_EQ(Golfer().GetDifficultyLevel(false), page.GetEditor().EstimateDifficulty());
}

TEST_F(AbilityTabTest, TheCreatorsRandomizeAllChangesNothing) {
  CreatePlayerAbility& page = Open();
  // A known level that the estimate would overwrite if the page answered the broadcast.
  Golfer().SetDifficultyLevel(3);
  const AIAbilityCreator before = page.GetEditor();
  screen->BroadcastRandomize();
  // The tick gives a randomize that is put off until the next frame its chance to act before the
  // values are compared.
  Tick(screen);
  for (int index = 0; index < AIAbilityVal::kValues; ++index)
    EXPECT_EQ(page.GetEditor().values[index], before.values[index]) << index;
  EXPECT_EQ(Golfer().GetDifficultyLevel(false), 3);
}

}  // namespace
