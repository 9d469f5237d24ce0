/*
 * Drives the screen that edits a computer golfer's ability and compares what the screen holds with
 * what the golfer holds. The fixture puts a human and a golfer with known figures into the live
 * game, then hangs the editor under its parent shell. Input goes through Type: text is set in a
 * field and the field's command makes the editor read it. The tests then look at the field text,
 * the editor's own copy of the values, or the golfer. The golfer's ability changes at OK, while
 * his difficulty level already moves during editing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "../shell/ScreenFixture.h"
#include "Host/TextFormat.h"
#include "controls/EditTextShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/TextInfo.h"
#include "setup/AIAbilityScreen.h"
#include "setup/WhosPlayingShell.h"

namespace ScreenTests {
namespace {

// Distances are held in inches, so 250 yards is stored as 250 * 36 = 9000.
constexpr float kYard = 36.0f;

class AIAbilityScreenTest : public ScreenTest {
 protected:
  AIAbilityScreenTest() {
    LiveGame().GameType(PLAYGOLF_LOCAL);
    LiveGame().TypeOfPlay(TYPEOFPLAY(1));
    auto& selected = *static_cast<PlayerList*>(LiveGame().GetSelectedPlayers());
    selected.Adopt(std::make_unique<HumanPlayer>("Ann"));
    auto bot = std::make_unique<AIGolfer>("Bot");
    // Taken before the list gets the golfer; moving the unique_ptr does not move the object, so
    // the pointer stays good.
    golfer = bot.get();
    float* values = golfer->GetAIAbility()->values.values;
    values[AI_AVERAGE_DISTANCE] = 250.0f * kYard;
    values[AI_DRIVING_ACCURACY] = 0.5f;
    values[2] = 60.0f;
    values[AI_BIRDIES] = 40.0f;
    values[AI_SCORING] = 50.0f;
    values[AI_SHORT_GAME] = 0.5f;
    values[6] = 0.5f;
    values[7] = 0.5f;
    // Level 3 lies above the estimate for these figures, so a kept level can be told from one the
    // editor set.
    golfer->SetDifficultyLevel(3);
    // One counted hole makes it visible whether the statistics are forgotten.
    golfer->GetAIAbility()->CountHole(5, 4);
    selected.Adopt(std::move(bot));
    screen = new CWhosPlayingShell(&root);
    root.AddChild(screen);
    editor = new AIAbilityScreen(screen, selected[1]);
    screen->AddChild(editor);
  }
  ~AIAbilityScreenTest() override {
    root.RemoveAllChildren();
    // The units test switches the units, so yards are put back for the next test.
    SetMetric(false);
  }

  void Type(AIAbilityScreen::Field field, const char* text) {
    editor->GetField(field)->SetText(text);
    // The command runs directly, so the editor has read the text when Type returns, without a
    // tick.
    editor->ExecuteCommand(AIAbilityScreen::FieldCommand(field));
  }
  std::string Shown(AIAbilityScreen::Field field) const {
    return editor->GetField(field)->GetTextInfo()->Text().GetString();
  }

  AIGolfer* golfer = nullptr;
  CWhosPlayingShell* screen = nullptr;
  AIAbilityScreen* editor = nullptr;
};

TEST_F(AIAbilityScreenTest, TheFieldsShowTheAbilityInThePlayersUnits) {
  EXPECT_EQ(Shown(AIAbilityScreen::kDrive), "250");
  EXPECT_EQ(Shown(AIAbilityScreen::kAccuracy), "50.00");
  EXPECT_EQ(Shown(AIAbilityScreen::kFigure), "60.00");
  EXPECT_EQ(Shown(AIAbilityScreen::kScoring), "50.00");
  const struct {
    bool metric;
    float inches;
  } cases[] = {{true, 250.0f * 100.0f / 2.54f}, {false, 9000.0f}};
  // The same text means 250 m = 9842.52 inches in metric and 9000 inches in yards. The metric case
  // comes first, so yards are on again afterwards.
  for (const auto& c : cases) {
    SetMetric(c.metric);
    Type(AIAbilityScreen::kDrive, "250");
    EXPECT_NEAR(editor->GetEditor().values[AI_AVERAGE_DISTANCE], c.inches, 0.01f) << c.metric;
  }
  Type(AIAbilityScreen::kShortGame, "75");
  // Typed as a percentage, held as a fraction.
  EXPECT_FLOAT_EQ(editor->GetEditor().values[AI_SHORT_GAME], 0.75f);
  // Out of bounds is held in bounds and shown so; text that is no number reads 0.
  Type(AIAbilityScreen::kAccuracy, "250");
  EXPECT_EQ(Shown(AIAbilityScreen::kAccuracy), "100.00");
  Type(AIAbilityScreen::kFigure, "x");
  EXPECT_EQ(editor->GetEditor().values[2], 0.0f);
}

// The two figures may lie at most 20 apart here, and the one typed last wins. Scoring 90 pulls
// birdies from 40 up to 70; birdies 10 then pulls scoring from 90 down to 30.
TEST_F(AIAbilityScreenTest, ScoringAndBirdiesFollowEachOther) {
  Type(AIAbilityScreen::kScoring, "90");
  EXPECT_EQ(Shown(AIAbilityScreen::kBirdies), "70.00");
  Type(AIAbilityScreen::kBirdies, "10");
  EXPECT_EQ(Shown(AIAbilityScreen::kScoring), "30.00");
  EXPECT_EQ(Shown(AIAbilityScreen::kBirdies), "10.00");
}

TEST_F(AIAbilityScreenTest, OkWithoutChangeSetsOnlyTheLevel) {
  const AIValues before = golfer->GetAIAbility()->values;
  editor->ExecuteCommand(AIAbilityScreen::kOkCommand);
  EXPECT_TRUE(editor->IsClosedForward());
  EXPECT_EQ(golfer->GetDifficultyLevel(false), editor->GetEditor().EstimateDifficulty());
  EXPECT_LT(golfer->GetDifficultyLevel(false), 3);
  EXPECT_EQ(std::memcmp(before.values, golfer->GetAIAbility()->values.values, sizeof before.values), 0);
  EXPECT_EQ(golfer->GetAIAbility()->holesCounted, 1);
  // A second OK or a Cancel after it does nothing.
  golfer->SetDifficultyLevel(3);
  // The level was just raised to 3 by hand, so a second OK that still acted would lower it again.
  editor->ExecuteCommand(AIAbilityScreen::kOkCommand);
  EXPECT_FALSE(editor->OnCancel());
  EXPECT_EQ(golfer->GetDifficultyLevel(false), 3);
}

TEST_F(AIAbilityScreenTest, OkWithAChangeCopiesTheAbilityAndForgetsTheStatistics) {
  Type(AIAbilityScreen::kDrive, "300");
  editor->ExecuteCommand(AIAbilityScreen::kOkCommand);
  EXPECT_FLOAT_EQ(golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE], 300.0f * kYard);
  EXPECT_EQ(golfer->GetAIAbility()->holesCounted, 0);
}

TEST_F(AIAbilityScreenTest, CancelKeepsTheAbilityAndTheLevelTheGolferHad) {
  Type(AIAbilityScreen::kDrive, "180");
  Type(AIAbilityScreen::kAccuracy, "0");
  // The level follows the edits before OK, so Cancel has to bring the old one back.
  EXPECT_LT(golfer->GetDifficultyLevel(false), 3);
  EXPECT_TRUE(editor->OnCancel());
  EXPECT_EQ(golfer->GetDifficultyLevel(false), 3);
  EXPECT_FLOAT_EQ(golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE], 250.0f * kYard);
  EXPECT_FALSE(editor->OnCancel());
  EXPECT_FALSE(editor->OnNext());
}

TEST_F(AIAbilityScreenTest, RandomizeAndLearningChangeTheEditorOnly) {
  editor->ExecuteCommand(AIAbilityScreen::kRandomizeCommand);
  const AIAbilityCreator& values = editor->GetEditor();
  // The outcome is random, so only relations between field, level and values are checked.
  EXPECT_EQ(Shown(AIAbilityScreen::kScoring), Platform::FillPlaceholders("%.2f", {values.values[AI_SCORING]}));
  EXPECT_EQ(golfer->GetDifficultyLevel(false), values.EstimateDifficulty());
  EXPECT_LE(std::abs(values.values[AI_SCORING] - values.values[AI_BIRDIES]), AIAbilityCreator::kFigureGap);
  const bool learning = values.ComputerLearning();
  editor->ExecuteCommand(AIAbilityScreen::kLearningCommand);
  EXPECT_NE(values.ComputerLearning(), learning);
  EXPECT_FLOAT_EQ(golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE], 250.0f * kYard);
}

}  // namespace
}  // namespace ScreenTests
