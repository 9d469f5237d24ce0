/*
 * Checks device calls and keeps their state for the render context underneath. Viewport and
 * texture stage settings go to the state block while one is being recorded and to the device
 * otherwise, whereas the getters read the device's own values. Bad arguments are refused before
 * anything changes.
 */
#include "model/Direct3DDevice8.h"

#include "model/Display.h"

void CDirect3DDevice8::AdjustGamma(float first, float second, float third, float fourth) {
  mGamma[0] = first;
  mGamma[1] = second;
  mGamma[2] = third;
  mGamma[3] = fourth;
}

// The inherited Clear takes no colour, so the background colour is swapped in for the call. Only
// red, green and blue pass: 0xFF102030 sets 0x10, 0x20, 0x30.
HRESULT CDirect3DDevice8::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color) {
  if (count > 0 && rects == nullptr) return D3DERR_INVALIDCALL;
  const D3DCOLOR background = GetBackgroundColor();
  SetBackgroundColor(static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color));
  HRESULT result = D3D_OK;
  if (count == 0) result = Clear(nullptr, flags);
  // Stops at the first rectangle that fails, but control still reaches the restore below.
  for (DWORD i = 0; i < count && SUCCEEDED(result); ++i) result = Clear(&rects[i], flags);
  SetBackgroundColor(static_cast<BYTE>(background >> 16), static_cast<BYTE>(background >> 8),
                     static_cast<BYTE>(background));
  return result;
}

HRESULT CDirect3DDevice8::SetViewport(const D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  // Summed in 64 bits because a DWORD sum could wrap: X 0xFFFFFFFF with Width 2 would come to 1
  // and pass. On a 640-wide target, X 600 with Width 40 fits and 41 is refused.
  const unsigned long long right = static_cast<unsigned long long>(viewport->X) + viewport->Width;
  const unsigned long long bottom = static_cast<unsigned long long>(viewport->Y) + viewport->Height;
  const bool depthOk = viewport->MinZ >= 0.0f && viewport->MinZ <= viewport->MaxZ && viewport->MaxZ <= 1.0f;
  if (Width() <= 0 || Height() <= 0 || right > static_cast<unsigned long long>(Width()) ||
      bottom > static_cast<unsigned long long>(Height()) || !depthOk)
    return D3DERR_INVALIDCALL;
  if (mRecording) {
    mRecording->viewport = *viewport;
    return D3D_OK;
  }
  mViewport = *viewport;
  mViewportSet = true;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetViewport(D3DVIEWPORT9* viewport) const {
  if (!viewport) return D3DERR_INVALIDCALL;
  // The size is read at call time, so until a viewport is set the answer follows the target's
  // current size.
  if (mViewportSet) {
    *viewport = mViewport;
  } else {
    *viewport = D3DVIEWPORT9{};
    viewport->Width = static_cast<DWORD>(Width() > 0 ? Width() : 0);
    viewport->Height = static_cast<DWORD>(Height() > 0 ? Height() : 0);
  }
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetTextureStageStateBase(DWORD stage, DWORD type, DWORD value) {
  if (stage >= kTextureStages) return D3DERR_INVALIDCALL;
  (mRecording ? mRecording->stageStates : mStageStates)[{stage, type}] = value;
  return D3D_OK;
}

// An unset pair reads as 0 and is not added to the map, as find is used instead of indexing.
HRESULT CDirect3DDevice8::GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const {
  if (stage >= kTextureStages || !value) return D3DERR_INVALIDCALL;
  const auto found = mStageStates.find({stage, type});
  *value = found != mStageStates.end() ? found->second : 0;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::SetFVF(DWORD fvf) {
  mFvf = fvf;
  return D3D_OK;
}

HRESULT CDirect3DDevice8::GetDeviceCaps(D3DCAPS9* caps) const {
  if (!caps) return D3DERR_INVALIDCALL;
  *caps = GetCaps();
  return D3D_OK;
}

HRESULT CDirect3DDevice8::ValidateDevice(DWORD* passes) const {
  if (!passes) return D3DERR_INVALIDCALL;
  *passes = 1;
  return D3D_OK;
}

UINT CDirect3DDevice8::GetAvailableTextureMem() const {
  if (!mDisplay) return 0;
  const DWORD total = mDisplay->GetTotalVRAM();
  const DWORD used = mDisplay->UsedVideoMem();
  // Use can exceed the total, and the unsigned subtraction would then wrap to a huge figure.
  return used < total ? total - used : 0;
}
