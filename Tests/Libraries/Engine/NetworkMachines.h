#pragma once
// The machines of the network layer's tests: kernels with their network layers on
// loopback, driven by hand, and raw connections that speak frames by hand.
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
#include "Support/PeerFlood.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/RegEntry.h"

namespace NetworkKernelTesting {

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
inline bool PumpUntil(const std::vector<Machine*>& machines, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int round = 0; round < 200000 && std::chrono::steady_clock::now() < deadline; ++round) {
    for (Machine* machine : machines) machine->Pump();
    if (done()) return true;
  }
  return false;
}

// The login screen's "HostIPAddress": the typed text without its terminator.
inline void SetHostAddress(const std::string& address) {
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
      .SetValue("HostIPAddress", address.data(), static_cast<DWORD>(address.size()), REG_SZ);
}

// The client's golfers travel to the host: the list as the host received it.
inline const Received* ListToHost(Machine& host, Machine& client) {
  const int before = host.Count(PACKET_PLAYER_LIST);
  EXPECT_TRUE(client.net.SendPlayerList(client.net.GetHostId()));
  EXPECT_TRUE(PumpUntil({&host, &client}, [&] { return host.Count(PACKET_PLAYER_LIST) > before; }));
  return host.Last(PACKET_PLAYER_LIST);
}

inline std::string Address(const Machine& host) { return "127.0.0.1:" + std::to_string(host.net.ListeningPort()); }

// A machine that hosts (direct IP without an address, or LAN), logged in as "Hosty".
inline void StartHost(Machine& host, int service = NETSERVICE_DIRECT_IP) {
  SetHostAddress("");
  ASSERT_TRUE(host.net.CreateConnection(service));
  ASSERT_TRUE(host.net.Connect(nullptr, 0));
  ASSERT_TRUE(host.net.Login("Hosty", "", 0));
}

// A direct-IP client of the host, connected and not logged in yet.
inline void ConnectOnly(Machine& host, Machine& client) {
  ASSERT_TRUE(client.net.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(client.net.Connect(Address(host).c_str(), 0));
}

// ... logged in under the alias.
inline void ConnectClient(Machine& host, Machine& client, const char* alias) {
  ConnectOnly(host, client);
  ASSERT_TRUE(client.net.Login(alias, "secret", 0));
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.IsAuthenticated() && host.net.IsAuthenticated(); }));
}

// A direct-IP host with a game, and a client logged in to it.
inline void HostAndClient(Machine& host, Machine& client) {
  StartHost(host);
  ASSERT_TRUE(host.net.CreateGame("Sunday Four", "", 0));
  ConnectClient(host, client, "Kid");
}

// ... who has joined the game, the host having accepted.
inline void Joined(Machine& host, Machine& client) {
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

inline std::string Frame(DWORD type, const std::string& payload, int sender = 0) {
  NetworkPacket packet(type, 0, static_cast<DWORD>(payload.size()), payload.data());
  packet.SetSender(sender);
  return std::string(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize());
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

inline std::string Hello(const char* alias) { return Support::GreetingFrame(alias); }

}  // namespace NetworkKernelTesting
