// The summary and trophy case pages of the record book, on a book opened for
// Pat, the profile's career golfer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Host/RunTimeFolders.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenText.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "career/TrophyDetailShells.h"
#include "controls/ScaleBtnShell.h"
#include "creator/CharacterViewerShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "records/RecordBookShell.h"
#include "records/SummaryTab.h"
#include "records/TrophyCaseTab.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace MenuTests {
namespace {

using Support::Text;
using Support::TextOf;

// Closes each trophy pop-up as soon as it shows, noting the trophy's text.
class TrophyWatch : public CMessagePump {
 public:
  // Answers true for an open pop-up even when the queue is empty, so a loop that asks before
  // pumping still gets to PumpMessage.
  bool HasPendingMessage() override { return Up() || CMessagePump::HasPendingMessage(); }
  bool PumpMessage(int& quitCode) override {
    if (TrophyCaseDetailShell* popUp = Up()) {
      // Noted before the close is posted, while the pop-up is certain to be alive.
      shown.push_back(popUp->trophyText);
      popUp->PostCommand(SHELL_CLOSE);
      return true;
    }
    return CMessagePump::PumpMessage(quitCode);
  }
  // Text ids in the order the pop-ups appeared; an empty list means none opened.
  std::vector<int> shown;

 private:
  // The cast gives null both when no modal shell is up and when the top one is of another type.
  static TrophyCaseDetailShell* Up() {
    auto* top = dynamic_cast<TrophyCaseDetailShell*>(GetTopModalShell());
    // A pop-up already closing is passed over, so it is noted once and its remaining messages go
    // to the ordinary pump.
    return top && top->GetState() != SHELL_CLOSE ? top : nullptr;
  }
};

// Keeps the open book in a member so that Summary() and TrophyCase() can reach its pages. Open
// must come first, and after root drops the book both are off limits until the next Open.
class RecordPagesTest : public MenuTest {
 protected:
  RecordPagesTest() { Settings().GetSelectedPlayers()->RemoveAll(); }
  ~RecordPagesTest() override { root.RemoveAllChildren(); }

  CareerPlayer* SelectPat() {
    CareerPlayer* pat = AddGolfer("Pat", true);
    // Follows the selection, because PlayerCommand and the summary work on the golfer the kernel
    // takes up here.
    CSystemCommand().InitUnivGolfer();
    return pat;
  }
  CRecordBookShell* Open(int tab = RBTAB_SUMMARY) {
    book = new CRecordBookShell(&root, APPSHELL_MAIN_MENU, tab);
    root.AddChild(book);
    return book;
  }
  // The cast is unchecked and relies on the tab index to give the page's type.
  SummaryTab* Summary() { return static_cast<SummaryTab*>(book->GetPage(RBTAB_SUMMARY)); }
  TrophyCaseTab* TrophyCase() { return static_cast<TrophyCaseTab*>(book->GetPage(RBTAB_TROPHY_CASE)); }

