/*
 * Tests the shot lessons at three depths: the level and prerequisite rules, the choice of a course
 * for a lesson, and the shop screen that applies both when a lesson is bought. The shop tests
 * select a golfer named Pat with a set mastery and purse, open a LessonsShell under the fixture's
 * root, pick a line and press Next. They then read the exit code, the game settings, the purse and
 * the message boxes caught by the booted sink. The guide's state is held for the whole process, so
 * tests that turn it on depend on it being reset or ended.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenText.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/IconListBoxShell.h"
#include "records/LessonCourses.h"
#include "records/LessonLevels.h"
#include "records/LessonsShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

using Support::TextOf;

// Goes through a CString and returns a std::string, so expectations compare characters and not
// pointers.
std::string Text(AnimatedText* text) {
  CString out;
  text->GetTextInfo()->GetText(out);
  return out.GetString();
}

// Passing true to HasShotType marks the lesson as learned; no prerequisite is checked here, so a
// case can set up any mix of lessons.
CareerPlayer WithMastery(int level, std::initializer_list<int> learned = {}) {
  CareerPlayer golfer;
  golfer.SetAttributeVal(kShotMasteryAttribute, level);
  for (int lesson : learned) golfer.HasShotType(static_cast<LESSONTYPE>(lesson), true);
  return golfer;
}

// ---------------------------------------------------------------------------
// The rules

TEST(LessonRulesTest, LevelsFollowTheCatalogueAndEveryOtherLessonNeedsNone) {
  // Pairs of lesson and required mastery, rising from 5 to 100. The value -1 means no requirement
  // and covers both the guide's lessons (1, 2, 3, 10, 11) and numbers that are no lesson, such as
  // 0, 24 and -3.
  const std::pair<int, int> levels[] = {{4, 5},   {7, 8},   {5, 11},  {8, 14},   {6, 18},  {12, 22}, {13, 27},
                                        {17, 33}, {14, 39}, {21, 45}, {9, 52},   {19, 59}, {15, 66}, {18, 73},
                                        {20, 80}, {22, 87}, {16, 94}, {23, 100}, {1, -1},  {2, -1},  {3, -1},
                                        {10, -1}, {11, -1}, {0, -1},  {24, -1},  {-3, -1}};
  for (auto [lesson, level] : levels) EXPECT_EQ(GetLessonRequiredLevel(lesson), level) << lesson;
  // The guide's lessons are open to a golfer at any level, even a negative one.
  const CareerPlayer beginner = WithMastery(-5);
  // Mastery -5 is below even the -1 listed for these lessons, so a plain comparison of mastery
  // with the required level would wrongly refuse them.
  for (int lesson : {1, 2, 3, 10, 11}) EXPECT_TRUE(IsLessonAvailable(lesson, beginner)) << lesson;
  // The limit is inclusive: lesson 4 requires 5, so 4 fails and 5 passes.
  EXPECT_FALSE(MeetsLessonLevel(4, WithMastery(4)));
  EXPECT_TRUE(MeetsLessonLevel(4, WithMastery(5)));
}

TEST(LessonRulesTest, ALessonNeedsTheShotsItBuildsOnUnlessTheGuideRuns) {
  // The guide's state outlives a test, so it is reset here and again at the end to keep the tests
  // independent of their order.
  NewbieShell::ResetProcessState();
  // Where a lesson builds on two shots, one alone is not enough: 18 needs both 7 and 17, and 16
  // needs both 14 and 5. A lesson with no listed needs, even the unknown 99, is ready at once.
  const struct {
    int lesson;
    std::vector<int> learned;
    bool ready;
  } cases[] = {
      {13, {}, false},     {13, {4}, true},  {18, {7}, false},    {18, {17}, false},   {18, {7, 17}, true},
      {16, {14}, false},   {16, {5}, false}, {16, {14, 5}, true}, {22, {6, 19}, true}, {23, {9}, false},
      {23, {9, 20}, true}, {4, {}, true},    {9, {}, true},       {99, {}, true},
  };
  for (const auto& c : cases) {
    // Mastery 100 meets the highest level in the catalogue, so in this loop availability can
    // differ only through the prerequisites.
    CareerPlayer golfer = WithMastery(100);
    for (int lesson : c.learned) golfer.HasShotType(static_cast<LESSONTYPE>(lesson), true);
    EXPECT_EQ(HasLessonPrerequisites(c.lesson, golfer), c.ready) << c.lesson;
    EXPECT_EQ(IsLessonAvailable(c.lesson, golfer), c.ready) << c.lesson;
    // The guide is switched on only after the plain checks and ended before the next case, whose
    // first two checks must run without it.
    NewbieShell::SetGuideState(0, false);
    EXPECT_TRUE(HasLessonPrerequisites(c.lesson, golfer)) << c.lesson;
    NewbieShell::EndGuide();
  }
  // The level still holds while the guide runs.
  NewbieShell::SetGuideState(0, false);
  // Lesson 16 requires 94. The guide waives its missing shots 14 and 5, but mastery 93 is still
  // one short.
  EXPECT_FALSE(IsLessonAvailable(16, WithMastery(93)));
  NewbieShell::ResetProcessState();
}

// ---------------------------------------------------------------------------
// The lesson courses

std::string Guid(const GUID& guid) { return Utils::FormatGuid(guid); }

TEST(LessonCoursesTest, TheIniIndexesTheCourseTableAndTheBuiltInTableCoversTheRest) {
  const std::string install = Support::MakeTempFolder("lessons");
  Support::ScopedEnv env{Platform::kInstallDirVariable, install};
  GUID guid{};
  // No file: the built-in course of the lesson.
  EXPECT_EQ(Guid(*GetLessonCourseFromIni(&guid, 4)), "{36159A69-9C26-4266-AD1C-EE17B1925051}");
  // Each section is named after a lesson number, and Course is a zero-based index into the course
  // table, not a GUID. The sections cover the last valid index, one past it, a negative, a word
  // and a section without the key.
  std::ofstream(install + "/LessonPositions.ini")
      << "[11]\nCourse=1\n[3]\nCourse=10\n[4]\nCourse=11\n[5]\nCourse=-2\n[6]\nCourse=abc\n[7]\nHOLE=2\n";
  const struct {
    int lesson;
    const char* course;
  } rows[] = {
      {11, "{757E8475-7264-4D67-B62E-B7D9D1097979}"},  // index 1
      {3, "{AF2E2192-D025-4CD6-8E70-6244CD455178}"},   // index 10, the last
      {4, "{366C2847-A73C-4EB4-BF6A-70C952B8C3D5}"},   // 11 is past the table: lesson 4's own
      {5, "{98FEEEFD-79FC-4622-8F45-6A2A4F41507C}"},   // negative: lesson 5's own
      {6, "{36159A69-9C26-4266-AD1C-EE17B1925051}"},   // not a number reads 0
      {7, "{36159A69-9C26-4266-AD1C-EE17B1925051}"},   // no key
      {8, "{36159A69-9C26-4266-AD1C-EE17B1925051}"},   // no section
  };
  for (const auto& row : rows) EXPECT_EQ(Guid(*GetLessonCourseFromIni(&guid, row.lesson)), row.course) << row.lesson;
  // With nowhere to write the result, the lookup returns null instead of a course.
  EXPECT_EQ(GetLessonCourseFromIni(nullptr, 11), nullptr);

  // Numbers outside 1 to 23 (0, 24 and -1 here) give the same course as lesson 14, so any integer
  // yields a course.
  const std::pair<int, const char*> builtIn[] = {
      {1, "{D63F28C7-96E6-4871-BED3-B00A4BC3FF14}"},  {10, "{D63F28C7-96E6-4871-BED3-B00A4BC3FF14}"},
      {4, "{366C2847-A73C-4EB4-BF6A-70C952B8C3D5}"},  {6, "{98FEEEFD-79FC-4622-8F45-6A2A4F41507C}"},
      {16, "{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}"}, {23, "{B4022119-084F-4005-9722-81A02D149D84}"},
      {14, "{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}"}, {21, "{36159A69-9C26-4266-AD1C-EE17B1925051}"},
      {17, "{757E8475-7264-4D67-B62E-B7D9D1097979}"}, {22, "{F80381AC-095A-45A6-8BBF-07153BA94CBD}"},
      {20, "{AF2E2192-D025-4CD6-8E70-6244CD455178}"}, {0, "{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}"},
      {24, "{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}"}, {-1, "{16C9E586-59A9-4C62-8AB5-0AE7BFE03D2F}"},
  };
  for (auto [lesson, course] : builtIn) EXPECT_EQ(Guid(BuiltInLessonCourse(lesson)), course) << lesson;
}

// ---------------------------------------------------------------------------
// The shop

class LessonsShopTest : public MenuTest {
 protected:
  // Clearing the selection makes Pat the only golfer chosen. The fixed seed makes the random green
  // and rough of a bought lesson repeatable.
  LessonsShopTest() {
    Settings().GetSelectedPlayers()->RemoveAll();
    SetRandomSeed(7);
  }
  // Takes the shop down while the fixture's members and the base fixture still exist.
  ~LessonsShopTest() override { root.RemoveAllChildren(); }

  // The purse is emptied before the deposit so that it holds exactly the given amount, whatever a
  // new golfer starts with. InitUnivGolfer comes last, once Pat is selected and set up, because
  // the shop works on the career golfer it establishes.
  CareerPlayer* SelectPat(int mastery, int purse) {
    CareerPlayer* pat = AddGolfer("Pat", true);
    pat->SetAttributeVal(kShotMasteryAttribute, mastery);
    pat->WithdrawMoney(pat->GetCurrentPurse());
    pat->DepositMoney(purse);
    CSystemCommand().InitUnivGolfer();
    return pat;
  }
  LessonsShell* Open() {
    shop = new LessonsShell(&root);
    root.AddChild(shop);
    return shop;
  }
  // Calls the shop's selection handler directly, so the details are up to date without any mouse
  // input being delivered.
  void Select(int line) {
    shop->GetLessonList()->SetSelection(line, true);
    shop->OnLessonSelected();
  }
  std::vector<int> Icons() const {
    std::vector<int> icons;
    for (int line = 0; line < LessonsShell::kLessonCount; ++line)
      icons.push_back(shop->GetLessonList()->LineIcon(line));
    return icons;
  }
  // Next, and the exit code it closed with (-1: the shop stays).
  int Next() { return shop->OnNext() ? shop->GetExitCode() : -1; }

  // Valid from Open until the root's children are removed; a test that closes the shop must open
  // another before using this again.
  LessonsShell* shop = nullptr;
};

TEST_F(LessonsShopTest, IconsShowWhatIsOutOfReachAndWhatIsLearned) {
  CareerPlayer* pat = SelectPat(4, 0);
  Open();
  // Mastery 4 is one below the lowest requirement on the list, 5, so every line is locked.
  EXPECT_EQ(Icons(), std::vector<int>(LessonsShell::kLessonCount, LessonsShell::kLockedIcon));
  root.RemoveAllChildren();
  pat->SetAttributeVal(kShotMasteryAttribute, 5);
  Open();
  std::vector<int> icons = Icons();
  // The purse is still 0, so icons ignore money: level 5 opens lesson 4 on the first line, while
  // lesson 7 on the second needs 8.
  EXPECT_EQ(icons[0], 0);
  EXPECT_EQ(icons[1], LessonsShell::kLockedIcon);
  root.RemoveAllChildren();
  pat->HasShotType(static_cast<LESSONTYPE>(4), true);
  // Learned, but out of reach again: the lock wins.
  pat->HasShotType(static_cast<LESSONTYPE>(7), true);
  Open();
  icons = Icons();
  EXPECT_EQ(icons[0], LessonsShell::kLearnedIcon);
  EXPECT_EQ(icons[1], LessonsShell::kLockedIcon);
  EXPECT_EQ(shop->GetLessonOfLine(0), 4);
  EXPECT_EQ(shop->GetLessonOfLine(17), 23);
}

TEST_F(LessonsShopTest, TheDetailsFollowTheSelectedLine) {
  CareerPlayer* pat = SelectPat(100, 12345);
  pat->HasShotType(static_cast<LESSONTYPE>(7), true);
  Open();
  // A new shop already shows the first line's details, with no selection made by the test.
  EXPECT_EQ(Text(shop->GetPurseText()), "Purse: $12,345");
  EXPECT_EQ(Text(shop->GetPriceText()), TextOf(31487) + "$3,000");
  EXPECT_EQ(Text(shop->GetDescriptionText()), TextOf(31903));
  EXPECT_FALSE(shop->IsAlreadyLearned());
  EXPECT_TRUE(shop->GetLearnedMark()->IsHidden());
  Select(1);
  EXPECT_EQ(shop->GetPrice(), 4000);
  EXPECT_TRUE(shop->IsAlreadyLearned());
  EXPECT_FALSE(shop->GetLearnedMark()->IsHidden());
  // Lesson 2 belongs to the guide and has no line in the list, yet price and description can still
  // be looked up by lesson number.
  EXPECT_EQ(LessonsShell::LessonPrice(2), 0);
  EXPECT_EQ(LessonsShell::LessonDescription(2), 30299);
}

TEST_F(LessonsShopTest, NextRefusesInOrderAndChargesNothing) {
  const struct {
    int mastery;
    int purse;
    int line;
    std::vector<int> learned;
    DWORD refusal;
  } cases[] = {
      {100, 2999, 0, {4}, 31539},    // too dear wins over learned
      {100, 99999, 0, {4}, 31542},   // learned wins over level and needs
      {26, 99999, 6, {}, 31544},     // lesson 13: level before needs
      {27, 99999, 6, {}, 31543},     // lesson 13 needs lesson 4
      {94, 99999, 16, {14}, 31543},  // lesson 16 needs 14 and 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    CareerPlayer* pat = SelectPat(c.mastery, c.purse);
    for (int lesson : c.learned) pat->HasShotType(static_cast<LESSONTYPE>(lesson), true);
    // Emptied for each case, so the single box expected below can only come from this one.
    booted.sink.Clear();
    Open();
    Select(c.line);
    EXPECT_EQ(Next(), -1);
    ASSERT_EQ(booted.sink.Boxes().size(), 1u);
    EXPECT_EQ(booted.sink.Boxes()[0].textId, c.refusal);
    EXPECT_EQ(booted.sink.Boxes()[0].captionId, 31540u);
    EXPECT_EQ(pat->GetCurrentPurse(), c.purse);
    root.RemoveAllChildren();
  }
}

TEST_F(LessonsShopTest, APurseOfExactlyThePriceBuysTheLessonGame) {
  CareerPlayer* pat = SelectPat(5, 3000);
  // Tee and pins start at values a lesson does not use, so the 2 and 0 expected below prove that
  // the purchase wrote them.
  Settings().Tee(static_cast<TeeType>(0));
  Settings().SetAllPins(3);
  Open();
  EXPECT_EQ(Next(), APPSHELL_PAIRING);
  EXPECT_TRUE(shop->IsClosedForward());
  EXPECT_EQ(pat->GetCurrentPurse(), 0);
  EXPECT_EQ(Settings().CareerLessonType(), 4);
  EXPECT_EQ(Settings().TypeOfPlay(), 16);
  EXPECT_EQ(Settings().GameType(), 13);
  EXPECT_EQ(Settings().UserMode(), 1);
  EXPECT_EQ(Settings().Tee(), 2);
  EXPECT_EQ(Settings().GimmieDistance(), 0);
  EXPECT_EQ(Settings().FirstHoleNumber(), 1);
  EXPECT_EQ(Settings().LastHoleNumber(), 18);
  EXPECT_EQ(Settings().PinPlacement(1), 0);
  EXPECT_EQ(Settings().WindSpeed(), 2);
  EXPECT_EQ(Settings().WeatherSelection(), 1);
  EXPECT_EQ(Settings().TimeOfDay(), 1);
  // The conditions come from the seeded source, in the order green, rough.
  SetRandomSeed(7);
  // Reseeding replays the shop's draws, which match only if green and then rough are the first two
  // taken after the fixture seeded the source. A draw of 0 gives green 4, anything else 3; rough
  // runs from 1 to 3.
  const int green = random(2) != 0 ? 3 : 4;
  const int rough = random(3) + 1;
  EXPECT_EQ(Settings().GreenCond(), green);
  EXPECT_EQ(Settings().RoughLength(), rough);
  // The shipped lesson positions give lesson 4 no course: the first of the table.
  EXPECT_EQ(Guid(Settings().CourseGuid()), Support::kGorsebeck);
}

TEST_F(LessonsShopTest, TheGuidesLessonIsFreeAndFollowsTheSwing) {
  // Control method and the lesson it leads to: 256 and 512 give lesson 1, 1024 and 2048 give
  // lesson 11.
  const std::pair<DWORD, int> methods[] = {{256, 1}, {512, 1}, {1024, 11}, {2048, 11}};
  for (auto [method, lesson] : methods) {
    SCOPED_TRACE(method);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    // Too poor, too low and with every shot learned: the guide waives it all.
    CareerPlayer* pat = SelectPat(0, 10);
    for (int learned = 0; learned < CareerPlayer::kLessons; ++learned)
      pat->HasShotType(static_cast<LESSONTYPE>(learned), true);
    pat->SetControlMethod(method);
    NewbieShell::SetGuideState(0, false);
    Open();
    Select(9);
    EXPECT_EQ(Next(), APPSHELL_PAIRING);
    EXPECT_EQ(Settings().CareerLessonType(), lesson);
    // The guide's lesson is played from tee 0, where a bought one uses tee 2.
    EXPECT_EQ(Settings().Tee(), 0);
    EXPECT_EQ(pat->GetCurrentPurse(), 10);
    EXPECT_TRUE(booted.sink.Boxes().empty());
    root.RemoveAllChildren();
  }
}

TEST_F(LessonsShopTest, AMissingCourseChargesNothingAndEndsTheGuide) {
  // Level 5 and 5000 dollars satisfy every rule for lesson 4, so only the missing course can stop
  // the purchase.
  CareerPlayer* pat = SelectPat(5, 5000);
  Support::ScopedEnv empty{Platform::kInstallDirVariable, Support::MakeTempFolder("install")};
  // The catalogue is searched again after the variable points at the empty folder; otherwise it
  // could still list courses found earlier.
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  Open();
  EXPECT_EQ(Next(), -1);
  EXPECT_EQ(pat->GetCurrentPurse(), 5000);
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_NE(booted.sink.Boxes()[0].text.find("cannot be played"), std::string::npos);
  root.RemoveAllChildren();
  // The second round repeats the failure with the guide running, which must not stay active when
  // its lesson cannot start.
  NewbieShell::SetGuideState(0, false);
  Open();
  EXPECT_EQ(Next(), -1);
  EXPECT_FALSE(NewbieShell::IsGuideActive());
}

TEST_F(LessonsShopTest, WithoutACareerGolferTheShopSaysSoAndGoesBack) {
  // A HumanPlayer is selected but is no career golfer, so InitUnivGolfer has none to offer the
  // shop.
  AddGolfer<HumanPlayer>("Pat", true);
  CSystemCommand().InitUnivGolfer();
  Open();
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 31541u);
  EXPECT_EQ(booted.sink.Boxes()[0].captionId, 24000u);
  EXPECT_EQ(shop->GetExitCode(), APPSHELL_MAIN_MENU);
  // The shop gives up before building its list, so OnNext has to return false without touching the
  // missing control.
  EXPECT_EQ(shop->GetLessonList(), nullptr);
  EXPECT_FALSE(shop->OnNext());
}

}  // namespace
}  // namespace MenuTests
