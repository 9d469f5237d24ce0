// The course statistics and tourney results pages of the record book, on a
// book opened for Pat, the profile's career golfer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Engine/CourseStatsFile.h"
#include "Engine/PlayerFile.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenText.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "records/CourseTab.h"
#include "records/RecordBookShell.h"
#include "records/TourneyTab.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

using Support::Lines;
using Support::TextOf;

class RecordBookPageTest : public MenuTest {
 protected:
  RecordBookPageTest() { Settings().GetSelectedPlayers()->RemoveAll(); }
  ~RecordBookPageTest() override { root.RemoveAllChildren(); }

  CareerPlayer* SelectPat() {
    CareerPlayer* pat = AddGolfer("Pat", true);
    CSystemCommand().InitUnivGolfer();
    return pat;
  }
  CRecordBookShell* Open(int tab) {
    book = new CRecordBookShell(&root, APPSHELL_MAIN_MENU, tab);
    root.AddChild(book);
    return book;
  }

  CRecordBookShell* book = nullptr;
};

// ---------------------------------------------------------------------------
// Course statistics, on courses of the test's own install folder

class CourseStatsPageTest : public RecordBookPageTest {
 protected:
  CourseStatsPageTest() { Support::ForgetCourses(); }
  ~CourseStatsPageTest() override {
    root.RemoveAllChildren();
    Support::ForgetCourses();
  }

  // Two courses and two composite courses; the catalogue lists user courses
  // after the installed ones.
  void InstallFourCourses() {
    ASSERT_TRUE(Support::InstallCourse("Alder", "Alder Heath", Support::SmallCourse(kFirst, 18)));
    ASSERT_TRUE(Support::InstallCourse("Yew", "Yew Downs", Support::SmallCourse(kThird, 18)));
    ASSERT_TRUE(Support::InstallCompositeCourse(kComposite, "Pat Links", kFirst));
    ASSERT_TRUE(Support::InstallCompositeCourse(kOtherComposite, "Ann Links", kFirst));
    CCourseManager* courses = CGolfKernel::GetKernel()->CourseManager();
    courses->FindAllCourses(false, true);
    for (POSITION at = courses->GetCourseInfoList().GetHeadPosition(); at;) {
      const CourseInfoC* course = courses->GetCourseInfoList().GetNext(at);
      order.push_back(course->GetGuid());
      names.push_back(course->GetName());
    }
    ASSERT_EQ(order.size(), 4u);
    firstIndex = IndexOf(order, kFirst);
    thirdIndex = IndexOf(order, kThird);
  }
  // The lines and item data of the catalogue's courses but those left out.
  void ExpectListedAllBut(CListBoxShell* list, std::vector<GUID> leftOut) {
    std::vector<std::string> lines;
    std::vector<int> items;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (IndexOf(leftOut, order[i]) >= 0) continue;
      lines.push_back(names[i]);
      items.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(Lines(list), lines);
    std::vector<int> data;
    for (int line = 0; line < list->GetListInfo()->GetNumLines(); ++line) data.push_back(list->GetItemData(line));
    EXPECT_EQ(data, items);
  }
  static int IndexOf(const std::vector<GUID>& order, const GUID& guid) {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == guid) return static_cast<int>(i);
    return -1;
  }
  static void WriteStats(const GUID& course, const CourseStatsData& data) {
    char path[MAX_PATH];
    CourseInfoC::GetStatsFile(path, &course, sizeof path);
    std::string folder = path;
    ASSERT_TRUE(Engine::MakeFolders(folder.substr(0, folder.rfind('\\'))));
    ASSERT_EQ(Engine::WriteCourseStatsFile(path, data), ERROR_SUCCESS);
  }
  CourseTab* Page() { return static_cast<CourseTab*>(book->GetPage(RBTAB_COURSE)); }

  const GUID kFirst = CGUIDUtils::GUIDFromString("{11111111-AAAA-4BBB-8CCC-000000000001}");
  const GUID kComposite = CGUIDUtils::GUIDFromString("{11111111-AAAA-4BBB-8CCC-000000000002}");
  const GUID kThird = CGUIDUtils::GUIDFromString("{11111111-AAAA-4BBB-8CCC-000000000003}");
  const GUID kOtherComposite = CGUIDUtils::GUIDFromString("{11111111-AAAA-4BBB-8CCC-000000000004}");
  std::vector<GUID> order;
  std::vector<std::string> names;
  int firstIndex = -1;
  int thirdIndex = -1;
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};
};

