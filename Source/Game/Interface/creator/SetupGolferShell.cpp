/*
 * Shows a form of number fields and two pairs of boxes and turns the answers into static
 * percentages. The constructor resets the results, Start builds the controls, and Process hands
 * the OK command to OnNext, which reads the fields, calls Compute and closes with the accepted
 * code. Compute first brings metric input to feet, inches and pounds, so one set of ranges serves
 * both systems. Being static, the results outlast the dialog, until the next one resets them.
 */
#include "creator/SetupGolferShell.h"

#include <algorithm>
#include <cstdlib>

#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

// Reset repeats these six values, so a change here must be made there too.
int SetupGolferResult::heightPercent = 70;
int SetupGolferResult::buildPercent = 180;
bool SetupGolferResult::careerStart = false;
bool SetupGolferResult::isMale = true;
int SetupGolferResult::ageYears = 25;
int SetupGolferResult::agePercent = 25;

namespace {

constexpr int kSortOrder = CDialogScreen::kLabelSortOrder;
constexpr const char* kBodyFont = "Myriad Pro";
constexpr int kPicture = 2970;
constexpr int kFieldFrame = 2971;
constexpr int kTitleText = 31844;
constexpr int kBodyText = 31845;
constexpr int kAgeRow = 31851;
constexpr int kHeightRow = 31852;
constexpr int kWeightRow = 31853;
constexpr int kCareerRow = 31855;
constexpr int kSexRow = 31854;
constexpr int kAmateurBox = 31850;
constexpr int kCareerBox = 31849;
constexpr int kMaleBox = 29309;
constexpr int kFemaleBox = 29308;
// In the order of mBoxes: GetBox finds an id here and uses its index there.
constexpr int kBoxIds[4] = {kAmateurBox, kCareerBox, kMaleBox, kFemaleBox};

// The ranges the answers are given as percentages of.
constexpr float kShortest = 48.0f;
// Both height bounds are in inches, the unit Compute brings every height to.
constexpr float kTallest = 90.0f;
// The build is measured as body-mass index, so these two bounds are on that scale and not in
// pounds.
constexpr float kLeanest = 13.6f;
constexpr float kHeaviest = 47.5f;
constexpr float kYoungest = 12.0f;
constexpr float kOldest = 80.0f;

// A share of a range as a whole percentage, truncated and held to 0..100 (before the cast, so no
// value is too large for an int).
int Percent(float value, float low, float high) {
  const float percent = (value - low) / (high - low) * 100.0f;
  return static_cast<int>(std::clamp(percent, 0.0f, 100.0f));
}

// Text without a leading number, such as an emptied field, gives 0 through atoi.
int FieldValue(const CEditTextShell* field) {
  CString text;
  field->GetTextInfo()->GetText(text);
  return std::atoi(text.GetString());
}

}  // namespace

void SetupGolferResult::Reset() {
  heightPercent = 70;
  buildPercent = 180;
  careerStart = false;
  isMale = true;
  ageYears = 25;
  agePercent = 25;
}

void SetupGolferResult::Compute(int age, int heightMajor, int heightMinor, int weight, bool metric, bool male,
                                bool career) {
  ageYears = age;
  float a = static_cast<float>(heightMajor);
  float b = static_cast<float>(heightMinor);
  float w = static_cast<float>(weight);
  // The metric starting values 1 m, 75 cm and 80 kg become 3.28 feet, 29.55 inches and about 176.4
  // pounds. That makes 68.91 inches and a height of 49 percent.
  if (metric) {
    a *= 3.28f;
    b *= 0.394f;
    w *= 2.2046f;
  }
  const float inches = 12.0f * a + b;
  // For 5 feet 10 inches, 70 inches lie 22 into a range of 42, which is 52.38 and is cut to 52.
  // With 180 pounds the index is about 25.8 and the build 36; an age of 30 gives 26.
  heightPercent = Percent(inches, kShortest, kTallest);
  // No height, no body-mass index: the build is 0 rather than a division by zero.
  buildPercent = inches > 0.0f ? Percent(w / (inches * inches) * 703.0f, kLeanest, kHeaviest) : 0;
  agePercent = Percent(static_cast<float>(age), kYoungest, kOldest);
  isMale = male;
  careerStart = career;
}

SetupGolferShell::SetupGolferShell(CShell* parent) : CDialogScreen(parent, RECT{0, 0, 200, 182}) {
  SetupGolferResult::Reset();
}

// Deletes the pictures and texts only; the fields, boxes and button were handed to AddControl.
// Before Start all these pointers are null, which delete accepts.
SetupGolferShell::~SetupGolferShell() {
  delete mPicture;
  for (Animate* frame : mFieldFrames) delete frame;
  delete mTitle;
  delete mBody;
  for (AnimatedText* unit : mUnits) delete unit;
  for (AnimatedText* label : mRowLabels) delete label;
}

AnimatedText* SetupGolferShell::AddText(int textId, const RECT& rect, int size, unsigned format, bool bodyFont) {
  auto* info = new TextInfo(static_cast<DWORD>(textId), CRect(rect), size, format, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, CLR_NONE);
  if (bodyFont) info->SetFont(size, kBodyFont, false, true, -1);
  AnimatedText* text = NewTextElement(info, kSortOrder);
  StartAnimation(text);
  return text;
}

// The length limit also bounds what Compute can receive: three digits for age and weight, one for
// feet or metres and two for inches or centimetres.
CEditTextShell* SetupGolferShell::AddField(int commandId, const RECT& rect, int maxLength, const char* text) {
  auto* info = new TextInfo(text, CRect(rect), 12, 37, kWhite, CLR_NONE, true);
  info->SetMaxLength(maxLength);
  info->NumbersOnly(true);
  info->SetTextColorOn(kBlack, CLR_NONE);
  info->SetTextColorOff(kWhite, CLR_NONE);
  auto* field = new CEditTextShell(this, info, commandId);
  field->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  AddControl(field);
  return field;
}

