// The network session: its walk from connect to disconnect on this machine's
// own network layer (a direct-IP host on loopback), its timers on the fake
// clock, its message handlers, the internet session's reports, and the gate
// every network message passes before the tree sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Support/ChildProcess.h"
#include "Support/PeerFlood.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/RemotePlayer.h"
#include "model/players/SwingInfo.h"
#include "model/settings/RegEntry.h"
#include "online/LobbyShells.h"
#include "round/InRoundPackets.h"
#include "round/NetworkSessionShell.h"
#include "round/SessionShells.h"

namespace {

using Ids = std::vector<int>;
constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";

void ConfigureLoopback(Engine::KernelState& state) {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  state.network.Configure(settings);
}

// A network packet of one int32, as the layer hands it out.
PacketPtr WordPacket(DWORD type, std::int32_t value, int sender) {
  unsigned char data[4];
  Platform::StoreLE<std::int32_t>(data, value);
  auto packet = std::make_unique<NetworkPacket>(type, 0, 4, data);
  packet->SetSender(sender);
  return packet;
}

ShellMessage MessageOf(const PacketPtr& packet) {
  return ShellMessage{0, static_cast<int>(packet->GetType()), 0, reinterpret_cast<LPARAM>(packet.get())};
}

// A session of the game type under the root, on this machine's loopback network.
class NetworkSessionTest : public RoundShellTest {
 protected:
  void Open(PLAYGOLFTYPE type) {
    ConfigureLoopback(State());
    // An empty address: this machine hosts.
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
    CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue("DEFAULTGAME", "Pair", 5, REG_SZ);
    Settings().GameType(type);
    Settings().Login("Hosty");
    Settings().Password("secret");
    root.CreateSessionShell();
    session = nullptr;
    net = dynamic_cast<NetworkSessionShell*>(root.sessionShell);
    ASSERT_NE(net, nullptr);
    tap = new MessageTap;
    root.AddChild(tap);
    Queue();
  }

  void Tick() { root.ProcessChild(net); }
  // Ticks until the session's state is the code (at most n ticks).
  bool TickUntil(int state, int n = 20) {
    for (int i = 0; i < n; ++i) {
      Tick();
      if (net->GetState() == state) return true;
    }
    return false;
  }
  // Hosting the game "Pair", logged in and in the lobby.
  void HostInLobby() {
    ASSERT_TRUE(TickUntil(NETSESSION_LOBBY));
    ASSERT_TRUE(net->network.IsAuthenticated());
    net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  }
  // Hosting "Pair" in the lobby, its round then started.
  void HostStartedGame() {
    net->OnShellMessage(ShellMessage{0, GM_ROUNDSTARTED, 0, 0});
    ASSERT_TRUE(TickUntil(NETSESSION_GAME_START));
    ASSERT_TRUE(net->network.IsGameInProgress());
  }
  const std::vector<Support::RaisedBox>& Boxes() { return booted.sink.Boxes(); }
  NetworkKernel& Layer() { return State().network; }

  // A direct-IP session of this machine, logged in under the name, joining the
  // host in the child, which sends its port as two bytes (low, high).
  void OpenClientOf(Support::ChildProcess& host, const char* login) {
    char low = 0, high = 0;
    if (!host.Receive(low) || !host.Receive(high)) return;
    const std::string address =
        "127.0.0.1:" + std::to_string(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
        .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size() + 1), REG_SZ);
    Settings().GameType(PLAYGOLF_DIRECT_IP);
    Settings().Login(login);
    root.CreateSessionShell();
    session = nullptr;
    net = dynamic_cast<NetworkSessionShell*>(root.sessionShell);
  }

  // A session that cannot connect: this machine hosts on a port that is taken,
  // or joins a host that is not there (nothing listens on its port). The box
  // is up before the session's error state runs and says why as a line of its
  // own; then the session ends as before.
  void ExpectConnectFailure(bool hosts, DWORD reason) {
    Open(PLAYGOLF_DIRECT_IP);
    Platform::Socket holder = Platform::Socket::ListenTcp(Platform::NetEndpoint::Loopback(0));
    Platform::NetEndpoint at;
    ASSERT_TRUE(holder.LocalEndpoint(at));
    if (hosts) {
      NetworkKernel::Settings settings = Layer().GetSettings();
      settings.port = at.Port();
      Layer().Configure(settings);
    } else {
      holder.Close();
      const std::string address = "127.0.0.1:" + std::to_string(at.Port());
      CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
          .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size() + 1), REG_SZ);
    }
    ASSERT_TRUE(TickUntil(NETSESSION_ERROR));
    ASSERT_EQ(Boxes().size(), 1u);
    const Support::RaisedBox& box = Boxes().back();
    EXPECT_EQ(box.form, Support::RaisedBox::kShowBlocked);
    EXPECT_EQ(box.captionId, 27478u);
    const std::string why = LoadText(reason).GetString();
    ASSERT_FALSE(why.empty());
    EXPECT_EQ(box.text, std::string(LoadText(32000).GetString()) + "\n" + why);
    ASSERT_TRUE(TickUntil(NETSESSION_DISCONNECT));
    EXPECT_NE(root.FindCommand(APPSHELL_ROUND_OVER, false), -1);
    EXPECT_EQ(net->ScreenAfterSession(), 0);
  }

  NetworkSessionShell* net = nullptr;
  MessageTap* tap = nullptr;
};

}  // namespace

