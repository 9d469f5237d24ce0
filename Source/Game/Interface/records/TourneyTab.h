#pragma once
// The record book's tourney results page: for a tour level chosen in a
// drop-down list, the career golfer's tournament file of that level, shown in
// six views: one player's season summary, four rankings of every player of
// the file (money, wins, scoring average, average finish) and one player's
// results event by event.
#include <array>

#include "model/Commands/CareerCommand.h"
#include "shell/TabShell.h"

class AnimatedText;
class CareerPlayer;
class CButtonShell;
class CListBoxShell;
class ComboBoxShell;
class CRadioButtonShell;
class ShowAnimate;

class TourneyTab : public TabShell {
 public:
  static constexpr int kLevelListCommand = 101;
  static constexpr int kPlayerListCommand = 102;
  // View i's button has id and caption kFirstViewButton + i.
  static constexpr int kFirstViewButton = 26500;
  static constexpr int kViews = 6;
  static constexpr int kHeaders = 20;
  static constexpr int kLevels = 4;
  enum View : int {
    kSeasonSummary = 0,
    kMoneyRanking = 1,
    kWinsRanking = 2,
    kScoringRanking = 3,
    kFinishRanking = 4,
    kEventResults = 5,
  };
  // The longest event name kept before it is cut to its column.
  static constexpr int kMaxEventNameLength = 35;
  static constexpr int kEventNameWidth = 183;

  TourneyTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer);
  // Deletes its pictures and texts, takes every control it built back from
  // the book and deletes it, and lets the loaded file go.
  ~TourneyTab() override;

  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void CreateViewButtons(CAnimatedDisplayShell* owner);
  void FillTourLevelList();
  void OnTourLevelChanged(int line);
  void LoadTourLevel(int line);
  void LoadTourneyFile(int level);
  void SelectView(int view);
  void ShowCurrentView();
  void HideCurrentView();
  void FillSeasonSummary();
  void FillEventResults();

  CareerPlayer* GetGolfer() const { return mGolfer; }
  int GetCurrentView() const { return mCurrentView; }
  CareerCommand& GetCareer() { return mCareer; }
  ComboBoxShell* GetLevelList() const { return mLevelList; }
  ComboBoxShell* GetPlayerList() const { return mPlayerList; }
  CListBoxShell* GetEventList() const { return mEventList; }
  CListBoxShell* GetRankingList() const { return mRankingList; }
  CListBoxShell* GetSummaryList() const { return mSummaryList; }
  CRadioButtonShell* GetViewButton(int view) const { return mViewButtons[view]; }
  AnimatedText* GetHeader(int header) const { return mHeaders[header]; }
  ShowAnimate* GetBackground() const { return mBackground; }
  ShowAnimate* GetEventPicture() const { return mEventPicture; }

 private:
  // The headers and the lists of each view, for its show and hide steps.
  template <class Each>
  void ForEachHeaderOfView(int view, Each each);
  std::array<CListBoxShell*, 2> ListsOfView(int view) const;
  void FillRanking(int view);
  // The player on the player list's chosen line becomes the selected one.
  void SelectChosenPlayer();

  ShowAnimate* mBackground;
  ShowAnimate* mEventPicture;
  AnimatedText* mHeaders[kHeaders];
  CRadioButtonShell* mViewButtons[kViews];
  CButtonShell* mSelectedViewButton;
  ComboBoxShell* mPlayerList;
  CListBoxShell* mEventList;
  CListBoxShell* mRankingList;
  CListBoxShell* mSummaryList;
  ComboBoxShell* mLevelList;
  int mCurrentView;
  // A record of its own: the file shown never replaces the kernel's career.
  CareerCommand mCareer;
  CareerPlayer* mGolfer;
};
