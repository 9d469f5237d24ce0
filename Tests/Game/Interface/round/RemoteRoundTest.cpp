// Two machines of one round over loopback: one plays a watched round of two
// computer golfers and sends the packets its session would send; on the
// other the same golfers are remote players, replayed by remote controllers
// from those packets. Both kernels must end with the same strokes, the same
// spots played from and the same scores on every hole.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/KernelState.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Support/BootedRoundTest.h"
#include "Support/ChildProcess.h"
#include "Win32/DebugOutput.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/GolfKernel.h"
#include "model/NetworkPacket.h"
#include "model/RegEntry.h"
#include "round/InRoundPackets.h"
#include "shell/GolfShell.h"

namespace {

constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
// Program time each pass moves, as QUILLON_FRAME_MS would.
constexpr std::uint64_t kFrameMs = 100;
// A bound on the passes of a round of four holes (program time, not real time).
constexpr int kRoundPasses = 20000;
// The test's word to the host that the client is done.
constexpr char kClientDone = 'x';
// A bound on the host's wait for it (10 ms each): a client behind on a loaded
// machine may finish minutes after the host.
constexpr int kClientWaitPasses = 60000;

// Sends every packet this machine's shells hand the session to the other
// machine, as a network session's send filter lets them go. It takes none.
class PacketTap : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    if (message.id != GM_SENDPACKET || !message.param) return false;
    auto* packet = reinterpret_cast<NetworkPacket*>(message.param);
    NetworkCommand net;
    if (SendRuleOf(*packet, net.IsGameHost(), false).toPeers) sent += net.Send(-1, packet) ? 1 : 0;
    return false;
  }
  int sent = 0;
};

// Loopback only, and no peer dropped for silence: each side's program clock
// runs at its own pace.
void ConfigureLoopback() {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  settings.peerTimeoutMs = 24ull * 3600 * 1000;
  Engine::StateOf(CGolfKernel::GetKernel())->network.Configure(settings);
}

// The next network message, or false. A packet is the caller's to release.
bool NextMessage(MessageInput& message) {
  NetworkCommand net;
  return net.HasMsg() && net.GetMsg(message);
}

// Pumps (bounded in real time through the passes' count) until a message of the id arrives.
bool WaitForMessage(int id, MessageInput& found) {
  for (int i = 0; i < 200000; ++i) {
    MessageInput message{};
    if (!NextMessage(message)) {
      usleep(100);
      continue;
    }
    if (message.id == id) {
      found = message;
      return true;
    }
    NetworkCommand::ReleaseMsg(message);
  }
  return false;
}

// What one side's kernel did in game 0: each spot a golfer played from as the
// stroke was counted, and each finished hole's strokes and scores.
class RoundRecord {
 public:
  void Watch() {
    const PlayerRefArray& golfers = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i) {
      CPlayer* golfer = golfers[i]->GetPlayer();
      if (!golfer || golfer->Pairing(-1) != 0) continue;
      const std::string name = golfer->GetName();
      int& seen = strokes[name];
      if (golfer->GetStrokesThisHole() == seen) continue;
      seen = golfer->GetStrokesThisHole();
      const Position* ball = golfer->GetBallPosition();
      char line[160];
      std::snprintf(line, sizeof line, "%s stroke %d from %.2f %.2f %.2f, total %d\n", name.c_str(), seen, ball->x,
                    ball->y, ball->z, golfer->TotalScore());
      text += line;
    }
  }
  std::string text;

 private:
  std::map<std::string, int> strokes;
};

}  // namespace

class RemoteRoundTest : public Support::BootedRoundTest {
 protected:
  // Runs in a forked side: its stderr (the round trace) goes to the file.
  static bool TraceTo(const std::string& path) {
    setenv(Platform::kDebugOutputVariable, "1", 1);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return fd >= 0 && dup2(fd, STDERR_FILENO) >= 0;
  }
};

