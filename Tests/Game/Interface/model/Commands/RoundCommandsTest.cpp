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

TEST_F(RoundTest, AGameIsMadeOfItsPairingsSelectedGolfersInSelectionOrder) {
  Load("Gorsebeck", kGorsebeck);
  CPlayer* ann = Select<HumanPlayer>("Ann", 1);
  Select<HumanPlayer>("Bea", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 1);
  const int id = CGameCommand().Create(1);
  CGameCommand game(id);
  ASSERT_EQ(game.GetNumPlayers(), 2);
  EXPECT_EQ(game.GetPlayer(0), ann);
  EXPECT_EQ(game.GetPlayer(1), cal);
  EXPECT_EQ(game.GetPlayerId(cal), 1);
  EXPECT_EQ(game.GetPlayerId(nullptr), -1);
  EXPECT_EQ(game.GetNumTotalGames(), 1);

  // Before the start there is no round to play.
  EXPECT_FALSE(game.StartHole());
  EXPECT_EQ(game.PlayHole(), 0);
  EXPECT_TRUE(game.StartGame(nullptr));
  EXPECT_FALSE(game.StartGame(nullptr));
  EXPECT_EQ(game.GetTeamSize(), 1);
  EXPECT_NE(ann->GetTeam(), nullptr);
  EXPECT_NE(ann->GetTeam(), cal->GetTeam());

  // A game without golfers, or without a course, does not start.
  EXPECT_FALSE(CGameCommand(CGameCommand().Create(7)).StartGame(nullptr));
  booted.kernel.CourseManager()->CleanUp();
  EXPECT_FALSE(CGameCommand(CGameCommand().Create(0)).StartGame(nullptr));

  // The session's end lets the golfers go from their teams and holes.
  booted.kernel.CleanUpSession(nullptr);
  EXPECT_EQ(ann->GetTeam(), nullptr);
  EXPECT_EQ(ann->GetCurrentHole(), nullptr);
}

// One step of a hole-number case, and what the game answers after it.
enum class Op { kNone, kStart, kFinish, kPickUpAll, kSet, kSetPlayed };
struct Step {
  Op op;
  int hole;  // for kSet and kSetPlayed
  bool ok;   // the step's answer
  int after;
  bool last;
  bool end;
};

TEST_F(RoundTest, HoleNumbersMoveByTheRules) {
  struct Case {
    const char* what;
    int first;
    int last;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"before the first start the game stands below the first hole",
       1,
       18,
       {{Op::kNone, 0, true, 0, false, false},
        {Op::kStart, 0, true, 1, false, false},
        {Op::kPickUpAll, 0, true, 1, false, false},
        {Op::kFinish, 0, true, 1, false, false},
        {Op::kStart, 0, true, 2, false, false}}},
      {"a hole set as played makes the next start play the one after",
       1,
       18,
       {{Op::kSetPlayed, 6, true, 6, false, false}, {Op::kStart, 0, true, 7, false, false}}},
      {"a hole set unplayed is the one the next start plays",
       1,
       18,
       {{Op::kSet, 18, true, 18, true, false},
        {Op::kStart, 0, true, 18, true, false},
        {Op::kPickUpAll, 0, true, 18, true, false},
        {Op::kFinish, 0, true, 18, true, true}}},
      {"holes out of range change nothing",
       1,
       18,
       {{Op::kStart, 0, true, 1, false, false},
        {Op::kSet, 73, false, 1, false, false},
        {Op::kSetPlayed, -1, false, 1, false, false}}},
      {"a nine-hole round from hole 4",
       4,
       12,
       {{Op::kNone, 0, true, 3, false, false},
        {Op::kStart, 0, true, 4, false, false},
        {Op::kSetPlayed, 11, true, 11, false, false},
        {Op::kStart, 0, true, 12, true, false},
        {Op::kPickUpAll, 0, true, 12, true, false},
        {Op::kFinish, 0, true, 12, true, true}}},
  };
  Load("Wrenfold", kWrenfold);
  Select<HumanPlayer>("Ann", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    booted.kernel.CleanUpSession(nullptr);
    Settings().FirstHoleNumber(c.first);
    Settings().LastHoleNumber(c.last);
    CGameCommand game(Start(0));
    int n = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++n));
      bool ok = true;
      switch (step.op) {
        case Op::kNone: break;
        case Op::kStart: ok = game.StartHole(); break;
        case Op::kFinish: game.FinishHole(); break;
        case Op::kPickUpAll: PickUpAll(game.GetGameID()); break;
        case Op::kSet: ok = game.SetHoleNumber(step.hole, false); break;
        case Op::kSetPlayed: ok = game.SetHoleNumber(step.hole, true); break;
      }
      EXPECT_EQ(ok, step.ok);
      EXPECT_EQ(game.GetHoleNumber(), step.after);
      EXPECT_EQ(game.IsLastHole(), step.last);
      EXPECT_EQ(game.IsEndOfRound(), step.end);
    }
  }
}