// Opened before any screen has looked for the installed courses, the page looks for them itself.
TEST_F(CourseStatsPageTest, ThePageListsTheInstalledCoursesWhenNoScreenHasLookedForThemYet) {
  ASSERT_TRUE(Support::InstallCourse("Alder", "Alder Heath", Support::SmallCourse(kFirst, 18)));
  SelectPat();
  Open(RBTAB_COURSE);
  EXPECT_EQ(Lines(Page()->GetCourseList()), std::vector<std::string>{"Alder Heath"});
}

TEST_F(CourseStatsPageTest, ACompositeCourseIsListedOnlyOnceTheCareerGolferUnlockedOrMadeIt) {
  InstallFourCourses();
  CareerPlayer* pat = SelectPat();
  Settings().CourseGuid(kThird);
  Open(RBTAB_COURSE);
  CourseTab* page = Page();
  // The lines carry the catalogue's indexes, the composite courses left out;
  // the course chosen for play is the selected line.
  ExpectListedAllBut(page->GetCourseList(), {kComposite, kOtherComposite});
  EXPECT_EQ(page->GetCourseList()->GetSelectedItemData(), thirdIndex);
  EXPECT_EQ(page->GetCourseList()->GetHelpTextId(), 20150);
  std::vector<std::string> labels;
  for (int label : CourseTab::kRowLabels) labels.push_back(TextOf(label));
  EXPECT_EQ(Lines(page->GetLabelList()), labels);
  EXPECT_FALSE(page->GetLabelList()->IsSelectable());
  EXPECT_FALSE(page->GetValueList()->IsSelectable());

  // Unlocked, it is listed; made from a LarchProof course the same; the course not
  // listed still counts in the later lines' indexes. A page never shown
  // deletes its lists itself.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    pat = SelectPat();
    if (way == 0)
      pat->UnlockCourse(kComposite);
    else
      pat->AddLPdCourse(kComposite);
    CSystemCommand().InitUnivGolfer();
    CourseTab unlocked(book, CRect(0, 0, 800, 600));
    ExpectListedAllBut(unlocked.GetCourseList(), {kOtherComposite});
  }

  // Without a career golfer no composite course is listed; without the
  // current course among the lines, the first is chosen.
  CSystemCommand().DeleteUnivGolfer();
  Settings().CourseGuid(kComposite);
  CourseTab noCareer(book, CRect(0, 0, 800, 600));
  ExpectListedAllBut(noCareer.GetCourseList(), {kComposite, kOtherComposite});
  EXPECT_EQ(noCareer.GetCourseList()->GetSelection(0), 0);
}

TEST_F(CourseStatsPageTest, TheValuesComeFromTheChosenCoursesFileOrTheClearedRecord) {
  InstallFourCourses();
  CourseStatsData data;
  StatCounts round;
  round.holes = 18;
  round.strokes = 74;
  round.par = 72;
  round.yards = 6543;
  round.birdies = 4;
  round.eagles = 1;
  round.pars = 9;
  round.bogeys = 3;
  round.doubleBogeys = 1;
  round.drives = 14;
  round.fairwayDrives = 7;
  round.regulationGreens = 9;
  round.putts = 30;
  round.holesInOne = 1;
  data.AddRound(round);
  data.AddRound(round);
  WriteStats(kThird, data);

  SelectPat();
  Settings().CourseGuid(kThird);
  Open(RBTAB_COURSE);
  CourseTab* page = Page();
  EXPECT_TRUE(page->IsShown());
  // Birdies are a share of the holes: 5 of 18 a round is 5.0 a round.
  EXPECT_EQ(Lines(page->GetValueList()), (std::vector<std::string>{"6,543", "72", "2", "50.0%", "1.7", "50.0%", "74.0",
                                                                   "5.0", "9.0", "3.0", "2", "74", "1.0"}));

  // A course without a file, and no course at all, show the cleared record.
  const std::vector<std::string> cleared = {"0",   "0",   "0",   "0.0%", "0.0", "0.0%", "0.0",
                                            "0.0", "0.0", "0.0", "0",    "0",   "0.0"};
  page->GetCourseList()->SetSelection(0, true);
  page->ExecuteCommand(CourseTab::kCourseListCommand);
  EXPECT_EQ(Lines(page->GetValueList()), cleared);
  page->ShowCourseStats(thirdIndex);
  page->GetCourseList()->SetSelection(-1, true);
  page->ExecuteCommand(CourseTab::kCourseListCommand);
  EXPECT_EQ(Lines(page->GetValueList()), cleared);

  // In metres the length is rounded to the nearest metre.
  SetMetric(true);
  page->ShowCourseStats(thirdIndex);
  SetMetric(false);
  EXPECT_EQ(Lines(page->GetValueList())[0], "5,983");  // 6543 yd = 5982.92 m

  // The birdies row is the share times 18 in one decimal: 0.25 gives 4.5.
  data = CourseStatsData();
  round = StatCounts();
  round.holes = 4;
  round.strokes = 15;
  round.par = 14;
  round.birdies = 1;
  data.AddRound(round);
  WriteStats(kThird, data);
  page->ShowCourseStats(thirdIndex);
  EXPECT_FLOAT_EQ(page->GetStats().TotalBirdies(), 0.25f);
  EXPECT_EQ(Lines(page->GetValueList())[7], "4.5");
}

