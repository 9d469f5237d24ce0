#pragma once
// The grass drawn over one terrain kind. Its two surfaces belong to the device: a copy starts with
// empty surfaces of its own, made again with its device objects.
#include <cstddef>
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

// Blades of grass over the grassy ground near the eye: each terrain cell of its own surface (at full
// height) or of the mown ones round the play (shorter) within reach grows a fixed scatter of blades,
// shorter towards the reach's edge so the grass grows in as the eye comes near; their tips sway.
class TerrainGrass : public Animation, public CDeviceResource {
 public:
  explicit TerrainGrass(std::int32_t terrainId = 0) : mTerrainId(terrainId) {}
  TerrainGrass(const TerrainGrass& other);
  TerrainGrass& operator=(const TerrainGrass& other);

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override;

  // How far from the eye the grass grows by default (inches), and how tall its blades stand at most.
  static constexpr float kReach = 720.0f;
  static constexpr float kBladeHeight = 7.0f;
  // The fewest pixels across a blade is drawn at: a thinner one is left out.
  static constexpr float kLeastBladePixels = 1.5f;
  // The share of its own blades' height that a surface's blades grow to: 0 grows none.
  static float HeightShareOf(BYTE surface, BYTE own);

  // How far from the eye the blades grow (inches, at least a cell's worth of the default).
  void SetReach(float inches) { mReach = inches; }
  float GetReach() const { return mReach; }
  // Whether each blade is shaded (the grass shader's look): bent in two and lit by the sun (towards
  // it from the ground) as it faces it; else one flat triangle in the ground's light.
  void SetSunLit(bool on, const CVector3& toSun = CVector3()) {
    mSunLit = on;
    mToSun = toSun;
  }
  // The view the blades are drawn for: the cells out of it grow none. No direction: every cell.
  void SetView(const CVector3& direction, float halfAngle) {
    mViewDirection = direction;
    mHalfAngle = halfAngle;
  }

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
  int GetDrawnBlades() const { return mDrawn; }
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

  // Whether a cell centred there, that far across, may show in the view.
  bool CellInView(float x, float z, const CVector3& eye, float across) const;
  // The blades drawn at a time: a dense grass draws in batches, not in one buffer as large as it.
  static constexpr std::size_t kBatchBlades = 4096;
  // Draws the blades gathered and empties the batch; the number of draws made.
  long DrawBatch(Render3D& renderer);
  // One blade's triangles: flat, or bent in two when shaded.
  void AddBlade(const CVector3& foot, float sx, float sz, float height, float sway, D3DCOLOR root, D3DCOLOR tip);
  // One blade's colours at its root and tip, lit as it faces the sun when the grass is sun lit.
  void LightBlade(float sx, float sz, D3DCOLOR& root, D3DCOLOR& tip) const;

  std::int32_t mTerrainId;
  CDirectDrawSurface8 mSurfaces[2];
  std::vector<SceneVertex> mPoints;
  int mShaded = 0;
  int mDrawn = 0;
  float mReach = kReach;
  bool mSunLit = false;
  CVector3 mToSun;
  CVector3 mViewDirection;
  float mHalfAngle = 0.0f;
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
