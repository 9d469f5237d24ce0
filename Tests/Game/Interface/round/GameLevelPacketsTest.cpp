#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Host/ByteOrder.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/players/PlayerInformation.h"
#include "model/players/RemotePlayer.h"
#include "model/players/SwingInfo.h"
#include "model/players/Team.h"
#include "model/players/UserSituationData.h"
#include "presentation/CameraShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/ShotShell.h"
#include "scene/course/BodyC.h"

namespace {

using GameLevelPacketsTest = PacketRoundTest;

}  // namespace

TEST_F(GameLevelPacketsTest, APacketBuiltHereTakesEffectByItsType) {
  LoadRound();
  // 9: the HUD turns to the player in turn.
  EXPECT_FALSE(Local(BuildTurnNoticePacket(gameId, rexIndex)));
  EXPECT_EQ(hud->GetPlayerIndex(), rexIndex);
  EXPECT_EQ(hud->GetActivePlayer(), rexIndex);
  hud->SelectPlayer(annIndex);

  // 10: the viewed player's swing puts the camera on the ball; another's does not.
  Local(BuildSwingPacket(SWINGINFO_MSG(), gameId, rexIndex));
  EXPECT_EQ(camera->PeekCommand(), SHELL_IDLE);
  Local(BuildSwingPacket(SWINGINFO_MSG(), gameId, annIndex));
  EXPECT_EQ(camera->PeekCommand(), 202);

  // 11: the host's own wind is not applied on the host.
  CGameCommand kernel(gameId);
  const float before = kernel.GetWindSpeed();
  Local(BuildWindPacket(0.0f, 1.0f, before + 9.0f, gameId));
  EXPECT_FLOAT_EQ(kernel.GetWindSpeed(), before);

  // 24: a viewed human's finished turn shows the trophy balls; no team shot
  // is chosen in stroke play.
  Local(BuildTurnPacket(PACKET_TURN_END, gameId, annIndex));
  EXPECT_EQ(hudCommands, (std::vector<int>{110}));
  EXPECT_TRUE(Children<ShotShell>().empty());
  EXPECT_TRUE(Children<ShotWaitShell>().empty());

  // 4: the player's controller lets go of the ball first.
  UserSituationData record;
  tap->sent.clear();
  Local(BuildUserSituationPacket(SUBTYPE_USER_SITUATION_CLOSED, record, gameId, annIndex));
  EXPECT_EQ(Control(annIndex)->GetState(), PLAYERCONTROL_UNADDRESS_BALL);
  EXPECT_EQ(tap->sent.size(), 1u);  // the packet itself, nothing answered

  // Types that take no effect here.
  Clear();
  Local(BuildTurnPacket(PACKET_TURN_START, gameId, annIndex));
  Local(BuildCancelDropPacket(gameId, annIndex));
  EXPECT_TRUE(hudCommands.empty());
  EXPECT_EQ(Control(annIndex)->PeekCommand(), SHELL_IDLE);
}

TEST_F(GameLevelPacketsTest, EachActionOfAPacketBuiltHereActsOnce) {
  LoadRound();
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  // The controller's own sub-types.
  Local(BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, gameId, rexIndex));
  EXPECT_EQ(Control(rexIndex)->PeekCommand(), 106);
  Control(rexIndex)->ClearCommands();
  Local(BuildPlayerActionPacket(SUBTYPE_AIM_RIGHT, 0.5f, gameId, rexIndex));
  EXPECT_GE(Control(rexIndex)->FindCommand(142, false), 0);

  // 230 asks the HUD for its refresh; 28347 the club box's.
  Local(BuildPlayerActionPacket(SUBTYPE_REFRESH_HUD, gameId, annIndex));
  EXPECT_GE(hud->FindCommand(122, false), 0);
  Local(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{3}, gameId, annIndex));
  EXPECT_GE(hud->FindCommand(105, false), 0);
  EXPECT_EQ(ann->GetClub(), 3);

  // A shot type: not for a local human, else set with the HUD's refresh.
  Clear();
  const ShotTypeE annType = ann->GetShotType();
  Local(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{SHOT_CHIP}, gameId, annIndex));
  EXPECT_EQ(ann->GetShotType(), annType);
  EXPECT_EQ(hud->FindCommand(101, false), -1);
  Local(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{SHOT_CHIP}, gameId, rexIndex));
  EXPECT_EQ(rex->GetShotType(), SHOT_CHIP);
  EXPECT_GE(hud->FindCommand(101, false), 0);

  // The kernel's sub-types.
  Position spot(*rex->GetBodyPosition());
  spot.x += 60.0f;
  Local(BuildPlayerActionPacket(SUBTYPE_MOVE_BODY, spot, gameId, rexIndex));
  EXPECT_NE(rex->GetBodyPosition()->x, spot.x - 60.0f);
  const float aim = rex->AimAngle();
  rex->AimAngle(aim + 1.0f, 0);
  Local(BuildPlayerActionPacket(SUBTYPE_ROTATE_TO_FLAG, gameId, rexIndex));
  EXPECT_NE(rex->AimAngle(), aim + 1.0f);

  // A team's choice goes to the kernel, which has none to make in stroke play.
  Local(BuildTeamShotPacket(annIndex, gameId));
  ASSERT_NE(ann->GetTeam(), nullptr);
  EXPECT_EQ(ann->GetTeam()->GetChosenMember(), nullptr);
}