TEST_F(NetworkSessionTest, AHostWalksFromConnectThroughTheLobbyToTheFinalAndDisconnects) {
  Open(PLAYGOLF_DIRECT_IP);
  // The first tick is idle; then connect, log in and wait for it.
  Tick();
  EXPECT_EQ(net->GetState(), 0);
  std::vector<int> walk;
  for (int i = 0; i < 6 && net->GetState() != NETSESSION_LOBBY; ++i) {
    Tick();
    walk.push_back(net->GetState());
  }
  EXPECT_EQ(walk, (Ids{NETSESSION_CONNECT, NETSESSION_LOGIN, NETSESSION_WAIT_LOGIN, NETSESSION_LOBBY}));
  // The password went with the login; the lobby of the kind is up.
  EXPECT_STREQ(Settings().Password(), "");
  EXPECT_EQ(tap->Of(GM_LOGGEDIN).size(), 1u);
  EXPECT_EQ(Support::ChildrenOf<DirectIPLobbyShell>(*net).size(), 1u);

  // The course settings create the game named in the registry, once.
  net->PostCommand(NETSESSION_LOBBY);
  net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  std::string game;
  net->network.GetCurrentGameName(game);
  EXPECT_EQ(game, "");
  net->ClearCommands();
  net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  net->network.GetCurrentGameName(game);
  EXPECT_EQ(game, "Pair");
  EXPECT_EQ(net->FindCommand(NETSESSION_LOBBY, false), 0);

  net->ClearCommands();
  net->OnShellMessage(ShellMessage{0, GM_JOINGAME, 0, 0});
  EXPECT_TRUE(TickUntil(NETSESSION_GAME_JOIN, 1));
  net->OnShellMessage(ShellMessage{0, GM_ROUNDSTARTED, 0, 0});
  EXPECT_TRUE(TickUntil(NETSESSION_GAME_START, 1));
  EXPECT_TRUE(net->network.IsGameInProgress());
  net->OnShellMessage(ShellMessage{0, GM_ROUNDFINISHED, 0, 0});
  EXPECT_TRUE(TickUntil(NETSESSION_GAME_FINAL, 1));
  EXPECT_FALSE(net->network.IsGameInProgress());

  // Any failure: error, disconnect, and the root ends the round once.
  root.PostCommand(APPSHELL_ROUND_OVER);
  net->PostCommand(NETSESSION_ERROR);
  EXPECT_TRUE(TickUntil(NETSESSION_DISCONNECT, 2));
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
  EXPECT_FALSE(net->network.IsAuthenticated());
}

// A burst from the network beyond a pass's share waits for the next pass, so the
// main loop keeps turning under it.
TEST_F(NetworkSessionTest, APassTakesAtMostItsShareOfTheNetworksMessagesAndTheNextTheRest) {
  Open(PLAYGOLF_DIRECT_IP);
  HostInLobby();
  Tick();
  Platform::Socket peer = Platform::Socket::ConnectTcp(Platform::NetEndpoint::Loopback(Layer().ListeningPort()));
  ASSERT_EQ(peer.FinishConnect(5000), 1);
  std::string bytes = Support::GreetingFrame("Chatty");
  const int lines = NetworkSessionShell::kMessagesPerPass + 100;
  for (int i = 0; i < lines; ++i) bytes += Support::ChatFrame("hi");
  for (std::size_t sent = 0; sent < bytes.size();) {
    const Platform::IoResult wrote = peer.Send(bytes.data() + sent, bytes.size() - sent);
    ASSERT_NE(wrote.status, Platform::IoStatus::Failed);
    sent += wrote.bytes;
  }
  // All of it read in before the pass.
  for (int round = 0; round < 1000 && Layer().QueuedMessages() < static_cast<std::size_t>(lines); ++round)
    Layer().HasMsg();
  const std::size_t waiting = Layer().QueuedMessages();
  ASSERT_GE(waiting, static_cast<std::size_t>(lines));
  Tick();
  EXPECT_EQ(Layer().QueuedMessages(), waiting - NetworkSessionShell::kMessagesPerPass);
  Tick();
  EXPECT_EQ(Layer().QueuedMessages(), 0u);
}

TEST_F(NetworkSessionTest, KeepAliveOnlyWhenAuthenticatedAndOncePerMinute) {
  Open(PLAYGOLF_DIRECT_IP);
  // Not connected yet: a minute passes without a keep-alive.
  clock->Advance(NetworkSessionShell::kKeepAliveMs + 1000);
  Tick();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kKeepAliveChannel), 0u);
  ASSERT_TRUE(TickUntil(NETSESSION_LOBBY));
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kKeepAliveChannel), 1u);
  clock->Advance(NetworkSessionShell::kKeepAliveMs);
  Tick();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kKeepAliveChannel), 1u);
  clock->Advance(1);
  Tick();
  Tick();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kKeepAliveChannel), 2u);
}

