// Golfers on the course: the registry's figures and motions (with a bad file falling back to the
// default figure), swings anchored at the kernel's launch, and the club meeting the ball then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "../../model/Commands/RoundFixture.h"
#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Support/GolferFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/TestFolders.h"
#include "model/Commands/CameraCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/figures/AnimationManager.h"
#include "model/figures/BodyUpdate.h"
#include "model/figures/Motion.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"
#include "scene/course/CRManager.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBallShadow.h"
#include "scene/frames/Animation.h"
#include "scene/frames/Animator.h"

namespace {

using Support::InstallBuiltGolfers;

tagGolferBody Body(bool male) {
  tagGolferBody body;
  body.attributes = male ? tagGolferBody::kMale : 0;
  return body;
}

float Flat(const CVector3& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class GolferDataFigureTest : public testing::Test {
 protected:
  GolferDataFigureTest() { InstallBuiltGolfers(); }
  ~GolferDataFigureTest() override { std::filesystem::remove_all(Platform::UserDataFolder().path + "/Golfers"); }
};

// A loaded motion reads the golfer data's keys by frame: its frames span the keys at the rate,
// the root moves as the keys move it, and a motion that is not there loads nothing.
TEST_F(GolferDataFigureTest, AMotionLoadsFromTheGolferDataAndReadsItsRootMoveByFrame) {
  CGolferData data;
  const Engine::GolferModel* man = data.GetFigure(data.RegisterGolfer("", Body(true)));
  ASSERT_NE(man, nullptr);
  const Engine::GolferMotion* keys = data.FindMotionFor("Swing", *man);
  ASSERT_NE(keys, nullptr);
  ASSERT_GT(keys->DurationMs(), 1000u);
  CHGMotion swing;
  ASSERT_TRUE(swing.Load(data, "swing", *man));  // names answer whatever their case
  EXPECT_TRUE(swing.IsLoaded());
  EXPECT_FLOAT_EQ(swing.FrameRate(), 30.0f);
  EXPECT_EQ(swing.FrameCount(), static_cast<int>(keys->DurationMs() * 30 / 1000) + 1);
  struct Case {
    int frame;
    std::uint32_t ms;
  };
  const int last = swing.FrameCount() - 1;
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{30, 1000}, Case{last, keys->DurationMs()},
                       Case{last + 90, keys->loops ? (last + 90) * 1000u / 30u : keys->DurationMs()}}) {
    Engine::GolferPose pose;
    TSkeletonAnimation::Sample(*keys, c.ms, pose);
    const CVector3 root = swing.GetRootTranslation(nullptr, c.frame);
    EXPECT_NEAR(root.x, pose.root.x, 1e-3f) << c.frame;
    EXPECT_NEAR(root.y, pose.root.y, 1e-3f) << c.frame;
    EXPECT_NEAR(root.z, pose.root.z, 1e-3f) << c.frame;
  }
  const CHGMotion copy = swing;  // copies share the keys
  EXPECT_EQ(copy.GetSKA(), swing.GetSKA());
  EXPECT_EQ(&copy.GetSKA()->GetMotion(), keys);

  for (const char* name : {"NoSuchMotion", static_cast<const char*>(nullptr)}) {
    CHGMotion none = swing;
    EXPECT_FALSE(none.Load(data, name, *man));
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(none.FrameCount(), 0);
    EXPECT_FLOAT_EQ(none.GetRootTranslation(nullptr, 3).y, 0.0f);
  }
}

TEST_F(GolferDataFigureTest, GolfersGetTheFigureOfTheirSexAndTheMotionsAnswerByName) {
  CGolferData data;
  const Engine::GolferModel* man = data.GetFigure(data.RegisterGolfer("", Body(true)));
  const Engine::GolferModel* woman = data.GetFigure(data.RegisterGolfer("", Body(false)));
  ASSERT_NE(man, nullptr);
  ASSERT_NE(woman, nullptr);
  EXPECT_TRUE(man->male);
  EXPECT_FALSE(woman->male);
  // Two golfers of one figure share it.
  EXPECT_EQ(data.GetFigure(data.RegisterGolfer("Someone", Body(true))), man);
  EXPECT_NE(data.FindMotionFor("swing", *man), nullptr);
  EXPECT_TRUE(data.DoesMotionExist("Putt"));
  EXPECT_GE(data.FindMotionNumber("Walk", 0), 0);
  EXPECT_EQ(data.FindMotionNumber("Moonwalk", 0), -1);
  EXPECT_TRUE(data.GetProblems().empty());
}

