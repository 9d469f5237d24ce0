// The booted program in a round of Gorsebeck Heath's first hole: the round's camera puts what the
// hole shows on its animator, and each thing draws in the round's frames: at the tee the markers,
// the sky, the panorama, the terrain, the wind indicator and the golfer's ball with its shadow; at
// the green the flag, the cup, the grid and the ball again.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Support/BootedRoundTest.h"
#include "model/Commands/GameCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "scene/course/Camera.h"
#include "scene/course/ColoredGrid.h"

namespace {

constexpr float kYard = 36.0f;

class HoleSceneryBootTest : public Support::BootedRoundTest {
 protected:
  ~HoleSceneryBootTest() override { ColoredGrid::Reset(); }

  // The round is up with Pat viewed and a golfer in turn.
  void StartRound() {
    const std::string round = folder + "/heath.tsg";
    ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
    program = std::make_unique<Support::BootedProgram>(round.c_str());
    ASSERT_TRUE(program->started);
    GameLevelShell* level = Support::RunUntilRound(program->Root());
    ASSERT_NE(level, nullptr);
    gameIndex = level->GetInterfaceControl()->GetGameIndex();
    ASSERT_NE(Support::ViewLocalHuman(*level), nullptr);
    for (int i = 0; i < 300 && CGameCommand(gameIndex).GetPlayerId() < 0; ++i) {
      clock->Advance(100);
      TickBelowRoot();
    }
    ASSERT_GE(CGameCommand(gameIndex).GetPlayerId(), 0);
    ASSERT_EQ(CGameCommand(gameIndex).GetHoleNumber(), 1);
  }

  // The round's kernel camera looking from the eye at the target for a few frames: how many draws
  // each named thing made in them.
  std::map<std::string, int> DrawsLookingAt(const APosition& eye, const APosition& target) {
    std::map<std::string, int> draws;
    Camera* camera = Engine::StateOf(CGolfKernel::GetKernel())->FindCamera(0);
    EXPECT_NE(camera, nullptr);
    if (camera == nullptr) return draws;
    for (int pass = 0; pass < 10; ++pass) {
      camera->PlaceAt(eye, target);
      const unsigned before = gpRenderer->FrameCount();
      clock->Advance(50);
      Support::RunMainLoopPass(program->Root());
      if (gpRenderer->FrameCount() == before) continue;
      for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
        if (!draw.label.empty()) ++draws[draw.label];
    }
    return draws;
  }

  std::unique_ptr<Support::BootedProgram> program;
  int gameIndex = -1;
};

TEST_F(HoleSceneryBootTest, EachThingTheFirstHoleShowsDrawsInTheRound) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Engine::RoundGame* round = Engine::StateOf(CGolfKernel::GetKernel())->games.at(gameIndex).round.get();
  ASSERT_NE(round, nullptr);
  CGameCommand game(gameIndex);
  const int viewed = game.GetPlayerId();
  CPlayer* golfer = game.GetPlayer(viewed);
  ASSERT_NE(golfer, nullptr);
  CCourse* course = Engine::LoadedCourse();
  ASSERT_NE(course, nullptr);
  const CHole& hole = *golfer->GetCurrentHole();
  const APosition ball = *golfer->GetBallPosition();
  const APosition pin = hole.PinPosition();
  const float toPinX = pin.x - ball.x, toPinZ = pin.z - ball.z;
  const float length = std::hypot(toPinX, toPinZ);
  const auto back = [&](const APosition& at, float yards, float up) {
    const float x = at.x - toPinX / length * yards * kYard, z = at.z - toPinZ / length * yards * kYard;
    return APosition(x, course->GetTerrainHeight(x, z) + up * kYard, z);
  };

  // From behind the golfer on the tee.
  const std::map<std::string, int> atTee = DrawsLookingAt(back(ball, 6.0f, 2.0f), ball);
  // The golfer's ball moved onto the green, the grid asked for, looking at the pin from short of it.
  APosition onGreen;
  ASSERT_TRUE(course->FindNearestLie(pin, LIE_GREEN, 20.0f * kYard, onGreen));
  ASSERT_TRUE(round->FollowShot(viewed, Position(&onGreen)));
  ColoredGrid::SetGameID(gameIndex);
  ColoredGrid::SetPlayerID(viewed);
  ColoredGrid::SetShowState(GRIDSHOW_ALWAYS);
  const APosition groundPin(pin.x, course->GetTerrainHeight(pin.x, pin.z), pin.z);
  const std::map<std::string, int> atGreen = DrawsLookingAt(back(groundPin, 12.0f, 3.0f), groundPin);

  struct Case {
    const char* thing;
    const std::map<std::string, int>& seen;
  };
  for (const Case& c :
       {Case{"sky", atTee}, Case{"panorama", atTee}, Case{"terrain", atTee}, Case{"tee markers", atTee},
        Case{"wind indicator", atTee}, Case{"ball", atTee}, Case{"ball shadow", atTee}, Case{"flag", atGreen},
        Case{"cup", atGreen}, Case{"grid", atGreen}, Case{"ball", atGreen}, Case{"ball shadow", atGreen}}) {
    const auto found = c.seen.find(c.thing);
    EXPECT_GT(found == c.seen.end() ? 0 : found->second, 0) << c.thing;
  }
}

}  // namespace