TEST_F(NetworkSessionTest, TheHostStampsTheWindOnlyDuringAGameAndSendsNoneWithoutALevel) {
  Open(PLAYGOLF_DIRECT_IP);
  ASSERT_TRUE(TickUntil(NETSESSION_LOBBY));
  clock->Advance(NetworkSessionShell::kWindMs + 1);
  Tick();
  // No game in progress: the channel is untouched.
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kWindChannel), 0u);
  net->OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  // The game starts: the first interval is long past.
  HostStartedGame();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kWindChannel), 1u);
  clock->Advance(NetworkSessionShell::kWindMs);
  Tick();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kWindChannel), 1u);
  clock->Advance(1);
  Tick();
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kWindChannel), 2u);
  // Without a level nothing was built to send.
  EXPECT_TRUE(tap->Of(GM_SENDPACKET).empty());
}

TEST_F(NetworkSessionTest, TheLoginTimesOutAfterThirtySecondsAlsoAfterAReconnect) {
  Open(PLAYGOLF_DIRECT_IP);
  // Not connected: the login is never confirmed.
  net->ClearCommands();
  net->SessionLogin();
  EXPECT_EQ(net->FindCommand(NETSESSION_WAIT_LOGIN, false), 0);
  // A reconnect logs in again: one wait, not two stamps and a silent hang.
  net->ClearCommands();
  net->SessionLogin();
  net->ClearCommands();
  clock->Advance(NetworkSessionShell::kLoginTimeoutMs);
  net->SessionWaitLogin();
  EXPECT_EQ(Support::DrainQueue(*net), (Ids{NETSESSION_WAIT_LOGIN}));
  clock->Advance(1);
  net->SessionWaitLogin();
  EXPECT_EQ(Support::DrainQueue(*net), (Ids{NETSESSION_ERROR}));
  EXPECT_EQ(tap->Of(GM_LOGINTIMEOUT).size(), 1u);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().textId, 32000u);
  EXPECT_EQ(Boxes().back().captionId, 27458u);
  // Cleared: the wait does nothing more.
  net->SessionWaitLogin();
  EXPECT_TRUE(Support::DrainQueue(*net).empty());
}

TEST_F(NetworkSessionTest, HandlersAnswerTheirMessages) {
  Open(PLAYGOLF_DIRECT_IP);
  struct Case {
    const char* what;
    DWORD type;
    std::int32_t word;
    DWORD box;  // the box's text id (0: none)
    Ids queue;  // the session's queue after it
  };
  const Case cases[] = {
      {"login refused: name", NETEVENT_LOGIN_FAILED, 101, 27401, {NETSESSION_ERROR}},
      {"login refused: the game is closed", NETEVENT_LOGIN_FAILED, 102, 27519, {NETSESSION_ERROR}},
      {"login refused: other", NETEVENT_LOGIN_FAILED, 7, 27517, {NETSESSION_ERROR}},
      {"login refused: the name is in use", NETEVENT_LOGIN_FAILED, NETLOGIN_NAME_IN_USE, 39760, {NETSESSION_ERROR}},
      {"a player leaving outside a game", NETEVENT_PLAYER_LEAVING, Engine::NetPlayerId(2, 0), 0, {NETSESSION_LOBBY}},
      {"connection lost outside a game", NETEVENT_CONNECTION_LOST, 0, 32000, {NETSESSION_LOBBY, NETSESSION_ERROR}},
  };
  for (const Case& c : cases) {
    net->ClearCommands();
    net->PostCommand(NETSESSION_LOBBY);
    const std::size_t boxes = Boxes().size();
    const PacketPtr packet = WordPacket(c.type, c.word, -1);
    net->OnShellMessage(MessageOf(packet));
    EXPECT_EQ(Support::DrainQueue(*net), c.queue) << c.what;
    if (c.box == 0) {
      EXPECT_EQ(Boxes().size(), boxes) << c.what;
    } else {
      ASSERT_EQ(Boxes().size(), boxes + 1) << c.what;
      EXPECT_EQ(Boxes().back().textId, c.box) << c.what;
    }
  }
}

TEST_F(NetworkSessionTest, AConnectionLostInTheLobbyIsToldAsLostNotAsNeverMade) {
  Open(PLAYGOLF_DIRECT_IP);
  HostInLobby();
  net->ClearCommands();
  const std::size_t boxes = Boxes().size();
  const PacketPtr packet = WordPacket(NETEVENT_CONNECTION_LOST, 0, -1);
  net->OnShellMessage(MessageOf(packet));
  ASSERT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(Boxes().back().textId, 25545u);
  EXPECT_EQ(Boxes().back().captionId, 27478u);
  EXPECT_EQ(Support::DrainQueue(*net), (Ids{NETSESSION_ERROR}));
}

TEST_F(NetworkSessionTest, ARefusedPlayerListFinalisesTheGameAndDisconnects) {
  Open(PLAYGOLF_DIRECT_IP);
  HostInLobby();
  net->ClearCommands();
  net->PostCommand(NETSESSION_LOBBY);
  const unsigned char junk[8] = {1, 0, 0, 0, 9, 9, 9, 9};
  auto list = std::make_unique<NetworkPacket>(PACKET_PLAYER_LIST, 0, sizeof junk, junk);
  list->SetSender(2);
  net->OnShellMessage(MessageOf(list));
  EXPECT_EQ(Support::DrainQueue(*net), (Ids{NETSESSION_DISCONNECT, NETSESSION_LOBBY}));
  EXPECT_EQ(tap->Of(GM_SESSIONERROR).size(), 1u);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().textId, 27510u);
  EXPECT_EQ(Boxes().back().form, Support::RaisedBox::kShowBlocked);
  EXPECT_EQ(net->playerListsReceived, 0);
}

