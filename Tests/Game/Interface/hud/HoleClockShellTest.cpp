/*
 * Checks the clock that limits a golfer's time on a hole: the allowance, the countdown on its
 * face, what starts and stops it, and the way from an overrun to a warning and at last to a report
 * of the player. Build starts a round, puts the limits into the live settings and adds the clock
 * to the HUD. A test then sends shell messages, moves a fake clock and runs the HUD's Process,
 * which works off the queued tick and overrun commands. Time used is kept for the player across
 * stops, so many tests depend on the exact order of messages, seconds and ticks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "HudFixture.h"
#include "Language/Language.h"
#include "hud/HoleClockShell.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace HudTests {
namespace {

// Control methods, which decide the message that ends the timing: 0x100 stops on GM_SWINGSTARTED,
// 0x400 on GM_HIDEHUDFORSWING.
constexpr DWORD kMouseSwing = 0x100;
constexpr DWORD kClickMeter = 0x400;

std::string TextOf(const AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

// A null lookup fails the test and names the id, but the caller still goes on with whatever text
// holds.
std::string Text(DWORD id) {
  CString text;
  EXPECT_NE(GetString(id, text), nullptr) << id;
  return text.GetString();
}

// The label comes from the loaded text table, so the expected face follows the table's wording and
// only the time is spelled out in the tests.
std::string Clock(const char* left) { return Text(HoleClockShell::kLabelText) + " " + left; }

// The round the clock is built for.
struct Round {
  // The defaults make a round that is timed, so that each untimed case below has to change just
  // one field.
  PLAYGOLFTYPE type = PLAYGOLF_INTERNET;
  int maxViolations = 3;
  // Seconds for the hole (spread over its par); 0 leaves the hole untimed.
  int holeSeconds = 120;
  bool computerFirst = false;
  bool oneGolfer = false;
};

class HoleClockTest : public HudTest {
 protected:
  // The table has to be loaded before Text can look anything up. EXPECT is used because a fatal
  // assertion cannot stand in a constructor.
  HoleClockTest() { EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok()); }

  // A round of Ann and Bea (or the computer golfer Cy first) on the first
  // hole with the live settings the host sent, and its clock; Ann's hole
  // time runs from the next camera-ready.
  HoleClockShell* Build(const Round& round = {}) {
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    settings.GameType(round.type);
    std::vector<std::unique_ptr<CPlayer>> golfers;
    if (round.computerFirst) golfers.push_back(std::make_unique<AIGolfer>("Cy"));
    golfers.push_back(std::make_unique<HumanPlayer>("Ann"));
    if (!round.oneGolfer) golfers.push_back(std::make_unique<HumanPlayer>("Bea"));
    gameId = StartRoundOf(std::move(golfers));
    const CHole* hole = CGameCommand(gameId).GetHole(0);
    EXPECT_NE(hole, nullptr);
    // Without a hole the par falls back to 1, which keeps the division below from dividing by zero
    // after the failed check. With a par of 4 the setting becomes 120 / 4 = 30 seconds a stroke,
    // and the clock multiplies it back to 120.
    par = hole ? hole->Par() : 1;
    // Every par of the course divides 120.
    settings.VUSKClockTimePerStroke(round.holeSeconds / par);
    settings.VUSKClockMaxViolations(round.maxViolations);
    box = Add(new HoleClockShell(hud.get(), POINT{480, 3}));
    box->SelectGame(gameId);
    return box;
  }

  void Message(int id) { box->OnShellMessage(ShellMessage{0, id, 0, 0}); }
  void Run(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) hud->Process();
  }
  // The fake clock counts milliseconds; the cast comes first so that the product is worked out in
  // 64 bits.
  void Seconds(int seconds) { clock->Advance(static_cast<std::uint64_t>(seconds) * 1000); }
  // The camera is ready: the start and the first tick run.
  void CameraReady() {
    Message(GM_CAMERAREADY);
    Run(2);
  }
  // The whole allowance runs out and the overrun is handled.
  void RunOut(int seconds = 120) {
    Seconds(seconds);
    Run(2);
  }
  std::string Shown() { return TextOf(box->GetClockText()); }
  std::string PopupMessage() { return TextOf(box->GetPopup()->GetMessage()); }
  // FindCommand gives a position, so 0 counts as found and only a negative result means the
  // command is not queued.
  bool Queued(int code) { return box->FindCommand(code, false) >= 0; }
  std::vector<NetReport> Reports() { return Engine::StateOf(&booted.kernel)->network.Reports(); }
  // The golfer on turn.
  CPlayer* Ann() {
    CGameCommand game(gameId);
    return game.GetPlayer(game.GetPlayerId());
  }

  Platform::ScopedFakeClock clock{1'000'000};
  int gameId = -1;
  int par = 1;
  // Null until Build has run, so a test has to call Build before the helpers that use the box.
  HoleClockShell* box = nullptr;
};

// ---------------------------------------------------------------------------
// The allowance and the face

TEST_F(HoleClockTest, TheAllowanceIsParTimesTheSecondsHeldToTheIntRange) {
  struct Case {
    int par, seconds, allowed;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  // Zero or negative seconds and a par of 0 allow nothing. kMax / 5 + 1 is 429496730, and five
  // times that is 3 more than an int holds, so the result is held at kMax instead of wrapping.
  for (const Case& c : {Case{4, 30, 120}, Case{3, 0, 0}, Case{5, -30, 0}, Case{5, kMax, kMax},
                        Case{5, kMax / 5 + 1, kMax}, Case{0, 30, 0}}) {
    EXPECT_EQ(HoleClockShell::AllowedSeconds(c.par, c.seconds), c.allowed) << c.par << " x " << c.seconds;
  }
}

TEST_F(HoleClockTest, TheFontIsNeverSmallerThanTheOtherHudTexts) {
  // The size goes in steps, not in proportion to the width: 1600 still gets the 12 of 1024.
  for (const auto& [width, size] : {std::pair{800, 8}, std::pair{1024, 12}, std::pair{1600, 12}, std::pair{2048, 24}}) {
    EXPECT_EQ(HoleClockShell::FontSize(width), size) << width;
  }
  UseScreen(800, 600);
  Build();
  EXPECT_EQ(box->GetClockText()->GetTextInfo()->GetFontSize(), 8);
}

TEST_F(HoleClockTest, TheClockCountsDownFromTheAllowanceWhileThePlayerIsOnTurn) {
  Build();
  EXPECT_FALSE(box->IsOpen());
  CameraReady();
  EXPECT_TRUE(box->IsOpen());
  EXPECT_TRUE(box->IsRunning());
  EXPECT_EQ(box->GetClockText()->GetTextInfo()->GetRect(), CRect(480, 3, 555, 23));
  EXPECT_EQ(box->GetAllowedSeconds(), 120);
  EXPECT_EQ(Shown(), Clock("2:00"));
  // 120 - 55 leaves 65 seconds, shown as 1:05. The 64 that follow bring the use to 119, one second
  // short of an overrun, so no violation is counted yet.
  Seconds(55);
  Run();
  EXPECT_EQ(Shown(), Clock("1:05"));
  Seconds(64);
  Run();
  EXPECT_EQ(Shown(), Clock("0:01"));
  EXPECT_TRUE(Queued(HoleClockShell::HOLECLOCK_TICK));
  EXPECT_EQ(box->GetViolations(box->GetTimedPlayer()), 0);
}

TEST_F(HoleClockTest, APlayerWhoStopsAndStartsAgainCountsOnFromTheTimeUsed) {
  Build();
  // Set before the clock starts so that GM_SWINGSTARTED is the message that stops it.
  Ann()->SetControlMethod(kMouseSwing);
  CameraReady();
  Seconds(50);
  Message(GM_SWINGSTARTED);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(Queued(HoleClockShell::HOLECLOCK_TICK));
  EXPECT_EQ(box->GetHoleTime(box->GetTimedPlayer()), 50);
  Seconds(300);  // the ball flies: not his time
  // Only the 50 seconds before the swing count: 120 - 50 = 70, shown as 1:10.
  CameraReady();
  EXPECT_EQ(Shown(), Clock("1:10"));
}

TEST_F(HoleClockTest, AnOverrunAfterAPauseCarriesOverWhatHeRanOver) {
  Build();
  CameraReady();
  Seconds(50);
  Message(GM_HOLECONCEDED);
  CameraReady();
  Seconds(75);  // 125 of 120 used
  // The first tick finds the time used up and the second handles the overrun. The 5 seconds over
  // become the start of the next allowance, so the face then reads 120 - 5 = 115, or 1:55.
  Run(2);
  const int ann = box->GetTimedPlayer();
  EXPECT_EQ(box->GetViolations(ann), 1);
  EXPECT_EQ(box->GetHoleTime(ann), 5);
  Run();
  EXPECT_EQ(Shown(), Clock("1:55"));
}

// ---------------------------------------------------------------------------
// Stopping

TEST_F(HoleClockTest, OnlyARunningClockAddsItsTime) {
  Build();
  CameraReady();
  const int ann = box->GetTimedPlayer();
  Seconds(20);
  Message(GM_HOLECONCEDED);
  Seconds(30);
  Message(GM_HOLECONCEDED);  // a stop while stopped
  EXPECT_EQ(box->GetHoleTime(ann), 20);

  CameraReady();
  Seconds(10);
  // The total is 20 + 10 + 5 = 35; a restart that dropped the running time would give 25.
  CameraReady();  // a second camera-ready keeps the ten seconds run
  Seconds(5);
  box->StopClock();
  EXPECT_EQ(box->GetHoleTime(ann), 35);
}

struct MethodCase {
  DWORD method;
  int stops, ignored;
};
class HoleClockMethodTest : public HoleClockTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HoleClockMethodTest, EachControlMethodStopsOnItsOwnMessage) {
  const MethodCase& c = GetParam();
  Build();
  Ann()->SetControlMethod(c.method);
  CameraReady();
  // The ignored message has to come first, while the clock runs; after the stop it could prove
  // nothing.
  Message(c.ignored);
  EXPECT_TRUE(box->IsRunning());
  Message(c.stops);
  EXPECT_FALSE(box->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Methods, HoleClockMethodTest,
                         ::testing::Values(MethodCase{kMouseSwing, GM_SWINGSTARTED, GM_HIDEHUDFORSWING},
                                           MethodCase{0x200, GM_SWINGSTARTED, GM_HIDEHUDFORSWING},
                                           MethodCase{kClickMeter, GM_HIDEHUDFORSWING, GM_SWINGSTARTED},
                                           MethodCase{0x800, GM_HIDEHUDFORSWING, GM_SWINGSTARTED}));

TEST_F(HoleClockTest, SwingMessagesBeforeAnyTimingDoNothingAndANewHoleEmptiesTheTimes) {
  Build();
  Message(GM_SWINGSTARTED);
  Message(GM_HIDEHUDFORSWING);
  // -1 means that nobody has been timed yet, and asking for that player's time gives 0.
  EXPECT_EQ(box->GetTimedPlayer(), -1);
  EXPECT_EQ(box->GetHoleTime(-1), 0);

  CameraReady();
  Seconds(40);
  Message(GM_HOLECONCEDED);
  Message(GM_HOLESTARTED);
  EXPECT_EQ(box->GetHoleTime(box->GetTimedPlayer()), 0);
}

struct UntimedCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  Round round;
};
class HoleClockUntimedTest : public HoleClockTest, public ::testing::WithParamInterface<UntimedCase> {};

TEST_P(HoleClockUntimedTest, TheGameIsNeverTimed) {
  Build(GetParam().round);
  CameraReady();
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(box->IsRunning());
  EXPECT_FALSE(Queued(HoleClockShell::HOLECLOCK_TICK));
}

INSTANTIATE_TEST_SUITE_P(Games, HoleClockUntimedTest,
                         ::testing::Values(UntimedCase{"Practice", {.type = PLAYGOLF_PRACTICE}},
                                           UntimedCase{"Local", {.type = PLAYGOLF_LOCAL}},
                                           UntimedCase{"OneGolfer", {.oneGolfer = true}},
                                           UntimedCase{"ComputerOnTurn", {.computerFirst = true}},
                                           UntimedCase{"NoSecondsPerStroke", {.holeSeconds = 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Violations

struct ViolationCase {
  int maximum;
  // One text id for each overrun in order, as many as the maximum.
  std::vector<DWORD> messages;  // the last one reports the player
};
class HoleClockViolationTest : public HoleClockTest, public ::testing::WithParamInterface<ViolationCase> {};

TEST_P(HoleClockViolationTest, ViolationsWarnThenReportThePlayer) {
  const ViolationCase& c = GetParam();
  Build(Round{.maxViolations = c.maximum});
  CameraReady();
  const size_t before = Reports().size();
  for (size_t i = 0; i < c.messages.size(); ++i) {
    // Each pass uses exactly 120 seconds, so nothing carries over and the next allowance is whole.
    // OK is not pressed in between, so the pop-up must show the new text even if the last one is
    // still open.
    RunOut();
    ASSERT_NE(box->GetPopup(), nullptr);
    EXPECT_EQ(PopupMessage(), Text(c.messages[i])) << "violation " << i + 1;
    const bool last = i + 1 == c.messages.size();
    EXPECT_EQ(Reports().size(), before + (last ? 1 : 0)) << "violation " << i + 1;
    // After the last violation no tick is queued: the clock has finished with this player.
    EXPECT_EQ(Queued(HoleClockShell::HOLECLOCK_TICK), !last) << "violation " << i + 1;
  }
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().back().kind, NetReport::ShotClockStart);
  EXPECT_EQ(Reports().back().player, box->GetTimedPlayer());
}

// The texts are chosen from both ends. The last violation gets 25544 and the one before it 25543;
// earlier ones count up from 25537 and stay at 25540 from the fourth on. With a maximum of 7 the
// fifth therefore repeats 25540, and with a maximum of 1 only 25544 appears.
INSTANTIATE_TEST_SUITE_P(Maximums, HoleClockViolationTest,
                         ::testing::Values(ViolationCase{3, {25537, 25543, 25544}}, ViolationCase{1, {25544}},
                                           ViolationCase{7, {25537, 25538, 25539, 25540, 25540, 25543, 25544}}));

TEST_F(HoleClockTest, OkClosesThePopUpAndTheNextOverrunOpensANewOne) {
  // A maximum of 5 keeps the second overrun clear of the last two, so it shows 25538; with 3 it
  // would show 25543.
  Build(Round{.maxViolations = 5});
  CameraReady();
  RunOut();
  HoleClockViolationShell* first = box->GetPopup();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TextOf(first->GetMessage()), Text(25537));
  first->ExecuteCommand(HoleClockViolationShell::kOkCommand);
  EXPECT_EQ(box->GetPopup(), nullptr);
  Run();  // the closed pop-up leaves
  RunOut();
  ASSERT_NE(box->GetPopup(), nullptr);
  EXPECT_EQ(PopupMessage(), Text(25538));
}

TEST_F(HoleClockTest, AnInactiveWindowRunsTheQueuedTickAndOverrun) {
  Build();
  CameraReady();
  Seconds(120);
  // No Process runs here, so the message itself has to work off the queued commands. Using exactly
  // the 120 allowed already counts as an overrun; afterwards the overrun is gone from the queue
  // and a new tick waits.
  Message(GM_APPINACTIVE);
  EXPECT_EQ(Shown(), Clock("0:00"));
  EXPECT_EQ(box->GetViolations(box->GetTimedPlayer()), 1);
  EXPECT_FALSE(Queued(HoleClockShell::HOLECLOCK_OVERRUN));
  EXPECT_TRUE(Queued(HoleClockShell::HOLECLOCK_TICK));
  ASSERT_NE(box->GetPopup(), nullptr);
}

}  // namespace
}  // namespace HudTests
