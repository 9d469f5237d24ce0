// The lobby of a network session, over this machine's network layer on
// loopback: its refresh clock, its game tree and join rules, its network
// events and its buttons. Peers that must act run in child processes, or in
// this process where a test must order what they read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/online/LobbyFixture.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/Backend.h"
#include "Host/ByteOrder.h"
#include "Image/Image.h"
#include "Libraries/Engine/NetworkMachines.h"
#include "Support/ChildProcess.h"
#include "Support/ScopedEnv.h"
#include "Win32/DebugOutput.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/RegEntry.h"
#include "online/ChatListShell.h"
#include "online/LobbyShells.h"
#include "round/NetworkSessionShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessageBox.h"
#include "shell/ShellRegistry.h"

namespace {

using namespace LobbyTesting;

}  // namespace

TEST_F(LobbyTest, TheListsRefreshAtTheFirstTickThenOncePerSecondAndNeverUnderABox) {
  HostWithGame();
  Tick();
  EXPECT_EQ(lobby->refreshes, 1);
  clock->Advance(999);
  Tick();
  EXPECT_EQ(lobby->refreshes, 1);
  clock->Advance(1);
  Tick();
  EXPECT_EQ(lobby->refreshes, 2);

  // A box over the lobby holds both lists, however long it stays.
  CGolfShell box;
  PushModalShell(&box);
  clock->Advance(5000);
  Tick();
  EXPECT_EQ(lobby->refreshes, 2);
  RemoveModalShell(&box);
  Tick();
  EXPECT_EQ(lobby->refreshes, 3);

  // A list change is shown at the next tick.
  EXPECT_TRUE(lobby->OnShellMessage(ShellMessage{0, LOBBYEVENT_GAMES_CHANGED, 0, 0}));
  Tick();
  EXPECT_EQ(lobby->refreshes, 4);
}

// A refused event is told on the debugger's output, never on the program's own stderr.
TEST_F(LobbyTest, ARefusedEventIsToldOnlyOnTheDebuggerOutput) {
  HostWithGame();
  for (const char* debug : {"", "1"}) {
    SCOPED_TRACE(debug);
    Support::ScopedEnv output(Platform::kDebugOutputVariable, debug);
    PacketPtr packet = Event(1124, 0, "", 5, false);
    testing::internal::CaptureStderr();
    lobby->OnShellMessage(MessageOf(packet));
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written,
              *debug ? "Lobby event refused: sender 5, id 1124: not from the host of this machine's game\n" : "");
  }
}

TEST_F(LobbyTest, NetworkEventsAreAnsweredAsTheyShouldAndMalformedOnesRefused) {
  HostWithGame();
  const int host = NetworkKernel::kHostId;
  struct Case {
    const char* name;
    PacketPtr packet;
    bool consumed;
    std::vector<int> posted;  // the lobby's queue afterwards
    DWORD box;                // 0: none
    const char* boxText;      // a formatted box's text
    int refused;
  };
  std::vector<Case> cases;
  cases.push_back({"player info", Event(1039, 0, "", host, false), true, {101}, 0, nullptr, 0});
  cases.push_back({"room changed", Event(1066, 0, "", host, false), true, {101}, 0, nullptr, 0});
  cases.push_back({"joined", Event(1070, host, "", host, false), true, {104}, 0, nullptr, 0});
  cases.push_back({"declined by nobody known", Event(1071, 77, "", host, false), false, {}, 0, nullptr, 0});
  cases.push_back({"declined", Event(1071, host, "", host, false), true, {}, 32103, "Hosty declined.", 0});
  cases.push_back({"invitation declined", Event(1076, host, "", host, false), true, {}, 32103, "Hosty declined.", 0});
  cases.push_back({"invitation from nobody known", Event(1074, 77, "Pair", host), false, {}, 0, nullptr, 0});
  cases.push_back({"request without its text", Event(1069, 2, "", host, false), false, {}, 0, nullptr, 1});
  cases.push_back({"invitation with an unended name", Event(1074, host, "", host, false), true, {}, 0, nullptr, 1});
  cases.push_back({"closed by another peer", Event(1124, 0, "", 5, false), true, {}, 0, nullptr, 1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    booted.sink.Clear();
    LobbyQueue();
    const int refusedBefore = lobby->GetRefusedEvents();
    EXPECT_EQ(lobby->OnShellMessage(MessageOf(c.packet)), c.consumed);
    EXPECT_EQ(LobbyQueue(), c.posted);
    EXPECT_EQ(lobby->GetRefusedEvents() - refusedBefore, c.refused);
    if (c.box == 0) {
      EXPECT_TRUE(Boxes().empty());
    } else {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].captionId, c.box);
      EXPECT_EQ(Boxes()[0].text, c.boxText);
    }
  }
}

