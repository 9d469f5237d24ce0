// The terrain drawn coarser far off: which step a patch takes, that the coarse ground covers the
// same ground as the fine cells without a gap or a seam, carries their surfaces, and that the
// indices are gathered again only when the detail or the view changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "scene/course/CRData.h"
#include "scene/course/CRTerrain.h"

namespace {

constexpr float kYard = 36.0f;

TEST(TerrainDetailStepTest, ThePatchStepGrowsWithTheShareOfTheClipItLiesAt) {
  struct Case {
    float distance, clip;
    int step;
  };
  for (const Case& c :
       {Case{0.0f, 24000.0f, 1}, Case{2999.0f, 24000.0f, 1}, Case{3001.0f, 24000.0f, 2}, Case{6000.0f, 24000.0f, 2},
        Case{6001.0f, 24000.0f, 4}, Case{23000.0f, 24000.0f, 4}, Case{5900.0f, 47400.0f, 1}, Case{9000.0f, 47400.0f, 2},
        Case{30000.0f, 47400.0f, 4}, Case{10.0f, 0.0f, 4}})
    EXPECT_EQ(CRData::DetailStep(c.distance, c.clip), c.step) << c.distance << " of " << c.clip;
}

// One of the land's triangles as gathered, on the grid (u across the columns, w along the rows).
struct Triangle {
  float u[3], w[3], y[3];
  unsigned surface;
};

// Gorsebeck Heath as built, its terrain drawn on the headless display by a patch renderer of its
// own, so the test sets the clip.
class TerrainDetailTest : public Support::HeadlessDisplayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surfaces.Installed());
    course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    data = std::make_unique<CRData>(course);
    data->LoadHole();
    terrain = std::make_unique<CRTerrain>(course, data.get());
    terrain->LoadHole();
    ASSERT_TRUE(terrain->IsTextured());
    // Behind the first tee at a golfer's height, down the hole.
    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const CVector3 tee(hole.tees[0].x, course->GetTerrainHeight(hole.tees[0].x, hole.tees[0].z), hole.tees[0].z);
    const CVector3 to(hole.line[1].x, tee.y, hole.line[1].z);
    const CVector3 ahead = (to - tee) * (1.0f / std::sqrt((to - tee).LengthSq()));
    eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 3.0f * kYard, 0.0f);
    target = tee + ahead * (120.0f * kYard);
  }
  void TearDown() override { Support::ForgetCourses(); }

  // The terrain's triangles drawn from the eye with this clip.
  long View(float clip) {
    data->SetPatchClip(clip);
    data->SetViewPoint(eye);
    data->FlagVisiblePatches(false);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    gpRenderer->SetViewer(eye, target - eye);
    gpRenderer->SetProjection(0.8f, 20.0f, 60000.0f);
    const long drawn = terrain->Draw(true, false);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    return drawn;
  }

  std::vector<Triangle> Gathered() const {
    const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
    const CTerrainMesh& mesh = course->GetTerrainMesh();
    const std::vector<SceneVertex>& lit = terrain->GetLitVertices();
    std::vector<Triangle> triangles;
    for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
      const std::vector<std::uint32_t>& indices = terrain->GetCellIndices(s);
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle t{};
        t.surface = s;
        for (int k = 0; k < 3; ++k) {
          const SceneVertex& v = lit[indices[i + static_cast<std::size_t>(k)]];
          t.u[k] = (v.x - mesh.ColumnToWorldX(0)) / static_cast<float>(grid.columnSpacing);
          t.w[k] = (v.z - mesh.RowToWorldZ(0)) / static_cast<float>(grid.rowSpacing);
          t.y[k] = v.y;
        }
        triangles.push_back(t);
      }
    }
    return triangles;
  }

  Support::BuiltPictures surfaces{CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture};
  Support::BootedKernel booted;
  CDisplay display;
  CCourse* course = nullptr;
  std::unique_ptr<CRData> data;
  std::unique_ptr<CRTerrain> terrain;
  CVector3 eye, target;
};

