// Two machines of one round over loopback: one plays a watched round of two
// computer golfers and sends the packets its session would send; on the
// other the same golfers are remote players, replayed by remote controllers
// from those packets. Both kernels must end with the same strokes, the same
// spots played from and the same scores on every hole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Support/BootedRoundTest.h"
#include "Support/ChildProcess.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ShellQueries.h"
#include "Win32/DebugOutput.h"
#include "controls/ListBoxShell.h"
#include "menus/MainMenuShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/LobbyShells.h"
#include "online/WaitToEnterLobbyShell.h"
#include "round/InRoundPackets.h"
#include "round/SessionShells.h"
#include "round/ShotShell.h"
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
class PacketForwarder : public CGolfShell {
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
    // In the game's order, which every machine shares.
    CGameCommand game(0);
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
      CPlayer* golfer = game.GetPlayer(i);
      if (!golfer) continue;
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

// Each golfer's strokes in the order he played them. The order between
// golfers may differ: each side's program clock runs at its own pace, and a
// turn whose peer is slow goes on after its fixed wait.
std::string PerGolfer(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find(" stroke ")) < b.substr(0, b.find(" stroke "));
  });
  std::string sorted;
  for (const std::string& line : lines) sorted += line + "\n";
  return sorted;
}

}  // namespace

class RemoteRoundTest : public Support::BootedRoundTest {
 protected:
  // The sides are compared by their kernels and traces, never by what they draw: headless, each
  // draws one update in ten, and spends its time on the round.
  RemoteRoundTest() { Platform::Video::SetDrawEvery(10); }
  ~RemoteRoundTest() override { Platform::Video::SetDrawEvery(1); }

  // Runs in a forked side: its stderr (the round trace) goes to the file.
  static bool TraceTo(const std::string& path) {
    setenv(Platform::kDebugOutputVariable, "1", 1);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return fd >= 0 && dup2(fd, STDERR_FILENO) >= 0;
  }

  // The two sides recorded the same round, and their traces the same strokes on every hole.
  static void ExpectTheSameRoundOnBothMachines(const std::string& folder) {
    const std::string hostRound = Support::ReadTextFile(folder + "/host.txt");
    EXPECT_NE(hostRound, "");
    EXPECT_EQ(PerGolfer(Support::ReadTextFile(folder + "/client.txt")), PerGolfer(hostRound));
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
          << hostTrace << "\n---\n"
          << clientTrace;
    }
  }
};

// A machine killed while the other plays on: an entry of its own under CTest, beside the rounds.
class PeerKilledBootTest : public RemoteRoundTest {};

TEST_F(RemoteRoundTest, RemoteControllersReplayAWatchedComputerRoundStrokeForStroke) {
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
    auto* tap = new PacketForwarder;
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
    if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(address.c_str(), 0) || !net.Login("Kid", "", 0))
      return 21;
    MessageInput list{};
    for (int i = 0; i < 200000 && !net.IsAuthenticated(); ++i) {
      MessageInput message{};
      if (NextMessage(message))
        NetworkCommand::ReleaseMsg(message);
      else
        usleep(100);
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

  ExpectTheSameRoundOnBothMachines(folder);
}

namespace {

constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";
// A side's words to the test: its round is under way; its round is over.
constexpr char kMidRound = 'm';
constexpr char kFinished = 'f';

// What reaches the root of one side: the ids, and the client ids of the join requests.
class RootTap : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    seen.push_back(message.id);
    if (message.id == NETEVENT_JOIN_REQUEST && message.param) {
      const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
      if (packet->GetDataSize() >= 8) askers.push_back(Platform::LoadLE<std::int32_t>(packet->GetData() + 4));
    }
    return false;
  }
  bool Saw(int id) const { return std::find(seen.begin(), seen.end(), id) != seen.end(); }
  std::vector<int> seen;
  std::vector<int> askers;
};

// One machine's golfers stay: the other golfers are the other machine's to bring.
void KeepGolfers(int first, int count) {
  PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    if (i >= first && i < first + count) continue;
    PlayerReference* reference = selected.GetAt(i);
    selected.RemoveAt(i);
    reference->DeletePlayer();
    delete reference;
  }
}