TEST_F(LobbyTest, LobbyErrorsShowTheirTextAndReturnToTheRoom) {
  HostWithGame();
  const std::pair<LPARAM, DWORD> errors[] = {{200, 27523}, {201, 27524}, {202, 27525}, {7, 32124}};
  for (const auto& [code, text] : errors) {
    booted.sink.Clear();
    LobbyQueue();
    EXPECT_TRUE(lobby->OnShellMessage(ShellMessage{0, LOBBYEVENT_LOBBY_ERROR, 0, code}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].textId, text);
    EXPECT_EQ(Boxes()[0].captionId, 32060u);
    // The room stays: back to it.
    EXPECT_EQ(LobbyQueue(), std::vector<int>{102});
  }
}

TEST_F(LobbyTest, InvitationsAreTakenOnlyWhenFreeAndDeclinedOtherwise) {
  HostWithGame();
  const auto invitation = [](const char* game) {
    return Event(1074, NetworkKernel::kHostId, game, NetworkKernel::kHostId);
  };
  // Refused, or accepted with a join that fails: declined, nothing stored.
  auto other = invitation("Other\x07Game");
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    booted.sink.Clear();
    booted.sink.QueueAnswer(answer);
    EXPECT_TRUE(lobby->OnShellMessage(MessageOf(other)));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Hosty invites you to join the game Other Game. Join it?");
    EXPECT_EQ(lobby->GetStoredGameName(), "");
  }
  // Accepted and joined: the game is this machine's.
  booted.sink.Clear();
  booted.sink.QueueAnswer(IDYES);
  auto pair = invitation("Pair");
  EXPECT_TRUE(lobby->OnShellMessage(MessageOf(pair)));
  EXPECT_EQ(lobby->GetStoredGameName(), "Pair");

  // In a game: declined without a box, the game kept; to that same game: nothing at all.
  booted.sink.Clear();
  EXPECT_TRUE(lobby->OnShellMessage(MessageOf(other)));
  EXPECT_FALSE(lobby->OnShellMessage(MessageOf(pair)));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(lobby->GetStoredGameName(), "Pair");
}

TEST_F(LobbyTest, ButtonsLeaveCreateExitAndStartAsTheSessionExpects) {
  HostWithGame();
  ASSERT_TRUE(lobby->IsInGame());
  lobby->ShowInGameState();
  EXPECT_TRUE(lobby->StartEnabled());
  EXPECT_FALSE(lobby->JoinEnabled());

  // Exit while in a game asks first; No keeps the game and the lobby.
  booted.sink.QueueAnswer(IDNO);
  lobby->ExitLobby();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].textId, 32127u);
  EXPECT_TRUE(lobby->IsInGame());
  EXPECT_EQ(lobby->FindCommand(SHELL_CLOSE, false), -1);

  // Leave or create: in a game it leaves the game.
  LobbyQueue();
  lobby->OnLeaveGame();
  EXPECT_EQ(lobby->PeekCommand(), LOBBY_LEFT_GAME);
  EXPECT_TRUE(TickUntil([&] { return !lobby->IsInGame(); }));
  EXPECT_FALSE(lobby->StartEnabled());
  // ... and outside one it asks the session for the create-game screen.
  LobbyQueue();
  lobby->OnLeaveGame();
  EXPECT_EQ(lobby->GetExitCode(), CLobbyShell::kExitCreateGame);
  EXPECT_NE(lobby->FindCommand(SHELL_CLOSE, false), -1);
}

