// The kinds of play on the real kernel: match play, skins, skills, the shootout, practice and
// lessons, the wind, and every installed computer golfer on both shipped courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "RoundFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/figures/tagGolferBody.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Stats.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"

namespace {

TEST_F(RoundTest, AMatchEndsWhenDecidedAndAnAllSquareMatchGoesOnToSuddenDeath) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(18);
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  Select<HumanPlayer>("Ann", 0);
  Select<AIGolfer>("Cal", 0);
  Select<HumanPlayer>("Bea", 1);
  Select<HumanPlayer>("Dot", 1);

  // The computer plays its holes out while the human picks up: it wins every hole.
  CGameCommand match(Start(0));
  int holes = 0;
  while (!match.IsLastHole() && holes < 18) {
    ASSERT_TRUE(match.StartHole());
    PickUpAll(match.GetGameID());
    match.FinishHole();
    ++holes;
    EXPECT_EQ(match.GetMatchWinnerScore(), holes);
  }
  // Ten up with eight to play: decided.
  EXPECT_EQ(holes, 10);
  EXPECT_TRUE(match.IsEndOfRound());
  EXPECT_STREQ(match.GetMatchWinnerName(), "Cal");
  // Played out when the players choose to.
  match.SetGameExtended(true);
  EXPECT_FALSE(match.IsEndOfRound());
  EXPECT_FALSE(match.IsLastHole());
  match.SetGameExtended(false);
  ASSERT_TRUE(match.SetHoleNumber(18, false));
  EXPECT_TRUE(match.IsEndOfRound());

  // Two golfers who halve every hole are all square after the last.
  CGameCommand square(Start(1));
  ASSERT_TRUE(square.SetHoleNumber(17, true));
  ASSERT_TRUE(square.StartHole());
  PickUpAll(square.GetGameID());
  square.FinishHole();
  EXPECT_TRUE(square.IsLastHole());
  EXPECT_EQ(square.GetMatchWinnerScore(), 0);
  EXPECT_STREQ(square.GetMatchWinnerName(), "");
  EXPECT_TRUE(square.IsEndOfRound());
  square.SetGameExtended(true);
  EXPECT_FALSE(square.IsEndOfRound());
  // Sudden death goes on from the round's first hole while it stays level.
  ASSERT_TRUE(square.StartHole());
  EXPECT_EQ(square.GetHoleNumber(), 19);
  EXPECT_EQ(square.GetHole(0)->GetHoleNumber(), 1u);
  EXPECT_TRUE(square.IsLastHole());
  PickUpAll(square.GetGameID());
  square.FinishHole();
  EXPECT_FALSE(square.IsEndOfRound());
  ASSERT_TRUE(square.StartHole());
  // Bea plays the next hole out while Dot picks up: Bea wins the play-off.
  Engine::RoundGame& round = *State().FindRound(square.GetGameID());
  while (round.PlayShot(0)) {
  }
  EXPECT_TRUE(round.IsHoledOut(0));
  PickUpAll(square.GetGameID());
  square.FinishHole();
  EXPECT_LT(square.GetPlayer(0)->GetStrokesEntry(20), square.GetPlayer(1)->GetStrokesEntry(20));
  EXPECT_TRUE(square.IsEndOfRound());
  EXPECT_EQ(square.GetMatchWinnerScore(), 1);
  EXPECT_STREQ(square.GetMatchWinnerName(), "Bea");
}

