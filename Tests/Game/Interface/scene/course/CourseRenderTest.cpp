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
