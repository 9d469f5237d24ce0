/*
 * Runs the head page of the golfer creator: it makes two page buttons and three groups of sliders,
 * and shows or hides whole groups as page commands arrive in Process. mCurrentPage records the
 * page last shown, so that Show can post it again when the tab comes back. The shape command leads
 * to the details instead while the second sub-page button is still selected. Randomize and
 * AdjustFirstEdit address features by their numbers, counted from 1015.
 */
#include "creator/CreatePlayerHead.h"

#include <array>
#include <cmath>

#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "creator/SetupGolferShell.h"

namespace {

using CreatorSliders::SliderGroup;

constexpr std::array<SliderGroup, 3> kGroups{{
    {1015, 13, 0, 32270, 20580},
    {1028, 5, 25, 32290, 20600},
    {1097, 8, 50, 32410, 20712},
}};
constexpr int kAgeFeature = 1015;
constexpr int kAgeLooksFeature = 1022;
// A woman's shape page stops before the last four.
constexpr int kWomanShapeSliders = 9;
// Detail features a woman does not shape.
constexpr int kNotForWomen[] = {1099, 1100};

struct AgeRow {
  int below;  // the row serves ages below this
  // Values past this count are zero filler; drawing only below it keeps them out of the result.
  int entries;
  float values[5];
};
constexpr AgeRow kAgeRows[] = {
    {12, 3, {0.90f, 0.94f, 0.97f}},        {20, 5, {0.17f, 0.20f, 0.34f, 0.37f, 0.40f}},
    {55, 4, {1.00f, 0.04f, 0.07f, 0.14f}}, {70, 2, {0.64f, 0.67f}},
    {1 << 30, 2, {0.00f, 0.70f}},
};

}  // namespace

CreatePlayerHead::CreatePlayerHead(CAnimatedDisplayShell* owner, const RECT& rect)
    : SliderTabShell(owner, rect, kGroups) {}

int CreatePlayerHead::PickAgeBracketValue(int ageYears) {
  for (const AgeRow& row : kAgeRows) {
    // Rows stand in rising order of age, and the first whose limit lies above the age serves it.
    // Age 30 passes 12 and 20 and stops at 55, giving 100, 3, 7 or 14; the 3 comes from a stored
    // value just under 0.04.
    if (ageYears >= row.below) continue;
    const float entry = row.values[random(row.entries)];
    // On the stored single-precision value, so 0.90 gives 89.
    return static_cast<int>(std::trunc(static_cast<double>(entry) * 100.0));
  }
  return 0;
}

bool CreatePlayerHead::SharesNextRow(int feature) const {
  return feature == kNotForWomen[0] || feature == kNotForWomen[1];
}

void CreatePlayerHead::Start() {
  CharacterViewTabShell::Start();
  BuildPanel();
  NewPageButton(kShapePage, CPoint(9, 141), true, 20850, &mSelected);
  mCurrentPage = kShapePage;
  NewPageButton(kEarsPage, CPoint(9, 184), false, 20851, &mSelected);
  BuildSubPageButtons();
  BuildSliders();
  SetRandomizeHelp(20842);
}

bool CreatePlayerHead::Process() {
  switch (mState) {
    case kShapePage:
    case kSubPageOwn: ShowShapePage(); break;
    case kEarsPage: ShowEarsPage(); break;
    case kSubPageSecond: ShowPage(); break;
    default: break;
  }
  return SliderTabShell::Process();
}

void CreatePlayerHead::ShowShapePage() {
  ShowSubPageButtons(true);
  if (mSecondSub && mSecondSub->GetButtonState() == BUTTONSTATE_SELECTED) {
    ShowPage();
    return;
  }
  HideGroup(kEars);
  ShowGroup(kShape, IsMale() ? GroupSize(kShape) : kWomanShapeSliders);
  HideGroup(kDetails);
  mCurrentPage = kShapePage;
}

void CreatePlayerHead::ShowEarsPage() {
  ShowSubPageButtons(false);
  HideGroup(kShape);
  HideGroup(kDetails);
  ShowGroup(kEars, GroupSize(kEars));
  mCurrentPage = kEarsPage;
}

void CreatePlayerHead::ShowPage() {
  HideGroup(kShape);
  if (IsMale())
    ShowGroup(kDetails, GroupSize(kDetails));
  else
    ShowGroup(kDetails, GroupSize(kDetails), kNotForWomen);
  HideGroup(kEars);
  mCurrentPage = kSubPageSecond;
}

bool CreatePlayerHead::Show() {
  const bool shown = CharacterViewTabShell::Show();
  if (mCurrentPage != 0) PostCommand(mCurrentPage);
  PostCommand(CREATOR_VIEW_HEAD);
  return shown;
}

void CreatePlayerHead::Randomize() {
  // The shape group runs from 1015 to 1027, so this loop has already moved 1022 when the line
  // after it gives that slider its own draw. Swapping the two would lose that draw.
  for (int group : {kShape, kEars})
    for (int i = 0; i < GroupSize(group); ++i) GroupSlider(group, i)->SetThumbPosition(RandomSplitFraction(50));
  SliderOf(kAgeLooksFeature)->SetThumbPosition(RandomFraction(40));
  PostToScreen(CREATOR_SLIDERS_CHANGED);
}

void CreatePlayerHead::AdjustFirstEdit(unsigned char* block) {
  // Byte n of the block belongs to feature 1015 + n: 1022 goes to byte 7 and 1015 to byte 0.
  block[kAgeLooksFeature - 1015] = static_cast<unsigned char>(JitterPercent(SetupGolferResult::agePercent));
  block[kAgeFeature - 1015] = static_cast<unsigned char>(PickAgeBracketValue(SetupGolferResult::ageYears));
}
