// The rounds the tourney calendar enters: their settings, opponents, conditions and
// course, the career date after them, and an entry undone when its round never starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Game/Interface/career/TourneyCalendarFixture.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "ScenarioScreenFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "career/CareerEntry.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/CareerCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/files/TBFile.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

TEST_F(CalendarRoundStartTest, TheRoundsHoleRangeKindAndPurseBecomeTheSettings) {
  const struct {
    // A row gives the kind of round and its holes rule, then the range allowed for the first hole
    // and the number of holes. Rule 5 plays 3 holes from a random start of 1 to 16, so the latest
    // stretch is 16 to 18; rule 7 plays 6 from 13 at the latest. Rule 4 runs to hole number 72, so
    // the last hole number may count past 18. The skill column is compared for skills rows only.
    int careerType, holes;
    int lowestFirst, highestFirst, span, type, skill;
  } rows[] = {
      {1, 1, 1, 1, 9, 1, 0},
      {1, 2, 10, 10, 9, 1, 0},
      {1, 3, 1, 1, 18, 1, 0},
      {1, 4, 1, 1, 72, 1, 0},
      {1, 5, 1, 16, 3, 1, 0},
      {1, 6, 1, 18, 1, 1, 0},
      {1, 7, 1, 13, 6, 1, 0},
      // Nine holes from 1..10 whatever the holes rule.
      {13, 3, 1, 10, 9, 13, 0},
      {13, 6, 1, 10, 9, 13, 0},
      // Skills: every hole, three tries, the purse as the skills purse.
      {14, 5, 1, 1, 18, 14, 0},
      {15, 1, 1, 1, 18, 14, 1},
      {16, 1, 1, 1, 18, 14, 8},
      {17, 1, 1, 1, 18, 14, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.careerType << " holes " << row.holes);
    const int draws = row.lowestFirst == row.highestFirst ? 1 : 2;
    for (int draw = 0; draw < draws; ++draw) {
      SetRandomSeed(static_cast<unsigned>(draw + 1));
      ASSERT_TRUE(Enter({RoundOn(row.careerType, row.holes)}));
      const int first = Settings().FirstHoleNumber();
      EXPECT_GE(first, row.lowestFirst);
      EXPECT_LE(first, row.highestFirst);
      EXPECT_EQ(Settings().LastHoleNumber() - first + 1, row.span);
      EXPECT_EQ(Settings().TypeOfPlay(), row.type);
      if (row.type == TYPEOFPLAY_SKILLS) {
        EXPECT_EQ(Settings().SingleSkillType(), row.skill);
        EXPECT_EQ(Settings().NumSkillAttempts(), 3);
        EXPECT_EQ(Settings().GetTotalSkillsPurse(), 1500);
      }
      EXPECT_EQ(Settings().UserMode(), USERMODE_CAREER);
      EXPECT_EQ(screen->GetExitCode(), APPSHELL_PAIRING);
    }
  }
}

// On a course of four holes a random stretch starts where the course still has
// its holes: a round past the last hole could not start.
TEST_F(CalendarRoundStartTest, ARandomStretchStartsWithinTheHolesOfAShortCourse) {
  // The same course is installed again with four holes, and the course list is rebuilt so that the
  // rounds see the new count.
  ASSERT_TRUE(Support::InstallCourse("moor", "Moor Heath", Support::SmallCourse(kScenarioMoor, 4)));
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  // The latest start is the course's holes less the span plus one: 4 - 3 + 1 = 2 for three holes,
  // and 4 for a single hole. Six or nine holes do not fit at all, so those rounds start at hole 1
  // and keep their full span.
  const struct {
    int careerType, holes, highestFirst, span;
  } rows[] = {{1, 5, 2, 3}, {1, 6, 4, 1}, {1, 7, 1, 6}, {13, 3, 1, 9}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.careerType << " holes " << row.holes);
    std::set<int> firsts;
    for (unsigned seed = 1; seed <= 24; ++seed) {
      SetRandomSeed(seed);
      ASSERT_TRUE(Enter({RoundOn(row.careerType, row.holes)}));
      const int first = Settings().FirstHoleNumber();
      EXPECT_EQ(Settings().LastHoleNumber() - first + 1, row.span);
      firsts.insert(first);
    }
    // The set is sorted, so its ends are the lowest and highest start over the 24 seeds. Reaching
    // both limits exactly shows that the range is neither cut short nor overrun.
    EXPECT_EQ(*firsts.begin(), 1);
    EXPECT_EQ(*firsts.rbegin(), row.highestFirst) << "every start is drawn";
  }
}

