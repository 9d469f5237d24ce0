// The team shot pop-ups over a loaded team round: Ann (here) and Bea against
// Cal and Dot, computers; the side's choice travels as a 7228 player action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/RemotePlayer.h"
#include "model/players/Team.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "scene/course/Camera.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace {

constexpr int kScramble = 11;
constexpr int kAlternateShot = 12;

class TeamShotTest : public PacketRoundTest {
 protected:
  TeamShotTest() {
    Language::LoadTextTableFromText(
        "24224\tChoose the Team's Shot\n24225\tChoose the Ball to Play\n24227\tWaiting for the Ball\n"
        "24228\tWaiting for the Team's Shot\n",
        "team shots");
  }
  ~TeamShotTest() override { Language::LoadTextTableFromText("", "none"); }

  // The two sides of the type of play on the first hole; Ann plays here, or
  // on a peer's machine when asked.
  void LoadTeams(int typeOfPlay, bool annOnPeer = false, bool theirsOnPeer = false) {
    LoadHeath();
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(typeOfPlay));
    ann = annOnPeer ? SelectRemote("Ann", 0) : Select("Ann", 0);
    bea = Select<AIGolfer>("Bea", 0);
    cal = theirsOnPeer ? SelectRemote<AIGolfer>("Cal", 0) : Select<AIGolfer>("Cal", 0);
    dot = theirsOnPeer ? SelectRemote<AIGolfer>("Dot", 0) : Select<AIGolfer>("Dot", 0);
    level = AddLevel<MouseLevel>();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    game = level->GetGames().front();
    gameId = game->GetGameId();
    hud = level->GetInterfaceControl();
    camera = level->GetCameras().front();
    tap = new PacketTap;
    level->AddChild(tap);
    ASSERT_TRUE(CGameCommand(gameId).StartHole());
    round = State().FindRound(gameId);
    ASSERT_NE(round, nullptr);
  }

  // One stroke of each golfer, in turn.
  void Play(std::initializer_list<int> golfers) {
    for (int index : golfers) {
      PlayerCommand player;
      ASSERT_TRUE(player.Select(gameId, index));
      ASSERT_TRUE(player.StartTurn());
      ASSERT_TRUE(round->PlayShot(index));
      player.EndTurn();
      player.FinishTurn();
    }
  }

  template <class PopUp>
  PopUp* Open() {
    auto* popUp = new PopUp(gameId);
    root.AddChild(popUp);
    return popUp;
  }
  // One tick of the pop-up; false once it has closed.
  template <class PopUp>
  bool Step(PopUp* popUp) {
    for (PopUp* open : Children<PopUp>())
      if (open == popUp) return root.ProcessChild(popUp) && !Children<PopUp>().empty();
    return false;
  }
  // Ticks the pop-up until it closes; false when it is still open after them.
  template <class PopUp>
  bool Closes(PopUp* popUp, int ticks = 4) {
    for (int i = 0; i < ticks; ++i)
      if (!Step(popUp)) return true;
    return false;
  }
  std::vector<std::string> Lines(ShotShell* shell) {
    std::vector<std::string> lines;
    ListBoxInfo* info = shell->GetList()->GetListInfo();
    for (int line = 0; line < info->GetNumLines(); ++line) lines.push_back(info->GetLine(line).GetString());
    return lines;
  }
  std::vector<PacketTap::Heard> Choices() {
    std::vector<PacketTap::Heard> choices;
    for (const PacketTap::Heard& heard : tap->sent)
      if (heard.subType == SUBTYPE_TEAM_SHOT_SELECTION) choices.push_back(heard);
    return choices;
  }
  static std::string Title(ShotShell* shell) { return shell->GetTitle()->GetTextInfo()->Text().GetString(); }
  static bool Shown(CPlayer* golfer) { return golfer->GetGolfBall()->BallInPlay(); }

  CPlayer* bea = nullptr;
  CPlayer* dot = nullptr;
  Engine::RoundGame* round = nullptr;
};

