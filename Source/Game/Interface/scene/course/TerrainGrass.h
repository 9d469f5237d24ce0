#pragma once
// The grass drawn over one terrain kind. Its two surfaces belong to the device: a copy starts with
// empty surfaces of its own, made again with its device objects.
#include <cstdint>
#include <functional>
#include <vector>

#include "D3D/D3D9Types.h"
#include "model/device/DeviceResource.h"
#include "model/device/DirectDrawSurface.h"
#include "model/device/Render3D.h"
#include "model/math/Vector.h"
#include "scene/frames/Animation.h"

class CachableTextureC;

// Blades of grass over the ground of one surface near the eye: each terrain cell of the surface
// within reach grows a fixed scatter of blades, shorter towards the reach's edge so the grass
// grows in as the eye comes near; their tips sway.
class TerrainGrass : public Animation, public CDeviceResource {
 public:
  explicit TerrainGrass(std::int32_t terrainId = 0) : mTerrainId(terrainId) {}
  TerrainGrass(const TerrainGrass& other);
  TerrainGrass& operator=(const TerrainGrass& other);

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override;

  // How far from the eye the grass grows (inches), and how tall its blades stand at most.
  static constexpr float kReach = 720.0f;
  static constexpr float kBladeHeight = 7.0f;

  std::int32_t GetTerrainID() const { return mTerrainId; }
  // How dark the shadows laid on the ground make it at (x, z), 0 to 1.
  using ShadeAt = std::function<float(float x, float z)>;
  // Draws the blades on the cells of this grass's surface round the eye of the open scene: the
  // terrain's points (columns x rows, row by row) and their surfaces, about that many blades in
  // reach, swaying at a time (seconds), tinted by the ground's light and, while the grass takes
  // the shadow map, darkened by the shadows laid (shadows may be empty); the number of draws made.
  // In a test of the frame rate the blades grow on every surface in reach.
  long DrawGrass(const std::vector<SceneVertex>& ground, const std::vector<BYTE>& surfaces, int columns, int rows,
                 const CVector3& eye, int blades, float seconds, D3DCOLOR shade, const ShadeAt& shadows = {});
  // The blades the last draw darkened by a shadow.
  int GetShadedBlades() const { return mShaded; }
  // The blades the last draw drew.
  int GetDrawnBlades() const { return static_cast<int>(mPoints.size() / 3); }
  CDirectDrawSurface8& GetSurface(int i) { return mSurfaces[i == 0 ? 0 : 1]; }

  // Whether grass is drawn for a test of the frame rate (at its dearest: on every surface in reach),
  // and drawn whatever the settings say (the render manager grows blades where the settings grow
  // none).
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
  std::vector<SceneVertex> mPoints;
  int mShaded = 0;
};

// The trees past the last level of detail, fading out with distance: each a pair of crossed
// leaf pictures, all drawn at once.
class FadedTrees : public Animation {
 public:
  void Clear() {
    mPoints.clear();
    mIndices.clear();
  }
  // A tree of that height and crown width (inches) on its foot, in that colour, shown by that
  // share (1 whole, 0 gone).
  void Add(const CVector3& foot, float height, float width, D3DCOLOR color, float shown);
  int GetCount() const { return static_cast<int>(mPoints.size() / 8); }
  // Draws them with the leaf picture in the open scene; the number of draws made.
  long DrawFaded(CachableTextureC* leaves);

 private:
  std::vector<SceneVertex> mPoints;
  std::vector<std::uint32_t> mIndices;
};
