// Who a host lets into its room and how its names and LAN discovery hold against
// silent, flooding or misnamed connections.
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

// ---- admission, names and discovery ----

NetworkKernel::Settings WithGreeting(Machine& machine, std::uint64_t greetingMs, std::size_t pool) {
  // Taken from the machine's present settings, so only the greeting limits change. The tests call
  // this before the host starts.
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
    // These rounds let the host take each connection before the next one is made, so the order in
    // the list is the order in which the host met them. The test of the full pool relies on that
    // to know which are the oldest.
    for (int round = 0; round < 20; ++round) host.Pump();
  }
  return silent;
}

TEST(NetworkAdmission, SilentConnectionsKeepNoPlayerOutAndCloseAtTheGreetingDeadline) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  WithGreeting(host, 3000, 32);
  StartHost(host);
  // Twenty stay below the pool of 32, so none is pushed out and only the deadline can close them.
  auto silent = SilentConnections(host, 20);
  Machine client;
  ConnectClient(host, client, "Kid");
  // The host counts as a player of its own room, so this is the host and Kid, with none of the
  // twenty.
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  for (auto& raw : silent) EXPECT_FALSE(raw->Closed()) << "closed before its deadline";

  // One millisecond past the greeting time of 3000. The clock is a fake one and moves only when
  // told to, so the check above cannot fail on a slow machine.
  clock->Advance(3001);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return std::all_of(silent.begin(), silent.end(), [](const auto& raw) { return raw->Closed(); });
  }));
  // The greeted one stays, and a connection that greets in time is let in.
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
  EXPECT_TRUE(client.net.IsValidConnection());
  RawClient late(host);
  for (int round = 0; round < 20; ++round) host.Pump();
  // Inside the 3000 ms, so the greeting that follows is still in time.
  clock->Advance(2000);
  late.Write(Hello("Late"));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 3; }));
  // Now 7000 ms after it connected, far past the greeting deadline, which must no longer count for
  // a connection that has greeted.
  clock->Advance(5000);
  for (int round = 0; round < 20; ++round) host.Pump();
  EXPECT_FALSE(late.Closed());
}

TEST(NetworkAdmission, AFullPoolOfSilentConnectionsLetsItsOldestGo) {
  Machine host;
  // With a deadline of a minute, connections that close in this test do so because of the pool of
  // four and not because of their age.
  WithGreeting(host, 60000, 4);
  StartHost(host);
  auto silent = SilentConnections(host, 6);
  // The fifth connection pushes out the first and the sixth pushes out the second, which leaves
  // the last four.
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
  // Exactly one frame is accepted, so a welcome or a room record sent ahead of the refusal also
  // ends in -1.
  if (frames.size() != 1) return -1;
  PacketDecodeResult decoded =
      NetworkPacket::Decode(reinterpret_cast<const unsigned char*>(frames[0].data()), frames[0].size(), 0);
  if (!decoded.packet || decoded.packet->GetType() != NETFRAME_ERROR) return -1;
  // The code is the first four bytes of the frame's data, low byte first.
  return static_cast<int>(Platform::LoadLE<std::uint32_t>(decoded.packet->GetData()));
}

// A bare connection from another loopback address (127.0.0.2), as a second machine's would come.
Platform::Socket BareConnectionFrom127002(const Machine& host) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(0x7F000002);
  // Binding has to come before the connect, which would otherwise choose the source address
  // itself.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
  Platform::Socket socket(fd);
  Platform::NetEndpoint to = Platform::NetEndpoint::Loopback(host.net.ListeningPort());
  ::connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
  // The socket does not block, so connect may return before the connection stands; this waits up
  // to five seconds for it.
  EXPECT_EQ(socket.FinishConnect(5000), 1);
  return socket;
}

