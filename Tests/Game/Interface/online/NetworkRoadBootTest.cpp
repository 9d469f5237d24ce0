// Two copies of the built program play a network game through their screens, each driven only by
// its input script as a player drives it: the host creates the game, the client makes its golfer
// and joins, the host lets it in and starts the game, both set up their golfers, one hole is
// played to its results and both go back to the main menu and quit. Each copy has its own user,
// registry and runtime folders; both read one install whose Quillon.ini names free loopback ports.
// The tests read only exit codes, files and stderr. Both run on the real clock, as players do: on
// program time each copy's clock would run at its own pace, and the other machine's silence, or
// its LAN announcements, would be measured in time that passed for one copy only.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Host/FrameClock.h"
#include "Host/FramePacer.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Libraries/Engine/NetworkMachines.h"
#include "Support/BootedRoad.h"
#include "Support/ChildProcess.h"
#include "Support/ForgedRoundPackets.h"
#include "Support/RoadScripts.h"
#include "Support/TestFolders.h"
#include "model/players/SwingInfo.h"
#include "round/InRoundPackets.h"

namespace {

namespace fs = std::filesystem;
using NetworkKernelTesting::Machine;

using Service = Support::RoadService;
using Ending = Support::RoadEnding;

// Whether a host takes connections on the loopback port yet.
bool Listening(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(port);
  const bool taken = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  if (fd >= 0) close(fd);
  return taken;
}

// The build's install with only the courses it makes, and a Quillon.ini of its own whose [Network]
// section sends hosts to the ports given and LAN discovery to loopback.
std::string RoadInstall(const std::string& folder, std::uint16_t port, std::uint16_t discoveryPort) {
  const fs::path install = Support::InstallOfTheBuildsOwnCourses(folder);
  const fs::path bin = install / "Bin";
  fs::remove(bin);
  fs::create_directory(bin);
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLON_BUILD_DIR) / "Bin")) {
    if (entry.path().filename() != "Quillon.ini") fs::create_symlink(entry.path(), bin / entry.path().filename());
  }
  std::ifstream in(fs::path(QUILLON_BUILD_DIR) / "Bin" / "Quillon.ini");
  std::string ini;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Port=", 0) == 0) line = "Port=" + std::to_string(port);
    if (line.rfind("DiscoveryPort=", 0) == 0) line = "DiscoveryPort=" + std::to_string(discoveryPort);
    if (line.rfind("DiscoveryAddress=", 0) == 0) line = "DiscoveryAddress=127.0.0.1";
    ini += line + "\n";
  }
  Support::WriteTextFile((bin / "Quillon.ini").string(), ini);
  return install.string();
}

// ---- the copies ----

// One copy of the built program with its own folders and script, its stderr in a file.
class Copy {
 public:
  Copy(const std::string& base, const std::string& install, const std::string& script) : mBase(base) {
    Support::WriteTextFile(base + "/script", script);
    const std::string err = Err();
    mRun = std::make_unique<Support::ChildProcess>([=](Support::ChildProcess&) {
      const std::pair<const char*, std::string> set[] = {
          {Platform::kInstallDirVariable, install},
          {Platform::kUserDirVariable, base + "/user"},
          {Platform::kRegistryDirVariable, base + "/registry"},
          {Platform::kRuntimeDirVariable, base + "/runtime"},
          {Platform::kInputScriptVariable, base + "/script"},
          {Platform::Video::kVideoVariable, "headless"},
          {"QUILLON_SCREEN", "800x600"},
          {"QUILLON_AUDIO", "none"},
          // The round trace: its strokes and finished holes.
          {"QUILLON_DEBUG_OUTPUT", "1"},
          // A player's pace, at half a window's rate: the tests read no frames.
          {Platform::kFramePaceVariable, "30"},
      };
      for (const auto& [name, value] : set) setenv(name, value.c_str(), 1);
      unsetenv(Platform::kFrameStepVariable);
      unsetenv(Platform::Video::kDrawEveryVariable);
      const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) return 120;
      std::string program = std::string(QUILLON_BUILD_DIR) + "/Bin/quillon";
      std::string argument = "/NOINTRO";
      char* argv[] = {program.data(), argument.data(), nullptr};
      execv(argv[0], argv);
      return 121;
    });
  }

  std::string Err() const { return mBase + ".err"; }
  std::string Trace() const { return Support::ReadTextFile(Err()); }
  std::string User() const { return mBase + "/user"; }
  bool Gone() const { return mRun->OtherSideGone(); }
  pid_t Pid() const { return mRun->Pid(); }
  void Kill() { mRun->Kill(SIGKILL); }
  // Whether it has ended with another code than a player's quit (its script gave up, or it
  // crashed); it is left to Wait to reap.
  bool Failed() const {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(Pid()), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
      return false;
    return info.si_code != CLD_EXITED || info.si_status != 1;
  }
  // Its exit code; the bound (real time) only keeps a broken build from hanging the run.
  int Wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(25);
    while (!mRun->OtherSideGone() && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 200);
    if (!mRun->OtherSideGone()) Kill();
    return mRun->Wait();
  }

 private:
  std::string mBase;
  std::unique_ptr<Support::ChildProcess> mRun;
};