// The triangles over each cell of the grid, to find those over a point.
class CellBuckets {
 public:
  CellBuckets(const std::vector<Triangle>& triangles, int columns, int rows)
      : mTriangles(triangles), mColumns(columns - 1), mRows(rows - 1), mBuckets(Cells()) {
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      const Triangle& t = triangles[i];
      const int c0 = Clamp(std::min({t.u[0], t.u[1], t.u[2]}), mColumns);
      const int c1 = Clamp(std::max({t.u[0], t.u[1], t.u[2]}), mColumns);
      const int r0 = Clamp(std::min({t.w[0], t.w[1], t.w[2]}), mRows);
      const int r1 = Clamp(std::max({t.w[0], t.w[1], t.w[2]}), mRows);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) mBuckets[At(c, r)].push_back(i);
    }
  }

  // The heights of the triangles over the point, with each one's surface and size (in cells).
  struct Over {
    float y;
    unsigned surface;
    float cells;
  };
  std::vector<Over> At(float u, float w) const {
    std::vector<Over> over;
    for (const std::size_t i : mBuckets[At(Clamp(u, mColumns), Clamp(w, mRows))]) {
      const Triangle& t = mTriangles[i];
      const float area = (t.u[1] - t.u[0]) * (t.w[2] - t.w[0]) - (t.u[2] - t.u[0]) * (t.w[1] - t.w[0]);
      const float a = ((t.u[1] - u) * (t.w[2] - w) - (t.u[2] - u) * (t.w[1] - w)) / area;
      const float b = ((t.u[2] - u) * (t.w[0] - w) - (t.u[0] - u) * (t.w[2] - w)) / area;
      constexpr float kEdge = 1e-4f;
      if (a < -kEdge || b < -kEdge || a + b > 1.0f + kEdge) continue;
      over.push_back({a * t.y[0] + b * t.y[1] + (1.0f - a - b) * t.y[2], t.surface, std::fabs(area)});
    }
    return over;
  }

 private:
  std::size_t Cells() const { return static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows); }
  std::size_t At(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(mColumns) + static_cast<std::size_t>(c);
  }
  static int Clamp(float x, int cells) { return std::clamp(static_cast<int>(std::floor(x)), 0, cells - 1); }

  const std::vector<Triangle>& mTriangles;
  int mColumns, mRows;
  std::vector<std::vector<std::size_t>> mBuckets;
};