TEST(NetworkAdmission, AFloodOfBareConnectionsFromOneAddressLetsAClientOfAnotherIn) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  StartHost(host);
  Machine client;
  // Our client is connected but has not greeted, so it is the oldest waiting connection when the
  // flood begins. A host that dropped the oldest whatever its address would drop this one first.
  ConnectOnly(host, client);
  for (int round = 0; round < 20; ++round) host.Pump();
  // A hundred in the one second between our client's connect and its greeting.
  std::vector<Platform::Socket> flood;
  for (int i = 0; i < 100; ++i) {
    flood.push_back(BareConnectionFrom127002(host));
    for (int round = 0; round < 5; ++round) host.Pump();
    // A hundred steps of 10 ms make the one second.
    clock->Advance(10);
  }
  // The greeting goes out only now, on the connection made before the flood.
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
  // The host, the squatter and Kid: the squatter has greeted, so the greeting deadline no longer
  // applies and only the peer time-out can remove it.
  ASSERT_EQ(host.net.GetNumberOfPlayersInRoom(), 3);
  // Both machines go on running; the stranger only keeps its socket open.
  const std::uint64_t limit = host.net.GetSettings().peerTimeoutMs;
  EXPECT_LT(limit, 180000u);
  // Time moves in small steps with both machines pumped in between, so the client can be heard
  // from before the limit runs out. Since the loop also runs for zero, the steps add up to more
  // than the limit: for 60000 it would make 13 steps, 65000 ms.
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
  // The host still knows Kid by the id that the client holds for itself.
  EXPECT_EQ(host.net.GetClientId("Kid"), client.net.GetClientId());
}

TEST(NetworkAdmission, OneAddressTakesNoMoreThanItsPlacesInTheRoom) {
  Machine host;
  StartHost(host);
  const int places = host.net.GetSettings().placesPerAddress;
  // Makes sure that the host and these players do not fill the room; otherwise the refusal below
  // could come from the full room rather than from the address's share.
  ASSERT_LT(places, Engine::kNetMaxClients - 1);
  auto players = SilentConnections(host, places);
  for (int i = 0; i < places; ++i) players[i]->Write(Hello(("P" + std::to_string(i)).c_str()));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == places + 1; }));
  RawClient extra(host);
  extra.Write(Hello("One More"));
  // The code is the same as for a full room, so the sender cannot tell the two limits apart by it.
  EXPECT_EQ(RefusalCode(extra, host), NETERROR_FULL);
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), places + 1);
}

TEST(NetworkAdmission, AFullRoomRefusesTheNextGreetingAndKeepsItsPlayers) {
  Machine host;
  // Every player comes from loopback here: the room, not one address's share, is what fills.
  NetworkKernel::Settings settings = host.net.GetSettings();
  // Both limits for one address are raised to the size of the room, since either could otherwise
  // stop the players before the room is full.
  settings.placesPerAddress = Engine::kNetMaxClients;
  settings.greetingPerAddress = Engine::kNetMaxClients;
  host.net.Configure(settings);
  StartHost(host);
  // One fewer than the room holds, because the host takes a place itself.
  auto players = SilentConnections(host, Engine::kNetMaxClients - 1);
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->Write(Hello(("P" + std::to_string(i)).c_str()));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == Engine::kNetMaxClients; }));
  RawClient extra(host);
  extra.Write(Hello("One Too Many"));
  EXPECT_EQ(RefusalCode(extra, host), NETERROR_FULL);
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), Engine::kNetMaxClients);
}

// ---- the ids machines are known by ----

// The id the host's welcome gives a raw connection that greets under the alias; 0 without one.
int WelcomedId(RawClient& raw, Machine& host, const char* alias) {
  raw.Write(Hello(alias));
  // Kept outside the polling function, so that a frame split between two reads can be finished in
  // a later round.
  Engine::NetFrameReader reader;
  int id = 0;
  PumpUntil({&host}, [&] {
    unsigned char buffer[4096];
    const Platform::IoResult got = raw.socket.Receive(buffer, sizeof buffer);
    if (got.status == Platform::IoStatus::Done) reader.Feed(buffer, got.bytes);
    // Stops at the first welcome; the test on the id comes first so that no further frame is taken
    // once it is known.
    for (std::string frame; id == 0 && reader.Next(frame);) {
      PacketDecodeResult decoded =
          NetworkPacket::Decode(reinterpret_cast<const unsigned char*>(frame.data()), frame.size(), 0);
      if (decoded.packet && decoded.packet->GetType() == NETFRAME_WELCOME)
        id = static_cast<int>(Platform::LoadLE<std::uint32_t>(decoded.packet->GetData()));
    }
    return id != 0;
  });
  return id;
}