// This machine's own registry and user data folders, copied from those the
// program booted with: two machines share neither.
bool UseOwnFolders(const std::string& base) {
  namespace fs = std::filesystem;
  for (const char* variable : {Platform::kRegistryDirVariable, Platform::kUserDirVariable}) {
    const char* shared = std::getenv(variable);
    if (!shared) return false;
    const std::string own = base + (variable == Platform::kUserDirVariable ? "-user" : "-registry");
    std::error_code error;
    if (fs::exists(shared)) fs::copy(shared, own, fs::copy_options::recursive, error);
    if (error || setenv(variable, own.c_str(), 1) != 0) return false;
  }
  return true;
}

// The program clocks of the two sides, in memory both processes share: a side
// runs at most kLeadMs of program time ahead of the other, as two machines'
// clocks keep one pace however busy either is. Without it a side the loaded
// machine starves falls minutes behind, and its peer gives up waiting on it.
class SharedPace {
 public:
  static constexpr std::uint64_t kLeadMs = 2000;

  SharedPace() {
    void* memory = mmap(nullptr, sizeof(Slots), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) slots = new (memory) Slots;
  }
  ~SharedPace() {
    if (slots) munmap(slots, sizeof(Slots));
  }
  SharedPace(const SharedPace&) = delete;
  SharedPace& operator=(const SharedPace&) = delete;

  // The side's program time; a side never started or gone is never waited for.
  void Publish(int side, std::uint64_t now) {
    if (slots) slots->now[side].store(now);
  }
  void Free(int side) { Publish(side, kFree); }
  // The other side's program time, or 0 when it runs no clock.
  std::uint64_t Other(int side) const {
    const std::uint64_t other = slots ? slots->now[1 - side].load() : kFree;
    return other == kFree ? 0 : other;
  }
  // Waits (bounded in real time) while the other side is more than kLeadMs behind.
  void Follow(int side, std::uint64_t now) {
    for (int i = 0; i < 100000 && Other(side) != 0 && Other(side) + kLeadMs < now; ++i) usleep(100);
  }

 private:
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};
  struct Slots {
    std::atomic<std::uint64_t> now[2] = {kFree, kFree};
  };
  Slots* slots = nullptr;
};

// The files of this machine's user folder, each with its bytes.
std::map<std::string, std::string> UserFiles() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  const char* folder = std::getenv(Platform::kUserDirVariable);
  std::error_code error;
  if (!folder) return files;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) files[it->path().string()] = Support::ReadTextFile(it->path().string());
  return files;
}

// What became of the files a round began with, one line each: a file gone or
// changed, or a writer's unfinished file left beside them.
void TellFilesAfterRound(const std::map<std::string, std::string>& before) {
  const std::map<std::string, std::string> after = UserFiles();
  for (const auto& [path, bytes] : before) {
    const auto now = after.find(path);
    // The round's own backup goes with the round, as when the player quits it.
    if (now == after.end() && path.ends_with("/GameBackup.dat")) continue;
    if (now == after.end())
      std::fprintf(stderr, "File lost: %s\n", path.c_str());
    else if (now->second != bytes)
      std::fprintf(stderr, "File changed: %s\n", path.c_str());
  }
  for (const auto& [path, bytes] : after)
    if (path.find(Platform::kUnfinishedMark) != std::string::npos)
      std::fprintf(stderr, "File unfinished: %s\n", path.c_str());
}

