// A golfer on Gorsebeck Heath's first tee, drawn on the offscreen GL device with the course around
// it: at address and at the top of the backswing, seen face on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Course.h"
#include "model/CourseManager.h"
#include "model/Display.h"
#include "model/GolfKernel.h"
#include "model/GolferData.h"
#include "model/Render3D.h"
#include "model/RenderSettings.h"
#include "scene/CRManager.h"
#include "scene/GolferFigure.h"

namespace {

constexpr int kTolerance = 8;

class GolferFigureGpuTest : public Support::HeadlessDisplayTest {
 protected:
  GolferFigureGpuTest() {
    std::string problem;
    // ASSERT macros cannot be used in a constructor, so a failed start is only recorded here and
    // the test asserts mStarted before it draws.
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    const std::filesystem::path to = Support::InstallPath("Golfers");
    std::filesystem::create_directories(to);
    // The model files go from the build tree to the test's install folder; overwriting keeps
    // copy_file from failing on files an earlier run left there.
    for (const char* file : {"Male.gmd", "Golfer.gmo"})
      std::filesystem::copy_file(std::filesystem::path(QUILLON_BUILD_DIR "/Golfers") / file, to / file,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // This body runs before the members are destroyed, so the courses are dropped and the device
  // stopped while the kernel and display still exist.
  ~GolferFigureGpuTest() override {
    Support::ForgetCourses();
    Platform::Video::Stop();
  }

  // The golfer on the first tee in the swing's pose at that time, seen from in front.
  Image::Picture DrawOnFirstTee(std::uint32_t swingMs) {
    // The early exits below return this empty picture, since ASSERT cannot be used in a function
    // that returns a value.
    Image::Picture frame;
    CCourse* course = Support::LoadBuiltCourse(*mBooted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    EXPECT_NE(course, nullptr);
    CRManager* render = GetCourseRender();
    if (course == nullptr || render == nullptr) return frame;
    mBooted.kernel.RenderSettings()->ShowFog(false);
    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const APosition& tee = hole.tees[0];
    // The heading of the hole's line, measured from +z towards +x: a line along z gives 0, one
    // along x gives pi / 2.
    const float aim = std::atan2(hole.line[1].x - tee.x, hole.line[1].z - tee.z);

    CGolferData& data = *mBooted.kernel.GolferData();
    tagGolferBody body;
    body.attributes = tagGolferBody::kMale | 2;
    const Engine::GolferModel* model = data.GetFigure(data.RegisterGolfer("", body));
    // A missing model leaves swing null too, so the one check below also guards the later uses of
    // *model.
    const Engine::GolferMotion* swing = model ? data.FindMotionFor("Swing", *model) : nullptr;
    EXPECT_NE(swing, nullptr);
    if (swing == nullptr) return frame;
    Engine::GolferPose pose;
    Engine::SampleMotion(*swing, swingMs, pose);
    GolferPlace place;
    // The feet take the terrain's height at the tee, not a height from the tee's own record.
    place.feet = APosition(tee.x, course->GetTerrainHeight(tee.x, tee.z), tee.z);
    place.facing = aim;
    GolferFigure figure;
    figure.Pose(*model, pose, place, GolferOutfit::Of(body, ""));

    // From in front of the golfer, a little above the chest.
    const CVector3 feet(place.feet.x, place.feet.y, place.feet.z);
    // A quarter turn from the aim, because the golfer stands side on to the line: at aim 0 the
    // line runs along z and this is +x.
    const CVector3 facing(std::cos(aim), 0.0f, -std::sin(aim));
    const CVector3 eye = feet + facing * 150.0f + CVector3(0.0f, 50.0f, 0.0f);
    const CVector3 target = feet + CVector3(0.0f, 36.0f, 0.0f);
    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    // The course is drawn before the figure, in one scene after one clear, so the figure is drawn
    // over a filled depth buffer.
    EXPECT_TRUE(render->Render(eye, target, std::numbers::pi_v<float> / 4.0f));
    EXPECT_TRUE(figure.Draw(renderer, eye, true));
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    return frame;
  }

  bool mStarted = false;
  // Declared before the display and the kernel, so that both are built and destroyed under the
  // fake time.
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

}  // namespace