TEST_F(TeamShotTest, TheTitlesFollowTheTypeOfPlay) {
  struct Case {
    int typeOfPlay;
    const char* choose;
    const char* wait;
  } const cases[] = {{kScramble, "Choose the Team's Shot", "Waiting for the Team's Shot"},
                     {kAlternateShot, "Choose the Ball to Play", "Waiting for the Ball"}};
  LoadHeath();
  for (const char* name : {"Ann", "Bea", "Cal", "Dot"}) Select<AIGolfer>(name, 0);
  for (const Case& c : cases) {
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(c.typeOfPlay));
    const int id = CGameCommand().Create(0);
    ASSERT_GE(id, 0);
    auto* choose = new ShotShell(id);
    root.AddChild(choose);
    EXPECT_EQ(Title(choose), c.choose) << c.typeOfPlay;
    auto* wait = new ShotWaitShell(id);
    root.AddChild(wait);
    EXPECT_EQ(Title(wait), c.wait) << c.typeOfPlay;
    root.RemoveChild(choose);
    root.RemoveChild(wait);
  }
}

TEST_F(TeamShotTest, TheChooserSeesTheSidesBallsAndTheProposedOneAtOnce) {
  LoadTeams(kScramble);
  Play({0, 1});
  ASSERT_TRUE(CGameCommand(gameId).IsShotSelection(0));
  CTeam* side = ann->GetTeam();
  const int proposed = side->ProposeShotSelection();
  CPlayer* proposedGolfer = side->GetMemberOnLine(proposed);
  CPlayer* other = proposedGolfer == ann ? bea : ann;

  ShotShell* shot = Open<ShotShell>();
  const std::vector<std::string> lines = Lines(shot);
  ASSERT_EQ(lines.size(), 2u);
  for (int line = 0; line < 2; ++line) {
    CPlayer* member = side->GetMemberOnLine(line);
    const float distance = member->GetBallPosition()->DistanceFrom(member->GetCurrentHole()->PinPosition());
    CString number;
    ConvertDistance(number, distance, InMetric(), false);
    const std::string expected = std::string(member->GetAlias()) + "\t" + number.GetString() + " " +
                                 GetLongUnits(distance, InMetric()) + "\t" +
                                 member->GetBallPosition()->GetLieText().GetString();
    EXPECT_EQ(lines[static_cast<std::size_t>(line)], expected);
    EXPECT_TRUE(member->GetGolfBall()->IsMarked());
  }
  EXPECT_EQ(shot->GetList()->GetSelection(0), proposed);

  // Before any input the proposed ball alone is on the course, the camera behind its golfer.
  ASSERT_TRUE(Step(shot));
  EXPECT_TRUE(Shown(proposedGolfer));
  EXPECT_FALSE(Shown(other));
  CCameraCommand view;
  ASSERT_TRUE(view.Select(0));
  EXPECT_EQ(view.GetCamera()->GetFollowingGame(), gameId);
  EXPECT_EQ(view.GetCamera()->GetFollowingPlayer(), CGameCommand(gameId).GetPlayerId(proposedGolfer));
  EXPECT_TRUE(Choices().empty());
}

TEST_F(TeamShotTest, AMemberWhoQuitIsLeftOutAndTheLinesNameTheListedMembers) {
  LoadTeams(kScramble);
  Play({0, 1});
  ann->MarkQuitter(true);
  ShotShell* shot = Open<ShotShell>();
  const std::vector<std::string> lines = Lines(shot);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Bea\t", 0), 0u) << lines[0];
  // Line 0 is Bea's, not the quitter's: counting skips whom the list leaves out.
  EXPECT_EQ(shot->MemberOfLine(0), CGameCommand(gameId).GetPlayerId(bea));
}

TEST_F(TeamShotTest, ConfirmingSendsTheMembersChoiceToEveryMachine) {
  LoadTeams(kScramble);
  Play({0, 1});
  const int beaIndex = CGameCommand(gameId).GetPlayerId(bea);
  ShotShell* shot = Open<ShotShell>();
  // Lines count from 0; a line below it counts as the first; one past the
  // game's golfers as the last, which is no member here.
  EXPECT_EQ(shot->MemberOfLine(-3), shot->MemberOfLine(0));
  EXPECT_EQ(shot->MemberOfLine(9), -1);
  shot->GetList()->SetSelection(ann->GetTeam()->GetShotLine(bea), true);
  tap->sent.clear();
  shot->PostCommand(ShotShell::kConfirmCommand);
  EXPECT_TRUE(Closes(shot));
  const std::vector<PacketTap::Heard> sent = Choices();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, static_cast<DWORD>(PACKET_PLAYER_ACTION));
  EXPECT_EQ(sent[0].game, static_cast<DWORD>(gameId));
  EXPECT_EQ(sent[0].player, static_cast<DWORD>(beaIndex));
  ASSERT_EQ(sent[0].payload.size(), 4u);
  EXPECT_EQ(Platform::LoadLE<std::int32_t>(sent[0].payload.data()), beaIndex);
  // Applied here as on the peers: the side plays on from Bea's ball.
  EXPECT_EQ(ann->GetTeam()->GetChosenMember(), bea);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, bea->GetBallPosition()->x);
  EXPECT_TRUE(Shown(ann));
}

