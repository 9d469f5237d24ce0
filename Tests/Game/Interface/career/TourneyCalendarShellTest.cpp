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

// The weekday as the calendar once counted it, right only in 2000-2099.
int CenturyDayOfWeek(int m, int d, int y) {
  static constexpr int kKey[12] = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
  int a = d + (y % 100) / 4 + kKey[m - 1];
  if (TourneyCalendarShell::IsLeapYear(y) && (m == 1 || m == 2)) --a;
  const int b = (a + (y % 100) + 6) % 7;
  return b == 0 ? 7 : b;
}

TEST(TourneyCalendarDatesTest, WeekdaysAreTrueInEveryCentury) {
  const struct {
    int month, day, year, weekday;
  } rows[] = {{1, 1, 2000, 7}, {2, 1, 2004, 1}, {12, 31, 1999, 6}, {1, 1, 2100, 6},
              {3, 1, 2100, 2}, {1, 1, 2400, 7}, {2, 29, 2400, 3},  {1, 1, 1, 2}};
  for (const auto& row : rows)
    EXPECT_EQ(TourneyCalendarShell::DayOfWeek(row.month, row.day, row.year), row.weekday)
        << row.day << "/" << row.month << "/" << row.year;
  // The same as before for every day of 2000-2099.
  for (int y = 2000; y <= 2099; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= TourneyCalendarShell::DaysInMonth(m, y); ++d)
        ASSERT_EQ(TourneyCalendarShell::DayOfWeek(m, d, y), CenturyDayOfWeek(m, d, y)) << d << "/" << m << "/" << y;
}

TEST(TourneyCalendarDatesTest, MonthLengthsFollowTheLeapYears) {
  const struct {
    int month, year, days;
  } rows[] = {{2, 2000, 29}, {2, 2004, 29},  {2, 2100, 28}, {2, 2001, 28},
              {4, 2001, 30}, {12, 2001, 31}, {13, 2001, 30}};
  for (const auto& row : rows)
    EXPECT_EQ(TourneyCalendarShell::DaysInMonth(row.month, row.year), row.days) << row.month << "/" << row.year;
}

// The seasons count their years from 1; each is shown as the year of 2000-2099 that has its days
// and weekdays. A year given in full is shown as it is.
TEST(TourneyCalendarDatesTest, ACountedYearIsShownAsTheYearWhoseDaysItHas) {
  const struct {
    int month, day, year, weekday, shown;
  } rows[] = {
      {1, 6, 1, 7, 2001},     // the amateur season's opener: Saturday 6 January 2001
      {4, 7, 1, 7, 2001},     // its first Saturday of April
      {6, 16, 1, 7, 2001},    // and of June's third week
      {1, 1, 2, 3, 2002},     // the second season begins on a Tuesday
      {2, 29, 4, 1, 2004},    // a leap day: Sunday 29 February 2004
      {12, 31, 99, 5, 2099},  // the last counted year
      {3, 1, 2000, 4, 2000},  // a full year
      {1, 1, 100, 6, 100},    // from 100 on a year is taken as given
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.day) + "/" + std::to_string(row.month) + "/" + std::to_string(row.year));
    EXPECT_EQ(TourneyCalendarShell::YearAsShown(row.year), row.shown);
    EXPECT_EQ(TourneyCalendarShell::DayOfWeek(row.month, row.day, row.year), row.weekday);
    EXPECT_EQ(TourneyCalendarShell::DayOfWeek(row.month, row.day, row.shown), row.weekday);
    EXPECT_EQ(TourneyCalendarShell::DaysInMonth(row.month, row.year),
              TourneyCalendarShell::DaysInMonth(row.month, row.shown));
  }
}

TEST_F(TourneyCalendarShellTest, TheCurrentDayIsNotBeforeTheCareerDate) {
  WriteCalendar({Event("Open", 3, 4, 2000)});
  TourneyCalendarShell* screen = Open();
  EXPECT_FALSE(screen->IsBeforeCurrentDate(3, 1, 2000));
  EXPECT_TRUE(screen->IsBeforeCurrentDate(2, 29, 2000));
  EXPECT_TRUE(screen->IsBeforeCurrentDate(12, 31, 1999));
  EXPECT_FALSE(screen->IsBeforeCurrentDate(3, 2, 2000));
  EXPECT_FALSE(screen->IsBeforeCurrentDate(1, 1, 2001));
}