// ---------------------------------------------------------------------------
// Tourney results

using Engine::TourEntry;
using Engine::TourEvent;

TourEntry Entry(const char* name, int position, int money, int score, std::vector<int> strokes) {
  TourEntry entry(TourEntry::kEligible, position, money, score, name);
  entry.strokes = std::move(strokes);
  return entry;
}

TourEvent Event(const std::string& name, int rounds, int typeOfPlay, std::vector<TourEntry> entries) {
  TourEvent event;
  event.name = name;
  event.rounds = rounds;
  event.currentRound = rounds;
  event.completed = true;
  event.typeOfPlay = typeOfPlay;
  event.entries = std::move(entries);
  return event;
}

const std::string kLongName = "The Very Long and Windswept Invitational of Alders";  // 50 characters

class TourneyPageTest : public RecordBookPageTest {
 protected:
  // Pat's file of a tour level, where the page reads it.
  void WriteLevel(int level, std::vector<TourEvent> events) {
    CString path;
    ASSERT_TRUE(pat->GetCareerTourneyFilePath(path, static_cast<TourStatus>(level)));
    const std::string file = path.GetString();
    ASSERT_TRUE(Engine::MakeFolders(file.substr(0, file.rfind('\\'))));
    Engine::TourRecord record;
    record.path = file;
    record.events = std::move(events);
    ASSERT_TRUE(Engine::SaveTourRecord(record));
  }
  // Ann 500, Bo 900 and Pat (spelt "pat" by the file) 500 in money; Pat
  // ties Ann for third in the long-named event, leaves the second after two
  // rounds, and has no place in the match.
  void WriteSeason(int level) {
    WriteLevel(level, {Event(kLongName, 4, 1,
                             {Entry("Ann", 3, 200, -2, {70, 71, 72, 73}), Entry("pat", 3, 200, -2, {71, 70, 72, 73}),
                              Entry("Bo", 1, 900, -9, {})}),
                       Event("Second Open", 4, 1,
                             {Entry("pat", 0, 0, 4, {72, 74, 0, 0}), Entry("Ann", 2, 300, 1, {71, 72, 70, 76})}),
                       Event("Match Days", 1, 2, {Entry("pat", 0, 0, 2, {80})}),
                       Event("Skins Game", 1, 7, {Entry("pat", 1, 300, 3, {69})}),
                       Event("Points Race", 1, 3, {Entry("pat", 12, 0, 36, {75})})});
  }
  TourneyTab* Page() { return static_cast<TourneyTab*>(book->GetPage(RBTAB_TOURNEY)); }
  void ChooseLevelLine(int line) {
    Page()->GetLevelList()->SetSelection(line, true);
    Page()->ExecuteCommand(TourneyTab::kLevelListCommand);
  }

  CareerPlayer* pat = nullptr;
};

TEST_F(TourneyPageTest, ThePageOpensOnTheGolfersLevelWithTheGolfersOwnLineChosen) {
  const struct {
    int status;
    int line;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    root.RemoveAllChildren();
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    pat = SelectPat();
    pat->SetTourStatus(static_cast<TourStatus>(c.status));
    Open(RBTAB_SUMMARY);
    EXPECT_EQ(Page()->GetLevelList()->GetSelection(0), c.line);
  }
  std::vector<std::string> levels;
  for (int id : {26555, 26556, 26557, 26558}) levels.push_back(TextOf(id));
  EXPECT_EQ(Lines(Page()->GetLevelList()), levels);
  EXPECT_EQ(Page()->GetLevelList()->GetItemData(3), 3);

  root.RemoveAllChildren();
  static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  pat = SelectPat();
  pat->SetTourStatus(static_cast<TourStatus>(2));
  WriteSeason(2);
  Open(RBTAB_TOURNEY);
  TourneyTab* page = Page();
  EXPECT_EQ(page->GetCurrentView(), TourneyTab::kSeasonSummary);
  EXPECT_EQ(Lines(page->GetPlayerList()), (std::vector<std::string>{"Ann", "pat", "Bo"}));
  EXPECT_EQ(page->GetPlayerList()->GetSelection(0), 1);
  EXPECT_TRUE(page->GetPlayerList()->IsShown());
  EXPECT_TRUE(page->GetSummaryList()->IsShown());
  EXPECT_FALSE(page->GetRankingList()->IsShown());
}

