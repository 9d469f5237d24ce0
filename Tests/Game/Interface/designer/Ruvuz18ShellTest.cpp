// The Ruvuz 18 screen: the career golfer's own course loaded while it lives, its holes page
// (summary, prestige still needed, a line per slot), the design tips paged one at a time, the
// creation pop-up when the golfer has no course, and the reload a hole pick asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "AppShell.h"
#include "Engine/ScenarioSet.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/CreateD18CourseShell.h"
#include "designer/PickD18HoleShell.h"
#include "designer/Ruvuz18Shell.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

namespace fs = std::filesystem;

const GUID kNear = CGUIDUtils::GUIDFromString("{36159A69-9C26-4266-AD1C-EE17B1925051}");
const GUID kTop = CGUIDUtils::GUIDFromString("{5A000000-0000-0000-0000-000000000090}");
// GiveCourse installs this composite course and makes it pat's own; the other courses supply its
// holes.
const GUID kRuvuz = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000D1}");
const GUID kOther = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000D2}");
const GUID kMid = CGUIDUtils::GUIDFromString("{5A000000-0000-0000-0000-000000000055}");
const GUID kShort = CGUIDUtils::GUIDFromString("{5A000000-0000-0000-0000-000000000009}");

// Provides four long courses with known ratings or hole counts and the career golfer pat. A test
// gives him a course first, and writes his challenges if it needs them, before it opens the
// screen, because the screen reads both while opening.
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
    // 243 yard par 4s rate 55; the short course has 9 par 3s.
    EXPECT_TRUE(Support::InstallCourse("Mid", "Mid Links", Support::LongCourse(kMid, 18, 4, 243.0f)));
    EXPECT_TRUE(Support::InstallCourse("Short", "Short Links", Support::LongCourse(kShort, 9, 3, 150.0f)));
    pat = AddGolfer("Pat", true);
    // What this static call clears belongs to no single screen. It is called here and in the
    // destructor, so that a test neither inherits such state from an earlier one nor leaves any
    // behind.
    Ruvuz18Shell::ResetProcessState();
  }
  ~Ruvuz18Test() override {
    // The screens go first, since they use the loaded course and the challenges that the next
    // lines drop. The kernel outlives the fixture, so both must be emptied here or the next test
    // would start with them.
    root.RemoveAllChildren();
    WTCommand().RemoveAll();
    CGolfKernel::GetKernel()->CourseManager()->CleanUp();
    Ruvuz18Shell::ResetProcessState();
    Support::ForgetCourses();
    std::error_code error;
    fs::remove_all(Support::InstallPath("Data"), error);
  }

  static CCourseManager& Catalogue() { return *CGolfKernel::GetKernel()->CourseManager(); }
  // Installs the composite, makes it pat's and then searches again, so that courses a test
  // installed before this call are also in the catalogue. It must run before OpenScreen; without a
  // course the screen offers to create one.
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
  // Fetches the text from the string table, so that a test can name an id and need not repeat the
  // wording.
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
  // Looks through the direct children only and returns the first one of that kind, or null. A
  // caller must pass the right parent: the picker is a child of the holes tab, the creation pop-up
  // of the screen.
  template <class Kind>
  static Kind* ChildOf(CGolfShell* parent) {
    for (int i = 0; i < parent->GetChildCount(); ++i)
      if (auto* found = dynamic_cast<Kind*>(parent->GetChildAt(i))) return found;
    return nullptr;
  }
  // Compares pointers and never follows the one it is given, so it may be asked about a screen the
  // root has already destroyed.
  bool OnRoot(const CShell* shell) {
    for (int i = 0; i < root.GetChildCount(); ++i)
      if (root.GetChildAt(i) == shell) return true;
    return false;
  }

  // The picker of the holes page for the selected line's slot.
  PickD18HoleShell* OpenPicker(Ruvuz18Shell* screen, int slot) {
    screen->GetHolesTab()->GetHoleList()->SetSelection(slot - 1, true);
    screen->GetHolesTab()->ExecuteCommand(HolesTab::kPickCommand);
    root.Tick();
    return ChildOf<PickD18HoleShell>(screen->GetHolesTab());
  }
  // Returns -1 for a course that is not offered, which Choose would pass on as the selection. A
  // test that relies on a course checks the result first.
  static int LineOf(ComboBoxShell* combo, const GUID& course) {
    for (int line = 0; line < combo->GetNumLines(); ++line) {
      const CourseInfoC* info = Catalogue().GetCourseInfo(combo->GetItemData(line));
      if (info && info->GetGuid() == course) return line;
    }
    return -1;
  }
  static void Choose(PickD18HoleShell* picker, const GUID& course, int hole) {
    picker->GetCourseCombo()->SetSelection(LineOf(picker->GetCourseCombo(), course), true);
    picker->ExecuteCommand(BuyLarchProofShell::kCourseCommand);
    picker->GetHoleCombo()->SetSelection(hole - 1, true);
    picker->ExecuteCommand(PickD18HoleShell::kHoleCommand);
  }
  // Pat's challenge file: a scenario per entrance fee, won (best finish 0) where asked.
  static void WriteChallenges(const std::vector<int>& fees, const std::vector<int>& finishes,
                              bool savedMidRound = false) {
    // The two vectors run in parallel and finishes is read up to the size of fees, so it must not
    // be the shorter one. Two empty vectors write a file with no scenarios.
    Engine::ScenarioSet set = Support::ScenarioSetOf("Players\\Pat\\wtfs\\LC", static_cast<int>(fees.size()));
    for (std::size_t i = 0; i < fees.size(); ++i) {
      set.scenarios[i].entranceFee = fees[i];
      set.scenarios[i].bestFinish = finishes[i];
      // The scenarios start out on kNear, not on pat's course, so that the play test can see the
      // course being replaced in the file.
      set.scenarios[i].course = kNear;
      std::snprintf(set.scenarios[i].description, sizeof set.scenarios[i].description, "Challenge %d.",
                    static_cast<int>(i));
    }
    ASSERT_TRUE(Support::WriteScenarioSet(set));
    if (!savedMidRound) return;
    // The saved round is made from the file just written: it is loaded, saved as in mid-round, and
    // dropped from memory, so the screen has to find it on disk by itself.
    WTCommand challenges;
    ASSERT_TRUE(challenges.LoadFromFile(set.path.c_str()));
    ASSERT_TRUE(challenges.SaveMidRound());
    challenges.RemoveAll();
  }

  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};
  CareerPlayer* pat = nullptr;
};

