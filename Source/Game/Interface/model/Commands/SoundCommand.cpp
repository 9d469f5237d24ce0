#include "model/Commands/SoundCommand.h"

#include "Engine/KernelState.h"

bool CSoundCommand::Play(InterfaceSounds sound) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->sound.on || sound <= INTERFACESOUND_NONE) return false;
  state->interfaceSoundsPlayed.push_back(sound);
  return true;
}

bool CSoundCommand::Play(const char* path, bool, float) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->sound.on || !path || !*path) return false;
  state->soundFilesPlayed.emplace_back(path);
  return true;
}

void CSoundCommand::FlushAllSounds() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) ++state->sound.flushes;
}

void CSoundCommand::TurnOff() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->sound.on = false;
}

bool CSoundCommand::IsOn() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->sound.on;
}

void CSoundCommand::TurnOn() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->sound.on = true;
}

void CSoundCommand::IncreaseLatency() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->sound.increasedLatency = true;
}

void CSoundCommand::SetDefaultLatency() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->sound.increasedLatency = false;
}

void CSoundCommand::StartMusic(int music) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || music <= 0) return;
  state->sound.music = music;
  state->sound.endGameMusic = false;
}

void CSoundCommand::StopMusic() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.music = 0;
  state->sound.endGameMusic = false;
}

void CSoundCommand::PlayEndGameMusic() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->sound.music = 0;
  state->sound.endGameMusic = true;
}
