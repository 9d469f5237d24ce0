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

bool CareerCommand::EventAbort() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->careerEvent) return false;
  Engine::KernelState::EventRecord& known = state->careerEvents[state->careerEvent->name];
  known.aborted = true;
  known.savedMidRound = false;
  state->careerEvent->aborted = true;
  state->careerEvent->savedMidRound = false;
  return true;
}

bool CareerCommand::IsAborted() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->careerEvent && state->careerEvent->aborted;
}