TEST_F(TerrainDetailTest, AFarPatchDrawnCoarserCoversTheGroundOfItsCellsWithTheirSurfacesAndNoGap) {
  const long drawn = View(2000.0f * 12.0f);
  ASSERT_GT(drawn, 0);
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  // Near, middle and far patches are in view.
  std::set<int> steps;
  for (int i = 0; i < data->GetNumVisPatches(); ++i) steps.insert(terrain->DrawnStep(*data->GetVisPatch(i)));
  EXPECT_EQ(steps, (std::set<int>{1, 2, 4}));
  const std::vector<Triangle> triangles = Gathered();
  const CellBuckets buckets(triangles, grid.columns, grid.rows);
  // The patches that drew anything: every point of each is covered, and where two triangles
  // meet (a coarse patch's edge against a finer one's) they stand at one height.
  std::set<const PatchInfoS*> drawnPatches;
  for (const Triangle& t : triangles) {
    const float u = (t.u[0] + t.u[1] + t.u[2]) / 3.0f, w = (t.w[0] + t.w[1] + t.w[2]) / 3.0f;
    drawnPatches.insert(
        data->PatchAt(static_cast<int>(u) / CRData::kPatchCells, static_cast<int>(w) / CRData::kPatchCells));
  }
  ASSERT_GT(drawnPatches.size(), 20u);
  const auto wet = [&](int c, int r) {
    for (int k = 0; k < 4; ++k)
      if (grid.surfaces[static_cast<std::size_t>(r + k / 2) * static_cast<std::size_t>(grid.columns) +
                        static_cast<std::size_t>(c + k % 2)] == CourseData::SURFACE_WATER)
        return true;
    return false;
  };
  int points = 0, coarse = 0, wetCells = 0;
  float worst = 0.0f;
  for (const PatchInfoS* patch : drawnPatches) {
    ASSERT_NE(patch, nullptr);
    for (int r = patch->firstCellRow; r < patch->lastCellRow; ++r)
      for (int c = patch->firstCellColumn; c < patch->lastCellColumn; ++c) {
        // Inside the cell, then on its low edges (a patch's edge among them).
        for (const auto& [du, dw] :
             {std::pair{0.3f, 0.6f}, std::pair{0.7f, 0.2f}, std::pair{0.5f, 0.0f}, std::pair{0.0f, 0.5f}}) {
          const float u = static_cast<float>(c) + du, w = static_cast<float>(r) + dw;
          const std::vector<CellBuckets::Over> over = buckets.At(u, w);
          ++points;
          ASSERT_FALSE(over.empty()) << "a hole at cell " << c << "," << r << " (" << du << "," << dw << ")";
          for (const CellBuckets::Over& o : over) EXPECT_NEAR(o.y, over[0].y, 0.05f) << c << "," << r;
          if (du == 0.0f || dw == 0.0f) continue;
          // Inside a cell only its own surface's triangles lie; water keeps the cells whole.
          EXPECT_EQ(over.size(), 1u) << c << "," << r;
          EXPECT_EQ(over[0].surface, terrain->CellSurface(c, r)) << c << "," << r;
          if (over[0].cells > 1.5f) ++coarse;
          if (wet(c, r)) {
            ++wetCells;
            EXPECT_FLOAT_EQ(over[0].cells, 1.0f) << c << "," << r;
          }
          float truth = 0.0f;
          CVector3 normal;
          const CTerrainMesh& mesh = course->GetTerrainMesh();
          ASSERT_TRUE(
              CRTerrain::GroundAt(grid, mesh, mesh.ColumnToWorldX(0) + u * static_cast<float>(grid.columnSpacing),
                                  mesh.RowToWorldZ(0) + w * static_cast<float>(grid.rowSpacing), truth, normal));
          worst = std::max(worst, std::fabs(over[0].y - truth));
          // A whole patch's cells off its edges lie on the grid's own ground.
          if (terrain->DrawnStep(*patch) == 1 && r > patch->firstCellRow && r + 1 < patch->lastCellRow &&
              c > patch->firstCellColumn && c + 1 < patch->lastCellColumn)
            EXPECT_NEAR(over[0].y, truth, 0.01f) << "full detail at " << c << "," << r;
        }
      }
  }
  EXPECT_GT(points, 10000);
  EXPECT_GT(coarse, points / 8);
  EXPECT_GT(wetCells, 0);
  // The coarse ground stays close to the ground it stands for.
  EXPECT_LT(worst, 1.5f * kYard);
  // A shadow laid over drawn patches lies on the very triangles drawn there, coarse or fine.
  std::set<std::array<std::uint32_t, 3>> gathered;
  for (unsigned s = 0; s < CourseData::kSurfaceCount; ++s) {
    const std::vector<std::uint32_t>& indices = terrain->GetCellIndices(s);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      gathered.insert({indices[i], indices[i + 1], indices[i + 2]});
  }
  int quads = 0;
  for (const PatchInfoS* patch : drawnPatches) {
    std::vector<std::array<std::uint32_t, 4>> ground;
    terrain->DrawnGround(patch->firstCellColumn, patch->lastCellColumn, patch->firstCellRow, patch->lastCellRow,
                         ground);
    for (const auto& [a, right, b, across] : ground) {
      ++quads;
      EXPECT_TRUE(gathered.count({a, b, right}) == 1 && gathered.count({right, b, across}) == 1)
          << "patch " << patch->column << "," << patch->row;
    }
  }
  EXPECT_LT(quads, points / 4);
}

