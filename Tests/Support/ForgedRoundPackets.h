#pragma once
// The in-round packets a machine in the game forges for golfers and a host not its own: both
// golfers' aims, the host's wind, and an aim too short to read. Each machine must refuse them
// where they arrive.
#include <memory>
#include <vector>

#include "model/kernel/NetworkPacket.h"
#include "round/InRoundPackets.h"

namespace Support {

inline std::vector<PacketPtr> ForgedRoundPackets() {
  std::vector<PacketPtr> forged;
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.25f, 0, 0));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, 0.25f, 0, 1));
  forged.push_back(BuildWindPacket(40.0f, 40.0f, 90.0f, 0));
  forged.push_back(std::make_unique<NetworkPacket>(PACKET_PLAYER_ACTION, 0, 3, "abc"));
  forged.back()->SetSubType(SUBTYPE_AIM_LEFT);
  return forged;
}

}  // namespace Support
