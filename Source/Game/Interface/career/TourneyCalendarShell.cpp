/*
 * Shows a golfer's career season as a month grid from which a round of an event is chosen, paid
 * for and started. Start loads the career, settles what was left open, builds the layout and fills
 * the month; FillMonth gives undated events a day, draws their rounds and stores event and round
 * in the cell buttons. A click goes through Process to ShowEventDetails, whose verdict OnNext
 * reads before starting the round. The methods share mCareer, which works as a cursor: its getters
 * answer for the event and round selected last, so select before reading and restore the selection
 * after a detour.
 */
#include "career/TourneyCalendarShell.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Engine/CalendarDate.h"
#include "Engine/KernelSound.h"
#include "Host/HostPath.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "career/CareerEntry.h"
#include "career/ScenarioGameSetup.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "menus/NewbieShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 1507;
constexpr int kStripBitmap = 1018;
constexpr int kSortOrder = 11;

constexpr DWORD kNotLoadedText = 31458;
constexpr DWORD kNotSavedText = 31459;
constexpr DWORD kSeasonNotAddedText = 31462;
constexpr DWORD kBankruptText = 31675;
constexpr UINT kSimulatedPlayoffText = 24117;
constexpr DWORD kNoEventText = 31471;
constexpr DWORD kCannotEnterText = 31473;
constexpr DWORD kAbandonText = 31469;
constexpr DWORD kCannotAffordText = 31482;
constexpr int kTitleFormat = 31472;
constexpr int kTypeOfPlayFormat = 31464;
constexpr int kCourseFormat = 31470;
constexpr int kFormatFormat = 31461;
constexpr int kFeeFormat = 31465;
constexpr int kPurseFormat = 31460;
constexpr int kEligibilityFormat = 31474;
constexpr int kCutFormat = 31475;
// Text ids named kFirst are bases to which an index is added, so the texts behind them must stay
// consecutive. Levels 0 to 3 are welcomed by 31124 to 31127 and the top level by 31128;
// requirements use 31120 to 31122 for levels 0 to 2, and 31123 from level 3 up.
constexpr int kFirstEligibilityText = 30130;
constexpr int kFirstCutText = 29903;
constexpr int kNotEnteredText = 29246;
constexpr int kMissedCutFormat = 29247;
constexpr int kWithdrawnText = 29248;
constexpr int kNotEligibleFormat = 29249;
constexpr int kFirstWeekdayText = 1750;
constexpr int kDefeatedTourneysText = 31129;
constexpr int kFinalWelcomeText = 31128;
constexpr int kFirstWelcomeText = 31124;
constexpr int kFirstRequirementText = 31120;
constexpr int kLastRequirementText = 31123;

constexpr int kEventPicture = 1669;
constexpr int kCellNormal = 1671;
constexpr int kCellLit = 1670;
constexpr int kSelectionPicture = 1677;
constexpr int kFinishedPicture = 1668;
constexpr int kClosedPicture = 1673;

// The end-of-level rule: wins and top-10 finishes on the tour; the last
// level's final also asks wins within its year.
constexpr int kWinsNeeded = 4;
constexpr int kTopTensNeeded = 8;
constexpr int kWinsOfTheYearNeeded = 3;
constexpr int kTopLevel = 4;

// Eligibility 4 keeps the golfer in the field; 1 withdrawn, 2 cut, 3 not eligible.
constexpr int kEligible = 4;
constexpr int kWithdrawn = 1;
constexpr int kCut = 2;
constexpr int kNotEligible = 3;

// A month has room for three events; each fewer is a spare week.
constexpr int kEventsPerMonth = 3;
// Weekdays count from Sunday as 1, so weekday minus one is the grid column.
constexpr int kSaturday = 7;
constexpr int kFriday = 6;
constexpr int kThursday = 5;

// The seasons' counted years (1 to 99) are shown as the years of this century that share their
// days and weekdays: 2000 is a multiple of 400.
constexpr int kCountedFrom = 2000;
constexpr int kFirstFullYear = 100;

// Negative amounts are raised to zero first, because the cast to unsigned would turn -50 into a
// number in the billions.
std::string Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(std::max(amount, 0)), false);
  return text.GetString();
}

}  // namespace

std::string TourneyCalendarShell::TextOf(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.GetString();
}

TourneyCalendarShell::TourneyCalendarShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, 0, kStripBitmap, RECT{0, 0, 800, 600}) {
  // ShowCursor keeps a display count and returns its new value; the cursor disappears once that
  // drops below zero, so a single call may not be enough.
  while (ShowCursor(FALSE) >= 0) {
  }
  mCareerPlayer = TakeOneCareerGolfer(CSystemCommand().GetGameSettings());
  // The pointer may stay null here; Start then leaves for the main menu and OnNext refuses to go
  // on.
  if (!mCareerPlayer) return;
  int day = 0;
  mCareerPlayer->GetCurrentDate(day, mShownMonth, mShownYear);
}

// The texts, pictures and marks made by this screen are deleted here. The buttons are not in these
// lists, since BuildLayout hands them to AddControl.
TourneyCalendarShell::~TourneyCalendarShell() {
  for (AnimatedText* text : {mNameText, mTypeOfPlayText, mCourseText, mFormatText, mFeeText, mPurseText,
                             mDescriptionText, mMonthText, mYearText, mMessageText, mEligibilityText, mCutText})
    delete text;
  for (AnimatedText* text : mWeekdayTexts) delete text;
  for (AnimatedText* text : mDayTexts) delete text;
  delete mEventPicture;
  delete mSelectionMarker;
  ClearMonthMarks();
}

