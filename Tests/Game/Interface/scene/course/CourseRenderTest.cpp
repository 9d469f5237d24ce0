#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Support/CountedResources.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/figures/Motion.h"
#include "model/math/Matrix4.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/LensFlare.h"
#include "scene/course/TerrainGrass.h"
#include "scene/course/TreeSkinMesh.h"
#include "scene/frames/Animator.h"

namespace {

const GUID kHeath = {0x51515151, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x57}};

// A renderer that draws something and says what it was asked.
class DrawingLayer : public CRBase {
 public:
  long Draw(bool first, bool second) override {
    firstArg = first;
    secondArg = second;
    return 7;
  }
  bool firstArg = false;
  bool secondArg = true;
};

// Water that counts its deletions.
class CountedWater : public NVWater {
 public:
  explicit CountedWater(int* deletions) : mDeletions(deletions) {}
  ~CountedWater() override { ++*mDeletions; }

 private:
  int* mDeletions;
};

// A kernel with the small Heath course loaded, so its render manager exists.
class LoadedCourseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(Support::InstalledCoursesFolder());
    ASSERT_TRUE(Support::InstallCourse("Heath", "Gorse Heath", Support::SmallCourse(kHeath, 3)));
    CourseData::CourseFileResult result;
    course = booted.kernel.CourseManager()->LoadCourse(kHeath, &result);
    ASSERT_NE(course, nullptr) << result.detail;
  }

  Support::BootedKernel booted;
  CCourse* course = nullptr;
};

}  // namespace

TEST(CourseRenderTest, TheTopViewDrawsAsAPlainDraw) {
  CRBase plain;
  EXPECT_EQ(plain.Draw(true, true), 0);
  EXPECT_EQ(plain.DrawTopview(true), 0);
  DrawingLayer layer;
  EXPECT_EQ(layer.DrawTopview(true), 7);
  EXPECT_TRUE(layer.firstArg);
  EXPECT_FALSE(layer.secondArg);
  EXPECT_EQ(plain.LoadHole(), 0);
  EXPECT_EQ(plain.UnloadHole(nullptr), 0);
}

TEST(CourseRenderTest, WithoutALoadedCourseThereIsNoRender) {
  EXPECT_EQ(GetCourseRender(), nullptr);
  EXPECT_EQ(GetCRDataPtr(), nullptr);
  CRTerrain terrain;  // takes the patch renderer in use: none
  EXPECT_EQ(terrain.GetData(), nullptr);
}

TEST(CourseRenderTest, FreeingTheWaterTwiceDeletesItOnce) {
  int deletions = 0;
  CRManager render(nullptr);
  render.GetCRReflections()->SetWater(std::make_unique<CountedWater>(&deletions));
  render.FreeNVWater();
  render.FreeNVWater();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(render.GetCRReflections()->GetWater(), nullptr);
}

TEST(CourseRenderTest, TheManagerSwitchesAndHandsOutItsLayers) {
  CRManager render(nullptr);
  EXPECT_TRUE(render.IsReady());
  render.DrawTerrain(false);
  render.DrawRain(false);
  EXPECT_FALSE(render.IsDrawingTerrain());
  EXPECT_TRUE(render.IsDrawingVegetation());
  EXPECT_FALSE(render.IsDrawingRain());
  EXPECT_EQ(render.GetCRTerrain()->GetData(), render.GetCRData());
  EXPECT_EQ(render.GetCRVegetation()->GetData(), render.GetCRData());
  EXPECT_NE(render.GetProcCloudsPtr(), nullptr);
  EXPECT_NE(render.GetRainEffectPtr(), nullptr);
  render.SetCourseMinY(-4.5f);
  EXPECT_FLOAT_EQ(render.GetCRData()->GetCourseMinY(), -4.5f);
  render.SettingsChanged();
  EXPECT_EQ(render.GetSettingsChanges(), 1);

  CRManager copy(render);
  EXPECT_NE(copy.GetCRData(), render.GetCRData());
  EXPECT_EQ(copy.GetCRTerrain()->GetData(), copy.GetCRData());
  EXPECT_FALSE(copy.IsDrawingTerrain());
  EXPECT_FLOAT_EQ(copy.GetCRData()->GetCourseMinY(), -4.5f);
}

TEST_F(LoadedCourseTest, EachLoadedCourseHasARenderReadyAtOnce) {
  CRManager* render = GetCourseRender();
  ASSERT_NE(render, nullptr);
  EXPECT_TRUE(render->IsReady());
  EXPECT_EQ(render->GetCourse(), course);
  EXPECT_EQ(GetCRDataPtr(), render->GetCRData());
  EXPECT_GT(render->GetCRData()->GetNumLoadedPatches(), 0);
  CVector3 low;
  CVector3 high;
  render->GetLoadedDims(low, high);
  EXPECT_LT(low.x, high.x);
  EXPECT_LT(low.z, high.z);
  CRVegetation trees;  // a renderer made now reads the loaded course's patches
  EXPECT_EQ(trees.GetData(), render->GetCRData());

  booted.kernel.CourseManager()->CleanUp();
  EXPECT_EQ(GetCourseRender(), nullptr);
}

TEST_F(LoadedCourseTest, VisiblePatchesAreListedInOrderWithoutTouchingTheFlareList) {
  CRData& data = *GetCRDataPtr();
  ASSERT_GE(data.GetNumLoadedPatches(), 2);
  data.AddLensFlarePatch(data.GetLoadedPatch(0));
  data.ResetVisPatches();
  data.AddVisiblePatch(data.GetLoadedPatch(0));
  data.AddVisiblePatch(data.GetLoadedPatch(1));
  EXPECT_EQ(data.GetNumVisPatches(), 2);
  EXPECT_EQ(data.GetVisPatch(1), data.GetLoadedPatch(1));
  EXPECT_EQ(data.GetNumLensFlarePatches(), 1);

  // In view: the patches within the clip of the eye; all of them when asked.
  data.SetPatchClip(1.0f);
  data.SetViewPoint(CVector3(-10000.0f, 0.0f, -10000.0f));
  EXPECT_FALSE(data.FlagVisiblePatches(false));
  EXPECT_EQ(data.GetNumVisPatches(), 0);
  EXPECT_TRUE(data.FlagVisiblePatches(true));
  EXPECT_EQ(data.GetNumVisPatches(), data.GetNumLoadedPatches());
  data.SetPatchClip(1.0e6f);
  EXPECT_TRUE(GetCourseRender()->Render(CVector3(50.0f, 10.0f, 50.0f), CVector3(0.0f, 0.0f, 0.0f), 1.0f));

  CRData copy(data);
  EXPECT_EQ(copy.GetNumVisPatches(), data.GetNumVisPatches());
  EXPECT_EQ(copy.GetVisPatch(0), copy.GetLoadedPatch(0));  // its own patches
}

TEST(CourseRenderTest, ACopiedVegetationRendererHasItsOwnBuffersAndTrees) {
  auto trees = std::make_unique<CRVegetation>(nullptr, nullptr);
  trees->GetBuffer(0).Allocate(8);
  trees->GetBuffer(0).GetFirst()[3] = 9;
  trees->GetBuffer(1).Allocate(2);
  auto placed = std::make_unique<VegetationInstances>();
  placed->SetTreeCount(40);
  trees->SetTrees(std::move(placed));
  CachableTextureC* texture = nullptr;
  trees->GetTextures().Add(texture);
  trees->SetFrontFade(true);
  trees->SetLowLODSwitchMode(LOWLOD_SWITCH_FADE);
  trees->ForceUpdate();

  CRVegetation copy(*trees);
  CRVegetation assigned;
  assigned = *trees;
  trees.reset();  // the copies keep what they copied
  for (CRVegetation* other : {&copy, &assigned}) {
    EXPECT_EQ(other->GetBuffer(0).GetCount(), 8u);
    EXPECT_EQ(other->GetBuffer(0).GetFirst()[3], 9);
    EXPECT_EQ(other->GetBuffer(1).GetCount(), 2u);
    ASSERT_NE(other->GetTrees(), nullptr);
    EXPECT_EQ(other->GetTrees()->GetTreeCount(), 40);
    EXPECT_EQ(other->GetTextures().GetSize(), 1);
    EXPECT_TRUE(other->GetFrontFade());
    EXPECT_EQ(other->GetLowLODSwitchMode(), LOWLOD_SWITCH_FADE);
    EXPECT_TRUE(other->IsUpdateForced());
  }
  EXPECT_NE(copy.GetTrees(), assigned.GetTrees());
}