// The online front end may store a tee, a pin placement and a count of holes
// that no game has (its setters keep them as given): the kernel's start copes.
TEST_F(RoundTest, OutOfRangeTeePinAndHoleSettingsStillPlayAHoleFromTheFirstTee) {
  struct Case {
    int tee;
    int pinType;  // as the automation object's pin placement takes it
    int holes;    // a NUMBEROFHOLES value
  };
  LoadHeath();
  const Case cases[] = {{99, 200, 77}, {-5, -3, -1}, {255, 0, 4}};
  // One pairing a case: each game keeps its own golfer.
  for (int pairing = 0; pairing < 3; ++pairing) {
    const Case& c = cases[pairing];
    SCOPED_TRACE(c.tee);
    Settings().Tee(static_cast<TeeType>(c.tee));
    Settings().VUSKPinDifficulty(c.pinType - 7);
    Settings().SetPinPlacementDifficulty(CGameSettings::GetDifficultyFromType(static_cast<EventPins>(c.pinType - 1)));
    Settings().NumHolesType(static_cast<NUMBEROFHOLES>(c.holes));
    CPlayer* cal = Select<AIGolfer>(("Cal " + std::to_string(pairing)).c_str(), pairing);
    CGameCommand game(Start(pairing));
    ASSERT_TRUE(game.StartHole());
    const APosition tee = game.GetHole(0)->TeePosition(static_cast<TeeType>(0));
    EXPECT_LT(Across(*cal->GetPosition(), tee), 1.0f) << "the golfer starts on the first tee";
    EXPECT_FALSE(PlayOut(game.GetGameID()).empty());
    game.FinishHole();
    EXPECT_GT(cal->GetStrokesEntry(1), 0);
  }
}

TEST_F(RoundTest, ANineHoleRoundFromHoleFourRecordsJustThoseHoles) {
  Load("Wrenfold", kWrenfold);
  Settings().FirstHoleNumber(4);
  Settings().LastHoleNumber(12);
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 0);
  CGameCommand game(Start(0));
  // As the level plays out a group at the end: pick up, finish, start the next.
  int holes = 0;
  while (!game.IsEndOfRound() && holes < 20) {
    ASSERT_TRUE(game.StartHole());
    EXPECT_EQ(ann->RunningHoleNumber(-1), game.GetHoleNumber());
    EXPECT_EQ(game.GetHole(0)->GetHoleNumber(), static_cast<UINT>(game.GetHoleNumber()));
    PickUpAll(game.GetGameID());
    EXPECT_EQ(game.PlayHole(), 0);
    game.FinishHole();
    ++holes;
  }
  EXPECT_EQ(holes, 9);
  for (int hole = 1; hole <= 18; ++hole) {
    const bool played = hole >= 4 && hole <= 12;
    EXPECT_EQ(ann->GetStrokesEntry(hole) != 0, played) << hole;
    EXPECT_EQ(cal->GetStrokesEntry(hole) != 0, played) << hole;
  }
  // The human scored the stroke limit each time; the computer played its holes out.
  int par = 0;
  for (int hole = 4; hole <= 12; ++hole) {
    const int holePar = State().courseManager.GetCourse(-1)->GetHoleInfo(hole - 1)->par;
    par += holePar;
    EXPECT_EQ(ann->GetStrokesEntry(hole), Engine::RoundGame::StrokeLimit(holePar)) << hole;
    EXPECT_LE(cal->GetStrokesEntry(hole), Engine::RoundGame::StrokeLimit(holePar)) << hole;
  }
  EXPECT_EQ(ann->TotalScore(), ann->OutScore() + ann->InScore() - par);
  EXPECT_EQ(cal->TotalScore(), cal->OutScore() + cal->InScore() - par);
  EXPECT_LT(cal->TotalScore(), ann->TotalScore());
}

