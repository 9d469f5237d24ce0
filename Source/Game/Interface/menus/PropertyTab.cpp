#include "menus/PropertyTab.h"

#include "controls/ScrollBarShell.h"
#include "scene/AnimatedText.h"
#include "scene/TextInfo.h"
#include "shell/DialogScreen.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr int kLabelPoints = 10;
constexpr int kSliderSortOrder = 12;
constexpr WORD kSliderTrack = 2130;

}  // namespace

PropertyTab::PropertyTab(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect)
    : TabShell(owner, rect),
      mMachineSettings(machineSettings),
      mOptionOwner(owner),
      mAtDefaults(false),
      mSlidersAdded(false) {}

CRect PropertyTab::Scaled(int left, int top, int right, int bottom, float scale) {
  return CRect(static_cast<int>(left * scale), static_cast<int>(top * scale), static_cast<int>(right * scale),
               static_cast<int>(bottom * scale));
}

AnimatedText* PropertyTab::NewLabel(DWORD textId, const CRect& box, unsigned format) {
  auto* label = new AnimatedText(new TextInfo(textId, box, kLabelPoints, format, kWhite, kWhite, true));
  label->AutoDelete(false);
  label->SetSortOrder(CDialogScreen::kLabelSortOrder);
  return label;
}

CScrollBarShell* PropertyTab::NewSlider(const CRect& track, CScrollBarShell** linked, int linkedCount, float scale) {
  auto* slider = new CScrollBarShell(mOwner, this, &track, SCROLLSTYLE_SLIDER, kSliderTrack, linked, linkedCount, scale);
  slider->SetSortOrder(kSliderSortOrder);
  return slider;
}

void PropertyTab::ShowParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders) {
  for (AnimatedText* label : labels) ShowAnimation(label);
  for (CScrollBarShell* slider : sliders) {
    if (mSlidersAdded)
      ShowControl(slider);
    else
      AddControl(slider);
  }
  mSlidersAdded = true;
}

void PropertyTab::HideParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders) {
  for (AnimatedText* label : labels) HideAnimation(label);
  for (CScrollBarShell* slider : sliders) HideControl(slider);
}

void PropertyTab::DropLabels(std::span<AnimatedText* const> labels) {
  for (AnimatedText* label : labels) mOwner->RemoveAnimation(label);
}

void PropertyTab::DeleteParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders) {
  for (AnimatedText* label : labels) delete label;
  if (mSlidersAdded) return;
  for (CScrollBarShell* slider : sliders) delete slider;
}