TEST_F(RoundTest, SkinsCarryOnTiesAndTheWinnerTakesTheirWorth) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(3);
  Settings().TypeOfPlay(TYPEOFPLAY_SKINS);
  Settings().SetTotalSkinPurse(3000);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);

  // Hole 1 halved at the limit: its skin is carried.
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetSkinsThisHole(), 1);
  EXPECT_EQ(game.GetSkinsValueThisHole(), 1000);
  PickUpAll(id);
  game.FinishHole();
  EXPECT_FALSE(game.IsLastHoleSkinsCarry());
  // Hole 2: Ann plays it out, Bea picks up: two skins.
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetSkinsThisHole(), 2);
  EXPECT_EQ(game.GetSkinsValueThisHole(), 2000);
  while (round.PlayShot(0)) {
  }
  EXPECT_TRUE(round.IsHoledOut(0));
  PickUpAll(id);
  game.FinishHole();
  EXPECT_EQ(ann->GetWinnings(), 2000);
  EXPECT_EQ(bea->GetWinnings(), 0);
  // The last hole halved: the carry extends the game once, onto the first hole again.
  ASSERT_TRUE(game.StartHole());
  PickUpAll(id);
  game.FinishHole();
  EXPECT_TRUE(game.IsLastHoleSkinsCarry());
  EXPECT_TRUE(game.IsEndOfRound());
  game.SetGameExtended(true);
  EXPECT_TRUE(game.IsGameExtended());
  EXPECT_FALSE(game.IsEndOfRound());
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetHoleNumber(), 4);
  EXPECT_EQ(game.GetSkinsThisHole(), 2);
  // Won outright, the carry is settled and the game is over.
  while (round.PlayShot(1)) {
  }
  PickUpAll(id);
  game.FinishHole();
  EXPECT_EQ(bea->GetWinnings(), 2000);
  EXPECT_FALSE(game.IsLastHoleSkinsCarry());
  EXPECT_TRUE(game.IsEndOfRound());
}

TEST_F(RoundTest, SkillsEventsKeepTheirDistancesAndPayTheirWinner) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(3);
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  Settings().SingleSkillType(static_cast<SKILLTYPE>(-2));
  Settings().SetTotalSkillsPurse(3000);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);
  EXPECT_FALSE(game.PlayOneSkillOnly());
  EXPECT_EQ(game.GetSkillType(), 0);

  // Event 0: no one strikes a ball: no distances, no winner, nothing paid.
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetBestSkillsShotDistance(ann->GetTeam()), -1.0f);
  EXPECT_FALSE(game.IsSkillFinished(SKILLTYPE{0}));
  PickUpAll(id);
  game.FinishHole();
  EXPECT_TRUE(game.IsSkillFinished(SKILLTYPE{0}));
  EXPECT_EQ(game.GetSkillType(), 0);  // between events: the one just played
  EXPECT_EQ(game.GetSkillStatPlayerDist(SKILLTYPE{0}, 1), -1.0f);
  EXPECT_EQ(game.GetskillStatPlayerMoney(SKILLTYPE{0}, 0), 0);

  // Event 1: Ann's first shot stops short, then she holes out and takes the share.
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetSkillType(), 1);
  ASSERT_TRUE(round.PlayShot(0));
  const float firstShot = game.GetBestSkillsShotDistance(ann->GetTeam());
  EXPECT_GT(firstShot, 0.0f);
  EXPECT_EQ(game.GetBestSkillsShotDistance(bea->GetTeam()), -1.0f);
  while (round.PlayShot(0)) {
  }
  EXPECT_EQ(game.GetBestSkillsShotDistance(ann->GetTeam()), 0.0f);
  PickUpAll(id);
  game.FinishHole();
  EXPECT_EQ(ann->GetWinnings(), 1000);
  EXPECT_EQ(bea->GetWinnings(), 0);
  EXPECT_STREQ(game.GetSkillStatPlayerName(SKILLTYPE{1}, 0), "Ann");
  EXPECT_EQ(game.GetSkillStatPlayerDist(SKILLTYPE{1}, 0), 0.0f);
  EXPECT_EQ(game.GetskillStatPlayerMoney(SKILLTYPE{1}, 0), 1000);
  EXPECT_EQ(game.GetskillStatPlayerMoney(SKILLTYPE{1}, 1), 0);
  // The order played; nothing beyond it, and no answers for a bad index or an unplayed event.
  EXPECT_EQ(game.GetSkillPlayedOrder(1), 0);
  EXPECT_EQ(game.GetSkillPlayedOrder(2), 1);
  for (int position : {0, 3, 10}) EXPECT_EQ(game.GetSkillPlayedOrder(position), -1) << position;
  EXPECT_STREQ(game.GetSkillStatPlayerName(SKILLTYPE{1}, 2), "");
  EXPECT_STREQ(game.GetSkillStatPlayerName(SKILLTYPE{5}, 0), "");
  EXPECT_FALSE(game.IsSkillFinished(SKILLTYPE{5}));
}

