#pragma once
// The full-screen leaderboard of a tournament round: one line per golfer of
// every game, ordered by score, with positions (ties marked), the last hole
// completed (or prize money once a season or career event with a purse is
// over), strokes and score. The local golfers' lines are highlighted and the
// list scrolls to the first of them once. Between holes it closes by itself.
// The internet variant merges the network's standings with this machine's
// live golfers and refreshes when the network announces new standings.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/kernel/StampClock.h"
#include "shell/GameScreen.h"

class AnimatedText;
class Animate;
class CHighlightBtnShell;
class CListBoxShell;
class CPlayer;

// One row of a leaderboard, and the form in which other code hands rows to a board.
struct LeaderboardData {
  static constexpr std::size_t kMaxName = 32;

  char name[kMaxName + 1] = {};
  int score = 0;        // total score against par: the sort value
  int strokes = 0;      // strokes of the round
  int index = 0;        // the golfer's index within its game (the lobby's; the board does not read it)
  int holeOrMoney = 0;  // the last hole completed, or results money on a money board

  // Takes tabs and control characters out and keeps at most kMaxName bytes,
  // never cutting a character in two, so that the name stays one column.
  void SetName(std::string_view text);
};

class CLeaderBoardShell : public CGameScreen {
 public:
  static constexpr int kCloseCommand = 24057;
  static constexpr int kListCommand = 24052;
  static constexpr int kNumTexts = 8;
  static constexpr int kMaxLocalNames = 8;

  // With fillFromGame the board builds its rows from the round's games;
  // otherwise it shows only the rows handed to it.
  explicit CLeaderBoardShell(bool fillFromGame);
  ~CLeaderBoardShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  UINT GetPriority() override;
  bool OnNext() override;
  bool OnCancel() override;

  // Rebuilds the rows from the games.
  virtual void FillBoard();

  // Seconds until it closes by itself, counted from its start: negative
  // never, 0 at the next tick. Set before the start, the board is not modal
  // and shows no close button.
  void SetAutoClose(int seconds);
  // Before the start: the list gets no scroll bar.
  void SetNoScrollBar(bool noScrollBar) { mNoScrollBar = noScrollBar; }
  // The board owns the row; its name is cleaned. The list shows it at the next ShowRows.
  void AddEntry(LeaderboardData* row);
  // Rebuilds the list's lines from the rows.
  void ShowRows();
  // The course line's text; the lobby names its own before it adds the board.
  void SetCourseName(const char* name) { mCourseName = name; }

  bool GetFlag() const { return mFillFromGame; }
  // In whole seconds; -1 when it never closes by itself.
  int GetAutoClose() const { return mAutoCloseMs < 0 ? -1 : mAutoCloseMs / 1000; }
  int GetAutoCloseMs() const { return mAutoCloseMs; }
  bool HasNoScrollBar() const { return mNoScrollBar; }
  bool IsShowingMoney() const { return mShowMoney; }
  const CString& GetCourseName() const { return mCourseName; }
  const std::vector<CString>& GetLocalNames() const { return mLocalNames; }
  CListBoxShell* GetList() const { return mList; }
  CHighlightBtnShell* GetCloseButton() const { return mCloseButton; }
  AnimatedText* GetText(int index) const { return mTexts[static_cast<std::size_t>(index)]; }

 protected:
  // Drops every row.
  void ClearRows();
  // A row of a golfer of a running game under the name it is listed by; the
  // hole column holds the last hole the golfer completed.
  static std::unique_ptr<LeaderboardData> LiveRow(const CPlayer& player, const char* name);
  // Another name to highlight, up to kMaxLocalNames.
  void AddLocalName(const char* name);
  bool IsLocalName(const char* name) const;

  bool mFillFromGame;
  std::vector<CString> mLocalNames;

 private:
  struct Row {
    std::unique_ptr<LeaderboardData> data;
    CString text;
    int value;
  };

  int Scaled(int value) const { return static_cast<int>(static_cast<float>(value) * mScale); }
  // A design rectangle relative to the board's corner, in screen pixels.
  CRect ScaledRect(int left, int top, int right, int bottom) const;
  void DecideMoney();
  void AddTexts();
  void AddList();
  void AddCloseButton();
  CString FormatRow(const LeaderboardData& row) const;
  void InsertSorted(std::unique_ptr<LeaderboardData> row, const CString& text, int value);
  // Selects the local golfers' lines; answers the first, or -1.
  int HighlightLocalLines();
  // The round's HUD comes back; once.
  void Close();

  float mScale;
  CListBoxShell* mList = nullptr;
  CHighlightBtnShell* mCloseButton = nullptr;
  bool mSortAscending;
  std::vector<Row> mRows;
  Animate* mBackground = nullptr;
  std::array<AnimatedText*, kNumTexts> mTexts{};
  int mAutoCloseMs = -1;
  StampClock mClock;
  CString mCourseName;
  bool mScrolledToLocal = false;
  bool mShowMoney = false;
  SeasonCommand mSeason;
  CareerCommand mCareer;
  bool mNoScrollBar = false;
  bool mClosing = false;
};

// The board of internet games: the network's standings and this machine's golfers.
class COnlineLeaderBoardShell : public CLeaderBoardShell {
 public:
  // The local names become the aliases of the current game's golfers still in it.
  explicit COnlineLeaderBoardShell(bool fillFromGame);

  void Start() override;
  // GM_LEADERBOARDUPDATE rebuilds and shows the rows.
  bool OnShellMessage(const ShellMessage& message) override;
  void FillBoard() override;
};
