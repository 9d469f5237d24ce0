// The quick body setup: the answers as percentages for the creator's pages, the dialog's fields in
// either unit system, its two pairs of boxes, and its OK that hands the main menu the creator.
#include <gtest/gtest.h>

#include "../menus/MenuFixture.h"
#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/SetupGolferShell.h"
#include "scene/frames/TextInfo.h"

namespace {

// Checks how the quick setup dialog turns typed age, height, weight and two either-or choices into
// the percentages the creator starts from. The first test calls the computation directly; the
// others go through the dialog, its fields and boxes, and finally the main menu. The answers live
// in static members of SetupGolferResult, so they outlive both dialog and test and have to be
// reset. Building a dialog also resets them, and OK fills them from the fields. The unit setting
// is shared too, and must be chosen before the dialog is built.
struct Expected {
  int height;
  int build;
  int age;
};

Expected Results() {
  return {SetupGolferResult::heightPercent, SetupGolferResult::buildPercent, SetupGolferResult::agePercent};
}

TEST(SetupGolferResultTest, AnswersBecomeClampedPercentagesOfTheirRanges) {
  struct Case {
    const char* what;
    int age, major, minor, weight;
    bool metric;
    Expected expected;
  } cases[] = {
      {"starting imperial texts", 30, 5, 10, 180, false, {52, 36, 26}},
      {"starting metric texts", 30, 1, 75, 80, true, {49, 36, 26}},
      {"six foot, 200 lb, 25", 25, 6, 0, 200, false, {57, 39, 19}},
      {"4 ft 0 in is the shortest", 25, 4, 0, 100, false, {0, 49, 19}},
      {"7 ft 6 in is the tallest", 25, 7, 6, 200, false, {100, 11, 19}},
      {"12 is the youngest", 12, 5, 10, 180, false, {52, 36, 0}},
      {"80 is the oldest", 80, 5, 10, 180, false, {52, 36, 100}},
      {"older than 80 stays 100", 120, 5, 10, 180, false, {52, 36, 100}},
      {"empty fields read as 0", 0, 0, 0, 0, false, {0, 0, 0}},
      {"no height gives build 0, not a division by zero", 30, 0, 0, 180, false, {0, 0, 26}},
      {"one inch and a heavy weight stays in range", 30, 0, 1, 999, false, {0, 100, 26}},
  };
  for (const Case& c : cases) {
    SetupGolferResult::Compute(c.age, c.major, c.minor, c.weight, c.metric, true, false);
    const Expected got = Results();
    EXPECT_EQ(got.height, c.expected.height) << c.what;
    EXPECT_EQ(got.build, c.expected.build) << c.what;
    EXPECT_EQ(got.age, c.expected.age) << c.what;
    // The percentage is clamped but the years are not: 120 gives 100 percent and still 120 years.
    EXPECT_EQ(SetupGolferResult::ageYears, c.age) << c.what << ": the typed age is kept";
  }
  SetupGolferResult::Reset();
}

class SetupGolferShellTest : public MenuTests::MenuTest {
 protected:
  // Runs after a failed test as well, so metric units or leftover answers cannot reach the next
  // one.
  ~SetupGolferShellTest() override {
    SetMetric(false);
    SetupGolferResult::Reset();
  }

