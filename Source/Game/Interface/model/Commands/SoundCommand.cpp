#include "model/Commands/SoundCommand.h"

#include "Engine/KernelState.h"

bool CSoundCommand::Play(InterfaceSounds sound) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || sound <= INTERFACESOUND_NONE) return false;
  state->interfaceSoundsPlayed.push_back(sound);
  return true;
}

bool CSoundCommand::Play(const char* path, bool, float) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !path || !*path) return false;
  state->soundFilesPlayed.emplace_back(path);
  return true;
}
