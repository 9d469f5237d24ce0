// Received bytes taken as an in-round or network packet: a packet that is
// taken encodes back to the same bytes, with only the sender replaced.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "model/kernel/NetworkPacket.h"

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
  return 0;
}