TEST_F(GameLevelPacketsTest, WithoutAControllerOnlyTheKernelsActionsAct) {
  LoadRound();
  // A game of the kernel that no game shell plays: the same golfers, no controllers.
  const int bare = CGameCommand().Create(0);
  ASSERT_GE(bare, 0);
  ASSERT_EQ(level->GetGameShell(bare), nullptr);
  const int index = CGameCommand(bare).GetPlayerId(rex);
  ASSERT_GE(index, 0);
  for (auto* packet : {BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, bare, index).release(),
                       BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, bare, index).release()}) {
    const PacketPtr owned(packet);
    Local(owned);
  }
  for (PlayerControlShell* control : game->GetControllers()) EXPECT_EQ(control->PeekCommand(), SHELL_IDLE);
  Position spot(*rex->GetBodyPosition());
  spot.x += 90.0f;
  const float before = rex->GetBodyPosition()->x;
  Local(BuildPlayerActionPacket(SUBTYPE_MOVE_BODY, spot, bare, index));
  EXPECT_NE(rex->GetBodyPosition()->x, before);
}

TEST_F(GameLevelPacketsTest, APeersActionActsOnceForItsOwnGolferOnly) {
  LoadRound();
  // The motion is the remote controller's to apply: the level does not queue it too.
  EXPECT_FALSE(Received(BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{5}, gameId, rexIndex)));
  EXPECT_EQ(Control(rexIndex)->PeekCommand(), 106);
  const std::vector<int> queued = Support::DrainQueue(*Control(rexIndex));
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 106), 1);
  EXPECT_GE(std::count(tap->ids.begin(), tap->ids.end(), PACKET_PLAYER_ACTION), 1);
  // The level keeps the shot type and the HUD's refresh.
  Received(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{SHOT_PITCH}, gameId, rexIndex));
  EXPECT_EQ(rex->GetShotType(), SHOT_PITCH);
  Received(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{3}, gameId, rexIndex));
  EXPECT_GE(hud->FindCommand(105, false), 0);
  EXPECT_EQ(rex->GetClub(), 3);
}

// A peer's swing and drop reach its golfer's remote controller through the
// level; a golfer who plays here takes none.
TEST_F(GameLevelPacketsTest, APeersSwingAndDropReachOnlyItsRemoteController) {
  LoadRound();
  SWINGINFO_MSG swing;
  swing.start = *rex->GetBallPosition();
  Received(BuildSwingPacket(swing, gameId, rexIndex));
  Received(BuildBodyPositionPacket(*rex->GetBallPosition(), gameId, rexIndex));
  EXPECT_EQ(Support::DrainQueue(*Control(rexIndex)),
            (std::vector<int>{PLAYERCONTROL_WAIT_REMOTE_SWING, PLAYERCONTROL_DROP_BALL}));
  Received(BuildSwingPacket(swing, gameId, annIndex));
  Received(BuildBodyPositionPacket(*ann->GetBallPosition(), gameId, annIndex));
  EXPECT_EQ(Control(annIndex)->PeekCommand(), SHELL_IDLE);
}

