// The course's searches of its terrain and trees, its kept holes and the designer's hole values.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/course/TerrainHit.h"
#include "model/math/GridSample.h"
#include "model/settings/CachedProfileC.h"

namespace {

// No search walks further than this many steps, whatever its range.
constexpr int kMaxRaySteps = 100000;

// A grid sample by column and row. The equality test lets FindTerrain tell when a step is still in
// the cell it looked at last.
struct Cell {
  int column;
  int row;
  bool operator==(const Cell&) const = default;
};

bool NearestCell(const CourseData::TerrainGrid& grid, const CTerrainMesh& mesh, float x, float z, Cell& cell) {
  return NearestGridSample(grid, mesh, x, z, cell.column, cell.row);
}

// The mask is applied first, so a flag outside it counts as absent even when the attributes hold
// it. With FLAGOP_LACKS none of the flags may be seen; any other op needs just one of them.
// Attributes 0x5 with mask 0x4 and flags 0x1 leave 0x4 seen, so the cell lacks the flag.
bool Matches(DWORD attributes, DWORD flags, int op, DWORD mask) {
  const DWORD seen = attributes & mask;
  return op == CCourse::FLAGOP_LACKS ? (seen & flags) == 0 : (seen & flags) != 0;
}

// A unit direction on the ground plane; false for none.
bool GroundDirection(const APosition& direction, float& dx, float& dz) {
  const float length = std::hypot(direction.x, direction.z);
  // Written as a negation so that a NaN length fails as well as a zero one; a purely vertical
  // direction ends here too.
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  dx = direction.x / length;
  dz = direction.z / length;
  return true;
}

}  // namespace

bool NearestGridSample(const CourseData::TerrainGrid& grid, const CTerrainMesh& mesh, float x, float z, int& column,
                       int& row) {
  if (grid.IsEmpty() || !std::isfinite(x) || !std::isfinite(z)) return false;
  const CVector3 origin = mesh.GetMinCoords();
  // A sample owns the points about half a spacing to either side, shifted by the 0.5 offset. With
  // origin 0 and spacing 10, x from 4.5 to just under 14.5 gives column 1, and x = 4 gives 0.45,
  // which rounds to column 0.
  const float c = std::round((x - origin.x + 0.5f) / static_cast<float>(grid.columnSpacing));
  const float r = std::round((z - origin.z + 0.5f) / static_cast<float>(grid.rowSpacing));
  // The range is checked while the values are still floats, because converting a float that does
  // not fit an int is undefined. A point slightly before the origin rounds to -0, which passes and
  // becomes index 0.
  if (c < 0.0f || r < 0.0f || c >= static_cast<float>(grid.columns) || r >= static_cast<float>(grid.rows)) return false;
  column = static_cast<int>(c);
  row = static_cast<int>(r);
  return true;
}

// The height comes from the two-argument overload, while the type in the hit is that of the
// nearest sample. Off the grid the type is kSurfaceCount, one past the last surface index, so a
// reader of the hit must not index by it unchecked.
float CCourse::GetTerrainHeight(float x, float z, TerrainHeightInfo* hit) const {
  const float height = GetTerrainHeight(x, z);
  if (hit) {
    Cell cell{};
    const int type =
        NearestCell(mGrid, mMesh, x, z, cell)
            ? static_cast<int>(
                  mGrid.surfaces[static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(mGrid.columns) +
                                 static_cast<std::size_t>(cell.column)])
            : static_cast<int>(CourseData::kSurfaceCount);
    TerrainHit::SetPoint(*hit, APosition(x, height, z), type);
  }
  return height;
}

