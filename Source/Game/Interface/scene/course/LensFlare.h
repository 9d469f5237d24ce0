#pragma once
// The lens flare over the course: where the sun stands on the screen, whether the flare is drawn,
// and the three surfaces it is drawn from. The surfaces belong to the device: a copy starts with
// empty surfaces of its own, made again with its device objects.
#include <vector>

#include "Mfc/CRect.h"
#include "model/course/APosition.h"
#include "model/device/DeviceResource.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Render3D.h"
#include "model/math/Vector.h"
#include "scene/frames/Animation.h"

// The flare follows the sun across the screen: a glow on the sun and rings along the line from it
// through the screen's centre, brighter the nearer the sun stands to the centre. The sun hidden by
// the land or a tree (or an occlusion forced for a frame) draws none.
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

  // The sun's half-size on the screen (pixels) and the flare's rings.
  static constexpr int kSunHalfSize = 12;
  static constexpr int kRings = 6;
  // Takes up the frame: the sun towards toSun (a unit vector) from the eye of the renderer's view,
  // as far as reach, whether it shows through the weather and whether something hides it; sets
  // the sun's rectangle (empty off the screen) and whether the flare draws.
  void Update(const CVector3& toSun, float reach, bool sunShows, bool occluded);
  // Draws the flare over the open scene when it is to be drawn; the number of draws made.
  long DrawFlare();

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
  std::vector<SceneVertex> mPoints;
  CDirectDrawSurface8 mSurfaces[kSurfaces];
};
