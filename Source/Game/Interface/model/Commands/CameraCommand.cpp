#include "model/Commands/CameraCommand.h"

#include <cmath>

#include "Engine/KernelState.h"

int CCameraCommand::LetterBox(float amount, float seconds, TransitionStartType start) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !std::isfinite(amount) || !std::isfinite(seconds) || amount < 0.0f || seconds < 0.0f) return 0;
  state->letterBoxes[mCamera] = Engine::LetterBoxRecord{amount, seconds, start};
  return 1;
}
