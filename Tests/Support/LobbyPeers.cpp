#include "Support/LobbyPeers.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Host/Clock.h"
#include "model/kernel/NetworkPacket.h"

namespace Support {
namespace {

// Real time a peer may take to stand on a loaded machine; never reached when all goes well.
constexpr auto kStandLimit = std::chrono::seconds(60);
// In microseconds, as usleep takes it: 2 ms between passes.
constexpr useconds_t kPassPause = 2000;
constexpr std::uint64_t kAnswerEveryAsk = 20;

// Port 0 lets the system pick a free port, so several layers can listen side by side; the real
// number is read back once the layer is connected.
void OnLoopback(NetworkKernel& network, std::uint16_t discoveryPort) {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = discoveryPort;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  // A host answers every ask of a lobby, however fast the lobby's own clock runs.
  settings.discoveryIntervalMs = kAnswerEveryAsk;
  network.Configure(settings);
}

// Reads what came in; a host lets every peer guest join. The senders of the chat lines it heard.
std::vector<int> Drain(NetworkKernel& network) {
  std::vector<int> talked;
  int id = 0;
  LPARAM param = 0;
  bool isPacket = false;
  while (network.HasMsg() && network.GetMsg(id, param, isPacket)) {
    // The parameter is a packet pointer only when isPacket says so. The packet is then this loop's
    // to delete, so only the sender's id is kept.
    auto* packet = isPacket ? reinterpret_cast<NetworkPacket*>(param) : nullptr;
    if (id == NETEVENT_CHAT && packet) talked.push_back(packet->GetSender());
    delete packet;
    // The request is not read for who asks: each one makes the host accept all the known guest
    // names, and a client under another name gets no acceptance here.
    if (id == NETEVENT_JOIN_REQUEST && network.IsHost()) {
      for (const std::string& guest : kPeerGuests) network.JoinAccept(network.GetClientId(guest.c_str()));
      network.JoinAccept(network.GetClientId(kLanGuest));
    }
  }
  return talked;
}

struct Peer {
  Engine::KernelState state;
  NetworkKernel& Net() { return state.network; }
};

// The condition is tested before the deadline, so one that already holds succeeds without a pass.
// Chat drained here is dropped, not answered.
template <class Done>
bool PassUntil(std::vector<Peer*> peers, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kStandLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    for (Peer* peer : peers) Drain(peer->Net());
    usleep(kPassPause);
  }
  return true;
}

}  // namespace