// The client's own golfer, forged by its own machine mid-round: a swing of
// absurd power, one with no club of the bag and one whose aim is no number,
// a club and a shot of no bag, an action of no kind, a swing for the host's
// golfer, a swing of a stroke already played, and records claiming strokes the
// others did not count. Tells the trace what it sent.
bool SendForgeries() {
  CGameCommand game(0);
  int own = -1, other = -1;
  for (int i = 0; i < game.GetNumPlayers(); ++i)
    if (const CPlayer* golfer = game.GetPlayer(i)) (golfer->IsRemote() ? other : own) = i;
  if (own < 0 || other < 0) return false;
  const int hole = game.GetPlayer(own)->RunningHoleNumber(-1);
  const auto swing = [&](const std::function<void(SWINGINFO_MSG&)>& change) {
    SWINGINFO_MSG record;
    record.power = 0.8f;
    record.hole = hole;
    change(record);
    return record;
  };
  const auto claim = [](int onHole, int strokes) {
    PlayerInformation record;
    record.half12 = static_cast<WORD>(onHole);
    record.half14 = static_cast<WORD>(strokes);
    return record;
  };
  std::vector<PacketPtr> forged;
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.power = 1e30f; }), 0, own));
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.club = 99; }), 0, own));
  forged.push_back(
      BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.aim = std::numeric_limits<float>::quiet_NaN(); }), 0, own));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{99}, 0, own));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{12345}, 0, own));
  forged.push_back(BuildPlayerActionPacket(9999, std::int32_t{1}, 0, own));
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG&) {}), 0, other));
  forged.push_back(BuildSwingPacket(swing([&](SWINGINFO_MSG& s) { s.hole = hole - 1; }), 0, own));
  forged.push_back(BuildPlayerSyncPacket(claim(hole - 1, 1), 0, own));
  forged.push_back(BuildPlayerSyncPacket(claim(hole, 200), 0, own));
  NetworkCommand net;
  for (const PacketPtr& packet : forged)
    if (!net.Send(-1, packet.get())) return false;
  std::fprintf(stderr, "Forgeries sent: client %d golfer %d hole %d\n", net.GetClientId(-1), own, hole);
  return true;
}

// One machine of a direct-IP game, booted on the saved round and driven as
// the lobby and setup screens would drive it, each step waiting for what the
// last one causes. Runs in a forked child; answers its exit code.
struct DirectIPSide {
  Support::BootedProgram& program;
  Platform::FakeClock& time;
  SharedPace& pace;
  std::string trace;
  bool host = false;
  // The host's address, for a client.
  std::string address;
  // Tells the test once its round is under way (then goes on until killed).
  bool dies = false;
  // The machines that join the host's game.
  std::size_t guests = 1;
  // The golfers each machine brings: the host the first ones, the client the next.
  int golfers = 1;
  // Looks at the round after each pass once it is under way; true: the side
  // holds there (its clock stops, it tells the test and waits to be killed).
  std::function<bool(Support::ChildProcess&)> watch = nullptr;
  // Forges its own golfer's packets once the round is on its second hole.
  bool forges = false;

  int Run(Support::ChildProcess& self) const;
  // One frame of the main loop: the root takes its next command, an idle mark
  // too, and runs the tree.
  void Pass() const {
    program.Root().Tick();
    time.Advance(kFrameMs);
    pace.Publish(Slot(), time.NowMs());
    pace.Follow(Slot(), time.NowMs());
  }
  int Slot() const { return host ? 0 : 1; }
};

