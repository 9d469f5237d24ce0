#include "model/NetworkPacket.h"

#include <cstring>
#include <new>

#include "model/PlayerInformation.h"
#include "model/Position.h"
#include "model/SwingInfo.h"

namespace {

// Marks a type whose payload layout no record here describes: every size is refused.
constexpr DWORD kAnySize = 0xFFFFFFFFu;

// A record's check of a received payload of its size.
using PayloadCheck = bool (*)(const unsigned char* data, std::size_t size);

template <typename Record>
bool Takes(const unsigned char* data, std::size_t size) {
  Record record;
  return Record::FromBytes(data, size, record);
}

// The payload sizes each type travels with. A size whose record this program cannot check yet
// is known but refused; its check comes with the record. A record with a check has its payload
// checked before the packet is taken.
struct PayloadRule {
  DWORD type;
  DWORD size;
  bool readable;
  PayloadCheck check = nullptr;
};

constexpr PayloadRule kPayloadRules[] = {
    {PACKET_USER_MESSAGE, 123, false},        // user-situation record
    {PACKET_MENU_COMMAND, 4, true},           // a menu command id
    {PACKET_PLAYER_INFORMATION, PlayerInformation::kSize, true, Takes<PlayerInformation>},
    {PACKET_PLAYER_ACTION, 0, true},
    {PACKET_PLAYER_ACTION, 4, true},  // an int or a float
    {9, 0, true},                     // the turn notice
    {PACKET_SWING, SWINGINFO_MSG::kSize, true, Takes<SWINGINFO_MSG>},
    {PACKET_WIND, 12, true},          // three floats
    {19, kAnySize, false},
    {20, kAnySize, false},
    {PACKET_STROKE, 0, true},
    {PACKET_PICKUP, 0, true},
    {PACKET_TURN_END, 0, true},
    {26, kAnySize, false},
    {27, kAnySize, false},
    {PACKET_PLAYER_SYNC, 0, true},
    {PACKET_PLAYER_SYNC, PlayerInformation::kSize, true, Takes<PlayerInformation>},
    {40, kAnySize, false},
    {PACKET_BODY_POSITION, 0, true},
    {PACKET_BODY_POSITION, Position::kSize, true, Takes<Position>},
    {PACKET_TURN_START, 0, true},
};

// The readable rule of a type and size; null, with error saying why, when there is none.
const PayloadRule* FindRule(DWORD type, DWORD dataSize, PacketError& error) {
  bool knownType = false;
  for (const PayloadRule& rule : kPayloadRules) {
    if (rule.type != type) continue;
    knownType = true;
    if (rule.size == kAnySize || rule.size == dataSize) {
      error = rule.readable ? PacketError::None : PacketError::PayloadNotReadable;
      return rule.readable ? &rule : nullptr;
    }
  }
  error = knownType ? PacketError::SizeNotAllowed : PacketError::UnknownType;
  return nullptr;
}

}  // namespace

PacketCore::PacketCore(std::size_t payloadSize)
    : mBuffer(new unsigned char[PACKET_HEADER_SIZE + payloadSize]()),
      mHeader(new (mBuffer.get()) ComBuf{}),
      mPayloadSize(payloadSize) {}

NetworkPacket::NetworkPacket(DWORD type, DWORD flags, DWORD dataSize, const void* data)
    : PacketCore(dataSize) {
  SetPacketSize(PACKET_HEADER_SIZE + dataSize);
  SetFlags(flags);
  SetType(type);
  SetDataSize(dataSize);
  if (data != nullptr && dataSize != 0) std::memcpy(GetData(), data, dataSize);
}

PacketError NetworkPacket::CheckPayloadSize(DWORD type, DWORD dataSize) {
  PacketError error = PacketError::None;
  FindRule(type, dataSize, error);
  return error;
}

PacketError NetworkPacket::CheckPayload(DWORD type, const unsigned char* data, DWORD dataSize) {
  PacketError error = PacketError::None;
  const PayloadRule* rule = FindRule(type, dataSize, error);
  if (rule && rule->check && !rule->check(data, dataSize)) error = PacketError::PayloadInvalid;
  return error;
}

PacketDecodeResult NetworkPacket::Decode(const unsigned char* bytes, std::size_t count, int sender) {
  PacketDecodeResult result;
  if (bytes == nullptr || count < PACKET_HEADER_SIZE) {
    result.error = PacketError::Truncated;
    return result;
  }
  const DWORD packetSize = Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, PacketSize));
  const DWORD dataSize = Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, DataSize));
  const DWORD type = Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, Type));
  if (packetSize > count) {
    result.error = PacketError::Truncated;
  } else if (packetSize < count) {
    result.error = PacketError::Oversized;
  } else if (dataSize != count - PACKET_HEADER_SIZE) {
    result.error = PacketError::DataSizeMismatch;
  } else {
    result.error = CheckPayload(type, bytes + PACKET_HEADER_SIZE, dataSize);
  }
  if (result.error != PacketError::None) return result;

  auto packet = std::make_unique<NetworkPacket>(type, 0, dataSize, bytes + PACKET_HEADER_SIZE);
  std::memcpy(packet->GetHeader(), bytes, PACKET_HEADER_SIZE);
  packet->SetSender(sender);
  result.packet = std::move(packet);
  return result;
}
