// The overhead view (box 9) and its info box (box 10) over a round on
// Wrenfold Links: the picture our renderer draws, the markers, the overlay,
// the layout, looking and the range's drops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Ground.h"
#include "Engine/OverheadPicture.h"
#include "Host/Clock.h"
#include "HudFixture.h"
#include "Language/Language.h"
#include "hud/OverheadInfoShell.h"
#include "hud/OverheadViewShell.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/players/Player.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace HudTests {
namespace {

// Drives the overhead box with mouse messages, shell commands and a hand-moved clock, and checks
// what it shows against the renderer's own world-to-picture transform. Build gives a bare box with
// neither game nor picture; Ready goes on to a round, a viewed player and a started shot, which
// brings the picture. The helpers turn world points and texels into screen points through the
// box's current scale and origin, so a point has to be worked out anew after a drag. The overhead
// renderer and the settings are reached through global access, so the fixture resets the one and
// each test sets what it needs of the other.
constexpr POINT kViewAt{300, 100};

class OverheadTest : public HudTest {
 protected:
  OverheadTest() {
    // The renderer is one shared instance that outlives a test. It is reset before and after each
    // one, so that a picture drawn for one round cannot turn up in a test that expects none.
    Engine::OverheadRender::Instance().Reset();
    Machine().ShowOverhead(true);
  }
  ~OverheadTest() override { Engine::OverheadRender::Instance().Reset(); }

  static CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }
  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