TEST_F(GolferDataFigureTest, ABadFigureFileIsNamedAndTheGolferFallsBackToTheDefault) {
  const std::string folder = Platform::UserDataFolder().path + "/Golfers/";
  const std::string good = Support::ReadTextFile(Support::InstallPath("Golfers/Male.gmd"));
  ASSERT_TRUE(Support::WriteTextFile(folder + "Cut.gmd", good.substr(0, good.size() / 2)));
  CGolferData data;
  const Engine::GolferModel* fallback = data.GetFigure(data.RegisterGolfer("Cut", Body(true)));
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, data.GetFigure(data.RegisterGolfer("", Body(true))));
  ASSERT_EQ(data.GetProblems().size(), 1u);
  EXPECT_NE(data.GetProblems()[0].find("Cut.gmd"), std::string::npos) << data.GetProblems()[0];
  // A model name is never a path.
  ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("Escape.gmd"), good));
  EXPECT_EQ(data.GetFigure(data.RegisterGolfer("..\\Escape", Body(false))),
            data.GetFigure(data.RegisterGolfer("", Body(false))));
}

TEST_F(GolferDataFigureTest, ABadMotionFileIsNamedAndTheGolfersStandStill) {
  const std::string folder = Platform::UserDataFolder().path + "/Golfers/";
  ASSERT_TRUE(Support::WriteTextFile(folder + "Golfer.gmo", "QGMO\x01\x00"));
  CGolferData data;
  const Engine::GolferModel* man = data.GetFigure(data.RegisterGolfer("", Body(true)));
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(data.FindMotionFor("Swing", *man), nullptr);
  ASSERT_EQ(data.GetProblems().size(), 1u);
  EXPECT_NE(data.GetProblems()[0].find("Golfer.gmo"), std::string::npos) << data.GetProblems()[0];
}

TEST(GolferMotionTimeTest, ASwingIsAnchoredAtItsLaunchAndWaitsForIt) {
  Golfer body;
  EXPECT_EQ(body.GetMotionName(), "Idle");
  body.ShowMotion("Walk", 1000);
  EXPECT_EQ(body.MotionTime(1250, 2300), 250u);
  // Begun early, the swing plays its address and backswing, then waits at the ball.
  body.BeginSwing("Swing", 1000);
  EXPECT_EQ(body.MotionTime(1500, 2300), 500u);
  EXPECT_EQ(body.MotionTime(9000, 2300), 2299u);
  // Launched, its impact falls at the launch and the follow-through runs on from there.
  body.Launch("Swing", 9000);
  EXPECT_EQ(body.MotionTime(9000, 2300), 2300u);
  EXPECT_EQ(body.MotionTime(9400, 2300), 2700u);
  EXPECT_EQ(body.GetMotionName(), "Swing");
}

