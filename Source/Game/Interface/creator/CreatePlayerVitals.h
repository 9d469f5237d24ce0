#pragma once
// The creator's first page: the golfer's name, hand, difficulty and control method, the portrait
// chosen from the install folder's pictures, a career golfer's rank and purse, and for shipped
// pros a button that steps through their shirts. Its randomize button asks the creator to
// randomize every other page; this page keeps what it shows.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "controls/MugShotPicture.h"
#include "creator/CharacterViewTabShell.h"

class AnimatedText;
class CEditTextShell;
class CycleTextShell;

class CreatePlayerVitals : public CharacterViewTabShell {
 public:
  static constexpr int kNameCommand = 2836;
  static constexpr int kHandCommand = 29319;
  static constexpr int kDifficultyCommand = 29265;
  static constexpr int kControlCommand = 29266;
  static constexpr int kPreviousPicture = 2807;
  static constexpr int kNextPicture = 2809;
  static constexpr int kShirtCommand = 31793;
  static constexpr int kLeftHanded = 1;
  // The control methods in the order of the choice.
  static constexpr DWORD kControlMethods[4] = {512, 256, 1024, 2048};

  CreatePlayerVitals(CAnimatedDisplayShell* owner, const RECT& rect, int mode);
  ~CreatePlayerVitals() override;

  void Start() override;
  // The whole-body view and the career texts refreshed.
  bool Show() override;
  bool Process() override;
  void SerializeBlock(int, unsigned char*) override {}
  void Randomize() override;
  // Left-handed turns the golfer round; right-handed faces the default way.
  virtual void ResetFacing();

  int GetMode() const { return mMode; }
  CEditTextShell* GetNameEdit() const { return mName; }
  CycleTextShell* GetHandChoice() const { return mHand; }
  CycleTextShell* GetDifficultyChoice() const { return mDifficulty; }
  CycleTextShell* GetControlChoice() const { return mControl; }
  CHighlightBtnShell* GetShirtButton() const { return mShirt; }
  CHighlightBtnShell* GetPreviousArrow() const { return mPrevious; }
  CHighlightBtnShell* GetNextArrow() const { return mNext; }
  AnimatedText* GetRankValue() const { return mRankValue; }
  AnimatedText* GetPurseValue() const { return mPurseValue; }
  const std::vector<std::string>& GetPictures() const { return mPictures; }
  // The entry of the list shown; the list's size when the shown picture is none of them, -1
  // before the first search.
  int GetCurrentPicture() const { return mCurrent; }
  // The program path of the file shown; empty before any.
  const std::string& GetShownFile() const { return mPortrait.ShownFile(); }

 private:
  void AddCaption(DWORD textId, const CRect& rect, unsigned format, int size = 10);
  void BuildName();
  void BuildShirtButton();
  void BuildPictureArrows();
  void BuildChoices();
  void BuildCareerRows();
  CycleTextShell* NewChoice(int command, const CRect& rect, int help);
  void SetInitialValues();
  void ShowCareerInfo();
  void CommitName();
  void SearchPictures();
  // Shows the picture of the name (the fallback for a missing file or a name that is no picture
  // name) and makes the name's entry current.
  void LoadPicture(const char* name);
  void StepPicture(int step);
  void NextProShirt();

  CAnimatedDisplayShell* mScreen;
  CEditTextShell* mName = nullptr;
  CycleTextShell* mHand = nullptr;
  int mMode;
  CycleTextShell* mDifficulty = nullptr;
  CycleTextShell* mControl = nullptr;
  AnimatedText* mRankCaption = nullptr;
  AnimatedText* mPurseCaption = nullptr;
  AnimatedText* mRankValue = nullptr;
  AnimatedText* mPurseValue = nullptr;
  std::vector<std::string> mPictures;
  int mCurrent = -1;
  MugShotPicture mPortrait;
  CHighlightBtnShell* mPrevious = nullptr;
  CHighlightBtnShell* mNext = nullptr;
  CHighlightBtnShell* mShirt = nullptr;
};