TEST_F(CalendarRoundStartTest, ASkinsPurseIsSharedOverTheHolesAndTheRulesAreTheRounds) {
  Engine::TourEvent skins = RoundOn(7, 1);
  // Nine holes share the prize by whole-number division: 100000 / 9 gives 11111 each, and the odd
  // 1 is dropped.
  skins.prizes = {100000};
  skins.rulesOfPlay = 0x2000 | 0x80 | 0x20 | 8;
  skins.gimmieDistance = 36;
  ASSERT_TRUE(Enter({skins}));
  for (int hole = 1; hole <= 9; ++hole) EXPECT_EQ(Settings().SkinValue(hole), 11111) << hole;
  EXPECT_TRUE(Settings().Tournament());
  EXPECT_TRUE(Settings().CountMiss());
  EXPECT_TRUE(Settings().AllowPickup());
  EXPECT_FALSE(Settings().UseHandicap());
  EXPECT_EQ(Settings().GimmieDistance(), 36);
  EXPECT_EQ(std::string(Settings().TourName()), "Career\\Players\\Pat\\Tourney5.trn");
  EXPECT_EQ(Settings().CourseGuid(), kScenarioMoor);
}

TEST_F(CalendarRoundStartTest, UnsetConditionsAreDrawnAndSetOnesKept) {
  Engine::TourEvent set = RoundOn(1);
  set.greenSpeed = 4;
  set.roughLength = 2;
  set.windFactor = 3;
  // Zero is a real weather choice here and must be kept, not taken for an unset value.
  set.weather = 0;
  set.timeOfDay = 2;
  // Pin difficulty is translated, not copied or drawn: 8 in the event becomes 1 in the settings,
  // and 6 below becomes 0 for each seed.
  set.pinDifficulty = 8;
  ASSERT_TRUE(Enter({set}));
  EXPECT_EQ(Settings().GreenCond(), 4);
  EXPECT_EQ(Settings().RoughLength(), 2);
  EXPECT_EQ(Settings().WindSpeed(), 3);
  EXPECT_EQ(Settings().WeatherSelection(), 0);
  EXPECT_EQ(Settings().TimeOfDay(), 2);
  EXPECT_EQ(Settings().GetPinPlacementDifficulty(), 1);
  for (int draw = 0; draw < 6; ++draw) {
    SetRandomSeed(static_cast<unsigned>(draw + 11));
    Engine::TourEvent unset = RoundOn(1);
    unset.pinDifficulty = 6;
    ASSERT_TRUE(Enter({unset}));
    EXPECT_GE(Settings().GreenCond(), 1);
    EXPECT_LE(Settings().GreenCond(), 5);
    EXPECT_GE(Settings().RoughLength(), 1);
    EXPECT_LE(Settings().RoughLength(), 3);
    EXPECT_GE(Settings().WindSpeed(), 1);
    EXPECT_LE(Settings().WindSpeed(), 4);
    EXPECT_GE(Settings().WeatherSelection(), 0);
    EXPECT_LE(Settings().WeatherSelection(), 7);
    EXPECT_GE(Settings().TimeOfDay(), 0);
    EXPECT_LE(Settings().TimeOfDay(), 4);
    EXPECT_EQ(Settings().GetPinPlacementDifficulty(), 0);
  }
}

