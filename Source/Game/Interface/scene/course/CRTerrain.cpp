#include "scene/course/CRTerrain.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "CourseData/CourseLayout.h"
#include "model/course/Course.h"
#include "model/device/CachableTexture.h"
#include "model/math/ColorPacking.h"
#include "scene/course/CRData.h"

namespace {

// Colours of the surfaces, in SurfaceE order; any other code draws as rough.
constexpr std::uint32_t kSurfaceColors[CourseData::kSurfaceCount] = {
    0xFF3C7A2Cu,  // rough
    0xFF5CAA44u,  // fairway
    0xFF6BBA50u,  // fringe
    0xFF7ACC5Au,  // green
    0xFF66B84Cu,  // tee
    0xFFE2D2A2u,  // bunker
    0xFF2C4A58u,  // the pond's bed
    0xFF33602Au,  // out of bounds
    0xFF9A9080u,  // path
};

// How much a sample's shade varies, how much lighter and darker the mowing bands are, and how
// many rows of samples a fairway band spans.
constexpr float kGrain = 0.10f;
constexpr float kMowing = 0.07f;
constexpr int kFairwayBand = 2;

// The pond's own colour, and how much of the sky its surface mirrors: from straight above it shows
// more of its bed, at a glance more of the sky (the alpha rises with the mirrored share).
constexpr std::uint32_t kWaterColor = 0xA02C5C8Cu;
constexpr float kMirrorAbove = 0.35f;
constexpr float kMirrorGlance = 0.85f;

// The surface stands this share of a grid cell above the highest bed sample around it.
constexpr float kWaterLift = 0.15f;

// The colour a moved the share t of the way to b, with that alpha.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float t, float alpha) {
  const auto channel = [&](int shift) {
    const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
    return static_cast<std::uint32_t>(std::lround(x + (y - x) * t)) << shift;
  };
  return (static_cast<std::uint32_t>(std::lround(alpha * 255.0f)) << 24) | channel(16) | channel(8) | channel(0);
}

// Which surface a cell takes when its corners are split evenly: the smaller, more kept ground
// shows its shape (SurfaceE order).
constexpr int kSurfaceRank[CourseData::kSurfaceCount] = {0, 2, 3, 5, 4, 6, 1, 0, 3};

unsigned KnownSurface(unsigned surface) {
  return surface < CourseData::kSurfaceCount ? surface : static_cast<unsigned>(CourseData::SURFACE_ROUGH);
}

constexpr std::uint32_t kUnpacked = 0xFFFFFFFFu;

// The vertices the indices reach, in the order first reached, and the indices into them; `at` is
// all kUnpacked on entry and on return.
template <class Draw>
void Pack(const std::vector<SceneVertex>& mesh, const std::vector<std::uint32_t>& indices,
          std::vector<std::uint32_t>& at, Draw& draw) {
  draw.vertices.clear();
  draw.indices.clear();
  draw.indices.reserve(indices.size());
  if (at.size() < mesh.size()) at.resize(mesh.size(), kUnpacked);
  for (const std::uint32_t i : indices) {
    if (at[i] == kUnpacked) {
      at[i] = static_cast<std::uint32_t>(draw.vertices.size());
      draw.vertices.push_back(mesh[i]);
    }
    draw.indices.push_back(at[i]);
  }
  for (const std::uint32_t i : indices) at[i] = kUnpacked;
}

// Whether a box lies wholly on the outer side of one of the view's side planes or behind the eye
// (clip space, Direct3D's depth from 0 to w): then nothing in it shows. How far the view reaches
// is the patches' distance from the eye (CRData::FlagVisiblePatches).
bool OutsideView(const CVector3& low, const CVector3& high, const D3DMATRIX& m) {
  float clip[8][4];
  for (int i = 0; i < 8; ++i) {
    const float x = (i & 1) ? high.x : low.x, y = (i & 2) ? high.y : low.y, z = (i & 4) ? high.z : low.z;
    for (int c = 0; c < 4; ++c) clip[i][c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
  }
  const auto allOutside = [&](auto outside) {
    for (const auto& corner : clip)
      if (!outside(corner)) return false;
    return true;
  };
  return allOutside([](const float* p) { return p[0] < -p[3]; }) ||
         allOutside([](const float* p) { return p[0] > p[3]; }) ||
         allOutside([](const float* p) { return p[1] < -p[3]; }) ||
         allOutside([](const float* p) { return p[1] > p[3]; }) ||
         allOutside([](const float* p) { return p[2] < 0.0f; });
}

}  // namespace

std::uint32_t CRTerrain::GroundShade(const SkyLook& look) {
  if (!look.raining) return 0xFFFFFFFFu;
  // Wet grass and sand hold less light and mirror a little of the sky's.
  return Blend(0xFFB4B4B4u, look.horizon, 0.2f, 1.0f);
}