TEST(CourseRenderTest, ATreeModelStartsEmptyAndOwnsItsSubmeshes) {
  TreeSkinnedMeshC tree(nullptr, false);
  EXPECT_FALSE(tree.IsNewStyleTree());
  EXPECT_TRUE(tree.OwnsSubmeshes());
  EXPECT_EQ(tree.GetBoundMotion(), nullptr);
  EXPECT_EQ(tree.GetSubmeshCount(), 0);
  EXPECT_EQ(tree.GetBoneCount(), 0);
  EXPECT_FALSE(tree.IsLefty());
  EXPECT_FALSE(tree.GetInvertUFlag());
  CVector3 low(1.0f, 1.0f, 1.0f);
  CVector3 high(1.0f, 1.0f, 1.0f);
  tree.GetExtents(low, high);
  EXPECT_FLOAT_EQ(low.Length() + high.Length(), 0.0f);
  EXPECT_TRUE(TreeSkinnedMeshC(nullptr, true).IsNewStyleTree());
}

TEST(CourseRenderTest, ACopiedTreeModelCopiesItsTreeSubmeshes) {
  MotionC sway;
  auto tree = std::make_unique<TreeSkinnedMeshC>(nullptr, true);
  tree->BindMotion(&sway);
  tree->CreateSubmeshes(2);
  auto* mesh = dynamic_cast<CTreeSkinMesh*>(tree->GetSubmesh(1));
  ASSERT_NE(mesh, nullptr);
  mesh->SetDiffuse(0.25f);
  mesh->SetAmbient(0.5f);
  mesh->SetShadowRadius(3.0f);
  mesh->SetQuads({{0, 4, 1.0f, 2.0f, 0.0f}, {4, 4, 3.0f, 4.0f, 0.5f}});

  TreeSkinnedMeshC copy(*tree);
  tree.reset();
  auto* copied = dynamic_cast<CTreeSkinMesh*>(copy.GetSubmesh(1));
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->GetDiffuse(), 0.25f);
  EXPECT_FLOAT_EQ(copied->GetAmbient(), 0.5f);
  EXPECT_FLOAT_EQ(copied->GetShadowRadius(), 3.0f);
  EXPECT_FLOAT_EQ(copied->GetQuadInfo(1)->width, 3.0f);
  EXPECT_EQ(copy.GetBoundMotion(), &sway);
  EXPECT_TRUE(copy.IsNewStyleTree());
}

// A tree's mesh goes through the skinned mesh's own steps, each made from the tree's model: its
// buffers hold the tree whole (colours and picture places too), and its one bone moves it all.
TEST(CourseRenderTest, ATreeMeshBuildsItsBuffersFromItsOwnModelAndMovesWithItsBone) {
  TreeSkinnedMeshC model(nullptr, true);
  model.BuildTree(TreeShapeS::OfKind(2), 2);
  auto* tree = dynamic_cast<CTreeSkinMesh*>(model.GetSubmesh(1));
  ASSERT_NE(tree, nullptr);
  CSkinMesh& mesh = *tree;  // reached through the skinned mesh, as its model reaches it
  ASSERT_TRUE(tree->BuildBuffers());
  const std::vector<SceneVertex>& points = tree->GetModelVertices();
  ASSERT_EQ(mesh.GetNumVertices(), static_cast<int>(points.size()));
  const auto skinned = mesh.GetSkinnedVertices();
  ASSERT_EQ(skinned.size(), points.size());
  for (std::size_t i : {std::size_t{0}, points.size() / 2, points.size() - 1}) {
    EXPECT_FLOAT_EQ(skinned[i].y, points[i].y);
    EXPECT_EQ(skinned[i].color, points[i].color);
    EXPECT_FLOAT_EQ(skinned[i].u, points[i].u);
  }
  EXPECT_TRUE(std::ranges::equal(mesh.GetIndices(), tree->GetModelIndices()));
  EXPECT_EQ(mesh.GetOriginalVertIndex(3), 3);
  EXPECT_EQ(mesh.GetOriginalVertIndex(mesh.GetNumVertices()), -1);
  mesh.InitPointAndFacesCount(100000, 100000);  // never past the model
  EXPECT_EQ(mesh.GetNumVertices(), static_cast<int>(points.size()));

  CMatrix4 lift;
  lift.Translation(0.0f, 10.0f, 0.0f);
  mesh.UpdateSkinnedMesh(&lift, false);
  const auto moved = mesh.GetSkinnedVertices();
  EXPECT_FLOAT_EQ(moved.back().y, points.back().y + 10.0f);
  EXPECT_FLOAT_EQ(moved.back().x, points.back().x);
  EXPECT_EQ(moved.back().color, points.back().color);
}

TEST(CourseRenderTest, ACopiedLensFlareStartsWithEmptySurfacesAndEachReleasesOnce) {
  Support::CountedSurface sun(1);
  {
    LensFlare flare;
    flare.GetSurface(0).Set(&sun);
    flare.SetSunRect(CRect(10, 10, 30, 30));
    flare.ForceOcclusion();
    EXPECT_TRUE(flare.IsOcclusionForced());
    LensFlare copy(flare);
    LensFlare assigned;
    assigned = flare;
    EXPECT_EQ(copy.GetSurface(0).GetInterface(), nullptr);
    EXPECT_EQ(assigned.GetSurface(0).GetInterface(), nullptr);
    EXPECT_EQ(copy.GetSunRect(), CRect(10, 10, 30, 30));
    EXPECT_TRUE(copy.IsOcclusionForced());
    EXPECT_EQ(sun.references, 1u);
  }
  EXPECT_EQ(sun.references, 0u);
}

// Gorsebeck Heath as built, on the headless display: the renderer records each draw.
class HeathTerrainTest : public Support::HeadlessDisplayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surfaces.Installed());
    ASSERT_TRUE(panoramas.Installed());
    course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  }
  void TearDown() override { Support::ForgetCourses(); }

  // The triangles of the terrain's draws in one scene of the view from the eye.
  UINT DrawnTriangles(CRManager& render, const CVector3& eye, const CVector3& target) {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, target, 0.8f);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    UINT triangles = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == "terrain" || draw.label == "water") triangles += draw.primitiveCount;
    return triangles;
  }

  // The first draw of the last frame with the label.
  static const DrawRecord* FirstDrawOf(const char* label) {
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == label) return &draw;
    return nullptr;
  }

  // Straight down over the middle of the course, high enough for every patch to be in view (the
  // views of DrawnTriangles: 0.8 radians high, 640x480).
  static CVector3 OverTheWholeCourse(const CRManager& render) {
    CVector3 low, high;
    render.GetLoadedDims(low, high);
    const CVector3 centre = (low + high) * 0.5f;
    const float halfHeight = std::tan(0.4f), halfWidth = halfHeight * 640.0f / 480.0f;
    const float above = 1.1f * std::max((high.x - low.x) / 2.0f / halfWidth, (high.z - low.z) / 2.0f / halfHeight);
    return centre + CVector3(0.0f, high.y - centre.y + above, 0.0f);
  }

  // How many draws of each label the view from the eye made in one scene.
  std::map<std::string, int> DrawsOfView(CRManager& render, const CVector3& eye, const CVector3& target) {
    DrawnTriangles(render, eye, target);
    std::map<std::string, int> draws;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
    return draws;
  }

  // The surfaces' textures, the panoramas and the course life's figures.
  Support::BuiltPictures surfaces{CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture};
  Support::BuiltPictures panoramas{28730, 28733};
  Support::BootedKernel booted;
  CDisplay display;
  CCourse* course = nullptr;
};