// The order matters: the title exists after Init, level changes must be in the career before the
// month is drawn, and FillMonth writes into widgets that BuildLayout creates. The bankruptcy
// notice is held back while the guide runs or an event is already entered, as that event needs no
// further fee.
void TourneyCalendarShell::Start() {
  // Without its one career golfer the calendar has nothing to show.
  if (!mCareerPlayer) {
    SetExitCode(APPSHELL_MAIN_MENU);
    CFwdBkScreen::OnCancel();
    return;
  }
  Init(1005);
  mTitle->SetText(
      Platform::FillPlaceholders(TextOf(kTitleFormat), {TextOf(TourStatusTextId(mCareerPlayer->GetTourStatus()))})
          .c_str());
  mCareer.RemoveAll();
  CString path;
  if (!mCareerPlayer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)) ||
      !mCareer.LoadFromFile(path))
    CErrorCommand().Show(kNotLoadedText, kCaptionText, MB_OK);
  else
    SettleUnfinishedPlayoffs();
  if (mCareerPlayer->JustAdvancedTourneyLevel() && !NewbieShell::IsGuideActive()) AdvanceLevel();
  PrepareRuvuz18Rounds();
  BuildLayout();
  FillMonth(mShownMonth, mShownYear);
  // Must follow FillMonth, which clears the selection and takes the marker off the grid.
  OpenEventInProgress();
  if (NewbieShell::IsGuideActive())
    AddChild(new NewbieShell(this));
  else if (!mEventEntered && mCareerPlayer->IsBankrupt())
    CErrorCommand().Show(kBankruptText, kCaptionText, MB_OK);
}

// Reopens a started event of several rounds at the round due next, with its details and marker in
// place. One-round events, events not in progress and golfers no longer eligible are left alone.
void TourneyCalendarShell::OpenEventInProgress() {
  if (!mCareer.SelectCurrentEvent() || mCareer.EventNumRounds() <= 1 || !mCareer.IsEventInProgress() ||
      mCareer.GetPlayerEligibility(mCareerPlayer->GetName(), false) != kEligible)
    return;
  // The event id doubles as its index: it is passed to SelectEvent through ShowEventDetails and
  // compared with mSelectedEvent in OnNext.
  mEnteredEventId = mCareer.GetEventId();
  mEventEntered = true;
  const int day = mCareer.EventDateDay();
  const int round = CurrentRound();
  ShowEventDetails(mEnteredEventId, round);
  // Same arithmetic as in DrawEventRounds. If the month begins on weekday 5, day 1 and round 1
  // give 5 + 1 + 1 - 3 = cell 4, the fifth column; each later round is one cell further.
  const int cell = DayOfWeek(mShownMonth, 1, mShownYear) + day + round - 3;
  if (cell >= 0 && cell < kCells) {
    const CPoint at = GetCellOrigin(cell);
    mSelectionMarker->MoveAnim(at.x, at.y, 0, 0, CPoint(0, 0));
    StartAnimation(mSelectionMarker);
  }
}

// An element made with shown false exists but stays off the screen until StartAnimation is called
// on it. The caller stores the pointer, and the destructor deletes it.
AnimatedText* TourneyCalendarShell::AddText(const CRect& rect, int size, unsigned format, bool shown) {
  AnimatedText* text = NewTextElement(new TextInfo("", rect, size, format, kWhite, CLR_NONE, true), kSortOrder);
  if (shown) StartAnimation(text);
  return text;
}

