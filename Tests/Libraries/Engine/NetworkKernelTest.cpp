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
#include "Libraries/Engine/NetworkMachines.h"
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

using namespace NetworkKernelTesting;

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
        // The notices a machine's layer makes of itself never come off the wire.
        BadFrameCase{"ALostConnectionNotice", [] { return Frame(NETEVENT_CONNECTION_LOST, ""); }, false},
        BadFrameCase{"AJoinWithdrawnNotice", [] { return Frame(NETEVENT_JOIN_WITHDRAWN, std::string(8, '\2')); },
                     false},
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

// A member that asks to join and leaves again and again: one request of his is open or waiting at
// a time, one in five seconds, and his leaving takes it back, unread or read.
TEST(NetworkKernel, AJoinAndLeaveStormGivesTheHostOneRequestThatLeavingWithdraws) {
  const auto join = [] {
    std::string field(Engine::kNetNameSize, '\0');
    Engine::PutText(reinterpret_cast<unsigned char*>(field.data()), field.size(), "Sunday Four");
    return Frame(NETFRAME_JOIN, field);
  };
  const std::string leave = Frame(NETFRAME_LEAVE, "");
  std::string storm;
  for (int i = 0; i < 99; ++i) storm += join() + leave;
  const auto asker = [](const Received& message) {
    return static_cast<int>(Platform::LoadLE<std::uint32_t>(message.packet->GetData() + 4));
  };
  struct Case {
    const char* what;
    bool firstRead;  // the host's screens took the first request before the storm came
    int withdrawn;   // the notices that a request the screens took was withdrawn
  };
  for (const Case& c : {Case{"the first request read", true, 1}, Case{"nothing read yet", false, 0}}) {
    SCOPED_TRACE(c.what);
    Platform::ScopedFakeClock clock(1000);
    Machine host;
    StartHost(host);
    ASSERT_TRUE(host.net.CreateGame("Sunday Four", "", 0));
    RawClient member(host);
    member.Write(Hello("Storm"));
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 2; }));
    const int id = host.net.GetClientId("Storm");
    host.got.clear();
    // Read as one burst, or its first request read before the rest comes; a chat line marks its end.
    const std::string rest = leave + storm + Support::ChatFrame("done");
    if (c.firstRead) {
      member.Write(join());
      ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(NETEVENT_JOIN_REQUEST) == 1; }));
      member.Write(rest);
    } else {
      member.Write(join() + rest);
    }
    // The storm's last frame is a leave: read whole, it has left the host nothing to answer.
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_CHAT) != nullptr; }));
    EXPECT_EQ(host.Count(NETEVENT_JOIN_REQUEST), c.firstRead ? 1 : 0);
    EXPECT_EQ(host.Count(NETEVENT_JOIN_WITHDRAWN), c.withdrawn);
    if (c.withdrawn) EXPECT_EQ(asker(*host.Find(NETEVENT_JOIN_WITHDRAWN)), id);
    EXPECT_FALSE(host.net.JoinAccept(id)) << "no request of his stands";

    // A real request after them waits for the end of his five seconds, then is asked and answered.
    host.got.clear();
    member.Write(join());
    for (int i = 0; i < 200; ++i) host.Pump();
    clock->Advance(Engine::kNetJoinAskMs - 1);
    for (int i = 0; i < 200; ++i) host.Pump();
    EXPECT_EQ(host.Find(NETEVENT_JOIN_REQUEST), nullptr);
    clock->Advance(1);
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
    EXPECT_EQ(asker(*host.Find(NETEVENT_JOIN_REQUEST)), id);
    EXPECT_TRUE(host.net.JoinAccept(id));
    EXPECT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayers() == 2; }));
  }
}

// An asker who goes while his request is open takes it with him.
TEST_F(JoinedGame, AnAskerWhoGoesWithdrawsHisRequest) {
  Machine second;
  ConnectClient(host, second, "Late");
  ASSERT_TRUE(second.net.JoinGame("Sunday Four", "", false));
  ASSERT_TRUE(PumpUntil({&host, &second}, [&] { return host.Count(NETEVENT_JOIN_REQUEST) == 2; }));
  const int asker = second.net.GetClientId();
  second.net.DestroyConnection();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_WITHDRAWN) != nullptr; }));
  EXPECT_EQ(
      static_cast<int>(Platform::LoadLE<std::uint32_t>(host.Find(NETEVENT_JOIN_WITHDRAWN)->packet->GetData() + 4)),
      asker);
  EXPECT_FALSE(host.net.JoinAccept(asker));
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

