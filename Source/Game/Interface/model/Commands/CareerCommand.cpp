#include "model/Commands/CareerCommand.h"

#include "Engine/KernelState.h"

void CareerCommand::RemoveAll() {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->careerEvent.reset();
}

bool CareerCommand::LoadFromFile(const char* tourName) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && Engine::KernelState::LoadEvent(state->careerEvents, tourName, state->careerEvent);
}

bool CareerCommand::IsSavedMidRound() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->careerEvent && state->careerEvent->savedMidRound;
}
