/*
 * Runs a set of face sliders spread over tabbed pages, some of them split into two sub-pages.
 * Tables tie page ids to slider groups, and groups to their features. A page button's id arrives
 * in Process as the state code, which picks the page's table row, hides the old sliders and shows
 * the row's group cut to the golfer's sex. Randomize sets the sliders by rule and passes two
 * features straight to the golfer's body. AdjustFirstEdit instead writes starting percentages into
 * the block from the setup's build and age.
 */
#include "creator/CreatePlayerFace.h"

#include <algorithm>
#include <array>

#include "Engine/Appearance.h"
#include "controls/ButtonShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "creator/SetupGolferShell.h"
#include "model/players/Player.h"

// The sliders one sub-page shows: the first man or woman of the group, then for a woman the
// removed ones taken off the screen.
struct FaceSubPage {
  // Stands for the whole group: ShowSubPage takes the smaller of this and the group's size, so it
  // must stay above the largest group, now 13.
  static constexpr int kAll = 99;
  int group = -1;
  int man = kAll;
  int woman = kAll;
  // Non-zero ids must come first, because ShowSubPage counts them and passes on that many from the
  // front.
  std::array<int, 2> womanRemoved{};  // 0: none
};

namespace {

constexpr int kAll = FaceSubPage::kAll;

using CreatorSliders::SliderGroup;

// kPages and kRandomRules refer to these rows by index, so inserting or reordering one means
// renumbering both.
constexpr std::array<SliderGroup, 11> kGroups{{
    {1033, 4, 0, 32300, 20610},     // 0: page 31867
    {1037, 8, 25, 32311, 20621},    // 1: page 31863
    {1045, 12, 50, 32320, 20630},   // 2: page 31864
    {1066, 12, 75, 32360, 20670},   // 3: page 31865
    {1078, 8, 100, 32380, 20690},   // 4: page 31868
    {1057, 9, 125, 32340, 20650},   // 5: page 31866
    {1086, 11, 150, 32390, 20700},  // 6: page 31869
    {1105, 6, 175, 32420, 20720},   // 7: page 31864, second
    {1111, 13, 200, 32430, 20729},  // 8: page 31866, second
    {1124, 6, 225, 32450, 20742},   // 9: page 31868, second
    {1130, 5, 250, 32465, 20750},   // 10: page 31869, second
}};

// A negative group in the second sub-page marks a page without one.
struct FacePage {
  int id;
  POINT at;
  int help;
  FaceSubPage own;
  FaceSubPage second;
};
const FacePage kPages[] = {
    {31863, {9, 141}, 20557, {1}, {}},
    {31864, {9, 184}, 20558, {2, 11, kAll}, {7, 2, kAll}},
    {31865, {9, 227}, 20559, {3}, {}},
    {31866, {9, 270}, 20659, {5, kAll, kAll, {1059}}, {8, 8, kAll, {1117, 1118}}},
    {31867, {9, 313}, 20554, {0, kAll, 3}, {}},
    {31868, {9, 356}, 20543, {4, 7, kAll, {1084}}, {9, kAll, kAll, {1126, 1127}}},
    {31869, {9, 399}, 20556, {6}, {10, kAll, kAll, {1132, 1133}}},
};
// These are the same features that kPages removes for a woman; check one list when changing the
// other.
constexpr int kSharesRow[] = {1084, 1059, 1117, 1118, 1126, 1127, 1132, 1133};

const FacePage* PageOf(int id) {
  for (const FacePage& page : kPages)
    if (page.id == id) return &page;
  return nullptr;
}

// With split set the group draws from RandomSplitFraction, otherwise from RandomFraction, with the
// limit passed to either.
struct RandomRule {
  int group;
  bool split;
  int limit;
};
// In the order the block lists the groups.
constexpr RandomRule kRandomRules[] = {{0, true, 50}, {1, false, 10}, {2, true, 50},  {3, true, 10},
                                       {4, true, 50}, {5, true, 50},  {6, false, 50}, {7, true, 10},
                                       {8, true, 10}, {9, false, 10}, {10, false, 10}};

}  // namespace

CreatePlayerFace::CreatePlayerFace(CAnimatedDisplayShell* owner, const RECT& rect)
    : SliderTabShell(owner, rect, kGroups) {
  mCurrentPage = kFirstPage;
}

bool CreatePlayerFace::SharesNextRow(int feature) const {
  return std::find(std::begin(kSharesRow), std::end(kSharesRow), feature) != std::end(kSharesRow);
}

// The sliders must exist before SendFeatures, which reads two of their positions.
void CreatePlayerFace::Start() {
  CharacterViewTabShell::Start();
  BuildPanel();
  for (const FacePage& page : kPages)
    NewPageButton(page.id, CPoint(page.at), page.id == kFirstPage, page.help, &mSelected);
  BuildSliders();
  BuildSubPageButtons();
  SetRandomizeHelp(20843);
  SendFeatures();
}