// A peer's packet that this machine must not act on: the decoder refuses it,
// or the level does; either way nothing changes and nobody below hears it.
TEST_F(GameLevelPacketsTest, BadReceivedPacketsChangeNothing) {
  LoadRound();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto raw = [](DWORD type, DWORD subType, std::vector<unsigned char> payload, int game, int player) {
    auto packet = std::make_unique<NetworkPacket>(type, 0, static_cast<DWORD>(payload.size()), payload.data());
    packet->SetSubType(subType);
    packet->SetGameID(static_cast<DWORD>(game));
    packet->SetPlayerID(static_cast<DWORD>(player));
    return packet;
  };
  Settings().PracticeHole(static_cast<PRACTICEHOLE>(0));
  struct Case {
    const char* what;
    PacketPtr packet;
  };
  Case cases[] = {
      {"a shot type without its value", raw(PACKET_PLAYER_ACTION, SUBTYPE_SHOT_TYPE, {}, gameId, rexIndex)},
      {"a shot type of 8 bytes",
       raw(PACKET_PLAYER_ACTION, SUBTYPE_SHOT_TYPE, std::vector<unsigned char>(8), gameId, rexIndex)},
      {"a shot type out of range", BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{99}, gameId, rexIndex)},
      {"an unknown action", raw(PACKET_PLAYER_ACTION, 4242, std::vector<unsigned char>(4), gameId, rexIndex)},
      {"a hole change without its hole", raw(PACKET_PLAYER_INFORMATION, SUBTYPE_GO_TO_HOLE, {}, gameId, 0)},
      {"a NaN aim", BuildPlayerActionPacket(SUBTYPE_AIM_RIGHT, nan, gameId, rexIndex)},
      {"a NaN wind", BuildWindPacket(nan, 0.0f, 3.0f, gameId)},
      {"a negative wind", BuildWindPacket(0.0f, 1.0f, -3.0f, gameId)},
      {"a wind of 8 bytes", raw(PACKET_WIND, 0, std::vector<unsigned char>(8), gameId, 0)},
      {"a wind for no game", BuildWindPacket(0.0f, 1.0f, 3.0f, 77)},
      {"hole 0", BuildHoleChangePacket(0, gameId, 0)},
      {"hole 22", BuildHoleChangePacket(22, gameId, 0)},
      {"hole 99", BuildHoleChangePacket(99, gameId, 0)},
      {"a hole change for no game", BuildHoleChangePacket(2, 77, 0)},
      {"an action for the local human",
       BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{SHOT_CHIP}, gameId, annIndex)},
      {"a club change for the local human",
       BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{3}, gameId, annIndex)},
      {"a sync for the local human", BuildPlayerSyncPacket(PlayerInformation(), gameId, annIndex)},
      {"a team shot for a side that plays here", BuildTeamShotPacket(annIndex, gameId)},
      {"an action for nobody", BuildPlayerActionPacket(SUBTYPE_ROTATE_TO_FLAG, gameId, 9)},
  };
  CGameCommand kernel(gameId);
  const int hole = kernel.GetHoleNumber();
  float windX = 0.0f, windZ = 0.0f;
  kernel.GetWind(windX, windZ);
  const float windSpeed = kernel.GetWindSpeed();
  const ShotTypeE annType = ann->GetShotType();
  const ShotTypeE rexType = rex->GetShotType();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    const auto decoded = NetworkPacket::Decode(c.packet->GetTransmitData(), c.packet->GetTransmitSize(), 2);
    // What the session's pump would not deliver is still refused by the level.
    EXPECT_TRUE(Received(c.packet));
    if (decoded.packet) {
      EXPECT_TRUE(Received(decoded.packet));
    }
    EXPECT_TRUE(tap->ids.empty());
    EXPECT_EQ(kernel.GetHoleNumber(), hole);
    float x = 0.0f, z = 0.0f;
    kernel.GetWind(x, z);
    EXPECT_EQ(x, windX);
    EXPECT_EQ(z, windZ);
    EXPECT_EQ(kernel.GetWindSpeed(), windSpeed);
    EXPECT_EQ(ann->GetShotType(), annType);
    EXPECT_EQ(rex->GetShotType(), rexType);
    EXPECT_EQ(ann->GetTeam()->GetChosenMember(), nullptr);
    EXPECT_TRUE(hudCommands.empty());
    EXPECT_EQ(hud->PeekCommand(), SHELL_IDLE);
    EXPECT_EQ(camera->PeekCommand(), SHELL_IDLE);
    EXPECT_EQ(game->PeekCommand(), SHELL_IDLE);
    EXPECT_EQ(Settings().PracticeHole(), 0);
    EXPECT_FALSE(level->IsQuitting());
  }
  // A good wind from the host is taken.
  EXPECT_FALSE(Received(BuildWindPacket(0.0f, 1.0f, 4.5f, gameId)));
  EXPECT_FLOAT_EQ(kernel.GetWindSpeed(), 4.5f);
}