TEST_F(HeathTerrainTest, TheMeshHasASampleEachShadedByItsSurfaceAndTranslucentWaterOverThePonds) {
  const CRTerrain& terrain = *GetCourseRender()->GetCRTerrain();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  ASSERT_EQ(terrain.GetVertices().size(), grid.heights.size());
  float lowestBed = 1.0e9f;
  for (std::size_t i = 0; i < grid.heights.size(); ++i) {
    const auto column = static_cast<int>(i % static_cast<std::size_t>(grid.columns));
    const auto row = static_cast<int>(i / static_cast<std::size_t>(grid.columns));
    EXPECT_EQ(terrain.GetVertices()[i].color, CRTerrain::SampleColor(grid.surfaces[i], column, row));
    EXPECT_FLOAT_EQ(terrain.GetVertices()[i].y, grid.heights[i]);
    if (grid.surfaces[i] == CourseData::SURFACE_WATER) lowestBed = std::min(lowestBed, grid.heights[i]);
  }
  // The two ponds have surfaces, see-through and above their beds.
  ASSERT_FALSE(terrain.GetWater().empty());
  EXPECT_EQ(terrain.GetWater().size() % 3, 0u);
  for (const SceneVertex& v : terrain.GetWater()) {
    EXPECT_LT(v.color >> 24, 0xFFu);
    EXPECT_GT(v.y, lowestBed);
  }
  // Each surface has a colour of its own; an unknown code draws as rough.
  for (unsigned a = 0; a < CourseData::kSurfaceCount; ++a)
    for (unsigned b = a + 1; b < CourseData::kSurfaceCount; ++b)
      EXPECT_NE(CRTerrain::SurfaceColor(a), CRTerrain::SurfaceColor(b));
  EXPECT_EQ(CRTerrain::SurfaceColor(200), CRTerrain::SurfaceColor(CourseData::SURFACE_ROUGH));
}

TEST_F(HeathTerrainTest, AViewDrawsThePatchesInViewAndNothingOutsideAScene) {
  CRManager& render = *GetCourseRender();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  const auto cells = static_cast<UINT>((grid.columns - 1) * (grid.rows - 1));
  const auto water = static_cast<UINT>(render.GetCRTerrain()->GetWater().size() / 3);
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  // High over the middle of the course every patch is in view, drawn coarser this far off.
  const CVector3 over = OverTheWholeCourse(render);
  const UINT whole = DrawnTriangles(render, over, centre);
  EXPECT_EQ(render.GetCRData()->GetNumVisPatches(), render.GetCRData()->GetNumLoadedPatches());
  EXPECT_GT(whole, water);
  EXPECT_LT(whole, 2 * cells + water);
  ASSERT_NE(FirstDrawOf("terrain"), nullptr);
  EXPECT_FALSE(FirstDrawOf("terrain")->fog);
  // From half the course's width beyond a corner the far patches are out of reach; each new view
  // draws its own patches, not those of a view before it.
  const CVector3 beyond = low - (high - low) * 0.5f;
  const UINT part = DrawnTriangles(render, beyond, centre);
  EXPECT_GT(part, 0u);
  EXPECT_LT(part, 2 * cells + water);
  EXPECT_EQ(DrawnTriangles(render, over, centre), whole);
  EXPECT_EQ(DrawnTriangles(render, beyond, centre), part);
  // At a golfer's height in the middle, each way the eye turns draws the patches before it only:
  // those behind it or beside the view would give no pixel.
  const float ground = course->GetTerrainHeight(centre.x, centre.z) + 6.0f * 36.0f;
  const CVector3 eye(centre.x, ground, centre.z);
  struct Way {
    float x, z;
  };
  for (const Way way : {Way{1, 0}, Way{-1, 0}, Way{0, 1}, Way{0, -1}}) {
    const UINT seen = DrawnTriangles(render, eye, eye + CVector3(way.x, 0.0f, way.z) * 1000.0f);
    EXPECT_GT(seen, water) << way.x << "," << way.z;
    EXPECT_LT(seen, cells + water) << way.x << "," << way.z;
  }
  // Far beyond the course's corner nothing is.
  EXPECT_FALSE(render.Render(high * 4.0f, high, 0.8f));
  // The terrain switched off draws nothing; outside a scene the terrain draws nothing either.
  render.DrawTerrain(false);
  EXPECT_EQ(DrawnTriangles(render, over, centre), 0u);
  render.DrawTerrain(true);
  EXPECT_EQ(render.GetCRTerrain()->Draw(true, false), 0);
  // Fog when the settings show it.
  booted.kernel.RenderSettings()->AllowFog(true);
  booted.kernel.RenderSettings()->ShowFog(true);
  DrawnTriangles(render, centre + CVector3(0, 3000, 0), centre);
  ASSERT_NE(FirstDrawOf("terrain"), nullptr);
  EXPECT_TRUE(FirstDrawOf("terrain")->fog);
}

TEST_F(HeathTerrainTest, EachLayerDrawsAsTheTimeOfDayAndTheWeatherAsk) {
  CRManager& render = *GetCourseRender();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  // Low over the middle, looking across the course: the sky shows above the land.
  const CVector3 eye = centre + CVector3(0, 400, -(high.z - low.z) * 0.3f);
  struct Case {
    const char* when;
    float weather, timeOfDay;
    bool sky, sun, rain, fog;
  };
  for (const Case& c : {Case{"a fair noon", 0.0f, 0.5f, true, true, false, false},
                        Case{"a fair dusk", 0.0f, 0.95f, true, true, false, false},
                        Case{"a hazy day", 0.3f, 0.5f, true, true, false, true},
                        Case{"a stormy dusk", 0.9f, 0.9f, true, false, true, true},
                        Case{"a fair noon after the storm", 0.0f, 0.5f, true, true, false, false}}) {
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(c.weather, c.timeOfDay, 0)) << c.when;
    std::map<std::string, int> draws = DrawsOfView(render, eye, centre);
    EXPECT_EQ(draws["sky"], c.sky ? 1 : 0) << c.when;
    EXPECT_EQ(draws["sun"], c.sun ? 1 : 0) << c.when;
    EXPECT_EQ(draws["rain"], c.rain ? 1 : 0) << c.when;
    EXPECT_GT(draws["terrain"], 1) << c.when;  // a draw per surface in view
    EXPECT_EQ(draws["panorama"], 1) << c.when;
    EXPECT_GT(draws["water"], 0) << c.when;
    ASSERT_NE(FirstDrawOf("terrain"), nullptr);
    EXPECT_EQ(FirstDrawOf("terrain")->fog, c.fog) << c.when;
    // Rain wets the ground: it is lit darker than the dry ground's white.
    const std::uint32_t shade = render.GetCRTerrain()->GetLitVertices().front().color;
    EXPECT_EQ(shade, CRTerrain::GroundShade(render.CurrentSky())) << c.when;
    EXPECT_EQ((shade & 0xFF) < 0xC0, c.rain) << c.when;
    EXPECT_EQ(shade == 0xFFFFFFFFu, !c.rain) << c.when;
    // The sun lights the course from where the time of day puts it.
    const CVector3 sun = gpRenderer->GetSunPosition();
    const CVector3 toSun = render.CurrentSky().toSun;
    EXPECT_NEAR((sun * (1.0f / std::sqrt(sun.LengthSq())) - toSun).LengthSq(), 0.0f, 1e-6f) << c.when;
  }
  // The rain system switched on rains whatever the weather.
  render.GetRainEffectPtr()->SetRaining(true);
  EXPECT_EQ(DrawsOfView(render, eye, centre)["rain"], 1);
  // A layer switched off draws nothing.
  render.DrawSkydome(false);
  render.DrawRain(false);
  render.DrawPan(false);
  std::map<std::string, int> draws = DrawsOfView(render, eye, centre);
  EXPECT_EQ(draws["sky"] + draws["sun"] + draws["rain"] + draws["panorama"], 0);
  EXPECT_GT(draws["terrain"], 1);
}

// The heath's course life: hole 6 has its rooks, the greenkeeper's cart and a running sprinkler,
// each drawn in the view over its green (the actors with their pictures); hole 1 has none of them.
TEST_F(HeathTerrainTest, CourseLifeAndSprinklerWaterDrawWhereTheHoleHasThem) {
  CRManager& render = *GetCourseRender();
  CourseLifeManager* life = course->GetCourseLifeManager();
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->GetProblems().empty()) << ::testing::PrintToString(life->GetProblems());
  for (const auto& [hole, lives] : {std::pair{6, true}, std::pair{1, false}, std::pair{6, true}}) {
    SCOPED_TRACE(hole);
    ASSERT_TRUE(course->LoadHole(hole));
    const CourseData::HoleRecord& record = *course->GetHoleInfo(hole - 1);
    const CVector3 pin(record.pins[0].x, record.pins[0].y, record.pins[0].z);
    const CVector3 eye = pin + CVector3(-30.0f * 36.0f, 10.0f * 36.0f, -10.0f * 36.0f);
    std::map<std::string, int> draws = DrawsOfView(render, eye, pin);
    EXPECT_EQ(draws["course life"] > 0, lives);
    EXPECT_EQ(draws["particles"] > 0, lives);
    EXPECT_EQ(life->GetSprinklerHeads().size(), lives ? 1u : 0u);
    if (!lives) continue;
    // Each actor shown is a draw of its own, in its template's picture.
    EXPECT_EQ(draws["course life"], life->GetVisibleActors().GetSize());
    ASSERT_NE(FirstDrawOf("course life"), nullptr);
    EXPECT_FALSE(FirstDrawOf("course life")->texture.empty());
  }
}