// A machine comes, is welcomed and goes: its id, once the host has let it go.
int ComeAndGo(Machine& host, const char* alias) {
  // Taken before the machine comes, so the wait below ends only when the host has noticed that it
  // left and its place is free again. Without that wait the next machine could arrive while this
  // id was still in use.
  const int players = host.net.GetNumberOfPlayersInRoom();
  auto raw = std::make_unique<RawClient>(host);
  const int id = WelcomedId(*raw, host, alias);
  raw.reset();
  EXPECT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == players; }));
  return id;
}

TEST(NetworkAdmission, AMachineTakesItsIdWhenWelcomedTheLeastRecentlyFreedAndAfterManyARealClientJoins) {
  Machine host;
  StartHost(host);
  ASSERT_TRUE(host.net.CreateGame("Sunday Four", "", 0));
  // Connections that never greet take no id.
  auto silent = SilentConnections(host, 3);
  // The first client id is free although three connections are already open: an id is taken at the
  // welcome, not at the connect.
  EXPECT_EQ(ComeAndGo(host, "First"), 2);
  silent.clear();
  // Every id is given once before any comes back, and then the one freed longest ago first.
  std::vector<int> given;
  for (int cycle = 0; cycle < 300; ++cycle) given.push_back(ComeAndGo(host, "Cycle"));
  // "First" had place 0 in the round, so cycle 0 has place 1 and so on. There are
  // kNetHighestClientId - 1 ids for clients, and the remainder starts the round again at kHostId +
  // 1. Ids come back in the order they were given because each machine leaves before the next one
  // comes.
  for (int cycle = 0; cycle < 300; ++cycle)
    ASSERT_EQ(given[cycle], NetworkKernel::kHostId + 1 + (cycle + 1) % (Engine::kNetHighestClientId - 1))
        << "cycle " << cycle;
  Machine client;
  ConnectClient(host, client, "Kid");
  // One machine and then 300 cycles came before, which used places 0 to 300, so this client has
  // place 301.
  EXPECT_EQ(client.net.GetClientId(), NetworkKernel::kHostId + 1 + 301 % (Engine::kNetHighestClientId - 1));
  ASSERT_TRUE(client.net.JoinGame("Sunday Four", "", false));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  ASSERT_TRUE(host.net.JoinAccept(client.net.GetClientId()));
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.GetNumberOfPlayers() == 2; }));
}

TEST_F(JoinedGame, AnIdIsGivenToNoNewMachineWhileGolfersOrRecordsOfItsOldOneAreHeld) {
  client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
  // From here on the host holds a golfer who belongs to the client's machine, which has to keep
  // that id out of use after the client has gone.
  ASSERT_TRUE(host.TakeList(ListToHost(host, client)));
  const int golfersMachine = client.net.GetClientId();
  // A machine of the room whose record the host's screens hold for later.
  auto held = std::make_unique<RawClient>(host);
  const int recordsMachine = WelcomedId(*held, host, "Held");
  ASSERT_NE(recordsMachine, 0);
  // Stands for a record from this machine that is still waiting to be handled. The hold lasts
  // until ReleaseSender, whether or not the machine is connected.
  host.net.HoldSender(recordsMachine);
  client.net.DestroyConnection();
  held.reset();
  // Both machines must be out of the room first, or their ids would be kept back merely because
  // they are still in use.
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 1; }));
  // Round every id and more: neither comes back.
  for (int cycle = 0; cycle < 300; ++cycle) {
    const int id = ComeAndGo(host, "Cycle");
    // Zero means that no welcome came, which would make the two checks below pass without proving
    // anything.
    ASSERT_NE(id, 0);
    ASSERT_NE(id, golfersMachine) << "cycle " << cycle;
    ASSERT_NE(id, recordsMachine) << "cycle " << cycle;
  }
  // The record let go, its id is free again: the next time round it is given.
  host.net.ReleaseSender(recordsMachine);
  int again = 0;
  // Ids are handed out in turn, so one round over all of them is enough to meet the released one.
  for (int cycle = 0; cycle < Engine::kNetHighestClientId && again != recordsMachine; ++cycle)
    again = ComeAndGo(host, "Cycle");
  EXPECT_EQ(again, recordsMachine);
}