void TourneyCalendarShell::BuildLayout() {
  mEventPicture = NewPicture(kEventPicture, 13, 84, kSortOrder);
  StartAnimation(mEventPicture);
  const auto pagingButton = [this](int id, int x, WORD normal) {
    // The command id is also passed as the highlighted bitmap, the place where the day cells pass
    // kCellLit. Changing a paging command therefore changes its picture too.
    auto* info = new ButtonInfo(GetBmpInstance(), id, CPoint(x, 90), CRect(0, 0, 27, 32), normal, static_cast<WORD>(id),
                                0, BUTTONSTATE_NORMAL);
    auto* button = new CHighlightBtnShell(this, info, nullptr, nullptr, true, 1.0f, 0);
    AddControl(button);
    return button;
  };
  mPreviousMonthButton = pagingButton(kPreviousMonthCommand, 19, 1649);
  mNextMonthButton = pagingButton(kNextMonthCommand, 201, 1653);
  mMonthText = AddText(CRect(58, 98, 190, 118), 18, 37, true);
  mYearText = AddText(CRect(105, 120, 144, 138), 14, 37, true);
  mNameText = AddText(CRect(20, 148, 223, 168), 10, 37, false);
  mTypeOfPlayText = AddText(CRect(20, 170, 223, 190), 10, kLeftLine, false);
  mPurseText = AddText(CRect(20, 192, 223, 212), 10, kLeftLine, false);
  mFormatText = AddText(CRect(20, 214, 223, 234), 10, kLeftLine, false);
  mFeeText = AddText(CRect(20, 236, 223, 256), 10, kLeftLine, false);
  mEligibilityText = AddText(CRect(20, 258, 223, 288), 10, 16, false);
  mCutText = AddText(CRect(20, 290, 223, 320), 10, 16, false);
  mCourseText = AddText(CRect(20, 322, 223, 352), 10, 16, false);
  mDescriptionText = AddText(CRect(20, 360, 223, 531), 10, 16, false);
  // This box covers the same area as the detail texts, so ShowEventDetails must show one and
  // remove the other or they would overlap.
  mMessageText = AddText(CRect(20, 148, 223, 529), 10, 16, false);
  for (int c = 0; c < 7; ++c) {
    AnimatedText*& heading = mWeekdayTexts[static_cast<std::size_t>(c)];
    heading = AddText(CRect(267 + 78 * c, 67, 297 + 78 * c, 85), 12, 37, true);
    heading->SetText(static_cast<DWORD>(kFirstWeekdayText + c));
  }
  // Cell i answers with command kFirstCellCommand + i, which Process turns back into the index.
  // The command range must therefore stay unbroken and clear of the paging commands.
  for (int i = 0; i < kCells; ++i) {
    const CPoint at = GetCellOrigin(i);
    auto* info = new ButtonInfo(GetBmpInstance(), kFirstCellCommand + i, at, CRect(0, 0, 75, 72), kCellNormal, kCellLit,
                                0, BUTTONSTATE_NORMAL);
    auto* button = new CHighlightBtnShell(this, info, nullptr, nullptr, true, 1.0f, 0);
    AddControl(button);
    mCellButtons[static_cast<std::size_t>(i)] = button;
    mDayTexts[static_cast<std::size_t>(i)] = AddText(CRect(at.x, at.y, at.x + 20, at.y + 20), 14, kLeftLine, true);
  }
  // The marker is created but not started; it appears once a round is selected and is moved to
  // that cell first.
  mSelectionMarker =
      static_cast<ShowAnimate*>(NewPicture(kSelectionPicture, GetCellOrigin(0).x, GetCellOrigin(0).y, kSortOrder));
}

std::array<AnimatedText*, 9> TourneyCalendarShell::GetDetailTexts() const {
  return {mNameText,        mTypeOfPlayText, mPurseText,  mFormatText,     mFeeText,
          mEligibilityText, mCutText,        mCourseText, mDescriptionText};
}

// Cells run row by row, seven to a week. Cell 10 is column 3 of row 1, so its corner is 244 + 234
// = 478 across and 84 + 75 = 159 down.
CPoint TourneyCalendarShell::GetCellOrigin(int cell) { return CPoint(244 + 78 * (cell % 7), 84 + 75 * (cell / 7)); }

int TourneyCalendarShell::DayOfWeek(int month, int day, int year) { return Engine::DayOfWeek(month, day, year); }

bool TourneyCalendarShell::IsLeapYear(int year) { return Engine::IsLeapYear(year); }

int TourneyCalendarShell::DaysInMonth(int month, int year) { return Engine::DaysInMonth(month, year); }

// Affects the displayed text alone: year 5 is shown as 2005, while 100 and above stay as they are.
// Stored dates and comparisons keep the counted year.
int TourneyCalendarShell::YearAsShown(int year) {
  return year >= 1 && year < kFirstFullYear ? kCountedFrom + year : year;
}

// The comparison is strict, so an event on the current day still counts as open.
bool TourneyCalendarShell::IsBeforeCurrentDate(int month, int day, int year) const {
  int currentDay = 0;
  int currentMonth = 0;
  int currentYear = 0;
  mCareerPlayer->GetCurrentDate(currentDay, currentMonth, currentYear);
  if (year != currentYear) return year < currentYear;
  if (month != currentMonth) return month < currentMonth;
  return day < currentDay;
}

// The three lists own their marks. Each is taken off the animation list before it is deleted, so
// that the screen keeps no pointer to a dead object.
void TourneyCalendarShell::ClearMonthMarks() {
  for (std::vector<Animate*>* list : {&mFinishedMarks, &mRoundIcons, &mClosedMarks}) {
    for (Animate* mark : *list) {
      RemoveAnimation(mark);
      delete mark;
    }
    list->clear();
  }
}

