// What one peer can make a machine hold: every frame it sends counts against its
// allowance, what it leaves waiting against its share of the queue, and a peer
// past either is cut off, told once, while everyone else plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Libraries/Engine/NetworkMachines.h"
#include "Support/PeerFlood.h"

namespace {

using namespace NetworkKernelTesting;

constexpr std::uint64_t kPlenty = std::uint64_t{1} << 30;

std::string Times(const std::string& frame, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += frame;
  return bytes;
}

// The bytes of the line a host keeps of a chat frame: it names its sender.
std::size_t RelayedSize(const char* alias, const std::string& text) {
  return PACKET_HEADER_SIZE + Engine::EncodeChatLine(0, 0, std::string(alias) + ":  " + text).size();
}

// The lines stderr got that tell a peer cut off.
std::vector<std::string> CutOffLines(const std::string& logged) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = logged.find("Network peer cut off", at)) != std::string::npos) {
    const std::size_t end = logged.find('\n', at);
    lines.push_back(logged.substr(at, end - at));
    at = end;
  }
  return lines;
}

Engine::NetPeerLimits Unbounded() {
  return {.frameBurst = kPlenty,
          .framesPerSecond = kPlenty,
          .byteBurst = kPlenty,
          .bytesPerSecond = kPlenty,
          .queuedMessages = kPlenty,
          .queuedBytes = kPlenty};
}

void Limit(Machine& machine, const Engine::NetPeerLimits& limits) {
  NetworkKernel::Settings settings = machine.net.GetSettings();
  settings.peerLimits = limits;
  machine.net.Configure(settings);
}