TEST(PickD18HoleTest, TheShownTeesYardageIsTheFifthEntryWhenTheListHasOne) {
  // Empty entries keep their place, so "1,,,,6" gives 6, and text after the digits is ignored, so
  // "77 yds" gives 77. A missing fifth entry, one without digits, a negative one and one too large
  // for the number all give 0.
  const struct {
    const char* list;
    int yards;
  } cases[] = {
      {"420,400,380,360,340", 340},
      {"420,400,380,360", 0},
      {"", 0},
      {"1,,,,6", 6},
      {"1,2,3,4,77 yds,9", 77},
      {"1,2,3,4,abc", 0},
      {"1,2,3,4,-5", 0},
      {"1,2,3,4,99999999999", 0},
      {"1,2,3,4,", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(PickD18HoleShell::ShownTeeYards(c.list), c.yards);
  }
  EXPECT_EQ(PickD18HoleShell::ShownTeeYards(nullptr), 0);
  // The extension is matched without regard to case and replaced by .ini. Another extension, a
  // name without a dot and a null pointer give an empty path.
  EXPECT_EQ(PickD18HoleShell::CourseIniPath("C:\\Courses\\Moor.TCR"), "C:\\Courses\\Moor.ini");
  EXPECT_EQ(PickD18HoleShell::CourseIniPath("Moor.tcc"), "");
  EXPECT_EQ(PickD18HoleShell::CourseIniPath("tcr"), "");
  EXPECT_EQ(PickD18HoleShell::CourseIniPath(nullptr), "");
}

TEST_F(Ruvuz18Test, TheHolesPageSummarisesTheCourseAndListsEverySlot) {
  struct Case {
    GUID holesFrom;
    std::string needed;
  };
  // The two courses lie on either side of the limit: Near rates 89 and lacks 1 point, Top rates 90
  // and lacks none.
  for (const Case& c :
       {Case{kNear, "Prestige needed for a top course: 1"}, Case{kTop, "Your course is a top course."}}) {
    GiveCourse(c.holesFrom);
    Ruvuz18Shell* screen = OpenScreen();
    ASSERT_NE(screen->GetHolesTab(), nullptr);
    EXPECT_TRUE(screen->GetHolesTab()->IsShown());
    EXPECT_FALSE(screen->GetChallengesTab()->IsShown());
    // The background picture follows the page: 4000 for the holes, 4001 for the challenges and
    // 4002 for the design tips, as the page switching test goes on to show.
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
    // The screen goes before the next pass, which installs the same kRuvuz course again with holes
    // from the other source; the next screen then has to load it anew.
    root.RemoveAllChildren();
  }
}

TEST_F(Ruvuz18Test, OpenedFromTheMainMenuTheChallengesPageShowsFirst) {
  GiveCourse(kNear);
  Ruvuz18Shell* screen = OpenScreen(true);
  EXPECT_TRUE(screen->GetChallengesTab()->IsShown());
  EXPECT_FALSE(screen->GetHolesTab()->IsShown());
  EXPECT_EQ(screen->GetPictureBitmap(), 4001);
  // Each list's well goes and comes with its page.
  Animate* holesWell = screen->GetHolesTab()->GetListWell();
  Animate* wonWell = screen->GetChallengesTab()->GetListWell();
  ASSERT_TRUE(holesWell != nullptr && wonWell != nullptr);
  // A well counts as drawn only if it has an animator and is not hidden, so a page may take its
  // well away by either means.
  const auto drawn = [](Animate* well) { return well->GetAnimator() != nullptr && !well->IsHidden(); };
  EXPECT_FALSE(drawn(holesWell));
  EXPECT_TRUE(drawn(wonWell));
  screen->ExecuteCommand(Ruvuz18Shell::kHolesCommand);
  root.Tick();
  EXPECT_TRUE(drawn(holesWell));
  EXPECT_FALSE(drawn(wonWell));
  // Under their lists' rows, whatever order they were shown in.
  EXPECT_LT(holesWell->GetSortOrder(), screen->GetHolesTab()->GetHoleList()->GetSortOrder());
  EXPECT_LT(wonWell->GetSortOrder(), screen->GetChallengesTab()->GetWonList()->GetSortOrder());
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
    // With no tips unlocked the current tip is -1, the text is 32500 and there is nothing to page
    // to in either direction.
    EXPECT_EQ(tips->GetCurrentTip(), -1);
    EXPECT_EQ(TextOf(tips->GetTipText()), Table(32500));
    EXPECT_TRUE(tips->GetNextButton()->IsDisabled());
    EXPECT_TRUE(tips->GetPreviousButton()->IsDisabled());
    root.RemoveAllChildren();
  }
  // The tips are unlocked with a gap between them, so paging has to skip the ones pat does not
  // have: next goes from 3 straight to 7.
  pat->UnlockLegendTip(3);
  pat->UnlockLegendTip(7);
  Ruvuz18Shell* screen = OpenScreen();
  DesignTipsTab* tips = screen->GetDesignTipsTab();
  screen->ExecuteCommand(Ruvuz18Shell::kTipsCommand);
  root.Tick();
  EXPECT_EQ(tips->GetCurrentTip(), 3);
  // Tip n has the text 32501 + n, so tip 3 is 32504; 32500 is the text for having no tips.
  EXPECT_EQ(TextOf(tips->GetTipText()), Table(32504));
  // If both ids gave the same text, an empty one for instance, the check above would prove
  // nothing.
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
  // Slot 7 is selected, so the test can see that the selection survives the refill of the list.
  list->SetSelection(6, true);
  // GetCourse(-1) gives the loaded course. The count is set in memory only, so finding 0 later
  // shows that the statistics were cleared.
  Catalogue().GetCourse(-1)->GetStatsData()->rounds = 4;
  // Slot 7 now takes hole 1 of the top course, as the picker does it.
  ASSERT_NE(CourseCommand().SetCompositeCourseHole(7, 1, kTop), 0);
  // The change must be in the file before the refresh is asked for, because the screen loads the
  // course from there; without the save the reload would bring the old hole back.
  ASSERT_NE(CourseCommand().Save(), 0);
  root.OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0});
  // The message only asks for the reload; the work is done in the ticks after it.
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
  // The pop-up is drawn over the page: the page's texts, of its sort order, come before its own.
  AnimatedText* pageText = screen->GetHolesTab()->GetPrestigeNeededText();
  Animator* animator = popUp->GetCoinsText()->GetAnimator();
  ASSERT_TRUE(animator != nullptr && pageText->GetAnimator() == animator);
  // Both texts hang on the same animator, which draws its list from front to back, so the one
  // found earlier lies underneath.
  const std::vector<Animate*>& drawn = animator->GetAnimations();
  EXPECT_LT(std::find(drawn.begin(), drawn.end(), pageText),
            std::find(drawn.begin(), drawn.end(), popUp->GetCoinsText()));
  popUp->OnCancel();
  // Closing takes some ticks. The loop stops as soon as the screen has gone, and the limit of 4
  // keeps a screen that stays from hanging the test.
  for (int i = 0; i < 4 && OnRoot(screen); ++i) root.Tick();
  EXPECT_FALSE(OnRoot(screen));
  EXPECT_TRUE(CourseCommand().PhysicalCourseGuid(1) == kTop);
}