TEST_F(RoundTest, AHoleTheCourseLacksOrWhoseDataFailsDoesNotStartAndTheRoundStillEnds) {
  const Support::ProcessCourse fourHoles("FourHoles", "Four Holes", "{4F0E1D2C-3B4A-4958-8776-655443322110}", 4);
  ASSERT_TRUE(fourHoles.Installed());
  const GUID four = fourHoles.Guid();
  booted.kernel.CourseManager()->FindAllCourses(false, true);
  ASSERT_NE(booted.kernel.CourseManager()->LoadCourse(four), nullptr);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(18);
  Select<AIGolfer>("Cal", 0);
  CGameCommand game(Start(0));
  // The course has four holes: the round is held to them.
  ASSERT_TRUE(game.SetHoleNumber(10, false));
  EXPECT_FALSE(game.StartHole());
  EXPECT_EQ(game.GetHoleNumber(), 10);
  EXPECT_EQ(CourseCommand().CheckDataLoad(), 0);

  ASSERT_TRUE(game.SetHoleNumber(0, true));
  EXPECT_NE(CourseCommand().CheckDataLoad(), 0);
  State().failingHoleData = 2;
  // The level's play-out: every pass moves the round on, the failing hole too.
  int passes = 0;
  while (!game.IsEndOfRound() && passes < 10) {
    // The second pass meets hole 2.
    EXPECT_EQ(game.StartHole(), passes != 1) << passes;
    EXPECT_EQ(CourseCommand().CheckDataLoad() != 0, passes != 1) << passes;
    PickUpAll(game.GetGameID());
    game.FinishHole();
    ++passes;
  }
  EXPECT_EQ(passes, 4);
  EXPECT_TRUE(game.IsLastHole());
  EXPECT_EQ(game.GetHoleNumber(), 4);
  EXPECT_EQ(game.GetPlayer(0)->GetStrokesEntry(2), 0);
  EXPECT_NE(game.GetPlayer(0)->GetStrokesEntry(3), 0);
}

TEST_F(RoundTest, AFourGolferRoundOfGorsebeckEndsEveryHoleAddsUpAndRepeatsWithItsSeed) {
  LoadHeath();
  std::vector<CPlayer*> golfers;
  for (const char* name : {"Ann", "Bea", "Cal", "Dot"}) golfers.push_back(Select<AIGolfer>(name, 0));

  std::vector<std::vector<int>> rounds[3];
  const std::uint32_t seeds[] = {11, 11, 12};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    booted.kernel.CleanUpSession(nullptr);
    State().seed = seeds[r];
    CGameCommand game(Start(0));
    int holes = 0;
    std::vector<int> previous;
    while (!game.IsEndOfRound()) {
      // Between holes the coming tee's honour is already known.
      const int honour = game.GetPlayerId();
      ASSERT_TRUE(game.StartHole());
      EXPECT_EQ(game.GetPlayerId(), honour);
      // The honour: the lowest score on the hole before, ties in the order of its tee.
      if (!previous.empty()) {
        int best = 0;
        for (int i = 1; i < 4; ++i)
          if (previous[static_cast<std::size_t>(i)] < previous[static_cast<std::size_t>(best)]) best = i;
        EXPECT_EQ(previous[static_cast<std::size_t>(game.GetPlayerId())], previous[static_cast<std::size_t>(best)]);
      } else {
        EXPECT_EQ(game.GetPlayerId(), 0);  // selection order on the first tee
      }
      const std::vector<int> turns = PlayOut(game.GetGameID());
      // Everyone tees off before anyone plays again.
      std::vector<int> tee(turns.begin(), turns.begin() + 4);
      std::sort(tee.begin(), tee.end());
      EXPECT_EQ(tee, (std::vector<int>{0, 1, 2, 3}));
      game.FinishHole();
      previous.clear();
      for (CPlayer* golfer : golfers) previous.push_back(golfer->GetStrokesThisHole());
      rounds[r].push_back(previous);
      ++holes;
    }
    EXPECT_EQ(holes, 4);
    for (CPlayer* golfer : golfers) {
      SCOPED_TRACE(golfer->GetName());
      int strokes = 0;
      for (int hole = 1; hole <= 4; ++hole) strokes += golfer->GetStrokesEntry(hole);
      EXPECT_EQ(golfer->OutScore(), strokes);
      EXPECT_EQ(golfer->InScore(), 0);
      EXPECT_EQ(golfer->TotalScore(), strokes - 16);
      const StatCounts& counts = golfer->GetRoundStats()->Counts();
      EXPECT_EQ(counts.holes, 4);
      EXPECT_EQ(counts.strokes, strokes);
      EXPECT_EQ(counts.doubleEagles + counts.eagles + counts.birdies + counts.pars + counts.bogeys +
                    counts.doubleBogeys + counts.other,
                4);
      EXPECT_GE(strokes, 8);
      EXPECT_LE(strokes, 4 * 12);
    }
  }
  EXPECT_EQ(rounds[0], rounds[1]);
  EXPECT_NE(rounds[0], rounds[2]);
}