  OverheadViewShell* Build(POINT at = kViewAt) {
    view = Add(new OverheadViewShell(hud.get(), at));
    return view;
  }
  // A round of Ann and Bea viewed on the box, Ann in turn, whose first shot
  // has started: the box holds the first hole's picture.
  void Ready() {
    // The order matters: the game must exist before the box can view it, and the turn must have
    // started before kShotStarted tells the box to fetch the hole's picture.
    game = StartRound();
    for (int i = 0; i < CGameCommand(game).GetNumPlayers(); ++i) {
      CPlayer* player = CGameCommand(game).GetPlayer(i);
      // A player who already has a ball keeps it, so a ball handed out when the round started is
      // not replaced.
      if (!player->GetGolfBall()) player->SetGolfBall(new CGolfBall(player, false, false));
    }
    Build();
    view->SelectGame(game);
    view->SelectPlayer(0);
    ann.Select(game, 0);
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves Ready before the
    // shot is announced to the box.
    ASSERT_TRUE(ann.StartTurn());
    view->ExecuteCommand(OverheadViewShell::kShotStarted);
  }
  // Holes count from 0 here, while the box's GetLastHole reports this same hole as 1.
  const CourseData::HoleRecord& Hole() { return *Engine::LoadedCourse()->GetHoleInfo(0); }
  APosition Pin() { return CGameCommand(game).GetHole(0)->PinPosition(); }
  // Where the world point shows on the screen.
  POINT ScreenOf(const APosition& world) {
    int x = 0, y = 0;
    // The transform answers in scaled pixels from the picture's top left corner, so the picture's
    // origin is added, not the box's position: the two can differ.
    RenderCommand().GetXYCoordinate(world, view->GetScaleX(), x, y);
    return POINT{view->GetPictureOrigin().x + x, view->GetPictureOrigin().y + y};
  }
  // The screen point of the picture's texel (the first screen pixel over it).
  POINT ScreenOfTexel(int x, int y) {
    // Rounding up lands on the first whole pixel inside the texel. At a scale of 1.5, texel 1
    // covers 1.5 to 3: pixel 2 maps back to 1.33, texel 1, while pixel 1 would map back to 0.67,
    // texel 0.
    const float scale = view->GetScaleX();
    return POINT{view->GetPictureOrigin().x + static_cast<LONG>(std::ceil(x * scale)),
                 view->GetPictureOrigin().y + static_cast<LONG>(std::ceil(y * scale))};
  }
  static void SetAlpha(int x, int y, DWORD alpha) {
    CachableTextureC* texture = RenderCommand().GetTexture();
    ASSERT_NE(texture, nullptr);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ((*texture)->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Pitch counts bytes and may be more than the width times four, so the row is found on a byte
    // pointer before the cast to whole texels.
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    // Alpha is the top byte and the colour stays the same for every call: an alpha of 9 writes
    // 0x09336633. Two texels set this way differ in nothing but their opacity.
    row[x] = (alpha << 24) | 0x336633;
    (*texture)->UnlockRect(0);
  }
  // One tick of the box after the clock moved on.
  void Tick(DWORD ms) {
    // The time is added in one step and the box is run once afterwards, so Tick(1000) is a single
    // late refresh and not a thousand small ones.
    clock->Advance(ms);
    view->ExecuteCommand(SHELL_IDLE);
  }
  // Despite the name, this sends moves and releases as well. The result tells whether the message
  // was taken; the tests expect false where it should go by.
  bool Press(UINT message, POINT at) { return Mouse(message, 0, at.x, at.y); }
  static std::string Text(OverheadInfoShell* info, int number) {
    CString text;
    info->GetText(number)->GetTextInfo()->GetText(text);
    return text.GetString();
  }

  OverheadViewShell* view = nullptr;
  int game = -1;
  PlayerCommand ann;
};

TEST_F(OverheadTest, TheLeftButtonLooksExceptOnTheRangesOwnHoles) {
  struct Case {
    PLAYGOLFTYPE type;
    int practiceHole;
    bool camera;
  };
  // Hole 20 appears under two game types with opposite answers, so the hole number counts in
  // practice alone. Within practice, 19 looks while 1 and 20 on either side of it do not, so it is
  // a single exception and not a limit.
  for (const Case& c : {Case{PLAYGOLF_LOCAL, 1, true}, Case{PLAYGOLF_LAN, 20, true}, Case{PLAYGOLF_PRACTICE, 19, true},
                        Case{PLAYGOLF_PRACTICE, 1, false}, Case{PLAYGOLF_PRACTICE, 20, false}}) {
    Settings().GameType(c.type);
    Settings().PracticeHole(static_cast<PRACTICEHOLE>(c.practiceHole));
    EXPECT_EQ(OverheadViewShell::IsCameraMode(), c.camera) << c.type << " " << c.practiceHole;
  }
}

TEST_F(OverheadTest, OnlyTexelsMoreOpaqueThanEightAreLive) {
  Ready();
  // A texel inside the drawn band, made just transparent enough and just opaque enough.
  const int x = (RenderCommand().GetOverheadLeftBuffer() + RenderCommand().GetOverheadRightBuffer()) / 2;
  // The two alphas sit on either side of the limit, in neighbouring rows of one column, so opacity
  // alone can explain the different answers: 8 is still dead, 9 is live.
  SetAlpha(x, 100, 8);
  SetAlpha(x, 101, 9);
  EXPECT_FALSE(view->CanDragAt(ScreenOfTexel(x, 100).x, ScreenOfTexel(x, 100).y));
  EXPECT_TRUE(view->CanDragAt(ScreenOfTexel(x, 101).x, ScreenOfTexel(x, 101).y));
  // The opaque column 0 would answer for points left of the picture if they
  // were truncated toward zero: they are off it.
  SetAlpha(0, 101, 255);
  const POINT origin = view->GetPictureOrigin();
  // The picture must begin to the right of the box's edge. Then origin.x - 1 is still inside the
  // box, and the refusal below comes from the picture's edge and not from the box's.
  ASSERT_GT(origin.x, view->GetPosition().x);
  EXPECT_TRUE(view->CanDragAt(origin.x, ScreenOfTexel(0, 101).y));
  EXPECT_FALSE(view->CanDragAt(origin.x - 1, ScreenOfTexel(0, 101).y));
  // Off the box altogether, and for the cursor too.
  EXPECT_FALSE(view->CanDragAt(origin.x - 2000, 10));
  EXPECT_FALSE(view->OnSetCursor(ShellMouseEvent{WM_SETCURSOR, 0, 0, POINT{-5000, -5000}}));
  EXPECT_TRUE(view->OnSetCursor(ShellMouseEvent{WM_SETCURSOR, 0, 0, ScreenOfTexel(x, 101)}));
  // A closed box has nothing live.
  view->Close();
  // This is the very texel that was live above, so closing the box is what makes it dead.
  EXPECT_FALSE(view->CanDragAt(ScreenOfTexel(x, 101).x, ScreenOfTexel(x, 101).y));
}

TEST_F(OverheadTest, WithoutAPictureNothingIsLive) {
  Build();
  ASSERT_TRUE(view->IsOpen());
  EXPECT_EQ(RenderCommand().GetTexture(), nullptr);
  const RECT rect = *view->GetRect();
  // The centre of the open box is used, so the refusal cannot come from missing the box. The press
  // on the same spot is left untaken and starts nothing.
  EXPECT_FALSE(view->CanDragAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  EXPECT_FALSE(Press(WM_LBUTTONDOWN, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}));
  EXPECT_FALSE(view->IsPressed());
}

TEST_F(OverheadTest, ADragKeepsTheDrawnHoleOnTheScreenAndTheInfoBoxFollowsBelow) {
  Ready();
  const float scale = view->GetScaleX();
  EXPECT_EQ(view->GetBoxWidth(), 384);
  // Both edges are in screen pixels from the picture's origin. They mark the drawn band, which is
  // what has to stay on the screen; the transparent margins beside it may leave.
  const int left = static_cast<int>(RenderCommand().GetOverheadLeftBuffer() * scale);
  const int right = static_cast<int>(RenderCommand().GetOverheadRightBuffer() * scale);
  // The drawn hole's right edge meets the box's right edge.
  EXPECT_EQ(view->GetPictureOrigin().x + right, kViewAt.x + view->GetBoxWidth());
  const POINT grab = ScreenOf(Hole().line[1]);
  ASSERT_TRUE(view->CanDragAt(grab.x, grab.y));
  ASSERT_TRUE(Press(WM_RBUTTONDOWN, grab));
  // Both moves go far beyond the 1024 pixel wide screen, one to each side, so each ends at a stop:
  // the band's left edge at 0, then its right edge at 1024.
  for (const LONG x : {-3000L, 5000L}) {
    SCOPED_TRACE(x);
    Press(WM_MOUSEMOVE, POINT{x, grab.y + 10});
    const POINT origin = view->GetPictureOrigin();
    if (x < 0)
      EXPECT_EQ(origin.x + left, 0);
    else
      EXPECT_EQ(origin.x + right, 1024);
    // The box hangs from the band's right edge. At the left stop this gives right - left - 384, so
    // with a band narrower than 384 pixels the box itself begins left of the screen.
    EXPECT_EQ(view->GetPosition().x, origin.x + right - view->GetBoxWidth());
    OverheadInfoShell* info = view->GetInfoBox();
    EXPECT_EQ(info->GetPosition().x + info->GetBoxWidth(), view->GetPosition().x + view->GetBoxWidth());
    EXPECT_EQ(info->GetPosition().y, view->GetPosition().y + view->GetBoxHeight() + 5);
  }
  const RECT box = *view->GetRect();
  // The button is let go at the box's centre and not where the last move was, yet the place
  // expected below is the one that move left.
  Press(WM_RBUTTONUP, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  EXPECT_FALSE(view->IsDragging());
  // No row snap: the box stays where it was let go, and that place is kept.
  EXPECT_EQ(view->GetPosition().y, kViewAt.y + 10);
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_OVERHEAD),
            PositionBytes(view->GetPosition().x, view->GetPosition().y));
}