TEST_F(HeathTerrainTest, EachSurfaceDrawsWithItsOwnTextureAndFadesInWhereSurfacesMeet) {
  CRManager& render = *GetCourseRender();
  const CRTerrain& terrain = *render.GetCRTerrain();
  ASSERT_TRUE(terrain.IsTextured());
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  // Each cell takes the surface most of its corners have; where they differ, the others fade in.
  std::map<unsigned, int> cellsOf;
  for (int r = 0; r + 1 < grid.rows; ++r)
    for (int c = 0; c + 1 < grid.columns; ++c) {
      std::map<unsigned, int> corners;
      for (int i = 0; i < 4; ++i)
        ++corners[grid.surfaces[static_cast<std::size_t>(r + i / 2) * static_cast<std::size_t>(grid.columns) +
                                static_cast<std::size_t>(c + i % 2)]];
      const unsigned surface = terrain.CellSurface(c, r);
      ++cellsOf[surface];
      for (const auto& [other, count] : corners) EXPECT_GE(corners[surface], count) << c << "," << r;
    }
  // From high above the middle every patch is in view: a draw per surface with its own texture, its
  // triangles at most two a cell (far patches are drawn coarser), then the blends, each over a
  // texture of a surface.
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  DrawnTriangles(render, OverTheWholeCourse(render), centre);
  std::map<std::string, UINT> triangles;
  int blends = 0;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) {
    if (draw.label == "terrain") {
      EXPECT_EQ(triangles.count(draw.texture), 0u) << draw.texture;
      triangles[draw.texture] += draw.primitiveCount;
    }
    if (draw.label == "terrain blend") {
      ++blends;
      EXPECT_EQ(draw.texture.rfind("course picture 2872", 0), 0u) << draw.texture;
    }
  }
  ASSERT_EQ(triangles.size(), cellsOf.size());
  for (const auto& [surface, cells] : cellsOf) {
    const UINT drawn = triangles["course picture " + std::to_string(CRTerrain::kFirstSurfaceTexture + surface)];
    EXPECT_GT(drawn, 0u) << surface;
    EXPECT_LE(drawn, static_cast<UINT>(2 * cells)) << surface;
  }
  EXPECT_GT(blends, 0);
  EXPECT_LE(blends, static_cast<int>(CourseData::kSurfaceCount));
}

// The built course's ini gives its sky: the clouds of a fair day and its panorama, which the
// course bitmaps hold; a hole may have its own pictures read again from a folder.
TEST_F(HeathTerrainTest, TheCourseSkyAndBitmapsComeFromTheCourse) {
  CRManager& render = *GetCourseRender();
  EXPECT_FLOAT_EQ(render.GetProcCloudsPtr()->GetCover(), 0.30f);
  EXPECT_FLOAT_EQ(render.CurrentSky().cover, 0.30f);
  EXPECT_EQ(render.GetCRPan()->GetPicture(), 28730);

  CachableTextureC* panorama = render.GetCourseBmp(28730, 0);
  ASSERT_NE(panorama, nullptr);
  EXPECT_EQ(render.GetCourseBmp(28730, 3), panorama);  // the course's, on every hole
  int width = 0, height = 0;
  (*panorama)->GetSize(&width, &height);
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 64);
  for (unsigned short none : {0, 0xFFFF, 60001}) {
    EXPECT_EQ(render.GetCourseBmp(none, 0), nullptr) << none;
    EXPECT_EQ(render.GetCourseBmp(none, 0), nullptr) << none;  // asked once, then known missing
  }

  // Hole 2's own panorama from a folder; a folder whose file is no picture changes nothing.
  const std::filesystem::path good = Support::MakeTempFolder("course-bitmaps");
  const std::filesystem::path bad = Support::MakeTempFolder("course-bitmaps-bad");
  ASSERT_EQ(Image::WritePictureFile(Platform::ProgramPath((good / "28730.png").string()).c_str(),
                                    Image::Picture(8, 4, 0xFF102030u)),
            0u);
  Support::WriteTextFile((bad / "28730.png").string(), "not a picture");
  render.ReloadCourseBmp(2, Platform::ProgramPath(good.string()).c_str());
  render.ReloadCourseBmp(5, Platform::ProgramPath(bad.string()).c_str());
  render.ReloadCourseBmp(6, "");
  render.ReloadCourseBmp(6, nullptr);
  CachableTextureC* own = render.GetCourseBmp(28730, 2);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, panorama);
  (*own)->GetSize(&width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 4);
  EXPECT_EQ(render.GetCourseBmp(28730, 0), panorama);
  EXPECT_EQ(render.GetCourseBmp(28730, 5), panorama);
  // A copy of the render shows the same pictures.
  CRManager copy(render);
  EXPECT_EQ(copy.GetCourseBmp(28730, 2), own);
}

TEST_F(HeathTerrainTest, AShadowIsLaidOnlyInASceneUnderTheSunOverTheTerrain) {
  CRManager& render = *GetCourseRender();
  CRShadowMap& shadows = *render.GetCRShadowMap();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  const float ground = course->GetTerrainHeight(centre.x, centre.z);
  // A post two yards high and a foot across.
  std::vector<SceneVertex> post;
  for (const auto& [dx, dz] : {std::pair{6.0f, 0.0f}, std::pair{0.0f, 6.0f}}) {
    const SceneVertex a = ColoredVertex(centre.x - dx, ground, centre.z - dz, 0xFF000000u);
    const SceneVertex b = ColoredVertex(centre.x + dx, ground, centre.z + dz, 0xFF000000u);
    const SceneVertex c = ColoredVertex(centre.x - dx, ground + 72.0f, centre.z - dz, 0xFF000000u);
    const SceneVertex d = ColoredVertex(centre.x + dx, ground + 72.0f, centre.z + dz, 0xFF000000u);
    post.insert(post.end(), {a, b, c, c, b, d});
  }
  const CVector3 eye = centre + CVector3(0, 600, -600);
  // Only the post casts here; the trees' shadows are tested with the trees.
  render.DrawVegetation(false);
  struct Case {
    const char* when;
    float weather, timeOfDay;
    bool laid;
  };
  for (const Case& c : {Case{"a fair noon", 0.0f, 0.5f, true}, Case{"a fair morning", 0.0f, 0.25f, true},
                        Case{"a storm", 0.9f, 0.5f, false}}) {
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(c.weather, c.timeOfDay, 0)) << c.when;
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, centre, 0.8f);
    EXPECT_EQ(shadows.CastShadow(post.data(), post.size()), c.laid) << c.when;
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    int drawn = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == "shadow") {
        ++drawn;
        EXPECT_EQ(draw.texture, "shadow mask");
      }
    EXPECT_EQ(drawn, c.laid ? 1 : 0) << c.when;
    EXPECT_EQ(shadows.GetCasts(), drawn) << c.when;
  }
  // Outside a scene nothing is laid.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size()));
  // Bad indices, or fewer than a triangle's, are refused, not read.
  const std::uint32_t wrong[3] = {0, 1, 999};
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  render.Render(eye, centre, 0.8f);
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size(), wrong, 3));
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size(), wrong, 0));
  EXPECT_TRUE(shadows.CastShadow(post.data(), post.size()));
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  // A post standing still keeps its mask from frame to frame, the same shadow; moved, its mask is
  // filled anew.
  const std::vector<std::uint8_t> mask = shadows.GetMask();
  const int fills = shadows.GetMaskFills();
  std::vector<SceneVertex> moved = post;
  for (SceneVertex& v : moved) v.x += 36.0f;
  for (const auto& [caster, filled] : {std::pair{&post, 0}, std::pair{&post, 0}, std::pair{&moved, 1}}) {
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, centre, 0.8f);
    EXPECT_TRUE(shadows.CastShadow(caster->data(), caster->size()));
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    EXPECT_EQ(shadows.GetMaskFills(), fills + filled);
    if (filled == 0) EXPECT_EQ(shadows.GetMask(), mask);
  }
  // Whether trees cast follows the last shadow mask asked for.
  EXPECT_TRUE(shadows.TreesCast());
  ASSERT_TRUE(RenderCommand().GenerateShadowmask(true, false));
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  render.Render(eye, centre, 0.8f);
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  EXPECT_FALSE(shadows.TreesCast());
}

