#pragma once
// The team shot pop-ups. After each stroke of a side that plays one ball, the
// side with the honour chooses the member whose ball it plays on: its chooser
// previews each ball and confirms (ShotShell); everyone else waits, sees the
// choice for a moment, or sends the choice of a side that makes it by itself
// (ShotWaitShell). The level adds them to the root after a turn ends.
#include "model/kernel/StampClock.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class CTeam;
class NetworkPacket;

// Whether every member of the side still in the game plays on another
// machine: that machine makes the side's own choice, and this one waits for it.
bool PlaysElsewhere(const CTeam& team);

class ShotShell : public CGameScreen {
 public:
  static constexpr int kConfirmCommand = 101;
  static constexpr int kPreviewCommand = 102;
  static constexpr DWORD kChooseShotTitle = 24224;
  static constexpr DWORD kChooseBallTitle = 24225;
  static constexpr DWORD kWaitBallTitle = 24227;
  static constexpr DWORD kWaitShotTitle = 24228;
  static constexpr DWORD kOkText = 24220;
  static constexpr DWORD kHeadings[] = {24231, 24232, 24233};
  static constexpr WORD kPanelBitmap = 12191;
  static constexpr WORD kOkBitmap = 1433;
  static constexpr WORD kOkLitBitmap = 1432;
  // The panel's top left in the 1024-wide layout: below the mini score card, which stands over
  // the top right down to 127 (at 20 it covered the panel's title and lie column).
  static constexpr int kPanelX = 276;
  static constexpr int kPanelY = 134;
  // The preview camera: behind the chosen golfer, looking at the pin, 8 degrees down.
  static constexpr float kPreviewPitch = 0.13962634f;

  explicit ShotShell(int gameIndex);
  ~ShotShell() override;

  void Start() override;
  bool Process() override;
  int End() override;
  // OK confirms the selected line.
  bool OnNext() override;
  // Leaving confirms the line the side proposes, so that no machine waits for
  // a choice that never comes.
  bool OnCancel() override;
  int QueryAtPoint(POINT point, int fallback) override;

  int GetGameId() const { return mGameId; }
  bool IsStandardPlay() const { return mStandardPlay; }
  CListBoxShell* GetList() const { return mList; }
  CHighlightBtnShell* GetOkButton() const { return mOk; }
  AnimatedText* GetTitle() const { return mTitle; }
  // The player index in the game of the member on the line: a line below 0
  // counts as 0, one past the game's players as its last; -1 when the line
  // reaches no member of the side.
  int MemberOfLine(int line);

 protected:
  // The side the panel lists (null once its game is gone).
  CTeam* Team();
  int Scaled(int value) const { return static_cast<int>(static_cast<float>(value) * mScale); }
  // The panel, headings and list with the side's balls; the proposed line
  // is selected and previewed.
  void BuildPanel();
  void BuildTitle(DWORD text, int top, int bottom);
  void FillList();
  // The chosen member's ball alone stays on the course, and the camera shows it.
  void Preview(int line);
  // Sends the choice to every machine (this one included) and closes.
  void Confirm(int line);
  int SelectedLine();

  int mGameId;
  float mScale;
  bool mStandardPlay;
  // A member of the listed side, by its player index (the side outlives no game).
  int mTeamMember = -1;
  Animate* mPanel = nullptr;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mHeadings[3] = {};
  CListBoxShell* mList = nullptr;
  CHighlightBtnShell* mOk = nullptr;
};

class ShotWaitShell : public ShotShell {
 public:
  // How long a choice that arrives stays shown.
  static constexpr DWORD kLingerMs = 2000;

  explicit ShotWaitShell(int gameIndex);

  void Start() override;
  bool Process() override;
  // A choice of this game's side (a 7228 player action) shows its line; the
  // screen closes at once when the connection is lost.
  bool OnShellMessage(const ShellMessage& message) override;
  // The player cannot leave the screen.
  bool OnNext() override { return false; }
  bool OnCancel() override { return false; }

 private:
  // A side that chooses by itself, or whose chooser has left the game, takes
  // its own proposal.
  void SelfPick();
  void ShowPick(const NetworkPacket& packet);
  void Linger();

  StampClock mClock;
  bool mPicked = false;
  // The member choosing for the side when the screen opened (-1: the side itself).
  int mChooser = -1;
};