struct RefusedName {
  // Becomes the name of the test case, so it may hold only letters, digits and underscores.
  const char* what;
  // The bytes as they are sent in the greeting, which the host reads as UTF-8.
  std::string alias;
  int code;
};

class RefusedNames : public ::testing::TestWithParam<RefusedName> {};

// The greeting is written on a bare connection because a client's own Login turns down control
// characters before they are sent; here the host's check has to do the work.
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

// Names clash by how they look: case, a trailing blank or a Cyrillic letter shaped like a Latin
// one does not make a new name. Characters that cannot be seen, that turn the text around or that
// are not valid UTF-8 are a bad name instead. One literal is split before its D because that
// letter would be read as another hex digit of the escape.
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
  // The packet's data starts with the reason, four bytes with the low byte first.
  return failed ? static_cast<int>(Platform::LoadLE<std::uint32_t>(failed->packet->GetData())) : -1;
}

TEST(NetworkAdmission, AClientWhoseNameIsTakenIsToldAtOnceAndLosesNoConnectionOverIt) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  StartHost(host);
  Machine client;
  ConnectOnly(host, client);
  // Login succeeds here because the name itself is in order; that it is taken is known only to the
  // host, whose answer comes later as an event.
  ASSERT_TRUE(client.net.Login("HOSTY", "", 0));
  // No clock time passes: the answer does not wait for the login time-out.
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.Find(NETEVENT_LOGIN_FAILED) != nullptr; }));
  EXPECT_EQ(LoginFailure(client), NETLOGIN_NAME_IN_USE);
  EXPECT_FALSE(client.net.IsAuthenticated());
  // The refusal also ends the connection, and the rounds after it give a second report the time to
  // show up.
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
  // This name is turned down before anything is sent, so Login itself returns false. The failure
  // is still reported as an event, which the next pump delivers.
  EXPECT_FALSE(client.net.Login("Bad\x1b[0m", "", 0));
  client.Pump();
  EXPECT_EQ(LoginFailure(client), NETLOGIN_BAD_NAME);
  // The same connection serves for the second try, since a name refused here does not close it.
  ASSERT_TRUE(client.net.Login(std::string(30, 'L').c_str(), "", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated(); }));
  char name[32];
  // Index 0 is the host and index 1 the client that joined after it.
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
    // 0xC9 is the capital of 0xE9 in the code page, so ignoring case has to work beyond the plain
    // Latin letters.
    EXPECT_EQ(machine->net.GetClientId("JOS\xC9"), client.net.GetClientId()) << "found whatever its case";
  }
  // A name of 25 two-byte letters is cut at a letter's end.
  EXPECT_EQ(Engine::NetNameOfText(std::string(20, '\xE9')), [] {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xC3\xA9";
    return twelve;
  }());
}

// A room's names are shown on every machine: one that hides a character or turns the text around is
// refused, with the whole room; what a name stored before the typing rule may hold is taken.
TEST(NetRecords, ARoomNamingWhatNoMachineMayShowIsRefusedAndWhatAStoredNameHoldsIsTaken) {
  struct Case {
    const char* what;
    std::string alias;
    // Put into the record as it stands, so the last row gives the reader a single code page byte
    // that is not valid UTF-8, and it is taken all the same.
    std::string game;
    bool taken;
  };
  const Case cases[] = {
      {"an escape in a name", "Ev\x1b[2Jil", "Pair", false},
      {"a name too long", std::string(26, 'n'), "Pair", false},
      {"a tab", "Tab\tbed", "Pair", false},
      {"a left-to-right mark", "Bo\xE2\x80\x8E", "Pair", false},
      {"a zero-width space", "B\xE2\x80\x8Bo", "Pair", false},
      {"a game turned around", "Bo", "\xE2\x80\xAEriaP", false},
      {"a game with a bell", "Bo", "Pa\x07ir", false},
      {"a soft hyphen in a name",
       "Bo\xC2\xAD"
       "b",
       "Pair", true},
      {"a soft hyphen in a game", "Bo", "Pa\xADir", true},
  };
  for (const Case& c : cases) {
    Engine::NetRoom room;
    room.gameName = c.game;
    room.hostId = 1;
    room.members.push_back({1, false, "Hosty"});
    // The name under test is the second member, after a good one, so the reader has to check past
    // the first.
    room.members.push_back({2, false, c.alias});
    const std::string record = Engine::EncodeRoom(room);
    Engine::NetRoom out;
    EXPECT_EQ(Engine::DecodeRoom(reinterpret_cast<const unsigned char*>(record.data()), record.size(), out), c.taken)
        << c.what;
  }
}

