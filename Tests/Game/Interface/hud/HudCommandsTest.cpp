// The HUD root's commands, keys and clicks on a loaded round viewed on Ann:
// what each command does to the boxes, the aim turned by keys and by the
// rotate button, and the packets they send to the peers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "Engine/Clubs.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Host/Backend.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "hud/ClubIndicatorShell.h"
#include "hud/DistanceIndicatorShell.h"
#include "hud/GolfToolBar.h"
#include "hud/MenuIndicatorShell.h"
#include "hud/OverheadViewShell.h"
#include "hud/RotateBtnShell.h"
#include "hud/ShotSetupIndicatorShell.h"
#include "hud/WindIndicatorShell.h"
#include "model/course/Hole.h"
#include "model/players/Golfer.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/GolfBall.h"
#include "scene/course/TerrainSlopeAnimate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "scores/EndGameShell.h"
#include "scores/MiniScoreShell.h"
#include "scores/ScoreRows.h"

namespace {

std::string Shown(AnimatedText* text) {
  CString value;
  text->GetTextInfo()->GetText(value);
  return value.GetString();
}

class HudCommandsTest : public PacketRoundTest {
 protected:
  void SetUp() override {
    RotateBtnShell::ResetProcessState();
    LoadRound();
    if (!ann->GetGolfBall()) ann->SetGolfBall(new CGolfBall(ann, false, false));
  }
  void TearDown() override {
    Platform::Host::TheBackend().input.ApplyToDevice(
        {static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), false});
    Settings().SetReplayStarted(false);
    Settings().GameType(PLAYGOLF_LOCAL);
  }

  bool Key(UINT key) { return hud->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key}); }
  // The sent packets of a type.
  std::vector<PacketTap::Heard> Sent(DWORD type) const {
    std::vector<PacketTap::Heard> found;
    for (const auto& heard : tap->sent)
      if (heard.type == type) found.push_back(heard);
    return found;
  }
  static float FloatOf(const PacketTap::Heard& heard) {
    EXPECT_EQ(heard.payload.size(), 4u);
    float value = 0.0f;
    std::memcpy(&value, heard.payload.data(), sizeof value);
    return value;
  }
  static void PutAtBall(CPlayer* player) {
    player->SetPreshot();
    player->SetMustDrop(false);
    // Where the round stands a golfer to address his ball: beside it.
    Position address(*player->GetBallPosition());
    player->CalculateIdealPosition(&address);
    *player->GetBodyPosition() = address;
  }
};