TEST_F(GameLevelPacketsTest, GoingToAHoleStartsItOrQuitsTheRound) {
  LoadRound();
  ASSERT_FALSE(Received(BuildHoleChangePacket(3, gameId, 0)));
  EXPECT_EQ(camera->PeekCommand(), 102);
  EXPECT_EQ(CGameCommand(gameId).GetHoleNumber(), 2);
  EXPECT_EQ(game->PopCommand(), GAMESHELL_START_HOLE);
  EXPECT_EQ(game->PeekCommand(), SHELL_IDLE);
  EXPECT_FALSE(level->IsQuitting());

  // The hole's data does not load: the round quits, without asking.
  State().failingHoleData = 2;
  Clear();
  EXPECT_EQ(level->GoToHole(2, nullptr), 1);
  EXPECT_TRUE(level->IsQuitting());
  EXPECT_EQ(game->PeekCommand(), SHELL_IDLE);
  EXPECT_GE(root.FindCommand(APPSHELL_ROUND_OVER, false), 0);
}

TEST_F(GameLevelPacketsTest, APracticeHoleChangeIsAnnouncedEvenWithoutACamera) {
  LoadHeath();
  Select("Ann", 0);
  Settings().GameType(PLAYGOLF_PRACTICE);
  auto* level = AddLevel();
  auto* listener = new PacketTap;
  root.AddChild(listener);
  EXPECT_EQ(level->GoToHole(20, nullptr), 0);
  EXPECT_EQ(Settings().PracticeHole(), 20);
  EXPECT_EQ(std::count(listener->ids.begin(), listener->ids.end(), GM_OVERHEADVIEWCHANGED), 1);
  // Practice plays the course's holes too, but none it does not have.
  EXPECT_EQ(level->GoToHole(25, nullptr), 0);
  EXPECT_EQ(level->GoToHole(22, nullptr), 0);
  EXPECT_EQ(Settings().PracticeHole(), 20);
  EXPECT_EQ(std::count(listener->ids.begin(), listener->ids.end(), GM_OVERHEADVIEWCHANGED), 1);
  EXPECT_EQ(level->GoToHole(3, nullptr), 0);
  EXPECT_EQ(Settings().PracticeHole(), 3);
  EXPECT_EQ(std::count(listener->ids.begin(), listener->ids.end(), GM_OVERHEADVIEWCHANGED), 2);
}

TEST_F(GameLevelPacketsTest, AUserSituationRunsTheGolfersScriptAndAnswers) {
  LoadRound();
  const auto answerOf = [&](const UserSituationData& asked) {
    tap->sent.clear();
    Local(BuildUserSituationPacket(SUBTYPE_USER_SITUATION, asked, gameId, annIndex));
    std::vector<PacketTap::Heard> answers;
    for (const auto& heard : tap->sent)
      if (heard.subType == SUBTYPE_USER_SITUATION_RESULT) answers.push_back(heard);
    EXPECT_EQ(answers.size(), 1u);
    UserSituationData answer;
    if (answers.size() == 1) {
      EXPECT_EQ(answers[0].type, static_cast<DWORD>(PACKET_USER_MESSAGE));
      EXPECT_EQ(answers[0].game, static_cast<DWORD>(gameId));
      EXPECT_EQ(answers[0].player, static_cast<DWORD>(annIndex));
      EXPECT_TRUE(UserSituationData::FromBytes(answers[0].payload.data(), answers[0].payload.size(), answer));
    }
    return answer;
  };

  // Both numbers 0: the answer still goes out, unchanged.
  UserSituationData none;
  none.carried[7] = 0x77;
  none.firstResponse = -7;
  none.secondResponse = -8;
  const UserSituationData quiet = answerOf(none);
  EXPECT_EQ(quiet.carried, none.carried);
  EXPECT_EQ(quiet.firstResponse, -7);
  EXPECT_EQ(quiet.secondResponse, -8);

  // Ann's script (a woman's) has 24 situations: the second number is read
  // from 1, the first past the second's thirteen.
  State().scriptCalls.clear();
  UserSituationData asked = none;
  asked.firstSituation = 2;
  asked.secondSituation = 3;
  const UserSituationData answered = answerOf(asked);
  EXPECT_EQ(answered.firstSituation, 14);
  EXPECT_EQ(answered.secondSituation, 3);
  EXPECT_EQ(answered.firstResponse, 0);
  EXPECT_EQ(answered.secondResponse, 0);
  EXPECT_EQ(State().scriptCalls,
            (std::vector<std::string>{"fuser UserSituationOccurs 2", "fuser UserSituationOccurs 14"}));

  // Numbers past the script's situations are not run; the answer still goes.
  State().scriptCalls.clear();
  asked.firstSituation = 12;
  asked.secondSituation = 25;
  const UserSituationData past = answerOf(asked);
  EXPECT_EQ(past.firstSituation, 12);
  EXPECT_EQ(past.firstResponse, -7);
  EXPECT_EQ(past.secondResponse, -8);
  EXPECT_TRUE(State().scriptCalls.empty());
}

