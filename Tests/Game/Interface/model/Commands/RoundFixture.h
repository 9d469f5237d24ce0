#pragma once
// A booted kernel with a shipped course loaded and golfers selected for the
// round; games are made and played through the commands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/RunTimeFolders.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

using Support::kGorsebeck;
using Support::kWrenfold;

class RoundTest : public testing::Test {
 protected:
  void Load(const char* stem, const char* guidText) {
    ASSERT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), stem, guidText), nullptr);
  }

  // Gorsebeck Heath, its first four holes the round.
  void LoadHeath() {
    Load("Gorsebeck", kGorsebeck);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(4);
  }

  CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // How far apart two points lie on the ground plan.
  static float Across(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }

  template <class Kind>
  CPlayer* Select(const char* name, int pairing) {
    auto player = std::make_unique<Kind>(name);
    CPlayer* raw = player.get();
    raw->Pairing(pairing);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(player));
    return raw;
  }

  // A started game of the pairing's golfers.
  int Start(int pairing) {
    const int id = CGameCommand().Create(static_cast<unsigned long>(pairing));
    EXPECT_TRUE(CGameCommand(id).StartGame(nullptr));
    return id;
  }

  // Plays the hole in play to its end, the golfer whose turn it is taking the
  // kernel's shot each time; answers the golfers in the order they played.
  std::vector<int> PlayOut(int gameId) {
    CGameCommand game(gameId);
    std::vector<int> turns;
    while (game.PlayHole() != 0) {
      const int id = game.GetPlayerId();
      PlayerCommand player;
      if (!player.Select(gameId, id) || turns.size() > 400) {
        ADD_FAILURE() << "the hole does not end";
        break;
      }
      EXPECT_TRUE(game.PlayerHasHonors(id));
      EXPECT_TRUE(player.StartTurn());
      EXPECT_TRUE(State().FindRound(gameId)->PlayShot(id));
      EXPECT_TRUE(player.EndTurn());
      EXPECT_TRUE(player.FinishTurn());
      turns.push_back(id);
    }
    return turns;
  }

  // Every golfer of the game picks up, as the level does for a group not shown.
  void PickUpAll(int gameId) {
    for (int i = CGameCommand(gameId).GetNumPlayers() - 1; i >= 0; --i) {
      PlayerCommand player;
      ASSERT_TRUE(player.Select(gameId, i));
      player.PickupBall();
    }
  }

  // Each test's rounds write into a user data folder of its own (the course statistics files, the
  // saved players): a round played by an earlier test of the process is not counted in the next.
  Support::ScopedEnv ownUserFolder{Platform::kUserDirVariable, Support::MakeTempFolder("round")};
  Support::BootedKernel booted;
};
