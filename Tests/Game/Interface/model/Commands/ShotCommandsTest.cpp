// A stroke's rules and records: penalties and drops, mulligans and gimmes, the swing's record, the
// shot setup, the caddie and the golfer's place at the start of a turn.
#include "ShotFixture.h"

namespace {

// The wet and the lost: a full putt from four yards off the water of hole 4
// (north into it) and from four yards inside the south boundary of hole 1.
TEST_F(ShotTest, WaterAndOutOfBoundsCostAStrokeAndRequireADrop) {
  const struct {
    const char* what;
    int hole;
    float x, z, aim;
    bool backToSpot;  // stroke and distance
  } cases[] = {
      {"water", 4, 406.0f, 402.0f - 15.0f, 0.0f, false},
      {"out of bounds", 1, 70.0f, 12.0f, 3.14159265f, true},
  };
  int pairing = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayer* ann = Select<HumanPlayer>("Ann", pairing);
    const int id = StartOn(c.hole, pairing++);
    PlaceBall(ann, c.x, c.z);
    const Position from = *ann->GetBallPosition();
    ASSERT_TRUE(from.Playable());
    PlayerCommand ann1 = Command(id, 0);
    ann1.StartTurn();
    Queue(Engine::CLUB_PUTTER, 1.0f, c.aim);
    ASSERT_TRUE(ann1.Swing(&listener));
    EXPECT_EQ(ann->GetStrokesThisHole(), 2);
    EXPECT_TRUE(ann1.IsDropRequired());
    EXPECT_TRUE(ann1.IsBallUnplayable());
    const Position* spot = State().FindRound(id)->DropSpot(0);
    ASSERT_NE(spot, nullptr);
    if (c.backToSpot) {
      EXPECT_FLOAT_EQ(spot->x, from.x);
      EXPECT_FLOAT_EQ(spot->z, from.z);
    } else {
      EXPECT_LT(std::hypot(spot->x - ann->GetBallPosition()->x, spot->z - ann->GetBallPosition()->z), 10.0f * kYard);
    }
    // No swing while the drop is due.
    Queue(Engine::CLUB_PUTTER, 0.1f, 0.0f);
    EXPECT_FALSE(ann1.Swing(&listener));
    State().swingInputs.clear();

    // The ball is lifted (not picked up for the hole), then dropped where the body stands.
    EXPECT_TRUE(ann1.PickupBall());
    EXPECT_FALSE(ann1.IsHoledOut());
    ann1.MoveBodyDirect(*spot);
    EXPECT_TRUE(ann1.DropBall());
    EXPECT_FALSE(ann1.IsBallUnplayable());
    EXPECT_TRUE(ann1.FinishDrop());
    EXPECT_FALSE(ann1.IsDropRequired());
    EXPECT_TRUE(ann->GetBallPosition()->Playable());
    EXPECT_EQ(ann->GetStrokesThisHole(), 2);
    EndSession();
  }
}

TEST_F(ShotTest, ADropFarFromItsSpotIsMadeAtTheSpotAndAnUnplayableCanBeTakenBack) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  PlaceBall(ann, 85.0f, 266.0f);
  const Position lies = *ann->GetBallPosition();
  // Unplayable: one stroke, taken back by cancelling.
  ASSERT_TRUE(ann1.BeginDrop());
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
  EXPECT_TRUE(ann1.CancelDrop());
  EXPECT_EQ(ann->GetStrokesThisHole(), 0);
  EXPECT_FALSE(ann1.IsDropRequired());

  // A drop asked for 50 yards away (a peer's, say) is made at the drop spot.
  ASSERT_TRUE(ann1.BeginDrop());
  Position far(lies.x + 50.0f * kYard, 0.0f, lies.z);
  EXPECT_TRUE(ann1.Redrop(far));
  EXPECT_NEAR(ann->GetBallPosition()->x, lies.x, 0.01f);
  EXPECT_NEAR(ann->GetBallPosition()->z, lies.z, 0.01f);
  EXPECT_TRUE(ann1.FinishDrop());
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
}