TEST_F(GameLevelPacketsTest, TheSpeedTestTurnsTheCameraOffAndBackOn) {
  LoadRound();
  bool forNewHole = false;
  level->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&forNewHole)});
  EXPECT_EQ(camera->PopCommand(), 102);
  EXPECT_TRUE(level->speedTestRunning);
  EXPECT_FALSE(level->speedTestForNewHole);
  level->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  EXPECT_EQ(camera->PopCommand(), 101);
  EXPECT_FALSE(level->speedTestRunning);

  // For a new hole the viewed game goes on after the test.
  forNewHole = true;
  level->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&forNewHole)});
  EXPECT_TRUE(level->speedTestForNewHole);
  level->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_AFTER_SPEED_TEST);
  EXPECT_FALSE(level->speedTestRunning);
  EXPECT_FALSE(level->speedTestForNewHole);
}

TEST_F(GameLevelPacketsTest, WithoutACameraTheSpeedTestStaysOnUntilAHoleStarts) {
  LoadHeath();
  Select("Ann", 0);
  auto* level = AddLevel<MouseLevel>();
  bool forNewHole = false;
  level->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&forNewHole)});
  EXPECT_TRUE(level->speedTestRunning);
  level->speedTestForNewHole = false;
  level->OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
  EXPECT_TRUE(level->speedTestRunning);
  // The mouse buttons are let go after every modal screen, left then right.
  level->OnShellMessage(ShellMessage{0, GM_MODALCLOSED, 0, 0});
  EXPECT_EQ(level->mice, (std::vector<UINT>{WM_LBUTTONUP, WM_RBUTTONUP}));
}

TEST_F(GameLevelPacketsTest, SettingUpAHolePlacesTheHonoursShadowGalleryAndPin) {
  LoadRound();
  BodyC::ResetShadowOwner();
  CGameCommand kernel(gameId);
  ASSERT_TRUE(kernel.StartHole());
  const int honour = kernel.GetPlayerId();
  ASSERT_GE(honour, 0);
  kernel.GetHole(0)->SetPinInHole(false);
  while (ShowCursor(FALSE) >= 0) {
  }
  level->OnShellMessage(ShellMessage{0, GM_HOLESETUP, 0, gameId});
  EXPECT_GE(ShowCursor(FALSE) + 1, 0);
  EXPECT_EQ(BodyC::GetShadowOwner().game, gameId);
  EXPECT_EQ(BodyC::GetShadowOwner().player, honour);
  const Engine::RoundGame* round = State().FindRound(gameId);
  ASSERT_NE(round, nullptr);
  EXPECT_TRUE(round->IsGalleryCleared(honour));
  EXPECT_FALSE(round->IsGalleryCleared(1 - honour));
  // The shot started; the shot setup box's type is set and its slider restored, each handing the shot its tuning.
  EXPECT_EQ(hudCommands, (std::vector<int>{HUD_SHOT_STARTED, HUD_APPLY_SHOT_SETUP, HUD_APPLY_SHOT_SETUP}));
  EXPECT_TRUE(kernel.GetHole(0)->PinInHole());
  BodyC::ResetShadowOwner();
}
