/*
 * Checks how CTerrainMesh turns world coordinates into columns, rows and indexes of a row-by-row
 * table, and back again. Anything off the grid must answer -1, because callers would use the
 * number as an index. The fixture sets up one known grid, and further tests cover refused grids, a
 * mesh with no grid, copies and the mesh reached through the kernel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "model/course/TerrainMesh.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// 100 columns 4 apart from x 99.5, 50 rows 8 apart from z 199.5: the grid covers x 99.5 to
// 499.5 and z 199.5 to 599.5 (each end exclusive).
TerrainGridS Grid() {
  // Lookups start half a unit before minCoords, so 100.0 here gives a first column at 99.5. Counts
  // and spacings differ between the axes, which makes swapped columns and rows show up in the
  // expected numbers.
  TerrainGridS grid;
  grid.minCoords = CVector3(100.0f, -5.0f, 200.0f);
  grid.maxCoords = CVector3(500.0f, 80.0f, 600.0f);
  grid.minCameraCoords = CVector3(50.0f, 0.0f, 150.0f);
  grid.maxCameraCoords = CVector3(550.0f, 300.0f, 650.0f);
  grid.columns = 100;
  grid.rows = 50;
  grid.columnSpacing = 4;
  grid.rowSpacing = 8;
  return grid;
}

// GoogleTest constructs a new fixture for each test, so a changed grid or switch does not carry
// over. The constructor uses EXPECT because the ASSERT macros return from the function and cannot
// be used there.
class TerrainMeshTest : public testing::Test {
 protected:
  TerrainMeshTest() { EXPECT_TRUE(mesh.SetGrid(Grid())); }
  CTerrainMesh mesh;
};

}  // namespace

TEST_F(TerrainMeshTest, ColumnsAndRowsAtTheGridsEdgesAndOffIt) {
  // The column is the distance from 99.5 divided by 4, rounded down: 499.25 gives 99.94, so 99. At
  // 99.25 the quotient is -0.06, which plain truncation would turn into 0. The huge, infinite and
  // NaN values have no defined conversion to int, so they must be caught while still floats.
  const struct {
    float world;
    int column;
  } columns[] = {
      {99.5f, 0},
      {103.5f, 1},
      {101.0f, 0},
      {495.5f, 99},
      {499.25f, 99},
      // Less than one spacing before the origin is off the grid too, never column 0.
      {99.25f, -1},
      {95.5f, -1},
      {499.5f, -1},
      {1.0e30f, -1},
      {-1.0e30f, -1},
      {kNaN, -1},
      {kInf, -1},
      {-kInf, -1},
  };
  for (const auto& c : columns) {
    SCOPED_TRACE(c.world);
    EXPECT_EQ(mesh.Column(c.world), c.column);
  }
  const struct {
    float world;
    int row;
  } rows[] = {
      {199.5f, 0}, {207.5f, 1}, {591.5f, 49}, {599.25f, 49}, {199.4f, -1}, {599.5f, -1}, {kNaN, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.world);
    EXPECT_EQ(mesh.Row(r.world), r.row);
  }
}

TEST_F(TerrainMeshTest, TableIndexesStayInsideTheTable) {
  // (111.5 - 99.5) / 4 is 3 and (215.5 - 199.5) / 8 is 2, so the index is 2 * 100 + 3.
  EXPECT_EQ(mesh.TableValue(111.5f, 215.5f), 203);  // column 3, row 2
  EXPECT_EQ(mesh.TableValue(99.5f, 199.5f), 0);
  EXPECT_EQ(mesh.TableValue(499.0f, 599.0f), 50 * 100 - 1);  // the last sample
  // Checking the final index alone would not catch this: column 100 of row 2 gives 300, a valid
  // index that belongs to row 3. Column -1 would likewise give 199, the end of row 1.
  EXPECT_EQ(mesh.TableValue(499.5f, 215.5f), -1);            // past the last column, not the next row
  EXPECT_EQ(mesh.TableValue(99.0f, 215.5f), -1);             // before the first column, not the row before
  EXPECT_EQ(mesh.TableValue(111.5f, 599.5f), -1);
  EXPECT_EQ(mesh.TableValue(111.5f, kNaN), -1);
}

TEST_F(TerrainMeshTest, GridLinesConvertBackToTheWorld) {
  EXPECT_EQ(mesh.ColumnToWorldX(0), 99.5f);
  EXPECT_EQ(mesh.ColumnToWorldX(3), 111.5f);
  EXPECT_EQ(mesh.RowToWorldZ(2), 215.5f);
  EXPECT_EQ(mesh.RowToWorldZ(49), 591.5f);
  // A converted line is the low edge of its cell, which still belongs to that cell, so the round
  // trip returns the number it began with.
  for (int column : {0, 1, 50, 99}) EXPECT_EQ(mesh.Column(mesh.ColumnToWorldX(column)), column);
  for (int row : {0, 1, 25, 49}) EXPECT_EQ(mesh.Row(mesh.RowToWorldZ(row)), row);
}

TEST_F(TerrainMeshTest, AGridThatCannotBeLookedUpIsRefusedAndTheMeshKept) {
  // 65536 by 65536 is 2 to the 32nd, beyond a 32-bit int, although each count is acceptable by
  // itself.
  const struct {
    const char* what;
    void (*spoil)(TerrainGridS&);
  } cases[] = {
      {"no column spacing", [](TerrainGridS& g) { g.columnSpacing = 0; }},
      {"negative row spacing", [](TerrainGridS& g) { g.rowSpacing = -8; }},
      {"no columns", [](TerrainGridS& g) { g.columns = 0; }},
      {"negative rows", [](TerrainGridS& g) { g.rows = -1; }},
      {"a table larger than an int counts", [](TerrainGridS& g) { g.columns = g.rows = 65536; }},
      {"an origin that is not a number", [](TerrainGridS& g) { g.minCoords.x = kNaN; }},
      {"an infinite camera extent", [](TerrainGridS& g) { g.maxCameraCoords.y = kInf; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerrainGridS grid = Grid();
    // Moves the origin so that a refused grid stored even in part would show up as 0 instead of
    // 100. It has to come before spoil, or it would overwrite the NaN that one case puts in
    // minCoords.x.
    grid.minCoords = CVector3(0.0f, 0.0f, 0.0f);
    c.spoil(grid);
    EXPECT_FALSE(mesh.SetGrid(grid));
    EXPECT_EQ(mesh.GetMinCoords().x, 100.0f);
    EXPECT_EQ(mesh.TableValue(111.5f, 215.5f), 203);
  }
}

TEST(TerrainMeshWithoutGridTest, EveryPointIsOffAMeshThatWasNeverSetUp) {
  const CTerrainMesh mesh;
  EXPECT_EQ(mesh.Column(0.0f), -1);
  EXPECT_EQ(mesh.Row(0.0f), -1);
  EXPECT_EQ(mesh.TableValue(0.0f, 0.0f), -1);
}

TEST_F(TerrainMeshTest, ExtentsCopiesAndTheHeightMapSwitch) {
  CTerrainMesh copy(mesh);
  EXPECT_EQ(copy.GetMinCoords().z, 200.0f);
  EXPECT_EQ(copy.GetMaxCoords().y, 80.0f);
  EXPECT_EQ(copy.GetMinCameraCoords().x, 50.0f);
  EXPECT_EQ(copy.GetMaxCameraCoords().z, 650.0f);
  EXPECT_EQ(copy.TableValue(111.5f, 215.5f), 203);

  // UseTHMap returns the previous setting, not the new one: off at first, then on twice, the last
  // call having switched it off again.
  EXPECT_FALSE(copy.UseTHMap(true));
  EXPECT_TRUE(copy.UseTHMap(true));
  EXPECT_TRUE(copy.UseTHMap(false));
  EXPECT_FALSE(mesh.UseTHMap(false));  // the source kept its own switch
}

TEST(TerrainMeshKernelTest, TheLoadedCoursesMeshComesFromTheKernel) {
  EXPECT_EQ(CTerrainMesh::GetTerrainMesh(), nullptr);
  Support::BootedKernel booted;
  EXPECT_EQ(CTerrainMesh::GetTerrainMesh(), nullptr);
  // The kernel's state owns the mesh. GetTerrainMesh hands out the same raw pointer, so its
  // callers must not delete it, and it stays null with a booted kernel until a mesh is placed
  // here.
  Engine::StateOf(&booted.kernel)->terrainMesh = std::make_unique<CTerrainMesh>();
  EXPECT_EQ(CTerrainMesh::GetTerrainMesh(), Engine::StateOf(&booted.kernel)->terrainMesh.get());
}
