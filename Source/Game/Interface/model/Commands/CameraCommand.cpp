#include "model/Commands/CameraCommand.h"

#include <cmath>

#include "Engine/KernelState.h"
#include "scene/Camera.h"

bool CCameraCommand::Select(int camera) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindCamera(camera)) return false;
  mCamera = camera;
  state->cameraManager.SetSelected(camera);
  return true;
}

Camera* CCameraCommand::GetCamera() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = state ? state->FindCamera(mCamera) : nullptr;
  if (camera) camera->UpdateTransition();
  return camera;
}

bool CCameraCommand::IsTransition() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = state ? state->FindCamera(mCamera) : nullptr;
  return camera && camera->UpdateTransition();
}

int CCameraCommand::ExecuteTransitions(CameraTransition* records, int count) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = state ? state->FindCamera(mCamera) : nullptr;
  return camera && camera->StartTransitions(records, count) ? 1 : 0;
}

int CCameraCommand::LetterBox(float amount, float seconds, TransitionStartType start) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !std::isfinite(amount) || !std::isfinite(seconds) || amount < 0.0f || seconds < 0.0f) return 0;
  state->SetLetterBox(mCamera, amount, seconds, start);
  return 1;
}
