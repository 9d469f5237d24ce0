// What a hole in play shows on Gorsebeck Heath's first hole, placed by the round's scenery and
// drawn on the offscreen GL device: the tee with its markers, the golfer and his ball; the green
// with the flag, the cup and the grid; a bunker shot throwing up its sand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "Animator/GlobalClock.h"
#include "CourseData/CourseLayout.h"
#include "Engine/HoleScenery.h"
#include "Engine/KernelState.h"
#include "Engine/Wind.h"
#include "Host/Clock.h"
#include "Host/Video.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/figures/Motion.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/course/CRManager.h"
#include "scene/course/ColoredGrid.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/Animator.h"

namespace {

// Renders three fixed views of one course hole into a small frame and checks each in two ways: by
// the labels of the draws the renderer recorded, and against a stored golden picture. The fixture
// starts the video device and a fake clock, then PlaceFirstHole fills the members that the other
// helpers rely on, so a test calls it before anything else it does with the course. Each test then
// adds its own ball or grid settings and calls Draw once. DrawsOf reads the record of that last
// frame, so it belongs after Draw.
constexpr int kTolerance = 8;
// World lengths are in inches, so 5.0f * kYard is 180 units.
constexpr float kYard = 36.0f;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Drops the height difference and scales the rest to length 1: an offset of 3 in x and 4 in z
// gives (0.6, 0, 0.8). The two points must differ in x or z, or the division has no finite result.
CVector3 Flat(const APosition& from, const APosition& to) {
  CVector3 d(to.x - from.x, 0.0f, to.z - from.z);
  return d * (1.0f / std::sqrt(d.LengthSq()));
}

class HoleSceneryGpuTest : public Support::HeadlessDisplayTest {
 protected:
  // The members, the fake clock among them, are already built when this body runs. A failed start
  // is kept in mStarted because a fatal assertion cannot be used in a constructor; each test
  // asserts the flag first.
  HoleSceneryGpuTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
    const std::filesystem::path to = Support::InstallPath("Golfers");
    std::filesystem::create_directories(to);
    // Overwriting lets a later run succeed where an earlier one left its copies; without it
    // copy_file reports an error for an existing file.
    for (const char* file : {"Male.gmd", "Golfer.gmo"})
      std::filesystem::copy_file(std::filesystem::path(QUILLON_BUILD_DIR "/Golfers") / file, to / file,
                                 std::filesystem::copy_options::overwrite_existing);
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
    // The grid's settings are static and outlive a test, so they are cleared here and again in the
    // destructor.
    ColoredGrid::Reset();
  }
  // The scenery goes before the courses are forgotten and the device stops. Members left to their
  // own destructors go only after this body.
  ~HoleSceneryGpuTest() override {
    ColoredGrid::Reset();
    Anim::ResetGlobalClock();
    mScenery.reset();
    Support::ForgetCourses();
    Platform::Video::Stop();
  }