TEST_F(OverheadTest, TheOverlayGrowsWithTheHeightOfTheBall) {
  struct Case {
    float height;
    float size;
  };
  // The first three rows fit 2 + height / 150: 300 gives 4 and 600 gives 6. Beyond that the size
  // stays at 6, and below the ground at 2. NaN compares false with every number, so it needs an
  // answer of its own, the smallest size.
  for (const Case& c : {Case{0.0f, 2.0f}, Case{300.0f, 4.0f}, Case{600.0f, 6.0f}, Case{900.0f, 6.0f},
                        Case{-50.0f, 2.0f}, Case{std::nanf(""), 2.0f}}) {
    EXPECT_FLOAT_EQ(OverheadViewShell::OverlaySize(c.height), c.size) << c.height;
  }
}

TEST_F(OverheadTest, TheOverlayFollowsTheFlyingBallEveryTick) {
  Ready();
  CGolfBall* ball = ann.GetPlayer()->GetGolfBall();
  ASSERT_NE(ball, nullptr);
  // The ball flies on an animator of its own, a frame before each tick of the box.
  Animator animator{1024, 768};
  ball->AddTo(&animator);
  Swing(game, 0);
  ASSERT_TRUE(ann.IsBallInFlight());
  // The club comes down to the ball first.
  RunFrame(animator, ball->GetLaunchMs() - Platform::GetClock().NowMs());
  POINT last = view->GetOverlayOffset();
  int moves = 0;
  for (int tick = 0; tick < 5 && ann.IsBallInFlight(); ++tick) {
    // The ball moves first and the box is ticked after it. The other way round, the overlay would
    // be compared with a place the ball had reached only later.
    RunFrame(animator, 100);
    view->ExecuteCommand(SHELL_IDLE);
    const Position at = ball->GetPosition();
    int x = 0, y = 0;
    RenderCommand().GetXYCoordinate(at, view->GetScaleX(), x, y);
    // The size depends on the height above the ground under the ball, not on its world y, which
    // also holds the height of the terrain.
    const float height = at.y - Engine::LoadedCourse()->GetTerrainHeight(at.x, at.z);
    // Half the scaled size is taken off so that the overlay is centred on the ball. At 300 above
    // the ground and a scale of 1.5, the size 4 becomes 6 pixels and the half 3.
    const int half = static_cast<int>(OverheadViewShell::OverlaySize(height) * view->GetScaleX() / 2);
    EXPECT_EQ(view->GetOverlayOffset().x, x - half);
    EXPECT_EQ(view->GetOverlayOffset().y, y - half);
    moves += view->GetOverlayOffset().y != last.y;
    last = view->GetOverlayOffset();
  }
  // The loop ends early if the ball lands, and would then check little or nothing. Asking for at
  // least two changes of y proves that the overlay was seen following.
  EXPECT_GT(moves, 1);
  // The ball belongs to the player and outlives the local animator, so it is taken off before the
  // animator goes.
  ball->RemoveFrom(&animator);
}

