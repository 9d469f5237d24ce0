/*
 * Makes and manages the labels, drop-downs, check boxes and sliders that the option pages are
 * built from. Labels belong to the page throughout, while drop-downs and check boxes are handed to
 * the screen as soon as they are made. Sliders change hands at the first ShowParts, which
 * mSlidersAdded records. A page passes the same label and slider sets to ShowParts, HideParts and
 * DeleteParts, and takes its labels off the screen with DropLabels before deleting them.
 */
#include "menus/PropertyTab.h"

#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "menus/OptionShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/DialogScreen.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kLabelPoints = 10;
constexpr int kSliderSortOrder = 12;
constexpr WORD kSliderTrack = 2130;
constexpr unsigned kCheckBoxFormat = kLeftLine;

TextInfo* NewLabelText(DWORD textId, const CRect& box, unsigned format) {
  auto* text = new TextInfo(textId, box, kLabelPoints, format, kWhite, kWhite, true);
  text->SetFont(kLabelPoints, HUD_FONT_FACE, false, true, -1);
  return text;
}

}  // namespace

PropertyTab::PropertyTab(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect)
    : TabShell(owner, rect),
      mMachineSettings(machineSettings),
      mOptionOwner(owner),
      mAtDefaults(false),
      mSlidersAdded(false) {}

// An owner that is not an OptionShell counts as not being the front end.
bool PropertyTab::InFrontEnd() const {
  const auto* screen = dynamic_cast<const OptionShell*>(mOptionOwner);
  return screen && screen->IsFrontEndVariant();
}

// Each edge is scaled and cut to a whole number by itself: at scale 0.5 a left of 419 gives 209
// and a right of 539 gives 269.
CRect PropertyTab::Scaled(int left, int top, int right, int bottom, float scale) {
  return CRect(static_cast<int>(left * scale), static_cast<int>(top * scale), static_cast<int>(right * scale),
               static_cast<int>(bottom * scale));
}

AnimatedText* PropertyTab::NewLabel(DWORD textId, const CRect& box, unsigned format) {
  auto* label = new AnimatedText(NewLabelText(textId, box, format));
  // DeleteParts deletes the labels, so automatic deletion must be off.
  label->AutoDelete(false);
  label->SetSortOrder(CDialogScreen::kLabelSortOrder);
  return label;
}

ComboBoxShell* PropertyTab::NewCombo(int command, const CRect& closed, const CRect& open, WORD button,
                                     WORD buttonSelected, WORD background, float scale) {
  auto* info = new ComboBoxInfo("", closed, open, kLabelPoints, 0, kWhite, kSelectedRed);
  info->SetTextColorOn(kWhite, kSelectedRed);
  auto* combo = new ComboBoxShell(mOwner, info, command, button, buttonSelected, background, nullptr, scale);
  combo->SetSortOrder(kSliderSortOrder);
  HoldControl(combo);
  return combo;
}

// The command number is also the text id of the label, which shares the box's rectangle.
CheckBoxShell* PropertyTab::NewCheckBox(int command, const CRect& rect, ButtonState initial, CButtonShell** group,
                                        WORD normal, WORD selected) {
  auto* box =
      new CheckBoxShell(mOwner, command, &rect, initial, group,
                        NewLabelText(static_cast<DWORD>(command), rect, kCheckBoxFormat), normal, selected, 1.0f);
  HoldControl(box);
  return box;
}

// The slider is not given to the screen here; until ShowParts adds it, the page must delete it.
CScrollBarShell* PropertyTab::NewSlider(const CRect& track, CScrollBarShell** linked, int linkedCount, float scale) {
  auto* slider =
      new CScrollBarShell(mOwner, this, &track, SCROLLSTYLE_SLIDER, kSliderTrack, linked, linkedCount, scale);
  slider->SetSortOrder(kSliderSortOrder);
  return slider;
}

// One flag stands for all the sliders, so the first call must pass the full set. A slider passed
// only later would be shown without ever having been added.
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

// Hides the parts without removing them, so that ShowParts can bring them back.
void PropertyTab::HideParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders) {
  for (AnimatedText* label : labels) HideAnimation(label);
  for (CScrollBarShell* slider : sliders) HideControl(slider);
}

void PropertyTab::DropLabels(std::span<AnimatedText* const> labels) {
  for (AnimatedText* label : labels) mOwner->RemoveAnimation(label);
}

void PropertyTab::DeleteParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders) {
  for (AnimatedText* label : labels) delete label;
  // After the first showing the sliders are the screen's controls, and deleting them here would
  // free them twice.
  if (mSlidersAdded) return;
  for (CScrollBarShell* slider : sliders) delete slider;
}
