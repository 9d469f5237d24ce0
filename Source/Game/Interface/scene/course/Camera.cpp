#include "scene/course/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Win32/Cursor.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/views/CameraTransition.h"
#include "scene/course/CRManager.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/Animator.h"

namespace {

std::uint64_t NowMs() { return Platform::GetClock().NowMs(); }

// The chase: how far behind and above the ball it keeps, by the length of the shot (inches).
constexpr float kChaseBehindShare = 0.1f;
constexpr float kChaseNearest = 96.0f;
constexpr float kChaseFarthest = 300.0f;
constexpr float kChaseAboveShare = 0.04f;
constexpr float kChaseLowest = 30.0f;
constexpr float kChaseHighest = 110.0f;
// It looks this share of its distance behind the ball ahead of it, so the way on shows.
constexpr float kChaseLookAhead = 0.5f;
// How quickly it takes up the ball's moves (ms for about two thirds of a move): across at once,
// up and down slower, so a bounce does not shake the view.
constexpr float kChaseLagMs = 40.0f;
constexpr float kChaseRiseLagMs = 250.0f;
// Once the ball rests, the chase settles this long and is over.
constexpr std::uint64_t kChaseSettleMs = 1500;
// A golfer's room (inches from where he stands): within kGolferRoom the eye stands kOverGolfer over
// his feet, over his head; from there out to kGolferClear it comes down smoothly to its own height.
constexpr float kGolferRoom = 36.0f;
constexpr float kGolferClear = 96.0f;
constexpr float kOverGolfer = 100.0f;

APosition Lerp(const APosition& a, const APosition& b, float t) {
  return APosition(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// 0 to 1, easing in and out.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The share of a lagging move taken up in that time.
float TakenUp(float ms, float lagMs) { return ms <= 0.0f ? 0.0f : 1.0f - std::exp(-ms / lagMs); }

CGolfBall* FollowedBall(int game, int player) {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  CPlayer* golfer = state != nullptr ? state->FindPlayer(game, player) : nullptr;
  return golfer != nullptr ? golfer->GetGolfBall() : nullptr;
}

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
  EndWaits();
  NoteCut(position, lookAt);
  SetView(position, lookAt);
}

void Camera::NoteCut(const APosition& position, const APosition& lookAt) {
  // A step or a turn this small (the free camera's, the mouse look's) is no cut.
  constexpr float kSmallestCut = 24.0f;
  constexpr float kSmallestTurn = 0.2f;  // radians
  const APosition way(lookAt.x - position.x, lookAt.y - position.y, lookAt.z - position.z);
  const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
  const float along =
      length > 0.0f ? (way.x * mOrientation.x + way.y * mOrientation.y + way.z * mOrientation.z) / length : 1.0f;
  if (position.DistanceFrom(mPosition) > kSmallestCut || std::acos(std::clamp(along, -1.0f, 1.0f)) > kSmallestTurn)
    ++mCutCount;
}

void Camera::EndWaits() {
  mWaiting.clear();
  mWaitingUntilMs = 0;
  mHoldUntilMs = 0;
  mChase.on = false;
}

bool Camera::StartTransitionsAt(const CameraTransition* records, int count, std::uint64_t startMs) {
  if (records == nullptr || count < 1) return false;
  if (startMs > NowMs()) {
    // It waits where it stands: whatever ran before ends here.
    UpdateTransition();
    mMove.Stop();
    mTurn.Stop();
    EndWaits();
    mWaiting.assign(records, records + count);
    mWaitingUntilMs = startMs;
    return true;
  }
  DWORD time = 0;
  for (int i = 0; i < count; ++i)
    if (records[i].active != 0) time = std::max<DWORD>(time, records[i].time);
  const APosition before = mPosition;
  const APosition beforeLook = mLookAt;
  if (!StartTransitionsFrom(records, count, startMs)) return false;
  // A cut that changed the view is held a while.
  UpdateTransition();
  if (time == 0 && (!Same(before, mPosition) || !Same(beforeLook, mLookAt))) mHoldUntilMs = startMs + kCutHoldMs;
  return true;
}

float Camera::ChaseBehind(float shotLength) {
  return std::clamp(kChaseBehindShare * shotLength, kChaseNearest, kChaseFarthest);
}

float Camera::ChaseAbove(float shotLength) {
  return std::clamp(kChaseAboveShare * shotLength, kChaseLowest, kChaseHighest);
}

bool Camera::Chase(DWORD blendMs) {
  CGolfBall* ball = FollowedBall(mFollowingGame, mFollowingPlayer);
  if (ball == nullptr) return false;
  UpdateTransition();
  // The same flight goes on being followed as it was.
  if (mChase.on && mChase.launchMs == ball->GetLaunchMs()) return true;
  mMove.Stop();
  mTurn.Stop();
  EndWaits();
  mChase.on = true;
  mChase.blendMs = blendMs;
  mChase.launchMs = ball->GetLaunchMs();
  mChase.fromEye = mChase.eye = mPosition;
  mChase.fromLookAt = mChase.lookAt = mLookAt;
  mChase.askedMs = NowMs();
  mChase.lastMs = 0;
  mChase.restMs = 0;
  UpdateTransition();
  return true;
}

bool Camera::ChaseComingOver(std::uint64_t nowMs) const {
  return mChase.lastMs == 0 || nowMs < std::max(mChase.launchMs, mChase.askedMs) + mChase.blendMs;
}

bool Camera::UpdateChase(std::uint64_t nowMs) {
  CGolfBall* ball = FollowedBall(mFollowingGame, mFollowingPlayer);
  CBallFlight* flight = ball != nullptr ? ball->GetFlight() : nullptr;
  if (flight == nullptr || flight->GetLastValidIndex() < 0) return false;
  // Until the club reaches the ball the camera stands where it was.
  if (ball->AwaitsLaunch(nowMs)) return true;
  const std::uint64_t launched = std::max(mChase.launchMs, mChase.askedMs);
  if (mChase.lastMs == 0) mChase.lastMs = std::max(nowMs, launched);
  const bool flying = ball->BallInFlight();
  if (!flying && mChase.restMs == 0) mChase.restMs = nowMs;
  const Position at = ball->GetPosition();
  const APosition now(at.x, at.y, at.z);
  const APosition start = flight->PositionAt(0);
  const APosition rest = *ball->EndPosition();
  // Along the way from the strike to the rest, on the ground; a ball played straight up (or not
  // at all) keeps the way the camera looked.
  float dx = rest.x - start.x;
  float dz = rest.z - start.z;
  const float length = std::hypot(dx, dz);
  if (length > 1.0f) {
    dx /= length;
    dz /= length;
  } else {
    const float look = std::hypot(mOrientation.x, mOrientation.z);
    dx = look > 0.0f ? mOrientation.x / look : 0.0f;
    dz = look > 0.0f ? mOrientation.z / look : 1.0f;
  }
  const float behind = ChaseBehind(length);
  const float above = ChaseAbove(length);
  APosition eye(now.x - dx * behind, now.y + above, now.z - dz * behind);
  float ground = 0.0f;
  if (Engine::GroundHeightAt(eye.x, eye.z, &ground) && eye.y < ground + kGroundClearance)
    eye.y = ground + kGroundClearance;
  const APosition lookAt(now.x + dx * behind * kChaseLookAhead, now.y, now.z + dz * behind * kChaseLookAhead);
  // Over from where it stood, then with the ball, taking up its moves with a little lag.
  const float blend =
      mChase.blendMs == 0 ? 1.0f : Smooth(static_cast<float>(nowMs > launched ? nowMs - launched : 0) / mChase.blendMs);
  const APosition wantEye = Lerp(mChase.fromEye, eye, blend);
  const APosition wantLook = Lerp(mChase.fromLookAt, lookAt, blend);
  const float gone = static_cast<float>(nowMs > mChase.lastMs ? nowMs - mChase.lastMs : 0);
  mChase.lastMs = std::max(mChase.lastMs, nowMs);
  const float across = blend < 1.0f ? 1.0f : TakenUp(gone, kChaseLagMs);
  const float rise = blend < 1.0f ? 1.0f : TakenUp(gone, kChaseRiseLagMs);
  mChase.eye =
      APosition(mChase.eye.x + (wantEye.x - mChase.eye.x) * across, mChase.eye.y + (wantEye.y - mChase.eye.y) * rise,
                mChase.eye.z + (wantEye.z - mChase.eye.z) * across);
  mChase.lookAt = Lerp(mChase.lookAt, wantLook, across);
  mChase.eye = OverGolfers(mChase.eye);
  SetView(mChase.eye, mChase.lookAt);
  return flying || nowMs < mChase.restMs + kChaseSettleMs;
}

bool Camera::StartTransitions(const CameraTransition* records, int count) {
  return StartTransitionsFrom(records, count, NowMs());
}

bool Camera::StartTransitionsFrom(const CameraTransition* records, int count, std::uint64_t startMs) {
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
    mTurn.Start(turn, ms, startMs);
  }
  // The move takes over from a chase, a move waiting and a cut's hold.
  EndWaits();
  mOrbits = orbits;
  mAbsoluteLocationFlag = true;
  mAbsoluteLocation = positions.back();
  // A move of no time, or one that cuts, jumps to its end.
  if (ms == 0 || mCuts) NoteCut(positions.back(), targets.back());
  mMove.Start(move, ms, startMs);
  UpdateTransition();
  return true;
}

bool Camera::UpdateTransition() {
  const std::uint64_t now = NowMs();
  if (mWaitingUntilMs != 0) {
    if (now < mWaitingUntilMs) {
      mViewChanged = false;
      return true;
    }
    const std::vector<CameraTransition> waiting = std::move(mWaiting);
    const std::uint64_t due = mWaitingUntilMs;
    mWaiting.clear();
    mWaitingUntilMs = 0;
    // From its own start, however late the camera is looked at.
    StartTransitionsAt(waiting.data(), static_cast<int>(waiting.size()), due);
  }
  if (mChase.on) {
    mViewChanged = false;
    mChase.on = UpdateChase(now);
    return mChase.on && ChaseComingOver(now);
  }
  if (!mMove.IsRunning()) {
    mViewChanged = false;
    return now < mHoldUntilMs;
  }
  const bool done = mMove.IsDone();
  if (!mOrbits) {
    SetView(OverGolfers(mMove.GetCurrentPosition()), mTurn.GetCurrentPosition());
  } else if (mCuts || done) {
    // The last frame stands where the move was sent (over a golfer standing there).
    SetView(OverGolfers(mEnd), mEndLookAt);
  } else {
    const APosition lookAt = mMove.GetCurrentPosition();
    SetView(OverGolfers(OrbitPlace(lookAt, mMove.GetShare())), lookAt);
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

APosition Camera::OverGolfers(const APosition& eye) const {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  Engine::RoundGame* round = state != nullptr ? state->FindRound(mFollowingGame) : nullptr;
  if (round == nullptr) return eye;
  APosition lifted = eye;
  for (int index = 0; index < round->GetNumPlayers(); ++index) {
    CPlayer* player = round->GetPlayer(index);
    Golfer* body = player != nullptr ? player->GetBody() : nullptr;
    if (body == nullptr || !body->IsShown()) continue;
    const Position* at = player->GetBodyPosition();
    const float away = std::hypot(eye.x - at->x, eye.z - at->z);
    if (away >= kGolferClear) continue;
    const float over = Smooth((kGolferClear - away) / (kGolferClear - kGolferRoom));
    lifted.y = std::max(lifted.y, at->y + kOverGolfer * over);
  }
  return lifted;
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
