#include "model/kernel/NetworkPacket.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/NetRecords.h"
#include "Engine/SwingLimits.h"
#include "model/course/Position.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"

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

// A payload of 32-bit floats, each of them a number: a peer's float goes
// straight into the simulation (the wind) or a golfer's aim.
bool FiniteFloats(const unsigned char* data, std::size_t size) {
  for (std::size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
    if (!std::isfinite(Platform::LoadLE<float>(data + at))) return false;
  }
  return true;
}

// The payload sizes each type travels with. A size whose record this program cannot check yet
// is known but refused; its check comes with the record. A record with a check has its payload
// checked before the packet is taken.
struct PayloadRule {
  DWORD type;
  DWORD size;
  bool readable;
  PayloadCheck check = nullptr;
  DWORD maxSize = 0;  // non-zero: any size from size to maxSize
};

// A swing a golfer can make: a finite club, power, aim or spin out of reach
// of every swing is a peer's invention.
bool IsSwing(const unsigned char* data, std::size_t size) {
  SWINGINFO_MSG swing;
  return SWINGINFO_MSG::FromBytes(data, size, swing) && Engine::IsPlausibleSwing(swing);
}

bool IsShotType(const unsigned char* data, std::size_t size) {
  return size == 4 && Platform::LoadLE<std::uint32_t>(data) <= SHOT_PUNCH;
}

// A club of the bag, or one of them held for a chip.
bool IsClub(const unsigned char* data, std::size_t size) {
  return size == 4 && Engine::BaseClub(static_cast<int>(Platform::LoadLE<std::uint32_t>(data))) >= 0;
}

bool IsRoom(const unsigned char* data, std::size_t size) {
  Engine::NetRoom room;
  return Engine::DecodeRoom(data, size, room);
}

bool IsPlayerList(const unsigned char* data, std::size_t size) {
  std::vector<std::unique_ptr<CPlayer>> players;
  return Engine::DecodePlayerList(data, size, players);
}

// A fixed text field that holds a text; with NonEmpty, not an empty one.
template <std::size_t Size, bool NonEmpty>
bool IsTextField(const unsigned char* data, std::size_t size) {
  return size == Size && Engine::HoldsText(data, size) && (!NonEmpty || data[0] != 0);
}

// A moderator command's two fields, each holding its text, the command not empty.
bool IsModeratorCommand(const unsigned char* data, std::size_t size) {
  constexpr std::size_t kCommand = Engine::kNetModeratorCommandSize;
  return size == kCommand + Engine::kNetModeratorArgumentSize && data[0] != 0 && Engine::HoldsText(data, kCommand) &&
         Engine::HoldsText(data + kCommand, size - kCommand);
}

bool IsClientIds(const unsigned char* data, std::size_t size) {
  if (size != 8) return false;
  for (std::size_t offset = 0; offset < size; offset += 4) {
    const auto id = static_cast<std::int32_t>(Platform::LoadLE<std::uint32_t>(data + offset));
    if (id < 1 || id > Engine::kNetHighestClientId) return false;
  }
  return true;
}

bool IsGameStep(const unsigned char* data, std::size_t size) {
  const auto step = static_cast<std::int32_t>(Platform::LoadLE<std::uint32_t>(data));
  return size == 8 && step >= Engine::NETSTEP_JOIN && step <= Engine::NETSTEP_RESUME;
}

// Two int32, then a game name that ends inside its field.
bool IsInvitation(const unsigned char* data, std::size_t size) {
  return size > 8 && size <= 8 + Engine::kNetNameSize && Engine::HoldsText(data + 8, size - 8);
}

constexpr DWORD kChatMin = Engine::kNetChatHeader + 1;
constexpr DWORD kChatMax = Engine::kNetMaxChatLine;