  CRecordBookShell* book = nullptr;
};

// ---------------------------------------------------------------------------
// The summary

TEST_F(RecordPagesTest, ShippedGolfersAndCreatedProsShowThreeRowsAndOthersFive) {
  // Either flag alone is enough to cut the page to three rows; five need both to be false.
  const struct {
    bool shipped;
    bool createdPro;
    bool fiveRows;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shipped) + " " + std::to_string(c.createdPro));
    // Drops the Pat of the pass before, so that one golfer is selected again when the book opens.
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    CareerPlayer* pat = SelectPat();
    pat->SetShippedPlayer(c.shipped);
    // Despite its name, this call with an argument sets the flag.
    pat->IsCreatedPro(c.createdPro);
    pat->AddToWinnings(125000);
    // Taken from the purse but not from the winnings: 125000 - 25000 leaves a purse of $100,000
    // beside winnings of $125,000.
    pat->WithdrawMoney(25000);
    pat->AddLegendCoins(7);
    Open();
    SummaryTab* page = Summary();
    EXPECT_EQ(Text(page->GetNameText()), "Pat");
    EXPECT_EQ(Text(page->GetLabel(0)), TextOf(26570));
    EXPECT_EQ(Text(page->GetLabel(1)), TextOf(26571));
    // Labels 0, 1 and 4 exist in both layouts; 2 and 3 are the ones left out of the short one.
    EXPECT_EQ(Text(page->GetLabel(4)), TextOf(26574));
    EXPECT_EQ(Text(page->GetWinningsValue()), "$125,000");
    EXPECT_EQ(Text(page->GetPurseValue()), "$100,000");
    EXPECT_EQ(Text(page->GetFooter()), TextOf(26575));
    // The purse is the third row, under the winnings.
    EXPECT_EQ(page->GetPurseValue()->GetTextInfo()->GetRect().top, 457);
    // Rows left out are null, not hidden, so code that walks the labels has to skip them.
    EXPECT_EQ(page->GetLabel(3) != nullptr, c.fiveRows);
    EXPECT_EQ(page->GetLabel(2) != nullptr, c.fiveRows);
    EXPECT_EQ(page->GetRuvuzValue() != nullptr, c.fiveRows);
    EXPECT_EQ(page->GetLegendCoinsValue() != nullptr, c.fiveRows);
    if (c.fiveRows) {
      // Pat has been given no course of his own, which reads as a dash and not as zero.
      EXPECT_EQ(Text(page->GetRuvuzValue()), "-");
      EXPECT_EQ(Text(page->GetLegendCoinsValue()), "7");
      EXPECT_EQ(page->GetLegendCoinsValue()->GetTextInfo()->GetRect().top, 497);
      // Label 2 stands on the coins' line, 40 below the purse at 457, so label numbers do not
      // follow the order on screen.
      EXPECT_EQ(page->GetLabel(2)->GetTextInfo()->GetRect().top, 497);
    }
    // Shown and hidden with the page, the missing rows skipped.
    EXPECT_TRUE(page->IsShown());
    // The viewer holds the character just while the page shows, so a hidden page leaves none
    // behind.
    EXPECT_TRUE(page->GetViewer()->IsCharacterAdded());
    book->ExecuteCommand(CRecordBookShell::kTabRows[RBTAB_TROPHY_CASE].caption);
    EXPECT_FALSE(page->IsShown());
    EXPECT_FALSE(page->GetViewer()->IsCharacterAdded());
    // The book goes before the next pass flushes the golfer it is showing.
    root.RemoveAllChildren();
  }
}

TEST_F(RecordPagesTest, TheRankIsNamedForEachRank) {
  for (int rank = 0; rank <= 5; ++rank) {
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    // The rank must be in place before Open, because the page's texts are read without any later
    // refresh.
    SelectPat()->SetRank(static_cast<Rank>(rank));
    Open();
    // The names are consecutive texts: rank 0 is 29253, rank 5 is 29258.
    EXPECT_EQ(Text(Summary()->GetRankValue()), TextOf(29253 + rank)) << rank;
    root.RemoveAllChildren();
  }
}

// Courses of the test's own install folder; the build's stay as they are.
class RuvuzValueTest : public RecordPagesTest {
 protected:
  // The member ownInstall is built before this body runs, so the courses are forgotten with the
  // test's own folder already in force.
  RuvuzValueTest() { Support::ForgetCourses(); }
  ~RuvuzValueTest() override {
    // The book is taken down before the courses it may show are forgotten.
    root.RemoveAllChildren();
    Support::ForgetCourses();
  }
  // Destroyed after the destructor's body, so the second ForgetCourses still runs under the test's
  // folder.
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};
};

