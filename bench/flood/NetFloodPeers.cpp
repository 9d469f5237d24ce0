// The peers of bench/net-flood.sh, beside two copies of the release program that play a network
// hole: a member of the host's room that stays in its lobby, and a flood that comes back (two
// connections of another loopback address, 127.0.0.2, each sending chat lines as fast as the host
// takes them and coming back under a new name the moment it is cut off). Also the copies' input
// scripts and a free port for them.
//
//   quillon_net_flood port                        a free loopback TCP port
//   quillon_net_flood scripts <folder>            host.txt and client.txt, the road's direct-IP hands
//   quillon_net_flood peers <port> <seconds> <folder>
//       the member in the lobby; once the host's game "Pair" has started and <folder>/go exists, the
//       flood for <seconds>; <folder>/flood-started and flood-ended are written as it starts and
//       ends; the member stays 10 s more. Exit code 0 when the member kept its host throughout.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Support/FloodPeers.h"
#include "Support/RoadScripts.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"

namespace {

using Clock = std::chrono::steady_clock;

int FreePort() {
  const std::uint16_t port = Support::FreeLoopbackPort(SOCK_STREAM);
  if (port == 0) return 1;
  std::printf("%d\n", port);
  return 0;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// The member's pass: what came is read and let go; false once its host is lost.
bool Pump(NetworkKernel& net) {
  bool kept = true;
  while (net.HasMsg()) {
    int id = 0;
    LPARAM param = 0;
    bool isPacket = false;
    if (!net.GetMsg(id, param, isPacket)) break;
    if (isPacket) delete reinterpret_cast<NetworkPacket*>(param);
    kept = kept && id != NETEVENT_CONNECTION_LOST;
  }
  return kept;
}

int Peers(int port, double seconds, const std::string& folder) {
  CGolfKernel kernel;
  NetworkKernel& net = Engine::StateOf(&kernel)->network;
  NetworkKernel::Settings settings = net.GetSettings();
  settings.port = static_cast<std::uint16_t>(port);
  net.Configure(settings);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  // The host takes connections once its player has logged in: the member comes then.
  const auto giveUp = Clock::now() + std::chrono::minutes(20);
  for (;;) {
    if (net.CreateConnection(NETSERVICE_DIRECT_IP) && net.Connect(address.c_str(), 0) && net.Login("Watcher", "", 0))
      break;
    if (Clock::now() > giveUp) return 2;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  const auto pass = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
  while (!net.IsGameInProgress("Pair") || !Exists(folder + "/go")) {
    if (!Pump(net) || Clock::now() > giveUp) return 3;
    pass();
  }
  const pid_t flood = fork();
  if (flood == 0) {
    const Support::FloodTally tally =
        Support::FloodAndComeBack("127.0.0.2", static_cast<std::uint16_t>(port), seconds, 2);
    std::printf("flood: %d connections, %d closed by the host, %.1f MB written to them\n", tally.connections,
                tally.closed, static_cast<double>(tally.bytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
    _exit(0);
  }
  if (flood < 0 || !Write(folder + "/flood-started", "")) return 4;
  bool kept = true;
  int status = 0;
  while (waitpid(flood, &status, WNOHANG) == 0) {
    kept = Pump(net) && kept;
    pass();
  }
  Write(folder + "/flood-ended", "");
  const auto after = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < after) {
    kept = Pump(net) && kept;
    pass();
  }
  std::printf("the member in the lobby %s its host\n", kept ? "kept" : "lost");
  return kept ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "port") return FreePort();
  if (command == "scripts" && argc == 3) {
    const std::string folder = argv[2];
    using Support::RoadEnding, Support::RoadService;
    return Write(folder + "/host.txt", Support::RoadHostScript(RoadService::DirectIP, 1)) &&
                   Write(folder + "/client.txt", Support::RoadClientScript(RoadService::DirectIP, RoadEnding::Results))
               ? 0
               : 1;
  }
  if (command == "peers" && argc == 5) return Peers(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: %s port | scripts <folder> | peers <port> <seconds> <folder>\n", argv[0]);
  return 2;
}