std::uint32_t CRTerrain::GroundLight(const SkyLook& look) {
  // As the device lights the ground: the sky's light and the sun's on a face turned up, held to 1.
  const float up = std::max(look.toSun.y, 0.0f);
  const auto channel = [&](int shift) {
    const float lit =
        static_cast<float>((look.ambient >> shift) & 0xFFu) + static_cast<float>((look.sunLight >> shift) & 0xFFu) * up;
    return static_cast<std::uint32_t>(SaturateColorByte(lit)) << shift;
  };
  return ModulatedColor(0xFF000000u | channel(16) | channel(8) | channel(0), GroundShade(look));
}

std::uint32_t CRTerrain::SurfaceColor(unsigned surface) {
  return surface < CourseData::kSurfaceCount ? kSurfaceColors[surface] : kSurfaceColors[CourseData::SURFACE_ROUGH];
}

std::uint32_t CRTerrain::SampleColor(unsigned surface, int column, int row) {
  const std::uint32_t base = SurfaceColor(surface);
  // Every surface is a little uneven from sample to sample; a fairway is mown in bands across the
  // rows, a green in finer ones.
  std::uint32_t hash = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
  hash ^= hash >> 13;
  hash *= 0x5BD1E995u;
  hash ^= hash >> 15;
  float shade = 1.0f + (static_cast<float>(hash & 0xFF) / 255.0f - 0.5f) * kGrain;
  if (surface == CourseData::SURFACE_FAIRWAY) shade *= (row / kFairwayBand) % 2 == 0 ? 1.0f + kMowing : 1.0f - kMowing;
  if (surface == CourseData::SURFACE_GREEN) shade *= row % 2 == 0 ? 1.0f + kMowing / 2 : 1.0f - kMowing / 2;
  return ScaledColor(base, shade);
}

void CRTerrain::Clear() {
  mColumns = mRows = 0;
  mVertices.clear();
  mLit.clear();
  mCellSurface.clear();
  mCellStep.clear();
  mBlendStart.clear();
  mBlends.clear();
  mBlendVertices.clear();
  for (auto& list : mSurfaceIndices) list.clear();
  for (auto& list : mBlendIndices) list.clear();
  for (PackedDraw& draw : mSurfaceDraws) draw = {};
  for (PackedDraw& draw : mBlendDraws) draw = {};
  mWater.clear();
  mApron.clear();
  mApronIndices.clear();
  mIndices.clear();
  mHeights.clear();
  mPatchWet.clear();
  mWaterStart.clear();
  mWaterInView.clear();
  mPatchColumns = 0;
  mLastTriangles = 0;
  mGatheredSpans.clear();
  mIndicesValid = false;
}

CVector3 CRTerrain::SampleNormal(const CourseData::TerrainGrid& grid, int column, int row) {
  const int columns = grid.columns, rows = grid.rows;
  const auto height = [&](int c, int r) {
    return grid.heights[static_cast<std::size_t>(std::clamp(r, 0, rows - 1)) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(std::clamp(c, 0, columns - 1))];
  };
  // The slope from the neighbours on either side (one side at the edges).
  const float sx = (height(column + 1, row) - height(column - 1, row)) /
                   (static_cast<float>(grid.columnSpacing) *
                    static_cast<float>(std::max(1, std::min(column + 1, columns - 1) - std::max(column - 1, 0))));
  const float sz = (height(column, row + 1) - height(column, row - 1)) /
                   (static_cast<float>(grid.rowSpacing) *
                    static_cast<float>(std::max(1, std::min(row + 1, rows - 1) - std::max(row - 1, 0))));
  const float length = std::sqrt(sx * sx + 1.0f + sz * sz);
  return CVector3(-sx / length, 1.0f / length, -sz / length);
}

bool CRTerrain::GroundAt(const CourseData::TerrainGrid& grid, const CTerrainMesh& mesh, float x, float z, float& height,
                         CVector3& normal) {
  if (grid.columns < 2 || grid.rows < 2 || grid.columnSpacing <= 0 || grid.rowSpacing <= 0) return false;
  const float u = (x - mesh.ColumnToWorldX(0)) / static_cast<float>(grid.columnSpacing);
  const float w = (z - mesh.RowToWorldZ(0)) / static_cast<float>(grid.rowSpacing);
  if (!(u >= 0.0f && w >= 0.0f && u <= static_cast<float>(grid.columns - 1) && w <= static_cast<float>(grid.rows - 1)))
    return false;
  const int c = std::min(static_cast<int>(u), grid.columns - 2);
  const int r = std::min(static_cast<int>(w), grid.rows - 2);
  const float across = u - static_cast<float>(c), along = w - static_cast<float>(r);
  const auto at = [&](int dc, int dr) {
    return grid.heights[static_cast<std::size_t>(r + dr) * static_cast<std::size_t>(grid.columns) +
                        static_cast<std::size_t>(c + dc)];
  };
  // The cell's two triangles meet along the diagonal from its (c + 1, r) corner to its (c, r + 1).
  if (across + along <= 1.0f) {
    height = at(0, 0) + (at(1, 0) - at(0, 0)) * across + (at(0, 1) - at(0, 0)) * along;
  } else {
    height = at(1, 1) + (at(0, 1) - at(1, 1)) * (1.0f - across) + (at(1, 0) - at(1, 1)) * (1.0f - along);
  }
  const CVector3 near = SampleNormal(grid, c, r) * (1.0f - across) + SampleNormal(grid, c + 1, r) * across;
  const CVector3 far = SampleNormal(grid, c, r + 1) * (1.0f - across) + SampleNormal(grid, c + 1, r + 1) * across;
  normal = near * (1.0f - along) + far * along;
  const float length = std::sqrt(normal.LengthSq());
  normal = length > 0.0f ? normal * (1.0f / length) : CVector3(0.0f, 1.0f, 0.0f);
  return true;
}