TEST_F(Ruvuz18Test, OnlyOneCareerGolferOpensTheScreen) {
  GiveCourse(kNear);
  // A computer golfer is selected beside pat. The screen drops him from the selection without a
  // box and opens for pat.
  AddGolfer<AIGolfer>("Robo", true);
  Ruvuz18Shell* screen = OpenScreen();
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 1);
  EXPECT_EQ(screen->GetPlayer(), pat);
  EXPECT_TRUE(Boxes().empty());
  root.RemoveAllChildren();

  // With two career golfers the screen cannot tell whose course to show. It raises two boxes, has
  // no player and does not build its pages, so GetHolesTab is null.
  AddGolfer("Sam", true);
  screen = OpenScreen();
  EXPECT_EQ(screen->GetPlayer(), nullptr);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31457, 31541}));
  EXPECT_EQ(screen->GetHolesTab(), nullptr);
}

TEST_F(Ruvuz18Test, ThePickerOpensOnTheSlotsHoleAndShowsItsParAndYardage) {
  GiveCourse(kNear);
  Ruvuz18Shell* screen = OpenScreen();
  ASSERT_NE(CourseCommand().SetCompositeCourseHole(5, 12, kTop), 0);
  PickD18HoleShell* picker = OpenPicker(screen, 5);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetSlot(), 5);
  EXPECT_EQ(picker->GetCourseCombo()->GetSelection(0), LineOf(picker->GetCourseCombo(), kTop));
  EXPECT_EQ(picker->GetHoleCombo()->GetSelection(0), 11);
  EXPECT_EQ(picker->GetHoleCombo()->GetNumLines(), 18);
  EXPECT_EQ(TextOf(picker->GetParText()), "Par: 4");
  EXPECT_EQ(TextOf(picker->GetYardageText()), "Yardage: 396");
  // The label's 10-px box (140,272)-(228,282) holds its 12-pt line: grown about its middle.
  const TextInfo& label = *picker->GetHoleLabelText()->GetTextInfo();
  const CRect box = label.GetRect();
  EXPECT_GE(box.Height(), label.GetLineHeight());
  // The sum of top and bottom is twice the middle, here 554. The tolerance of 1 allows for an odd
  // growth: a box from 269 to 284 adds up to 553.
  EXPECT_NEAR(box.top + box.bottom, 272 + 282, 1);
  EXPECT_EQ(box.left, 140);
  EXPECT_EQ(box.right, 228);

  // The ini file is outside input: what it lacks or garbles shows nothing.
  const std::string ini = Support::InstalledCoursesFolder() + "/Top.ini";
  // The par and the yardage are judged separately: a list with two entries hides the yardage but
  // keeps the par. The par of 40 is refused as out of range, and a section without keys shows
  // neither.
  const struct {
    const char* section;
    const char* par;
    const char* yardage;
  } cases[] = {
      {"yardage=400,400,400,400,380\n", "", "Yardage: 380"},
      {"par=5\nyardage=400,380\n", "Par: 5", ""},
      {"par=40\nyardage=a,b,c,d,e\n", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // The file is replaced under the open picker. It holds just the section of hole 12, the hole
    // the picker is showing.
    ASSERT_EQ(
        Utils::WriteWholeFileAtomically(ini.c_str(), std::string("[Course]\nName=Top Links\n[Hole 12]\n") + c.section),
        static_cast<DWORD>(ERROR_SUCCESS));
    picker->UpdateHoleInfo();
    EXPECT_EQ(TextOf(picker->GetParText()), c.par);
    EXPECT_EQ(TextOf(picker->GetYardageText()), c.yardage);
  }
  std::filesystem::remove(Support::InstalledCoursesFolder() + "/Top.ini");
  picker->UpdateHoleInfo();
  EXPECT_EQ(TextOf(picker->GetParText()), "");
}

