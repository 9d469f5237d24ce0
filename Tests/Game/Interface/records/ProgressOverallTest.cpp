// The progress and overall statistics pages of the record book, on a book
// opened for Pat, the profile's career golfer, with Pat's tour files written
// where the kernel keeps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Engine/PlayerFile.h"
#include "Support/ScreenText.h"
#include "Support/TourFixtures.h"
#include "Utils/HostFiles.h"
#include "controls/ComboBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/RemotePlayer.h"
#include "model/players/Stats.h"
#include "records/OverallTab.h"
#include "records/ProgressTab.h"
#include "records/RecordBookShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ProgressBar.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

using Support::Lines;
using Support::Text;

// On the book's animator and not hidden.
bool Shown(Animate* element) { return element && element->InUse() && !element->IsHidden(); }

// A finish of 0 is a win or gold, 1 silver and 2 bronze. In the counts checked below, 3 still
// completes a world-tour scenario without a medal, and 4 leaves it uncompleted.
struct Finish {
  int best;
  const char* opponents = "";
};

class RecordFiguresTest : public MenuTest {
 protected:
  // The selection is emptied here so that a test starts with only the golfers it adds itself.
  RecordFiguresTest() {
    // The build's texts, so the filled lines can be read back.
    EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }
  // This body runs before the base fixture is torn down, so books still open leave the root while
  // the rest of the fixture is whole.
  ~RecordFiguresTest() override { root.RemoveAllChildren(); }

  // Call this first in a test: the tourney helper and the checks go through pat, which is null
  // until then. The name must stay Pat, because the scenario helper spells it in its path.
  CareerPlayer* SelectPat() {
    pat = AddGolfer("Pat", true);
    CSystemCommand().InitUnivGolfer();
    return pat;
  }
  // The book is handed to the root as a child, and the caller only looks through the returned
  // pointer and never deletes it.
  CRecordBookShell* Open(int tab) {
    auto* book = new CRecordBookShell(&root, APPSHELL_MAIN_MENU, tab);
    root.AddChild(book);
    return book;
  }

  // Pat's legend-tour (or world-tour) file of that number.
  static void WriteScenarios(bool legend, int file, const std::vector<Finish>& finishes) {
    // An ASSERT that fails in here leaves only this helper. The test is marked as failed but runs
    // on, so later mismatches may just follow from a file that was not written.
    char name[MAX_PATH];
    ASSERT_TRUE(legend ? WTCommand::GetLTFileName(file, name) : WTCommand::GetScenarioFileName(file, name));
    Engine::ScenarioSet set =
        Support::ScenarioSetOf((std::string("Players\\Pat\\wtfs\\") + name).c_str(), static_cast<int>(finishes.size()));
    for (std::size_t i = 0; i < finishes.size(); ++i) {
      set.scenarios[i].bestFinish = finishes[i].best;
      // The opponents field has a fixed size. A longer text is cut to fit and still ends in a
      // null.
      std::snprintf(set.scenarios[i].opponents, sizeof set.scenarios[i].opponents, "%s", finishes[i].opponents);
    }
    ASSERT_TRUE(Support::WriteScenarioSet(set));
  }

  // Only the position must be given; the defaults make a plain tour event of 2001. Position 1 is a
  // first place, and 0 is an entry the career counts pass over.
  struct Result {
    int position;
    int money = 0;
    int typeOfPlay = 1;
    bool major = false;
    int year = 2001;
    bool endOfLevel = false;
  };
  // Pat's career tourney file of that level, one completed event per result.
  void WriteTourney(int level, const std::vector<Result>& results) {
    // The level may also be kCurrentSeason, which is cast like the others and names the season's
    // own file. A second call for the same level writes to the same path.
    CString path;
    ASSERT_TRUE(pat->GetCareerTourneyFilePath(path, static_cast<TourStatus>(level)));
    const std::string file = path.GetString();
    // Cutting at the last backslash leaves the folder alone, so the file's own name is not made
    // into a folder.
    ASSERT_TRUE(Engine::MakeFolders(file.substr(0, file.rfind('\\'))));
    Engine::TourRecord record;
    record.path = file;
    for (const Result& result : results) {
      Engine::TourEvent event;
      // The number of events already in the record makes the names differ: Open 0, Open 1 and so
      // on.
      event.name = "Open " + std::to_string(record.events.size());
      event.completed = true;
      event.currentRound = 1;
      event.typeOfPlay = result.typeOfPlay;
      event.major = result.major;
      event.year = result.year;
      event.month = 5;
      event.endOfLevel = result.endOfLevel;
      Engine::TourEntry entry;
      // Pat is the only entry of the event, under the same name as the golfer whose results are
      // counted.
      entry.name = "Pat";
      entry.position = result.position;
      entry.money = result.money;
      event.entries.push_back(entry);
      record.events.push_back(event);
    }
    ASSERT_TRUE(Support::WriteTour(record));
  }