long CRTerrain::LoadHole() {
  mCoast.clear();
  Clear();
  if (mCourse == nullptr || !mCourse->HasTerrain()) return 0;
  const CourseData::TerrainGrid& grid = mCourse->GetTerrainGrid();
  const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
  mColumns = grid.columns;
  mRows = grid.rows;
  const auto at = [&](int c, int r) {
    return static_cast<std::size_t>(std::clamp(r, 0, mRows - 1)) * static_cast<std::size_t>(mColumns) +
           static_cast<std::size_t>(std::clamp(c, 0, mColumns - 1));
  };
  mVertices.resize(static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows));
  for (int r = 0; r < mRows; ++r) {
    for (int c = 0; c < mColumns; ++c) {
      SceneVertex& v = mVertices[at(c, r)];
      v.x = mesh.ColumnToWorldX(c);
      v.z = mesh.RowToWorldZ(r);
      v.y = grid.heights[at(c, r)];
      const CVector3 normal = SampleNormal(grid, c, r);
      v.nx = normal.x;
      v.ny = normal.y;
      v.nz = normal.z;
      v.color = SampleColor(grid.surfaces[at(c, r)], c, r);
      TextureAt(v);
    }
  }
  mHeights = grid.heights;
  mHeights.resize(mVertices.size(), 0.0f);
  BuildSurfaceCells(grid);
  BuildWater(grid);
  BuildApron();
  return 0;
}

void CRTerrain::BuildApron() {
  if (mColumns < 2 || mRows < 2) return;
  // The edge's samples in a ring, each with the way out from the grid (a corner's both ways).
  struct EdgeSample {
    int column;
    int row;
    float outX;
    float outZ;
  };
  std::vector<EdgeSample> ring;
  const int lastColumn = mColumns - 1, lastRow = mRows - 1;
  // The grid's own axes: which way is out on each side is read from its corners.
  const SceneVertex& first = mVertices.front();
  const SceneVertex& far = mVertices[static_cast<std::size_t>(lastRow) * static_cast<std::size_t>(mColumns) +
                                     static_cast<std::size_t>(lastColumn)];
  const float columnWay = far.x >= first.x ? 1.0f : -1.0f;
  const float rowWay = far.z >= first.z ? 1.0f : -1.0f;
  const auto side = [](int at, int last, float way) { return at == 0 ? -way : (at == last ? way : 0.0f); };
  const auto add = [&](int c, int r) {
    ring.push_back(EdgeSample{c, r, side(c, lastColumn, columnWay), side(r, lastRow, rowWay)});
  };
  for (int c = 0; c < lastColumn; ++c) add(c, 0);
  for (int r = 0; r < lastRow; ++r) add(lastColumn, r);
  for (int c = lastColumn; c > 0; --c) add(c, lastRow);
  for (int r = lastRow; r > 0; --r) add(0, r);
  for (const EdgeSample& sample : ring) {
    const std::size_t index = static_cast<std::size_t>(sample.row) * static_cast<std::size_t>(mColumns) +
                              static_cast<std::size_t>(sample.column);
    SceneVertex inner = mVertices[index];
    inner.y = mHeights[index];
    inner.nx = inner.nz = 0.0f;
    inner.ny = 1.0f;
    inner.color = 0xFFFFFFFFu;
    SceneVertex outer = inner;
    outer.x += sample.outX * kApronReach;
    outer.z += sample.outZ * kApronReach;
    TextureAt(inner);
    TextureAt(outer);
    mApron.push_back(inner);
    mApron.push_back(outer);
  }
  const auto count = static_cast<std::uint32_t>(ring.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t a = 2 * i, b = 2 * ((i + 1) % count);
    mApronIndices.insert(mApronIndices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

long CRTerrain::DrawApron(Render3D& renderer, CachableTextureC* rough) {
  if (mApronIndices.empty()) return 0;
  ScopedDrawLabel label("outer world");
  renderer.SetTexture(0, rough);
  const auto triangles = static_cast<UINT>(mApronIndices.size() / 3);
  const bool drawn = SUCCEEDED(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mApron.size()),
                                                               triangles, mApronIndices.data(), mApron.data()));
  renderer.SetTexture(0, nullptr);
  return drawn ? triangles : 0;
}

void CRTerrain::BuildWater(const CourseData::TerrainGrid& grid) {
  // A flat surface over every cell with a pond sample at a corner, patch by patch so that only
  // the patches in view draw theirs; the patches it lies on keep their detail.
  const auto at = [&](int c, int r) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c);
  };
  constexpr int kSide = CRData::kPatchCells;
  mPatchColumns = (std::max(1, mColumns - 1) + kSide - 1) / kSide;
  const int patchRows = (std::max(1, mRows - 1) + kSide - 1) / kSide;
  const std::size_t patches = static_cast<std::size_t>(mPatchColumns) * static_cast<std::size_t>(patchRows);
  mPatchWet.assign(patches, 0);
  mWaterStart.assign(patches + 1, 0);
  const float lift = kWaterLift * static_cast<float>(std::min(grid.columnSpacing, grid.rowSpacing));
  for (std::size_t patch = 0; patch < patches; ++patch) {
    const int firstColumn = static_cast<int>(patch % static_cast<std::size_t>(mPatchColumns)) * kSide;
    const int firstRow = static_cast<int>(patch / static_cast<std::size_t>(mPatchColumns)) * kSide;
    for (int r = firstRow; r < std::min(firstRow + kSide, mRows - 1); ++r) {
      for (int c = firstColumn; c < std::min(firstColumn + kSide, mColumns - 1); ++c) {
        const std::size_t corners[4] = {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)};
        bool wet = false;
        float level = 0.0f;
        for (std::size_t corner : corners) {
          if (grid.surfaces[corner] != CourseData::SURFACE_WATER) continue;
          level = wet ? std::max(level, grid.heights[corner]) : grid.heights[corner];
          wet = true;
        }
        if (!wet) continue;
        mPatchWet[patch] = 1;
        SceneVertex quad[4];
        for (int i = 0; i < 4; ++i) {
          quad[i] = mVertices[corners[i]];
          quad[i].y = level + lift;
          quad[i].nx = quad[i].nz = 0.0f;
          quad[i].ny = 1.0f;
          quad[i].color = kWaterColor;  // mirrors the sky when drawn
        }
        for (int i : {0, 3, 1, 1, 3, 2}) mWater.push_back(quad[i]);
      }
    }
    mWaterStart[patch + 1] = static_cast<std::uint32_t>(mWater.size());
  }
}

