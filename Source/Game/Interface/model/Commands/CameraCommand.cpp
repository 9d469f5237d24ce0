#include "model/Commands/CameraCommand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/math/BezierPath.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/views/CameraTransition.h"
#include "model/views/ViewSettings.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"

bool CCameraCommand::Select(int camera) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindCamera(camera)) return false;
  mCamera = camera;
  state->cameraManager.SetSelected(camera);
  return true;
}

void CCameraCommand::Remove() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->cameras.erase(mCamera);
  state->cameraManager.RemoveCamera(mCamera);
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

bool CCameraCommand::IsLetterBoxed() {
  const Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->LetterBoxAmount(mCamera) > 0.0f;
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

// The unit direction of a heading and elevation (radians).
APosition Direction(float heading, float elevation) {
  return APosition(std::cos(elevation) * std::sin(heading), std::sin(elevation),
                   std::cos(elevation) * std::cos(heading));
}

// The way from one point to another on the ground, of length 1; the fallback when they meet.
void GroundWay(const APosition& from, const APosition& to, float& dx, float& dz, float fallbackHeading) {
  dx = to.x - from.x;
  dz = to.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length > 1.0f && std::isfinite(length)) {
    dx /= length;
    dz /= length;
    return;
  }
  dx = std::sin(fallbackHeading);
  dz = std::cos(fallbackHeading);
}

// The followed golfer's aim as the axes of a numbered view: across (x, to
// the right of the aim), up (y) and along (z), from the heading's ground way.
struct AimAxes {
  float dx;
  float dz;
  explicit AimAxes(float heading) : dx(std::sin(heading)), dz(std::cos(heading)) {}
  APosition ToWorld(const APosition& v) const { return APosition(v.x * dz + v.z * dx, v.y, v.z * dz - v.x * dx); }
  APosition FromWorld(const APosition& w) const { return APosition(w.x * dz - w.z * dx, w.y, w.x * dx + w.z * dz); }
};

constexpr float kFullTurn = 6.28318530718f;
constexpr float kHalfTurn = kFullTurn / 2.0f;

// The shot views: how far back and up the camera stands (inches).
constexpr float kFollowBehind = 480.0f;
constexpr float kFollowAbove = 180.0f;
// The landing view stands near where the ball comes down, so it is seen settling, and looks a
// little above that spot, where the ball comes in from; a still view already that near stays.
constexpr float kLandingBeyond = 600.0f;
constexpr float kLandingAbove = 150.0f;
constexpr float kLandingLookAbove = 120.0f;
constexpr float kLandingStaysNear = 1080.0f;
constexpr float kSideAbove = 360.0f;
constexpr float kMinSideAway = 600.0f;
constexpr float kPinBehind = 480.0f;
constexpr float kPinAbove = 120.0f;
// The flag view: back from the pin, up, and the flag's middle.
constexpr float kFlagBack = 360.0f;
constexpr float kFlagAbove = 96.0f;
constexpr float kFlagMiddle = 48.0f;

// A putt's view: behind the ball and aside of the line, on the side away from the golfer, so
// neither his body nor his putter stands between the camera and the cup; it looks at the
// line half-way to the cup (no further than kPuttLookFarthest), so ball and cup both show.
constexpr float kPuttBehind = 160.0f;
constexpr float kPuttAside = 48.0f;
constexpr float kPuttAbove = 84.0f;
constexpr float kPuttLookFarthest = 240.0f;
// The look is raised a little above the line: the golfer then stands low in the frame, where he
// stands at his other shots and a click finds him, with the cup still well inside the view.
constexpr float kPuttLookAbove = 30.0f;

// The numbered views that stand behind the ball along the aim.
bool StandsBehindTheBall(int view) { return view == 1 || view == 2 || view == 6 || view == 9; }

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
  if (player->GetClub() == Engine::CLUB_PUTTER && StandsBehindTheBall(view)) {
    PuttView(camera, *Followed(camera), position, lookAt);
    return true;
  }
  const KernelView& kernel = kKernelViews[view];
  position = Along(APosition(ball->x, ball->y + kernel.above, ball->z), dx, 0.0f, dz, -kernel.behind);
  lookAt = Along(*ball, dx, 0.0f, dz, kernel.ahead);
  return true;
}