// A career and its season in their first counted year, as the game starts them: the month is laid
// out on 2001's weekdays and its year reads 2001.
TEST_F(TourneyCalendarShellTest, TheFirstSeasonsYearReadsAsTheYearItsWeekdaysAreFrom) {
  pat->SetCurrentDate(1, 1, 1);
  WriteCalendar({Event("Opener", 1, 6, 1)});
  TourneyCalendarShell* screen = Open();
  EXPECT_EQ(Text(screen->GetYearText()), "2001");
  // 1 January 2001 is a Monday, and Saturday the 6th holds the opener's round.
  EXPECT_EQ(Text(screen->GetDayText(0)), "");
  EXPECT_EQ(Text(screen->GetDayText(1)), "1");
  EXPECT_EQ(EnabledCells(*screen), std::vector<int>{6});
  EXPECT_EQ(ReadCalendar().events.at(0).year, 1);
}

TEST_F(TourneyCalendarShellTest, AMonthFillsItsCellsAndALongEventSpillsIntoTheBlankOnes) {
  pat->SetCurrentDate(1, 1, 2000);
  WriteCalendar({Event("Spring Four", 4, 30, 2000, 4)});
  TourneyCalendarShell* screen = Open();
  // January 2000 starts on a Saturday and its 31 days reach the sixth row.
  EXPECT_EQ(Text(screen->GetMonthText()), TextOf(31640));
  EXPECT_EQ(Text(screen->GetYearText()), "2000");
  EXPECT_EQ(Text(screen->GetDayText(5)), "");
  EXPECT_EQ(Text(screen->GetDayText(6)), "1");
  EXPECT_EQ(Text(screen->GetDayText(35)), "30");
  EXPECT_EQ(Text(screen->GetDayText(36)), "31");
  EXPECT_EQ(Text(screen->GetDayText(37)), "");
  EXPECT_TRUE(EnabledCells(*screen).empty());

  // April 2000 has 30 days from a Saturday: the rounds run from the 30th on.
  screen->FillMonth(4, 2000);
  EXPECT_EQ(Text(screen->GetDayText(35)), "30");
  EXPECT_EQ(Text(screen->GetDayText(36)), "");
  EXPECT_EQ(EnabledCells(*screen), (std::vector<int>{35, 36, 37, 38}));
  EXPECT_EQ(ItemData(*screen, 38), (std::vector<int>{0, 4}));
  EXPECT_EQ(screen->GetRoundIcons().size(), 4u);
  EXPECT_EQ(ItemData(*screen, 39), (std::vector<int>{-1, -1}));
}

TEST_F(TourneyCalendarShellTest, PastAbortedEarlierAndPlayedRoundsAreClosed) {
  pat->SetCurrentDate(10, 3, 2000);
  Engine::TourEvent past = Event("Past", 3, 4, 2000);
  Engine::TourEvent aborted = Event("Aborted", 3, 11, 2000);
  aborted.aborted = true;
  Engine::TourEvent going = Event("Going", 3, 16, 2000, 3);
  going.currentRound = 1;
  going.entries = {Entry("Pat", 4)};
  WriteCalendar({past, aborted, going});
  TourneyCalendarShell* screen = Open();
  // 1 March 2000 is a Wednesday: day d lies in cell d + 2.
  EXPECT_EQ(EnabledCells(*screen), (std::vector<int>{19, 20}));
  EXPECT_EQ(ItemData(*screen, 19), (std::vector<int>{2, 2}));
  EXPECT_EQ(screen->GetRoundIcons().size(), 5u);
  EXPECT_EQ(screen->GetFinishedMarks().size(), 1u);
  EXPECT_EQ(screen->GetClosedMarks().size(), 3u);
}

TEST_F(TourneyCalendarShellTest, CellZeroCanBeChosenAndChoosingItAgainChangesNothing) {
  pat->SetCurrentDate(1, 2, 2004);
  WriteCalendar({Event("Sunday Open", 2, 1, 2004), Event("Later", 2, 14, 2004)});
  TourneyCalendarShell* screen = Open();
  ASSERT_EQ(EnabledCells(*screen), (std::vector<int>{0, 13}));
  screen->ExecuteCommand(TourneyCalendarShell::kFirstCellCommand);
  EXPECT_EQ(screen->GetSelectedEvent(), 0);
  EXPECT_EQ(screen->GetSelectedRound(), 1);
  EXPECT_TRUE(screen->AreDetailsEnterable());
  EXPECT_EQ(Text(screen->GetDetailTexts()[0]), "Sunday Open");
  screen->ExecuteCommand(TourneyCalendarShell::kFirstCellCommand + 13);
  EXPECT_EQ(screen->GetSelectedEvent(), 1);
  EXPECT_EQ(Text(screen->GetDetailTexts()[0]), "Later");
}

