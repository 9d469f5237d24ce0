#pragma once
// What the network kernel's sources share, and only they include: a connection to
// another machine, a LAN host heard of, and the little-endian ints of a frame's
// payload. NetworkKernel.cpp holds the transport (connecting, polling, the peers'
// bytes, LAN discovery), NetworkKernelRoom.cpp what each frame means at the host and
// at a client with the room and game they keep, NetworkKernelSending.cpp the calls
// that send (packets, chat, player lists, game steps).
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "Engine/NetFrames.h"
#include "Engine/NetPeerLoad.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Net/Socket.h"

struct NetworkKernel::Peer {
  Platform::Socket socket;
  int clientId = 0;  // at a client: 0 until the host gave ids
  std::string alias;
  std::string source;  // at a host: the address the connection came from
  bool hello = false;
  bool joinAsked = false;
  bool inGame = false;
  Engine::NetFrameReader reader;
  std::string outgoing;
  // What it sent against its allowance; its messages in the queue keep it after it went.
  std::shared_ptr<Engine::NetPeerLoad> load;
  std::uint64_t lastHeardMs = 0;
  std::uint64_t lastSentMs = 0;
  std::uint64_t acceptedMs = 0;  // at a host: when the connection came
  bool dead = false;
};

struct NetworkKernel::LanHost {
  Platform::NetEndpoint endpoint;
  Engine::NetRoom room;
  std::uint64_t seenMs = 0;
};

namespace Engine {

inline std::uint32_t NetUIntAt(const unsigned char* data) { return Platform::LoadLE<std::uint32_t>(data); }
inline int NetIntAt(const unsigned char* data) { return static_cast<int>(NetUIntAt(data)); }

inline void PutNetInts(unsigned char* out, std::initializer_list<int> values) {
  for (int value : values) {
    Platform::StoreLE<std::uint32_t>(out, static_cast<std::uint32_t>(value));
    out += 4;
  }
}

// A peer sending nothing but bad frames is logged this often, then only counted.
constexpr int kNetLoggedDrops = 64;

// Tells a dropped frame (the count taken already) while few have been.
inline void TellNetDrop(int dropped, int sender, unsigned type, const char* why) {
  if (dropped <= kNetLoggedDrops)
    std::fprintf(stderr, "Network frame dropped: sender %d, type %u: %s\n", sender, type, why);
}

}  // namespace Engine
