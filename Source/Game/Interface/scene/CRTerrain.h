#pragma once
// The terrain renderer: draws the loaded course's terrain grid as a lit mesh coloured by what
// covers each sample, the patches in view only, with its water as translucent surfaces over the
// pond beds that mirror the sky; it keeps the coast line where land meets water.
#include <cstdint>
#include <vector>

#include "model/Render3D.h"
#include "scene/CRBase.h"
#include "scene/CRLayers.h"

// One segment of coast line, from (x1, z1) to (x2, z2).
struct CoastSegmentS {
  float x1;
  float z1;
  float x2;
  float z2;
};

class CRTerrain : public CRBaseWithData {
 public:
  // The colour of each surface code (CourseData::SurfaceE), opaque ARGB.
  static std::uint32_t SurfaceColor(unsigned surface);
  // The colour the sample at (column, row) of that surface is drawn in: the surface's own, with
  // its grain and, on fairways and greens, the mowing bands.
  static std::uint32_t SampleColor(unsigned surface, int column, int row);

  CRTerrain() = default;
  CRTerrain(CCourse* course, CRData* data) : CRBaseWithData(course, data) {}
  CRTerrain(const CRTerrain&) = default;
  CRTerrain& operator=(const CRTerrain&) = default;

  // Builds the mesh of the course's grid; a new hole starts without a coast line.
  long LoadHole() override;
  virtual long UnloadHole();
  using CRBase::UnloadHole;
  // Draws the land of the patches in view, then the water, into the renderer's open scene with
  // its camera, fog and sun; answers the triangles drawn (0 outside a scene or without terrain).
  long Draw(bool first, bool second) override;

  // The sky the next draw lies under: its light on the shaded side, and what the water mirrors.
  void SetSky(const SkyLook& look) { mSky = look; }

  void AddCoastSegment(float x1, float z1, float x2, float z2) { mCoast.push_back({x1, z1, x2, z2}); }
  const std::vector<CoastSegmentS>& GetCoast() const { return mCoast; }
  // The mesh as built: one vertex per sample, and the water's own surfaces.
  const std::vector<SceneVertex>& GetVertices() const { return mVertices; }
  const std::vector<SceneVertex>& GetWater() const { return mWater; }

  // Whether the terrain draws its shadow map, and a mark that its shading is to be worked out
  // anew (the ground's shape changed), which the next draw takes.
  void SetRenderShadowMap(bool on) { mRenderShadowMap = on; }
  bool GetRenderShadowMap() const { return mRenderShadowMap; }
  void MarkShadingRefresh() { mShadingRefresh = true; }
  bool IsShadingRefreshMarked() const { return mShadingRefresh; }

 private:
  void Clear();
  // The indices of the cells of the patches in view, two triangles a cell.
  void GatherVisibleCells();
  long DrawWater(Render3D& renderer);

  std::vector<CoastSegmentS> mCoast;
  bool mRenderShadowMap = true;
  bool mShadingRefresh = false;
  int mColumns = 0;
  int mRows = 0;
  std::vector<SceneVertex> mVertices;
  std::vector<SceneVertex> mWater;  // triangle list
  std::vector<std::uint32_t> mIndices;
  // The cell spans (first row, last row, first column, last column) mIndices was gathered from.
  std::vector<int> mGatheredSpans;
  bool mIndicesValid = false;
  SkyLook mSky = SkyLook::Of(0.5f, 0.0f, 0.0f);
};
