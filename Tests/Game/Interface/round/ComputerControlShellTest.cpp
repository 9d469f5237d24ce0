// The computer's controller on the real kernel: when it plays, waits, picks up or takes a gimme,
// watched or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/PlayerControlFixture.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/ByteOrder.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/PlayerControls.h"
#include "scene/course/Camera.h"

using namespace PlayerControlTesting;

// Exercises the computer player's controller in two ways. Waits are measured by ticking it on a
// fake clock that moves only when a test advances it. Single decisions are checked by calling one
// handler directly. Results are read from the controller's command queue, from packets caught by
// the session tap and from the golfer's own state. A controller must be attached through
// AddComputer first. The camera-ready message, the body's position and the clock then decide
// whether a set-up handler waits or acts.
class ComputerControlTest : public PlayerControlTest {
 protected:
  Exposed<ComputerPlayerControl>* AddComputer(int player) {
    // The controller is handed to the owner shell and no test deletes it. It gets one tick here,
    // before the test posts anything, so later queue checks start from a controller that has
    // already run once.
    auto* controller = new Exposed<ComputerPlayerControl>(gameId, player);
    owner.AddChild(controller);
    Tick(controller);
    return controller;
  }
  // Ticks (advancing the clock by the step each) until the code is queued;
  // the program time it took, or -1 when it never came within the limit.
  std::int64_t MsUntilQueued(PlayerControlShell* controller, int code, std::uint64_t step, std::uint64_t limit) {
    // The queue is checked before each tick, so 0 means the code was already waiting and other
    // results are multiples of the step. The limit itself is still checked: 250 and 10,000 give 41
    // checks. A code queued by the tick after the last check is reported as -1.
    for (std::uint64_t elapsed = 0; elapsed <= limit; elapsed += step) {
      if (controller->FindCommand(code, false) >= 0) return static_cast<std::int64_t>(elapsed);
      Tick(controller);
      Advance(step);
    }
    return -1;
  }
};

TEST_F(ComputerControlTest, WithoutACameraTheComputerPlaysAfterTheFallback) {
  // No camera-ready message is sent here, so the controller has to sit out its whole fallback.
  // With 250 ms steps and both bounds exclusive, results from 21,750 to 25,250 pass.
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  const std::int64_t ms = MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 40'000);
  ASSERT_GE(ms, 0) << "the computer never swung";
  // 20 s for the camera, then 1.5 s at the ball.
  EXPECT_GT(ms, 20'000 + 1'500);
  EXPECT_LT(ms, 20'000 + 1'500 + 4'000);
}

TEST_F(ComputerControlTest, AReadyCameraLetsTheComputerPlayAfterItsWaitAtTheBall) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  // The body is put at the ball and the camera reported ready before the set-up is posted. That
  // leaves only the 1.5 s wait at the ball to measure, and results from 1,750 to 3,250 pass.
  player.MoveBody(player.GetBallPosition(), false);
  ASSERT_TRUE(player.AtBallPosition());
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  ASSERT_TRUE(ada->IsCameraReady());
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  const std::int64_t ms = MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 10'000);
  ASSERT_GE(ms, 0) << "the computer never swung";
  EXPECT_GT(ms, 1'500);
  EXPECT_LT(ms, 1'500 + 2'000);
}

TEST_F(ComputerControlTest, TheComputerContinuesOneSecondAfterItsShotUntilTheFinishArrives) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  EXPECT_TRUE(sessionTap->Of(GM_SENDPACKET).empty());
  // The first handler call found the shot too recent and sent nothing. At 1,100 ms the second has
  // passed, and the two calls that follow send one packet each: the request is repeated on each
  // run, not sent once and remembered.
  Advance(1'100);
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& packet : sent) {
    EXPECT_EQ(packet.type, PACKET_MENU_COMMAND);
    EXPECT_EQ(packet.word, 28205);
  }
}

TEST_F(ComputerControlTest, AnUnviewedComputerPicksUpAtOnce) {
  for (int code : {PLAYERCONTROL_SET_UP_SHOT, PLAYERCONTROL_SWING, PLAYERCONTROL_BALL_IN_FLIGHT}) {
    SCOPED_TRACE(code);
    Exposed<ComputerPlayerControl>* bo = AddComputer(1);
    // Player 1 now looks at player 0, which makes this computer unviewed. The view is set back at
    // the end of each pass, and the controller is removed so that the next code meets a new one.
    Player(1).ViewPlayer(0);
    sessionTap->Clear();
    // A leftover command shows that picking up replaces the queue: afterwards it must hold the
    // hole-out wait and nothing else.
    bo->PostCommand(PLAYERCONTROL_IDLE_MOTION);
    bo->RunHandler(code);
    EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
    EXPECT_TRUE(Player(1).GetPlayer()->FinishedTurn());
    const auto sent = sessionTap->Of(GM_SENDPACKET);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, PACKET_PICKUP);
    EXPECT_EQ(sent[1].type, PACKET_PLAYER_INFORMATION);
    owner.RemoveAllChildren();
    Player(1).ViewPlayer(1);
  }
}