TEST_F(Ruvuz18Test, ThePickerRefusesWhatCannotGoIntoTheSlotAndStays) {
  GiveCourse(kNear);
  // Kept apart by ownership: pat owns kShort but not kTop, so the first case fails on the course
  // and the other two on the hole.
  pat->BuyLPCourse(kShort);
  Ruvuz18Shell* screen = OpenScreen();
  PickD18HoleShell* picker = OpenPicker(screen, 5);
  ASSERT_NE(picker, nullptr);
  const struct {
    GUID course;
    int hole;
    DWORD box;
  } cases[] = {
      {kTop, 3, 32223},     // not owned
      {kShort, 12, 32741},  // the course has 9 holes
      {kShort, 0, 32740},   // no hole chosen
  };
  for (const auto& c : cases) {
    // Boxes add up in the sink, so it is emptied to let each case be compared with its own single
    // box.
    booted.sink.Clear();
    Choose(picker, c.course, c.hole);
    picker->ExecuteCommand(BuyLarchProofShell::kOkCommand);
    root.Tick();
    EXPECT_EQ(Boxes(), std::vector<DWORD>{c.box});
    // The very same picker must still be there, because all three cases use it; the slot must also
    // keep hole 2 of Near from GiveCourse.
    EXPECT_EQ(ChildOf<PickD18HoleShell>(screen->GetHolesTab()), picker);
    EXPECT_TRUE(CourseCommand().PhysicalCourseGuid(5) == kNear);
    EXPECT_EQ(CourseCommand().PhysicalHoleNum(5), 2);
  }
}

