// Where the same hands send the ball: by the golfer's attributes, club and ball; the club box's
// reach, the flight's time, the player's record and the computer golfers' rounds.
#include "ShotFixture.h"

namespace {

// Three career golfers on the same spot, alike but for one bought attribute (none, half, all),
// make the same swing with their hands: each ball lands elsewhere, the better golfer's straighter
// (or, with power, longer). The record each swing leaves is the shaped one.
TEST_F(ShotTest, EachBoughtAttributeLevelSendsTheSameHandsElsewhere) {
  enum Spot { kTee, kRough, kGreen };
  const struct {
    const char* what;
    AttributeType attribute;
    int club;
    float power;
    Spot spot;
  } cases[] = {
      {"Power", ATTR_POWER, Engine::CLUB_DRIVER, 1.0f, kTee},
      {"Accuracy", ATTR_ACCURACY, 5, 1.0f, kTee},
      {"Short Game", ATTR_DIST_CONTROL, Engine::CLUB_PITCHING_WEDGE, 0.4f, kTee},
      {"Putting", ATTR_PUTTING, Engine::CLUB_PUTTER, 0.3f, kGreen},
      {"Recovery", ATTR_RECOVERY, 5, 1.0f, kRough},
  };
  constexpr int kLevels[] = {0, 50, 100};
  constexpr float kHandsMiss = 0.4f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayer* golfers[3] = {Select<CareerPlayer>("Ann", 0), Select<CareerPlayer>("Bea", 0),
                           Select<CareerPlayer>("Cal", 0)};
    const int id = StartOn(1);
    const APosition pin = golfers[0]->GetCurrentHole()->PinPosition();
    SWINGINFO_MSG records[3];
    for (int i = 0; i < 3; ++i) {
      auto* golfer = dynamic_cast<CareerPlayer*>(golfers[i]);
      ASSERT_NE(golfer, nullptr);
      for (int a = 0; a < CareerPlayer::kAttributes; ++a)
        golfer->SetAttributeVal(static_cast<AttributeType>(a), CareerPlayer::kCreatedProAttribute);
      golfer->SetAttributeVal(c.attribute, kLevels[i]);
      golfer->SetControlMethod(512);
      if (c.spot == kGreen) {
        golfer->GetBallPosition()->UpdatePosition(APosition(pin.x - 30.0f * 12.0f, 0.0f, pin.z));
      } else if (c.spot == kRough) {
        golfer->GetBallPosition()->SetAttribute(LIE_ROUGH);
      }
      PlayerCommand command = Command(id, i);
      ASSERT_TRUE(command.ChangeClub(c.club));
      golfer->AimAngle(0.0f, 0);
      ASSERT_TRUE(command.SwingWith(c.power, kHandsMiss, &listener));
      records[i] = *golfer->GetSwing();
    }
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j)
        EXPECT_GT(std::hypot(records[i].rest.x - records[j].rest.x, records[i].rest.z - records[j].rest.z), 1.0f)
            << kLevels[i] << " and " << kLevels[j];
    for (int i = 0; i + 1 < 3; ++i) {
      if (c.attribute == ATTR_POWER) {
        EXPECT_LT(records[i].strength, records[i + 1].strength);
      } else {
        EXPECT_GT(std::fabs(records[i].accuracy), std::fabs(records[i + 1].accuracy)) << kLevels[i];
      }
    }
    EndSession();
  }
}

