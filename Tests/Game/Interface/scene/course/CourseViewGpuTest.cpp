// The course view on the offscreen GL device: Gorsebeck Heath's first hole from behind the tee, its
// terrain lit by the sun and coloured by surface, its water, the scenery a round places (flag, cup,
// tee markers, wind indicator), and the ball, its shadow and the aiming arrow in the same scene
// with depth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Engine/HoleScenery.h"
#include "Engine/RoundLight.h"
#include "Engine/Wind.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/Video.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/course/CRManager.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/course/TextureFrame3D.h"
#include "scene/frames/Animator.h"
#include "scene/frames/BallAnimate.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;
constexpr float kYard = 36.0f;

// A disc of the colour on a transparent square.
Image::Picture Disc(int side, std::uint32_t argb) {
  Image::Picture p(side, side);
  const float r = static_cast<float>(side) / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      p.At(x, y) = dx * dx + dy * dy <= r * r ? argb : 0u;
    }
  return p;
}

// An arrow pointing to the picture's top.
Image::Picture Arrow(int side, std::uint32_t argb) {
  Image::Picture p(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int half = y < side / 2 ? y / 2 : side / 8;
      p.At(x, y) = std::abs(x - side / 2) <= half ? argb : 0u;
    }
  return p;
}

class CourseViewGpuTest : public Support::HeadlessDisplayTest {
 protected:
  CourseViewGpuTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
  }
  ~CourseViewGpuTest() override {
    Anim::ResetGlobalClock();
    Support::ForgetCourses();
    Platform::Video::Stop();
  }

  static void LoadPicture(CachableTextureC& texture, const Image::Picture& picture, const char* name) {
    const std::string path = Platform::ProgramPath((std::filesystem::path(Support::TestRoot()) / name).string());
    ASSERT_EQ(Image::WritePictureFile(path.c_str(), picture), 0u);
    ASSERT_EQ(texture.LoadFile(path.c_str()), D3D_OK);
  }

  // How a view is lit: the course's fair-weather fog, its weather and time of day.
  struct Light {
    bool fog = false;
    float weather = 0.0f;
    float timeOfDay = 0.5f;
  };

  CCourse* LoadCourse(const char* stem, const char* guid, const Light& light) {
    EXPECT_TRUE(mSurfaces.Installed());
    EXPECT_TRUE(mPanoramas.Installed());
    CCourse* course = Support::LoadBuiltCourse(*mBooted.kernel.CourseManager(), stem, guid);
    EXPECT_NE(course, nullptr);
    if (course == nullptr || GetCourseRender() == nullptr) return nullptr;
    // The first hole in play, as a round loads it: its trees stand.
    EXPECT_TRUE(course->LoadHole(1));
    mBooted.kernel.RenderSettings()->AllowFog(true);
    mBooted.kernel.RenderSettings()->ShowFog(light.fog);
    // As the designer's sliders set them.
    EXPECT_TRUE(RenderCommand().AdjustTimeOfDay(light.weather, light.timeOfDay, 0));
    return course;
  }

  // The view from the eye to the target, with what stands on the animator.
  Image::Picture DrawView(const CVector3& eye, const CVector3& target, Animator& animator) {
    Image::Picture frame;
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_TRUE(GetCourseRender()->Render(eye, target, std::numbers::pi_v<float> / 4.0f));
    animator.Update();
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    return frame;
  }

  // The first hole of the course from behind its tee, with its ball, shadow and arrow, and the
  // scenery a round places there.
  Image::Picture DrawFirstHole(const char* stem, const char* guid, const Light& light) {
    Image::Picture frame;
    CCourse* course = LoadCourse(stem, guid, light);
    if (course == nullptr) return frame;

    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const APosition& teeSpot = hole.tees[0];
    CVector3 ahead(hole.line[1].x - teeSpot.x, 0.0f, hole.line[1].z - teeSpot.z);
    ahead = ahead * (1.0f / std::sqrt(ahead.LengthSq()));
    const float ground = course->GetTerrainHeight(teeSpot.x, teeSpot.z);
    const CVector3 tee(teeSpot.x, ground, teeSpot.z);

    CachableTextureC ballPicture, shadowPicture, arrowPicture;
    LoadPicture(ballPicture, Disc(16, 0xFFFFFFFFu), "ball.png");
    LoadPicture(shadowPicture, Disc(16, 0x80000000u), "shadow.png");
    LoadPicture(arrowPicture, Arrow(32, 0xC0FFD040u), "arrow.png");

    Animator animator(mWidth, mHeight);
    BallAnimate ball(&ballPicture, &shadowPicture);
    Position onTee(tee.x + ahead.x * kYard, ground + 3.0f, tee.z + ahead.z * kYard);
    ball.BallMove(&onTee);
    ball.GetShadow()->FollowBall(onTee, course->GetTerrainHeight(onTee.x, onTee.z));
    ball.GetShadow()->ScaleShadow(2.0f, 2.0f);
    ball.AddTo(&animator);
    AimingArrow arrow(&arrowPicture);
    arrow.GetSlopeFrame()->ScaleXZ(1.5f * kYard, 12.0f * kYard);
    arrow.GetSlopeFrame()->Move(
        APosition(tee.x + ahead.x * 4.0f * kYard, ground + 6.0f, tee.z + ahead.z * 4.0f * kYard));
    arrow.SetAimAngle(std::atan2(ahead.x, ahead.z));
    animator.AddAnimation(&arrow);
    // The hole's flag, cup, tee markers and wind indicator as a round places them.
    CHole inPlay(1, hole, course);
    Engine::HoleScenery scenery;
    scenery.Place(*course, inPlay, static_cast<TeeType>(0));
    Engine::WindModel wind;
    wind.Set(0.6f, 0.8f, 12.0f);
    scenery.Update(wind, APosition(onTee.x, onTee.y, onTee.z));
    for (Animate* piece : scenery.Pieces()) animator.AddAnimation(piece);

    const CVector3 eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 4.0f * kYard, 0.0f);
    frame = DrawView(eye, tee + ahead * (80.0f * kYard), animator);
    scenery.Remove();
    animator.RemoveAnimation(&arrow);
    ball.RemoveFrom(&animator);
    return frame;
  }

  // Down the first fairway from that many yards along it at a golfer's height, with the draws made.
  Image::Picture DrawDownTheFirstFairway(CCourse& course, float yards, std::map<std::string, int>& draws) {
    const CVector3 from(yards * kYard, 0.0f, 56 * kYard);
    const CVector3 to(330 * kYard, 0.0f, 68 * kYard);
    const CVector3 eye(from.x, course.GetTerrainHeight(from.x, from.z) + 2.0f * kYard, from.z);
    const CVector3 target(to.x, course.GetTerrainHeight(to.x, to.z) + 6.0f * kYard, to.z);
    Animator animator(mWidth, mHeight);
    Image::Picture frame = DrawView(eye, target, animator);
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
    return frame;
  }

  void SetUpDisplay() {
    ASSERT_EQ(mDisplay.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    gpRenderer->SetWidth(mWidth);
    gpRenderer->SetHeight(mHeight);
  }

  static constexpr int mWidth = 320;
  static constexpr int mHeight = 240;
  bool mStarted = false;
  // The surfaces' textures, the panoramas and the course life's figures.
  Support::BuiltPictures mSurfaces{CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture};
  Support::BuiltPictures mPanoramas{28730, 28733};
  Platform::ScopedFakeClock mClock{10000};
  CDisplay mDisplay;
  Support::BootedKernel mBooted;
};

