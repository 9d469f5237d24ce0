// The LarchProof courses: buying an installed course's LarchProof version with legend coins,
// making a course from it under a typed name, and the screen that lists, previews, deletes and
// opens the golfer's courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Animator/TextInput.h"
#include "Engine/KernelSound.h"
#include "Support/CourseFixtures.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/CreateLPCourseShell.h"
#include "designer/LarchProofShell.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"

namespace MenuTests {
namespace {

namespace fs = std::filesystem;

// Priced 500 and 1000 coins; the third is not in the price table.
const GUID kCheap = CGUIDUtils::GUIDFromString("{36159A69-9C26-4266-AD1C-EE17B1925051}");
const GUID kDear = CGUIDUtils::GUIDFromString("{757E8475-7264-4D67-B62E-B7D9D1097979}");
const GUID kFree = CGUIDUtils::GUIDFromString("{7E7E7E7E-1111-2222-3333-444455556666}");
// Installed but not made in house.
const GUID kBought = CGUIDUtils::GUIDFromString("{B4022119-084F-4005-9722-81A02D149D84}");
// Composite courses: two made by the golfer, one that is the golfer's Ruvuz 18 course, one of nobody's.
const GUID kMadeA = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-00000000000A}");
const GUID kMadeB = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-00000000000B}");
const GUID kRuvuz = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000D1}");
const GUID kStranger = CGUIDUtils::GUIDFromString("{0A000000-0000-0000-0000-0000000000EE}");
// These are the values of the Windows dialog results IDYES and IDNO. The delete test hands them to
// Answer, next to IDCANCEL for a box closed without an answer.
constexpr int kYes = 6;
constexpr int kNo = 7;