TEST_F(RoundTest, ASingleSkillGamePlaysItsOneEvent) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(1);
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  Settings().SingleSkillType(static_cast<SKILLTYPE>(4));
  Select<HumanPlayer>("Ann", 0);
  const int id = Start(0);
  CGameCommand game(id);
  EXPECT_TRUE(game.PlayOneSkillOnly());
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetSkillType(), 4);
  PickUpAll(id);
  game.FinishHole();
  EXPECT_EQ(game.GetSkillPlayedOrder(1), 4);
  EXPECT_TRUE(game.IsSkillFinished(SKILLTYPE{4}));
  EXPECT_TRUE(game.IsEndOfRound());
}

TEST_F(RoundTest, AShootoutChipsOffATiedWorstScoreAndEliminatesAGolferEachHole) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(13));
  Select<HumanPlayer>("Ann", 0);
  Select<HumanPlayer>("Bea", 0);
  Select<HumanPlayer>("Cal", 0);
  const int id = Start(0);
  CGameCommand game(id);
  Engine::RoundGame& round = *State().FindRound(id);
  const auto playOut = [&round](int index) {
    for (int shots = 0; shots < 40 && round.PlayShot(index); ++shots) {
    }
  };

  // Ann holes out; Bea and Cal both pick up at the limit: a chip-off.
  ASSERT_TRUE(game.StartHole());
  EXPECT_FALSE(game.IsChipOffRequired());
  playOut(0);
  ASSERT_TRUE(round.IsHoledOut(0));
  round.PickupBall(1);
  EXPECT_FALSE(game.IsChipOffRequired());  // Cal still plays
  round.PickupBall(2);
  const int limit = Engine::RoundGame::StrokeLimit(game.GetHole(0)->Par());
  EXPECT_TRUE(game.IsChipOffRequired());
  EXPECT_STREQ(game.GetEliminatedPlayerName(), "Cal");  // the last of the tied, unless the chip-off decides

  ASSERT_TRUE(game.SetupChipOff());
  EXPECT_FALSE(game.IsChipOffRequired());
  EXPECT_EQ(game.PlayHole(), 2);
  const APosition pin = game.GetHole(0)->PinPosition();
  for (int i : {1, 2}) {
    EXPECT_EQ(game.GetPlayer(i)->GetStrokesThisHole(), 0) << i;
    EXPECT_NEAR(Across(*game.GetPlayer(i)->GetBallPosition(), pin), Engine::RoundGame::kChipOffReach, 1.0f) << i;
  }
  // Bea chips and holes out; Cal picks up: Cal goes, and the hole's scores stand.
  playOut(1);
  round.PickupBall(2);
  EXPECT_FALSE(game.IsChipOffRequired());
  EXPECT_STREQ(game.GetEliminatedPlayerName(), "Cal");
  game.FinishHole();
  EXPECT_EQ(game.GetPlayer(1)->GetStrokesEntry(1), limit);
  EXPECT_TRUE(round.IsEliminated(2));
  EXPECT_FALSE(game.IsEndOfRound());

  // Cal plays no more; Bea's worse score on hole 2 leaves Ann alone: the round is over.
  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.PlayHole(), 2);
  playOut(0);
  round.PickupBall(1);
  EXPECT_FALSE(game.IsChipOffRequired());
  EXPECT_STREQ(game.GetEliminatedPlayerName(), "Bea");
  game.FinishHole();
  EXPECT_TRUE(game.IsEndOfRound());
  EXPECT_STREQ(game.GetEliminatedPlayerName(), "");
}

