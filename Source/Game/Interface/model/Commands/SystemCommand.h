#pragma once
// The kernel's settings and machine-wide operations.
#include "model/Commands/GolfCommand.h"

class CGameSettings;
class CMachineSettings;
class CRenderSettings;

class CSystemCommand : public CGolfCommand {
 public:
  using CGolfCommand::CGolfCommand;

  // The one live settings of the game being set up or played, read and
  // written in place.
  CGameSettings* GetGameSettings();
  CRenderSettings* GetRenderSettings();
  CMachineSettings* GetMachineSettings();
};