// The cells and month buttons open plain, only Next highlighted and focused; the pointer then
// lights the one cell it is over, and leaving a cell puts it back.
TEST_F(TourneyCalendarShellTest, OnlyNextOpensLitAndThePointerLightsTheCellItIsOver) {
  pat->SetCurrentDate(1, 2, 2004);
  WriteCalendar({Event("Sunday Open", 2, 1, 2004), Event("Later", 2, 14, 2004)});
  TourneyCalendarShell* screen = Open();
  // Next stands on the right of the bottom row.
  CButtonShell* next = nullptr;
  for (CButtonShell* control : screen->GetDialogControls())
    if (control->GetRect()->left == 679) next = control;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(screen->GetFocus(), next);
  const auto move = [&](int cell) {
    const CPoint at = TourneyCalendarShell::GetCellOrigin(cell);
    screen->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{at.x + 30, at.y + 30}});
  };
  const struct {
    const char* what;
    int pointerOver;  // a cell, or -1 where the pointer has not moved yet
    std::vector<std::pair<int, ButtonState>> cells;
  } rows[] = {
      {"as it opens",
       -1,
       {{0, BUTTONSTATE_NORMAL}, {13, BUTTONSTATE_NORMAL}, {1, BUTTONSTATE_DISABLED}, {41, BUTTONSTATE_DISABLED}}},
      {"over the 14th",
       13,
       {{0, BUTTONSTATE_NORMAL}, {13, BUTTONSTATE_SELECTED}, {1, BUTTONSTATE_DISABLED}, {41, BUTTONSTATE_DISABLED}}},
      {"then over the 1st",
       0,
       {{0, BUTTONSTATE_SELECTED}, {13, BUTTONSTATE_NORMAL}, {1, BUTTONSTATE_DISABLED}, {41, BUTTONSTATE_DISABLED}}},
      {"then over a closed cell",
       20,
       {{0, BUTTONSTATE_NORMAL}, {13, BUTTONSTATE_NORMAL}, {20, BUTTONSTATE_DISABLED}, {41, BUTTONSTATE_DISABLED}}},
  };
  for (const auto& row : rows) {
    if (row.pointerOver >= 0) move(row.pointerOver);
    for (const auto& [cell, state] : row.cells)
      EXPECT_EQ(screen->GetCellButton(cell)->GetButtonState(), state) << row.what << ": cell " << cell;
    EXPECT_EQ(screen->GetPreviousMonthButton()->GetButtonState(), BUTTONSTATE_NORMAL) << row.what;
    EXPECT_EQ(screen->GetNextMonthButton()->GetButtonState(), BUTTONSTATE_NORMAL) << row.what;
    if (row.pointerOver >= 0 && !screen->GetCellButton(row.pointerOver)->IsDisabled())
      EXPECT_EQ(screen->GetFocus(), screen->GetCellButton(row.pointerOver)) << row.what;
  }
  // A new month opens plain too.
  screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell)
    EXPECT_EQ(screen->GetCellButton(cell)->GetButtonState(), BUTTONSTATE_DISABLED) << "March, cell " << cell;
}

TEST_F(TourneyCalendarShellTest, PagingStopsAtTheFirstEventsJanuaryAndBeforeTheCareerMonthAYearOn) {
  pat->SetCurrentDate(1, 3, 2000);
  WriteCalendar({Event("Last Year", 6, 5, 1999), Event("This Year", 3, 4, 2000)});
  TourneyCalendarShell* screen = Open();
  EXPECT_TRUE(screen->GetPreviousMonthButton()->IsShown());
  for (int i = 0; i < 14; ++i) screen->ExecuteCommand(TourneyCalendarShell::kPreviousMonthCommand);
  EXPECT_EQ(screen->GetShownMonth(), 1);
  EXPECT_EQ(screen->GetShownYear(), 1999);
  EXPECT_FALSE(screen->GetPreviousMonthButton()->IsShown());
  screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  EXPECT_TRUE(screen->GetPreviousMonthButton()->IsShown());
  // Forward as far as February 2001: March 2001 is the career month a year on.
  while (screen->GetShownYear() < 2001 || screen->GetShownMonth() < 2)
    screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  EXPECT_FALSE(screen->GetNextMonthButton()->IsShown());
  screen->ExecuteCommand(TourneyCalendarShell::kPreviousMonthCommand);
  EXPECT_TRUE(screen->GetNextMonthButton()->IsShown());
  // The selection goes with the page.
  EXPECT_EQ(screen->GetSelectedEvent(), -1);
}

