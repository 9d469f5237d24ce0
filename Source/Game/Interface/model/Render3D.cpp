/*
 * Keeps the camera and sampler state of a Direct3D 9 style renderer and records draw calls as a
 * list instead of drawing them. BeginScene opens an empty list, the draw methods each fill a
 * record and hand it to Record, and EndScene moves the list to the last finished frame; Present
 * comes after that and only counts. On the camera side, each change of view, projection or size
 * rebuilds one combined matrix that takes world points to pixels.
 */
#include "model/Render3D.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "model/CachableTexture.h"
#include "model/ColorPacking.h"
#include "model/Display.h"

Render3D* gpRenderer = nullptr;

namespace {

// Guards the table lookups: the states run from 1 to 13, so slot 0 of a sampler's row can be
// neither set nor read through the calls.
bool IsKnownSampler(DWORD sampler, D3DSAMPLERSTATETYPE type) {
  return sampler < Render3D::kSamplerCount && type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_DMAPOFFSET;
}

}  // namespace

// Starts with a 45 degree field of view and the Direct3D 9 default sampler states, so a state read
// before it is set has a defined answer.
Render3D::Render3D() : mFieldOfView(std::numbers::pi_v<float> / 4.0f) {
  for (auto& sampler : mSamplers) {
    sampler[0] = 0;
    sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_BORDERCOLOR] = 0;
    sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    sampler[D3DSAMP_MIPMAPLODBIAS] = 0;
    sampler[D3DSAMP_MAXMIPLEVEL] = 0;
    sampler[D3DSAMP_MAXANISOTROPY] = 1;
    sampler[D3DSAMP_SRGBTEXTURE] = 0;
    sampler[D3DSAMP_ELEMENTINDEX] = 0;
    sampler[D3DSAMP_DMAPOFFSET] = 256;
  }
}

// Another renderer may have become the current one; its pointer must survive this destructor.
Render3D::~Render3D() {
  if (gpRenderer == this) gpRenderer = nullptr;
}

// A null display is accepted and leaves the capabilities alone, but BeginScene and Present then
// fail.
BOOL Render3D::CreateFromDD(CDisplay* display, int width, int height) {
  mDisplay = display;
  if (display != nullptr) {
    const D3DCAPS9& caps = *display->GetCaps();
    static_cast<D3DCAPS9&>(mCaps) = caps;
  }
  mWidth = width;
  mHeight = height;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
  return TRUE;
}

void Render3D::SetWidth(int width) {
  mWidth = width;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
}

void Render3D::SetHeight(int height) {
  mHeight = height;
  SetProjection(mFieldOfView, mNearPlane, mFarPlane);
}

void Render3D::SetBackgroundColor(BYTE red, BYTE green, BYTE blue) {
  mBackground[0] = red;
  mBackground[1] = green;
  mBackground[2] = blue;
}

D3DCOLOR Render3D::GetBackgroundColor() const {
  return PackColorARGB(255, mBackground[0], mBackground[1], mBackground[2]);
}

void Render3D::SetViewer(const CVector3& position, const CVector3& direction) {
  mPosition = position;
  // Without a direction the camera keeps looking where it did.
  if (direction.LengthSq() > 0.0f) mDirection = direction;
  // Heading is 0 along +z and grows towards +x: direction (1, 0, 0) gives a heading of pi/2 and a
  // pitch of 0.
  const float across = std::sqrt(mDirection.x * mDirection.x + mDirection.z * mDirection.z);
  mHeading = std::atan2(mDirection.x, mDirection.z);
  mPitch = std::atan2(mDirection.y, across);
  // Straight up or down, "up" cannot be the y axis.
  const CVector3 up = across > 0.0f ? CVector3(0.0f, 1.0f, 0.0f) : CVector3(0.0f, 0.0f, 1.0f);
  mView.LookAtLH(mPosition, mPosition + mDirection, up);
  UpdateViewProjScreen();
}

void Render3D::SetProjection(float fieldOfView, float nearPlane, float farPlane) {
  mFieldOfView = fieldOfView;
  mNearPlane = nearPlane;
  mFarPlane = farPlane;
  // An 800 by 600 target gives 1.333; a height of 0 gives 1 rather than a division by zero.
  const float aspect = mHeight > 0 ? static_cast<float>(mWidth) / static_cast<float>(mHeight) : 1.0f;
  mProjection.PerspectiveFovLH(fieldOfView, aspect, nearPlane, farPlane);
  UpdateViewProjScreen();
}

