#pragma once
// The terrain renderer: draws the loaded course's terrain grid as a lit mesh textured by what
// covers each sample (each surface's own grass or sand, made at build time), the patches in view
// only, with its water as translucent surfaces over the pond beds that mirror the sky; it keeps
// the coast line where land meets water. Without the textures it draws in its vertex colours.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "model/device/Render3D.h"
#include "scene/course/CRBase.h"
#include "scene/course/CRLayers.h"

// One segment of coast line, from (x1, z1) to (x2, z2).
struct CoastSegmentS {
  float x1;
  float z1;
  float x2;
  float z2;
};

class CachableTextureC;
class CTerrainMesh;

class CRTerrain : public CRBaseWithData {
 public:
  // The bitmap id of the rough's texture; the other surfaces' follow in SurfaceE order.
  static constexpr UINT kFirstSurfaceTexture = 28720;
  static constexpr UINT kLastSurfaceTexture = kFirstSurfaceTexture + CourseData::kSurfaceCount - 1;
  // The stretch of ground (inches, 16 yards) a surface's texture covers before it repeats.
  static constexpr float kTextureSpan = 576.0f;

  // The colour of each surface code (CourseData::SurfaceE), opaque ARGB.
  static std::uint32_t SurfaceColor(unsigned surface);
  // The colour the sample at (column, row) of that surface is drawn in: the surface's own, with
  // its grain and, on fairways and greens, the mowing bands.
  static std::uint32_t SampleColor(unsigned surface, int column, int row);

  // The ground's normal at a sample, from the slope to the samples either side (one side at the
  // grid's edges), as the mesh is lit.
  static CVector3 SampleNormal(const CourseData::TerrainGrid& grid, int column, int row);
  // The ground at a point as the mesh draws it: the height on the cell's triangle under the point
  // and the normal blended from the cell's corners; false off the grid.
  static bool GroundAt(const CourseData::TerrainGrid& grid, const CTerrainMesh& mesh, float x, float z, float& height,
                       CVector3& normal);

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

  // Whether every surface's texture was had when the hole loaded.
  bool IsTextured() const { return mTextures != nullptr; }
  // The surface a cell is drawn with (the most of its corners'); the others of its corners blend
  // in over it towards their own corners.
  unsigned CellSurface(int column, int row) const {
    return mCellSurface[static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns - 1) +
                        static_cast<std::size_t>(column)];
  }

  // The sky the next draw lies under: its light on the shaded side, and what the water mirrors.
  void SetSky(const SkyLook& look) { mSky = look; }
  // Whether the water mirrors the sky; not mirroring, it shows its own colour.
  void SetWaterMirrors(bool on) { mWaterMirrors = on; }
  bool GetWaterMirrors() const { return mWaterMirrors; }
  // The colour the textured ground is lit through: white when dry; rain wets the ground, which
  // darkens and takes a sheen of the sky's colour.
  static std::uint32_t GroundShade(const SkyLook& look);
  // The mesh the textured surfaces draw, coloured by the last draw's ground shade.
  const std::vector<SceneVertex>& GetLitVertices() const { return mLit; }

  void AddCoastSegment(float x1, float z1, float x2, float z2) { mCoast.push_back({x1, z1, x2, z2}); }
  const std::vector<CoastSegmentS>& GetCoast() const { return mCoast; }
  // The mesh as built: one vertex per sample, and the water's own surfaces.
  const std::vector<SceneVertex>& GetVertices() const { return mVertices; }
  const std::vector<SceneVertex>& GetWater() const { return mWater; }
  // The samples along x and along z (GetVertices holds them row by row).
  int GetColumns() const { return mColumns; }
  int GetRows() const { return mRows; }

  // Whether the terrain draws its shadow map, and a mark that its shading is to be worked out
  // anew (the ground's shape changed), which the next draw takes.
  void SetRenderShadowMap(bool on) { mRenderShadowMap = on; }
  bool GetRenderShadowMap() const { return mRenderShadowMap; }
  void MarkShadingRefresh() { mShadingRefresh = true; }
  bool IsShadingRefreshMarked() const { return mShadingRefresh; }

 private:
  void Clear();
  // The indices of the cells of the patches in view, two triangles a cell. A patch wholly outside
  // the view (world to clip space, Direct3D's row vectors) gives none: it would draw no pixel.
  void GatherVisibleCells(const D3DMATRIX& viewProjection);
  long DrawWater(Render3D& renderer);
  long DrawTextured(Render3D& renderer);
  // Each cell's surface, and the blends over the cells where surfaces meet.
  void BuildSurfaceCells(const CourseData::TerrainGrid& grid);

  // A surface blended over a cell: the first of its four vertices in mBlendVertices.
  struct SurfaceBlend {
    std::uint8_t surface;
    std::uint32_t firstVertex;
  };
  using SurfaceTextures = std::array<std::shared_ptr<CachableTextureC>, CourseData::kSurfaceCount>;

  std::vector<CoastSegmentS> mCoast;
  bool mRenderShadowMap = true;
  bool mShadingRefresh = false;
  int mColumns = 0;
  int mRows = 0;
  std::vector<SceneVertex> mVertices;
  std::vector<SceneVertex> mWater;  // triangle list
  std::vector<std::uint32_t> mIndices;
  // The textured mesh: the same vertices in white, which the light and the textures colour.
  std::vector<SceneVertex> mLit;
  // The ground shade mLit and mBlendVertices are coloured in.
  std::uint32_t mLitShade = 0xFFFFFFFFu;
  std::vector<std::uint8_t> mCellSurface;
  // The blends of cell i are mBlends[mBlendStart[i]] up to mBlends[mBlendStart[i + 1]].
  std::vector<std::uint32_t> mBlendStart;
  std::vector<SurfaceBlend> mBlends;
  std::vector<SceneVertex> mBlendVertices;
  // The cells in view, by surface, into mLit; the blends in view, by surface, into mBlendVertices.
  std::array<std::vector<std::uint32_t>, CourseData::kSurfaceCount> mSurfaceIndices;
  std::array<std::vector<std::uint32_t>, CourseData::kSurfaceCount> mBlendIndices;
  // What each of those draws hands the device: only the vertices its cells use (the whole mesh
  // for every surface would be copied and keyed nine times a frame), with indices into them.
  struct PackedDraw {
    std::vector<SceneVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  std::array<PackedDraw, CourseData::kSurfaceCount> mSurfaceDraws;
  std::array<PackedDraw, CourseData::kSurfaceCount> mBlendDraws;
  // Scratch of the packing: each mesh vertex's place in the draw being packed (kUnpacked: none).
  std::vector<std::uint32_t> mPackedAt;
  // Shared by copies; null when a texture could not be had.
  std::shared_ptr<SurfaceTextures> mTextures;
  // The cell spans (first row, last row, first column, last column) mIndices was gathered from.
  std::vector<int> mGatheredSpans;
  bool mIndicesValid = false;
  bool mWaterMirrors = true;
  SkyLook mSky = SkyLook::Of(0.5f, 0.0f, 0.0f);
};