// The same golfer's swing with the bag's better club, or another ball, goes elsewhere.
TEST_F(ShotTest, ABetterClubOrAnotherBallSendsTheSameHandsElsewhere) {
  CPlayer* ann = Select<CareerPlayer>("Ann", 0);
  CPlayer* bea = Select<CareerPlayer>("Bea", 0);
  CPlayer* cal = Select<CareerPlayer>("Cal", 0);
  // Bea carries the D12 driver in place of the driver; Cal plays the solid core ball.
  bea->MarkClubExists(0, false);
  bea->MarkClubExists(1, true);
  cal->SetBallType(static_cast<BallType>(1));
  const int id = StartOn(1);
  for (int i = 0; i < 3; ++i) {
    PlayerCommand command = Command(id, i);
    command.GetPlayer()->SetControlMethod(512);
    command.GetPlayer()->AimAngle(0.0f, 0);
    ASSERT_TRUE(command.ChangeClub(Engine::CLUB_DRIVER));
    ASSERT_TRUE(command.SwingWith(1.0f, 0.0f, &listener));
  }
  const auto apart = [](CPlayer* a, CPlayer* b) {
    return std::hypot(a->GetSwing()->rest.x - b->GetSwing()->rest.x, a->GetSwing()->rest.z - b->GetSwing()->rest.z);
  };
  EXPECT_GT(apart(ann, bea), 1.0f * kYard) << "the D12 driver";
  EXPECT_GT(apart(ann, cal), 1.0f * kYard) << "the solid core ball";
  EXPECT_GT(bea->GetSwing()->strength, ann->GetSwing()->strength);
  EXPECT_EQ(ann->GetSwing()->shot.GetAdjust(Engine::kShotRaise), 0.0f);
  EXPECT_LT(bea->GetSwing()->shot.GetAdjust(Engine::kShotRaise), 0.0f) << "the D12 has less loft";
  EXPECT_LT(cal->GetSwing()->shot.GetAdjust(Engine::kShotBackspin), 1.0f) << "it spins less";
}

// The club box's reach is the swing the golfer would make: the chipping form's short stroke, his own
// clubs and ball, as far as the round's own distances for him say.
TEST_F(ShotTest, TheClubBoxsReachIsTheGolfersOwnSwingOfTheClubInItsForm) {
  CPlayer* ann = Select<CareerPlayer>("Ann", 0);
  CPlayer* bea = Select<CareerPlayer>("Bea", 0);
  // Bea bought the D12 driver in place of the driver.
  bea->MarkClubExists(0, false);
  bea->MarkClubExists(1, true);
  const auto yards = [](CPlayer* golfer, int club, int percent) {
    CGolfBall measure(golfer, true, false);
    return measure.ClubDistanceTest(club, percent) / kYard;
  };
  const auto planned = [](CPlayer* golfer, int club) {
    return Engine::ClubDistances(Engine::SkillOf(*golfer)).Distance(club, 1.0f, false) / kYard;
  };
  const int wedge = Engine::CLUB_PITCHING_WEDGE;
  const struct {
    const char* what;
    float reach;
    float against;
    float leastRatio;
    float mostRatio;
  } cases[] = {
      {"a chip swings the wedge half as far", yards(ann, wedge + Engine::kChipForm, 100), yards(ann, wedge, 50), 0.999f,
       1.001f},
      {"a chip is no full shot", yards(ann, wedge + Engine::kChipForm, 60), yards(ann, wedge, 60), 0.0f, 0.8f},
      {"a full shot goes as far as the round plans it", yards(ann, 5, 100), planned(ann, 5), 0.999f, 1.001f},
      {"a bought driver goes as far as the round plans it", yards(bea, Engine::CLUB_DRIVER, 100),
       planned(bea, Engine::CLUB_DRIVER), 0.999f, 1.001f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.against, 0.0f);
    EXPECT_GE(c.reach / c.against, c.leastRatio) << c.reach << " yards against " << c.against;
    EXPECT_LE(c.reach / c.against, c.mostRatio) << c.reach << " yards against " << c.against;
  }

  EXPECT_GT(std::fabs(yards(bea, Engine::CLUB_DRIVER, 100) - yards(ann, Engine::CLUB_DRIVER, 100)), 1.0f)
      << "a bought driver is not the bag's own";

  // And the golfer's swing of the chipping form is that chip: the bag's club, half the stroke.
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  ann->SetControlMethod(512);
  ASSERT_TRUE(ann1.ChangeClub(wedge + Engine::kChipForm));
  ASSERT_TRUE(ann1.SwingWith(0.8f, 0.0f, &listener));
  EXPECT_EQ(ann->GetSwing()->club, wedge);
  EXPECT_FLOAT_EQ(ann->GetSwing()->power, 0.8f * Engine::kChipFormPower);
}

