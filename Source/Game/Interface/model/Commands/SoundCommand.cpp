#include "model/Commands/SoundCommand.h"

#include "Engine/KernelState.h"

bool CSoundCommand::Play(InterfaceSounds sound) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->soundOn || sound <= INTERFACESOUND_NONE) return false;
  state->interfaceSoundsPlayed.push_back(sound);
  return true;
}

bool CSoundCommand::Play(const char* path, bool, float) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->soundOn || !path || !*path) return false;
  state->soundFilesPlayed.emplace_back(path);
  return true;
}

void CSoundCommand::TurnOff() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->soundOn = false;
}

void CSoundCommand::TurnOn() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->soundOn = true;
}

bool CSoundCommand::IsOn() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->soundOn;
}
