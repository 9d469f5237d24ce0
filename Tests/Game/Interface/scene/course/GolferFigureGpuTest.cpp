// A golfer on Gorsebeck Heath's first tee, drawn on the offscreen GL device with the course around
// it: at address and at the top of the backswing, seen face on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/course/CRManager.h"

namespace {

// Leeway for the two golden pictures only. The test of the turned-away faces compares two frames
// drawn in the same run and sets its own limit.
constexpr int kTolerance = 8;

// Members are built before the constructor body runs, so the display and kernel exist before the
// offscreen video starts, and the video stops before they are destroyed. Each test checks mStarted
// first, then sets the display mode, and only then draws through gpRenderer.
class GolferFigureGpuTest : public Support::HeadlessDisplayTest {
 protected:
  GolferFigureGpuTest() {
    // A constructor cannot use the ASSERT macros, which return from the function, so the outcome
    // is kept for the tests to assert.
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    Support::InstallBuiltGolfers();
  }
  ~GolferFigureGpuTest() override {
    // Courses are let go while the video is still running.
    Support::ForgetCourses();
    Platform::Video::Stop();
  }

  // The golfer on the first tee in the swing's pose at that time, seen from in front.
  Image::Picture DrawOnFirstTee(std::uint32_t swingMs) {
    Image::Picture frame;
    CCourse* course = Support::LoadBuiltCourse(*mBooted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    EXPECT_NE(course, nullptr);
    CRManager* render = GetCourseRender();
    // The EXPECT above doesn't stop the function, so this keeps a null course or view from being
    // used; the caller then compares an empty picture, which goes on to the golden check.
    if (course == nullptr || render == nullptr) return frame;
    mBooted.kernel.RenderSettings()->ShowFog(false);
    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const APosition& tee = hole.tees[0];
    // With x before z, the angle is 0 for a hole running along +z and a quarter turn for one along
    // +x.
    const float aim = std::atan2(hole.line[1].x - tee.x, hole.line[1].z - tee.z);

    GolferPlace place;
    // The feet take the terrain's height under the tee, not the tee record's own y.
    place.feet = APosition(tee.x, course->GetTerrainHeight(tee.x, tee.z), tee.z);
    place.facing = aim;
    BodyC figure;
    const ::testing::AssertionResult posed = Support::PoseSwingingGolfer(mBooted.kernel, swingMs, place, figure);
    EXPECT_TRUE(posed);
    if (!posed) return frame;

    // From in front of the golfer, a little above the chest.
    const CVector3 feet(place.feet.x, place.feet.y, place.feet.z);
    // This is the shot direction (sin aim, 0, cos aim) turned a quarter: for a hole along +z, aim
    // is 0 and facing is (1, 0, 0), so the eye stands 150 units to the +x side.
    const CVector3 facing(std::cos(aim), 0.0f, -std::sin(aim));
    const CVector3 eye = feet + facing * 150.0f + CVector3(0.0f, 50.0f, 0.0f);
    const CVector3 target = feet + CVector3(0.0f, 36.0f, 0.0f);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_TRUE(render->Render(eye, target, std::numbers::pi_v<float> / 4.0f));
    // The figure goes in after the course and before EndScene, sharing its depth buffer and the
    // view Render was given; no other camera is set here.
    EXPECT_TRUE(figure.Draw(renderer, eye, true));
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    return frame;
  }

  bool mStarted = false;
  // The clock starts at a fixed 10000 ms, so the time of day of a run cannot alter the pictures.
  Platform::ScopedFakeClock mClock{10000};
  CDisplay mDisplay;
  Support::BootedKernel mBooted;
};

TEST_F(GolferFigureGpuTest, AGolferAtAddressAndAtTheTopOfTheBackswingOnTheFirstTee) {
  ASSERT_TRUE(mStarted);
  ASSERT_EQ(mDisplay.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  gpRenderer->SetWidth(320);
  gpRenderer->SetHeight(240);
  const Image::Picture address = DrawOnFirstTee(0);
  EXPECT_TRUE(Support::MatchesGolden(address, "GolferAddressHeathFirstTee", kTolerance));
  const Image::Picture top = DrawOnFirstTee(1850);
  EXPECT_TRUE(Support::MatchesGolden(top, "GolferTopOfBackswingHeathFirstTee", kTolerance));
}

// The figure is drawn without the faces turned away from the eye: from every side, right- and
// left-handed, it looks as it does drawn whole.
TEST_F(GolferFigureGpuTest, LeavingOutTheFacesTurnedAwayChangesNothingSeen) {
  ASSERT_TRUE(mStarted);
  ASSERT_EQ(mDisplay.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  gpRenderer->SetWidth(320);
  gpRenderer->SetHeight(240);
  Render3D& renderer = *gpRenderer;
  renderer.SetBackgroundColor(150, 190, 230);
  renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
  const auto draw = [&](BodyC& figure, const CVector3& eye, bool whole) {
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    // No course is rendered here, so the view and projection must be set by hand before the figure
    // is drawn.
    renderer.SetViewer(eye, CVector3(0.0f, 36.0f, 0.0f) - eye);
    renderer.SetProjection(std::numbers::pi_v<float> / 4.0f, 10.0f, 2000.0f);
    EXPECT_TRUE(figure.Draw(renderer, eye, false));
    if (whole) {
      // The same triangles again, every one of them, over the first draw.
      renderer.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
      EXPECT_EQ(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(figure.GetVertices().size()),
                                                static_cast<UINT>(figure.GetIndices().size() / 3),
                                                figure.GetIndices().data(), figure.GetVertices().data()),
                D3D_OK);
    }
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    Image::Picture frame;
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    return frame;
  };
  for (bool lefty : {false, true}) {
    GolferPlace place;
    place.lefty = lefty;
    BodyC figure;
    ASSERT_TRUE(Support::PoseSwingingGolfer(mBooted.kernel, 1850, place, figure));
    // Steps of 60 degrees give six views, from 0 to about 5.24; stopping at 6.0, short of a full
    // turn of 6.28, keeps rounding from adding a seventh.
    for (float angle = 0.0f; angle < 6.0f; angle += std::numbers::pi_v<float> / 3.0f) {
      const CVector3 eye(150.0f * std::sin(angle), 60.0f, 150.0f * std::cos(angle));
      const Image::Picture culled = draw(figure, eye, false);
      const Image::Picture whole = draw(figure, eye, true);
      EXPECT_LT(Support::MeanDifference(culled, whole), 0.05) << "lefty " << lefty << " seen from " << angle;
      // The first pixel, in a corner clear of the figure, stands for the background. Without this
      // count two blank frames would match and pass; 1000 is a little over one percent of the
      // 76800 pixels at 320 by 240.
      const auto shown = std::count_if(culled.pixels.begin(), culled.pixels.end(),
                                       [&](std::uint32_t pixel) { return pixel != culled.pixels.front(); });
      EXPECT_GT(shown, 1000) << "lefty " << lefty << " seen from " << angle;
    }
  }
}

}  // namespace