// The host's list after it has paired the game tells every machine the pairing of its own golfers
// too; a client's list pairs nobody, and the host's pairs none of its own golfers by another id.
// A golfer's name from another machine is shown there: a list naming one that hides a character or
// turns the text around is refused, and told; a golfer stored under what the older rule let a name
// hold (the soft hyphen, a byte the code page leaves undefined) is taken.
TEST(NetworkKernel, AListWhoseGolferHidesOrTurnsItsNameIsRefusedAndToldAndAnOldStoredNameIsTaken) {
  struct Case {
    const char* what;
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {"a left-to-right mark", "Bo\xE2\x80\x8E", false},
      {"a right-to-left override",
       "\xE2\x80\xAE"
       "Bo",
       false},
      {"a bell", "Bo\x07", false},
      {"a C1 control", "Bo\xC2\x85", false},
      {"a zero-width space", "B\xE2\x80\x8Bo", false},
      {"a zero-width joiner", "B\xE2\x80\x8Do", false},
      {"the soft hyphen",
       "Bo\xAD"
       "bby",
       true},
      {"an undefined byte of the code page",
       "Bo\x81"
       "bby",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine host;
    Machine client;
    Joined(host, client);
    client.AddGolfer(std::make_unique<HumanPlayer>(c.name.c_str()));
    const Received* list = ListToHost(host, client);
    ASSERT_NE(list, nullptr);
    testing::internal::CaptureStderr();
    const bool taken = host.TakeList(list);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(logged, c.taken ? ""
                              : "Network player list refused: sender " + std::to_string(client.net.GetClientId()) +
                                    ": golfer 0's name holds a control, direction or zero-width character\n");
    if (c.taken) {
      const CPlayer* golfer = host.state.gameSettings.GetSelectedPlayers()->GetAt(0)->GetPlayer();
      EXPECT_STREQ(golfer->GetName(), c.name.c_str());
    }
  }
}

TEST_F(JoinedGame, TheHostsListCarriesThePairingsItGaveTheOtherMachinesGolfers) {
  client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
  CPlayer* bo = client.state.gameSettings.GetSelectedPlayers()->GetAt(0)->GetPlayer();
  bo->Pairing(-1);
  host.AddGolfer(std::make_unique<HumanPlayer>("Ann"));
  CPlayer* ann = host.state.gameSettings.GetSelectedPlayers()->GetAt(0)->GetPlayer();
  ASSERT_TRUE(host.TakeList(ListToHost(host, client)));
  // The host's pairing step: everyone in pairing 2.
  PlayerRefArray& atHost = *host.state.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < atHost.GetSize(); ++i) atHost.GetAt(i)->GetPlayer()->Pairing(2);
  ASSERT_TRUE(host.net.SendPlayerList(-1));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(PACKET_PLAYER_LIST) != nullptr; }));
  std::vector<std::unique_ptr<CPlayer>> listed;
  std::vector<Engine::NetPairing> pairings;
  const NetworkPacket& list = *client.Find(PACKET_PLAYER_LIST)->packet;
  ASSERT_TRUE(Engine::DecodePlayerList(list.GetData(), list.GetDataSize(), listed, &pairings));
  EXPECT_EQ(pairings, (std::vector<Engine::NetPairing>{{bo->GetRemoteID(), 2}}));
  ASSERT_TRUE(client.TakeList(client.Find(PACKET_PLAYER_LIST)));
  EXPECT_EQ(bo->Pairing(-1), 2);
  EXPECT_EQ(client.state.gameSettings.GetSelectedPlayers()->GetAt(1)->GetPlayer()->Pairing(-1), 2);

  // A client names pairings for the host's golfer: its list carries none, and a forged table moves
  // nobody at the host.
  ann->Pairing(2);
  const std::string forged = Engine::EncodePlayerList({bo}, {{ann->GetRemoteID(), 7}, {bo->GetRemoteID(), 7}});
  ASSERT_FALSE(forged.empty());
  client.got.clear();
  host.got.clear();
  ASSERT_TRUE(
      client.net.Send(client.net.GetHostId(), PACKET_PLAYER_LIST, static_cast<DWORD>(forged.size()), forged.data()));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(PACKET_PLAYER_LIST) != nullptr; }));
  ASSERT_TRUE(host.TakeList(host.Find(PACKET_PLAYER_LIST)));
  for (int i = 0; i < atHost.GetSize(); ++i) EXPECT_NE(atHost.GetAt(i)->GetPlayer()->Pairing(-1), 7) << i;
}