// Each test gets its own install folder with four small courses and one career golfer, pat. The
// constructor writes the files first and searches the catalogue last; the destructor takes the
// screens down before it forgets the courses and deletes the folder.
class LarchProofTest : public MenuTest {
 protected:
  LarchProofTest() {
    // The texts of the build, in this test's own install folder.
    std::error_code error;
    fs::create_directories(Support::InstallPath("Data/Text"), error);
    // Overwriting lets the copy succeed when an earlier run left its text file behind. The call
    // also resets the error from creating the folder, so a folder that could not be made shows up
    // as a failed copy here.
    fs::copy_file(QUILLON_BUILD_DIR "/Data/Text/English.txt", Support::InstallPath("Data/Text/English.txt"),
                  fs::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << error.message();
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("Cheap", "Cheap Downs", Support::SmallCourse(kCheap, 4)));
    EXPECT_TRUE(Support::InstallCourse("Dear", "Dear Heath", Support::SmallCourse(kDear, 4)));
    // The name of 300 characters is longer than a drop-down line can hold; the drop-down test
    // expects exactly 255 of them and no price or "owned" after them.
    EXPECT_TRUE(Support::InstallCourse("Free", std::string(300, 'F'), Support::SmallCourse(kFree, 4)));
    EXPECT_TRUE(Support::InstallCourse("Bought", "Bought In", Support::SmallCourse(kBought, 4)));
    // The ini text is written after the course is installed, so that InHouse=0 stands when the
    // catalogue is searched. The drop-down test expects no line for this course.
    EXPECT_TRUE(
        Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Bought.ini",
                               "[Course]\nName=Bought In\nGuid=" + Utils::FormatGuid(kBought) + "\nInHouse=0\n"));
    pat = AddGolfer("Pat", true);
    // With the introduction marked as seen, opening the screen raises no box, and tests can
    // compare Boxes() with an exact list. The introduction test clears the mark again.
    pat->SawLarchProofIntro(true);
    // The search has to come after the last file is written, because the tests look courses up
    // through the catalogue and not in the folder.
    Catalogue().FindAllCourses(false, true);
  }
  ~LarchProofTest() override {
    root.RemoveAllChildren();
    Support::ForgetCourses();
    std::error_code error;
    fs::remove_all(Support::InstallPath("Data"), error);
  }

  static CCourseManager& Catalogue() { return *CGolfKernel::GetKernel()->CourseManager(); }
  // Adds four composite courses whose holes come from kCheap. Three are credited to pat, and
  // kRuvuz is also set as his own eighteen; kStranger is credited to nobody, so the screen should
  // list just Made A and Made B. A failed ASSERT here leaves the helper, not the calling test.
  void InstallComposites() {
    for (const auto& [guid, name] : {std::pair{kMadeA, "Made A"}, std::pair{kMadeB, "Made B"},
                                     std::pair{kRuvuz, "Ruvuz"}, std::pair{kStranger, "Stranger"}})
      ASSERT_TRUE(Support::InstallCompositeCourse(guid, name, kCheap));
    for (const GUID& guid : {kMadeA, kMadeB, kRuvuz}) pat->AddLPdCourse(guid);
    pat->SetD18Guid(kRuvuz);
    Catalogue().FindAllCourses(false, true);
  }

  // Opens the pop-up without a tick. A test that wants the state of the buy button ticks first or
  // goes through Choose, which sends the course command itself.
  CreateLPCourseShell* OpenPopUp() {
    auto* popUp = new CreateLPCourseShell(&root);
    root.AddChild(popUp);
    return popUp;
  }
  void Tick() { root.Tick(); }
  // Without the tick, a test can inspect a screen that closed itself while opening, before the
  // root has had a turn to deal with it.
  LarchProofShell* OpenScreen(bool tick = true) {
    auto* screen = new LarchProofShell(&root);
    root.AddChild(screen);
    if (tick) Tick();
    return screen;
  }
  static std::vector<std::string> Lines(CListBoxShell* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetNumLines(); ++i) lines.push_back(list->GetListInfo()->GetLine(i).GetString());
    return lines;
  }
  // The line whose course has that GUID, selected as a click would.
  static int Choose(BuyLarchProofShell* popUp, const GUID& guid) {
    // The order of the lines is not fixed, so the line is found by the GUID behind its item data.
    // Item data is what GetCourseInfo takes; the line number must not be passed in its place.
    ComboBoxShell* combo = popUp->GetCourseCombo();
    for (int line = 0; line < combo->GetNumLines(); ++line) {
      CourseInfoC* course = Catalogue().GetCourseInfo(combo->GetItemData(line));
      if (course && course->GetGuid() == guid) {
        combo->SetSelection(line, true);
        // Setting the selection from code is followed by the command by hand, so that the pop-up
        // reacts to the new course before the caller goes on.
        popUp->ExecuteCommand(BuyLarchProofShell::kCourseCommand);
        return line;
      }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with -1 as
    // its line.
    ADD_FAILURE() << "no line for " << Utils::FormatGuid(guid);
    return -1;
  }
  // Pat as the file holds it now.
  CareerPlayer* Saved() {
    // Reads the player file anew, so the result shows what was saved and not what pat holds in
    // memory. The returned pointer belongs to the member reloaded and dies with the next call; it
    // is null if the file holds another kind of player.
    CString path;
    EXPECT_TRUE(pat->MakeFileName(path));
    reloaded.reset();
    EXPECT_EQ(Engine::ReadPlayerFile(path.GetString(), reloaded), static_cast<DWORD>(ERROR_SUCCESS));
    return dynamic_cast<CareerPlayer*>(reloaded.get());
  }
  static void Type(CreateLPCourseShell* popUp, const char* name) { popUp->GetNameEdit()->SetText(name); }
  // GetNext returns the entry and moves the position on, so the loop ends when the position
  // becomes null after the last course.
  static bool Listed(const GUID& guid) {
    auto& list = Catalogue().GetCourseInfoList();
    for (POSITION at = list.GetHeadPosition(); at;)
      if (list.GetNext(at)->GetGuid() == guid) return true;
    return false;
  }

  // As a member this is constructed before the constructor's body and destroyed after the
  // destructor's body, so the searches and file work in both run with the test's install folder in
  // place.
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};
  CareerPlayer* pat = nullptr;
  std::unique_ptr<CPlayer> reloaded;
};