// Each allowance at its edge: a first round of frames that it takes whole, a relief (a
// second of the clock, or the host taking what waits), a second round it takes whole,
// and one frame more, which cuts the peer off while the other client plays on.
TEST(NetworkAllowance, APeerIsCutOffByTheFrameThatPassesItsAllowanceAndNotBefore) {
  const std::string text = "flood";
  const std::string chat = Support::ChatFrame(text);
  const std::size_t hello = Hello("Flood").size();
  const std::size_t relayed = RelayedSize("Flood", text);
  struct Case {
    const char* what;
    Engine::NetPeerLimits limits;
    bool waits;  // the host leaves the lines waiting (it only polls) until the relief
    int first;
    int second;
    std::string told;
  };
  std::vector<Case> cases;
  {
    Engine::NetPeerLimits frames = Unbounded();
    frames.frameBurst = 40;
    frames.framesPerSecond = 20;
    // The greeting was the first frame.
    cases.push_back({"frames", frames, false, 39, 20, "it sent more than 40 frames at once or 20 a second"});
    Engine::NetPeerLimits bytes = Unbounded();
    bytes.byteBurst = hello + 39 * chat.size();
    bytes.bytesPerSecond = 20 * chat.size();
    cases.push_back({"bytes", bytes, false, 39, 20,
                     "it sent more than " + std::to_string(bytes.byteBurst) + " bytes at once or " +
                         std::to_string(bytes.bytesPerSecond) + " bytes a second"});
    Engine::NetPeerLimits waiting = Unbounded();
    waiting.queuedMessages = 30;
    cases.push_back({"messages waiting", waiting, true, 30, 30, "more than 30 of its messages waited here"});
    Engine::NetPeerLimits waitingBytes = Unbounded();
    waitingBytes.queuedBytes = 30 * relayed;
    cases.push_back({"bytes waiting", waitingBytes, true, 30, 30,
                     "its waiting messages passed " + std::to_string(30 * relayed) + " bytes"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::ScopedFakeClock clock(1000);
    Machine host;
    Limit(host, c.limits);
    Machine kid;
    HostAndClient(host, kid);
    RawClient flood(host);
    flood.Write(Hello("Flood"));
    ASSERT_TRUE(PumpUntil({&host, &kid}, [&] { return kid.net.GetNumberOfPlayersInRoom() == 3; }));
    const int floodId = host.net.GetClientId("Flood");
    // Lines that arrived: taken as they come, or left waiting in the queue.
    const auto arrived = [&](std::size_t lines) {
      return PumpUntil({&kid}, [&] {
        if (!c.waits) {
          host.Pump();
          return host.Count(NETEVENT_CHAT) == static_cast<int>(lines);
        }
        host.net.HasMsg();
        return host.net.QueuedMessages() == lines;
      });
    };
    flood.Write(Times(chat, c.first));
    ASSERT_TRUE(arrived(c.first));
    if (c.waits) {
      host.Pump();
      host.got.clear();
    } else {
      clock->Advance(1000);
    }
    flood.Write(Times(chat, c.second));
    ASSERT_TRUE(arrived(c.waits ? c.second : c.first + c.second));
    EXPECT_EQ(host.net.CutOffPeers(), 0);

    testing::internal::CaptureStderr();
    flood.Write(chat);
    const bool cut = PumpUntil({&kid}, [&] {
      if (c.waits) {
        host.net.HasMsg();
      } else {
        host.Pump();
      }
      return host.net.CutOffPeers() == 1;
    });
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cut);
    EXPECT_EQ(CutOffLines(logged), std::vector<std::string>{"Network peer cut off: client " + std::to_string(floodId) +
                                                            " (Flood): " + c.told});
    host.Pump();
    if (!c.waits) EXPECT_EQ(host.Count(NETEVENT_CHAT), c.first + c.second) << "the frame past it is not taken";
    EXPECT_TRUE(flood.Closed());
    // It went as a silent peer goes; the other client plays on.
    EXPECT_TRUE(PumpUntil({&host, &kid}, [&] { return kid.net.GetNumberOfPlayersInRoom() == 2; }));
    ASSERT_TRUE(kid.net.SendChat(-1, "still here"));
    EXPECT_TRUE(PumpUntil({&host, &kid}, [&] {
      const Received* line = host.Last(NETEVENT_CHAT);
      return line && std::string(reinterpret_cast<const char*>(line->packet->GetData()) + Engine::kNetChatHeader) ==
                         "Kid:  still here";
    }));
    EXPECT_TRUE(kid.net.IsValidConnection());
    EXPECT_EQ(host.net.CutOffPeers(), 1);
  }
}

// A client's one peer is its host, which speaks for every machine of the room: it
// has that many times a peer's allowance, and past it the host is lost as one that
// went away.
TEST(NetworkAllowance, AClientCutsOffAHostThatOutrunsIt) {
  Platform::ScopedFakeClock clock(1000);
  Machine host;
  Machine kid;
  Engine::NetPeerLimits limits = Unbounded();
  limits.frameBurst = 4;
  limits.framesPerSecond = 1;
  Limit(kid, limits);
  HostAndClient(host, kid);
  const std::uint64_t allowance = limits.frameBurst * Engine::kNetMaxClients;
  for (std::uint64_t i = 0; i < allowance; ++i) ASSERT_TRUE(host.net.SendChat(-1, "busy"));
  testing::internal::CaptureStderr();
  const bool lost = PumpUntil({&host, &kid}, [&] { return kid.Find(NETEVENT_CONNECTION_LOST) != nullptr; });
  const std::string logged = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(lost);
  EXPECT_EQ(CutOffLines(logged),
            std::vector<std::string>{"Network peer cut off: the host: it sent more than " + std::to_string(allowance) +
                                     " frames at once or " + std::to_string(Engine::kNetMaxClients) + " a second"});
  EXPECT_FALSE(kid.net.IsValidConnection());
  EXPECT_LT(kid.Count(NETEVENT_CHAT), static_cast<int>(allowance)) << "the frames past the allowance are not taken";
}

// A notice that something changed says it once however often it changes before the
// screens take it.
TEST(NetworkAllowance, ANoticeAlreadyWaitingIsNotQueuedAgain) {
  Machine host;
  StartHost(host);
  host.Pump();
  host.got.clear();
  std::vector<std::unique_ptr<RawClient>> greeted;
  for (const char* alias : {"One", "Two", "Three"}) {
    greeted.push_back(std::make_unique<RawClient>(host));
    greeted.back()->Write(Hello(alias));
  }
  ASSERT_TRUE(PumpUntil({}, [&] {
    host.net.HasMsg();
    return host.net.GetNumberOfPlayersInRoom() == 4;
  }));
  host.Pump();
  EXPECT_EQ(host.Count(NETEVENT_GAME_CHANGED), 1);
  // Taken, it is said again at the next change.
  greeted.pop_back();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.net.GetNumberOfPlayersInRoom() == 3; }));
  EXPECT_EQ(host.Count(NETEVENT_GAME_CHANGED), 2);
}