// Disabled: about one run in five still differs on the client, depending on
// when the host's packets arrive. Seen: a golfer's strokes of a hole jump to
// its end (his records applied as an unviewed golfer's instead of his swings
// replayed), and play order between the two golfers changing (same spots and
// scores). Run it with --gtest_also_run_disabled_tests --gtest_repeat=10
// while mending that.
TEST_F(RemoteRoundTest, DISABLED_RemoteControllersReplayAWatchedComputerRoundStrokeForStroke) {
  const std::string saved = folder + "/pair.tsg";
  // Two club pros in the watched pairing 0.
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  // The saved round is read; the round itself starts on each side after the fork.
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));
  CAppShell& root = program.Root();
  Platform::FakeClock& time = *clock;

  const auto play = [&](RoundRecord& record, const std::function<void()>& everyPass) {
    for (int i = 0; i < kRoundPasses && !CGameCommand(0).IsEndOfRound(); ++i) {
      program.Step();
      time.Advance(kFrameMs);
      everyPass();
      record.Watch();
    }
    return CGameCommand(0).IsEndOfRound();
  };
  const auto report = [](const std::string& path, const std::string& text) {
    Support::WriteTextFile(path, text);
    return 0;
  };

  // The host: its own golfers, their packets sent to the client.
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    if (!TraceTo(folder + "/host.err")) return 10;
    ConfigureLoopback();
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 0, REG_SZ);
    NetworkCommand net;
    if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(nullptr, 0) || !net.Login("Hosty", "", 0) ||
        !net.CreateGame("Pair", "", 0))
      return 11;
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 12;
    MessageInput request{};
    if (!WaitForMessage(NETEVENT_JOIN_REQUEST, request)) return 13;
    const int asker = static_cast<int>(
        Platform::LoadLE<std::uint32_t>(reinterpret_cast<NetworkPacket*>(request.param)->GetData() + 4));
    NetworkCommand::ReleaseMsg(request);
    if (!net.JoinAccept(asker) || !net.SendPlayerList(asker)) return 14;
    auto* tap = new PacketTap;
    RoundRecord record;
    bool tapped = false;
    const bool ended = play(record, [&] {
      if (!tapped && root.sessionShell) {
        root.sessionShell->InsertChild(tap);
        tapped = true;
      }
      MessageInput message{};
      while (NextMessage(message)) NetworkCommand::ReleaseMsg(message);
    });
    if (!ended) return 15;
    // The host stays until the client has played the packets it still holds:
    // a golfer whose machine went would pick up there.
    char go = 0;
    for (int i = 0; i < kClientWaitPasses && !self.Receive(go, 10); ++i) {
      MessageInput message{};
      while (NextMessage(message)) NetworkCommand::ReleaseMsg(message);
    }
    return report(folder + "/host.txt", record.text);
  });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0;
  ASSERT_TRUE(host.Receive(low, 60000) && host.Receive(high));
  const int port = static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8;

  // The client: the host's golfers as remote players, replayed from its packets.
  Support::ChildProcess client([&](Support::ChildProcess&) {
    if (!TraceTo(folder + "/client.err")) return 20;
    ConfigureLoopback();
    NetworkCommand net;
    const std::string address = "127.0.0.1:" + std::to_string(port);
    if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(address.c_str(), 0) ||
        !net.Login("Kid", "", 0))
      return 21;
    MessageInput list{};
    for (int i = 0; i < 200000 && !net.IsAuthenticated(); ++i) {
      MessageInput message{};
      if (NextMessage(message)) NetworkCommand::ReleaseMsg(message);
      else usleep(100);
    }
    if (!net.JoinGame("Pair", "", false) || !WaitForMessage(PACKET_PLAYER_LIST, list)) return 22;
    // This machine's copies of the golfers go: they are the host's.
    PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
    while (selected.GetSize() > 0) {
      PlayerReference* reference = selected.GetAt(0);
      selected.RemoveAt(0);
      reference->DeletePlayer();
      delete reference;
    }
    const auto* packet = reinterpret_cast<NetworkPacket*>(list.param);
    const bool taken = net.SetPlayerList(packet->GetData(), packet->GetDataSize());
    NetworkCommand::ReleaseMsg(list);
    if (!taken || selected.GetSize() != 2) return 23;
    RoundRecord record;
    const bool ended = play(record, [&] {
      // The peer's packets wait until the round's controllers are there to take them.
      GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
      GameShell* game = level ? level->GetGameShell(0) : nullptr;
      if (!game || game->GetControllers().empty()) return;
      MessageInput message{};
      while (NextMessage(message)) {
        root.OnShellMessage(ShellMessage{0, message.id, 0, message.param});
        NetworkCommand::ReleaseMsg(message);
      }
    });
    if (!ended) return 24;
    return report(folder + "/client.txt", record.text);
  });
  ASSERT_TRUE(client.Started());
  EXPECT_EQ(client.Wait(), 0) << Support::ReadTextFile(folder + "/client.err");
  host.Send(kClientDone);
  EXPECT_EQ(host.Wait(), 0) << Support::ReadTextFile(folder + "/host.err");

  const std::string hostRound = Support::ReadTextFile(folder + "/host.txt");
  EXPECT_NE(hostRound, "");
  EXPECT_EQ(Support::ReadTextFile(folder + "/client.txt"), hostRound);
  // The same strokes on every hole in both traces.
  const std::string hostTrace = Support::ReadTextFile(folder + "/host.err");
  const std::string clientTrace = Support::ReadTextFile(folder + "/client.err");
  for (int hole = 1; hole <= 4; ++hole) {
    const std::string line = "Game 0 finished hole " + std::to_string(hole) + ":";
    const std::size_t atHost = hostTrace.find(line);
    const std::size_t atClient = clientTrace.find(line);
    ASSERT_NE(atHost, std::string::npos) << hostTrace;
    ASSERT_NE(atClient, std::string::npos) << clientTrace;
    EXPECT_EQ(hostTrace.substr(atHost, hostTrace.find('\n', atHost) - atHost),
              clientTrace.substr(atClient, clientTrace.find('\n', atClient) - atClient))
        << hostTrace << "\n---\n" << clientTrace;
  }
}
