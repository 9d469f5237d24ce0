// The course view on the offscreen GL device: Gorsebeck Heath's first hole from behind the tee, its
// terrain lit by the sun and coloured by surface, its water, the cup and tee markers, and the ball,
// its shadow, the flag and the aiming arrow in the same scene with depth.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/Video.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/CachableTexture.h"
#include "model/Course.h"
#include "model/CourseManager.h"
#include "model/Display.h"
#include "model/Position.h"
#include "model/Render3D.h"
#include "model/RenderSettings.h"
#include "scene/Animator.h"
#include "scene/BallAnimate.h"
#include "scene/CRManager.h"
#include "scene/CourseMarkers.h"
#include "scene/GolfBallShadow.h"
#include "scene/TerrainSlopeAnimate.h"
#include "scene/TextureFrame3D.h"
#include "scene/WavingFlag2.h"

namespace {

// Mesa's software rasteriser is exact from run to run; the tolerance covers other drivers' rounding.
constexpr int kTolerance = 8;
// World units to a yard: scene distances below are written in yards times this, while the small
// lifts off the ground (3.0f, 6.0f) are plain units.
constexpr float kYard = 36.0f;

// A disc of the colour on a transparent square.
Image::Picture Disc(int side, std::uint32_t argb) {
  Image::Picture p(side, side);
  const float r = static_cast<float>(side) / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The half shifts the test to the pixel's centre, which keeps the disc symmetric on an even
      // side. With side 16, r is 8 and the outermost columns lie at -7.5 and 7.5; the corner gives
      // 112.5 against 64 and stays transparent.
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
      // The upper half is a head widening by one pixel each side every two rows, the lower half a
      // shaft of fixed width. With side 32, half runs from 0 at the tip to 7 at row 15, then stays
      // 4, a shaft 9 pixels wide.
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
    // An ASSERT_ macro returns from its function, which a constructor cannot do, so the result is
    // kept in mStarted for the test to stop on.
    EXPECT_TRUE(mStarted) << problem;
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
  }
  ~CourseViewGpuTest() override {
    // The body runs before the members are destroyed, so the courses are dropped and the video
    // stopped while the kernel, the display and the fake clock still exist.
    Anim::ResetGlobalClock();
    Support::ForgetCourses();
    Platform::Video::Stop();
  }

  // The picture goes through a file in the test folder because the texture is filled by LoadFile.
  // A second drawing writes the same names again.
  static void LoadPicture(CachableTextureC& texture, const Image::Picture& picture, const char* name) {
    const std::string path = Platform::ProgramPath((std::filesystem::path(Support::TestRoot()) / name).string());
    ASSERT_EQ(Image::WritePictureFile(path.c_str(), picture), 0u);
    ASSERT_EQ(texture.LoadFile(path.c_str()), D3D_OK);
  }