TEST_F(TourneyCalendarShellTest, TheDetailsSayWhyARoundCannotBeEntered) {
  Engine::TourEvent twoRounds = Event("Two Rounds", 3, 4, 2000, 2);
  Engine::TourEvent final = Event("Amateur Final", 3, 5, 2000);
  final.endOfLevel = true;
  Engine::TourEvent withdrawn = Event("Withdrawn", 3, 6, 2000);
  withdrawn.entries = {Entry("Pat", 1)};
  Engine::TourEvent cut = Event("Cut", 3, 7, 2000, 2);
  cut.currentRound = 1;
  cut.cutRule = 2;
  cut.entries = {Entry("Pat", 2)};
  Engine::TourEvent invited = Event("Invited", 3, 8, 2000);
  invited.eligibilityRule = CareerCommand::kInvitedOnly;
  Engine::TourEvent others = Event("Others", 3, 9, 2000);
  others.entries = {Entry("Rival", 4)};
  WriteCalendar({twoRounds, final, withdrawn, cut, invited, others});
  TourneyCalendarShell* screen = Open();
  const std::string finalText = Platform::FillPlaceholders(TextOf(31120), {std::string("Amateur Final"), 4, 8, 0, 0});
  const struct {
    int event, round;
    std::string message;
  } rows[] = {
      {0, 2, TextOf(29248)},
      {1, 1, finalText},
      {2, 1, TextOf(29248)},
      {3, 2, Platform::FillPlaceholders(TextOf(29247), {TextOf(29905)})},
      {4, 1, Platform::FillPlaceholders(TextOf(29249), {TextOf(30132)})},
      {5, 1, TextOf(29246)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.event);
    screen->ShowEventDetails(row.event, row.round);
    EXPECT_FALSE(screen->AreDetailsEnterable());
    EXPECT_EQ(Text(screen->GetMessageText()), row.message);
  }
  screen->ShowEventDetails(0, 1);
  EXPECT_TRUE(screen->AreDetailsEnterable());
  const std::array<AnimatedText*, 9> details = screen->GetDetailTexts();
  EXPECT_EQ(Text(details[0]), "Two Rounds");
  EXPECT_EQ(Text(details[3]), Platform::FillPlaceholders(TextOf(31461), {TextOf(29185)}));
  EXPECT_EQ(Text(details[6]), Platform::FillPlaceholders(TextOf(31475), {TextOf(29903)}));
  EXPECT_EQ(Text(details[7]), Platform::FillPlaceholders(TextOf(31470), {std::string("Moor Heath")}));
}

