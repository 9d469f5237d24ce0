// The kernel calls behind the player controller: the golfers' bodies, their
// motion scripts, camera 0's default view and the concession query.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "RoundFixture.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/course/Camera.h"

namespace {

// Starts a local round on the heath course with two computer golfers and its first hole begun.
// Players are numbered in the order selected, so Ada is 0 and Bo is 1 in the tests below.
class GolferMotionTest : public RoundTest {
 protected:
  void SetUp() override {
    LoadHeath();
    ada = Select<AIGolfer>("Ada", 0);
    Select<AIGolfer>("Bo", 0);
    gameId = Start(0);
    ASSERT_TRUE(CGameCommand(gameId).StartHole());
  }

  // Flattens the kernel's script log into event names in the order raised, so that a whole
  // sequence can be compared at once.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : State().scriptEvents) names.push_back(event.name);
    return names;
  }

  // A member rather than a local of SetUp, so time stands still from before the round starts until
  // the test ends.
  Platform::ScopedFakeClock clock{5000};
  CPlayer* ada = nullptr;
  int gameId = -1;
};

TEST_F(GolferMotionTest, TheRoundLendsEachGolferABodyForAsLongAsTheGameLasts) {
  Golfer* body = ada->GetBody();
  ASSERT_NE(body, nullptr);
  // The command and the body pointer are two views of one golfer: a change made through the body
  // must show in the command's answers.
  PlayerCommand player;
  ASSERT_TRUE(player.Select(gameId, 0));
  EXPECT_TRUE(player.IsBodyVisible());
  body->Show(false);
  EXPECT_FALSE(player.IsBodyVisible());
  // A motion keeps the body busy for its time on the clock.
  player.DoMotion(3);
  EXPECT_TRUE(body->IsMotionInProgress());
  EXPECT_TRUE(player.IsBodyMoving());
  (*clock).Advance(Engine::RoundGame::kMotionMs);
  EXPECT_FALSE(player.IsBodyMoving());
  // Ending the session takes the body back from the golfer, so the body pointer fetched above must
  // not be used after this call.
  State().ReleaseSession(nullptr);
  EXPECT_EQ(ada->GetBody(), nullptr);
}

TEST_F(GolferMotionTest, ABodyTurnsWithTheAimOnlyWhileItsTurningFlagIsSet) {
  Golfer* body = ada->GetBody();
  ada->AimAngle(0.5f, 0);
  // The aim has changed to 0.5 but the body still faces 0, since its turning flag is off.
  EXPECT_FLOAT_EQ(body->GetFacing(), 0.0f);
  // Setting the flag does not turn the body by itself; the next change of aim does.
  body->SetTurning(true);
  ada->AimAngle(0.75f, 0);
  EXPECT_FLOAT_EQ(body->GetFacing(), 0.75f);
  // An aim that is not a number is dropped, leaving both the aim and the facing at 0.75.
  ada->AimAngle(NAN, 0);
  EXPECT_FLOAT_EQ(ada->AimAngle(), 0.75f);
  EXPECT_FLOAT_EQ(body->GetFacing(), 0.75f);
}

// Over a putt the golfer addresses, waggles and steps away in the putt's stance (the full swing's
// held the putter's head up behind the ball, hiding it); with any other club, the full swing's.
TEST_F(GolferMotionTest, WithThePutterInHandTheAddressMotionsAreThePuttsOwn) {
  ScriptCommand script;
  ASSERT_TRUE(script.LoadMotionScript(gameId, 1));
  CPlayer& bo = *State().FindPlayer(gameId, 1);
  const Golfer& body = *bo.GetBody();
  // Each event with the motion expected for an iron and for the putter. WaitTurn is the same in
  // both columns because it has no putting form.
  const struct {
    void (ScriptCommand::*event)();
    const char* withIron;
    const char* withPutter;
  } cases[] = {{&ScriptCommand::GolferAddressBall, "Address", "PuttAddress"},
               {&ScriptCommand::GolferPreshot, "Waggle", "PuttWaggle"},
               {&ScriptCommand::GolferUnaddressBall, "Unaddress", "PuttUnaddress"},
               {&ScriptCommand::GolferWaitTurnMotion, "WaitTurn", "WaitTurn"}};
  for (const auto& c : cases) {
    // The club is changed before each event because the motion is chosen when the event is raised,
    // from the club then in hand.
    bo.SetClub(Engine::CLUB_PITCHING_WEDGE);
    (script.*c.event)();
    EXPECT_EQ(body.GetMotionName(), c.withIron);
    bo.SetClub(Engine::CLUB_PUTTER);
    (script.*c.event)();
    EXPECT_EQ(body.GetMotionName(), c.withPutter);
  }
  // Standing about is the same whatever he holds.
  script.GolferAmbientMotion(false);
  EXPECT_EQ(body.GetMotionName(), "Idle");
  // The putter is still in hand from the last pass of the loop. True means the golfer is
  // addressing the ball, so he waggles in the putting stance instead of idling.
  script.GolferAmbientMotion(true);
  EXPECT_EQ(body.GetMotionName(), "PuttWaggle");
  bo.SetClub(Engine::CLUB_DRIVER);
  script.GolferAmbientMotion(false);
  EXPECT_EQ(body.GetMotionName(), "Idle");
}

