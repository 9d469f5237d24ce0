#include "model/Commands/SystemCommand.h"

#include "Engine/KernelState.h"
#include "model/GolfKernel.h"

CGameSettings* CSystemCommand::GetGameSettings() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? &state->gameSettings : nullptr;
}

CRenderSettings* CSystemCommand::GetRenderSettings() { return mKernel ? mKernel->RenderSettings() : nullptr; }

CMachineSettings* CSystemCommand::GetMachineSettings() { return mKernel ? mKernel->MachineSettings() : nullptr; }