void CRTerrain::BuildSurfaceCells(const CourseData::TerrainGrid& grid) {
  // Textures are had once per course; without any one of them the terrain keeps its colours.
  if (mTextures == nullptr) {
    auto textures = std::make_shared<SurfaceTextures>();
    bool all = true;
    for (unsigned s = 0; s < CourseData::kSurfaceCount && all; ++s)
      all = ((*textures)[s] = CoursePictureTexture(kFirstSurfaceTexture + s)) != nullptr;
    if (all) mTextures = std::move(textures);
  }
  mLit = mVertices;
  for (SceneVertex& v : mLit) v.color = 0xFFFFFFFFu;
  mLitShade = 0xFFFFFFFFu;
  if (mColumns < 2 || mRows < 2) return;
  const auto cellColumns = static_cast<std::size_t>(mColumns - 1);
  const std::size_t cells = cellColumns * static_cast<std::size_t>(mRows - 1);
  mCellSurface.resize(cells);
  mCellStep.assign(cells, 0);
  mBlendStart.assign(cells + 1, 0);
  for (int r = 0; r + 1 < mRows; ++r) {
    for (int c = 0; c + 1 < mColumns; ++c) {
      const std::size_t corners[4] = {
          static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c),
          static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c) + 1,
          static_cast<std::size_t>(r + 1) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c),
          static_cast<std::size_t>(r + 1) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c) + 1};
      unsigned surface[4];
      int count[CourseData::kSurfaceCount] = {};
      for (int i = 0; i < 4; ++i) ++count[surface[i] = KnownSurface(grid.surfaces[corners[i]])];
      unsigned base = surface[0];
      for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s)
        if (count[s] > count[base] || (count[s] == count[base] && kSurfaceRank[s] > kSurfaceRank[base])) base = s;
      const std::size_t cell = static_cast<std::size_t>(r) * cellColumns + static_cast<std::size_t>(c);
      mCellSurface[cell] = static_cast<std::uint8_t>(base);
      // Each other surface of the corners fades in over the cell towards its own corners.
      for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
        if (s == base || count[s] == 0) continue;
        mBlends.push_back({static_cast<std::uint8_t>(s), static_cast<std::uint32_t>(mBlendVertices.size())});
        for (int i = 0; i < 4; ++i) {
          SceneVertex v = mLit[corners[i]];
          v.color = surface[i] == s ? 0xFFFFFFFFu : 0x00FFFFFFu;
          mBlendVertices.push_back(v);
        }
      }
      mBlendStart[cell + 1] = static_cast<std::uint32_t>(mBlends.size());
    }
  }
}