void Render3D::UpdateViewProjScreen() {
  const float halfWidth = static_cast<float>(mWidth) / 2.0f;
  const float halfHeight = static_cast<float>(mHeight) / 2.0f;
  // Maps -1..1 to pixels, with y flipped because rows count downwards: at 640 by 480, (-1, 1)
  // lands on (0, 0) and (1, -1) on (640, 480).
  const CMatrix4 screen(halfWidth, 0, 0, 0, 0, -halfHeight, 0, 0, 0, 0, 1, 0, halfWidth, halfHeight,
                        0, 1);
  mViewProjScreen = mView;
  mViewProjScreen.MultiplyLeft(mProjection);
  mViewProjScreen.MultiplyLeft(screen);
}

// A view set here lasts until the next SetViewer, and a projection until the next SetProjection or
// size change; heading and pitch do not follow it.
HRESULT Render3D::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD:
      // The combined matrix starts at the view, so a new world matrix needs no rebuild.
      mWorld = CMatrix4(*matrix);
      return D3D_OK;
    case D3DTS_VIEW:
      mView = CMatrix4(*matrix);
      break;
    case D3DTS_PROJECTION:
      mProjection = CMatrix4(*matrix);
      break;
    default:
      return D3DERR_INVALIDCALL;
  }
  UpdateViewProjScreen();
  return D3D_OK;
}

HRESULT Render3D::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD:
      *matrix = mWorld;
      return D3D_OK;
    case D3DTS_VIEW:
      *matrix = mView;
      return D3D_OK;
    case D3DTS_PROJECTION:
      *matrix = mProjection;
      return D3D_OK;
    default:
      return D3DERR_INVALIDCALL;
  }
}

HRESULT Render3D::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (!IsKnownSampler(sampler, type)) return D3DERR_INVALIDCALL;
  mSamplers[sampler][type] = value;
  return D3D_OK;
}

HRESULT Render3D::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) const {
  if (value == nullptr || !IsKnownSampler(sampler, type)) return D3DERR_INVALIDCALL;
  *value = mSamplers[sampler][type];
  return D3D_OK;
}

HRESULT Render3D::BeginScene() {
  if (mInScene || mDisplay == nullptr) return D3DERR_INVALIDCALL;
  if (!mDisplay->IsDeviceReady()) return D3DERR_DEVICELOST;
  mInScene = true;
  mScene.draws.clear();
  return D3D_OK;
}

// Refuses draws outside BeginScene and EndScene; the draw methods pass this result on to their
// caller.
HRESULT Render3D::Record(DrawRecord record) {
  if (!mInScene) return D3DERR_INVALIDCALL;
  mScene.draws.push_back(std::move(record));
  return D3D_OK;
}

HRESULT Render3D::Clear(const RECT* area, DWORD flags) {
  DrawRecord record;
  record.kind = DrawKind::Clear;
  record.area = area ? *area : RECT{0, 0, mWidth, mHeight};
  record.clearFlags = flags;
  record.color = GetBackgroundColor();
  return Record(std::move(record));
}

HRESULT Render3D::Blt(const RECT* destination, CachableTextureC* texture, float scale, bool filter,
                      float alpha) {
  if (destination == nullptr || texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Blt;
  record.area = *destination;
  record.texture = (*texture)->GetName().GetString();
  record.scale = scale;
  record.filter = filter;
  record.alpha = alpha;
  return Record(std::move(record));
}

HRESULT Render3D::DrawString(const RECT* area, const char* text, int fontSize, D3DCOLOR color) {
  if (area == nullptr || text == nullptr) return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Text;
  record.area = *area;
  record.color = color;
  record.text = text;
  record.fontSize = fontSize;
  // The alpha is the top byte of the colour: 0x80 gives 128 / 255, about 0.5.
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  return Record(std::move(record));
}

HRESULT Render3D::DrawLine(const POINT& from, const POINT& to, D3DCOLOR color) {
  DrawRecord record;
  record.kind = DrawKind::Line;
  // The rectangle carries the two end points, so right may be less than left and bottom less than
  // top.
  record.area = RECT{from.x, from.y, to.x, to.y};
  record.color = color;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  return Record(std::move(record));
}

HRESULT Render3D::EndScene() {
  if (!mInScene) return D3DERR_INVALIDCALL;
  mInScene = false;
  mLastFrame = std::move(mScene);
  // A moved-from frame has no guaranteed content, so the next scene starts from a fresh one.
  mScene = RenderFrame{};
  ++mFrameCount;
  return D3D_OK;
}

HRESULT Render3D::Present() {
  if (mInScene || mDisplay == nullptr) return D3DERR_INVALIDCALL;
  if (!mDisplay->IsDeviceReady()) return D3DERR_DEVICELOST;
  ++mPresentCount;
  return D3D_OK;
}
