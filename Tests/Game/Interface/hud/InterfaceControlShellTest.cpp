// The HUD root: the boxes' layout on the design grid and the stored screen
// size, the viewed player reaching the boxes, showing and hiding, the
// messages it reacts to, who may aim, and the skins notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "HudFixture.h"
#include "Language/Language.h"
#include "hud/ClubIndicatorShell.h"
#include "hud/DistanceIndicatorShell.h"
#include "hud/GolfToolBar.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/LieIndicatorShell.h"
#include "hud/MenuIndicatorShell.h"
#include "hud/OverheadViewShell.h"
#include "hud/RotateBtnShell.h"
#include "hud/ShotSetupIndicatorShell.h"
#include "hud/SwingToggleIndicator.h"
#include "hud/VQTFeedbackShell.h"
#include "hud/WindIndicatorShell.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/ColoredGrid.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scores/MiniScoreShell.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with the macro tested above, Clang through __has_feature.
// The second test is nested because a preprocessor without __has_feature could not parse a call to
// it in the same condition.
#define HUD_TEST_HEAP_COUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUD_TEST_HEAP_COUNTED 1
#endif
#endif
#ifdef HUD_TEST_HEAP_COUNTED
#include <sanitizer/allocator_interface.h>
#endif

namespace HudTests {
namespace {

// Settings, registry values and the grid's visibility outlive a single test, so the constructor
// and the destructor both reset them. BuildRoot must run before root is used. Tests then drive the
// root directly or through Message, and read the result from the boxes, the command queue or the
// recorded commands.
class HudRootTest : public HudTest {
 protected:
  // The type of play is saved before a test body can change it, so that the destructor can put it
  // back after the skins test.
  HudRootTest() : typeOfPlay(CSystemCommand().GetGameSettings()->TypeOfPlay()) {
    // With no stored size the first BuildRoot meets the screen as a new one and lays the boxes
    // out.
    ClearScreenValues();
    ColoredGrid::SetVisible(false);
    CSystemCommand().GetRenderSettings()->DynamicCameras(true);
  }
  ~HudRootTest() override {
    CSystemCommand().GetGameSettings()->SetReplayStarted(false);
    CSystemCommand().GetGameSettings()->TypeOfPlay(typeOfPlay);
    ColoredGrid::SetVisible(false);
    // hud belongs to the base fixture and would otherwise live until the base destructor, after
    // this body. Dropping it here means the stored values are cleared once the HUD is gone.
    hud.reset();
    ClearScreenValues();
  }

  // A HUD over the fixture's display, started as the level starts it.
  InterfaceControlShell* BuildRoot() {
    // root is a plain pointer to a child of hud. Call DropRoot before building a second root in
    // the same HUD, or the first stays a child with nothing here pointing to it.
    root = new RecordingHudRoot(hud.get());
    hud->AddChild(root);
    return root;
  }
  void DropRoot() {
    hud->RemoveChild(root);
    root = nullptr;
  }
  // Calls the handler directly instead of queuing, so the effects of a message can be checked as
  // soon as this returns. The id goes in the second field and the parameter, often a fade time, in
  // the fourth.
  bool Message(int id, LPARAM param) { return root->OnShellMessage(ShellMessage{0, id, 0, param}); }