int DirectIPSide::Run(Support::ChildProcess& self) const {
  // The side's clock joins the other's where it stands, at once, and is not
  // waited for once the side has gone.
  time.AdvanceTo(pace.Other(Slot()));
  pace.Publish(Slot(), time.NowMs());
  struct Leave {
    const DirectIPSide& side;
    ~Leave() { side.pace.Free(side.Slot()); }
  } leave{*this};
  setenv(Platform::kDebugOutputVariable, "1", 1);
  const int fd = open((trace + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || !UseOwnFolders(trace)) return 10;
  // Boxes are answered with their default button and listed in the trace:
  // no hand is there to press one.
  Support::RecordingMessageSink boxes;
  CGolfKernel::GetKernel()->BootStrap(&boxes);
  ConfigureLoopback();
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
      .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size() + 1), REG_SZ);
  CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue("DEFAULTGAME", "Pair", 5, REG_SZ);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.GameType(PLAYGOLF_DIRECT_IP);
  settings.Login(host ? "Hosty" : "Kid");
  KeepGolfers(host ? 0 : golfers, golfers);
  CAppShell& root = program.Root();
  // The network session in place of the saved round's resume.
  root.FindCommand(APPSHELL_RESUME_ROUND, true);
  root.CreateSessionShell();
  auto* session = dynamic_cast<DirectIPSessionShell*>(root.sessionShell);
  if (!session) return 11;
  auto* tap = new RootTap;
  root.AddChild(tap);
  // Yes to every machine that asks to join.
  if (host)
    for (std::size_t guest = 0; guest < guests; ++guest) boxes.QueueAnswer(IDYES);
  NetworkCommand net;
  bool portSent = false, lobbyClosed = false, joined = false, paired = false, told = false, forged = false;
  // The user's files as they stood mid-round.
  std::map<std::string, std::string> filesMidRound;
  std::vector<int> accepted;
  RoundRecord record;
  int end = 0;
  for (int i = 0; i < kRoundPasses && end == 0; ++i) {
    Pass();
    if (root.FindCommand(APPSHELL_GAME_OVER, false) != -1) end = APPSHELL_GAME_OVER;
    if (root.FindCommand(APPSHELL_ROUND_OVER, false) != -1) end = APPSHELL_ROUND_OVER;
    if (host && !portSent && net.IsAuthenticated()) {
      const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
      if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 12;
      portSent = true;
    }
    // Logged in with the lobby up: the wait screen goes, and the host's game is made.
    if (!lobbyClosed && tap->Saw(GM_LOGGEDIN) && !Support::ChildrenOf<DirectIPLobbyShell>(*session).empty()) {
      for (WaitToEnterLobbyShell* wait : Support::ChildrenOf<WaitToEnterLobbyShell>(root))
        wait->PostCommand(SHELL_CLOSE);
      lobbyClosed = true;
      if (host) {
        // The host's lobby gives way to the game's set-up, and the session
        // comes back to a new one once the game is made.
        for (DirectIPLobbyShell* lobby : Support::ChildrenOf<DirectIPLobbyShell>(*session)) session->RemoveChild(lobby);
        root.OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
      }
    }
    // The client asks to join once the host's game shows in its room.
    if (lobbyClosed && !joined && (host || net.GetNumberOfGames() > 0)) {
      joined = host || net.JoinGame("Pair", "", false);
      if (joined) root.OnShellMessage(ShellMessage{0, GM_JOINGAME, 0, 0});
    }
    // The host's lobby asks about every machine that asks to join, and the
    // host answers Yes.
    for (std::size_t asked = accepted.size(); host && asked < tap->askers.size(); ++asked)
      accepted.push_back(tap->askers[asked]);
    // The pairing screen: on the host once every guest is in and the client's
    // golfer here, on the client once the host's pairing has sent its golfer
    // and settings.
    const bool ready = host ? accepted.size() == guests && tap->Saw(PACKET_PLAYER_LIST)
                            : tap->Saw(PACKET_PLAYER_LIST) && tap->Saw(PACKET_GAME_SETTINGS);
    if (!paired && ready && settings.GetSelectedPlayers()->GetSize() == 2 * golfers) {
      root.PostCommand(APPSHELL_PAIRING);
      paired = true;
    }
    if (paired) record.Watch();
    const bool secondHole = paired && CGameCommand(0).GetHoleNumber() >= 2;
    if (secondHole && filesMidRound.empty()) filesMidRound = UserFiles();
    if (forges && secondHole && !forged) {
      forged = true;
      if (!SendForgeries()) return 17;
    }
    if (dies && !told && secondHole) told = self.Send(kMidRound);
    if (paired && watch && watch(self)) {
      pace.Free(Slot());
      if (!self.Send(kMidRound)) return 16;
      char go = 0;
      self.Receive(go, 600000);
      return 0;
    }
  }
  if (end == 0) {
    std::fprintf(stderr, "Stuck: port %d lobby %d joined %d accepted %zu paired %d golfers %d\n", portSent, lobbyClosed,
                 joined, accepted.size(), paired, settings.GetSelectedPlayers()->GetSize());
    return 14;
  }
  // A screen told to close as the round ended goes in the next passes.
  for (int i = 0; watch && i < 2; ++i) {
    Pass();
    watch(self);
  }
  // A round cut short goes back to the front end, the player's files as they were.
  if (end == APPSHELL_ROUND_OVER) {
    for (int i = 0; i < 600 && Support::ChildrenOf<CMainMenuShell>(root).empty(); ++i) Pass();
    std::fprintf(stderr, "At the main menu: %d\n", !Support::ChildrenOf<CMainMenuShell>(root).empty());
    TellFilesAfterRound(filesMidRound);
  }
  std::fprintf(stderr, "Ended with %d\nFrames dropped: %d\n", end,
               Engine::StateOf(CGolfKernel::GetKernel())->network.DroppedFrames());
  for (const Support::RaisedBox& box : boxes.Boxes())
    std::fprintf(stderr, "Box: %s (%u) / %s (%u)\n", box.text.c_str(), box.textId, box.caption.c_str(), box.captionId);
  Support::WriteTextFile(trace + ".txt", record.text);
  // The side stays until the test lets it go: the other machine may still
  // play what it holds, and would see this one's golfer leave.
  if (!self.Send(kFinished)) return 15;
  char go = 0;
  for (int i = 0; i < 60000 && !self.Receive(go, 1); ++i) Pass();
  return 0;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Waits for each side's word that it has finished, then lets them all go.