constexpr PayloadRule kPayloadRules[] = {
    {PACKET_MENU_COMMAND, 4, true},  // a menu command id
    {PACKET_PLAYER_INFORMATION, PlayerInformation::kSize, true, Takes<PlayerInformation>},
    {PACKET_PLAYER_INFORMATION, 4, true},  // a hole number
    {PACKET_PLAYER_ACTION, 0, true},
    {PACKET_PLAYER_ACTION, 4, true},  // an int or a float (kSubTypeRules)
    {PACKET_PLAYER_ACTION, Position::kSize, true, Takes<Position>},
    {PACKET_TURN_NOTICE, 0, true},
    {PACKET_SWING, SWINGINFO_MSG::kSize, true, IsSwing},
    {PACKET_WIND, 12, true, FiniteFloats},  // three floats
    {19, kAnySize, false},
    {20, kAnySize, false},
    {PACKET_STROKE, 0, true},
    {PACKET_PICKUP, 0, true},
    {PACKET_TURN_END, 0, true},
    {26, kAnySize, false},
    {27, kAnySize, false},
    {PACKET_PLAYER_SYNC, 4, true},  // a golfer motion
    {PACKET_PLAYER_SYNC, Position::kSize, true, Takes<Position>},
    {PACKET_PLAYER_SYNC, PlayerInformation::kSize, true, Takes<PlayerInformation>},
    {40, kAnySize, false},
    {PACKET_BODY_POSITION, 0, true},
    {PACKET_BODY_POSITION, Position::kSize, true, Takes<Position>},
    {PACKET_TURN_START, 0, true},
    // A network game's own packets and notices.
    {PACKET_USER_MESSAGE, kChatMin, true, Engine::IsChatLine, kChatMax},  // remote text in a round
    {PACKET_GAME_SETTINGS, CBaseGameSettings::kSize, true, Takes<CBaseGameSettings>},
    {PACKET_PLAYER_LIST, 4, true, IsPlayerList, Engine::kNetMaxPlayerList},
    {PACKET_HOST_LEFT, 0, true},
    {PACKET_LEAVE_GAME, 4, true},
    {PACKET_MULTIPLAYER_SETTINGS, 4, true},
    {NETEVENT_GAME_READY, 0, true},
    {NETEVENT_PLAYER_LEAVING, 4, true},
    {NETEVENT_CHAT, kChatMin, true, Engine::IsChatLine, kChatMax},
    {NETEVENT_JOINED, 8, true},
    {NETEVENT_DECLINED, 8, true},
    {NETEVENT_INVITATION, 9, true, IsInvitation, 8 + Engine::kNetNameSize},
    {NETEVENT_INVITE_DECLINED, 8, true},
    {NETEVENT_GAME_CLOSED, 0, true},
    // The transport's own frames.
    {NETFRAME_HELLO, Engine::kNetAliasSize, true, IsTextField<Engine::kNetAliasSize, true>},
    {NETFRAME_WELCOME, 8, true, IsClientIds},
    {NETFRAME_KEEPALIVE, 0, true},
    {NETFRAME_ROOM, 4, true, IsRoom, 0xFFFF},
    {NETFRAME_JOIN, Engine::kNetNameSize, true, IsTextField<Engine::kNetNameSize, true>},
    {NETFRAME_LEAVE, 0, true},
    // Padded by the asker to the size of the largest answer (any bytes).
    {NETFRAME_DISCOVER, 0, true, nullptr, Engine::kNetMaxRoomRecord},
    {NETFRAME_LAN_GAME, 4, true, IsRoom, 0xFFFF},
    {NETFRAME_GAME_STEP, 8, true, IsGameStep},
    {NETFRAME_ERROR, 4, true},
    {NETFRAME_MODERATOR, Engine::kNetModeratorCommandSize + Engine::kNetModeratorArgumentSize, true,
     IsModeratorCommand},
};

// The sub-types of the packets whose payload means what their sub-type says,
// each with its one payload size and what that payload must hold beyond its
// record's own check. A type listed here takes no other sub-type, nor another
// size with a listed one.
struct SubTypeRule {
  DWORD type;
  DWORD subType;
  DWORD size;
  PayloadCheck check = nullptr;
};

constexpr DWORD kPositionSize = Position::kSize;
constexpr DWORD kInformationSize = PlayerInformation::kSize;

