#pragma once
// The pop-ups in which a career golfer buys the LarchProof version of an
// installed course with legend coins: the golfer's coins, a drop-down of the
// installed courses (each owned or priced), Buy, OK and Cancel. Never shown
// by itself: the base of the pop-ups that make courses from a bought one.
#include <vector>

#include "Win32/WinTypes.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class CListBoxShell;
class ComboBoxShell;
class CourseInfoC;

// The price in legend coins of each installed course's LarchProof version.
struct LarchProofPrice {
  const char* guid;
  int price;
};
extern const LarchProofPrice LarchProofPriceTable[11];

// The course of a list's selected line, whose item data is the course's place
// in the catalogue, only while the catalogue still holds the line's course
// (lineGuids, by line) there: a search may have moved or dropped it. Null
// otherwise.
CourseInfoC* SelectedCatalogueCourse(CListBoxShell* list, const std::vector<GUID>& lineGuids);

class BuyLarchProofShell : public CPopUpScreen {
 public:
  static constexpr int kOkCommand = 29004;
  static constexpr int kCancelCommand = 29001;
  static constexpr int kCourseCommand = 29731;
  static constexpr int kBuyCommand = 32219;
  static constexpr DWORD kCaption = 24000;
  static constexpr DWORD kTooFewCoinsText = 32220;
  static constexpr DWORD kCoinsText = 32215;
  static constexpr DWORD kOwnedText = 32221;
  static constexpr DWORD kPriceText = 32222;
  static constexpr std::size_t kMaxLine = 255;

  explicit BuyLarchProofShell(CShell* parent);
  ~BuyLarchProofShell() override;

  void Start() override;
  bool Process() override;
  bool OnCancel() override;
  // True when the selected course is installed; otherwise says so.
  virtual bool CheckSelectedCourse();
  // Buy is enabled only for a course whose LarchProof version is not owned.
  virtual void UpdateButtons();

  // 0 for a course the table does not price.
  static int GetLPPrice(const GUID* course);
  // The current profile's golfer when it is a career golfer; else null.
  static CareerPlayer* ProfileCareerGolfer();

  void FillCourseCombo();
  void BuySelectedCourse();

  ComboBoxShell* GetCourseCombo() const { return courseCombo; }
  CHighlightBtnShell* GetBuyButton() const { return buyButton; }
  CHighlightBtnShell* GetOkButton() const { return okButton; }
  AnimatedText* GetCoinsText() const { return coinsText; }
  CareerPlayer* GetGolfer() const { return player; }

 protected:
  // The course of the selected line (SelectedCatalogueCourse).
  CourseInfoC* SelectedCourse();
  void ShowCoins();

  ComboBoxShell* courseCombo;
  CareerPlayer* player;
  AnimatedText* titleText;
  Animate* backgroundPicture;
  AnimatedText* coinsText;
  AnimatedText* courseLabelText;
  CHighlightBtnShell* okButton;
  CHighlightBtnShell* cancelButton;
  CHighlightBtnShell* buyButton;
  // The GUID of each line's course, by line.
  std::vector<GUID> lineGuids;
};
