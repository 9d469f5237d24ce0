/*
 * Plays a four-hole round between a local golfer and a remote one whose machine is suspended
 * before the first hole. The local golfer then plays each hole alone, and FinishHole has to enter
 * the stroke limit for the hole's par as the absent golfer's score. The suspension goes through
 * CSystemCommand and is read back through a PlayerCommand selected beforehand, so that command
 * must see the golfer's present state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/KernelState.h"
#include "Engine/NetRecords.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/players/HumanPlayer.h"
#include "model/players/RemotePlayer.h"
#include "model/settings/GameSettings.h"

namespace {

TEST(GoneGolfer, AnotherMachinesGolferWhoLeftIsScoredAsPickedUpOnEveryHoleLeft) {
  Support::BootedKernel booted;
  ASSERT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck), nullptr);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(4);

  auto ann = std::make_unique<HumanPlayer>("Ann");
  ann->Pairing(0);
  std::unique_ptr<CPlayer> bo = MakeRemotePlayer(std::make_unique<HumanPlayer>("Bo"));
  bo->Pairing(0);
  const int boId = Engine::NetPlayerId(2, 0);
  bo->SetRemoteID(boId);
  // Taken before the move into the player list, which leaves bo empty; the scores are read through
  // it.
  CPlayer* boPlayer = bo.get();
  static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(ann));
  static_cast<PlayerList*>(settings.GetSelectedPlayers())->Adopt(std::move(bo));
  const int gameId = CGameCommand().Create(0);
  CGameCommand game(gameId);
  ASSERT_TRUE(game.StartGame(nullptr));
  EXPECT_EQ(booted.kernel.NetworkManager()->GetLocalGameId(), gameId);

  // Bo's machine went: the session suspends him.
  PlayerCommand player;
  ASSERT_TRUE(player.SelectRemotePlayer(boId));
  EXPECT_FALSE(player.IsGone());
  ASSERT_TRUE(CSystemCommand().SuspendRemotePlayer(boId));
  EXPECT_TRUE(player.IsGone());
  // No golfer in this round was given this id, so there is nobody to suspend.
  EXPECT_FALSE(CSystemCommand().SuspendRemotePlayer(Engine::NetPlayerId(3, 0)));

  Engine::RoundGame* round = Engine::StateOf(&booted.kernel)->FindRound(gameId);
  for (int hole = 1; hole <= 4; ++hole) {
    SCOPED_TRACE(hole);
    ASSERT_TRUE(game.StartHole());
    // A suspended golfer cannot begin a turn, so the loop below expects player 0 to be up every
    // time.
    EXPECT_FALSE(player.StartTurn());
    PlayerCommand ann0;
    ASSERT_TRUE(ann0.Select(gameId, 0));
    // The cap of 50 shots keeps a hole that never ends from hanging the test.
    for (int shots = 0; game.PlayHole() != 0 && shots < 50; ++shots) {
      ASSERT_EQ(game.GetPlayerId(), 0);
      ASSERT_TRUE(ann0.StartTurn());
      ASSERT_TRUE(round->PlayShot(0));
      ann0.EndTurn();
      ann0.FinishTurn();
    }
    const int par = game.GetHole(0)->Par();
    game.FinishHole();
    EXPECT_EQ(boPlayer->GetStrokesEntry(hole), Engine::RoundGame::StrokeLimit(par));
  }
  EXPECT_TRUE(game.IsEndOfRound());
}

}  // namespace