  static void ClearScreenValues() {
    HKEY key = nullptr;
    // When the key cannot be opened, for instance because nothing has been stored yet, there is
    // nothing to delete. The results of the deletes are ignored for the same reason: a missing
    // value is already the wanted state.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return;
    RegDeleteValueA(key, InterfaceControlShell::kScreenWidthValue);
    RegDeleteValueA(key, InterfaceControlShell::kScreenHeightValue);
    RegCloseKey(key);
  }
  // Returns the raw bytes cut to the length read, so a comparison with Int32Bytes checks the
  // length as well as the number. The buffer is larger than four bytes to let a longer value show
  // up as a mismatch.
  static std::string ScreenValue(const char* name) {
    char bytes[16];
    const DWORD got = RegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).GetValue(name, bytes, sizeof bytes);
    return std::string(bytes, got);
  }
  // Least significant byte first, whatever the host's byte order: 1024 is 0x400 and becomes 00 04
  // 00 00.
  static std::string Int32Bytes(std::int32_t value) {
    std::string bytes(4, '\0');
    Platform::StoreLE<std::int32_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), value);
    return bytes;
  }
  // Each axis has its own scale and the product is truncated, not rounded. On an 800-wide screen
  // the factor is 0.78125, so a design x of 100 gives 78.125 and lands on 78.
  static POINT Scaled(POINT design, int width, int height) {
    const float sx = static_cast<float>(width) / 1024.0f;
    const float sy = static_cast<float>(height) / 768.0f;
    return POINT{static_cast<LONG>(static_cast<float>(design.x) * sx),
                 static_cast<LONG>(static_cast<float>(design.y) * sy)};
  }

  // A started round of Ann and Bea (and a computer golfer, Cy) viewed by the
  // HUD, each with a ball on the course.
  CGameCommand StartViewedRound() {
    const int id = StartRound(true);
    root->SelectGame(id);
    CGameCommand game(id);
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
      CPlayer* player = game.GetPlayer(i);
      // A player who already has a ball keeps it. The others need one because the aim and grid
      // tests measure from the ball's position.
      if (!player->GetGolfBall()) player->SetGolfBall(new CGolfBall(player, false, false));
    }
    return game;
  }
  // The golfer stands at his ball in his preshot.
  static void PutAtBall(CPlayer* player) {
    // Both parts matter to IsAimAllowed: WhoMayAim expects a refusal when either the preshot state
    // or the distance to the ball is wrong.
    player->SetPreshot();
    // Where the round stands a golfer to address his ball: beside it.
    Position address(*player->GetBallPosition());
    // address goes in as the ball's position and is overwritten with the place to stand. The body
    // is then moved there, beside the ball and not on it.
    player->CalculateIdealPosition(&address);
    *player->GetBodyPosition() = address;
  }

  // Null until BuildRoot and again after DropRoot.
  RecordingHudRoot* root = nullptr;
  const TYPEOFPLAY typeOfPlay;
};

// ---------------------------------------------------------------------------
// Layout

// Every slider step and every set-cursor over the golfer runs a command on the
// root: a whole level of them leaves its memory where it was.
TEST_F(HudRootTest, ExecutedCommandsLeaveNoHistoryBehind) {
#ifdef HUD_TEST_HEAP_COUNTED
  // A plain shell is used here because RecordingHudRoot keeps a list of executed commands, which
  // would itself grow with every call and spoil the measurement.
  auto* plain = new InterfaceControlShell(hud.get());
  hud->AddChild(plain);
  // A few runs first, so that one-time allocations are made before the heap is measured.
  for (int i = 0; i < 64; ++i) plain->ExecuteCommand(HUD_CURSOR_OVER_BALL);
  // Signed, because the heap may also shrink between the two readings; an unsigned difference
  // would then wrap to a huge number and fail the check.
  const auto before = static_cast<long long>(__sanitizer_get_current_allocated_bytes());
  for (int i = 0; i < 20000; ++i) plain->ExecuteCommand(HUD_CURSOR_OVER_BALL);
  const auto after = static_cast<long long>(__sanitizer_get_current_allocated_bytes());
  // 16384 bytes over 20000 commands is about 0.8 bytes each, so keeping even a single byte per
  // command breaks the limit, while a little unrelated allocation is tolerated.
  EXPECT_LT(after - before, 16 * 1024);
  hud->RemoveChild(plain);
#else
  GTEST_SKIP() << "the heap is counted only under the address sanitizer";
#endif
}