void FinishTogether(const std::vector<Support::ChildProcess*>& sides) {
  for (Support::ChildProcess* side : sides) {
    char word = 0;
    EXPECT_TRUE(side->Receive(word, 600000));
    EXPECT_EQ(word, kFinished);
  }
  for (Support::ChildProcess* side : sides) side->Send(kClientDone);
}

// The host's port, as its side tells it; empty when it does not.
std::string HostAddress(Support::ChildProcess& host) {
  char low = 0, high = 0;
  if (!host.Receive(low, 60000) || !host.Receive(high)) return {};
  return "127.0.0.1:" + std::to_string(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
}

}  // namespace

// Two machines each bring one computer golfer to a direct-IP game and play
// Gorsebeck Heath 1-4 in one pairing through their network sessions: each
// golfer swings only on its own machine, the other replays it from the
// packets the sessions pass, and both end with the same strokes. A third
// machine in the game claims both golfers' actions and the host's wind, and
// sends a malformed packet: all are refused, and the round goes on.
TEST_F(RemoteRoundTest, TwoMachinesPlayOneRoundThroughTheirDirectIPSessions) {
  const std::string saved = folder + "/pair.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  // Its guests: the client and the third machine.
  SharedPace pace;
  const DirectIPSide hostSide{program, *clock, pace, folder + "/host", true, "", false, 2};
  Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress(host);
  ASSERT_NE(address, "") << Support::ReadTextFile(folder + "/host.err");
  DirectIPSide clientSide{program, *clock, pace, folder + "/client", false, address, false};
  clientSide.forges = true;
  Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
  ASSERT_TRUE(client.Started());

  // The third machine: in the game without golfers, it speaks for others.
  Support::ChildProcess third([&](Support::ChildProcess& self) {
    ConfigureLoopback();
    NetworkCommand net;
    if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(address.c_str(), 0) || !net.Login("Third", "", 0))
      return 30;
    bool joined = false;
    bool playing = false;
    // Until the round's packets pass by; bounded in real time, as the other two load their round meanwhile.
    for (int i = 0; i < 120000 && !playing; ++i) {
      MessageInput message{};
      if (NextMessage(message)) {
        playing = message.id == PACKET_PLAYER_ACTION || message.id == PACKET_SWING || message.id == PACKET_PLAYER_SYNC;
        NetworkCommand::ReleaseMsg(message);
      } else {
        usleep(1000);
      }
      if (!joined && net.IsAuthenticated() && net.GetNumberOfGames() > 0) joined = net.JoinGame("Pair", "", false);
    }
    if (!playing || !self.Send(static_cast<char>(net.GetClientId(-1)))) return 31;
    // Both golfers' aim, the host's wind, and an aim too short to read.
    std::vector<PacketPtr> forged;
    forged.push_back(BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.25f, 0, 0));
    forged.push_back(BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.25f, 0, 1));
    forged.push_back(BuildWindPacket(40.0f, 40.0f, 90.0f, 0));
    forged.push_back(std::make_unique<NetworkPacket>(PACKET_PLAYER_ACTION, 0, 3, "abc"));
    forged.back()->SetSubType(SUBTYPE_AIM_LEFT);
    for (const PacketPtr& packet : forged)
      if (!net.Send(-1, packet.get())) return 32;
    // Long enough for the frames to leave.
    for (int i = 0; i < 200; ++i) {
      MessageInput message{};
      if (NextMessage(message)) NetworkCommand::ReleaseMsg(message);
      usleep(1000);
    }
    return 0;
  });
  ASSERT_TRUE(third.Started());
  char thirdId = 0;
  EXPECT_TRUE(third.Receive(thirdId, 120000));
  EXPECT_EQ(third.Wait(), 0);
  FinishTogether({&host, &client});
  EXPECT_EQ(client.Wait(), 0) << Support::ReadTextFile(folder + "/client.err");
  EXPECT_EQ(host.Wait(), 0) << Support::ReadTextFile(folder + "/host.err");

  ExpectTheSameRoundOnBothMachines(folder);
  const std::string hostTrace = Support::ReadTextFile(folder + "/host.err");
  const std::string clientTrace = Support::ReadTextFile(folder + "/client.err");
  for (const std::string* trace : {&hostTrace, &clientTrace}) {
    EXPECT_NE(trace->find("Ended with " + std::to_string(APPSHELL_GAME_OVER)), std::string::npos) << *trace;
    // No box but the host's questions whether a machine may join.
    EXPECT_EQ(Occurrences(*trace, "Box: "), Occurrences(*trace, " (32100)\n")) << *trace;
  }
  // The third machine's claims were refused where they arrived, and its
  // malformed aim never got past the transport.
  const std::string sender = "Network message refused: sender " + std::to_string(thirdId);
  for (const std::string& refused :
       {sender + ", type 8: a player of this machine", sender + ", type 8: a player the sender does not own",
        sender + ", type 11: not from the host"})
    EXPECT_NE(hostTrace.find(refused), std::string::npos) << refused << "\n" << hostTrace;
  EXPECT_EQ(hostTrace.find("Frames dropped: 0"), std::string::npos);

  // The client's forgeries for its own golfer: values no swing, club or shot
  // has went no further than the host's transport; the host's golfer is not
  // the client's to swing; a stroke played already is not played again, and a
  // claim of strokes the host did not count sets nothing.
  int forger = -1, golfer = -1, hole = -1;
  const std::size_t sent = clientTrace.find("Forgeries sent: ");
  ASSERT_NE(sent, std::string::npos) << clientTrace;
  ASSERT_EQ(
      std::sscanf(clientTrace.c_str() + sent, "Forgeries sent: client %d golfer %d hole %d", &forger, &golfer, &hole),
      3);
  const std::string from = "sender " + std::to_string(forger);
  const std::string of = "game 0 golfer " + std::to_string(golfer) + ": hole ";
  const struct {
    std::string line;
    std::size_t times;
  } refusals[] = {
      {"Network frame dropped: " + from + ", type 10: a value out of range", 3},
      {"Network frame dropped: " + from + ", type 8: a value out of range", 2},
      {"Network frame dropped: " + from + ", type 8: a sub-type the type does not carry so", 1},
      {"Network message refused: " + from + ", type 10: a player of this machine", 1},
      {"Swing refused: " + of + std::to_string(hole - 1) + " stroke 1 was played here", 1},
      {"Peer record passed over: " + of + std::to_string(hole - 1) + " strokes 1,", 1},
  };
  for (const auto& refused : refusals)
    EXPECT_GE(Occurrences(hostTrace, refused.line), refused.times) << refused.line << "\n" << hostTrace;
  EXPECT_NE(hostTrace.find(of + std::to_string(hole) + " strokes 200"), std::string::npos) << hostTrace;
}

