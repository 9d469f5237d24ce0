/*
 * Shapes the body with two groups of sliders, of which one is on view at a time. The page buttons
 * and Show both work by command: Process receives the page's command and swaps the groups, and
 * mCurrentPage remembers the choice. Which sliders appear depends on the golfer's sex.
 */
#include "creator/CreatePlayerBody.h"

#include <algorithm>
#include <array>

#include "controls/PlayerScrollBarShell.h"
#include "creator/SetupGolferShell.h"

namespace {

using CreatorSliders::SliderGroup;

constexpr std::array<SliderGroup, 2> kGroups{{
    {1000, 10, 0, 32251, 20560},
    {1010, 5, 25, 32261, 20570},
}};
// A man's pages stop before the features only a woman has.
constexpr int kManBuildSliders = 7;
constexpr int kManLimbSliders = 4;
// Features a woman does not shape.
constexpr int kNotForWomen[] = {1000, 1005};

}  // namespace

CreatePlayerBody::CreatePlayerBody(CAnimatedDisplayShell* owner, const RECT& rect)
    : SliderTabShell(owner, rect, kGroups) {}

bool CreatePlayerBody::SharesNextRow(int feature) const {
  return feature == kNotForWomen[0] || feature == kNotForWomen[1];
}

void CreatePlayerBody::Start() {
  CharacterViewTabShell::Start();
  BuildPanel();
  NewPageButton(kBuildPage, CPoint(9, 141), true, 20560, &mSelected);
  mCurrentPage = kBuildPage;
  NewPageButton(kLimbsPage, CPoint(9, 184), false, 20852, &mSelected);
  BuildSliders();
  SetRandomizeHelp(20844);
}

bool CreatePlayerBody::Process() {
  switch (mState) {
    case kBuildPage: ShowBuildPage(); break;
    case kLimbsPage: ShowLimbsPage(); break;
    default: break;
  }
  return SliderTabShell::Process();
}

void CreatePlayerBody::ShowBuildPage() {
  // Both groups go first, so no slider of the other page or of an earlier layout stays behind.
  HideGroup(kLimbs);
  HideGroup(kBuild);
  if (IsMale())
    ShowGroup(kBuild, kManBuildSliders);
  else
    ShowGroup(kBuild, GroupSize(kBuild), kNotForWomen);
  mCurrentPage = kBuildPage;
}

void CreatePlayerBody::ShowLimbsPage() {
  HideGroup(kLimbs);
  HideGroup(kBuild);
  ShowGroup(kLimbs, IsMale() ? kManLimbSliders : GroupSize(kLimbs));
  mCurrentPage = kLimbsPage;
}

bool CreatePlayerBody::Show() {
  const bool shown = CharacterViewTabShell::Show();
  // Only the command is posted; Process lays the sliders out when it arrives. Zero means no page
  // has been chosen yet.
  if (mCurrentPage != 0) PostCommand(mCurrentPage);
  PostCommand(CREATOR_VIEW_WHOLE_BODY);
  return shown;
}

void CreatePlayerBody::Randomize() {
  for (int group : {kBuild, kLimbs})
    for (int i = 0; i < GroupSize(group); ++i) GroupSlider(group, i)->SetThumbPosition(RandomSplitFraction(50));
  // Must follow the loop, which has already given this slider a draw with 50 and would overwrite
  // this one.
  SliderOf(1006)->SetThumbPosition(RandomSplitFraction(30));
  PostToScreen(CREATOR_SLIDERS_CHANGED);
}

void CreatePlayerBody::AdjustFirstEdit(unsigned char* block) {
  // Jitter can carry a value past either end; uncut, -3 would be stored as 253.
  auto percent = [](int value) { return static_cast<unsigned char>(std::clamp(value, 0, 100)); };
  block[4] = percent(SetupGolferResult::heightPercent);
  // Jitter is drawn afresh for each byte, so the features differ a little. Height, in byte 4, is
  // taken without jitter.
  for (int byte : {0, 1, 2, 3, 5, 6}) block[byte] = percent(JitterPercent(SetupGolferResult::buildPercent));
  for (int byte : {7, 8, 9}) block[byte] = percent(JitterPercent(SetupGolferResult::agePercent));
  for (int byte : {25, 26, 27, 28}) block[byte] = percent(JitterPercent(SetupGolferResult::buildPercent));
}