TEST_F(CalendarRoundStartTest, OpponentsComeFromTheEventsGroupOrTheLevelsDefault) {
  // Four golfers in Amateur 2 leave a choice when three are drawn. Pat in Pro 2 bears the career
  // golfer's name, so a draw from that group must pass over it and give Pia.
  for (const char* name : {"Abel", "Bryn", "Cole", "Dara"}) ShipGolfer("Amateur 2", name);
  ShipGolfer("Pro 2", "Pia");
  ShipGolfer("Pro 2", "Pat");
  ShipGolfer("Champ 2", "Cid");
  // The stored column is the opponents text in the calendar after entry, and it need not name the
  // group drawn from. Amateur 4 is rewritten to Amateur 2, where its golfers came from, while Tour
  // 4 stays although the golfer came from Pro 2, the default of level 1. An empty or refused text
  // is replaced by the level's default. The kind sets how many are drawn: three for 5, one for 2
  // and 7, none for 1.
  const struct {
    const char* opponents;
    int level, careerType;
    const char* group;  // of every golfer drawn
    int drawn;
    const char* stored;
  } rows[] = {
      {"Amateur 4", 0, 5, "Amateur 2", 3, "Amateur 2"},
      {"Tour 4", 1, 2, "Pro 2", 1, "Tour 4"},
      {"", 3, 7, "Champ 2", 1, "Champ 2"},
      {"Pro 2\\Pia.plr", 0, 2, "Pro 2", 1, "Pro 2\\Pia.plr"},
      // The career golfer's namesake is never drawn.
      {"Pro 2\\Pat.plr", 0, 2, "", 0, "Pro 2\\Pat.plr"},
      // Names that leave Players, or are too long, take the level's default group.
      {"..\\Amateur 2", 0, 2, "Amateur 2", 1, "Amateur 2"},
      {"Pro 2\\..\\..\\x.plr", 1, 2, "Pro 2", 1, "Pro 2"},
      {"Amateur 2 and then some more", 0, 2, "Amateur 2", 1, "Amateur 2"},
      // Stroke play draws nobody.
      {"Amateur 2", 0, 1, "", 0, "Amateur 2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.opponents);
    pat->SetTourStatus(static_cast<TourStatus>(row.level));
    Engine::TourEvent event = RoundOn(row.careerType);
    event.opponents = row.opponents;
    ASSERT_TRUE(Enter({event}));
    const std::vector<std::string> drawn = Opponents();
    EXPECT_EQ(static_cast<int>(drawn.size()), row.drawn);
    for (const std::string& golfer : drawn) {
      EXPECT_EQ(golfer.substr(0, golfer.find(':')), row.group);
      EXPECT_EQ(std::count(drawn.begin(), drawn.end(), golfer), 1) << golfer;
    }
    EXPECT_EQ(ReadCalendar().events[0].opponents, row.stored);
  }
  pat->SetTourStatus(static_cast<TourStatus>(0));
  EXPECT_FALSE(TourneyCalendarShell::IsOpponentGroupName((std::string(40, 'a') + "\\b.plr").c_str()));
  EXPECT_TRUE(TourneyCalendarShell::IsOpponentGroupName("champ 4"));
  EXPECT_FALSE(TourneyCalendarShell::IsOpponentGroupName("Club Pros"));
}

TEST_F(CalendarRoundStartTest, AFolderWithTooFewComputerGolfersEndsTheDrawWithThoseItFound) {
  ShipGolfer("Amateur 2", "Abel");
  // Kind 5 asks for three opponents and only one exists. The draw must stop there and let the
  // round start, instead of searching on for a golfer not yet drawn.
  ASSERT_TRUE(Enter({RoundOn(5)}));
  EXPECT_EQ(Opponents(), std::vector<std::string>{"Amateur 2:Abel"});
}

TEST_F(CalendarRoundStartTest, TheCareerDateMovesOnPastTheMonthsLastDay) {
  // The last round of an event moves the date to the day after the event's day, over the end of a
  // month or a year: 31 December 2000 becomes 1 January 2001. The first of four rounds leaves the
  // date on 10 March, the event's own day.
  const struct {
    int month, day, rounds, played;
    int dayAfter, monthAfter, yearAfter;
  } rows[] = {
      {3, 10, 4, 3, 11, 3, 2000},  // the last of four rounds
      {3, 31, 1, 0, 1, 4, 2000},
      {12, 31, 1, 0, 1, 1, 2001},
      {3, 10, 4, 0, 10, 3, 2000},  // round 1: the event's first day
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.day << "/" << row.month << " round " << row.played + 1);
    pat->SetCurrentDate(1, row.month, 2000);
    Engine::TourEvent event = Event("Cup", row.month, row.day, 2000, row.rounds);
    event.currentRound = row.played;
    // A later round belongs to an event entered before, so the golfer must already stand among its
    // entries.
    if (row.played > 0) {
      event.entered = true;
      event.entries = {Entry("Pat", 4)};
    }
    const int firstWeekday = TourneyCalendarShell::DayOfWeek(row.month, 1, 2000);
    // The position passed to Enter counts from zero. When DayOfWeek gives 1 for the first of the
    // month, day 1 yields 1 + 1 - 2 = 0, and each round already played moves one day on.
    ASSERT_TRUE(Enter({event}, row.day + firstWeekday - 2 + row.played));
    int day = 0, month = 0, year = 0;
    pat->GetCurrentDate(day, month, year);
    EXPECT_EQ(day, row.dayAfter);
    EXPECT_EQ(month, row.monthAfter);
    EXPECT_EQ(year, row.yearAfter);
  }
}