// Anyone on the LAN may answer a discovery: the list of hosts stays short.
TEST(NetworkAllowance, ALanMachineListsAtMostSixtyFourHosts) {
  Platform::ScopedFakeClock clock(1000);
  Machine client;
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_LAN));
  ASSERT_TRUE(client.net.Connect(nullptr, 0));
  Platform::Socket answerer = Platform::Socket::OpenUdp(Platform::NetEndpoint::Loopback(0), false);
  const Platform::NetEndpoint to = Platform::NetEndpoint::Loopback(client.net.DiscoveryPort());
  for (int i = 0; i < 100; ++i) {
    Engine::NetRoom room;
    room.gameName = "Game " + std::to_string(i);
    room.hostId = 1;
    room.tcpPort = static_cast<std::uint16_t>(20000 + i);
    room.members.push_back({1, true, "Hosty"});
    const std::string record = Engine::EncodeRoom(room);
    NetworkPacket answer(NETFRAME_LAN_GAME, 0, static_cast<DWORD>(record.size()), record.data());
    ASSERT_EQ(answerer.SendTo(answer.GetTransmitData(), answer.GetTransmitSize(), to).status, Platform::IoStatus::Done);
  }
  ASSERT_TRUE(PumpUntil({&client}, [&] { return client.net.DroppedFrames() >= 36; }));
  EXPECT_EQ(client.net.GetNumberOfGames(), 64);
  char name[36];
  ASSERT_TRUE(client.net.GetGameName(name, sizeof name, 0));
  EXPECT_STREQ(name, "Game 0") << "the first heard stay";
}

// ---- a flood from another process ----

// The real client: joins the game, then plays on while the flood comes: each 'p' from the
// test sends a turn (a menu command for the room) and a chat line, and is answered 'g'
// once the line came back through the host; 'f' is answered 'e' once the host has ended
// the game it saw going; 'q' ends it, 0 when it never lost the host.
int PlayOn(const std::string& address, Support::ChildProcess& self) {
  Machine kid(kPlenty);
  if (!kid.net.CreateConnection(NETSERVICE_DIRECT_IP) || !kid.net.Connect(address.c_str(), 0) ||
      !kid.net.Login("Kid", "", 0) || !kid.net.JoinGame("Sunday Four", "", false)) {
    return 1;
  }
  if (!PumpUntil({&kid}, [&] { return kid.Find(NETEVENT_SEND_PLAYER_LIST) != nullptr; })) return 2;
  self.Send('j');
  int turn = 0;
  std::string awaited;
  bool going = false;
  bool awaitingEnd = false;
  for (;;) {
    kid.Pump();
    going = going || kid.net.IsGameInProgress();
    if (awaitingEnd && going && !kid.net.IsGameInProgress()) {
      awaitingEnd = false;
      self.Send('e');
    }
    for (const Received& message : kid.got) {
      if (message.id == NETEVENT_CONNECTION_LOST) return 3;
      // A line of the lobby, or of a game going.
      if ((message.id == NETEVENT_CHAT || message.id == PACKET_USER_MESSAGE) && !awaited.empty() &&
          std::string(reinterpret_cast<const char*>(message.packet->GetData()) + Engine::kNetChatHeader) == awaited) {
        awaited.clear();
        self.Send('g');
      }
    }
    kid.got.clear();
    char c = 0;
    if (!self.Receive(c, 1)) {
      if (self.OtherSideGone()) return 4;
      continue;
    }
    if (c == 'q') return 0;
    if (c == 'f') {
      awaitingEnd = true;
      continue;
    }
    unsigned char command[4];
    Platform::StoreLE<std::int32_t>(command, 28205);
    if (!kid.net.Send(-1, PACKET_MENU_COMMAND, sizeof command, command)) return 5;
    const std::string line = "turn " + std::to_string(++turn);
    if (!kid.net.SendChat(-1, line.c_str())) return 6;
    awaited = "Kid:  " + line;
  }
}