// The host's list and its start come together: the network layer reads the
// start off the wire while the list still waits in its queue. A client takes
// the list until its own round has begun.
TEST_F(NetworkSessionTest, AClientTakesTheHostsListThatArrivesWithTheStart) {
  ConfigureLoopback(State());
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  // The host runs in a child, on its copy of this kernel.
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    NetworkCommand layer;
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(nullptr, 0) || !layer.Login("Hosty", "", 0) ||
        !layer.CreateGame("Pair", "", 0))
      return 1;
    const std::uint16_t port = Layer().ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 2;
    int asker = 0;
    for (int i = 0; i < 20000 && asker == 0; ++i) {
      MessageInput message{};
      if (layer.HasMsg() && layer.GetMsg(message) && message.id == NETEVENT_JOIN_REQUEST)
        asker = static_cast<int>(
            Platform::LoadLE<std::uint32_t>(reinterpret_cast<NetworkPacket*>(message.param)->GetData() + 4));
      NetworkCommand::ReleaseMsg(message);
      usleep(1000);
    }
    Select("Ann", 0);
    if (!layer.JoinAccept(asker) || !layer.SendPlayerList(-1) || !layer.SendGameValidate()) return 3;
    char go = 0;
    for (int i = 0; i < 20000 && !self.Receive(go, 1); ++i) layer.HasMsg();
    return 0;
  });
  ASSERT_TRUE(host.Started());
  OpenClientOf(host, "Kid");
  ASSERT_NE(net, nullptr);
  for (int i = 0; i < 5000 && !net->network.IsAuthenticated(); ++i) {
    Tick();
    usleep(1000);
  }
  ASSERT_TRUE(net->network.JoinGame("Pair", "", false));
  // Polled without delivering, until the start is read: the list waits in the queue.
  for (int i = 0; i < 5000 && !net->network.IsGameInProgress(); ++i) {
    net->network.HasMsg();
    usleep(1000);
  }
  ASSERT_TRUE(net->network.IsGameInProgress());
  Tick();
  const PlayerRefArray& selected = *Settings().GetSelectedPlayers();
  ASSERT_EQ(selected.GetSize(), 1);
  EXPECT_STREQ(selected[0]->GetPlayer()->GetName(), "Ann");
  EXPECT_TRUE(Boxes().empty());

  // Once its own round starts, a list is late: shown, and not taken.
  net->ClearCommands();
  net->PostCommand(NETSESSION_GAME_START);
  Tick();
  ASSERT_EQ(net->GetState(), NETSESSION_GAME_START);
  const unsigned char junk[8] = {1, 0, 0, 0, 9, 9, 9, 9};
  auto late = std::make_unique<NetworkPacket>(PACKET_PLAYER_LIST, 0, sizeof junk, junk);
  late->SetSender(1);
  EXPECT_TRUE(net->InputHandlePlayerList(MessageOf(late)));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back().textId, 27441u);
  EXPECT_EQ(selected.GetSize(), 1);
  host.Send('x');
  EXPECT_EQ(host.Wait(), 0);
}

TEST_F(NetworkSessionTest, AHostWhosePortIsTakenSaysSoBeforeTheSessionEnds) { ExpectConnectFailure(true, 39761); }

TEST_F(NetworkSessionTest, AHostThatDoesNotAnswerIsSaidSoBeforeTheSessionEnds) { ExpectConnectFailure(false, 39762); }

// A host in a child already has a player of the name this machine logs in
// with: the login fails at once (no login wait), says so, and the root goes
// back to the login screen.
TEST_F(NetworkSessionTest, ANameTheHostHasAlreadyIsToldAtOnceAndTheLoginScreenComesBack) {
  ConfigureLoopback(State());
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    NetworkCommand layer;
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(nullptr, 0) || !layer.Login("Hosty", "", 0))
      return 1;
    const std::uint16_t port = Layer().ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 2;
    char done = 0;
    for (int i = 0; i < 20000 && !self.Receive(done, 1); ++i) layer.HasMsg();
    return 0;
  });
  ASSERT_TRUE(host.Started());
  OpenClientOf(host, "hosty");
  ASSERT_NE(net, nullptr);
  tap = new MessageTap;
  root.AddChild(tap);
  Queue();
  // The program's clock stands still: only the host's answer can end the wait.
  for (int i = 0; i < 5000 && Boxes().empty(); ++i) {
    Tick();
    usleep(1000);
  }
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back().textId, 39760u);
  EXPECT_EQ(Boxes().back().captionId, 27402u);
  EXPECT_TRUE(tap->Of(GM_LOGINTIMEOUT).empty());
  EXPECT_FALSE(net->network.IsAuthenticated());
  ASSERT_TRUE(TickUntil(NETSESSION_DISCONNECT));
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_EQ(Boxes().size(), 1u) << "the closed connection is no second box";
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_ROUND_OVER});
  root.RouteAfterRound();
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_LOGIN});
  host.Send('x');
  EXPECT_EQ(host.Wait(), 0);
}