TEST_F(RoundTest, TurnsFollowTheHonourAndBadIndexesChangeNothing) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  Select<HumanPlayer>("Bea", 0);
  Select<HumanPlayer>("Cal", 0);
  const int id = Start(0);
  CGameCommand game(id);
  EXPECT_EQ(game.GetPlayerId(), 0);  // before the first tee: the first golfer's honour
  EXPECT_FALSE(game.PlayerHasHonors(1));
  ASSERT_TRUE(game.StartHole());
  PlayerCommand ann, bea, cal;
  ASSERT_TRUE(ann.Select(id, 0));
  ASSERT_TRUE(bea.Select(id, 1));
  ASSERT_TRUE(cal.Select(id, 2));
  EXPECT_FALSE(PlayerCommand().Select(id, 3));
  EXPECT_FALSE(PlayerCommand().Select(id, -1));
  EXPECT_FALSE(game.PlayerHasHonors(-1));
  EXPECT_FALSE(game.PlayerHasHonors(3));

  EXPECT_TRUE(game.PlayerHasHonors(0));
  EXPECT_TRUE(ann.IsNextToPlay());
  // Each golfer tells its peers once about a new hole.
  EXPECT_TRUE(bea.WaitTurn());
  EXPECT_FALSE(bea.WaitTurn());

  // A turn in progress keeps the honour until it is finished.
  ASSERT_TRUE(ann.StartTurn());
  EXPECT_TRUE(ann.IsPostshot() == false);
  ASSERT_TRUE(State().FindRound(id)->PlayShot(0));
  EXPECT_TRUE(game.PlayerHasHonors(0));
  EXPECT_TRUE(bea.IsNextToPlay());
  ann.SetPostshot();
  EXPECT_TRUE(ann.IsPostshot());
  EXPECT_FALSE(ann.IsTurnFinished());
  ASSERT_TRUE(ann.FinishTurn());
  EXPECT_TRUE(ann.IsTurnFinished());
  EXPECT_TRUE(game.PlayerHasHonors(1));
  // Forgetting the turn in progress gives the order back its say.
  ASSERT_TRUE(cal.StartTurn());
  EXPECT_TRUE(game.PlayerHasHonors(2));
  game.ClearNextToPlay();
  EXPECT_TRUE(game.PlayerHasHonors(1));

  // The caddie reads the ball's lie from the ground.
  Position* ball = game.GetPlayer(2)->GetBallPosition();
  *ball = Position(220.0f * 36, 0.0f, 50.0f * 36);
  ball->SetAttribute(LIE_BUNKER);
  cal.CaddyConsultation();
  EXPECT_TRUE(ball->InFairway());
  EXPECT_FALSE(ball->InBunker());
  EXPECT_GT(ball->y, 0.0f);

  // A golfer who picked up is skipped; one who picks up again changes nothing.
  ASSERT_TRUE(bea.PickupBall());
  EXPECT_FALSE(bea.PickupBall());
  EXPECT_FALSE(bea.StartTurn());
  EXPECT_EQ(game.GetPlayer(1)->GetStrokesThisHole(), Engine::RoundGame::StrokeLimit(4));
  EXPECT_TRUE(game.PlayerHasHonors(2));
  game.GetPlayer(2)->SetGoneFromGame(true);
  EXPECT_TRUE(cal.IsGone());
  EXPECT_TRUE(game.PlayerHasHonors(0));
  EXPECT_FALSE(game.IsCanceled());
  game.GetPlayer(0)->SetGoneFromGame(true);
  game.GetPlayer(1)->SetGoneFromGame(true);
  EXPECT_TRUE(game.IsCanceled());
  EXPECT_TRUE(game.IsEndOfRound());
  EXPECT_EQ(game.PlayHole(), 0);
}

TEST_F(RoundTest, PickingUpScoresTheLimitButAComputerNotShownPlaysItsHoleOut) {
  LoadHeath();
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 0);
  CPlayer* dot = Select<AIGolfer>("Dot", 0);
  const int id = Start(0);
  CGameCommand game(id);
  ASSERT_TRUE(game.StartHole());
  dot->ViewPlayer(1);
  PickUpAll(id);
  const int limit = Engine::RoundGame::StrokeLimit(4);
  EXPECT_EQ(ann->GetStrokesThisHole(), limit);
  EXPECT_EQ(dot->GetStrokesThisHole(), limit);
  EXPECT_LT(cal->GetStrokesThisHole(), limit);
  EXPECT_TRUE(State().FindRound(id)->IsHoledOut(1));
  EXPECT_TRUE(cal->GetBallPosition()->InTheHole());
  game.FinishHole();
  EXPECT_EQ(cal->GetStrokesEntry(1), cal->GetStrokesThisHole());
  EXPECT_EQ(ann->TotalScore(), limit - 4);
}