// Next on the calendar: an event in progress (two rounds, the first played)
// and another on the 15th whose fee is 300.
TEST_F(CalendarRoundStartTest, NextEntersTheChosenRoundOnlyWhenItCanBePaidFor) {
  enum Choice { kNothing, kInProgress, kOther, kClosedRound };
  const struct {
    const char* what;
    bool inProgress;
    int purse;
    Choice choice;
    int answer;
    DWORD box;
    bool entered;
    int purseAfter;
    bool abandoned;
  } rows[] = {
      {"nothing chosen", false, 500, kNothing, 0, 31471, false, 500, false},
      {"a round that cannot be entered", false, 500, kClosedRound, 0, 31473, false, 500, false},
      {"abandoning answered No", true, 500, kOther, IDNO, 31469, false, 500, false},
      {"abandoning answered Yes", true, 500, kOther, IDYES, 31469, true, 200, true},
      {"a purse equal to the fee", false, 300, kOther, 0, 0, true, 0, false},
      {"a purse short of the fee", true, 299, kOther, 0, 31482, false, 299, false},
      {"the event in progress again", true, 10, kInProgress, 0, 0, true, 10, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    root.RemoveAllChildren();
    booted.sink.Clear();
    pat->WithdrawMoney(pat->GetCurrentPurse());
    pat->DepositMoney(row.purse);
    // A started round moves the career date on; every row starts on the 1st.
    pat->SetCurrentDate(1, 3, 2000);
    Engine::TourEvent going = Event("Going", 3, 8, 2000, 2);
    if (row.inProgress) {
      going.currentRound = 1;
      going.entered = true;
      going.entries = {Entry("Pat", 4)};
    }
    WriteCalendar({going, Event("Other", 3, 15, 2000, 1, 300)});
    if (row.answer != 0) Answer(row.answer);
    TourneyCalendarShell* screen = Open();
    EXPECT_EQ(screen->IsEventEntered(), row.inProgress);
    // 1 March 2000 is a Wednesday: the 8th is cell 10, the 15th cell 17.
    if (row.choice == kOther) screen->ExecuteCommand(TourneyCalendarShell::kFirstCellCommand + 17);
    if (row.choice == kClosedRound) screen->ExecuteCommand(TourneyCalendarShell::kFirstCellCommand + 11);
    const bool next = screen->OnNext();
    EXPECT_EQ(next, row.entered);
    const std::vector<DWORD> boxes = Boxes();
    if (row.box != 0) EXPECT_NE(std::find(boxes.begin(), boxes.end(), row.box), boxes.end());
    EXPECT_EQ(std::find(boxes.begin(), boxes.end(), DWORD{31469}) != boxes.end(), row.box == 31469);
    EXPECT_EQ(pat->GetCurrentPurse(), row.purseAfter);
    EXPECT_EQ(screen->IsClosedForward(), row.entered);
    if (row.entered) EXPECT_EQ(screen->GetExitCode(), APPSHELL_PAIRING);
    const Engine::TourRecord after = ReadCalendar();
    ASSERT_EQ(after.events.size(), 2u);
    EXPECT_EQ(after.events[0].aborted, row.abandoned);
    // Unless it was given up, the event in progress stands as it was: current, entered, its first
    // round played, and the screen still holds it entered.
    if (row.inProgress && !row.abandoned) {
      EXPECT_EQ(after.currentEvent, 0);
      EXPECT_TRUE(after.events[0].entered);
      EXPECT_EQ(after.events[0].currentRound, 1);
      EXPECT_FALSE(after.events[1].entered);
      EXPECT_TRUE(screen->IsEventEntered());
      EXPECT_EQ(screen->GetEnteredEventId(), 0);
    }
  }
}

// Pat and Cy tied for the lead of an event's last round, and the program ended before its play-off
// was decided: at the results, or during the first play-off hole (its resume declined at the next
// start, which gives up the event in progress), or Pat entered the next event since. The calendar
// settles it as it loads, once: decided unseen, completed, Pat paid his share and told who won.
TEST_F(TourneyCalendarShellTest, AnEventLeftTiedBeforeItsPlayoffIsSettledOnceAsTheCalendarLoads) {
  const struct {
    const char* what;
    bool resumeDeclined;
    bool nextEntered;
  } cases[] = {
      {"closed at the results", false, false},
      {"ended in the first play-off hole, its resume declined", true, false},
      {"the next event entered since", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    root.RemoveAllChildren();
    Engine::TourEvent tied = Event("Open", 3, 4, 2000);
    tied.entered = true;
    tied.entries = {Entry("Pat", 4), Entry("Cy", 4), Entry("Bo", 4)};
    tied.entries[0].score = tied.entries[1].score = -2;
    tied.entries[2].score = 3;
    tied.currentRound = tied.rounds;
    tied.RankEntries();
    ASSERT_TRUE(tied.suddenDeath);
    Engine::TourEvent next = Event("Cup", 3, 18, 2000);
    next.entered = c.nextEntered;
    WriteCalendar({tied, next}, c.nextEntered ? 1 : 0);
    if (c.resumeDeclined) {
      CareerCommand career;
      ASSERT_TRUE(career.LoadFromFile(CalendarPath().c_str()));
      career.EventAbort();
      EXPECT_FALSE(ReadCalendar().events.at(0).aborted) << "every round of it was played";
    }
    const int purse = pat->GetCurrentPurse();
    const std::size_t boxes = booted.sink.Boxes().size();
    Open();
    const Engine::TourRecord settled = ReadCalendar();
    const Engine::TourEvent& event = settled.events.at(0);
    EXPECT_TRUE(event.completed);
    EXPECT_FALSE(event.aborted);
    EXPECT_FALSE(event.suddenDeath);
    EXPECT_EQ(settled.currentEvent, 1);
    const Engine::TourEntry* patEntry = event.FindEntry("Pat");
    const Engine::TourEntry* cyEntry = event.FindEntry("Cy");
    ASSERT_TRUE(patEntry && cyEntry);
    EXPECT_EQ(std::set<int>({patEntry->position, cyEntry->position}), (std::set<int>{1, 2}));
    EXPECT_EQ(patEntry->money + cyEntry->money, 1500);
    EXPECT_EQ(event.FindEntry("Bo")->position, 3);
    EXPECT_EQ(pat->GetCurrentPurse() - purse, patEntry->money);
    // The record book's copy for Pat's level reads it settled too.
    CString levelFile;
    ASSERT_TRUE(pat->GetCareerTourneyFilePath(levelFile, pat->GetTourStatus()));
    EXPECT_TRUE(Support::ReadTour(levelFile).events.at(0).completed);
    ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
    const char* winner = patEntry->position == 1 ? "Pat" : "Cy";
    EXPECT_EQ(booted.sink.Boxes().back().text, FillText(24117, {winner}));
    // Loaded again: settled already, nothing is paid or told again.
    const std::string file = Support::ReadTextFile(Platform::HostPath(CalendarPath().c_str()).path);
    root.RemoveAllChildren();
    Open();
    EXPECT_EQ(pat->GetCurrentPurse() - purse, patEntry->money);
    EXPECT_EQ(booted.sink.Boxes().size(), boxes + 1);
    EXPECT_EQ(Support::ReadTextFile(Platform::HostPath(CalendarPath().c_str()).path), file);
  }
}

TEST_F(TourneyCalendarShellTest, WithoutOneCareerGolferTheCalendarClosesWithoutItsCareerCalls) {
  Settings().GetAvailablePlayers()->Add(Settings().GetSelectedPlayers()->GetAt(0));
  Settings().GetSelectedPlayers()->RemoveAt(0, 1);
  AddGolfer<HumanPlayer>("Hugo", true);
  auto* screen = new TourneyCalendarShell(&root);
  EXPECT_EQ(screen->GetCareerPlayer(), nullptr);
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 0);
  root.AddChild(screen);
  for (int i = 0; i < 2; ++i) root.Tick();
  // The factory's table sees it leave for the main menu; no calendar was read.
  EXPECT_TRUE(Support::ChildrenOf<TourneyCalendarShell>(root).empty());
  const std::vector<DWORD> boxes = Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(std::vector<DWORD>(boxes.begin(), boxes.begin() + 2), (std::vector<DWORD>{31457, 31541}));
  EXPECT_EQ(CareerCommand().NumEvents(), 0);
}

TEST_F(TourneyCalendarShellTest, OnlyAGolferWhoSpentTheirWinningsIsToldNoMoneyIsLeft) {
  WriteCalendar({Event("Open", 3, 4, 2000)});
  const auto brokeBoxes = [this] {
    const std::vector<DWORD> boxes = Boxes();
    return std::count(boxes.begin(), boxes.end(), DWORD{31675});
  };
  Open();
  EXPECT_EQ(brokeBoxes(), 0) << "a new golfer's purse is empty but nothing was lost";
  ASSERT_TRUE(pat->AddToWinnings(600));
  ASSERT_TRUE(pat->WithdrawMoney(600));
  root.RemoveAllChildren();
  Open();
  EXPECT_EQ(brokeBoxes(), 1);
}

TEST_F(TourneyCalendarShellTest, ADamagedCalendarIsReportedAndLeftAsItWas) {
  const std::string path = CalendarPath();
  std::filesystem::create_directories(std::filesystem::path(Platform::HostPath(path.c_str()).path).parent_path());
  const std::string damaged = "[Tour]\nEvents=1\n[Event0]\nRounds=9\n";
  ASSERT_TRUE(Support::WriteTextFile(Platform::HostPath(path.c_str()).path, damaged));
  testing::internal::CaptureStderr();
  TourneyCalendarShell* screen = Open();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Boxes().front(), 31458u);
  EXPECT_TRUE(EnabledCells(*screen).empty());
  EXPECT_EQ(Support::ReadTextFile(Platform::HostPath(path.c_str()).path), damaged);
}

