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
#include "Host/Clock.h"
#include "Net/Socket.h"

struct NetworkKernel::Peer {
  Platform::Socket socket;
  // At a host: 0 until it is welcomed; at a client (the host): 0.
  int clientId = 0;
  std::string alias;
  std::string source;  // at a host: the address the connection came from
  bool hello = false;
  bool inGame = false;
  // Its request to join: asked (raised for the screens, not yet answered), or held until its
  // turn (one in kNetJoinAskMs), with the game it named; when the last one was raised.
  bool joinAsked = false;
  bool joinHeld = false;
  std::string heldGame;
  bool everAsked = false;
  std::uint64_t lastAskMs = 0;
  Engine::NetFrameReader reader;
  std::string outgoing;
  // What it sent against its allowance and its address's (at a host); its messages in the queue
  // hold them until they are taken.
  std::shared_ptr<Engine::NetPeerLoad> load;
  std::shared_ptr<Engine::NetPeerLoad> addressLoad;
  // At a host: what this machine sent it, against what it takes from its host before it cuts
  // the host off.
  std::unique_ptr<Engine::NetPeerLoad> relay;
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

// Now on the one clock, which every wait of the network layer is measured by.
inline std::uint64_t NetNowMs() { return Platform::GetClock().NowMs(); }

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