void CRTerrain::TextureAt(SceneVertex& vertex) const {
  vertex.u = (vertex.x * mStripeZ - vertex.z * mStripeX) / kTextureSpan;
  vertex.v = (vertex.x * mStripeX + vertex.z * mStripeZ) / kTextureSpan;
}

void CRTerrain::LayStripesAlong(float dx, float dz) {
  const float length = std::hypot(dx, dz);
  if (!(length > 0.0f) || !std::isfinite(length)) {
    dx = 0.0f;
    dz = 1.0f;
  } else {
    dx /= length;
    dz /= length;
  }
  if (dx == mStripeX && dz == mStripeZ) return;
  mStripeX = dx;
  mStripeZ = dz;
  for (std::vector<SceneVertex>* vertices : {&mVertices, &mLit, &mBlendVertices, &mWater, &mApron})
    for (SceneVertex& v : *vertices) TextureAt(v);
  // The packed draws copied the old coordinates: they are packed again.
  mIndicesValid = false;
}

void CRTerrain::StripeForCurrentHole() {
  const int hole = mCourse != nullptr ? mCourse->GetCurrentHole() : 0;
  if (hole == mStripedHole) return;
  mStripedHole = hole;
  const CourseData::HoleRecord* record = hole > 0 ? mCourse->GetHoleInfo(hole - 1) : nullptr;
  const int points = record != nullptr ? std::clamp(record->linePoints, 0, CourseData::kMaxHoleLinePoints) : 0;
  if (points < 2) {
    LayStripesAlong(0.0f, 1.0f);
    return;
  }
  LayStripesAlong(record->line[points - 1].x - record->line[0].x, record->line[points - 1].z - record->line[0].z);
}

long CRTerrain::UnloadHole() {
  mCoast.clear();
  Clear();
  return 0;
}

int CRTerrain::DrawnStep(const PatchInfoS& patch) const {
  const std::size_t at = static_cast<std::size_t>(patch.row) * static_cast<std::size_t>(mPatchColumns) +
                         static_cast<std::size_t>(patch.column);
  if (patch.column < 0 || patch.row < 0 || patch.column >= mPatchColumns || at >= mPatchWet.size()) return 1;
  return mPatchWet[at] != 0 ? 1 : std::clamp(patch.step, 1, CRData::kPatchCells);
}

void CRTerrain::GatherVisibleCells(const D3DMATRIX& viewProjection) {
  // The layout of each patch in view, clipped to the mesh. A frame whose patches lie as in the
  // last one keeps its indices: the camera often stands still for many frames.
  std::vector<int> layouts;
  const int patches = mData == nullptr ? 0 : mData->GetNumVisPatches();
  layouts.reserve(static_cast<std::size_t>(patches) * kLayoutFields);
  for (int i = 0; i < patches; ++i) {
    const PatchInfoS& patch = *mData->GetVisPatch(i);
    if (OutsideView(patch.minimum, patch.maximum, viewProjection)) continue;
    // Patches come from the same grid; still, a cell past the mesh is never named.
    const int firstRow = std::max(0, patch.firstCellRow);
    const int lastRow = std::min(patch.lastCellRow, mRows - 1);
    const int firstColumn = std::max(0, patch.firstCellColumn);
    const int lastColumn = std::min(patch.lastCellColumn, mColumns - 1);
    if (firstRow >= lastRow || firstColumn >= lastColumn) continue;
    const int step = DrawnStep(patch);
    // A neighbour out of the clip is not drawn: no edge to meet there.
    const auto edge = [&](int dc, int dr) {
      const PatchInfoS* next = mData->PatchAt(patch.column + dc, patch.row + dr);
      return next != nullptr && next->visible ? std::max(step, DrawnStep(*next)) : step;
    };
    layouts.insert(layouts.end(), {firstRow, lastRow, firstColumn, lastColumn, step, edge(0, -1), edge(0, 1),
                                   edge(-1, 0), edge(1, 0)});
  }
  if (mIndicesValid && layouts == mGatheredSpans) return;
  for (std::size_t p = 0; p < mGatheredSpans.size(); p += kLayoutFields) RestoreHeights(&mGatheredSpans[p]);
  // Every height first: patches share their edges' samples.
  for (std::size_t p = 0; p < layouts.size(); p += kLayoutFields) LayHeights(&layouts[p]);
  // Textured, the cells go by surface and the blends with them; else all in one list.
  for (auto& list : mSurfaceIndices) list.clear();
  for (auto& list : mBlendIndices) list.clear();
  mIndices.clear();
  mWaterInView.clear();
  for (std::size_t p = 0; p < layouts.size(); p += kLayoutFields) {
    EmitPatch(&layouts[p]);
    const std::size_t patch =
        static_cast<std::size_t>(layouts[p] / CRData::kPatchCells) * static_cast<std::size_t>(mPatchColumns) +
        static_cast<std::size_t>(layouts[p + 2] / CRData::kPatchCells);
    mWaterInView.insert(mWaterInView.end(), mWater.begin() + mWaterStart[patch],
                        mWater.begin() + mWaterStart[patch + 1]);
  }
  mWaterLook = {};
  for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
    Pack(mLit, mSurfaceIndices[s], mPackedAt, mSurfaceDraws[s]);
    Pack(mBlendVertices, mBlendIndices[s], mPackedAt, mBlendDraws[s]);
  }
  mGatheredSpans = std::move(layouts);
  mIndicesValid = true;
  ++mGathers;
}

