#include "scene/LensFlare.h"

LensFlare::LensFlare(const LensFlare& other) : Animation(other), CDeviceResource(other) { CopyFields(other); }

LensFlare& LensFlare::operator=(const LensFlare& other) {
  if (this != &other) {
    Animation::operator=(other);
    CDeviceResource::operator=(other);
    CopyFields(other);
  }
  return *this;
}

void LensFlare::CopyFields(const LensFlare& other) {
  mSunRect = other.mSunRect;
  mSunDirection = other.mSunDirection;
  mDrawLensFlare = other.mDrawLensFlare;
  mForcedOcclusion = other.mForcedOcclusion;
  mSunPosition = other.mSunPosition;
  mScreenCentre = other.mScreenCentre;
  // Two flares never release one surface twice: this one's are empty until made again.
  InvalidateDeviceObjects();
}

long LensFlare::InvalidateDeviceObjects() {
  for (CDirectDrawSurface8& surface : mSurfaces) surface.Release();
  return 0;
}

bool LensFlare::NextFrame(float /*t*/) {
  // A forced occlusion hides the flare for one frame.
  const bool draw = mForcedOcclusion == 0 && !mSunRect.IsRectEmpty();
  mForcedOcclusion = 0;
  const bool changed = draw != DoDrawLensFlare();
  SetDrawLensFlare(draw);
  return changed;
}