  CareerPlayer* pat = nullptr;
};

// ---------------------------------------------------------------------------
// Progress: the figures

TEST_F(RecordFiguresTest, LegendNamesAreReadFromTheOpponentsText) {
  // The name runs from the last backslash before the last full stop up to that full stop. In
  // "Legends\Old Tom.plr" this leaves "Old Tom". With no full stop to end it, nine question marks
  // stand in for the name.
  const struct {
    std::string opponents;
    std::string name;
  } cases[] = {
      {"a\\b.c", "b"},
      {"b.c", "b"},
      {"Legends\\Old Tom.plr", "Old Tom"},
      {"no full stop", "?????????"},
      {"", "?????????"},
      // A backslash after the last full stop is no folder of the name.
      {"x.y\\z", "x"},
      // Only 35 characters are read: the full stop at 38 is cut away.
      {std::string(37, 'n') + ".plr", "?????????"},
      {std::string(30, 'n') + ".plrxxxxxxx", std::string(30, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opponents);
    EXPECT_EQ(ProgressTab::LegendName(c.opponents.c_str()), c.name);
  }
  // A null text is allowed and gives the same marks as a text without a full stop.
  EXPECT_EQ(ProgressTab::LegendName(nullptr), "?????????");

  // A single name stands without a full stop, two or more are joined by commas and closed with
  // one, and an empty list has words of its own.
  EXPECT_STREQ(ProgressTab::LegendList({"A"}).GetString(), "A");
  EXPECT_STREQ(ProgressTab::LegendList({"A", "B"}).GetString(), "A, B.");
  EXPECT_STREQ(ProgressTab::LegendList({"A", "B", "C"}).GetString(), "A, B, C.");
  EXPECT_STREQ(ProgressTab::LegendList({}).GetString(), "None yet");
}

// Wins are finishes of 0 in files 0 to 4, but names are taken from file 4 alone. The wins in files
// 0 and 1 have empty opponents, yet add no question marks to the names.
TEST_F(RecordFiguresTest, LegendWinsCountEveryTierAndNameAtMostSixLegends) {
  SelectPat();
  WriteScenarios(true, 0, {{0}, {4}, {1}});
  WriteScenarios(true, 1, {{0}});
  // A file that loads but holds no scenarios does not end the count. Files 3 and 4 are still read
  // after it, unlike after a file that is not there.
  WriteScenarios(true, 2, {});
  WriteScenarios(true, 3, {{3}});
  std::vector<Finish> legends;
  // Entry 2 has no full stop in its text, so its win is listed as question marks and takes one of
  // the six places. The finish of 2 added below is no win, and Lost is not named.
  for (int i = 0; i < 7; ++i) legends.push_back({0, i == 2 ? "Group" : "Legends\\L7.plr"});
  legends.push_back({2, "Legends\\Lost.plr"});
  WriteScenarios(true, 4, legends);

  const ProgressTab::LegendWins counted = ProgressTab::CountLegendWins(*pat);
  EXPECT_EQ(counted.scenarios, 3 + 1 + 0 + 1 + 8);
  // The seventh legend beaten still counts as a win, but its name is dropped.
  EXPECT_EQ(counted.wins, 1 + 1 + 7);
  EXPECT_EQ(counted.names, (std::vector<std::string>{"L7", "L7", "?????????", "L7", "L7", "L7"}));
}

// Each kind of file has a gap in its numbers: legend file 1, world-tour file 2 and career level 1
// are not written. What lies past the gap is never reached, so legend file 2 adds nothing to the
// two scenarios of file 0.
TEST_F(RecordFiguresTest, CountingStopsAtTheFirstFileThatDoesNotLoad) {
  SelectPat();
  WriteScenarios(true, 0, {{0}, {0}});
  WriteScenarios(true, 2, {{0}, {0}, {0}});
  WriteScenarios(false, 0, {{0}});
  WriteScenarios(false, 1, {{1}});
  WriteScenarios(false, 3, {{2}});
  // A status of 3 puts level 2 within reach, so its 5000 is kept out by the gap at level 1 and not
  // by the golfer's rank.
  pat->SetTourStatus(static_cast<TourStatus>(3));
  WriteTourney(0, {{1, 100}});
  WriteTourney(2, {{1, 5000}});
  EXPECT_EQ(ProgressTab::CountLegendWins(*pat).scenarios, 2);
  const ProgressTab::ScenarioMedals medals = ProgressTab::CountScenarioMedals(*pat);
  EXPECT_EQ(medals.scenarios, 2);
  // The one bronze finish is in file 3, behind the gap.
  EXPECT_EQ(medals.third, 0);
  const ProgressTab::CareerResults results = ProgressTab::CountCareerResults(*pat);
  EXPECT_EQ(results.events, 1);
  EXPECT_EQ(results.money, 100);

  // A damaged first file counts nothing at all.
  char name[MAX_PATH];
  ASSERT_TRUE(WTCommand::GetLTFileName(0, name));
  const std::string damaged = Engine::ScenarioFilePath(std::string("Players\\Pat\\wtfs\\") + name);
  // The garbage replaces legend file 0, which held two scenarios a moment ago, so a count of 0
  // shows that the damaged file ended the count at once.
  ASSERT_EQ(Utils::WriteWholeFileAtomically(damaged.c_str(), std::string("QLWT garbage")), DWORD{ERROR_SUCCESS});
  EXPECT_EQ(ProgressTab::CountLegendWins(*pat).scenarios, 0);

  // A golfer whose name is no file name has no files, even where a path
  // made of it would lead to one.
  ASSERT_TRUE(WTCommand::GetScenarioFileName(0, name));
  Engine::ScenarioSet outside = Support::ScenarioSetOf((std::string("wtfs\\") + name).c_str(), 3);
  ASSERT_TRUE(Support::WriteScenarioSet(outside));
  pat->SetName("..");
  EXPECT_EQ(ProgressTab::CountScenarioMedals(*pat).scenarios, 0);
}

TEST_F(RecordFiguresTest, CareerResultsCountTheLevelsUpToTheTourStatus) {
  SelectPat();
  pat->SetTourStatus(static_cast<TourStatus>(1));
  // Types of play 1 and 3 count, while 2 and 5 do not, and neither does position 0. That leaves
  // three events here and two at level 1, with the money of the others left out as well.
  WriteTourney(0, {{1, 1000, 1, true}, {3, 300, 3}, {12, 12}, {0, 9999}, {1, 7777, 2}});
  WriteTourney(1, {{1, 2000}, {10, 100, 3, true}, {2, 50, 5}});
  // A level above the golfer's is not read.
  WriteTourney(2, {{1, 100000, 1, true}});
  const ProgressTab::CareerResults results = ProgressTab::CountCareerResults(*pat);
  EXPECT_EQ(results.events, 5);
  EXPECT_EQ(results.wins, 2);
  // A major counts only when it is won: the tenth place in the major of level 1 is a top ten but
  // no major.
  EXPECT_EQ(results.majors, 1);
  EXPECT_EQ(results.topTens, 4);
  EXPECT_EQ(results.money, 1000 + 300 + 12 + 2000 + 100);
}

// Let w be firsts / 4 and t be top tens / 8, each held at 1. Levels 0 to 2 give 25 per level plus
// 10w + 10t, rounded down, so two firsts give 5 + 2.5, which is 7. Level 3 gives 75 plus 6w + 6t
// and a bonus of 8 for three wins in the golfer's current year. Level 4 is 100, but without a
// season file the progress is 0 at levels 1 and 4 alike.
TEST_F(RecordFiguresTest, LevelProgressByTourStatusAndThisSeasonsFinishes) {
  SelectPat();
  // The year must match the 2003 of the results below, since the bonus at level 3 looks only at
  // wins of the golfer's current year.
  ASSERT_TRUE(pat->SetCurrentDate(1, 1, 2003));
  const struct {
    int status;
    int firsts;          // this year, tour events
    int topTensBesides;  // places 2-10
    bool seasonFile;
    int progress;
  } cases[] = {
      // Top tens count the firsts too: 1 first and 1 tenth give w = 1/4, t = 2/8.
      {0, 0, 0, true, 0},
      {0, 2, 0, true, 7},
      {0, 4, 8, true, 20},
      {1, 1, 1, true, 25 + 5},
      {2, 8, 8, true, 70},
      {3, 4, 4, true, 75 + 6 + 6 + 8},
      // The champion's level: two wins this year add nothing for the year, three add 8.
      {3, 2, 0, true, 75 + 4},
      {3, 3, 0, true, 75 + 14},
      {4, 9, 9, true, 100},
      {4, 0, 0, true, 100},
      {4, 9, 9, false, 0},
      {1, 4, 4, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.firsts) + " " + std::to_string(c.topTensBesides));
    pat->SetTourStatus(static_cast<TourStatus>(c.status));
    std::vector<Result> results;
    for (int i = 0; i < c.firsts; ++i) results.push_back({1, 0, 1, false, 2003});
    for (int i = 0; i < c.topTensBesides; ++i) results.push_back({5, 0, 1, false, 2003});
    CString season;
    ASSERT_TRUE(pat->GetCareerTourneyFilePath(season, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)));
    // The cases share one season path. Without this, a case that wants no season file would still
    // find the one written by the case before it.
    DeleteFileA(season.GetString());
    if (c.seasonFile) WriteTourney(CareerPlayer::kCurrentSeason, results);
    EXPECT_EQ(ProgressTab::LevelProgress(*pat), c.progress);
  }
}