TEST_F(OverheadTest, MarkersMoveEveryHalfSecondAndBlinkOnForASecondOffForThreeTenths) {
  Ready();
  ASSERT_EQ(view->GetMarkerCount(), 2);
  // Both balls are on the tee: no marker.
  EXPECT_FALSE(view->IsMarkerShown(0));
  EXPECT_FALSE(view->IsMarkerShown(1));
  // Ann's ball comes to rest on the fairway: her marker shows where the overlay is.
  Position fairway(Hole().line[1].x, 0.0f, Hole().line[1].z);
  ASSERT_TRUE(ann.FollowLastShot(fairway));
  view->ExecuteCommand(OverheadViewShell::kBallAtRest);
  ASSERT_TRUE(view->IsMarkerShown(0));
  EXPECT_EQ(view->GetMarkerPoint(0).x, view->GetOverlayOffset().x);
  EXPECT_FALSE(view->IsMarkerShown(1));

  // Lit for 1000 ms, dark for 300 ms (the clock has not moved since the box was built).
  ASSERT_TRUE(view->IsLit());
  // Each phase ends only when more than its length has passed, counted from the tick that began
  // it: still lit at 1000, dark at 1001, still dark at 1301, lit again at 1302.
  Tick(1000);
  EXPECT_TRUE(view->IsLit());
  Tick(1);
  EXPECT_FALSE(view->IsLit());
  EXPECT_EQ(view->GetMarker(0)->GetFadeState(), FADESTATE_OUT);
  Tick(300);
  EXPECT_FALSE(view->IsLit());
  Tick(1);
  EXPECT_TRUE(view->IsLit());
  EXPECT_EQ(view->GetMarker(0)->GetFadeState(), FADESTATE_IN);
  // The refreshes since put the marker on the ball itself; Bea's stays hidden.
  int x = 0, y = 0;
  RenderCommand().GetXYCoordinate(*ann.GetBallPosition(), view->GetScaleX(), x, y);
  EXPECT_EQ(view->GetMarkerPoint(0).x, x);
  EXPECT_EQ(view->GetMarkerPoint(0).y, y);
  EXPECT_FALSE(view->IsMarkerShown(1));

  // The ball moves; the marker follows only once 500 ms have passed since the last refresh.
  Tick(501);
  Position moved(ann.GetBallPosition());
  // At 36 units to the yard this is 50 yards sideways, enough to show as a different pixel column.
  moved.x += 1800.0f;
  ASSERT_TRUE(ann.FollowLastShot(moved));
  Tick(500);
  EXPECT_EQ(view->GetMarkerPoint(0).x, x);
  Tick(1);
  EXPECT_NE(view->GetMarkerPoint(0).x, x);
}

TEST_F(OverheadTest, ABallInTheCupHasNoMarker) {
  Ready();
  Position inCup(ann.GetBallPosition());
  inCup.SetAttribute(LIE_IN_THE_HOLE);
  ann.GetPlayer()->UpdateBallPosition(inCup);
  view->ExecuteCommand(OverheadViewShell::kBallAtRest);
  EXPECT_FALSE(view->IsMarkerShown(0));
  // 600 ms is past the half-second refresh, so the periodic update is tested too, and not just the
  // command that reports the ball at rest.
  Tick(600);
  EXPECT_FALSE(view->IsMarkerShown(0));
}