TEST_F(TeamShotTest, ALineThatReachesNoMemberSendsNothingAndStillCloses) {
  LoadTeams(kScramble);
  Play({0, 1});
  // No ball of the side is left to list: line 0 reaches nobody.
  ann->SetGolfBall(nullptr);
  bea->SetGolfBall(nullptr);
  ShotShell* shot = Open<ShotShell>();
  EXPECT_TRUE(Lines(shot).empty());
  tap->sent.clear();
  shot->PostCommand(ShotShell::kConfirmCommand);
  EXPECT_TRUE(Closes(shot));
  EXPECT_TRUE(Choices().empty());
  EXPECT_TRUE(round->AwaitsShotChoice(ann->GetTeam()));
}

TEST_F(TeamShotTest, LeavingTheChoiceConfirmsTheProposedLineSoNoMachineIsLeftWaiting) {
  LoadTeams(kScramble);
  Play({0, 1});
  CTeam* side = ann->GetTeam();
  const int proposed = CGameCommand(gameId).GetPlayerId(side->GetMemberOnLine(side->ProposeShotSelection()));
  ShotShell* shot = Open<ShotShell>();
  shot->GetList()->SetSelection(1 - side->ProposeShotSelection(), true);
  tap->sent.clear();
  shot->PostCommand(DIALOG_CANCEL);
  EXPECT_TRUE(Closes(shot));
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_EQ(Choices()[0].player, static_cast<DWORD>(proposed));
  EXPECT_FALSE(round->AwaitsShotChoice(side));
}

TEST_F(TeamShotTest, TheWaitScreenShowsTheChoiceForTwoSecondsAndIgnoresOthers) {
  LoadTeams(kScramble, true);
  Play({0, 1});
  ASSERT_TRUE(CGameCommand(gameId).IsWaitShotSelection(0));
  ASSERT_FALSE(CGameCommand(gameId).IsShotSelection(0));
  ShotWaitShell* wait = Open<ShotWaitShell>();
  ASSERT_TRUE(Step(wait));
  const int beaIndex = CGameCommand(gameId).GetPlayerId(bea);
  const int beaLine = ann->GetTeam()->GetShotLine(bea);
  const int before = wait->GetList()->GetSelection(0);
  ASSERT_NE(before, beaLine) << "pick the ball not proposed";
  auto message = [](const PacketPtr& packet) {
    return ShellMessage{0, PACKET_PLAYER_ACTION, 0, reinterpret_cast<LPARAM>(packet.get())};
  };
  // Another game's choice, and other actions, change nothing.
  wait->OnShellMessage(message(BuildTeamShotPacket(beaIndex, gameId + 1)));
  wait->OnShellMessage(message(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{beaIndex}, gameId, beaIndex)));
  EXPECT_EQ(wait->GetList()->GetSelection(0), before);
  // The player cannot leave it.
  wait->PostCommand(DIALOG_CANCEL);
  wait->PostCommand(DIALOG_NEXT);
  ASSERT_TRUE(Step(wait));
  ASSERT_TRUE(Step(wait));
  EXPECT_TRUE(Choices().empty());

  // The peer's choice, as its machine's packet reaches the tree.
  const PacketPtr choice = BuildTeamShotPacket(beaIndex, gameId);
  root.OnShellMessage(message(choice));
  EXPECT_EQ(wait->GetList()->GetSelection(0), beaLine);
  EXPECT_EQ(ann->GetTeam()->GetChosenMember(), bea);
  clock->Advance(1999);
  ASSERT_TRUE(Step(wait));
  ASSERT_TRUE(Step(wait));
  clock->Advance(1);
  EXPECT_TRUE(Closes(wait, 2));
  EXPECT_TRUE(Choices().empty()) << "the wait screen only shows a choice made elsewhere";
}