using Support::MeanDifference;

TEST_F(CourseViewGpuTest, TheFirstHoleFromBehindTheTeeWithAndWithoutFog) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  const Image::Picture clear = DrawFirstHole("Gorsebeck", Support::kGorsebeck, Light{});
  EXPECT_TRUE(Support::MatchesGolden(clear, "CourseViewHeathFirstHole", kTolerance));
  // The sky, the terrain, and each thing of the scene among the draws.
  std::map<std::string, int> draws;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
  for (const char* thing :
       {"sky", "sun", "terrain", "tee markers", "cup", "flag", "wind indicator", "ball", "ball shadow"})
    EXPECT_GT(draws[thing], 0) << thing;
  EXPECT_EQ(draws["rain"], 0);
  const Image::Picture fogged = DrawFirstHole("Gorsebeck", Support::kGorsebeck, Light{.fog = true});
  EXPECT_TRUE(Support::MatchesGolden(fogged, "CourseViewHeathFirstHoleFog", kTolerance));
}

TEST_F(CourseViewGpuTest, EachCoursesFirstHoleAtNoonAndAtDuskInRain) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  // As a round set to the evening in heavy rain shows it.
  CGameSettings evening;
  evening.TimeOfDay(static_cast<TIMEOFDAY>(4));
  evening.WeatherSelection(static_cast<WEATHERTYPE>(SkyLook::kHeavyRain));
  const Engine::RoundLight round = Engine::RoundLightOf(evening, nullptr, 1);
  const Light noon{}, duskInRain{.weather = round.weather, .timeOfDay = round.timeOfDay};
  struct Case {
    const char* stem;
    const char* guid;
    const char* golden;
  };
  for (const Case& c : {Case{"Gorsebeck", Support::kGorsebeck, "CourseViewHeathFirstHole"},
                        Case{"Wrenfold", Support::kWrenfold, "CourseViewWrenfoldFirstHole"}}) {
    const Image::Picture atNoon = DrawFirstHole(c.stem, c.guid, noon);
    EXPECT_TRUE(Support::MatchesGolden(atNoon, c.golden, kTolerance)) << c.stem;
    const Image::Picture atDusk = DrawFirstHole(c.stem, c.guid, duskInRain);
    EXPECT_TRUE(Support::MatchesGolden(atDusk, std::string(c.golden) + "DuskInRain", kTolerance)) << c.stem;
    std::map<std::string, int> draws;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
    EXPECT_EQ(draws["rain"], 1) << c.stem;
    EXPECT_EQ(draws["sun"], 0) << c.stem;
    Support::ForgetCourses();
  }
}

