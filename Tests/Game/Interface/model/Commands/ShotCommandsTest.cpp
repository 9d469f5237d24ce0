#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/SwingFinder.h"
#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Host/InputScript.h"
#include "RoundFixture.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "model/course/Hole.h"
#include "model/device/MouseC.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/SwingReader.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/TriClickMeter.h"

namespace {

constexpr float kYard = 36.0f;

// Counts the kernel's word that a swing record is filled.
class SwingListener : public SwingMessageCallBackC {
 public:
  void OnSwingMessage() override { ++heard; }
  int heard = 0;
};

// One human (or more) on Wrenfold Links, the clock fake.
class ShotTest : public RoundTest {
 protected:
  void SetUp() override { Load("Wrenfold", kWrenfold); }

  int StartOn(int hole, int pairing = 0) {
    Settings().FirstHoleNumber(hole);
    Settings().LastHoleNumber(hole);
    const int id = Start(pairing);
    EXPECT_TRUE(CGameCommand(id).StartHole());
    return id;
  }

  PlayerCommand Command(int gameId, int index) {
    PlayerCommand command;
    EXPECT_TRUE(command.Select(gameId, index));
    return command;
  }

  // Puts the ball on the course (yards of the course file) with the ground's lie.
  static void PlaceBall(CPlayer* player, float xYards, float zYards) {
    player->GetBallPosition()->UpdatePosition(APosition(xYards * kYard, 0.0f, zYards * kYard));
    *player->GetLastSpot() = *player->GetBallPosition();
  }

  // The next case of a table starts with no games and no golfers.
  void EndSession() {
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }

  // A swing queued for the next local human swing.
  void Queue(int club, float power, float aim, float accuracy = 0.0f) {
    Engine::SwingInput swing;
    swing.club = club;
    swing.power = power;
    swing.aim = aim;
    swing.accuracy = accuracy;
    State().swingInputs.push_back(swing);
  }

  // The hands read as the main loop reads them: each pass takes the queued messages (the swing
  // takes every one of the hands', so no screen sees it), polls the reader and moves the clock
  // on by one tick, until the swing ends.
  SwingReader::Status ReadHands(SwingReader& reader, float& power, float& accuracy) {
    constexpr std::uint64_t kTickMs = 50;
    SwingReader::Status status = SwingReader::Status::kReading;
    for (int pass = 0; pass < 1000 && status == SwingReader::Status::kReading; ++pass) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_EQ(msg.message, WM_NULL);
      status = reader.Poll(power, accuracy);
      if (status == SwingReader::Status::kReading) clock->Advance(kTickMs);
    }
    return status;
  }

  Platform::ScopedFakeClock clock{1000};
  SwingListener listener;
};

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

TEST_F(ShotTest, AQueuedRefusalOrAnIdleMeterTakesNoSwingAndAMeterSwingIsPlayed) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  State().swingInputs.push_back(std::nullopt);
  EXPECT_FALSE(ann1.Swing(&listener));
  EXPECT_FALSE(ann1.Swing(&listener));  // no input at all
  EXPECT_EQ(listener.heard, 0);
  EXPECT_EQ(ann->GetStrokesThisHole(), 0);
  EXPECT_TRUE(ann1.MissedBall());

  // The click meter: start, power at 80 %, accuracy on the snap line.
  Settings().ControlMethod(1024);
  MouseC mouse;
  TriClickMeter meter(CRect(0, 0, 1024, 768), 185.0f, CPoint(840, 545));
  ann->ClickMeter(&meter);
  meter.SetNewSwing(&mouse, ann);
  mouse.Click();
  clock->Advance(800);
  mouse.Click();
  clock->Advance(800);
  mouse.Click();
  // A club held for a chip stays in its chipping form; the second form stands for the club itself.
  ASSERT_TRUE(ann1.ChangeClub(9 + Engine::kChipForm));
  EXPECT_EQ(ann->GetClub(), 9 + Engine::kChipForm);
  ASSERT_TRUE(ann1.ChangeClub(8 + Engine::kSecondForm));
  EXPECT_EQ(ann->GetClub(), 8);
  ASSERT_TRUE(ann1.ChangeClub(7));
  EXPECT_FALSE(ann1.ChangeClub(14));
  EXPECT_FALSE(ann1.ChangeClub(7 + Engine::kChipForm)) << "the long clubs have no other forms";
  EXPECT_FALSE(ann1.ChangeClub(Engine::CLUB_PUTTER + Engine::kSecondForm));
  ASSERT_TRUE(ann1.Swing(&listener));
  EXPECT_EQ(listener.heard, 1);
  ASSERT_NE(ann->GetSwing(), nullptr);
  EXPECT_EQ(ann->GetSwing()->club, 7);
  EXPECT_FLOAT_EQ(ann->GetSwing()->power, 0.8f);
  EXPECT_FLOAT_EQ(ann->GetSwing()->accuracy, 0.0f);
  EXPECT_EQ(ann->GetSwing()->control, 1024u);
  EXPECT_EQ(ann->GetLastClub(), 7);
  ann->ClickMeter(nullptr);
}