TEST_F(TeamShotTest, ASideWithoutAPersonChoosesByItselfOnTheWaitScreen) {
  LoadTeams(kScramble);
  Play({0, 1});
  ASSERT_TRUE(CGameCommand(gameId).IsShotSelection(0));
  PlayerCommand choice;
  ASSERT_TRUE(choice.Select(gameId, 0));
  ASSERT_TRUE(choice.SelectShot(0));
  Play({2, 3});
  ASSERT_TRUE(CGameCommand(gameId).IsWaitShotSelection(0));
  CTeam* theirs = cal->GetTeam();
  const int proposed = CGameCommand(gameId).GetPlayerId(theirs->GetMemberOnLine(theirs->ProposeShotSelection()));
  tap->sent.clear();
  ShotWaitShell* wait = Open<ShotWaitShell>();
  EXPECT_TRUE(Closes(wait));
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_EQ(Choices()[0].player, static_cast<DWORD>(proposed));
  EXPECT_FALSE(round->AwaitsShotChoice(theirs));
}

TEST_F(TeamShotTest, TheWaitScreenDoesNotStrandAMachineWhenTheChooserGoes) {
  LoadTeams(kScramble);
  Play({0, 1});
  // A lost connection closes it at once.
  ShotWaitShell* wait = Open<ShotWaitShell>();
  ASSERT_TRUE(Step(wait));
  root.OnShellMessage(ShellMessage{0, GM_CONNECTIONLOST, 0, 0});
  EXPECT_TRUE(Closes(wait, 1));

  // The chooser leaving the game: the side takes its own proposal.
  wait = Open<ShotWaitShell>();
  ASSERT_TRUE(Step(wait));
  EXPECT_TRUE(Choices().empty());
  ann->SetGoneFromGame(true);
  EXPECT_TRUE(Closes(wait));
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_FALSE(round->AwaitsShotChoice(bea->GetTeam()));
}

TEST_F(TeamShotTest, AFinishedTurnAsksForTheChoiceOnceOnTheMachineThatMakesIt) {
  LoadTeams(kScramble);
  Play({0});
  Local(BuildTurnPacket(PACKET_TURN_END, gameId, 0));
  EXPECT_TRUE(Children<ShotShell>().empty()) << "Bea still to play";
  Play({1});
  Local(BuildTurnPacket(PACKET_TURN_END, gameId, 1));
  Local(BuildTurnPacket(PACKET_TURN_END, gameId, 1));
  ASSERT_EQ(Children<ShotShell>().size(), 1u);
  EXPECT_TRUE(Children<ShotWaitShell>().empty());
}

TEST_F(TeamShotTest, AComputerSideOfAGameNotShownHereTakesItsProposalByItself) {
  LoadTeams(kScramble);
  Play({0, 1});
  PlayerCommand ours;
  ASSERT_TRUE(ours.Select(gameId, 0));
  ASSERT_TRUE(ours.SelectShot(0));
  Play({2, 3});
  CTeam* theirs = cal->GetTeam();
  ASSERT_TRUE(round->AwaitsShotChoice(theirs));
  CPlayer* proposed = theirs->GetMemberOnLine(theirs->ProposeShotSelection());
  // Nobody watches the game here: no pop-up will ask, so the side's last controller does.
  Settings().WatchGroup(-1);
  for (int i = 0; i < 4; ++i) CGameCommand(gameId).GetPlayer(i)->ViewPlayer(0);
  ASSERT_FALSE(CGameCommand(gameId).IsViewed());
  PlayerControlShell* control = Control(CGameCommand(gameId).GetPlayerId(dot));
  control->ClearCommands();
  control->PostCommand(PLAYERCONTROL_WAIT_FOR_TEAM);
  game->ProcessChild(control);
  EXPECT_FALSE(round->AwaitsShotChoice(theirs));
  EXPECT_EQ(theirs->GetChosenMember(), proposed);
  // The other machines learn it.
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_EQ(Choices()[0].player, static_cast<DWORD>(CGameCommand(gameId).GetPlayerId(proposed)));
}