TEST_F(LobbyTest, ExitLeavesTheGameTheHostAgreedToLeaveAndDisconnects) {
  HostWithGame();
  booted.sink.QueueAnswer(IDYES);
  lobby->OnCancel();
  EXPECT_FALSE(lobby->IsInGame());
  EXPECT_EQ(lobby->GetExitCode(), CLobbyShell::kExitDisconnect);
  EXPECT_TRUE(TickUntil([&] { return !LobbyOpen(); }));
  EXPECT_TRUE(TickUntil([&] { return net->GetState() == NETSESSION_DISCONNECT; }));
}

TEST_F(LobbyTest, AJoinRequestNamesTheAskerAndIsAnsweredAsTheHostSays) {
  struct Case {
    int answer;
    int peerSaw;  // 10 joined, 20 declined
  };
  HostWithGame();
  for (const Case& c : {Case{IDYES, 10}, Case{IDNO, 20}}) {
    SCOPED_TRACE(c.answer);
    booted.sink.Clear();
    booted.sink.QueueAnswer(c.answer);
    auto kid = Peer("Kid", State().network.ListeningPort(), [](NetworkCommand& layer) {
      return layer.JoinGame("Pair", "", false) ? AwaitEither(layer, NETEVENT_JOINED, NETEVENT_DECLINED) : 5;
    });
    ASSERT_TRUE(TickUntilReady(*kid));
    for (int i = 0; i < 10000 && Boxes().empty(); ++i) {
      Tick();
      usleep(1000);
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].captionId, 32100u);
    EXPECT_EQ(Boxes()[0].text, "Kid asks to join your game:\nKid would like to join Pair.\nLet this player join?");
    for (int i = 0; i < 50; ++i) Tick();
    kid->Send('x');
    EXPECT_EQ(kid->Wait(), c.peerSaw);
  }
}

// A child of the root that runs its action at each tick a box's loop gives the tree. A box
// still up after a few thousand of them would stay for ever: it is let go, and told.
class BoxLoopProbe : public CGolfShell {
 public:
  bool Process() override {
    if (onTick) onTick();
    if (++ticks > 5000) {
      stuck = true;
      ticks = 0;
      CMessageBox::Dismiss(CMessageBox::GetShownCount());
    }
    return CGolfShell::Process();
  }
  std::function<void()> onTick;
  int ticks = 0;
  bool stuck = false;
};

// A member of the host's room speaking frames by hand.
struct HandMember {
  Platform::Socket socket;
  HandMember(std::uint16_t port, const char* alias) {
    socket = Platform::Socket::ConnectTcp(Platform::NetEndpoint::Loopback(port));
    EXPECT_EQ(socket.FinishConnect(5000), 1);
    Write(NetworkKernelTesting::Hello(alias));
  }
  void Write(const std::string& bytes) { EXPECT_EQ(socket.Send(bytes.data(), bytes.size()).bytes, bytes.size()); }
  static std::string Join() {
    std::string field(Engine::kNetNameSize, '\0');
    Engine::PutText(reinterpret_cast<unsigned char*>(field.data()), field.size(), "Pair");
    return NetworkKernelTesting::Frame(NETFRAME_JOIN, field);
  }
  static std::string Leave() { return NetworkKernelTesting::Frame(NETFRAME_LEAVE, ""); }
  // Whether a frame of that type has come from the host (what came before it is read and let go).
  bool Heard(DWORD type) {
    unsigned char buffer[4096];
    for (;;) {
      const Platform::IoResult got = socket.Receive(buffer, sizeof buffer);
      if (got.status != Platform::IoStatus::Done) break;
      reader.Feed(buffer, got.bytes);
    }
    for (std::string frame; reader.Next(frame);)
      if (Platform::LoadLE<std::uint32_t>(reinterpret_cast<const unsigned char*>(frame.data()) + 12) == type)
        heard = true;
    return heard;
  }
  Engine::NetFrameReader reader;
  bool heard = false;
};