// Puts the player's ball that far from the pin of the hole in play.
void PlaceBallFromPin(PlayerCommand& player, float inches, unsigned long lie) {
  CPlayer* golfer = player.GetPlayer();
  const APosition pin = golfer->GetCurrentHole()->PinPosition();
  Position* ball = golfer->GetBallPosition();
  // Only x is offset while z matches the pin, so the distance along the ground is exactly the
  // inches asked for.
  ball->x = pin.x + inches;
  ball->z = pin.z;
  ball->SetAttribute(lie);
}

struct GimmeCase {
  float inches;
  int gimme;
  PLAYGOLFTYPE type;
  bool taken;
};
// gtest prints this text for a failing row, so the distance, setting and game type can be read
// without looking up the index.
std::ostream& operator<<(std::ostream& out, const GimmeCase& c) {
  return out << c.inches << " in, gimme " << c.gimme << ", type " << c.type;
}

class ComputerGimmeTest : public ComputerControlTest, public testing::WithParamInterface<GimmeCase> {};

// The computer that finds no swing takes a gimme only when one is fair.
TEST_P(ComputerGimmeTest, WithoutASwingTheComputerTakesAGimmeOnlyWithinTheDistance) {
  const GimmeCase& c = GetParam();
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  PlaceBallFromPin(player, c.inches, 0);
  // The kernel finds no swing for a golfer who must drop.
  player.GetPlayer()->SetMustDrop(true);
  Settings().GimmieDistance(c.gimme);
  Settings().GameType(c.type);
  player.MoveBody(player.GetBallPosition(), false);
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  RemoteMessage::Flush(0);
  // The first run only starts the wait at the ball. The clock then passes that wait by 1 ms and
  // the queue is emptied, so whatever is found afterwards was put there by the second run, the one
  // that decides.
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  Advance(ComputerPlayerControl::kAtBallWaitMs + 1);
  ada->ClearCommands();
  ada->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_FINISH_TURN, false) >= 0, c.taken);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_SWING, false), -1);
  // The message list was flushed before the first run, so a shown message belongs to this
  // decision. It must appear exactly when the gimme is taken.
  EXPECT_EQ(!RemoteMessage::Shown().empty(), c.taken);
  Settings().GameType(PLAYGOLF_LOCAL);
  RemoteMessage::Flush(0);
}

// With the distance set to 24, a ball at 24.4 still counts as within it and one at 24.6 does not,
// so the cut-off lies between them and not at 24 sharp. A ball exactly at the pin gets no gimme,
// and neither does a 20 inch one in a LAN game.
INSTANTIATE_TEST_SUITE_P(Distances, ComputerGimmeTest,
                         testing::Values(GimmeCase{20.0f, 24, PLAYGOLF_LOCAL, true},
                                         GimmeCase{24.4f, 24, PLAYGOLF_LOCAL, true},
                                         GimmeCase{24.6f, 24, PLAYGOLF_LOCAL, false},
                                         GimmeCase{0.0f, 24, PLAYGOLF_LOCAL, false},
                                         GimmeCase{20.0f, 24, PLAYGOLF_LAN, false}));

TEST_F(ComputerControlTest, AcceleratedPlayContinuesOnTheFirstTickAfterTheShot) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  auto* golfer = dynamic_cast<AIGolfer*>(Player(0).GetPlayer());
  ASSERT_NE(golfer, nullptr);
  // The clock is not advanced in this test, so the packet can only come from skipping the one
  // second wait. The value is set back to 0 at the end.
  golfer->GetAIAbility()->values.values[AIValues::kAcceleratePlay] = 1.0f;
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_POST_SHOT);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].word, 28205);
  golfer->GetAIAbility()->values.values[AIValues::kAcceleratePlay] = 0.0f;
}