TEST_F(TeamShotTest, AComputerSideOfAPeersMachineIsChosenThereAndShownHereWhenItsChoiceComesEarly) {
  LoadTeams(kScramble, false, true);
  Play({0, 1});
  PlayerCommand ours;
  ASSERT_TRUE(ours.Select(gameId, 0));
  ASSERT_TRUE(ours.SelectShot(0));
  Play({2});
  // Their machine chose before this one counted Dot's stroke: the choice waits.
  const PacketPtr choice = BuildTeamShotPacket(CGameCommand(gameId).GetPlayerId(dot), gameId);
  Received(choice);
  EXPECT_FALSE(cal->GetTeam()->IsShotSelected());
  Play({3});
  CTeam* theirs = cal->GetTeam();
  ASSERT_TRUE(theirs->ChoosesByItself());
  ASSERT_TRUE(PlaysElsewhere(*theirs));
  tap->sent.clear();
  // Neither the wait screen nor, in a game not shown here, a controller
  // chooses for a side whose machine does.
  ShotWaitShell* wait = Open<ShotWaitShell>();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Step(wait));
  PlayerControlShell* control = Control(CGameCommand(gameId).GetPlayerId(dot));
  Settings().WatchGroup(-1);
  for (int i = 0; i < 4; ++i) CGameCommand(gameId).GetPlayer(i)->ViewPlayer(0);
  control->ClearCommands();
  control->PostCommand(PLAYERCONTROL_WAIT_FOR_TEAM);
  game->ProcessChild(control);
  EXPECT_TRUE(Choices().empty());
  EXPECT_TRUE(round->AwaitsShotChoice(theirs));

  // With the wait screen up, the level lets their machine's choice through:
  // it shows, then the screen goes.
  level->Process();
  EXPECT_EQ(theirs->GetChosenMember(), dot);
  EXPECT_EQ(wait->GetList()->GetSelection(0), theirs->GetShotLine(dot));
  clock->Advance(ShotWaitShell::kLingerMs);
  EXPECT_TRUE(Closes(wait, 2));
  EXPECT_TRUE(Choices().empty());
}

// The peer, running ahead, has already chosen for Ann's side and sent her
// record from after that choice: it must not undo her finished turn here
// before this machine has the choice too, or her side never awaits it here.
TEST_F(TeamShotTest, APeersRecordFromAfterItsChoiceWaitsForTheChoiceHere) {
  LoadTeams(kScramble, true);
  Play({0, 1});
  CTeam* side = ann->GetTeam();
  ASSERT_TRUE(round->AwaitsShotChoice(side));
  const int annIndex = CGameCommand(gameId).GetPlayerId(ann);
  PlayerCommand golfer;
  ASSERT_TRUE(golfer.Select(gameId, annIndex));
  PlayerInformation after;
  golfer.GetCurrentInformation(after);
  after.turnFlags &= ~static_cast<DWORD>(TURN_FINISHED);
  after.word0 = 0;
  // A mark to see when it is applied.
  after.word18 = ann->GetMulligansUsed() + 3u;
  PlayerControlShell* control = Control(annIndex);
  control->ReceiveSynchronize(&after);
  for (int code : {PLAYERCONTROL_TURN_STATUS, PLAYERCONTROL_WAIT_FOR_TEAM}) {
    control->ClearCommands();
    control->PostCommand(code);
    game->ProcessChild(control);
    EXPECT_TRUE(ann->FinishedTurn()) << code;
    EXPECT_TRUE(round->AwaitsShotChoice(side)) << code;
    EXPECT_NE(ann->GetMulligansUsed(), after.word18) << code;
  }
  // Once the choice is made here, the record applies.
  ASSERT_TRUE(golfer.SelectShot(annIndex));
  control->ClearCommands();
  control->PostCommand(PLAYERCONTROL_TURN_STATUS);
  game->ProcessChild(control);
  EXPECT_EQ(ann->GetMulligansUsed(), after.word18);
}

TEST(PlaysElsewhereTest, OnlyASideWhoseGolfersStillInTheGameAllPlayOnAnotherMachine) {
  RemotePlayer ann(AIGolfer("Ann"));
  RemotePlayer bea(AIGolfer("Bea"));
  AIGolfer cal("Cal");
  CTeam theirs;
  theirs.AddMember(&ann);
  theirs.AddMember(&bea);
  EXPECT_TRUE(PlaysElsewhere(theirs));
  // Once they have gone, nobody else will choose for the side.
  ann.SetGoneFromGame(true);
  bea.MarkQuitter(true);
  EXPECT_FALSE(PlaysElsewhere(theirs));
  CTeam mixed;
  RemotePlayer dee(AIGolfer("Dee"));
  mixed.AddMember(&dee);
  mixed.AddMember(&cal);
  EXPECT_FALSE(PlaysElsewhere(mixed));
}

}  // namespace