// A machine that goes mid-round: killing the client lets the host finish its
// round, told that the client's golfer has left; killing the host ends the
// client's round with the connection-lost box.
TEST_F(PeerKilledBootTest, AMachineKilledMidRoundIsToldToTheOther) {
  const std::string saved = folder + "/pair.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  struct Case {
    bool hostDies;
    int survivorEnd;
    // The survivor's box: one of these.
    std::vector<std::string> boxes;
  };
  // The lost connection's box depends on whether this machine's own shot
  // clock ran out lately; either says that the connection was lost.
  for (const Case& c : {Case{false, APPSHELL_GAME_OVER, {"Box: Gil Marrow has left the game. (0)"}},
                        Case{true, APPSHELL_ROUND_OVER, {"Box:  (25545) /  (25535)", "Box:  (32004) /  (27478)"}}}) {
    SCOPED_TRACE(c.hostDies ? "the host dies" : "the client dies");
    const std::string run = folder + (c.hostDies ? "/host-dies" : "/client-dies");
    SharedPace pace;
    const DirectIPSide hostSide{program, *clock, pace, run + "-host", true, "", c.hostDies};
    Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
    ASSERT_TRUE(host.Started());
    const std::string address = HostAddress(host);
    ASSERT_NE(address, "") << Support::ReadTextFile(run + "-host.err");
    const DirectIPSide clientSide{program, *clock, pace, run + "-client", false, address, !c.hostDies};
    Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
    ASSERT_TRUE(client.Started());

    Support::ChildProcess& victim = c.hostDies ? host : client;
    Support::ChildProcess& survivor = c.hostDies ? client : host;
    const std::string survivorTrace = run + (c.hostDies ? "-client.err" : "-host.err");
    const std::string victimTrace = run + (c.hostDies ? "-host.err" : "-client.err");
    char word = 0;
    ASSERT_TRUE(victim.Receive(word, 120000)) << Support::ReadTextFile(victimTrace) << "\n---\n"
                                              << Support::ReadTextFile(survivorTrace);
    EXPECT_EQ(word, kMidRound) << Support::ReadTextFile(victimTrace);
    victim.Kill(SIGKILL);
    EXPECT_EQ(victim.Wait(), 128 + SIGKILL);
    pace.Free(c.hostDies ? 0 : 1);
    FinishTogether({&survivor});
    EXPECT_EQ(survivor.Wait(), 0) << Support::ReadTextFile(survivorTrace);
    const std::string trace = Support::ReadTextFile(survivorTrace);
    EXPECT_NE(trace.find("Ended with " + std::to_string(c.survivorEnd)), std::string::npos) << trace;
    EXPECT_TRUE(std::any_of(c.boxes.begin(), c.boxes.end(), [&](const std::string& box) {
      return trace.find(box) != std::string::npos;
    })) << trace;
    // The client whose host went is back at the main menu, its files whole.
    if (c.hostDies) {
      EXPECT_NE(trace.find("At the main menu: 1"), std::string::npos) << trace;
      for (const char* harm : {"File lost: ", "File changed: ", "File unfinished: "})
        EXPECT_EQ(trace.find(harm), std::string::npos) << trace;
    }
  }
}