TEST_F(CalendarRoundStartTest, AMissingCourseChangesNothingAndTheRetryPaysOnce) {
  ShipGolfer("Amateur 2", "Abel");
  pat->DepositMoney(1000);
  Engine::TourEvent event = RoundOn(2);
  event.course = "Gorse Links";
  event.entranceFee = 300;
  // The course must be found before anything else changes: with no Gorse Links installed, the fee
  // of 300, the opponents, the date and the entry all stay untouched, and the screen stays open
  // for another try.
  EXPECT_FALSE(Enter({event}));
  EXPECT_EQ(pat->GetCurrentPurse(), 1000);
  EXPECT_FALSE(screen->IsClosedForward());
  EXPECT_TRUE(Opponents().empty());
  int day = 0, month = 0, year = 0;
  pat->GetCurrentDate(day, month, year);
  EXPECT_EQ(day, 1);
  EXPECT_FALSE(ReadCalendar().events[0].entered);

  // The course is installed now: the same Next starts the round, paid once.
  ASSERT_TRUE(Support::InstallCourse("gorse", "Gorse Links", Support::SmallCourse(kScenarioGorse, 18)));
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  EXPECT_TRUE(screen->OnNext());
  EXPECT_EQ(pat->GetCurrentPurse(), 700);
  EXPECT_EQ(Opponents(), std::vector<std::string>{"Amateur 2:Abel"});
  EXPECT_TRUE(ReadCalendar().events[0].entered);
  EXPECT_EQ(Settings().CourseGuid(), kScenarioGorse);
}

TEST_F(CalendarRoundStartTest, TheRoundsCourseGuidWinsOverItsName) {
  Engine::TourEvent event = RoundOn(1);
  // The name matches no course the test installs, so the round can start only if the GUID is
  // followed first.
  event.course = "Somewhere Else";
  event.courseGuid = CGUIDUtils::StringFromGUID(kScenarioMoor);
  event.rulesOfPlay = 8;
  EXPECT_TRUE(Enter({event}));
  EXPECT_EQ(Settings().CourseGuid(), kScenarioMoor);
  // A one-round event is its last round: its sudden-death rule holds.
  EXPECT_TRUE(Settings().SuddenDeath());
  // The same rule bit on the first of two rounds must not bring sudden death, which waits for the
  // round that ends the event.
  Engine::TourEvent firstOfTwo = Event("Cup", 3, 15, 2000, 2);
  firstOfTwo.rulesOfPlay = 8;
  EXPECT_TRUE(Enter({firstOfTwo}));
  EXPECT_FALSE(Settings().SuddenDeath());
}

