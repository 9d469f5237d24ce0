// The Ruvuz 18 screen in the booted program, opened from the main menu's entry for a career
// golfer who owns Gorsebeck Heath's LarchProof version but has no Ruvuz 18 course yet: the
// golfer makes the course, picks hole 3 of the heath into slot 1 and finds it on the holes page;
// the challenges page offers the shipped challenges.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/CreateD18CourseShell.h"
#include "designer/PickD18HoleShell.h"
#include "designer/Ruvuz18Shell.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessageBox.h"

namespace {

using Support::ClickOn;

class Ruvuz18BootTest : public Support::BootedRoundTest {
 protected:
  // Passes of the program's own main loop: the next waiting message, else a tick of the root.
  template <class Done>
  bool RunUntil(Done done, int passes = 600) {
    return Support::TickMainLoopUntil(program->Root(), done, passes);
  }
  // The line of a course drop-down holding that course, chosen as a click on it would.
  static bool Choose(BuyLarchProofShell* popUp, const GUID& course) {
    ComboBoxShell* combo = popUp->GetCourseCombo();
    for (int line = 0; line < combo->GetNumLines(); ++line) {
      const CourseInfoC* info = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(combo->GetItemData(line));
      if (info && info->GetGuid() == course) {
        combo->SetSelection(line, true);
        popUp->PostCommand(BuyLarchProofShell::kCourseCommand);
        return true;
      }
    }
    return false;
  }
  // The one Ruvuz 18 screen once nothing modal stands over it.
  Ruvuz18Shell* Screen() {
    auto found = Support::ChildrenOf<Ruvuz18Shell>(program->Root());
    return found.size() == 1 && !CMessageBox::GetCurrent() ? found.front() : nullptr;
  }
  static std::string TextOf(const AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

  std::unique_ptr<Support::BootedProgram> program = std::make_unique<Support::BootedProgram>("/NOINTRO");
  // Gone before the program.
  std::unique_ptr<Support::BoxAnswers> answers = std::make_unique<Support::BoxAnswers>(20);
};

TEST_F(Ruvuz18BootTest, AGolferWithoutACourseMakesOnePicksAHoleIntoSlotOneAndSeesIt) {
  ASSERT_TRUE(program->started);
  CAppShell& root = program->Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  ASSERT_NE(guest, nullptr);
  const GUID heath = CGUIDUtils::GUIDFromString(Support::kGorsebeck);
  ASSERT_TRUE(guest->BuyLPCourse(heath));
  ASSERT_TRUE(guest->GetD18Guid() == GUID{});

  // The main menu's entry; the big box says there is no course yet and the creation pop-up opens.
  answers->Queue(IDOK);
  root.ClearCommands();
  root.PostCommand(APPSHELL_RUVUZ18_RESET);
  ASSERT_TRUE(RunUntil([&] {
    Ruvuz18Shell* screen = Screen();
    return screen && !Support::ChildrenOf<CreateD18CourseShell>(*screen).empty();
  }));
  Ruvuz18Shell* screen = Screen();
  EXPECT_EQ(answers->Seen().size(), 1u);
  CreateD18CourseShell* create = Support::ChildrenOf<CreateD18CourseShell>(*screen).front();
  ASSERT_TRUE(Choose(create, heath));
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*create->GetNameEdit()->GetRect()) + "type Guest Eighteen\n" +
                                          ClickOn(*create->GetOkButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] {
    return Support::ChildrenOf<CreateD18CourseShell>(*screen).empty() && !(guest->GetD18Guid() == GUID{}) &&
           TextOf(screen->GetHolesTab()->GetCourseNameText()) == "Course: Guest Eighteen";
  }));
  EXPECT_TRUE(screen->GetHolesTab()->IsShown());
  const GUID ruvuz = guest->GetD18Guid();
  EXPECT_TRUE(CourseCommand().PhysicalCourseGuid(1) == heath);

  // Slot 1 (the selected line) takes hole 3 of the heath.
  ASSERT_EQ(screen->GetHolesTab()->GetHoleList()->GetSelection(0), 0);
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*screen->GetHolesTab()->GetPickButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return !Support::ChildrenOf<PickD18HoleShell>(*screen->GetHolesTab()).empty(); }));
  PickD18HoleShell* picker = Support::ChildrenOf<PickD18HoleShell>(*screen->GetHolesTab()).front();
  ASSERT_TRUE(RunUntil([&] { return !TextOf(picker->GetParText()).empty(); }));
  EXPECT_EQ(picker->GetSlot(), 1);
  ASSERT_TRUE(Choose(picker, heath));
  picker->GetHoleCombo()->SetSelection(2, true);
  picker->PostCommand(PickD18HoleShell::kHoleCommand);
  ASSERT_TRUE(RunUntil([&] { return TextOf(picker->GetParText()) == "Par: 5"; }));
  const std::string yardage = TextOf(picker->GetYardageText());
  ASSERT_EQ(yardage.rfind("Yardage: ", 0), 0u);
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*picker->GetOkButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] {
    return Support::ChildrenOf<PickD18HoleShell>(*screen->GetHolesTab()).empty() &&
           screen->GetHolesTab()->GetHoleList()->GetListInfo()->GetLine(0).Find("hole 3") >= 0;
  }));
  // The ini file the course maker wrote and the loaded course agree on the hole's length.
  EXPECT_EQ(std::string(screen->GetHolesTab()->GetHoleList()->GetListInfo()->GetLine(0).GetString()),
            "1. Gorsebeck Heath, hole 3, Par 5, " + yardage.substr(9) + " yds");
  EXPECT_EQ(CourseCommand().PhysicalHoleNum(1), 3);
  EXPECT_EQ(answers->Seen().size(), 1u);

  // Every golfer has the shipped challenges; the first opens at a prestige of 20.
  const int prestige = CourseCommand().CalculatePrestigeRating();
  ChallengesTab* challenges = screen->GetChallengesTab();
  EXPECT_EQ(challenges->GetNextScenario() == 0, prestige >= 20);
  EXPECT_EQ(TextOf(challenges->GetDescriptionText()),
            prestige >= 20
                ? "Show your new course to two amateurs: the lowest score over all eighteen holes wins."
                : "Raise your course's prestige by " + std::to_string(20 - prestige) + " to play the next challenge.");

  EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(ruvuz), 1);
}

}  // namespace