  // The first hole from behind its tee, with its ball, shadow, flag, arrow, cup and tee markers.
  Image::Picture DrawFirstHole(bool fog) {
    Image::Picture frame;
    CCourse* course = Support::LoadBuiltCourse(*mBooted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    EXPECT_NE(course, nullptr);
    CRManager* render = GetCourseRender();
    // The function returns a picture, so it cannot use ASSERT_; without a course or its renderer
    // it hands back an empty frame.
    if (course == nullptr || render == nullptr) return frame;
    mBooted.kernel.RenderSettings()->AllowFog(true);
    mBooted.kernel.RenderSettings()->ShowFog(fog);

    const CourseData::HoleRecord& hole = *course->GetHoleInfo(0);
    const APosition& teeSpot = hole.tees[0];
    const APosition& pin = hole.pins[0];
    // The direction of play, flattened to the ground plane and scaled to length 1, so that
    // multiplying it by yards gives a true distance. An offset of (3000, 0, 4000) has length 5000
    // and becomes (0.6, 0, 0.8). The line's second point must not coincide with the tee in x and
    // z, or the division is by zero.
    CVector3 ahead(hole.line[1].x - teeSpot.x, 0.0f, hole.line[1].z - teeSpot.z);
    ahead = ahead * (1.0f / std::sqrt(ahead.LengthSq()));
    const float ground = course->GetTerrainHeight(teeSpot.x, teeSpot.z);
    const CVector3 tee(teeSpot.x, ground, teeSpot.z);

    // Declared ahead of the objects that are given their addresses, so the textures are destroyed
    // after them.
    CachableTextureC ballPicture, shadowPicture, arrowPicture;
    LoadPicture(ballPicture, Disc(16, 0xFFFFFFFFu), "ball.png");
    LoadPicture(shadowPicture, Disc(16, 0x80000000u), "shadow.png");
    LoadPicture(arrowPicture, Arrow(32, 0xC0FFD040u), "arrow.png");

    Animator animator(mWidth, mHeight);
    BallAnimate ball(&ballPicture, &shadowPicture);
    Position onTee(tee.x + ahead.x * kYard, ground + 3.0f, tee.z + ahead.z * kYard);
    ball.BallMove(&onTee);
    // The shadow takes the terrain height under the ball itself, a yard ahead of the tee, where
    // the land may differ from the tee's own height.
    ball.GetShadow()->FollowBall(onTee, course->GetTerrainHeight(onTee.x, onTee.z));
    ball.GetShadow()->ScaleShadow(2.0f, 2.0f);
    ball.AddTo(&animator);
    AimingArrow arrow(&arrowPicture);
    arrow.GetSlopeFrame()->ScaleXZ(1.5f * kYard, 12.0f * kYard);
    arrow.GetSlopeFrame()->Move(
        APosition(tee.x + ahead.x * 4.0f * kYard, ground + 6.0f, tee.z + ahead.z * 4.0f * kYard));
    // With x first, the angle is measured from the +z axis towards +x: facing +z gives 0, facing
    // +x gives a quarter turn.
    arrow.SetAimAngle(std::atan2(ahead.x, ahead.z));
    animator.AddAnimation(&arrow);
    WavingFlag2 flag;
    const APosition hole1(pin.x, course->GetTerrainHeight(pin.x, pin.z), pin.z);
    flag.SetPos(&hole1);
    flag.SetWind(0.5f, 10.0f);
    animator.AddAnimation(&flag);
    Cup cup;
    cup.Move(hole1);
    animator.AddAnimation(&cup);
    TeeMarkers markers;
    markers.Move(APosition(tee.x, ground, tee.z));
    markers.SetFacing(ahead);
    animator.AddAnimation(&markers);

    Render3D& renderer = *gpRenderer;
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    // The eye is 8 yards behind the tee and 4 above it, the target 80 yards ahead at the tee's
    // height, so the view drops 4 yards over 88, under 3 degrees.
    const CVector3 eye = tee - ahead * (8.0f * kYard) + CVector3(0.0f, 4.0f * kYard, 0.0f);
    const CVector3 target = tee + ahead * (80.0f * kYard);
    EXPECT_TRUE(render->Render(eye, target, std::numbers::pi_v<float> / 4.0f));
    animator.Update();
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    // The animator was given pointers to locals that are declared after it and so destroyed before
    // it; each is taken off while it still exists.
    animator.RemoveAnimation(&markers);
    animator.RemoveAnimation(&cup);
    animator.RemoveAnimation(&flag);
    animator.RemoveAnimation(&arrow);
    ball.RemoveFrom(&animator);
    return frame;
  }

  void SetUpDisplay() {
    ASSERT_EQ(mDisplay.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    // The mode is 640 by 480 but the pictures are smaller: the renderer gets the same size as the
    // animator, once the mode is set.
    gpRenderer->SetWidth(mWidth);
    gpRenderer->SetHeight(mHeight);
  }

  static constexpr int mWidth = 320;
  static constexpr int mHeight = 240;
  bool mStarted = false;
  // Members are built in this order before the constructor's body runs, so the fake clock already
  // stands when the global clock is reset and updated there.
  Platform::ScopedFakeClock mClock{10000};
  CDisplay mDisplay;
  Support::BootedKernel mBooted;
};

TEST_F(CourseViewGpuTest, TheFirstHoleFromBehindTheTeeWithAndWithoutFog) {
  ASSERT_TRUE(mStarted);
  SetUpDisplay();
  const Image::Picture clear = DrawFirstHole(false);
  EXPECT_TRUE(Support::MatchesGolden(clear, "CourseViewHeathFirstHole", kTolerance));
  // The terrain drew, with the markers and the scene's frames among the draws.
  int primitives = 0, pictures = 0, lines = 0;
  // LastFrame must be read before the fogged drawing below, which renders another frame. Each
  // comparison adds 1 when true.
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) {
    primitives += draw.kind == DrawKind::Primitive;
    pictures += draw.kind == DrawKind::Blt;
    lines += draw.kind == DrawKind::Line;
  }
  EXPECT_GE(primitives, 3);  // land, water, cup, tee markers
  EXPECT_EQ(pictures, 3);    // ball, shadow, arrow
  EXPECT_GT(lines, 0);       // the flag
  const Image::Picture fogged = DrawFirstHole(true);
  EXPECT_TRUE(Support::MatchesGolden(fogged, "CourseViewHeathFirstHoleFog", kTolerance));
}

}  // namespace
