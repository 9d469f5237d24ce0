// Received bytes taken as an in-round or network packet: a packet that is
// taken encodes back to the same bytes, with only the sender replaced. The names
// a room or a player list brings are those another machine may show: no control
// character, direction mark or zero-width character in a room's, and none in a
// listed golfer's that the received-name rule takes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Engine/NameText.h"
#include "Engine/NetRecords.h"
#include "FuzzCheck.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"

namespace {

// Whether a name holds a character that hides, or turns around, what is shown beside it.
bool HidesOrTurns(const std::string& name) {
  for (char32_t point : Engine::CharactersOfText(name)) {
    if (point < 0x20 || point == 0x7F || (point >= 0x200B && point <= 0x200F) || (point >= 0x202A && point <= 0x202E) ||
        (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF)
      return true;
  }
  return false;
}

void CheckNames(const NetworkPacket& packet) {
  if (packet.GetType() == NETFRAME_ROOM || packet.GetType() == NETFRAME_LAN_GAME) {
    Engine::NetRoom room;
    FUZZ_CHECK(Engine::DecodeRoom(packet.GetData(), packet.GetDataSize(), room));
    FUZZ_CHECK(!HidesOrTurns(room.gameName));
    for (const Engine::NetMember& member : room.members) FUZZ_CHECK(!HidesOrTurns(member.alias));
  } else if (packet.GetType() == PACKET_PLAYER_LIST) {
    std::vector<std::unique_ptr<CPlayer>> players;
    FUZZ_CHECK(Engine::DecodePlayerList(packet.GetData(), packet.GetDataSize(), players));
    for (const auto& player : players)
      if (Engine::IsReceivedNameText(player->GetName())) FUZZ_CHECK(!HidesOrTurns(player->GetName()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kSender = 7;
  PacketDecodeResult result = NetworkPacket::Decode(data, size, kSender);
  FUZZ_CHECK((result.packet != nullptr) == (result.error == PacketError::None));
  if (!result.packet) return 0;
  const NetworkPacket& packet = *result.packet;
  FUZZ_CHECK(packet.GetTransmitSize() == size);
  FUZZ_CHECK(packet.GetSender() == kSender);
  FUZZ_CHECK(packet.GetPacketSize() == size && packet.GetDataSize() == size - PACKET_HEADER_SIZE);
  FUZZ_CHECK(NetworkPacket::CheckPayload(packet.GetType(), packet.GetSubType(), packet.GetData(),
                                         packet.GetDataSize()) == PacketError::None);
  const unsigned char* out = packet.GetTransmitData();
  const std::size_t sender = offsetof(ComBuf, Sender);
  FUZZ_CHECK(std::memcmp(out, data, sender) == 0);
  FUZZ_CHECK(std::memcmp(out + sender + 4, data + sender + 4, size - sender - 4) == 0);
  CheckNames(packet);
  return 0;
}