TEST_F(CourseViewGpuTest, AFairwayLinedWithTreesSwayingGrassAndTheSunsFlare) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  CCourse* course = LoadCourse("Gorsebeck", Support::kGorsebeck, Light{.timeOfDay = 0.08f});
  ASSERT_NE(course, nullptr);
  CRenderSettings& settings = *mBooted.kernel.RenderSettings();
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(2000);
  settings.LensFlare(true);
  // Down the first fairway from its middle at a golfer's height, the early sun ahead with its flare
  // and the stands of trees either side.
  std::map<std::string, int> draws;
  const Image::Picture frame = DrawDownTheFirstFairway(*course, 160.0f, draws);
  EXPECT_GT(draws["trees"], 0);
  EXPECT_GT(draws["grass"], 0);
  EXPECT_EQ(draws["lens flare"], 1);
  EXPECT_TRUE(Support::MatchesGolden(frame, "CourseViewHeathTreeLinedFairway", kTolerance));
}

// The governor's middle row down the tree-lined fairway: the trees change their level of detail in
// blends, not pops, so a few yards on the frame changes but little.
TEST_F(CourseViewGpuTest, TreesBlendBetweenTheirLevelsOfDetailAsTheEyeMoves) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  CCourse* course = LoadCourse("Gorsebeck", Support::kGorsebeck, Light{});
  ASSERT_NE(course, nullptr);
  CRenderSettings& settings = *mBooted.kernel.RenderSettings();
  // Row 4 of the quality table (feet times 12), as the governor writes it.
  settings.TreeLODTransition(400 * 12);
  settings.TreeLOD1Dist(60 * 12);
  settings.TreeLOD2Dist(200 * 12);
  settings.TreeLOD3Dist(600 * 12);
  settings.NumberAnimatedTrees(8);
  GetCourseRender()->SettingsChanged();
  CRVegetation& trees = *GetCourseRender()->GetCRVegetation();
  std::map<std::string, int> draws;
  const Image::Picture frame = DrawDownTheFirstFairway(*course, 150.0f, draws);
  EXPECT_GT(draws["trees blending"], 0);
  EXPECT_GT(trees.GetBlendingTrees(), 0);
  EXPECT_LE(trees.GetSwayingTrees(), 8);
  EXPECT_TRUE(Support::MatchesGolden(frame, "CourseViewHeathTreesBlending", kTolerance));
  // Two yards on the frame changes but little: no tree jumps from one level to the next.
  std::map<std::string, int> nextDraws;
  EXPECT_LT(MeanDifference(frame, DrawDownTheFirstFairway(*course, 152.0f, nextDraws)), 12.0);
}