// Redraws the grid for one month and drops the selection. Cells are first reset to disabled with
// -1 for event and round; DrawEventRounds then enables those that can be chosen. Undated events
// receive their day on the way, so showing a month can change the career.
void TourneyCalendarShell::FillMonth(int month, int year) {
  const int firstWeekday = DayOfWeek(month, 1, year);
  const int days = DaysInMonth(month, year);
  int counter = 1;
  for (int i = 0; i < kCells; ++i) {
    AnimatedText* dayText = mDayTexts[static_cast<std::size_t>(i)];
    // Cells before the first weekday and after the last day stay blank. A month starting on
    // weekday 4 leaves cells 0 to 2 empty and puts day 1 in cell 3.
    if (i < firstWeekday - 1 || counter > days) {
      dayText->SetText("");
    } else {
      dayText->SetText(std::to_string(counter).c_str());
      ++counter;
    }
    CHighlightBtnShell* cell = mCellButtons[static_cast<std::size_t>(i)];
    cell->DisableInState(BUTTONSTATE_NORMAL);
    cell->SetItemData(0, -1);
    cell->SetItemData(1, -1);
  }
  mMonthText->SetText(static_cast<DWORD>(kMonthTextBase + month));
  mYearText->SetText(std::to_string(YearAsShown(year)).c_str());
  ClearMonthMarks();
  // The finished-round query in DrawEventRounds names no player, so the golfer has to be selected
  // beforehand.
  mCareer.SelectPlayer(mCareerPlayer->GetName());

  int count = 0;
  for (int e = 0; e < mCareer.NumEvents(); ++e)
    if (mCareer.SelectEvent(e) && mCareer.EventDateMonth() == month && mCareer.EventDateYear() == year) ++count;
  // Counted over the whole month before any day is given out: two events leave one spare week,
  // three or more leave none.
  int spare = std::max(kEventsPerMonth - count, 0);
  int from = 1;
  for (int e = 0; e < mCareer.NumEvents(); ++e) {
    if (!mCareer.SelectEvent(e) || mCareer.EventDateMonth() != month || mCareer.EventDateYear() != year) continue;
    // Day 0 means not yet scheduled. Events that already have a day keep it, so paging back and
    // forth does not move them.
    if (mCareer.EventDateDay() == 0) ScheduleEvent(month, year, from, spare);
    // An event left without a day has no place on the grid.
    if (mCareer.EventDateDay() != 0) DrawEventRounds(e, month, year, firstWeekday);
  }
  UpdatePagingButtons(month, year);
  RemoveAnimation(mSelectionMarker);
  for (AnimatedText* text : GetDetailTexts()) text->SetText("");
  mMessageText->SetText("");
  mSelectedEvent = -1;
  mSelectedRound = -1;
  // Keeps the days drawn at random above, so the next visit finds the same calendar.
  SaveCareer();
}

// Gives the selected event its first day at or after from, on a weekday set by its length:
// Thursday for four rounds, Friday for three, Saturday for fewer. Events of two to four rounds
// thus end on a Sunday. On success from moves past the last round, which keeps the next undated
// event from overlapping; if nothing fits, the day stays 0 and from is unchanged.
void TourneyCalendarShell::ScheduleEvent(int month, int year, int& from, int& spare) {
  const int rounds = mCareer.EventNumRounds();
  const int target = rounds <= 2 ? kSaturday : rounds == 3 ? kFriday : kThursday;
  // The latest start that keeps all rounds inside the month: 30 days and four rounds give 30 - 4 +
  // 1 = 27.
  const int lastStart = DaysInMonth(month, year) - rounds + 1;
  for (int d = from; d <= lastStart; ++d) {
    if (DayOfWeek(month, d, year) != target) continue;
    int day = d;
    // A spare week may move the event later, while its rounds still fit the month.
    if (spare > 0 && random(2) != 0 && day + 7 * spare <= lastStart) {
      day += 7 * spare;
      --spare;
    }
    // Example with a 30-day month starting on a Thursday and two undated four-round events: there
    // is one spare week, so the first event starts on day 1 or, if moved, day 8. Moved, it sets
    // from to 12, and the second starts on Thursday 15.
    mCareer.EventDateDay(day);
    from = day + rounds;
    return;
  }
}

Animate* TourneyCalendarShell::AddMark(int bitmapId, const CPoint& at, std::vector<Animate*>& list) {
  Animate* mark = NewPicture(bitmapId, at.x, at.y, kSortOrder);
  StartAnimation(mark);
  list.push_back(mark);
  return mark;
}

// Draws the selected event's rounds on consecutive cells. A finished round gets the finished and
// closed marks, a round still to come in an open event gets an enabled button, and the rest are
// marked closed. Later rounds can be clicked too, but ShowEventDetails accepts just the one that
// is due.
void TourneyCalendarShell::DrawEventRounds(int event, int month, int year, int firstWeekday) {
  const int day = mCareer.EventDateDay();
  // Judged by the event's first day for all its rounds. MoveCareerDate leaves the career date on
  // that day until the last round, so an event in progress does not count as past.
  const bool past = IsBeforeCurrentDate(month, day, year);
  for (int r = 1; r <= mCareer.EventNumRounds(); ++r) {
    mCareer.SelectRound(mCareer.EventRoundReference(r));
    // A Ruvuz 18 round waits for its course; a past one is never offered.
    if (mCareer.RoundUseD18Course()) {
      if (past || !IsRuvuz18CourseReady()) continue;
      AssignRuvuz18Course(true);
    }
    const int icon =
        GetRoundIcon(mCareer.RoundRulesTypeOfPlay(), mCareer.IsEventEOLTourney(), mCareer.IsEventMajor(), r);
    const int cell = day + firstWeekday - 2 + (r - 1);
    if (cell < 0 || cell >= kCells) continue;
    CPoint at = GetCellOrigin(cell);
    at.Offset(1, 1);
    if (icon >= 0) AddMark(icon, at, mRoundIcons);
    if (mCareer.PlayerResultsFinishedRound(r)) {
      AddMark(kFinishedPicture, at, mFinishedMarks);
      AddMark(kClosedPicture, at, mClosedMarks);
    } else if (!past && !mCareer.IsEventAborted() && CurrentRound() <= r) {
      CHighlightBtnShell* button = mCellButtons[static_cast<std::size_t>(cell)];
      button->Enable();
      // Process reads these two slots back when the cell is clicked: slot 0 holds the event index,
      // slot 1 the round counted from 1.
      button->SetItemData(0, event);
      button->SetItemData(1, r);
    } else {
      AddMark(kClosedPicture, at, mClosedMarks);
    }
  }
}