TEST_F(RoundTest, AChipOffTiedAgainAndAgainEndsWithTheLastOfTheTied) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(13));
  Select<HumanPlayer>("Ann", 0);
  Select<HumanPlayer>("Bea", 0);
  CGameCommand game(Start(0));
  ASSERT_TRUE(game.StartHole());
  for (int chipOff = 0; chipOff < Engine::RoundGame::kMaxChipOffs; ++chipOff) {
    PickUpAll(game.GetGameID());
    ASSERT_TRUE(game.IsChipOffRequired()) << chipOff;
    ASSERT_TRUE(game.SetupChipOff());
  }
  PickUpAll(game.GetGameID());
  EXPECT_FALSE(game.IsChipOffRequired());
  EXPECT_STREQ(game.GetEliminatedPlayerName(), "Bea");
  game.FinishHole();
  EXPECT_TRUE(game.IsEndOfRound());
}

TEST_F(RoundTest, PracticeKeepsTheHoleOpenRepeatsShotsFreelyAndLaysOutItsPlaces) {
  LoadHeath();
  Settings().GameType(PLAYGOLF_PRACTICE);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  ann->GetPlayerTraits()->body.attributes = tagGolferBody::kMale;
  Select<HumanPlayer>("Bea", 0);
  Select<HumanPlayer>("Cal", 1);
  const int id = Start(0);
  CGameCommand game(id);
  EXPECT_EQ(game.GetNumMalePlayers(), 1);
  Engine::RoundGame& round = *State().FindRound(id);
  PlayerCommand player;
  ASSERT_TRUE(player.Select(id, 0));
  ann->SetMulligansLeft(0);

  ASSERT_TRUE(game.StartHole());
  const Position tee = *ann->GetBallPosition();
  ASSERT_TRUE(round.PlayShot(0));
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
  // Another shot from the same spot, as often as wanted, no mulligan counted.
  for (int again = 0; again < 2; ++again) {
    ASSERT_TRUE(player.IsMulliganAvailable());
    ASSERT_TRUE(player.TakeMulligan());
    EXPECT_EQ(ann->GetStrokesThisHole(), 0);
    EXPECT_EQ(ann->GetBallPosition()->DistanceFrom(tee), 0.0f);
    ASSERT_TRUE(round.PlayShot(0));
  }
  EXPECT_EQ(ann->GetMulligansUsed(), 0);
  ASSERT_TRUE(player.TakeAnotherShot());
  EXPECT_EQ(ann->GetStrokesThisHole(), 0);
  EXPECT_FALSE(player.TakeAnotherShot());  // nothing more to take back
  // The hole stays in play after everyone is done.
  PickUpAll(id);
  EXPECT_EQ(game.PlayHole(), 1);

  // The places: the range from hole 1's tee, the chipping area and the putting green short of its pin.
  struct Place {
    int hole;
    float fromPin;
  };
  const APosition pin = [&] {
    EXPECT_TRUE(game.SetHoleNumber(0, true));
    EXPECT_TRUE(game.StartHole());
    return game.GetHole(0)->PinPosition();
  }();
  const float teeToPin = Across(tee, pin);
  for (const Place& place :
       {Place{19, teeToPin}, Place{20, Engine::RoundGame::kChipOffReach}, Place{21, Engine::RoundGame::kPuttReach}}) {
    SCOPED_TRACE(place.hole);
    ASSERT_TRUE(game.SetHoleNumber(place.hole - 1, true));
    ASSERT_TRUE(game.StartHole());
    EXPECT_EQ(game.GetHoleNumber(), place.hole);
    EXPECT_EQ(game.GetHole(0)->GetHoleNumber(), 1u);
    EXPECT_EQ(ann->RunningHoleNumber(-1), place.hole);
    EXPECT_NEAR(Across(*ann->GetBallPosition(), pin), place.fromPin, 1.0f);
  }
  // Outside practice the places do not exist.
  Settings().GameType(PLAYGOLF_LOCAL);
  CGameCommand local(Start(1));
  ASSERT_TRUE(local.SetHoleNumber(19, true));
  EXPECT_FALSE(local.StartHole());
}

