#pragma once
// The screen on which the golfers of the next round are chosen: the available
// golfers on the left, the selected ones on the right, Add and Remove between
// them, and below a panel with the highlighted golfer's picture, kind,
// difficulty, control method and handicap, and the computer-ability button.
// It works on the kernel's two player arrays in place: what the selected array
// holds when the screen closes is what the round is played with. Which golfers
// a game allows is the subclass's rule (CheckPlayerAllowed).
#include <string>
#include <vector>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "controls/MugShotPicture.h"
#include "model/players/Player.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CGameSettings;
class CGraphicListBoxShell;
class CHighlightBtnShell;
class CListBoxShell;
class CycleTextShell;

// The caption of a golfer kind (CPlayer::GetPlayerType); "-" for any kind
// without one. The pairing screen shows it too.
void GetPlayerTypeText(BYTE playerType, CString& out);

class CPlayerSelectShell : public CFwdBkScreen {
 public:
  // Commands of the screen's controls.
  static constexpr int kAvailableList = 29227;
  static constexpr int kSelectedList = 29228;
  static constexpr int kShowHighlighted = 103;
  static constexpr int kKindCycle = 29263;
  static constexpr int kDifficultyCycle = 29265;
  static constexpr int kControlCycle = 29266;
  static constexpr int kAddCommand = 31533;
  static constexpr int kRemoveCommand = 31534;
  static constexpr int kAbilityCommand = 29220;
  static constexpr int kPreviousPicture = 2824;
  static constexpr int kNextPicture = 2826;
  // Title of the screen's refusals and questions.
  static constexpr DWORD kBoxTitle = 24000;

  explicit CPlayerSelectShell(CShell* parent);
  ~CPlayerSelectShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  // Each forgets the remembered season first.
  bool OnNext() override;
  bool OnBack() override;
  bool OnCancel() override;

  // The text id of why the golfer may not play this game, or 0.
  virtual int CheckPlayerAllowed(CPlayer*) { return 0; }
  virtual int GetScreenId() = 0;
  virtual void AddSelectedPlayer();
  virtual void RemoveSelectedPlayer();
  // Closes backwards with that exit code, keeping the remembered season.
  virtual void CloseToScreen(int screen);

  // The season file the next player select screen reloads; process-wide.
  static const CString& RememberedSeason();
  static void ResetRememberedSeason();

  // The screen's state, for the subclass and for tests.
  PlayerRefArray* GetAvailable() const { return mAvailable; }
  PlayerRefArray* GetSelected() const { return mSelected; }
  int GetAvailableRow() const { return mAvailableRow; }
  int GetSelectedRow() const { return mSelectedRow; }
  PlayerReference* GetCurrentGolfer() const { return mCurrent; }
  bool IsAddEnabled() const { return mAddEnabled; }
  bool IsRemoveEnabled() const { return mRemoveEnabled; }
  bool IsPanelShown() const { return mPanelShown; }
  bool IsSingleGolferMode() const { return mSingleGolfer; }
  CListBoxShell* GetAvailableList() const { return mAvailableList; }
  CGraphicListBoxShell* GetSelectedList() const { return mSelectedList; }
  CHighlightBtnShell* GetAbilityButton() const { return mAbilityButton; }
  CycleTextShell* GetKindCycle() const { return mKindCycle; }
  CycleTextShell* GetDifficultyCycle() const { return mDifficultyCycle; }
  CycleTextShell* GetControlCycle() const { return mControlCycle; }
  AnimatedText* GetHandicapText() const { return mHandicap; }
  // The picture file the panel shows (a program path); empty before one loaded.
  const std::string& GetShownPicture() const { return mMugShot.ShownFile(); }
  const std::vector<std::string>& GetMugShotNames() const { return mMugShot.Names(); }
  int GetMugShotPosition() const { return mMugShot.Position(); }
  bool AreArrowsShown() const { return mArrowsShown; }

  // Highlights a row as a click in a list would (-1: none).
  void SelectAvailableRow(int row);
  void SelectSelectedRow(int row);
  // Writes the panel into the golfer it shows and saves it; false without one.
  bool ApplyPanel();
  void RefreshLists();

 protected:
  void FillAvailableList();
  void FillSelectedList();
  void ShowPlayer(PlayerReference* golfer);
  void ShowPanel(bool show);
  void ClearPanel();
  void EnableAddButton(bool on);
  void EnableRemoveButton(bool on);
  void MarkUnavailablePlayers();
  // Shows the golfer's picture of the install folder's data\players, the
  // fallback picture for a name that is not a picture file's.
  void LoadMugShot(const char* name);
  void NextMugShot() { StepMugShot(1); }
  void PreviousMugShot() { StepMugShot(-1); }

  CGameSettings* mSettings;
  bool mSingleGolfer;
  PlayerRefArray* mAvailable;
  PlayerRefArray* mSelected;
  // Computer groups kept off the lists while the screen is open.
  std::vector<PlayerReference*> mAsideAvailable;
  std::vector<PlayerReference*> mAsideSelected;
  int mSelectedRow;
  int mAvailableRow;

 private:
  void ShowHighlighted();
  void OnSelectedListClick();
  void ChangePlayerKind(bool toComputer);
  void KeepSingleGolfer();
  // Marks an entry (a group: each member) not allowed; answers the entry's own mark.
  bool MarkEntry(PlayerReference* entry);
  void StepMugShot(int step);
  void ShowRefusal(int refusal);
  void CreatePanelLabels();
  void CreatePanelControls();
  void ShowAbilityButton(bool show);
  void EnableOneButton(CHighlightBtnShell* button, bool& enabled, bool on,
                       void (CPlayerSelectShell::*enableOther)(bool));
  static int IndexOf(const PlayerRefArray& players, const PlayerReference* golfer);

  CListBoxShell* mListGroup;
  CListBoxShell* mAvailableList;
  CGraphicListBoxShell* mSelectedList;
  CHighlightBtnShell* mAddButton;
  CHighlightBtnShell* mRemoveButton;
  CHighlightBtnShell* mAbilityButton;
  std::vector<Animate*> mBackgrounds;
  std::vector<AnimatedText*> mLabels;
  AnimatedText* mHandicap;
  CycleTextShell* mKindCycle;
  CycleTextShell* mDifficultyCycle;
  CycleTextShell* mControlCycle;
  MugShotPicture mMugShot;
  CHighlightBtnShell* mPreviousArrow;
  CHighlightBtnShell* mNextArrow;
  PlayerReference* mCurrent;
  bool mAddEnabled;
  bool mRemoveEnabled;
  bool mPanelShown;
  bool mArrowsShown;
  bool mAbilityShown;
};