// Paging stops at January of the first event's year and eleven months after the career date. The
// hidden flags mirror the buttons' state, so a control is shown or hidden just when that state
// changes.
void TourneyCalendarShell::UpdatePagingButtons(int month, int year) {
  const bool firstPage = month == 1 && year == mCareer.GetYearOfFirstEvent();
  if (firstPage != mPreviousHidden) {
    if (firstPage)
      HideControl(mPreviousMonthButton);
    else
      ShowControl(mPreviousMonthButton);
    mPreviousHidden = firstPage;
  }
  int currentDay = 0;
  int currentMonth = 0;
  int currentYear = 0;
  mCareerPlayer->GetCurrentDate(currentDay, currentMonth, currentYear);
  const int nextMonth = month == 12 ? 1 : month + 1;
  const int nextYear = month == 12 ? year + 1 : year;
  // With the career in March of year 5, February of year 6 is the last page, because the month
  // after it is March of year 6.
  const bool lastPage = nextMonth == currentMonth && nextYear == currentYear + 1;
  if (lastPage != mNextHidden) {
    if (lastPage)
      HideControl(mNextMonthButton);
    else
      ShowControl(mNextMonthButton);
    mNextHidden = lastPage;
  }
}

// The round number decides first: rounds 2 to 4 give 1674 to 1676 whatever the event. Otherwise an
// end-of-level final comes before a major, and a major before the type of play; type 3 reads
// kIcons[2], 1666. An unknown type gives -1, and DrawEventRounds then draws no icon.
int TourneyCalendarShell::GetRoundIcon(int typeOfPlay, bool isEndOfLevelTourney, bool isMajor, int round) {
  if (round >= 2 && round <= 4) return 1672 + round;
  if (isEndOfLevelTourney) return 1672;
  if (isMajor) return 1678;
  static constexpr int kIcons[13] = {1667, 1659, 1666, 1655, 1660, 1654, 1665, 1661, 1662, 1656, 1658, 1657, 1663};
  if (typeOfPlay >= 1 && typeOfPlay <= 13) return kIcons[typeOfPlay - 1];
  if (typeOfPlay >= 14 && typeOfPlay <= 17) return 1664;
  return -1;
}

// EventCurrentRound counts from 0, while the rounds on this screen count from 1.
int TourneyCalendarShell::CurrentRound() { return mCareer.EventCurrentRound() + 1; }

// Selects the round and decides whether it can be entered: the golfer must be eligible, the round
// must be the one due, and a final also needs its level's results. The verdict stays in
// mDetailsEnterable for OnNext, so the panel and the forward button agree.
void TourneyCalendarShell::ShowEventDetails(int event, int round) {
  mSelectedEvent = event;
  mSelectedRound = round;
  mCareer.SelectEvent(event);
  mCareer.SelectRound(mCareer.EventRoundReference(round));
  const int eligibility = mCareer.GetPlayerEligibility(mCareerPlayer->GetName(), false);
  const bool enterable =
      eligibility == kEligible && CurrentRound() == round && (!mCareer.IsEventEOLTourney() || QualifiesForEOLTourney());
  mDetailsEnterable = enterable;
  if (enterable) {
    ShowEnterableDetails(round);
    return;
  }
  mMessageText->SetText(CannotEnterMessage(round, eligibility));
  StartAnimation(mMessageText);
  SetDetailsShown(false);
}

// Fills the detail texts from the selected event. Eligibility and cut are stored with particular
// rounds, so the round selection moves away for them and has to be put back.
void TourneyCalendarShell::ShowEnterableDetails(int round) {
  const auto fill = [](AnimatedText* text, int format, const std::string& value) {
    text->SetText(Platform::FillPlaceholders(TextOf(format), {value}).c_str());
  };
  mNameText->SetText(mCareer.EventName());
  const auto type = static_cast<TYPEOFPLAY>(CareerCommand::ConvertCareerPlayType(mCareer.RoundRulesTypeOfPlay()));
  fill(mTypeOfPlayText, kTypeOfPlayFormat, TextOf(GameTypeTitleTextId(type)));
  fill(mCourseText, kCourseFormat, TranslateCourseString(mCareer.RoundCourseName()));
  fill(mFormatText, kFormatFormat, TextOf(GetRoundFormatText()));
  fill(mFeeText, kFeeFormat, Money(mCareer.EventEntranceFee()));
  fill(mPurseText, kPurseFormat, Money(mCareer.EventPrizesPurse()));
  mCareer.SelectRound(mCareer.EventRoundReference(1));
  fill(mEligibilityText, kEligibilityFormat, TextOf(kFirstEligibilityText + mCareer.RoundUIEligibilitySelection()));
  // The cut is read from the round halfway through: round 2 of four, round 1 of three. The lower
  // bound of 1 covers one-round events, where the division gives 0.
  mCareer.SelectRound(mCareer.EventRoundReference(std::max(mCareer.EventNumRounds() / 2, 1)));
  fill(mCutText, kCutFormat, TextOf(kFirstCutText + mCareer.RoundUICutSelection()));
  mCareer.SelectRound(mCareer.EventRoundReference(round));
  mDescriptionText->SetText(mCareer.EventDescription());
  SetDetailsShown(true);
  RemoveAnimation(mMessageText);
}