TEST_F(Ruvuz18Test, APickedHoleIsSavedIntoTheSlotAndTheScreenShowsIt) {
  GiveCourse(kNear);
  pat->BuyLPCourse(kShort);
  Ruvuz18Shell* screen = OpenScreen();
  // The count lives in memory only; it must be 0 again after the pick is saved and the course
  // reloaded.
  Catalogue().GetCourse(-1)->GetStatsData()->rounds = 3;
  PickD18HoleShell* picker = OpenPicker(screen, 5);
  ASSERT_NE(picker, nullptr);
  Choose(picker, kShort, 7);
  EXPECT_EQ(TextOf(picker->GetParText()), "Par: 3");
  picker->ExecuteCommand(BuyLarchProofShell::kOkCommand);
  // Gives the picker time to close and the screen time to reload the course and fill its list.
  for (int i = 0; i < 4; ++i) root.Tick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ChildOf<PickD18HoleShell>(screen->GetHolesTab()), nullptr);
  // Reloaded from its file, so the pick was saved; its statistics start again.
  EXPECT_EQ(CourseCommand().PhysicalHoleNum(5), 7);
  EXPECT_EQ(Catalogue().GetCourse(-1)->GetStatsData()->rounds, 0u);
  EXPECT_EQ(Lines(screen->GetHolesTab()->GetHoleList())[4], "5. Short Links, hole 7, Par 3, 150 yds");
  EXPECT_EQ(screen->GetHolesTab()->GetHoleList()->GetSelection(0), 4);
}