TEST_F(NetworkSessionTest, InAGameLeavingsOfGoneOrUnknownPlayersShowNothingAndALostConnectionEndsTheRound) {
  Open(PLAYGOLF_DIRECT_IP);
  HostInLobby();
  HostStartedGame();
  const std::size_t boxes = Boxes().size();
  // Nobody of that id plays here.
  const PacketPtr leaving = WordPacket(NETEVENT_PLAYER_LEAVING, Engine::NetPlayerId(2, 0), 1);
  EXPECT_FALSE(net->InputHandlePlayerLeaving(MessageOf(leaving)));
  // Already disconnecting.
  net->PostCommand(NETSESSION_DISCONNECT);
  EXPECT_FALSE(net->InputHandlePlayerLeaving(MessageOf(leaving)));
  // A payload that is not four bytes is not read.
  auto shortOne = std::make_unique<NetworkPacket>(NETEVENT_PLAYER_LEAVING, 0, 2, "ab");
  EXPECT_FALSE(net->InputHandlePlayerLeaving(MessageOf(shortOne)));
  EXPECT_EQ(Boxes().size(), boxes);

  // A hole of another game sends no update.
  EXPECT_FALSE(net->InputHandleGameUpdate(ShellMessage{0, GM_HOLEFINISHED, 0, net->network.GetLocalGameId() + 1}));
  // The lost connection ends the round once; the box says whether this
  // machine's own shot clock ran out lately.
  struct Case {
    DWORD sinceShotClock;
    DWORD box;
  };
  for (const Case c : {Case{0, 25545u}, Case{NetworkSessionShell::kQuietMs, 32004u}}) {
    net->ClearCommands();
    net->clock.Stamp(NetworkSessionShell::kShotClockChannel);
    clock->Advance(c.sinceShotClock);
    Queue();
    root.PostCommand(APPSHELL_ROUND_OVER);
    const std::size_t before = Boxes().size();
    const PacketPtr lost = WordPacket(NETEVENT_CONNECTION_LOST, 0, -1);
    net->OnShellMessage(MessageOf(lost));
    EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().back().textId, c.box);
    EXPECT_TRUE(Support::DrainQueue(*net).empty());
  }
}

TEST_F(NetworkSessionTest, AnInternetSessionReportsStrokesAndVotesAndIgnoresALossAfterItsFinal) {
  Open(PLAYGOLF_INTERNET);
  auto* internet = dynamic_cast<InternetSessionShell*>(net);
  ASSERT_NE(internet, nullptr);
  EXPECT_EQ(internet->service, NETSERVICE_INTERNET);
  // Strokes: 22 is only reported, 24 reported and sent, 57 neither.
  const PacketPtr stroke = BuildTurnPacket(PACKET_STROKE, 0, 3);
  const PacketPtr turnEnd = BuildTurnPacket(PACKET_TURN_END, 0, 5);
  const PacketPtr turnStart = BuildTurnPacket(PACKET_TURN_START, 0, 6);
  for (const PacketPtr* packet : {&stroke, &turnEnd, &turnStart})
    net->OnShellMessage(ShellMessage{0, GM_SENDPACKET, 0, reinterpret_cast<LPARAM>(packet->get())});
  std::vector<int> reported;
  for (const NetReport& report : Layer().Reports())
    if (report.kind == NetReport::Stroke) reported.push_back(report.player);
  EXPECT_EQ(reported, (std::vector<int>{3, 5}));

  // The shot clock: this machine's own only stamps; another's asks, and a No still votes.
  const PacketPtr own = WordPacket(GM_SHOTCLOCKEXPIRED, net->network.GetClientId(-1), -1);
  const std::size_t boxes = Boxes().size();
  net->OnShellMessage(MessageOf(own));
  EXPECT_EQ(net->clock.NumStamps(NetworkSessionShell::kShotClockChannel), 1u);
  EXPECT_EQ(Boxes().size(), boxes);
  booted.sink.QueueAnswer(IDNO);
  const PacketPtr other = WordPacket(GM_SHOTCLOCKEXPIRED, 7, -1);
  net->OnShellMessage(MessageOf(other));
  ASSERT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(Boxes().back().textId, 25546u);
  ASSERT_FALSE(Layer().Reports().empty());
  EXPECT_EQ(Layer().Reports().back().kind, NetReport::ShotClockVote);
  EXPECT_EQ(Layer().Reports().back().player, 7);
  EXPECT_FALSE(Layer().Reports().back().vote);

  // After the final a lost connection shows nothing and ends nothing.
  net->ExecuteCommand(NETSESSION_GAME_FINAL);
  EXPECT_TRUE(internet->gameFinal);
  Queue();
  const PacketPtr lost = WordPacket(NETEVENT_CONNECTION_LOST, 0, -1);
  net->OnShellMessage(MessageOf(lost));
  EXPECT_EQ(Boxes().size(), boxes + 1);
  EXPECT_TRUE(Queue().empty());
}

// ---------------------------------------------------------------------------
// The gate

class NetworkGateTest : public PacketRoundTest {
 protected:
  static constexpr int kHost = 1;
  static constexpr int kPeer = 2;
  static constexpr int kThird = 3;
  void SetUp() override {
    LoadRound();
    // Rex plays on the peer.
    CGameCommand kernel(gameId);
    kernel.GetPlayer(rexIndex)->SetRemoteID(Engine::NetPlayerId(kPeer, 0));
    rex->SetRemoteID(Engine::NetPlayerId(kPeer, 0));
  }
  NetRefusal Gate(const PacketPtr& packet, int sender, int own = kHost, bool withLevel = true) {
    packet->SetSender(sender);
    MessageInput message{0, static_cast<int>(packet->GetType()), 1, reinterpret_cast<LPARAM>(packet.get())};
    return GateNetworkMessage(message, NetGateView{own, kHost, withLevel ? level : nullptr});
  }
  struct Case {
    const char* what;
    PacketPtr packet;
    int sender;
    bool withLevel;
    NetRefusal expected;
  };
  // Each case's packet, from its sender to this host, meets the case's refusal (or none).
  void ExpectGate(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Gate(c.packet, c.sender, kHost, c.withLevel), c.expected) << c.what;
  }
};

