#pragma once
// The terrain renderer: draws the loaded course's terrain grid as a lit mesh textured by what
// covers each sample (each surface's own grass or sand, made at build time), the patches in view
// only, with its water as translucent surfaces over the pond beds that mirror the sky; it keeps
// the coast line where land meets water. Without the textures it draws in its vertex colours.
#include <array>
#include <cstdint>
#include <initializer_list>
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
struct PatchInfoS;

class CRTerrain : public CRBaseWithData {
 public:
  // The bitmap id of the rough's texture; the other surfaces' follow in SurfaceE order.
  static constexpr UINT kFirstSurfaceTexture = 28720;
  static constexpr UINT kLastSurfaceTexture = kFirstSurfaceTexture + CourseData::kSurfaceCount - 1;
  // The stretch of ground (inches, 16 yards) a surface's texture covers before it repeats.
  static constexpr float kTextureSpan = 576.0f;
  static constexpr float kApronReach = 120000.0f;
  // The way the textures' rows run, across the ground: along (dx, dz), the way the hole in play is
  // played (from its tee to its green), so the fairway's mowing stripes lie across the play; along
  // z without a hole. Taken up by the next draw after the course's hole changes.
  void LayStripesAlong(float dx, float dz);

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

  // The ground as the last draw laid it over the cells [first, last) of columns and rows: a
  // quad of samples (its corner at the first column and row, the next along the row, the next
  // row's two) for each cell drawn whole or each coarser block drawn over them.
  void DrawnGround(int firstColumn, int lastColumn, int firstRow, int lastRow,
                   std::vector<std::array<std::uint32_t, 4>>& quads) const;
  // The triangles the last draw drew, land and water.
  long GetLastTriangles() const { return mLastTriangles; }
  // The land's triangles in view of a surface, into GetLitVertices (textured), and how often the
  // cells in view were gathered anew (a still camera gathers none).
  const std::vector<std::uint32_t>& GetCellIndices(unsigned surface) const { return mSurfaceIndices[surface]; }
  int GetGatherCount() const { return mGathers; }
  // The grid step a patch is drawn at: the step its distance allows, full detail where it holds
  // water (the coarse ground would rise over the pond).
  int DrawnStep(const PatchInfoS& patch) const;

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
  // The light a level patch of the ground takes under the sky (the sky's light, the sun's from its
  // height, through the ground's shade): what a thing standing on the course is lit by, so it reads
  // as the ground around it does at that time of day and in that weather.
  static std::uint32_t GroundLight(const SkyLook& look);
  // The mesh the textured surfaces draw, coloured by the last draw's ground shade.
  const std::vector<SceneVertex>& GetLitVertices() const { return mLit; }

  void AddCoastSegment(float x1, float z1, float x2, float z2) { mCoast.push_back({x1, z1, x2, z2}); }
  const std::vector<CoastSegmentS>& GetCoast() const { return mCoast; }
  // The mesh as drawn: one vertex per sample, at the height of the ground drawn there (a far
  // patch drawn coarser lies on its coarse surface); and the water's own surfaces.
  const std::vector<SceneVertex>& GetVertices() const { return mVertices; }
  const std::vector<SceneVertex>& GetWater() const { return mWater; }
  // The water of the patches in view, as the last draw coloured it.
  const std::vector<SceneVertex>& GetWaterInView() const { return mWaterInView; }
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
  // The textures' coordinates of the ground at (x, z), its stripes across the way laid.
  void TextureAt(SceneVertex& vertex) const;
  // The stripes laid across the course's current hole, when that is not the hole they lie for.
  void StripeForCurrentHole();
  // The indices of the cells of the patches in view, two triangles a cell. A patch wholly outside
  // the view (world to clip space, Direct3D's row vectors) gives none: it would draw no pixel.
  void GatherVisibleCells(const D3DMATRIX& viewProjection);
  // The drawn patches' layouts, kLayoutFields a patch: cell rows [first, last), cell columns
  // [first, last), its step and the step of each edge (the coarser of the patch's and its
  // neighbour's there, above, below, left and right).
  static constexpr int kLayoutFields = 9;
  // The samples of a patch at the heights its layout draws them: on its coarse surface, edges
  // along the coarser neighbour's edge, so that no crack opens between them. Back to the grid's
  // own heights, from the layout they were laid at.
  void LayHeights(const int* layout);
  void RestoreHeights(const int* layout);
  // The indices of a patch's blocks: a block whose cells share one surface without blends is two
  // triangles at the patch's step; any other keeps its cells, lying on the coarse surface.
  void EmitPatch(const int* layout);
  void EmitBlock(int firstColumn, int lastColumn, int firstRow, int lastRow, int step);
  void EmitCell(int column, int row);
  bool BlockIsPlain(int firstColumn, int lastColumn, int firstRow, int lastRow) const;
  void EmitTriangles(unsigned surface, std::initializer_list<std::uint32_t> corners);
  long DrawWater(Render3D& renderer);
  void BuildWater(const CourseData::TerrainGrid& grid);
  long DrawTextured(Render3D& renderer);
  // The world beyond the course: a flat apron of rough from each sample of the grid's edge out to
  // kApronReach, at that sample's height, so that a camera high over the course sees ground to
  // the haze and no end of it.
  void BuildApron();
  long DrawApron(Render3D& renderer, CachableTextureC* rough);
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
  // The grid's own height of each sample; mVertices and mLit hold the heights drawn.
  std::vector<float> mHeights;
  // By patch (CRData's patch grid, row by row): whether it holds water.
  std::vector<std::uint8_t> mPatchWet;
  int mPatchColumns = 0;
  long mLastTriangles = 0;
  int mGathers = 0;
  // The way the textures' rows run (unit, on the ground) and the hole they were laid for.
  float mStripeX = 0.0f;
  float mStripeZ = 1.0f;
  int mStripedHole = 0;
  std::vector<SceneVertex> mWater;  // triangle list
  std::vector<SceneVertex> mApron;
  std::vector<std::uint32_t> mApronIndices;  // triangle list into mApron
  // The water of patch i is mWater[mWaterStart[i]] up to mWater[mWaterStart[i + 1]].
  std::vector<std::uint32_t> mWaterStart;
  // The water of the patches in view, coloured for the eye and the sky it was last drawn under.
  std::vector<SceneVertex> mWaterInView;
  struct WaterLook {
    float eyeX = 0.0f;
    float eyeY = 0.0f;
    float eyeZ = 0.0f;
    std::uint32_t horizon = 0;
    std::uint32_t zenith = 0;
    bool raining = false;
    bool mirrors = false;
    bool coloured = false;
    bool operator==(const WaterLook&) const = default;
  };
  WaterLook mWaterLook;
  std::vector<std::uint32_t> mIndices;
  // The textured mesh: the same vertices in white, which the light and the textures colour.
  std::vector<SceneVertex> mLit;
  // The ground shade mLit and mBlendVertices are coloured in.
  std::uint32_t mLitShade = 0xFFFFFFFFu;
  std::vector<std::uint8_t> mCellSurface;
  // By cell: the step of the coarse block it was last drawn in (0 or 1: drawn as its own cell).
  std::vector<std::uint8_t> mCellStep;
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
  // The patch layouts mIndices was gathered from.
  std::vector<int> mGatheredSpans;
  bool mIndicesValid = false;
  bool mWaterMirrors = true;
  SkyLook mSky = SkyLook::Of(0.5f, 0.0f, 0.0f);
};