// Finished events with Pat's places, in a year.
std::vector<Engine::TourEvent> Results(const std::vector<int>& places, int year) {
  std::vector<Engine::TourEvent> events;
  for (int place : places) {
    Engine::TourEvent event;
    event.name = "Done";
    event.month = 1;
    event.day = 1;
    event.year = year;
    event.completed = true;
    event.currentRound = 1;
    Engine::TourEntry entry;
    entry.name = "Pat";
    entry.position = place;
    event.entries = {entry};
    events.push_back(event);
  }
  return events;
}

TEST_F(TourneyCalendarShellTest, TheFinalIsOpenByWinsAndTopTenFinishes) {
  const struct {
    int level;
    std::vector<int> placesBefore;    // 1999
    std::vector<int> placesThisYear;  // 2000, the final's year
    bool qualifies;
  } rows[] = {
      {0, {1, 1, 1, 1, 5, 5, 5}, {}, false},    {0, {1, 1, 1, 1, 5, 5, 5, 9}, {}, true},
      {2, {1, 1, 1, 1, 5, 5, 5, 9}, {}, true},  {3, {1, 1, 1, 5, 5, 5, 9}, {1, 1}, false},
      {3, {1, 1, 5, 5, 5, 9}, {1, 1, 1}, true}, {4, {}, {}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    root.RemoveAllChildren();
    pat->SetTourStatus(static_cast<TourStatus>(row.level));
    pat->JustAdvancedTourneyLevel(false);
    std::vector<Engine::TourEvent> events = Results(row.placesBefore, 1999);
    for (const Engine::TourEvent& event : Results(row.placesThisYear, 2000)) events.push_back(event);
    Engine::TourEvent final = Event("Final", 11, 4, 2000);
    final.endOfLevel = true;
    events.push_back(final);
    WriteCalendar(events, static_cast<int>(events.size()) - 1);
    TourneyCalendarShell* screen = Open();
    screen->GetCareer().SelectEvent(static_cast<int>(events.size()) - 1);
    EXPECT_EQ(screen->QualifiesForEOLTourney(), row.qualifies);
    if (row.level == 3)
      EXPECT_EQ(std::string(screen->GetEOLRequirementText().GetString()),
                Platform::FillPlaceholders(
                    TextOf(31123), {std::string("Final"), 4, 8, 5, 9, static_cast<int>(row.placesThisYear.size())}));
  }
}

TEST_F(TourneyCalendarShellTest, ALevelAdvanceGreetsTheNewLevelAndMovesTheSeason) {
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  const struct {
    const char* what;
    int level;
    bool shipped, createdPro, defeated;
    int box;  // a text id, or -1 for the level's greeting given as text, 0 none
  } rows[] = {
      {"level 1 of a golfer of the player's", 1, false, false, false, -1},
      {"level 4 of a golfer of the player's", 4, false, false, false, -1},
      {"a shipped golfer", 2, true, false, false, 0},
      {"a created pro who beat every tour", 3, false, true, true, 31129},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    root.RemoveAllChildren();
    booted.sink.Clear();
    pat->SetTourStatus(static_cast<TourStatus>(row.level));
    pat->JustAdvancedTourneyLevel(true);
    pat->SetShippedPlayer(row.shipped);
    pat->IsCreatedPro(row.createdPro);
    pat->DefeatedTourneys(row.defeated);
    pat->SetCurrentDate(20, 3, 2003);
    Engine::TourEvent final = Event("Final", 11, 4, 2002);
    final.endOfLevel = true;
    WriteCalendar({Event("Spring", 4, 1, 2002), final});
    Open();
    int day = 0, month = 0, year = 0;
    pat->GetCurrentDate(day, month, year);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(month, 3);
    const std::vector<Support::RaisedBox>& boxes = booted.sink.Boxes();
    if (row.box == -1) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0].form, Support::RaisedBox::kShowBig);
      const std::string expected =
          row.level == 4 ? TextOf(31128) : Platform::FillPlaceholders(TextOf(31124 + row.level), {4, 8});
      EXPECT_EQ(boxes[0].text, expected);
    } else if (row.box == 0) {
      EXPECT_TRUE(boxes.empty() || boxes[0].textId != 31129u);
    } else {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0].textId, static_cast<DWORD>(row.box));
    }
    const Engine::TourRecord after = ReadCalendar();
    if (row.defeated) {
      // A new season after the last event's year, open to every golfer; the
      // finals still ahead take the champion's format, the past one keeps its own.
      ASSERT_GT(after.events.size(), 2u);
      EXPECT_EQ(after.events[2].year, 2003);
      EXPECT_EQ(after.events[1].format, 0);
      EXPECT_EQ(after.events.back().format, 1);
      for (std::size_t e = 2; e < after.events.size(); ++e) EXPECT_EQ(after.events[e].eligibilityRule, 0);
    } else {
      ASSERT_EQ(after.events.size(), 2u);
      EXPECT_EQ(after.events[0].year, 2003);
      EXPECT_EQ(after.events[1].year, 2003);
    }
  }
}

