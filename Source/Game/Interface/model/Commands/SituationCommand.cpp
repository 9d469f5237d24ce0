/*
 * Adds kinds to, or removes them from, one set shared by the whole kernel, whichever situation is
 * selected.
 */
#include "model/Commands/SituationCommand.h"

#include "Engine/KernelState.h"

void SituationCommand::DisableEvents(int kind) {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->disabledSituationEvents.insert(kind);
}

void SituationCommand::EnableEvents(int kind) {
  if (Engine::KernelState* state = Engine::StateOf(mKernel)) state->disabledSituationEvents.erase(kind);
}