// A swing the kernel plays swings on to the ball before it leaves the club: down from the top the
// hands held it at (the way it went up, no jump), or through a whole swing when nobody held it
// here (a computer's, a peer's, a replay's); the impact falls at the launch it answers.
TEST(GolferMotionTimeTest, APlayedSwingComesDownToTheBallBeforeItsLaunch) {
  Golfer body;
  body.HoldBackswing("Swing", 1.0f);
  const std::uint32_t top = body.MotionTime(5000, 2300);
  const std::uint64_t launch = body.SwingToImpact("Swing", 5000);
  EXPECT_EQ(launch, 5000 + Golfer::kDownswingMs);
  EXPECT_EQ(body.MotionTime(5000, 2300), top) << "it starts where it was held";
  std::uint32_t before = top;
  for (std::uint64_t ms = 5050; ms < launch; ms += 50) {
    EXPECT_LT(body.MotionTime(ms, 2300), before) << ms << ": on its way down";
    before = body.MotionTime(ms, 2300);
  }
  EXPECT_EQ(body.MotionTime(launch, 2300), 2300u);
  EXPECT_EQ(body.MotionTime(launch + 400, 2300), 2700u);

  // A short backswing comes down sooner, though never in a blink.
  body.HoldBackswing("Putt", 0.6f);
  EXPECT_EQ(body.SwingToImpact("Putt", 0), static_cast<std::uint64_t>(0.6f * Golfer::kDownswingMs));
  body.HoldBackswing("Putt", 0.1f);
  EXPECT_EQ(body.SwingToImpact("Putt", 0), Golfer::kShortestDownswingMs);

  // Not held here: the whole swing plays on to its impact at the launch.
  body.ShowMotion("Idle", 0);
  EXPECT_EQ(body.SwingToImpact("Swing", 9000), 9000 + Golfer::kWholeSwingMs);
  EXPECT_EQ(body.MotionTime(9000, 2300), 2300u - Golfer::kWholeSwingMs);
  EXPECT_EQ(body.MotionTime(10000, 2300), 2300u - 500u);
  EXPECT_EQ(body.MotionTime(10500, 2300), 2300u);
  // A motion shorter than the lead waits at its start.
  body.ShowMotion("Idle", 0);
  EXPECT_EQ(body.SwingToImpact("Putt", 0), Golfer::kWholeSwingMs);
  EXPECT_EQ(body.MotionTime(0, 1000), 0u);
  EXPECT_EQ(body.MotionTime(1000, 1000), 500u);
}

// Outfit numbers wrap both ways: every number, negative ones too, wears one of
// the two skin shades of the first twelve.
TEST(GolferOutfitTest, EveryNumberWearsOneOfTheTwoSkinShades) {
  constexpr int n = GolferOutfit::kOutfits;
  for (bool male : {false, true}) {
    const std::uint32_t first = GolferOutfit::Numbered(0, male).colors[Engine::kPartSkin];
    const std::uint32_t second = GolferOutfit::Numbered(n, male).colors[Engine::kPartSkin];
    ASSERT_NE(first, second);
    for (int number : {-4 * n - 1, -2 * n, -n - 1, -n, -n + 1, -1, 1, n - 1, 2 * n + 1, 1000001}) {
      SCOPED_TRACE(number);
      const std::uint32_t skin = GolferOutfit::Numbered(number, male).colors[Engine::kPartSkin];
      EXPECT_TRUE(skin == first || skin == second) << std::hex << skin;
      EXPECT_EQ(GolferOutfit::Numbered(number, male).colors[Engine::kPartShirt],
                GolferOutfit::Numbered(((number % n) + n) % n, male).colors[Engine::kPartShirt]);
    }
  }
}

class GolferFigureRoundTest : public RoundTest {
 protected:
  GolferFigureRoundTest() { InstallBuiltGolfers(); }
  // Maren Holt alone on Gorsebeck Heath's first tee, her turn started, standing at her ball's address.
  void AddressMaren(CPlayer*& golfer, int& game) {
    LoadHeath();
    golfer = Select<AIGolfer>("Maren Holt", 1);
    golfer->GetPlayerTraits()->body.attributes = tagGolferBody::kMale;
    golfer->SetModelScale(1.0f);
    game = Start(1);
    ASSERT_TRUE(CGameCommand(game).StartHole());
    PlayerCommand player;
    ASSERT_TRUE(player.Select(game, 0));
    ASSERT_TRUE(player.StartTurn());
    Position stand(golfer->GetBallPosition());
    golfer->CalculateIdealPosition(&stand);
    golfer->UpdateBodyPosition(stand, false, false, true);
  }
  Platform::ScopedFakeClock mClock{50000};
};