TEST_F(TourneyPageTest, TheSeasonSummaryOfTheChosenPlayer) {
  pat = SelectPat();
  pat->SetTourStatus(static_cast<TourStatus>(1));
  WriteSeason(1);
  Open(RBTAB_TOURNEY);
  // Top tens count stroke play and Stableford only: the tie for third (the
  // skins win and the match do not count, 12th is out of the ten).
  const std::vector<std::string> rows = Lines(Page()->GetSummaryList());
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], TextOf(24405) + "\t72.9\t" + TextOf(24412) + "\t1");
  EXPECT_EQ(rows[1], TextOf(24406) + "\t69.0\t" + TextOf(24413) + "\t$1" + TextOf(26423));
  EXPECT_EQ(rows[2], TextOf(24407) + "\t5.3\t" + TextOf(24414) + "\t9");
  EXPECT_EQ(rows[3], TextOf(24408) + "\t12.3\t" + TextOf(24417) + "\t2");
  EXPECT_EQ(rows[4], TextOf(24409) + "\t6.17\t" + TextOf(24416) + "\t1");
  EXPECT_EQ(rows[5], TextOf(24410) + "\t80.0\t\t");

  // Choosing Bo refills the summary and the results.
  Page()->GetPlayerList()->SetSelection(2, true);
  Page()->ExecuteCommand(TourneyTab::kPlayerListCommand);
  EXPECT_EQ(Lines(Page()->GetSummaryList())[1], TextOf(24406) + "\t0.0\t" + TextOf(24413) + "\t$1" + TextOf(26423));
  EXPECT_EQ(Lines(Page()->GetEventList()).size(), 1u);
}

TEST_F(TourneyPageTest, RankingsGoByPlaceKeepingFileOrderAndLeaveOutEmptyRows) {
  pat = SelectPat();
  WriteLevel(0, {Event("Spring", 1, 1,
                       {Entry("Ann", 2, 500, 1, {73}), Entry("Bo", 1, 900, -1, {71}), Entry("Cy", 3, 500, 3, {})}),
                 Event("Summer", 1, 1, {Entry("Di", 4, 0, 5, {77})})});
  Open(RBTAB_TOURNEY);
  TourneyTab* page = Page();
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kMoneyRanking);
  EXPECT_EQ(page->GetCurrentView(), TourneyTab::kMoneyRanking);
  EXPECT_TRUE(page->GetRankingList()->IsShown());
  EXPECT_FALSE(page->GetSummaryList()->IsShown());
  EXPECT_FALSE(page->GetPlayerList()->IsShown());
  // Places 2, 1, 2 by money: Bo, Ann, Cy; Di has no money and no row.
  EXPECT_EQ(Lines(page->GetRankingList()),
            (std::vector<std::string>{"1\tBo\t1\t$900", "2\tAnn\t1\t$500", "3\tCy\t1\t$500"}));
  CString header;
  page->GetHeader(9)->GetTextInfo()->GetText(header);
  EXPECT_EQ(std::string(header.GetString()), TextOf(26510));

  // Wins: only Bo's row, though the others are numbered.
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kWinsRanking);
  EXPECT_EQ(Lines(page->GetRankingList()), (std::vector<std::string>{"1\tBo\t1\t"}));
  page->GetHeader(8)->GetTextInfo()->GetText(header);
  EXPECT_EQ(std::string(header.GetString()), TextOf(26513));

  // Scoring average takes only players with strokes kept: Cy has none.
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kScoringRanking);
  EXPECT_EQ(Lines(page->GetRankingList()),
            (std::vector<std::string>{"1\tBo\t71.0\t", "2\tAnn\t73.0\t", "3\tDi\t77.0\t"}));
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kFinishRanking);
  EXPECT_EQ(Lines(page->GetRankingList()),
            (std::vector<std::string>{"1\tBo\t1.0\t", "2\tAnn\t2.0\t", "3\tCy\t3.0\t", "4\tDi\t4.0\t"}));

  // Back to the money list: its statistic header is its own again.
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kMoneyRanking);
  page->GetHeader(8)->GetTextInfo()->GetText(header);
  EXPECT_EQ(std::string(header.GetString()), TextOf(26509));
  // Choosing the shown view again changes nothing.
  page->SelectView(TourneyTab::kMoneyRanking);
  EXPECT_TRUE(page->GetRankingList()->IsShown());
}

