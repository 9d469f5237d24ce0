#include "model/Commands/ScriptCommand.h"

#include "Engine/KernelState.h"

bool ScriptCommand::LoadFromFile(const char* name, const char*) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !name || !*name) return false;
  state->scriptsLoaded.emplace_back(name);
  return true;
}