TEST_F(NetworkGateTest, BadMessagesAreRefusedAndGoodOnesPass) {
  CBaseGameSettings base;
  std::vector<Case> cases;
  cases.push_back({"the peer's aim for its own golfer",
                   BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, rexIndex), kPeer, true, NetRefusal::None});
  cases.push_back({"a motion without its word", BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, gameId, rexIndex), kPeer,
                   true, NetRefusal::SubType});
  cases.push_back({"a forged sender", BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, rexIndex), kThird, true,
                   NetRefusal::NotOwner});
  cases.push_back({"an action of no sub-type", BuildPlayerActionPacket(9999, std::int32_t{1}, gameId, rexIndex), kPeer,
                   true, NetRefusal::SubType});
  cases.push_back({"a golfer of this machine", BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, annIndex), kPeer,
                   true, NetRefusal::LocalPlayer});
  cases.push_back(
      {"nobody at that index", BuildTurnPacket(PACKET_TURN_START, gameId, 9), kPeer, true, NetRefusal::NotOwner});
  cases.push_back(
      {"another game", BuildTurnPacket(PACKET_TURN_START, gameId + 5, rexIndex), kPeer, true, NetRefusal::NoGame});
  cases.push_back({"in-round before the level", BuildTurnPacket(PACKET_TURN_START, gameId, rexIndex), kPeer, false,
                   NetRefusal::NoGame});
  // Every machine ends each golfer's turn itself: a peer's turn end acts for nobody, whoever it names.
  cases.push_back({"a turn end for a golfer of this machine", BuildTurnPacket(PACKET_TURN_END, gameId, annIndex), kPeer,
                   true, NetRefusal::None});
  cases.push_back({"a turn end for the peer's golfer", BuildTurnPacket(PACKET_TURN_END, gameId, rexIndex), kThird, true,
                   NetRefusal::None});
  cases.push_back({"a turn end before the level", BuildTurnPacket(PACKET_TURN_END, gameId, rexIndex), kPeer, false,
                   NetRefusal::None});
  cases.push_back({"wind from a client", BuildWindPacket(1.0f, 0.0f, 3.0f, gameId), kPeer, true, NetRefusal::NotHost});
  cases.push_back({"wind from the host", BuildWindPacket(1.0f, 0.0f, 3.0f, gameId), kHost, true, NetRefusal::None});
  cases.push_back(
      {"a hole change from a client", BuildHoleChangePacket(2, gameId, rexIndex), kPeer, true, NetRefusal::NotHost});
  cases.push_back({"settings from a client",
                   std::make_unique<NetworkPacket>(PACKET_GAME_SETTINGS, 0, CBaseGameSettings::kSize, &base), kPeer,
                   true, NetRefusal::NotHost});
  cases.push_back({"settings of the wrong size", std::make_unique<NetworkPacket>(PACKET_GAME_SETTINGS, 0, 12, &base),
                   kHost, true, NetRefusal::Size});
  cases.push_back({"game ready from a client", std::make_unique<NetworkPacket>(NETEVENT_GAME_READY, 0, 0, nullptr),
                   kPeer, true, NetRefusal::NotHost});
  cases.push_back({"a leave for another's golfer", WordPacket(PACKET_LEAVE_GAME, Engine::NetPlayerId(kPeer, 0), 0),
                   kThird, true, NetRefusal::NotOwner});
  cases.push_back({"a leave for its own golfer", WordPacket(PACKET_LEAVE_GAME, Engine::NetPlayerId(kPeer, 0), 0), kPeer,
                   true, NetRefusal::None});
  // No frame of its type comes off the wire: a lost connection is this machine's own notice, made under
  // the id it had then, which the loss itself may have taken back since.
  cases.push_back({"this machine's own lost connection",
                   std::make_unique<NetworkPacket>(NETEVENT_CONNECTION_LOST, 0, 0, nullptr), kHost, true,
                   NetRefusal::None});
  cases.push_back({"a lost connection made under the id this machine had",
                   std::make_unique<NetworkPacket>(NETEVENT_CONNECTION_LOST, 0, 0, nullptr), kPeer, true,
                   NetRefusal::None});
  cases.push_back({"a team choice for a side only this machine plays", BuildTeamShotPacket(annIndex, gameId), kPeer,
                   true, NetRefusal::NotOwner});
  ExpectGate(cases);

  // A plain code is the layer's own; a packet message without its packet is refused.
  EXPECT_EQ(GateNetworkMessage(MessageInput{0, NETEVENT_SEND_PLAYER_LIST, 0, 0}, NetGateView{kHost, kHost, level}),
            NetRefusal::None);
  EXPECT_EQ(GateNetworkMessage(MessageInput{0, PACKET_PLAYER_ACTION, 1, 0}, NetGateView{kHost, kHost, level}),
            NetRefusal::NoPacket);
}