int RunLobbyPeers(const std::function<void(LobbyPeerPorts)>& ready, const std::function<bool()>& stop) {
  // Other machines keep their own time, whatever clock this process was given.
  Platform::SetClock(nullptr);
  auto host = std::make_unique<Peer>();
  OnLoopback(host->Net(), 0);
  if (!host->Net().CreateConnection(NETSERVICE_DIRECT_IP) || !host->Net().Connect(nullptr, 0) ||
      !host->Net().Login(kPeerHost, "", 0) || !host->Net().CreateGame(kPeerGame, "", 0))
    return 1;
  LobbyPeerPorts ports;
  ports.directIp = host->Net().ListeningPort();
  const std::string address = "127.0.0.1:" + std::to_string(ports.directIp);
  // Peers are held by pointer, so the addresses kept in `all` and the references to their layers
  // stay good while this vector grows.
  std::vector<std::unique_ptr<Peer>> guests;
  std::vector<Peer*> all = {host.get()};
  for (const std::string& name : kPeerGuests) {
    guests.push_back(std::make_unique<Peer>());
    NetworkKernel& guest = guests.back()->Net();
    OnLoopback(guest, 0);
    all.push_back(guests.back().get());
    // The order matters: a guest joins only once authenticated, and the next guest starts only
    // once this one is in the game. It is already in `all`, so both ends of the exchange are
    // drained during the waits.
    if (!guest.CreateConnection(NETSERVICE_DIRECT_IP) || !guest.Connect(address.c_str(), 0) ||
        !guest.Login(name.c_str(), "", 0) || !PassUntil(all, [&] { return guest.IsAuthenticated(); }) ||
        !guest.JoinGame(kPeerGame, "", false) || !PassUntil(all, [&] { return guest.IsPlayerInGame(name.c_str()); }))
      return 2;
  }

  auto lanHost = std::make_unique<Peer>();
  OnLoopback(lanHost->Net(), 0);
  if (!lanHost->Net().CreateConnection(NETSERVICE_LAN) || !lanHost->Net().Connect(nullptr, 0) ||
      !lanHost->Net().Login(kLanHost, "", 0) ||
      !PassUntil({lanHost.get()}, [&] { return lanHost->Net().IsAuthenticated(); }) ||
      !lanHost->Net().CreateGame(kLanGame, "", 0))
    return 3;
  ports.lanDiscovery = lanHost->Net().DiscoveryPort();
  auto lanGuest = std::make_unique<Peer>();
  NetworkKernel& lan = lanGuest->Net();
  OnLoopback(lan, ports.lanDiscovery);
  all.push_back(lanHost.get());
  all.push_back(lanGuest.get());
  // The LAN guest is given no address, so it must also wait until discovery has listed a game
  // before it can join one.
  if (!lan.CreateConnection(NETSERVICE_LAN) || !lan.Connect(nullptr, 0) || !lan.Login(kLanGuest, "", 0) ||
      !PassUntil(all, [&] { return lan.IsAuthenticated() && lan.GetNumberOfGames() > 0; }) ||
      !lan.JoinGame(kLanGame, "", false) || !PassUntil(all, [&] { return lan.IsPlayerInGame(kLanGuest); }))
    return 4;

  ready(ports);
  // Whoever says something in the direct-IP room first is answered, once, by the host and then
  // the guests in turn.
  std::set<int> peers = {host->Net().GetClientId()};
  // The host hears the guests' answers too; knowing the peers' own ids keeps those answers from
  // being greeted as a newcomer's.
  for (const auto& guest : guests) peers.insert(guest->Net().GetClientId());
  std::set<int> greeted;
  while (!stop()) {
    for (Peer* peer : all) {
      const std::vector<int> talked = Drain(peer->Net());
      // The other peers are drained all the same, but only what the host hears can start the
      // greeting.
      if (peer != host.get()) continue;
      for (const int sender : talked) {
        if (peers.count(sender) || !greeted.insert(sender).second) continue;
        host->Net().SendChat(-1, kPeerChat[0].c_str());
        for (std::size_t g = 0; g < guests.size() && g + 1 < kPeerChat.size(); ++g)
          guests[g]->Net().SendChat(-1, kPeerChat[g + 1].c_str());
      }
    }
    usleep(kPassPause);
  }
  return 0;
}

std::string PeerPortsText(LobbyPeerPorts ports) {
  return std::to_string(ports.directIp) + "," + std::to_string(ports.lanDiscovery);
}

bool ParsePeerPorts(const char* text, LobbyPeerPorts& ports) {
  // Read wider than 16 bits so that 70000 is refused instead of being cut down to 4464. On a
  // refusal the caller's ports are left as they were.
  unsigned direct = 0, lan = 0;
  if (text == nullptr || std::sscanf(text, "%u,%u", &direct, &lan) != 2 || direct == 0 || direct > 0xFFFF || lan == 0 ||
      lan > 0xFFFF)
    return false;
  ports.directIp = static_cast<std::uint16_t>(direct);
  ports.lanDiscovery = static_cast<std::uint16_t>(lan);
  return true;
}

void FindLobbyPeers(NetworkKernel& network, LobbyPeerPorts ports) {
  OnLoopback(network, ports.lanDiscovery);
  // The program asks as often as it would on a network.
  NetworkKernel::Settings settings = network.GetSettings();
  // OnLoopback has just set the fast interval meant for the peers; a fresh Settings gives back the
  // default one.
  settings.discoveryIntervalMs = NetworkKernel::Settings().discoveryIntervalMs;
  network.Configure(settings);
}

std::string PeerHostAddress(LobbyPeerPorts ports) { return "127.0.0.1:" + std::to_string(ports.directIp); }

}  // namespace Support
