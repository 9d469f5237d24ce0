#pragma once
// The display's device: the render context with its back buffer and gamma. No Direct3D device is
// behind it on this platform, so its interface pointer is always null; its device calls go to the
// render context (Render3D), which draws on the video device where there is one. What that
// device has no notion of (programmable shaders: it runs one fixed shader set) answers
// D3DERR_NOTAVAILABLE.
#include <map>
#include <utility>

#include "D3D/D3DXInterfaces.h"
#include "model/DirectDrawSurface.h"
#include "model/Render3D.h"

class CDirect3DDevice8 : public Render3D {
 public:
  static constexpr DWORD kTextureStages = 8;

  CDirect3DDevice8() = default;

  CDirectDrawSurface8* GetSurface() { return &mBackBuffer; }
  operator IDirect3DDevice9*() const { return nullptr; }
  operator int() const { return 0; }

  // The four gamma levels of the render settings, in their order.
  void AdjustGamma(float first, float second, float third, float fourth);
  const float* GetGammaLevels() const { return mGamma; }

  using Render3D::Clear;
  HRESULT SetRenderStateBase(D3DRENDERSTATETYPE state, DWORD value) { return SetRenderState(state, value); }
  HRESULT SetTransformBase(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) { return SetTransform(state, matrix); }
  HRESULT BeginSceneBase() { return BeginScene(); }
  HRESULT EndSceneBase() { return EndScene(); }
  // Fills the rectangles (the whole target when there are none) with the colour; the
  // background colour is left as it was.
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color);
  // The viewport lies within the target with 0 <= MinZ <= MaxZ <= 1; another is refused with
  // D3DERR_INVALIDCALL. Until one is set, the viewport is the whole target.
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  // States of the texture stages (0 to kTextureStages - 1), kept as given; 0 until set.
  HRESULT SetTextureStageStateBase(DWORD stage, DWORD type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const;
  HRESULT SetFVF(DWORD fvf);
  DWORD GetFVF() const { return mFvf; }
  HRESULT GetDeviceCaps(D3DCAPS9* caps) const;
  // Every state the device is given draws in one pass.
  HRESULT ValidateDevice(DWORD* passes) const;
  // The display's video memory not taken by its pictures; 0 without a display.
  UINT GetAvailableTextureMem() const;

  HRESULT CreateVertexShader(const DWORD*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  HRESULT CreatePixelShader(const DWORD*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  HRESULT CreateShaderFromStr(const char*, DWORD*) { return D3DERR_NOTAVAILABLE; }
  // Handle 0 is the fixed pipeline, the only one there is.
  HRESULT SetVertexShader(DWORD handle) { return handle == 0 ? D3D_OK : D3DERR_INVALIDCALL; }
  HRESULT SetPixelShader(DWORD handle) { return handle == 0 ? D3D_OK : D3DERR_INVALIDCALL; }
  DWORD GetVertexShader() const { return 0; }
  HRESULT DeleteVertexShader(DWORD) { return D3DERR_INVALIDCALL; }
  HRESULT DeletePixelShader(DWORD) { return D3DERR_INVALIDCALL; }
  HRESULT SetVertexShaderConstant(DWORD, const void*, DWORD) { return D3DERR_NOTAVAILABLE; }
  HRESULT SetPixelShaderConstant(DWORD, const void*, DWORD) { return D3DERR_NOTAVAILABLE; }

  // Whether frames are drawn straight to the screen, without a back buffer to
  // present; the display sets it from its swap effect.
  bool IsUsingFrontBuffer() const { return mUsingFrontBuffer; }
  void SetUsingFrontBuffer(bool front) { mUsingFrontBuffer = front; }

 private:
  CDirectDrawSurface8 mBackBuffer;
  float mGamma[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool mViewportSet = false;
  D3DVIEWPORT9 mViewport;
  std::map<std::pair<DWORD, DWORD>, DWORD> mStageStates;
  DWORD mFvf = 0;
  bool mUsingFrontBuffer = false;
};