TEST_F(CalendarRoundStartTest, TheRuvuz18CourseGoesToTheRoundsThatAskForItOnceItIsReady) {
  pat->SetD18Guid(kScenarioMoor);
  const CourseInfoC* moor = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(kScenarioMoor);
  ASSERT_NE(moor, nullptr);
  const auto asking = [](const char* name, int month, int day) {
    Engine::TourEvent event = Event(name, month, day, 2000);
    event.ruvuz18 = true;
    event.course = "";
    return event;
  };
  // 90 is the lowest stored value at which the course counts as ready; 89 is the nearest one that
  // does not, so the pair pins the limit.
  for (const DWORD value : {89u, 90u}) {
    SCOPED_TRACE(value);
    root.RemoveAllChildren();
    booted.sink.Clear();
    CompositeCourseSettings course;
    course.SetName("Ruvuz");
    course.SetCourseValue(value);
    // The composite course is written over the file of Moor Heath, the course whose GUID the
    // golfer holds, so that the calendar finds the value there. The file must be closed before
    // Open, or the value may still sit in a buffer.
    TBFile file(moor->GetFileName(), "wb");
    ASSERT_TRUE(course.Serialize(file, true));
    ASSERT_TRUE(file.Close());
    // The career date is 1 March, so Past is already over. Events 0, 1 and 3 ask for the course;
    // Plain, at index 2, does not and must come out without a GUID.
    WriteCalendar({asking("Past", 2, 20), asking("Near", 3, 20), Event("Plain", 3, 22, 2000), asking("Last", 3, 25)});
    Open();
    const bool ready = value >= 90;
    const Engine::TourRecord after = ReadCalendar();
    for (std::size_t e : {0u, 1u, 3u}) {
      EXPECT_EQ(after.events[e].courseGuid, ready ? CGUIDUtils::StringFromGUID(kScenarioMoor) : "") << e;
      EXPECT_EQ(after.events[e].course, ready ? "Moor Heath" : "") << e;
      // A past event keeps its request.
      EXPECT_EQ(after.events[e].ruvuz18, !ready || e == 0) << e;
    }
    EXPECT_EQ(after.events[2].courseGuid, "");
    // The box naming the last event is the calendar's one box of a formatted text.
    bool shown = false;
    for (const Support::RaisedBox& box : booted.sink.Boxes())
      shown = shown || (box.textId == 0 && box.captionId == 24000);
    EXPECT_EQ(shown, ready);
  }
}

TEST(CompositeCourseValueTest, TheStoredValueIsReadOrZero) {
  const std::string folder = Support::InstallPath("ruvuz");
  ASSERT_TRUE(Engine::MakeFolders(folder));
  for (const DWORD value : {89u, 90u}) {
    const std::string path = folder + "/r" + std::to_string(value) + ".tcc";
    CompositeCourseSettings settings;
    settings.SetName("Ruvuz");
    settings.SetCourseValue(value);
    TBFile file(path.c_str(), "wb");
    ASSERT_TRUE(settings.Serialize(file, true));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(CompositeCourseSettings::StoredCourseValue(path.c_str()), static_cast<std::int32_t>(value));
  }
  // A missing file and a null path both read as 0, which lies below the ready limit, so neither
  // can make the course count as ready.
  EXPECT_EQ(CompositeCourseSettings::StoredCourseValue((folder + "/missing.tcc").c_str()), 0);
  EXPECT_EQ(CompositeCourseSettings::StoredCourseValue(nullptr), 0);
}