TEST_F(TourneyPageTest, EventResultsShowPlacesStrokesScoresAndMoneyOfEventsPlayedOut) {
  pat = SelectPat();
  WriteSeason(0);
  Open(RBTAB_TOURNEY);
  TourneyTab* page = Page();
  page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kEventResults);
  EXPECT_TRUE(page->GetEventList()->IsShown());
  EXPECT_TRUE(page->GetPlayerList()->IsShown());

  // The name is kept to 35 characters, then to the column's pixels.
  std::string name = kLongName.substr(0, TourneyTab::kMaxEventNameLength);
  TextInfo measure(name.c_str(), CRect(242, 329, 425, 349), 10, 36, 0xFFFFFF, CLR_NONE, true);
  measure.ClampToPixWidth(name.data(), TourneyTab::kEventNameWidth);
  name.resize(std::char_traits<char>::length(name.c_str()));
  ASSERT_FALSE(name.empty());

  // Second Open was left after two rounds: no row.
  EXPECT_EQ(Lines(page->GetEventList()),
            (std::vector<std::string>{name + "\t" + TextOf(24419) + "3\t71\t70\t72\t73\t\t\t-2\t$200",
                                      "Match Days\t" + TextOf(24430) + "\t80\t\t\t\t\t\t2 UP\t$0",
                                      "Skins Game\t1\t69\t\t\t\t\t\t3 skins\t$300",
                                      "Points Race\t12\t75\t\t\t\t\t\t36 pts\t$0"}));
}

TEST_F(TourneyPageTest, ALevelWithoutAFileOrWithoutPlayersShowsNoPlayerAndNoFigures) {
  pat = SelectPat();
  WriteSeason(1);
  WriteLevel(2, {Event("Empty Cup", 1, 1, {})});
  pat->SetTourStatus(static_cast<TourStatus>(1));
  Open(RBTAB_TOURNEY);
  TourneyTab* page = Page();
  ASSERT_EQ(Lines(page->GetSummaryList()).size(), 6u);

  for (int line : {0, 2}) {
    SCOPED_TRACE(line);
    ChooseLevelLine(1);
    ASSERT_EQ(Lines(page->GetPlayerList()).size(), 3u);
    ChooseLevelLine(line);
    EXPECT_EQ(Lines(page->GetPlayerList()), (std::vector<std::string>{TextOf(24431)}));
    EXPECT_EQ(page->GetPlayerList()->GetSelection(0), 0);
    EXPECT_TRUE(Lines(page->GetSummaryList()).empty());
    EXPECT_TRUE(Lines(page->GetEventList()).empty());
    // Choosing the one line selects no player.
    page->ExecuteCommand(TourneyTab::kPlayerListCommand);
    EXPECT_TRUE(Lines(page->GetSummaryList()).empty());
    EXPECT_STREQ(page->GetCareer().PlayerName(), "");
    page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kMoneyRanking);
    EXPECT_TRUE(Lines(page->GetRankingList()).empty());
    page->ExecuteCommand(TourneyTab::kFirstViewButton + TourneyTab::kSeasonSummary);
  }
}

TEST_F(TourneyPageTest, TheFileShownLeavesTheKernelsCareerAndEveryPageFreesWhatItBuilt) {
  pat = SelectPat();
  WriteSeason(0);
  Engine::TourRecord career = Support::OneEventTour("Live.trn");
  ASSERT_TRUE(Support::WriteTour(career));
  CareerCommand live;
  ASSERT_TRUE(live.LoadFromFile("Live.trn"));
  Open(RBTAB_TOURNEY);
  EXPECT_EQ(Page()->GetCareer().NumPlayers(), 3);
  root.RemoveAllChildren();
  // The live career is still the one loaded; the page's record went with it.
  ASSERT_TRUE(CareerCommand().SelectEvent(0));
  CareerCommand check;
  check.SelectEvent(0);
  EXPECT_STREQ(check.EventName(), "Live.trn");

  // A page never shown (and views never shown) leave nothing behind: the
  // sanitizer finds any control not freed.
  Open(RBTAB_SUMMARY);
  TourneyTab unseen(book, CRect(0, 0, 800, 600), pat);
  EXPECT_FALSE(unseen.IsShown());
}

}  // namespace
}  // namespace MenuTests
