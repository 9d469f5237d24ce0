#pragma once
// The profile chooser of the main menu: lists the golfers by name, marks the
// current profile, and lets the user select one (31452 posted to the menu),
// start a new golfer (exit code 32136) or delete one with its files.
#include "model/players/Player.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;

class CProfilePopup : public CPopUpScreen {
 public:
  static constexpr int kNewCommand = 31450;
  static constexpr int kDeleteCommand = 31451;
  static constexpr int kSelectCommand = 31452;
  // The exit code of New: the owner opens the quick golfer setup.
  static constexpr int kNewGolferExit = 32136;
  static constexpr int kListCommand = 1007;
  // The box when a golfer's files could not all be removed, and when the
  // name cannot be a profile folder (nothing is deleted then).
  static constexpr int kDeleteFailedText = 29088;
  static constexpr int kBadNameText = 29089;

  explicit CProfilePopup(CShell* parent);
  ~CProfilePopup() override;

  void Start() override;
  bool Process() override;
  // Each closes once.
  bool OnNext() override;
  bool OnCancel() override;

  // Fills the list from the kernel's golfers, marking the current profile.
  void FillList();
  // Deletes the golfer of that name with its player file and profile folder.
  void DeleteProfile(const CString& name);

  CListBoxShell* GetList() const { return mList; }
  CHighlightBtnShell* GetSelectButton() const { return mSelectButton; }
  CHighlightBtnShell* GetDeleteButton() const { return mDeleteButton; }
  CHighlightBtnShell* GetNewButton() const { return mNewButton; }
  CHighlightBtnShell* GetCancelButton() const { return mCancelButton; }
  const PlayerRefArray& GetGolfers() const { return mGolfers; }

 private:
  void SelectProfile();
  void HideContents();
  // Removes the player file and the profile folder; false when one that is
  // there could not be removed.
  static bool DeleteProfileFiles(CPlayer& golfer, const CString& name);

  Animate* mFrame;
  CHighlightBtnShell* mSelectButton;
  CHighlightBtnShell* mDeleteButton;
  CHighlightBtnShell* mNewButton;
  CHighlightBtnShell* mCancelButton;
  AnimatedText* mTitle;
  CListBoxShell* mList;
  // The listed golfers, in list order; the kernel's arrays own them.
  PlayerRefArray mGolfers;
};
