#include "scene/frames/CharacterViewerAnim.h"

#include "D3D/D3DX.h"
#include "Host/Clock.h"
#include "model/Commands/PlayerCommand.h"
#include "model/device/Render3D.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/course/BodyC.h"
#include "scene/course/Camera.h"

namespace {

// The viewer sees from a hand's breadth to well past any golfer it frames (inches).
constexpr float kNear = 4.0f;
constexpr float kFar = 2000.0f;
// The viewer's light comes from over the camera's left shoulder.
const CVector3 kSun(-300.0f, 600.0f, -400.0f);

}  // namespace

// One above the viewer's own order: the creator's tabs show the frame around the viewer at that
// order each time they come up, after the golfer is put on, and the golfer stands in front of it.
CharacterViewerAnim::CharacterViewerAnim(int character) : Animation(kViewerOrder + 1), mCharacter(character) {}

CharacterViewerAnim::~CharacterViewerAnim() = default;

void CharacterViewerAnim::SetCharacterRotation(float radians) {
  mRotation = radians;
  CPlayer* golfer = PlayerCommand().GetPlayer();
  if (Golfer* body = golfer ? golfer->GetBody() : nullptr) body->Face(radians);
}

D3DXMATRIX CharacterViewerAnim::Projection(const CRect& rect, int width, int height) {
  D3DXMATRIX lens, place, projection;
  D3DXMatrixPerspectiveFovLH(&lens, Camera::kFieldOfView,
                             static_cast<float>(rect.Width()) / static_cast<float>(rect.Height()), kNear, kFar);
  // The lens's view, which fills the target, squeezed into the rectangle: x and y of the clip
  // space scaled to the rectangle's share and moved to its middle (y up).
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  D3DXMatrixIdentity(&place);
  place._11 = static_cast<float>(rect.Width()) / w;
  place._22 = static_cast<float>(rect.Height()) / h;
  place._41 = static_cast<float>(rect.left + rect.right) / w - 1.0f;
  place._42 = 1.0f - static_cast<float>(rect.top + rect.bottom) / h;
  D3DXMatrixMultiply(&projection, &lens, &place);
  return projection;
}

CRect& CharacterViewerAnim::Draw(Animator*) {
  mRect = mScreenRect;
  Render3D* renderer = gpRenderer;
  CPlayer* golfer = PlayerCommand().GetPlayer();
  if (renderer == nullptr || golfer == nullptr || mScreenRect.IsRectEmpty() || renderer->Width() < 1 ||
      renderer->Height() < 1)
    return mRect;
  GolferPlace place;
  place.feet = mPosition;
  place.facing = mRotation;
  place.height = golfer->GetModelScale();
  place.lefty = golfer->GetPlayerTraits()->body.IsLeftHanded();
  // The golfer's own body, kept by the kernel across frames (the creator dresses it).
  BodyC* kept = KeptBodyOf(*golfer);
  if (kept == nullptr) return mRect;
  BodyC& figure = *kept;
  // The golfer stands still in its motion's first pose unless a motion is playing.
  if (!PoseGolfer(*golfer, place, Platform::GetClock().NowMs(), golfer->IsMotionPlaying(), figure)) return mRect;
  // The viewer's own camera and light for this draw; whoever draws next finds the renderer's.
  const CVector3 position = renderer->GetPosition(), direction = renderer->GetDirection();
  D3DMATRIX projection;
  renderer->GetTransform(D3DTS_PROJECTION, &projection);
  const CVector3 sun = renderer->GetSunPosition();
  DWORD fog = FALSE, scissored = FALSE;
  renderer->GetRenderState(D3DRS_FOGENABLE, &fog);
  renderer->GetRenderState(D3DRS_SCISSORTESTENABLE, &scissored);
  RECT scissor{};
  renderer->GetScissorRect(&scissor);
  const D3DXMATRIX own = Projection(mScreenRect, renderer->Width(), renderer->Height());
  const CVector3 eye(0.0f, 0.0f, 0.0f);
  renderer->SetViewer(eye, CVector3(0.0f, 0.0f, 1.0f));
  renderer->SetTransform(D3DTS_PROJECTION, &own);
  renderer->SetSunPosition(kSun);
  renderer->SetRenderState(D3DRS_FOGENABLE, FALSE);
  // A golfer framed close (a face, a hand) stays inside the viewer's rectangle.
  const RECT inside{mScreenRect.left, mScreenRect.top, mScreenRect.right, mScreenRect.bottom};
  renderer->SetScissorRect(&inside);
  renderer->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  if (figure.Draw(*renderer, eye, false)) MarkDrawn();
  renderer->SetRenderState(D3DRS_SCISSORTESTENABLE, scissored);
  renderer->SetScissorRect(&scissor);
  renderer->SetRenderState(D3DRS_FOGENABLE, fog);
  renderer->SetSunPosition(sun);
  renderer->SetViewer(position, direction);
  renderer->SetTransform(D3DTS_PROJECTION, &projection);
  return mRect;
}