TEST_F(RecordFiguresTest, WinsOfOtherYearsAndTheLevelsFinalDoNotCountForTheChampionsYear) {
  SelectPat();
  ASSERT_TRUE(pat->SetCurrentDate(1, 1, 2003));
  pat->SetTourStatus(static_cast<TourStatus>(3));
  // Of the four firsts, one is from 2002 and one is the level's final. Only two are left for the
  // year, one short of the three that earn the 8.
  WriteTourney(CareerPlayer::kCurrentSeason,
               {{1, 0, 1, false, 2003}, {1, 0, 1, false, 2003}, {1, 0, 1, false, 2002}, {1, 0, 1, false, 2003, true}});
  // Four firsts in all (w = 1, t = 0.5): 75 + 6 + 3, and no year bonus.
  EXPECT_EQ(ProgressTab::LevelProgress(*pat), 84);
}

TEST_F(RecordFiguresTest, PercentagesAreWholeNumbersRoundedDown) {
  // 29 and 57 of 100 are picked with care: in doubles, 0.29 * 100 and 0.57 * 100 fall just under
  // the whole number and would be cut to 28 and 56. A whole of 0 gives 0 percent instead of a
  // division by zero.
  const struct {
    long long part, whole;
    int percent;
  } cases[] = {{29, 100, 29}, {57, 100, 57}, {0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {2, 3, 66}, {7, 7, 100}};
  for (const auto& c : cases) EXPECT_EQ(ProgressTab::Percent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST_F(RecordFiguresTest, ShotTypesBeyondTheStartingFiveAndNeverBelowNone) {
  SelectPat();
  for (int held : {0, 3, 5, 6, 23}) {
    SCOPED_TRACE(held);
    // The same golfer is used in each pass, so the shot types of the pass before are taken away
    // first.
    for (int lesson = 0; lesson <= 23; ++lesson) pat->HasShotType(static_cast<LESSONTYPE>(lesson), false);
    for (int lesson = 1; lesson <= held; ++lesson) pat->HasShotType(static_cast<LESSONTYPE>(lesson), true);
    // Holding 3 or 5 gives 0, 6 gives 1 and 23 gives 18. The floor at 0 keeps a golfer with fewer
    // than five from showing a negative count.
    EXPECT_EQ(ProgressTab::ShotTypesLearnt(*pat), std::max(held - 5, 0));
  }
  // Lesson 0 is no shot type of the count.
  pat->HasShotType(static_cast<LESSONTYPE>(0), true);
  EXPECT_EQ(ProgressTab::ShotTypesLearnt(*pat), 18);
}

// ---------------------------------------------------------------------------
// Progress: the page

TEST_F(RecordFiguresTest, TheProgressPageShowsTheFourSectionsWithTheirBars) {
  // The golfer and his files are complete before the book is opened, because the page's texts and
  // bars are checked without any refresh in between.
  SelectPat();
  pat->SetTourStatus(static_cast<TourStatus>(1));
  // The values 20 to 24 add up to the 110 of 500 shown for the attributes.
  for (int a = 0; a < 5; ++a) pat->SetAttributeVal(static_cast<AttributeType>(a), 20 + a);
  for (int lesson = 1; lesson <= 8; ++lesson) pat->HasShotType(static_cast<LESSONTYPE>(lesson), true);
  pat->WinTrophyBall(static_cast<TROPHYBALLS>(0));
  pat->WinTrophyBall(static_cast<TROPHYBALLS>(4));
  // 29 of 100 legend challenges won, 57 of 100 scenarios completed.
  std::vector<Finish> tier(20, Finish{3});
  // Five wins in each of the four tiers of 20 make 20 of 80. The nine wins in the legends' file
  // bring this to 29 of 100.
  for (int i = 0; i < 5; ++i) tier[static_cast<std::size_t>(i)] = Finish{0};
  for (int file = 0; file < 4; ++file) WriteScenarios(true, file, tier);
  std::vector<Finish> legends(20, Finish{4});
  // Nine legends are beaten but only six are named: Ada once, then Bo five times.
  for (int i = 0; i < 9; ++i) legends[static_cast<std::size_t>(i)] = Finish{0, i < 1 ? "Legends\\Ada.plr" : "Bo.plr"};
  WriteScenarios(true, 4, legends);
  std::vector<Finish> stops(50, Finish{4});
  // The 29 finishes split into ten golds, ten silvers and nine completed without a medal. The 28
  // bronzes of the next file bring the completed ones to 57.
  for (int i = 0; i < 29; ++i) stops[static_cast<std::size_t>(i)] = Finish{i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 3};
  WriteScenarios(false, 0, stops);
  std::vector<Finish> more(50, Finish{4});
  for (int i = 0; i < 28; ++i) more[static_cast<std::size_t>(i)] = Finish{2};
  WriteScenarios(false, 1, more);
  WriteTourney(0, {{1, 25000, 1, true}, {4, 1500}});
  WriteTourney(1, {{2, 8000}});
  // The season's two wins feed the level's bar but not the career figures, which still show one
  // win and three events.
  WriteTourney(CareerPlayer::kCurrentSeason, {{1, 0}, {1, 0}});

  CRecordBookShell* book = Open(RBTAB_PROGRESS);
  auto* page = static_cast<ProgressTab*>(book->GetPage(RBTAB_PROGRESS));
  ASSERT_TRUE(page->IsShown());
  EXPECT_EQ(page->GetBar(0)->GetValue(), 29);
  // Two firsts of the season: 25 + truncate(10 * 2/4 + 10 * 2/8).
  EXPECT_EQ(page->GetBar(1)->GetValue(), 25 + 7);
  EXPECT_EQ(page->GetBar(2)->GetValue(), 57);
  EXPECT_EQ(Text(page->GetLegendText(0)), "Legend challenges won: 29 of 100");
  EXPECT_EQ(Text(page->GetLegendText(2)), "Ada, Bo, Bo, Bo, Bo, Bo.");
  EXPECT_EQ(Text(page->GetLevelText(0)), "Majors: 1");
  EXPECT_EQ(Text(page->GetLevelText(1)), "Wins: 1");
  EXPECT_EQ(Text(page->GetLevelText(2)), "Top tens: 3");
  EXPECT_EQ(Text(page->GetLevelText(3)), "Earnings: $34,500");
  // The level's name comes from the text table by its number, so the check does not depend on how
  // the name is worded.
  CString level;
  GetString(29282, level);
  EXPECT_EQ(Text(page->GetLevelText(4)), std::string("Level: ") + level.GetString());
  EXPECT_EQ(Text(page->GetLevelText(5)), "Events: 3");
  EXPECT_EQ(Text(page->GetScenarioText(0)), "Completed: 57 of 100");
  EXPECT_EQ(Text(page->GetScenarioText(1)), "Gold: 10");
  EXPECT_EQ(Text(page->GetScenarioText(2)), "Silver: 10");
  EXPECT_EQ(Text(page->GetScenarioText(3)), "Bronze: 28");
  EXPECT_EQ(Text(page->GetSkillText(0)), "Shots: 3 of 18");
  EXPECT_EQ(Text(page->GetSkillText(1)), "Attributes: 110 of 500");
  EXPECT_EQ(Text(page->GetSkillText(2)), "Trophy balls: 2 of 19");
  EXPECT_EQ(page->GetHeading(3)->GetTextInfo()->GetRect().top, 427);
  EXPECT_EQ(page->GetBar(1)->GetBarRect(), CRect(272, 226, 741, 242));
  EXPECT_TRUE(Shown(page->GetBar(0)));
  EXPECT_TRUE(Shown(page->GetSectionPicture(2)));
  EXPECT_FALSE(Shown(page->GetNote()));

  // Choosing another tab hides the page and what it shows but does not destroy it, so the same
  // pointers can still be asked.
  book->ExecuteCommand(26520);  // the summary
  EXPECT_FALSE(page->IsShown());
  EXPECT_FALSE(Shown(page->GetBar(0)));
  EXPECT_FALSE(Shown(page->GetLevelText(0)));
}

// The two passes set the marks by turns, so either one alone is enough to bring up the note. The
// figures are still worked out behind it: one win in two scenarios fills the hidden text and sets
// the hidden bar to 50.
TEST_F(RecordFiguresTest, ShippedGolfersAndCreatedProsSeeOnlyTheNoteThoughTheFilesAreRead) {
  for (const bool shipped : {true, false}) {
    SCOPED_TRACE(shipped);
    // Pat of the first pass would otherwise still be selected beside the new one.
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    SelectPat();
    pat->SetShippedPlayer(shipped);
    pat->IsCreatedPro(!shipped);
    WriteScenarios(true, 0, {{0}, {4}});
    CRecordBookShell* book = Open(RBTAB_PROGRESS);
    auto* page = static_cast<ProgressTab*>(book->GetPage(RBTAB_PROGRESS));
    EXPECT_TRUE(page->ShowsOnlyNote());
    EXPECT_TRUE(Shown(page->GetNote()));
    EXPECT_EQ(Text(page->GetNote()), Language::TextOrMark(26600));
    EXPECT_FALSE(Shown(page->GetBar(0)));
    EXPECT_FALSE(Shown(page->GetLegendText(0)));
    EXPECT_EQ(Text(page->GetLegendText(0)), "Legend challenges won: 1 of 2");
    EXPECT_EQ(page->GetBar(0)->GetValue(), 50);
    // The book was opened for this pass's golfer, so it goes before the next pass empties the
    // selection.
    root.RemoveAllChildren();
  }
}

// ---------------------------------------------------------------------------
// Overall statistics

class OverallPageTest : public RecordFiguresTest {
 protected:
  // In the front end, with none of its golfers.
  OverallPageTest() {
    // The front end is entered before the lists are emptied, so any golfers it brings in are
    // cleared as well.
    root.EnterFrontEnd(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
    static_cast<PlayerList*>(Settings().GetAvailablePlayers())->Flush();
  }

  OverallTab* OpenOverall() {
    // The book is kept in a member, so that a test can make a second page on it.
    book = Open(RBTAB_OVERALL);
    return static_cast<OverallTab*>(book->GetPage(RBTAB_OVERALL));
  }
  static std::vector<std::string> GolferLines(OverallTab* page) { return Lines(page->GetGolferList()); }

  CRecordBookShell* book = nullptr;
};

TEST_F(OverallPageTest, TheListHoldsTheGolfersByAliasWithTheBooksGolferChosen) {
  SelectPat();
  AddGolfer<HumanPlayer>("zed");
  AddGolfer<HumanPlayer>("Amy");
  AddGolfer<AIGroup>("Crowd");
  AddGolfer<AIGroup>("Selected Crowd", true);
  OverallTab* page = OpenOverall();
  ASSERT_TRUE(root.IsInFrontEnd());
  EXPECT_EQ(GolferLines(page), (std::vector<std::string>{"Amy", "Pat", "zed"}));
  EXPECT_EQ(page->GetPreselectedLine(), 1);
  EXPECT_EQ(page->GetGolferList()->GetSelection(0), 1);
  EXPECT_EQ(Lines(page->GetList(OverallTab::kLeftLabels)).size(), 12u);
  EXPECT_EQ(Lines(page->GetList(OverallTab::kRightLabels)).back(), Language::TextOrMark(26469));
  EXPECT_FALSE(page->GetList(OverallTab::kLeftValues)->IsSelectable());
  // Labels and values are separate lists that are read side by side, so they need the same twelve
  // lines.
  EXPECT_EQ(Lines(page->GetList(OverallTab::kLeftValues)).size(), 12u);
}

TEST_F(OverallPageTest, OutsideTheFrontEndOnlyTheSelectedGolfersAreListed) {
  root.LeaveFrontEnd();
  SelectPat();
  OverallTab* page = OpenOverall();
  EXPECT_EQ(GolferLines(page), (std::vector<std::string>{"Pat"}));
  // The book keeps only its golfer selected; a page made over a wider
  // selection lists it whole, and still no available golfer.
  AddGolfer<HumanPlayer>("Amy");
  // The order ignores case: by character codes "al" would come after "Bea" and "Pat". Quinn,
  // marked as a quitter, and the group are selected too but not listed.
  AddGolfer<HumanPlayer>("Bea", true);
  AddGolfer<HumanPlayer>("al", true);
  AddGolfer<HumanPlayer>("Quinn", true)->MarkQuitter(true);
  AddGolfer<AIGroup>("Crowd", true);
  // This page is a local object. It is gone when the test body ends, before the fixture's
  // destructor removes the book it was made on.
  OverallTab wider(book, CRect(0, 0, 800, 600), "Pat");
  EXPECT_EQ(GolferLines(&wider), (std::vector<std::string>{"al", "Bea", "Pat"}));
  EXPECT_EQ(wider.GetPreselectedLine(), 2);
}

TEST_F(OverallPageTest, ARemoteGolferKnownByAnotherNameShowsBothAndThePreselectionIgnoresCase) {
  SelectPat();
  HumanPlayer nora("Nora");
  auto* remote = new RemotePlayer(nora);
  // The other name makes the line "Ace / Nora". Ned is remote too but has no alias of his own set,
  // so his name appears once.
  remote->SetAlias("Ace");
  Settings().GetAvailablePlayers()->Add(new PlayerReference(remote));
  HumanPlayer ned("Ned");
  Settings().GetAvailablePlayers()->Add(new PlayerReference(new RemotePlayer(ned)));
  // Two lines equal to the book's golfer but for case: the later one is chosen.
  AddGolfer<HumanPlayer>("pat");
  OverallTab* page = OpenOverall();
  const std::vector<std::string> lines = GolferLines(page);
  EXPECT_EQ(lines, (std::vector<std::string>{"Ace / Nora", "Ned", "Pat", "pat"}));
  EXPECT_EQ(page->GetPreselectedLine(), 3);
}

// The counts agree with each other: 8, 20 and 8 holes make 36, and 26, 85 and 39 strokes make 150.
// Amy and Pat get the same counts, so only their winnings and side points can tell their values
// apart.
TEST_F(OverallPageTest, TheValuesAreTheChosenGolfersStatistics) {
  SelectPat();
  StatCounts counts;
  counts.holes = 36;
  counts.rounds = 2;
  counts.strokes = 150;
  counts.par = 144;
  counts.drives = 28;
  counts.fairwayDrives = 14;
  counts.driveYards = 28 * 250;
  counts.regulationGreens = 18;
  counts.putts = 63;
  counts.sandSaveChances = 4;
  counts.sandSaves = 1;
  counts.scrambleChances = 8;
  counts.scrambles = 6;
  counts.chipIns = 2;
  counts.holesInOne = 1;
  counts.eagles = 1;
  counts.birdies = 7;
  counts.pars = 17;
  counts.bogeys = 6;
  counts.doubleBogeys = 3;
  counts.other = 1;
  counts.parHoles[0] = 8;
  counts.parStrokes[0] = 26;
  counts.parHoles[1] = 20;
  counts.parStrokes[1] = 85;
  counts.parHoles[2] = 8;
  counts.parStrokes[2] = 39;
  HumanPlayer* amy = AddGolfer<HumanPlayer>("Amy");
  amy->CareerStats()->SetCounts(counts);
  amy->CareerStats()->SaveSkillsWinnings(1000);
  amy->CareerStats()->SaveSkinsWinnings(500);
  amy->CareerStats()->SetTotalSidePoints(12);
  pat->AddToWinnings(25000);
  // Pat also has skills winnings, yet his line stays at $25,000 and not $26,000, as a career
  // golfer's does not add them.
  pat->CareerStats()->SaveSkillsWinnings(1000);
  pat->CareerStats()->SetCounts(counts);

  OverallTab* page = OpenOverall();
  ASSERT_EQ(GolferLines(page), (std::vector<std::string>{"Amy", "Pat"}));
  CString handicap;
  PrintHandicap(handicap, amy->CareerStats()->CalHandicap(), false);
  CString distance;
  // The distance is passed in inches: 250 yards a drive times 36. Using the program's own printers
  // keeps the expected text in step with its format.
  PrintDistance(distance, 250.0f * 36.0f, false);
  // Worked from the counts: 14 of 28 fairway drives and 18 of 36 greens both give 50.0%, 63 putts
  // on 36 holes give 1.75, and 6 of 8 scrambles give 75.0%.
  const std::vector<std::string> left = {handicap.GetString(),
                                         "75.0",
                                         distance.GetString(),
                                         "50.0%",
                                         "50.0%",
                                         "1.75",
                                         "25.0%",
                                         "2",
                                         "75.0%",
                                         "$25,000",
                                         "0",
                                         "36"};
  // The last three are strokes per hole by par: 26 / 8, 85 / 20 and 39 / 8, where 4.875 is shown
  // as 4.88.
  const std::vector<std::string> right = {"25.0%", "1", "0", "1", "7", "17", "6", "3", "1", "3.25", "4.25", "4.88"};
  // Pat, a career golfer, by the career's winnings.
  EXPECT_EQ(Lines(page->GetList(OverallTab::kLeftValues)), left);
  EXPECT_EQ(Lines(page->GetList(OverallTab::kRightValues)), right);

  // Amy chosen: her skills and skins winnings, her side points.
  page->GetGolferList()->SetSelection(0, true);
  page->ExecuteCommand(OverallTab::kGolferCommand);
  std::vector<std::string> amyLeft = left;
  amyLeft[9] = "$1,500";
  amyLeft[10] = "12";
  EXPECT_EQ(Lines(page->GetList(OverallTab::kLeftValues)), amyLeft);
  EXPECT_EQ(Lines(page->GetList(OverallTab::kLeftLabels)).front(), Language::TextOrMark(26466));
}

TEST_F(OverallPageTest, WithNoLineChosenTheValuesStayEmpty) {
  SelectPat();
  OverallTab* page = OpenOverall();
  // Pat's line was chosen when the page opened. A selection of -1 followed by the command must
  // clear his values and not leave them standing.
  page->GetGolferList()->SetSelection(-1, true);
  page->ExecuteCommand(OverallTab::kGolferCommand);
  EXPECT_TRUE(Lines(page->GetList(OverallTab::kLeftValues)).empty());
  EXPECT_TRUE(Lines(page->GetList(OverallTab::kRightValues)).empty());
  // The list has a single line, so 7 lies past its end; that too leaves the values empty.
  page->ShowPlayerStats(7);
  EXPECT_TRUE(Lines(page->GetList(OverallTab::kRightValues)).empty());
}

}  // namespace
}  // namespace MenuTests
