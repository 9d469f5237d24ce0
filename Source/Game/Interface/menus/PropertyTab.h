#pragma once
// A page of the options screen: it changes the machine's settings records in
// place, writes its controls into them at Apply, and can put the engine's
// suggested values back.
#include <span>

#include "Mfc/CRect.h"
#include "scene/frames/ButtonInfo.h"
#include "shell/TabShell.h"

class AnimatedText;
class CButtonShell;
class CDialogScreen;
class CheckBoxShell;
class ComboBoxShell;
class CMachineSettings;
class CScrollBarShell;

class PropertyTab : public TabShell {
 public:
  PropertyTab(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect);

  bool Show() override { return TabShell::Show(); }
  bool Hide() override { return TabShell::Hide(); }

  // Writes the page's controls into the settings records.
  virtual void Apply() {}
  // After the machine settings were applied; only the page on show.
  virtual void AfterApply() {}
  // Pages put their defaults first and call this last.
  virtual void RestoreDefaults() { mAtDefaults = true; }
  // Undoes what the page changed outside the machine settings.
  virtual void Revert() {}

  // The user changed a setting after the defaults were restored.
  void ClearDefaultsMark() { mAtDefaults = false; }
  bool IsAtDefaults() const { return mAtDefaults; }

 protected:
  // A design rectangle of the 800 x 600 menu space at the page's scale.
  // The options screen is the front end's menu screen, not the round's dialog.
  bool InFrontEnd() const;
  static CRect Scaled(int left, int top, int right, int bottom, float scale);
  // A 10-pt white label the page owns, in the screen's label layer.
  static AnimatedText* NewLabel(DWORD textId, const CRect& box, unsigned format);
  // A drop-down reporting `command` to this page, with its closed and open
  // rectangles and its pictures. The screen holds it hidden until the page
  // shows it, and ends and deletes it with its children.
  ComboBoxShell* NewCombo(int command, const CRect& closed, const CRect& open, WORD button, WORD buttonSelected,
                          WORD background, float scale);
  // A check box labelled with the text of its command, held as the drop-downs.
  CheckBoxShell* NewCheckBox(int command, const CRect& rect, ButtonState initial, CButtonShell** group, WORD normal,
                             WORD selected);
  // A horizontal slider reporting to this page, linked with its row siblings.
  CScrollBarShell* NewSlider(const CRect& track, CScrollBarShell** linked, int linkedCount, float scale);
  // The sliders become the screen's controls at the first showing.
  void ShowParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders);
  void HideParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders);
  // The labels leave the screen's animator; the page deletes them.
  void DropLabels(std::span<AnimatedText* const> labels);
  // The labels, and the sliders until they are the screen's controls.
  void DeleteParts(std::span<AnimatedText* const> labels, std::span<CScrollBarShell* const> sliders);

  CMachineSettings* mMachineSettings;
  CDialogScreen* mOptionOwner;
  bool mAtDefaults;
  bool mSlidersAdded;
};
