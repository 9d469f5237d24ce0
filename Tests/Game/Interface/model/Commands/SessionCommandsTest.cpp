#include <memory>

#include <gtest/gtest.h>

#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TourFixtures.h"
#include "model/AnimationManager.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/GameSettings.h"
#include "model/HumanPlayer.h"
#include "model/SoundManager.h"

namespace {

class SessionCommandsTest : public testing::Test {
 protected:
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  Support::BootedKernel booted;
};

}  // namespace

TEST_F(SessionCommandsTest, MusicLatencyAndCleanUpFollowTheirLastCall) {
  CSoundCommand sound;
  sound.StartMusic(MUSIC_MENU);
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  sound.PlayEndGameMusic();
  EXPECT_EQ(State().sound.music, 0);
  EXPECT_TRUE(State().sound.endGameMusic);
  sound.StartMusic(MUSIC_MENU);
  EXPECT_FALSE(State().sound.endGameMusic);
  sound.StopMusic();
  EXPECT_EQ(State().sound.music, 0);
  // Music id 0 is no music: nothing starts.
  sound.StartMusic(0);
  EXPECT_EQ(State().sound.music, 0);

  sound.IncreaseLatency();
  EXPECT_TRUE(State().sound.increasedLatency);
  sound.SetDefaultLatency();
  EXPECT_FALSE(State().sound.increasedLatency);
  sound.FlushAllSounds();
  sound.FlushAllSounds();
  EXPECT_EQ(State().sound.flushes, 2);

  ASSERT_NE(booted.kernel.SoundManager(), nullptr);
  booted.kernel.SoundManager()->AllowCleanup(false);
  EXPECT_FALSE(State().sound.cleanupAllowed);
  booted.kernel.SoundManager()->AllowCleanup(true);
  EXPECT_TRUE(booted.kernel.SoundManager()->IsCleanupAllowed());
}

TEST_F(SessionCommandsTest, WithoutAKernelTheSessionCallsChangeNothing) {
  CSoundCommand(nullptr).StartMusic(MUSIC_MENU);
  CSystemCommand(nullptr).InitUnivGolfer();
  EXPECT_FALSE(ScriptCommand(nullptr).LoadFromFile("music"));
  EXPECT_FALSE(CareerCommand(nullptr).LoadFromFile("Open"));
  EXPECT_FALSE(WTCommand(nullptr).IsSavedMidRound());
  EXPECT_FALSE(PlayerCommand().RemovePlayerFromKernel(0));
  EXPECT_EQ(State().sound.music, 0);
  EXPECT_FALSE(State().univGolfer);
}

TEST_F(SessionCommandsTest, ScriptsAndTheUniversalGolferAreRecorded) {
  ScriptCommand script;
  EXPECT_TRUE(script.LoadFromFile("music"));
  EXPECT_FALSE(script.LoadFromFile(""));
  EXPECT_FALSE(script.LoadFromFile(nullptr));
  EXPECT_EQ(State().scriptsLoaded, (std::vector<std::string>{"music"}));

  CSystemCommand system;
  system.InitUnivGolfer();
  EXPECT_TRUE(State().univGolfer);
  system.DeleteUnivGolfer();
  EXPECT_FALSE(State().univGolfer);
}

TEST_F(SessionCommandsTest, EventsLoadByTourNameAndAnswerWhetherTheyWereSavedMidRound) {
  Engine::TourRecord open = Support::OneEventTour("Open");
  open.savedMidRound = true;
  ASSERT_TRUE(Support::WriteTour(open));
  ASSERT_TRUE(Support::WriteTour(Support::OneEventTour("Classic")));
  Engine::ScenarioSet legends = Support::ScenarioSetOf("Legends");
  legends.savedMidRound = true;
  ASSERT_TRUE(Support::WriteScenarioSet(legends));

  CareerCommand career;
  EXPECT_FALSE(career.IsSavedMidRound());
  ASSERT_TRUE(career.LoadFromFile("Open"));
  EXPECT_TRUE(career.IsSavedMidRound());
  ASSERT_TRUE(career.LoadFromFile("Classic"));
  EXPECT_FALSE(career.IsSavedMidRound());
  // An unknown event leaves none loaded, not the one before.
  ASSERT_TRUE(career.LoadFromFile("Open"));
  EXPECT_FALSE(career.LoadFromFile("Nowhere"));
  EXPECT_FALSE(career.IsSavedMidRound());
  ASSERT_TRUE(career.LoadFromFile("Open"));
  career.RemoveAll();
  EXPECT_FALSE(career.IsSavedMidRound());

  // The two kinds of record are kept apart.
  WTCommand worldTour;
  ASSERT_TRUE(worldTour.LoadFromFile("Legends"));
  EXPECT_TRUE(worldTour.IsSavedMidRound());
  EXPECT_FALSE(career.IsSavedMidRound());
}

TEST_F(SessionCommandsTest, APlayerLeavesTheKernelOnlyWhenNoGameHoldsIt) {
  CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_LOCAL);
  const int game = CGameCommand().Create(1);
  ASSERT_EQ(State().AddPlayer(game, std::make_unique<HumanPlayer>("Ada")), 0);
  const int key = State().games.at(game).players.at(0);
  PlayerCommand player;
  EXPECT_FALSE(player.RemovePlayerFromKernel(key));
  EXPECT_EQ(State().players.count(key), 1u);
  EXPECT_FALSE(player.RemovePlayerFromKernel(key + 100));

  State().games.clear();
  EXPECT_TRUE(player.RemovePlayerFromKernel(key));
  EXPECT_EQ(State().players.count(key), 0u);
  EXPECT_FALSE(player.RemovePlayerFromKernel(key));
}

TEST_F(SessionCommandsTest, APlayerWithoutAControlMethodSwingsWithTheGames) {
  CSystemCommand().GetGameSettings()->ControlMethod(0x400);
  HumanPlayer player("Ada");
  EXPECT_EQ(player.GetControlMethod(false), 0u);
  EXPECT_EQ(player.GetControlMethod(true), 0x400u);
  player.SetControlMethod(0x800);
  EXPECT_EQ(player.GetControlMethod(true), 0x800u);
  HumanPlayer copy("Bo");
  copy = player;
  EXPECT_EQ(copy.GetControlMethod(false), 0x800u);
}

TEST_F(SessionCommandsTest, PinsAreDrawnForEveryHole) {
  CGameSettings settings;
  EXPECT_EQ(settings.PinPlacement(1), 0);
  settings.RandomizePinPlacements();
  for (int hole = 1; hole <= 18; ++hole) {
    EXPECT_GE(settings.PinPlacement(hole), 1) << hole;
    EXPECT_LE(settings.PinPlacement(hole), CGameSettings::kPinPositions) << hole;
  }
  EXPECT_EQ(settings.PinPlacement(0), 0);
  EXPECT_EQ(settings.PinPlacement(19), 0);
}

TEST_F(SessionCommandsTest, TheAnimationManagerCountsItsCleanUps) {
  CAnimationManager* manager = booted.kernel.AnimationManager();
  EXPECT_EQ(manager->CleanUpCount(), 0);
  manager->CleanUp();
  EXPECT_EQ(manager->CleanUpCount(), 1);
}
