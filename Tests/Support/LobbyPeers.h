#pragma once
// Other players on loopback for the lobbies to show: a direct-IP host with its game, two guests
// in that game, and a LAN host with a game and one guest, each a network layer of its own. They
// answer whoever first says something in the direct-IP room. The screen gallery runs them in a second copy of
// itself; a test may run them in a forked child.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class NetworkKernel;

namespace Support {

struct LobbyPeerPorts {
  std::uint16_t directIp = 0;      // where the direct-IP host listens
  std::uint16_t lanDiscovery = 0;  // where the LAN host answers discovery
};

// Who they are and what they say.
inline constexpr const char* kPeerHost = "Marta Vey";
inline constexpr const char* kPeerGame = "Sunday Foursome";
inline const std::vector<std::string> kPeerGuests = {"Jonas Brill", "Ines Koval"};
inline constexpr const char* kLanHost = "Tove Lind";
inline constexpr const char* kLanGuest = "Pavel Orsk";
inline constexpr const char* kLanGame = "Harbour Scramble";
// What a newcomer says first.
inline constexpr const char* kNewcomerLine = "Hello! Room for one more?";
// Each line said by the host and then the guests in turn, answering a newcomer's first line.
inline const std::vector<std::string> kPeerChat = {"Morning! The greens are quick today.",
                                                   "Join us, we tee off in five minutes.",
                                                   "Bring your rain gear, it looks grey."};

// Runs the peers until `stop` answers true (asked between passes); `ready` is told their ports
// once all of them stand. 0 when they ran; otherwise the step that failed (1 the direct-IP game,
// 2 its guests, 3 the LAN game, 4 its guest).
int RunLobbyPeers(const std::function<void(LobbyPeerPorts)>& ready, const std::function<bool()>& stop);

// "<direct-IP port>,<LAN discovery port>", as the gallery hands them on; false when unreadable.
std::string PeerPortsText(LobbyPeerPorts ports);
bool ParsePeerPorts(const char* text, LobbyPeerPorts& ports);

// The program's network layer set to find them on loopback: a direct-IP client reaches the host
// by the address the login stores, a LAN machine asks the peers' discovery port.
void FindLobbyPeers(NetworkKernel& network, LobbyPeerPorts ports);
// The address a direct-IP client stores to join the peers' host.
std::string PeerHostAddress(LobbyPeerPorts ports);

}  // namespace Support
