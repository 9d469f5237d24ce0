/*
 * Holds a viewpoint and renders the course from it, either fixed or gliding along two curves, one
 * for the eye and one for the point looked at. PlaceAt and UpdateTransition both store their
 * result through SetView, which also derives the direction Draw renders along. A glide begins in
 * StartTransitions and advances with NextFrame, which reports whether the view moved.
 */
#include "scene/Camera.h"

#include <cmath>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Win32/Cursor.h"
#include "model/CameraTransition.h"
#include "model/GolfKernel.h"
#include "scene/Animator.h"
#include "scene/CRManager.h"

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

// The current eye and target are the first points of the two curves, so the glide leaves from the
// present view. Inactive, non-finite or unknown-code records are skipped and their times do not
// count. Both curves run for the longest accepted time: records of 5 and 8 units give 8 for both.
bool Camera::StartTransitions(const CameraTransition* records, int count) {
  if (records == nullptr || count < 1) return false;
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
  BezierPath move;
  BezierPath turn;
  // A path that cannot be set leaves a running glide untouched, since nothing has been stored yet.
  if (!move.SetThrough(positions) || !turn.SetThrough(targets)) return false;
  mAbsoluteLocationFlag = true;
  mAbsoluteLocation = positions.back();
  mMove.Start(move, time * CameraTransition::kTimeUnitMs);
  mTurn.Start(turn, time * CameraTransition::kTimeUnitMs);
  UpdateTransition();
  return true;
}

bool Camera::UpdateTransition() {
  if (!mMove.IsRunning()) {
    mViewChanged = false;
    return false;
  }
  SetView(mMove.GetCurrentPosition(), mTurn.GetCurrentPosition());
  // The end is tested after the view is set, so the final point is shown before the curves stop.
  // Both were started with the same duration, so the position curve decides for the target curve
  // too.
  if (mMove.IsDone()) {
    mMove.Stop();
    mTurn.Stop();
  }
  return mMove.IsRunning();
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
  // Coinciding eye and target give length 0; the old orientation then stays, avoiding a division
  // by zero.
  if (length > 0.0f && std::isfinite(length)) mOrientation = APosition(dx / length, dy / length, dz / length);
  Engine::GroundHeightAt(position.x, position.z, &mTerrainElevUnderCamera);
}