TEST_F(RoundTest, ALoadedGameResumesTheHoleAsItsGolfersLeftIt) {
  LoadHeath();
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 0);
  {
    CGameCommand game(Start(0));
    ASSERT_TRUE(game.StartHole());
    PickUpAll(game.GetGameID());
    game.FinishHole();
    ASSERT_TRUE(game.StartHole());
    PlayerCommand player;
    ASSERT_TRUE(player.Select(game.GetGameID(), 1));
    ASSERT_TRUE(player.PickupBall());  // Cal plays hole 2 out
    ASSERT_TRUE(State().FindRound(game.GetGameID())->PlayShot(0));
  }
  const int annStrokes = ann->GetStrokesThisHole();
  const int total = ann->TotalScore();

  // The session ends; the saved game is loaded and started again.
  booted.kernel.CleanUpSession(nullptr);
  Settings().SetLoadedGame(true);
  CGameCommand game(Start(0));
  EXPECT_EQ(game.GetHoleNumber(), 2);
  EXPECT_FALSE(game.IsEndOfRound());
  ASSERT_TRUE(game.ResumeHole());
  EXPECT_EQ(ann->GetStrokesThisHole(), annStrokes);
  EXPECT_EQ(ann->TotalScore(), total);
  EXPECT_EQ(ann->GetStrokesEntry(1), Engine::RoundGame::StrokeLimit(4));
  EXPECT_TRUE(cal->GetBallPosition()->InTheHole());
  EXPECT_EQ(game.PlayHole(), 1);  // only Ann is still playing
  EXPECT_EQ(game.GetPlayerId(), 0);
  PickUpAll(game.GetGameID());
  game.FinishHole();
  EXPECT_NE(cal->GetStrokesEntry(2), 0);

  // Saved between holes, it goes on with the next hole.
  booted.kernel.CleanUpSession(nullptr);
  CGameCommand saved(Start(0));
  EXPECT_EQ(saved.GetHoleNumber(), 2);
  ASSERT_TRUE(saved.ResumeHole());
  EXPECT_EQ(saved.GetHoleNumber(), 3);
  EXPECT_EQ(ann->GetStrokesThisHole(), 0);
  EXPECT_EQ(ann->TotalScore(), total + Engine::RoundGame::StrokeLimit(3) - 3);

  // Ending the game ends its round, and nothing resumes after it.
  saved.EndGame();
  EXPECT_TRUE(saved.IsEndOfRound());
  EXPECT_FALSE(saved.ResumeHole());
}

// The saved game's file, not the golfers still in memory: the round goes on at the hole it was
// saved on, as the save screen names it in the file (a file without it: as its golfers' strokes
// tell, which know a finished hole but not one in play), and the holes before it keep their strokes.
TEST_F(RoundTest, AGameSavedToItsFileResumesOnTheHoleItWasSavedOn) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  Select<AIGolfer>("Cal", 0);
  const std::string file = Support::MakeTempFolder("saved-game") + "/heath.tsg";
  int firstHole = 0;
  int secondHole = 0;
  {
    CGameCommand game(Start(0));
    ASSERT_TRUE(game.StartHole());
    PickUpAll(game.GetGameID());
    game.FinishHole();
    ASSERT_TRUE(game.StartHole());
    ASSERT_EQ(game.GetHoleNumber(), 2);
    PickUpAll(game.GetGameID());
    game.FinishHole();
    secondHole = game.GetPlayer(0)->GetStrokesEntry(2);
    ASSERT_TRUE(game.StartHole());
    ASSERT_TRUE(State().FindRound(game.GetGameID())->PlayShot(0));
    firstHole = game.GetPlayer(0)->GetStrokesEntry(1);
    ASSERT_NE(firstHole, 0);
    ASSERT_NE(secondHole, 0);
  }
  // The file is saved, the session ends and the file is loaded and started again.
  const auto reloaded = [&](int namedHole) {
    Settings().SetHoleNumber(namedHole);
    EXPECT_TRUE(Settings().SaveToFile(file.c_str(), true));
    booted.kernel.CleanUpSession(nullptr);
    EXPECT_TRUE(Settings().LoadFromFile(file.c_str(), true));
    EXPECT_TRUE(Settings().IsLoadedGame());
    return Start(0);
  };
  // Named in the file: the hole in play goes on with its strokes.
  CGameCommand inPlay(reloaded(3));
  ASSERT_TRUE(inPlay.ResumeHole());
  EXPECT_EQ(inPlay.GetHoleNumber(), 3);
  CPlayer* ann = inPlay.GetPlayer(0);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
  EXPECT_EQ(ann->GetStrokesEntry(1), firstHole);
  EXPECT_EQ(ann->GetStrokesEntry(2), secondHole);
  PickUpAll(inPlay.GetGameID());
  inPlay.FinishHole();
  const int thirdHole = ann->GetStrokesEntry(3);
  ASSERT_NE(thirdHole, 0);
  // Saved once the hole is finished, named or told by the strokes, the game goes on with the next.
  for (const int named : {3, 0}) {
    SCOPED_TRACE(named);
    CGameCommand between(reloaded(named));
    ASSERT_TRUE(between.ResumeHole());
    EXPECT_EQ(between.GetHoleNumber(), 4);
    ann = between.GetPlayer(0);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->GetStrokesThisHole(), 0);
    EXPECT_EQ(ann->GetStrokesEntry(1), firstHole);
    EXPECT_EQ(ann->GetStrokesEntry(3), thirdHole);
  }
}

