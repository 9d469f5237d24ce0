#pragma once
// The lens flare over the course: where the sun stands on the screen, whether the flare is drawn,
// and the three surfaces it is drawn from. The surfaces belong to the device: a copy starts with
// empty surfaces of its own, made again with its device objects.
#include "Mfc/CRect.h"
#include "model/APosition.h"
#include "model/DeviceResource.h"
#include "model/DirectDrawSurface.h"
#include "model/Vector.h"
#include "scene/Animation.h"

// Least form: the flare's record and switches; lacks the sun's occlusion test, making its surfaces
// (RestoreDeviceObjects) and drawing, which come with the course drawing.
class LensFlare : public Animation, public CDeviceResource {
 public:
  static constexpr int kSurfaces = 3;

  LensFlare() = default;
  LensFlare(const LensFlare& other);
  LensFlare& operator=(const LensFlare& other);
  ~LensFlare() override = default;

  long RestoreDeviceObjects() override { return 0; }
  // The surfaces go with the device.
  long InvalidateDeviceObjects() override;

  const CRect& GetSunRect() const { return mSunRect; }
  void SetSunRect(const CRect& rect) { mSunRect = rect; }
  bool DoDrawLensFlare() const { return mDrawLensFlare != 0; }
  void SetDrawLensFlare(bool draw) { mDrawLensFlare = draw ? 1 : 0; }
  void ForceOcclusion() { mForcedOcclusion = 1; }
  bool IsOcclusionForced() const { return mForcedOcclusion != 0; }
  CDirectDrawSurface8& GetSurface(int i) { return mSurfaces[i]; }

 protected:
  bool NextFrame(float t) override;

 private:
  void CopyFields(const LensFlare& other);

  CRect mSunRect;
  CVector3 mSunDirection{0.0f, 0.0f, 0.0f};
  BYTE mDrawLensFlare = 0;
  BYTE mForcedOcclusion = 0;
  APosition mSunPosition;
  APosition mScreenCentre;
  CDirectDrawSurface8 mSurfaces[kSurfaces];
};