namespace {

// The client's word to the test: the wait screen waits on a choice the host holds back.
constexpr char kWaiting = 'w';

// The side whose choice is awaited plays on this machine.
bool OwnSideAwaits() {
  CGameCommand game(0);
  const CTeam* side = game.IsWaitShotSelection(0) ? game.GetTeamWithHonors() : nullptr;
  return side && !PlaysElsewhere(*side);
}

// What the client's wait screens for the host's side did, one line each:
// the line shown and the line chosen, and how long the screen stayed after the
// choice came or after the connection was lost.
class WaitScreenWatch {
 public:
  WaitScreenWatch(CAppShell& root, Platform::FakeClock& time, std::string path)
      : root(root), time(time), path(std::move(path)) {}

  bool operator()(Support::ChildProcess& self) {
    const std::uint64_t now = time.NowMs();
    std::vector<ShotWaitShell*> open = Support::ChildrenOf<ShotWaitShell>(root);
    ShotWaitShell* wait = open.empty() ? nullptr : open.front();
    if (!lostAt && Lost()) lostAt = now;
    if (wait && !side) {
      side = CGameCommand(0).GetTeamWithHonors();
      if (side && !PlaysElsewhere(*side)) side = nullptr;
      openedAt = now;
      pickedAt = 0;
    }
    if (!side) return false;
    if (wait) {
      if (!pickedAt && side->IsShotSelected()) {
        pickedAt = now;
        chosen = side->GetShotLine(side->GetChosenMember());
      }
      shown = wait->GetList()->GetSelection(0);
      // The host holds its next choice back: the test may kill it now.
      if (!told && !pickedAt && !lostAt && shows > 0 && now - openedAt >= 1000) told = self.Send(kWaiting);
      return false;
    }
    char line[160];
    if (pickedAt)
      std::snprintf(line, sizeof line, "shown %d chosen %d stayed %llu\n", shown, chosen,
                    static_cast<unsigned long long>(now - pickedAt));
    else
      std::snprintf(line, sizeof line, "lost %d stayed %llu\n", lostAt != 0,
                    static_cast<unsigned long long>(lostAt ? now - lostAt : now - openedAt));
    ++shows;
    record += line;
    Support::WriteTextFile(path, record);
    side = nullptr;
    return false;
  }