// A member of the room that stays in the lobby: 'l' once it is in, 'q' ends it, 0 when it never
// lost the host.
int StayInTheLobby(const std::string& address, Support::ChildProcess& self) {
  Machine watcher(kPlenty);
  if (!watcher.net.CreateConnection(NETSERVICE_DIRECT_IP) || !watcher.net.Connect(address.c_str(), 0) ||
      !watcher.net.Login("Watcher", "", 0))
    return 1;
  if (!PumpUntil({&watcher}, [&] { return watcher.net.IsAuthenticated(); })) return 2;
  self.Send('l');
  for (;;) {
    watcher.Pump();
    if (watcher.Find(NETEVENT_CONNECTION_LOST)) return 3;
    watcher.got.clear();
    char c = 0;
    if (self.Receive(c, 1)) return c == 'q' ? 0 : 4;
    if (self.OtherSideGone()) return 5;
  }
}

// A host of "Sunday Four" for clients in other processes: none is dropped for being slow to greet
// or to speak, however long the processes take to start.
void HostForOtherProcesses(Machine& host) {
  NetworkKernel::Settings settings = host.net.GetSettings();
  settings.greetingTimeoutMs = kPlenty;
  host.net.Configure(settings);
  StartHost(host);
  ASSERT_TRUE(host.net.CreateGame("Sunday Four", "", 0));
}

// The host's pass of its main loop: a slice of the network's messages, as its
// session takes them, on a clock that moves a frame a pass (or the real one).
struct HostLoop {
  Machine& host;
  Platform::FakeClock* clock;
  int turns = 0;
  long peakKb = 0;
  // On the real clock, a pass at most this often: the program's main loop at its frame rate.
  std::chrono::milliseconds pace{0};
  std::chrono::steady_clock::time_point lastPass{};
  // A host that holds everything it is sent would grow without end: measured
  // within a pass too, so that it stops once past any bound a test keeps.
  long stopAboveKb = std::numeric_limits<long>::max();

  void Pass() {
    if (clock) clock->Advance(16);
    if (pace.count() > 0) {
      std::this_thread::sleep_until(lastPass + pace);
      lastPass = std::chrono::steady_clock::now();
    }
    for (int taken = 0; taken < 512 && host.net.HasMsg() && peakKb <= stopAboveKb; ++taken) {
      int id = 0;
      LPARAM param = 0;
      bool isPacket = false;
      if (!host.net.GetMsg(id, param, isPacket)) break;
      std::unique_ptr<NetworkPacket> packet(isPacket ? reinterpret_cast<NetworkPacket*>(param) : nullptr);
      if (id == PACKET_MENU_COMMAND) ++turns;
      peakKb = std::max(peakKb, Support::ResidentKb());
    }
    peakKb = std::max(peakKb, Support::ResidentKb());
  }
  // Passes until the child answers with that byte (bounded in real time).
  bool PassUntilAnswer(Support::ChildProcess& child, char expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && peakKb <= stopAboveKb) {
      Pass();
      char c = 0;
      if (child.Receive(c, 0)) return c == expected;
    }
    return false;
  }
};

// The client playing on in its process (PlayOn) asks to join and is let in.
void LetIntoTheGame(Machine& host, HostLoop& loop, Support::ChildProcess& kid) {
  ASSERT_TRUE(kid.Started());
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Find(NETEVENT_JOIN_REQUEST) != nullptr; }));
  ASSERT_TRUE(host.net.JoinAccept(host.net.GetClientId("Kid")));
  host.got.clear();
  ASSERT_TRUE(loop.PassUntilAnswer(kid, 'j'));
}

