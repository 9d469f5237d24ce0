#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/NetFrames.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Support/ChildProcess.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/RegEntry.h"

namespace {

constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";

struct Received {
  int id = 0;
  std::unique_ptr<NetworkPacket> packet;
  LPARAM value = 0;
};

// One machine of a network game: a kernel with its network layer on loopback.
struct Machine {
  CGolfKernel kernel;
  Engine::KernelState& state = *Engine::StateOf(&kernel);
  NetworkKernel& net = state.network;
  std::vector<Received> got;

  explicit Machine(std::uint64_t peerTimeoutMs = NetworkKernel::Settings{}.peerTimeoutMs) {
    NetworkKernel::Settings settings;
    settings.port = 0;
    settings.discoveryPort = 0;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    settings.peerTimeoutMs = peerTimeoutMs;
    net.Configure(settings);
    // The holes of an 18-hole round, as game setup leaves them: a peer refuses settings without.
    state.gameSettings.FirstHoleNumber(1);
    state.gameSettings.LastHoleNumber(18);
  }

  void Pump() {
    while (net.HasMsg()) {
      Received message;
      bool isPacket = false;
      LPARAM param = 0;
      ASSERT_TRUE(net.GetMsg(message.id, param, isPacket));
      if (isPacket) {
        message.packet.reset(reinterpret_cast<NetworkPacket*>(param));
      } else {
        message.value = param;
      }
      got.push_back(std::move(message));
    }
  }

  const Received* Find(int id) const {
    for (const Received& message : got) {
      if (message.id == id) return &message;
    }
    return nullptr;
  }
  const Received* Last(int id) const {
    for (auto it = got.rbegin(); it != got.rend(); ++it) {
      if (it->id == id) return &*it;
    }
    return nullptr;
  }
  // Takes a received player list, as the session does.
  bool TakeList(const Received* list) {
    return list && net.SetPlayerList(list->packet->GetData(), list->packet->GetDataSize());
  }
  int Count(int id) const {
    int count = 0;
    for (const Received& message : got) count += message.id == id ? 1 : 0;
    return count;
  }

  void AddGolfer(std::unique_ptr<CPlayer> golfer) {
    state.gameSettings.GetSelectedPlayers()->Add(new PlayerReference(golfer.release()));
  }
};

// Pumps the machines until the condition holds: bounded in rounds and in real time.
bool PumpUntil(const std::vector<Machine*>& machines, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int round = 0; round < 200000 && std::chrono::steady_clock::now() < deadline; ++round) {
    for (Machine* machine : machines) machine->Pump();
    if (done()) return true;
  }
  return false;
}

// The login screen's "HostIPAddress": the typed text without its terminator.
void SetHostAddress(const std::string& address) {
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
      .SetValue("HostIPAddress", address.data(), static_cast<DWORD>(address.size()), REG_SZ);
}

// The client's golfers travel to the host: the list as the host received it.
const Received* ListToHost(Machine& host, Machine& client) {
  const int before = host.Count(PACKET_PLAYER_LIST);
  EXPECT_TRUE(client.net.SendPlayerList(client.net.GetHostId()));
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return host.Count(PACKET_PLAYER_LIST) > before; }));
  return host.Last(PACKET_PLAYER_LIST);
}

std::string Address(const Machine& host) { return "127.0.0.1:" + std::to_string(host.net.ListeningPort()); }

// A machine that hosts (direct IP without an address, or LAN), logged in as "Hosty".
void StartHost(Machine& host, int service = NETSERVICE_DIRECT_IP) {
  SetHostAddress("");
  ASSERT_TRUE(host.net.CreateConnection(service));
  ASSERT_TRUE(host.net.Connect(nullptr, 0));
  ASSERT_TRUE(host.net.Login("Hosty", "", 0));
}

// A direct-IP client of the host, connected and not logged in yet.
void ConnectOnly(Machine& host, Machine& client) {
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(client.net.Connect(Address(host).c_str(), 0));
}

// ... logged in under the alias.
void ConnectClient(Machine& host, Machine& client, const char* alias) {
  ConnectOnly(host, client);
  ASSERT_TRUE(client.net.Login(alias, "secret", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated() && host.net.IsAuthenticated(); }));
}

// A direct-IP host with a game, and a client logged in to it.
void HostAndClient(Machine& host, Machine& client) {
  StartHost(host);
  ASSERT_TRUE(host.net.CreateGame("Sunday Four", "", 0));
  ConnectClient(host, client, "Kid");
}

// ... who has joined the game, the host having accepted.
void Joined(Machine& host, Machine& client) {
  HostAndClient(host, client);
  ASSERT_TRUE(client.net.JoinGame("sunday four", "", false));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  const Received* request = host.Find(NETEVENT_JOIN_REQUEST);
  const int asker = static_cast<int>(Platform::LoadLE<std::uint32_t>(request->packet->GetData() + 4));
  EXPECT_EQ(asker, client.net.GetClientId());
  ASSERT_TRUE(host.net.JoinAccept(asker));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return client.Find(NETEVENT_SEND_PLAYER_LIST) != nullptr && client.net.GetNumberOfPlayers() == 2;
  }));
}

// A host with a game and a client who joined it. The host's kernel is the
// newer one, so commands built in a test reach the host.
class JoinedGame : public ::testing::Test {
 protected:
  void SetUp() override { Joined(host, client); }

  Machine client;
  Machine host;
};

std::string Frame(DWORD type, const std::string& payload, int sender = 0) {
  NetworkPacket packet(type, 0, static_cast<DWORD>(payload.size()), payload.data());
  packet.SetSender(sender);
  return std::string(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize());
}

TEST(NetFrameReader, FramesSplitAtEveryByteBoundaryArriveWhole) {
  const std::vector<std::string> frames = {Frame(NETFRAME_KEEPALIVE, ""), Frame(PACKET_MENU_COMMAND, "abcd"),
                                           Frame(NETEVENT_CHAT, std::string(8, '\1') + "hello")};
  std::string stream;
  for (const std::string& frame : frames) stream += frame;
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    for (std::size_t second = cut; second <= stream.size(); second += 7) {
      Engine::NetFrameReader reader;
      const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
      std::vector<std::string> out;
      std::string frame;
      ASSERT_TRUE(reader.Feed(bytes, cut));
      while (reader.Next(frame)) out.push_back(frame);
      ASSERT_TRUE(reader.Feed(bytes + cut, second - cut));
      while (reader.Next(frame)) out.push_back(frame);
      ASSERT_TRUE(reader.Feed(bytes + second, stream.size() - second));
      while (reader.Next(frame)) out.push_back(frame);
      ASSERT_EQ(out, frames) << "cut at " << cut << " and " << second;
      EXPECT_EQ(reader.Buffered(), 0u);
    }
  }
}

TEST(NetFrameReader, ALengthNoFrameCanHaveBreaksTheStream) {
  for (std::uint32_t length : {0u, 44u, static_cast<std::uint32_t>(Engine::kNetMaxFrame + 1), 0xFFFFFFFFu}) {
    Engine::NetFrameReader reader;
    unsigned char bytes[4];
    Platform::StoreLE<std::uint32_t>(bytes, length);
    EXPECT_FALSE(reader.Feed(bytes, 2) && reader.Feed(bytes + 2, 2)) << length;
    std::string frame;
    EXPECT_FALSE(reader.Next(frame));
    EXPECT_TRUE(reader.Broken());
  }
}

// A raw connection to a host, speaking frames by hand.
struct RawClient {
  Platform::Socket socket;