TEST_F(ShotTest, TheSwingSetsAnIdleMeterUpAndMissesTheClicksNotMadeInTime) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  // Her own way of swinging counts over the game's.
  Settings().ControlMethod(512);
  ann->SetControlMethod(1024);
  TriClickMeter meter(CRect(0, 0, 1024, 768), 185.0f, CPoint(840, 545));
  ann->ClickMeter(&meter);
  // An idle meter holds no swing: the command does not wait for one.
  const std::uint64_t before = clock->NowMs();
  EXPECT_FALSE(ann1.Swing(&listener));
  EXPECT_EQ(clock->NowMs(), before);
  // The start of the swing is the first click; a key that is not the space bar
  // is no click, so the power and accuracy clicks are missed: full power, the
  // far end of the zone, and the swing over by itself long before the stroke's time.
  SwingReader reader;
  ASSERT_TRUE(reader.Begin(ann1));
  EXPECT_FALSE(meter.IsIdle());
  PostMessageA(nullptr, WM_KEYDOWN, 'A', 0);
  float power = 0.0f;
  float accuracy = 0.0f;
  ASSERT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kSwung);
  EXPECT_GT(clock->NowMs() - before, TriClickMeter::kBackswingMs);
  EXPECT_LT(clock->NowMs() - before, 3 * TriClickMeter::kBackswingMs);
  EXPECT_FALSE(reader.IsReading());
  ASSERT_TRUE(ann1.SwingWith(power, accuracy, &listener));
  ASSERT_NE(ann->GetSwing(), nullptr);
  EXPECT_FLOAT_EQ(ann->GetSwing()->power, 1.0f);
  EXPECT_FLOAT_EQ(ann->GetSwing()->accuracy, 1.0f);
  EXPECT_EQ(ann->GetSwing()->control, 1024u);
  EXPECT_TRUE(meter.IsFinished()) << "the meter keeps the swing's marks";
  EXPECT_TRUE(meter.MissedPower());
  ann->ClickMeter(nullptr);
}

TEST_F(ShotTest, TheMeterStopsWhereTheClicksAreMadeWhileTheLoopGoesOn) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  ann->SetControlMethod(1024);
  TriClickMeter meter(CRect(0, 0, 1024, 768), 185.0f, CPoint(840, 545));
  ann->ClickMeter(&meter);
  SwingReader reader;
  ASSERT_TRUE(reader.Begin(ann1));
  float power = 0.0f;
  float accuracy = 0.0f;
  // Between the ticks the marker rises: each tick shows it higher.
  float marker = meter.ComputeNewAngle();
  for (int tick = 0; tick < 8; ++tick) {
    clock->Advance(100);
    ASSERT_EQ(reader.Poll(power, accuracy), SwingReader::Status::kReading);
    EXPECT_GT(meter.ComputeNewAngle(), marker) << tick;
    marker = meter.ComputeNewAngle();
  }
  // The power click at 80 % (a press), the accuracy click on the snap line (the space bar).
  PostMessageA(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 300));
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_EQ(msg.message, WM_NULL);
  EXPECT_TRUE(meter.IsPowerSet());
  clock->Advance(800);
  PostMessageA(nullptr, WM_KEYDOWN, VK_SPACE, 0);
  ASSERT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kSwung);
  EXPECT_FLOAT_EQ(power, 0.8f);
  EXPECT_FLOAT_EQ(accuracy, 0.0f);
  // Once read, the hands are the screens' again.
  PostMessageA(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 300));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
  ann->ClickMeter(nullptr);
}

TEST_F(ShotTest, TheMouseStrokePullsBackForPowerAndCrossesTheStartForTheMiss) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  Settings().ControlMethod(512);
  float power = 0.0f;
  float accuracy = 0.0f;
  SwingReader reader;
  // Down, back 150 pixels, through 20 pixels right of the start, up.
  ASSERT_TRUE(reader.Begin(ann1));
  PostMessageA(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(400, 300));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(400, 450));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(420, 300));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(420, 250));
  PostMessageA(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(420, 250));
  ASSERT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kSwung);
  ASSERT_TRUE(ann1.SwingWith(power, accuracy, &listener));
  EXPECT_FLOAT_EQ(ann->GetSwing()->power, 0.75f);
  EXPECT_FLOAT_EQ(ann->GetSwing()->accuracy, 0.2f);
  EXPECT_EQ(ann->GetSwing()->control, 512u);

  // A press soon after the click that started the swing is a double click: it starts the stroke all the same.
  ASSERT_TRUE(reader.Begin(ann1));
  PostMessageA(nullptr, WM_LBUTTONDBLCLK, 0, MAKELPARAM(400, 300));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(400, 400));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(400, 290));
  PostMessageA(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(400, 290));
  ASSERT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kSwung);
  ASSERT_TRUE(ann1.SwingWith(power, accuracy, &listener));
  EXPECT_FLOAT_EQ(ann->GetSwing()->power, 0.5f);
  EXPECT_FLOAT_EQ(ann->GetSwing()->accuracy, 0.0f);

  // Released before the push through: no swing. No stroke at all: none either, after its time.
  const int strokes = ann->GetStrokesThisHole();
  ASSERT_TRUE(reader.Begin(ann1));
  PostMessageA(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(400, 300));
  PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(400, 450));
  PostMessageA(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(400, 450));
  EXPECT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kNoSwing);
  ASSERT_TRUE(reader.Begin(ann1));
  const std::uint64_t before = clock->NowMs();
  EXPECT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kNoSwing);
  EXPECT_GE(clock->NowMs() - before, SwingReader::kMostReadMs);
  EXPECT_EQ(ann->GetStrokesThisHole(), strokes);
  EXPECT_EQ(listener.heard, 2);
}