  SetupGolferShell* OpenDialog() {
    auto* dialog = new SetupGolferShell(&root);
    root.AddChild(dialog);
    return dialog;
  }
  static std::string Text(const CEditTextShell* field) {
    CString text;
    field->GetTextInfo()->GetText(text);
    return text.GetString();
  }
};

TEST_F(SetupGolferShellTest, ConstructingTheDialogResetsEveryValueEvenUnconfirmed) {
  // Fills the shared result with values away from the defaults, so anything the constructor failed
  // to reset would show. The dialog below is never confirmed.
  SetupGolferResult::Compute(44, 6, 2, 250, false, false, true);
  SetupGolferShell dialog(&root);
  EXPECT_EQ(SetupGolferResult::heightPercent, 70);
  EXPECT_EQ(SetupGolferResult::buildPercent, 180);
  EXPECT_FALSE(SetupGolferResult::careerStart);
  EXPECT_TRUE(SetupGolferResult::isMale);
  EXPECT_EQ(SetupGolferResult::ageYears, 25);
  EXPECT_EQ(SetupGolferResult::agePercent, 25);
}

TEST_F(SetupGolferShellTest, TheFieldsStartInTheUserUnitsAndOkTurnsThemIntoTheResult) {
  struct Case {
    bool metric;
    const char* major;
    const char* minor;
    const char* weight;
    Expected expected;
  } cases[] = {{false, "5", "10", "180", {52, 36, 26}}, {true, "1", "75", "80", {49, 36, 26}}};
  for (const Case& c : cases) {
    // The starting texts are picked when the dialog is built, so the unit has to be set first. The
    // metric texts are round numbers and not exact conversions, which is why the height comes out
    // as 49 and not 52.
    SetMetric(c.metric);
    SetupGolferShell* dialog = OpenDialog();
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_EQ(Text(dialog->GetAgeField()), "30");
    EXPECT_EQ(Text(dialog->GetHeightMajorField()), c.major);
    EXPECT_EQ(Text(dialog->GetHeightMinorField()), c.minor);
    EXPECT_EQ(Text(dialog->GetWeightField()), c.weight);
    dialog->ExecuteCommand(SetupGolferShell::kOkCommand);
    EXPECT_TRUE(dialog->IsClosedForward()) << c.metric;
    EXPECT_EQ(dialog->GetExitCode(), SetupGolferShell::kAccepted);
    const Expected got = Results();
    EXPECT_EQ(got.height, c.expected.height) << c.metric;
    EXPECT_EQ(got.build, c.expected.build) << c.metric;
    EXPECT_EQ(got.age, c.expected.age) << c.metric;
    EXPECT_FALSE(SetupGolferResult::careerStart);
    EXPECT_TRUE(SetupGolferResult::isMale);
    root.RemoveChild(dialog);
  }
}

TEST_F(SetupGolferShellTest, EachPairKeepsOneBoxTickedAndOkReadsThem) {
  SetupGolferShell* dialog = OpenDialog();
  CheckBoxShell* pro = dialog->GetBox(31849);
  CheckBoxShell* amateur = dialog->GetBox(31850);
  CheckBoxShell* female = dialog->GetBox(29308);
  CheckBoxShell* male = dialog->GetBox(29309);
  ASSERT_TRUE(pro && amateur && female && male);
  EXPECT_TRUE(amateur->IsChecked());
  EXPECT_TRUE(male->IsChecked());
  // Ticking one box of a pair has to untick its partner. Both starting choices are reversed here,
  // so OK must report the opposite of the defaults for career and sex.
  pro->SetButtonState(BUTTONSTATE_SELECTED);
  female->SetButtonState(BUTTONSTATE_SELECTED);
  EXPECT_FALSE(amateur->IsChecked());
  EXPECT_FALSE(male->IsChecked());
  // An emptied age field must be read as 0 years without stopping OK from taking the other fields.
  dialog->GetAgeField()->SetText("");
  dialog->GetHeightMajorField()->SetText("6");
  dialog->GetHeightMinorField()->SetText("0");
  dialog->GetWeightField()->SetText("200");
  dialog->ExecuteCommand(SetupGolferShell::kOkCommand);
  EXPECT_TRUE(SetupGolferResult::careerStart);
  EXPECT_FALSE(SetupGolferResult::isMale);
  EXPECT_EQ(SetupGolferResult::ageYears, 0);
  EXPECT_EQ(SetupGolferResult::heightPercent, 57);
  EXPECT_EQ(SetupGolferResult::buildPercent, 39);
}

TEST_F(SetupGolferShellTest, TheMainMenuOpensTheCreatorForANewCareerGolferOnOk) {
  SetCurrentProfile("Pat");
  AddGolfer<CareerPlayer>("Pat");
  CMainMenuShell* menu = Open();
  menu->ExecuteCommand(CMainMenuShell::kNewGolfer);
  SetupGolferShell* dialog = nullptr;
  // The menu adds the dialog as one of its children, so it is found by type; the search stops at
  // the first match.
  for (int i = 0; i < menu->GetChildCount() && !dialog; ++i)
    dialog = dynamic_cast<SetupGolferShell*>(menu->GetChildAt(i));
  ASSERT_NE(dialog, nullptr);
  dialog->ExecuteCommand(SetupGolferShell::kOkCommand);
  // The menu's tick ends the closed dialog, whose exit code becomes the menu's next command.
  menu->Process();
  // FindCommand gives -1 when the command is not waiting. The test then runs the command itself to
  // see where the menu goes, so the wait and the reaction are checked separately.
  ASSERT_NE(menu->FindCommand(SetupGolferShell::kAccepted, true), -1);
  menu->ExecuteCommand(SetupGolferShell::kAccepted);
  EXPECT_TRUE(menu->IsClosedForward());
  EXPECT_EQ(menu->GetExitCode(), APPSHELL_CREATE_PLAYER_3);
}

}  // namespace