// Waits (real time, bounded) until the condition holds.
bool Await(const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    poll(nullptr, 0, 100);
  }
  return true;
}

// The lines the round trace gives a finished hole.
std::vector<std::string> FinishedHoles(const std::string& trace) {
  std::vector<std::string> holes;
  for (std::size_t at = trace.find("Game 0 finished hole "); at != std::string::npos;
       at = trace.find("Game 0 finished hole ", at + 1))
    holes.push_back(trace.substr(at, trace.find('\n', at) - at));
  return holes;
}

class NetworkRoad : public ::testing::Test {
 protected:
  NetworkRoad()
      : folder(Support::MakeTempFolder("road")),
        port(Support::FreeLoopbackPort(SOCK_STREAM)),
        discoveryPort(Support::FreeLoopbackPort(SOCK_DGRAM)),
        install(RoadInstall(folder, port, discoveryPort)) {}

  // Starts the host, then (on direct IP once it takes connections, as its player would tell the
  // other) the client.
  void StartBoth(Service service, int guests, Ending ending) {
    host = std::make_unique<Copy>(folder + "/host", install, Support::RoadHostScript(service, guests));
    if (service == Service::DirectIP)
      ASSERT_TRUE(Await([&] { return Listening(port); }, std::chrono::seconds(120))) << host->Trace();
    client = std::make_unique<Copy>(folder + "/client", install, Support::RoadClientScript(service, ending));
  }

  // A copy that has failed leaves the other waiting for what will not come: it is stopped at once,
  // so a broken road fails in the time it took to break, not at the other's bounds.
  bool OneFailed() {
    if (!host->Failed() && !client->Failed()) return false;
    for (Copy* copy : {host.get(), client.get()})
      if (!copy->Failed()) copy->Kill();
    return true;
  }

  // Both quit from the main menu after the results of one hole, which both saw alike. Neither
  // refused nor dropped anything the other sent: only a forger's messages (its client id) are.
  void ExpectBothPlayedTheHoleToTheEnd(int forger = 0) {
    Await([&] { return OneFailed() || (client->Gone() && host->Gone()); }, std::chrono::minutes(25));
    EXPECT_EQ(client->Wait(), 1) << client->Trace();
    EXPECT_EQ(host->Wait(), 1) << host->Trace();
    const std::string hostTrace = host->Trace();
    const std::string clientTrace = client->Trace();
    const std::vector<std::string> holes = FinishedHoles(hostTrace);
    ASSERT_EQ(holes.size(), 1u) << hostTrace;
    EXPECT_NE(holes[0].find("Maren Holt "), std::string::npos) << holes[0];
    EXPECT_NE(holes[0].find("Nell Ashby "), std::string::npos) << holes[0];
    EXPECT_EQ(FinishedHoles(clientTrace), holes) << clientTrace;
    // Each golfer swung on its own machine.
    EXPECT_NE(hostTrace.find(": Maren Holt plays a stroke"), std::string::npos) << hostTrace;
    EXPECT_NE(clientTrace.find(": Nell Ashby plays a stroke"), std::string::npos) << clientTrace;
    for (const std::string* trace : {&hostTrace, &clientTrace}) {
      EXPECT_EQ(trace->find("Sanitizer"), std::string::npos) << *trace;
      EXPECT_EQ(trace->find("runtime error"), std::string::npos) << *trace;
      for (const char* told : {"Network message refused: ", "Network frame dropped: ", "Network relay dropped: ",
                               "Network peer cut off: ", "Network player list refused: "}) {
        for (std::size_t at = trace->find(told); at != std::string::npos; at = trace->find(told, at + 1)) {
          const std::string line = trace->substr(at, trace->find('\n', at) - at);
          EXPECT_TRUE(forger != 0 && line.find("sender " + std::to_string(forger) + ",") != std::string::npos) << line;
        }
      }
    }
  }

  std::string folder;
  std::uint16_t port;
  std::uint16_t discoveryPort;
  std::string install;
  std::unique_ptr<Copy> host;
  std::unique_ptr<Copy> client;
};

// The road of each service is an entry of its own under CTest: each plays a round in real time.
class NetworkRoadDirectIPBootTest : public NetworkRoad {};
class NetworkRoadLanBootTest : public NetworkRoad {};
class NetworkRoadHostKilledBootTest : public NetworkRoad {};

// ---- a third machine in the game that speaks for the others ----

// The last round's hostile packets, sent in the round by a machine in the game without golfers:
// both golfers' aims, the host's wind, an aim too short to read, a swing of absurd power, a club
// and a shot type of no bag and an action of no kind.
std::vector<PacketPtr> Forgeries() {
  std::vector<PacketPtr> forged = Support::ForgedRoundPackets();
  SWINGINFO_MSG swing;
  swing.power = 1e30f;
  forged.push_back(BuildSwingPacket(swing, 0, 1));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{99}, 0, 1));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{12345}, 0, 1));
  forged.push_back(BuildPlayerActionPacket(9999, std::int32_t{1}, 0, 1));
  return forged;
}