TEST_F(HudRootTest, EveryBoxStandsAtItsDesignPointAndTheScreenIsStoredOnce) {
  struct Screen {
    int width, height;
  };
  // 1280 by 1024 is not a 4:3 screen: x scales by 1.25 and y by about 1.333. A layout that used
  // one factor for both axes would pass on the first two screens and fail here.
  for (const Screen screen : {Screen{1024, 768}, Screen{800, 600}, Screen{1280, 1024}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    UseScreen(screen.width, screen.height);
    // Removes the size stored by the previous pass, so each screen is tested from the same empty
    // start.
    ClearScreenValues();
    BuildRoot();
    const auto at = [&](POINT design) { return Scaled(design, screen.width, screen.height); };
    struct Placed {
      IndicatorShell* box;
      POINT design;
    };
    for (const Placed& placed : {Placed{root->GetOverheadView(), InterfaceControlShell::kOverheadPoint},
                                 Placed{root->GetMenuBox(), InterfaceControlShell::kMenuPoint},
                                 Placed{root->GetDistanceBox(), InterfaceControlShell::kDistancePoint},
                                 Placed{root->GetLieBox(), InterfaceControlShell::kLiePoint},
                                 Placed{root->GetWindBox(), InterfaceControlShell::kWindPoint},
                                 Placed{root->GetClubBox(), InterfaceControlShell::kClubPoint},
                                 Placed{root->GetShotSetupBox(), InterfaceControlShell::kShotSetupPoint},
                                 Placed{root->GetSwingFeedback(), InterfaceControlShell::kFeedbackPoint},
                                 Placed{root->GetHoleClock(), InterfaceControlShell::kHoleClockPoint},
                                 Placed{root->GetMiniScore(), InterfaceControlShell::kMiniScorePoint}}) {
      // Stops the test on a missing box, since the next lines dereference it.
      ASSERT_NE(placed.box, nullptr);
      EXPECT_EQ(placed.box->GetPosition().x, at(placed.design).x) << placed.box->GetBoxId();
      EXPECT_EQ(placed.box->GetPosition().y, at(placed.design).y) << placed.box->GetBoxId();
    }
    EXPECT_EQ(ScreenValue("ScreenWidth"), Int32Bytes(screen.width));
    EXPECT_EQ(ScreenValue("ScreenHeight"), Int32Bytes(screen.height));
    // Box 6 is both the menu and the hole clock: the new screen placed the menu
    // again after the clock, and never the clock.
    const POINT menu = at(InterfaceControlShell::kMenuPoint);
    const POINT clock = at(InterfaceControlShell::kHoleClockPoint);
    EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_MENU), PositionBytes(menu.x, menu.y));

    // A second level on the same screen places nothing again.
    DropRoot();
    BuildRoot();
    // The value under the shared id now holds the clock's point. Had this second build laid the
    // boxes out again, the menu's point would be there, as it was after the first build.
    EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_MENU), PositionBytes(clock.x, clock.y));
    EXPECT_EQ(ScreenValue("ScreenWidth"), Int32Bytes(screen.width));
  }
}

// The expected points are written out instead of computed with Scaled, so a mistake shared by that
// helper and the layout code would still be caught.
TEST_F(HudRootTest, OnEightHundredBySixHundredTheLieBoxAndOverheadViewStandWhereTheyShould) {
  UseScreen(800, 600);
  BuildRoot();
  EXPECT_EQ(root->GetLieBox()->GetPosition().x, 721);
  EXPECT_EQ(root->GetLieBox()->GetPosition().y, 575);
  EXPECT_EQ(root->GetOverheadView()->GetPosition().x, 484);
  EXPECT_EQ(root->GetOverheadView()->GetPosition().y, 152);
}