TEST_F(HeathTerrainTest, TheHolesTreesDrawByTheirLevelOfDetailAndFadeOutPastTheLast) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  CRVegetation& trees = *render.GetCRVegetation();
  const auto count = static_cast<int>(trees.GetHoleTrees().size());
  ASSERT_GT(count, 20);  // the first hole is lined with stands of trees
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  // Half-way from the first tee to its green (yards 220, 70): the hole's trees all lie within the
  // last distance from high over it, wherever the course's other holes reach.
  const CVector3 centre(220 * 36.0f, (low.y + high.y) * 0.5f, 70 * 36.0f);
  // High over the hole looking down, every tree is ahead of the eye.
  const CVector3 eye = centre + CVector3(0, 6000, 0);
  const auto drawnAt = [&](int level) { return trees.GetDrawnTrees(level); };
  struct Case {
    const char* boundary;
    float lod1, lod2, lod3;
    int finest, faded;  // -1: any
    int draws;
  };
  for (const Case& c :
       {Case{"all near", 1e6f, 1e6f, 1e6f, count, 0, 1}, Case{"all faded", 100.0f, 200.0f, 9000.0f, 0, -1, -1},
        Case{"all beyond", 10.0f, 20.0f, 30.0f, 0, count, 0}}) {
    trees.SetupLODBoundary(eye, 0.0f, c.lod1, c.lod2, c.lod3, 0.0f, FADEOBJECT_NONE);
    std::map<std::string, int> draws = DrawsOfView(render, eye, centre + CVector3(0, 0, 1));
    EXPECT_EQ(drawnAt(0), c.finest) << c.boundary;
    if (c.faded >= 0) EXPECT_EQ(drawnAt(CRVegetation::kDetails), c.faded) << c.boundary;
    if (c.draws >= 0) EXPECT_EQ(draws["trees"], c.draws) << c.boundary;
    int shown = 0;
    for (int level = 0; level <= CRVegetation::kDetails; ++level) shown += drawnAt(level);
    if (c.draws != 0) EXPECT_EQ(shown, count) << c.boundary;
    EXPECT_EQ(draws["faded trees"], drawnAt(CRVegetation::kDetails) > 0 ? 1 : 0) << c.boundary;
  }
  // From the first tee the trees within a hundred yards are fine, the far ones coarse; each level
  // draws its trees at once.
  trees.SetupLODBoundary(eye, 0.0f, 3600.0f, 7200.0f, 14400.0f, 0.0f, FADEOBJECT_NONE);
  const CVector3 tee(40 * 36.0f, course->GetTerrainHeight(40 * 36.0f, 60 * 36.0f) + 70.0f, 60 * 36.0f);
  const CVector3 green(400 * 36.0f, tee.y, 80 * 36.0f);
  std::map<std::string, int> draws = DrawsOfView(render, tee, green);
  EXPECT_GT(drawnAt(0), 0);
  EXPECT_GT(drawnAt(1) + drawnAt(2), 0);
  EXPECT_LE(draws["trees"], CRVegetation::kDetails);
  const DrawRecord* drawn = FirstDrawOf("trees");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->texture, "tree leaves");
  // Trees behind the eye are not drawn: looking back from the green's far side sees fewer.
  const int ahead = drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3);
  DrawsOfView(render, tee, tee - (green - tee));
  EXPECT_LT(drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3), ahead);
  // Switched off, or only one tree asked for.
  trees.RenderOnlyTree(&trees.GetHoleTrees().front());
  DrawsOfView(render, centre + CVector3(0, 6000, 0), centre + CVector3(0, 0, 1));
  EXPECT_EQ(drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3), 1);
  trees.RenderAllTrees();
  render.DrawVegetation(false);
  EXPECT_EQ(DrawsOfView(render, tee, green)["trees"], 0);
}

// One tree of the hole seen alone from an eye at a distance from its middle, level with it and
// looking at it: what the vegetation drew of it.
struct OneTreeSeen {
  int levels[CRVegetation::kDetails + 1];
  int blending, frontFaded;
  std::map<std::string, int> draws;
};

class HeathTreeTest : public HeathTerrainTest {
 protected:
  void SetUp() override {
    HeathTerrainTest::SetUp();
    ASSERT_TRUE(course->LoadHole(1));
    render = GetCourseRender();
    trees = render->GetCRVegetation();
    ASSERT_FALSE(trees->GetHoleTrees().empty());
    tree = &trees->GetHoleTrees().front();
    height = trees->TreeHeight(tree->kind);
    middle = CVector3(tree->position[0], tree->position[1] + height * 0.5f, tree->position[2]);
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  }
  void TearDown() override {
    TerrainGrass::ForceRender(false);
    TerrainGrass::RenderTest(false);
    TerrainGrass::DoShadowMap(true);
    HeathTerrainTest::TearDown();
  }

  OneTreeSeen SeeFrom(float distance, const CVector3& away = CVector3(1.0f, 0.0f, 0.0f)) {
    trees->RenderOnlyTree(tree);
    const CVector3 eye = middle + away * distance;
    OneTreeSeen seen{};
    seen.draws = DrawsOfView(*render, eye, middle);
    for (int level = 0; level <= CRVegetation::kDetails; ++level) seen.levels[level] = trees->GetDrawnTrees(level);
    seen.blending = trees->GetBlendingTrees();
    seen.frontFaded = trees->GetFrontFadedTrees();
    return seen;
  }

  CRManager* render = nullptr;
  CRVegetation* trees = nullptr;
  const tagTreeS* tree = nullptr;
  float height = 0.0f;
  CVector3 middle;
};

TEST_F(HeathTreeTest, AsTheEyeMovesAwayATreeBlendsFromLevelToLevelOverTheTransitionWithItsBias) {
  // Levels change at 1000, 2000 and 3000 inches, each blend 400 wide ending at its distance.
  struct Case {
    const char* where;
    float bias, distance;
    int first, second;  // the levels drawn (-1: none)
  };
  for (const Case& c :
       {Case{"finest", 0, 500, 0, -1}, Case{"into the next", 0, 900, 0, 1}, Case{"the next whole", 0, 1000, 1, -1},
        Case{"middle", 0, 1500, 1, -1}, Case{"into the coarsest", 0, 1700, 1, 2},
        Case{"into the low detail", 0, 2800, 2, 3}, Case{"low detail", 0, 3500, 3, -1},
        Case{"the bias moves the blend out", 500, 900, 0, -1}, Case{"blending further out", 500, 1400, 0, 1}}) {
    trees->SetupLODBoundary(middle, 400.0f, 1000.0f, 2000.0f, 3000.0f, c.bias, FADEOBJECT_NONE);
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.first || level == c.second ? 1 : 0) << c.where << " level " << level;
    EXPECT_EQ(seen.blending, c.second >= 0 ? 1 : 0) << c.where;
    // A blend draws its models over the whole trees by their shares.
    const bool modelBlends = c.second >= 0 && c.second < CRVegetation::kDetails;
    EXPECT_EQ(seen.draws["trees blending"], modelBlends ? (c.first == c.second ? 1 : 2) : (c.second >= 0 ? 1 : 0))
        << c.where;
  }
  // Without a transition a level changes at its distance at once.
  trees->SetupLODBoundary(middle, 0.0f, 1000.0f, 2000.0f, 3000.0f, 0.0f, FADEOBJECT_NONE);
  EXPECT_EQ(SeeFrom(900).blending, 0);
  EXPECT_EQ(SeeFrom(900).levels[0], 1);
}

