#pragma once
// A menu screen on which one golfer is picked from a list: the list of names,
// the shown golfer's picture with two arrows stepping through the pictures of
// data\players, a combo for the golfer's control method, and a button to use
// the golfer and one to delete it. Filling the list, showing, using and
// deleting a golfer are the subclass's.
#include "controls/MugShotPicture.h"
#include "model/players/Player.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CGameSettings;
class CHighlightBtnShell;
class CListBoxShell;
class ComboBoxShell;

class ChoosePlayerShell : public CFwdBkScreen {
 public:
  // Commands of the screen's controls.
  static constexpr int kPlayerList = 1256;
  static constexpr int kPreviousPicture = 2824;
  static constexpr int kNextPicture = 2826;
  static constexpr int kControlMethodCombo = 28287;
  static constexpr int kUseButton = 31450;
  static constexpr int kDeleteButton = 31451;

  // Entering the screen empties the game's selected golfers.
  explicit ChoosePlayerShell(CShell* parent);
  ~ChoosePlayerShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  // Refused once the screen is closing.
  bool OnNext() override;
  bool OnBack() override;

  virtual void FillPlayerList() = 0;
  virtual void ShowSelectedPlayer() = 0;
  virtual void UseSelectedPlayer() = 0;
  virtual void DeleteSelectedPlayer() = 0;
  // The last step of Start.
  virtual void AfterStart() {}

  // The screen's state, for the subclass and for tests.
  PlayerReference* GetShownPlayer() const { return mShown; }
  PlayerRefArray* GetPlayers() const { return mPlayers; }
  CListBoxShell* GetPlayerList() const { return mPlayerList; }
  ComboBoxShell* GetControlMethodCombo() const { return mControlCombo; }
  CHighlightBtnShell* GetUseButton() const { return mUseButton; }
  bool IsClosing() const { return mClosing; }
  const std::vector<std::string>& GetMugShotNames() const { return mMugShot.Names(); }
  int GetMugShotPosition() const { return mMugShot.Position(); }
  // The picture file shown (a program path); empty before one loaded.
  const std::string& GetShownPicture() const { return mMugShot.ShownFile(); }
  ShowAnimate* GetMugShotElement() const { return mMugShot.Element(); }

  // The control method of each combo row, top to bottom.
  static constexpr int kControlMethods[] = {512, 256, 1024, 2048};

 protected:
  // Empties the list; the golfer array becomes the screen's own empty one (the
  // golfers stay where they are).
  void ClearPlayerList();
  // The combo rows for the shown golfer, its method selected, and the golfer
  // saved; disabled without a golfer.
  void FillControlMethodCombo();
  void ApplyControlMethod();
  // The named picture of data\players (the fallback for any other name).
  void ShowMugShot(const char* name);
  void NextMugShot() { StepMugShot(1); }
  void PreviousMugShot() { StepMugShot(-1); }
  // The golfer of the list's selected row, or null.
  PlayerReference* SelectedRowPlayer() const;

  CGameSettings* mSettings;
  PlayerReference* mShown;
  // The rows of the list, in order; not owned.
  PlayerRefArray* mPlayers;
  PlayerRefArray* mSelectedPlayers;
  CListBoxShell* mPlayerList;
  bool mClosing;
  ComboBoxShell* mControlCombo;
  MugShotPicture mMugShot;

 private:
  void StepMugShot(int step);
  CHighlightBtnShell* NewArrow(int id, int x, int normal, int highlighted);

  PlayerRefArray mOwnPlayers;
  CHighlightBtnShell* mPreviousArrow;
  CHighlightBtnShell* mNextArrow;
  CHighlightBtnShell* mUseButton;
  CHighlightBtnShell* mDeleteButton;
  Animate* mBackground;
  std::vector<AnimatedText*> mTexts;
};