  // The first hole loaded and its scenery placed, with one golfer whose ball lies at the tee.
  void PlaceFirstHole() {
    ASSERT_EQ(mDisplay.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    gpRenderer->SetWidth(kWidth);
    gpRenderer->SetHeight(kHeight);
    mCourse = Support::LoadBuiltCourse(*mBooted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    ASSERT_NE(mCourse, nullptr);
    mBooted.kernel.RenderSettings()->ShowFog(false);
    // Hole numbers count from 1 but hole infos from 0, so hole 1 takes info 0.
    mHole = std::make_unique<CHole>(1, *mCourse->GetHoleInfo(0), mCourse);
    mScenery = std::make_unique<Engine::HoleScenery>();
    mScenery->Place(*mCourse, *mHole, static_cast<TeeType>(0));
    mTee = OnGround(mHole->TeePosition(static_cast<TeeType>(0)));
    Engine::KernelState& state = *Engine::StateOf(&mBooted.kernel);
    mGame = state.CreateGame(1);
    // The seat must be 0: FindPlayer below and the green test's SetPlayerID both use that number.
    ASSERT_EQ(state.AddPlayer(mGame, std::make_unique<HumanPlayer>("Ada")), 0);
    mGolfer = state.FindPlayer(mGame, 0);
    mGolfer->GetBallPosition()->UpdatePosition(mTee);
    mWind.Set(0.6f, 0.8f, 12.0f);
    mScenery->Update(mWind, mTee);
    for (Animate* piece : mScenery->Pieces()) mAnimator.AddAnimation(piece);
  }

  // The height passed in is ignored, so callers building a new spot can pass 0.
  APosition OnGround(const APosition& at) const { return APosition(at.x, mCourse->GetTerrainHeight(at.x, at.z), at.z); }

  // The scene from the eye towards the target: the course, a golfer when given, and what stands on
  // the animator.
  Image::Picture Draw(const CVector3& eye, const CVector3& target, BodyC* golfer = nullptr) {
    Image::Picture frame;
    Render3D& renderer = *gpRenderer;
    // Sky colour and sun are fixed so that the frame can be compared with its golden picture.
    renderer.SetBackgroundColor(150, 190, 230);
    renderer.SetSunPosition(CVector3(-4000.0f, 6000.0f, -2500.0f));
    // These checks are non-fatal because a fatal one needs a function returning void, and this one
    // returns the picture.
    EXPECT_EQ(renderer.BeginScene(), D3D_OK);
    renderer.Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_TRUE(GetCourseRender()->Render(eye, target, std::numbers::pi_v<float> / 4.0f));
    if (golfer) EXPECT_TRUE(golfer->Draw(renderer, eye, true));
    mAnimator.Update();
    EXPECT_EQ(renderer.EndScene(), D3D_OK);
    EXPECT_EQ(renderer.ReadFrame(frame), D3D_OK);
    return frame;
  }

  // How many draws of the last frame were of the thing named.
  static int DrawsOf(const char* label) {
    // Counts draw records, not objects: one object may take several draws.
    int count = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) count += draw.label == label ? 1 : 0;
    return count;
  }

  // A golfer at address over the ball at the spot, facing the way.
  bool PoseGolferAt(const APosition& ball, float aim, BodyC& figure) {
    CGolferData& data = *mBooted.kernel.GolferData();
    tagGolferBody body;
    body.attributes = tagGolferBody::kMale | 2;
    const Engine::GolferModel* model = data.GetFigure(data.RegisterGolfer("", body));
    const Engine::GolferMotion* swing = model ? data.FindMotionFor("Swing", *model) : nullptr;
    if (swing == nullptr) return false;
    Engine::GolferPose pose;
    TSkeletonAnimation::Sample(*swing, 0, pose);
    // The feet stand 28 inches to the side of the aim. With aim 0, which faces +z, they are at x -
    // 28; with a quarter turn, facing +x, they are at z + 28.
    GolferPlace place;
    // Beside the ball, as a right-handed golfer addresses it.
    place.feet = OnGround(APosition(ball.x - std::cos(aim) * 28.0f, 0.0f, ball.z + std::sin(aim) * 28.0f));
    place.facing = aim;
    figure.Pose(*model, pose, place, GolferOutfit::Of(body, ""));
    return true;
  }

  bool mStarted = false;
  // Declared first of the objects here, so it is in place before they are built and until they are
  // gone.
  Platform::ScopedFakeClock mClock{10000};
  CDisplay mDisplay;
  Support::BootedKernel mBooted;
  CCourse* mCourse = nullptr;
  std::unique_ptr<CHole> mHole;
  std::unique_ptr<Engine::HoleScenery> mScenery;
  Engine::WindModel mWind;
  APosition mTee;
  int mGame = -1;
  CPlayer* mGolfer = nullptr;
  Animator mAnimator{kWidth, kHeight};
};

TEST_F(HoleSceneryGpuTest, TheFirstTeeWithItsMarkersTheGolferAndHisBall) {
  ASSERT_TRUE(mStarted);
  // A fatal assertion inside PlaceFirstHole leaves only that function; this wrapper ends the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(PlaceFirstHole());
  const CVector3 ahead = Flat(mTee, mHole->HoleLine(1));
  CGolfBall ball(mGolfer, false, false);
  Position onTee(mTee.x, mTee.y + 1.0f, mTee.z);
  ball.BallMove(&onTee);
  ball.AddTo(&mAnimator);
  BodyC golfer;
  ASSERT_TRUE(PoseGolferAt(mTee, std::atan2(ahead.x, ahead.z), golfer));
  const CVector3 tee(mTee.x, mTee.y, mTee.z);
  // Points to the opposite side of the ball from the golfer's feet, so the eye, 180 units back, 72
  // across and 72 up, does not stand behind him.
  const CVector3 across(ahead.z, 0.0f, -ahead.x);
  const CVector3 eye = tee - ahead * (5.0f * kYard) + across * (2.0f * kYard) + CVector3(0.0f, 2.0f * kYard, 0.0f);
  const Image::Picture frame = Draw(eye, tee + ahead * (2.0f * kYard), &golfer);
  EXPECT_GT(DrawsOf("tee markers"), 0);
  EXPECT_GT(DrawsOf("ball"), 0);
  EXPECT_GT(DrawsOf("ball shadow"), 0);
  EXPECT_GT(DrawsOf("wind indicator"), 0);
  EXPECT_TRUE(Support::MatchesGolden(frame, "SceneryHeathFirstTee", kTolerance));
  // The ball is a local and mAnimator outlives it.
  ball.RemoveFrom(&mAnimator);
}

TEST_F(HoleSceneryGpuTest, TheFirstGreenWithTheFlagTheCupAndTheGrid) {
  ASSERT_TRUE(mStarted);
  ASSERT_NO_FATAL_FAILURE(PlaceFirstHole());
  const APosition pin = mScenery->GetPin();
  const CVector3 back = Flat(pin, mTee);
  // The golfer's ball on the green four yards short of the pin: the grid lies around it.
  const APosition ball = OnGround(APosition(pin.x + back.x * 4.0f * kYard, 0.0f, pin.z + back.z * 4.0f * kYard));
  mGolfer->GetBallPosition()->UpdatePosition(ball);
  // The grid finds its player by these ids, and so the ball position set above.
  ColoredGrid::SetGameID(mGame);
  ColoredGrid::SetPlayerID(0);
  ColoredGrid::SetShowState(GRIDSHOW_ALWAYS);
  mScenery->Update(mWind, ball);
  const APosition eye = OnGround(APosition(pin.x + back.x * 7.0f * kYard, 0.0f, pin.z + back.z * 7.0f * kYard));
  const Image::Picture frame =
      Draw(CVector3(eye.x, eye.y + 1.5f * kYard, eye.z), CVector3(pin.x, pin.y + 0.5f * kYard, pin.z));
  EXPECT_GT(DrawsOf("flag"), 0);
  EXPECT_GT(DrawsOf("cup"), 0);
  EXPECT_GT(DrawsOf("grid"), 0);
  EXPECT_TRUE(Support::MatchesGolden(frame, "SceneryHeathFirstGreen", kTolerance));
}

TEST_F(HoleSceneryGpuTest, ABunkerShotThrowsUpSand) {
  ASSERT_TRUE(mStarted);
  ASSERT_NO_FATAL_FAILURE(PlaceFirstHole());
  const APosition pin = mScenery->GetPin();
  APosition bunker;
  ASSERT_TRUE(mCourse->FindNearestLie(pin, LIE_BUNKER, 200.0f * kYard, bunker));
  const APosition start = OnGround(bunker);
  // Out of the sand towards the pin: up and down over a second.
  CGolfBall ball(mGolfer, false, false);
  const CVector3 toPin = Flat(start, pin);
  // Gives 21 samples from 0 to 1000 ms. Halfway, at t = 0.5, the ball is 270 inches out and 1 +
  // 288 * 0.25 = 73 above the start.
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    ASSERT_TRUE(ball.GetFlight()->AddSample(
        APosition(start.x + toPin.x * t * 15.0f * kYard, start.y + 1.0f + 8.0f * kYard * t * (1.0f - t),
                  start.z + toPin.z * t * 15.0f * kYard),
        static_cast<DWORD>(i) * 50));
  }
  ball.AddTo(&mAnimator);
  ball.Strike();
  // Moves time on from the strike before the only frame is drawn; the sample for 250 ms lies 135
  // inches out and 55 up. UpdateGlobalClock passes the step to the animation clock.
  mClock->Advance(250);
  UpdateGlobalClock();
  const APosition eye = OnGround(APosition(start.x - toPin.x * 4.0f * kYard + toPin.z * 1.5f * kYard, 0.0f,
                                           start.z - toPin.z * 4.0f * kYard - toPin.x * 1.5f * kYard));
  const Image::Picture frame =
      Draw(CVector3(eye.x, eye.y + 1.2f * kYard, eye.z), CVector3(start.x, start.y + 0.3f * kYard, start.z));
  // The lie at the start decides the burst, so sand must appear once and water not at all.
  EXPECT_EQ(DrawsOf("sand burst"), 1);
  EXPECT_EQ(DrawsOf("water burst"), 0);
  EXPECT_TRUE(Support::MatchesGolden(frame, "SceneryHeathBunkerShot", kTolerance));
  ball.RemoveFrom(&mAnimator);
}

}  // namespace