  explicit RawClient(const Machine& host) {
    Platform::NetEndpoint at = Platform::NetEndpoint::Loopback(host.net.ListeningPort());
    socket = Platform::Socket::ConnectTcp(at);
    EXPECT_EQ(socket.FinishConnect(5000), 1);
  }
  void Write(const std::string& bytes) { ASSERT_EQ(socket.Send(bytes.data(), bytes.size()).bytes, bytes.size()); }
  // The frames that arrive until the host closes the connection (bounded).
  std::vector<std::string> FramesUntilClosed(Machine& host) {
    Engine::NetFrameReader reader;
    std::vector<std::string> frames;
    bool closed = false;
    PumpUntil({&host}, [&] {
      unsigned char buffer[4096];
      const Platform::IoResult got = socket.Receive(buffer, sizeof buffer);
      if (got.status == Platform::IoStatus::Done) reader.Feed(buffer, got.bytes);
      closed = got.status == Platform::IoStatus::Closed || got.status == Platform::IoStatus::Failed;
      return closed;
    });
    std::string frame;
    while (reader.Next(frame)) frames.push_back(frame);
    if (!closed) ADD_FAILURE() << "the host kept the connection open";
    return frames;
  }
  bool Closed() {
    char buffer[4096];
    for (;;) {
      const Platform::IoResult got = socket.Receive(buffer, sizeof buffer);
      if (got.status == Platform::IoStatus::Done) continue;
      return got.status == Platform::IoStatus::Closed || got.status == Platform::IoStatus::Failed;
    }
  }
};

std::string Hello(const char* alias) {
  std::string field(Engine::kNetAliasSize, '\0');
  std::memcpy(field.data(), alias, std::strlen(alias));
  return Frame(NETFRAME_HELLO, field);
}

struct BadFrameCase {
  const char* name;
  std::function<std::string()> bytes;
  bool closes;  // the stream can no longer be framed
};

class BadFrames : public ::testing::TestWithParam<BadFrameCase> {};

TEST_P(BadFrames, AreDroppedAndCounted) {
  Machine host;
  StartHost(host);
  RawClient raw(host);
  raw.Write(Hello("Raw"));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 2; }));
  testing::internal::CaptureStderr();
  raw.Write(GetParam().bytes());
  const bool dropped = PumpUntil({&host}, [&] { return host.net.DroppedFrames() == 1; });
  const std::string logged = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(dropped);
  // A frame cut whole from the stream is told with its sender; a stream that breaks is only closed.
  if (!GetParam().closes) EXPECT_NE(logged.find("Network frame dropped: sender "), std::string::npos) << logged;
  if (GetParam().closes) {
    EXPECT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 1; }));
  } else {
    // The connection goes on: a good frame after the bad one is taken.
    raw.Write(Frame(NETFRAME_KEEPALIVE, ""));
    for (int i = 0; i < 100; ++i) host.Pump();
    EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
    EXPECT_EQ(host.net.DroppedFrames(), 1);
  }
}

std::string WithLength(std::string frame, std::uint32_t length) {
  Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(frame.data()), length);
  return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFrames,
    ::testing::Values(
        BadFrameCase{"DataSizeDisagrees",
                     [] {
                       std::string frame = Frame(PACKET_MENU_COMMAND, "abcd");
                       Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(frame.data()) + 20, 3);
                       return frame;
                     },
                     false},
        BadFrameCase{"UnknownType", [] { return Frame(777, ""); }, false},
        BadFrameCase{"SizeTheTypeNeverHas", [] { return Frame(PACKET_WIND, "abcd"); }, false},
        BadFrameCase{"HostOnlyTypeFromAClient", [] { return Frame(NETFRAME_WELCOME, std::string(8, '\1')); }, false},
        BadFrameCase{"ChatWithoutItsEnd", [] { return Frame(NETEVENT_CHAT, std::string(20, 'x')); }, false},
        BadFrameCase{"SettingsThatAreNotValid",
                     [] { return Frame(PACKET_GAME_SETTINGS, std::string(CBaseGameSettings::kSize, '\xFF')); }, false},
        BadFrameCase{"LengthBelowAHeader", [] { return WithLength(Frame(NETFRAME_KEEPALIVE, ""), 12); }, true},
        BadFrameCase{"LengthOverTheCap",
                     [] { return WithLength(Frame(NETFRAME_KEEPALIVE, ""), Engine::kNetMaxFrame + 1); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkKernel, AFrameBeforeTheClientSaysWhoItIsIsDropped) {
  Machine host;
  StartHost(host);
  RawClient raw(host);
  raw.Write(Frame(PACKET_MENU_COMMAND, "abcd"));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.DroppedFrames() == 1; }));
  EXPECT_EQ(host.Find(PACKET_MENU_COMMAND), nullptr);
}

TEST(NetworkKernel, DirectIpWithNoAddressHostsAndWithOneConnects) {
  Machine host;
  StartHost(host);
  EXPECT_NE(host.net.ListeningPort(), 0);
  EXPECT_EQ(host.net.GetClientId(), NetworkKernel::kHostId);
  EXPECT_TRUE(host.net.IsHost());

  SetHostAddress(Address(host));
  Machine client;
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(client.net.Connect(nullptr, 0));
  EXPECT_EQ(client.net.ListeningPort(), 0);
  ASSERT_TRUE(client.net.Login("Kid", "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated(); }));
  EXPECT_EQ(client.net.GetHostId(), NetworkKernel::kHostId);
  EXPECT_GT(client.net.GetClientId(), NetworkKernel::kHostId);
  EXPECT_FALSE(client.net.IsHost());
  EXPECT_EQ(client.net.GetCurrentRoomName(), "Direct IP");
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfPlayersInRoom() == 2; }));
  SetHostAddress("");
}

TEST(NetworkKernel, AHostOnIpv6LoopbackIsReachedByItsBracketedAddress) {
  if (!Platform::Socket::ListenTcp(Platform::NetEndpoint::Loopback(0, true)).IsOpen()) {
    GTEST_SKIP() << "no IPv6 loopback here";
  }
  Machine host;
  NetworkKernel::Settings settings = host.net.GetSettings();
  settings.listenAddress = "::1";
  host.net.Configure(settings);
  StartHost(host);
  Machine client;
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(client.net.Connect(("[::1]:" + std::to_string(host.net.ListeningPort())).c_str(), 0));
  ASSERT_TRUE(client.net.Login("Kid", "", 0));
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated(); }));
}

TEST(NetworkKernel, AnAddressThatIsNotOneOrHasNoHostFailsToConnect) {
  Machine client;
  for (const char* address : {"300.1.1.1;x", "127.0.0.1:0"}) {
    ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
    EXPECT_FALSE(client.net.Connect(address, 0)) << address;
    EXPECT_FALSE(client.net.IsValidConnection());
  }
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_INTERNET));
  EXPECT_FALSE(client.net.Connect(nullptr, 0)) << "no server address";
  // A stored address too long to be read makes no host of this machine.
  SetHostAddress(std::string(60, '1'));
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
  EXPECT_FALSE(client.net.Connect(nullptr, 0));
  EXPECT_EQ(client.net.ListeningPort(), 0);
  SetHostAddress("");
}