// From high over a course its edge lies well under the horizon; the panorama's band stood only at
// the horizon, so between the edge and the band the sky showed through.
TEST_F(CourseViewGpuTest, FromAnyHeightAndInAnyWeatherLandLiesBetweenTheCoursesEdgeAndThePanorama) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  // Nothing but the land draws over a colour no land has.
  constexpr std::uint32_t kNothing = 0xFFFF00FFu;
  const struct {
    const char* stem;
    const char* guid;
    Light light;
  } courses[] = {{"Gorsebeck", Support::kGorsebeck, Light{}},
                 {"Wrenfold", Support::kWrenfold, Light{.fog = true}},
                 {"Wrenfold", Support::kWrenfold, Light{.weather = 0.95f}}};
  for (const auto& c : courses) {
    CCourse* course = LoadCourse(c.stem, c.guid, c.light);
    ASSERT_NE(course, nullptr);
    GetCourseRender()->DrawSkydome(false);
    const APosition tee = course->GetHoleInfo(0)->tees[0];
    for (const float height : {2.0f * kYard, 60.0f * kYard, 400.0f * kYard, 1500.0f * kYard})
      for (const float heading : {0.0f, 1.6f, 3.2f, 4.8f}) {
        SCOPED_TRACE(std::string(c.stem) + " " + std::to_string(height / kYard) + " yards up, heading " +
                     std::to_string(heading));
        const CVector3 eye(tee.x, course->GetTerrainHeight(tee.x, tee.z) + height, tee.z);
        // Level, so the horizon crosses the middle row; the panorama's foot stands a few rows below.
        Animator animator(mWidth, mHeight);
        gpRenderer->SetBackgroundColor(255, 0, 255);
        Image::Picture frame;
        Render3D& renderer = *gpRenderer;
        ASSERT_EQ(renderer.BeginScene(), D3D_OK);
        renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
        GetCourseRender()->Render(eye, eye + CVector3(std::sin(heading), 0.0f, std::cos(heading)),
                                  std::numbers::pi_v<float> / 4.0f);
        ASSERT_EQ(renderer.EndScene(), D3D_OK);
        ASSERT_EQ(renderer.ReadFrame(frame), D3D_OK);
        int bare = 0;
        for (int y = frame.height / 2 + 8; y < frame.height; ++y)
          for (int x = 0; x < frame.width; ++x) bare += frame.At(x, y) == kNothing ? 1 : 0;
        EXPECT_EQ(bare, 0);
        // Above the band nothing is drawn: the colour is the one looked for.
        EXPECT_EQ(frame.At(frame.width / 2, 2), kNothing);
      }
    Support::ForgetCourses();
  }
}

TEST_F(CourseViewGpuTest, TheTimeOfDayMovedFromNoonToDuskChangesTheFrame) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  const Image::Picture atNoon = DrawFirstHole("Gorsebeck", Support::kGorsebeck, Light{});
  const Image::Picture atDusk = DrawFirstHole("Gorsebeck", Support::kGorsebeck, Light{.timeOfDay = 0.95f});
  ASSERT_EQ(atNoon.width, atDusk.width);
  ASSERT_EQ(atNoon.height, atDusk.height);
  // The sky turns from blue to the sunset's colours and the land takes the low, warm light: far
  // more than a driver's rounding.
  EXPECT_GT(MeanDifference(atNoon, atDusk), 20.0);
  // The same time again draws the same frame.
  EXPECT_LT(MeanDifference(atNoon, DrawFirstHole("Gorsebeck", Support::kGorsebeck, Light{})), 1.0);
}