TEST_F(TourneyCalendarShellTest, PagingIntoANewYearAddsTheLevelsSeasonOnce) {
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  pat->SetCurrentDate(1, 12, 2005);
  WriteCalendar({Event("December", 12, 10, 2005)});
  TourneyCalendarShell* screen = Open();
  screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  const std::size_t added = ReadCalendar().events.size();
  EXPECT_GT(added, 1u);
  EXPECT_EQ(screen->GetCareer().GetYearOfLastEvent(), 2006);
  // The Amateur season opens in January with its free one-round event.
  EXPECT_EQ(EnabledCells(*screen).size(), 1u);
  screen->ExecuteCommand(TourneyCalendarShell::kPreviousMonthCommand);
  screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  EXPECT_EQ(ReadCalendar().events.size(), added);
}

TEST_F(TourneyCalendarShellTest, ASeasonThatCannotBeAddedIsReported) {
  // An install folder without the level seasons.
  Support::ScopedEnv install{Platform::kInstallDirVariable, Support::MakeTempFolder("noseasons")};
  pat->SetCurrentDate(1, 12, 2005);
  WriteCalendar({Event("December", 12, 10, 2005)});
  TourneyCalendarShell* screen = Open();
  booted.sink.Clear();
  screen->ExecuteCommand(TourneyCalendarShell::kNextMonthCommand);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31462}));
  EXPECT_EQ(screen->GetShownYear(), 2006);
  EXPECT_EQ(ReadCalendar().events.size(), 1u);
}