TEST_F(GolferFigureRoundTest, TheClubMeetsTheBallWhenTheKernelLaunchesIt) {
  CPlayer* golfer = nullptr;
  int game = 0;
  ASSERT_NO_FATAL_FAILURE(AddressMaren(golfer, game));
  const APosition ball = *golfer->GetBallPosition();

  ASSERT_TRUE(State().FindRound(game)->PlayShot(0));
  EXPECT_EQ(golfer->GetBody()->GetMotionName(), "Swing");
  // The computer's swing plays through to its impact before the ball leaves.
  mClock->Advance(Golfer::kWholeSwingMs);
  BodyC figure;
  ASSERT_TRUE(PoseGolfer(*golfer, PlaceOf(*golfer), mClock->NowMs(), true, figure));
  const CVector3 head = figure.GetClubHead();
  EXPECT_LT(Flat(head, ball), 4.0f) << "the club head is off the ball at impact";
  EXPECT_NEAR(head.y, ball.y, 3.0f);
  // Every stroke's club meets the ball as the golfer stands to it: the putter too, though the
  // golfer bends lower over it.
  for (const char* motion : {"Swing", "Chip", "Putt"}) {
    golfer->GetBody()->Launch(motion, mClock->NowMs());
    ASSERT_TRUE(PoseGolfer(*golfer, PlaceOf(*golfer), mClock->NowMs(), true, figure));
    EXPECT_LT(Flat(figure.GetClubHead(), ball), 3.0f) << motion;
    EXPECT_NEAR(figure.GetClubHead().y, ball.y, 3.0f) << motion;
  }
  golfer->GetBody()->Launch("Swing", mClock->NowMs());
  // A moment later the follow-through has carried it away.
  mClock->Advance(500);
  ASSERT_TRUE(PoseGolfer(*golfer, PlaceOf(*golfer), mClock->NowMs(), true, figure));
  const CVector3 away = figure.GetClubHead();
  EXPECT_GT(std::hypot(Flat(away, ball), away.y - ball.y), 12.0f);
  // A motion asked for by its registered number shows on the body.
  const int cheer = State().golferData.FindMotionNumber("Cheer", 0);
  ASSERT_GE(cheer, 0);
  PlayerCommand player;
  ASSERT_TRUE(player.Select(game, 0));
  player.DoMotion(static_cast<DWORD>(cheer));
  EXPECT_EQ(golfer->GetBody()->GetMotionName(), "Cheer");
}

// A motion step run by the body turns its skeleton as the motion's keys do on the program's
// clock and ends at the motion's end (the body deletes it); a looped one runs on past it, and a
// motion that is not there ends at once.
TEST_F(GolferFigureRoundTest, AMotionStepTurnsTheBodyByItsKeysUntilItsEnd) {
  const GolferPlace place;
  const auto clubAt = [&](std::uint32_t ms) {
    BodyC expected;
    EXPECT_TRUE(Support::PoseSwingingGolfer(booted.kernel, ms, place, expected));
    return expected.GetClubHead();
  };
  const auto expectNear = [](const CVector3& a, const CVector3& b, const char* when) {
    EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 0.01f) << when;
  };
  BodyC body;
  ASSERT_TRUE(Support::PoseSwingingGolfer(booted.kernel, 0, place, body));
  const int swing = State().golferData.FindMotionNumber("Swing", 0);
  ASSERT_GE(swing, 0);
  const std::uint32_t duration = State().golferData.FindMotionFor("Swing", *body.GetModel())->DurationMs();
  ASSERT_GT(duration, 1500u);
  ASSERT_GT(std::hypot(clubAt(1000).x - clubAt(0).x, clubAt(1000).y - clubAt(0).y), 1.0f);

  auto* once = new BodyMotion(&body, swing, false);
  body.SetUpdatable(once);
  EXPECT_EQ(body.GetUpdatable(), once);
  expectNear(body.GetClubHead(), clubAt(0), "at the start");
  mClock->Advance(1000);
  body.Update();
  expectNear(body.GetClubHead(), clubAt(1000), "a second in");
  mClock->Advance(duration);
  body.Update();
  EXPECT_EQ(body.GetUpdatable(), nullptr);
  expectNear(body.GetClubHead(), clubAt(duration), "at the end");

  auto* looped = new BodyMotion(&body, swing, true);
  body.SetUpdatable(looped);
  mClock->Advance(duration + 250);
  body.Update();
  EXPECT_EQ(body.GetUpdatable(), looped);
  expectNear(body.GetClubHead(), clubAt(250), "round again");

  body.SetUpdatable(new BodyMotion(&body, 9999, false));  // ends the looped one too
  EXPECT_EQ(body.GetUpdatable(), nullptr);
}