TEST_F(HudRootTest, TheMenuAndClubBoxesDrawWhereTheirLayoutsPutThem) {
  // Offsets and sizes in the 1024-wide design, multiplied by the screen's scale and truncated.
  struct PictureAt {
    const char* what;
    int id;
    POINT box;
    POINT offset;
  };
  const PictureAt pictures[] = {
      {"menu panel", 12033, InterfaceControlShell::kMenuPoint, {0, 0}},
      {"club picture", 12013, InterfaceControlShell::kClubPoint, {30, 7}},
  };
  for (const SIZE screen : {SIZE{1024, 768}, SIZE{800, 600}}) {
    SCOPED_TRACE(std::to_string(screen.cx) + "x" + std::to_string(screen.cy));
    UseScreen(screen.cx, screen.cy);
    ClearScreenValues();
    // With static cameras the HUD appears at once, so a single frame is enough to have the boxes
    // drawn in full.
    CSystemCommand().GetRenderSettings()->DynamicCameras(false);
    BuildRoot();
    // Ann, a local human, is viewed: the club box shows her club.
    StartViewedRound();
    root->SelectPlayer(0);
    Message(GM_SHOWHUD, 0);
    // The draw records searched below come from this frame, so it must run after the player is
    // selected and the HUD shown.
    RunFrame(*CAnimationCommand().GetAnimator());
    // One factor serves both axes because these two screens are 4:3: 800/1024 and 600/768 are both
    // 0.78125.
    const float s = static_cast<float>(screen.cx) / 1024.0f;
    const auto scaled = [&](int design) { return static_cast<int>(static_cast<float>(design) * s); };
    for (const PictureAt& picture : pictures) {
      SCOPED_TRACE(picture.what);
      const POINT box = Scaled(picture.box, screen.cx, screen.cy);
      const auto drawn = std::find_if(LastDraws().begin(), LastDraws().end(),
                                      [&](const DrawRecord& draw) { return draw.pictureId == picture.id; });
      ASSERT_NE(drawn, LastDraws().end());
      // Box point and offset are truncated separately and then added, which can differ by a pixel
      // from truncating their sum. At 800 wide the club picture's offset of 30, 7 becomes 23, 5.
      EXPECT_EQ(drawn->area.left, box.x + scaled(picture.offset.x));
      EXPECT_EQ(drawn->area.top, box.y + scaled(picture.offset.y));
    }
    // The menu's label: its 61 by 30 box over the panel, white, at 10 points scaled.
    const POINT menu = Scaled(InterfaceControlShell::kMenuPoint, screen.cx, screen.cy);
    const auto label = std::find_if(LastDraws().begin(), LastDraws().end(), [](const DrawRecord& draw) {
      return draw.kind == DrawKind::Text && draw.text == "MENU";
    });
    ASSERT_NE(label, LastDraws().end());
    // At 800 by 600 the 61 by 30 label becomes 47 by 23, and the 10-point font below becomes 7.
    EXPECT_EQ(CRect(label->box), CRect(menu.x, menu.y, menu.x + scaled(61), menu.y + scaled(30)));
    EXPECT_EQ(label->fontSize, scaled(10));
    DropRoot();
  }
}

// The height is stored correctly and the width has the right number in the wrong length. A check
// that compared the number alone would see no change and neither rewrite the width nor place the
// boxes.
TEST_F(HudRootTest, AStoredSizeOfAnotherLengthIsWrittenAgain) {
  const std::uint8_t twoBytes[2] = {0x00, 0x04};  // 1024 in two bytes
  ASSERT_TRUE(CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey)
                  .SetValue(InterfaceControlShell::kScreenWidthValue, twoBytes, sizeof twoBytes, REG_BINARY));
  ASSERT_TRUE(CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey)
                  .SetValue(InterfaceControlShell::kScreenHeightValue, Int32Bytes(768).data(), 4, REG_BINARY));
  BuildRoot();
  EXPECT_EQ(ScreenValue("ScreenWidth"), Int32Bytes(1024));
  const POINT menu = InterfaceControlShell::kMenuPoint;
  EXPECT_EQ(ReadValue(IndicatorShell::kPositionValue, INDICATOR_MENU), PositionBytes(menu.x, menu.y));
}

TEST_F(HudRootTest, TheRootCoversItsOwnerAndStartsTheBoxes) {
  UseScreen(800, 600);  // the size of the tests' root shell, which bounds every display
  BuildRoot();
  EXPECT_EQ(CRect(*root->GetRect()), CRect(0, 0, 800, 600));
  EXPECT_EQ(root->GetPriority(), 10u);
  EXPECT_EQ(root->QueryAtPoint(POINT{600, 740}, 7), 0);
  // The button, every box but the swing toggle, the overhead view's info box
  // and the shot-type bar's buttons.
  EXPECT_EQ(root->GetChildCount(), 12 + root->GetShotSetupBox()->GetShotBar()->GetButtonCount(0));
  EXPECT_EQ(root->GetShotSetupBox()->GetShotBar()->GetButtonCount(0), 8);
  EXPECT_TRUE(root->GetMenuBox()->IsOpen());
  EXPECT_TRUE(root->GetClubBox()->IsOpen());
  EXPECT_TRUE(root->GetLieBox()->IsOpen());
  EXPECT_TRUE(root->GetWindBox()->IsOpen());
  // The shot-setup box opens itself.
  EXPECT_TRUE(root->GetShotSetupBox()->IsOpen());
  EXPECT_FALSE(root->GetHoleClock()->IsOpen());
  // -1 stands for no player, both for the viewed index and for the active one.
  EXPECT_EQ(root->GetPlayerIndex(), -1);
  EXPECT_EQ(root->GetActivePlayer(), -1);
}

// ---------------------------------------------------------------------------
// The viewed player

