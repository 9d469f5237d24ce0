#include "menus/OptionPages.h"

#include "model/MachineSettings.h"

CourseOptions::CourseOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float)
    : PropertyTab(owner, machineSettings, rect) {}

// A page left at its defaults tells the engine nothing changed.
void CourseOptions::Apply() { mMachineSettings->CourseOptionChanges(!mAtDefaults); }

GameOptions::GameOptions(CDialogScreen* owner, CMachineSettings* machineSettings, const RECT& rect, float)
    : PropertyTab(owner, machineSettings, rect) {}

void GameOptions::Apply() { mMachineSettings->GeneralOptionChanges(!mAtDefaults); }