TEST_F(JoinedGame, AJoinIsAskedOfTheHostAndAnsweredToTheJoiner) {
  // The game goes by the host's spelling of its name.
  EXPECT_EQ(client.net.GetCurrentGameName(), "Sunday Four");
  EXPECT_TRUE(client.Find(NETEVENT_JOINED));
  // Joined comes before the request for the golfers.
  int joinedAt = -1;
  int listAt = -1;
  for (std::size_t i = 0; i < client.got.size(); ++i) {
    if (client.got[i].id == NETEVENT_JOINED) joinedAt = static_cast<int>(i);
    if (client.got[i].id == NETEVENT_SEND_PLAYER_LIST) listAt = static_cast<int>(i);
  }
  EXPECT_LT(joinedAt, listAt);
  EXPECT_EQ(host.net.GetNumberOfPlayers(), 2);
  char name[28];
  ASSERT_TRUE(client.net.GetPlayerNameInGame(name, sizeof name, "Sunday Four", 1));
  EXPECT_STREQ(name, "Kid");
}

TEST(NetworkKernel, ARefusedJoinLeavesTheJoinerOutside) {
  Machine host;
  Machine client;
  HostAndClient(host, client);
  ASSERT_TRUE(client.net.JoinGame("Sunday Four", "", false));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  ASSERT_TRUE(host.net.JoinRefuse(client.net.GetClientId()));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(NETEVENT_DECLINED) != nullptr; }));
  EXPECT_EQ(client.net.GetCurrentGameName(), "");
  EXPECT_EQ(host.net.GetNumberOfPlayers(), 1);
}

// The host closes its game while a join is on its way or unanswered: the
// joiner hears either way and is free to join again, never left waiting.
TEST(NetworkKernel, AHostClosingItsGameAnswersTheJoinItHasNotAccepted) {
  struct Case {
    const char* name;
    bool requestRead;  // the host read the join before it closed
    int heard;         // what the joiner hears
  };
  for (const Case& c : {Case{"closed before the join is read", false, NETEVENT_LOBBY_ERROR},
                        Case{"closed with the join unanswered", true, NETEVENT_GAME_CLOSED}}) {
    SCOPED_TRACE(c.name);
    Machine host;
    Machine client;
    HostAndClient(host, client);
    ASSERT_TRUE(client.net.JoinGame("Sunday Four", "", false));
    if (c.requestRead)
      ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
    ASSERT_TRUE(host.net.LeaveGame());
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(c.heard) != nullptr; }));
    if (c.heard == NETEVENT_GAME_CLOSED) EXPECT_EQ(client.Find(c.heard)->packet->GetSender(), client.net.GetHostId());
    EXPECT_EQ(client.net.GetCurrentGameName(), "");
    // A late yes lets nobody into a game that is gone.
    EXPECT_FALSE(host.net.JoinAccept(client.net.GetClientId()));
    EXPECT_EQ(host.net.GetNumberOfPlayers(), 0);
    // The joiner may ask for the host's next game.
    ASSERT_TRUE(host.net.CreateGame("Monday Two", "", 0));
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfGames() == 1; }));
    EXPECT_TRUE(client.net.JoinGame("Monday Two", "", false));
  }
}

TEST(NetworkKernel, JoiningAGameThatIsNotThereGivesALobbyErrorWithAPlainCode) {
  Machine host;
  Machine client;
  HostAndClient(host, client);
  ASSERT_TRUE(client.net.JoinGame("Nobody's Game", "", false));
  // The program's pump: the error code is not a packet and must not be deleted.
  NetworkCommand command;
  bool found = false;
  EXPECT_TRUE(PumpUntil({&host}, [&] {
    MessageInput message;
    while (command.HasMsg() && command.GetMsg(message)) {
      if (message.id == NETEVENT_LOBBY_ERROR) {
        found = true;
        EXPECT_EQ(message.paramIsPacket, 0);
        EXPECT_EQ(message.param, NETERROR_NO_GAME);
      }
      NetworkCommand::ReleaseMsg(message);
      EXPECT_EQ(message.param, 0);
    }
    return found;
  }));
  EXPECT_EQ(client.net.GetCurrentGameName(), "");
}

TEST_F(JoinedGame, SettingsAndGolfersAreSharedAndSendersAreTheConnections) {
  host.AddGolfer(std::make_unique<HumanPlayer>("Ann"));
  client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
  client.AddGolfer(std::make_unique<AIGolfer>("Cy"));

  // The list is taken from the message the layer handed out.
  const Received* list = ListToHost(host, client);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->packet->GetSender(), client.net.GetClientId());
  ASSERT_TRUE(host.TakeList(list));
  const PlayerRefArray* selected = host.state.gameSettings.GetSelectedPlayers();
  ASSERT_EQ(selected->GetSize(), 3);
  const CPlayer* bo = selected->GetAt(1)->GetPlayer();
  EXPECT_STREQ(bo->GetName(), "Bo");
  EXPECT_TRUE(bo->IsRemote());
  EXPECT_FALSE(bo->IsLocalHuman());
  EXPECT_EQ(Engine::NetPlayerOwner(bo->GetRemoteID()), client.net.GetClientId());
  EXPECT_TRUE(selected->GetAt(2)->GetPlayer()->IsRemoteAIGolfer());
  char alias[32];
  ASSERT_TRUE(host.net.GetPlayerAlias(alias, sizeof alias, bo->GetRemoteID()));
  EXPECT_STREQ(alias, "Bo");
  EXPECT_FALSE(host.net.IsPresenceRequired(bo->GetRemoteID()));
  // The same list a second time replaces the sender's golfers, it does not add to them.
  ASSERT_TRUE(host.TakeList(ListToHost(host, client)));
  EXPECT_EQ(selected->GetSize(), 3);

  host.state.gameSettings.SetHoleNumber(4);
  ASSERT_TRUE(host.net.SendGameSettings(-1));
  ASSERT_TRUE(host.net.SendPlayerList(-1));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return client.Find(PACKET_GAME_SETTINGS) != nullptr && client.Find(PACKET_PLAYER_LIST) != nullptr;
  }));
  const Received* settings = client.Find(PACKET_GAME_SETTINGS);
  EXPECT_EQ(std::memcmp(settings->packet->GetData(), host.state.gameSettings.Bytes(), CBaseGameSettings::kSize), 0);
  // As the session takes them: into the live settings, then the kernel's games.
  const int clientGame = client.state.CreateGame(0);
  CBaseGameSettings received;
  ASSERT_TRUE(CBaseGameSettings::FromBytes(settings->packet->GetData(), CBaseGameSettings::kSize, received));
  ASSERT_TRUE(client.state.gameSettings.CopyBase(received));
  ASSERT_TRUE(client.net.SetGameSettings());
  EXPECT_EQ(std::memcmp(client.state.FindGame(clientGame)->settings.Bytes(), host.state.gameSettings.Bytes(),
                        CBaseGameSettings::kSize),
            0);
  ASSERT_TRUE(client.TakeList(client.Find(PACKET_PLAYER_LIST)));
  const CPlayer* ann = client.state.gameSettings.GetSelectedPlayers()->GetAt(2)->GetPlayer();
  EXPECT_STREQ(ann->GetName(), "Ann");
  EXPECT_TRUE(client.net.IsPresenceRequired(ann->GetRemoteID()));

  NetworkPacket action(PACKET_PLAYER_ACTION, 0, 4, "\1\0\0\0");
  action.SetSubType(SUBTYPE_SHOT_TYPE);
  ASSERT_TRUE(client.net.Send(-1, action));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(PACKET_PLAYER_ACTION) != nullptr; }));
  EXPECT_EQ(host.Find(PACKET_PLAYER_ACTION)->packet->GetSender(), client.net.GetClientId());
  EXPECT_EQ(host.Find(PACKET_PLAYER_ACTION)->packet->GetSubType(), SUBTYPE_SHOT_TYPE);
  EXPECT_EQ(host.net.DroppedFrames(), 0);
}

