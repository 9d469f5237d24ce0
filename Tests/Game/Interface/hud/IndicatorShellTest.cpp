#include <gtest/gtest.h>

#include "HudFixture.h"
#include "Win32/Messages.h"
#include "hud/IndicatorShell.h"
#include "hud/LieIndicatorShell.h"
#include "scene/frames/AnimatedText.h"

namespace HudTests {
namespace {

using IndicatorShellTest = HudTest;

// Puts the box at (x, y) and lets a drag go there.
POINT DropAt(IndicatorShell* box, int x, int y) {
  box->MoveTo(POINT{x, y});
  box->BeginDrag(POINT{0, 0});
  box->EndDrag();
  return box->GetPosition();
}

TEST_F(IndicatorShellTest, ALetGoBoxSnapsToTheNearestRowAndAnEvenX) {
  struct Case {
    int width, height;
    int x, y;
    int wantX, wantY;
  };
  const Case cases[] = {
      // Rows of 19 pixels through 736 on 1024 x 768: ..., 698, 717, 736.
      {1024, 768, 100, 700, 100, 698},
      {1024, 768, 100, 705, 100, 698},
      {1024, 768, 100, 708, 100, 717},
      {1024, 768, 100, 717, 100, 717},
      {1024, 768, 101, 736, 102, 736},
      // Below the screen: a row up from the bottom edge; above it: the top.
      {1024, 768, 100, 800, 100, 749},
      {1024, 768, 100, -5, 100, 1},
      // 800 x 600: rows of 14 through 575; the top is 0.
      {800, 600, 100, -5, 100, 0},
      {800, 600, 100, 570, 100, 575},
      // A screen 40 pixels wide has rows of 1 pixel: every y is a row.
      {40, 30, 3, 17, 4, 17},
      {40, 30, 3, -2, 4, 0},
  };
  for (const Case& c : cases) {
    UseScreen(c.width, c.height);
    auto* box = Add(new LieIndicatorShell(hud.get(), POINT{0, 0}));
    const POINT at = DropAt(box, c.x, c.y);
    EXPECT_EQ(at.x, c.wantX) << c.width << " wide, from (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(at.y, c.wantY) << c.width << " wide, from (" << c.x << ", " << c.y << ")";
    // The rectangle and the saved position follow.
    EXPECT_EQ(box->GetRect()->left, at.x);
    EXPECT_EQ(box->GetRect()->top, at.y);
    EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_LIE), PositionBytes(at.x, at.y));
  }
}

TEST_F(IndicatorShellTest, ARightDragMovesTheBoxByThePointersTravelAndSnapsOnRelease) {
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  const POINT textAt = box->GetLieText()->GetTextInfo()->GetRect().TopLeft();
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 930, 740));
  EXPECT_TRUE(box->IsDragging());
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, MK_RBUTTON, 830, 700));
  EXPECT_EQ(box->GetPosition().x, 824);
  EXPECT_EQ(box->GetPosition().y, 696);
  // The box's pictures move with it; the registry keeps the place the drag started from.
  EXPECT_EQ(box->GetLieText()->GetTextInfo()->GetRect().TopLeft(), CPoint(textAt.x - 100, textAt.y - 40));
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_LIE), PositionBytes(924, 736));
  EXPECT_TRUE(Mouse(WM_RBUTTONUP, 0, 830, 700));
  EXPECT_FALSE(box->IsDragging());
  EXPECT_EQ(box->GetPosition().y, 698);
  // The place it ends on is saved.
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_LIE), PositionBytes(824, 698));
  // A later move is not a drag.
  EXPECT_FALSE(Mouse(WM_MOUSEMOVE, MK_RBUTTON, 900, 600));
  EXPECT_EQ(box->GetPosition().y, 698);
}

TEST_F(IndicatorShellTest, ARightReleaseWithoutADragLeavesTheBoxWhereItIs) {
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{481, 3}));
  box->Close();
  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 490, 10));
  EXPECT_TRUE(Mouse(WM_RBUTTONUP, 0, 490, 10));
  EXPECT_EQ(box->GetPosition().x, 481);
  EXPECT_EQ(box->GetPosition().y, 3);
}

