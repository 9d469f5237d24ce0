#pragma once
// The end-of-round screens: one per kind of game over a shared frame (panel,
// title, continue, score card and leaderboard). Before anything is shown the
// base decides whether the event goes on: the next 18 holes of a 72-hole
// event, a sudden-death play-off hole, or the end of the round; a tie among
// golfers the player is not watching is settled by a simulated play-off.
#include "Mfc/CArray.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "model/players/Player.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CAppShell;
class CareerPlayer;
class CGameSettings;
class CHighlightBtnShell;
class CListBoxShell;
class TextInfo;

class EndGameShell : public CGameScreen {
 public:
  static constexpr int kContinueCommand = 25467;
  static constexpr int kScoreCardCommand = 25471;
  static constexpr int kLeaderBoardCommand = 25472;

  // The owner is not used: the screen sits under the registered root.
  explicit EndGameShell(CAppShell* owner);
  ~EndGameShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Only marks the screen closed back; continue is OnBack.
  bool OnNext() override;
  // The continue step: names the next screen of the root, then closes.
  bool OnBack() override;

  // The best total and whether golfers of different teams share it.
  bool CheckForTie();
  // A tie without the watched pairing is won by one of the tied at random.
  void ResolvePlayoff();
  void ShowScoreCard();
  void ShowLeaderBoard();
  void AnnouncePlayoff();
  // Keeps the tied golfers for the play-off hole and renumbers their pairings.
  void StartSuddenDeathHole();

  bool IsTieForLead() const { return tieForLead; }
  int GetWinningScore() const { return winningScore; }
  bool WasPlayoffSimulated() const { return playoffSimulated; }
  const CString& GetSimulatedWinnerName() const { return simulatedWinnerName; }
  CareerPlayer* GetCareerPlayer() const { return careerPlayer; }
  CHighlightBtnShell* GetContinueButton() const { return continueButton; }
  CHighlightBtnShell* GetScoreCardButton() const { return scoreCardButton; }
  CHighlightBtnShell* GetLeaderBoardButton() const { return leaderBoardButton; }
  AnimatedText* GetTitle() const { return title; }

 protected:
  // Design values in the 1024-wide layout, from the layout origin, in pixels.
  int Scaled(double value) const { return static_cast<int>(value * scale); }
  CRect DesignRect(int left, int top, int right, int bottom) const;
  // A text element on the results layer, owned by the screen.
  AnimatedText* AddText(TextInfo* info, bool start = true);
  TextInfo* NewText(const char* text, const CRect& rect, double size, unsigned format) const;
  CHighlightBtnShell* NewButton(int caption, int x, int y, int labelWidth, int labelHeight, int bitmap, int litBitmap);
  // The play-off may be played: not in practice, skins or remote games.
  bool PlayoffAllowed() const;
  bool InSuddenDeath() const;
  // The career golfer is a shipped golfer or a created pro: no legend coins
  // and no tour levels for him.
  bool IsShippedOrCreatedPro() const;
  // Start closed the screen before drawing it.
  bool ClosedAtStart() const { return closedAtStart; }

  int originX = 300;
  int originY = 150;
  double scale;
  bool tieForLead = false;
  CHighlightBtnShell* scoreCardButton = nullptr;
  CGameSettings* settings;
  CareerPlayer* careerPlayer = nullptr;
  Animate* panel = nullptr;
  CHighlightBtnShell* continueButton = nullptr;
  CHighlightBtnShell* leaderBoardButton = nullptr;
  AnimatedText* title = nullptr;
  int winningScore = 0;
  bool playoffSimulated = false;
  CString simulatedWinnerName;

 private:
  void BuildFrame();
  bool closedAtStart = false;
};

class GenericEndGameShell : public EndGameShell {
 public:
  static constexpr int kListCommand = 25473;
  static constexpr int kSideBetCommand = 25474;
  static constexpr int kRows = 6;

  explicit GenericEndGameShell(CAppShell* owner);
  ~GenericEndGameShell() override;

  void Start() override;
  bool Process() override;

  void CollectWatchedPlayers();
  void FillPlayerList();
  void ShowPlayerDetails();
  void ShowSideBets();
  CString GetScoreText(CPlayer* player);
  int GetLowestTeamScore();
  CString GetWinnerHeadline();

  CHighlightBtnShell* GetSideBetButton() const { return sideBetButton; }
  bool IsSideBetButtonShown() const { return sideBetShown; }
  CListBoxShell* GetPlayerList() const { return playerList; }
  AnimatedText* GetNameText() const { return nameText; }
  AnimatedText* GetHeadline() const { return headline; }
  // Rows 1 to 6: score, eagles, birdies, pars, skins money, skins note.
  AnimatedText* GetLabel(int row) const { return labels[row - 1]; }
  // Rows 1 to 5; row 6 has no value.
  AnimatedText* GetValue(int row) const { return row <= 5 ? values[row - 1] : nullptr; }
  bool IsRowShown(int row) const { return row <= 4 || showSkinsRows; }
  const PlayerRefArray& GetListedPlayers() const { return players; }

 private:
  void BuildTable();
  void BuildList();
  void BuildSideBetButton();

  CHighlightBtnShell* sideBetButton = nullptr;
  AnimatedText* nameText = nullptr;
  AnimatedText* nameCaption = nullptr;
  AnimatedText* labels[kRows] = {};
  AnimatedText* values[5] = {};
  AnimatedText* listCaption = nullptr;
  AnimatedText* headline = nullptr;
  Animate* picture = nullptr;
  CListBoxShell* playerList = nullptr;
  PlayerRefArray players;
  bool showSkinsRows = false;
  bool sideBetShown = false;
};