TEST_F(JoinedGame, WhateverSenderTheBytesClaimTheHostStampsTheConnections) {
  RawClient raw(host);
  raw.Write(Hello("Raw"));
  std::string name(Engine::kNetNameSize, '\0');
  name.replace(0, 11, "Sunday Four");
  raw.Write(Frame(NETFRAME_JOIN, name));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Count(NETEVENT_JOIN_REQUEST) == 2; }));
  const int rawId =
      static_cast<int>(Platform::LoadLE<std::uint32_t>(host.Last(NETEVENT_JOIN_REQUEST)->packet->GetData() + 4));
  ASSERT_TRUE(host.net.JoinAccept(rawId));
  // A player action that claims to be the host's, as relayed to everybody.
  std::string forged = Frame(PACKET_PLAYER_ACTION, "", NetworkKernel::kHostId);
  Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(forged.data()) + offsetof(ComBuf, MasterID),
                                   0xFFFFFFFFu);
  Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(forged.data()) + offsetof(ComBuf, SubType),
                                   SUBTYPE_ROTATE_TO_FLAG);
  raw.Write(forged);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return host.Find(PACKET_PLAYER_ACTION) != nullptr && client.Find(PACKET_PLAYER_ACTION) != nullptr;
  }));
  EXPECT_EQ(host.Find(PACKET_PLAYER_ACTION)->packet->GetSender(), rawId);
  EXPECT_EQ(client.Find(PACKET_PLAYER_ACTION)->packet->GetSender(), rawId);
}

TEST_F(JoinedGame, AListNamingAnotherMachinesGolferIsRefused) {
  host.AddGolfer(std::make_unique<HumanPlayer>("Ann"));
  client.AddGolfer(std::make_unique<HumanPlayer>("ANN"));
  EXPECT_FALSE(host.TakeList(ListToHost(host, client)));
  EXPECT_EQ(host.state.gameSettings.GetSelectedPlayers()->GetSize(), 1);
  // A list that did not come from the layer names no sender.
  std::vector<const CPlayer*> own{host.state.gameSettings.GetSelectedPlayers()->GetAt(0)->GetPlayer()};
  const std::string forged = Engine::EncodePlayerList(own);
  EXPECT_FALSE(host.net.SetPlayerList(forged.data(), static_cast<DWORD>(forged.size())));
}

TEST(NetworkKernel, ChatLinesNameTheirSenderAsTheHostKnowsIt) {
  Machine host;
  Machine client;
  HostAndClient(host, client);
  ASSERT_TRUE(client.net.SendChat(-1, std::string(250, 'a').c_str()));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_CHAT) && client.Find(NETEVENT_CHAT); }));
  const std::string line = reinterpret_cast<const char*>(host.Find(NETEVENT_CHAT)->packet->GetData() + 8);
  EXPECT_EQ(line, "Kid:  " + std::string(200, 'a'));
  EXPECT_EQ(reinterpret_cast<const char*>(client.Find(NETEVENT_CHAT)->packet->GetData() + 8), line);

  // Control bytes and terminal escapes are not shown on anyone's screen.
  ASSERT_TRUE(client.net.SendChat(-1, "hi\x1b[2J\rthere\x07\x7f!"));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Count(NETEVENT_CHAT) == 2; }));
  EXPECT_STREQ(reinterpret_cast<const char*>(client.Last(NETEVENT_CHAT)->packet->GetData() + 8), "Kid:  hi[2Jthere!");
  client.got.clear();
  host.got.clear();

  // Lines the length of a user-situation record still arrive as lines.
  ASSERT_TRUE(client.net.SendChat(-1, std::string(114, 'b').c_str()));
  ASSERT_TRUE(host.net.SendChat(-1, std::string(106, 'c').c_str()));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Count(NETEVENT_CHAT) == 2; }));
  EXPECT_EQ(host.net.DroppedFrames() + client.net.DroppedFrames(), 0);

  // A line to one machine reaches it and its writer only.
  Machine third;
  ConnectClient(host, third, "Third");
  ASSERT_TRUE(client.net.SendChat(third.net.GetClientId(), "psst"));
  ASSERT_TRUE(PumpUntil({&host, &client, &third}, [&] { return third.Count(NETEVENT_CHAT) == 1; }));
  EXPECT_TRUE(PumpUntil({&host, &client, &third}, [&] { return client.Count(NETEVENT_CHAT) == 3; }));
  EXPECT_EQ(host.Count(NETEVENT_CHAT), 2);
}

TEST_F(JoinedGame, ALostClientsGolfersLeaveAndALostHostEndsTheConnection) {
  client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
  client.AddGolfer(std::make_unique<HumanPlayer>("Di"));
  ASSERT_NE(ListToHost(host, client), nullptr);
  host.state.gameSettings.Password("hunter2");
  client.state.gameSettings.Password("hunter2");

  client.net.DestroyConnection();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(NETEVENT_PLAYER_LEAVING) == 2; }));
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 1);
  EXPECT_STREQ(client.state.gameSettings.Password(), "");

  Machine second;
  ConnectClient(host, second, "Late");
  second.state.gameSettings.Password("hunter2");
  host.net.DestroyConnection();
  ASSERT_TRUE(PumpUntil({&second}, [&] { return second.Find(NETEVENT_CONNECTION_LOST) != nullptr; }));
  EXPECT_FALSE(second.net.IsValidConnection());
  EXPECT_STREQ(second.state.gameSettings.Password(), "");
}

TEST(NetworkKernel, ASilentPeerIsDroppedAfterTheTimeOutOnTheOneClock) {
  Platform::ScopedFakeClock clock(1000);
  Machine host(60000);
  Machine client(60000);
  HostAndClient(host, client);
  clock->Advance(50000);
  ASSERT_TRUE(client.net.KeepAlive());
  ASSERT_TRUE(PumpUntil({&host}, [&] { return true; }));
  for (int i = 0; i < 50; ++i) host.Pump();
  clock->Advance(50000);
  for (int i = 0; i < 50; ++i) host.Pump();
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2) << "the keep-alive kept it";
  clock->Advance(20000);
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 1; }));
}

TEST_F(JoinedGame, APeerThatStopsReadingIsDroppedWhenItsQueueFills) {
  NetworkKernel::Settings settings = host.net.GetSettings();
  settings.sendQueueLimit = 64 * 1024;
  host.net.Configure(settings);
  const std::string block(400 * 1024, 'x');
  // The client never reads again; the socket's buffers fill, then the queue.
  for (int i = 0; i < 200 && host.net.GetNumberOfPlayersInRoom() == 2; ++i) {
    host.net.Send(-1, PACKET_MENU_COMMAND, static_cast<DWORD>(block.size()), block.data());
    host.Pump();
  }
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 1);
}