TEST_F(OverheadTest, ThePictureChangesOnlyAtTheFirstShotOfANewHole) {
  Ready();
  EXPECT_EQ(view->GetLastHole(), 1);
  AnimFrame* first = view->GetPicture()->GetFrame();
  auto* shown = dynamic_cast<PassedSurfaceFrame*>(first);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetSurface(), RenderCommand().GetTexture());
  // The picture was taken: the renderer let its target go.
  EXPECT_FALSE(Engine::OverheadRender::Instance().HasTarget());
  view->ExecuteCommand(OverheadViewShell::kShotStarted);
  // The frames are compared by address: a second shot on the same hole must keep the very same
  // frame, not put an equal one in its place.
  EXPECT_EQ(view->GetPicture()->GetFrame(), first);
}

// The pin's flag stands on the hole's picture with its pole's foot on the pin, wherever the box
// is dragged, and shows and hides with the box.
TEST_F(OverheadTest, ThePinsFlagStandsOnThePinAndGoesWithTheBox) {
  Ready();
  const float scale = view->GetScaleX();
  // The flag's position is read anew at each call, so the result follows a drag. Position and
  // scaled foot are cut to whole pixels separately, which is why the comparison below allows one
  // pixel.
  const auto footOnScreen = [&] {
    const APosition at = view->GetFlag()->CPos();
    return POINT{
        static_cast<LONG>(at.x) + static_cast<LONG>(static_cast<float>(OverheadViewShell::kFlagFoot.x) * scale),
        static_cast<LONG>(at.y) + static_cast<LONG>(static_cast<float>(OverheadViewShell::kFlagFoot.y) * scale)};
  };
  for (const LONG dragX : {0L, -40L}) {
    SCOPED_TRACE(dragX);
    if (dragX != 0) {
      const POINT grab = ScreenOf(Hole().line[1]);
      ASSERT_TRUE(Press(WM_RBUTTONDOWN, grab));
      Press(WM_MOUSEMOVE, POINT{grab.x + dragX, grab.y});
      Press(WM_RBUTTONUP, POINT{grab.x + dragX, grab.y});
    }
    const POINT pin = ScreenOf(Pin());
    const POINT foot = footOnScreen();
    EXPECT_NEAR(foot.x, pin.x, 1);
    EXPECT_NEAR(foot.y, pin.y, 1);
  }
  EXPECT_EQ(view->GetFlag()->GetFadeState(), FADESTATE_IN);
  // A fade at once and a fade over time are both tried, and after each the flag must be in the
  // same state as the picture.
  for (const DWORD ms : {0u, 300u}) {
    view->FadeOut(ms);
    EXPECT_EQ(view->GetFlag()->GetFadeState(), view->GetPicture()->GetFadeState()) << ms;
    view->FadeInView(ms);
    EXPECT_EQ(view->GetFlag()->GetFadeState(), view->GetPicture()->GetFadeState()) << ms;
  }
}

TEST_F(OverheadTest, MoreThanEightPlayersShareTheMarkerPictures) {
  std::vector<std::unique_ptr<CPlayer>> golfers;
  for (int i = 0; i < 9; ++i) golfers.push_back(std::make_unique<HumanPlayer>(("P" + std::to_string(i)).c_str()));
  game = StartRoundOf(std::move(golfers));
  Build();
  view->SelectGame(game);
  ASSERT_EQ(view->GetMarkerCount(), 9);
  const auto picture = [this](int i) {
    return (*dynamic_cast<PassedSurfaceFrame*>(view->GetMarker(i)->GetFrame())->GetSurface())->GetName();
  };
  // Eight pictures serve for nine players, so the ninth marker, index 8, starts again with the
  // picture of index 0. Names are compared because two markers may hold separate surfaces of one
  // bitmap.
  EXPECT_EQ(picture(8), picture(0));
  EXPECT_NE(picture(1), picture(0));
  EXPECT_EQ(std::string(picture(0).GetString()), Picture(OverheadViewShell::kFirstMarkerBitmap));
}