TEST_F(HudCommandsTest, EachCommandRefreshesItsBoxes) {
  struct Case {
    int code;
    bool miniScorePlayer;
    bool clubPlayer;
    int refreshes;
    int overhead;
  };
  const Case cases[] = {
      {HUD_TURN_START, true, true, 0, SHELL_IDLE},
      {HUD_SHOT_STARTED, true, true, 0, 140},
      {HUD_BALL_AT_REST, false, false, 1, 141},
      {HUD_REFRESH_CLUB, false, true, 0, SHELL_IDLE},
      {HUD_REFRESH_MINI_SCORE, false, false, 1, SHELL_IDLE},
      {HUD_NONE, false, false, 0, SHELL_IDLE},
      {HUD_ACTIVE_PLAYER_CHANGED, false, false, 0, SHELL_IDLE},
      {112, false, false, 0, SHELL_IDLE},
      {122, false, false, 0, SHELL_IDLE},
      {123, false, false, 0, SHELL_IDLE},
      {999, false, false, 0, SHELL_IDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    MiniScoreShell* mini = hud->GetMiniScore();
    mini->SetPlayer(nullptr);
    hud->GetClubBox()->SetPlayer(nullptr, 0, 0);
    hud->GetOverheadView()->ExecuteCommand(SHELL_IDLE);
    const int before = mini->GetRefreshCount();
    hud->ExecuteCommand(c.code);
    EXPECT_EQ(mini->GetShownPlayer(), c.miniScorePlayer ? ann : nullptr);
    EXPECT_EQ(hud->GetClubBox()->GetShownPlayer(), c.clubPlayer ? ann : nullptr);
    EXPECT_EQ(mini->GetRefreshCount() - before, c.refreshes);
    EXPECT_EQ(hud->GetOverheadView()->GetLastCommand(), c.overhead);
    EXPECT_TRUE(tap->sent.empty());
  }
}

TEST_F(HudCommandsTest, NothingRunsDuringAReplayOrWithoutAViewedPlayer) {
  // A replay hides the aim arrow (not at once after a show) and runs no command.
  hud->GetRotateButton()->SetAimArrowVisible(true, true);
  clock->Advance(600);
  UpdateGlobalClock();
  Settings().SetReplayStarted(true);
  hud->ExecuteCommand(HUD_TURN_START);
  EXPECT_FALSE(hud->GetRotateButton()->IsArrowShown());
  EXPECT_EQ(hud->GetMiniScore()->GetShownPlayer(), nullptr);
  Settings().SetReplayStarted(false);

  hud->SelectPlayer(-1);
  hud->ExecuteCommand(HUD_TURN_START);
  EXPECT_EQ(hud->GetMiniScore()->GetShownPlayer(), nullptr);
  hud->SelectPlayer(9);
  hud->ExecuteCommand(HUD_TURN_START);
  EXPECT_EQ(hud->GetMiniScore()->GetShownPlayer(), nullptr);
}

TEST_F(HudCommandsTest, TheBoxesReopenAndTheArrowShowsForWhoMayAim) {
  DistanceIndicatorShell* distance = hud->GetDistanceBox();
  distance->Close();
  distance->SetSuppressed(true);
  hud->ExecuteCommand(HUD_REOPEN_DISTANCE);
  EXPECT_FALSE(distance->IsSuppressed());
  EXPECT_TRUE(distance->IsOpen());
  hud->GetWindBox()->Close();
  hud->ExecuteCommand(HUD_OPEN_WIND);
  EXPECT_TRUE(hud->GetWindBox()->IsOpen());

  RotateBtnShell* button = hud->GetRotateButton();
  PutAtBall(ann);
  hud->ExecuteCommand(HUD_CURSOR_OVER_BALL);
  EXPECT_TRUE(button->IsArrowShown());
  EXPECT_FLOAT_EQ(button->GetAimArrow()->GetAimAngle(), ann->AimAngle());
  hud->ExecuteCommand(HUD_HIDE_AIM_ARROW);
  EXPECT_FALSE(button->IsArrowShown()) << "forced: at once";
  ann->SetMustDrop(true);
  hud->ExecuteCommand(HUD_CURSOR_OVER_BALL);
  EXPECT_FALSE(button->IsArrowShown());
}

TEST_F(HudCommandsTest, MenuCommandsGoToThePeersAndOneAsksFirst) {
  hud->ExecuteCommand(28203);
  ASSERT_EQ(Sent(PACKET_MENU_COMMAND).size(), 1u);
  const PacketTap::Heard sent = Sent(PACKET_MENU_COMMAND).front();
  EXPECT_EQ(sent.game, static_cast<DWORD>(gameId));
  EXPECT_EQ(sent.player, static_cast<DWORD>(annIndex));
  ASSERT_EQ(sent.payload.size(), 4u);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(sent.payload.data()), 28203);

  tap->sent.clear();
  booted.sink.QueueAnswer(IDNO);
  hud->ExecuteCommand(28216);
  EXPECT_TRUE(Sent(PACKET_MENU_COMMAND).empty());
  booted.sink.QueueAnswer(IDYES);
  hud->ExecuteCommand(28216);
  EXPECT_EQ(Sent(PACKET_MENU_COMMAND).size(), 1u);

  tap->sent.clear();
  EXPECT_TRUE(Key('G'));
  ASSERT_EQ(Sent(PACKET_MENU_COMMAND).size(), 1u);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(Sent(PACKET_MENU_COMMAND).front().payload.data()), 28203);
}

TEST_F(HudCommandsTest, TheArrowKeysTurnTheAimAndTellThePeers) {
  PutAtBall(ann);
  ann->AimAngle(0.0f, 0);
  Platform::Host::TheBackend().input.ApplyToDevice({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), true});
  EXPECT_TRUE(Key(VK_LEFT));
  Platform::Host::TheBackend().input.ApplyToDevice({static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), false});
  EXPECT_TRUE(Key(VK_RIGHT));
  const auto sent = Sent(PACKET_PLAYER_ACTION);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].subType, static_cast<DWORD>(SUBTYPE_AIM_LEFT));
  EXPECT_FLOAT_EQ(FloatOf(sent[0]), -0.17453295f);
  EXPECT_EQ(sent[1].subType, static_cast<DWORD>(SUBTYPE_AIM_RIGHT));
  EXPECT_FLOAT_EQ(FloatOf(sent[1]), 0.5f * std::numbers::pi_v<float> / 180.0f);

  // Aiming not allowed: the key is refused and reaches nobody.
  tap->sent.clear();
  ann->SetMustDrop(true);
  EXPECT_FALSE(Key(VK_LEFT));
  EXPECT_TRUE(tap->sent.empty());
}