TEST_F(LarchProofTest, TheDropDownOffersInHouseInstalledCoursesOwnedOrPricedWithTheFirstSelected) {
  // The course is given to pat directly, with no coins paid: his balance is still 0 when the coins
  // text is checked below.
  pat->BuyLPCourse(kDear);
  InstallComposites();
  CreateLPCourseShell* popUp = OpenPopUp();
  ComboBoxShell* combo = popUp->GetCourseCombo();
  std::vector<std::string> lines = Lines(combo);
  // The expected texts are in sorted order, so the check does not depend on the order in which the
  // search found the courses.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Cheap Downs - 500 legend coins", "Dear Heath - owned", std::string(255, 'F')}));
  for (int line = 0; line < combo->GetNumLines(); ++line) {
    CourseInfoC* course = Catalogue().GetCourseInfo(combo->GetItemData(line));
    ASSERT_NE(course, nullptr);
    // Find must return 0, so the line has to begin with the name of the course its item data leads
    // to. Comparing 20 characters is enough and also works for the long name, which is cut in the
    // line.
    EXPECT_EQ(combo->GetListInfo()->GetLine(line).Find(std::string(course->GetName()).substr(0, 20).c_str()), 0);
  }
  EXPECT_EQ(combo->GetSelection(0), 0);
  Tick();
  const CourseInfoC* first = Catalogue().GetCourseInfo(combo->GetItemData(0));
  // Either kind of course may be first, so the expected state is worked out: the button is
  // disabled if pat already owns that course and enabled if not.
  EXPECT_EQ(popUp->GetBuyButton()->IsDisabled(), pat->OwnsLPCourse(first->GetGuid()));
  EXPECT_EQ(popUp->GetCoinsText()->GetTextInfo()->Text(), "Legend coins: 0");
  // The name field keeps file-name characters, 32 at most.
  EXPECT_EQ(popUp->GetNameEdit()->GetTextInfo()->GetMaxLength(), 32);
  EXPECT_NE(popUp->GetNameEdit()->GetTextInfo()->GetFilters() & Anim::kFilterFileName, 0u);

  Choose(popUp, kDear);
  EXPECT_TRUE(popUp->GetBuyButton()->IsDisabled());
  Choose(popUp, kCheap);
  EXPECT_FALSE(popUp->GetBuyButton()->IsDisabled());
}

TEST_F(LarchProofTest, BuyingPaysThePriceOnlyWithEnoughCoinsAndIsSavedAtOnce) {
  // 999 coins are one short of the 1000 for kDear but cover the 500 for kCheap, so one balance
  // serves both the refusal and the purchase.
  pat->AddLegendCoins(999);
  CreateLPCourseShell* popUp = OpenPopUp();
  Choose(popUp, kDear);
  popUp->ExecuteCommand(BuyLarchProofShell::kBuyCommand);
  ASSERT_EQ(Boxes(), (std::vector<DWORD>{32220}));
  EXPECT_EQ(booted.sink.Boxes().back().captionId, 24000u);
  EXPECT_FALSE(pat->OwnsLPCourse(kDear));
  EXPECT_EQ(pat->GetLegendCoinsAvailable(), 999);

  const int line = Choose(popUp, kCheap);
  popUp->ExecuteCommand(BuyLarchProofShell::kBuyCommand);
  EXPECT_TRUE(pat->OwnsLPCourse(kCheap));
  // 999 less the price of 500 leaves 499. The line, its selection and the coins text must follow
  // at once, without a tick.
  EXPECT_EQ(pat->GetLegendCoinsAvailable(), 499);
  EXPECT_EQ(popUp->GetCourseCombo()->GetSelection(0), line);
  EXPECT_EQ(popUp->GetCourseCombo()->GetListInfo()->GetLine(line), "Cheap Downs - owned");
  EXPECT_EQ(popUp->GetCoinsText()->GetTextInfo()->Text(), "Legend coins: 499");
  Tick();
  EXPECT_TRUE(popUp->GetBuyButton()->IsDisabled());
  CareerPlayer* saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->OwnsLPCourse(kCheap));
  EXPECT_EQ(saved->GetLegendCoinsAvailable(), 499);

  // A course the table does not price costs nothing; an owned one is never paid for again.
  Choose(popUp, kFree);
  // Pat has 499 coins here and still has 499 at the end, so this purchase took nothing and raised
  // no box.
  popUp->ExecuteCommand(BuyLarchProofShell::kBuyCommand);
  EXPECT_TRUE(pat->OwnsLPCourse(kFree));
  Choose(popUp, kCheap);
  // Another payment of 500 could not be met from 499 coins and would raise box 32220 a second
  // time. The unchanged balance and box list show that the purchase stops before the price is
  // looked at.
  popUp->ExecuteCommand(BuyLarchProofShell::kBuyCommand);
  EXPECT_EQ(pat->GetLegendCoinsAvailable(), 499);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{32220}));
  // The price depends on the GUID alone: this course has one although the drop-down does not offer
  // it. A null GUID costs 0.
  EXPECT_EQ(BuyLarchProofShell::GetLPPrice(&kBought), 1000);
  EXPECT_EQ(BuyLarchProofShell::GetLPPrice(nullptr), 0);
}

