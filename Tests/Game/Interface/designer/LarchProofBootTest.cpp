// The LarchProof courses in the booted program, driven by clicks and typing: the default
// profile's career golfer buys Gorsebeck Heath's LarchProof version, makes "Heath Two" from it,
// opens it in the course designer and, back from the designer, finds it listed and selected.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "designer/CreateLPCourseShell.h"
#include "designer/LarchProofShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "shell/MessageBox.h"
#include "shell/PleaseWaitShell.h"

namespace {

using Support::ClickOn;

class LarchProofBootTest : public Support::BootedRoundTest {
 protected:
  // Passes of the program's own main loop: the next waiting message, else a tick of the root.
  template <class Done>
  bool RunUntil(Done done, int passes = 600) {
    return Support::TickMainLoopUntil(program->Root(), done, passes);
  }
  static std::string ClickAt(int x, int y) {
    return "mouse click left " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  template <class Shell>
  Shell* Only() {
    return Support::OnlyChild<Shell>(program->Root());
  }
  // The one LarchProof screen once it is up and nothing modal stands over it.
  LarchProofShell* Screen() {
    LarchProofShell* screen = Only<LarchProofShell>();
    return screen && screen->GetCourseList() && !CMessageBox::GetCurrent() ? screen : nullptr;
  }

  std::unique_ptr<Support::BootedProgram> program = std::make_unique<Support::BootedProgram>("/NOINTRO");
  // Gone before the program.
  std::unique_ptr<Support::BoxAnswers> answers = std::make_unique<Support::BoxAnswers>(20);
};

TEST_F(LarchProofBootTest, BuyCreateOpenInTheDesignerAndFindTheCourseListedOnReturn) {
  ASSERT_TRUE(program->started);
  CAppShell& root = program->Root();
  auto* guest = Support::SelectOnlyCareerGuest();
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  ASSERT_NE(guest, nullptr);
  guest->AddLegendCoins(1000);
  const GUID heath = CGUIDUtils::GUIDFromString(Support::kGorsebeck);

  // The screen, with its introduction answered once.
  answers->Queue(IDOK);
  root.ClearCommands();
  root.PostCommand(APPSHELL_LARCHPROOF);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && guest->SawLarchProofIntro(); }));
  LarchProofShell* screen = Screen();
  EXPECT_EQ(screen->GetCourseList()->GetNumLines(), 0);

  // Create: Gorsebeck Heath chosen in the drop-down, bought, and named.
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*screen->GetCreateButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return !Support::ChildrenOf<CreateLPCourseShell>(*screen).empty(); }));
  CreateLPCourseShell* popUp = Support::ChildrenOf<CreateLPCourseShell>(*screen).front();
  ComboBoxShell* combo = popUp->GetCourseCombo();
  int heathLine = -1;
  for (int line = 0; line < combo->GetNumLines(); ++line) {
    CourseInfoC* course = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(combo->GetItemData(line));
    if (course && course->GetGuid() == heath) heathLine = line;
  }
  ASSERT_GE(heathLine, 0);
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*combo->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return combo->IsExpanded(); }));
  const CRect open = combo->GetComboInfo()->GetExpandedRect();
  int lineY = open.top;
  while (lineY < open.bottom && combo->GetListInfo()->LineAt(lineY) != heathLine) ++lineY;
  ASSERT_LT(lineY, open.bottom);
  ASSERT_FALSE(Platform::QueueInputScript(ClickAt(open.left + 40, lineY + 4)));
  ASSERT_TRUE(RunUntil([&] { return !combo->IsExpanded() && !popUp->GetBuyButton()->IsDisabled(); }));
  EXPECT_EQ(combo->GetSelection(0), heathLine);

  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*popUp->GetBuyButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return guest->OwnsLPCourse(heath); }));
  // Gorsebeck Heath carries a GUID of the price table.
  ASSERT_GT(BuyLarchProofShell::GetLPPrice(&heath), 0);
  EXPECT_EQ(guest->GetLegendCoinsAvailable(), 1000 - BuyLarchProofShell::GetLPPrice(&heath));
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*popUp->GetNameEdit()->GetRect()) + "type Heath Two\n" +
                                          ClickOn(*popUp->GetOkButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return Support::ChildrenOf<CreateLPCourseShell>(*screen).empty(); }));
  ASSERT_TRUE(RunUntil([&] { return screen->GetCourseList()->GetNumLines() == 1; }));
  EXPECT_EQ(screen->GetCourseList()->GetListInfo()->GetLine(0), "Heath Two");
  CourseInfoC* made = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(screen->GetCourseList()->GetItemData(0));
  ASSERT_NE(made, nullptr);
  const GUID madeGuid = made->GetGuid();
  EXPECT_TRUE(guest->HasLPdCourse(madeGuid));

  // Next: the designer opens on the course behind the please-wait box; its Cancel leads back.
  CButtonShell* next = nullptr;
  for (CButtonShell* control : screen->GetDialogControls())
    if (control->GetRect()->left >= 679) next = control;
  ASSERT_NE(next, nullptr);
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(*next->GetRect())));
  ASSERT_TRUE(RunUntil(
      [&] {
        CFViewerShell* viewer = Only<CFViewerShell>();
        return viewer && viewer->GetCurrentHole() == 1 && viewer->GetFlags().GetFlag(LiveView) &&
               Support::ChildrenOf<PleaseWaitShell>(root).empty();
      },
      2000));
  EXPECT_TRUE(settings.CourseGuid() == madeGuid);
  CFViewerShell* viewer = Only<CFViewerShell>();
  ASSERT_FALSE(Platform::QueueInputScript(ClickOn(viewer->GetCancelButton()->GetRect())));
  ASSERT_TRUE(RunUntil([&] { return Only<CFViewerShell>() == nullptr && Screen() != nullptr; }));
  screen = Screen();
  ASSERT_EQ(screen->GetCourseList()->GetNumLines(), 1);
  EXPECT_EQ(screen->GetCourseList()->GetSelection(0), 0);
  EXPECT_EQ(screen->GetCourseList()->GetListInfo()->GetLine(0), "Heath Two");
  EXPECT_EQ(answers->Seen().size(), 1u);

  EXPECT_EQ(CSystemCommand().DeleteLPCourseSettings(madeGuid), 1);
}

}  // namespace