// The two boxes of a pair are given the same group pointer, which ties them together as
// alternatives. The text id serves as the label and as the control's id.
CheckBoxShell* SetupGolferShell::AddBox(int textId, const RECT& rect, bool ticked, CButtonShell** group,
                                        int labelSize) {
  const CRect box(rect);
  auto* label = new TextInfo(static_cast<DWORD>(textId), box, labelSize, kLeftLine, kWhite, CLR_NONE, true);
  label->SetFont(labelSize, kBodyFont, false, true, -1);
  auto* check = new CheckBoxShell(this, textId, &box, ticked ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL, group, label,
                                  1031, 1030, 1.0f);
  check->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  AddControl(check);
  return check;
}

void SetupGolferShell::Start() {
  if (IsStarted()) return;
  BuildScreen(0, true);
  // Decides both the unit labels and the starting numbers, which have to agree with each other.
  const bool metric = InMetric();
  mPicture = NewPicture(kPicture, 185, 44, kSortOrder);
  StartAnimation(mPicture);
  mTitle = AddText(kTitleText, RECT{331, 45, 606, 77}, 14, 38, false);
  mBody = AddText(kBodyText, RECT{190, 86, 604, 297}, 9, 16, true);

  const int rowLabels[5] = {kCareerRow, kAgeRow, kHeightRow, kWeightRow, kSexRow};
  const int rowTops[5] = {331, 371, 411, 451, 491};
  for (int i = 0; i < 5; ++i) {
    // The last row is 16 high instead of 20, to match the boxes for the sex, which run from 491 to
    // 507.
    const int bottom = i == 4 ? 507 : rowTops[i] + 20;
    mRowLabels[i] = AddText(rowLabels[i], RECT{190, rowTops[i], 290, bottom}, i == 0 ? 12 : 10, 4, false);
  }

  // The places in mBoxes matter: OnNext reads the career answer from 1 and the male answer from 2.
  mBoxes[0] = AddBox(kAmateurBox, RECT{260, 331, 330, 351}, true, &mCareerGroup, 12);
  mBoxes[1] = AddBox(kCareerBox, RECT{380, 331, 460, 351}, false, &mCareerGroup, 12);

  // Each frame stands 5 above the field it surrounds, so a field that moves needs its frame moved
  // too.
  const POINT frames[4] = {{260, 366}, {260, 406}, {345, 406}, {260, 446}};
  for (int i = 0; i < 4; ++i) {
    mFieldFrames[i] = NewPicture(kFieldFrame, frames[i].x, frames[i].y, kSortOrder);
    StartAnimation(mFieldFrames[i]);
  }
  // The form starts from its own values, not from SetupGolferResult. Accepting it untouched gives
  // an age of 30, while a dialog never confirmed leaves 25.
  mAgeField = AddField(kAgeRow, RECT{260, 371, 305, 391}, 3, "30");
  mHeightFields[0] = AddField(kHeightRow, RECT{260, 411, 305, 431}, 1, metric ? "1" : "5");
  mUnits[0] = AddText(metric ? 23002 : 23005, RECT{310, 411, 330, 431}, 10, 4, false);
  mHeightFields[1] = AddField(kHeightRow, RECT{345, 411, 390, 431}, 2, metric ? "75" : "10");
  mUnits[1] = AddText(metric ? 23003 : 23006, RECT{400, 411, 435, 431}, 10, 4, false);
  mWeightField = AddField(kWeightRow, RECT{260, 451, 305, 471}, 3, metric ? "80" : "180");
  mUnits[2] = AddText(metric ? 23008 : 23007, RECT{310, 451, 350, 471}, 10, 4, false);

  mBoxes[2] = AddBox(kMaleBox, RECT{260, 491, 330, 507}, true, &mSexGroup, 10);
  mBoxes[3] = AddBox(kFemaleBox, RECT{360, 491, 440, 507}, false, &mSexGroup, 10);

  const CRect okRect(0, 0, 76, 21);
  auto* caption = new TextInfo(static_cast<DWORD>(kOkCommand), okRect, 12, 37, kWhite, CLR_NONE, true);
  caption->SetTextColorOn(kWhite, CLR_NONE);
  auto* info =
      new ButtonInfo(GetBmpInstance(), kOkCommand, CPoint(534, 529), okRect, 1766, 1765, 0, BUTTONSTATE_NORMAL);
  mOkButton = new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0);
  mOkButton->SetSortOrder(static_cast<SortOrder>(kSortOrder));
  AddControl(mOkButton);
}

CheckBoxShell* SetupGolferShell::GetBox(int textId) const {
  for (int i = 0; i < 4; ++i)
    if (kBoxIds[i] == textId) return mBoxes[i];
  return nullptr;
}

bool SetupGolferShell::Process() {
  if (mState == kOkCommand) OnNext();
  return CDialogScreen::Process();
}

bool SetupGolferShell::OnNext() {
  // Without fields Start has not run, and the boxes read below would be null too. The results then
  // keep their starting values, and the dialog still closes as accepted.
  if (mAgeField) {
    SetupGolferResult::Compute(FieldValue(mAgeField), FieldValue(mHeightFields[0]), FieldValue(mHeightFields[1]),
                               FieldValue(mWeightField), InMetric(), mBoxes[2]->IsChecked(), mBoxes[1]->IsChecked());
  }
  SetExitCode(kAccepted);
  return CDialogScreen::OnNext();
}
