#pragma once
// The practice and lesson levels repeat a shot: such a level driven by a test,
// and the scene a click on the ball needs, on a loaded level of the real kernel.
#include <gtest/gtest.h>

#include "Engine/RoundGame.h"
#include "Win32/Messages.h"
#include "model/course/Position.h"
#include "model/device/Render3D.h"
#include "model/figures/tagGolferBody.h"
#include "model/players/Player.h"
#include "presentation/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"
#include "scene/course/GolfBall.h"

// A level whose display driver a test calls; the camera is never ticked.
template <class Level>
class DrivenLevel : public Level {
 public:
  using Level::Level;
  using Level::UpdateInterface;
  bool ProcessChild(CShell* child) override {
    if (dynamic_cast<CameraShell*>(child)) {
      child->ClearCommands();
      return true;
    }
    return GameLevelShell::ProcessChild(child);
  }
  unsigned RepeatMs() const { return this->autoContinueMs; }
};

// Player 0 of the round plays a shot from the tee box (off its tee), then is
// set up to play again, the set-up not yet at the head of the controller's
// queue (a press then starts no swing), with the ball in the middle of the
// level's live view; the level gets a left press on the ball. Answers where
// the ball lay before the shot.
inline Position ClickOnBallAfterShot(GameLevelShell& level, PlayerControlShell& control, Engine::RoundGame& round,
                                     CPlayer& golfer) {
  Position start(static_cast<const APosition*>(golfer.GetBallPosition()));
  start.SetElevation();
  start.SetAttribute(LIE_TEE_BOX);
  *golfer.GetBallPosition() = start;
  EXPECT_TRUE(round.PlayShot(0));
  round.WaitForBall(0);
  level.GetCameras().front()->GetFlags().SetFlag(LiveView, true);
  control.ClearCommands();
  control.PostCommand(PLAYERCONTROL_IDLE_MOTION);
  control.PopCommand();
  control.PostCommand(PLAYERCONTROL_IDLE_MOTION);
  control.PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  *golfer.GetBodyPosition() = start;
  if (!golfer.GetGolfBall()) golfer.SetGolfBall(new CGolfBall(&golfer, false, false));
  golfer.GetGolfBall()->BallMove(golfer.GetBallPosition());
  const Position& ball = *golfer.GetBallPosition();
  gpRenderer->SetViewer(CVector3(ball.x, ball.y + 60.0f, ball.z - 240.0f), CVector3(0.0f, -0.2f, 1.0f));
  POINT at{};
  EXPECT_TRUE(gpRenderer->GlobalToScreen(ball, &at));
  level.OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, at});
  return start;
}