// The entry of a round that never loads comes back whole, once, and only for the round whose
// settings it was made for: a later round of another kind or calendar leaves it alone.
TEST_F(CalendarRoundStartTest, AnEntryWhoseRoundNeverStartsIsUndoneOnceForItsOwnRound) {
  const struct {
    const char* what;
    USERMODE mode;
    const char* tourName;  // null: the one the entry set
    bool undone;
  } rows[] = {
      {"its own round", USERMODE_CAREER, nullptr, true},
      {"a round of another kind", USERMODE_GAME, nullptr, false},
      {"a career round of another calendar", USERMODE_CAREER, "Career\\Players\\Sam\\Tourney5.trn", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CareerEntry::Forget();
    pat->WithdrawMoney(pat->GetCurrentPurse());
    pat->DepositMoney(500);
    // Cup is event 1 and costs 300, so entering it takes the purse from 500 to 200 and moves the
    // current event from 0 to 1. Undo has to reverse the purse, the date, the current event and
    // the entered mark together.
    ASSERT_TRUE(Enter({Event("Going", 3, 8, 2000, 2), Event("Cup", 3, 15, 2000, 1, 300)}));
    const std::string entered = Support::ReadTextFile(Platform::HostPath(CalendarPath().c_str()).path);
    ASSERT_EQ(pat->GetCurrentPurse(), 200);
    ASSERT_EQ(ReadCalendar().currentEvent, 1);
    // The settings are changed after the entry, as if another round had been set up since; Undo
    // must tell them from those the entry was made for.
    Settings().UserMode(row.mode);
    if (row.tourName) Settings().TourName(row.tourName);

    EXPECT_EQ(CareerEntry::Undo(Settings()),
              row.undone ? CareerEntry::UndoResult::kUndone : CareerEntry::UndoResult::kNone);
    // A refused undo uses up the remembered entry as well, so the second call finds nothing in
    // each row.
    EXPECT_EQ(CareerEntry::Undo(Settings()), CareerEntry::UndoResult::kNone) << "undone at most once";
    int day = 0, month = 0, year = 0;
    pat->GetCurrentDate(day, month, year);
    if (row.undone) {
      EXPECT_EQ(pat->GetCurrentPurse(), 500);
      EXPECT_EQ(std::vector<int>({day, month, year}), std::vector<int>({1, 3, 2000}));
      EXPECT_EQ(ReadCalendar().currentEvent, 0);
      EXPECT_FALSE(ReadCalendar().events[1].entered);
    } else {
      EXPECT_EQ(pat->GetCurrentPurse(), 200);
      EXPECT_EQ(Support::ReadTextFile(Platform::HostPath(CalendarPath().c_str()).path), entered);
    }
  }
  CareerEntry::Forget();
}

// A calendar that cannot be put back leaves the whole entry standing: the fee
// stays paid and the date moved, as the calendar still says, and the caller
// hears that nothing was undone.
TEST_F(CalendarRoundStartTest, AnEntryWhoseCalendarCannotBeWrittenBackStandsAndSaysSo) {
  CareerEntry::Forget();
  pat->WithdrawMoney(pat->GetCurrentPurse());
  pat->DepositMoney(500);
  ASSERT_TRUE(Enter({Event("Going", 3, 8, 2000, 2), Event("Cup", 3, 15, 2000, 1, 300)}));
  int day = 0, month = 0, year = 0;
  pat->GetCurrentDate(day, month, year);
  Settings().UserMode(USERMODE_CAREER);
  // A folder where the calendar was: no file can be renamed over it.
  const std::string calendar = Platform::HostPath(CalendarPath().c_str()).path;
  const std::string entered = Support::ReadTextFile(calendar);
  ASSERT_TRUE(std::filesystem::remove(calendar));
  ASSERT_TRUE(std::filesystem::create_directory(calendar));

  // The calendar has to be put back before the fee and date are: when that write fails, the purse
  // stays at 200 and the date where the entry moved it. The failed try also uses up the entry, so
  // the next call returns kNone.
  EXPECT_EQ(CareerEntry::Undo(Settings()), CareerEntry::UndoResult::kNotWritten);
  EXPECT_EQ(pat->GetCurrentPurse(), 200);
  int dayAfter = 0, monthAfter = 0, yearAfter = 0;
  pat->GetCurrentDate(dayAfter, monthAfter, yearAfter);
  EXPECT_EQ(std::vector<int>({dayAfter, monthAfter, yearAfter}), std::vector<int>({day, month, year}));
  EXPECT_EQ(CareerEntry::Undo(Settings()), CareerEntry::UndoResult::kNone);
  std::filesystem::remove(calendar);
  ASSERT_TRUE(Support::WriteTextFile(calendar, entered));
  CareerEntry::Forget();
}

}  // namespace
}  // namespace MenuTests