TEST_F(HeathTreeTest, TheSettingsDetailReachesTheTrees) {
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  // A new machine's settings name no distances: the trees keep their boundary.
  settings.TreeLOD(0);
  render->SettingsChanged();
  EXPECT_EQ(SeeFrom(500).levels[0], 1);
  struct Case {
    const char* settings;
    unsigned treeLOD;
    DWORD transition, lod1, lod2, lod3;
    float distance;
    int first, second;
  };
  for (const Case& c : {Case{"finest allowed", 0, 0, 1000, 2000, 3000, 500, 0, -1},
                        Case{"nothing finer than the coarsest", 2, 0, 1000, 2000, 3000, 500, 2, -1},
                        Case{"nothing finer than the middle", 1, 0, 1000, 2000, 3000, 500, 1, -1},
                        Case{"the speed test's row", 0, 2400, 480, 1800, 5400, 1500, 1, 2},
                        Case{"the cheapest row", 0, 1200, 0, 0, 1200, 900, 2, 3},
                        Case{"the richest row", 0, 14400, 2400, 2400, 24000, 2000, 0, 2}}) {
    settings.TreeLOD(c.treeLOD);
    settings.TreeLODTransition(c.transition);
    settings.TreeLOD1Dist(c.lod1);
    settings.TreeLOD2Dist(c.lod2);
    settings.TreeLOD3Dist(c.lod3);
    render->SettingsChanged();
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.first || level == c.second ? 1 : 0) << c.settings << " level " << level;
  }
}

TEST_F(HeathTreeTest, PastTheLastDistanceTheTreesSwitchToTheLowDetailAsTheModeAsks) {
  struct Case {
    LowLODSwitchModeE mode;
    float distance;
    int level;   // the level drawn (-1: none)
    bool whole;  // drawn whole rather than by a share
  };
  for (const Case& c :
       {Case{LOWLOD_SWITCH_DISTANCE, 3500, CRVegetation::kDetails, true}, Case{LOWLOD_SWITCH_FADE, 3200, 2, false},
        Case{LOWLOD_SWITCH_FADE, 5000, -1, false}, Case{LOWLOD_SWITCH_NEVER, 5000, 2, true}}) {
    trees->SetLowLODSwitchMode(c.mode);
    trees->SetupLODBoundary(middle, 400.0f, 1000.0f, 2000.0f, 3000.0f, 0.0f, FADEOBJECT_NONE);
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.level ? 1 : 0) << c.mode << " at " << c.distance << " level " << level;
    if (c.level >= 0 && c.level < CRVegetation::kDetails) {
      EXPECT_EQ(seen.draws["trees"], c.whole ? 1 : 0) << c.mode;
      EXPECT_EQ(seen.draws["trees blending"], c.whole ? 0 : 1) << c.mode;
    }
  }
}

TEST_F(HeathTreeTest, ATreeRightBeforeTheEyeFadesSoTheViewShowsThrough) {
  struct Case {
    const char* when;
    bool frontFade;
    FadeObjectModeE mode;
    float distance;
    bool faded;
  };
  for (const Case& c : {Case{"close before the eye", true, FADEOBJECT_NEAR, 400, true},
                        Case{"the camera keeps its trees", true, FADEOBJECT_NONE, 400, false},
                        Case{"front fade off", false, FADEOBJECT_NEAR, 400, false},
                        Case{"far enough", true, FADEOBJECT_NEAR, 2500, false}}) {
    trees->SetFrontFade(c.frontFade);
    trees->SetupLODBoundary(middle, 0.0f, 1e5f, 2e5f, 3e5f, 0.0f, c.mode);
    OneTreeSeen seen = SeeFrom(c.distance);
    EXPECT_EQ(seen.frontFaded, c.faded ? 1 : 0) << c.when;
    EXPECT_EQ(seen.draws["trees"], c.faded ? 0 : 1) << c.when;
    EXPECT_EQ(seen.draws["trees blending"], c.faded ? 1 : 0) << c.when;
  }
  // Beside the eye rather than before it, nothing fades.
  trees->SetFrontFade(true);
  trees->SetupLODBoundary(middle, 0.0f, 1e5f, 2e5f, 3e5f, 0.0f, FADEOBJECT_NEAR);
  trees->RenderOnlyTree(tree);
  const CVector3 eye = middle + CVector3(1200.0f, 0.0f, 0.0f);
  DrawsOfView(*render, eye, eye + CVector3(0.0f, 0.0f, 1000.0f));
  EXPECT_EQ(trees->GetFrontFadedTrees(), 0);
}

TEST_F(HeathTreeTest, NoMoreTreesSwayThanTheSettingsAnimate) {
  trees->RenderAllTrees();
  CVector3 low, high;
  render->GetLoadedDims(low, high);
  const CVector3 centre(220 * 36.0f, (low.y + high.y) * 0.5f, 70 * 36.0f);
  const CVector3 eye = centre + CVector3(0, 6000, 0);
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  struct Case {
    DWORD animated;
    int swaying;  // -1: every tree at the finest level
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{32, 32}, Case{100000, -1}}) {
    settings.NumberAnimatedTrees(c.animated);
    render->SettingsChanged();
    trees->SetupLODBoundary(eye, 0.0f, 1e6f, 1e6f, 1e6f, 0.0f, FADEOBJECT_NONE);
    DrawsOfView(*render, eye, centre + CVector3(0, 0, 1));
    EXPECT_EQ(trees->GetSwayingTrees(),
              c.swaying >= 0 ? std::min(c.swaying, trees->GetDrawnTrees(0)) : trees->GetDrawnTrees(0))
        << c.animated;
  }
  EXPECT_GT(trees->GetDrawnTrees(0), 32);
}

TEST_F(HeathTreeTest, LeavesTurnToTheEyeAFewAFrameAndAllWhenForced) {
  trees->RenderAllTrees();
  trees->SetupLODBoundary(middle, 0.0f, 1e6f, 1e6f, 1e6f, 0.0f, FADEOBJECT_NONE);
  const std::size_t count = trees->GetHoleTrees().size();
  ASSERT_GT(count, static_cast<std::size_t>(CRVegetation::kLeafTurnsPerFrame) * 2);
  const auto turns = [&] {
    std::vector<float> all;
    for (std::size_t i = 0; i < count; ++i) all.push_back(trees->GetLeafTurn(i));
    return all;
  };
  const auto changed = [](const std::vector<float>& a, const std::vector<float>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += std::fabs(a[i] - b[i]) > 1e-4f ? 1 : 0;
    return n;
  };
  const CVector3 first = middle + CVector3(3000.0f, 2000.0f, 0.0f);
  DrawsOfView(*render, first, middle);
  const std::vector<float> before = turns();
  // From another side a frame turns a few trees' leaves only.
  const CVector3 second = middle + CVector3(-3000.0f, 2000.0f, 500.0f);
  DrawsOfView(*render, second, middle);
  const std::vector<float> after = turns();
  EXPECT_GT(changed(before, after), 0);
  EXPECT_LE(changed(before, after), CRVegetation::kLeafTurnsPerFrame);
  // Forced, every tree's leaves face the eye on the next frame.
  trees->ForceLeafRotation();
  DrawsOfView(*render, second, middle);
  EXPECT_FALSE(trees->IsLeafRotationForced());
  const std::vector<float> forced = turns();
  for (std::size_t i = 0; i < count; ++i) {
    const tagTreeS& t = trees->GetHoleTrees()[i];
    EXPECT_NEAR(forced[i], std::atan2(second.x - t.position[0], second.z - t.position[2]), 1e-4f) << i;
  }
}

TEST_F(HeathTreeTest, TheWaterMirrorsTheSkyOnlyWhileReflectionsAreDrawn) {
  const CRTerrain& terrain = *render->GetCRTerrain();
  ASSERT_FALSE(terrain.GetWater().empty());
  const CVector3 eye = OverTheWholeCourse(*render);
  CVector3 low, high;
  render->GetLoadedDims(low, high);
  const auto ownColour = [&] {
    int own = 0;
    for (const SceneVertex& v : terrain.GetWaterInView()) own += v.color == 0xA02C5C8Cu ? 1 : 0;
    return own;
  };
  DrawsOfView(*render, eye, (low + high) * 0.5f);
  // Over the whole course every pond is in view.
  EXPECT_EQ(terrain.GetWaterInView().size(), terrain.GetWater().size());
  EXPECT_EQ(ownColour(), 0);
  render->DrawReflections(false);
  EXPECT_GT(DrawsOfView(*render, eye, (low + high) * 0.5f)["water"], 0);
  EXPECT_EQ(ownColour(), static_cast<int>(terrain.GetWater().size()));
  render->DrawReflections(true);
  DrawsOfView(*render, eye, (low + high) * 0.5f);
  EXPECT_EQ(ownColour(), 0);
}