TEST_F(GolferMotionTest, AMotionScriptPlaysItsGolfersMotionsAndLogsThem) {
  ScriptCommand unloaded;
  unloaded.GolferPreshot();
  EXPECT_TRUE(State().scriptEvents.empty()) << "no motion script, no motion";

  ScriptCommand script;
  // There is no golfer 7 in a round of two, so the load is refused.
  EXPECT_FALSE(script.LoadMotionScript(gameId, 7));
  ASSERT_TRUE(script.LoadMotionScript(gameId, 1));
  PlayerCommand bo;
  ASSERT_TRUE(bo.Select(gameId, 1));
  script.BallInFlight();
  EXPECT_FALSE(bo.IsBodyMoving()) << "the ball's events leave the body alone";
  script.GolferAmbientMotion(true);
  EXPECT_TRUE(bo.IsBodyMoving());
  // The body shows the golfer motion of each event that has one; the others leave it as it is.
  const Golfer& body = *State().FindPlayer(gameId, 1)->GetBody();
  EXPECT_EQ(body.GetMotionName(), "Waggle");
  // GolferStanceChange and BallAtRest have no motion of their own, so each repeats the name left
  // by the event before it. Reordering the rows would change what those two must show.
  const std::pair<void (ScriptCommand::*)(), const char*> shown[] = {
      {&ScriptCommand::GolferAddressBall, "Address"},     {&ScriptCommand::GolferUnaddressBall, "Unaddress"},
      {&ScriptCommand::GolferStanceChange, "Unaddress"},  {&ScriptCommand::GolferPreshot, "Waggle"},
      {&ScriptCommand::GolferWaitTurnMotion, "WaitTurn"}, {&ScriptCommand::BallAtRest, "WaitTurn"}};
  for (const auto& [event, motion] : shown) {
    (script.*event)();
    EXPECT_EQ(body.GetMotionName(), motion);
  }
  // Events without a body motion are logged too. The attempts on the unloaded script and the
  // refused load leave no entry.
  const std::vector<std::string> expected{"BallInFlight",         "GolferAmbientMotion", "GolferAddressBall",
                                          "GolferUnaddressBall",  "GolferStanceChange",  "GolferPreshot",
                                          "GolferWaitTurnMotion", "BallAtRest"};
  EXPECT_EQ(EventNames(), expected);
  for (const auto& event : State().scriptEvents) {
    EXPECT_EQ(event.game, gameId);
    EXPECT_EQ(event.player, 1);
  }
  // Index 1 is the ambient motion, and the 1 is the true passed to it.
  EXPECT_EQ(State().scriptEvents[1].value, 1) << "addressed";
  PlayerCommand first;
  ASSERT_TRUE(first.Select(gameId, 0));
  // Ada's body stays still, so the script moves only the golfer it was loaded for.
  EXPECT_FALSE(first.IsBodyMoving());
}

TEST_F(GolferMotionTest, CameraZeroTakesItsDefaultViewBehindTheFollowedBall) {
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  // Camera 0 exists but has neither a game nor a golfer to follow yet, so the view is refused with
  // 0.
  EXPECT_EQ(camera.DefaultView(1), 0) << "no golfer followed";
  camera.GetCamera()->SetFollowingGame(gameId);
  camera.SelectPlayer(0);
  EXPECT_EQ(camera.GetCamera()->GetFollowingPlayer(), 0);
  // An aim of 0 points along +z. Behind the ball therefore means a smaller z with the same x,
  // which is what the checks below compare.
  ada->AimAngle(0.0f, 0);
  ASSERT_EQ(camera.DefaultView(1), 1);
  const Position* ball = ada->GetBallPosition();
  const APosition* at = camera.GetCamera()->GetPosition();
  EXPECT_NEAR(at->x, ball->x, 0.01f);
  EXPECT_LT(at->z, ball->z) << "behind the ball along the aim";
  EXPECT_GT(at->y, ball->y);
  // Selecting a golfer who is not in the round leaves the camera with nobody to follow, and the
  // default view fails again.
  camera.SelectPlayer(9);
  EXPECT_EQ(camera.DefaultView(1), 0);
}

TEST_F(GolferMotionTest, AConcededHoleIsReportedForAnyoneAskingAboutTheGame) {
  // A match of the two: a pick-up gives the hole away.
  State().games.at(gameId).settings.TypeOfPlay(TYPEOFPLAY_MATCH);
  // An argument of -1 asks about the game as a whole, and a golfer's number asks on his behalf.
  CGameCommand game(gameId);
  EXPECT_FALSE(game.IsHoleConceded(-1));
  PlayerCommand bo;
  ASSERT_TRUE(bo.Select(gameId, 1));
  ASSERT_TRUE(bo.ConcedesHole());
  EXPECT_TRUE(game.IsHoleConceded(-1));
  // Bo, number 1, conceded, yet asking for Ada also answers true: the number only has to name a
  // golfer in the game.
  EXPECT_TRUE(game.IsHoleConceded(0));
  EXPECT_FALSE(game.IsHoleConceded(2)) << "no such golfer";
  EXPECT_FALSE(game.IsHoleConceded(-2));
}

TEST_F(GolferMotionTest, AutomaticReplaysAreNotForWatchedReplaysNorNetworkGames) {
  CGameSettings settings;
  settings.GameType(PLAYGOLF_LOCAL);
  EXPECT_TRUE(settings.IsAutoReplayAllowed());
  settings.SetIsLoadedReplay(true);
  EXPECT_FALSE(settings.IsAutoReplayAllowed());
  // The replay flag is cleared first, so that the refusal below can come only from the network
  // game type.
  settings.SetIsLoadedReplay(false);
  settings.GameType(PLAYGOLF_INTERNET);
  EXPECT_FALSE(settings.IsAutoReplayAllowed());
}

}  // namespace