TEST(NetworkKernel, LanHostsAreFoundByDiscoveryOnLoopback) {
  Machine host;
  StartHost(host, NETSERVICE_LAN);
  ASSERT_TRUE(host.net.CreateGame("Lunch Nine", "", 0));
  ASSERT_NE(host.net.DiscoveryPort(), 0);

  Machine client;
  NetworkKernel::Settings settings = client.net.GetSettings();
  settings.discoveryPort = host.net.DiscoveryPort();
  client.net.Configure(settings);
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_LAN));
  ASSERT_TRUE(client.net.Connect(nullptr, 0));
  ASSERT_TRUE(client.net.Login("Kid", "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfGames() == 1; }));
  char name[36];
  ASSERT_TRUE(client.net.GetGameName(name, sizeof name, 0));
  EXPECT_STREQ(name, "Lunch Nine");
  EXPECT_FALSE(client.net.IsGameInProgress("Lunch Nine"));
  EXPECT_EQ(client.net.GetNumberOfPlayersInGame("Lunch Nine"), 1);

  ASSERT_TRUE(client.net.JoinGame("Lunch Nine", "", false));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
}

// Before it joins a game, a LAN machine's room is the LAN it hears: itself and the players of the
// games announced, each told once; once it is in a host's room, that room is its own.
TEST(NetworkKernel, ALanMachineOutsideAnyRoomStandsAmongThePlayersTheHostsAnnounce) {
  Machine host;
  StartHost(host, NETSERVICE_LAN);
  ASSERT_TRUE(host.net.CreateGame("Lunch Nine", "", 0));
  Machine client;
  NetworkKernel::Settings settings = client.net.GetSettings();
  settings.discoveryPort = host.net.DiscoveryPort();
  client.net.Configure(settings);
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_LAN));
  ASSERT_TRUE(client.net.Connect(nullptr, 0));
  EXPECT_EQ(client.net.GetNumberOfPlayersInRoom(), 0) << "no one stands in a room before logging in";
  ASSERT_TRUE(client.net.Login("Kid", "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfGames() == 1; }));

  struct Row {
    const char* name;
    bool inGame;
  };
  const auto roomOf = [](Machine& machine) {
    std::vector<std::pair<std::string, bool>> rows;
    for (int i = 0; i < machine.net.GetNumberOfPlayersInRoom(); ++i) {
      char name[32] = {};
      if (machine.net.GetRoomPlayerName(name, sizeof name, i))
        rows.emplace_back(name, machine.net.IsPlayerInGame(name));
    }
    return rows;
  };
  const auto expect = [&](Machine& machine, const std::vector<Row>& table, const char* when) {
    std::vector<std::pair<std::string, bool>> wanted;
    for (const Row& row : table) wanted.emplace_back(row.name, row.inGame);
    EXPECT_EQ(roomOf(machine), wanted) << when;
  };
  expect(client, {{"Kid", false}, {"Hosty", true}}, "outside any room");
  // Heard again, the same host's players are not listed twice.
  ASSERT_TRUE(client.net.UpdateGameList());
  for (int i = 0; i < 50; ++i) {
    host.Pump();
    client.Pump();
  }
  expect(client, {{"Kid", false}, {"Hosty", true}}, "heard twice");
  EXPECT_EQ(client.net.GetClientId("Hosty"), host.net.GetClientId());
  EXPECT_EQ(client.net.GetClientId("Nobody"), -1);

  ASSERT_TRUE(client.net.JoinGame("Lunch Nine", "", false));
  ASSERT_TRUE(PumpUntil({&host, &client},
                        [&] { return client.net.GetNumberOfPlayersInRoom() == 2 && client.net.GetClientId() > 0; }));
  expect(client, {{"Hosty", true}, {"Kid", false}}, "in the host's room");
  expect(host, {{"Hosty", true}, {"Kid", false}}, "the host's own room");
}

TEST_F(JoinedGame, TheHostsValidationStartsTheGameAndItsFinalEndsIt) {
  EXPECT_FALSE(client.net.IsGameInProgress());
  ASSERT_TRUE(client.net.SendGameStep(Engine::NETSTEP_VALIDATE));
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_VALIDATE));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsGameInProgress(); }));
  host.state.gameSettings.SetHoleNumber(3);
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_UPDATE));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetGameHoleNumber("Sunday Four") == 3; }));
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_FINAL));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return !client.net.IsGameInProgress(); }));
}

TEST_F(JoinedGame, GolfersWhoLeaveAreGoneOnEveryMachine) {
  auto golfer = [](const char* name) {
    auto player = std::make_unique<HumanPlayer>(name);
    player->Pairing(0);
    return player;
  };
  host.AddGolfer(golfer("Ann"));
  client.AddGolfer(golfer("Bo"));
  ASSERT_TRUE(host.TakeList(ListToHost(host, client)));
  ASSERT_TRUE(host.net.SendPlayerList(-1));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(PACKET_PLAYER_LIST) != nullptr; }));
  // The host's kernel game plays the golfers of both machines.
  const int game = host.state.CreateGame(0);
  ASSERT_EQ(host.state.FindGame(game)->players.size(), 2u);
  EXPECT_EQ(host.net.GetLocalGameId(), game);
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_VALIDATE));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsGameInProgress(); }));

  const int bo = Engine::NetPlayerId(client.net.GetClientId(), 0);
  PlayerCommand player;
  ASSERT_TRUE(player.SelectRemotePlayer(bo));
  EXPECT_STREQ(player.GetPlayer()->GetName(), "Bo");
  EXPECT_FALSE(player.IsGone());
  EXPECT_TRUE(CSystemCommand().SuspendRemotePlayer(bo));
  EXPECT_TRUE(player.IsGone());
  EXPECT_FALSE(CSystemCommand().SuspendRemotePlayer(Engine::NetPlayerId(77, 0)));

  // This machine's golfer who quits tells the other machine.
  PlayerCommand ann;
  ASSERT_TRUE(ann.Select(game, 0));
  ASSERT_TRUE(ann.LeaveGame());
  EXPECT_TRUE(ann.IsGone());
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(PACKET_LEAVE_GAME) != nullptr; }));
  const int annId =
      static_cast<int>(Platform::LoadLE<std::uint32_t>(client.Find(PACKET_LEAVE_GAME)->packet->GetData()));
  EXPECT_EQ(annId, Engine::NetPlayerId(NetworkKernel::kHostId, 0));

  // A machine that leaves a game in progress lets its golfers go, and may not speak for others'.
  ASSERT_TRUE(client.net.LeaveGame());
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(PACKET_LEAVE_GAME) != nullptr; }));
  EXPECT_EQ(static_cast<int>(Platform::LoadLE<std::uint32_t>(host.Find(PACKET_LEAVE_GAME)->packet->GetData())), bo);
  EXPECT_FALSE(client.net.SendLeaving(annId));
}

// A packet names a golfer by his index in the game: each machine lists its
// own golfers first, yet both games must number them alike.
TEST_F(JoinedGame, EveryMachineNumbersTheGolfersOfAGameAlike) {
  auto golfer = [](const char* name) {
    auto player = std::make_unique<AIGolfer>(name);
    player->Pairing(0);
    return player;
  };
  host.AddGolfer(golfer("Ann"));
  host.AddGolfer(golfer("Cy"));
  client.AddGolfer(golfer("Bo"));
  ASSERT_TRUE(host.TakeList(ListToHost(host, client)));
  ASSERT_TRUE(host.net.SendPlayerList(-1));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(PACKET_PLAYER_LIST) != nullptr; }));
  ASSERT_TRUE(client.TakeList(client.Find(PACKET_PLAYER_LIST)));

  const auto order = [](Machine& machine) {
    const int game = machine.state.CreateGame(0);
    std::vector<std::string> names;
    for (int i = 0; const CPlayer* player = machine.state.FindPlayer(game, i); ++i) names.push_back(player->GetName());
    return names;
  };
  const std::vector<std::string> byNetworkId{"Ann", "Cy", "Bo"};
  EXPECT_EQ(order(host), byNetworkId);
  EXPECT_EQ(order(client), byNetworkId);
  // Out of the network game a game keeps the selection's order.
  ASSERT_TRUE(client.net.LeaveGame());
  EXPECT_EQ(order(client), (std::vector<std::string>{"Bo", "Ann", "Cy"}));
}