TEST_F(RoundTest, TheWindIsSeededFromTheSettingsAndAPeersWindIsChecked) {
  Platform::ScopedFakeClock clock(5000);
  Load("Gorsebeck", kGorsebeck);
  Settings().WindSpeed(static_cast<WINDSPEED>(3));
  Select<HumanPlayer>("Ann", 0);
  Select<HumanPlayer>("Bea", 1);
  CGameCommand first(Start(0));
  float x = 0, z = 0;
  first.GetWind(x, z);
  EXPECT_NEAR(std::hypot(x, z), 1.0f, 1e-5f);
  EXPECT_GE(first.GetWindSpeed(), 11.0f);
  EXPECT_LE(first.GetWindSpeed(), 20.0f);
  clock->Advance(3000);
  first.UpdateWind();
  float x2 = 0, z2 = 0;
  first.GetWind(x2, z2);
  EXPECT_LT(std::hypot(x2 - x, z2 - z), 0.2f);

  CGameCommand second(Start(1));
  EXPECT_FALSE(second.SetWind(std::nanf(""), 0.0f, 4.0f));
  EXPECT_TRUE(second.SetWind(x2, z2, first.GetWindSpeed()));
  float x3 = 0, z3 = 0;
  second.GetWind(x3, z3);
  EXPECT_EQ(x3, x2);
  EXPECT_EQ(second.GetWindSpeed(), first.GetWindSpeed());
  // A game that does not exist has no wind.
  CGameCommand none(99);
  none.GetWind(x3, z3);
  EXPECT_EQ(x3, 0.0f);
  EXPECT_FALSE(none.SetWind(1.0f, 0.0f, 3.0f));
}

TEST_F(RoundTest, ALessonsStartsPassOverSkippedHolesAndPlaceTheBallOnlyOnTheTerrain) {
  LoadHeath();
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CGameCommand game(Start(0));
  const CCourse& heath = *State().courseManager.GetCourse(-1);
  const CVector3 low = heath.GetTerrainMesh().GetMinCoords();
  const CVector3 high = heath.GetTerrainMesh().GetMaxCoords();
  std::array<bool, 18> skipped;
  skipped.fill(true);
  skipped[1] = skipped[3] = false;
  std::array<float, 18> x{}, z{};
  // Hole 2 names a spot off the course, hole 4 one in its middle.
  x[1] = high.x + 100.0f;
  z[1] = low.z + 100.0f;
  const float midX = std::round((low.x + high.x) / 2.0f), midZ = std::round((low.z + high.z) / 2.0f);
  x[3] = midX;
  z[3] = midZ;
  EXPECT_TRUE(game.SetSkippedHoles(skipped));
  EXPECT_TRUE(game.SetLCStartLocations(x, z));

  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetHoleNumber(), 2);
  // The spot off the terrain is ignored: the ball is teed up.
  EXPECT_TRUE(ann->GetBallPosition()->OnTheTee());
  PickUpAll(game.GetGameID());
  game.FinishHole();

  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetHoleNumber(), 4);
  const Position& ball = *ann->GetBallPosition();
  EXPECT_FALSE(ball.OnTeeBox());
  EXPECT_FLOAT_EQ(ball.x, midX);
  EXPECT_FLOAT_EQ(ball.z, midZ);
  EXPECT_FLOAT_EQ(ball.y, heath.GetTerrainHeight(midX, midZ));
  EXPECT_EQ(ann->GetBodyPosition()->DistanceFrom(ball), 0.0f);
  PickUpAll(game.GetGameID());
  game.FinishHole();
  // Every hole after is skipped (or missing from the course): no start.
  EXPECT_FALSE(game.StartHole());
  for (int hole : {1, 3}) EXPECT_EQ(ann->GetStrokesEntry(hole), 0) << hole;
  EXPECT_FALSE(CGameCommand(99).SetSkippedHoles(skipped));
  EXPECT_FALSE(CGameCommand(99).SetLCStartLocations(x, z));
}