// The base runs after the page change, whichever code came in.
bool CreatePlayerFace::Process() {
  const int code = mState;
  if (code >= kFirstPage && code <= kLastPage)
    ShowMainPage(code);
  else if (code == kSubPageOwn)
    ReselectPage();
  else if (code == kSubPageSecond)
    ShowPage();
  return SliderTabShell::Process();
}

// An unknown id leaves the page as it was. On a split page the first sub-page's button is selected
// again, since the second may have been left selected.
void CreatePlayerFace::ShowMainPage(int id) {
  const FacePage* page = PageOf(id);
  if (!page) return;
  if (page->second.group < 0) {
    mCurrentPage = id;
    ShowSubPageButtons(false);
    HideAllSliders();
    ShowSubPage(page->own);
    return;
  }
  if (mOwnSub) mOwnSub->SetButtonState(BUTTONSTATE_SELECTED);
  HideAllSliders();
  ShowSubPageButtons(true);
  mCurrentPage = id;
  ShowSubPage(page->own);
}

// Leaves mCurrentPage alone, so the second sub-page is not remembered.
void CreatePlayerFace::ShowPage() {
  const FacePage* page = PageOf(mCurrentPage);
  if (!page || page->second.group < 0) return;
  HideAllSliders();
  ShowSubPage(page->second);
}

// For example, the second sub-page of 31866 uses group 8 with 13 sliders: a man gets the first 8,
// a woman all 13 less 1117 and 1118.
void CreatePlayerFace::ShowSubPage(const FaceSubPage& sub) {
  if (IsMale()) {
    ShowGroup(sub.group, std::min(sub.man, GroupSize(sub.group)));
    return;
  }
  const auto count = static_cast<std::size_t>(
      std::count_if(sub.womanRemoved.begin(), sub.womanRemoved.end(), [](int f) { return f != 0; }));
  const std::span<const int> removed(sub.womanRemoved.data(), count);
  ShowGroup(sub.group, std::min(sub.woman, GroupSize(sub.group)), removed);
}

void CreatePlayerFace::ReselectPage() { PostCommand(mCurrentPage); }

bool CreatePlayerFace::Show() {
  const bool shown = CharacterViewTabShell::Show();
  PostCommand(mCurrentPage);
  ViewHeadClose();
  return shown;
}

void CreatePlayerFace::SendFeatures() {
  CPlayer* golfer = command.GetPlayer();
  Golfer* body = golfer ? golfer->GetBody() : nullptr;
  for (int feature : {1038, 1039}) UpdateCRaPStates(body, feature, 0, SliderOf(feature)->GetPosition(), true);
}

// The group rules come first and the single features after them, because the later settings
// overwrite the group's draw.
void CreatePlayerFace::Randomize() {
  for (const RandomRule& rule : kRandomRules)
    for (int i = 0; i < GroupSize(rule.group); ++i)
      GroupSlider(rule.group, i)
          ->SetThumbPosition(rule.split ? RandomSplitFraction(rule.limit) : RandomFraction(rule.limit));
  SliderOf(1039)->SetThumbPosition(RandomSplitFraction(30));
  SliderOf(1038)->SetThumbPosition(RandomSplitFraction(30));
  for (int feature : {1050, 1051, 1060, 1089}) SliderOf(feature)->SetThumbPosition(0.0f);
  SliderOf(1080)->SetThumbPosition(RandomFraction(35));
  SliderOf(1085)->SetThumbPosition(RandomFraction(20));
  // Must follow the last change to 1038 and 1039, as it sends their current slider positions.
  SendFeatures();
  PostToScreen(CREATOR_SLIDERS_CHANGED);
}

void CreatePlayerFace::AdjustFirstEdit(unsigned char* block) {
  const int build = SetupGolferResult::buildPercent;
  const int age = SetupGolferResult::agePercent;
  const int years = SetupGolferResult::ageYears;
  auto set = [block](int byte, int value) { block[byte] = static_cast<unsigned char>(value); };
  auto jitterBetween = [age] { return std::clamp(JitterPercent(age), 20, 80); };
  set(0, JitterPercent(build));
  set(3, JitterPercent(build));
  set(25, JitterPercent(age));
  set(27, JitterPercent(10));
  set(26, JitterPercent(age));
  // Applies only to ages 13 to 17; otherwise the byte keeps what the block already held.
  if (years > 12 && years < 18) set(28, 100 - JitterPercent(age));
  set(29, (100 - JitterPercent(age)) / 2);
  set(30, JitterPercent(age));
  set(56, JitterPercent(age));
  set(59, JitterPercent(age));
  // These stay between 20 and 80 however extreme the age: a jittered 5 is stored as 20, a 93 as
  // 80.
  for (int byte : {75, 76, 79}) set(byte, jitterBetween());
  set(102, JitterPercent(age));
  set(105, jitterBetween());
}
