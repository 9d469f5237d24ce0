/*
 * Drives a swing meter with a clock moved by hand and a mouse clicked in code, and checks its
 * power, direction, misses, placement and drawing. The swing tests run no frames, so the meter has
 * to answer from the clock and the clicks alone. SetNewSwing hands it the mouse and opens a swing;
 * ResetMeter or ClearSwing brings it back to idle. Power and direction are percentages of elapsed
 * time, so each expected value can be worked out from the waits before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../SceneFixture.h"
#include "model/device/MouseC.h"
#include "scene/frames/TriClickMeter.h"

namespace {

// The meter as the swing camera builds it on a 1024 by 768 screen.
class TriClickMeterTest : public Support::SceneTest {
 protected:
  void Wait(std::uint64_t ms) { clock->Advance(ms); }
  // The clock moves before the click, so the click falls at the end of the wait; ClickAfter(0)
  // clicks at the current time.
  void ClickAfter(std::uint64_t ms) {
    Wait(ms);
    mouse.Click();
  }

  static std::vector<DrawRecord> Lines() {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Line) lines.push_back(draw);
    return lines;
  }

  MouseC mouse;
  // The right edge would be 840 + 185 = 1025, one pixel past the owner's rectangle, so the meter
  // is clamped from the start.
  TriClickMeter meter{CRect(0, 0, 1024, 768), 185.0f, CPoint(840, 545)};
  Animator animator{1024, 768};
};

}  // namespace

TEST_F(TriClickMeterTest, AThreeClickSwingSetsPowerThenDirection) {
  EXPECT_TRUE(meter.IsIdle());
  EXPECT_FALSE(meter.IsFinished());
  meter.SetNewSwing(&mouse, nullptr);
  EXPECT_FALSE(meter.IsIdle());

  ClickAfter(0);  // start
  Wait(500);
  EXPECT_FALSE(meter.IsPowerSet());
  EXPECT_GT(meter.ComputeNewAngle(), 0.0f);
  // The 500 ms above count too: 800 ms after the start click, at 10 ms a percent, make 80.
  ClickAfter(300);  // power at 80 %
  EXPECT_TRUE(meter.IsPowerSet());
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 80.0f);
  EXPECT_FALSE(meter.IsDirectionSet());
  EXPECT_FALSE(meter.IsIdle());

  // The marker falls back as fast as it rose: on the snap line 800 ms later.
  ClickAfter(850);  // 50 ms late
  EXPECT_TRUE(meter.IsFinished());
  EXPECT_TRUE(meter.IsIdle());
  // Late is positive and early is negative, at 2 ms a percent: 50 / 2 = 25.
  EXPECT_FLOAT_EQ(meter.GetDirectionPercent(), 25.0f);
  EXPECT_FALSE(meter.MissedPower());
  EXPECT_FALSE(meter.MissedDirection());
}

TEST_F(TriClickMeterTest, ATwoClickSwingStartsByItself) {
  meter.SetToTwoClick(true);
  meter.SetNewSwing(&mouse, nullptr);
  EXPECT_FALSE(meter.IsIdle());
  ClickAfter(500);  // power
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 50.0f);
  // The marker needs 500 ms to fall back from 50 %, so a click at 460 ms gives -(40 / 2) = -20.
  ClickAfter(460);  // 40 ms early
  EXPECT_TRUE(meter.IsFinished());
  EXPECT_FLOAT_EQ(meter.GetDirectionPercent(), -20.0f);
  EXPECT_TRUE(meter.IsIdle());
}

TEST_F(TriClickMeterTest, ClicksNotMadeInTimeAreMissed) {
  meter.SetNewSwing(&mouse, nullptr);
  ClickAfter(0);
  Wait(TriClickMeter::kBackswingMs);
  EXPECT_FALSE(meter.MissedPower());  // the top itself still counts
  Wait(1);
  EXPECT_TRUE(meter.MissedPower());
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 100.0f);
  EXPECT_FALSE(meter.IsIdle());

  // The clock already stands 1 ms past the top, so this wait ends 1 ms past the accuracy zone
  // behind the snap line.
  Wait(TriClickMeter::kBackswingMs + TriClickMeter::kAccuracyZoneMs);
  EXPECT_TRUE(meter.MissedDirection());
  EXPECT_FLOAT_EQ(meter.GetDirectionPercent(), 100.0f);
  EXPECT_TRUE(meter.IsFinished());
  // A late click changes nothing any more.
  ClickAfter(10);
  EXPECT_FLOAT_EQ(meter.GetDirectionPercent(), 100.0f);
}

TEST_F(TriClickMeterTest, ClicksBeforeTheSwingAndAfterAResetDoNotCount) {
  ClickAfter(0);
  Wait(5);
  meter.SetNewSwing(&mouse, nullptr);
  Wait(100);
  EXPECT_FALSE(meter.IsPowerSet());
  EXPECT_FALSE(meter.IsIdle());  // the early click did not start the backswing
  meter.ResetMeter();
  EXPECT_TRUE(meter.IsIdle());
  ClickAfter(10);
  EXPECT_TRUE(meter.IsIdle());
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 0.0f);
}

TEST_F(TriClickMeterTest, FinishingEndsASwingWithTheRestMissed) {
  meter.SetNewSwing(&mouse, nullptr);
  ClickAfter(0);
  // No meter call comes between the two clicks, yet the power must still be the 600 ms that
  // separate them.
  ClickAfter(600);
  meter.FinishMeter();
  EXPECT_TRUE(meter.IsFinished());
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 60.0f);
  EXPECT_TRUE(meter.MissedDirection());
  meter.ClearSwing();
  EXPECT_TRUE(meter.IsIdle());
  EXPECT_FALSE(meter.IsPowerSet());
}

TEST_F(TriClickMeterTest, AnOverrideAnswersItsValuesUntilTheMeterIsReset) {
  meter.SetSwingOverride(75.0f, -5.0f);
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 75.0f);
  EXPECT_FLOAT_EQ(meter.GetDirectionPercent(), -5.0f);
  meter.ResetMeter();
  EXPECT_FLOAT_EQ(meter.GetPowerPercent(), 0.0f);
}

TEST_F(TriClickMeterTest, TheMeterStaysInItsOwnersRectangle) {
  // Built a pixel too far right for the screen, it is held inside.
  EXPECT_EQ(meter.GetMeterRect(), CRect(839, 545, 1024, 730));
  meter.MoveInRect(CPoint(900, 700));
  // The top left corner can go no further than 1024 - 185 = 839 and 768 - 185 = 583.
  EXPECT_EQ(meter.GetMeterRect(), CRect(839, 583, 1024, 768));
  meter.MoveInRect(CPoint(-20, 10));
  EXPECT_EQ(meter.GetMeterRect(), CRect(0, 10, 185, 195));
  EXPECT_TRUE(meter.PtInRect(CPoint(100, 100)));
  EXPECT_FALSE(meter.PtInRect(CPoint(300, 100)));
}

TEST_F(TriClickMeterTest, TheMeterIsDrawnAsADialWithItsMarks) {
  meter.AddTo(&animator);
  RunFrame(animator);
  const std::size_t idle = Lines().size();
  EXPECT_GT(idle, 2u);
  meter.SetNewSwing(&mouse, nullptr);
  ClickAfter(0);
  ClickAfter(400);
  RunFrame(animator, 100);
  // Compared with the idle count, so the number of lines in the dial itself may change without
  // breaking the test.
  EXPECT_EQ(Lines().size(), idle + 1);  // the power mark
  EXPECT_FALSE(meter.AutoDelete());
  EXPECT_FALSE(meter.ForceNextFrame());
  meter.RemoveFrom(&animator);
}