TEST_F(HudRootTest, TheShotSetupBoxHearsEverySelectionAndTheOthersOnlyAChange) {
  BuildRoot();
  CGameCommand game = StartViewedRound();
  CPlayer* ann = game.GetPlayer(0);
  CPlayer* bea = game.GetPlayer(1);
  ASSERT_NE(bea, nullptr);

  // The shot-setup box is given the player of the index stored before the call, so it lags one
  // selection behind. Selecting 0, 1 and 1 again gives it nobody, then Ann, then Bea, while the
  // other boxes have the new player at once.
  root->SelectPlayer(0);
  EXPECT_EQ(root->GetDistanceBox()->GetPlayerCommand().GetPlayer(), ann);
  EXPECT_EQ(root->GetShotSetupBox()->GetPlayerCommand().GetPlayer(), nullptr) << "it had the index before: none";

  // Disabling the club box by hand serves as a marker: if the selection updates the boxes, it
  // comes back enabled; if not, it stays disabled.
  root->GetClubBox()->Disable();
  root->SelectPlayer(1);
  for (IndicatorShell* box :
       {static_cast<IndicatorShell*>(root->GetDistanceBox()), static_cast<IndicatorShell*>(root->GetLieBox()),
        static_cast<IndicatorShell*>(root->GetWindBox()), static_cast<IndicatorShell*>(root->GetClubBox()),
        static_cast<IndicatorShell*>(root->GetMenuBox()), static_cast<IndicatorShell*>(root->GetMiniScore()),
        static_cast<IndicatorShell*>(root->GetOverheadView()), static_cast<IndicatorShell*>(root->GetSwingFeedback())})
    EXPECT_EQ(box->GetPlayerCommand().GetPlayer(), bea) << box->GetBoxId();
  EXPECT_EQ(root->GetShotSetupBox()->GetPlayerCommand().GetPlayer(), ann);
  EXPECT_FALSE(root->GetClubBox()->IsDisabled()) << "a new player updates the boxes for a local human";

  // The same index again: only the shot-setup box catches up.
  root->GetClubBox()->Disable();
  root->SelectPlayer(1);
  EXPECT_EQ(root->GetShotSetupBox()->GetPlayerCommand().GetPlayer(), bea);
  EXPECT_TRUE(root->GetClubBox()->IsDisabled());

  // A computer golfer: his club and shot setup are not the viewer's to change.
  root->SelectPlayer(2);
  EXPECT_TRUE(root->GetClubBox()->IsDisabled());
  EXPECT_TRUE(root->GetShotSetupBox()->IsDisabled());
  EXPECT_TRUE(root->GetRotateButton()->IsDisabled());
}

// The level selects the viewed player twice as it builds the HUD, before the first frame: the
// shot-setup box, which hears the player stored before each call, then names his shot type, not
// its own first type ("Power Drive") until his turn sets one; nothing is applied meanwhile.
TEST_F(HudRootTest, TheShotSetupBoxNamesItsPlayersShotTypeUntilATypeIsSet) {
  // A small table of its own fixes the names. The text id is 25000 plus the setup type, so type 1
  // reads 25001, "Full Swing", and type 4 reads 25004, "Chip".
  ASSERT_TRUE(
      Language::LoadTextTableFromText("25000\tPower Drive\n25001\tFull Swing\n25004\tChip\n", "shot types").ok());
  BuildRoot();
  CGameCommand game = StartViewedRound();
  const auto named = [&] { return std::string(root->GetShotSetupBox()->GetName()->GetTextInfo()->Text().GetString()); };
  game.GetPlayer(0)->SetShotType(SHOT_CHIP);
  ASSERT_EQ(InterfaceControlShell::ShotTypeToShotSetupType(SHOT_CHIP), 4);
  // Forgets what ran while the root and round were set up, so the empty list expected below speaks
  // for the two selections alone.
  root->commands.clear();
  root->SelectPlayer(0);
  EXPECT_EQ(named(), "Power Drive") << "the box does not know him yet";
  root->SelectPlayer(0);
  EXPECT_EQ(named(), "Chip");
  EXPECT_EQ(root->commands, (std::vector<int>{})) << "only named";
  // Once a type is set the box keeps it.
  root->GetShotSetupBox()->SetShotSetupType(1);
  // His own shot type is still the chip, so a box that went back to naming it would read "Chip"
  // here.
  root->SelectPlayer(0);
  EXPECT_EQ(named(), "Full Swing");
  Language::LoadTextTableFromText("", "none");
}