TEST_F(OverheadTest, LookingPointsTheCameraUntilTheButtonIsLetGoOrThePointerLeaves) {
  Ready();
  Camera* camera = Engine::StateOf(&booted.kernel)->FindCamera(0);
  ASSERT_NE(camera, nullptr);
  // A known place and target are set first, so that the height of 2000 and the look-at z of 500
  // can be recognised once looking ends.
  camera->PlaceAt(APosition(10.0f, 2000.0f, 10.0f), APosition(0.0f, 0.0f, 500.0f));
  const POINT pin = ScreenOf(Pin());
  // Both endings start from the same camera, so the second pass also relies on the first having
  // put it back.
  for (const bool release : {true, false}) {
    SCOPED_TRACE(release ? "released" : "left the box");
    ASSERT_TRUE(Press(WM_LBUTTONDOWN, pin));
    EXPECT_TRUE(view->IsPressed());
    EXPECT_TRUE(view->GetInfoBox()->IsOpen());
    // A screen pixel covers a patch of ground, so the aim may miss the pin by up to two yards (72
    // units). Height is left out of the measure.
    EXPECT_LT(std::hypot(camera->GetLookAt().x - Pin().x, camera->GetLookAt().z - Pin().z), 72.0f);
    EXPECT_TRUE(Press(WM_MOUSEMOVE, POINT{pin.x, pin.y + 30}));
    EXPECT_TRUE(view->IsPressed());
    if (release)
      EXPECT_TRUE(Press(WM_LBUTTONUP, POINT{pin.x, pin.y + 30}));
    else
      EXPECT_TRUE(Press(WM_MOUSEMOVE, POINT{-4000, pin.y}));
    EXPECT_FALSE(view->IsPressed());
    EXPECT_FALSE(view->GetInfoBox()->IsOpen());
    EXPECT_FLOAT_EQ(camera->GetPosition()->y, 2000.0f);
    EXPECT_FLOAT_EQ(camera->GetLookAt().z, 500.0f);
  }
  // Not pressed: a release goes by.
  EXPECT_FALSE(Press(WM_LBUTTONUP, pin));
}

TEST_F(OverheadTest, TheRangeRefusesDropsByThePinOnBadLiesOffTheHoleAndWithoutAStance) {
  Ready();
  Settings().GameType(PLAYGOLF_PRACTICE);
  Settings().PracticeHole(static_cast<PRACTICEHOLE>(1));
  const APosition pin = Pin();
  const POINT onHole = ScreenOf(pin);
  // The spots lie at the pin's height, so their distance is the one given.
  const auto spot = [&pin](float x, float z) {
    Position p;
    // UpdatePosition works from the ground at x and z, so the pin's height has to be written after
    // it or it would be lost.
    p.UpdatePosition(APosition(x, 0.0f, z));
    p.y = pin.y;
    return p;
  };
  Position unplayable = spot(pin.x + 400.0f, pin.z);
  unplayable.SetAttribute(LIE_UNPLAYABLE);
  struct Case {
    const char* what;
    POINT screen;
    Position at;
    bool allowed;
  };
  // Each refused row breaks one rule and keeps the others: the unplayable spot is 400 units away,
  // clear of the pin's limit, and the spot off the drawn hole is itself fair. The limit by the pin
  // is inclusive, so exactly 12.0 is allowed.
  const Case cases[] = {
      {"11.9 from the pin", onHole, spot(pin.x + 11.9f, pin.z), false},
      {"12.0 from the pin", onHole, spot(pin.x + 12.0f, pin.z), true},
      {"unplayable lie", onHole, unplayable, false},
      {"off the drawn hole", POINT{view->GetPictureOrigin().x + 1, view->GetPictureOrigin().y + 1},
       spot(pin.x + 400.0f, pin.z), false},
      {"no ground to stand on", onHole, spot(-4000.0f, pin.z), false},
      {"a fair spot", onHole, spot(pin.x + 400.0f, pin.z), true},
  };
  for (const Case& c : cases) EXPECT_EQ(view->AllowsDropAt(c.screen, c.at), c.allowed) << c.what;
  // A box that views no game has nobody in turn: nothing is allowed.
  OverheadViewShell* unviewed = Add(new OverheadViewShell(hud.get(), kViewAt));
  // These are the arguments of the fair row above, so the missing game is what refuses them.
  EXPECT_FALSE(unviewed->AllowsDropAt(onHole, spot(pin.x + 400.0f, pin.z)));
}