namespace {

// The places along one side of a patch, from first to last, that its step puts vertices at.
std::vector<int> StepLines(int first, int last, int step) {
  std::vector<int> lines;
  for (int at = first; at < last; at += step) lines.push_back(at);
  lines.push_back(last);
  return lines;
}

}  // namespace

void CRTerrain::LayHeights(const int* layout) {
  const int firstRow = layout[0], lastRow = layout[1], firstColumn = layout[2], lastColumn = layout[3];
  const int step = layout[4];
  const auto truth = [&](int c, int r) {
    return mHeights[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c)];
  };
  // Along an edge whose neighbour is coarser, its samples lie on the neighbour's straight pieces.
  const auto alongRow = [&](int r, int c, int edgeStep) {
    const int low = firstColumn + (c - firstColumn) / edgeStep * edgeStep;
    const int high = std::min(low + edgeStep, lastColumn);
    if (low == c || high == low) return truth(c, r);
    const float t = static_cast<float>(c - low) / static_cast<float>(high - low);
    return truth(low, r) + (truth(high, r) - truth(low, r)) * t;
  };
  const auto alongColumn = [&](int c, int r, int edgeStep) {
    const int low = firstRow + (r - firstRow) / edgeStep * edgeStep;
    const int high = std::min(low + edgeStep, lastRow);
    if (low == r || high == low) return truth(c, r);
    const float t = static_cast<float>(r - low) / static_cast<float>(high - low);
    return truth(c, low) + (truth(c, high) - truth(c, low)) * t;
  };
  const auto vertex = [&](int c, int r) {
    if (r == firstRow && layout[5] > step) return alongRow(r, c, layout[5]);
    if (r == lastRow && layout[6] > step) return alongRow(r, c, layout[6]);
    if (c == firstColumn && layout[7] > step) return alongColumn(c, r, layout[7]);
    if (c == lastColumn && layout[8] > step) return alongColumn(c, r, layout[8]);
    return truth(c, r);
  };
  const std::vector<int> columns = StepLines(firstColumn, lastColumn, step), rows = StepLines(firstRow, lastRow, step);
  for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
      const int c0 = columns[i], c1 = columns[i + 1], r0 = rows[j], r1 = rows[j + 1];
      const float h00 = vertex(c0, r0), h10 = vertex(c1, r0), h01 = vertex(c0, r1), h11 = vertex(c1, r1);
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
          // On the block's two triangles, split as a cell is: from its (c1, r0) corner to (c0, r1).
          const float u = static_cast<float>(c - c0) / static_cast<float>(c1 - c0);
          const float w = static_cast<float>(r - r0) / static_cast<float>(r1 - r0);
          float height;
          if ((c == c0 || c == c1) && (r == r0 || r == r1))
            height = vertex(c, r);
          else if (u + w <= 1.0f)
            height = h00 + (h10 - h00) * u + (h01 - h00) * w;
          else
            height = h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - w);
          const std::size_t at =
              static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c);
          mVertices[at].y = height;
          mLit[at].y = height;
        }
      }
    }
  }
}

void CRTerrain::RestoreHeights(const int* layout) {
  for (int r = layout[0]; r <= layout[1]; ++r)
    for (int c = layout[2]; c <= layout[3]; ++c) {
      const std::size_t at =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c);
      mVertices[at].y = mLit[at].y = mHeights[at];
      if (r < layout[1] && c < layout[3])
        mCellStep[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns - 1) + static_cast<std::size_t>(c)] =
            0;
    }
}

void CRTerrain::DrawnGround(int firstColumn, int lastColumn, int firstRow, int lastRow,
                            std::vector<std::array<std::uint32_t, 4>>& quads) const {
  quads.clear();
  if (mColumns < 2 || mRows < 2) return;
  firstColumn = std::max(firstColumn, 0);
  firstRow = std::max(firstRow, 0);
  lastColumn = std::min(lastColumn, mColumns - 1);
  lastRow = std::min(lastRow, mRows - 1);
  const auto sample = [&](int c, int r) { return static_cast<std::uint32_t>(r * mColumns + c); };
  constexpr int kSide = CRData::kPatchCells;
  for (int r = firstRow; r < lastRow; ++r)
    for (int c = firstColumn; c < lastColumn; ++c) {
      const int step =
          mCellStep[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns - 1) + static_cast<std::size_t>(c)];
      if (step <= 1) {
        quads.push_back({sample(c, r), sample(c + 1, r), sample(c, r + 1), sample(c + 1, r + 1)});
        continue;
      }
      // The block lies on its patch's steps; it is named once, at its first cell in the range.
      const int c0 = c / kSide * kSide + (c % kSide) / step * step, r0 = r / kSide * kSide + (r % kSide) / step * step;
      if (c != std::max(c0, firstColumn) || r != std::max(r0, firstRow)) continue;
      const int c1 = std::min({c0 + step, c / kSide * kSide + kSide, mColumns - 1});
      const int r1 = std::min({r0 + step, r / kSide * kSide + kSide, mRows - 1});
      quads.push_back({sample(c0, r0), sample(c1, r0), sample(c0, r1), sample(c1, r1)});
    }
}