void CCameraCommand::PuttView(Camera* camera, CPlayer& player, APosition& position, APosition& lookAt) {
  const APosition ball = *player.GetBallPosition();
  // Along the line to the cup (a putt aimed off it for the break still ends there); the aim
  // without a hole.
  float dx = std::sin(player.AimAngle());
  float dz = std::cos(player.AimAngle());
  float toCup = kPuttLookFarthest * 2.0f;
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Engine::RoundGame* round = state ? state->FindRound(camera->GetFollowingGame()) : nullptr;
  if (const CHole* hole = round ? round->GetHole() : nullptr) {
    const APosition pin = hole->PinPosition();
    toCup = std::hypot(pin.x - ball.x, pin.z - ball.z);
    GroundWay(ball, pin, dx, dz, player.AimAngle());
  }
  // Which side of that line the golfer stands on (right positive): the camera stands on the other.
  const Position* body = player.GetBodyPosition();
  const float golferRight = (body->x - ball.x) * dz - (body->z - ball.z) * dx;
  const float right = golferRight > 0.0f ? -kPuttAside : kPuttAside;
  position =
      APosition(ball.x - dx * kPuttBehind + dz * right, ball.y + kPuttAbove, ball.z - dz * kPuttBehind - dx * right);
  lookAt = Along(ball, dx, 0.0f, dz, std::min(toCup / 2.0f, kPuttLookFarthest));
  lookAt.y += kPuttLookAbove;
}

std::uint64_t CCameraCommand::StartOfMove(Camera* camera) {
  CPlayer* player = Followed(camera);
  CGolfBall* ball = player ? player->GetGolfBall() : nullptr;
  // While the club is on its way down the strike is seen from where the camera stands: a view
  // asked for meanwhile moves once the ball has left, after the frame of the strike itself (a cut
  // at the launch's own time would show the ball still on the tee from the new place).
  const std::uint64_t now = Platform::GetClock().NowMs();
  return ball && ball->AwaitsLaunch(now) ? ball->GetLaunchMs() + 1 : now;
}

bool CCameraCommand::MoveCamera(Camera* camera, const APosition& position, const APosition& lookAt, DWORD ms) {
  CameraTransition records[2];
  const BYTE time = ms == 0 ? BYTE{0}
                            : static_cast<BYTE>(std::clamp<DWORD>(
                                  (ms + CameraTransition::kTimeUnitMs - 1) / CameraTransition::kTimeUnitMs, 1, 255));
  records[0].code = CAMERA_TRANSITION_POSITION;
  records[0].element = 1;
  records[1].code = CAMERA_TRANSITION_TARGET;
  records[1].element = 2;
  for (CameraTransition& record : records) record.time = time;
  records[0].x = position.x, records[0].y = position.y, records[0].z = position.z;
  records[1].x = lookAt.x, records[1].y = lookAt.y, records[1].z = lookAt.z;
  return camera->StartTransitionsAt(records, 2, StartOfMove(camera));
}

int CCameraCommand::DefaultView(int view) {
  Record("DefaultView", view, true);
  Camera* camera = Selected();
  APosition position;
  APosition lookAt;
  if (!ViewOf(camera, view, position, lookAt)) return 0;
  ViewSettings preset;
  if (ViewSettings::LoadPreset(view, preset) && PlaceView(camera, preset)) return 1;
  camera->PlaceAt(position, lookAt);
  return 1;
}

bool CCameraCommand::GetDefaultViewSettings(int view, ViewSettings& settings) {
  if (view < 0 || view >= kViewCount) return false;
  const KernelView& kernel = kKernelViews[view];
  ViewSettings made;
  made.SetAttachType(OBJECTTYPE_GOLFER);
  made.SetTargetType(OBJECTTYPE_GOLFER);
  made.SetPosition(APosition(0.0f, kernel.above, -kernel.behind));
  // The view looks from its place down to the ground point ahead of the ball.
  const float along = kernel.ahead + kernel.behind;
  made.SetSecondAngle(along < 0.0f ? kHalfTurn : 0.0f);
  made.SetFirstAngle(std::atan2(-kernel.above, std::fabs(along)));
  settings = made;
  return true;
}

