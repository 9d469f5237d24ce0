// The swing taken from the player's hands: the three-click meter and the mouse stroke.
#include "ShotFixture.h"

namespace {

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

}  // namespace