TEST_F(HeathTreeTest, TheGrassGrowsAsTheSettingsTheTestAndTheForcingAsk) {
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  // Low over the rough beside the tree, looking at it: grass in reach, the tree's shadow on it.
  const CVector3 foot(tree->position[0], tree->position[1], tree->position[2]);
  const CVector3 eye = foot + CVector3(-240.0f, 60.0f, -240.0f);
  const auto blades = [&] {
    DrawsOfView(*render, eye, foot);
    return render->GetGrass()->GetDrawnBlades();
  };
  struct Case {
    const char* when;
    float detail;
    unsigned stored;
    bool forced, test;
    bool grows;
  };
  for (const Case& c :
       {Case{"too little detail", 0.2f, 2000, false, false, false}, Case{"forced", 0.2f, 2000, true, false, true},
        Case{"forced, none stored", 0.0f, 0, true, false, true},
        Case{"enough detail", 0.5f, 2000, false, false, true}}) {
    settings.GrassDetail(c.detail);
    settings.NumberGrassBlades(c.stored);
    TerrainGrass::ForceRender(c.forced);
    EXPECT_EQ(blades() > 0, c.grows) << c.when;
  }
  TerrainGrass::ForceRender(false);
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(2000);
  // A test of the frame rate grows blades on every surface in reach, not only the rough.
  const int own = blades();
  TerrainGrass::RenderTest(true);
  EXPECT_GT(blades(), own);
  TerrainGrass::RenderTest(false);
  // The governor's blade density thins them.
  settings.SetUseAutoSettings(true);
  settings.BladeDensity(0.5f);
  EXPECT_LT(blades(), own);
  settings.SetUseAutoSettings(false);
  // Under the tree's shadow the blades darken while the grass takes the shadow map.
  TerrainGrass::DoShadowMap(true);
  blades();
  const int shaded = render->GetGrass()->GetShadedBlades();
  TerrainGrass::DoShadowMap(false);
  blades();
  EXPECT_EQ(render->GetGrass()->GetShadedBlades(), 0);
  EXPECT_GT(shaded, 0);
}

TEST_F(HeathTerrainTest, TreesNearTheEyeCastIntoTheShadowMapWhenTheShadowMaskTakesThem) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  CRVegetation& trees = *render.GetCRVegetation();
  ASSERT_FALSE(trees.GetHoleTrees().empty());
  const tagTreeS& tree = trees.GetHoleTrees().front();
  const CVector3 foot(tree.position[0], tree.position[1], tree.position[2]);
  const CVector3 eye = foot + CVector3(-900.0f, 500.0f, -900.0f);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  const std::vector<std::vector<SceneVertex>>& casters = trees.GetShadowCasters(eye);
  ASSERT_FALSE(casters.empty());
  EXPECT_LE(static_cast<int>(casters.size()), CRVegetation::kMostCasters);
  // Each caster is a tree's triangles standing on its foot, as tall as the course makes the kind.
  for (const std::vector<SceneVertex>& caster : casters) {
    ASSERT_EQ(caster.size() % 3, 0u);
    float lowest = 1e9f, highest = -1e9f;
    for (const SceneVertex& v : caster) {
      lowest = std::min(lowest, v.y);
      highest = std::max(highest, v.y);
    }
    EXPECT_GT(highest - lowest, CCourse::kDefaultTreeHeight * 0.3f);
  }
  std::map<std::string, int> draws = DrawsOfView(render, eye, foot);
  EXPECT_GE(draws["shadow"], 1);
  EXPECT_EQ(render.GetCRShadowMap()->GetCasts(), draws["shadow"]);
  // A shadow mask asked for without trees: they cast none.
  ASSERT_TRUE(RenderCommand().GenerateShadowmask(true, false));
  EXPECT_EQ(DrawsOfView(render, eye, foot)["shadow"], 0);
  EXPECT_GT(DrawsOfView(render, eye, foot)["trees"], 0);
}

TEST_F(HeathTerrainTest, GrassGrowsOnTheRoughNearTheEyeOnlyAsTheSettingsAllow) {
  CRManager& render = *GetCourseRender();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  const std::vector<SceneVertex>& ground = render.GetCRTerrain()->GetVertices();
  // A sample of rough with rough all round it.
  CVector3 rough;
  bool found = false;
  for (int r = 2; r + 2 < grid.rows && !found; ++r)
    for (int c = 2; c + 2 < grid.columns && !found; ++c) {
      bool all = true;
      for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
          all = all &&
                grid.surfaces[static_cast<std::size_t>((r + dr) * grid.columns + c + dc)] == CourseData::SURFACE_ROUGH;
      if (all) {
        const SceneVertex& v = ground[static_cast<std::size_t>(r * grid.columns + c)];
        rough = CVector3(v.x, v.y, v.z);
        found = true;
      }
    }
  ASSERT_TRUE(found);
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(1500);
  const CVector3 eye = rough + CVector3(0, 60, -200);
  std::map<std::string, int> draws = DrawsOfView(render, eye, rough);
  EXPECT_EQ(draws["grass"], 1);
  const int blades = render.GetGrass()->GetDrawnBlades();
  EXPECT_GT(blades, 200);
  // Every blade stands near the eye on the rough, no taller than a blade grows.
  const DrawRecord* drawn = FirstDrawOf("grass");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(static_cast<int>(drawn->primitiveCount), blades);
  // Fewer blades asked for, fewer drawn; below the least detail or far above the ground, none.
  settings.NumberGrassBlades(500);
  DrawsOfView(render, eye, rough);
  EXPECT_LT(render.GetGrass()->GetDrawnBlades(), blades);
  settings.GrassDetail(0.3f);
  EXPECT_EQ(DrawsOfView(render, eye, rough)["grass"], 0);
  settings.GrassDetail(0.5f);
  EXPECT_EQ(DrawsOfView(render, rough + CVector3(0, 3000, -200), rough)["grass"], 0);
  // On the green only the rough round it grows blades: fewer than in the rough.
  settings.NumberGrassBlades(1500);
  const CVector3 pin(400 * 36.0f, course->GetTerrainHeight(400 * 36.0f, 80 * 36.0f), 80 * 36.0f);
  DrawsOfView(render, pin + CVector3(0, 60, 0), pin + CVector3(0, 0, 100));
  EXPECT_LT(render.GetGrass()->GetDrawnBlades(), blades / 2);
}

TEST_F(HeathTerrainTest, TheLensFlareFollowsTheSunAndHidesWhenSomethingStandsBeforeIt) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  booted.kernel.RenderSettings()->LensFlare(true);
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  const CVector3 eye = centre + CVector3(0, 400, 0);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.3f, 0));
  const CVector3 toSun = render.CurrentSky().toSun;
  LensFlare& flare = *render.GetLensFlare();
  // Looking at the sun: the flare draws, the sun's rectangle round the screen's centre.
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 1);
  EXPECT_TRUE(flare.DoDrawLensFlare());
  const CRect sun = flare.GetSunRect();
  EXPECT_NEAR(sun.CenterPoint().x, 320, 2);
  EXPECT_NEAR(sun.CenterPoint().y, 240, 2);
  // Looking a little aside the sun moves across the screen; looking away there is none.
  const CVector3 aside(toSun.z, 0.0f, -toSun.x);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun + aside * 0.2f)["lens flare"], 1);
  EXPECT_NE(flare.GetSunRect().CenterPoint().x, sun.CenterPoint().x);
  EXPECT_EQ(DrawsOfView(render, eye, eye - toSun)["lens flare"], 0);
  EXPECT_TRUE(flare.GetSunRect().IsRectEmpty());
  // A tree's crown before the sun hides it; so does the land over the eye.
  const tagTreeS& tree = render.GetCRVegetation()->GetHoleTrees().front();
  const float height = course->GetTreeHeight(tree.kind);
  const CVector3 crown(tree.position[0], tree.position[1] + height * 0.65f, tree.position[2]);
  const CVector3 under = crown - toSun * (height * 0.5f);
  EXPECT_TRUE(render.SunHidden(under, toSun));
  EXPECT_EQ(DrawsOfView(render, under, under + toSun)["lens flare"], 0);
  EXPECT_FALSE(flare.DoDrawLensFlare());
  EXPECT_TRUE(
      render.SunHidden(CVector3(centre.x, course->GetTerrainHeight(centre.x, centre.z) - 30.0f, centre.z), toSun));
  EXPECT_FALSE(render.SunHidden(eye, toSun));
  // A forced occlusion hides it for the one frame.
  flare.ForceOcclusion();
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 1);
  // Weather that hides the sun, or the settings' switch off, draw none.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.9f, 0.3f, 0));
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.3f, 0));
  booted.kernel.RenderSettings()->LensFlare(false);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
}