TEST_F(CourseViewGpuTest, AWaterHazardMirrorsTheSky) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  CCourse* course = LoadCourse("Gorsebeck", Support::kGorsebeck, Light{});
  ASSERT_NE(course, nullptr);
  // The middle of the first pond the terrain has.
  const std::vector<SceneVertex>& water = GetCourseRender()->GetCRTerrain()->GetWater();
  ASSERT_FALSE(water.empty());
  CVector3 pond(0.0f, 0.0f, 0.0f);
  int corners = 0;
  for (const SceneVertex& v : water) {
    if (std::hypot(v.x - water[0].x, v.z - water[0].z) > 30.0f * kYard) continue;
    pond = pond + CVector3(v.x, v.y, v.z);
    ++corners;
  }
  pond = pond * (1.0f / static_cast<float>(corners));
  // From the course's side of it, low, looking across it.
  CVector3 low, high;
  GetCourseRender()->GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  CVector3 away(centre.x - pond.x, 0.0f, centre.z - pond.z);
  away = away * (1.0f / std::sqrt(away.LengthSq()));
  const CVector3 eye = pond + away * (30.0f * kYard) + CVector3(0.0f, 3.0f * kYard, 0.0f);
  Animator animator(mWidth, mHeight);
  const Image::Picture frame = DrawView(eye, pond - away * (5.0f * kYard), animator);
  std::map<std::string, int> draws;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
  EXPECT_EQ(draws["water"], 1);
  EXPECT_TRUE(Support::MatchesGolden(frame, "CourseViewHeathWater", kTolerance));
}

// Hole 6's green, its sprinkler a second and a half into its run on the fringe: the water's jet
// and mist over the green, and the rooks over the heath.
TEST_F(CourseViewGpuTest, AGreenWithASprinklerRunning) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  CCourse* course = LoadCourse("Gorsebeck", Support::kGorsebeck, Light{});
  ASSERT_NE(course, nullptr);
  ASSERT_TRUE(course->LoadHole(6));
  CourseLifeManager* life = course->GetCourseLifeManager();
  ASSERT_NE(life, nullptr);
  ASSERT_EQ(life->GetSprinklerHeads().size(), 1u);
  const CVector3 head = life->GetSprinklerHeads()[0];
  const APosition& pin = course->GetHoleInfo(5)->pins[0];
  CVector3 toPin(pin.x - head.x, 0.0f, pin.z - head.z);
  toPin = toPin * (1.0f / std::sqrt(toPin.LengthSq()));
  // From the green, looking at the sprinkler on its fringe.
  const CVector3 eye = head + toPin * (12.0f * kYard) + CVector3(0.0f, 2.0f * kYard, 0.0f);
  const CVector3 target = head + CVector3(0.0f, 1.0f * kYard, 0.0f);
  Animator animator(mWidth, mHeight);
  Image::Picture frame;
  for (int i = 0; i < 45; ++i) {
    mClock->Advance(33);
    UpdateGlobalClock();
    frame = DrawView(eye, target, animator);
  }
  std::map<std::string, int> draws;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
  EXPECT_GT(draws["particles"], 0);
  EXPECT_GT(draws["course life"], 0);
  EXPECT_TRUE(Support::MatchesGolden(frame, "CourseViewHeathSprinkler", kTolerance));
}