TEST_F(RuvuzValueTest, TheCoursesStoredValueOrZeroForAFileThatDoesNotRead) {
  const GUID course = CGUIDUtils::GUIDFromString("{5A5A5A5A-1111-2222-3333-444455556666}");
  const GUID holes = CGUIDUtils::GUIDFromString(Support::kGorsebeck);
  ASSERT_TRUE(Support::InstallCompositeCourse(course, "Pat Links", holes));
  // The manager has to look through the folder again before it knows the course just installed.
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  ASSERT_NE(CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(course), nullptr);
  const std::string file = Support::CompositeCourseFile("Pat Links");
  // Outlives the blocks below: it is read once from the good file and later used to write the file
  // anew after it was spoiled and removed.
  CompositeCourseSettings settings;
  {
    // The block closes the file before the same path is opened for writing. The second argument of
    // Serialize picks the direction: false reads, true writes.
    TBFile read(file.c_str(), "rb");
    ASSERT_TRUE(settings.Serialize(read, false));
  }
  settings.SetCourseValue(4321);
  {
    TBFile write(file.c_str(), "wb");
    ASSERT_TRUE(settings.Serialize(write, true));
    // The close is checked too, so that a value that never reached the disk fails here and not in
    // the comparison below.
    ASSERT_TRUE(write.Close());
  }
  EXPECT_EQ(SummaryTab::RuvuzCourseValue(course), "4321");
  // A file that opens but does not read counts as one that does not open.
  std::FILE* spoiled = std::fopen(file.c_str(), "wb");
  ASSERT_NE(spoiled, nullptr);
  std::fputs("not a course", spoiled);
  std::fclose(spoiled);
  EXPECT_EQ(SummaryTab::RuvuzCourseValue(course), "0");
  std::filesystem::remove(file);
  // A missing file and a damaged one give the same "0".
  EXPECT_EQ(SummaryTab::RuvuzCourseValue(course), "0");
  EXPECT_EQ(SummaryTab::RuvuzCourseValue(GUID{}), "-");

  // The page shows the golfer's own course's value.
  settings.SetCourseValue(77);
  {
    TBFile write(file.c_str(), "wb");
    // The file is gone by now; this writes a complete course again from the settings kept in
    // memory, this time worth 77.
    ASSERT_TRUE(settings.Serialize(write, true));
    ASSERT_TRUE(write.Close());
  }
  // The course is set before Open, so the summary finds it when it fills its rows.
  SelectPat()->SetD18Guid(course);
  Open();
  EXPECT_EQ(Text(Summary()->GetRuvuzValue()), "77");
}

TEST_F(RecordPagesTest, TheGolferFacesByItsHandAndStandsMeasuredInTheViewer) {
  for (bool lefty : {true, false}) {
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    SelectPat();
    // Acts on the kernel's current player, so it must follow SelectPat and come before the page
    // turns the viewer.
    PlayerCommand().SetLeftHanded(lefty);
    Open();
    CharacterViewerShell* viewer = Summary()->GetViewer();
    ASSERT_NE(viewer, nullptr);
    // The rotation is 4 for a left-handed golfer and 1 for a right-handed one.
    EXPECT_FLOAT_EQ(viewer->GetRotation(), lefty ? 4.0f : 1.0f) << lefty;
    const APosition at = viewer->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    // The height is measured from the character, so it has a bound and no exact value; x and z are
    // fixed.
    EXPECT_LT(at.y, -3.0f);
    EXPECT_FLOAT_EQ(at.z, 40.0f);
    root.RemoveAllChildren();
  }
}

TEST_F(RecordPagesTest, TheGolferKeepsMovingOnlyOnAHardwareDisplay) {
  SelectPat();
  Open();
  CPlayer* shown = PlayerCommand().GetPlayer();
  ASSERT_NE(shown, nullptr);
  // Every tick, shown or not.
  book->ExecuteCommand(CRecordBookShell::kTabRows[RBTAB_COURSE].caption);
  // Sent straight to the summary while the course page is showing, so the motion starts although
  // the page is hidden.
  Summary()->ExecuteCommand(0);
  EXPECT_TRUE(shown->IsMotionPlaying());
  EXPECT_EQ(shown->GetLastMotion(), 1);
  // Runs the motion out to its full length, so that the next check starts from a golfer standing
  // still.
  clock->Advance(CPlayer::kMotionMs);
  EXPECT_FALSE(shown->IsMotionPlaying());

  // Must be cleared before the CDisplay below is built, so that display comes up without
  // acceleration.
  DXWrap::HeadlessDisplay().hardwareAccelerated = false;
  // Building and destroying a second display can change both globals, so they are kept here and
  // put back after the block.
  CDisplay* const frameDisplay = gpDisplay;
  Render3D* const frameRenderer = gpRenderer;
  {
    CDisplay software;
    Summary()->ExecuteCommand(0);
  }
  gpDisplay = frameDisplay;
  gpRenderer = frameRenderer;
  // The same command that started the motion above leaves the golfer still on a software display.
  EXPECT_FALSE(shown->IsMotionPlaying());
}

TEST_F(RecordPagesTest, WithoutACurrentPlayerTheSummarySaysSo) {
  SelectPat();
  // Pat stays selected, so the book still opens with its pages; what is gone is the kernel's
  // current player.
  CSystemCommand().DeleteUnivGolfer();
  Open();
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), static_cast<DWORD>(SummaryTab::kNoCurrentPlayerText));
  // The depth stays at 0 instead of the 40 a placed golfer gets.
  EXPECT_EQ(Summary()->GetViewer()->GetPosition().z, 0.0f);
}