TEST_F(ShotTest, AMulliganTakesTheLastSwingBackWhileTheGolferHasOne) {
  const struct {
    const char* what;
    int allowed;
    int taken;  // mulligans that succeed in a row
    int leftAfter;
  } cases[] = {
      {"none allowed", 0, 0, 0},
      {"one allowed", 1, 1, 0},
      {"no limit", 255, 3, 255},
  };
  int pairing = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayer* ann = Select<HumanPlayer>("Ann", pairing);
    const int id = StartOn(4, pairing++);
    ann->SetMulligansLeft(c.allowed);
    PlayerCommand ann1 = Command(id, 0);
    PlaceBall(ann, 406.0f, 402.0f - 15.0f);
    const Position from = *ann->GetBallPosition();
    int taken = 0;
    for (int i = 0; i < 3; ++i) {
      Queue(Engine::CLUB_PUTTER, 1.0f, 0.0f);
      ASSERT_TRUE(ann1.Swing(&listener));
      ASSERT_TRUE(ann1.IsDropRequired());
      if (!ann1.TakeMulligan()) break;
      ++taken;
      EXPECT_EQ(ann->GetStrokesThisHole(), 0);
      EXPECT_FALSE(ann1.IsDropRequired());
      EXPECT_EQ(std::memcmp(static_cast<const APosition*>(ann->GetBallPosition()), static_cast<const APosition*>(&from),
                            sizeof(APosition)),
                0);
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(ann->GetMulligansLeft(), c.leftAfter);
    EXPECT_EQ(ann->GetMulligansUsed(), c.taken);
    // Only the last swing can be taken back.
    EXPECT_FALSE(ann1.TakeMulligan());
    EndSession();
  }
}

TEST_F(ShotTest, AGimmeIsGivenWithinTheSettingsDistanceOnTheGreen) {
  const struct {
    const char* what;
    int gimmie;
    float inchesAway;
    bool given;
  } cases[] = {
      {"inside", 24, 20.0f, true},
      {"outside", 24, 30.0f, false},
      {"no gimmes", 0, 5.0f, false},
  };
  int pairing = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayer* ann = Select<HumanPlayer>("Ann", pairing);
    Settings().GimmieDistance(c.gimmie);
    const int id = StartOn(1, pairing++);
    PlayerCommand ann1 = Command(id, 0);
    const APosition pin = ann->GetCurrentHole()->PinPosition();
    ann->GetBallPosition()->UpdatePosition(APosition(pin.x, 0.0f, pin.z - c.inchesAway));
    ASSERT_TRUE(ann->GetBallPosition()->OnGreen());
    EXPECT_EQ(ann1.IsGimmieAvailable(), c.given);
    EXPECT_EQ(ann1.TakeGimmie(), c.given);
    EXPECT_EQ(ann1.IsBallInCup(), c.given);
    EXPECT_EQ(ann->GetStrokesThisHole(), c.given ? 1 : 0);
    EXPECT_EQ(ann->GetGimmiesUsed(), c.given ? 1 : 0);
    EndSession();
  }
}

