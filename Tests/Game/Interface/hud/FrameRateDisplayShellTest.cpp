/*
 * Checks the frame-rate overlay on a HUD: where its seven lines sit, how presses of R step it from
 * off to the rate, to everything and back to off, and which veil goes with which lines. The
 * fixture points the install folder at a temporary one, so that a test can write the ini switch
 * and then hand key events straight to the overlay. Figures come from the shared Profiler and a
 * clock the test moves by hand, and the tests run Process after a key before they read the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "HudFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "hud/FrameRateDisplayShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/Profiler.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"

namespace {

class FrameRateOverlayTest : public HudTests::HudTest {
 protected:
  // The profiler is shared by the whole process, so it is reset on both sides of a test; otherwise
  // frames marked in one test would count in the next one's average.
  FrameRateOverlayTest() { Profiler::ResetInstance(); }
  ~FrameRateOverlayTest() override { Profiler::ResetInstance(); }

  // A null frameRate writes the section without the key. A failed write ends only this helper, not
  // the test that called it.
  void UseIni(const char* frameRate) {
    std::string text = "[Quillon]\n";
    if (frameRate) text += std::string("FrameRate=") + frameRate + "\n";
    ASSERT_TRUE(Support::WriteTextFile(installFolder + "/Bin/Quillon.ini", text));
  }
  // The result stays false even when the mode changes, so a test has to look at GetMode, the text
  // or the veils to see what the key did.
  bool PressR(FrameRateDisplayShell& overlay) { return overlay.OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'R'}); }
  static std::string Text(const FrameRateDisplayShell& overlay, int line) {
    CString out;
    return overlay.GetLine(line)->GetTextInfo()->GetText(out);
  }

  // Must stand before install, which takes its c_str() while the members are built in order.
  std::string installFolder = Support::MakeTempFolder("ini");
  Support::ScopedEnv install{Platform::kInstallDirVariable, installFolder.c_str()};
};

TEST_F(FrameRateOverlayTest, TheSevenLinesStandInTheUpperRightCorner) {
  FrameRateDisplayShell overlay;
  const CRect expected[] = {{824, 0, 1024, 20},    {824, 20, 1024, 40},   {824, 40, 1024, 60},  {574, 210, 1024, 232},
                            {574, 232, 1024, 254}, {574, 254, 1024, 276}, {574, 276, 1024, 298}};
  for (int i = 0; i < FrameRateDisplayShell::kLines; ++i) {
    const TextInfo& info = *overlay.GetLine(i)->GetTextInfo();
    EXPECT_EQ(info.GetRect(), expected[i]) << i;
    EXPECT_EQ(info.GetTextColor(), i < 3 ? 0x0000FFu : 0xFFFFFFu) << i;
    EXPECT_EQ(info.GetFormat(), i < 3 ? 37u : 32u) << i;
  }
  EXPECT_EQ(overlay.GetMode(), 0);
}

TEST_F(FrameRateOverlayTest, RCyclesOffRateAllOffOnlyWithTheIniSwitch) {
  FrameRateDisplayShell overlay;
  // The switch is off when missing, "0" or "x1". The same overlay answers R once the ini says "1",
  // so the switch is not fixed at construction.
  for (const char* off : {static_cast<const char*>(nullptr), "0", "x1"}) {
    UseIni(off);
    EXPECT_FALSE(PressR(overlay));
    EXPECT_EQ(overlay.GetMode(), 0) << (off ? off : "missing");
  }
  UseIni("1");
  Profiler& profiler = Profiler::GetInstance();
  // Two marks 20 ms apart make one frame: 1000 / 20 = 50 a second.
  profiler.SetNextFrame();
  clock->Advance(20);
  profiler.SetNextFrame();

  EXPECT_FALSE(PressR(overlay));
  overlay.Process();
  EXPECT_EQ(Text(overlay, 0), "Average Frame Rate: 50.000000");
  EXPECT_EQ(Text(overlay, 2), "");

  EXPECT_FALSE(PressR(overlay));
  overlay.Process();
  EXPECT_EQ(Text(overlay, 2), "Highest Frame Rate: 50.000000");
  // No 3-D draws yet; the 1024 by 768 mode's three buffers of 4 bytes a pixel.
  EXPECT_EQ(Text(overlay, 1), "Polys/Mem used: 0/9437184");
  EXPECT_EQ(Text(overlay, 4), "SIT:  0");
  EXPECT_EQ(Text(overlay, 6), "RES:  0");

  EXPECT_FALSE(PressR(overlay));
  EXPECT_EQ(overlay.GetMode(), 0);
  overlay.Process();
  for (int i = 0; i < FrameRateDisplayShell::kLines; ++i) EXPECT_EQ(Text(overlay, i), "") << i;
}

// Each group of lines stands on a dark veil while it shows, so that it reads over a bright sky: the
// veil stands at its lines' corner (its picture is as big as their rectangles) and lies under them.
TEST_F(FrameRateOverlayTest, EachGroupOfLinesStandsOnItsVeilWhileItShows) {
  UseIni("1");
  FrameRateDisplayShell overlay;
  const std::vector<Animate*>& drawOrder = CAnimationCommand().GetAnimator()->GetAnimations();
  const auto place = [&](const Animate* animate) {
    // A lower index is drawn earlier and so lies beneath. A veil missing from the list would get
    // the list's size and fail the comparison.
    return std::find(drawOrder.begin(), drawOrder.end(), animate) - drawOrder.begin();
  };
  struct Group {
    int backing, firstLine, lastLine;
  };
  for (const Group& group : {Group{0, 0, 2}, Group{1, 3, 6}}) {
    ShowAnimate* veil = overlay.GetBacking(group.backing);
    ASSERT_NE(veil, nullptr);
    // At its group's top-left corner.
    const CRect first = overlay.GetLine(group.firstLine)->GetTextInfo()->GetRect();
    EXPECT_EQ(veil->GetFrame()->GetRect().TopLeft(), first.TopLeft());
    for (int line = group.firstLine; line <= group.lastLine; ++line)
      EXPECT_LT(place(veil), place(overlay.GetLine(line))) << "line " << line;
  }
  // Which veils show after each press of R: none, the frame rate's, both, none.
  const struct { bool rate, camera; } shown[] = {{false, false}, {true, false}, {true, true}, {false, false}};
  // No Process runs between the press and the checks, so the key itself has to show or hide the
  // veils.
  for (std::size_t presses = 0; presses < std::size(shown); ++presses) {
    if (presses > 0) PressR(overlay);
    EXPECT_EQ(!overlay.GetBacking(0)->IsHidden(), shown[presses].rate) << presses;
    EXPECT_EQ(!overlay.GetBacking(1)->IsHidden(), shown[presses].camera) << presses;
  }
}

TEST_F(FrameRateOverlayTest, TheCameraLinesShowCameraZerosPlace) {
  StartRound();
  UseIni("1");
  FrameRateDisplayShell overlay;
  PressR(overlay);
  PressR(overlay);
  CCameraCommand camera;
  ASSERT_TRUE(camera.Select(0));
  const APosition at = camera.GetPosition();
  overlay.Process();
  char expected[96];
  std::snprintf(expected, sizeof expected, "(%f,%f,%f)", at.x, at.y, at.z);
  EXPECT_EQ(Text(overlay, 3), expected);
  // The overlay's lines and their two veils leave the animator with it.
  const int before = static_cast<int>(CAnimationCommand().GetAnimator()->GetAnimations().size());
  {
    // The inner scope ends the second overlay, so the last count sees its seven lines and two
    // veils gone again.
    FrameRateDisplayShell other;
    EXPECT_EQ(static_cast<int>(CAnimationCommand().GetAnimator()->GetAnimations().size()),
              before + FrameRateDisplayShell::kLines + 2);
  }
  EXPECT_EQ(static_cast<int>(CAnimationCommand().GetAnimator()->GetAnimations().size()), before);
}

}  // namespace