// A LAN host and a raw datagram socket on loopback that speaks to its discovery port.
struct DiscoveryProbe {
  // Port 0 lets the system choose, so every probe has a port of its own and counts as a source of
  // its own, although all share the loopback address.
  Platform::Socket socket = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  Platform::NetEndpoint host;

  explicit DiscoveryProbe(const Machine& lanHost)
      : host(Platform::NetEndpoint::Loopback(lanHost.net.DiscoveryPort())) {}
  // The padding is the size of the frame's data and is what the host compares with its answer; the
  // bytes themselves are zeros.
  void Ask(std::size_t padding) {
    const std::string bytes(padding, '\0');
    NetworkPacket ask(NETFRAME_DISCOVER, 0, static_cast<DWORD>(bytes.size()), bytes.data());
    ASSERT_EQ(socket.SendTo(ask.GetTransmitData(), ask.GetTransmitSize(), host).status, Platform::IoStatus::Done);
  }
  // The answers that arrived so far.
  int Answers() {
    // Reading takes the datagrams off the socket, so each call counts only what came since the
    // last one. Callers that need a total have to add the results up.
    int count = 0;
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
      Platform::NetEndpoint from;
      const Platform::IoResult got = socket.ReceiveFrom(buffer.data(), buffer.size(), from);
      // Anything but a finished read means that nothing more is waiting.
      if (got.status != Platform::IoStatus::Done) return count;
      PacketDecodeResult decoded = NetworkPacket::Decode(buffer.data(), got.bytes, 0);
      if (decoded.packet && decoded.packet->GetType() == NETFRAME_LAN_GAME) ++count;
    }
  }
};

struct LanHostFixture : ::testing::Test {
  void SetUp() override {
    NetworkKernel::Settings settings = host.net.GetSettings();
    // One source gets one answer in this time; the next line limits the answers to all sources
    // together.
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
  // Declared before the host, so the fake clock is in place when the host is made and is still
  // there when it is taken down.
  Platform::ScopedFakeClock clock{5000};
  Machine host;
};

TEST_F(LanHostFixture, ABurstFromOneSourceGetsOneAnswerAnInterval) {
  DiscoveryProbe probe(host);
  // An ask of the largest record size is never smaller than the answer, so only the interval
  // limits the answers here.
  for (int i = 0; i < 10; ++i) probe.Ask(Engine::kNetMaxRoomRecord);
  // This takes the one answer off the socket, so the count after settling shows only extra ones.
  ASSERT_TRUE(PumpUntil({&host}, [&] { return probe.Answers() == 1; }));
  Settle();
  EXPECT_EQ(probe.Answers(), 0) << "one answer for the burst";
  // Exactly the interval: the source may be answered again once it has passed in full.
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
    // Waiting for the dropped count proves that the host has read the ask; no answer alone could
    // also mean that it had not arrived yet.
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.DroppedFrames() == dropped + 1; })) << padding;
    EXPECT_EQ(probe.Answers(), 0) << padding;
  }
  // An ask of exactly the answer's size is enough. It comes from the same source with the clock
  // unmoved, so the two dropped asks did not use up the interval.
  probe.Ask(answer);
  EXPECT_TRUE(PumpUntil({&host}, [&] { return probe.Answers() == 1; }));
}