// The pairings after a list are read only when each is whole and names a golfer a machine can have.
TEST(NetRecords, APlayerListsPairingsAreCheckedOneByOne) {
  const HumanPlayer ann("Ann");
  const std::string list = Engine::EncodePlayerList({&ann});
  const auto withTable = [&](const std::vector<std::int32_t>& words) {
    std::string bytes = list;
    for (const std::int32_t word : words) {
      unsigned char le[4];
      Platform::StoreLE<std::uint32_t>(le, static_cast<std::uint32_t>(word));
      bytes.append(reinterpret_cast<const char*>(le), 4);
    }
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<std::int32_t> words;
    bool taken;
  } cases[] = {
      {"none", {}, true},
      {"one", {1, 2 * 256 + 1, 0}, true},
      {"a count of none", {0}, false},
      {"cut short", {2, 2 * 256, 0, 3 * 256}, false},
      {"bytes left over", {1, 2 * 256, 0, 9}, false},
      {"the same golfer twice", {2, 2 * 256, 0, 2 * 256, 1}, false},
      {"no machine's golfer", {1, 5, 0}, false},
      {"a ninth golfer of a machine", {1, 2 * 256 + 8, 0}, false},
      {"a pairing below any", {1, 2 * 256, -1}, false},
      {"a pairing past the highest", {1, 2 * 256, CBaseGameSettings::kHighestWatchGroup + 1}, false},
      {"too many", {static_cast<std::int32_t>(Engine::kNetMaxListedPairings) + 1}, false},
  };
  for (const auto& c : cases) {
    const std::string bytes = withTable(c.words);
    std::vector<std::unique_ptr<CPlayer>> players;
    std::vector<Engine::NetPairing> pairings;
    EXPECT_EQ(Engine::DecodePlayerList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), players,
                                       &pairings),
              c.taken)
        << c.what;
  }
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

// A client whose host went hears it once; one that lets the connection go before it reads that
// (its session disconnects as the host's golfers leave) is told nothing more.
TEST_F(JoinedGame, ALostHostIsNoNewsToAClientThatDisconnectedBeforeReadingIt) {
  host.net.DestroyConnection();
  ASSERT_TRUE(PumpUntil({}, [&] {
    client.net.HasMsg();
    return !client.net.IsValidConnection();
  }));
  client.net.Disconnect();
  client.Pump();
  EXPECT_EQ(client.Find(NETEVENT_CONNECTION_LOST), nullptr);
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

TEST_F(JoinedGame, APeerThatStopsReadingIsCutOffWhenItsBacklogFillsAndToldOnce) {
  NetworkKernel::Settings settings = host.net.GetSettings();
  settings.sendQueueLimit = 64 * 1024;
  host.net.Configure(settings);
  const std::string block(400 * 1024, 'x');
  // The client never reads again; the socket's buffers fill, then the backlog.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 200 && host.net.GetNumberOfPlayersInRoom() == 2; ++i) {
    host.net.Send(-1, PACKET_MENU_COMMAND, static_cast<DWORD>(block.size()), block.data());
    host.Pump();
  }
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 1);
  EXPECT_EQ(logged, "Network peer cut off: client " + std::to_string(client.net.GetClientId()) +
                        " (Kid): it left more than 64 KB unread\n");
  EXPECT_EQ(host.net.CutOffPeers(), 1);
}