// ---- admission, names and discovery ----

NetworkKernel::Settings WithGreeting(Machine& machine, std::uint64_t greetingMs, std::size_t pool) {
  NetworkKernel::Settings settings = machine.net.GetSettings();
  settings.greetingTimeoutMs = greetingMs;
  settings.greetingPoolSize = pool;
  // Every connection here comes from loopback: the pool, not one address's share of it.
  settings.greetingPerAddress = pool;
  machine.net.Configure(settings);
  return settings;
}

// Raw connections that never greet, each taken by the host before the next comes.
std::vector<std::unique_ptr<RawClient>> SilentConnections(Machine& host, int count) {
  std::vector<std::unique_ptr<RawClient>> silent;
  for (int i = 0; i < count; ++i) {
    silent.push_back(std::make_unique<RawClient>(host));
    for (int round = 0; round < 20; ++round) host.Pump();
  }
  return silent;
}

TEST(NetworkAdmission, SilentConnectionsKeepNoPlayerOutAndCloseAtTheGreetingDeadline) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  WithGreeting(host, 3000, 32);
  StartHost(host);
  auto silent = SilentConnections(host, 20);
  Machine client;
  ConnectClient(host, client, "Kid");
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  for (auto& raw : silent) EXPECT_FALSE(raw->Closed()) << "closed before its deadline";

  clock->Advance(3001);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return std::all_of(silent.begin(), silent.end(), [](const auto& raw) { return raw->Closed(); });
  }));
  // The greeted one stays, and a connection that greets in time is let in.
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  EXPECT_TRUE(client.net.IsValidConnection());
  RawClient late(host);
  for (int round = 0; round < 20; ++round) host.Pump();
  clock->Advance(2000);
  late.Write(Hello("Late"));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 3; }));
  clock->Advance(5000);
  for (int round = 0; round < 20; ++round) host.Pump();
  EXPECT_FALSE(late.Closed());
}

TEST(NetworkAdmission, AFullPoolOfSilentConnectionsLetsItsOldestGo) {
  Machine host;
  WithGreeting(host, 60000, 4);
  StartHost(host);
  auto silent = SilentConnections(host, 6);
  ASSERT_TRUE(PumpUntil({&host}, [&] { return silent[0]->Closed() && silent[1]->Closed(); }));
  for (std::size_t i = 2; i < silent.size(); ++i) EXPECT_FALSE(silent[i]->Closed()) << i;
  // None of them was ever in the room.
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 1);
  EXPECT_EQ(host.Count(NETEVENT_GAME_CHANGED), 1) << "only the host's own login published the room";
}

// The code of the one error frame a refused connection gets before the host
// closes it; -1 for anything else.
int RefusalCode(RawClient& raw, Machine& host) {
  const std::vector<std::string> frames = raw.FramesUntilClosed(host);
  if (frames.size() != 1) return -1;
  PacketDecodeResult decoded =
      NetworkPacket::Decode(reinterpret_cast<const unsigned char*>(frames[0].data()), frames[0].size(), 0);
  if (!decoded.packet || decoded.packet->GetType() != NETFRAME_ERROR) return -1;
  return static_cast<int>(Platform::LoadLE<std::uint32_t>(decoded.packet->GetData()));
}

// A bare connection from another loopback address (127.0.0.2), as a second machine's would come.
Platform::Socket BareConnectionFrom127002(const Machine& host) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(0x7F000002);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
  Platform::Socket socket(fd);
  Platform::NetEndpoint to = Platform::NetEndpoint::Loopback(host.net.ListeningPort());
  ::connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
  EXPECT_EQ(socket.FinishConnect(5000), 1);
  return socket;
}

TEST(NetworkAdmission, AFloodOfBareConnectionsFromOneAddressLetsAClientOfAnotherIn) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  StartHost(host);
  Machine client;
  ConnectOnly(host, client);
  for (int round = 0; round < 20; ++round) host.Pump();
  // A hundred in the one second between our client's connect and its greeting.
  std::vector<Platform::Socket> flood;
  for (int i = 0; i < 100; ++i) {
    flood.push_back(BareConnectionFrom127002(host));
    for (int round = 0; round < 5; ++round) host.Pump();
    clock->Advance(10);
  }
  ASSERT_TRUE(client.net.Login("Real", "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated(); }));
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  EXPECT_EQ(client.Find(NETEVENT_CONNECTION_LOST), nullptr);
}

TEST(NetworkAdmission, AGreetedPeerThatSaysNothingMoreIsLetGoWhileAPlayingOneStays) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  StartHost(host);
  RawClient squatter(host);
  squatter.Write(Hello("Squatter"));
  Machine client;
  ConnectClient(host, client, "Kid");
  ASSERT_EQ(host.net.GetNumberOfPlayersInRoom(), 3);
  // Both machines go on running; the stranger only keeps its socket open.
  const std::uint64_t limit = host.net.GetSettings().peerTimeoutMs;
  EXPECT_LT(limit, 180000u);
  for (std::uint64_t passed = 0; passed <= limit; passed += 5000) {
    clock->Advance(5000);
    for (int round = 0; round < 20; ++round) {
      host.Pump();
      client.Pump();
    }
  }
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return host.net.GetNumberOfPlayersInRoom() == 2; }));
  EXPECT_TRUE(squatter.Closed());
  EXPECT_TRUE(client.net.IsValidConnection());
  EXPECT_EQ(client.Find(NETEVENT_CONNECTION_LOST), nullptr);
  EXPECT_EQ(host.net.GetClientId("Kid"), client.net.GetClientId());
}

TEST(NetworkAdmission, OneAddressTakesNoMoreThanItsPlacesInTheRoom) {
  Machine host;
  StartHost(host);
  const int places = host.net.GetSettings().placesPerAddress;
  ASSERT_LT(places, Engine::kNetMaxClients - 1);
  auto players = SilentConnections(host, places);
  for (int i = 0; i < places; ++i) players[i]->Write(Hello(("P" + std::to_string(i)).c_str()));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == places + 1; }));
  RawClient extra(host);
  extra.Write(Hello("One More"));
  EXPECT_EQ(RefusalCode(extra, host), NETERROR_FULL);
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), places + 1);
}

TEST(NetworkAdmission, AFullRoomRefusesTheNextGreetingAndKeepsItsPlayers) {
  Machine host;
  // Every player comes from loopback here: the room, not one address's share, is what fills.
  NetworkKernel::Settings settings = host.net.GetSettings();
  settings.placesPerAddress = Engine::kNetMaxClients;
  settings.greetingPerAddress = Engine::kNetMaxClients;
  host.net.Configure(settings);
  StartHost(host);
  auto players = SilentConnections(host, Engine::kNetMaxClients - 1);
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->Write(Hello(("P" + std::to_string(i)).c_str()));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == Engine::kNetMaxClients; }));
  RawClient extra(host);
  extra.Write(Hello("One Too Many"));
  EXPECT_EQ(RefusalCode(extra, host), NETERROR_FULL);
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), Engine::kNetMaxClients);
}

struct RefusedName {
  const char* what;
  std::string alias;
  int code;
};

