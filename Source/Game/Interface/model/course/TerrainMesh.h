#pragma once
// The loaded course's terrain: a regular grid of height samples laid over the course's world
// extents, and the conversions between world x/z and grid column/row that every terrain lookup
// uses. Grid node (column c, row r) lies at world (minX - 0.5 + c * columnSpacing,
// minZ - 0.5 + r * rowSpacing); the height table holds rows * columns samples, row by row.
#include <cstddef>
#include <cstdint>

#include "model/kernel/KernelBlock.h"
#include "model/math/Vector.h"

// The kernel's own grid data of a mesh.
class TerrainData : public KernelBlock<153> {};

// What a mesh is set up from.
struct TerrainGridS {
  CVector3 minCoords{0.0f, 0.0f, 0.0f};  // x and z are the grid origin
  CVector3 maxCoords{0.0f, 0.0f, 0.0f};
  CVector3 minCameraCoords{0.0f, 0.0f, 0.0f};
  CVector3 maxCameraCoords{0.0f, 0.0f, 0.0f};
  int columns = 0;        // samples per row: the stride of one row in the height table
  int rows = 0;           // rows of the height table
  int columnSpacing = 0;  // world units between two columns, along x
  int rowSpacing = 0;     // world units between two rows, along z
};

class CTerrainMesh {
 public:
  // The answer of the conversions for a point outside the grid.
  static constexpr int kOffGrid = -1;

  // A mesh without a grid: every point is off it.
  CTerrainMesh();
  CTerrainMesh(const CTerrainMesh&) = default;
  CTerrainMesh& operator=(const CTerrainMesh&) = default;
  virtual ~CTerrainMesh() = default;

  // The mesh of the loaded course; null without a kernel or before a course's terrain is set up.
  static CTerrainMesh* GetTerrainMesh();

  // Lays the grid. False, and the mesh as it was, unless both counts and both spacings are
  // positive, the table's size fits an int and every coordinate is finite: a lookup never
  // divides by zero nor indexes past the table.
  bool SetGrid(const TerrainGridS& grid);

  CVector3 GetMinCoords() const { return mMinCoords; }
  CVector3 GetMaxCoords() const { return mMaxCoords; }
  CVector3 GetMinCameraCoords() const { return mMinCameraCoords; }
  CVector3 GetMaxCameraCoords() const { return mMaxCameraCoords; }

  // Switches the height map on or off; answers whether it was on.
  bool UseTHMap(bool use) {
    const bool was = mUseTHMap;
    mUseTHMap = use;
    return was;
  }

  // The conversions of the kernel's terrain lookups. Column and Row answer the grid line at or
  // before the point, and kOffGrid for a point before the first line or past the last one (and
  // for one that is not a number); TableValue answers the index of that sample in the height
  // table, kOffGrid when either is off.
  float ColumnToWorldX(int column) const;
  float RowToWorldZ(int row) const;
  int Column(float x) const;
  int Row(float z) const;
  int TableValue(float x, float z) const;

  // Whether a camera may stand over the point: within the camera extents (the grid's own where
  // none are laid). strict also keeps it one grid step inside them.
  bool IsValidCameraLocation(float x, float z, bool strict) const;

 private:
  static int GridLine(float world, float origin, int spacing, int count);

  TerrainData mTerrainData;
  CVector3 mMaxCoords;
  CVector3 mMinCoords;
  CVector3 mMaxCameraCoords;
  CVector3 mMinCameraCoords;
  std::int32_t mColumns;
  std::int32_t mRows;
  std::int32_t mRowSpacing;
  std::int32_t mColumnSpacing;
  bool mUseTHMap;
};
