#pragma once
// A shell put in the tree by a test: it records the shell messages that reach
// it, and the packets they carry.
#include <cstdint>
#include <vector>

#include "Host/ByteOrder.h"
#include "model/kernel/NetworkPacket.h"
#include "shell/GolfShell.h"

// What reaches a shell in the tree: message ids, and the packets they carry.
class MessageTap : public CGolfShell {
 public:
  struct Seen {
    int id;
    DWORD type = 0;
    DWORD subType = 0;
    DWORD game = 0;
    DWORD player = 0;
    LPARAM param = 0;
    // The first 32-bit word of the packet's data (0 without one).
    std::int32_t word = 0;
  };

  bool OnShellMessage(const ShellMessage& message) override {
    Seen seen{message.id};
    seen.param = message.param;
    if ((message.id == GM_SENDPACKET || message.id == GM_TURNFINISHED) && message.param) {
      const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
      seen.type = packet->GetType();
      seen.subType = packet->GetSubType();
      seen.game = packet->GetGameID();
      seen.player = packet->GetPlayerID();
      if (packet->GetDataSize() >= sizeof(std::int32_t)) seen.word = Platform::LoadLE<std::int32_t>(packet->GetData());
    }
    mSeen.push_back(seen);
    return false;
  }
  std::vector<Seen> Of(int id) const {
    std::vector<Seen> found;
    for (const Seen& seen : mSeen)
      if (seen.id == id) found.push_back(seen);
    return found;
  }
  const std::vector<Seen>& All() const { return mSeen; }
  void Clear() { mSeen.clear(); }

 private:
  std::vector<Seen> mSeen;
};
