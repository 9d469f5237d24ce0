#include <gtest/gtest.h>

#include <string_view>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "RoundFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Host/RunTimeFolders.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/HumanPlayer.h"
#include "model/Team.h"

namespace {

TEST_F(RoundTest, AHoleSetUpPutsTheGolfersAtTheirBallsAndClearsTheGallery) {
  Load("Gorsebeck", kGorsebeck);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 0);
  const int id = CGameCommand().Create(0);
  CGameCommand game(id);
  EXPECT_GT(CourseCommand().GetNumHoles(), 0);
  ASSERT_TRUE(game.StartGame(nullptr));
  ASSERT_TRUE(game.StartHole());

  // Away from the ball, each golfer is brought to it.
  Position away(*ann->GetBodyPosition());
  away.x += 500.0f;
  ann->UpdateBodyPosition(away, false, false, true);
  game.PlayerMovement();
  PlayerCommand annCommand;
  ASSERT_TRUE(annCommand.Select(id, 0));
  EXPECT_TRUE(annCommand.AtBallPosition());

  const Engine::RoundGame* round = Engine::StateOf(&booted.kernel)->FindRound(id);
  ASSERT_NE(round, nullptr);
  EXPECT_TRUE(game.ClearOutGallery(1));
  EXPECT_FALSE(game.ClearOutGallery(2));
  EXPECT_FALSE(game.ClearOutGallery(-1));
  EXPECT_TRUE(round->IsGalleryCleared(1));
  EXPECT_FALSE(round->IsGalleryCleared(0));
  // A new hole brings the gallery back.
  game.FinishHole();
  ASSERT_TRUE(game.StartHole());
  EXPECT_FALSE(round->IsGalleryCleared(1));
  (void)bea;
}

TEST_F(RoundTest, AChosenTeamShotIsRecordedOnTheChosenMembersSide) {
  Load("Gorsebeck", kGorsebeck);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  Select<HumanPlayer>("Bea", 0);
  const int id = CGameCommand().Create(0);
  ASSERT_TRUE(CGameCommand(id).StartGame(nullptr));
  PlayerCommand player;
  ASSERT_TRUE(player.Select(id, 0));
  // Only the selected player's index names the choice.
  EXPECT_FALSE(player.SelectShot(1));
  EXPECT_EQ(ann->GetTeam()->GetChosenMember(), -1);
  EXPECT_TRUE(player.SelectShot(0));
  EXPECT_EQ(ann->GetTeam()->GetChosenMember(), 0);
  EXPECT_TRUE(ann->GetTeam()->IsShotSelected());
  EXPECT_FALSE(CGameCommand(id).IsShotSelection(0));
  EXPECT_FALSE(CGameCommand(id).IsWaitShotSelection(0));
}

TEST_F(RoundTest, AScriptIsSelectedByNameAndLoadedOnce) {
  // The scripts that ship with the build.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  ScriptCommand scripts;
  ASSERT_TRUE(scripts.SelectScript("fuser"));
  const int index = scripts.GetScriptSet();
  EXPECT_EQ(scripts.GetNumSituations(), 24);
  EXPECT_EQ(std::string_view(Engine::StateOf(&booted.kernel)->scripts.Find(index)->GetScriptName()), "fuser");
  const auto loads = Engine::StateOf(&booted.kernel)->scriptsLoaded.size();
  ScriptCommand again;
  ASSERT_TRUE(again.SelectScript("fuser"));
  EXPECT_EQ(again.GetScriptSet(), index);
  EXPECT_EQ(Engine::StateOf(&booted.kernel)->scriptsLoaded.size(), loads);
  ASSERT_TRUE(again.SelectScript("muser"));
  EXPECT_NE(again.GetScriptSet(), index);
  EXPECT_FALSE(again.SelectScript("..\\evil"));
}

}  // namespace