// Every computer golfer the build installs, each with its own ability, bag and kit, plays every
// hole of a shipped course, four to a game: each hole ends with every golfer's strokes counted,
// holed out, and none stands over a ball it can find no swing for.
struct ShippedCourse {
  const char* stem;
  const char* guid;
  int holes;
};

class InstalledGolfersRoundTest : public RoundTest, public testing::WithParamInterface<ShippedCourse> {
 protected:
  // The installed computer golfers, in groups or alone, copied into the round's selection.
  std::vector<CPlayer*> SelectInstalledComputers() {
    Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
    // The install's golfers alone: none of a user's edited copies stands in for them.
    Support::ScopedEnv user{Platform::kUserDirVariable, Support::MakeTempFolder("installed-golfers")};
    CGameSettings shipped;
    shipped.LoadDefaultGameSettings();
    EXPECT_GT(shipped.LoadAvailablePlayers(), 0);
    std::vector<const AIGolfer*> found;
    const PlayerRefArray& available = *shipped.GetAvailablePlayers();
    for (int i = 0; i < available.GetSize(); ++i) {
      CPlayer* player = available[i]->GetPlayer();
      if (const auto* golfer = dynamic_cast<const AIGolfer*>(player)) found.push_back(golfer);
      if (const auto* group = dynamic_cast<const AIGroup*>(player))
        for (int g = 0; g < group->GetGroupList()->GetSize(); ++g)
          if (const auto* member = dynamic_cast<const AIGolfer*>((*group->GetGroupList())[g]->GetPlayer()))
            found.push_back(member);
    }
    std::vector<CPlayer*> golfers;
    for (const AIGolfer* golfer : found) {
      std::unique_ptr<CPlayer> copy = golfer->Clone();
      copy->Pairing(static_cast<int>(golfers.size()) / 4);
      golfers.push_back(copy.get());
      static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(copy));
    }
    return golfers;
  }
};

TEST_P(InstalledGolfersRoundTest, EveryInstalledComputerGolferFinishesEveryHole) {
  const ShippedCourse& course = GetParam();
  Load(course.stem, course.guid);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(course.holes);
  const std::vector<CPlayer*> golfers = SelectInstalledComputers();
  ASSERT_GE(golfers.size(), 8u);
  const int pairings = static_cast<int>(golfers.size() + 3) / 4;
  for (int pairing = 0; pairing < pairings; ++pairing) {
    const int id = Start(pairing);
    CGameCommand game(id);
    const int seated = game.GetNumPlayers();
    int holes = 0;
    while (!game.IsEndOfRound() && holes < course.holes) {
      ASSERT_TRUE(game.StartHole());
      ++holes;
      PlayOut(id);
      for (int i = 0; i < seated; ++i) {
        PlayerCommand player;
        ASSERT_TRUE(player.Select(id, i));
        SCOPED_TRACE(std::string(player.GetPlayer()->GetName()) + " hole " + std::to_string(holes));
        EXPECT_TRUE(State().FindRound(id)->IsHoledOut(i));
        EXPECT_GT(player.GetPlayer()->GetStrokesThisHole(), 0);
      }
      game.FinishHole();
    }
    EXPECT_TRUE(game.IsEndOfRound());
    EXPECT_EQ(holes, course.holes);
  }
}

INSTANTIATE_TEST_SUITE_P(BothShippedCourses, InstalledGolfersRoundTest,
                         testing::Values(ShippedCourse{"Gorsebeck", kGorsebeck, 4},
                                         ShippedCourse{"Wrenfold", kWrenfold, 18}),
                         [](const testing::TestParamInfo<ShippedCourse>& info) { return info.param.stem; });

}  // namespace