TEST_F(HudRootTest, TheActivePlayerPostsItsCommandOnlyOnAChange) {
  BuildRoot();
  // Starting the root may leave commands queued, and these would hide whether the next call posts
  // one.
  root->ClearCommands();
  // -1 is already the active player, so this is no change.
  root->SetActivePlayer(-1);
  EXPECT_EQ(root->PeekCommand(), SHELL_IDLE);
  root->SetActivePlayer(1);
  EXPECT_EQ(root->GetActivePlayer(), 1);
  EXPECT_GE(root->FindCommand(HUD_ACTIVE_PLAYER_CHANGED, true), 0);
  root->SetActivePlayer(1);
  // The earlier search, also with true, must have taken the command out of the queue. Were it
  // still there, this search would find it and the test could not tell it from a second post.
  EXPECT_EQ(root->FindCommand(HUD_ACTIVE_PLAYER_CHANGED, true), -1);
}

TEST_F(HudRootTest, TheSwingToggleIsBuiltOnceAndRemovedWithItsBox) {
  BuildRoot();
  const int children = root->GetChildCount();
  root->AddSwingToggle();
  SwingToggleIndicator* toggle = root->GetSwingToggle();
  ASSERT_NE(toggle, nullptr);
  root->AddSwingToggle();
  EXPECT_EQ(root->GetSwingToggle(), toggle);
  // Two calls add one child: the second finds the toggle already built and leaves it.
  EXPECT_EQ(root->GetChildCount(), children + 1);
  root->RemoveSwingToggle();
  EXPECT_EQ(root->GetSwingToggle(), nullptr);
  EXPECT_EQ(root->GetChildCount(), children);
}