TEST_F(IndicatorShellTest, OnlyOneNonzeroByteKeepsABoxShut) {
  struct Case {
    const char* what;
    int boxId;
    std::string value;  // empty: missing
    bool allowed;
  };
  const Case cases[] = {
      {"missing", INDICATOR_LIE, "", true},
      {"zero", INDICATOR_LIE, std::string(1, '\0'), true},
      {"one", INDICATOR_LIE, "\x01", false},
      {"any nonzero byte", INDICATOR_LIE, "\xFF", false},
      {"two bytes", INDICATOR_LIE, "\x01\x01", true},
      {"box 0", INDICATOR_NONE, "", false},
      {"another box's byte", INDICATOR_WIND, "", true},
  };
  for (const Case& c : cases) {
    ClearBoxValues();
    if (!c.value.empty()) WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_LIE, c.value.data(), c.value.size());
    if (c.boxId == INDICATOR_WIND) WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_LIE, "\x01", 1);
    EXPECT_EQ(IndicatorShell::IsBoxAllowed(c.boxId), c.allowed) << c.what;
  }
  // A shut box refuses to open; the lie box opens itself when allowed.
  ClearBoxValues();
  WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_LIE, "\x01", 1);
  auto* shut = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  EXPECT_TRUE(shut->IsSuppressed());
  EXPECT_FALSE(shut->IsOpen());
  EXPECT_FALSE(shut->GetLieText()->InUse());
  EXPECT_FALSE(shut->Open());
}

TEST_F(IndicatorShellTest, ReopeningTheLieBoxClearsItsByteAndPutsItOnTheDisplay) {
  WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_LIE, "\x01", 1);
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  ASSERT_FALSE(box->IsOpen());
  // What HUD_REOPEN_LIE does.
  box->SetSuppressed(false);
  EXPECT_TRUE(box->Open());
  EXPECT_TRUE(box->IsOpen());
  EXPECT_TRUE(box->GetLieText()->InUse());
  EXPECT_EQ(ReadValue(IndicatorShell::kSuppressedValue, INDICATOR_LIE), std::string(1, '\0'));
  EXPECT_TRUE(IndicatorShell::IsBoxAllowed(INDICATOR_LIE));
  EXPECT_FALSE(box->Open());
  // Closing takes it off; a second close is refused.
  EXPECT_TRUE(box->Close());
  EXPECT_FALSE(box->GetLieText()->InUse());
  EXPECT_FALSE(box->Close());
}

TEST_F(IndicatorShellTest, NoDragWhileTheBoxIsClosedOrTheViewedBallFlies) {
  const int game = StartRound();
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  box->SelectGame(game);
  box->SelectPlayer(0);
  EXPECT_TRUE(box->CanDrag());
  box->Close();
  EXPECT_FALSE(box->CanDrag());
  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 930, 740));
  EXPECT_FALSE(box->IsDragging());
  box->Open();

  Swing(game, 0);
  ASSERT_TRUE(box->GetPlayerCommand().IsBallInFlight());
  EXPECT_FALSE(box->CanDrag());
  EXPECT_FALSE(box->TakesOwnInput());
  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 930, 740));
  // Another golfer's ball is not the viewed one.
  box->SelectPlayer(1);
  EXPECT_TRUE(box->CanDrag());
  EXPECT_TRUE(box->TakesOwnInput());
}

TEST_F(IndicatorShellTest, TheCursorShowsTheDragOverAnOpenBoxOnly) {
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  SetCursor(nullptr);
  EXPECT_TRUE(box->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{930, 740}}));
  EXPECT_EQ(GetCursor(), Cursor(11007));
  SetCursor(nullptr);
  EXPECT_FALSE(box->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{10, 10}}));
  box->Close();
  EXPECT_FALSE(box->OnSetCursor(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{930, 740}}));
  EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(IndicatorShellTest, ADisabledBoxTakesNoMouse) {
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  box->Disable();
  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 930, 740));
  EXPECT_FALSE(box->IsDragging());
}

}  // namespace
}  // namespace HudTests
