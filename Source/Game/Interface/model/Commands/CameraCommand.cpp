#include "model/Commands/CameraCommand.h"

#include <cmath>

#include "Engine/KernelState.h"
#include "model/Player.h"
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

void CCameraCommand::SelectPlayer(int player) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (Camera* camera = state ? state->FindCamera(mCamera) : nullptr) camera->SetFollowingPlayer(player);
}

int CCameraCommand::DefaultView(int) {
  // Twenty feet behind the ball and six up, looking a hundred yards on along the aim.
  constexpr float kBehind = 240.0f;
  constexpr float kAbove = 72.0f;
  constexpr float kAhead = 3600.0f;
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = state ? state->FindCamera(mCamera) : nullptr;
  CPlayer* player = camera ? state->FindPlayer(camera->GetFollowingGame(), camera->GetFollowingPlayer()) : nullptr;
  if (!player) return 0;
  const Position* ball = player->GetBallPosition();
  const float dx = std::sin(player->AimAngle());
  const float dz = std::cos(player->AimAngle());
  camera->PlaceAt(APosition(ball->x - dx * kBehind, ball->y + kAbove, ball->z - dz * kBehind),
                  APosition(ball->x + dx * kAhead, ball->y, ball->z + dz * kAhead));
  return 1;
}
