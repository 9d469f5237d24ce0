#pragma once
// The display's device: the render context with its back buffer and gamma. No Direct3D device is
// behind it on this platform, so its interface pointer is always null.
#include "model/DirectDrawSurface.h"
#include "model/Render3D.h"

class CDirect3DDevice8 : public Render3D {
 public:
  CDirect3DDevice8() = default;

  CDirectDrawSurface8* GetSurface() { return &mBackBuffer; }
  operator IDirect3DDevice9*() const { return nullptr; }
  operator int() const { return 0; }

  // The four gamma levels of the render settings, in their order.
  void AdjustGamma(float first, float second, float third, float fourth);
  const float* GetGammaLevels() const { return mGamma; }

  // Whether frames are drawn straight to the screen, without a back buffer to
  // present; the display sets it from its swap effect.
  bool IsUsingFrontBuffer() const { return mUsingFrontBuffer; }
  void SetUsingFrontBuffer(bool front) { mUsingFrontBuffer = front; }

 private:
  CDirectDrawSurface8 mBackBuffer;
  float mGamma[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool mUsingFrontBuffer = false;
};