// A file written outside a round (a tool's, an older game's) names the hole and the strokes before
// it but places no ball: the golfers yet to tee off start on the hole's tee, not at the world's
// origin off the course.
TEST_F(RoundTest, ALoadedGameWhoseBallsWereNeverPlacedStartsItsGolfersOnTheTee) {
  LoadHeath();
  for (const char* name : {"Ann", "Cal"}) Select<HumanPlayer>(name, 0)->SetStrokesEntry(1, 4);
  const std::string file = Support::MakeTempFolder("unplaced-game") + "/heath.tsg";
  Settings().SetHoleNumber(2);
  ASSERT_TRUE(Settings().SaveToFile(file.c_str(), true));
  booted.kernel.CleanUpSession(nullptr);
  ASSERT_TRUE(Settings().LoadFromFile(file.c_str(), true));

  CGameCommand game(Start(0));
  ASSERT_TRUE(game.ResumeHole());
  ASSERT_EQ(game.GetHoleNumber(), 2);
  for (int index = 0; index < 2; ++index) {
    CPlayer* golfer = game.GetPlayer(index);
    ASSERT_NE(golfer, nullptr);
    SCOPED_TRACE(golfer->GetName());
    const Position& ball = *golfer->GetBallPosition();
    const APosition tee = golfer->GetCurrentHole()->TeePosition(Settings().Tee());
    EXPECT_TRUE(ball.IsValid());
    EXPECT_TRUE(ball.OnTheTee());
    EXPECT_FLOAT_EQ(ball.x, tee.x);
    EXPECT_FLOAT_EQ(ball.z, tee.z);
    EXPECT_EQ(golfer->GetStrokesEntry(1), 4);
  }
}

// A saved game keeps each finished hole's strokes but no statistics: once resumed, the round's and
// each hole's statistics count those holes as played (the results read their birdies and pars).
TEST_F(RoundTest, AResumedGameCountsTheHolesFinishedBeforeItWasSaved) {
  LoadHeath();
  // Gorsebeck's first two holes are a par 4 and a par 3.
  struct Card {
    const char* name;
    int first, second;
    int birdies, pars, doubleBogeys;
  } const cards[] = {{"Ann", 3, 3, 1, 1, 0}, {"Cal", 4, 5, 0, 1, 1}};
  for (const Card& card : cards) {
    CPlayer* golfer = Select<HumanPlayer>(card.name, 0);
    golfer->SetStrokesEntry(1, card.first);
    golfer->SetStrokesEntry(2, card.second);
  }
  const std::string file = Support::MakeTempFolder("counted-game") + "/heath.tsg";
  ASSERT_TRUE(Settings().SaveToFile(file.c_str(), true));
  booted.kernel.CleanUpSession(nullptr);
  ASSERT_TRUE(Settings().LoadFromFile(file.c_str(), true));

  CGameCommand game(Start(0));
  ASSERT_TRUE(game.ResumeHole());
  ASSERT_EQ(game.GetHoleNumber(), 3);
  for (int index = 0; index < 2; ++index) {
    CPlayer* golfer = game.GetPlayer(index);
    ASSERT_NE(golfer, nullptr);
    const Card& card = cards[index];
    SCOPED_TRACE(card.name);
    const PlayerStats* round = golfer->GetRoundStats();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->NumBirdies(), card.birdies);
    EXPECT_EQ(round->NumPars(), card.pars);
    EXPECT_EQ(round->NumberDoubleBogeys(), card.doubleBogeys);
    // Each hole's own statistics hold that hole's record alone.
    for (const int hole : {1, 2}) {
      const auto* stats = dynamic_cast<const HoleStats*>(golfer->GetHoleStats(hole));
      ASSERT_NE(stats, nullptr);
      ASSERT_EQ(stats->Entries().size(), 1u) << "hole " << hole;
      EXPECT_EQ(stats->Entries()[0].strokes, hole == 1 ? card.first : card.second);
      EXPECT_EQ(stats->Entries()[0].par, hole == 1 ? 4 : 3);
    }
    EXPECT_TRUE(dynamic_cast<const HoleStats*>(golfer->GetHoleStats(3))->Entries().empty());
  }
}