TEST_F(ShotTest, TheFlightTheBodyAndAReplayTakeTheirTimeOnTheOneClock) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  ann->SetGolfBall(new CGolfBall(ann, false, false));
  Queue(7, 1.0f, 0.0f);
  const std::uint64_t swung = clock->NowMs();
  ASSERT_TRUE(ann1.Swing(&listener));
  CGolfBall& ball = *ann->GetGolfBall();
  const CBallFlight& flight = *ball.GetFlight();
  ASSERT_GT(flight.GetLastValidIndex(), 100);
  // The body swings on to the ball first (nobody held this swing at its top): the ball waits on its
  // place until the club reaches it, and counts in flight from the swing on.
  EXPECT_EQ(ball.GetLaunchMs(), swung + Golfer::kWholeSwingMs);
  EXPECT_TRUE(ball.AwaitsLaunch(clock->NowMs()));
  EXPECT_TRUE(ann1.IsBallInFlight());
  clock->Advance(Golfer::kWholeSwingMs);
  EXPECT_FALSE(ball.AwaitsLaunch(clock->NowMs()));
  clock->Advance(flight.Duration() - 10);
  EXPECT_TRUE(ann1.IsBallInFlight());
  clock->Advance(10);
  EXPECT_FALSE(ann1.IsBallInFlight());

  const Position rest = *ann->GetBallPosition();
  ASSERT_TRUE(ann1.ReplayShot());
  EXPECT_TRUE(ann1.IsSwingInProgress());
  ann->GetGolfBall()->WaitForBall();
  EXPECT_FALSE(ann1.IsSwingInProgress());
  ann1.ReplayFinish();
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
  EXPECT_EQ(std::memcmp(static_cast<const APosition*>(ann->GetBallPosition()), static_cast<const APosition*>(&rest),
                        sizeof(APosition)),
            0);

  ann1.DoMotion(3);
  EXPECT_TRUE(ann1.IsBodyMoving());
  clock->Advance(1500);
  EXPECT_FALSE(ann1.IsBodyMoving());
  ann1.AllowMoveToBall();
  EXPECT_TRUE(ann1.IsBodyMoving());
  EXPECT_TRUE(ann1.AtBallPosition());
  clock->Advance(10'000);
  EXPECT_FALSE(ann1.IsBodyMoving());
}