// The round's golfers in the course view, on the headless display that records each draw.
class RoundGolfersViewTest : public GolferFigureRoundTest {
 protected:
  void SetUp() override {
    DXWrap::ResetHeadlessDisplay();
    LoadHeath();
    for (const char* name : {"Ada", "Bo", "Cy"}) golfers.push_back(Select<AIGolfer>(name, 1));
    for (const char* name : {"Di", "Ed", "Flo"}) golfers.push_back(Select<AIGolfer>(name, 2));
    for (int pairing : {1, 2}) ASSERT_TRUE(CGameCommand(Start(pairing)).StartHole());
    // Side by side on the tee, a few yards apart.
    const APosition& tee = *golfers[0]->GetBallPosition();
    for (std::size_t i = 0; i < golfers.size(); ++i) {
      Position spot(&tee);
      spot.UpdatePosition(APosition(tee.x + 60.0f * static_cast<float>(i), tee.y, tee.z));
      golfers[i]->UpdateBodyPosition(spot, false, false, true);
    }
    eye = CVector3(tee.x - 300.0f, tee.y + 200.0f, tee.z - 600.0f);
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  }
  void TearDown() override {
    Support::ForgetCourses();
    DXWrap::ResetHeadlessDisplay();
  }

  // The golfer figures drawn in one scene of the course view.
  int FiguresDrawn() {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    const APosition& tee = *golfers[0]->GetBallPosition();
    GetCourseRender()->Render(eye, CVector3(tee.x, tee.y, tee.z), 0.8f);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    return static_cast<int>(FigureDraws().size());
  }

  // Where the last frame drew a golfer figure, in order.
  std::vector<std::size_t> FigureDraws() {
    const Engine::GolferModel* figure = State().golferData.GetFigure(State().golferData.RegisterGolfer("", {}));
    std::vector<std::size_t> places;
    const std::vector<DrawRecord>& draws = gpRenderer->LastFrame().draws;
    for (std::size_t i = 0; i < draws.size(); ++i)
      if (draws[i].kind == DrawKind::Primitive && figure && draws[i].primitiveCount == figure->indices.size() / 3)
        places.push_back(i);
    return places;
  }

  std::vector<CPlayer*> golfers;
  CVector3 eye;
  CDisplay display;
};

TEST_F(RoundGolfersViewTest, TheNearestGolfersOfEveryGameAreDrawnUpToTheCountInEffect) {
  for (CPlayer* golfer : golfers) golfer->GetPlayerTraits()->body.attributes = 0;
  EXPECT_EQ(FiguresDrawn(), static_cast<int>(State().renderSettings.WorkingNumVisibleGolfers()));
  // Hidden bodies are not drawn, nor counted.
  golfers[0]->GetBody()->Show(false);
  golfers[1]->GetBody()->Show(false);
  golfers[2]->GetBody()->Show(false);
  EXPECT_EQ(FiguresDrawn(), 3);
  // Nor a golfer too far from the eye to be seen.
  Position far(golfers[3]->GetBodyPosition());
  far.UpdatePosition(APosition(eye.x + BodyC::kFarthest + 100.0f, eye.y, eye.z));
  golfers[3]->UpdateBodyPosition(far, false, false, false);
  EXPECT_EQ(FiguresDrawn(), 2);
}

// Each drawn golfer keeps its own body from frame to frame and the motions are loaded once; the
// clean-up before a round lets them go and the next frame builds them again.
TEST_F(RoundGolfersViewTest, EveryDrawnGolferKeepsItsBodyAndTheMotionsAreLoadedOnce) {
  CAnimationManager& manager = State().animationManager;
  const int drawn = FiguresDrawn();
  ASSERT_GT(drawn, 1);
  EXPECT_EQ(manager.BodyCount(), static_cast<std::size_t>(drawn));
  const std::size_t motions = manager.MotionCount();
  EXPECT_GE(motions, 1u);
  std::vector<const BodyC*> bodies;
  for (CPlayer* golfer : golfers) bodies.push_back(manager.FindBody(*golfer->GetBody()));
  EXPECT_EQ(FiguresDrawn(), drawn);
  for (std::size_t i = 0; i < golfers.size(); ++i) EXPECT_EQ(manager.FindBody(*golfers[i]->GetBody()), bodies[i]) << i;
  EXPECT_EQ(manager.MotionCount(), motions);
  manager.CleanUp();
  EXPECT_EQ(manager.BodyCount(), 0u);
  EXPECT_EQ(manager.MotionCount(), 0u);
  EXPECT_EQ(FiguresDrawn(), drawn);
  EXPECT_EQ(manager.BodyCount(), static_cast<std::size_t>(drawn));
}