TEST_F(ShotTest, ASwingRecordedInOneGameRestsOnTheSameBitsWhenAPeerPlaysIt) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 1);
  const int first = StartOn(1, 0);
  Settings().FirstHoleNumber(1);
  const int second = Start(1);
  ASSERT_TRUE(CGameCommand(second).StartHole());
  PlayerCommand ann1 = Command(first, 0);
  PlayerCommand bea1 = Command(second, 0);

  // No record, no swing.
  EXPECT_FALSE(bea1.Swing(nullptr));

  ann->AimAngle(0.1f, 0);
  Queue(Engine::CLUB_DRIVER, 0.95f, 0.1f, 0.3f);
  ASSERT_TRUE(ann1.Swing(&listener));
  EXPECT_EQ(listener.heard, 1);
  EXPECT_TRUE(ann1.IsBallInFlight());
  const SWINGINFO_MSG* record = ann->GetSwing();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::memcmp(&record->rest, static_cast<const APosition*>(ann->GetBallPosition()), sizeof(APosition)), 0);
  EXPECT_GT(ann1.GetDistanceHit(), 200.0f * kYard);

  std::uint8_t image[SWINGINFO_MSG::kSize];
  record->ToBytes(image);
  EXPECT_EQ(Platform::LoadLE<float>(image + 20), 0.1f);
  EXPECT_EQ(Platform::LoadLE<float>(image + 36), record->start.x);
  EXPECT_EQ(Platform::LoadLE<float>(image + 44), record->start.z);

  // Bad records change nothing.
  const auto bent = [&](auto change) {
    SWINGINFO_MSG copy;
    EXPECT_TRUE(SWINGINFO_MSG::FromBytes(image, sizeof image, copy));
    change(copy);
    return copy;
  };
  const std::vector<std::pair<const char*, SWINGINFO_MSG>> bad = {
      {"no such club", bent([](SWINGINFO_MSG& r) { r.club = 99; })},
      {"power past a swing", bent([](SWINGINFO_MSG& r) { r.power = 5.0f; })},
      {"a start that is not the ball", bent([](SWINGINFO_MSG& r) { r.start.x += 10.0f; })},
      {"another hole", bent([](SWINGINFO_MSG& r) { r.hole = 3; })},
      {"another stroke", bent([](SWINGINFO_MSG& r) { r.strokes = 2; })},
      {"a rest the flight does not reach", bent([](SWINGINFO_MSG& r) { r.rest.z += 30.0f * kYard; })},
      {"a rest off the course", bent([](SWINGINFO_MSG& r) { r.rest.x = -1.0e6f; })},
      {"holed when it is not", bent([](SWINGINFO_MSG& r) { r.holed = 1; })},
      {"a gale", bent([](SWINGINFO_MSG& r) { r.windX = 500.0f; })},
      {"a shot no swing can play", bent([](SWINGINFO_MSG& r) { r.shot.Adjust(6, 50.0f, false); })},
  };
  const Position before = *bea->GetBallPosition();
  for (const auto& [what, swing] : bad) {
    SCOPED_TRACE(what);
    bea->SetSwing(&swing);
    EXPECT_FALSE(bea1.Swing(nullptr));
    EXPECT_EQ(bea->GetStrokesThisHole(), 0);
    EXPECT_EQ(std::memcmp(static_cast<const APosition*>(bea->GetBallPosition()), static_cast<const APosition*>(&before),
                          sizeof(APosition)),
              0);
    EXPECT_FALSE(bea1.IsBallInFlight());
  }

  SWINGINFO_MSG received;
  ASSERT_TRUE(SWINGINFO_MSG::FromBytes(image, sizeof image, received));
  bea->SetSwing(&received);
  ASSERT_TRUE(bea1.Swing(nullptr));
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(bea->GetStrokesThisHole(), 1);
  EXPECT_EQ(std::memcmp(static_cast<const APosition*>(bea->GetBallPosition()),
                        static_cast<const APosition*>(ann->GetBallPosition()), sizeof(APosition)),
            0);
}