namespace {

// The hit record of a cell: its sample and the triangle it opens (the next column and row).
void FillCellHit(const CCourse& course, const Cell& cell, TerrainHeightInfo& hit) {
  const CourseData::TerrainGrid& grid = course.GetTerrainGrid();
  const CTerrainMesh& mesh = course.GetTerrainMesh();
  const auto node = [&](int column, int row) {
    // On the last column or row there is no next sample, so the corner is clamped and falls
    // together with the cell's own point: with 50 columns, column 49 gets its second corner at 49
    // again.
    column = std::min(column, grid.columns - 1);
    row = std::min(row, grid.rows - 1);
    const float x = mesh.ColumnToWorldX(column);
    const float z = mesh.RowToWorldZ(row);
    return APosition(x, course.GetTerrainHeight(x, z), z);
  };
  const APosition point = node(cell.column, cell.row);
  TerrainHit::SetPoint(hit, point,
                       grid.surfaces[static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(grid.columns) +
                                     static_cast<std::size_t>(cell.column)]);
  TerrainHit::SetCorner(hit, 0, point);
  TerrainHit::SetCorner(hit, 1, node(cell.column + 1, cell.row));
  TerrainHit::SetCorner(hit, 2, node(cell.column, cell.row + 1));
}

}  // namespace

// Walks the ground plane from the start point and records each matching cell once, nearest first,
// up to maxHits. The height part of the direction is ignored, and unusable arguments give 0 hits.
int CCourse::FindTerrain(const APosition& from, const APosition& direction, float range, DWORD flags, int op,
                         DWORD mask, TerrainHeightInfo* hits, int maxHits, const DWORD* /*patchLayers*/) const {
  float dx = 0.0f;
  float dz = 0.0f;
  if (mGrid.IsEmpty() || !hits || maxHits < 1 || !(range >= 0.0f) || !std::isfinite(range) ||
      !GroundDirection(direction, dx, dz))
    return 0;
  // Half the smaller spacing keeps a walk along either axis from jumping over a cell. Spacings 60
  // and 40 give a step of 20, so a range of 100 is looked at in 5 steps, at 0, 20 and so on to
  // 100.
  const float step = static_cast<float>(std::min(mGrid.columnSpacing, mGrid.rowSpacing)) / 2.0f;
  // The cap is applied before the conversion to int, so a huge range cannot overflow it; here the
  // cap shortens the reach of the walk.
  const int steps = static_cast<int>(std::min(range / step, static_cast<float>(kMaxRaySteps)));
  int found = 0;
  Cell last{-1, -1};
  for (int i = 0; i <= steps && found < maxHits; ++i) {
    const float along = std::min(static_cast<float>(i) * step, range);
    Cell cell{};
    // The course's edge ends the search.
    if (!NearestCell(mGrid, mMesh, from.x + dx * along, from.z + dz * along, cell)) break;
    // Several steps land in one cell, and a straight walk does not come back to a cell it has
    // left, so comparing with the last one is enough. It is remembered before the flags are
    // tested, so a cell that does not match is not tested again either.
    if (cell == last) continue;
    last = cell;
    if (!Matches(GetTerrainAttributes(static_cast<unsigned short>(cell.column), static_cast<unsigned short>(cell.row)),
                 flags, op, mask))
      continue;
    FillCellHit(*this, cell, hits[found++]);
  }
  return found;
}

// Goes through the samples inside the rectangle row by row, so the hits come in grid order and not
// by distance. The corners may be given in either order.
int CCourse::FindTerrainRect(float x0, float z0, float x1, float z1, DWORD flags, int op, DWORD mask,
                             TerrainHeightInfo* hits, int maxHits, const DWORD* /*patchLayers*/) const {
  if (mGrid.IsEmpty() || !hits || maxHits < 1 || !std::isfinite(x0) || !std::isfinite(z0) || !std::isfinite(x1) ||
      !std::isfinite(z1))
    return 0;
  if (x1 < x0) std::swap(x0, x1);
  if (z1 < z0) std::swap(z0, z1);
  const CVector3 origin = mMesh.GetMinCoords();
  // Unlike NearestCell this rounds inward, so a sample must itself lie in the rectangle. With
  // start 0, spacing 10, low 4 and high 25, the first is ceil(0.45) = 1 and the last floor(2.55) =
  // 2. A rectangle wholly beside the grid gives a first above its last, and the loop does not run.
  const auto first = [](float low, float start, int spacing) {
    return std::max(0, static_cast<int>(std::ceil((low - start + 0.5f) / static_cast<float>(spacing))));
  };
  const auto last = [](float high, float start, int spacing, int count) {
    return std::min(count - 1, static_cast<int>(std::floor((high - start + 0.5f) / static_cast<float>(spacing))));
  };
  int found = 0;
  for (int row = first(z0, origin.z, mGrid.rowSpacing); row <= last(z1, origin.z, mGrid.rowSpacing, mGrid.rows); ++row)
    for (int column = first(x0, origin.x, mGrid.columnSpacing);
         column <= last(x1, origin.x, mGrid.columnSpacing, mGrid.columns); ++column) {
      if (!Matches(GetTerrainAttributes(static_cast<unsigned short>(column), static_cast<unsigned short>(row)), flags,
                   op, mask))
        continue;
      FillCellHit(*this, Cell{column, row}, hits[found++]);
      // The array has room for maxHits records, so the search must stop as soon as it is full.
      if (found == maxHits) return found;
    }
  return found;
}

