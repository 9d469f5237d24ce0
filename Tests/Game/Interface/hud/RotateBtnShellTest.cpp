// The aim rotation button: the turn of a drag, the cursor held at the grab
// point, the hide guard, the end-of-hole delay and the arrow's hit area.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HudFixture.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "hud/RotateBtnShell.h"
#include "model/course/Position.h"
#include "model/device/Render3D.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/course/TextureFrame3D.h"
#include "scene/frames/ButtonInfo.h"

namespace HudTests {
namespace {

class RotateBtnTest : public HudTest {
 protected:
  RotateBtnTest() {
    RotateBtnShell::ResetProcessState();
    button = new RotateBtnShell(hud.get(), new ButtonInfo(GetBmpInstance(), 124, CPoint(-50, 0), CRect(0, 0, 49, 36),
                                                          0xFFFF, 0xFFFF, 0, BUTTONSTATE_NORMAL));
    button->SetNotifyTarget(screen);
    hud->InsertControl(button, true);
    screen->commands.clear();
  }
  ~RotateBtnTest() override {
    CSystemCommand().GetGameSettings()->SetEndHoleDelay(false);
    RotateBtnShell::ResetProcessState();
  }

  bool Press(LONG x, LONG y) { return button->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{x, y}}); }
  // The pointer moved to x on the screen, the left button held or not.
  void MoveTo(LONG x, LONG y, bool held) {
    SetCursorPos(x, y);
    button->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, held ? static_cast<UINT>(MK_LBUTTON) : 0u, 0, POINT{x, y}});
  }
  static POINT Cursor() {
    POINT at;
    GetCursorPos(&at);
    return at;
  }
  static int DisplayCount() {
    const int count = ShowCursor(FALSE);
    ShowCursor(TRUE);
    return count + 1;
  }
  // The arrow lies in front of the camera at the hole's tee.
  void ShowArrowOnScreen() {
    gpRenderer->SetViewer(CVector3(0.0f, 60.0f, -200.0f), CVector3(0.0f, -0.3f, 1.0f));
    const Position ball(0.0f, 0.0f, 100.0f);
    button->PlaceArrow(&ball, 0.0f);
    button->SetAimArrowVisible(true, true);
  }

  RotateBtnShell* button = nullptr;
};

TEST_F(RotateBtnTest, EachMoveTurnsTheAimByItsOwnMotionWithTheCursorHeldAtTheGrabPoint) {
  button->SetAimArrowVisible(true, true);
  ASSERT_TRUE(Press(400, 300));
  EXPECT_TRUE(button->IsDragging());
  EXPECT_LT(DisplayCount(), 0) << "the pointer is hidden while dragging";
  const POINT grab{400, 300};

  MoveTo(410, 300, true);
  EXPECT_NEAR(button->GetAngleOffset(), -std::numbers::pi_v<float> / 60.0f, 1e-6f);
  EXPECT_EQ(screen->commands, std::vector<int>{124});
  EXPECT_EQ(Cursor().x, grab.x);
  EXPECT_EQ(Cursor().y, grab.y);

  MoveTo(400 + 700, 300, true);
  EXPECT_EQ(button->GetDragPixels(), 600) << "one move is cut to 600 pixels";
  EXPECT_NEAR(button->GetAngleOffset(), -std::numbers::pi_v<float>, 1e-6f);
  MoveTo(400 - 5, 300, true);
  EXPECT_NEAR(button->GetAngleOffset(), std::numbers::pi_v<float> / 120.0f, 1e-6f);
  EXPECT_EQ(Cursor().x, grab.x);

  // Released: one more notice for the final angle, the pointer back where the drag began.
  MoveTo(420, 310, false);
  EXPECT_FALSE(button->IsDragging());
  EXPECT_EQ(screen->commands, (std::vector<int>{124, 124, 124, 124}));
  EXPECT_EQ(Cursor().x, grab.x);
  EXPECT_EQ(Cursor().y, grab.y);
  EXPECT_GE(DisplayCount(), 0);
}

TEST_F(RotateBtnTest, AHideSoonAfterAShowIsIgnoredUnlessForced) {
  button->SetAimArrowVisible(true, false);
  clock->Advance(300);
  UpdateGlobalClock();
  button->SetAimArrowVisible(false, false);
  EXPECT_TRUE(button->IsArrowShown());
  EXPECT_TRUE(button->GetAimArrow()->IsVisible());
  EXPECT_FALSE(button->IsDisabled());
  button->SetAimArrowVisible(false, true);
  EXPECT_FALSE(button->IsArrowShown());
  EXPECT_FALSE(button->GetAimArrow()->IsVisible());
  EXPECT_TRUE(button->IsDisabled());

  button->SetAimArrowVisible(true, false);
  clock->Advance(500);
  UpdateGlobalClock();
  button->SetAimArrowVisible(false, false);
  EXPECT_FALSE(button->IsArrowShown()) << "500 ms on, the hide is taken";
}