constexpr SubTypeRule kSubTypeRules[] = {
    {PACKET_PLAYER_INFORMATION, SUBTYPE_PLAYER_INFORMATION, kInformationSize},
    {PACKET_PLAYER_INFORMATION, SUBTYPE_GO_TO_HOLE, 4},
    {PACKET_PLAYER_ACTION, SUBTYPE_AIM_RIGHT, 4, FiniteFloats},  // the new aim angle
    {PACKET_PLAYER_ACTION, SUBTYPE_AIM_LEFT, 4, FiniteFloats},
    {PACKET_PLAYER_ACTION, SUBTYPE_REFRESH_HUD, 0},
    {PACKET_PLAYER_ACTION, SUBTYPE_SHOT_TYPE, 4, IsShotType},
    {PACKET_PLAYER_ACTION, SUBTYPE_ROTATE_TO_FLAG, 0},
    {PACKET_PLAYER_ACTION, SUBTYPE_GOLFER_MOTION, 4},
    {PACKET_PLAYER_ACTION, SUBTYPE_MOVE_BODY, kPositionSize},
    {PACKET_PLAYER_ACTION, SUBTYPE_MOVE_BALL, kPositionSize},
    {PACKET_PLAYER_ACTION, SUBTYPE_DROP_AT, kPositionSize},
    {PACKET_PLAYER_ACTION, SUBTYPE_TEAM_SHOT_SELECTION, 4},
    {PACKET_PLAYER_ACTION, SUBTYPE_CHANGE_CLUB, 4, IsClub},
    {PACKET_PLAYER_SYNC, SUBTYPE_GOLFER_MOTION, 4},
    {PACKET_PLAYER_SYNC, SUBTYPE_MOVE_BODY, kPositionSize},
    {PACKET_PLAYER_SYNC, SUBTYPE_MOVE_BALL, kPositionSize},
    {PACKET_PLAYER_SYNC, SUBTYPE_SYNCHRONIZE, kInformationSize},
    {PACKET_PLAYER_SYNC, SUBTYPE_DROP_AT, kPositionSize},
    {PACKET_BODY_POSITION, SUBTYPE_DROP_AT, kPositionSize},
    {PACKET_BODY_POSITION, SUBTYPE_CANCEL_DROP, 0},
};

// The sub-type's check of a payload its type's rule took.
PacketError CheckSubType(DWORD type, DWORD subType, const unsigned char* data, DWORD dataSize) {
  bool listedType = false;
  for (const SubTypeRule& rule : kSubTypeRules) {
    if (rule.type != type) continue;
    listedType = true;
    if (rule.subType != subType || rule.size != dataSize) continue;
    return rule.check && !rule.check(data, dataSize) ? PacketError::PayloadInvalid : PacketError::None;
  }
  return listedType ? PacketError::SubTypeNotAllowed : PacketError::None;
}

// The readable rule of a type and size; null, with error saying why, when there is none.
const PayloadRule* FindRule(DWORD type, DWORD dataSize, PacketError& error) {
  bool knownType = false;
  for (const PayloadRule& rule : kPayloadRules) {
    if (rule.type != type) continue;
    knownType = true;
    const bool inRange = rule.maxSize != 0 && dataSize >= rule.size && dataSize <= rule.maxSize;
    if (rule.size == kAnySize || rule.size == dataSize || inRange) {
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

NetworkPacket::NetworkPacket(DWORD type, DWORD flags, DWORD dataSize, const void* data) : PacketCore(dataSize) {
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

PacketError NetworkPacket::CheckPayload(DWORD type, DWORD subType, const unsigned char* data, DWORD dataSize) {
  PacketError error = PacketError::None;
  const PayloadRule* rule = FindRule(type, dataSize, error);
  if (!rule) return error;
  if (rule->check && !rule->check(data, dataSize)) return PacketError::PayloadInvalid;
  return CheckSubType(type, subType, data, dataSize);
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
  const DWORD subType = Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, SubType));
  if (packetSize > count) {
    result.error = PacketError::Truncated;
  } else if (packetSize < count) {
    result.error = PacketError::Oversized;
  } else if (dataSize != count - PACKET_HEADER_SIZE) {
    result.error = PacketError::DataSizeMismatch;
  } else {
    result.error = CheckPayload(type, subType, bytes + PACKET_HEADER_SIZE, dataSize);
  }
  if (result.error != PacketError::None) return result;

  auto packet = std::make_unique<NetworkPacket>(type, 0, dataSize, bytes + PACKET_HEADER_SIZE);
  std::memcpy(packet->GetHeader(), bytes, PACKET_HEADER_SIZE);
  packet->SetSender(sender);
  result.packet = std::move(packet);
  return result;
}