// Samples the straight line between the two points and stops at the first sample where the ground
// is higher than the line. Ground that only touches the line does not block it.
bool CCourse::RayIntersect(const APosition& from, const APosition& to, TerrainHeightInfo* hit) const {
  if (mGrid.IsEmpty()) return false;
  const float length = std::hypot(to.x - from.x, to.z - from.z);
  if (!std::isfinite(length) || !std::isfinite(from.y) || !std::isfinite(to.y)) return false;
  const float step = static_cast<float>(std::min(mGrid.columnSpacing, mGrid.rowSpacing)) / 2.0f;
  // At least one step keeps the division below valid; two points at one place then give no sample
  // and false. The steps are spread over the whole line, so the cap makes a very long ray coarser,
  // not shorter.
  const int steps = std::max(1, static_cast<int>(std::min(length / step, static_cast<float>(kMaxRaySteps))));
  // The ends stand on or over the ground by themselves; only the way between is looked at.
  for (int i = 1; i < steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const APosition at(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    if (GetTerrainHeight(at.x, at.z) > at.y) {
      if (hit) GetTerrainHeight(at.x, at.z, hit);
      return true;
    }
  }
  return false;
}

// Kind 3 reads the key "TreeHeight3" of the course ini. Only 1 to 12000 is accepted; a missing
// key, a value outside that range or no ini gives kDefaultTreeHeight.
float CCourse::GetTreeHeight(int kind) {
  CachedProfileC* ini = GetCourseIniFile();
  const int height = ini ? ini->GetInt("Course", ("TreeHeight" + std::to_string(kind)).c_str(), 0) : 0;
  return height > 0 && height <= 12000 ? static_cast<float>(height) : kDefaultTreeHeight;
}

namespace {

// Builds an upright box around the trunk, two radii wide, from the ground up to the tree's height.
// The tree's own y is not used; the caller passes the terrain height instead.
tagSurfaceStructure Obstacle(const tagTreeS& tree, float ground, float height) {
  tagSurfaceStructure obstacle;
  obstacle.position[0] = tree.position[0];
  obstacle.position[1] = ground;
  obstacle.position[2] = tree.position[2];
  obstacle.radius = CCourse::kTreeRadius;
  obstacle.minX = tree.position[0] - CCourse::kTreeRadius;
  obstacle.maxX = tree.position[0] + CCourse::kTreeRadius;
  obstacle.minZ = tree.position[2] - CCourse::kTreeRadius;
  obstacle.maxZ = tree.position[2] + CCourse::kTreeRadius;
  obstacle.minY = ground;
  obstacle.maxY = ground + height;
  obstacle.kind = tree.kind;
  return obstacle;
}

}  // namespace

int CCourse::FindTreeObstacle(const APosition& from, const APosition& direction, float range,
                              tagSurfaceStructure* trees, int maxTrees) {
  float dx = 0.0f;
  float dz = 0.0f;
  if (!trees || maxTrees < 1 || !(range >= 0.0f) || !GroundDirection(direction, dx, dz)) return 0;
  std::vector<std::pair<float, tagSurfaceStructure>> met;
  for (const tagTreeS& tree : ReadHoleTrees(GetCurrentHole())) {
    const float vx = tree.position[0] - from.x;
    const float vz = tree.position[2] - from.z;
    // The dot product is the distance along the ray, and the cross product below is the distance
    // to its side. For direction (1, 0) and a tree offset by (30, 4), they are 30 and 4.
    const float along = vx * dx + vz * dz;
    if (along < 0.0f || along > range || std::fabs(vx * dz - vz * dx) > kTreeRadius) continue;
    const float ground = GetTerrainHeight(tree.position[0], tree.position[2]);
    met.emplace_back(along, Obstacle(tree, ground, GetTreeHeight(tree.kind)));
  }
  // All trees met are sorted before the cut to maxTrees, so the nearest ones are kept; trees at
  // equal distance stay in the order they were read.
  std::stable_sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int count = std::min(maxTrees, static_cast<int>(met.size()));
  for (int i = 0; i < count; ++i) trees[i] = met[static_cast<std::size_t>(i)].second;
  return count;
}

// Takes the current hole's trees in the order they are read, not by distance, and stops when the
// array is full. A trunk on the edge of the rectangle counts as inside.
int CCourse::FindTreeObstacleRect(float x0, float z0, float x1, float z1, tagSurfaceStructure* trees, int maxTrees) {
  if (!trees || maxTrees < 1) return 0;
  if (x1 < x0) std::swap(x0, x1);
  if (z1 < z0) std::swap(z0, z1);
  int count = 0;
  for (const tagTreeS& tree : ReadHoleTrees(GetCurrentHole())) {
    if (!(tree.position[0] >= x0 && tree.position[0] <= x1 && tree.position[2] >= z0 && tree.position[2] <= z1))
      continue;
    const float ground = GetTerrainHeight(tree.position[0], tree.position[2]);
    trees[count++] = Obstacle(tree, ground, GetTreeHeight(tree.kind));
    if (count == maxTrees) break;
  }
  return count;
}

// Holes count from 1 and are built on first request. The course owns the object, so callers must
// not delete the pointer. Each hole is held by its own unique_ptr, so growing the list does not
// move a hole already handed out.
CHole* CCourse::GetHole(int hole) {
  if (hole < 1 || hole > GetNumHoles()) return nullptr;
  if (mHoleObjects.size() != mHoles.size()) mHoleObjects.resize(mHoles.size());
  std::unique_ptr<CHole>& kept = mHoleObjects[static_cast<std::size_t>(hole - 1)];
  if (!kept) kept = std::make_unique<CHole>(static_cast<UINT>(hole), mHoles[static_cast<std::size_t>(hole - 1)], this);
  return kept.get();
}

// There are no designer values here, so both answer false and leave the caller's value as it was.
bool CCourse::GetTreeColor(int, CColorFloat&) const { return false; }
bool CCourse::GetTreeDifficulty(int, float&) const { return false; }

int CCourse::GetNumSwapableTextures(int kind) {
  CachedProfileC* ini = GetCourseIniFile();
  if (!ini) return 0;
  return std::clamp(ini->GetInt("Course", ("SwapTextures" + std::to_string(kind)).c_str(), 0), 0, kMaxSwapTextures);
}

// The current hole counts from 1 and the hole settings from 0, so hole 1 reads settings 0.
float CompositeCourse::GetUndulation() const {
  return mCompositeSettings.GetHoleSettings(GetCurrentHole() - 1).GetFairwayUndulationLevel();
}

// A kind the designer gave no colour is simply not in the map; the answer is then false and color
// stays untouched.
bool CompositeCourse::GetTreeColor(int kind, CColorFloat& color) const {
  const auto& colors = mCompositeSettings.GetHoleSettings(GetCurrentHole() - 1).GetTreeColors();
  const auto found = colors.find(kind);
  if (found == colors.end()) return false;
  color = found->second;
  return true;
}

bool CompositeCourse::GetTreeDifficulty(int kind, float& difficulty) const {
  const auto& difficulties = mCompositeSettings.GetHoleSettings(GetCurrentHole() - 1).GetTreeDifficulties();
  const auto found = difficulties.find(kind);
  if (found == difficulties.end()) return false;
  difficulty = found->second;
  return true;
}