TEST_F(OverheadTest, OnTheRangeTheBallFollowsThePointerButWithoutARoundNothingIsDropped) {
  Ready();
  Settings().GameType(PLAYGOLF_PRACTICE);
  Settings().PracticeHole(static_cast<PRACTICEHOLE>(1));
  const POINT fairway = ScreenOf(Hole().line[1]);
  ASSERT_TRUE(Press(WM_LBUTTONDOWN, fairway));
  // The ball is where the pointer is.
  const POINT ball = ScreenOf(*ann.GetBallPosition());
  // The pointer goes from screen to world and the ball back again, each with rounding, hence the
  // two pixels.
  EXPECT_LE(std::abs(ball.x - fairway.x), 2);
  EXPECT_LE(std::abs(ball.y - fairway.y), 2);
  const Position followed(ann.GetBallPosition());
  // Let go with no running round (no level to tell): the ball stays where it followed.
  EXPECT_TRUE(Press(WM_LBUTTONUP, POINT{fairway.x + 30, fairway.y}));
  EXPECT_FALSE(view->IsPressed());
  EXPECT_FLOAT_EQ(ann.GetBallPosition()->x, followed.x);
  EXPECT_FLOAT_EQ(ann.GetBallPosition()->z, followed.z);
  // Leaving the box ends the drag the same way: no drop.
  ASSERT_TRUE(Press(WM_LBUTTONDOWN, fairway));
  EXPECT_TRUE(Press(WM_MOUSEMOVE, POINT{-4000, fairway.y}));
  EXPECT_FALSE(view->IsPressed());
}

TEST_F(OverheadTest, TheSettingDecidesWhetherTheViewShows) {
  // Set before Build, because the box already heeds the setting when it is made.
  Machine().ShowOverhead(false);
  Build();
  EXPECT_FALSE(view->IsOpen());
  // Unchanged: nothing happens, and the message goes on to the other boxes.
  EXPECT_FALSE(view->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0}));
  EXPECT_FALSE(view->IsOpen());
  EXPECT_FALSE(view->FadeInView(500));
  EXPECT_FALSE(view->IsFadedIn());
  Machine().ShowOverhead(true);
  // The answer is false even when the message opens the box, so that the other boxes hear of the
  // change too.
  EXPECT_FALSE(view->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0}));
  EXPECT_TRUE(view->IsOpen());
  EXPECT_TRUE(view->IsLit());
  view->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0});
  EXPECT_TRUE(view->IsOpen());
  // Fading out is not closing: the setting is still on, so the box can be faded in again, unlike
  // the closed box above, which refused.
  view->FadeOut(0);
  EXPECT_FALSE(view->IsFadedIn());
  EXPECT_TRUE(view->FadeInView(0));
  EXPECT_TRUE(view->IsFadedIn());
  Machine().ShowOverhead(false);
  view->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0});
  EXPECT_FALSE(view->IsOpen());
  EXPECT_FALSE(view->IsLit());
}

TEST_F(OverheadTest, AColumnReadsDashesFromAThousandYardsOrAHundredYardsUpOrDown) {
  struct Case {
    float distance, height;
    bool shown;
  };
  // At 36 units to the yard, 1000 yards are 36000 and 100 yards are 3600. Both limits are
  // exclusive, the height counts up and down alike, and NaN in either value gives dashes.
  for (const Case& c : {Case{35999.0f, 0.0f, true}, Case{36000.0f, 0.0f, false}, Case{100.0f, 3599.0f, true},
                        Case{100.0f, 3600.0f, false}, Case{100.0f, -3599.0f, true}, Case{100.0f, -3600.0f, false},
                        Case{std::nanf(""), 0.0f, false}, Case{100.0f, std::nanf(""), false}}) {
    EXPECT_EQ(OverheadInfoShell::IsMeasurable(c.distance, c.height), c.shown) << c.distance << " " << c.height;
  }
}

