/*
 * Builds creator pages of sliders from a table of groups, each a run of consecutive features,
 * labels, help texts and block bytes. BuildSliders stores all sliders in one flat list and notes
 * where each group starts, so it must run before sliders are looked up, shown or serialized.
 * Showing and hiding then pick the visible ones by group. SerializeBlock carries values between
 * the sliders, the golfer's current look and a block of bytes, where a byte of 0 to 100 stands for
 * a position of 0 to 1.
 */
#include "creator/SliderTabShell.h"

#include <algorithm>
#include <cmath>

#include "Engine/Appearance.h"
#include "Image/Image.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/ScrollBarShell.h"
#include "controls/StateSlider.h"
#include "creator/PageElements.h"
#include "model/players/Player.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr int kPanelPicture = 2816;
constexpr int kPanelSortOrder = 10;
constexpr RECT kFirstRow{284, 193, 452, 203};
constexpr int kRowStep = 27;
// Stepped sliders leave room for their arrows.
constexpr int kSteppedInset = 15;
constexpr float kSliderScale = 0.7f;
constexpr SIZE kButtonSize{124, 26};
constexpr WORD kButtonNormal = 2834;
constexpr WORD kButtonHighlight = 2833;
constexpr POINT kOwnSubAt{155, 140};
constexpr POINT kSecondSubAt{295, 140};

}  // namespace

// Moves the value by the draw less 10 and holds the result to the range. A draw of 0 turns 5 into
// -5, which becomes 0.
int JitterPercent(int percent) { return std::clamp(percent + random(21) - 10, 0, 100); }

float RandomFraction(int limit) { return static_cast<float>(random(limit)) / 100.0f; }

// Chooses a side of the split first and a value within it second, so the narrower side comes up as
// often as the wider one. With a split of 30, an upper draw of 10 gives 0.40.
float RandomSplitFraction(int split) {
  const int upper = random(2);
  int value = random(split);
  if (upper != 0) value = split + random(100 - split);
  return static_cast<float>(value) / 100.0f;
}

namespace CreatorSliders {

std::uint8_t ByteOfPosition(float position) {
  // Clamping lets a NaN through, and casting one to an integer is undefined. Infinity ends here as
  // well, as 0 and not 100.
  if (!std::isfinite(position)) return 0;
  // In double, so that the float nearest 0.345 gives 34 as the stored value says.
  const double scaled = static_cast<double>(position) * 100.0 + 0.5;
  return static_cast<std::uint8_t>(std::clamp(std::trunc(scaled), 0.0, 100.0));
}

float PositionOfByte(std::uint8_t byte) { return static_cast<float>(std::min<int>(byte, 100)) / 100.0f; }

// Cuts where ByteOfPosition rounds: 0.456 gives 45 here and 46 there, so the two are not
// interchangeable.
std::uint8_t ByteOfBodyValue(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::trunc(static_cast<double>(value) * 100.0), 0.0, 100.0));
}

}  // namespace CreatorSliders

using CreatorSliders::SliderGroup;

SliderTabShell::SliderTabShell(CAnimatedDisplayShell* owner, const RECT& rect, std::span<const SliderGroup> groups)
    : CharacterViewTabShell(owner, rect), mGroups(groups) {}

bool SliderTabShell::Process() {
  switch (mState) {
    case SCROLLBAR_THUMBGRAB:
    case SCROLLBAR_THUMBRELEASE:
      // Thumb grabs and releases go on to the parent, and the base class still processes the same
      // state afterwards.
      if (mParent) mParent->ExecuteCommand(mState);
      break;
    default: break;
  }
  return CharacterViewTabShell::Process();
}

// Counts as male while there is no golfer.
bool SliderTabShell::IsMale() {
  const CPlayer* golfer = command.GetPlayer();
  return golfer == nullptr || golfer->IsMale();
}

void SliderTabShell::PostToScreen(int code) {
  if (mParent) mParent->PostCommand(code);
}

void SliderTabShell::BuildPanel() {
  AddAnimationElement(CreatorPage::NewPicture(kPanelPicture, 476, 140, kPanelSortOrder));
}