bool CCameraCommand::PlaceView(Camera* camera, const ViewSettings& settings) {
  const CPlayer* player = Followed(camera);
  const APosition offset = settings.Position();
  const float pitch = settings.FirstAngle();
  const float pan = settings.SecondAngle();
  if (!player || !std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z) ||
      !std::isfinite(pitch) || !std::isfinite(pan))
    return false;
  const APosition ball = *player->GetBallPosition();
  const APosition by = AimAxes(player->AimAngle()).ToWorld(offset);
  const APosition position(ball.x + by.x, ball.y + by.y, ball.z + by.z);
  const float distance = std::max(1.0f, position.DistanceFrom(ball));
  const APosition d = Direction(player->AimAngle() + pan, std::clamp(pitch, -kMaxPitch, kMaxPitch));
  camera->PlaceAt(position, Along(position, d.x, d.y, d.z, distance));
  return true;
}

int CCameraCommand::MoveToView(const ViewSettings& settings) {
  Record("MoveToView", 0, false);
  Camera* camera = Selected();
  return camera && PlaceView(camera, settings) ? 1 : 0;
}

bool CCameraCommand::CalculateCameraParamsFromCurrent(APosition& position, float& pitch, float& pan) {
  CameraData data;
  const CPlayer* player = GetLastCameraData(data) ? Followed(Selected()) : nullptr;
  if (!player) return false;
  const APosition ball = *player->GetBallPosition();
  position = AimAxes(player->AimAngle())
                 .FromWorld(APosition(data.position.x - ball.x, data.position.y - ball.y, data.position.z - ball.z));
  pitch = data.pitch;
  pan = std::remainder(data.pan - player->AimAngle(), kFullTurn);
  return true;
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
  // The camera rises over the first third of the hole and flies on to above the pin.
  constexpr float kOverHole = 2400.0f;
  constexpr float kRiseShare = 1.0f / 3.0f;
  constexpr float kAbovePin = 600.0f;
  constexpr float kBeforePin = 1200.0f;
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = Selected();
  Engine::RoundGame* round = camera ? state->FindRound(camera->GetFollowingGame()) : nullptr;
  const CHole* hole = round ? round->GetHole() : nullptr;
  if (!hole || !std::isfinite(pace) || pace <= 0.0f) return 0;
  const APosition pin = hole->PinPosition();
  const APosition from = *camera->GetPosition();
  const float ms = std::min(static_cast<float>(kFlyOverMs) * pace, 255.0f * CameraTransition::kTimeUnitMs);
  const BYTE time = static_cast<BYTE>(std::max(1.0f, std::ceil(ms / CameraTransition::kTimeUnitMs)));
  const float dx = pin.x - from.x;
  const float dz = pin.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float back = length > kBeforePin ? kBeforePin / length : 0.0f;
  const APosition rise(from.x + dx * kRiseShare, std::max(from.y, pin.y) + kOverHole, from.z + dz * kRiseShare);
  const APosition end(pin.x - dx * back, pin.y + kAbovePin, pin.z - dz * back);
  std::vector<CameraTransition> records(2 + kFlyOverLooks);
  records[0].code = records[1].code = CAMERA_TRANSITION_POSITION;
  records[0].x = rise.x, records[0].y = rise.y, records[0].z = rise.z;
  records[1].x = end.x, records[1].y = end.y, records[1].z = end.z;
  const std::vector<APosition> looks = FlyOverLooks(from, rise, end, pin);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    CameraTransition& look = records[2 + i];
    look.code = CAMERA_TRANSITION_TARGET;
    look.x = looks[i].x, look.y = looks[i].y, look.z = looks[i].z;
  }
  for (CameraTransition& record : records) record.time = time;
  if (!camera->StartTransitions(records.data(), static_cast<int>(records.size()))) return 0;
  state->cameraManager.SetViewName("FlyOverHole");
  return 1;
}