// Both shipped courses have eighteen holes: a slot takes a late hole of either, with the par the
// course's ini file gives it.
TEST_F(Ruvuz18Test, ThePickerTakesLateHolesOfBothShippedCourses) {
  for (const char* stem : {"Gorsebeck", "Wrenfold"})
    ASSERT_TRUE(Support::InstallBuiltCourse(QUILLON_BUILD_DIR "/Courses", stem)) << stem;
  // This also makes the two shipped courses known: they were installed just above, and GiveCourse
  // ends with a search.
  GiveCourse(kNear);
  GUID heath, links;
  ASSERT_TRUE(Utils::ParseGuid(Support::kGorsebeck, heath));
  ASSERT_TRUE(Utils::ParseGuid(Support::kWrenfold, links));
  pat->BuyLPCourse(heath);
  pat->BuyLPCourse(links);
  Ruvuz18Shell* screen = OpenScreen();
  const struct {
    int slot;
    GUID course;
    int hole;
    const char* par;
  } cases[] = {
      {5, heath, 12, "Par: 5"},
      {6, heath, 18, "Par: 5"},
      {7, links, 17, "Par: 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    PickD18HoleShell* picker = OpenPicker(screen, c.slot);
    ASSERT_NE(picker, nullptr);
    ASSERT_GE(LineOf(picker->GetCourseCombo(), c.course), 0);
    Choose(picker, c.course, c.hole);
    EXPECT_EQ(TextOf(picker->GetParText()), c.par);
    EXPECT_NE(TextOf(picker->GetYardageText()), "");
    // Each pick reloads the course, so the next pass opens a new picker on the result and the
    // three picks build on one another.
    picker->ExecuteCommand(BuyLarchProofShell::kOkCommand);
    for (int i = 0; i < 4; ++i) root.Tick();
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
    EXPECT_TRUE(CourseCommand().PhysicalCourseGuid(c.slot) == c.course);
    EXPECT_EQ(CourseCommand().PhysicalHoleNum(c.slot), c.hole);
  }
}

TEST_F(Ruvuz18Test, TheNextChallengeIsTheFirstUnwonOneThePrestigeCovers) {
  GiveCourse(kMid);
  // The fees are laid around the rating of 55. A fee of 60 lacks 60 - 55 = 5 points, and a fee of
  // 55 is just covered. When everything is won the text is 32246, and with no scenarios at all it
  // is empty; both leave next at -1.
  const struct {
    std::vector<int> fees;
    std::vector<int> finishes;
    bool playable;
    std::string description;
    int next;
  } cases[] = {
      {{40, 60, 80}, {0, 4, 4}, false, "Raise your course's prestige by 5 to play the next challenge.", -1},
      {{40, 55, 80}, {0, 4, 4}, true, "Challenge 1.", 1},
      {{40, 60}, {0, 0}, false, Table(32246), -1},
      {{}, {}, false, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    WriteChallenges(c.fees, c.finishes);
    Ruvuz18Shell* screen = OpenScreen(true);
    // Asserted first, because the expected results hold only for this rating.
    ASSERT_EQ(CourseCommand().CalculatePrestigeRating(), 55);
    ChallengesTab* page = screen->GetChallengesTab();
    // A non-empty case has at least two scenarios and has won the first, so the list has one line,
    // or two if the second is won as well.
    EXPECT_EQ(Lines(page->GetWonList()).size(), c.finishes.empty() ? 0u : (c.finishes[1] == 0 ? 2u : 1u));
    if (!c.finishes.empty()) EXPECT_EQ(Lines(page->GetWonList())[0], "Scenario 0");
    EXPECT_EQ(page->GetPlayButton()->IsDisabled(), !c.playable);
    EXPECT_EQ(TextOf(page->GetDescriptionText()), c.description);
    EXPECT_EQ(page->GetNextScenario(), c.next);
    EXPECT_STREQ(page->GetScenarioFile(), "Players\\Pat\\wtfs\\LC");
    root.RemoveAllChildren();
  }
}

TEST_F(Ruvuz18Test, PlayStartsTheChallengeOnTheGolfersCourseAtTheRanksLevel) {
  GiveCourse(kMid);
  pat->SetRank(static_cast<Rank>(4));
  // Neither challenge is won, and the first asks for 70 against a rating of 55, so it is passed
  // over and the second becomes the next one, index 1.
  WriteChallenges({70, 55}, {4, 4});
  Ruvuz18Shell* screen = OpenScreen(true);
  ChallengesTab* page = screen->GetChallengesTab();
  ASSERT_EQ(page->GetNextScenario(), 1);
  page->ExecuteCommand(ChallengesTab::kPlayCommand);
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_PAIRING);
  EXPECT_EQ(Settings().UserMode(), USERMODE_RUVUZ18);
  // The tee follows from the golfer's rank: rank 4, set above, gives tee 3.
  EXPECT_EQ(static_cast<int>(Settings().Tee()), 3);
  EXPECT_TRUE(Settings().CourseGuid() == kRuvuz);
  // The file is read back to show that the change was saved: WriteChallenges had put kNear there.
  EXPECT_TRUE(Support::ReadScenarioSet("Players\\Pat\\wtfs\\LC").scenarios[1].course == kRuvuz);
}

TEST_F(Ruvuz18Test, AChallengeSavedInMidRoundIsContinued) {
  GiveCourse(kMid);
  // The first challenge is unwon and its fee of 40 is covered, so without the saved round the page
  // would offer "Challenge 0." as new. The texts below show that the saved round comes first.
  WriteChallenges({40, 90}, {4, 4}, true);
  Ruvuz18Shell* screen = OpenScreen(true);
  ChallengesTab* page = screen->GetChallengesTab();
  EXPECT_EQ(page->GetPlayButton()->GetLabel()->Text().GetString(), Table(32244));
  EXPECT_FALSE(page->GetPlayButton()->IsDisabled());
  EXPECT_EQ(TextOf(page->GetDescriptionText()), Table(32245));
  page->ExecuteCommand(ChallengesTab::kPlayCommand);
  // The button is the same one, but with a saved round it leads to resuming and not to the pairing
  // screen.
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_RESUME_ROUND);
  EXPECT_TRUE(Settings().IsLoadedGame());
}

}  // namespace
}  // namespace MenuTests
