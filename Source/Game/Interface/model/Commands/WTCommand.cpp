#include "model/Commands/WTCommand.h"

#include "Engine/KernelState.h"

void WTCommand::RemoveAll() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->worldTourEvent.reset();
}

bool WTCommand::LoadFromFile(const char* tourName) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && Engine::KernelState::LoadEvent(state->worldTourEvents, tourName, state->worldTourEvent);
}

bool WTCommand::IsSavedMidRound() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->worldTourEvent && state->worldTourEvent->savedMidRound;
}
