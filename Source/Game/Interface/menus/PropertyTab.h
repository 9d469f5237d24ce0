#pragma once
// A page of the options screen: it changes the machine's settings records in
// place, writes its controls into them at Apply, and can put the engine's
// suggested values back.
#include "shell/TabShell.h"

class CDialogScreen;
class CMachineSettings;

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
  CMachineSettings* mMachineSettings;
  CDialogScreen* mOptionOwner;
  bool mAtDefaults;
};