TEST_F(LarchProofTest, CreatingNeedsAnOwnedCourseAndANameAndStaysOpenWhenTheKernelRefuses) {
  pat->BuyLPCourse(kCheap);
  CreateLPCourseShell* popUp = OpenPopUp();
  Choose(popUp, kDear);
  Type(popUp, "Dear Two");
  // The name is valid here, so the refusal comes from the course pat does not own. The next
  // attempt has an owned course and a name of blanks and a tab; the two boxes, 32223 and 32224,
  // tell the cases apart.
  EXPECT_FALSE(popUp->OnNext());
  Choose(popUp, kCheap);
  Type(popUp, "  \t ");
  EXPECT_FALSE(popUp->OnNext());
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{32223, 32224}));

  // The blanks around the name are trimmed: the file checked below is that of "Cheap Two".
  Type(popUp, " Cheap Two ");
  EXPECT_TRUE(popUp->OnNext());
  // After a successful OnNext this returns the GUID of the new course, no longer the one chosen in
  // the drop-down.
  const GUID made = popUp->GetSelectedCourseGuid();
  EXPECT_FALSE(made == kCheap);
  EXPECT_TRUE(pat->HasLPdCourse(made));
  EXPECT_TRUE(Saved()->HasLPdCourse(made));
  EXPECT_TRUE(fs::exists(Support::CompositeCourseFile("Cheap Two")));
  // The catalogue was searched again: the new course is listed.
  EXPECT_TRUE(Listed(made));

  // A second course of the same name is refused by the kernel: the pop-up says so and stays.
  CreateLPCourseShell* again = OpenPopUp();
  Choose(again, kCheap);
  Type(again, "Cheap Two");
  EXPECT_FALSE(again->OnNext());
  EXPECT_EQ(Boxes().back(), 32597u);
  EXPECT_FALSE(again->IsClosedForward());
  // Two dots are not blank, so they pass the check for a missing name; the refusal shows the same
  // box as the duplicate name.
  Type(again, "..");
  EXPECT_FALSE(again->OnNext());
  EXPECT_EQ(Boxes().back(), 32597u);
}

TEST_F(LarchProofTest, TheScreenListsTheGolfersCoursesButTheRuvuzOneAndSelectsTheLast) {
  InstallComposites();
  pat->SawLarchProofIntro(false);
  LarchProofShell* screen = OpenScreen();
  // Pat is credited with kRuvuz just as with the two listed courses; what sets it apart is that
  // InstallComposites also made it his own eighteen.
  EXPECT_EQ(Lines(screen->GetCourseList()), (std::vector<std::string>{"Made A", "Made B"}));
  EXPECT_EQ(screen->GetCourseList()->GetSelection(0), 1);
  EXPECT_FALSE(screen->GetDeleteButton()->IsDisabled());
  // The course has no picture: the install folder's fallback is shown.
  ASSERT_NE(screen->GetPreviewPicture(), nullptr);
  EXPECT_EQ(screen->GetPreviewFile(), Engine::InstallPath(LarchProofShell::kFallbackPicture));
  // The introduction once per golfer, remembered in the golfer's file.
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].form, Support::RaisedBox::kShowBig);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 32207u);
  EXPECT_EQ(booted.sink.Boxes()[0].captionId, 32206u);
  EXPECT_TRUE(Saved()->SawLarchProofIntro());
  // The second screen is a new object, so the box count of 1 can hold only if the golfer remembers
  // the introduction.
  root.RemoveAllChildren();
  OpenScreen();
  EXPECT_EQ(booted.sink.Boxes().size(), 1u);
}

TEST_F(LarchProofTest, AnEmptyListDisablesDeleteAndNextAsksForACourse) {
  LarchProofShell* screen = OpenScreen();
  EXPECT_TRUE(Lines(screen->GetCourseList()).empty());
  EXPECT_EQ(screen->GetCourseList()->GetSelection(0), -1);
  EXPECT_TRUE(screen->GetDeleteButton()->IsDisabled());
  EXPECT_EQ(screen->GetPreviewPicture(), nullptr);
  EXPECT_FALSE(screen->OnNext());
  ASSERT_EQ(Boxes(), (std::vector<DWORD>{32218}));
  EXPECT_EQ(booted.sink.Boxes().back().captionId, 32210u);
  EXPECT_FALSE(screen->IsClosedForward());
  // The command is sent although the button is disabled. With no line selected it must not even
  // ask, so the box count stays at 1.
  screen->ExecuteCommand(LarchProofShell::kDeleteCommand);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(LarchProofTest, DeleteGoesAheadOnYesOnly) {
  InstallComposites();
  LarchProofShell* screen = OpenScreen();
  // No, and a box closed without an answer, keep the course.
  for (int answer : {kNo, IDCANCEL}) {
    // The answer is set before the command, because the question is raised and answered while
    // ExecuteCommand runs.
    Answer(answer);
    screen->ExecuteCommand(LarchProofShell::kDeleteCommand);
    EXPECT_TRUE(fs::exists(Support::CompositeCourseFile("Made B"))) << answer;
  }
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{32217, 32217}));
  EXPECT_EQ(booted.sink.Boxes().back().captionId, 32210u);
  EXPECT_EQ(booted.sink.Boxes().back().flags, 4u);
  Answer(kYes);
  screen->ExecuteCommand(LarchProofShell::kDeleteCommand);
  EXPECT_FALSE(fs::exists(Support::CompositeCourseFile("Made B")));
  EXPECT_EQ(Lines(screen->GetCourseList()), (std::vector<std::string>{"Made A"}));
  EXPECT_EQ(screen->GetCourseList()->GetSelection(0), 0);
}

