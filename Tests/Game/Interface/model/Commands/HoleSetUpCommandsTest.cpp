#include <gtest/gtest.h>

#include <string_view>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/RunTimeFolders.h"
#include "RoundFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Team.h"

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

// One stroke of the golfer, as the controllers play it.
void PlayStroke(Engine::RoundGame& round, int gameId, int index) {
  PlayerCommand player;
  ASSERT_TRUE(player.Select(gameId, index));
  ASSERT_TRUE(player.StartTurn());
  ASSERT_TRUE(round.PlayShot(index));
  player.EndTurn();
  player.FinishTurn();
}

TEST_F(RoundTest, ATeamShotSideChoosesAfterEachStrokeOfItsMembersAndPlaysOnFromTheChosenBall) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(11));
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<AIGolfer>("Bea", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 0);
  CPlayer* dot = Select<AIGolfer>("Dot", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);
  ASSERT_TRUE(game.StartHole());
  CTeam* ours = ann->GetTeam();
  CTeam* theirs = cal->GetTeam();
  ASSERT_TRUE(ours && theirs && ours != theirs);
  // Every ball of a choosing side is shown, so that it can be chosen.
  for (CPlayer* golfer : {ann, bea, cal, dot}) EXPECT_NE(golfer->GetGolfBall(), nullptr);

  PlayStroke(round, id, 0);
  EXPECT_FALSE(round.AwaitsShotChoice(ours));  // Bea still to play
  bea->SetFinishedTurn(true);
  EXPECT_FALSE(round.AwaitsShotChoice(ours)) << "a turn finished late, without a stroke of this round";
  EXPECT_FALSE(game.IsShotSelection(0));
  EXPECT_FALSE(game.IsWaitShotSelection(0));
  PlayStroke(round, id, 1);
  ASSERT_TRUE(round.AwaitsShotChoice(ours));
  EXPECT_EQ(game.GetTeamWithHonors(), ours);
  // Ann chooses here; nobody of her side plays until she has.
  EXPECT_TRUE(game.IsShotSelection(0));
  EXPECT_FALSE(game.IsWaitShotSelection(0));
  EXPECT_FALSE(game.IsShotSelection(9));
  EXPECT_FALSE(game.PlayerHasHonors(0));
  EXPECT_FALSE(game.PlayerHasHonors(1));
  EXPECT_EQ(round.NextToPlay(), 2);
  PlayerCommand annTurn;
  ASSERT_TRUE(annTurn.Select(id, 0));
  EXPECT_FALSE(annTurn.StartTurn());

  // Only the selected golfer names the choice; Bea's ball becomes the side's.
  PlayerCommand beaChoice;
  ASSERT_TRUE(beaChoice.Select(id, 1));
  EXPECT_FALSE(beaChoice.SelectShot(0));
  const Position chosen = *bea->GetBallPosition();
  EXPECT_TRUE(beaChoice.SelectShot(1));
  EXPECT_FALSE(beaChoice.SelectShot(1));  // chosen once
  EXPECT_EQ(ours->GetChosenMember(), bea);
  EXPECT_TRUE(ours->IsShotSelected());
  EXPECT_FALSE(round.AwaitsShotChoice(ours));
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, chosen.x);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->z, chosen.z);
  EXPECT_EQ(ann->GetStrokesThisHole(), bea->GetStrokesThisHole());
  EXPECT_FALSE(ann->FinishedTurn());

  // The computers' side chooses by itself: this machine only waits.
  PlayStroke(round, id, 2);
  PlayStroke(round, id, 3);
  ASSERT_TRUE(round.AwaitsShotChoice(theirs));
  EXPECT_TRUE(theirs->ChoosesByItself());
  EXPECT_FALSE(game.IsShotSelection(0));
  EXPECT_TRUE(game.IsWaitShotSelection(0));

  // Played out with the proposals, each side's members finish level.
  for (int step = 0; game.PlayHole() != 0; ++step) {
    ASSERT_LT(step, 400) << "the hole does not end";
    if (CTeam* side = round.TeamAwaitingChoice()) {
      const int member = game.GetPlayerId(side->GetMemberOnLine(side->ProposeShotSelection()));
      PlayerCommand choice;
      ASSERT_TRUE(choice.Select(id, member));
      ASSERT_TRUE(choice.SelectShot(member));
      continue;
    }
    const int next = game.GetPlayerId();
    ASSERT_TRUE(game.PlayerHasHonors(next));
    PlayStroke(round, id, next);
  }
  EXPECT_EQ(ann->GetStrokesThisHole(), bea->GetStrokesThisHole());
  EXPECT_EQ(cal->GetStrokesThisHole(), dot->GetStrokesThisHole());
  // A new stroke opens the choice again.
  game.FinishHole();
  ASSERT_TRUE(game.StartHole());
  EXPECT_FALSE(ours->IsShotSelected());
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