// A golfer that may not move (culled still, or past the moving count) holds its pose: it is not
// posed nor skinned again from frame to frame, and its shadow keeps its mask; one that moves is
// posed every frame, and a still golfer moved to another place is posed there.
TEST_F(RoundGolfersViewTest, AStillGolferKeepsItsPoseAndShadowAndAMovingOneIsPosedEveryFrame) {
  State().renderSettings.NumberMovingGolfers(1);
  State().machineSettings.GolferShadow(true);
  eye = CVector3(eye.x, eye.y - 150.0f, eye.z + 300.0f);  // near enough for the shadows
  golfers[1]->GetBody()->CanMove(false);
  ASSERT_GT(FiguresDrawn(), 2);
  CAnimationManager& manager = State().animationManager;
  std::vector<std::uint64_t> stamps;
  for (CPlayer* golfer : golfers) {
    const BodyC* body = manager.FindBody(*golfer->GetBody());
    stamps.push_back(body != nullptr ? body->GetPoseStamp() : 0);
  }
  FiguresDrawn();
  int moved = 0, still = 0;
  for (std::size_t i = 0; i < golfers.size(); ++i) {
    const BodyC* body = manager.FindBody(*golfers[i]->GetBody());
    if (body == nullptr || stamps[i] == 0) continue;
    (body->GetPoseStamp() != stamps[i] ? moved : still) += 1;
    if (i == 1) EXPECT_EQ(body->GetPoseStamp(), stamps[i]) << "culled still";
  }
  EXPECT_EQ(moved, 1);  // the nearest, as many as may move
  EXPECT_GE(still, 2);
  // Only the moving golfer's shadow is made anew.
  const CRShadowMap& shadows = *GetCourseRender()->GetCRShadowMap();
  EXPECT_GT(shadows.GetCasts(), 1);
  EXPECT_EQ(shadows.GetMasksMade(), 1);
  // Moved, a still golfer takes its pose at its new place.
  Position spot(golfers[1]->GetBodyPosition());
  spot.UpdatePosition(APosition(spot.x + 24.0f, spot.y, spot.z));
  golfers[1]->UpdateBodyPosition(spot, false, false, true);
  FiguresDrawn();
  EXPECT_NE(manager.FindBody(*golfers[1]->GetBody())->GetPoseStamp(), stamps[1]);
}

// A kept body takes its golfer's look only where asked: the clothes, the skin and hair, or both;
// a body drawn already wears the new colours in its mesh.
TEST_F(RoundGolfersViewTest, AKeptBodyTakesItsGolfersClothesAndSkinWhereAsked) {
  CPlayer& golfer = *golfers[0];
  golfer.GetPlayerTraits()->body.attributes = tagGolferBody::kMale | 1;
  ASSERT_GT(FiguresDrawn(), 0);
  BodyC* body = KeptBodyOf(golfer);
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->GetVertices().empty());
  const GolferOutfit before = OutfitOf(golfer);
  // A woman in the second outfit, of the other skin shade.
  golfer.GetPlayerTraits()->body.attributes = 8;
  const GolferOutfit after = OutfitOf(golfer);
  const auto worn = [](int part) { return part != Engine::kPartSkin && part != Engine::kPartHair; };
  struct Case {
    bool clothes;
    bool skin;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    golfer.GetPlayerTraits()->body.attributes = tagGolferBody::kMale | 1;
    body->UpdateTextures(true, true);
    golfer.GetPlayerTraits()->body.attributes = 8;
    body->UpdateTextures(c.clothes, c.skin);
    for (int part = 0; part < Engine::kPartCount; ++part) {
      const bool changed = worn(part) ? c.clothes : c.skin;
      EXPECT_EQ(body->GetOutfit().colors[part], (changed ? after : before).colors[part])
          << c.clothes << c.skin << " part " << part;
    }
  }
  ASSERT_NE(before.colors[Engine::kPartSkin], after.colors[Engine::kPartSkin]);
  ASSERT_NE(before.colors[Engine::kPartTrousers], after.colors[Engine::kPartTrousers]);
  // The mesh wears the skin the body now has.
  const Engine::GolferModel& model = *body->GetModel();
  int skin = 0;
  for (std::size_t i = 0; i < model.vertices.size(); ++i)
    if (model.vertices[i].part == Engine::kPartSkin) {
      EXPECT_EQ(body->GetVertices()[i].color, after.colors[Engine::kPartSkin]) << i;
      ++skin;
    }
  EXPECT_GT(skin, 0);
}

