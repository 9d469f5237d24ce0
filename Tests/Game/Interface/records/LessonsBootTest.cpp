// The lessons shop in the booted program: the default profile's career golfer, at shot mastery 5
// with money enough, opens the shop (193), clicks the first lesson and Next, and plays the lesson
// round on Gorsebeck Heath, whose card names the lesson.
#include <gtest/gtest.h>

#include <string>

#include "AppShell.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedProgram.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "records/LessonLevels.h"
#include "records/LessonsShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "round/ShotLessonLevelShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

class LessonsBootTest : public Support::BootedRoundTest {};

TEST_F(LessonsBootTest, AGolferBuysTheFirstLessonAndPlaysItOnTheHeath) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  Support::BoxAnswers boxes(50);
  CAppShell& root = program.Root();
  // The profile's golfer is the one selected, as the main menu leaves it.
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  PlayerRefArray* list = nullptr;
  int index = -1;
  PlayerReference* reference = settings.FindPlayerNamed("Guest", &list, &index);
  ASSERT_NE(reference, nullptr);
  if (list != settings.GetSelectedPlayers()) {
    list->RemoveAt(index, 1);
    settings.GetSelectedPlayers()->InsertAt(0, reference);
  }
  auto* guest = dynamic_cast<CareerPlayer*>(reference->GetPlayer());
  ASSERT_NE(guest, nullptr);
  guest->SetAttributeVal(kShotMasteryAttribute, 5);
  guest->DepositMoney(5000);
  const int purse = guest->GetCurrentPurse();

  root.ClearCommands();
  root.PostCommand(APPSHELL_LESSONS);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const auto shops = Support::ChildrenOf<LessonsShell>(root);
  ASSERT_EQ(shops.size(), 1u);
  ASSERT_EQ(shops[0]->GetGolfer(), guest);

  // The first line of the list, then Next.
  Support::DeliverScript("mouse click left 120 108\nmouse click left 738 575\n", false);
  ShotLessonLevelShell* level = nullptr;
  for (int i = 0; i < 400 && !(level && level->GetLessonCard()); ++i) {
    Support::RunMainLoopPass(root);
    level = dynamic_cast<ShotLessonLevelShell*>(root.sessionShell ? root.sessionShell->level : nullptr);
  }
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->GetLessonCard(), nullptr);
  CString title;
  level->GetLessonCard()->GetTitleText()->GetTextInfo()->GetText(title);
  CString lessonName;
  GetString(31491u, lessonName);
  EXPECT_STREQ(title, lessonName);
  EXPECT_EQ(Utils::FormatGuid(CSystemCommand().GetGameSettings()->CourseGuid()), Support::kGorsebeck);
  EXPECT_EQ(CSystemCommand().GetGameSettings()->CareerLessonType(), 4);
  EXPECT_EQ(guest->GetCurrentPurse(), purse - 3000);
}

}  // namespace
