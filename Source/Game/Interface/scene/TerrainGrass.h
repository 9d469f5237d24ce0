#pragma once
// The grass drawn over one terrain kind. Its two surfaces belong to the device: a copy starts with
// empty surfaces of its own, made again with its device objects.
#include <cstdint>

#include "model/DeviceResource.h"
#include "model/DirectDrawSurface.h"
#include "scene/Animation.h"

// Least form: the grass's record; lacks making its surfaces and drawing, which come with the
// course drawing.
class TerrainGrass : public Animation, public CDeviceResource {
 public:
  explicit TerrainGrass(std::int32_t terrainId = 0) : mTerrainId(terrainId) {}
  TerrainGrass(const TerrainGrass& other);
  TerrainGrass& operator=(const TerrainGrass& other);

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override;

  std::int32_t GetTerrainID() const { return mTerrainId; }
  CDirectDrawSurface8& GetSurface(int i) { return mSurfaces[i == 0 ? 0 : 1]; }

  // Whether grass is drawn in a test of the frame rate, and drawn whatever the settings say.
  static void RenderTest(bool on) { sRenderTest = on; }
  static void ForceRender(bool on) { sForceRender = on; }
  static bool IsRenderTest() { return sRenderTest; }
  static bool IsRenderForced() { return sForceRender; }
  // Whether the grass takes the shadow map.
  static void DoShadowMap(bool on) { sShadowMap = on; }
  static bool IsShadowMapOn() { return sShadowMap; }

 private:
  static inline bool sRenderTest = false;
  static inline bool sForceRender = false;
  static inline bool sShadowMap = true;

  std::int32_t mTerrainId;
  CDirectDrawSurface8 mSurfaces[2];
};

// The trees faded out in front of the camera.
// Least form: lacks drawing, which comes with the course drawing.
class FadedTrees : public Animation {};