 private:
  bool Lost() const {
    for (RootTap* tap : Support::ChildrenOf<RootTap>(root))
      if (tap->Saw(GM_CONNECTIONLOST)) return true;
    return false;
  }

  CAppShell& root;
  Platform::FakeClock& time;
  std::string path;
  std::string record;
  CTeam* side = nullptr;
  std::uint64_t openedAt = 0, pickedAt = 0, lostAt = 0;
  int shown = -1, chosen = -1, shows = 0;
  bool told = false;
};

}  // namespace

// A scramble of four computer golfers, two on each machine, a side to each:
// the client's wait screen shows the host's side's choice for 2 s; when the
// host holds its next choice back and is killed, the screen closes at once.
TEST_F(PeerKilledBootTest, TheClientsWaitScreenShowsTheHostsChoiceAndClosesWhenTheHostIsKilled) {
  const std::string saved = folder + "/scramble.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 4, 4, 0));
  {
    CGameSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(saved.c_str(), true));
    settings.TypeOfPlay(static_cast<TYPEOFPLAY>(11));
    settings.LastHoleNumber(2);
    ASSERT_TRUE(settings.SaveToFile(saved.c_str(), true));
  }
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  SharedPace pace;
  int awaited = 0;
  bool awaiting = false;
  // The host sends its side's first choice and holds back the second.
  const auto holdSecondChoice = [&](Support::ChildProcess&) {
    const bool now = OwnSideAwaits();
    if (now && !awaiting) ++awaited;
    awaiting = now;
    return awaited >= 2;
  };
  const DirectIPSide hostSide{program, *clock, pace, folder + "/host", true, "", false, 1, 2, holdSecondChoice};
  Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress(host);
  ASSERT_NE(address, "") << Support::ReadTextFile(folder + "/host.err");
  WaitScreenWatch watch(program.Root(), *clock, folder + "/waits.txt");
  const DirectIPSide clientSide{program, *clock,
                                pace,    folder + "/client",
                                false,   address,
                                false,   1,
                                2,       [&](Support::ChildProcess& self) { return watch(self); }};
  Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
  ASSERT_TRUE(client.Started());

  const auto traces = [&] {
    return Support::ReadTextFile(folder + "/host.err") + "\n---\n" + Support::ReadTextFile(folder + "/client.err");
  };
  char word = 0;
  ASSERT_TRUE(host.Receive(word, 300000)) << traces();
  EXPECT_EQ(word, kMidRound);
  ASSERT_TRUE(client.Receive(word, 300000)) << traces();
  EXPECT_EQ(word, kWaiting);
  host.Kill(SIGKILL);
  EXPECT_EQ(host.Wait(), 128 + SIGKILL);
  pace.Free(0);
  FinishTogether({&client});
  EXPECT_EQ(client.Wait(), 0) << traces();

  // The host's first choice stayed shown 2 s (to the pass); the screen
  // waiting on the second went with the connection.
  const std::string waits = Support::ReadTextFile(folder + "/waits.txt");
  std::istringstream lines(waits);
  std::vector<std::string> shows;
  for (std::string line; std::getline(lines, line);) shows.push_back(line);
  ASSERT_EQ(shows.size(), 2u) << waits << "\n" << traces();
  int shown = -1, chosen = -2;
  unsigned long long stayed = 0;
  ASSERT_EQ(std::sscanf(shows[0].c_str(), "shown %d chosen %d stayed %llu", &shown, &chosen, &stayed), 3) << waits;
  EXPECT_EQ(shown, chosen) << waits;
  EXPECT_GE(stayed, ShotWaitShell::kLingerMs) << waits;
  EXPECT_LE(stayed, ShotWaitShell::kLingerMs + 2 * kFrameMs) << waits;
  int lost = 0;
  ASSERT_EQ(std::sscanf(shows[1].c_str(), "lost %d stayed %llu", &lost, &stayed), 2) << waits;
  EXPECT_EQ(lost, 1) << waits;
  EXPECT_LE(stayed, 2 * kFrameMs) << waits;
}