// One member sends a hundred join and leave pairs within five seconds: the host gets one box,
// which his leaving closes at once; one who goes while his box is up closes it too; and a real
// request after the storm gets its own box, answered as the host says.
TEST_F(LobbyTest, AJoinAndLeaveStormGivesTheHostOneBoxThatLeavingClosesAndARealRequestItsOwn) {
  HostWithGame();
  // Boxes of the game's own, each running the tree while it is up.
  CMessageShell realBoxes;
  booted.kernel.BootStrap(&realBoxes);
  struct Unboot {
    Support::BootedKernel& booted;
    ~Unboot() { booted.kernel.BootStrap(&booted.sink); }
  } unboot{booted};
  auto* probe = new BoxLoopProbe;
  root.AddChild(probe);
  const std::uint16_t port = State().network.ListeningPort();
  HandMember storm(port, "Storm");
  ASSERT_TRUE(TickUntil([&] { return State().network.GetNumberOfPlayersInRoom() == 2; }, 1000));
  const unsigned shown = CMessageBox::GetShownCount();
  std::string pairs;
  for (int i = 0; i < 99; ++i) pairs += HandMember::Join() + HandMember::Leave();
  // Once his first request's box is up, the rest of the storm comes.
  bool stormed = false;
  probe->onTick = [&] {
    if (stormed || lobby->GetJoinBoxAsker() == 0) return;
    stormed = true;
    storm.Write(HandMember::Leave() + pairs);
  };
  storm.Write(HandMember::Join());
  ASSERT_TRUE(TickUntil([&] { return stormed && lobby->GetJoinBoxAsker() == 0; }, 1000));
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(CMessageBox::GetShownCount() - shown, 1u) << "one box for the whole storm";
  EXPECT_EQ(lobby->GetJoinBoxAsker(), 0);
  EXPECT_EQ(lobby->GetWaitingJoinRequests(), 0u);
  EXPECT_TRUE(Support::ChildrenOf<CMessageBox>(root).empty()) << "the box is down";

  // One who goes while his box is up takes it down with him.
  auto gone = std::make_unique<HandMember>(port, "Gone");
  ASSERT_TRUE(TickUntil([&] { return State().network.GetNumberOfPlayersInRoom() == 3; }, 1000));
  probe->onTick = [&] {
    if (gone && lobby->GetJoinBoxAsker() != 0) gone.reset();
  };
  gone->Write(HandMember::Join());
  ASSERT_TRUE(TickUntil([&] { return !gone && lobby->GetJoinBoxAsker() == 0; }, 1000));
  EXPECT_EQ(CMessageBox::GetShownCount() - shown, 2u);

  // A real request of the storm's member after it: asked once his five seconds are over, and
  // answered yes.
  storm.Write(HandMember::Join());
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_EQ(CMessageBox::GetShownCount() - shown, 2u) << "his five seconds are not over";
  probe->onTick = [&] {
    clock->Advance(100);
    if (CMessageBox* box = CMessageBox::GetCurrent(); box && lobby->GetJoinBoxAsker() != 0) box->ExecuteCommand(IDYES);
  };
  clock->Advance(Engine::kNetJoinAskMs);
  ASSERT_TRUE(
      TickUntil([&] { return CMessageBox::GetShownCount() - shown == 3 && lobby->GetJoinBoxAsker() == 0; }, 1000));
  EXPECT_TRUE(AwaitInRealTime([&] { return storm.Heard(NETEVENT_JOINED); }, [&] { Tick(); }));
  EXPECT_EQ(State().network.GetNumberOfPlayers(), 2);
  EXPECT_FALSE(probe->stuck) << "a box waited for an answer that never came";
  probe->onTick = nullptr;
}

TEST_F(LobbyTest, ThePlayerListSortsWithoutCaseAndKeepsItsSelectionByClientId) {
  HostWithGame();
  const std::uint16_t port = State().network.ListeningPort();
  std::vector<std::unique_ptr<Support::ChildProcess>> peers;
  for (const char* alias : {"bob", "Ann", "carl"}) {
    peers.push_back(Peer(alias, port));
    ASSERT_TRUE(TickUntilReady(*peers.back()));
  }
  lobby->RefreshPlayerList();
  const auto lines = [&] {
    std::vector<std::string> out;
    ListBoxInfo* info = lobby->GetPlayerList()->GetListInfo();
    for (int line = 0; line < info->GetNumLines(); ++line)
      out.push_back(std::string(info->GetLine(line).GetString()) + (info->IsSelected(line) ? "*" : ""));
    return out;
  };
  EXPECT_EQ(lines(), (std::vector<std::string>{"Ann", "bob", "carl", "Hosty"}));
  // The host is in its game, the others are not.
  EXPECT_NE(lobby->GetPlayerList()->GetItemState(3), lobby->GetPlayerList()->GetItemState(0));

  // Ann, above the selected carl, leaves.
  lobby->GetPlayerList()->SetSelection(2, true);
  peers[1]->Send('x');
  EXPECT_EQ(peers[1]->Wait(), 0);
  for (int i = 0; i < 10000 && lobby->GetNetwork().GetNumberOfPlayersInRoom(nullptr) != 3; ++i) {
    Tick();
    usleep(1000);
  }
  lobby->RefreshPlayerList();
  EXPECT_EQ(lines(), (std::vector<std::string>{"bob", "carl*", "Hosty"}));
  for (auto& peer : peers) peer->Send('x');
}