class RefusedNames : public ::testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNames, AreAnsweredWithTheirCodeAndClosed) {
  Machine host;
  Machine client;
  HostAndClient(host, client);
  RawClient raw(host);
  raw.Write(Hello(GetParam().alias.c_str()));
  EXPECT_EQ(RefusalCode(raw, host), GetParam().code);
  // The room, and what the others were told of it, are as they were.
  for (int round = 0; round < 50; ++round) client.Pump();
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  EXPECT_EQ(client.net.GetNumberOfPlayersInRoom(), 2);
  EXPECT_EQ(host.net.GetClientId("Hosty"), NetworkKernel::kHostId);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedNames,
    ::testing::Values(RefusedName{"TheHostsName", "Hosty", NETLOGIN_NAME_IN_USE},
                      RefusedName{"TheHostsNameInOtherCase", "hOSTY", NETLOGIN_NAME_IN_USE},
                      RefusedName{"AMembersName", "KID", NETLOGIN_NAME_IN_USE},
                      RefusedName{"ATerminalEscape", "Ev\x1b[2Jil", NETLOGIN_BAD_NAME},
                      RefusedName{"ALineBreak", "Two\nLines", NETLOGIN_BAD_NAME},
                      RefusedName{"ADelete", "Del\x7f", NETLOGIN_BAD_NAME},
                      RefusedName{"TwentySixCharacters", std::string(26, 'n'), NETLOGIN_BAD_NAME},
                      RefusedName{"OnlyBlanks", "   ", NETLOGIN_BAD_NAME},
                      RefusedName{"TheHostsNameWithATrailingBlank", "Hosty ", NETLOGIN_NAME_IN_USE},
                      RefusedName{"TheHostsNameWithACyrillicO", "H\xD0\xBEsty", NETLOGIN_NAME_IN_USE},
                      RefusedName{"AMembersNameInCyrillicCapitals",
                                  "\xD0\x9A\xD0\x86"
                                  "D",
                                  NETLOGIN_NAME_IN_USE},
                      RefusedName{"AZeroWidthSpace", "Ho\xE2\x80\x8Bsty", NETLOGIN_BAD_NAME},
                      RefusedName{"ARightToLeftOverride", "\xE2\x80\xAEytsoH", NETLOGIN_BAD_NAME},
                      RefusedName{"AnIsolate", "Ann\xE2\x81\xA6", NETLOGIN_BAD_NAME},
                      RefusedName{"AC1Control", "Ev\xC2\x9Bil", NETLOGIN_BAD_NAME},
                      RefusedName{"InvalidUtf8", "Jos\xE9", NETLOGIN_BAD_NAME},
                      RefusedName{"AnOverlongSlash", "a\xC0\xAF", NETLOGIN_BAD_NAME}),
    [](const auto& info) { return std::string(info.param.what); });

// The code of the machine's first login failure; -1 when it had none.
int LoginFailure(const Machine& machine) {
  const Received* failed = machine.Find(NETEVENT_LOGIN_FAILED);
  return failed ? static_cast<int>(Platform::LoadLE<std::uint32_t>(failed->packet->GetData())) : -1;
}

TEST(NetworkAdmission, AClientWhoseNameIsTakenIsToldAtOnceAndLosesNoConnectionOverIt) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  StartHost(host);
  Machine client;
  ConnectOnly(host, client);
  ASSERT_TRUE(client.net.Login("HOSTY", "", 0));
  // No clock time passes: the answer does not wait for the login time-out.
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(NETEVENT_LOGIN_FAILED) != nullptr; }));
  EXPECT_EQ(LoginFailure(client), NETLOGIN_NAME_IN_USE);
  EXPECT_FALSE(client.net.IsAuthenticated());
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return !client.net.IsValidConnection(); }));
  for (int round = 0; round < 50; ++round) client.Pump();
  EXPECT_EQ(client.Find(NETEVENT_CONNECTION_LOST), nullptr) << "one refusal, told once";
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 1);

  // The same machine gets in under a name of its own.
  Machine again;
  ConnectClient(host, again, "Hosty Two");
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
}

TEST(NetworkAdmission, AnOwnNameWithControlBytesFailsTheLoginHereAndALongOneIsCut) {
  Machine host;
  StartHost(host);
  Machine client;
  ConnectOnly(host, client);
  EXPECT_FALSE(client.net.Login("Bad\x1b[0m", "", 0));
  client.Pump();
  EXPECT_EQ(LoginFailure(client), NETLOGIN_BAD_NAME);
  ASSERT_TRUE(client.net.Login(std::string(30, 'L').c_str(), "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated(); }));
  char name[32];
  ASSERT_TRUE(host.net.GetRoomPlayerName(name, sizeof name, 1));
  EXPECT_EQ(std::string(name), std::string(Engine::kNetMaxNameLength, 'L'));
}

TEST(NetworkAdmission, ACodePageNameTravelsAsUtf8AndEveryMachineShowsItInTheCodePage) {
  Machine host;
  StartHost(host);
  Machine client;
  // "  José  " as the login screen holds it: the program's code page, blanks around it.
  ConnectClient(host, client, "  Jos\xE9  ");
  char name[32];
  for (Machine* machine : {&host, &client}) {
    ASSERT_TRUE(machine->net.GetRoomPlayerName(name, sizeof name, 1));
    EXPECT_EQ(std::string(name), "Jos\xE9");
    EXPECT_EQ(machine->net.GetClientId("JOS\xC9"), client.net.GetClientId()) << "found whatever its case";
  }
  // A name of 25 two-byte letters is cut at a letter's end.
  EXPECT_EQ(Engine::NetNameOfText(std::string(20, '\xE9')), [] {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xC3\xA9";
    return twelve;
  }());
}

TEST(NetRecords, ARoomNamingAPlayerNoHostLetsInIsRefused) {
  for (const std::string& alias : {std::string("Ev\x1b[2Jil"), std::string(26, 'n'), std::string("Tab\tbed")}) {
    Engine::NetRoom room;
    room.hostId = 1;
    room.members.push_back({1, false, "Hosty"});
    room.members.push_back({2, false, alias});
    const std::string record = Engine::EncodeRoom(room);
    Engine::NetRoom out;
    EXPECT_FALSE(Engine::DecodeRoom(reinterpret_cast<const unsigned char*>(record.data()), record.size(), out))
        << alias;
  }
}

// A LAN host and a raw datagram socket on loopback that speaks to its discovery port.
struct DiscoveryProbe {
  Platform::Socket socket = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  Platform::NetEndpoint host;

  explicit DiscoveryProbe(const Machine& lanHost)
      : host(Platform::NetEndpoint::Loopback(lanHost.net.DiscoveryPort())) {}
  void Ask(std::size_t padding) {
    const std::string bytes(padding, '\0');
    NetworkPacket ask(NETFRAME_DISCOVER, 0, static_cast<DWORD>(bytes.size()), bytes.data());
    ASSERT_EQ(socket.SendTo(ask.GetTransmitData(), ask.GetTransmitSize(), host).status, Platform::IoStatus::Done);
  }
  // The answers that arrived so far.
  int Answers() {
    int count = 0;
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
      Platform::NetEndpoint from;
      const Platform::IoResult got = socket.ReceiveFrom(buffer.data(), buffer.size(), from);
      if (got.status != Platform::IoStatus::Done) return count;
      PacketDecodeResult decoded = NetworkPacket::Decode(buffer.data(), got.bytes, 0);
      if (decoded.packet && decoded.packet->GetType() == NETFRAME_LAN_GAME) ++count;
    }
  }
};

struct LanHostFixture : ::testing::Test {
  void SetUp() override {
    NetworkKernel::Settings settings = host.net.GetSettings();
    settings.discoveryIntervalMs = 1000;
    settings.discoveryAnswersPerSecond = 3;
    host.net.Configure(settings);
    StartHost(host, NETSERVICE_LAN);
    ASSERT_TRUE(host.net.CreateGame("Lunch Nine", "", 0));
    ASSERT_NE(host.net.DiscoveryPort(), 0);
  }
  // Pumps the host a while: datagrams on loopback are there by the next read.
  void Settle() {
    for (int round = 0; round < 200; ++round) host.Pump();
  }
  Platform::ScopedFakeClock clock{5000};
  Machine host;
};

TEST_F(LanHostFixture, ABurstFromOneSourceGetsOneAnswerAnInterval) {
  DiscoveryProbe probe(host);
  for (int i = 0; i < 10; ++i) probe.Ask(Engine::kNetMaxRoomRecord);
  ASSERT_TRUE(PumpUntil({&host}, [&] { return probe.Answers() == 1; }));
  Settle();
  EXPECT_EQ(probe.Answers(), 0) << "one answer for the burst";
  clock->Advance(1000);
  probe.Ask(Engine::kNetMaxRoomRecord);
  EXPECT_TRUE(PumpUntil({&host}, [&] { return probe.Answers() == 1; })) << "the next interval is answered again";
}

TEST_F(LanHostFixture, AnAskSmallerThanTheAnswerGetsNone) {
  DiscoveryProbe probe(host);
  // The answer here is a room of one; the largest ask that is still smaller than it.
  const std::size_t answer = Engine::EncodeRoom([&] {
                               Engine::NetRoom room;
                               room.gameName = "Lunch Nine";
                               room.hostId = 1;
                               room.members.push_back({1, true, "Hosty"});
                               return room;
                             }())
                                 .size();
  for (std::size_t padding : {std::size_t{0}, answer - 1}) {
    const int dropped = host.net.DroppedFrames();
    probe.Ask(padding);
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.DroppedFrames() == dropped + 1; })) << padding;
    EXPECT_EQ(probe.Answers(), 0) << padding;
  }
  probe.Ask(answer);
  EXPECT_TRUE(PumpUntil({&host}, [&] { return probe.Answers() == 1; }));
}

