/*
 * Drives the round's menu from each side it can be reached: command packets, keys, the main window
 * and direct calls on the level. A menu id travels as a packet, built here or received from a
 * peer, and ends in a controller's queue, in the root shell's queue of screens, in a setting or in
 * the rows of the tool bar. Tests therefore drain or clear these queues first, act, and then
 * compare what is left. The tool bar is reached through the global gpMenuToolBar, so LoadMenuRound
 * has to come before anything that builds or reads a menu. The opening test needs no round: it
 * checks the id tables alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/TourRecord.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Host/ByteOrder.h"
#include "Support/ScriptedInput.h"
#include "Support/TourFixtures.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/players/Player.h"
#include "model/settings/RenderSettings.h"

namespace {

// Adds a tool bar of its own to the packet round. Row 0 carries the main and drop menus, row 1 the
// sub-menus opened from them.
class GameLevelMenuTest : public PacketRoundTest {
 protected:
  // Must run before Row or any menu call, because bar is null until then. A second call would
  // replace the bar and point the global at the new one.
  void LoadMenuRound(bool withComputer = false) {
    LoadRound(withComputer);
    bar = std::make_unique<GolfToolBar>(nullptr, nullptr);
    gpMenuToolBar = bar.get();
  }
  // The destructor body runs before the members are destroyed, so the global is cleared while the
  // bar still exists and never points at a deleted one.
  ~GameLevelMenuTest() override { gpMenuToolBar = nullptr; }

  // Ids in display order, so comparing the result checks the order and duplicates as well as the
  // presence of buttons. An empty row gives an empty vector.
  std::vector<int> Row(int row) const {
    std::vector<int> ids;
    for (int i = 0; i < bar->GetButtonCount(row); ++i) ids.push_back(bar->GetButton(row, i)->GetId());
    return ids;
  }

  // A command as this machine's own menu sends it, and as a peer's.
  void Command(int command, int player, bool received = false) {
    // One packet serves both routes, so flipping received changes only where the command comes
    // from, not its id, game or player.
    const PacketPtr packet = BuildMenuCommandPacket(command, gameId, player);
    if (received) {
      Received(packet);
    } else {
      Local(packet);
    }
  }

  // Every viewed command sent to the session: the payloads of the packets built here.
  std::vector<int> SentCommands() const {
    // Reads the tap rather than any queue, so it shows what went out even if nothing here acted on
    // it. The tap accumulates; clear tap->sent to look at a single step.
    std::vector<int> commands;
    // The size check keeps the 4-byte little-endian read inside the payload; a menu packet of
    // another length is skipped, not reported.
    for (const PacketTap::Heard& heard : tap->sent)
      if (heard.type == PACKET_MENU_COMMAND && heard.payload.size() == 4)
        commands.push_back(static_cast<int>(Platform::LoadLE<std::int32_t>(heard.payload.data())));
    return commands;
  }

  // Some menus gain or lose buttons with this setting, so tests compute their expected rows from
  // it. Missing render settings count as fixed cameras.
  static bool DynamicCameras() {
    const CRenderSettings* render = CSystemCommand().GetRenderSettings();
    return render && render->DynamicCameras();
  }

  // Owned by the fixture; gpMenuToolBar only borrows it.
  std::unique_ptr<GolfToolBar> bar;
};

}  // namespace

// Every id of the menu through the four tables.
TEST(GameLevelMenuTables, EachCommandMapsAsTheTablesSay) {
  // Both ends of a range belong to it, so a single id is written as a pair such as 28201, 28201.
  const auto in = [](int id, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
      if (id >= first && id <= last) return true;
    return false;
  };
  // Ids between the listed ranges are checked too, so a command wrongly added to a table fails
  // just as a missing one does.
  for (int id = 28200; id <= 28296; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(GameLevelShell::IsControlCommand(id), in(id, {{28201, 28201},
                                                            {28205, 28208},
                                                            {28211, 28213},
                                                            {28216, 28216},
                                                            {28218, 28219},
                                                            {28221, 28226},
                                                            {28229, 28241},
                                                            {28245, 28247},
                                                            {28261, 28262}}));
    // The list is negated: it names the ids that leave the menu open. For 28209 the lookup is
    // true, so ClosesMenu must be false; for 28211 it is the reverse.
    EXPECT_EQ(GameLevelShell::ClosesMenu(id), !in(id, {{28209, 28210},
                                                       {28227, 28230},
                                                       {28247, 28247},
                                                       {28249, 28250},
                                                       {28259, 28259},
                                                       {28285, 28285},
                                                       {28287, 28287}}));
    EXPECT_EQ(GameLevelShell::IsCameraCommand(id), in(id, {{28200, 28203},
                                                           {28205, 28206},
                                                           {28208, 28208},
                                                           {28212, 28213},
                                                           {28217, 28220},
                                                           {28227, 28228},
                                                           {28231, 28234},
                                                           {28245, 28245},
                                                           {28260, 28262}}));
    // Zero stands for no control state. Being a control command does not guarantee one: 28229 to
    // 28234 pass IsControlCommand above and still map to 0.
    int state = 0;
    if (id == 28201) state = 119;
    if (id == 28205 || id == 28206 || id == 28218) state = 110;
    if (id == 28207) state = 112;
    if (id == 28208) state = 111;
    if (id == 28211) state = 124;
    if (id == 28212) state = 114;
    if (id == 28213) state = 115;
    if (id == 28216) state = 166;
    if (id == 28219) state = 136;
    if (id >= 28221 && id <= 28225) state = 122;
    if (id == 28226) state = 170;
    // Seven consecutive ids index seven consecutive states: 28238 gives index 3 and so 152. The
    // range check keeps the index within 0 to 6.
    if (id >= 28235 && id <= 28241) state = std::vector<int>{149, 150, 151, 152, 153, 154, 155}[id - 28235];
    if (id == 28245) state = 148;
    if (id == 28246) state = 156;
    if (id == 28247) state = 158;
    if (id == 28261) state = 162;
    if (id == 28262) state = 163;
    EXPECT_EQ(GameLevelShell::MenuCommandToControlState(id), state);
  }
}

TEST_F(GameLevelMenuTest, AFinishOfTheTurnIsPostedOnlyAfterTheLastSwing) {
  LoadMenuRound();
  PlayerControlShell* control = Control(annIndex);
  // In these rows the finish is posted when something is queued and the last entry is not another
  // 110. An earlier 110 does not block it, as {110, 171} shows, but a trailing one does, as in
  // {171, 110}.
  const struct {
    std::vector<int> queued;
    bool posts;
  } cases[] = {
      {{}, false},         {{110}, false},          {{171}, true},      {{110, 171}, true},
      {{171, 110}, false}, {{103, 110, 171}, true}, {{110, 103}, true},
  };
  for (const auto& c : cases) {
    // Drops what the previous row left, so the counts below belong to this row alone.
    control->ClearCommands();
    for (int code : c.queued) control->PostCommand(code);
    level->PostControlCommand(gameId, annIndex, 28205);
    // 28205 maps to state 110, which a row may already hold, so the existing ones are counted
    // first. {110, 171} must end with 1 + 1 = 2, {171, 110} with 1 + 0 = 1.
    const int finishes = static_cast<int>(std::count(c.queued.begin(), c.queued.end(), 110));
    // Passing true takes each found entry out of the queue, which is what lets the counting loop
    // end.
    int now = 0;
    while (control->FindCommand(110, true) >= 0) ++now;
    EXPECT_EQ(now, finishes + (c.posts ? 1 : 0));
  }
}

TEST_F(GameLevelMenuTest, AMulliganWaitsForNothingInFlight) {
  LoadMenuRound();
  PlayerControlShell* control = Control(annIndex);
  // Each of these codes, queued alone, must hold back the mulligan, which 28207 would post as
  // state 112.
  for (int busy : {118, 125, 126, 108}) {
    control->ClearCommands();
    control->PostCommand(busy);
    Command(28207, annIndex);
    EXPECT_EQ(control->FindCommand(112, false), -1);
  }
  // The same command on an empty queue does post, which proves that the refusals above came from
  // the busy codes.
  control->ClearCommands();
  Command(28207, annIndex);
  EXPECT_GE(control->FindCommand(112, false), 0);
}

TEST_F(GameLevelMenuTest, ScreensAreAskedOnceAndOnlyWhereTheyBelong) {
  LoadMenuRound();
  // Queue empties the root's commands as it returns them; this call discards whatever loading the
  // round left there.
  Queue();
  // Six requests over two passes must leave only two entries: a screen already waiting is not
  // queued again.
  for (int i = 0; i < 2; ++i) {
    Command(28210, annIndex);
    Command(28248, annIndex);
    level->OpenCaddieBook();
  }
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_SAVE_SHOT, APPSHELL_CADDIE_BOOK}));
  level->OpenScoreDisplay();
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_SCORES}));
  // The scores were drained just above, so an empty queue now means practice refused them, not
  // that they were still pending.
  Settings().GameType(PLAYGOLF_PRACTICE);
  level->OpenScoreDisplay();
  EXPECT_TRUE(Queue().empty());
  // No chat outside a network game.
  EXPECT_FALSE(level->OpenChat());
  EXPECT_TRUE(Queue().empty());
}

TEST_F(GameLevelMenuTest, QuittingAsksUnlessTheGameIsOver) {
  LoadMenuRound();
  // The answer has to be queued before QuitRound(true), which raises its question and reads the
  // reply within the call.
  booted.sink.QueueAnswer(IDNO);
  EXPECT_EQ(level->QuitRound(true), 0);
  EXPECT_FALSE(level->IsQuitting());
  EXPECT_EQ(root.FindCommand(APPSHELL_ROUND_OVER, false), -1);

  booted.sink.QueueAnswer(IDYES);
  EXPECT_EQ(level->QuitRound(true), 1);
  EXPECT_TRUE(level->IsQuitting());
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_ROUND_OVER}));
  // No answer is queued this time: a round already quitting reports 1 again without posting a
  // second APPSHELL_ROUND_OVER.
  EXPECT_EQ(level->QuitRound(true), 1);
  EXPECT_TRUE(Queue().empty());
}

TEST_F(GameLevelMenuTest, APeersCommandNeverRunsThisMachinesOwnActions) {
  LoadMenuRound();
  Queue();
  // Local-only commands and step-3 actions from a peer, even about the viewed human.
  for (int command : {28203, 28209, 28211, 28221, 28254, 28262, 28286, 28210, 28248, 28255, 28292}) {
    SCOPED_TRACE(command);
    Command(command, annIndex, true);
    // Sent about both golfers, so a refusal cannot depend on whether the player named in the
    // packet plays here or at the peer.
    Command(command, rexIndex, true);
  }
  EXPECT_TRUE(Queue().empty());
  EXPECT_FALSE(level->IsQuitting());
  // Commands about this machine's players are not posted to their controllers.
  Command(28205, annIndex, true);
  Command(28207, annIndex, true);
  // SHELL_IDLE is what an empty queue peeks as, so neither command reached Ann's controller.
  EXPECT_EQ(Control(annIndex)->PeekCommand(), SHELL_IDLE);
  // The owner's continue and concession reach the peer's golfer.
  Command(28216, rexIndex, true);
  EXPECT_GE(Control(rexIndex)->FindCommand(166, false), 0);
}

TEST_F(GameLevelMenuTest, TheMainMenuListsWhatTheViewedHumanMayDo) {
  LoadMenuRound();
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  level->BuildMainMenu();
  std::vector<int> expected{28285, 28255};
  // The shot target button depends on the player, so the expected row asks him instead of assuming
  // a difficulty.
  if (ann->AllowShotTarget()) expected.push_back(28294);
  for (int id : {28248, 28202, 28203, 28226}) expected.push_back(id);
  EXPECT_EQ(Row(0), expected);
  PlayerCommand player;
  ASSERT_TRUE(player.Select(gameId, annIndex));
  // Page 1 is the page at the ball, page 5 the one away from it.
  EXPECT_EQ(bar->GetPage(), player.AtBallPosition() ? 1 : 5);
  // A loaded replay offers its replays and nothing else.
  bar->RemoveButtons(0, -1);
  Settings().SetIsLoadedReplay(true);
  level->BuildMainMenu();
  EXPECT_EQ(Row(0), (std::vector<int>{28209, 28247}));
  Settings().SetIsLoadedReplay(false);

  // Cleared once, however often asked.
  level->ClearMenu();
  EXPECT_EQ(bar->GetPage(), 3);
  EXPECT_TRUE(Row(0).empty());
  // A button put in by hand acts as a marker: page 3 already means cleared, so the second
  // ClearMenu must leave it alone.
  bar->AddButton(28255, 0);
  level->ClearMenu();
  EXPECT_EQ(Row(0), (std::vector<int>{28255}));
}

TEST_F(GameLevelMenuTest, EscOnAComputersTurnOnlyHurriesIt) {
  LoadMenuRound();
  hud->SelectPlayer(rexIndex);
  EXPECT_TRUE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_ESCAPE}));
  EXPECT_TRUE(rex->FastForward());
  // Hurrying stays local: the flag is set on the golfer and no packet goes out.
  EXPECT_TRUE(tap->sent.empty());
  // Enter without a drop to place and no network game: the children may have it.
  EXPECT_FALSE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RETURN}));
  // Ctrl+K asks for the scores; K alone goes to the children.
  Queue();
  EXPECT_FALSE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'K'}));
  EXPECT_TRUE(Queue().empty());
}

// The main window's menu command goes through the session to the level,
// which posts it to the viewed human's controller.
TEST_F(GameLevelMenuTest, TheMainWindowsMenuCommandReachesTheViewedHumansController) {
  LoadMenuRound();
  bar->AddButton(28207, 0);
  // Emptied first, so a mulligan found afterwards can only come from the window's command.
  Control(annIndex)->ClearCommands();
  frame.SendToolBarCommand(28207);
  EXPECT_GE(Control(annIndex)->FindCommand(PLAYERCONTROL_TAKE_MULLIGAN, false), 0);
}

// The main window's club change: the next and previous club step from the viewed golfer's last
// club; any other command goes as the action's sub-type, without a value.
TEST_F(GameLevelMenuTest, AClubChangeStepsFromTheLastClubOrSendsTheCommandAsItsSubType) {
  LoadMenuRound();
  ann->SetLastClub(5);
  // With last club 5 the steps give 6 and 4, sent as 4-byte little-endian values. The third row
  // sends its command number as the sub-type with an empty payload.
  const struct {
    int command;
    DWORD subType;
    std::vector<unsigned char> payload;
  } cases[] = {
      {CMainFrame::kNextClubCommand, SUBTYPE_CHANGE_CLUB, {6, 0, 0, 0}},
      {CMainFrame::kPreviousClubCommand, SUBTYPE_CHANGE_CLUB, {4, 0, 0, 0}},
      {SUBTYPE_REFRESH_HUD, SUBTYPE_REFRESH_HUD, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    tap->sent.clear();
    frame.SendClubChange(c.command);
    // Has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(tap->sent.size(), 1u);
    const PacketTap::Heard& heard = tap->sent.front();
    EXPECT_EQ(heard.type, static_cast<DWORD>(PACKET_PLAYER_ACTION));
    EXPECT_EQ(heard.subType, c.subType);
    EXPECT_EQ(heard.game, static_cast<DWORD>(gameId));
    EXPECT_EQ(heard.player, static_cast<DWORD>(annIndex));
    EXPECT_EQ(heard.payload, c.payload);
  }
}

// The main menu of the viewed player by where he stands, what the game is
// and who plays him.
TEST_F(GameLevelMenuTest, TheMainMenuFollowsTheViewedPlayerAndTheGame) {
  LoadMenuRound(true);
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  // A copy, not a reference: the loop moves the golfer and puts him back from it at the start of
  // each case.
  const Position atBall = *ann->GetBodyPosition();
  std::vector<int> human{28285, 28255};
  if (ann->AllowShotTarget()) human.push_back(28294);
  for (int id : {28248, 28202, 28203, 28226}) human.push_back(id);
  // Inserts ids into a copy of the human's row, in the order given, so an earlier insertion shifts
  // later positions. Position 1 puts 28209 right behind 28285; human.size() appends.
  const auto with = [&human](std::initializer_list<std::pair<std::size_t, int>> added) {
    std::vector<int> row = human;
    for (const auto& [at, id] : added) row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), id);
    return row;
  };
  // viewed and replayPlayer point at the fixture's indices, with a null replayPlayer meaning no
  // shot to show again. The page is compared only when Ann is viewed, so the computer's value is
  // unused.
  struct Case {
    const char* name;
    int* viewed;
    int typeOfPlay;
    bool awayFromBall;
    int* replayPlayer;
    std::vector<int> row;
    int page;
  };
  const Case cases[] = {
      {"at the ball on the tee", &annIndex, 1, false, nullptr, human, 1},
      {"away from the ball", &annIndex, 1, true, nullptr, human, 5},
      {"match play on the tee", &annIndex, 2, false, nullptr, with({{human.size(), 28216}}), 1},
      // Skins are scored hole by hole as a match is: a hole given up costs nothing more.
      {"skins on the tee", &annIndex, 7, false, nullptr, with({{human.size(), 28216}}), 1},
      {"foursomes on the tee", &annIndex, 11, false, nullptr, human, 1},
      {"a shot to show again", &annIndex, 1, false, &annIndex, with({{1, 28209}}), 1},
      {"a computer", &calIndex, 1, false, &annIndex, {28254, 28286}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(c.typeOfPlay));
    Settings().SetReplayPlayerID(c.replayPlayer ? *c.replayPlayer : -1);
    *ann->GetBodyPosition() = atBall;
    if (c.awayFromBall) ann->GetBodyPosition()->x += 400.0f;
    hud->SelectPlayer(*c.viewed);
    // Resets the page, so that a 5 left by the away-from-ball case cannot carry over into the next
    // one.
    bar->SetPage(1);
    level->BuildMainMenu();
    EXPECT_EQ(Row(0), c.row);
    if (*c.viewed == annIndex) {
      EXPECT_EQ(bar->GetPage(), c.page);
    }
  }
}

TEST_F(GameLevelMenuTest, TheDropMenuWaitsForAStrokeOnTheHole) {
  LoadMenuRound();
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  // A marker button: still alone after the call, it shows that BuildDropMenu returned without
  // touching the row.
  bar->AddButton(28255, 0);
  ann->SetStrokesThisHole(0);
  level->BuildDropMenu(true);
  EXPECT_EQ(Row(0), (std::vector<int>{28255}));

  ann->SetStrokesThisHole(1);
  level->BuildDropMenu(true);
  std::vector<int> expected{28211, 28261, 28262};
  // 28220 is offered only with fixed cameras.
  if (!DynamicCameras()) expected.push_back(28220);
  EXPECT_EQ(Row(0), expected);
  EXPECT_EQ(bar->GetPage(), 4);
  EXPECT_TRUE(bar->IsShown());
  // While the drop is placed it can only be called off.
  level->dropMenuOn = true;
  level->BuildDropMenu(true);
  expected = {28245, 28262};
  if (!DynamicCameras()) expected.push_back(28220);
  EXPECT_EQ(Row(0), expected);
  // A peer's golfer drops on his own machine.
  hud->SelectPlayer(rexIndex);
  // Rex gets a stroke too, so a missing stroke cannot be the reason why no menu appears for him.
  rex->SetStrokesThisHole(1);
  bar->RemoveButtons(0, -1);
  level->BuildDropMenu(true);
  EXPECT_TRUE(Row(0).empty());
}

TEST_F(GameLevelMenuTest, TheReplayChoicesOpenOnlyOutsideNetworkGames) {
  LoadMenuRound();
  Settings().SetReplayPlayerID(annIndex);
  std::vector<int> expected{28221};
  // With dynamic cameras the row is 28221, 28222, 28223, 28210; without them just 28221, 28210.
  if (DynamicCameras()) expected.insert(expected.end(), {28222, 28223});
  expected.push_back(28210);
  EXPECT_TRUE(level->BuildReplayMenu());
  EXPECT_EQ(Row(1), expected);
  // Asked again while open: the same choices, once.
  EXPECT_TRUE(level->BuildReplayMenu());
  EXPECT_EQ(Row(1), expected);

  // The row and the bar are reset by hand, since otherwise the choices opened above would hide
  // whether the network game built any.
  bar->RemoveButtons(1, -1);
  bar->Hide();
  Settings().GameType(PLAYGOLF_LAN);
  EXPECT_FALSE(level->BuildReplayMenu());
  EXPECT_TRUE(Row(1).empty());
  EXPECT_FALSE(bar->IsShown());
  Settings().GameType(PLAYGOLF_LOCAL);
}

TEST_F(GameLevelMenuTest, TheGameAndControlMethodSubMenusReplaceEachOther) {
  LoadMenuRound();
  ASSERT_TRUE(CGameCommand(gameId).StartHole());
  Command(28285, annIndex);
  EXPECT_EQ(Row(1), (std::vector<int>{28252, 28257, 28295, 28258, 28254, 28286}));
  EXPECT_TRUE(bar->IsShown());
  // A scenario offers its description; a network game cannot be saved.
  Settings().UserMode(USERMODE_SCENARIO);
  Settings().GameType(PLAYGOLF_LAN);
  Command(28285, annIndex);
  // Compared with the first list, 28258 is gone and 28296 stands in its slot. The row was not
  // cleared in between, so reopening replaces it.
  EXPECT_EQ(Row(1), (std::vector<int>{28252, 28257, 28295, 28296, 28254, 28286}));
  Settings().GameType(PLAYGOLF_LOCAL);

  Command(28287, annIndex);
  EXPECT_EQ(Row(1), (std::vector<int>{28289, 28288, 28290, 28291}));
  // The methods double with the id, from 256 for 28288 to 2048 for 28291, although the menu shows
  // 28289 first.
  const struct {
    int command;
    DWORD method;
  } methods[] = {{28288, 256}, {28289, 512}, {28290, 1024}, {28291, 2048}};
  for (const auto& m : methods) {
    Command(m.command, annIndex);
    EXPECT_EQ(ann->GetControlMethod(false), m.method) << m.command;
  }
  // A peer's player keeps his method.
  rex->SetControlMethod(256);
  Command(28291, rexIndex);
  EXPECT_EQ(rex->GetControlMethod(false), 256u);
}

TEST_F(GameLevelMenuTest, EnterAndEscSendTheDropsCommandsOfTheViewedHuman) {
  LoadMenuRound();
  bar->AddButton(28211, 0);
  EXPECT_TRUE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RETURN}));
  // The key goes out as a packet and also acts here: the next check finds the drop in Ann's own
  // queue.
  EXPECT_EQ(SentCommands(), (std::vector<int>{28211}));
  EXPECT_GE(Control(annIndex)->FindCommand(PLAYERCONTROL_DROP_BALL, false), 0);
  EXPECT_EQ(bar->GetPage(), 3);

  bar->AddButton(28245, 0);
  // Without this the 28211 sent by Enter would still be listed beside 28245.
  tap->sent.clear();
  EXPECT_TRUE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_ESCAPE}));
  EXPECT_TRUE(ann->FastForward());
  EXPECT_EQ(SentCommands(), (std::vector<int>{28245}));
  EXPECT_GE(Control(annIndex)->FindCommand(PLAYERCONTROL_CANCEL_DROP, false), 0);
}

TEST_F(GameLevelMenuTest, CtrlKeysOpenTheRoundsScreens) {
  LoadMenuRound();
  Support::DeliverScript("key down Ctrl\n", false);
  Queue();
  const struct {
    UINT key;
    int screen;
  } keys[] = {{'B', APPSHELL_CADDIE_BOOK}, {'E', APPSHELL_CAMERA_EDIT}, {'K', APPSHELL_SCORES}};
  for (const auto& k : keys) {
    EXPECT_TRUE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, k.key}));
    EXPECT_EQ(Queue(), (std::vector<int>{k.screen})) << k.key;
  }
  // Practice has no caddie book.
  Settings().GameType(PLAYGOLF_PRACTICE);
  // In practice the key is still consumed, although no screen is queued.
  EXPECT_TRUE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'B'}));
  EXPECT_TRUE(Queue().empty());
  Settings().GameType(PLAYGOLF_LOCAL);
  // Without Ctrl the letters go to the children.
  Support::DeliverScript("key up Ctrl\n", false);
  EXPECT_FALSE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'B'}));
  EXPECT_FALSE(level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'K'}));
  // The return value is left unchecked for this key; only the absence of a queued screen matters.
  level->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, 'E'});
  EXPECT_TRUE(Queue().empty());
}

// A replay is shown by the controller of the golfer whose shot it was.
TEST_F(GameLevelMenuTest, AReplayRunsOnTheReplayPlayersController) {
  LoadMenuRound();
  Settings().SetReplayPlayerID(rexIndex);
  // The packet names Ann while the replay player is Rex, so the checks can tell which of the two
  // decides the controller. The command id itself is stored as the replay camera.
  Command(28222, annIndex);
  EXPECT_TRUE(Settings().IsReplayRunning());
  EXPECT_EQ(Settings().GetReplayCamera(), 28222);
  EXPECT_GE(Control(rexIndex)->FindCommand(PLAYERCONTROL_REPLAY, false), 0);
  EXPECT_EQ(Control(annIndex)->FindCommand(PLAYERCONTROL_REPLAY, false), -1);
  Settings().SetReplayRunning(false);
}

TEST_F(GameLevelMenuTest, TheScenarioInfoDescribesTheScenarioBeingPlayed) {
  LoadMenuRound();
  Engine::ScenarioSet set = Support::ScenarioSetOf("Scenario0.wtf", 2);
  std::snprintf(set.scenarios[1].name, sizeof set.scenarios[1].name, "Sand Save");
  std::snprintf(set.scenarios[1].description, sizeof set.scenarios[1].description, "Get up and down from the bunker.");
  ASSERT_TRUE(Support::WriteScenarioSet(set));
  // Boxes are counted relative to this, so any raised while the round loaded do not matter.
  const std::size_t before = booted.sink.Boxes().size();
  // No world tour loaded: nothing to tell.
  Command(28296, annIndex);
  EXPECT_EQ(booted.sink.Boxes().size(), before);

  WTCommand tour;
  ASSERT_TRUE(tour.LoadFromFile("Scenario0.wtf"));
  // Events count from zero: 1 selects scenarios[1], the one given a name and description above.
  Settings().TournamentEvent(1);
  Command(28296, annIndex);
  ASSERT_EQ(booted.sink.Boxes().size(), before + 1);
  const Support::RaisedBox& box = booted.sink.Boxes().back();
  EXPECT_EQ(box.text, "Get up and down from the bunker.");
  EXPECT_EQ(box.caption, "Sand Save");
  EXPECT_EQ(box.flags, 0u);
  // An event the tour lacks is no scenario.
  Settings().TournamentEvent(7);
  Command(28296, annIndex);
  EXPECT_EQ(booted.sink.Boxes().size(), before + 1);
  // The level is never handed this object yet finds the scenario, so the loaded tour is shared
  // state and is emptied before the next test.
  tour.RemoveAll();
}

TEST_F(GameLevelMenuTest, TheShotTargetViewTogglesOnlyForAPlayerWhoAllowsIt) {
  LoadMenuRound();
  ann->SetDifficultyLevel(1);
  ASSERT_TRUE(ann->AllowShotTarget());
  Command(28294, annIndex);
  EXPECT_TRUE(camera->IsShotTargetOn());
  Command(28294, annIndex);
  EXPECT_FALSE(camera->IsShotTargetOn());
  // The view is off at this point, so a toggle that ignored the player's permission would switch
  // it on and fail the last check.
  ann->SetDifficultyLevel(CPlayer::kHardest);
  ASSERT_FALSE(ann->AllowShotTarget());
  Command(28294, annIndex);
  EXPECT_FALSE(camera->IsShotTargetOn());
}