// Picks the reason in order: a round that is not due, then a final whose requirements are unmet,
// then the eligibility code. An eligible golfer is caught by one of the first two tests, so the
// default branch serves codes outside 1 to 4.
CString TourneyCalendarShell::CannotEnterMessage(int round, int eligibility) {
  const int current = CurrentRound();
  if (current != round) return TextOf(kWithdrawnText).c_str();
  if (mCareer.IsEventEOLTourney() && !QualifiesForEOLTourney()) return GetEOLRequirementText();
  switch (eligibility) {
    case kWithdrawn: return TextOf(kWithdrawnText).c_str();
    case kCut: {
      // A missed cut belongs to the round before the one due: with round 3 due, the text comes
      // from round 2. The selection then returns to the current round.
      mCareer.SelectRound(mCareer.EventRoundReference(current - 1));
      const std::string cut = TextOf(kFirstCutText + mCareer.RoundUICutSelection());
      mCareer.SelectRound(mCareer.EventRoundReference(current));
      return Platform::FillPlaceholders(TextOf(kMissedCutFormat), {cut}).c_str();
    }
    case kNotEligible:
      return Platform::FillPlaceholders(TextOf(kNotEligibleFormat),
                                        {TextOf(kFirstEligibilityText + mCareer.RoundUIEligibilitySelection())})
          .c_str();
    default: return TextOf(kNotEnteredText).c_str();
  }
}

void TourneyCalendarShell::SetDetailsShown(bool shown) {
  for (AnimatedText* text : GetDetailTexts()) {
    if (shown)
      StartAnimation(text);
    else
      RemoveAnimation(text);
  }
}

int TourneyCalendarShell::GetRoundFormatText() {
  // The order of tests matters: type 13 overrides everything, then the number of rounds decides,
  // and the holes setting is consulted for events of other lengths, such as a single round.
  if (mCareer.RoundRulesTypeOfPlay() == 13) return 29183;
  switch (mCareer.EventNumRounds()) {
    case 2: return 29185;
    case 3: return 29186;
    case 4: return 29181;
    default: break;
  }
  switch (mCareer.RoundRulesNumHoles()) {
    case 1: return 29178;
    case 2: return 29179;
    case 3: return 29180;
    case 5: return 29183;
    case 6: return 29182;
    case 7: return 29184;
    default: return 0;
  }
}

bool TourneyCalendarShell::Process() {
  const int command = GetState();
  if (command >= kFirstCellCommand && command < kFirstCellCommand + kCells) {
    const int cell = command - kFirstCellCommand;
    CHighlightBtnShell* button = mCellButtons[static_cast<std::size_t>(cell)];
    const int event = button->GetItemData(0);
    const int round = button->GetItemData(1);
    // Clicking the cell already selected changes nothing, so the details are not rebuilt.
    if (event != mSelectedEvent || round != mSelectedRound) {
      ShowEventDetails(event, round);
      const CPoint at = GetCellOrigin(cell);
      mSelectionMarker->MoveAnim(at.x, at.y, 0, 0, CPoint(0, 0));
      StartAnimation(mSelectionMarker);
    }
  } else if (command == kPreviousMonthCommand) {
    ShowPreviousMonth();
  } else if (command == kNextMonthCommand) {
    ShowNextMonth();
  }
  return CFwdBkScreen::Process();
}

void TourneyCalendarShell::ShowPreviousMonth() {
  if (--mShownMonth < 1) {
    mShownMonth = 12;
    --mShownYear;
  }
  FillMonth(mShownMonth, mShownYear);
}

void TourneyCalendarShell::ShowNextMonth() {
  if (++mShownMonth > 12) {
    mShownMonth = 1;
    ++mShownYear;
    // A new year may have no events yet. They must be added before FillMonth, which would
    // otherwise draw an empty January.
    AddSeasonEvents();
  }
  FillMonth(mShownMonth, mShownYear);
}

// Saves the settled results before announcing them. The winners are named one message at a time,
// even when saving failed.
void TourneyCalendarShell::SettleUnfinishedPlayoffs() {
  const std::vector<std::string> winners = mCareer.SettleUnfinishedPlayoffs();
  if (winners.empty()) return;
  if (!mCareer.KeepWithGolfer(mCareerPlayer)) CErrorCommand().Show(kNotSavedText, kCaptionText, MB_OK);
  for (const std::string& winner : winners)
    CErrorCommand().Show(FillText(kSimulatedPlayoffText, {winner}).c_str(), kCaptionText, MB_OK);
}

bool TourneyCalendarShell::SaveCareer() {
  if (mCareer.SaveToFile()) return true;
  CErrorCommand().Show(kNotSavedText, kCaptionText, MB_OK);
  return false;
}