TEST_F(NetworkGateTest, ValuesNoGolferCouldPlayAreRefusedBeforeTheyReachHim) {
  std::vector<Case> cases;
  // The peer's own golfer, with values no golfer has: each refused before it reaches him.
  const auto swingOf = [&](const std::function<void(SWINGINFO_MSG&)>& change) {
    SWINGINFO_MSG swing;
    swing.power = 0.8f;
    change(swing);
    return BuildSwingPacket(swing, gameId, rexIndex);
  };
  cases.push_back({"a swing of his", swingOf([](SWINGINFO_MSG&) {}), kPeer, true, NetRefusal::None});
  cases.push_back(
      {"a swing of absurd power", swingOf([](SWINGINFO_MSG& s) { s.power = 1e30f; }), kPeer, true, NetRefusal::Value});
  cases.push_back({"a swing aimed a million turns round", swingOf([](SWINGINFO_MSG& s) { s.aim = 6.3e6f; }), kPeer,
                   true, NetRefusal::Value});
  cases.push_back({"a swing with no club of the bag", swingOf([](SWINGINFO_MSG& s) { s.club = 99; }), kPeer, true,
                   NetRefusal::Value});
  cases.push_back({"a swing of a giant's strength", swingOf([](SWINGINFO_MSG& s) { s.strength = 40.0f; }), kPeer, true,
                   NetRefusal::Value});
  cases.push_back({"a swing with ten times the backspin",
                   swingOf([](SWINGINFO_MSG& s) { s.shot.Adjust(5, 10.0f, false); }), kPeer, true, NetRefusal::Value});
  cases.push_back({"a club of no bag", BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{99}, gameId, rexIndex),
                   kPeer, true, NetRefusal::Value});
  cases.push_back({"a club of his bag", BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{4}, gameId, rexIndex),
                   kPeer, true, NetRefusal::None});
  cases.push_back({"a shot type of no shot",
                   BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{12345}, gameId, rexIndex), kPeer, true,
                   NetRefusal::Value});
  ExpectGate(cases);
}

TEST_F(NetworkGateTest, AnswersAndInvitationsMustNameTheMachineThatSentThem) {
  std::vector<Case> cases;
  // Answers and invitations name the player who sent them.
  const auto named = [](DWORD type, int player, const std::string& text) {
    std::string data(8, '\0');
    data[4] = static_cast<char>(player);
    if (!text.empty()) data += text + '\0';
    return std::make_unique<NetworkPacket>(type, 0, static_cast<DWORD>(data.size()), data.data());
  };
  cases.push_back(
      {"an invitation from its inviter", named(NETEVENT_INVITATION, kPeer, "Pair"), kPeer, false, NetRefusal::None});
  cases.push_back({"an invitation naming another inviter", named(NETEVENT_INVITATION, kThird, "Pair"), kPeer, false,
                   NetRefusal::NotOwner});
  cases.push_back(
      {"an invitation with no game", named(NETEVENT_INVITATION, kPeer, ""), kPeer, false, NetRefusal::Size});
  cases.push_back({"an invitation declined for another", named(NETEVENT_INVITE_DECLINED, kThird, ""), kPeer, false,
                   NetRefusal::NotOwner});
  cases.push_back(
      {"a join declined by a client", named(NETEVENT_DECLINED, kPeer, ""), kPeer, false, NetRefusal::NotHost});
  cases.push_back({"a join declined by the host", named(NETEVENT_DECLINED, kHost, ""), kHost, false, NetRefusal::None});
  cases.push_back({"a game closed by a client", std::make_unique<NetworkPacket>(NETEVENT_GAME_CLOSED, 0, 0, nullptr),
                   kPeer, false, NetRefusal::NotHost});
  ExpectGate(cases);
}

TEST_F(NetworkGateTest, TheSessionDeliversWhatPassesAndLogsAndCountsWhatItRefuses) {
  DirectIPSessionShell standalone;
  standalone.level = level;
  auto* heard = new MessageTap;
  level->AddChild(heard);
  // Not connected: this machine is -1 and there is no host (0); the peer's golfer is still the peer's.
  const PacketPtr forged = BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, rexIndex);
  forged->SetSender(kThird);
  const PacketPtr good = BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, rexIndex);
  good->SetSender(kPeer);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(standalone.DeliverNetworkMessage(
      MessageInput{0, PACKET_PLAYER_ACTION, 1, reinterpret_cast<LPARAM>(forged.get())}));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("sender 3, type 8"), std::string::npos) << logged;
  EXPECT_EQ(standalone.RefusedMessages(), 1);
  EXPECT_TRUE(heard->Of(PACKET_PLAYER_ACTION).empty());
  EXPECT_TRUE(
      standalone.DeliverNetworkMessage(MessageInput{0, PACKET_PLAYER_ACTION, 1, reinterpret_cast<LPARAM>(good.get())}));
  EXPECT_EQ(heard->Of(PACKET_PLAYER_ACTION).size(), 1u);
  EXPECT_EQ(standalone.RefusedMessages(), 1);
  standalone.level = nullptr;
}