TEST_F(TerrainDetailTest, AClipChangeRepicksTheDetailAndAStillCameraKeepsItsIndices) {
  const long whole = View(60000.0f);
  const int gathered = terrain->GetGatherCount();
  std::vector<std::uint32_t> rough = terrain->GetCellIndices(CourseData::SURFACE_ROUGH);
  ASSERT_FALSE(rough.empty());
  // The same view again: nothing is gathered anew.
  EXPECT_EQ(View(60000.0f), whole);
  EXPECT_EQ(terrain->GetGatherCount(), gathered);
  // A lower clip draws the far patches coarser (and drops those past it): far fewer triangles.
  const long low = View(24000.0f);
  EXPECT_EQ(terrain->GetGatherCount(), gathered + 1);
  EXPECT_LT(low, whole * 4 / 5);
  // Back to the first clip, the first detail: the same triangles on the same heights.
  EXPECT_EQ(View(60000.0f), whole);
  EXPECT_EQ(terrain->GetCellIndices(CourseData::SURFACE_ROUGH), rough);
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  // The patch the eye stands by is whole whatever the clip; its inner samples keep their heights.
  for (const float clip : {60000.0f, 24000.0f}) {
    View(clip);
    const CTerrainMesh& mesh = course->GetTerrainMesh();
    const int column = static_cast<int>((eye.x - mesh.ColumnToWorldX(0)) / static_cast<float>(grid.columnSpacing));
    const int row = static_cast<int>((eye.z - mesh.RowToWorldZ(0)) / static_cast<float>(grid.rowSpacing));
    const PatchInfoS* near = data->PatchAt(column / CRData::kPatchCells, row / CRData::kPatchCells);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->step, 1);
    for (int r = near->firstCellRow + 1; r < near->lastCellRow; ++r)
      for (int c = near->firstCellColumn + 1; c < near->lastCellColumn; ++c) {
        const std::size_t at =
            static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(c);
        EXPECT_FLOAT_EQ(terrain->GetVertices()[at].y, grid.heights[at]) << clip << ": " << c << "," << r;
      }
  }
}

}  // namespace

// The kernel's ground (where a ball rests, where a golfer stands) is the ground drawn: in a cell
// whose corners twist, a smooth blend of the four lay inches under the drawn triangles and hid a
// ball resting there.
TEST_F(TerrainDetailTest, TheKernelsGroundIsTheGroundDrawn) {
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  const CTerrainMesh& mesh = course->GetTerrainMesh();
  int twisted = 0;
  for (int r = 0; r + 1 < grid.rows; r += 7)
    for (int c = 0; c + 1 < grid.columns; c += 7) {
      const auto at = [&](int dc, int dr) {
        return grid.heights[static_cast<std::size_t>(r + dr) * static_cast<std::size_t>(grid.columns) +
                            static_cast<std::size_t>(c + dc)];
      };
      if (std::fabs(at(0, 0) + at(1, 1) - at(1, 0) - at(0, 1)) > 2.0f) ++twisted;
      for (const auto& [du, dw] : {std::pair{0.5f, 0.5f}, std::pair{0.2f, 0.7f}, std::pair{0.8f, 0.6f}}) {
        const float x = mesh.ColumnToWorldX(c) + du * static_cast<float>(grid.columnSpacing);
        const float z = mesh.RowToWorldZ(r) + dw * static_cast<float>(grid.rowSpacing);
        float drawn = 0.0f;
        CVector3 normal;
        ASSERT_TRUE(CRTerrain::GroundAt(grid, mesh, x, z, drawn, normal));
        EXPECT_NEAR(course->GetTerrainHeight(x, z), drawn, 0.01f) << c << "," << r << " (" << du << "," << dw << ")";
      }
    }
  // The course has twisted cells among those sampled, where the two ways of reading it part.
  EXPECT_GT(twisted, 0);
}