TEST(NetworkFlood, AChatFloodAsFastAsAPeerCanSendIsCutOffWhileTheHostStaysWithinTenMegabytesAndAClientPlaysOn) {
  Platform::ScopedFakeClock clock(1000);
  // The host's clock moves a frame a pass however long the other processes take to
  // start: they are neither late to greet nor silent.
  Machine host(kPlenty);
  ASSERT_NO_FATAL_FAILURE(HostForOtherProcesses(host));
  HostLoop loop{host, &*clock};
  const std::string address = Address(host);
  Support::ChildProcess kid([&](Support::ChildProcess& self) { return PlayOn(address, self); });
  ASSERT_NO_FATAL_FAILURE(LetIntoTheGame(host, loop, kid));
  // At rest: the game going, the client having played a turn.
  kid.Send('p');
  ASSERT_TRUE(loop.PassUntilAnswer(kid, 'g'));
  for (int i = 0; i < 100; ++i) loop.Pass();
  const long restKb = Support::ResidentKb();
  loop.peakKb = restKb;
  loop.stopAboveKb = restKb + 64 * 1024;

  Support::CapturedStderr stderrOfAll;
  const std::uint16_t port = host.net.ListeningPort();
  Support::ChildProcess flood([port](Support::ChildProcess&) { return Support::FloodWithChat(port); });
  ASSERT_TRUE(flood.Started());
  // The client plays a turn while the flood comes, and another once it is over.
  kid.Send('p');
  const bool during = loop.PassUntilAnswer(kid, 'g');
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (host.net.CutOffPeers() == 0 && std::chrono::steady_clock::now() < deadline && loop.peakKb <= loop.stopAboveKb)
    loop.Pass();
  // A flooder never cut off would flood on.
  if (host.net.CutOffPeers() == 0) flood.Kill(SIGKILL);
  const int flooder = flood.Wait();
  kid.Send('p');
  const bool after = loop.PassUntilAnswer(kid, 'g');
  for (int i = 0; i < 100; ++i) loop.Pass();
  kid.Send('q');
  const int played = kid.Wait();
  const std::string logged = stderrOfAll.Take();

  EXPECT_LE(loop.peakKb - restKb, 10 * 1024) << "rest " << restKb << " kB, peak " << loop.peakKb << " kB";
  EXPECT_EQ(flooder, 0) << "the flooder was cut off";
  const std::vector<std::string> told = CutOffLines(logged);
  ASSERT_EQ(told.size(), 1u) << logged.substr(0, 2000);
  EXPECT_NE(told[0].find("(Flood)"), std::string::npos) << told[0];
  EXPECT_TRUE(during);
  EXPECT_TRUE(after);
  EXPECT_EQ(played, 0) << "the client kept its host";
  EXPECT_EQ(loop.turns, 3) << "every turn of the client reached the host";
  EXPECT_EQ(host.net.GetNumberOfPlayersInRoom(), 2);
}