TEST_F(LobbyTest, TheHostsStartSendsTheGameAndClosesWithoutAnExitCode) {
  HostWithGame();
  lobby->OnStart();
  EXPECT_TRUE(net->network.IsGameInProgress());
  EXPECT_EQ(tap->Of(GM_NETGAMECREATED).size(), 1u);
  EXPECT_EQ(lobby->GetExitCode(), 0);
  EXPECT_TRUE(TickUntil([&] { return !LobbyOpen(); }));
}

// A client's lobby against a host in a child process, whose game is named like
// a row marker; a second game named with a slash and the room's own name
// stand beside it in the tree.
TEST_F(LobbyTest, AClientJoinsByTheTreesNodesAndLeavesWhenItsHostClosesTheGame) {
  ConfigureLoopback(State());
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    NetworkCommand layer;
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(nullptr, 0) || !layer.Login("Hosty", "", 0) ||
        !layer.CreateGame(CLobbyShell::kPlayerMarker, "", 0))
      return 1;
    const std::uint16_t port = State().network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 2;
    // Serves until the test says 'x', however long the test takes; a test that
    // has gone ends it too.
    for (;;) {
      MessageInput message{};
      if (layer.HasMsg() && layer.GetMsg(message) && message.id == NETEVENT_JOIN_REQUEST)
        layer.JoinAccept(static_cast<int>(
            Platform::LoadLE<std::uint32_t>(reinterpret_cast<NetworkPacket*>(message.param)->GetData() + 4)));
      NetworkCommand::ReleaseMsg(message);
      char order = 0;
      if (self.Receive(order, 1)) {
        if (order == 'x') return 0;
        if (order == 'c') layer.LeaveGame();
      } else if (self.OtherSideGone()) {
        return 3;
      }
    }
  });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0;
  ASSERT_TRUE(host.Receive(low) && host.Receive(high));
  OpenLobby("127.0.0.1:" + std::to_string(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8),
            "Kid");
  ASSERT_TRUE(AwaitInRealTime([&] { return lobby->GetNumberOfGames() >= 1; }, [&] { Tick(); }));
  lobby->extra = {{"a/b", "Bo"}, {"Direct IP", ""}};
  lobby->RefreshGameList();
  // The lines: the marker-named game, its host, "a/b", Bo, the room's name.
  CExpandListBoxShell* tree = lobby->GetGameTree();
  ASSERT_EQ(tree->GetListInfo()->GetNumLines(), 5);
  struct Line {
    int line;
    bool joinable;
  };
  for (const Line& l : {Line{1, false}, Line{0, true}, Line{3, false}, Line{2, true}, Line{4, false}}) {
    SCOPED_TRACE(l.line);
    lobby->SelectLine(l.line);
    EXPECT_EQ(lobby->JoinEnabled(), l.joinable);
  }

  // Joining the marker-named game: the host accepts, and the lobby shows the game.
  // The close is ordered only once the host has let this machine in: one
  // ordered sooner may beat the join to the host, whose answer is then "no
  // such game" (forced in the next test).
  lobby->SelectLine(0);
  lobby->OnJoin();
  ASSERT_TRUE(AwaitInRealTime([&] { return State().network.IsPlayerInGame("Kid"); }, [&] { Tick(); }));
  EXPECT_EQ(lobby->GetStoredGameName(), CLobbyShell::kPlayerMarker);
  EXPECT_FALSE(lobby->StartEnabled());
  // In a game, no other game is joinable.
  lobby->SelectLine(2);
  EXPECT_FALSE(lobby->JoinEnabled());

  // The host closes its game: told, left, and the session disconnects.
  ASSERT_TRUE(host.Send('c'));
  EXPECT_TRUE(AwaitInRealTime([&] { return !LobbyOpen(); }, [&] { Tick(); }));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().textId, 27519u);
  EXPECT_EQ(Boxes().back().captionId, 27353u);
  EXPECT_TRUE(TickUntil([&] { return net->GetState() == NETSESSION_DISCONNECT; }));
  host.Send('x');
  EXPECT_EQ(host.Wait(), 0);
}

