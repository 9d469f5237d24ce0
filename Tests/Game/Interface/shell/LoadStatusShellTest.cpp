/*
 * Drives a loading box through progress updates, mouse clicks and a quit, then checks the progress
 * shown, the frames presented and the modal state. Update is at the centre: growth moves the bar,
 * the first growth opens a box that isn't silent, and a false return tells the loader to stop.
 * Tests that depend on the screen size call UseScreen before they make a box. An answer to the
 * close question is queued before the click that raises it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "DXWrap/HeadlessDisplay.h"
#include "ScreenFixture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "shell/LoadStatusShell.h"

namespace ScreenTests {
namespace {

// Pictures are sized by their ids: the bar 11134 is 134 by 11.
class LoadStatusShellTest : public ScreenTest {
 protected:
  unsigned Presents() const { return gpRenderer->PresentCount(); }
  // The bar as the last frame blitted it.
  static RECT BarDrawn() {
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.kind == DrawKind::Blt && draw.texture == Picture(11134)) return draw.area;
    // An impossible area stands for a frame without the bar, so a missing blit fails the
    // comparisons instead of passing as an empty bar.
    return RECT{-1, -1, -1, -1};
  }
  // A display of the size, the one the box measures.
  void UseScreen(int width, int height) {
    // The size goes in before the display is made, and the root gets the same one so that the box
    // and the clicks share coordinates.
    DXWrap::HeadlessDisplay().screenWidth = width;
    DXWrap::HeadlessDisplay().screenHeight = height;
    sized = std::make_unique<CDisplay>();
    root.AssignRect(RECT{0, 0, width, height});
  }
  std::unique_ptr<CDisplay> sized;
};

TEST_F(LoadStatusShellTest, TheBarOnlyGrowsAndDrawsWhenItDoes) {
  LoadStatusShell box(nullptr, 20800, true);
  const unsigned before = Presents();
  EXPECT_TRUE(box.Update(0.2f, __FILE__, __LINE__));
  EXPECT_TRUE(box.Update(0.1f, __FILE__, __LINE__));
  EXPECT_TRUE(box.Update(0.3f, __FILE__, __LINE__));
  // Three updates give two frames: 0.1 is below the 0.2 already shown, so it neither moves the bar
  // nor draws.
  EXPECT_EQ(Presents() - before, 2u);
  EXPECT_FLOAT_EQ(box.GetShownProgress(), 0.3f);

  box.SetRange(-1.0f, 0.5f);  // continues from where the bar stands
  // The range now runs from 0.3 to 0.5, so half of it shows 0.3 + 0.5 * 0.2 = 0.4.
  box.Update(0.5f, __FILE__, __LINE__);
  EXPECT_FLOAT_EQ(box.GetShownProgress(), 0.4f);
  box.Update(-0.05f, __FILE__, __LINE__);  // a step adds its size, whatever the range
  EXPECT_FLOAT_EQ(box.GetShownProgress(), 0.45f);

  box.SetRange(0.0f, 0.8f);
  // 2.0 * 0.8 would be 1.6; the bar stops at 1.0, not at the range's end of 0.8.
  box.Update(2.0f, __FILE__, __LINE__);
  EXPECT_FLOAT_EQ(box.GetShownProgress(), 1.0f);
}

TEST_F(LoadStatusShellTest, StepsFromTheStartCountFromBelowZero) {
  LoadStatusShell box(nullptr, 0, false);
  for (int i = 0; i < 3; ++i) box.Update(-0.1f, __FILE__, __LINE__);
  EXPECT_NEAR(box.GetShownProgress(), 0.2f, 1e-6);
}

TEST_F(LoadStatusShellTest, TheFirstGrowthOrStatusTextOpensTheBoxAndTheSilentBoxNeverShows) {
  {
    LoadStatusShell silent("Loading", 0, false);
    silent.SetSilent(true);
    const unsigned before = Presents();
    EXPECT_TRUE(silent.Update(0.5f, __FILE__, __LINE__));
    EXPECT_FALSE(silent.IsOpened());
    EXPECT_EQ(Presents(), before);
  }
  {
    LoadStatusShell box("Loading", 0, false);
    EXPECT_FALSE(box.IsOpened());
    EXPECT_EQ(GetTopModalShell(), nullptr);
    box.Update(0.1f, __FILE__, __LINE__);
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(GetTopModalShell(), &box);
    EXPECT_EQ(box.GetParent(), &root);
  }
  // Leaving the scope destroyed the open box, which must also take itself off the modal stack and
  // out of the root.
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_EQ(root.GetChildCount(), 1);
  {
    LoadStatusShell box(nullptr, 0, false);
    EXPECT_TRUE(box.SetStatusText(900));
    EXPECT_TRUE(box.IsOpened());
  }
}

TEST_F(LoadStatusShellTest, TheBarCoversItsShareOfTheScaledPicture) {
  UseScreen(800, 600);
  LoadStatusShell box("Loading", 0, false);
  EXPECT_EQ(box.GetBarRect().right - box.GetBarRect().left, 134);
  box.Update(0.5f, __FILE__, __LINE__);
  const float scale = 800.0f / 1024.0f;
  const RECT bar = BarDrawn();
  EXPECT_EQ(bar.left, static_cast<LONG>(361 * scale));
  EXPECT_EQ(bar.top, static_cast<LONG>(364 * scale));
  // Both edges are cut to whole pixels before subtracting: 386 - 282 = 104, and the half-full bar
  // is then 104 * 0.5 * 0.78 = 40 pixels wide.
  const LONG scaledWidth = static_cast<LONG>(495 * scale) - static_cast<LONG>(361 * scale);
  EXPECT_EQ(bar.right - bar.left, static_cast<LONG>(scaledWidth * 0.5f * 0.78f));
}

TEST_F(LoadStatusShellTest, AYesInTheCloseSquareCancelsTheLoading) {
  struct Case {
    int width, height;
    LONG x, y;  // a point just inside the square
  };
  for (const Case& c : {Case{800, 600, 799, 1}, Case{1024, 768, 1003, 20}}) {
    SCOPED_TRACE(c.width);
    UseScreen(c.width, c.height);
    LoadStatusShell box(nullptr, 0, false);
    // The first growth opens the box, which has to be up before it can take clicks.
    box.Update(0.1f, __FILE__, __LINE__);
    booted.sink.QueueAnswer(IDNO);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, c.x, c.y));
    EXPECT_TRUE(box.Update(0.2f, __FILE__, __LINE__));
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, c.x - 40, c.y));  // outside the square
    booted.sink.QueueAnswer(IDYES);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, c.x, c.y));
    EXPECT_TRUE(box.IsCancelled());
    EXPECT_FALSE(box.Update(0.3f, __FILE__, __LINE__));
    // The low four bits hold the button set, so the mask ignores any icon or other flags.
    EXPECT_EQ(booted.sink.Boxes().back().flags & 0xF, static_cast<DWORD>(MB_YESNO));
  }
}

TEST_F(LoadStatusShellTest, AQuitDuringLoadingCancelsItAndReachesTheMainLoop) {
  LoadStatusShell box(nullptr, 0, false);
  PostQuitMessage(2);
  EXPECT_FALSE(box.Update(0.1f, __FILE__, __LINE__));
  MSG msg;
  // Update noticed the quit, but the message must still be in the queue afterwards, or the main
  // loop would never end.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
}  // namespace ScreenTests
