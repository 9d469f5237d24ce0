#include "model/Commands/CameraCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "model/CameraTransition.h"
#include "model/Course.h"
#include "model/Hole.h"
#include "model/Player.h"
#include "model/ViewSettings.h"
#include "scene/Camera.h"

bool CCameraCommand::Select(int camera) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindCamera(camera)) return false;
  mCamera = camera;
  state->cameraManager.SetSelected(camera);
  return true;
}

Camera* CCameraCommand::GetCamera() {
  Camera* camera = Selected();
  if (camera) camera->UpdateTransition();
  return camera;
}

bool CCameraCommand::IsTransition() {
  Camera* camera = Selected();
  return camera && camera->UpdateTransition();
}

int CCameraCommand::ExecuteTransitions(CameraTransition* records, int count) {
  Camera* camera = Selected();
  return camera && camera->StartTransitions(records, count) ? 1 : 0;
}

int CCameraCommand::LetterBox(float amount, float seconds, TransitionStartType start) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !std::isfinite(amount) || !std::isfinite(seconds) || amount < 0.0f || seconds < 0.0f) return 0;
  state->SetLetterBox(mCamera, amount, seconds, start);
  return 1;
}

void CCameraCommand::SelectPlayer(int player) {
  if (Camera* camera = Selected()) camera->SetFollowingPlayer(player);
}

void CCameraCommand::SelectGame(int game) {
  if (Camera* camera = Selected()) camera->SetFollowingGame(game);
}

bool CCameraCommand::Create(AnimFrame*) {
  mCamera = 0;
  return Selected() != nullptr;
}

void CCameraCommand::Record(const char* call, int value, bool withValue) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  std::string text = call;
  if (withValue) text += " " + std::to_string(value);
  state->cameraCalls.push_back(std::move(text));
}

Camera* CCameraCommand::Selected() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? state->FindCamera(mCamera) : nullptr;
}

namespace {

// The kernel's numbered views of a golfer: how far behind the ball and above
// it the camera stands, and how far ahead along the aim it looks (inches).
struct KernelView {
  float behind;
  float above;
  float ahead;
};
constexpr KernelView kKernelViews[] = {
    {480.0f, 120.0f, 3600.0f},   // 0: wide, from behind the tee box
    {240.0f, 72.0f, 3600.0f},    // 1: behind the ball along the aim
    {120.0f, 60.0f, 1200.0f},    // 2: close behind the golfer
    {-360.0f, 96.0f, -1200.0f},  // 3: facing the golfer
    {0.0f, 1800.0f, 1.0f},       // 4: overhead
    {600.0f, 240.0f, 7200.0f},   // 5: high behind
    {360.0f, 48.0f, 2400.0f},    // 6: low behind
    {240.0f, 360.0f, 4800.0f},   // 7: raised
    {960.0f, 480.0f, 7200.0f},   // 8: far behind
    {60.0f, 66.0f, 600.0f},      // 9: over the shoulder
};
constexpr int kViewCount = static_cast<int>(sizeof(kKernelViews) / sizeof(kKernelViews[0]));

APosition Along(const APosition& from, float dx, float dy, float dz, float by) {
  return APosition(from.x + dx * by, from.y + dy * by, from.z + dz * by);
}

}  // namespace

CPlayer* CCameraCommand::Followed(Camera* camera) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return camera && state ? state->FindPlayer(camera->GetFollowingGame(), camera->GetFollowingPlayer()) : nullptr;
}

bool CCameraCommand::ViewOf(Camera* camera, int view, APosition& position, APosition& lookAt) {
  const CPlayer* player = Followed(camera);
  if (!player || view < 0 || view >= kViewCount) return false;
  const Position* ball = player->GetBallPosition();
  const float dx = std::sin(player->AimAngle());
  const float dz = std::cos(player->AimAngle());
  const KernelView& kernel = kKernelViews[view];
  position = Along(APosition(ball->x, ball->y + kernel.above, ball->z), dx, 0.0f, dz, -kernel.behind);
  lookAt = Along(*ball, dx, 0.0f, dz, kernel.ahead);
  return true;
}