TEST_F(ComputerControlTest, WhileSettingUpSevenIdleTicksInTenAreSkipped) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  // A fixed seed makes the random skips repeatable. Three played ticks in ten would be about 60 of
  // the 200, and the exclusive bounds accept 41 to 79.
  SetRandomSeed(42);
  // The set-up is posted but never ticked, so it stays queued while the idle handler is called
  // directly.
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  constexpr int kTicks = 200;
  for (int tick = 0; tick < kTicks; ++tick) {
    // Each tick finds the golfer still and rested.
    Advance(Engine::RoundGame::kMotionMs + PlayerControlShell::kIdleAfterMs + 1);
    ada->RunHandler(PLAYERCONTROL_IDLE_MOTION);
  }
  const int played = Events("GolferAmbientMotion");
  EXPECT_GT(played, kTicks * 2 / 10);
  EXPECT_LT(played, kTicks * 4 / 10);
}

// Both of the computer's waits inside one tick end by themselves.
TEST_F(ComputerControlTest, AnUnviewedPickUpEndsThoughNoSwingIsEverFound) {
  Exposed<ComputerPlayerControl>* bo = AddComputer(1);
  PlayerCommand player = Player(1);
  player.GetPlayer()->SetMustDrop(true);
  ASSERT_FALSE(dynamic_cast<AIGolfer*>(player.GetPlayer())->FindSwing());
  player.ViewPlayer(0);
  // One direct call has to get through the whole pick-up. The clock stands still meanwhile, so a
  // wait that relied on time passing would never return.
  bo->RunHandler(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_EQ(Queued(bo), std::vector<int>{PLAYERCONTROL_WAIT_HOLE_OUT});
  EXPECT_TRUE(player.GetPlayer()->FinishedTurn());
  player.ViewPlayer(1);
}

// A watched computer golfer the kernel finds no swing for (its ball is due a drop) does not set
// the shot up for ever: the drop is placed and it swings.
TEST_F(ComputerControlTest, AWatchedComputerWithNoSwingDropsAndSwingsInsteadOfStalling) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  player.MoveBody(player.GetBallPosition(), false);
  ada->OnShellMessage(ShellMessage{0, GM_CAMERAREADY, 0, 0});
  // Starting a drop is what leaves the golfer without a swing, as the next line confirms. The
  // set-up can reach its swing only after the drop has been placed, which the last check shows.
  ASSERT_TRUE(player.BeginDrop());
  ASSERT_FALSE(dynamic_cast<AIGolfer*>(player.GetPlayer())->FindSwing());
  ada->PostCommand(PLAYERCONTROL_SET_UP_SHOT);
  EXPECT_GE(MsUntilQueued(ada, PLAYERCONTROL_SWING, 250, 30'000), 0) << "the set-up never ended";
  EXPECT_FALSE(player.IsDropRequired());
}

TEST_F(ComputerControlTest, TheSwingGoesOnThoughTheBodyNeverStops) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  // On the stopped fake clock the motion started here never ends.
  player.DoMotion(1);
  ASSERT_TRUE(player.IsBodyMoving());
  ada->RunHandler(PLAYERCONTROL_SWING);
  // A body still moving proves that the handler returned without the motion having ended.
  EXPECT_TRUE(player.IsBodyMoving());
  // It swung (or, refused, set up again): either way the tick ended.
  EXPECT_TRUE(ada->FindCommand(PLAYERCONTROL_BALL_IN_FLIGHT, false) >= 0 ||
              ada->FindCommand(PLAYERCONTROL_SET_UP_SHOT, false) >= 0);
}

TEST_F(ComputerControlTest, AGimmeIsOfferedToEveryMachineBeforeThePostShotWait) {
  Exposed<ComputerPlayerControl>* ada = AddComputer(0);
  PlayerCommand player = Player(0);
  // The game plays on its own copy of the settings.
  Engine::StateOf(CGolfKernel::GetKernel())->FindGame(gameId)->settings.GimmieDistance(24);
  PlaceBallFromPin(player, 12.0f, LIE_GREEN);
  ASSERT_TRUE(player.IsGimmieAvailable());
  sessionTap->Clear();
  ada->RunHandler(PLAYERCONTROL_BALL_AT_REST);
  const auto sent = sessionTap->Of(GM_SENDPACKET);
  // The list must hold something before its first entry is read. Only that first packet is
  // checked, as the offer has to precede anything else the handler sends.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].type, PACKET_MENU_COMMAND);
  EXPECT_EQ(sent[0].word, 28208);
  EXPECT_EQ(ada->FindCommand(PLAYERCONTROL_POST_SHOT, false) >= 0, true);
}