TEST_F(LarchProofTest, NextOpensTheSelectedCourseBehindThePleaseWaitBoxAndBackGoesToTheMenu) {
  InstallComposites();
  LarchProofShell* screen = OpenScreen();
  // No line is chosen first: the screen selects the last one on opening, which is Made B, and that
  // course must end up in the settings.
  EXPECT_TRUE(screen->OnNext());
  EXPECT_TRUE(CSystemCommand().GetGameSettings()->CourseGuid() == kMadeB);
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_COURSE_VIEWER);
  EXPECT_EQ(Children<PleaseWaitShell>().size(), 1u);

  root.RemoveAllChildren();
  LarchProofShell* back = OpenScreen();
  back->OnBack();
  EXPECT_TRUE(back->IsClosedBack());
  EXPECT_EQ(back->GetExitCode(), APPSHELL_MAIN_MENU);
  root.RemoveAllChildren();
  LarchProofShell* escaped = OpenScreen();
  escaped->OnCancel();
  EXPECT_EQ(escaped->GetExitCode(), APPSHELL_MAIN_MENU);
}

TEST_F(LarchProofTest, ALineLeftStaleByASearchActsOnNothingAndTheListIsRefilled) {
  InstallComposites();
  LarchProofShell* screen = OpenScreen();
  // Made B goes behind the screen's back and the catalogue is searched again.
  ASSERT_EQ(CSystemCommand().DeleteLPCourseSettings(kMadeB), 1);
  // The new search makes the item data held by the screen's lines out of date, and the screen is
  // not told. The current course is noted next, so that the test can show OnNext leaves it alone.
  Catalogue().FindAllCourses(false, true);
  const GUID before = CSystemCommand().GetGameSettings()->CourseGuid();
  EXPECT_FALSE(screen->OnNext());
  EXPECT_TRUE(CSystemCommand().GetGameSettings()->CourseGuid() == before);
  EXPECT_FALSE(screen->IsClosedForward());
  EXPECT_EQ(Lines(screen->GetCourseList()), (std::vector<std::string>{"Made A"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LarchProofTest, ACreatedCourseIsListedAndSelectedOnTheScreen) {
  InstallComposites();
  pat->BuyLPCourse(kCheap);
  LarchProofShell* screen = OpenScreen();
  screen->ExecuteCommand(LarchProofShell::kCreateCommand);
  auto popUps = Support::ChildrenOf<CreateLPCourseShell>(*screen);
  ASSERT_EQ(popUps.size(), 1u);
  Choose(popUps.front(), kCheap);
  Type(popUps.front(), "Heath Two");
  // The command goes through the pop-up as its OK button's would, so closing the pop-up is tested
  // too; a few ticks then let it leave the screen and the list fill again.
  popUps.front()->ExecuteCommand(BuyLarchProofShell::kOkCommand);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(Support::ChildrenOf<CreateLPCourseShell>(*screen).empty());
  std::vector<std::string> lines = Lines(screen->GetCourseList());
  // Index 2 is the last of three lines. The texts are compared sorted, so the test leaves open
  // where the new course stands.
  EXPECT_EQ(screen->GetCourseList()->GetSelection(0), 2);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Heath Two", "Made A", "Made B"}));
}

TEST_F(LarchProofTest, WithoutACareerGolferTheScreenSaysSoAndGoesBackToTheMenu) {
  SetCurrentProfile("Nobody");
  // The screen closes itself while it is opening, so it is looked at without a tick.
  LarchProofShell* screen = OpenScreen(false);
  ASSERT_EQ(Boxes(), (std::vector<DWORD>{31541}));
  EXPECT_EQ(booted.sink.Boxes().back().captionId, 24000u);
  EXPECT_TRUE(screen->IsClosedBack());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
}

}  // namespace
}  // namespace MenuTests
