#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "Engine/Ground.h"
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
#include "model/course/Course.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/Team.h"

namespace {

TEST_F(RoundTest, AHoleSetUpPutsTheGolferToPlayAtHisBallAndClearsTheGallery) {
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

// Where the partners of the golfer whose turn it is stand: each out of his shot's line (never within
// 30 degrees of it in front of his ball), clear of him and of each other, on the course's ground
// away from water, and as every machine works it out from the balls and the aim.
void ExpectPartnersAside(Engine::RoundGame& round, int playing) {
  const CPlayer& player = *round.GetPlayer(playing);
  const Position& ball = *player.GetBallPosition();
  const float aim = player.AimAngle();
  std::vector<APosition> stands{*const_cast<CPlayer&>(player).GetBodyPosition()};
  int rank = 0;
  for (int i = 0; i < round.GetNumPlayers(); ++i) {
    if (i == playing || round.IsDone(i)) continue;
    SCOPED_TRACE(testing::Message() << "partner " << i << " of " << playing);
    CPlayer& partner = *round.GetPlayer(i);
    const Position& at = *partner.GetBodyPosition();
    const float ahead = (at.x - ball.x) * std::sin(aim) + (at.z - ball.z) * std::cos(aim);
    const float right = (at.x - ball.x) * std::cos(aim) - (at.z - ball.z) * std::sin(aim);
    EXPECT_GE(std::fabs(std::atan2(right, ahead)), 30.0f * 3.14159265f / 180.0f);
    for (const APosition& other : stands) EXPECT_GE(std::hypot(at.x - other.x, at.z - other.z), 36.0f);
    stands.push_back(at);
    EXPECT_EQ(Engine::LoadedCourse()->GetTerrainLie(at.x, at.z) & (LIE_WATER | LIE_OUT_OF_BOUNDS), 0u);
    const Position expected = Engine::RoundGame::WaitPlace(ball, aim, rank++);
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.z, expected.z);
    EXPECT_FLOAT_EQ(partner.GetWaitPosition()->x, expected.x);
  }
}

TEST_F(RoundTest, WhileAGolferPlaysHisPartnersWaitAsideOfHisShot) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(3);
  Settings().LastHoleNumber(3);
  Select<HumanPlayer>("Ann", 0);
  Select<AIGolfer>("Bea", 0);
  Select<AIGolfer>("Cal", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);
  ASSERT_TRUE(game.StartHole());
  // On the tee all three balls lie on one spot: the honour's partners stand behind the markers.
  game.PlayerMovement();
  ExpectPartnersAside(round, game.GetPlayerId());
  int turns = 0;
  while (game.PlayHole() != 0 && turns++ < 40) {
    const int playing = game.GetPlayerId();
    PlayerCommand player;
    ASSERT_TRUE(player.Select(id, playing));
    ASSERT_TRUE(player.StartTurn());
    ExpectPartnersAside(round, playing);
    ASSERT_TRUE(round.PlayShot(playing));
    player.EndTurn();
    player.FinishTurn();
    // The next to play is at his ball before his turn's first view, not waiting where he stood.
    const int next = round.CurrentPlayer();
    if (game.PlayHole() == 0 || next < 0) continue;
    CPlayer& coming = *round.GetPlayer(next);
    const Position& ball = *coming.GetBallPosition();
    EXPECT_LT(std::hypot(coming.GetBodyPosition()->x - ball.x, coming.GetBodyPosition()->z - ball.z), 36.0f)
        << "golfer " << next << " after golfer " << playing << "'s turn";
  }
  EXPECT_EQ(game.PlayHole(), 0);
}

// Another machine's record of its golfer says where that machine stood him, which need not be
// where this one puts a waiting golfer: here he stands aside of the golfer playing, never on his
// stance (a network round's partner stood against the putting golfer).
TEST_F(RoundTest, AWaitingGolfersRecordFromAnotherMachineLeavesHimAsideOfThePlayer) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(3);
  Settings().LastHoleNumber(3);
  Select<HumanPlayer>("Ann", 0);
  Select<AIGolfer>("Bea", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);
  ASSERT_TRUE(game.StartHole());
  ASSERT_NE(game.PlayHole(), 0);
  const int playing = game.GetPlayerId();
  PlayerCommand player;
  ASSERT_TRUE(player.Select(id, playing));
  ASSERT_TRUE(player.StartTurn());
  CPlayer& waiting = *round.GetPlayer(1 - playing);
  PlayerInformation record;
  waiting.GetCurrentInformation(record);
  record.positions[1] = *round.GetPlayer(playing)->GetBodyPosition();
  ASSERT_TRUE(waiting.SetCurrentInformation(record, CPlayer::kInfoBody));
  ExpectPartnersAside(round, playing);
}

// Beside water his partners wait on his back's side, or straight behind the ball when both sides are
// wet: never in it.
TEST_F(RoundTest, APartnerWaitsOnDryGroundWhereTheShotsSideIsWater) {
  Load("Wrenfold", kWrenfold);
  const CCourse& course = *Engine::LoadedCourse();
  const auto wet = [&](float x, float z) {
    return !course.IsOverTerrain(x, z) || (course.GetTerrainLie(x, z) & (LIE_WATER | LIE_OUT_OF_BOUNDS)) != 0;
  };
  const float across = Engine::RoundGame::kWaitAside, back = Engine::RoundGame::kWaitBehind;
  const CVector3 low = course.GetTerrainMesh().GetMinCoords(), high = course.GetTerrainMesh().GetMaxCoords();
  struct Found {
    const char* what;
    bool faceWet, backWet;
    bool found;
    Position ball;
    float aim;
  } cases[] = {{"water on his face's side", true, false, false, {}, 0.0f},
               {"water on both sides", true, true, false, {}, 0.0f}};
  // A ball on dry ground with water (or the course's edge) where the case asks, at one of eight aims.
  const auto allFound = [&] { return cases[0].found && cases[1].found; };
  for (float x = low.x; x < high.x && !allFound(); x += 72.0f)
    for (float z = low.z; z < high.z && !allFound(); z += 72.0f) {
      if (wet(x, z)) continue;
      for (int way = 0; way < 8; ++way) {
        const float aim = static_cast<float>(way) * 3.14159265f / 4.0f;
        // Ahead along the aim; his face's side to its right.
        const float ax = std::sin(aim), az = std::cos(aim), rx = std::cos(aim), rz = -std::sin(aim);
        const bool face = wet(x + rx * across - ax * back, z + rz * across - az * back);
        const bool backSide = wet(x - rx * across - ax * back, z - rz * across - az * back);
        const bool behind = wet(x - ax * (back + across), z - az * (back + across));
        for (Found& c : cases)
          if (!c.found && face == c.faceWet && backSide == c.backWet && !behind) {
            APosition at(x, 0.0f, z);
            c.ball = Position(&at);
            c.aim = aim;
            c.found = true;
          }
      }
    }
  for (const Found& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.found) << "the course has such a place";
    const Position place = Engine::RoundGame::WaitPlace(c.ball, c.aim, 0);
    EXPECT_FALSE(wet(place.x, place.z));
    const float behind = -((place.x - c.ball.x) * std::sin(c.aim) + (place.z - c.ball.z) * std::cos(c.aim));
    EXPECT_NEAR(behind, c.backWet ? back + across : back, 0.5f);
  }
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