TEST_F(HudCommandsTest, OAndTSwitchTheOverheadViewAndTheSwingFeedback) {
  CMachineSettings& machine = *CSystemCommand().GetMachineSettings();
  const bool overhead = machine.ShowOverhead();
  const bool feedback = machine.ShowSwingFeedback();
  Key('O');
  EXPECT_NE(machine.ShowOverhead(), overhead);
  Key('T');
  EXPECT_NE(machine.ShowSwingFeedback(), feedback);
  Key('O');
  Key('T');
  EXPECT_EQ(machine.ShowOverhead(), overhead);
  EXPECT_EQ(machine.ShowSwingFeedback(), feedback);
}

TEST_F(HudCommandsTest, DraggingTheArrowTurnsTheAimAndItsEndTellsThePeers) {
  PutAtBall(ann);
  ann->AimAngle(0.0f, 0);
  RotateBtnShell* button = hud->GetRotateButton();
  button->SetAimArrowVisible(true, true);
  ASSERT_TRUE(button->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{300, 300}}));
  POINT grab{300, 300};
  button->GetParent()->LocalToScreenPoint(grab);
  SetCursorPos(grab.x + 10, grab.y);
  button->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, MK_LBUTTON, 0, POINT{310, 300}});
  EXPECT_NEAR(ann->AimAngle(), -std::numbers::pi_v<float> / 60.0f, 1e-6f);
  EXPECT_FLOAT_EQ(button->GetAngle(), ann->AimAngle());
  ASSERT_NE(ann->GetBody(), nullptr);
  EXPECT_FLOAT_EQ(ann->GetBody()->GetFacing(), ann->AimAngle()) << "the body turns with the aim";
  EXPECT_FALSE(ann->GetBody()->IsTurning()) << "only while the aim changes";
  EXPECT_TRUE(Sent(PACKET_PLAYER_ACTION).empty()) << "the steps turn the aim here only";

  SetCursorPos(grab.x, grab.y);
  button->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{300, 300}});
  const auto sent = Sent(PACKET_PLAYER_ACTION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<DWORD>(SUBTYPE_AIM_LEFT));
  EXPECT_FLOAT_EQ(FloatOf(sent[0]), ann->AimAngle());
}

TEST_F(HudCommandsTest, ALeftPressElsewhereClosesTheMenuBar) {
  MenuIndicatorShell* menu = hud->GetMenuBox();
  menu->GetMenuBar()->AddButton(28203, 0);
  menu->GetMenuBar()->Show();
  ASSERT_TRUE(menu->GetMenuBar()->IsShown());
  hud->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{500, 300}});
  EXPECT_FALSE(menu->GetMenuBar()->IsShown());
}

TEST_F(HudCommandsTest, TheShotTypeGoesToThePeersOncePerTypeAndPlayerInANetworkGame) {
  ShotSetupIndicatorShell* setup = hud->GetShotSetupBox();
  setup->SetShotSetupType(4);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  EXPECT_TRUE(Sent(PACKET_PLAYER_ACTION).empty()) << "a local game";

  Settings().GameType(PLAYGOLF_LAN);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  auto sent = Sent(PACKET_PLAYER_ACTION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<DWORD>(SUBTYPE_SHOT_TYPE));
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(sent[0].payload.data()), 7);
  setup->SetShotSetupType(5);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  EXPECT_EQ(Sent(PACKET_PLAYER_ACTION).size(), 2u);

  // A new HUD root (a new round) sends the same type and player again.
  { InterfaceControlShell newRound(nullptr); }
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  EXPECT_EQ(Sent(PACKET_PLAYER_ACTION).size(), 3u);

  // Rex's shot type is his machine's to send.
  hud->SelectPlayer(rexIndex);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  EXPECT_EQ(Sent(PACKET_PLAYER_ACTION).size(), 3u);
}

TEST(HudShotTypeMapTest, TheTwoMapsAsTables) {
  const int toShot[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 7}, {5, 4}, {6, 5}, {7, 6}, {8, 9}, {9, 0}, {-1, 0}};
  for (const auto& row : toShot) EXPECT_EQ(InterfaceControlShell::ShotSetupTypeToShotType(row[0]), row[1]) << row[0];
  const int toSetup[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5},  {5, 6},
                            {6, 7}, {7, 4}, {8, 8}, {9, 8}, {10, 0}, {-3, 0}};
  for (const auto& row : toSetup) EXPECT_EQ(InterfaceControlShell::ShotTypeToShotSetupType(row[0]), row[1]) << row[0];
}