// ---------------------------------------------------------------------------
// The trophy case

TEST_F(RecordPagesTest, EachPlaceHoldsItsTrophyWhereTheCaseSaysAndOnlyWhenWon) {
  // Indexed by place, four to a row, and the trophy number is not the place number: place 0 holds
  // trophy 6, place 5 holds trophy 0.
  const struct {
    int trophy;
    int x, y, width, height;
  } places[TrophyCaseTab::kPlaces] = {
      {6, 358, 95, 66, 101},  {9, 444, 95, 80, 101},  {8, 529, 95, 64, 101},  {4, 603, 95, 62, 101},
      {7, 358, 202, 66, 99},  {0, 444, 202, 80, 99},  {11, 529, 202, 64, 99}, {2, 603, 202, 62, 99},
      {12, 358, 308, 66, 93}, {13, 444, 308, 80, 93}, {10, 529, 308, 64, 93}, {5, 603, 308, 62, 93},
      {15, 358, 406, 66, 93}, {1, 444, 406, 80, 93},  {3, 529, 406, 64, 93},  {14, 603, 406, 62, 93}};
  CareerPlayer* pat = SelectPat();
  // These trophies belong to places 5, 12 and 14, so won places are tested among empty ones.
  for (int trophy : {0, 15, 3}) pat->WonTrophy(static_cast<TROPHIES>(trophy), true);
  Open(RBTAB_TROPHY_CASE);
  for (int place = 0; place < TrophyCaseTab::kPlaces; ++place) {
    SCOPED_TRACE(place);
    EXPECT_EQ(TrophyCaseTab::TrophyForCommand(22000 + place), places[place].trophy);
    CScaleBtnShell* button = TrophyCase()->GetPlaceButton(place);
    ASSERT_NE(button, nullptr);
    const bool won = places[place].trophy == 0 || places[place].trophy == 15 || places[place].trophy == 3;
    // An empty place keeps its button and help text but has id 0 and so no command to send: place
    // 5 has 22005, place 0 has 0.
    EXPECT_EQ(button->GetId(), won ? 22000 + place : 0);
    EXPECT_EQ(button->GetHelpTextId(), 20820 + place);
    EXPECT_EQ(button->GetRect()->left, places[place].x);
    EXPECT_EQ(button->GetRect()->top, places[place].y);
    EXPECT_EQ(button->GetRect()->right - button->GetRect()->left, places[place].width);
    EXPECT_EQ(button->GetRect()->bottom - button->GetRect()->top, places[place].height);
    EXPECT_TRUE(button->IsShown());
  }
  // The commands run from 22000 to 22015; the numbers just outside give -1, not a trophy.
  EXPECT_EQ(static_cast<int>(TrophyCaseTab::TrophyForCommand(22016)), -1);
  EXPECT_EQ(static_cast<int>(TrophyCaseTab::TrophyForCommand(21999)), -1);
  // Hidden with the page.
  book->ExecuteCommand(CRecordBookShell::kTabRows[RBTAB_SUMMARY].caption);
  EXPECT_FALSE(TrophyCase()->GetPlaceButton(5)->IsShown());
}

TEST_F(RecordPagesTest, AWonTrophyOpensItsOwnDetailAndAnEmptyPlaceOnlyClicks) {
  TrophyWatch pump;
  // Installed before any click, because the pop-up runs inside OnClicked and waits there until
  // something closes it.
  SetMessagePump(&pump);
  CareerPlayer* pat = SelectPat();
  pat->WonTrophy(static_cast<TROPHIES>(15), true);
  Open(RBTAB_TROPHY_CASE);
  // Place 5 (trophy 0) is not won: its button sends nothing.
  TrophyCase()->GetPlaceButton(5)->OnClicked();
  EXPECT_TRUE(pump.shown.empty());
  // Place 12 holds trophy 15: its detail, not place 12's.
  TrophyCase()->GetPlaceButton(12)->OnClicked();
  // The text is numbered by place, not by trophy: 20820 + 12 = 20832, although the trophy is
  // number 15.
  EXPECT_EQ(pump.shown, (std::vector<int>{20820 + 12}));
  // The pump is a local object, so it has to be taken out before it goes out of scope.
  SetMessagePump(nullptr);
}

}  // namespace
}  // namespace MenuTests
