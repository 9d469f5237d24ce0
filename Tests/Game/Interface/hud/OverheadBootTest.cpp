// The booted program in a round of Gorsebeck Heath with the human Pat viewed: the
// overhead view takes the input script's left button through the main window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "GameShell.h"
#include "Host/InputScript.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "app/GolfApp.h"
#include "hud/InterfaceControlShell.h"
#include "hud/OverheadViewShell.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/MachineSettings.h"
#include "round/PlayerControlShell.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"

namespace {

class OverheadBootTest : public Support::BootedRoundTest {
 protected:
  // The round is up with Pat viewed, a golfer in turn, and the view shown (key O).
  void StartRound() {
    const std::string round = folder + "/heath.tsg";
    ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
    program = std::make_unique<Support::BootedProgram>(round.c_str());
    ASSERT_TRUE(program->started);
    level = Support::RunUntilRound(program->Root());
    ASSERT_NE(level, nullptr);
    hud = level->GetInterfaceControl();
    gameIndex = hud->GetGameIndex();
    ASSERT_NE(Support::ViewLocalHuman(*level), nullptr);
    GameShell* game = level->GetGameShell(gameIndex);
    // The game shell starts the hole's play and gives someone the turn.
    for (int i = 0; i < 300 && CGameCommand(gameIndex).GetPlayerId() < 0; ++i) {
      clock->Advance(100);
      TickBelowRoot();
    }
    const int current = CGameCommand(gameIndex).GetPlayerId();
    ASSERT_GE(current, 0);
    inTurn = game->FindPlayerControl(current);
    ASSERT_NE(inTurn, nullptr);
    inTurnIndex = current;
    view = hud->GetOverheadView();
    ASSERT_NE(view, nullptr);
    // A new machine shows the overhead view from the first hole.
    ASSERT_TRUE(view->IsOpen());
  }
  // The screen point over the world point, in the view's picture.
  POINT ScreenOf(const APosition& world) {
    int x = 0, y = 0;
    RenderCommand().GetXYCoordinate(world, view->GetScaleX(), x, y);
    return POINT{view->GetPictureOrigin().x + x, view->GetPictureOrigin().y + y};
  }
  static std::string At(const char* action, POINT at) {
    return std::string(action) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
  }
  // The golfer in turn (a command binds to the kernel there is when it is made).
  PlayerCommand InTurnPlayer() {
    PlayerCommand player;
    player.Select(gameIndex, inTurnIndex);
    return player;
  }
  const CourseData::HoleRecord& Hole() {
    return *Engine::LoadedCourse()->GetHoleInfo(CGameCommand(gameIndex).GetHoleNumber() - 1);
  }

  std::unique_ptr<Support::BootedProgram> program;
  GameLevelShell* level = nullptr;
  InterfaceControlShell* hud = nullptr;
  OverheadViewShell* view = nullptr;
  PlayerControlShell* inTurn = nullptr;
  int inTurnIndex = -1;
  int gameIndex = -1;
};

TEST_F(OverheadBootTest, HoldingTheLeftButtonOnTheViewLooksThereUntilItIsLetGoAndAQuitEndsWithOne) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Camera* camera = Engine::StateOf(CGolfKernel::GetKernel())->FindCamera(0);
  ASSERT_NE(camera, nullptr);
  const APosition stood = *camera->GetPosition();
  const APosition looked = camera->GetLookAt();
  const APosition pin = CGameCommand(gameIndex).GetHole(0)->PinPosition();
  const POINT over = ScreenOf(pin);
  ASSERT_TRUE(view->CanDragAt(over.x, over.y));

  Support::DeliverScript(At("mouse down left", over), false);
  EXPECT_TRUE(view->IsPressed());
  EXPECT_LT(std::hypot(camera->GetLookAt().x - pin.x, camera->GetLookAt().z - pin.z), 72.0f);
  Support::DeliverScript(At("mouse up left", over), false);
  EXPECT_FALSE(view->IsPressed());
  EXPECT_FLOAT_EQ(camera->GetPosition()->x, stood.x);
  EXPECT_FLOAT_EQ(camera->GetPosition()->z, stood.z);
  EXPECT_FLOAT_EQ(camera->GetLookAt().x, looked.x);

  ASSERT_FALSE(Platform::QueueInputScript("quit\n"));
  EXPECT_EQ(gApp.MessageLoop(), 1);
}

TEST_F(OverheadBootTest, OnTheRangeADropStartsANewTurnForThePlayerAndTheHud) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  CGameSettings& live = *CSystemCommand().GetGameSettings();
  live.GameType(PLAYGOLF_PRACTICE);
  live.PracticeHole(static_cast<PRACTICEHOLE>(1));
  // Two drops: at the tee and down the fairway; the ball is on the tee only on the tee box.
  const APosition& tee = Hole().line[0];
  const APosition& next = Hole().line[1];
  int teeBoxDrops = 0;
  for (const APosition& target : {tee, APosition((tee.x + next.x) / 2, 0.0f, (tee.z + next.z) / 2)}) {
    const POINT over = ScreenOf(target);
    ASSERT_TRUE(view->CanDragAt(over.x, over.y));
    APosition world;
    RenderCommand().GetWorldCoordinate(static_cast<int>((over.x - view->GetPictureOrigin().x) / view->GetScaleX()),
                                       static_cast<int>((over.y - view->GetPictureOrigin().y) / view->GetScaleX()),
                                       world);
    Position expected;
    expected.UpdatePosition(APosition(world.x, 0.0f, world.z));
    // The ball on the course shows whether it stands on the tee.
    CPlayer* golfer = InTurnPlayer().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    if (!golfer->GetGolfBall()) golfer->SetGolfBall(new CGolfBall(golfer, false, false));
    inTurn->ClearCommands();
    hud->ClearCommands();
    Support::DeliverScript(At("mouse down left", over) + At("mouse up left", over), false);
    PlayerCommand player = InTurnPlayer();
    ASSERT_NE(player.GetPlayer(), nullptr);
    EXPECT_FLOAT_EQ(player.GetBallPosition()->x, expected.x);
    EXPECT_FLOAT_EQ(player.GetBallPosition()->z, expected.z);
    EXPECT_EQ(player.GetPlayer()->GetGolfBall()->BallIsOnTee(), expected.IsThis(LIE_TEE_BOX));
    EXPECT_GE(inTurn->FindCommand(PLAYERCONTROL_START_TURN, false), 0);
    EXPECT_GE(hud->FindCommand(HUD_TURN_START, false), 0);
    teeBoxDrops += expected.IsThis(LIE_TEE_BOX);
  }
  EXPECT_EQ(teeBoxDrops, 1);
}

}  // namespace