TEST_F(LanHostFixture, ManySourcesGetNoMoreThanTheAnswersOfASecond) {
  std::vector<std::unique_ptr<DiscoveryProbe>> probes;
  for (int i = 0; i < 6; ++i) {
    probes.push_back(std::make_unique<DiscoveryProbe>(host));
    probes.back()->Ask(Engine::kNetMaxRoomRecord);
  }
  int answered = 0;
  PumpUntil({&host}, [&] {
    for (auto& probe : probes) answered += probe->Answers();
    return answered >= 3;
  });
  Settle();
  for (auto& probe : probes) answered += probe->Answers();
  EXPECT_EQ(answered, 3);
}

// Two copies of the program on one machine: the client, in a child, finds the
// host's LAN game by discovery and asks to join it.
TEST(NetworkKernel, TwoProcessesFindEachOthersLanGame) {
  Machine host;
  StartHost(host, NETSERVICE_LAN);
  ASSERT_TRUE(host.net.CreateGame("Across the Hall", "", 0));
  const std::uint16_t discovery = host.net.DiscoveryPort();
  Support::ChildProcess child([&](Support::ChildProcess& self) {
    Machine client;
    NetworkKernel::Settings settings = client.net.GetSettings();
    settings.discoveryPort = discovery;
    client.net.Configure(settings);
    if (!client.net.CreateConnection(NETSERVICE_LAN) || !client.net.Connect(nullptr, 0) ||
        !client.net.Login("Kid", "", 0)) {
      return 1;
    }
    if (!PumpUntil({&client}, [&] { return client.net.GetNumberOfGames() == 1; })) return 2;
    char name[36];
    if (!client.net.GetGameName(name, sizeof name, 0) || std::string(name) != "Across the Hall") return 3;
    if (!client.net.JoinGame(name, "", false)) return 4;
    self.Send('j');
    char c = 0;
    self.Receive(c, 10000);
    return 0;
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  char joined = 0;
  EXPECT_TRUE(child.Receive(joined, 10000));
  child.Send('x');
  EXPECT_EQ(child.Wait(), 0);
}

// The same game between two processes: the client runs in a child.
TEST(NetworkKernel, TwoProcessesShareAGameOverLoopback) {
  Machine host;
  StartHost(host);
  ASSERT_TRUE(host.net.CreateGame("Across", "", 0));
  host.AddGolfer(std::make_unique<HumanPlayer>("Ann"));
  const std::string address = Address(host);

  Support::ChildProcess child([&](Support::ChildProcess& self) {
    Machine client;
    if (!client.net.CreateConnection(NETSERVICE_DIRECT_IP) || !client.net.Connect(address.c_str(), 0) ||
        !client.net.Login("Kid", "", 0) || !client.net.JoinGame("Across", "", false)) {
      return 1;
    }
    client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
    if (!PumpUntil({&client}, [&] { return client.Find(NETEVENT_SEND_PLAYER_LIST) != nullptr; })) return 2;
    if (!client.net.SendPlayerList(client.net.GetHostId())) return 3;
    if (!PumpUntil({&client}, [&] {
          return client.Find(PACKET_GAME_SETTINGS) != nullptr && client.Find(PACKET_PLAYER_LIST) != nullptr;
        })) {
      return 4;
    }
    if (!client.TakeList(client.Find(PACKET_PLAYER_LIST))) return 5;
    // A player action whose bytes claim to come from the host.
    NetworkPacket action(PACKET_PLAYER_ACTION, 0, 0, nullptr);
    action.SetSubType(SUBTYPE_ROTATE_TO_FLAG);
    client.net.Send(-1, action);
    for (int i = 0; i < 100; ++i) client.Pump();
    self.Send('r');
    char c = 0;
    self.Receive(c, 10000);  // killed before this returns
    return 0;
  });
  ASSERT_TRUE(child.Started());

  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  const int kid =
      static_cast<int>(Platform::LoadLE<std::uint32_t>(host.Find(NETEVENT_JOIN_REQUEST)->packet->GetData() + 4));
  ASSERT_TRUE(host.net.JoinAccept(kid));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(PACKET_PLAYER_LIST) != nullptr; }));
  ASSERT_TRUE(host.TakeList(host.Find(PACKET_PLAYER_LIST)));
  EXPECT_STREQ(host.state.gameSettings.GetSelectedPlayers()->GetAt(1)->GetPlayer()->GetName(), "Bo");
  ASSERT_TRUE(host.net.SendGameSettings(-1));
  ASSERT_TRUE(host.net.SendPlayerList(-1));

  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(PACKET_PLAYER_ACTION) != nullptr; }));
  EXPECT_EQ(host.Find(PACKET_PLAYER_ACTION)->packet->GetSender(), kid);
  char ready = 0;
  ASSERT_TRUE(child.Receive(ready, 10000));
  EXPECT_EQ(ready, 'r');

  child.Kill(SIGKILL);
  child.Wait();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_PLAYER_LEAVING) != nullptr; }));
  const Received* leaving = host.Find(NETEVENT_PLAYER_LEAVING);
  EXPECT_EQ(static_cast<int>(Platform::LoadLE<std::uint32_t>(leaving->packet->GetData())), Engine::NetPlayerId(kid, 0));
}

}  // namespace