TEST(TreeModelTest, EachKindIsOneUnitTallItsLeavesSwayAndItsCoarserLevelsAreCheaper) {
  for (int kind = 0; kind < 6; ++kind) {
    SCOPED_TRACE(kind);
    TreeSkinnedMeshC model(nullptr, true);
    model.BuildTree(TreeShapeS::OfKind(kind), 3);
    ASSERT_EQ(model.GetSubmeshCount(), 3);
    CVector3 low, high;
    model.GetExtents(low, high);
    EXPECT_NEAR(low.y, 0.0f, 1e-4f);
    EXPECT_NEAR(high.y, 1.0f, 1e-4f);
    std::size_t previous = 1u << 30;
    for (int level = 0; level < 3; ++level) {
      const auto* mesh = static_cast<const CTreeSkinMesh*>(model.GetSubmesh(level));
      const std::size_t triangles = mesh->GetModelIndices().size() / 3;
      EXPECT_LT(triangles, previous) << level;
      previous = triangles;
      EXPECT_EQ(mesh->GetNumFaces(), static_cast<int>(triangles));
      float top = 0.0f;
      for (const SceneVertex& v : mesh->GetModelVertices()) top = std::max(top, v.y);
      EXPECT_NEAR(top, 1.0f, 1e-4f) << level;
      for (std::uint32_t index : mesh->GetModelIndices()) ASSERT_LT(index, mesh->GetModelVertices().size());
    }
    // The leaves move with the time; the trunk's foot stays.
    const auto* finest = static_cast<const CTreeSkinMesh*>(model.GetSubmesh(0));
    ASSERT_GT(finest->GetQuadCount(), 10);
    std::vector<SceneVertex> early, late;
    finest->Sway(1.0f, 0.5f, early);
    finest->Sway(2.3f, 0.5f, late);
    ASSERT_EQ(early.size(), finest->GetModelVertices().size());
    EXPECT_FLOAT_EQ(early[0].x, late[0].x);
    const QuadInfoS& leaf = *const_cast<CTreeSkinMesh*>(finest)->GetQuadInfo(3);
    const auto tip = static_cast<std::size_t>(leaf.firstPoint + 2);
    EXPECT_NE(early[tip].x, late[tip].x);
  }
  // The kinds differ in shape: a pine is narrower at the top than an oak.
  TreeSkinnedMeshC pine(nullptr, true), oak(nullptr, true);
  pine.BuildTree(TreeShapeS::OfKind(1), 1);
  oak.BuildTree(TreeShapeS::OfKind(2), 1);
  CVector3 pineLow, pineHigh, oakLow, oakHigh;
  pine.GetExtents(pineLow, pineHigh);
  oak.GetExtents(oakLow, oakHigh);
  EXPECT_LT(pineHigh.x, oakHigh.x);
}

TEST(SkyLookTest, TheSkyAndTheLightFollowTheTimeOfDayAndTheWeather) {
  const auto red = [](D3DCOLOR c) { return static_cast<int>((c >> 16) & 0xFF); };
  const auto blue = [](D3DCOLOR c) { return static_cast<int>(c & 0xFF); };
  const SkyLook noon = SkyLook::Of(0.5f, 0.0f, 0.0f);
  const SkyLook dusk = SkyLook::Of(0.95f, 0.0f, 0.0f);
  const SkyLook storm = SkyLook::Of(0.5f, 1.0f, 0.0f);
  // Noon: a blue sky, a high white sun; dusk: a warm horizon and a low, warm sun in the west.
  EXPECT_GT(blue(noon.horizon), red(noon.horizon));
  EXPECT_GT(red(dusk.horizon), blue(dusk.horizon));
  EXPECT_GT(noon.toSun.y, 0.9f);
  EXPECT_LT(dusk.toSun.y, 0.4f);
  EXPECT_LT(dusk.toSun.x, 0.0f);
  EXPECT_GT(blue(noon.sunLight), blue(dusk.sunLight));
  EXPECT_FLOAT_EQ(std::sqrt(dusk.toSun.LengthSq()), 1.0f);
  // A storm closes the sky: overcast, darker light, haze, rain and no sun.
  EXPECT_FLOAT_EQ(storm.cover, 1.0f);
  EXPECT_LT(red(storm.sunLight), red(noon.sunLight));
  EXPECT_LT(storm.clearShare, noon.clearShare);
  EXPECT_TRUE(storm.raining);
  EXPECT_FALSE(storm.sunShows);
  EXPECT_FALSE(noon.raining);
  // Each weather of the settings' list, in the middle of its band, rains, hides the sun and fogs
  // as its name says.
  struct Weather {
    SkyLook::Weather kind;
    bool rains, sunShows, hazes;
  };
  for (const Weather& w :
       {Weather{SkyLook::kClear, false, true, false}, Weather{SkyLook::kPartlyCloudy, false, true, true},
        Weather{SkyLook::kOvercast, false, false, true}, Weather{SkyLook::kLightRain, true, false, true},
        Weather{SkyLook::kHeavyRain, true, false, true}, Weather{SkyLook::kFog, false, false, true},
        Weather{SkyLook::kStorm, true, false, true}}) {
    const float level = SkyLook::BandLevel(w.kind, SkyLook::kWeathers);
    EXPECT_EQ(SkyLook::WeatherOf(level), w.kind);
    const SkyLook look = SkyLook::Of(0.5f, level, 0.0f);
    EXPECT_EQ(look.raining, w.rains) << w.kind;
    EXPECT_EQ(look.sunShows, w.sunShows) << w.kind;
    EXPECT_EQ(look.clearShare < 1.0f, w.hazes) << w.kind;
  }
  // Fog hides the land nearer than any rain does.
  EXPECT_LT(SkyLook::Of(0.5f, SkyLook::BandLevel(SkyLook::kFog, SkyLook::kWeathers), 0.0f).clearShare,
            SkyLook::Of(0.5f, 1.0f, 0.0f).clearShare);
  // The band's edges and bands out of range.
  EXPECT_EQ(SkyLook::WeatherOf(0.5f), SkyLook::kLightRain);
  EXPECT_EQ(SkyLook::WeatherOf(1.0f), SkyLook::kStorm);
  EXPECT_FLOAT_EQ(SkyLook::BandLevel(9, SkyLook::kTimesOfDay), 0.9f);
  EXPECT_FLOAT_EQ(SkyLook::BandLevel(-1, SkyLook::kTimesOfDay), 0.1f);
  // Values from outside the range, or none at all, are held to it.
  const SkyLook wild = SkyLook::Of(std::nanf(""), 7.0f, -3.0f);
  EXPECT_EQ(wild.zenith, SkyLook::Of(0.5f, 1.0f, 0.0f).zenith);
  EXPECT_TRUE(wild.raining);
}

TEST_F(HeathTerrainTest, TheCupAndTeeMarkersDrawOnTheCourseAndNotBehindTheCamera) {
  gpRenderer->SetViewer(CVector3(0, 2000, -2000), CVector3(0, -1, 1));
  Animator animator(640, 480);
  Cup cup;
  cup.Move(APosition(0, 0, 0));
  TeeMarkers markers;
  markers.Move(APosition(0, 0, 200));
  markers.SetFacing(CVector3(1, 0, 0));
  animator.AddAnimation(&cup);
  animator.AddAnimation(&markers);
  animator.Update();
  int shapes = 0;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) shapes += draw.kind == DrawKind::Primitive;
  EXPECT_EQ(shapes, 2);
  EXPECT_FALSE(cup.GetRect().IsRectEmpty());
  EXPECT_FALSE(markers.GetRect().IsRectEmpty());
  // Turned away, they have no place on the screen and draw nothing.
  gpRenderer->SetViewer(CVector3(0, 10, -2000), CVector3(0, 0, -1));
  animator.Update();
  EXPECT_TRUE(gpRenderer->LastFrame().draws.empty());
  EXPECT_TRUE(cup.GetRect().IsRectEmpty());
  animator.RemoveAnimation(&cup);
  animator.RemoveAnimation(&markers);
}
