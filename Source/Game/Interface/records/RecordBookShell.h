#pragma once
// The record book: the current profile's career golfer looked back on over
// nine pages (summary, progress, overall, tourney, course, trophy case,
// trophy balls, saved games, saved shots), one shown at a time and picked by
// a column of radio tab buttons. Every page is built and started with the
// book. Back returns to the screen the book was opened from; the book has no
// Next button.
#include "shell/FwdBkScreen.h"

class CareerPlayer;
class CButtonShell;
class CourseTab;
class CRadioButtonShell;
class OverallTab;
class ProgressTab;
class ReplaysTab;
class SavedTab;
class SummaryTab;
class TabShell;
class TourneyTab;
class TrophyBallTab;
class TrophyCaseTab;

enum RecordBookTab : int {
  RBTAB_SUMMARY = 0,
  RBTAB_PROGRESS = 1,
  RBTAB_OVERALL = 2,
  RBTAB_TOURNEY = 3,
  RBTAB_COURSE = 4,
  RBTAB_TROPHY_CASE = 5,
  RBTAB_TROPHY_BALLS = 6,
  RBTAB_SAVED_GAMES = 7,
  RBTAB_REPLAYS = 8,
};

class CRecordBookShell : public CFwdBkScreen {
 public:
  static constexpr int kTabs = 9;
  // The current tab while no page is shown.
  static constexpr int kNoTab = kTabs;
  // Not exactly one career golfer of the profile among the selected players.
  static constexpr int kNoSingleGolferText = 31457;
  static constexpr int kCaptionText = 24000;

  // The caption (and command) and help text of each tab's button.
  struct TabRow {
    int caption;
    int help;
  };
  static constexpr TabRow kTabRows[kTabs] = {{26520, 20137}, {26519, 20139}, {26524, 20132},
                                             {26526, 20134}, {26525, 20133}, {26528, 20138},
                                             {26527, 20136}, {29452, 20130}, {26523, 20131}};

  // Closing back leads to nextScreen; the book opens on initialTab.
  CRecordBookShell(CShell* parent, int nextScreen, int initialTab);
  ~CRecordBookShell() override;

  void Start() override;
  // The pages go before the controls left on the book.
  int End() override;
  bool Process() override;
  // No Next; Back stands where other screens put Next.
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }
  CHighlightBtnShell* CreateBackButton(int) override;

  // Shows the page of the tab (nothing when it is shown already).
  void SelectTab(int tab);
  // The tab of a button's command; -1 for any other command.
  static int TabOfCommand(int command);

  TabShell* GetPage(int tab) const;
  TabShell* GetCurrentPage() const { return mCurrentPage; }
  int GetCurrentTab() const { return mCurrentTab; }
  CRadioButtonShell* GetTabButton(int tab) const;
  CareerPlayer* GetCareerPlayer() const { return mCareerPlayer; }
  bool ShowsSavedTabs() const { return mShowSavedTabs; }
  Animate* GetPanelPicture() const { return mPanelPicture; }

 protected:
  void OnChildLeaving(CShell* child) override;

 private:
  // Keeps only empty entries and the profile's own career golfers in the
  // kernel's selection; false unless one entry is left and it holds a career
  // golfer (then given).
  static bool SelectProfileGolfer(CareerPlayer*& golfer);
  void BuildPages();
  void BuildTabButtons();
  // Ends and deletes every page still a child.
  void RemovePages();

  CRadioButtonShell* mTabButtons[kTabs];
  SavedTab* mSavedPage;
  ReplaysTab* mReplaysPage;
  OverallTab* mOverallPage;
  CourseTab* mCoursePage;
  TourneyTab* mTourneyPage;
  TabShell* mCurrentPage;
  TrophyBallTab* mTrophyBallPage;
  SummaryTab* mSummaryPage;
  ProgressTab* mProgressPage;
  TrophyCaseTab* mTrophyCasePage;
  CButtonShell* mSelectedTabButton;
  int mCurrentTab;
  Animate* mPanelPicture;
  bool mShowSavedTabs;
  CareerPlayer* mCareerPlayer;
};