// A golfer at address on the first tee on a fair morning: its shadow, laid from the sun into the
// shadow map, stretches away from the sun across the tee.
TEST_F(CourseViewGpuTest, TheGolferCastsItsShadowOnTheTeeAwayFromTheSun) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  Support::InstallBuiltGolfers();
  CCourse* course = LoadCourse("Gorsebeck", Support::kGorsebeck, Light{.timeOfDay = 0.3f});
  ASSERT_NE(course, nullptr);
  const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
  const APosition& tee = hole.tees[0];
  const float aim = std::atan2(hole.line[1].x - tee.x, hole.line[1].z - tee.z);
  GolferPlace place;
  place.feet = APosition(tee.x, course->GetTerrainHeight(tee.x, tee.z), tee.z);
  place.facing = aim;
  BodyC figure;
  ASSERT_TRUE(Support::PoseSwingingGolfer(mBooted.kernel, 0, place, figure));

  // From behind and above the golfer, looking down the hole.
  const CVector3 feet(place.feet.x, place.feet.y, place.feet.z);
  const CVector3 ahead(std::sin(aim), 0.0f, std::cos(aim));
  const CVector3 eye = feet - ahead * 200.0f + CVector3(0.0f, 150.0f, 0.0f);
  Render3D& renderer = *gpRenderer;
  renderer.SetBackgroundColor(150, 190, 230);
  CRManager& render = *GetCourseRender();
  // Only the golfer casts here: the trees' shadows have tests of their own.
  render.DrawVegetation(false);
  CRShadowMap& shadows = *render.GetCRShadowMap();
  // The frame, and the triangles of ground its shadow was laid on.
  // A pole ten yards high and a foot across at the golfer's feet, to cast a long shadow.
  std::vector<SceneVertex> pole;
  for (const auto& [dx, dz] : {std::pair{6.0f, 0.0f}, std::pair{0.0f, 6.0f}}) {
    const SceneVertex a = ColoredVertex(feet.x - dx, feet.y, feet.z - dz, 0xFF000000u);
    const SceneVertex b = ColoredVertex(feet.x + dx, feet.y, feet.z + dz, 0xFF000000u);
    const SceneVertex c = ColoredVertex(feet.x - dx, feet.y + 360.0f, feet.z - dz, 0xFF000000u);
    const SceneVertex d = ColoredVertex(feet.x + dx, feet.y + 360.0f, feet.z + dz, 0xFF000000u);
    pole.insert(pole.end(), {a, b, c, c, b, d});
  }
  bool poleCasts = false;
  const auto draw = [&](Image::Picture& frame, UINT& ground) {
    ASSERT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_TRUE(render.Render(eye, feet + ahead * 100.0f, std::numbers::pi_v<float> / 4.0f));
    EXPECT_TRUE(poleCasts ? shadows.CastShadow(pole.data(), pole.size())
                          : shadows.CastShadow(figure.GetVertices().data(), figure.GetVertices().size(),
                                               figure.GetIndices().data(), figure.GetIndices().size()));
    EXPECT_TRUE(figure.Draw(renderer, eye, false));
    ASSERT_EQ(renderer.EndScene(), D3D_OK);
    ASSERT_EQ(renderer.ReadFrame(frame), D3D_OK);
    std::map<std::string, int> draws;
    ground = 0;
    for (const DrawRecord& record : gpRenderer->LastFrame().draws) {
      ++draws[record.label];
      if (record.label == "shadow") ground += record.primitiveCount;
    }
    EXPECT_EQ(draws["shadow"], 1);
    EXPECT_EQ(shadows.GetCasts(), 1);
  };
  Image::Picture frame;
  UINT laid = 0;
  draw(frame, laid);

  // The shadow's weight lies on the side away from the sun.
  const std::vector<std::uint8_t>& mask = shadows.GetMask();
  const float texel = shadows.GetMaskSide() / CRShadowMap::kMaskSide;
  double weight = 0.0, x = 0.0, z = 0.0;
  for (int row = 0; row < CRShadowMap::kMaskSide; ++row)
    for (int column = 0; column < CRShadowMap::kMaskSide; ++column) {
      const double w = mask[static_cast<std::size_t>(row) * CRShadowMap::kMaskSide + static_cast<std::size_t>(column)];
      weight += w;
      x += w * (shadows.GetMaskCorner().x + (column + 0.5f) * texel);
      z += w * (shadows.GetMaskCorner().z + (row + 0.5f) * texel);
    }
  ASSERT_GT(weight, 0.0);
  const CVector3 toSun = render.CurrentSky().toSun;
  EXPECT_LT((x / weight - feet.x) * toSun.x + (z / weight - feet.z) * toSun.z, -12.0);
  EXPECT_TRUE(Support::MatchesGolden(frame, "CourseViewHeathGolferShadow", kTolerance));

  // An early sun's long shadow of the pole: laid only where its mask shades, it covers less ground
  // than its whole square, and draws the same pixels.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.08f, 0));
  poleCasts = true;
  Image::Picture early, whole;
  UINT square = 0;
  draw(early, laid);
  shadows.LayOnlyUnderShade(false);
  draw(whole, square);
  shadows.LayOnlyUnderShade(true);
  poleCasts = false;
  EXPECT_LT(laid, square);
  EXPECT_EQ(early.pixels, whole.pixels);

  // Under a storm's clouds the sun casts nothing.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.9f, 0.3f, 0));
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  render.Render(eye, feet + ahead * 100.0f, std::numbers::pi_v<float> / 4.0f);
  EXPECT_FALSE(shadows.CastShadow(figure.GetVertices().data(), figure.GetVertices().size(), figure.GetIndices().data(),
                                  figure.GetIndices().size()));
  ASSERT_EQ(renderer.EndScene(), D3D_OK);
  EXPECT_EQ(shadows.GetCasts(), 0);
}

}  // namespace
