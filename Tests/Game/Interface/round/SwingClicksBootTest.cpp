// The booted program in a round of Gorsebeck Heath with Maren Holt, a human of this machine who
// swings with the click meter: the clicks of her swings reach the meter through the main window
// as a player makes them, the window's double clicks included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Host/InputScript.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "model/Commands/GameCommand.h"
#include "model/players/Player.h"
#include "model/players/SwingInfo.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"

namespace {

class SwingClicksBootTest : public Support::BootedRoundTest {
 protected:
  // How far the program's clock moves at each pass that finds nothing to do.
  static constexpr std::uint32_t kStepMs = 50;

  // Her swing's clicks after the pointer came to rest on her ("ON" stands for that point); runs
  // until the stroke is played and answers its swing record (null when none came).
  const SWINGINFO_MSG* Swing(CAppShell& root, PlayerControlShell& control, CPlayer& maren, std::string clicks) {
    // The ball of the swing before flies and comes to rest first.
    if (!Support::RunMainLoopUntil(
            root, [&] { return control.GetState() == PLAYERCONTROL_SET_UP_SHOT; }, 3000)) {
      ADD_FAILURE() << "no next shot";
      return nullptr;
    }
    CPoint on;
    if (!Support::PointAtGolfer(root, control, maren, on)) {
      ADD_FAILURE() << "not pointed at";
      return nullptr;
    }
    const std::string point = std::to_string(on.x) + " " + std::to_string(on.y);
    for (std::size_t at = clicks.find("ON"); at != std::string::npos; at = clicks.find("ON", at))
      clicks.replace(at, 2, point);
    if (Platform::QueueInputScript(clicks)) return nullptr;
    const int hole = maren.RunningHoleNumber(-1);
    const int strokes = maren.GetStrokesThisHole();
    if (!Support::RunMainLoopUntil(
            root, [&] { return maren.RunningHoleNumber(-1) != hole || maren.GetStrokesThisHole() != strokes; }, 2000))
      return nullptr;
    if (maren.GetSwing() == nullptr) return nullptr;
    played = *maren.GetSwing();
    // The stroke counts when the swing is played; the set-up ends only once the club has come down
    // to the ball, and the next swing's clicks wait for the next set-up.
    if (!Support::RunMainLoopUntil(
            root, [&] { return control.GetState() != PLAYERCONTROL_SET_UP_SHOT; }, 3000)) {
      ADD_FAILURE() << "the shot was not struck";
      return nullptr;
    }
    return &played;
  }

  SWINGINFO_MSG played{};
};

// A swing started by a press on her: the second press of a double click made at once (within
// SwingReader::kStartDoubleClickMs) belongs to the start, so the meter's power click is the next
// real press; a later press is the power click itself, even one the window still takes for a
// double click; the space bar's start is as it was. The accuracy click comes as
// long after the power click as the power click after the start, as the marker falls back through
// the snap line.
TEST_F(SwingClicksBootTest, TheSecondPressOfTheStartsDoubleClickIsNoMeterClick) {
  const std::string round = folder + "/clicks.tsg";
  ASSERT_TRUE(Support::WriteHumanRound(round, 0, 0, 1024));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  // No box is to come up; the program runs on program time.
  Support::BoxAnswers answers(kStepMs);
  GameLevelShell* level = Support::RunUntilRound(program.Root());
  ASSERT_NE(level, nullptr);
  PlayerControlShell* control = Support::ViewLocalHuman(*level);
  ASSERT_NE(control, nullptr);
  CPlayer* maren = CGameCommand(level->GetViewedGameId()).GetPlayer(control->GetPlayerIndex());
  ASSERT_NE(maren, nullptr);
  const struct {
    const char* what;
    const char* clicks;
    float power;
  } cases[] = {
      {"a press and its double click 100 ms later, the next press at 800 ms",
       "mouse click left ON\nafter 100 mouse click left ON\nafter 700 mouse click left ON\nafter 800 key press Space\n",
       0.8f},
      {"a press and the next 600 ms later",
       "mouse click left ON\nafter 600 mouse click left ON\nafter 600 key press Space\n", 0.6f},
      // Within the platform's double-click time, but later than a double click's second press.
      {"a press and a power click 300 ms later at the same place",
       "mouse click left ON\nafter 300 mouse click left ON\nafter 300 key press Space\n", 0.3f},
      {"a held press and a second press 100 ms after it, the next press at 800 ms",
       "mouse down left ON\nat 60 mouse up left ON\nat 100 mouse down left ON\nat 160 mouse up left ON\n"
       "at 800 mouse click left ON\nat 1600 key press Space\n",
       0.8f},
      {"the space bar, then a press 800 ms later",
       "key press Space\nafter 800 mouse click left ON\nafter 800 key press Space\n", 0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SWINGINFO_MSG* swing = Swing(program.Root(), *control, *maren, c.clicks);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->control, 1024u);
    EXPECT_NEAR(swing->power, c.power, 0.03f);
    EXPECT_NEAR(swing->accuracy, 0.0f, 0.1f);
  }
}

}  // namespace