// A peer that starts its round first: what it sends before this machine's round
// is up is held and reaches the round once it is, in the order it came. A
// flooding peer keeps only its newest records and displaces nobody else's.
TEST_F(NetworkGateTest, RecordsArrivingBeforeTheRoundIsUpAreHeldBoundedPerPeerAndInAll) {
  DirectIPSessionShell standalone;
  auto* heard = new MessageTap;
  level->AddChild(heard);
  const auto arrive = [&](PacketPtr packet, int sender) {
    packet->SetSender(sender);
    MessageInput message{0, static_cast<int>(packet->GetType()), 1, reinterpret_cast<LPARAM>(packet.release())};
    standalone.DeliverOrHold(message);
    NetworkCommand::ReleaseMsg(message);
  };
  arrive(BuildTurnPacket(PACKET_TURN_START, gameId, rexIndex), kPeer);
  const std::size_t flood = NetworkSessionShell::kHeldPerPeer + 40;
  for (std::size_t i = 0; i < flood; ++i) arrive(BuildTurnPacket(PACKET_STROKE, gameId, rexIndex), kThird);
  arrive(BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.5f, gameId, rexIndex), kPeer);
  EXPECT_EQ(standalone.HeldRecords(), NetworkSessionShell::kHeldPerPeer + 2);
  EXPECT_EQ(standalone.RefusedMessages(), 0);
  EXPECT_TRUE(heard->Of(PACKET_TURN_START).empty());

  // Still no round: nothing is let go.
  standalone.DeliverHeldRecords();
  EXPECT_EQ(standalone.HeldRecords(), NetworkSessionShell::kHeldPerPeer + 2);

  // The round is up: the peer's two records reach it in order; the flood is
  // what the gate makes of it (the golfer is not the third machine's).
  standalone.level = level;
  testing::internal::CaptureStderr();
  standalone.DeliverHeldRecords();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(standalone.HeldRecords(), 0u);
  EXPECT_EQ(heard->Of(PACKET_TURN_START).size(), 1u);
  EXPECT_EQ(heard->Of(PACKET_PLAYER_ACTION).size(), 1u);
  EXPECT_EQ(standalone.RefusedMessages(), static_cast<int>(NetworkSessionShell::kHeldPerPeer));
  std::vector<int> order;
  for (const MessageTap::Seen& seen : heard->All())
    if (seen.id == PACKET_TURN_START || seen.id == PACKET_PLAYER_ACTION) order.push_back(seen.id);
  EXPECT_EQ(order, (std::vector<int>{PACKET_TURN_START, PACKET_PLAYER_ACTION}));

  // A host that stamps more senders than a room has machines holds no more than they would.
  standalone.level = nullptr;
  const int senders = static_cast<int>(NetworkSessionShell::kHeldInAll / NetworkSessionShell::kHeldPerPeer) + 2;
  for (int sender = 1; sender <= senders; ++sender)
    for (std::size_t i = 0; i < NetworkSessionShell::kHeldPerPeer; ++i)
      arrive(BuildTurnPacket(PACKET_STROKE, gameId, rexIndex), 100 + sender);
  EXPECT_EQ(standalone.HeldRecords(), NetworkSessionShell::kHeldInAll);
  testing::internal::CaptureStderr();
  standalone.level = level;
  standalone.DeliverHeldRecords();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(standalone.RefusedMessages(),
            static_cast<int>(NetworkSessionShell::kHeldPerPeer + NetworkSessionShell::kHeldInAll));

  // With the round up, a record for no game of it is refused at once, not held.
  testing::internal::CaptureStderr();
  arrive(BuildTurnPacket(PACKET_STROKE, gameId + 5, rexIndex), kPeer);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(standalone.HeldRecords(), 0u);
  EXPECT_EQ(standalone.RefusedMessages(),
            static_cast<int>(NetworkSessionShell::kHeldPerPeer + NetworkSessionShell::kHeldInAll) + 1);
  standalone.level = nullptr;
}

TEST_F(NetworkSessionTest, TheLeaderboardGivesLocalHumansTheirTotalsAndNobodyElse) {
  Open(PLAYGOLF_INTERNET);
  auto* internet = dynamic_cast<InternetSessionShell*>(net);
  ASSERT_NE(internet, nullptr);
  CPlayer* ann = Select("Ann", 0);
  CPlayer* rex = Select("Rex", 0);
  auto remote = MakeRemotePlayer(std::make_unique<HumanPlayer>("Ray"));
  CPlayer* ray = remote.get();
  static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(remote));
  for (CPlayer* player : {ann, rex, ray}) player->SetTotalScore(1);
  const int annTotal = ann->InScore() + ann->OutScore();
  // Ann's strokes agree with hers: the score is copied. Rex's are two more
  // than his: the score is taken back by two. "ann" is not Ann; Ray plays elsewhere.
  const int rexTotal = rex->InScore() + rex->OutScore();
  Layer().SetLeaderboard(
      {{u"Ann", 4, annTotal, -3}, {u"Rex", 4, rexTotal + 2, 5}, {u"ann", 4, 0, 40}, {u"Ray", 4, 0, 9}});
  EXPECT_TRUE(internet->ApplyLeaderboard());
  EXPECT_EQ(ann->TotalScore(), -3);
  EXPECT_EQ(rex->TotalScore(), 3);
  EXPECT_EQ(ray->TotalScore(), 1);
  // The round's start takes them too.
  Layer().SetLeaderboard({{u"Ann", 5, annTotal, 2}});
  internet->SessionGameStart();
  EXPECT_EQ(ann->TotalScore(), 2);
}
