// What the kernel offers the course designer: creating a course by GUID, the hole load with its
// trees from the course ini, the course life's upkeep, the shadow mask and light of the shown
// course, the render settings put back, and the terrain and tree searches of the camera views.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Win32/Registry.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/course/TerrainHit.h"
#include "model/device/RenderKernel.h"
#include "model/files/TBFile.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"

namespace {

namespace fs = std::filesystem;

const GUID kHeath = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const GUID kLinks = {0xABCDEF01, 0x2345, 0x6789, {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89}};
const GUID kNowhere = {0xDEADBEEF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

// The small test course with two kinds of tree on its first hole, among entries the kernel
// must pass over: a kind the course lacks, a place that is no number, a line with more after it.
constexpr const char* kHeathIni =
    "[Course]\nName=Gorse Heath\nGuid={11111111-2222-3333-4444-555555555555}\nTreeKinds=2\n"
    "[Hole 1]\nTree1=0 20 20\nTree2=1 60 75\nTree3=2 30 30\nTree4=0 nan 5\nTree5=1 60 60 7\nTree6=0 40 45\n"
    "Tree8=1 10 10\n";

class DesignerKernelTest : public ::testing::Test {
 protected:
  DesignerKernelTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
    EXPECT_TRUE(Support::WriteTextFile(Support::InstalledCoursesFolder() + "/Heath.ini", kHeathIni));
    const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + Utils::FormatGuid(kLinks);
    EXPECT_TRUE(Support::WriteCompositeCourse("Links", kHeath));
    EXPECT_TRUE(
        CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Links", Support::CompositeCourseFile("Links").c_str()));
  }
  ~DesignerKernelTest() override { Support::ForgetCourses(); }

  CCourseManager& Catalogue() { return *booted.kernel.CourseManager(); }
  CourseLighting& Lighting() { return booted.kernel.RenderManager()->GetLighting(); }

  Support::BootedKernel booted;
};

TEST_F(DesignerKernelTest, CreateLoadsTheCourseOfTheGuidAndKeepsTheCurrentOneOtherwise) {
  CourseCommand create;
  EXPECT_NE(create.Create(kLinks), 0);
  CCourse* links = Catalogue().GetCourse(create.CourseId());
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(links->IsComposite());
  EXPECT_NE(CourseCommand().CheckDataLoad(), 0);

  CourseCommand missing;
  EXPECT_EQ(missing.Create(kNowhere), 0);
  EXPECT_EQ(Catalogue().GetCourse(-1), links);

  // A hole's course gone from the disk: the data check fails.
  ASSERT_TRUE(fs::remove(Support::InstalledCoursesFolder() + "/Heath.tcr"));
  EXPECT_EQ(CourseCommand().CheckDataLoad(), 0);
}

TEST_F(DesignerKernelTest, AHoleLoadPlacesItsTreesFromTheCourseIni) {
  ASSERT_NE(CourseCommand().Create(kHeath), 0);
  CCourse& heath = *Catalogue().GetCourse(-1);
  EXPECT_EQ(heath.GetNumTreeKinds(), 2);
  EXPECT_FALSE(heath.LoadHole(0));
  EXPECT_FALSE(heath.LoadHole(4));
  EXPECT_EQ(heath.GetCurrentHole(), 0);
  ASSERT_TRUE(heath.LoadFirstHole(1, 0, 1));
  EXPECT_EQ(heath.GetCurrentHole(), 1);

  CRVegetation& vegetation = *GetCourseRender()->GetCRVegetation();
  const auto& trees = vegetation.GetHoleTrees();
  ASSERT_EQ(trees.size(), 3u);  // Tree7 is missing: the list ends there
  const int kinds[] = {0, 1, 0};
  for (std::size_t i = 0; i < trees.size(); ++i) {
    EXPECT_EQ(trees[i].kind, kinds[i]) << i;
    EXPECT_EQ(trees[i].instance, static_cast<short>(i));
    EXPECT_FLOAT_EQ(trees[i].position[1], heath.GetTerrainHeight(trees[i].position[0], trees[i].position[2]));
  }
  EXPECT_FLOAT_EQ(trees[1].position[0], 60.0f * 36.0f);
  EXPECT_FLOAT_EQ(trees[1].position[2], 75.0f * 36.0f);

  // The tree of a kind nearest the hole's line, within the range.
  const tagTreeS* near = vegetation.FindTreeOfType(0, 1800.0f, true);
  ASSERT_NE(near, nullptr);
  const tagTreeS* first = vegetation.FindTreeOfType(0, 1e6f, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->instance, 0);
  EXPECT_EQ(vegetation.FindTreeOfType(1, 1.0f, true), nullptr);
  EXPECT_EQ(vegetation.FindTreeOfType(5, 1e6f, true), nullptr);
  EXPECT_EQ(vegetation.FindTreeOfType(0, NAN, true), nullptr);
}

TEST_F(DesignerKernelTest, ACompositeHoleHasTheTreesAndUpkeepOfItsOwnHole) {
  ASSERT_NE(CourseCommand().Create(kLinks), 0);
  auto& links = static_cast<CompositeCourse&>(*Catalogue().GetCourse(-1));
  CompositeCourseSettings& levels = links.GetCompositeCourseSettings();
  ASSERT_TRUE(links.LoadHole(4));  // hole 1 of the Heath again
  EXPECT_EQ(links.GetNumTreeKinds(), 2);
  EXPECT_EQ(GetCourseRender()->GetCRVegetation()->GetHoleTrees().size(), 3u);
  ASSERT_TRUE(links.LoadHole(2));
  EXPECT_TRUE(GetCourseRender()->GetCRVegetation()->GetHoleTrees().empty());

  // The hole's own level is the one laid; this small course has no wear to lay, so its ground
  // never changes and no new shadow mask is asked for.
  CourseLifeManager life(&links);
  levels.SetUpkeepLevel(1, 0.4f);
  EXPECT_FLOAT_EQ(links.GetUpkeep(), 0.4f);
  EXPECT_FALSE(life.UpdateUpkeep(false));
  EXPECT_FLOAT_EQ(life.GetLaidUpkeep(), 0.4f);
  EXPECT_FALSE(life.UpdateUpkeep(true));
  levels.SetUpkeepLevel(1, 0.9f);
  EXPECT_FALSE(life.UpdateUpkeep(false));
  EXPECT_FLOAT_EQ(life.GetLaidUpkeep(), 0.9f);
}

TEST_F(DesignerKernelTest, TheShadowMaskAndLightNeedAShownCourse) {
  EXPECT_FALSE(RenderCommand().GenerateShadowmask(true, true));
  EXPECT_FALSE(RenderCommand().AdjustTimeOfDay(0.5f, 0.5f, 0));
  EXPECT_EQ(Lighting().shadowMasks, 0);

  ASSERT_NE(CourseCommand().Create(kHeath), 0);
  EXPECT_TRUE(RenderCommand().GenerateShadowmask(false, true));
  EXPECT_EQ(Lighting().shadowMasks, 1);
  EXPECT_EQ(Lighting().treeMasks, 1);
  EXPECT_FALSE(Lighting().lastFullMask);
  EXPECT_TRUE(RenderCommand().GenerateShadowmask(true, false));
  EXPECT_EQ(Lighting().shadowMasks, 2);
  EXPECT_EQ(Lighting().treeMasks, 1);
  EXPECT_TRUE(Lighting().lastFullMask);

  // Levels are held to 0..1; noon is brightest, dusk warm, bad weather dims the light and the worst
  // holds back nearly all of it.
  const struct {
    float weather;
    float time;
    float heldWeather;
    float heldTime;
    DWORD light;
  } cases[] = {
      {0.0f, 0.5f, 0.0f, 0.5f, 0xFFFFFF},
      {0.0f, 1.0f, 0.0f, 1.0f, 0xCC8C59},
      {2.0f, -1.0f, 1.0f, 0.0f, 0x140E09},
      {NAN, 0.5f, 0.0f, 0.5f, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(RenderCommand().AdjustTimeOfDay(c.weather, c.time, 0));
    EXPECT_FLOAT_EQ(Lighting().weather, c.heldWeather);
    EXPECT_FLOAT_EQ(Lighting().timeOfDay, c.heldTime);
    EXPECT_EQ(Lighting().lightColor, c.light);
  }
  DeleteCourseRender();
  EXPECT_EQ(GetCourseRender(), nullptr);
  EXPECT_NE(Catalogue().GetCourse(-1), nullptr);
  EXPECT_FALSE(RenderCommand().GenerateShadowmask(true, true));
  booted.kernel.RenderManager()->CleanUp();
  EXPECT_EQ(Lighting().shadowMasks, 0);
}

TEST_F(DesignerKernelTest, RenderSettingsGoBackToTheStoredOptionsOrALevel) {
  CRenderSettings& settings = *CSystemCommand().GetRenderSettings();
  EXPECT_TRUE(LoadIniRenderSettings(3));
  EXPECT_EQ(settings.SettingsLevel(), 3);
  for (int refused : {-1, CRenderSettings::GetMaxSettingsLevels(), 98}) EXPECT_FALSE(LoadIniRenderSettings(refused));
  EXPECT_EQ(settings.SettingsLevel(), 3);
  const bool dynamic = settings.DynamicCameras();
  settings.DynamicCameras(!dynamic);
  ASSERT_TRUE(settings.SaveToRegistry());
  settings.DynamicCameras(dynamic);
  EXPECT_TRUE(LoadIniRenderSettings(kStoredRenderSettings));
  EXPECT_EQ(settings.DynamicCameras(), !dynamic);
  settings.DynamicCameras(dynamic);
  // Later tests find no stored options, as before.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\RenderSettings", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "Settings"), ERROR_SUCCESS);
  RegCloseKey(key);
}

// The small course's grid: 11 x 11 samples 360 inches apart; row 4 is fairway, rows and columns
// 7 to 9 green, the rest rough; column 10 stands higher.
TEST_F(DesignerKernelTest, TerrainSearchesFindCellsAlongARayAndInASquare) {
  ASSERT_NE(CourseCommand().Create(kHeath), 0);
  const CCourse& heath = *Catalogue().GetCourse(-1);
  const CTerrainMesh& mesh = heath.GetTerrainMesh();
  const auto NodeX = [&](int column) { return mesh.ColumnToWorldX(column); };
  const auto NodeZ = [&](int row) { return mesh.RowToWorldZ(row); };
  TerrainHeightInfo hits[16];
  const DWORD all = 0xFFFFFFFFu;
  const struct {
    APosition from;
    APosition direction;
    float range;
    DWORD flags;
    int op;
    int maxHits;
    int count;
    int firstRow;  // of the first hit
  } rays[] = {
      // From the fairway to its edge on either side.
      {{NodeX(1), 0.0f, NodeZ(4)}, {0.0f, 0.0f, 1.0f}, 7200.0f, LIE_FAIRWAY, CCourse::FLAGOP_LACKS, 1, 1, 5},
      {{NodeX(1), 0.0f, NodeZ(4)}, {0.0f, 5.0f, -2.0f}, 7200.0f, LIE_FAIRWAY, CCourse::FLAGOP_LACKS, 1, 1, 3},
      // Across the green: its three rows, each once; the course's edge ends the ray.
      {{NodeX(8), 0.0f, NodeZ(0)}, {0.0f, 0.0f, 1.0f}, 1e6f, LIE_GREEN, CCourse::FLAGOP_ANY, 16, 3, 7},
      {{NodeX(8), 0.0f, NodeZ(4)}, {0.0f, 0.0f, -1.0f}, 1e6f, LIE_GREEN, CCourse::FLAGOP_LACKS, 16, 5, 4},
      // Short of the green, off the grid, or without a direction: nothing.
      {{NodeX(8), 0.0f, NodeZ(0)}, {0.0f, 0.0f, 1.0f}, 360.0f * 5.0f, LIE_GREEN, CCourse::FLAGOP_ANY, 16, 0, 0},
      {{-5000.0f, 0.0f, NodeZ(4)}, {1.0f, 0.0f, 0.0f}, 1e6f, all, CCourse::FLAGOP_ANY, 16, 0, 0},
      {{NodeX(1), 0.0f, NodeZ(4)}, {0.0f, 1.0f, 0.0f}, 7200.0f, all, CCourse::FLAGOP_ANY, 16, 0, 0},
  };
  for (const auto& ray : rays) {
    SCOPED_TRACE(ray.count);
    const int found = heath.FindTerrain(ray.from, ray.direction, ray.range, ray.flags, ray.op, all, hits, ray.maxHits);
    ASSERT_EQ(found, ray.count);
    if (found > 0) {
      EXPECT_FLOAT_EQ(TerrainHit::Point(hits[0]).z, NodeZ(ray.firstRow));
    }
  }
  // A mask keeps bits out of the test: ground has no hole bits.
  EXPECT_EQ(heath.FindTerrain({NodeX(1), 0.0f, NodeZ(4)}, {1.0f, 0.0f, 0.0f}, 1e6f, all, CCourse::FLAGOP_ANY, 0x14000,
                              hits, 16),
            0);

  // The green's square: nine cells, each with its triangle's corners.
  const int green =
      heath.FindTerrainRect(NodeX(7), NodeZ(7), NodeX(9), NodeZ(9), LIE_GREEN, CCourse::FLAGOP_ANY, all, hits, 16);
  ASSERT_EQ(green, 9);
  EXPECT_EQ(CCourse::GetTerrainTypeAttributes(TerrainHit::TerrainType(hits[0])), static_cast<DWORD>(LIE_GREEN));
  EXPECT_FLOAT_EQ(TerrainHit::Corner(hits[0], 0).x, NodeX(7));
  EXPECT_FLOAT_EQ(TerrainHit::Corner(hits[0], 1).x, NodeX(8));
  EXPECT_FLOAT_EQ(TerrainHit::Corner(hits[0], 2).z, NodeZ(8));
  EXPECT_FLOAT_EQ(TerrainHit::Corner(hits[0], 0).y, 180.0f);
  EXPECT_EQ(heath.FindTerrainRect(NodeX(9), NodeZ(9), NodeX(0), NodeZ(0), LIE_GREEN, CCourse::FLAGOP_ANY, all, hits, 4),
            4);
  EXPECT_EQ(CCourse::GetTerrainTypeAttributes(99), static_cast<DWORD>(LIE_OUT_OF_BOUNDS));

  // The height query fills its hit record with the point and its ground.
  TerrainHeightInfo at;
  EXPECT_FLOAT_EQ(heath.GetTerrainHeight(NodeX(2), NodeZ(4), &at), 180.0f);
  EXPECT_FLOAT_EQ(TerrainHit::Point(at).x, NodeX(2));
  EXPECT_EQ(CCourse::GetTerrainTypeAttributes(TerrainHit::TerrainType(at)), static_cast<DWORD>(LIE_FAIRWAY));

  // The ground between two points: under a line above it, over one below.
  EXPECT_FALSE(heath.RayIntersect({NodeX(1), 190.0f, NodeZ(2)}, {NodeX(8), 190.0f, NodeZ(2)}, nullptr));
  EXPECT_TRUE(heath.RayIntersect({NodeX(1), 170.0f, NodeZ(2)}, {NodeX(8), 190.0f, NodeZ(2)}, &at));
  EXPECT_TRUE(heath.RayIntersect({NodeX(8), 200.0f, NodeZ(2)}, {NodeX(10) + 1000.0f, 200.0f, NodeZ(2)}, nullptr));

  // Where a camera may stand: on the grid, and one step inside it when strict.
  EXPECT_TRUE(mesh.IsValidCameraLocation(1000.0f, 1000.0f, true));
  EXPECT_TRUE(mesh.IsValidCameraLocation(NodeX(0) + 200.0f, 1000.0f, false));
  EXPECT_FALSE(mesh.IsValidCameraLocation(NodeX(0) + 200.0f, 1000.0f, true));
  EXPECT_FALSE(mesh.IsValidCameraLocation(NodeX(0) - 100.0f, 1000.0f, false));
  EXPECT_FALSE(mesh.IsValidCameraLocation(NodeX(10) + 400.0f, 1000.0f, false));
  EXPECT_FALSE(mesh.IsValidCameraLocation(NAN, 1000.0f, false));
}

TEST_F(DesignerKernelTest, TreeSearchesAndKeptHolesAnswerFromTheCurrentHole) {
  ASSERT_NE(CourseCommand().Create(kHeath), 0);
  CCourse& heath = *Catalogue().GetCourse(-1);
  ASSERT_TRUE(heath.LoadHole(1));
  tagSurfaceStructure trees[4];
  // Trees stand at (20, 20), (60, 75) and (40, 45) yards.
  ASSERT_EQ(heath.FindTreeObstacleRect(0.0f, 0.0f, 1800.0f, 1800.0f, trees, 4), 2);
  EXPECT_FLOAT_EQ(trees[0].position[0], 720.0f);
  EXPECT_FLOAT_EQ(trees[0].minY, heath.GetTerrainHeight(720.0f, 720.0f));
  EXPECT_FLOAT_EQ(trees[0].maxY - trees[0].minY, CCourse::kDefaultTreeHeight);
  EXPECT_EQ(heath.FindTreeObstacleRect(1800.0f, 1800.0f, 0.0f, 0.0f, trees, 1), 1);
  // Along a ray: the trees whose trunks it passes, nearest first, not those behind its start.
  const APosition from(0.0f, 0.0f, 0.0f);
  const APosition diagonal(1.0f, 0.0f, 1.0f);
  ASSERT_EQ(heath.FindTreeObstacle(from, diagonal, 4000.0f, trees, 4), 1);
  EXPECT_FLOAT_EQ(trees[0].position[2], 720.0f);
  EXPECT_EQ(heath.FindTreeObstacle(APosition(1500.0f, 0.0f, 1500.0f), diagonal, 4000.0f, trees, 4), 0);
  EXPECT_EQ(heath.FindTreeObstacle(APosition(1440.0f, 0.0f, 0.0f), APosition(0.0f, 0.0f, 1.0f), 4000.0f, trees, 4), 1);
  EXPECT_EQ(heath.FindTreeObstacle(from, diagonal, 100.0f, trees, 4), 0);

  // A kept hole keeps its pin between calls; holes it has not are null.
  CHole* hole = heath.GetHole(1);
  ASSERT_NE(hole, nullptr);
  hole->SetPin(1);
  EXPECT_EQ(heath.GetHole(1), hole);
  EXPECT_EQ(heath.GetHole(1)->PinNumber(), 1u);
  EXPECT_EQ(heath.GetHole(0), nullptr);
  EXPECT_EQ(heath.GetHole(4), nullptr);
  EXPECT_EQ(heath.GetNumSwapableTextures(1), 0);
}

TEST(DesignerWindTest, TheWindSliderSetsTheWindObjectsSpeed) {
  Wind1 wind;
  const struct {
    float value;
    float kept;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    wind.SetSliderValue(c.value);
    EXPECT_FLOAT_EQ(wind.GetSliderValue(), c.kept) << c.value;
    EXPECT_FLOAT_EQ(wind.GetSpeed(), c.kept * Wind1::kFullSliderWind) << c.value;
  }
}

}  // namespace