// The player's hands on the screen's window: the lines of an input script, their messages taken
// from the queue as the main loop takes them (the swing's hook takes those of a swing it reads).
class HandsOnTheWindow {
 public:
  HandsOnTheWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Swing Test Window";
    RegisterClassA(&wc);
    mWindow = CreateWindowExA(0, wc.lpszClassName, "Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                              nullptr, nullptr);
    SetForegroundWindow(mWindow);
  }
  ~HandsOnTheWindow() { DestroyWindow(mWindow); }

  static void Do(const std::string& lines) {
    ASSERT_FALSE(Platform::QueueInputScript(lines));
    MSG msg;
    while (Platform::PendingInputLines() > 0 || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
      PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  }

 private:
  HWND mWindow = nullptr;
};

// The press on the golfer that starts the swing is taken before the swing reads the hands: held
// and pulled back, it is the stroke; let go at once, the next press is. Either way the same hands
// make the same swing.
TEST_F(ShotTest, ThePressThatStartsTheSwingHeldIsTheStrokeAndAClickLeavesItToTheNextPress) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  Settings().ControlMethod(512);
  HandsOnTheWindow hands;
  const Position tee = *ann->GetBallPosition();
  const std::string stroke = "mouse move 400 450\nmouse move 420 300\nmouse move 420 250\nmouse up left 420 250\n";
  const struct {
    const char* name;
    std::string afterTheStart;
  } cases[] = {
      {"pressed and pulled back in one motion", stroke},
      {"clicked, then pressed and pulled back", "mouse up left 400 300\nafter 300 mouse down left 400 300\n" + stroke},
      {"clicked with a shake, then stroked from elsewhere",
       "mouse move 401 302\nmouse up left 401 302\nafter 300 mouse down left 300 200\n"
       "mouse move 300 350\nmouse move 320 200\nmouse move 320 150\nmouse up left 320 150\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hands.Do("mouse down left 400 300\n");
    SwingReader reader;
    ASSERT_TRUE(reader.Begin(ann1));
    ASSERT_FALSE(Platform::QueueInputScript(c.afterTheStart));
    float power = 0.0f;
    float accuracy = 0.0f;
    ASSERT_EQ(ReadHands(reader, power, accuracy), SwingReader::Status::kSwung);
    EXPECT_FLOAT_EQ(power, 0.75f);
    EXPECT_FLOAT_EQ(accuracy, 0.2f);
    // Each from the tee.
    *ann->GetBallPosition() = tee;
    ann->SetMustDrop(false);
    ASSERT_TRUE(ann1.SwingWith(power, accuracy, &listener));
    EXPECT_FLOAT_EQ(ann->GetSwing()->power, 0.75f);
    EXPECT_FLOAT_EQ(ann->GetSwing()->accuracy, 0.2f);
  }
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(ShotTest, TheGolfersBackswingFollowsTheMouseStroke) {
  CPlayer* ann = Select<HumanPlayer>("Ann", 0);
  const int id = StartOn(1);
  PlayerCommand ann1 = Command(id, 0);
  ann->SetControlMethod(512);
  Golfer* body = ann->GetBody();
  ASSERT_NE(body, nullptr);
  SwingReader reader;
  ASSERT_TRUE(reader.Begin(ann1));
  const auto pull = [&](int y) {
    PostMessageA(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(400, y));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    return body->MotionTime(clock->NowMs(), 2300);
  };
  PostMessageA(nullptr, WM_LBUTTONDOWN, 0, MAKELPARAM(400, 300));
  const std::uint32_t address = pull(300);
  const std::uint32_t half = pull(400);
  const std::uint32_t top = pull(500);
  EXPECT_EQ(body->GetMotionName(), "Swing");
  EXPECT_LT(address, half);
  EXPECT_LT(half, top);
  EXPECT_LT(top, 2300u) << "held before the impact";
  // A stroke given up lets the golfer stand again.
  reader.Cancel();
  EXPECT_EQ(body->GetMotionName(), "Idle");
}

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
  ASSERT_TRUE(ann1.Swing(&listener));
  const CBallFlight& flight = *ann->GetGolfBall()->GetFlight();
  ASSERT_GT(flight.GetLastValidIndex(), 100);
  EXPECT_TRUE(ann1.IsBallInFlight());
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
    // Par 72: from a fine round to a poor one.
    EXPECT_GE(strokes, 64);
    EXPECT_LE(strokes, 98);
  }
}

}  // namespace