// A raw machine of the direct-IP game at the port: it asks to join once the client is in, and
// once the round's packets pass by sends the forgeries and tells the test its client id.
int SpeakForOthers(Support::ChildProcess& self, std::uint16_t port) {
  Machine third;
  const std::string address = "127.0.0.1:" + std::to_string(port);
  if (!third.net.CreateConnection(NETSERVICE_DIRECT_IP) || !third.net.Connect(address.c_str(), 0) ||
      !third.net.Login("Third", "", 0))
    return 30;
  // Each wait is bounded in real time: the two copies play their round meanwhile.
  const auto until = [&](const std::function<bool()>& done) {
    return Await(
        [&] {
          third.Pump();
          return done();
        },
        std::chrono::seconds(900));
  };
  if (!until([&] { return third.net.GetNumberOfPlayersInGame("Pair") == 2; })) return 31;
  if (!third.net.JoinGame("Pair", "", false) || !until([&] { return third.Find(NETEVENT_JOINED) != nullptr; }))
    return 32;
  if (!until([&] { return third.Find(PACKET_SWING) || third.Find(PACKET_PLAYER_SYNC); })) return 33;
  for (const PacketPtr& packet : Forgeries())
    if (!third.net.Send(-1, *packet)) return 34;
  if (!self.Send(static_cast<char>(third.net.GetClientId()))) return 35;
  // Long enough for the frames to leave; then it goes, as a machine with no golfers may.
  Await(
      [&] {
        third.Pump();
        return false;
      },
      std::chrono::seconds(2));
  return 0;
}

}  // namespace

// Direct IP, with a third machine in the game that sends the last round's hostile packets: the
// host starts the game it made, and the two play on to the results while every forgery is refused
// where it arrives, told on stderr with its sender.
TEST_F(NetworkRoadDirectIPBootTest, TheHostStartsItsGameAndTwoCopiesPlayAHoleWhileAThirdForges) {
  StartBoth(Service::DirectIP, 2, Ending::Results);
  Support::ChildProcess third([&](Support::ChildProcess& self) { return SpeakForOthers(self, port); });
  char id = 0;
  EXPECT_TRUE(Await([&] { return third.Receive(id, 1000) || third.OtherSideGone() || OneFailed(); },
                    std::chrono::seconds(900)) &&
              id != 0)
      << host->Trace();
  if (id == 0) third.Kill(SIGKILL);
  EXPECT_EQ(third.Wait(), 0);
  ExpectBothPlayedTheHoleToTheEnd(id);

  const std::string hostTrace = host->Trace();
  const std::string refused = "Network message refused: sender " + std::to_string(id);
  const std::string dropped = "Network frame dropped: sender " + std::to_string(id);
  for (const std::string& line :
       {refused + ", type 8: a player of this machine", refused + ", type 8: a player the sender does not own",
        refused + ", type 11: not from the host", dropped + ", type 10: a value out of range",
        dropped + ", type 8: a value out of range", dropped + ", type 8: a sub-type the type does not carry so"})
    EXPECT_NE(hostTrace.find(line), std::string::npos) << line << "\n" << hostTrace;
  // What the host passed on is refused where it arrives too: the wind is only the host's to send.
  EXPECT_NE(client->Trace().find(refused + ", type 11: not from the host"), std::string::npos) << client->Trace();
}

// On the LAN the client finds the host's game by discovery on loopback.
TEST_F(NetworkRoadLanBootTest, TheHostStartsItsGameAndTwoCopiesPlayAHoleToTheResults) {
  StartBoth(Service::Lan, 1, Ending::Results);
  ExpectBothPlayedTheHoleToTheEnd();
}

// The host killed mid-hole: the client is told, is back at the main menu to quit, and its files are
// as they were when the host went.
TEST_F(NetworkRoadHostKilledBootTest, TheClientIsToldAndItsFilesAreWhole) {
  StartBoth(Service::DirectIP, 1, Ending::HostKilled);
  ASSERT_TRUE(Await([&] { return host->Trace().find(" plays a stroke") != std::string::npos || OneFailed(); },
                    std::chrono::seconds(900)) &&
              !OneFailed())
      << host->Trace() << "\n---\n"
      << client->Trace();
  const std::map<std::string, std::string> before = Support::FilesUnder(client->User());
  host->Kill();
  EXPECT_EQ(host->Wait(), 128 + SIGKILL);
  EXPECT_EQ(client->Wait(), 1) << client->Trace();
  EXPECT_EQ(Support::FileHarms(before, Support::FilesUnder(client->User())), std::vector<std::string>{});
  EXPECT_EQ(client->Trace().find("Sanitizer"), std::string::npos) << client->Trace();
  // Its own notice of the lost connection is its own, whatever id it had then.
  EXPECT_EQ(client->Trace().find("Network message refused"), std::string::npos) << client->Trace();
}