// A display's picture: one line drawn over whatever lies under it.
class LineOver : public Animation {
 public:
  CRect& Draw(Animator*) override {
    gpRenderer->DrawLine(POINT{0, 0}, POINT{10, 10}, 0xFFFFFFFF);
    return mRect;
  }
};

TEST_F(RoundGolfersViewTest, TheKernelCameraDrawsTheCourseAndItsGolfersInTheAnimatorsSceneUnderThePictures) {
  for (CPlayer* golfer : golfers) golfer->GetPlayerTraits()->body.attributes = 0;
  Camera* camera = CCameraCommand().GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->PlaceAt(APosition(eye.x, eye.y, eye.z), *golfers[0]->GetBallPosition());
  // The picture comes first; the view still lies under it.
  LineOver picture;
  Animator animator;
  animator.AddAnimation(&picture);
  camera->AutoDelete(false);
  animator.AddAnimation(camera);
  animator.Update();
  const std::vector<DrawRecord>& draws = gpRenderer->LastFrame().draws;
  const std::vector<std::size_t> figures = FigureDraws();
  ASSERT_EQ(figures.size(), State().renderSettings.WorkingNumVisibleGolfers());
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.front().kind, DrawKind::Primitive) << "the terrain first";
  EXPECT_EQ(draws.back().kind, DrawKind::Line) << "the picture over the view";
  EXPECT_LT(figures.back(), draws.size() - 1);
  // The view follows the camera: from where the golfers are too far to be seen, none is drawn.
  camera->PlaceAt(APosition(eye.x, eye.y + BodyC::kFarthest, eye.z - BodyC::kFarthest), *golfers[0]->GetBallPosition());
  animator.Update();
  EXPECT_TRUE(FigureDraws().empty());
  animator.RemoveAnimation(camera);
}

}  // namespace

// At the address the club head rests inside the ball, on the golfer's side of the line of the shot:
// the views of the address stand behind the ball on that line, and the ball shows beside the head
// rather than behind it.
TEST_F(GolferFigureRoundTest, AtTheAddressTheBallLiesClearOfTheClubHead) {
  CPlayer* golfer = nullptr;
  int game = 0;
  ASSERT_NO_FATAL_FAILURE(AddressMaren(golfer, game));
  const APosition ball = *golfer->GetBallPosition();
  BodyC figure;
  ASSERT_TRUE(Support::PoseSwingingGolfer(booted.kernel, 0, PlaceOf(*golfer), figure));
  // The club below a hand's breadth above the ground: the head and the foot of the shaft.
  const float aim = golfer->AimAngle();
  const std::span<const SceneVertex> vertices = figure.GetVertices();
  float nearest = 1.0e9f;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (figure.GetModel()->vertices[i].part != Engine::kPartClub || vertices[i].y > ball.y + 6.0f) continue;
    const float across = (vertices[i].x - ball.x) * std::cos(aim) - (vertices[i].z - ball.z) * std::sin(aim);
    nearest = std::min(nearest, std::fabs(across));
  }
  ASSERT_LT(nearest, 1.0e9f);
  EXPECT_GT(nearest, GolfBallShadowFrame::kBallSize / 2.0f) << "the club head stands in front of the ball";
}