// Checks in turn that an event is selected, that its round can be entered and that the purse
// covers the fee, then asks about giving up another event. Any refusal returns before something
// has been changed.
bool TourneyCalendarShell::OnNext() {
  if (IsClosedForward() || !mCareerPlayer) return false;
  if (!mCareer.SelectEvent(mSelectedEvent) || !mCareer.IsValidEvent()) {
    CErrorCommand().Show(kNoEventText, kCaptionText, MB_OK);
    return false;
  }
  if (!mDetailsEnterable) {
    CErrorCommand().Show(kCannotEnterText, kCaptionText, MB_OK);
    return false;
  }
  const bool abandon = mEnteredEventId >= 0 && mEnteredEventId != mSelectedEvent;
  // Going on with the entered event is free. With event 3 entered, choosing 3 again costs nothing,
  // while choosing 5 abandons 3 and pays the fee of 5; with nothing entered, the fee is due
  // without an abandon.
  const bool payFee = abandon || !mEventEntered;
  // The fee is checked before anything is given up: a short purse leaves the
  // event in progress as it was.
  if (payFee &&
      static_cast<unsigned>(mCareerPlayer->GetCurrentPurse()) < static_cast<unsigned>(mCareer.EventEntranceFee())) {
    CErrorCommand().Show(kCannotAffordText, kCaptionText, MB_OK);
    return false;
  }
  // The answer is only acted on once the round is sure to start.
  if (abandon && CErrorCommand().Show(kAbandonText, kCaptionText, MB_YESNO) == IDNO) return false;
  // These two members carry the decision to SettleEntry, which aborts the old event and takes the
  // money. They are cleared after StartRound whatever its result, so a failed start cannot charge
  // a later one.
  mAbandonPending = abandon;
  mFeePending = payFee ? mCareer.EventEntranceFee() : 0;
  const bool started = StartRound();
  mAbandonPending = false;
  mFeePending = 0;
  return started;
}

bool TourneyCalendarShell::OnBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  return CFwdBkScreen::OnBack();
}

CHighlightBtnShell* TourneyCalendarShell::CreateNextButton(int) {
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_SETUP_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  // It opens highlighted, as every forward button does: the focus starts there.
  if (next) next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}

// ---------------------------------------------------------------------------
// Seasons and tour levels

int TourneyCalendarShell::Wins() {
  return mCareer.GetNumTopXFinishes(mCareerPlayer->GetName(), 1, 0, CareerCommand::kAllEvents);
}

int TourneyCalendarShell::TopTenFinishes() {
  return mCareer.GetNumTopXFinishes(mCareerPlayer->GetName(), 10, 0, CareerCommand::kAllEvents);
}

int TourneyCalendarShell::WinsOfTheYear() {
  // The year comes from the selected event, not from the career date, so the final in question
  // must be selected when this is called.
  return mCareer.GetNumTopXFinishes(mCareerPlayer->GetName(), 1, mCareer.EventDateYear(), CareerCommand::kTourEvents);
}

// Levels 0 to 2 need 4 wins and 8 top-10 finishes; level 3 also needs 3 wins in the final's year;
// level 4 has no requirement. With 4 wins and 7 top-10 finishes a golfer stays out.
bool TourneyCalendarShell::QualifiesForEOLTourney() {
  const int level = mCareerPlayer->GetTourStatus();
  if (level == kTopLevel) return true;
  if (level < 0 || level > kTopLevel) return false;
  const bool counts = Wins() >= kWinsNeeded && TopTenFinishes() >= kTopTensNeeded;
  return level == kTopLevel - 1 ? counts && WinsOfTheYear() >= kWinsOfTheYearNeeded : counts;
}

CString TourneyCalendarShell::GetEOLRequirementText() {
  const int level = mCareerPlayer->GetTourStatus();
  if (level < 0 || level > kTopLevel) return CString("");
  const std::string name = mCareer.EventName();
  const int wins = Wins();
  const int topTens = TopTenFinishes();
  // This text takes a sixth value, the wins of the year, so its placeholders differ from those of
  // the lower levels.
  if (level >= kTopLevel - 1)
    return Platform::FillPlaceholders(TextOf(kLastRequirementText),
                                      {name, kWinsNeeded, kTopTensNeeded, wins, topTens, WinsOfTheYear()})
        .c_str();
  return Platform::FillPlaceholders(TextOf(kFirstRequirementText + level),
                                    {name, kWinsNeeded, kTopTensNeeded, wins, topTens})
      .c_str();
}

// Does nothing when the career already reaches the shown year, so paging over the same new year
// again does not add its events twice.
void TourneyCalendarShell::AddSeasonEvents() {
  if (mCareer.GetYearOfLastEvent() >= mShownYear) return;
  const bool tourRules = !mCareerPlayer->DefeatedTourneys();
  if (!mCareer.AddEventsFromFile(CareerCommand::LevelEventFile(mCareerPlayer->GetTourStatus()), tourRules)) {
    CErrorCommand().Show(kSeasonNotAddedText, kCaptionText, MB_OK);
    return;
  }
  SaveCareer();
}