// A flood that comes back: two connections of one address (another machine's, 127.0.0.2) greet,
// send 200-character chat lines as fast as the host takes them and come back under new names
// the moment they are cut off. What they leave goes with them, the address waits five seconds
// each time, the host's queue stays under its ceiling, and what it relays to its players stays
// what they take: a member in the lobby and a client playing a hole keep their host, and the game
// ends as the host ends it. Three real clients of one address join and play after it. (A longer
// flood, against the release program, is bench/net-flood.sh's.)
TEST(NetworkFlood, AFloodThatComesBackStaysUnderTheHostsCeilingWhileALobbyMemberAndAPlayerPlayOn) {
  constexpr double kFloodSeconds = 6;
  Machine host(kPlenty);
  ASSERT_NO_FATAL_FAILURE(HostForOtherProcesses(host));
  const NetworkKernel::Settings& settings = host.net.GetSettings();
  // On the real clock, at the program's frame rate: the flood's rate and the address's five
  // seconds are the wall's, and the host takes what waits no faster than its main loop would.
  HostLoop loop{host, nullptr};
  loop.pace = std::chrono::milliseconds(16);
  const std::string address = Address(host);
  Support::ChildProcess watcher([&](Support::ChildProcess& self) { return StayInTheLobby(address, self); });
  ASSERT_TRUE(loop.PassUntilAnswer(watcher, 'l'));
  Support::ChildProcess kid([&](Support::ChildProcess& self) { return PlayOn(address, self); });
  ASSERT_NO_FATAL_FAILURE(LetIntoTheGame(host, loop, kid));
  // The game goes: the host's start, and the client's first turn.
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_VALIDATE));
  kid.Send('p');
  ASSERT_TRUE(loop.PassUntilAnswer(kid, 'g'));

  Support::CapturedStderr stderrOfAll;
  const std::uint16_t port = host.net.ListeningPort();
  Support::ChildProcess flood([port](Support::ChildProcess&) {
    const Support::FloodTally tally = Support::FloodAndComeBack("127.0.0.2", port, kFloodSeconds, 2);
    return std::min(tally.connections, 200);
  });
  ASSERT_TRUE(flood.Started());
  // The client plays a turn every half second of the flood.
  int turnsDuring = 0;
  int turnsThrough = 0;
  auto nextTurn = std::chrono::steady_clock::now();
  bool awaiting = false;
  while (!flood.OtherSideGone()) {
    loop.Pass();
    char word = 0;
    if (awaiting && kid.Receive(word, 0)) {
      awaiting = false;
      turnsThrough += word == 'g' ? 1 : 0;
    }
    if (!awaiting && std::chrono::steady_clock::now() >= nextTurn) {
      kid.Send('p');
      ++turnsDuring;
      awaiting = true;
      nextTurn += std::chrono::milliseconds(500);
    }
  }
  const int comeBacks = flood.Wait();
  if (awaiting && loop.PassUntilAnswer(kid, 'g')) ++turnsThrough;
  // What the flood left goes as the host takes its messages.
  for (int i = 0; i < 200 && host.net.QueuedPeerMessages() > 0; ++i) loop.Pass();
  EXPECT_EQ(host.net.QueuedPeerMessages(), 0u);
  // The host ends the game: its client sees it ended.
  kid.Send('f');
  ASSERT_TRUE(host.net.SendGameStep(Engine::NETSTEP_FINAL));
  const bool ended = loop.PassUntilAnswer(kid, 'e');
  kid.Send('q');
  watcher.Send('q');
  const int played = kid.Wait();
  const int watched = watcher.Wait();
  const int cutOff = host.net.CutOffPeers();
  const std::string logged = stderrOfAll.Take();

  EXPECT_LE(host.net.MostQueuedPeerMessages(), settings.queuedMessagesCeiling);
  EXPECT_LE(host.net.MostQueuedPeerBytes(), settings.queuedBytesCeiling);
  EXPECT_GE(comeBacks, 3) << "the flood came back";
  EXPECT_GE(cutOff, 2);
  EXPECT_GT(host.net.RefusedConnections(), 0) << "its address waited after a cut-off";
  for (const std::string& line : CutOffLines(logged))
    EXPECT_NE(line.find(" (Flood"), std::string::npos) << "only the flood is cut off: " << line;
  EXPECT_EQ(played, 0) << "the client kept its host";
  EXPECT_EQ(watched, 0) << "the member in the lobby kept its host";
  EXPECT_TRUE(ended);
  EXPECT_EQ(turnsThrough, turnsDuring) << "every turn of the client came through";
  EXPECT_EQ(loop.turns, turnsDuring + 1);

  // Three real clients of one address join the host's next game and play.
  ASSERT_TRUE(host.net.LeaveGame());
  ASSERT_TRUE(host.net.CreateGame("Monday Three", "", 0));
  std::vector<std::unique_ptr<Machine>> three;
  std::vector<Machine*> all{&host};
  for (const char* alias : {"Ann", "Bea", "Cy"}) {
    three.push_back(std::make_unique<Machine>(kPlenty));
    ConnectClient(host, *three.back(), alias);
    all.push_back(three.back().get());
  }
  for (auto& client : three) {
    ASSERT_TRUE(client->net.JoinGame("Monday Three", "", false));
    ASSERT_TRUE(PumpUntil(all, [&] { return host.net.JoinAccept(client->net.GetClientId()); }));
  }
  ASSERT_TRUE(PumpUntil(all, [&] { return host.net.GetNumberOfPlayers() == 4; }));
  host.got.clear();
  unsigned char command[4];
  Platform::StoreLE<std::int32_t>(command, 28205);
  for (auto& client : three) ASSERT_TRUE(client->net.Send(-1, PACKET_MENU_COMMAND, sizeof command, command));
  EXPECT_TRUE(PumpUntil(all, [&] { return host.Count(PACKET_MENU_COMMAND) == 3; }));
  EXPECT_EQ(host.net.CutOffPeers(), cutOff);
  for (auto& client : three) EXPECT_TRUE(client->net.IsValidConnection());
}

}  // namespace