bool CCameraCommand::MoveCamera(Camera* camera, const APosition& position, const APosition& lookAt, DWORD ms) {
  if (ms == 0) {
    camera->PlaceAt(position, lookAt);
    return true;
  }
  CameraTransition records[2];
  const BYTE time = static_cast<BYTE>(std::clamp<DWORD>((ms + CameraTransition::kTimeUnitMs - 1) / CameraTransition::kTimeUnitMs, 1, 255));
  records[0].code = CAMERA_TRANSITION_POSITION;
  records[0].element = 1;
  records[1].code = CAMERA_TRANSITION_TARGET;
  records[1].element = 2;
  for (CameraTransition& record : records) record.time = time;
  records[0].x = position.x, records[0].y = position.y, records[0].z = position.z;
  records[1].x = lookAt.x, records[1].y = lookAt.y, records[1].z = lookAt.z;
  return camera->StartTransitions(records, 2);
}

int CCameraCommand::DefaultView(int view) {
  Record("DefaultView", view, true);
  Camera* camera = Selected();
  APosition position;
  APosition lookAt;
  if (!ViewOf(camera, view, position, lookAt)) return 0;
  ViewSettings preset;
  if (ViewSettings::LoadPreset(view, preset)) {
    const APosition offset = preset.Position();
    lookAt = *Followed(camera)->GetBallPosition();
    position = APosition(lookAt.x + offset.x, lookAt.y + offset.y, lookAt.z + offset.z);
  }
  camera->PlaceAt(position, lookAt);
  return 1;
}

int CCameraCommand::MoveToView(int view, DWORD ms) {
  Record("MoveToView", view, true);
  Camera* camera = Selected();
  APosition position;
  APosition lookAt;
  if (!ViewOf(camera, view, position, lookAt)) return 0;
  return MoveCamera(camera, position, lookAt, ms) ? 1 : 0;
}

int CCameraCommand::ShotTarget(float share, int) {
  Record("ShotTarget", 0, false);
  // Where a full shot lands, and how high above its way the camera looks down.
  constexpr float kShotReach = 7200.0f;
  constexpr float kHeightShare = 0.5f;
  Camera* camera = Selected();
  APosition position;
  APosition lookAt;
  if (!ViewOf(camera, 1, position, lookAt) || !std::isfinite(share)) return 0;
  const CPlayer* player = Followed(camera);
  const Position* ball = player->GetBallPosition();
  const float dx = std::sin(player->AimAngle());
  const float dz = std::cos(player->AimAngle());
  const float way = std::clamp(share, 0.0f, 1.0f) * kShotReach;
  lookAt = Along(*ball, dx, 0.0f, dz, kShotReach);
  position = Along(APosition(ball->x, ball->y + kShotReach * kHeightShare, ball->z), dx, 0.0f, dz, way);
  camera->PlaceAt(position, lookAt);
  return 1;
}

int CCameraCommand::FlyOverHole(float pace) {
  Record("FlyOverHole", 0, false);
  // The camera passes high over the middle of the hole and ends above the pin.
  constexpr float kOverHole = 2400.0f;
  constexpr float kAbovePin = 600.0f;
  constexpr float kBeforePin = 1200.0f;
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = Selected();
  Engine::RoundGame* round = camera ? state->FindRound(camera->GetFollowingGame()) : nullptr;
  const CHole* hole = round ? round->GetHole() : nullptr;
  if (!hole || !std::isfinite(pace) || pace <= 0.0f) return 0;
  const APosition pin = hole->PinPosition();
  const APosition* from = camera->GetPosition();
  const float ms = std::min(static_cast<float>(kFlyOverMs) * pace, 255.0f * CameraTransition::kTimeUnitMs);
  const BYTE time = static_cast<BYTE>(std::max(1.0f, std::ceil(ms / CameraTransition::kTimeUnitMs)));
  CameraTransition records[3];
  records[0].code = CAMERA_TRANSITION_POSITION;
  records[0].x = (from->x + pin.x) / 2, records[0].y = std::max(from->y, pin.y) + kOverHole, records[0].z = (from->z + pin.z) / 2;
  const float dx = pin.x - from->x;
  const float dz = pin.z - from->z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float back = length > kBeforePin ? kBeforePin / length : 0.0f;
  records[1].code = CAMERA_TRANSITION_POSITION;
  records[1].x = pin.x - dx * back, records[1].y = pin.y + kAbovePin, records[1].z = pin.z - dz * back;
  records[2].code = CAMERA_TRANSITION_TARGET;
  records[2].x = pin.x, records[2].y = pin.y, records[2].z = pin.z;
  for (CameraTransition& record : records) record.time = time;
  return camera->StartTransitions(records, 3) ? 1 : 0;
}

