// The Ruvuz 18 screen: the career golfer's own course loaded while it lives, its holes page
// (summary, prestige still needed, a line per slot), the design tips paged one at a time, the
// creation pop-up when the golfer has no course, and the reload a hole pick asks for.
#include "designer/Ruvuz18Shell.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../menus/MenuFixture.h"
#include "AppShell.h"
#include "Support/CourseFixtures.h"
#include "Support/TestFolders.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/CreateD18CourseShell.h"
#include "model/Commands/CourseCommand.h"
#include "model/Course.h"
#include "model/CourseManager.h"
#include "model/GolfKernel.h"
#include "model/AIGolfer.h"
#include "scene/AnimatedText.h"
#include "scene/ListBoxInfo.h"
#include "scene/TextInfo.h"

namespace MenuTests {
namespace {

namespace fs = std::filesystem;

const GUID kNear = CGUIDUtils::GUIDFromString("{36159A69-9C26-4266-AD1C-EE17B1925051}");
const GUID kTop = CGUIDUtils::GUIDFromString("{5A000000-0000-0000-0000-000000000090}");
const GUID kRuvuz = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000D1}");
const GUID kOther = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000D2}");

class Ruvuz18Test : public MenuTest {
 protected:
  Ruvuz18Test() {
    std::error_code error;
    fs::create_directories(Support::InstallPath("Data/Text"), error);
    fs::copy_file(QUILLON_BUILD_DIR "/Data/Text/English.txt", Support::InstallPath("Data/Text/English.txt"),
                  fs::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << error.message();
    Support::ForgetCourses();
    // 18 par 4s of 392 yards rate 89; of 396 yards, 90.
    EXPECT_TRUE(Support::InstallCourse("Near", "Near Links", Support::LongCourse(kNear, 18, 4, 392.0f)));
    EXPECT_TRUE(Support::InstallCourse("Top", "Top Links", Support::LongCourse(kTop, 18, 4, 396.0f)));
    pat = AddGolfer("Pat", true);
    Ruvuz18Shell::ResetProcessState();
  }
  ~Ruvuz18Test() override {
    root.RemoveAllChildren();
    CGolfKernel::GetKernel()->CourseManager()->CleanUp();
    Ruvuz18Shell::ResetProcessState();
    Support::ForgetCourses();
    std::error_code error;
    fs::remove_all(Support::InstallPath("Data"), error);
  }

  static CCourseManager& Catalogue() { return *CGolfKernel::GetKernel()->CourseManager(); }
  void GiveCourse(const GUID& holesFrom) {
    ASSERT_TRUE(Support::InstallCompositeCourse(kRuvuz, "Pat Eighteen", holesFrom));
    pat->SetD18Guid(kRuvuz);
    Catalogue().FindAllCourses(false, true);
  }
  Ruvuz18Shell* OpenScreen(bool challengesFirst = false) {
    auto* screen = new Ruvuz18Shell(&root, challengesFirst);
    root.AddChild(screen);
    root.Tick();
    return screen;
  }
  static std::string TextOf(const AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }
  static std::string Table(UINT id) {
    CString text;
    GetString(id, text);
    return text.GetString();
  }
  static std::vector<std::string> Lines(CListBoxShell* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetNumLines(); ++i) lines.push_back(list->GetListInfo()->GetLine(i).GetString());
    return lines;
  }
  template <class Kind>
  static Kind* ChildOf(CGolfShell* parent) {
    for (int i = 0; i < parent->GetChildCount(); ++i)
      if (auto* found = dynamic_cast<Kind*>(parent->GetChildAt(i))) return found;
    return nullptr;
  }
  bool OnRoot(const CShell* shell) {
    for (int i = 0; i < root.GetChildCount(); ++i)
      if (root.GetChildAt(i) == shell) return true;
    return false;
  }

  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};
  CareerPlayer* pat = nullptr;
};

TEST_F(Ruvuz18Test, TheHolesPageSummarisesTheCourseAndListsEverySlot) {
  struct Case {
    GUID holesFrom;
    std::string needed;
  };
  for (const Case& c : {Case{kNear, "Prestige needed for a top course: 1"}, Case{kTop, "Your course is a top course."}}) {
    GiveCourse(c.holesFrom);
    Ruvuz18Shell* screen = OpenScreen();
    ASSERT_NE(screen->GetHolesTab(), nullptr);
    EXPECT_TRUE(screen->GetHolesTab()->IsShown());
    EXPECT_FALSE(screen->GetChallengesTab()->IsShown());
    EXPECT_EQ(screen->GetPictureBitmap(), 4000);
    EXPECT_EQ(TextOf(screen->GetHolesTab()->GetPrestigeNeededText()), c.needed);
    EXPECT_EQ(TextOf(screen->GetHolesTab()->GetCourseNameText()), "Course: Pat Eighteen");
    const std::vector<std::string> lines = Lines(screen->GetHolesTab()->GetHoleList());
    ASSERT_EQ(lines.size(), 18u);
    // Slot 5 holds hole 5 % 3 of the fixture's course, counted from 1.
    const int yards = c.holesFrom == kNear ? 392 : 396;
    EXPECT_EQ(lines[4], "5. " + std::string(c.holesFrom == kNear ? "Near Links" : "Top Links") + ", hole 2, Par 4, " +
                            std::to_string(yards) + " yds");
    EXPECT_EQ(screen->GetExitCode(), APPSHELL_LARCHPROOF);
    root.RemoveAllChildren();
  }
}