bool CRTerrain::BlockIsPlain(int firstColumn, int lastColumn, int firstRow, int lastRow) const {
  const std::size_t cellColumns = static_cast<std::size_t>(mColumns - 1);
  const unsigned surface = CellSurface(firstColumn, firstRow);
  for (int r = firstRow; r < lastRow; ++r)
    for (int c = firstColumn; c < lastColumn; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r) * cellColumns + static_cast<std::size_t>(c);
      if (mCellSurface[cell] != surface || mBlendStart[cell] != mBlendStart[cell + 1]) return false;
    }
  return true;
}

void CRTerrain::EmitTriangles(unsigned surface, std::initializer_list<std::uint32_t> corners) {
  std::vector<std::uint32_t>& list = mTextures == nullptr ? mIndices : mSurfaceIndices[surface];
  list.insert(list.end(), corners);
}

void CRTerrain::EmitCell(int column, int row) {
  const auto stride = static_cast<std::uint32_t>(mColumns);
  const auto a = static_cast<std::uint32_t>(row * mColumns + column);
  const std::size_t cell =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns - 1) + static_cast<std::size_t>(column);
  EmitTriangles(mCellSurface[cell], {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1});
  if (mTextures == nullptr) return;
  // The blends lie where their cell is drawn.
  const std::uint32_t corners[4] = {a, a + 1, a + stride, a + stride + 1};
  for (std::uint32_t b = mBlendStart[cell]; b < mBlendStart[cell + 1]; ++b) {
    const std::uint32_t f = mBlends[b].firstVertex;
    for (std::uint32_t k = 0; k < 4; ++k) mBlendVertices[f + k].y = mLit[corners[k]].y;
    std::vector<std::uint32_t>& blend = mBlendIndices[mBlends[b].surface];
    blend.insert(blend.end(), {f, f + 2, f + 1, f + 1, f + 2, f + 3});
  }
}

void CRTerrain::EmitPatch(const int* layout) {
  const int step = layout[4];
  const std::vector<int> columns = StepLines(layout[2], layout[3], step), rows = StepLines(layout[0], layout[1], step);
  for (std::size_t j = 0; j + 1 < rows.size(); ++j)
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
      EmitBlock(columns[i], columns[i + 1], rows[j], rows[j + 1], step);
}

void CRTerrain::EmitBlock(int firstColumn, int lastColumn, int firstRow, int lastRow, int step) {
  const bool plain = BlockIsPlain(firstColumn, lastColumn, firstRow, lastRow);
  if (plain || step == 1) {
    for (int r = firstRow; r < lastRow; ++r)
      for (int c = firstColumn; c < lastColumn; ++c)
        mCellStep[static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns - 1) + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(plain ? step : 1);
  }
  if (plain) {
    const auto a = static_cast<std::uint32_t>(firstRow * mColumns + firstColumn);
    const auto b = static_cast<std::uint32_t>(firstRow * mColumns + lastColumn);
    const auto d = static_cast<std::uint32_t>(lastRow * mColumns + firstColumn);
    const auto e = static_cast<std::uint32_t>(lastRow * mColumns + lastColumn);
    EmitTriangles(CellSurface(firstColumn, firstRow), {a, d, b, b, d, e});
    return;
  }
  if (step == 1) {
    EmitCell(firstColumn, firstRow);
    return;
  }
  // Where surfaces meet, a square block splits in four until its parts are plain or single cells:
  // the cells along the meeting keep their blends, the rest stays coarse. Every part lies on the
  // block's coarse surface, so none opens a crack against another. A block cut short at the
  // grid's edge does not lie so; its cells go whole.
  if (lastColumn - firstColumn != step || lastRow - firstRow != step) {
    for (int r = firstRow; r < lastRow; ++r)
      for (int c = firstColumn; c < lastColumn; ++c) EmitBlock(c, c + 1, r, r + 1, 1);
    return;
  }
  const int half = step / 2;
  for (int r = firstRow; r < lastRow; r += half)
    for (int c = firstColumn; c < lastColumn; c += half)
      EmitBlock(c, std::min(c + half, lastColumn), r, std::min(r + half, lastRow), half);
}

