// A round's weather and time of day come from its settings: started games light, fog, cloud and
// rain the course's view as the settings ask, on the recording device.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DXWrap/HeadlessDisplay.h"
#include "DXWrap/TextureCache.h"
#include "Engine/RoundLight.h"
#include "Image/Image.h"
#include "RoundFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/Pictures.h"
#include "model/course/Course.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/device/RenderKernel.h"
#include "model/players/HumanPlayer.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"

namespace {

class RoundLightTest : public RoundTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surfaces.Installed());
    ASSERT_TRUE(panoramas.Installed());
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    LoadHeath();
    Select<HumanPlayer>("Ann", 1);
  }
  void TearDown() override { Support::ForgetCourses(); }

  // Starts a game under the weather and time of day, as the course-and-conditions screen sets them.
  void StartUnder(int weather, int timeOfDay) {
    booted.kernel.CleanUpSession(nullptr);
    Settings().WeatherSelection(static_cast<WEATHERTYPE>(weather));
    Settings().TimeOfDay(static_cast<TIMEOFDAY>(timeOfDay));
    Start(1);
  }
  CourseLighting& Lighting() { return booted.kernel.RenderManager()->GetLighting(); }

  // The draws of each label in one frame looking across the course from low over its middle, and
  // whether the terrain drew in fog.
  std::map<std::string, int> DrawsOfView(bool& fogged) {
    CRManager& render = *GetCourseRender();
    CVector3 low, high;
    render.GetLoadedDims(low, high);
    const CVector3 centre = (low + high) * 0.5f;
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(centre + CVector3(0, 400, -(high.z - low.z) * 0.3f), centre, 0.8f);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    std::map<std::string, int> draws;
    fogged = false;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) {
      ++draws[draw.label];
      if (draw.label == "terrain") fogged = draw.fog;
    }
    return draws;
  }

  // The headless display's defaults and an empty texture cache, before and after.
  struct Fresh {
    Fresh() { Reset(); }
    ~Fresh() { Reset(); }
    static void Reset() {
      DXWrap::ResetHeadlessDisplay();
      DXWrap::TextureCache::Instance().Reset();
      Image::Reset();
    }
  } fresh;
  Support::BuiltPictures surfaces{CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture};
  Support::BuiltPictures panoramas{28730, 28731};
  CDisplay display;
};

TEST_F(RoundLightTest, AStartedRoundShowsTheWeatherAndTimeOfDayOfItsSettings) {
  struct Case {
    const char* what;
    int weather, timeOfDay;
    float level;  // the time of day the sky stands at
    bool sun, rain, fog;
  };
  for (const Case& c : {Case{"a clear midday", SkyLook::kClear, 2, 0.5f, true, false, false},
                        Case{"an evening in heavy rain", SkyLook::kHeavyRain, 4, 0.9f, false, true, true},
                        Case{"a foggy early morning", SkyLook::kFog, 0, 0.1f, false, false, true},
                        Case{"a light rain in the afternoon", SkyLook::kLightRain, 3, 0.7f, false, true, true},
                        Case{"a clear midday again", SkyLook::kClear, 2, 0.5f, true, false, false}}) {
    StartUnder(c.weather, c.timeOfDay);
    EXPECT_FLOAT_EQ(Lighting().timeOfDay, c.level) << c.what;
    EXPECT_EQ(SkyLook::WeatherOf(Lighting().weather), c.weather) << c.what;
    bool fogged = false;
    std::map<std::string, int> draws = DrawsOfView(fogged);
    EXPECT_EQ(draws["sky"], 1) << c.what;
    EXPECT_EQ(draws["panorama"], 1) << c.what;
    EXPECT_GT(draws["terrain"], 1) << c.what;
    EXPECT_GT(draws["water"], 0) << c.what;
    EXPECT_EQ(draws["sun"], c.sun ? 1 : 0) << c.what;
    EXPECT_EQ(draws["rain"], c.rain ? 1 : 0) << c.what;
    EXPECT_EQ(fogged, c.fog) << c.what;
  }
  // Dusk lights the course low and warm: less blue in the light than at noon.
  StartUnder(SkyLook::kClear, 2);
  const DWORD noon = Lighting().lightColor;
  StartUnder(SkyLook::kClear, 4);
  EXPECT_LT(Lighting().lightColor & 0xFF, noon & 0xFF);
}

TEST_F(RoundLightTest, ARandomWeatherIsDrawnFromTheSeedAndACompositeCourseMayGiveItsOwn) {
  // Every game of the session draws the same; another seed may draw another weather, never
  // "random" itself.
  State().seed = 3;
  StartUnder(SkyLook::kRandom, 2);
  const SkyLook::Weather first = SkyLook::WeatherOf(Lighting().weather);
  EXPECT_NE(first, SkyLook::kRandom);
  Start(1);
  EXPECT_EQ(SkyLook::WeatherOf(Lighting().weather), first);
  State().seed = 4;
  StartUnder(SkyLook::kRandom, 2);
  EXPECT_NE(SkyLook::WeatherOf(Lighting().weather), first);

  // A composite course's own levels stand where the settings leave a condition to it.
  CompositeCourse links(&Settings());
  links.GetCompositeCourseSettings().SetWeatherLevel(0.95f);
  links.GetCompositeCourseSettings().SetTimeOfDayLevel(0.15f);
  Settings().WeatherSelection(static_cast<WEATHERTYPE>(SkyLook::kClear));
  Settings().TimeOfDay(static_cast<TIMEOFDAY>(2));
  Settings().UseNoLPConditions();
  Engine::RoundLight light = Engine::RoundLightOf(Settings(), &links, 1);
  EXPECT_FLOAT_EQ(light.weather, SkyLook::BandLevel(SkyLook::kClear, SkyLook::kWeathers));
  EXPECT_FLOAT_EQ(light.timeOfDay, 0.5f);
  Settings().UseLPCondition(COURSE_CONDITION_WEATHER, true);
  light = Engine::RoundLightOf(Settings(), &links, 1);
  EXPECT_FLOAT_EQ(light.weather, 0.95f);
  EXPECT_FLOAT_EQ(light.timeOfDay, 0.5f);
  Settings().UseAllLPConditions();
  EXPECT_FLOAT_EQ(Engine::RoundLightOf(Settings(), &links, 1).timeOfDay, 0.15f);
  Settings().UseNoLPConditions();
}

}  // namespace