TEST_F(Ruvuz18Test, OpenedFromTheMainMenuTheChallengesPageShowsFirst) {
  GiveCourse(kNear);
  Ruvuz18Shell* screen = OpenScreen(true);
  EXPECT_TRUE(screen->GetChallengesTab()->IsShown());
  EXPECT_FALSE(screen->GetHolesTab()->IsShown());
  EXPECT_EQ(screen->GetPictureBitmap(), 4001);
  screen->ExecuteCommand(Ruvuz18Shell::kTipsCommand);
  root.Tick();
  EXPECT_TRUE(screen->GetDesignTipsTab()->IsShown());
  EXPECT_FALSE(screen->GetChallengesTab()->IsShown());
  EXPECT_EQ(screen->GetPictureBitmap(), 4002);
}

TEST_F(Ruvuz18Test, DesignTipsPageThroughTheTipsTheGolferHas) {
  GiveCourse(kNear);
  {
    Ruvuz18Shell* screen = OpenScreen();
    DesignTipsTab* tips = screen->GetDesignTipsTab();
    screen->ExecuteCommand(Ruvuz18Shell::kTipsCommand);
    root.Tick();
    EXPECT_EQ(tips->GetCurrentTip(), -1);
    EXPECT_EQ(TextOf(tips->GetTipText()), Table(32500));
    EXPECT_TRUE(tips->GetNextButton()->IsDisabled());
    EXPECT_TRUE(tips->GetPreviousButton()->IsDisabled());
    root.RemoveAllChildren();
  }
  pat->UnlockLegendTip(3);
  pat->UnlockLegendTip(7);
  Ruvuz18Shell* screen = OpenScreen();
  DesignTipsTab* tips = screen->GetDesignTipsTab();
  screen->ExecuteCommand(Ruvuz18Shell::kTipsCommand);
  root.Tick();
  EXPECT_EQ(tips->GetCurrentTip(), 3);
  EXPECT_EQ(TextOf(tips->GetTipText()), Table(32504));
  EXPECT_NE(Table(32504), Table(32500));
  EXPECT_TRUE(tips->GetPreviousButton()->IsDisabled());
  EXPECT_FALSE(tips->GetNextButton()->IsDisabled());
  tips->ExecuteCommand(DesignTipsTab::kNextCommand);
  EXPECT_EQ(tips->GetCurrentTip(), 7);
  EXPECT_TRUE(tips->GetNextButton()->IsDisabled());
  EXPECT_FALSE(tips->GetPreviousButton()->IsDisabled());
  tips->ExecuteCommand(DesignTipsTab::kPreviousCommand);
  EXPECT_EQ(tips->GetCurrentTip(), 3);
}

TEST_F(Ruvuz18Test, AHolePickReloadsTheCourseWithItsStatisticsCleared) {
  GiveCourse(kNear);
  Ruvuz18Shell* screen = OpenScreen();
  CListBoxShell* list = screen->GetHolesTab()->GetHoleList();
  list->SetSelection(6, true);
  Catalogue().GetCourse(-1)->GetStatsData()->rounds = 4;
  // Slot 7 now takes hole 1 of the top course, as the picker does it.
  ASSERT_NE(CourseCommand().SetCompositeCourseHole(7, 1, kTop), 0);
  ASSERT_NE(CourseCommand().Save(), 0);
  root.OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0});
  root.Tick();
  root.Tick();
  ASSERT_NE(Catalogue().GetCourse(-1), nullptr);
  EXPECT_EQ(Catalogue().GetCourse(-1)->GetStatsData()->rounds, 0u);
  EXPECT_EQ(Lines(list)[6], "7. Top Links, hole 1, Par 4, 396 yds");
  EXPECT_EQ(list->GetSelection(0), 6);
}

TEST_F(Ruvuz18Test, WithoutACourseTheCreationPopUpOpensAndCancellingItClosesTheScreen) {
  // Another course loaded by someone else stays loaded: the screen made none.
  ASSERT_NE(CourseCommand().Create(kTop), 0);
  Ruvuz18Shell* screen = OpenScreen(true);
  ASSERT_FALSE(booted.sink.Boxes().empty());
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 32209u);
  EXPECT_EQ(booted.sink.Boxes()[0].captionId, 32208u);
  EXPECT_TRUE(screen->GetHolesTab()->IsShown());  // the challenges flag was cleared
  auto* popUp = ChildOf<CreateD18CourseShell>(screen);
  ASSERT_NE(popUp, nullptr);
  popUp->OnCancel();
  for (int i = 0; i < 4 && OnRoot(screen); ++i) root.Tick();
  EXPECT_FALSE(OnRoot(screen));
  EXPECT_TRUE(CourseCommand().PhysicalCourseGuid(1) == kTop);
}

TEST_F(Ruvuz18Test, OnlyOneCareerGolferOpensTheScreen) {
  GiveCourse(kNear);
  AddGolfer<AIGolfer>("Robo", true);
  Ruvuz18Shell* screen = OpenScreen();
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 1);
  EXPECT_EQ(screen->GetPlayer(), pat);
  EXPECT_TRUE(Boxes().empty());
  root.RemoveAllChildren();

  AddGolfer("Sam", true);
  screen = OpenScreen();
  EXPECT_EQ(screen->GetPlayer(), nullptr);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31457, 31541}));
  EXPECT_EQ(screen->GetHolesTab(), nullptr);
}

}  // namespace
}  // namespace MenuTests