TEST_F(RoundTest, GorsebecksFirstHoleIsMeasuredInInches) {
  LoadHeath();
  Settings().Tee(static_cast<TeeType>(2));
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CGameCommand game(Start(0));
  ASSERT_TRUE(game.StartHole());
  const CHole* hole = game.GetHole(0);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(ann->GetCurrentHole(), hole);
  EXPECT_EQ(ann->CurrentHoleNumber(), 1);
  EXPECT_EQ(hole->Par(), 4);
  EXPECT_EQ(hole->Handicaps(), 2);
  // The line 40 60, 220 50, 400 80 in yards: its length from the middle tee.
  const float yards = std::hypot(180.0f, 10.0f) + std::hypot(180.0f, 30.0f);
  EXPECT_NEAR(hole->TotalYards(static_cast<TeeType>(2)), yards, 0.01f);
  // The forward tees stand 10 yards nearer the hole.
  EXPECT_NEAR(hole->TotalYards(static_cast<TeeType>(0)), yards - 10.0f, 0.05f);
  // The golfer's ball waits on the middle tee, 40 60 yards, on the ground.
  const Position& ball = *ann->GetBallPosition();
  EXPECT_FLOAT_EQ(ball.x, 40.0f * 36);
  EXPECT_FLOAT_EQ(ball.z, 60.0f * 36);
  EXPECT_TRUE(ball.OnTheTee());
  EXPECT_TRUE(ball.OnTeeBox());
  EXPECT_GT(ball.y, 20.0f * 36 - 1);
  // The first pin, at 396 76 yards.
  EXPECT_FLOAT_EQ(hole->PinPosition().x, 396.0f * 36);
  EXPECT_FLOAT_EQ(hole->PinPosition().z, 76.0f * 36);
  EXPECT_NEAR(std::hypot(hole->PinPosition().x - ball.x, hole->PinPosition().z - ball.z),
              std::hypot(356.0f, 16.0f) * 36, 1.0f);
}

// The score card is built on the first golfer's course: from the first hole on each golfer plays the
// loaded course, and forgets it when the session ends (the course goes with it).
TEST_F(RoundTest, GolfersPlayTheLoadedCourseFromTheirFirstHoleUntilTheSessionEnds) {
  LoadHeath();
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<AIGolfer>("Bea", 0);
  CGameCommand game(Start(0));
  EXPECT_EQ(ann->CurrentCourse(nullptr), nullptr);
  ASSERT_TRUE(game.StartHole());
  CCourse* loaded = booted.kernel.CourseManager()->GetCourse(-1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ann->CurrentCourse(nullptr), loaded);
  EXPECT_EQ(bea->CurrentCourse(nullptr), loaded);
  // What the card reads of it: the second hole's par.
  ASSERT_NE(loaded->GetHole(2), nullptr);
  EXPECT_EQ(loaded->GetHole(2)->Par(), 3);
  booted.kernel.CleanUpSession(nullptr);
  EXPECT_EQ(ann->CurrentCourse(nullptr), nullptr);
  EXPECT_EQ(bea->CurrentCourse(nullptr), nullptr);
}