CRadioButtonShell* SliderTabShell::NewPageButton(int id, CPoint at, bool selected, int help, CButtonShell** group) {
  const CRect size(0, 0, kButtonSize.cx, kButtonSize.cy);
  auto* label = CreatorPage::NewTextInfo(static_cast<DWORD>(id), size, 10, kCentredLine);
  auto* info = new ButtonInfo(GetBmpInstance(), id, at, size, kButtonNormal, kButtonHighlight, 0,
                              selected ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  auto* button = new CRadioButtonShell(mOwner, info, group, label, 1.0f, 0);
  if (help != 0) button->SetHelpTextId(help);
  button->SetSortOrder(CreatorPage::kOverPanels);
  // The group must know its initially selected button, or the first click elsewhere would have
  // none to release.
  if (selected) *group = button;
  AddControlElement(button);
  return button;
}

void SliderTabShell::BuildSubPageButtons() {
  mOwnSub = NewPageButton(kSubPageOwn, CPoint(kOwnSubAt), true, 0, &mSelectedSub);
  mSecondSub = NewPageButton(kSubPageSecond, CPoint(kSecondSubAt), false, 0, &mSelectedSub);
}

void SliderTabShell::ShowSubPageButtons(bool shown) {
  for (CRadioButtonShell* button : {mOwnSub, mSecondSub}) {
    // Pages that never built the sub-page buttons have null here.
    if (!button) continue;
    if (shown)
      AddControl(button);
    else
      HideControl(button);
  }
}

void SliderTabShell::BuildSliders() {
  const bool male = IsMale();
  for (const SliderGroup& group : mGroups) {
    // Holds the index of the group's first slider: groups of 3 and 4 sliders start at 0 and 3.
    mGroupStart.push_back(mSliders.size());
    CRect row(kFirstRow);
    for (int i = 0; i < group.count; ++i) {
      const int feature = group.firstFeature + i;
      const int states = GetNumCatStates(feature);
      CPlayerScrollBarShell* slider = nullptr;
      // A feature without states gets a continuous slider. One with states gets a stepped slider,
      // narrowed from 284..452 to 299..437.
      if (states < 1) {
        slider = new CPlayerScrollBarShell(mOwner, this, &row, group.firstLabel + i, nullptr, 0, kSliderScale);
      } else {
        const CRect narrowed(row.left + kSteppedInset, row.top, row.right - kSteppedInset, row.bottom);
        slider = new StateSlider(mOwner, this, &narrowed, group.firstLabel + i, static_cast<UINT>(states), nullptr, 0,
                                 kSliderScale);
      }
      slider->SetHelpTextId(group.firstHelp + i);
      slider->SetSortOrder(CreatorPage::kOverPanels);
      AddControlElement(slider);
      mSliders.push_back(slider);
      // The first position puts the slider on the screen as its child.
      slider->SetPosition(0.5f);
      // Every slider starts hidden, until ShowGroup brings up its group.
      HideControl(slider);
      // For a woman, a feature that shares its row leaves the rectangle in place, so the next
      // slider lands on the same spot. Otherwise rows go down by 27, from 193 to 220 and 247.
      if (male || !SharesNextRow(feature)) row.OffsetRect(0, kRowStep);
      slider->SetSlow(IsSlowSlider(feature, 0));
      slider->SetOwnerValue(feature);
    }
  }
}

void SliderTabShell::SetRandomizeHelp(int help) {
  if (CHighlightBtnShell* button = GetRandomizeButton()) button->SetHelpTextId(help);
}

// Does no range check: the sliders must be built and the index must lie within the group.
CPlayerScrollBarShell* SliderTabShell::GroupSlider(int group, int index) const {
  return mSliders[mGroupStart[static_cast<std::size_t>(group)] + static_cast<std::size_t>(index)];
}

CPlayerScrollBarShell* SliderTabShell::SliderOf(int feature) const {
  // Bounded by the built groups too, so before BuildSliders the answer is null, as it is for a
  // feature of no group.
  for (std::size_t g = 0; g < mGroups.size() && g < mGroupStart.size(); ++g) {
    const SliderGroup& group = mGroups[g];
    if (feature >= group.firstFeature && feature < group.firstFeature + group.count)
      return mSliders[mGroupStart[g] + static_cast<std::size_t>(feature - group.firstFeature)];
  }
  return nullptr;
}

void SliderTabShell::ShowGroup(int group, int shown, std::span<const int> removed) {
  for (int i = 0; i < GroupSize(group); ++i) {
    if (i < shown)
      AddControl(GroupSlider(group, i));
    else
      HideControl(GroupSlider(group, i));
  }
  // Has to follow the loop, which would otherwise add these sliders back.
  for (int feature : removed)
    if (CPlayerScrollBarShell* slider = SliderOf(feature)) RemoveControl(slider);
}

void SliderTabShell::HideGroup(int group) {
  for (int i = 0; i < GroupSize(group); ++i) HideControl(GroupSlider(group, i));
}

void SliderTabShell::HideAllSliders() {
  for (CPlayerScrollBarShell* slider : mSliders) HideControl(slider);
}

// Checks only the bytes that belong to this page's groups; the rest of the block is not looked at.
bool SliderTabShell::HoldsValidBlock(const unsigned char* block) const {
  for (const auto& group : mGroups)
    for (int i = 0; i < group.count; ++i)
      if (block[group.firstByte + i] > CreatorSliders::kHighestByte) return false;
  return true;
}

void SliderTabShell::SerializeBlock(int mode, unsigned char* block) {
  if (mGroupStart.size() != mGroups.size()) return;  // not built
  auto forEach = [&](auto&& visit) {
    for (std::size_t g = 0; g < mGroups.size(); ++g)
      for (int i = 0; i < mGroups[g].count; ++i)
        visit(mGroups[g].firstFeature + i, block[mGroups[g].firstByte + i], GroupSlider(static_cast<int>(g), i));
  };
  // Mode 1 saves: positions go into the block and the sliders stay as they are. The other modes
  // end by setting the thumbs from the block.
  if (mode == 1) {
    forEach([](int, unsigned char& byte, CPlayerScrollBarShell* slider) {
      byte = CreatorSliders::ByteOfPosition(slider->GetPosition());
    });
    return;
  }
  // These two modes first overwrite the block with the golfer's present look, so the bytes passed
  // in for these features are lost.
  if (mode == 2 || mode == kKeepLook) {
    forEach([](int feature, unsigned char& byte, CPlayerScrollBarShell*) {
      byte = CreatorSliders::ByteOfBodyValue(ReverseLookupCRaPStates(feature, 0));
    });
    // Comes before the thumbs are set, so that they show the adjusted bytes. With kKeepLook the
    // look is taken over unadjusted.
    if (mode == 2) AdjustFirstEdit(block);
  }
  forEach([](int, unsigned char& byte, CPlayerScrollBarShell* slider) {
    // A byte above 100 puts the thumb at the end, since PositionOfByte caps it at 1.
    slider->SetThumbPosition(CreatorSliders::PositionOfByte(byte));
  });
}