TEST_F(ShotTest, ThePlayersRecordCarriesTheTurnAndAPeersBadRecordChangesNothing) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  PlayerCommand bea1 = Command(id, 1);
  Queue(Engine::CLUB_DRIVER, 1.0f, 0.0f);
  ann1.StartTurn();
  ASSERT_TRUE(ann1.Swing(&listener));
  PlayerInformation information;
  ann1.GetCurrentInformation(information);
  std::uint8_t image[PlayerInformation::kSize];
  information.ToBytes(image);
  EXPECT_EQ(Platform::LoadLE<std::uint32_t>(image + 4), information.turnFlags);
  EXPECT_EQ(Platform::LoadLE<std::uint16_t>(image + 12), 1);
  EXPECT_EQ(Platform::LoadLE<std::uint16_t>(image + 14), 1);

  const auto bent = [&](auto change) {
    PlayerInformation copy = information;
    change(copy);
    return copy;
  };
  const APosition pin = ann->GetCurrentHole()->PinPosition();
  const std::vector<std::pair<const char*, PlayerInformation>> bad = {
      {"a hole past the table", bent([](PlayerInformation& r) { r.half12 = 200; })},
      {"strokes no hole takes", bent([](PlayerInformation& r) { r.half14 = 99; })},
      {"a ball off the course", bent([](PlayerInformation& r) { r.positions[0] = Position(-1.0e6f, 0.0f, 0.0f); })},
      {"a ball in the air", bent([](PlayerInformation& r) { r.positions[0].y += 100.0f; })},
      {"in the cup far from the pin", bent([](PlayerInformation& r) { r.positions[0].SetAttribute(LIE_IN_THE_HOLE); })},
      {"a lie unlike the ground", bent([](PlayerInformation& r) { r.positions[0].SetAttribute(LIE_BUNKER); })},
  };
  const Position before = *bea->GetBallPosition();
  for (const auto& [what, record] : bad) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(bea1.SetInformation(record, 0xFFFF));
    EXPECT_EQ(bea->GetStrokesThisHole(), 0);
    EXPECT_EQ(bea->RunningHoleNumber(-1), 1);
    EXPECT_EQ(std::memcmp(static_cast<const APosition*>(bea->GetBallPosition()), static_cast<const APosition*>(&before),
                          sizeof(APosition)),
              0);
  }
  ASSERT_TRUE(bea1.SetInformation(information, 95));
  EXPECT_EQ(bea->GetStrokesThisHole(), 1);
  EXPECT_EQ(std::memcmp(static_cast<const APosition*>(bea->GetBallPosition()),
                        static_cast<const APosition*>(ann->GetBallPosition()), sizeof(APosition)),
            0);
  // Mask 95 leaves the body where it is.
  EXPECT_NE(bea->GetBodyPosition()->x, ann->GetBodyPosition()->x + 1.0f);
  // A ball reported in the cup is taken when it is at the pin.
  PlayerInformation holed = information;
  holed.positions[0] = Position(pin.x, pin.y, pin.z);
  holed.positions[0].SetAttribute(LIE_IN_THE_HOLE);
  ASSERT_TRUE(bea1.SetInformation(holed, 95));
  EXPECT_TRUE(bea1.IsBallInCup());
  EXPECT_TRUE(bea1.IsHoledOut());

  // The club in hand and the last club: one of the bag's (0-13) or its chipping form (21-25).
  for (int club = 0; club < 256; ++club) {
    const bool held = club <= 13 || (club >= 21 && club <= 25);
    for (const int shift : {8, 16}) {
      PlayerInformation record = holed;
      record.word22 = (record.word22 & ~(0xFFu << shift)) | static_cast<DWORD>(club) << shift;
      const int kept = shift == 8 ? bea->GetLastClub() : bea->GetClub();
      EXPECT_EQ(bea1.SetInformation(record, 95), held) << club << (shift == 8 ? " last" : " in hand");
      EXPECT_EQ(shift == 8 ? bea->GetLastClub() : bea->GetClub(), held ? club : kept) << club;
    }
  }
}

// The kernel's four computer golfers play Wrenfold's eighteen holes, every
// shot flown; each scores what a golfer of its ability can.
TEST_F(ShotTest, FourComputerGolfersPlayARoundTheirAbilityCouldMake) {
  const struct {
    const char* name;
    float driveYards, accuracy, shortGame;
  } golfers[] = {
      {"Maren", 238, 0.72f, 0.70f},
      {"Tobias", 281, 0.84f, 0.78f},
      {"Ida", 224, 0.66f, 0.65f},
      {"Ola", 250, 0.5f, 0.5f},
  };
  std::vector<CPlayer*> players;
  for (const auto& g : golfers) {
    auto* golfer = dynamic_cast<AIGolfer*>(Select<AIGolfer>(g.name, 0));
    golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE] = g.driveYards * kYard;
    golfer->GetAIAbility()->values.values[AI_DRIVING_ACCURACY] = g.accuracy;
    golfer->GetAIAbility()->values.values[AI_SHORT_GAME] = g.shortGame;
    players.push_back(golfer);
  }
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(18);
  const int id = Start(0);
  CGameCommand game(id);
  int holes = 0;
  while (!game.IsEndOfRound()) {
    ASSERT_TRUE(game.StartHole());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(players[static_cast<std::size_t>(i)]->FindSwing());
    PlayOut(id);
    // Nobody gave up a hole for want of a swing: every hole ended holed out.
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(State().FindRound(id)->IsHoledOut(i)) << golfers[i].name << " hole " << holes + 1;
    game.FinishHole();
    ++holes;
  }
  EXPECT_EQ(holes, 18);
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(golfers[i].name);
    const int strokes = players[i]->OutScore() + players[i]->InScore();
    // Par 72: from a fine round (the longest hitter's best, nine under) to a poor one.
    EXPECT_GE(strokes, 62);
    EXPECT_LE(strokes, 98);
  }
}

}  // namespace