// At a turn's start the box shows the shot the club in hand plays from there: the caddie's club,
// and the kernel's shot type for it through the box's table.
TEST_F(HudCommandsTest, AtATurnsStartTheShotTypeBoxShowsTheShotTheClubInHandPlays) {
  ShotSetupIndicatorShell* setup = hud->GetShotSetupBox();
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  PlayerCommand golfer;
  ASSERT_TRUE(golfer.Select(gameId, annIndex));
  const APosition pin = ann->GetCurrentHole()->PinPosition();
  const struct {
    const char* what;
    float yardsShort;  // 0: where the hole starts him, on the tee
    DWORD lie;
    int club;  // -1: a wedge
    int setupType;
  } cases[] = {
      {"the driver from the tee (Full Swing)", 0.0f, 0, Engine::CLUB_DRIVER, 1},
      {"a wedge from 80 yards (Pitch)", 80.0f, LIE_FAIRWAY, -1, 3},
      {"a wedge from 20 yards off the green (Chip)", 20.0f, LIE_FRINGE, -1, 4},
      {"the putter on the green (Putt)", 6.0f, LIE_GREEN, Engine::CLUB_PUTTER, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.yardsShort > 0.0f) {
      *ann->GetBallPosition() = Position(pin.x, pin.y, pin.z - c.yardsShort * 36.0f);
      ann->GetBallPosition()->SetAttribute(c.lie);
    }
    ASSERT_TRUE(golfer.StartTurn());
    hud->ExecuteCommand(HUD_TURN_START);
    if (c.club >= 0)
      EXPECT_EQ(ann->GetClub(), c.club);
    else
      EXPECT_GE(Engine::BaseClub(ann->GetClub()), Engine::CLUB_PITCHING_WEDGE);
    EXPECT_EQ(setup->GetShotSetupType(), c.setupType);
    EXPECT_EQ(InterfaceControlShell::ShotSetupTypeToShotType(setup->GetShotSetupType()),
              static_cast<int>(ann->GetShotType()))
        << "the table maps the kernel's type and back";
  }
}

TEST_F(HudCommandsTest, TheBracketKeysStepTheShotTypeForALocalHumanOnly) {
  ShotSetupIndicatorShell* setup = hud->GetShotSetupBox();
  // ']' from type 0 gives 24999 and '[' from 7 gives 25008: both ignored.
  setup->SetShotSetupType(0);
  EXPECT_EQ(hud->StepShotType(false, 25000), 24999);
  EXPECT_FALSE(Key(221));
  setup->SetShotSetupType(7);
  EXPECT_EQ(hud->StepShotType(true, 25007), 25008);
  EXPECT_FALSE(Key(219));
  EXPECT_EQ(hud->StepShotType(true, 25008), 25008);

  hud->ClearCommands();
  setup->SetShotSetupType(3);
  EXPECT_TRUE(Key(219));
  EXPECT_EQ(hud->PeekCommand(), 25004);
  EXPECT_TRUE(Key(221));
  EXPECT_EQ(hud->PeekCommand(), 25002) << "put at the front";

  // The chosen type reaches the box, the player and the peers.
  tap->sent.clear();
  hud->ExecuteCommand(25004);
  EXPECT_EQ(setup->GetShotSetupType(), 4);
  EXPECT_EQ(static_cast<int>(ann->GetShotType()), 7);
  const auto sent = Sent(PACKET_PLAYER_ACTION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<DWORD>(SUBTYPE_CHANGE_CLUB));
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(sent[0].payload.data()), ann->GetClub());

  // The club refresh shows the player's own shot type on the box.
  ann->SetShotType(static_cast<ShotTypeE>(5));
  hud->ExecuteCommand(HUD_REFRESH_CLUB);
  EXPECT_EQ(setup->GetShotSetupType(), 6);

  // Rex plays on a peer: his shot type is not ours to step.
  hud->SelectPlayer(rexIndex);
  hud->ClearCommands();
  setup->SetShotSetupType(3);
  EXPECT_FALSE(Key(219));
  EXPECT_EQ(hud->PeekCommand(), SHELL_IDLE);
}