// The shot set up on Ann's body for her wedge raises her wedge swing; Bea's
// body holds one for another club, so her wedge flies plain. The record
// carries the shot, so a peer's Cat rests on Ann's very bits.
TEST_F(ShotTest, TheBodysShotSetupShapesAHumansSwingOfItsClubAndTravelsInTheRecord) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  CPlayer* bea = Select<HumanPlayer>("Bea", 1);
  CPlayer* cat = Select<HumanPlayer>("Cat", 2);
  // Measured from the back tees, the spot it was written for: from the forward tees the two balls
  // end nearly level.
  Settings().Tee(static_cast<TeeType>(4));
  const int first = StartOn(1, 0);
  const int second = Start(1);
  ASSERT_TRUE(CGameCommand(second).StartHole());
  const int third = Start(2);
  ASSERT_TRUE(CGameCommand(third).StartHole());
  ASSERT_NE(ann->GetBody(), nullptr);
  ASSERT_NE(bea->GetBody(), nullptr);

  GolfShotC high;  // a pitch at the top of its slider
  high.Adjust(0, 0.25f, false);
  high.Adjust(5, 1.15f, false);
  ann->GetBody()->SetShot(high, Engine::CLUB_PITCHING_WEDGE);
  bea->GetBody()->SetShot(high, Engine::CLUB_DRIVER);
  for (CPlayer* golfer : {ann, bea}) golfer->SetClub(Engine::CLUB_PITCHING_WEDGE);

  Queue(Engine::CLUB_PITCHING_WEDGE, 0.9f, 0.0f);
  ASSERT_TRUE(Command(first, 0).Swing(&listener));
  Queue(Engine::CLUB_PITCHING_WEDGE, 0.9f, 0.0f);
  ASSERT_TRUE(Command(second, 0).Swing(&listener));
  EXPECT_LT(ann->GetDistanceHit(), 0.9f * bea->GetDistanceHit());
  EXPECT_FLOAT_EQ(ann->GetSwing()->shot.GetAdjust(0), 0.25f);
  EXPECT_FLOAT_EQ(bea->GetSwing()->shot.GetAdjust(0), 0.0f);

  std::uint8_t image[SWINGINFO_MSG::kSize];
  ann->GetSwing()->ToBytes(image);
  EXPECT_FLOAT_EQ(Platform::LoadLE<float>(image + SWINGINFO_MSG::kShot + 20), 1.15f - 1.0f);
  SWINGINFO_MSG received;
  ASSERT_TRUE(SWINGINFO_MSG::FromBytes(image, sizeof image, received));
  cat->SetSwing(&received);
  ASSERT_TRUE(Command(third, 0).Swing(nullptr));
  EXPECT_EQ(std::memcmp(static_cast<const APosition*>(cat->GetBallPosition()),
                        static_cast<const APosition*>(ann->GetBallPosition()), sizeof(APosition)),
            0);

  // An image of a swing played without a shot setup reads as a plain shot.
  std::memset(image + SWINGINFO_MSG::kShot, 0, 4 * GolfShotC::kSetupTypes);
  ASSERT_TRUE(SWINGINFO_MSG::FromBytes(image, sizeof image, received));
  for (int q = 0; q < GolfShotC::kSetupTypes; ++q)
    EXPECT_EQ(received.shot.GetAdjust(q), GolfShotC::NeutralValue(q)) << q;
}

TEST_F(ShotTest, TheCaddieHandsOverTheClubAndTheAimAtTheStartOfTheTurn) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  ASSERT_TRUE(ann1.StartTurn());
  EXPECT_EQ(ann->GetClub(), Engine::CLUB_DRIVER);
  EXPECT_EQ(ann1.GetCaddieClub(), Engine::CLUB_DRIVER);
  ann1.FinishTurn();

  const APosition pin = ann->GetCurrentHole()->PinPosition();
  ann->GetBallPosition()->UpdatePosition(APosition(pin.x - 5.0f * 12.0f, 0.0f, pin.z));
  ASSERT_TRUE(ann1.StartTurn());
  EXPECT_EQ(ann->GetClub(), Engine::CLUB_PUTTER);
  EXPECT_NEAR(ann->AimAngle(), 3.14159265f / 2.0f, 0.01f);  // toward +x
}

// The golfer stood where he had played from, in that stroke's finish, until the camera's swing
// view set the hole up again, a second into his turn: its first view showed the aiming arrow on
// an empty fairway.
TEST_F(ShotTest, AGolferStartsHisTurnStandingAtHisBallUnlessItIsToBeDropped) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  const auto fromBall = [&] {
    return std::hypot(ann->GetBodyPosition()->x - ann->GetBallPosition()->x,
                      ann->GetBodyPosition()->z - ann->GetBallPosition()->z);
  };
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "to be dropped" : "in play");
    const APosition pin = ann->GetCurrentHole()->PinPosition();
    ann->GetBallPosition()->UpdatePosition(APosition(pin.x - (drop ? 80.0f : 40.0f) * 36.0f, 0.0f, pin.z));
    ann->SetMustDrop(drop);
    ASSERT_GT(fromBall(), 1000.0f);
    // The finish of the stroke before.
    ann->GetBody()->Launch("Swing", 0);
    ann1.StartTurn();
    EXPECT_EQ(ann->GetBody()->GetMotionName(), "Idle");
    // Beside the ball, as he addresses it; a ball to be dropped is not where he will play from.
    EXPECT_EQ(fromBall() < 60.0f, !drop) << fromBall();
    ann1.FinishTurn();
  }
}

}  // namespace