void CCameraCommand::Shift(const APosition& by) {
  Camera* camera = Selected();
  if (!camera || !std::isfinite(by.x) || !std::isfinite(by.y) || !std::isfinite(by.z)) return;
  const APosition* at = camera->GetPosition();
  const APosition& look = camera->GetLookAt();
  camera->PlaceAt(APosition(at->x + by.x, at->y + by.y, at->z + by.z),
                  APosition(look.x + by.x, look.y + by.y, look.z + by.z));
}

void CCameraCommand::Ahead(float step) {
  if (Camera* camera = Selected()) {
    const APosition* d = camera->GetOrientation();
    Shift(APosition(d->x * step, d->y * step, d->z * step));
  }
}

void CCameraCommand::Aside(float step) {
  Camera* camera = Selected();
  if (!camera) return;
  // Right of the direction on the ground (y up, heading measured from +z towards +x).
  const APosition* d = camera->GetOrientation();
  const float length = std::sqrt(d->x * d->x + d->z * d->z);
  if (length <= 0.0f)
    Shift(APosition(step, 0.0f, 0.0f));
  else
    Shift(APosition(d->z / length * step, 0.0f, -d->x / length * step));
}

void CCameraCommand::MoveForward(float step, int) {
  Record("MoveForward", 0, false);
  Ahead(step);
}

void CCameraCommand::MoveBackward(float step, int) {
  Record("MoveBackward", 0, false);
  Ahead(-step);
}

void CCameraCommand::MoveLeft(float step, int) {
  Record("MoveLeft", 0, false);
  Aside(-step);
}

void CCameraCommand::MoveRight(float step, int) {
  Record("MoveRight", 0, false);
  Aside(step);
}

void CCameraCommand::MoveUp(float step, int) {
  Record("MoveUp", 0, false);
  Shift(APosition(0.0f, step, 0.0f));
}

void CCameraCommand::MoveDown(float step, int) {
  Record("MoveDown", 0, false);
  Shift(APosition(0.0f, -step, 0.0f));
}

bool CCameraCommand::PlaceOf(Camera* camera, ObjectType type, APosition& place) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CCourse* course = state ? state->courseManager.GetCourse(-1) : nullptr;
  if (!course || course->GetNumHoles() == 0) return false;
  const CPlayer* player = type == OBJECTTYPE_GOLFER ? Followed(camera) : nullptr;
  if (player) {
    place = *player->GetBallPosition();
    return true;
  }
  // Before any hole is set up the first one is on screen.
  const CourseData::HoleRecord* hole = course->GetHoleInfo(std::max(course->GetCurrentHole(), 1) - 1);
  if (!hole) return false;
  place = type == OBJECTTYPE_PIN ? hole->pins[0] : hole->tees[0];
  return true;
}

int CCameraCommand::Attach(ObjectType type, float, const APosition& offset, int, int, int) {
  Camera* camera = Selected();
  APosition place;
  if (!camera || !PlaceOf(camera, type, place)) return 0;
  const APosition position(place.x + offset.x, place.y + offset.y, place.z + offset.z);
  const APosition* direction = camera->GetOrientation();
  camera->PlaceAt(position, APosition(position.x + direction->x, position.y + direction->y, position.z + direction->z));
  return 1;
}

int CCameraCommand::Target(ObjectType type, float, int, int) {
  Camera* camera = Selected();
  APosition place;
  if (!camera || !PlaceOf(camera, type, place)) return 0;
  camera->PlaceAt(*camera->GetPosition(), place);
  return 1;
}

int CCameraCommand::RotateY(float angle, int, int) {
  Camera* camera = Selected();
  if (!camera || !std::isfinite(angle)) return 0;
  const APosition& at = *camera->GetPosition();
  const APosition& direction = *camera->GetOrientation();
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const APosition turned(direction.x * c + direction.z * s, direction.y, direction.z * c - direction.x * s);
  camera->PlaceAt(at, APosition(at.x + turned.x, at.y + turned.y, at.z + turned.z));
  return 1;
}

APosition CCameraCommand::GetPosition() {
  Camera* camera = Selected();
  return camera ? *camera->GetPosition() : APosition();
}