// The body keeps the box's shot for the club in hand; a swing of another club
// plays the club's own launch (the kernel's shot tests fly both).
TEST_F(HudCommandsTest, TheShotSetupIsHandedToTheBodyForTheClubInHand) {
  Golfer* body = ann->GetBody();
  ASSERT_NE(body, nullptr);
  ann->SetClub(Engine::CLUB_PITCHING_WEDGE);
  ShotSetupIndicatorShell* setup = hud->GetShotSetupBox();
  setup->SetShotSetupType(6);
  setup->SetAdjust(1.0f);  // the flop at its highest: the box executes 108 at once
  const GolfShotC* shot = body->ShotFor(Engine::CLUB_PITCHING_WEDGE);
  ASSERT_NE(shot, nullptr);
  for (int q = 0; q < GolfShotC::kSetupTypes; ++q)
    EXPECT_FLOAT_EQ(shot->GetAdjust(q), setup->GetGolfShot().GetAdjust(q)) << q;
  EXPECT_FLOAT_EQ(shot->GetAdjust(0), 0.15f);
  EXPECT_FLOAT_EQ(shot->GetAdjust(6), 0.56f);
  EXPECT_EQ(body->ShotFor(Engine::CLUB_DRIVER), nullptr);

  // A new club takes the shot with it once the box applies it again.
  ann->SetClub(Engine::CLUB_SAND_WEDGE);
  EXPECT_EQ(body->ShotFor(Engine::CLUB_SAND_WEDGE), nullptr);
  hud->ExecuteCommand(HUD_APPLY_SHOT_SETUP);
  EXPECT_NE(body->ShotFor(Engine::CLUB_SAND_WEDGE), nullptr);
  EXPECT_EQ(body->ShotFor(Engine::CLUB_PITCHING_WEDGE), nullptr);
}

// The club the caddie hands over for the type is the one the peers hear; the
// commentary remarks on the type only when it changed the club, and a club
// chosen by hand is always worth a remark.
TEST_F(HudCommandsTest, AShotTypeSendsTheClubInHandAndTellsTheCommentaryWhetherItChangedIt) {
  PlayerCommand golfer;
  ASSERT_TRUE(golfer.Select(gameId, annIndex));
  ann->Initialize();  // a golfer gets his caddie as his game begins
  ann->SetClub(Engine::CLUB_DRIVER);
  ann->SetLastClub(5);
  hud->ExecuteCommand(25003);  // a pitch: the pitching wedge
  EXPECT_EQ(ann->GetClub(), Engine::CLUB_PITCHING_WEDGE);
  auto sent = Sent(PACKET_PLAYER_ACTION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(sent[0].payload.data()), Engine::CLUB_PITCHING_WEDGE)
      << "not the last swing's 5";
  EXPECT_FALSE(golfer.IsIgnoringSetShotTypeForCommentary());

  hud->ExecuteCommand(25003);  // the same club again
  EXPECT_TRUE(golfer.IsIgnoringSetShotTypeForCommentary());

  ClubIndicatorShell* club = hud->GetClubBox();
  club->SetPlayer(ann, gameId, annIndex);
  club->SelectClub(Engine::CLUB_DRIVER);
  EXPECT_FALSE(golfer.IsIgnoringSetShotTypeForCommentary());
}

// A conceded hole counts in the golfer's total at its stroke limit as the hole finishes. The mini
// score card shows that total at once, the same to-par as the results and the score card, with no
// turn after it to refresh it (the round's last hole).
TEST_F(HudCommandsTest, AsAConcededHoleFinishesTheMiniCardShowsTheTotalTheResultsAndTheCardShow) {
  CGameCommand kernel(gameId);
  ASSERT_TRUE(kernel.StartHole());
  PlayerCommand conceding;
  ASSERT_TRUE(conceding.Select(gameId, annIndex));
  ASSERT_TRUE(conceding.ConcedesHole());
  // Stroke play: Rex plays on, and the hole's finish scores him too.
  EXPECT_FALSE(kernel.IsHoleConceded(-1));
  MiniScoreShell* mini = hud->GetMiniScore();
  mini->RefreshStats();  // the turn's end, the hole not scored yet
  game->ExecuteCommand(GAMESHELL_FINISH_HOLE);
  ASSERT_GT(ann->TotalScore(), 0);

  CString toPar;
  Settings().GetScoreText(toPar, ann->TotalScore(), true);
  int row = 0;
  while (row < mini->GetRowCount() && Shown(mini->GetNameText(row)) != ann->GetAlias()) ++row;
  ASSERT_LT(row, mini->GetRowCount());
  const std::string cell = Shown(mini->GetValueText(row));
  EXPECT_EQ(cell.substr(cell.find('\t') + 1), toPar.GetString());
  GenericEndGameShell results(&root);
  EXPECT_STREQ(results.GetScoreText(ann).GetString(), toPar.GetString());
  CString card;
  FormatScoreRow(BuildScoreRow(*ann, Settings(), kernel, false), Settings(), card, 0, kScoreRowWithName);
  const std::string line = card.GetString();
  const std::size_t tab = line.find('\t');
  EXPECT_EQ(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1), toPar.GetString());
}

}  // namespace
