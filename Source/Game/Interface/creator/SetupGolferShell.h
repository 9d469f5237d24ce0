#pragma once
// The quick body setup of a new career golfer, opened from the main menu: age, height, weight,
// whether the golfer starts a career and the golfer's sex. Its OK leaves the answers in
// SetupGolferResult for the creator and its pages, and closes with kAccepted.
#include "shell/DialogScreen.h"

class Animate;
class AnimatedText;
class CButtonShell;
class CEditTextShell;
class CHighlightBtnShell;
class CheckBoxShell;

// The answers of the last quick body setup, for the whole process. The starting values are what
// a creator reads when no setup preceded it (70 and 180 are clamped by the pages that read them).
struct SetupGolferResult {
  static int heightPercent;
  static int buildPercent;
  static bool careerStart;
  static bool isMale;
  static int ageYears;
  static int agePercent;

  // Back to the starting values.
  static void Reset();
  // The answers as typed (empty fields as 0): height in feet and inches, or metres and
  // centimetres when metric; weight in pounds or kilograms.
  static void Compute(int age, int heightMajor, int heightMinor, int weight, bool metric, bool male, bool career);
};

class SetupGolferShell : public CDialogScreen {
 public:
  // The exit code of an accepted setup: the owner goes on to the creator.
  static constexpr int kAccepted = 31855;
  static constexpr int kOkCommand = 29004;

  // Resets SetupGolferResult, whether or not the dialog is ever confirmed.
  explicit SetupGolferShell(CShell* parent);
  ~SetupGolferShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;

  CEditTextShell* GetAgeField() const { return mAgeField; }
  CEditTextShell* GetHeightMajorField() const { return mHeightFields[0]; }
  CEditTextShell* GetHeightMinorField() const { return mHeightFields[1]; }
  CEditTextShell* GetWeightField() const { return mWeightField; }
  CheckBoxShell* GetBox(int textId) const;
  CHighlightBtnShell* GetOkButton() const { return mOkButton; }

 private:
  AnimatedText* AddText(int textId, const RECT& rect, int size, unsigned format, bool bodyFont);
  CEditTextShell* AddField(int commandId, const RECT& rect, int maxLength, const char* text);
  CheckBoxShell* AddBox(int textId, const RECT& rect, bool ticked, CButtonShell** group, int labelSize);

  // Owned: the pictures and texts.
  Animate* mPicture = nullptr;
  Animate* mFieldFrames[4] = {};
  AnimatedText* mTitle = nullptr;
  AnimatedText* mBody = nullptr;
  AnimatedText* mUnits[3] = {};
  AnimatedText* mRowLabels[5] = {};
  // Children of the dialog.
  CEditTextShell* mAgeField = nullptr;
  CEditTextShell* mHeightFields[2] = {};
  CEditTextShell* mWeightField = nullptr;
  CHighlightBtnShell* mOkButton = nullptr;
  CheckBoxShell* mBoxes[4] = {};  // 31850, 31849, 29309, 29308
  CButtonShell* mCareerGroup = nullptr;
  CButtonShell* mSexGroup = nullptr;
};