TEST_F(RoundTest, ViewedGamesFollowTheWatchedGroupAndTheViewedGolfers) {
  Load("Gorsebeck", kGorsebeck);
  Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<AIGolfer>("Bea", 1);
  CGameCommand first(Start(0));
  CGameCommand second(Start(1));
  Settings().WatchGroup(0);
  EXPECT_TRUE(first.IsViewed());
  EXPECT_FALSE(second.IsViewed());
  PlayerCommand player;
  ASSERT_TRUE(player.Select(second.GetGameID(), 0));
  EXPECT_FALSE(player.IsViewed());
  player.ViewPlayer(1);
  EXPECT_TRUE(bea->IsViewed());
  EXPECT_TRUE(second.IsViewed());
  Settings().WatchGroup(-1);
  EXPECT_FALSE(first.IsViewed());
  EXPECT_EQ(first.GetNumTotalGames(), 2);
}

// The course shows the watched game's hole: another game moving on to its next
// hole leaves the course where it is.
TEST_F(RoundTest, OnlyTheWatchedGameMovesTheCoursesHole) {
  LoadHeath();
  Select<HumanPlayer>("Ann", 0);
  Select<AIGolfer>("Bea", 1);
  Settings().WatchGroup(0);
  CGameCommand watched(Start(0));
  CGameCommand other(Start(1));
  CCourse* course = State().courseManager.GetCourse(-1);
  ASSERT_NE(course, nullptr);
  ASSERT_TRUE(watched.StartHole());
  ASSERT_TRUE(other.StartHole());
  EXPECT_EQ(course->GetCurrentHole(), 1);
  for (int hole = 2; hole <= 3; ++hole) {
    PickUpAll(other.GetGameID());
    other.FinishHole();
    ASSERT_TRUE(other.StartHole());
    EXPECT_EQ(course->GetCurrentHole(), 1) << "the other game on hole " << hole;
  }
  PickUpAll(watched.GetGameID());
  watched.FinishHole();
  ASSERT_TRUE(watched.StartHole());
  EXPECT_EQ(course->GetCurrentHole(), 2);
}

TEST_F(RoundTest, KindsOfGolferAndTheOverallLeader) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(5));
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<AIGolfer>("Bea", 0);
  CPlayer* cal = Select<AIGolfer>("Cal", 0);
  CPlayer* dot = Select<AIGolfer>("Dot", 0);
  CTeam::ResetTeamNumbers();
  const int id = Start(0);
  CGameCommand game(id);
  EXPECT_EQ(game.GetTeamSize(), 2);
  ASSERT_NE(ann->GetTeam(), nullptr);
  EXPECT_EQ(ann->GetTeam(), bea->GetTeam());
  EXPECT_EQ(cal->GetTeam(), dot->GetTeam());
  EXPECT_NE(ann->GetTeam(), cal->GetTeam());
  EXPECT_EQ(ann->GetTeam()->GetTeamNumber(), 1);
  EXPECT_EQ(cal->GetTeam()->GetTeamNumber(), 2);
  CPlayer* const* members = cal->GetTeam()->GetPlayers();
  EXPECT_EQ(members[0], cal);
  EXPECT_EQ(members[1], dot);
  EXPECT_EQ(members[2], nullptr);

  PlayerCommand p[4];
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(p[i].Select(id, i));
  EXPECT_TRUE(p[0].IsHuman());
  EXPECT_TRUE(p[0].IsLocalHuman());
  EXPECT_FALSE(p[1].IsHuman());
  EXPECT_TRUE(p[1].IsHumanTeam());
  EXPECT_FALSE(p[2].IsHumanTeam());
  EXPECT_STREQ(p[3].GetName(), "Dot");
  EXPECT_STREQ(p[3].GetAlias(), "Dot");
  EXPECT_TRUE(p[0].IsShotSelected());                   // a best-ball side plays its own balls
  EXPECT_EQ(game.GetTeamWithHonors(), ann->GetTeam());  // the first tee's honour

  ASSERT_TRUE(game.StartHole());
  EXPECT_EQ(game.GetTeamWithHonors(), ann->GetTeam());
  p[0].PickupBall();  // the limit
  for (int i = 1; i < 4; ++i) p[i].PickupBall();
  game.FinishHole();
  // A match's total is where the side stands: the most holes up leads.
  const int best = std::max({ann->TotalScore(), cal->TotalScore()});
  EXPECT_EQ(ann->TotalScore(), -cal->TotalScore());
  EXPECT_EQ(p[0].IsOverallLeader(), ann->TotalScore() == best);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(p[i].IsOverallLeader(), game.GetPlayer(i)->TotalScore() == best) << i;
  // The side's score is its best member's.
  EXPECT_EQ(ann->GetTeam()->TotalScore(), bea->TotalScore());
  EXPECT_EQ(ann->GetTeam()->GetLowestStrokes(1, true), bea->GetStrokesEntry(1));
}

}  // namespace