// The machine that makes a game is in it as the guests it lets in are: it hears it joined, from
// itself, once for the game it made and never for one it could not make.
TEST(NetworkKernel, TheHostOfAGameItMadeHearsItJoinedIt) {
  for (const int service : {NETSERVICE_DIRECT_IP, NETSERVICE_LAN}) {
    SCOPED_TRACE(service);
    Machine host;
    StartHost(host, service);
    host.Pump();
    EXPECT_EQ(host.Find(NETEVENT_JOINED), nullptr);
    ASSERT_TRUE(host.net.CreateGame("Lunch Nine", "", 0));
    EXPECT_FALSE(host.net.CreateGame("Tea Nine", "", 0)) << "one game at a time";
    host.Pump();
    ASSERT_EQ(host.Count(NETEVENT_JOINED), 1);
    const NetworkPacket& joined = *host.Find(NETEVENT_JOINED)->packet;
    EXPECT_EQ(joined.GetSender(), NetworkKernel::kHostId);
    ASSERT_EQ(joined.GetDataSize(), 8u);
    EXPECT_EQ(Platform::LoadLE<std::int32_t>(joined.GetData() + 4), host.net.GetHostId());
    EXPECT_EQ(host.net.GetCurrentGameName(), "Lunch Nine");
    // The host sends its golfers to nobody: it is who the others send theirs to.
    EXPECT_EQ(host.Find(NETEVENT_SEND_PLAYER_LIST), nullptr);
  }
}

// A LAN machine, not logged in yet, that asks the LAN host's discovery port who hosts.
void AskLanHost(Machine& host, Machine& client) {
  NetworkKernel::Settings settings = client.net.GetSettings();
  settings.discoveryPort = host.net.DiscoveryPort();
  client.net.Configure(settings);
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_LAN));
  ASSERT_TRUE(client.net.Connect(nullptr, 0));
}

// A game's name is shown as the room's names are: one sent as UTF-8 in the program's code page, a
// character the page has not as '?' (a host that got it from the online front end, or another
// program, may send one), and the game is joined by the name shown.
TEST(NetworkKernel, LanHostsAreFoundByDiscoveryOnLoopback) {
  struct Case {
    const char* what;
    std::string game;
    std::string shown;
  };
  const Case cases[] = {
      {"a plain name", "Lunch Nine", "Lunch Nine"},
      {"fullwidth letters", "\xEF\xBC\xA6\xEF\xBD\x95\xEF\xBD\x8C\xEF\xBD\x8C", "????"},
      {"Latin-1 letters as UTF-8", "Caf\xC3\xA9 Nine", "Caf\xE9 Nine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine host;
    StartHost(host, NETSERVICE_LAN);
    ASSERT_TRUE(host.net.CreateGame(c.game.c_str(), "", 0));
    ASSERT_NE(host.net.DiscoveryPort(), 0);

    Machine client;
    ASSERT_NO_FATAL_FAILURE(AskLanHost(host, client));
    ASSERT_TRUE(client.net.Login("Kid", "", 0));
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfGames() == 1; }));
    char name[36];
    ASSERT_TRUE(client.net.GetGameName(name, sizeof name, 0));
    EXPECT_EQ(std::string(name), c.shown);
    EXPECT_FALSE(client.net.IsGameInProgress(name));
    EXPECT_EQ(client.net.GetNumberOfPlayersInGame(name), 1);

    ASSERT_TRUE(client.net.JoinGame(name, "", false));
    ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
    EXPECT_EQ(client.net.GetCurrentGameName(), c.shown);
    ASSERT_TRUE(host.net.JoinAccept(client.net.GetClientId()));
    EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfPlayers() == 2; }));
  }
}

// Before it joins a game, a LAN machine's room is the LAN it hears: itself and the players of the
// games announced, each told once; once it is in a host's room, that room is its own.
TEST(NetworkKernel, ALanMachineOutsideAnyRoomStandsAmongThePlayersTheHostsAnnounce) {
  Machine host;
  StartHost(host, NETSERVICE_LAN);
  ASSERT_TRUE(host.net.CreateGame("Lunch Nine", "", 0));
  Machine client;
  ASSERT_NO_FATAL_FAILURE(AskLanHost(host, client));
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

}  // namespace