long CRTerrain::Draw(bool /*first*/, bool /*second*/) {
  // Our shading follows the mesh as it is drawn, so a refresh is taken here.
  mShadingRefresh = false;
  StripeForCurrentHole();
  Render3D* renderer = gpRenderer;
  mLastTriangles = 0;
  if (renderer == nullptr || !renderer->InScene() || mVertices.empty()) return 0;
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &renderer->GetViewMatrix(), &renderer->GetProjectionMatrix());
  GatherVisibleCells(viewProjection);
  renderer->SetTransform(D3DTS_WORLD, &renderer->GetIdentityMatrix());
  renderer->SetTexture(0, nullptr);
  renderer->SetRenderState(D3DRS_LIGHTING, TRUE);
  renderer->SetRenderState(D3DRS_AMBIENT, mSky.ambient);
  renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  long drawn = 0;
  if (mTextures != nullptr) {
    drawn = DrawTextured(*renderer);
  } else {
    const auto triangles = static_cast<UINT>(mIndices.size() / 3);
    ScopedDrawLabel label("terrain");
    if (triangles > 0 &&
        SUCCEEDED(renderer->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mVertices.size()), triangles,
                                                   mIndices.data(), mVertices.data())))
      drawn += triangles;
  }
  mLastTriangles = drawn + DrawWater(*renderer);
  return mLastTriangles;
}

long CRTerrain::DrawTextured(Render3D& renderer) {
  // The ground's shade changes with the weather only: recoloured then, not every frame.
  if (const std::uint32_t shade = GroundShade(mSky); shade != mLitShade) {
    const auto blendShade = [shade](SceneVertex& v) { v.color = (v.color & 0xFF000000u) | (shade & 0xFFFFFFu); };
    for (SceneVertex& v : mLit) v.color = shade;
    for (SceneVertex& v : mApron) v.color = shade;
    for (SceneVertex& v : mBlendVertices) blendShade(v);
    for (PackedDraw& draw : mSurfaceDraws)
      for (SceneVertex& v : draw.vertices) v.color = shade;
    for (PackedDraw& draw : mBlendDraws)
      for (SceneVertex& v : draw.vertices) blendShade(v);
    mLitShade = shade;
  }
  // A draw per surface in view, its texture repeating over the ground and lit with the mesh;
  // then, where surfaces meet, each fades in over its neighbour's cells without writing depth.
  long drawn = 0;
  {
    ScopedDrawLabel label("terrain");
    for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
      const PackedDraw& draw = mSurfaceDraws[s];
      if (draw.indices.empty()) continue;
      renderer.SetTexture(0, (*mTextures)[s].get());
      const auto triangles = static_cast<UINT>(draw.indices.size() / 3);
      if (SUCCEEDED(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(draw.vertices.size()),
                                                    triangles, draw.indices.data(), draw.vertices.data())))
        drawn += triangles;
    }
  }
  drawn += DrawApron(renderer, (*mTextures)[CourseData::SURFACE_ROUGH].get());
  ScopedDrawLabel label("terrain blend");
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
    const PackedDraw& draw = mBlendDraws[s];
    if (draw.indices.empty()) continue;
    renderer.SetTexture(0, (*mTextures)[s].get());
    renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(draw.vertices.size()),
                                    static_cast<UINT>(draw.indices.size() / 3), draw.indices.data(),
                                    draw.vertices.data());
  }
  renderer.SetTexture(0, nullptr);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return drawn;
}

long CRTerrain::DrawWater(Render3D& renderer) {
  if (mWaterInView.empty()) return 0;
  // Each corner mirrors the sky as the eye sees it there: the horizon's colour at a glance, the
  // zenith's from above. Worked out again only when the eye, the sky or the water in view moved.
  const CVector3& eye = renderer.GetPosition();
  const WaterLook look{eye.x, eye.y, eye.z, mSky.horizon, mSky.zenith, mSky.raining, mWaterMirrors, true};
  if (!(look == mWaterLook)) {
    mWaterLook = look;
    for (SceneVertex& v : mWaterInView) {
      if (!mWaterMirrors) {
        v.color = kWaterColor;
        continue;
      }
      const float dx = v.x - eye.x, dy = v.y - eye.y, dz = v.z - eye.z;
      const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
      const float steep = distance > 0.0f ? std::clamp(-dy / distance, 0.0f, 1.0f) : 1.0f;
      // Rain ruffles the surface: it mirrors less.
      const float mirrored = (kMirrorGlance + (kMirrorAbove - kMirrorGlance) * steep) * (mSky.raining ? 0.6f : 1.0f);
      const std::uint32_t sky = Blend(mSky.horizon, mSky.zenith, steep, 1.0f);
      v.color = Blend(kWaterColor, sky, mirrored, 0.55f + 0.4f * mirrored);
    }
  }
  // Over the land already drawn, without hiding what lies under it from later draws.
  ScopedDrawLabel label("water");
  renderer.SetRenderState(D3DRS_LIGHTING, FALSE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  const auto triangles = static_cast<UINT>(mWaterInView.size() / 3);
  const bool drew = SUCCEEDED(renderer.DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, mWaterInView.data()));
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return drew ? triangles : 0;
}