// Where the fly-over looks at each of its steps: at the ground ahead of the camera along the
// hole, so far ahead that it looks down at a slant (kFlyOverSlant), never straight down at the
// ground under it, and at last at the pin. The camera's way through the three points slows
// towards its end (its share of the way is 1 - (1 - t)^2 at the share t of the time), the view
// turns at an even pace: each step is reckoned where the camera stands at its time.
std::vector<APosition> CCameraCommand::FlyOverLooks(const APosition& from, const APosition& rise, const APosition& end,
                                                    const APosition& pin) {
  BezierPath eye;
  if (!eye.SetThrough({from, rise, end})) return {pin};
  const float dx = pin.x - from.x;
  const float dz = pin.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float alongX = length > 0.0f ? dx / length : 0.0f;
  const float alongZ = length > 0.0f ? dz / length : 0.0f;
  std::vector<APosition> looks;
  for (int step = 1; step < kFlyOverLooks; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(kFlyOverLooks);
    const APosition at = eye.Evaluate(1.0f - (1.0f - t) * (1.0f - t));
    float ground = pin.y;
    if (!Engine::GroundHeightAt(at.x, at.z, &ground) || !std::isfinite(ground)) ground = pin.y;
    const float ahead = std::max(0.0f, at.y - ground) / std::tan(kFlyOverSlant);
    const float along = std::min((at.x - from.x) * alongX + (at.z - from.z) * alongZ + ahead, length);
    APosition look(from.x + alongX * along, pin.y, from.z + alongZ * along);
    if (!Engine::GroundHeightAt(look.x, look.z, &look.y) || !std::isfinite(look.y)) look.y = pin.y;
    looks.push_back(look);
  }
  looks.push_back(pin);
  return looks;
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

bool CCameraCommand::BallWay(Camera* camera, APosition& from, APosition& rest) {
  CPlayer* player = Followed(camera);
  if (!player) return false;
  from = *player->GetBallPosition();
  rest = from;
  if (CGolfBall* ball = player->GetGolfBall(); ball && ball->GetFlight()->GetLastValidIndex() >= 0) {
    from = ball->GetPosition();
    rest = *ball->EndPosition();
  }
  return true;
}

int CCameraCommand::MoveToShotView(CameraShotView view, DWORD ms) {
  Record("MoveToShotView", view, true);
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = Selected();
  APosition from;
  APosition rest;
  if (!BallWay(camera, from, rest)) return 0;
  if (view == SHOT_VIEW_CHASE) return camera->Chase(ms) ? 1 : 0;
  const float aim = Followed(camera)->AimAngle();
  float dx = 0.0f;
  float dz = 0.0f;
  GroundWay(from, rest, dx, dz, aim);
  APosition position;
  switch (view) {
    case SHOT_VIEW_FOLLOW:
      position = Along(APosition(from.x, from.y + kFollowAbove, from.z), dx, 0.0f, dz, -kFollowBehind);
      break;
    case SHOT_VIEW_LANDING: return MoveToLandingView(camera, rest, dx, dz, ms) ? 1 : 0;
    case SHOT_VIEW_SIDE: {
      const float away = std::max(kMinSideAway, from.DistanceFrom(rest) / 2.0f);
      const APosition middle((from.x + rest.x) / 2, (from.y + rest.y) / 2 + kSideAbove, (from.z + rest.z) / 2);
      position = Along(middle, dz, 0.0f, -dx, away);
      break;
    }
    case SHOT_VIEW_TURN: return TurnCamera(camera, rest, ms) ? 1 : 0;
    case SHOT_VIEW_PIN: {
      Engine::RoundGame* round = state->FindRound(camera->GetFollowingGame());
      const CHole* hole = round ? round->GetHole() : nullptr;
      if (!hole) return 0;
      const APosition pin = hole->PinPosition();
      GroundWay(rest, pin, dx, dz, aim);
      position = Along(APosition(pin.x, pin.y + kPinAbove, pin.z), dx, 0.0f, dz, kPinBehind);
      break;
    }
    default: return 0;
  }
  return MoveCamera(camera, position, rest, ms) ? 1 : 0;
}

bool CCameraCommand::TurnCamera(Camera* camera, const APosition& lookAt, DWORD ms) {
  // Its own place twice over makes a path, not a move between two views (which swings the eye
  // round what it looks at, up and away from a ball close by): the eye holds, only the way turns.
  CameraTransition records[3];
  const BYTE time = ms == 0 ? BYTE{0}
                            : static_cast<BYTE>(std::clamp<DWORD>(
                                  (ms + CameraTransition::kTimeUnitMs - 1) / CameraTransition::kTimeUnitMs, 1, 255));
  const APosition at = *camera->GetPosition();
  for (int i = 0; i < 3; ++i) {
    records[i].code = i < 2 ? CAMERA_TRANSITION_POSITION : CAMERA_TRANSITION_TARGET;
    records[i].element = i < 2 ? 1 : 2;
    records[i].time = time;
    const APosition& point = i < 2 ? at : lookAt;
    records[i].x = point.x, records[i].y = point.y, records[i].z = point.z;
  }
  return camera->StartTransitionsAt(records, 3, StartOfMove(camera));
}

bool CCameraCommand::MoveToLandingView(Camera* camera, const APosition& rest, float dx, float dz, DWORD ms) {
  if (camera->GetPosition()->DistanceFrom(rest) <= kLandingStaysNear) return true;
  const APosition position = Along(APosition(rest.x, rest.y + kLandingAbove, rest.z), dx, 0.0f, dz, kLandingBeyond);
  return MoveCamera(camera, position, APosition(rest.x, rest.y + kLandingLookAbove, rest.z), ms);
}

int CCameraCommand::ViewFlagDynamic() { return ViewFlag("ViewFlagDynamic", kFlagViewMs); }

int CCameraCommand::ViewFlagSoftware() { return ViewFlag("ViewFlagSoftware", 0); }

int CCameraCommand::ViewFlag(const char* call, DWORD ms) {
  Record(call, 0, false);
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = Selected();
  Engine::RoundGame* round = camera ? state->FindRound(camera->GetFollowingGame()) : nullptr;
  const CHole* hole = round ? round->GetHole() : nullptr;
  if (!hole) return 0;
  const APosition pin = hole->PinPosition();
  APosition from = *camera->GetPosition();
  APosition rest;
  BallWay(camera, from, rest);
  float dx = 0.0f;
  float dz = 0.0f;
  GroundWay(from, pin, dx, dz, 0.0f);
  const APosition position = Along(APosition(pin.x, pin.y + kFlagAbove, pin.z), dx, 0.0f, dz, -kFlagBack);
  return MoveCamera(camera, position, APosition(pin.x, pin.y + kFlagMiddle, pin.z), ms) ? 1 : 0;
}

bool CCameraCommand::GetLastCameraData(CameraData& data) {
  Camera* camera = GetCamera();
  if (!camera) return false;
  const APosition* o = camera->GetOrientation();
  data.positionType = camera->GetAttachment() ? 1 : 0;
  data.targetType = camera->GetTarget() ? 1 : 0;
  data.attachObject = data.targetObject = Followed(camera) ? OBJECTTYPE_GOLFER : 0;
  data.position = *camera->GetPosition();
  data.target = camera->GetLookAt();
  APosition place;
  if (data.attachObject == 0 || !PlaceOf(camera, static_cast<ObjectType>(data.attachObject), place))
    place = APosition();
  data.attachOffset =
      AimAxes(HeadingOf(camera, static_cast<ObjectType>(data.attachObject)))
          .FromWorld(APosition(data.position.x - place.x, data.position.y - place.y, data.position.z - place.z));
  data.pan = std::atan2(o->x, o->z);
  data.pitch = std::asin(std::clamp(o->y, -1.0f, 1.0f));
  data.rotX = -data.pitch;
  data.rotY = data.pan;
  return true;
}

APosition CCameraCommand::GetOrientation() {
  Camera* camera = GetCamera();
  return camera ? *camera->GetOrientation() : APosition(0.0f, 0.0f, 1.0f);
}

int CCameraCommand::Aim(const char* call, float heading, float elevation) {
  Record(call, 0, false);
  Camera* camera = GetCamera();
  if (!camera || !std::isfinite(heading) || !std::isfinite(elevation)) return 0;
  const APosition at = *camera->GetPosition();
  const float distance = std::max(1.0f, at.DistanceFrom(camera->GetLookAt()));
  const APosition d = Direction(heading, std::clamp(elevation, -kMaxPitch, kMaxPitch));
  camera->PlaceAt(at, Along(at, d.x, d.y, d.z, distance));
  return 1;
}

int CCameraCommand::Pitch(float radians, int, int) {
  CameraData now;
  return GetLastCameraData(now) ? Aim("Pitch", now.pan, radians) : 0;
}

int CCameraCommand::Pan(float radians, int, int) {
  CameraData now;
  return GetLastCameraData(now) ? Aim("Pan", radians, now.pitch) : 0;
}

int CCameraCommand::RotateX(float radians, int, int) {
  CameraData now;
  return GetLastCameraData(now) ? Aim("RotateX", now.rotY, -radians) : 0;
}

int CCameraCommand::RotateY(float radians, int, int) {
  CameraData now;
  return GetLastCameraData(now) ? Aim("RotateY", radians, -now.rotX) : 0;
}

bool CCameraCommand::PlaceOf(Camera* camera, ObjectType type, APosition& place) {
  // Type 0 is no object: the offset given with it is the world place itself.
  if (type == 0) {
    place = APosition();
    return true;
  }
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CCourse* course = state ? state->courseManager.GetCourse(-1) : nullptr;
  if (!course || course->GetNumHoles() == 0) return false;
  CPlayer* player = type == OBJECTTYPE_GOLFER || type == OBJECTTYPE_PLAYER ? Followed(camera) : nullptr;
  if (player) {
    place = type == OBJECTTYPE_PLAYER ? *player->GetPosition() : *player->GetBallPosition();
    return true;
  }
  // Before any hole is set up the first one is on screen.
  const CourseData::HoleRecord* hole = course->GetHoleInfo(std::max(course->GetCurrentHole(), 1) - 1);
  if (!hole) return false;
  place = type == OBJECTTYPE_PIN ? hole->pins[0] : hole->tees[0];
  return true;
}

float CCameraCommand::HeadingOf(Camera* camera, ObjectType type) {
  const CPlayer* player = type == OBJECTTYPE_PLAYER ? Followed(camera) : nullptr;
  return player ? player->AimAngle() : 0.0f;
}

int CCameraCommand::Attach(ObjectType type, float, const APosition& offset, int, int, int) {
  Camera* camera = Selected();
  APosition place;
  if (!camera || !PlaceOf(camera, type, place)) return 0;
  const APosition by = AimAxes(HeadingOf(camera, type)).ToWorld(offset);
  const APosition position(place.x + by.x, place.y + by.y, place.z + by.z);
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

APosition CCameraCommand::GetPosition() {
  Camera* camera = Selected();
  return camera ? *camera->GetPosition() : APosition();
}

int CCameraCommand::AdjustGolfers() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  Camera* camera = Selected();
  Engine::RoundGame* round = camera && state ? state->FindRound(camera->GetFollowingGame()) : nullptr;
  if (!round) return 0;
  const APosition eye = *camera->GetPosition();
  const APosition look = camera->GetLookAt();
  const float lx = look.x - eye.x;
  const float lz = look.z - eye.z;
  const float length = std::hypot(lx, lz);
  int hidden = 0;
  for (int index = 0; index < round->GetNumPlayers(); ++index) {
    CPlayer* player = round->GetPlayer(index);
    Golfer* body = player ? player->GetBody() : nullptr;
    if (!body) continue;
    bool inTheWay = false;
    if (index != camera->GetFollowingPlayer() && length > 0.0f) {
      // On the ground: how far along the line of sight the golfer stands, and how far beside it.
      const Position* at = player->GetBodyPosition();
      const float along = ((at->x - eye.x) * lx + (at->z - eye.z) * lz) / length;
      const float beside = std::fabs((at->x - eye.x) * lz - (at->z - eye.z) * lx) / length;
      inTheWay = along > 0.0f && along < length && beside < kInTheWay;
    }
    body->Show(!inTheWay);
    if (inTheWay) ++hidden;
  }
  return hidden;
}