TEST_F(OverheadTest, TheInfoBoxReportsOnThePointFromThePlayerAndToThePin) {
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  Ready();
  OverheadInfoShell* info = view->GetInfoBox();
  // Before the first point the values are empty.
  for (const int text :
       {OverheadInfoShell::TEXT_DISTANCE_FROM, OverheadInfoShell::TEXT_HEIGHT_PIN, OverheadInfoShell::TEXT_LIE})
    EXPECT_EQ(Text(info, text), "");
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_DISTANCE_LABEL), "Distance");

  const APosition pin = Pin();
  // Ten yards (360 units) short of the pin along z, well inside the range where numbers are
  // written. The y of 0 is not the ground's height, so the expected height is taken from a
  // Position updated at the same spot.
  const APosition point(pin.x, 0.0f, pin.z - 360.0f);
  ASSERT_TRUE(info->ShowPoint(point));
  Position ground(&point);
  ground.UpdatePosition();
  CString expected;
  PrintShortDistance(expected, pin.DistanceFrom(point), false);
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_DISTANCE_PIN), expected.GetString());
  // The height is signed, pin minus ground, so it is positive when the pin lies higher than the
  // point.
  PrintShortDistance(expected, pin.y - ground.y, true);
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_HEIGHT_PIN), expected.GetString());
  PrintShortDistance(expected, ann.GetBallPosition()->DistanceFrom(point), false);
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_DISTANCE_FROM), expected.GetString());
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_LIE), ground.GetLieText().GetString());

  // An invalid point changes nothing.
  const std::string lie = Text(info, OverheadInfoShell::TEXT_LIE);
  const std::string toPin = Text(info, OverheadInfoShell::TEXT_DISTANCE_PIN);
  // The point is refused before anything is written, so the lie and the distance of the last good
  // point both stay.
  EXPECT_FALSE(info->ShowPoint(APosition(std::nanf(""), 0.0f, 0.0f)));
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_LIE), lie);
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_DISTANCE_PIN), toPin);

  // Far off (over a thousand yards from both): dashes, yet the lie is written.
  const APosition far(1800.0f * 36.0f, 0.0f, 600.0f * 36.0f);
  ASSERT_TRUE(info->ShowPoint(far));
  for (const int text : {OverheadInfoShell::TEXT_DISTANCE_FROM, OverheadInfoShell::TEXT_HEIGHT_FROM,
                         OverheadInfoShell::TEXT_DISTANCE_PIN, OverheadInfoShell::TEXT_HEIGHT_PIN})
    EXPECT_EQ(Text(info, text), "---") << text;
  Position farGround(&far);
  farGround.UpdatePosition();
  EXPECT_EQ(Text(info, OverheadInfoShell::TEXT_LIE), farGround.GetLieText().GetString());
}

TEST_F(OverheadTest, WithoutAGameThereIsNoPlayerNorHoleAndTheColumnsReadDashes) {
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  Ready();
  const APosition pin = Pin();
  // Ready is still needed for the course and the pin, but this second box is never given a game.
  // The lie depends on the ground alone, so it is written even though the four measures are not.
  OverheadInfoShell* info = Add(new OverheadViewShell(hud.get(), kViewAt))->GetInfoBox();
  ASSERT_TRUE(info->ShowPoint(APosition(pin.x, 0.0f, pin.z - 360.0f)));
  for (const int text : {OverheadInfoShell::TEXT_DISTANCE_FROM, OverheadInfoShell::TEXT_HEIGHT_FROM,
                         OverheadInfoShell::TEXT_DISTANCE_PIN, OverheadInfoShell::TEXT_HEIGHT_PIN})
    EXPECT_EQ(Text(info, text), "---") << text;
  EXPECT_NE(Text(info, OverheadInfoShell::TEXT_LIE), "");
}

TEST_F(OverheadTest, TheInfoBoxFadesWithoutLeavingTheDisplay) {
  Build();
  OverheadInfoShell* info = view->GetInfoBox();
  EXPECT_FALSE(info->IsOpen());
  EXPECT_FLOAT_EQ(info->GetBackground()->GetFadeLevel(), 0.0f);
  EXPECT_FLOAT_EQ(info->GetText(OverheadInfoShell::TEXT_LIE)->GetFadeLevel(), 0.0f);
  // Closed means faded to zero while still in use on the display. Open and Close then just turn
  // the direction of the fade, and the parts stay in place throughout.
  EXPECT_TRUE(info->GetBackground()->InUse());
  ASSERT_TRUE(info->Open());
  EXPECT_EQ(info->GetBackground()->GetFadeState(), FADESTATE_IN);
  EXPECT_EQ(info->GetText(OverheadInfoShell::TEXT_LIE)->GetFadeState(), FADESTATE_IN);
  ASSERT_TRUE(info->Close());
  EXPECT_TRUE(info->GetBackground()->InUse());
  EXPECT_EQ(info->GetBackground()->GetFadeState(), FADESTATE_OUT);
  // The point is the box's own corner, so it is being closed, and not a miss, that leaves the
  // cursor alone.
  EXPECT_FALSE(info->OnSetCursor(ShellMouseEvent{WM_SETCURSOR, 0, 0, info->GetPosition()}));
}

}  // namespace
}  // namespace HudTests
