/*
 * Converts between world x/z and grid columns and rows, and tests camera positions against the
 * same grid. SetGrid supplies the origin, spacings and counts that the conversions read; until it
 * succeeds the counts are zero and point lookups answer kOffGrid. TableValue joins the results of
 * Row and Column into one index.
 */
#include "model/course/TerrainMesh.h"

#include <climits>
#include <cmath>

#include "Engine/KernelState.h"

namespace {

bool Finite(const CVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CTerrainMesh::CTerrainMesh()
    : mMaxCoords(0.0f, 0.0f, 0.0f),
      mMinCoords(0.0f, 0.0f, 0.0f),
      mMaxCameraCoords(0.0f, 0.0f, 0.0f),
      mMinCameraCoords(0.0f, 0.0f, 0.0f),
      mColumns(0),
      mRows(0),
      mRowSpacing(0),
      mColumnSpacing(0),
      mUseTHMap(false) {}

CTerrainMesh* CTerrainMesh::GetTerrainMesh() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state ? state->terrainMesh.get() : nullptr;
}

bool CTerrainMesh::SetGrid(const TerrainGridS& grid) {
  if (grid.columns <= 0 || grid.rows <= 0 || grid.columnSpacing <= 0 || grid.rowSpacing <= 0) return false;
  // Widened before multiplying, so two large counts cannot overflow ahead of the comparison;
  // TableValue relies on this limit for its int index.
  if (static_cast<long long>(grid.columns) * grid.rows > INT_MAX) return false;
  if (!Finite(grid.minCoords) || !Finite(grid.maxCoords) || !Finite(grid.minCameraCoords) ||
      !Finite(grid.maxCameraCoords)) {
    return false;
  }
  mMinCoords = grid.minCoords;
  mMaxCoords = grid.maxCoords;
  mMinCameraCoords = grid.minCameraCoords;
  mMaxCameraCoords = grid.maxCameraCoords;
  mColumns = grid.columns;
  mRows = grid.rows;
  mColumnSpacing = grid.columnSpacing;
  mRowSpacing = grid.rowSpacing;
  return true;
}

float CTerrainMesh::ColumnToWorldX(int column) const {
  // The product is taken wide: a column far off the grid still converts without overflow.
  return static_cast<float>(static_cast<long long>(column) * mColumnSpacing) + mMinCoords.x - 0.5f;
}

float CTerrainMesh::RowToWorldZ(int row) const {
  return static_cast<float>(static_cast<long long>(row) * mRowSpacing) + mMinCoords.z - 0.5f;
}

int CTerrainMesh::GridLine(float world, float origin, int spacing, int count) {
  if (spacing <= 0 || count <= 0) return kOffGrid;
  const float line = (world - origin + 0.5f) / static_cast<float>(spacing);
  // Before the first line is off the grid, not line 0; the test also refuses a NaN.
  if (!(line >= 0.0f) || line >= static_cast<float>(count)) return kOffGrid;
  return static_cast<int>(line);
}

int CTerrainMesh::Column(float x) const { return GridLine(x, mMinCoords.x, mColumnSpacing, mColumns); }

int CTerrainMesh::Row(float z) const { return GridLine(z, mMinCoords.z, mRowSpacing, mRows); }

int CTerrainMesh::TableValue(float x, float z) const {
  const int row = Row(z);
  const int column = Column(x);
  if (row == kOffGrid || column == kOffGrid) return kOffGrid;
  // With 10 columns, row 2 and column 3 give index 23.
  return row * mColumns + column;
}

bool CTerrainMesh::IsValidCameraLocation(float x, float z, bool strict) const {
  if (mColumns <= 0 || mRows <= 0 || !std::isfinite(x) || !std::isfinite(z)) return false;
  // Both axes must have a positive width; otherwise, as with the zero defaults, the first and last
  // grid lines become the limits.
  const bool ownExtents = mMaxCameraCoords.x > mMinCameraCoords.x && mMaxCameraCoords.z > mMinCameraCoords.z;
  CVector3 low = ownExtents ? mMinCameraCoords : mMinCoords;
  CVector3 high = ownExtents ? mMaxCameraCoords : mMaxCoords;
  if (!ownExtents) {
    high.x = ColumnToWorldX(mColumns - 1);
    high.z = RowToWorldZ(mRows - 1);
    low.x = ColumnToWorldX(0);
    low.z = RowToWorldZ(0);
  }
  // Strict limits of 0 to 200 with a spacing of 50 shrink to 50 to 150; extents narrower than two
  // steps then accept no point.
  const float marginX = strict ? static_cast<float>(mColumnSpacing) : 0.0f;
  const float marginZ = strict ? static_cast<float>(mRowSpacing) : 0.0f;
  return x >= low.x + marginX && x <= high.x - marginX && z >= low.z + marginZ && z <= high.z - marginZ;
}
