#include "scene/course/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Win32/Cursor.h"
#include "model/kernel/GolfKernel.h"
#include "model/views/CameraTransition.h"
#include "scene/course/CRManager.h"
#include "scene/frames/Animator.h"

namespace {

bool Finite(const CameraTransition& record) {
  return std::isfinite(record.x) && std::isfinite(record.y) && std::isfinite(record.z);
}

bool Same(const APosition& a, const APosition& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

Camera::Camera(int id) : Animation(kViewOrder), mId(id) {}

Camera::~Camera() = default;

float Camera::GetLetterBoxAmount() const {
  const Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state ? state->LetterBoxAmount(mId) : 0.0f;
}

HICON Camera::GetRenderCursor() { return LoadCursorA(nullptr, IDC_CROSS); }

void Camera::PlaceAt(const APosition& position, const APosition& lookAt) {
  mMove.Stop();
  mTurn.Stop();
  SetView(position, lookAt);
}

bool Camera::StartTransitions(const CameraTransition* records, int count) {
  if (records == nullptr || count < 1) return false;
  // From where a running move has brought the camera by now.
  UpdateTransition();
  std::vector<APosition> positions{mPosition};
  std::vector<APosition> targets{mLookAt};
  DWORD time = 0;
  for (int i = 0; i < count; ++i) {
    const CameraTransition& record = records[i];
    if (record.active == 0 || !Finite(record)) continue;
    const APosition point(record.x, record.y, record.z);
    if (record.code == CAMERA_TRANSITION_POSITION)
      positions.push_back(point);
    else if (record.code == CAMERA_TRANSITION_TARGET)
      targets.push_back(point);
    else
      continue;
    if (record.time > time) time = record.time;
  }
  const DWORD ms = time * CameraTransition::kTimeUnitMs;
  BezierPath move;
  BezierPath turn;
  const bool orbits = positions.size() <= 2 && targets.size() <= 2;
  mCuts = false;
  if (orbits) {
    // The look-at point runs straight to the target; the eye goes round it.
    if (!move.SetThrough({targets.front(), targets.back()})) return false;
    const APosition& end = positions.back();
    mFrom = OrbitOf(mPosition, mLookAt, mOrientation);
    mTo = OrbitOf(end, targets.back(), mOrientation);
    mEnd = end;
    mEndLookAt = targets.back();
    // Swung wider than a quarter turn, the eye would sweep what both views look at out of the
    // frame (the ball coming down, the ball at rest): the view cuts to its end, as a television
    // camera cuts to the next, and the move's time runs on.
    mCuts = mFrom.distance > 0.0f && mTo.distance > 0.0f &&
            std::fabs(std::remainder(mTo.heading - mFrom.heading, 2.0f * std::numbers::pi_v<float>)) >
                std::numbers::pi_v<float> / 2.0f;
    mTurn.Stop();
  } else if (!move.SetThrough(positions) || !turn.SetThrough(targets)) {
    return false;
  } else {
    mTurn.Start(turn, ms);
  }
  mOrbits = orbits;
  mAbsoluteLocationFlag = true;
  mAbsoluteLocation = positions.back();
  mMove.Start(move, ms);
  UpdateTransition();
  return true;
}

bool Camera::UpdateTransition() {
  if (!mMove.IsRunning()) {
    mViewChanged = false;
    return false;
  }
  const bool done = mMove.IsDone();
  if (!mOrbits) {
    SetView(mMove.GetCurrentPosition(), mTurn.GetCurrentPosition());
  } else if (mCuts || done) {
    // The last frame stands exactly where the move was sent.
    SetView(mEnd, mEndLookAt);
  } else {
    const APosition lookAt = mMove.GetCurrentPosition();
    SetView(OrbitPlace(lookAt, mMove.GetShare()), lookAt);
  }
  if (done) {
    mMove.Stop();
    mTurn.Stop();
  }
  return mMove.IsRunning();
}

Camera::Orbit Camera::OrbitOf(const APosition& eye, const APosition& lookAt, const APosition& fallbackDirection) {
  const float dx = eye.x - lookAt.x;
  const float dy = eye.y - lookAt.y;
  const float dz = eye.z - lookAt.z;
  Orbit orbit;
  orbit.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (orbit.distance > 0.0f && std::isfinite(orbit.distance)) {
    orbit.heading = std::atan2(dx, dz);
    orbit.elevation = std::asin(std::clamp(dy / orbit.distance, -1.0f, 1.0f));
    return orbit;
  }
  // An eye on the point it looks at: its angles are those of the way it looks, from behind.
  const APosition& d = fallbackDirection;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  orbit.distance = 0.0f;
  if (length > 0.0f && std::isfinite(length)) {
    orbit.heading = std::atan2(-d.x, -d.z);
    orbit.elevation = std::asin(std::clamp(-d.y / length, -1.0f, 1.0f));
  }
  return orbit;
}

APosition Camera::OrbitPlace(const APosition& lookAt, float share) const {
  // Through the smaller turn about the vertical.
  const float turn = std::remainder(mTo.heading - mFrom.heading, 2.0f * std::numbers::pi_v<float>);
  const float heading = mFrom.heading + turn * share;
  const float elevation = mFrom.elevation + (mTo.elevation - mFrom.elevation) * share;
  const float distance = mFrom.distance + (mTo.distance - mFrom.distance) * share;
  APosition eye(lookAt.x + distance * std::cos(elevation) * std::sin(heading),
                lookAt.y + distance * std::sin(elevation),
                lookAt.z + distance * std::cos(elevation) * std::cos(heading));
  // Going round low over a hill, the eye keeps above its ground.
  float ground = 0.0f;
  if (Engine::GroundHeightAt(eye.x, eye.z, &ground) && eye.y < ground + kGroundClearance)
    eye.y = ground + kGroundClearance;
  return eye;
}

CRect& Camera::Draw(Animator* animator) {
  mRect = CRect(0, 0, animator->GetWidth(), animator->GetHeight());
  CRManager* render = GetCourseRender();
  if (render == nullptr || !render->IsReady()) return mRect;
  // Along the orientation, which stays a direction when the camera looks at where it stands.
  const CVector3 eye(mPosition.x, mPosition.y, mPosition.z);
  render->Render(eye, eye + CVector3(mOrientation.x, mOrientation.y, mOrientation.z), kFieldOfView);
  MarkDrawn();
  return mRect;
}

bool Camera::NextFrame(float) {
  UpdateTransition();
  return mViewChanged;
}

void Camera::SetView(const APosition& position, const APosition& lookAt) {
  mViewChanged = !Same(position, mPosition) || !Same(lookAt, mLookAt);
  mPosition = position;
  mLookAt = lookAt;
  const float dx = lookAt.x - position.x;
  const float dy = lookAt.y - position.y;
  const float dz = lookAt.z - position.z;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length > 0.0f && std::isfinite(length)) mOrientation = APosition(dx / length, dy / length, dz / length);
  Engine::GroundHeightAt(position.x, position.z, &mTerrainElevUnderCamera);
}