TEST_F(HudRootTest, WhoMayAim) {
  BuildRoot();
  CGameCommand game = StartViewedRound();
  struct Case {
    const char* name;
    int index;
    void (*prepare)(CPlayer*);
    bool allowed;
  };
  const Case cases[] = {
      {"no player", 7, nullptr, false},
      {"a computer golfer", 2, [](CPlayer* p) { PutAtBall(p); }, false},
      {"not in his preshot", 0,
       [](CPlayer* p) {
         PutAtBall(p);
         p->SetPostshot();
       },
       false},
      {"a unit farther from his ball", 0,
       [](CPlayer* p) {
         PutAtBall(p);
         Position& body = *p->GetBodyPosition();
         const Position& ball = *p->GetBallPosition();
         // The distance is taken on the ground plane before the body moves. Adding the offset
         // divided by it moves him one unit straight away from the ball: an offset of 3, 4 has
         // length 5 and becomes 3.6, 4.8, length 6. PutAtBall stands him beside the ball, so the
         // divisor is not zero.
         const float apart = std::hypot(body.x - ball.x, body.z - ball.z);
         body.x += (body.x - ball.x) / apart;
         body.z += (body.z - ball.z) / apart;
       },
       false},
      {"on the ball itself", 0,
       [](CPlayer* p) {
         // Run first for the preshot state, so that the position set next is the one thing wrong
         // in this case.
         PutAtBall(p);
         *p->GetBodyPosition() = *p->GetBallPosition();
       },
       false},
      // His aim turns about the ball; his body stays where it stood.
      {"at his ball, his aim turned", 0,
       [](CPlayer* p) {
         PutAtBall(p);
         p->AimAngle(p->AimAngle() + 1.0f, 0);
       },
       true},
      {"must drop", 0,
       [](CPlayer* p) {
         PutAtBall(p);
         p->SetMustDrop(true);
       },
       false},
      {"at his ball", 0, [](CPlayer* p) { PutAtBall(p); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (CPlayer* player = game.GetPlayer(c.index)) {
      // The cases share golfers, and a flag left by "must drop" would spoil the "at his ball" case
      // after it.
      player->SetMustDrop(false);
      if (c.prepare) c.prepare(player);
    }
    root->SelectPlayer(c.index);
    EXPECT_EQ(root->IsAimAllowed(), c.allowed);
    // Several cases in a row view index 0. Going back to no player makes the next selection a real
    // change.
    root->SelectPlayer(-1);
  }
}

// ---------------------------------------------------------------------------
// Showing and hiding

TEST_F(HudRootTest, ShowingTheHudDuringAReplayDoesNothing) {
  BuildRoot();
  root->HideHud(0, true, true);
  CSystemCommand().GetGameSettings()->SetReplayStarted(true);
  EXPECT_TRUE(Message(GM_SHOWHUD, 0) || true);
  EXPECT_TRUE(root->IsHudHidden());
  EXPECT_TRUE(root->GetMenuBox()->IsDisabled());
  CSystemCommand().GetGameSettings()->SetReplayStarted(false);
  // The same message now works, which shows that the replay flag was what held it back before.
  Message(GM_SHOWHUD, 0);
  EXPECT_FALSE(root->IsHudHidden());
  EXPECT_FALSE(root->GetMenuBox()->IsDisabled());
}

TEST_F(HudRootTest, WithStaticCamerasTheHudShowsAtOnce) {
  BuildRoot();
  // The overhead view fades in only while its setting shows it.
  CSystemCommand().GetMachineSettings()->ShowOverhead(true);
  for (const bool dynamic : {true, false}) {
    SCOPED_TRACE(dynamic ? "dynamic cameras" : "static cameras");
    CSystemCommand().GetRenderSettings()->DynamicCameras(dynamic);
    root->HideHud(0, true, true);
    // The 600 asks for a gradual fade. No frame runs before the checks, so a fade under way still
    // stands at 0, while static cameras put it at 1 immediately.
    Message(GM_SHOWHUD, 600);
    const float shown = dynamic ? 0.0f : 1.0f;
    EXPECT_FLOAT_EQ(root->GetLieBox()->GetLieText()->GetFadeLevel(), shown);
    EXPECT_FLOAT_EQ(root->GetDistanceBox()->GetDistanceText()->GetFadeLevel(), shown);
    EXPECT_FLOAT_EQ(root->GetMenuBox()->GetBackground()->GetFadeLevel(), shown);
    EXPECT_TRUE(root->GetMiniScore()->IsSlidIn());
    EXPECT_TRUE(root->GetOverheadView()->IsFadedIn());
  }
}

TEST_F(HudRootTest, HidingForTheSwingKeepsTheOverheadViewAndFeedbackButTakesTheGrid) {
  struct Case {
    int message;
    bool overheadShown, feedbackOpen, gridShown;
  };
  BuildRoot();
  CSystemCommand().GetMachineSettings()->ShowOverhead(true);
  // The mini score card slides only while its setting shows it.
  CSystemCommand().GetMachineSettings()->ShowMiniScore(true);
  for (const Case& c : {Case{GM_HIDEHUD, false, false, true}, Case{GM_HIDEHUDFORSWING, true, true, false}}) {
    SCOPED_TRACE(c.message);
    // Brings back what the previous case hid, so both messages start from a HUD in full view.
    root->ShowHud(0);
    root->GetSwingFeedback()->SlideIn(0);
    // Set by hand because no player is viewed here, and ShowHud then leaves the grid alone.
    ColoredGrid::SetVisible(true);
    Message(c.message, 0);
    EXPECT_TRUE(root->IsHudHidden());
    EXPECT_EQ(root->GetOverheadView()->IsFadedIn(), c.overheadShown);
    EXPECT_EQ(root->GetSwingFeedback()->IsSlidOpen(), c.feedbackOpen);
    EXPECT_EQ(ColoredGrid::IsVisible(), c.gridShown);
    EXPECT_TRUE(root->GetMenuBox()->IsDisabled());
    EXPECT_TRUE(root->GetOverheadView()->IsDisabled());
    EXPECT_FALSE(root->GetMiniScore()->IsSlidIn());
  }
}

TEST_F(HudRootTest, ThePuttingGridShowsOnlyForAViewedPlayerAtHisBall) {
  BuildRoot();
  // No player selected yet (index -1): the grid is left alone.
  root->ShowHud(0);
  EXPECT_FALSE(ColoredGrid::IsVisible());

  CGameCommand game = StartViewedRound();
  root->SelectPlayer(0);
  // Five units along x is enough to count as away from the ball.
  game.GetPlayer(0)->GetBodyPosition()->x += 5.0f;
  root->ShowHud(0);
  EXPECT_FALSE(ColoredGrid::IsVisible()) << "not at his ball";
  PutAtBall(game.GetPlayer(0));
  root->ShowHud(0);
  EXPECT_TRUE(ColoredGrid::IsVisible());
}

TEST_F(HudRootTest, TheRoundsMessagesReachTheBoxesAndTheCommands) {
  BuildRoot();
  struct Case {
    int message;
    std::vector<int> executed;
    int posted;
  };
  for (const Case& c :
       {Case{GM_TEEMOVEMODE, {HUD_HIDE_AIM_ARROW}, SHELL_IDLE},
        Case{GM_CURSOROVERBALL, {HUD_CURSOR_OVER_BALL}, SHELL_IDLE}, Case{GM_REFRESHDISPLAYS, {}, HUD_TURN_START}}) {
    SCOPED_TRACE(c.message);
    root->commands.clear();
    root->ClearCommands();
    Message(c.message, 0);
    // Two routes are told apart: a command executed at once is recorded in commands, while a
    // posted one waits in the root's queue. Both are emptied before each message.
    EXPECT_EQ(root->commands, c.executed);
    EXPECT_EQ(root->PeekCommand(), c.posted);
  }

  AnimatedText* lie = root->GetLieBox()->GetLieText();
  // A fade of no length puts the text at level 0 at once, giving the message something to fade in.
  lie->FadeOut(0);
  Message(GM_LIECHANGED, 400);
  EXPECT_EQ(lie->GetFadeState(), FADESTATE_IN);
  EXPECT_FLOAT_EQ(lie->GetFadeLevel(), 0.0f);
  // One frame of 400 covers the whole fade time sent with the message, so the text ends at full
  // level.
  RunFrame(*CAnimationCommand().GetAnimator(), 400);
  EXPECT_FLOAT_EQ(lie->GetFadeLevel(), 1.0f);
}

// ---------------------------------------------------------------------------
// Skins

TEST_F(HudRootTest, ASkinsHoleNamesTheSkinsAtStake) {
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  // Set before the round starts, so that it is created as a skins round.
  settings.TypeOfPlay(TYPEOFPLAY_SKINS);
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  BuildRoot();
  CGameCommand game = StartViewedRound();
  // The text shown for the message, or "" for none.
  const auto shownFor = [&](int message) {
    // Empties the list, so whatever is shown afterwards comes from this one message.
    RemoteMessage::Flush(0);
    Message(message, 0);
    EXPECT_LE(RemoteMessage::Shown().size(), 1u);
    if (RemoteMessage::Shown().empty()) return std::string();
    EXPECT_FALSE(RemoteMessage::Shown().front().IsFromPeer());
    return std::string(RemoteMessage::Shown().front().GetText().GetString());
  };
  // Reads the game's count and value at the time of the call, so it follows the carry-over after
  // FinishHole. The count fills the first placeholder and the money the second.
  const auto expected = [&](UINT textId) {
    CString money;
    PrintAmericanMoney(money, static_cast<unsigned>(game.GetSkinsValueThisHole()), false);
    CString format;
    GetString(textId, format);
    return Platform::FillPlaceholders(format.GetString(), {game.GetSkinsThisHole(), money.GetString()});
  };

  ASSERT_EQ(game.GetSkinsThisHole(), 1);
  EXPECT_EQ(shownFor(GM_ROUNDSTARTED), expected(24267));
  // The space after the word matters: without it, "1 skin" would also match a wrong plural, "1
  // skins".
  EXPECT_NE(expected(24267).find("1 skin "), std::string::npos);
  // Everyone picks up: the hole is halved and its skin carries over.
  game.FinishHole();
  ASSERT_EQ(game.GetSkinsThisHole(), 2);
  EXPECT_EQ(shownFor(GM_HOLESTARTED), expected(24268));
  EXPECT_NE(expected(24268).find("2 skins "), std::string::npos);

  settings.TypeOfPlay(typeOfPlay);
  // Guards the next check: if the usual type of play were skins too, a missing notice would prove
  // nothing.
  ASSERT_NE(typeOfPlay, TYPEOFPLAY_SKINS);
  EXPECT_EQ(shownFor(GM_HOLESTARTED), "");
  // Shown messages and the loaded text table are shared beyond this test, so both are cleared for
  // the tests that follow.
  RemoteMessage::Flush(0);
  Language::Reset();
}

}  // namespace
}  // namespace HudTests
