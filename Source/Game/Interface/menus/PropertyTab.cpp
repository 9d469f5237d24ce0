#include "menus/PropertyTab.h"

#include "shell/DialogScreen.h"

PropertyTab::PropertyTab(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect)
    : TabShell(owner, rect), mMachineSettings(machineSettings), mOptionOwner(owner), mAtDefaults(false) {}