// The host closes its game before it accepts this machine's join, in the two
// orders a slow machine meets, each forced by a host in this process that
// reads only when the test pumps it. Closed before it read the join: "no such
// game", and the lobby is back in its room, in no game (as after a declined
// join). Closed after it read the join, the close arriving before the lobby
// has even shown its in-game state: the lobby is told, leaves, and the
// session disconnects.
TEST_F(LobbyTest, AHostClosingItsGameBeforeAcceptingTheJoinIsHeardInEitherOrder) {
  Engine::KernelState hostState;
  NetworkKernel& host = hostState.network;
  ConfigureLoopback(hostState);
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  ASSERT_TRUE(host.CreateConnection(NETSERVICE_DIRECT_IP) && host.Connect(nullptr, 0) && host.Login("Hosty", "", 0) &&
              host.CreateGame("Pair", "", 0));
  std::vector<int> hostSaw;
  const auto pumpHost = [&] {
    int id = 0;
    LPARAM param = 0;
    bool isPacket = false;
    while (host.HasMsg() && host.GetMsg(id, param, isPacket)) {
      hostSaw.push_back(id);
      if (isPacket) delete reinterpret_cast<NetworkPacket*>(param);
    }
  };
  // Bounded in passes: loopback frames arrive within a few.
  const auto until = [&](const std::function<void()>& pass, const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i) pass();
    return done();
  };
  struct Unhook {
    std::function<void()>& hook;
    ~Unhook() { hook = nullptr; }
  } unhook{alsoEachTick};
  alsoEachTick = pumpHost;
  OpenLobby("127.0.0.1:" + std::to_string(host.ListeningPort()), "Kid");
  const auto joinTheGame = [&] {
    ASSERT_TRUE(until([&] { Tick(); }, [&] { return lobby->GetNumberOfGames() == 1; }));
    lobby->RefreshGameList();
    lobby->SelectLine(0);
    ASSERT_TRUE(lobby->JoinEnabled());
    lobby->OnJoin();
  };
  const auto hostReadTheJoin = [&] {
    hostSaw.clear();
    return until(pumpHost,
                 [&] { return std::find(hostSaw.begin(), hostSaw.end(), NETEVENT_JOIN_REQUEST) != hostSaw.end(); });
  };
  // The lobby shows its in-game state before the host's answer can come.
  const auto showInGameState = [&] {
    alsoEachTick = nullptr;
    EXPECT_TRUE(TickUntil([&] { return lobby->FindCommand(LOBBY_IN_GAME, false) == -1; }));
    alsoEachTick = pumpHost;
  };
  // The one box the answer brings; then the lobby is back in its room, in no game.
  const auto outOfTheGame = [&] {
    ASSERT_TRUE(until([&] { Tick(); }, [&] { return !Boxes().empty(); }));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(TickUntil([&] { return !lobby->IsInGame() && lobby->GetStoredGameName().empty(); }));
    EXPECT_TRUE(LobbyOpen());
  };

  // Closed before the host read the join: no such game.
  ASSERT_NO_FATAL_FAILURE(joinTheGame());
  ASSERT_TRUE(host.LeaveGame());
  showInGameState();
  ASSERT_NO_FATAL_FAILURE(outOfTheGame());
  EXPECT_EQ(Boxes()[0].textId, 27523u);
  EXPECT_EQ(Boxes()[0].captionId, 32060u);
  booted.sink.Clear();

  // The host's next game declines the join, as it may.
  ASSERT_TRUE(host.CreateGame("Pair", "", 0));
  ASSERT_NO_FATAL_FAILURE(joinTheGame());
  ASSERT_TRUE(hostReadTheJoin());
  showInGameState();
  ASSERT_TRUE(host.JoinRefuse(lobby->GetNetwork().GetClientId(-1)));
  ASSERT_NO_FATAL_FAILURE(outOfTheGame());
  EXPECT_EQ(Boxes()[0].text, "Hosty declined.");
  booted.sink.Clear();

  // Read the join, then closed before answering it (asked once his five seconds since the last are over).
  clock->Advance(5000);
  ASSERT_NO_FATAL_FAILURE(joinTheGame());
  ASSERT_TRUE(hostReadTheJoin());
  ASSERT_TRUE(host.LeaveGame());
  // Only the session's pump runs: the lobby's in-game state waits in its queue.
  ASSERT_NE(lobby->FindCommand(LOBBY_IN_GAME, false), -1);
  ASSERT_TRUE(until([&] { net->SessionPump(); }, [&] { return !Boxes().empty(); }));
  EXPECT_EQ(Boxes().back().textId, 27519u);
  EXPECT_EQ(Boxes().back().captionId, 27353u);
  EXPECT_FALSE(host.JoinAccept(lobby->GetNetwork().GetClientId(-1)));
  EXPECT_TRUE(TickUntil([&] { return !LobbyOpen(); }, 50));
  EXPECT_TRUE(TickUntil([&] { return net->GetState() == NETSESSION_DISCONNECT; }));
}