// The arrow lies on the course along the aim, beginning a little ahead of the ball (the ball and the
// club head stay clear), big enough to grab: a unit shape would show as a few pixels.
TEST_F(RotateBtnTest, TheArrowRunsAheadOfTheBallAlongTheAimAtItsSizeOnTheCourse) {
  const Position ball(0.0f, 0.0f, 100.0f);
  const TextureFrame3D& frame = *button->GetAimArrow()->GetSlopeFrame();
  struct Case {
    float aim;
    float aheadX, aheadZ;
  };
  for (const Case& c : {Case{0.0f, 0.0f, 1.0f}, Case{std::numbers::pi_v<float> / 2, 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.aim);
    button->PlaceArrow(&ball, c.aim);
    // Corners 0 and 1 ahead of the ball, 2 and 3 at the far end.
    const APosition near = frame.WorldCorner(0), far = frame.WorldCorner(3), across = frame.WorldCorner(1);
    EXPECT_NEAR((far.x - near.x) * c.aheadX + (far.z - near.z) * c.aheadZ, RotateBtnShell::kArrowLength, 0.01f);
    EXPECT_NEAR(std::hypot(across.x - near.x, across.z - near.z), RotateBtnShell::kArrowWidth, 0.01f);
    EXPECT_NEAR((near.x + across.x) / 2, ball.x + c.aheadX * RotateBtnShell::kArrowAhead, 0.01f);
    EXPECT_NEAR((near.z + across.z) / 2, ball.z + c.aheadZ * RotateBtnShell::kArrowAhead, 0.01f);
  }
  ShowArrowOnScreen();
  const CRect shown = button->GetAimArrow()->GetBoundingRect();
  EXPECT_GE(shown.Width(), 20);
  EXPECT_GE(shown.Height(), 20);
}

// The golfer stands over the arrow's near end: a press there is the golfer's (it swings), the
// arrow beyond him is still grabbed and dragged to aim.
TEST_F(RotateBtnTest, ThePointsTheGolferTakesAreNotTheArrowsAndADragBeyondThemAims) {
  ShowArrowOnScreen();
  RunFrame(*CAnimationCommand().GetAnimator());
  const CRect arrow = button->GetAimArrow()->GetBoundingRect();
  ASSERT_GE(arrow.Height(), 20);
  // The golfer's box: the lower half of the arrow's, where it starts at the ball.
  const CRect golfer(arrow.left - 10, (arrow.top + arrow.bottom) / 2, arrow.right + 10, arrow.bottom + 40);
  button->SetGolferArea([golfer](POINT point) { return golfer.PtInRect(point) != FALSE; });
  const LONG middle = (arrow.left + arrow.right) / 2;
  struct Case {
    const char* what;
    POINT at;
    bool arrows;
  };
  for (const Case& c : {Case{"on the golfer over the arrow's near end", {middle, arrow.bottom - 2}, false},
                        Case{"on the golfer's middle", {middle, golfer.top + 1}, false},
                        Case{"on the arrow beyond the golfer", {middle, arrow.top + 2}, true}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(button->HitTest(c.at), c.arrows);
    EXPECT_TRUE(button->IsArrowShown()) << "the arrow stays shown under the golfer";
  }

  const POINT grab{middle, arrow.top + 2};
  ASSERT_TRUE(button->HitTest(grab));
  ASSERT_TRUE(Press(grab.x, grab.y));
  MoveTo(grab.x + 10, grab.y, true);
  EXPECT_NEAR(button->GetAngleOffset(), -std::numbers::pi_v<float> / 60.0f, 1e-6f);
  EXPECT_EQ(screen->commands, std::vector<int>{124});
  MoveTo(grab.x, grab.y, false);
  EXPECT_FALSE(button->IsDragging());
}

TEST_F(RotateBtnTest, TheHitAreaFollowsTheArrowAndNothingIsGrabbedInTheEndOfHoleDelay) {
  ShowArrowOnScreen();
  RunFrame(*CAnimationCommand().GetAnimator());
  const CRect arrow = button->GetAimArrow()->GetBoundingRect();
  ASSERT_FALSE(arrow.IsRectEmpty());
  const POINT inside{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
  EXPECT_TRUE(button->HitTest(inside));
  EXPECT_EQ(CRect(*button->GetRect()), arrow);
  EXPECT_FALSE(button->HitTest(POINT{arrow.right + 5, arrow.bottom + 5}));

  CSystemCommand().GetGameSettings()->SetEndHoleDelay(true);
  EXPECT_FALSE(button->HitTest(inside));
  CSystemCommand().GetGameSettings()->SetEndHoleDelay(false);
  button->SetAimArrowVisible(false, true);
  EXPECT_FALSE(button->HitTest(inside)) << "a disabled button";
  EXPECT_FALSE(Press(inside.x, inside.y));
}

}  // namespace
}  // namespace HudTests