TEST_F(TourneyCalendarShellTest, UndatedEventsTakeTheirWeekdayAndMayMoveBySpareWeeks) {
  // April 2004: the 1st is a Thursday; Saturdays 3, 10, 17, 24; Fridays 2, 9, 16, 23, 30.
  const struct {
    const char* what;
    std::vector<int> rounds;  // undated events of the month, in order
    std::vector<int> days;
  } rows[] = {
      {"two events chained, neither moved", {2, 3}, {3, 9}},
      {"three events stay on their weekdays", {1, 1, 1}, {3, 10, 17}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    root.RemoveAllChildren();
    pat->SetCurrentDate(1, 4, 2004);
    std::vector<Engine::TourEvent> events;
    for (int rounds : row.rounds) events.push_back(Event("Undated", 4, 0, 2004, rounds));
    WriteCalendar(events);
    // Every draw of a three-event month keeps the days; two events leave one
    // spare week, so a run without a move is looked for among the seeds.
    bool found = false;
    for (unsigned seed = 1; seed < 64 && !found; ++seed) {
      WriteCalendar(events);
      SetRandomSeed(seed);
      root.RemoveAllChildren();
      Open();
      const Engine::TourRecord after = ReadCalendar();
      std::vector<int> days;
      for (const Engine::TourEvent& event : after.events) days.push_back(event.day);
      found = days == row.days;
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(TourneyCalendarShellTest, ALoneFourRoundEventFallsOnTheSecondOrBySpareWeeksOnTheSixteenth) {
  // June 2005: the 2nd is the first Thursday, and a lone event has two spare weeks.
  std::vector<int> seen;
  for (unsigned seed = 1; seed < 32; ++seed) {
    root.RemoveAllChildren();
    pat->SetCurrentDate(1, 6, 2005);
    WriteCalendar({Event("Undated", 6, 0, 2005, 4)});
    SetRandomSeed(seed);
    Open();
    const int day = ReadCalendar().events[0].day;
    EXPECT_TRUE(day == 2 || day == 16) << day;
    if (std::find(seen.begin(), seen.end(), day) == seen.end()) seen.push_back(day);
  }
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace MenuTests