// Greets the golfer on the new level, then brings calendar and date into line. A golfer who has
// defeated the tourneys gets further season events; for others the existing events are moved to
// the current year.
void TourneyCalendarShell::AdvanceLevel() {
  const int level = mCareerPlayer->GetTourStatus();
  if (!mCareerPlayer->IsShippedPlayer() && !mCareerPlayer->IsCreatedPro()) {
    const std::string welcome =
        level >= kTopLevel
            ? TextOf(kFinalWelcomeText)
            : Platform::FillPlaceholders(TextOf(kFirstWelcomeText + std::max(level, 0)), {kWinsNeeded, kTopTensNeeded});
    CErrorCommand().ShowBig(welcome.c_str(), kCaptionText, MB_OK);
  } else if (mCareerPlayer->DefeatedTourneys()) {
    CErrorCommand().Show(static_cast<DWORD>(kDefeatedTourneysText), kCaptionText, MB_OK);
  }
  int day = 0;
  int month = 0;
  int year = 0;
  mCareerPlayer->GetCurrentDate(day, month, year);
  // The date goes back to the first of the same month, 17 March to 1 March, which reopens that
  // month's events. Month and year stay, so the page chosen in the constructor remains right.
  mCareerPlayer->SetCurrentDate(1, month, year);
  PlayerReference::SavePlayer(mCareerPlayer);
  if (mCareerPlayer->DefeatedTourneys()) {
    AddSeasonEvents();
    for (int e = 0; e < mCareer.NumEvents(); ++e) {
      mCareer.SelectEvent(e);
      // Finals already behind the career date keep their format; just those from the current day
      // on are changed.
      if (mCareer.IsEventEOLTourney() &&
          !IsBeforeCurrentDate(mCareer.EventDateMonth(), mCareer.EventDateDay(), mCareer.EventDateYear()))
        mCareer.EventFormat(1);
    }
  } else {
    // Without this the events would keep the year they were loaded with, and FillMonth, which
    // matches on year, would skip those of another year.
    mCareer.SetAllEventsToYear(year);
  }
  SaveCareer();
}

// ---------------------------------------------------------------------------
// The round start

CourseInfoC* TourneyCalendarShell::FindRoundCourse() {
  // Returns the installed course of the selected round, or null after telling the player to choose
  // another. A missing kernel or manager ends in that same message, with an empty course name.
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  CourseInfoC* found = nullptr;
  if (manager) {
    // The list is read after the search has run; before that it might lack courses.
    manager->EnsureSearched();
    const GUID guid = mCareer.RoundCourseGUID();
    // Calendars that name their course without its GUID find it by name.
    const bool byName = guid == GUID{};
    const char* name = mCareer.RoundCourseName();
    auto& list = manager->GetCourseInfoList();
    for (POSITION at = list.GetHeadPosition(); at && !found;) {
      CourseInfoC* info = list.GetNext(at);
      if (!info) continue;
      // Names are compared without regard to case, and an empty name matches nothing. The loop
      // ends at the first match.
      if (byName ? *name && Platform::EqualsNoCase(info->GetName(), name)
                 : CGUIDUtils::IsEqualGuid(info->GetGuid(), guid))
        found = info;
    }
  }
  if (!found || !CCourseChecker().CourseExists(*found)) {
    CErrorCommand().SelectAnotherCourse(found ? found->GetName() : "");
    return nullptr;
  }
  return found;
}

// Carries out what OnNext decided: the old event is aborted and saved first, then the new fee is
// withdrawn. Clearing both members at the end keeps a second call from charging again.
void TourneyCalendarShell::SettleEntry() {
  if (mAbandonPending) {
    mCareer.EventAbort();
    SaveCareer();
    mEventEntered = false;
    mEnteredEventId = -1;
    // Selects the chosen event and round again after the abort, so that later reads concern the
    // event about to be played.
    mCareer.SelectEvent(mSelectedEvent);
    mCareer.SelectRound(mCareer.EventRoundReference(mSelectedRound));
  }
  if (mFeePending > 0) mCareerPlayer->WithdrawMoney(mFeePending);
  mAbandonPending = false;
  mFeePending = 0;
}

// Round 1 sets the career date to the event's first day, middle rounds leave it there, and the
// last round moves it one day on. For four rounds from the 10th the date stays at 10 through round
// 3 and becomes 11 with round 4, when the event counts as past.
void TourneyCalendarShell::MoveCareerDate() {
  const int month = mCareer.EventDateMonth();
  const int year = mCareer.EventDateYear();
  const int day = mCareer.EventDateDay();
  const int round = CurrentRound();
  if (round >= mCareer.EventNumRounds()) {
    // The day after the event's first, into the next month (and year) past its last day.
    if (day < DaysInMonth(month, year))
      mCareerPlayer->SetCurrentDate(day + 1, month, year);
    else if (month < 12)
      mCareerPlayer->SetCurrentDate(1, month + 1, year);
    else
      mCareerPlayer->SetCurrentDate(1, 1, year + 1);
  } else if (round == 1) {
    mCareerPlayer->SetCurrentDate(day, month, year);
  }
  PlayerReference::SavePlayer(mCareerPlayer);
}

// Returns the career's tour file, without the user data folder when it lies inside it, or an empty
// string when no path is available.
std::string TourneyCalendarShell::CareerTourName() const {
  CString path;
  if (!mCareerPlayer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(kCareerTourneyStatus))) return "";
  // Tour file names without a root lie in the user data folder: the short form fits the settings.
  char userData[MAX_PATH];
  const std::string folder = std::string(GetUserDataPath(userData, sizeof userData)) + '\\';
  const std::string full = path.GetString();
  // The size test skips the case where the folder is empty and just the added backslash remains.
  // The prefix must match exactly, including case; otherwise the full path is returned.
  if (folder.size() > 1 && full.compare(0, folder.size(), folder) == 0) return full.substr(folder.size());
  return full;
}