TEST_F(LanHostFixture, ManySourcesGetNoMoreThanTheAnswersOfASecond) {
  std::vector<std::unique_ptr<DiscoveryProbe>> probes;
  // Twice as many sources as there are answers in a second, each asking once, so the limit for a
  // single source plays no part.
  for (int i = 0; i < 6; ++i) {
    probes.push_back(std::make_unique<DiscoveryProbe>(host));
    probes.back()->Ask(Engine::kNetMaxRoomRecord);
  }
  int answered = 0;
  PumpUntil({&host}, [&] {
    // Adds to the total in every round, because an answer once counted is gone from the socket.
    for (auto& probe : probes) answered += probe->Answers();
    return answered >= 3;
  });
  // The clock stands still, so no new second begins; further answers that come now would be over
  // the limit and are added below.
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
  // Read before the child starts, so that the child has its own copy of the port to ask on.
  const std::uint16_t discovery = host.net.DiscoveryPort();
  // Each step in the child returns a number of its own when it fails, and the parent's last check
  // on Wait shows which one it was.
  Support::ChildProcess child([&](Support::ChildProcess& self) {
    Machine client;
    NetworkKernel::Settings settings = client.net.GetSettings();
    settings.discoveryPort = discovery;
    client.net.Configure(settings);
    // A LAN client gives no address, because it has to find the host by discovery.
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
    // Holds the client open until the parent answers; if the child ended at once, its connection
    // could close before the host had seen the request.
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
    // Added before the host accepts, because the list that it then asks for has to name this
    // golfer already.
    client.AddGolfer(std::make_unique<HumanPlayer>("Bo"));
    if (!PumpUntil({&client}, [&] { return client.Find(NETEVENT_SEND_PLAYER_LIST) != nullptr; })) return 2;
    if (!client.net.SendPlayerList(client.net.GetHostId())) return 3;
    // The two packets are sent one after the other, and the client needs both before it can take
    // the list.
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
    // Gives the action time to leave before the parent is told that the child is ready.
    for (int i = 0; i < 100; ++i) client.Pump();
    self.Send('r');
    char c = 0;
    self.Receive(c, 10000);  // killed before this returns
    return 0;
  });
  ASSERT_TRUE(child.Started());

  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  // The id of the asking machine is the second number in the request, four bytes in.
  const int kid =
      static_cast<int>(Platform::LoadLE<std::uint32_t>(host.Find(NETEVENT_JOIN_REQUEST)->packet->GetData() + 4));
  ASSERT_TRUE(host.net.JoinAccept(kid));
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(PACKET_PLAYER_LIST) != nullptr; }));
  ASSERT_TRUE(host.TakeList(host.Find(PACKET_PLAYER_LIST)));
  // The host's own golfer Ann is at index 0, so the one from the child's list comes after her.
  EXPECT_STREQ(host.state.gameSettings.GetSelectedPlayers()->GetAt(1)->GetPlayer()->GetName(), "Bo");
  ASSERT_TRUE(host.net.SendGameSettings(-1));
  ASSERT_TRUE(host.net.SendPlayerList(-1));

  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(PACKET_PLAYER_ACTION) != nullptr; }));
  // The sender is the machine whose connection brought the packet, not what the packet says of
  // itself.
  EXPECT_EQ(host.Find(PACKET_PLAYER_ACTION)->packet->GetSender(), kid);
  char ready = 0;
  ASSERT_TRUE(child.Receive(ready, 10000));
  EXPECT_EQ(ready, 'r');

  // SIGKILL leaves the child no chance to say goodbye, so the host has to notice the loss from the
  // connection alone. The letter from the child was awaited first, so that its action had already
  // been sent.
  child.Kill(SIGKILL);
  child.Wait();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_PLAYER_LEAVING) != nullptr; }));
  const Received* leaving = host.Find(NETEVENT_PLAYER_LEAVING);
  // The event names a golfer and not a machine: the id is put together from the child's machine id
  // and the place 0 of its only golfer.
  EXPECT_EQ(static_cast<int>(Platform::LoadLE<std::uint32_t>(leaving->packet->GetData())), Engine::NetPlayerId(kid, 0));
}

}  // namespace
