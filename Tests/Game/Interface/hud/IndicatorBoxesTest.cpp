/*
 * Checks five HUD boxes: the click meter, the distance, lie and wind indicators and the swing
 * toggle. Each test builds a box on the fixture's headless display, drives it with mouse messages,
 * updates or commands, and compares its rectangle, texts, bitmaps and saved registry bytes with
 * worked values. Expected layouts come from a 1024 x 768 design scaled to the screen, with
 * fractions cut off. A box lays itself out when it is built, so UseScreen must come first, and a
 * box added before that call must not be used after it. Tests that need a viewed player or a wind
 * start a round and set up the game before they look at the box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HudFixture.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "hud/ClickMeterShell.h"
#include "hud/DistanceIndicatorShell.h"
#include "hud/LieIndicatorShell.h"
#include "hud/SwingToggleIndicator.h"
#include "hud/WindIndicatorShell.h"
#include "model/course/Position.h"
#include "model/device/Render3D.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "scene/frames/TriClickMeter.h"
#include "shell/ScreenStyle.h"

namespace HudTests {
namespace {

constexpr float kPi = 3.14159265358979f;

std::string TextOf(const AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

// Expected texts go through the same printer as the box's own, so a case compares distances as
// printed, not the wording or the unit. A difference smaller than the printed precision does not
// show.
std::string Distance(float inches) {
  CString printed;
  PrintDistance(printed, inches, false);
  return printed.GetString();
}

CRect RectOf(CShell* box) { return CRect(*box->GetRect()); }

// ---------------------------------------------------------------------------
// Click meter

using ClickMeterShellTest = HudTest;

TEST_F(ClickMeterShellTest, TheMeterScalesWithTheScreenWidth) {
  struct Case {
    int width, height;
    CRect rect;
  };
  // At 800 wide the factor is 0.78125: 840 becomes 656.25 and is cut to 656, 545 becomes 425 and
  // the side of 185 becomes 144, which gives 656 + 144 = 800 and 425 + 144 = 569. At 1024 the
  // right edge is 1025, one pixel past the screen, so building the box does not push it back
  // inside.
  for (const Case& c : {Case{1024, 768, CRect(840, 545, 1025, 730)}, Case{800, 600, CRect(656, 425, 800, 569)}}) {
    UseScreen(c.width, c.height);
    const float sx = c.width / 1024.0f;
    auto* box =
        Add(new ClickMeterShell(hud.get(), 185 * sx, POINT{static_cast<LONG>(840 * sx), static_cast<LONG>(545 * sx)}));
    EXPECT_EQ(RectOf(box), c.rect) << c.width;
    // The fixture emptied the registry, so these bytes were written while the box was built or
    // added; no drag is needed to save a place.
    EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_CLICK_METER), PositionBytes(c.rect.left, c.rect.top));
  }
}

TEST_F(ClickMeterShellTest, ItOpensWhateverTheRegistrySays) {
  // A single nonzero byte here is what keeps a lie box shut; the click meter must open in spite of
  // it.
  WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_CLICK_METER, "\x01", 1);
  auto* box = Add(new ClickMeterShell(hud.get(), 185, POINT{840, 545}));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_TRUE(box->CanDrag());
}

TEST_F(ClickMeterShellTest, ADragStopsAtTheEdgesAndEndsOnAMoveWithoutTheRightButton) {
  auto* box = Add(new ClickMeterShell(hud.get(), 185, POINT{100, 80}));
  // Clearing the cursor first makes the check below prove that the drag set it.
  SetCursor(nullptr);
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 150, 150));
  ASSERT_TRUE(box->IsDragging());
  EXPECT_EQ(GetCursor(), Cursor(ClickMeterShell::kDraggingCursorId));
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, MK_RBUTTON, 20, 100));
  // The pointer went 130 left and 50 up, so the box would stand at (-30, 30); the left edge holds
  // it at 0 and its size stays 185.
  EXPECT_EQ(RectOf(box), CRect(0, 30, 185, 215));
  // The registry still holds the starting place, since a position is saved when the drag ends and
  // not on each move.
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_CLICK_METER), PositionBytes(100, 80));
  EXPECT_EQ(box->GetMeter()->GetMeterRect().TopLeft(), CPoint(0, 30));
  // Travel is counted from the previous pointer position and added to the stopped box: x is 0 +
  // (30 - 20) = 10, and y is 30 - 100, held at 0. Measured from the point where the drag began, x
  // would have been -20 and stopped at 0.
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, MK_RBUTTON, 30, 0));
  EXPECT_EQ(RectOf(box).TopLeft(), CPoint(10, 0));
  // The button went up outside the window: the next move ends the drag, where it is.
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 0, 300, 300));
  EXPECT_FALSE(box->IsDragging());
  EXPECT_EQ(GetCursor(), Cursor(ClickMeterShell::kReleasedCursorId));
  EXPECT_EQ(RectOf(box).TopLeft(), CPoint(10, 0));
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_CLICK_METER), PositionBytes(10, 0));
  // Other buttons held do not drag either.
  EXPECT_TRUE(Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 50, 50));
  // The move has to carry the right button alone. With the left one down as well the drag ends,
  // and the pointer's travel of 40 pixels is not applied.
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, MK_RBUTTON | MK_LBUTTON, 90, 90));
  EXPECT_FALSE(box->IsDragging());
  EXPECT_EQ(RectOf(box).TopLeft(), CPoint(10, 0));
}

TEST_F(ClickMeterShellTest, TheMetersShapeIsTheBoxsHitArea) {
  auto* box = Add(new ClickMeterShell(hud.get(), 185, POINT{840, 545}));
  // (841, 546) and (1020, 720) lie near the corners of the box's rectangle, where a shape that is
  // not a full rectangle would differ from it. The two fixed checks after the loop keep it from
  // passing when both sides give one constant answer.
  for (const POINT p : {POINT{930, 640}, POINT{841, 546}, POINT{1020, 720}, POINT{500, 500}})
    EXPECT_EQ(box->HitTest(p), box->GetMeter()->PtInRect(CPoint(p.x, p.y))) << p.x << ", " << p.y;
  EXPECT_TRUE(box->HitTest(POINT{930, 640}));
  EXPECT_FALSE(box->HitTest(POINT{500, 500}));
}

// ---------------------------------------------------------------------------
// Distance and lie

using DistanceLieTest = HudTest;

TEST_F(DistanceLieTest, TheDistanceBoxShowsHowFarAndHowHighWithItsArrow) {
  auto* box = Add(new DistanceIndicatorShell(hud.get(), POINT{599, 736}));
  const APosition pin(1000.0f, 50.0f, 1000.0f);
  struct Case {
    const char* what;
    Position ball;
    DWORD lie;
    float distance, height;
    WORD arrow;
  };
  // The distance is the straight line through the air, not along the ground: 7200 along and 36 up
  // give sqrt(7200² + 36²) = 7200.09. The height is the ball's minus the pin's, 14 - 50 = -36. A
  // negative height picks 12011; zero and above pick 12010.
  const Case cases[] = {
      {"below the pin", Position(1000.0f, 14.0f, 1000.0f - 7200.0f), 0, 7200.09f, -36.0f, 12011},
      {"above it", Position(1000.0f, 86.0f, 1000.0f - 480.0f), 0, 481.35f, 36.0f, 12010},
      {"level with it", Position(1000.0f, 50.0f, 1000.0f - 360.0f), 0, 360.0f, 0.0f, 12010},
      {"in the hole", Position(1000.0f, 20.0f, 1000.0f), LIE_IN_THE_HOLE, 0.0f, 0.0f, 12010},
  };
  for (const Case& c : cases) {
    Position ball = c.ball;
    // The attribute, not the coordinates, tells that the ball is holed: the last case lies 30
    // below the pin and must still print zero for both values.
    ball.SetAttribute(c.lie);
    box->Update(&ball, &pin);
    EXPECT_EQ(box->GetArrowBitmap(), c.arrow) << c.what;
    EXPECT_EQ(TextOf(box->GetDistanceText()), Distance(c.distance)) << c.what;
    EXPECT_EQ(TextOf(box->GetHeightText()), Distance(c.height)) << c.what;
  }
}

TEST_F(DistanceLieTest, TheBoxesScaleWithTheScreenAndKeepTheirFontsReadable) {
  struct Case {
    int width, height;
    CRect distance, lie;
    int distanceFont, heightFont, lieFont;
  };
  // The boxes are 213 x 30 and 97 x 30 at 1024 x 768. At 1600 wide the factor is 1.5625, so 213
  // becomes 332 and 935 + 332 = 1267. A font of 10 becomes 15 there and 7 at 800, except that the
  // distance text gets 8.
  const Case cases[] = {
      {1024, 768, CRect(599, 736, 812, 766), CRect(924, 736, 1021, 766), 10, 10, 10},
      {800, 600, CRect(467, 575, 633, 598), CRect(721, 575, 796, 598), 8, 7, 7},
      {1600, 1200, CRect(935, 1150, 1267, 1196), CRect(1443, 1150, 1594, 1196), 15, 15, 15},
  };
  for (const Case& c : cases) {
    UseScreen(c.width, c.height);
    const float sx = c.width / 1024.0f;
    const float sy = c.height / 768.0f;
    auto* distance =
        Add(new DistanceIndicatorShell(hud.get(), POINT{static_cast<LONG>(599 * sx), static_cast<LONG>(736 * sy)}));
    auto* lie = Add(new LieIndicatorShell(hud.get(), POINT{static_cast<LONG>(924 * sx), static_cast<LONG>(736 * sy)}));
    EXPECT_EQ(RectOf(distance), c.distance) << c.width;
    EXPECT_EQ(RectOf(lie), c.lie) << c.width;
    EXPECT_EQ(distance->GetDistanceText()->GetTextInfo()->GetFontSize(), c.distanceFont) << c.width;
    EXPECT_EQ(distance->GetHeightText()->GetTextInfo()->GetFontSize(), c.heightFont) << c.width;
    EXPECT_EQ(lie->GetLieText()->GetTextInfo()->GetFontSize(), c.lieFont) << c.width;
    EXPECT_STREQ(lie->GetLieText()->GetTextInfo()->GetRequestedFace(), HUD_FONT_FACE);
    EXPECT_EQ(lie->GetLieText()->GetTextInfo()->GetColorOn(), HUD_TEXT_WHITE);
  }
}

TEST_F(DistanceLieTest, TheDistanceBoxClearsItsSuppressionAndFadesAsAUnit) {
  WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_DISTANCE, "\x01", 1);
  auto* box = Add(new DistanceIndicatorShell(hud.get(), POINT{599, 736}));
  EXPECT_TRUE(box->IsOpen());
  // Clearing writes a zero byte and does not delete the value; a missing value would read back as
  // an empty string.
  EXPECT_EQ(ReadValue(IndicatorShell::kSuppressedValue, INDICATOR_DISTANCE), std::string(1, '\0'));
  EXPECT_TRUE(box->GetDistanceText()->InUse());
  box->SetFade(0.25f);
  // The fade is set on the box and read from one of its texts, which shows that the box passes it
  // on.
  EXPECT_FLOAT_EQ(box->GetHeightText()->GetTextInfo()->GetFade(), 0.25f);
  EXPECT_EQ(box->QueryAtPoint(POINT{600, 740}, 7), 0);
  // Leaving the display takes its pictures off.
  hud->RemoveChild(box);
  EXPECT_EQ(hud->GetChildCount(), 0);
}

TEST_F(DistanceLieTest, TheLieBoxNamesTheLie) {
  Language::LoadTextTableFromText("23020\tIn the Hole\n23025\tBunker\n23029\tFairway\n23032\tGround\n", "lies");
  auto* box = Add(new LieIndicatorShell(hud.get(), POINT{924, 736}));
  Position ball(1.0f, 2.0f, 3.0f);
  // The lie box reads the second position and accepts null for the first, whereas the distance box
  // is given the ball first and the pin second. A position with no attribute set reads as Ground.
  box->Update(nullptr, &ball);
  EXPECT_EQ(TextOf(box->GetLieText()), "Ground");
  ball.SetAttribute(LIE_FAIRWAY);
  box->Update(nullptr, &ball);
  EXPECT_EQ(TextOf(box->GetLieText()), "Fairway");
  ball.SetAttribute(LIE_IN_THE_HOLE);
  box->Update(nullptr, &ball);
  EXPECT_EQ(TextOf(box->GetLieText()), "In the Hole");
}

// ---------------------------------------------------------------------------
// Swing toggle

using SwingToggleTest = HudTest;

TEST_F(SwingToggleTest, TheToggleStandsInItsFixedPlace) {
  struct Case {
    int width, height;
    CRect rect;
    int font;
  };
  // The point passed in is ignored. The size scales, 123 x 28 becoming 96 x 21, but the left edge
  // does not: it is 55 pixels left of the middle at both widths, 512 - 55 = 457 and 400 - 55 =
  // 345.
  for (const Case& c : {Case{1024, 768, CRect(457, 690, 580, 718), 10}, Case{800, 600, CRect(345, 539, 441, 560), 7}}) {
    UseScreen(c.width, c.height);
    auto* box = Add(new SwingToggleIndicator(hud.get(), POINT{30, 50}));
    EXPECT_EQ(RectOf(box), c.rect) << c.width;
    EXPECT_EQ(box->GetText()->GetTextInfo()->GetFontSize(), c.font) << c.width;
    EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_SWING_TOGGLE),
              PositionBytes(c.rect.left, c.rect.top));
  }
}

TEST_F(SwingToggleTest, ClicksCycleTheViewedPlayersMethodBackToTheStart) {
  Language::LoadTextTableFromText("24363\tStroke\n24364\tTempo\n24365\tClick\n", "methods");
  const int game = StartRound();
  CPlayer* ann = CGameCommand(game).GetPlayer(0);
  ann->SetControlMethod(512);
  auto* box = Add(new SwingToggleIndicator(hud.get(), POINT{0, 0}));
  // With no player selected the box starts on Tempo, so the change to Stroke below can only come
  // from the selection.
  EXPECT_EQ(TextOf(box->GetText()), "Tempo");
  box->SelectGame(game);
  box->SelectPlayer(0);
  EXPECT_EQ(box->GetMethodIndex(), 0);
  EXPECT_EQ(TextOf(box->GetText()), "Stroke");

  const struct {
    DWORD method;
    const char* text;
  } steps[] = {{1024, "Click"}, {256, "Tempo"}, {512, "Stroke"}};
  // Clicks go backwards through the text ids: Stroke 24363, Click 24365, Tempo 24364, then Stroke
  // again. The point (460, 700) is inside the box's rectangle of (457, 690) to (580, 718).
  for (const auto& step : steps) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 460, 700);
    EXPECT_EQ(ann->GetControlMethod(false), step.method);
    EXPECT_EQ(TextOf(box->GetText()), step.text);
  }
  // Other buttons, and a right drag, leave the method alone.
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 460, 700);
  Mouse(WM_RBUTTONUP, 0, 460, 700);
  EXPECT_EQ(ann->GetControlMethod(false), 512u);

  // While the viewed ball flies the box takes no click of its own.
  Swing(game, 0);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 460, 700);
  EXPECT_EQ(ann->GetControlMethod(false), 512u);
}

TEST_F(SwingToggleTest, AnUnknownMethodOrNoPlayerChangesNothing) {
  Language::LoadTextTableFromText("24363\tStroke\n24364\tTempo\n24365\tClick\n", "methods");
  const int game = StartRound();
  CPlayer* ann = CGameCommand(game).GetPlayer(0);
  auto* box = Add(new SwingToggleIndicator(hud.get(), POINT{0, 0}));
  // No viewed player: a click does nothing.
  box->Toggle();
  EXPECT_EQ(box->GetMethodIndex(), 1);
  EXPECT_EQ(TextOf(box->GetText()), "Tempo");
  // 2048 is none of the three methods the box knows, so selecting this player leaves the index
  // where it was.
  ann->SetControlMethod(2048);
  box->SelectGame(game);
  box->SelectPlayer(0);
  EXPECT_EQ(box->GetMethodIndex(), 1);
  EXPECT_EQ(TextOf(box->GetText()), "Tempo");
  // From index 1 the next is 0.
  box->Toggle();
  // The step starts from the box's own index and not from the player's method, so the unknown 2048
  // is replaced by 512.
  EXPECT_EQ(box->GetMethodIndex(), 0);
  EXPECT_EQ(ann->GetControlMethod(false), 512u);
  EXPECT_EQ(TextOf(box->GetText()), "Stroke");
}

// ---------------------------------------------------------------------------
// Wind

using WindIndicatorTest = HudTest;

TEST_F(WindIndicatorTest, TheArrowHasOneBitmapPerSixteenthOfATurn) {
  struct Case {
    float angle;
    WORD bitmap;
  };
  // Each bitmap covers an eighth of pi centred on its direction, so the changes fall at odd
  // multiples of pi / 16. For pi / 2, (pi / 2 + pi / 16) / (pi / 8) = 4.5, cut to 4, gives 12975 +
  // 4 = 12979. From 31 pi / 16 on the count reaches 16 and wraps to the first bitmap, which also
  // stands for an angle that is not a number.
  const Case cases[] = {
      {0.0f, 12975},
      {kPi / 32, 12975},
      {kPi / 16, 12976},
      {kPi / 2, 12979},
      {kPi, 12983},
      {3 * kPi / 2, 12987},
      {31 * kPi / 16 - 1e-4f, 12990},
      {31 * kPi / 16 + 1e-4f, 12975},
      {2 * kPi - 1e-6f, 12975},
      {std::nanf(""), 12975},
  };
  for (const Case& c : cases) EXPECT_EQ(WindIndicatorShell::GetArrowBitmap(c.angle), c.bitmap) << c.angle;
}

TEST_F(WindIndicatorTest, TheArrowTurnsWithTheCameraAndTheTextFollowsOnlyTheSpeed) {
  const int game = StartRound();
  // The box is not told which game to show, so the round must be game 0 for its wind to be the one
  // displayed.
  ASSERT_EQ(game, 0);
  auto* box = Add(new WindIndicatorShell(hud.get(), POINT{815, 736}));
  CGameCommand wind(game);
  struct Step {
    float x, z, speed;
    float heading;
    WORD arrow;
    const char* text;
  };
  // The arrow's angle is the wind's direction, measured from +z towards +x, minus the camera's
  // heading. Wind along +z seen at heading pi / 2 gives -pi / 2, which is 3 pi / 2 after a full
  // turn is added, hence 12987.
  const Step steps[] = {
      // Blowing along +z with the camera looking along +z: straight ahead.
      {0.0f, 1.0f, 12.0f, 0.0f, 12975, "12 mph"},
      // The camera turns a quarter: only the arrow changes.
      {0.0f, 1.0f, 12.0f, kPi / 2, 12987, "12 mph"},
      {1.0f, 0.0f, 12.0f, 0.0f, 12979, "12 mph"},
      {0.0f, -1.0f, 3.0f, 0.0f, 12983, "3 mph"},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(wind.SetWind(s.x, s.z, s.speed));
    // With the eye at the origin the second vector sets the heading: 0 looks along +z and pi / 2
    // along +x.
    gpRenderer->SetViewer(CVector3(0.0f, 0.0f, 0.0f), CVector3(std::sin(s.heading), 0.0f, std::cos(s.heading)));
    // Executing the command directly runs the update now, without waiting for a tick.
    box->ExecuteCommand(WindIndicatorShell::WIND_UPDATE);
    EXPECT_EQ(box->GetShownArrow(), s.arrow) << s.x << ", " << s.z << " heading " << s.heading;
    EXPECT_EQ(TextOf(box->GetSpeedText()), s.text);
  }
  // The box posts its update again for the next tick.
  EXPECT_NE(box->FindCommand(WindIndicatorShell::WIND_UPDATE, false), -1);
}

TEST_F(WindIndicatorTest, TheSpeedIsReprintedWhenTheUnitsChange) {
  const int game = StartRound();
  auto* box = Add(new WindIndicatorShell(hud.get(), POINT{815, 736}));
  ASSERT_TRUE(CGameCommand(game).SetWind(0.0f, 1.0f, 10.0f));
  box->ExecuteCommand(WindIndicatorShell::WIND_UPDATE);
  EXPECT_EQ(TextOf(box->GetSpeedText()), "10 mph");
  SetMetric(true);
  // The same speed is not printed again until the display is told.
  box->ExecuteCommand(WindIndicatorShell::WIND_UPDATE);
  EXPECT_EQ(TextOf(box->GetSpeedText()), "10 mph");
  // The message makes the box forget the speed it last printed, so the next update prints it in
  // the new unit: 10 mph is 16.09 km/h, shown as 16. The text does not change until that update
  // runs.
  EXPECT_FALSE(box->OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0}));
  box->ExecuteCommand(WindIndicatorShell::WIND_UPDATE);
  EXPECT_EQ(TextOf(box->GetSpeedText()), "16 km/h");
}

TEST_F(WindIndicatorTest, AnyAngleEndsInATurnAndAnySpeedAsAMagnitude) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, z, heading;
    WORD bitmap;
  };
  // A value that is not finite gives angle 0, even where arctangent has an answer: an infinite x
  // with z = 1 would point to pi / 2 and 12979, but 12975 is expected. A heading of 5 pi gives -5
  // pi, which reduces to pi and 12983.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f, 12975},
      {0.0f, 1.0f, -kPi / 2, 12979},
      {0.0f, 1.0f, 5 * kPi, 12983},
      // A huge negative relative angle is reduced at once, not turned round by 2 pi at a time.
      {0.0f, 1.0f, 1e30f, WindIndicatorShell::GetArrowBitmap(std::fmod(-1e30f, 2 * kPi) + 2 * kPi)},
      {0.0f, 1.0f, inf, 12975},
      {0.0f, 1.0f, std::nanf(""), 12975},
      {inf, 1.0f, 0.0f, 12975},
  };
  for (const Case& c : cases) {
    const float angle = WindIndicatorShell::RelativeAngle(c.x, c.z, c.heading);
    // The result must lie in [0, 2 pi), with the upper end excluded. Comparisons with a NaN are
    // false, so these two checks also fail if one gets through.
    EXPECT_GE(angle, 0.0f) << c.heading;
    EXPECT_LT(angle, 2 * kPi) << c.heading;
    EXPECT_EQ(WindIndicatorShell::GetArrowBitmap(angle), c.bitmap) << c.x << ", " << c.z << " heading " << c.heading;
  }
  EXPECT_EQ(WindIndicatorShell::ShownSpeed(-7.5f), 7.5f);
  EXPECT_EQ(WindIndicatorShell::ShownSpeed(7.5f), 7.5f);
  EXPECT_EQ(WindIndicatorShell::ShownSpeed(std::nanf("")), 0.0f);
}

TEST_F(WindIndicatorTest, TheWindBoxClearsItsSuppressionAndOpens) {
  WriteValue(IndicatorShell::kSuppressedValue, INDICATOR_WIND, "\x01", 1);
  auto* box = Add(new WindIndicatorShell(hud.get(), POINT{815, 736}));
  EXPECT_TRUE(box->IsOpen());
  // The suppression byte written above would make this false, so building the box must have
  // cleared it in the registry and not just opened the box.
  EXPECT_TRUE(IndicatorShell::IsBoxAllowed(INDICATOR_WIND));
  EXPECT_EQ(RectOf(box), CRect(815, 736, 921, 766));
}

}  // namespace
}  // namespace HudTests