// The room decides the create button: none outside a room, disabled in the
// internet service's "Main Lobby"; back to a room needs one to go to.
TEST_F(LobbyTest, TheRoomStateFollowsTheRoomTheNetworkNames) {
  ConfigureLoopback(State());
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    NetworkCommand layer;
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(nullptr, 0) || !layer.Login("Hosty", "", 0))
      return 1;
    const std::uint16_t port = State().network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 2;
    for (int i = 0; i < 30000; ++i) {
      MessageInput message{};
      if (layer.HasMsg() && layer.GetMsg(message)) NetworkCommand::ReleaseMsg(message);
      char order = 0;
      if (self.Receive(order, 1) && order == 'x') return 0;
    }
    return 3;
  });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0;
  ASSERT_TRUE(host.Receive(low) && host.Receive(high));
  lobby = new TestLobby;
  root.AddChild(lobby);
  CButtonShell* create = lobby->GetButton(LOBBY_CREATE_OR_LEAVE);
  ASSERT_NE(create, nullptr);

  // No room: the create button keeps its state, and there is no room to go back to.
  create->DisableInState(BUTTONSTATE_NORMAL);
  LobbyQueue();
  lobby->ShowInRoomState();
  EXPECT_TRUE(create->IsDisabled());
  EXPECT_EQ(LobbyQueue(), std::vector<int>{101});
  lobby->RejoinRoom();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].textId, 32124u);
  EXPECT_EQ(Boxes()[0].captionId, 27402u);
  EXPECT_TRUE(LobbyQueue().empty());

  // The internet service's one room.
  NetworkCommand& layer = lobby->GetNetwork();
  ASSERT_TRUE(layer.CreateConnection(NETSERVICE_INTERNET));
  layer.SetServerAddress("127.0.0.1");
  layer.SetServerPort(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
  ASSERT_TRUE(layer.Connect(nullptr, 0));
  ASSERT_TRUE(layer.Login("Kid", "", 0));
  for (int i = 0; i < 10000 && !layer.IsAuthenticated(); ++i) {
    MessageInput message{};
    if (layer.HasMsg() && layer.GetMsg(message)) NetworkCommand::ReleaseMsg(message);
    usleep(1000);
  }
  ASSERT_TRUE(layer.IsAuthenticated());
  create->EnableInState(BUTTONSTATE_NORMAL);
  lobby->ShowInRoomState();
  EXPECT_TRUE(create->IsDisabled());
  LobbyQueue();
  lobby->RejoinRoom();
  EXPECT_EQ(LobbyQueue(), std::vector<int>{102});
  layer.DestroyConnection();
  host.Send('x');
  EXPECT_EQ(host.Wait(), 0);
}
