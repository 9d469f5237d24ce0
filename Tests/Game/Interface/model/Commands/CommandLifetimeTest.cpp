/*
 * Checks that a command stays bound to the kernel that was current when it was built. The fixture
 * makes a kernel, builds one command of each kind under it and aims two of them at a game and its
 * player. The tests then delete that kernel, replace it or build a second one beside it, and see
 * what the old commands answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SituationCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/HumanPlayer.h"

namespace {

// Commands aimed at a game and a player of a booted kernel, kept after the
// kernel is deleted, as the root keeps its command through shut-down.
class CommandLifetimeTest : public testing::Test {
 protected:
  CommandLifetimeTest() : kernel(new CGolfKernel) {
    kernel->BootStrap(&sink);
    gameId = CGameCommand().Create(1);
    Engine::StateOf(kernel)->AddPlayer(gameId, std::make_unique<HumanPlayer>("Ada"));
    // The commands were built before this game existed, so they are aimed at it only now.
    game.Select(gameId);
    player.Select(gameId, 0);
  }
  ~CommandLifetimeTest() override { delete kernel; }

  void DeleteKernel() {
    delete kernel;
    // Set to null so that the destructor's delete does nothing instead of freeing the kernel a
    // second time.
    kernel = nullptr;
  }

  Support::RecordingMessageSink sink;
  // Members are built in this order: the kernel has to stand before the commands below, and after
  // the sink it reports to.
  CGolfKernel* kernel;
  int gameId = -1;
  CSystemCommand system;
  CGameCommand game;
  PlayerCommand player;
  CErrorCommand error;
  CAnimationCommand animation;
  CSoundCommand sound;
  CCameraCommand camera;
  SituationCommand situations;
};

TEST_F(CommandLifetimeTest, CommandsAnswerTheirFailureValuesOnceTheirKernelIsDeleted) {
  // Shows that the commands worked before, so the failure values below come from the deletion.
  ASSERT_NE(system.GetGameSettings(), nullptr);
  ASSERT_EQ(game.GetNumPlayers(), 1);
  ASSERT_NE(player.GetPlayer(), nullptr);

  DeleteKernel();
  EXPECT_EQ(system.GetGameSettings(), nullptr);
  EXPECT_EQ(system.GetMachineSettings(), nullptr);
  EXPECT_EQ(system.GetRenderSettings(), nullptr);
  EXPECT_FALSE(system.CreateLPCourseRegEntry("Software\\x", "x", "x.tcc"));
  EXPECT_EQ(game.GetNumPlayers(), 0);
  EXPECT_EQ(game.GetPlayer(0), nullptr);
  EXPECT_EQ(game.GetSettings(), nullptr);
  EXPECT_EQ(game.Create(1), -1);
  EXPECT_EQ(player.GetPlayer(), nullptr);
  // Show gives no result to check, so the sink, which outlives the kernel, is asked instead.
  error.Show("text", "caption", 0);
  EXPECT_TRUE(sink.Boxes().empty());
  EXPECT_EQ(animation.GetAnimator(), nullptr);
  EXPECT_FALSE(animation.Play());
  EXPECT_FALSE(sound.Play(INTERFACESOUND_CLICK));
  EXPECT_EQ(camera.LetterBox(0.5f, 1.0f, TRANSITION_START_NOW), 0);
  situations.DisableEvents(14);
}

TEST_F(CommandLifetimeTest, ACommandOfADeletedKernelNeverReachesTheNextOne) {
  DeleteKernel();
  // The next kernel may well be built where the old one was.
  kernel = new CGolfKernel;
  // The old command must fail even if the new kernel has the same address, so comparing addresses
  // would not be enough.
  EXPECT_EQ(system.GetGameSettings(), nullptr);
  EXPECT_EQ(game.GetNumPlayers(), 0);
  EXPECT_NE(CSystemCommand().GetGameSettings(), nullptr);
}

TEST_F(CommandLifetimeTest, ACommandKeepsItsOwnKernelWhileANewerOneLives) {
  CGolfKernel newer;
  // The newest kernel becomes the current one, yet the fixture's commands still answer from their
  // own.
  EXPECT_EQ(CGolfKernel::GetKernel(), &newer);
  EXPECT_EQ(system.GetGameSettings(), &Engine::StateOf(kernel)->gameSettings);
  EXPECT_EQ(game.GetNumPlayers(), 1);
}

}  // namespace
