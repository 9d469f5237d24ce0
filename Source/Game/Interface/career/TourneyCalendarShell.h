#pragma once
// The career golfer's tournament calendar: one month of the season as a grid
// of 6 x 7 day cells with an icon for every round of the month's events, the
// details of the chosen round's event or why it cannot be entered, paging
// between months, and Next to enter the event and start its round. A new
// season is added when the player pages into a year without events, and a
// level advance adjusts the season when the calendar opens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/Commands/CareerCommand.h"
#include "shell/FwdBkScreen.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CGameSettings;
class CourseInfoC;
class ShowAnimate;

class TourneyCalendarShell : public CFwdBkScreen {
 public:
  static constexpr int kCells = 42;
  static constexpr int kFirstCellCommand = 100;
  static constexpr int kPreviousMonthCommand = 1648;
  static constexpr int kNextMonthCommand = 1652;

  explicit TourneyCalendarShell(CShell* parent);
  ~TourneyCalendarShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;

  static CPoint GetCellOrigin(int cell);
  // 1 is Sunday ... 7 Saturday: the true weekday of any year.
  static int DayOfWeek(int month, int day, int year);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int month, int year);
  // The year as the calendar shows it. The seasons count their years from 1, and the calendar
  // repeats every 400 years, so year y has the days and weekdays of 2000 + y: shown so, a
  // season's first year reads as a year, not as the first of the month. A year given in full
  // (from 100 on) is shown as it is.
  static int YearAsShown(int year);
  // Against the career date read anew: the current day itself is not before.
  bool IsBeforeCurrentDate(int month, int day, int year) const;
  void FillMonth(int month, int year);
  static int GetRoundIcon(int typeOfPlay, bool isEndOfLevelTourney, bool isMajor, int round);
  void ShowEventDetails(int event, int round);
  int GetRoundFormatText();
  void ShowPreviousMonth();
  void ShowNextMonth();

  // Season and level progression.
  bool QualifiesForEOLTourney();
  CString GetEOLRequirementText();
  void AddSeasonEvents();

  // The round start: checks the round's course and the calendar's path, then
  // settles what Next left pending (giving up the event in progress, the
  // fee), moves the career date, enters the event and writes the next game's
  // settings and opponents; closes forward to the pairing. False, with nothing
  // changed, when the round cannot be played.
  bool StartRound();
  void ChooseOpponents();
  // One of the calendar's group names (any case) or a golfer file (".plr"),
  // always a safe name under Players of at most kMaxOpponentsName characters.
  static bool IsOpponentGroupName(const char* name);
  static constexpr std::size_t kMaxOpponentsName = 127;
  // The tour level's own group; out holds kMaxOpponentsName + 1 characters.
  void GetDefaultOpponentGroup(char* out) const;
  void DrawOpponents(int count);
  bool IsPlayerSelected(const char* name) const;
  // The golfer's Ruvuz 18 course is built far enough to be played.
  bool IsRuvuz18CourseReady() const;
  static constexpr std::int32_t kRuvuz18ReadyValue = 90;
  // Hands the course to the rounds that ask for it; true (with a box naming
  // the last such event) when any was given it now.
  bool PrepareRuvuz18Rounds();
  void AssignRuvuz18Course(bool clearFlag);

  CareerPlayer* GetCareerPlayer() const { return mCareerPlayer; }
  CareerCommand& GetCareer() { return mCareer; }
  int GetShownMonth() const { return mShownMonth; }
  int GetShownYear() const { return mShownYear; }
  int GetSelectedEvent() const { return mSelectedEvent; }
  int GetSelectedRound() const { return mSelectedRound; }
  bool IsEventEntered() const { return mEventEntered; }
  bool AreDetailsEnterable() const { return mDetailsEnterable; }
  int GetEnteredEventId() const { return mEnteredEventId; }
  CHighlightBtnShell* GetCellButton(int cell) const { return mCellButtons[static_cast<std::size_t>(cell)]; }
  CHighlightBtnShell* GetPreviousMonthButton() const { return mPreviousMonthButton; }
  CHighlightBtnShell* GetNextMonthButton() const { return mNextMonthButton; }
  AnimatedText* GetDayText(int cell) const { return mDayTexts[static_cast<std::size_t>(cell)]; }
  AnimatedText* GetMonthText() const { return mMonthText; }
  AnimatedText* GetYearText() const { return mYearText; }
  AnimatedText* GetMessageText() const { return mMessageText; }
  // The nine detail lines in the order name, type of play, purse, format,
  // fee, eligibility, cut, course, description.
  std::array<AnimatedText*, 9> GetDetailTexts() const;
  const std::vector<Animate*>& GetRoundIcons() const { return mRoundIcons; }
  const std::vector<Animate*>& GetFinishedMarks() const { return mFinishedMarks; }
  const std::vector<Animate*>& GetClosedMarks() const { return mClosedMarks; }
  ShowAnimate* GetSelectionMarker() const { return mSelectionMarker; }

 private:
  static constexpr DWORD kCaptionText = 24000;
  static constexpr int kMonthTextBase = 31639;
  // The calendar's status of the career tourney file.
  static constexpr int kCareerTourneyStatus = 5;
  static std::string TextOf(int id);

  void BuildLayout();
  AnimatedText* AddText(const CRect& rect, int size, unsigned format, bool shown);
  void ClearMonthMarks();
  // The scheduling step of FillMonth, placing one undated event.
  void ScheduleEvent(int month, int year, int& from, int& spare);
  void DrawEventRounds(int event, int month, int year, int firstWeekday);
  Animate* AddMark(int bitmapId, const CPoint& at, std::vector<Animate*>& list);
  void UpdatePagingButtons(int month, int year);
  void ShowEnterableDetails(int round);
  CString CannotEnterMessage(int round, int eligibility);
  void SetDetailsShown(bool shown);
  void AdvanceLevel();
  void OpenEventInProgress();
  // An event the program left tied for its lead before its play-off was decided is settled now,
  // once: decided unseen, the golfer paid his share and told who won.
  void SettleUnfinishedPlayoffs();
  bool SaveCareer();
  // The installed course of the selected round, or null with the ask for another.
  CourseInfoC* FindRoundCourse();
  // The calendar's file as the settings keep it; empty without one.
  std::string CareerTourName() const;
  // What Next asked and StartRound settles once the round can start.
  void SettleEntry();
  void MoveCareerDate();
  void ApplyRoundRules(CGameSettings& settings, const char* tourName);
  void ApplyHoles(CGameSettings& settings, int courseHoles);
  void ApplyConditions(CGameSettings& settings, const CourseInfoC& course);
  // The round being played in the selected event, counted from 1.
  int CurrentRound();
  // The finish counts of the end-of-level rule.
  int Wins();
  int TopTenFinishes();
  int WinsOfTheYear();

  CareerPlayer* mCareerPlayer = nullptr;
  AnimatedText* mNameText = nullptr;
  AnimatedText* mTypeOfPlayText = nullptr;
  AnimatedText* mCourseText = nullptr;
  AnimatedText* mFormatText = nullptr;
  AnimatedText* mFeeText = nullptr;
  AnimatedText* mPurseText = nullptr;
  AnimatedText* mDescriptionText = nullptr;
  AnimatedText* mMonthText = nullptr;
  AnimatedText* mYearText = nullptr;
  AnimatedText* mMessageText = nullptr;
  AnimatedText* mEligibilityText = nullptr;
  AnimatedText* mCutText = nullptr;
  std::array<AnimatedText*, 7> mWeekdayTexts{};
  std::array<AnimatedText*, kCells> mDayTexts{};
  // Child controls of the screen.
  std::array<CHighlightBtnShell*, kCells> mCellButtons{};
  CHighlightBtnShell* mPreviousMonthButton = nullptr;
  CHighlightBtnShell* mNextMonthButton = nullptr;
  Animate* mEventPicture = nullptr;
  int mShownMonth = -1;
  int mShownYear = -1;
  int mSelectedEvent = -1;
  int mSelectedRound = -1;
  CareerCommand mCareer;
  std::vector<Animate*> mFinishedMarks;
  std::vector<Animate*> mRoundIcons;
  std::vector<Animate*> mClosedMarks;
  ShowAnimate* mSelectionMarker = nullptr;
  bool mAbandonPending = false;
  int mFeePending = 0;
  bool mEventEntered = false;
  bool mDetailsEnterable = false;
  int mEnteredEventId = -1;
  bool mPreviousHidden = false;
  bool mNextHidden = false;
};
