/*
 * Builds the payloads and headers of the round's packets, says which of them leave this machine,
 * and reads received ones back. The builders end in Build, either directly or through BuildRecord
 * for a record with its own byte layout and BuildValue for a single number. Numbers travel
 * little-endian on both paths. The readers take the opposite way and check the size before they
 * load a number, so a malformed payload is reported as false. Nothing here keeps state between
 * calls.
 */
#include "round/InRoundPackets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Host/ByteOrder.h"
#include "model/course/Position.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/UserSituationData.h"

namespace {

// Packets without a payload pass a null pointer with size 0. The ids are taken as int, as the
// shells hold them, and widened to DWORD for the header.
PacketPtr Build(DWORD type, DWORD flags, DWORD subType, const unsigned char* data, std::size_t size, int game,
                int player) {
  auto packet = std::make_unique<NetworkPacket>(type, flags, static_cast<DWORD>(size), data);
  packet->SetSubType(subType);
  packet->SetGameID(static_cast<DWORD>(game));
  packet->SetPlayerID(static_cast<DWORD>(player));
  return packet;
}

// A record written into a payload of its own size.
template <class Record>
PacketPtr BuildRecord(DWORD type, DWORD flags, DWORD subType, const Record& record, int game, int player) {
  std::array<unsigned char, Record::kSize> bytes{};
  record.ToBytes(bytes.data());
  return Build(type, flags, subType, bytes.data(), bytes.size(), game, player);
}

// The payload is exactly as wide as Value, so the argument's type fixes the wire format. The
// readers accept 4 bytes and no other size, which is why callers with a plain int write
// std::int32_t{...} instead of leaving the width to the platform.
template <class Value>
PacketPtr BuildValue(DWORD type, DWORD flags, DWORD subType, Value value, int game, int player) {
  unsigned char bytes[sizeof(Value)];
  Platform::StoreLE(bytes, value);
  return Build(type, flags, subType, bytes, sizeof bytes, game, player);
}

// SendRuleOf keeps these commands off the network. Any other number goes to the peers: 28208, the
// gimme that LocalControlShell sends, is not in the list and so travels.
constexpr int kLocalMenuCommands[] = {28203, 28209, 28211, 28221, 28222, 28223, 28224, 28225, 28254, 28262, 28286};

}  // namespace

PacketPtr BuildUserSituationPacket(DWORD subType, const UserSituationData& record, int game, int player) {
  return BuildRecord(PACKET_USER_MESSAGE, kPacketFlagsPlain, subType, record, game, player);
}

PacketPtr BuildMenuCommandPacket(int command, int game, int player) {
  return BuildValue(PACKET_MENU_COMMAND, kPacketFlagsShared, 0, std::int32_t{command}, game, player);
}

PacketPtr BuildPlayerInformationPacket(const PlayerInformation& information, int game, int player) {
  return BuildRecord(PACKET_PLAYER_INFORMATION, kPacketFlagsShared, SUBTYPE_PLAYER_INFORMATION, information, game,
                     player);
}

// Shares its type with the player's information, so the sub-type alone tells a 4-byte hole number
// from a whole record. Receivers take this sub-type from the host only.
PacketPtr BuildHoleChangePacket(int hole, int game, int player) {
  return BuildValue(PACKET_PLAYER_INFORMATION, kPacketFlagsShared, SUBTYPE_GO_TO_HOLE, std::int32_t{hole}, game,
                    player);
}

// The four overloads differ in payload and not in header. An int and an angle are both 4 bytes on
// the wire, so the sub-type must match the overload, or ReadPlayerAction would load the bits as
// the wrong kind of number.
PacketPtr BuildPlayerActionPacket(DWORD subType, int game, int player) {
  return Build(PACKET_PLAYER_ACTION, kPacketFlagsPlain, subType, nullptr, 0, game, player);
}

PacketPtr BuildPlayerActionPacket(DWORD subType, std::int32_t value, int game, int player) {
  return BuildValue(PACKET_PLAYER_ACTION, kPacketFlagsPlain, subType, value, game, player);
}

PacketPtr BuildPlayerActionPacket(DWORD subType, float angle, int game, int player) {
  return BuildValue(PACKET_PLAYER_ACTION, kPacketFlagsPlain, subType, angle, game, player);
}

PacketPtr BuildPlayerActionPacket(DWORD subType, const Position& position, int game, int player) {
  return BuildRecord(PACKET_PLAYER_ACTION, kPacketFlagsPlain, subType, position, game, player);
}

// The receiving gate judges the member by the player id in the header, while ReadPlayerAction
// hands on the payload. Both must therefore name the same member.
PacketPtr BuildTeamShotPacket(int member, int game) {
  return BuildPlayerActionPacket(SUBTYPE_TEAM_SHOT_SELECTION, std::int32_t{member}, game, member);
}

PacketPtr BuildTurnNoticePacket(int game, int player) {
  return Build(PACKET_TURN_NOTICE, kPacketFlagsPlain, SUBTYPE_TURN_NOTICE, nullptr, 0, game, player);
}

PacketPtr BuildSwingPacket(const SWINGINFO_MSG& swing, int game, int player) {
  return BuildRecord(PACKET_SWING, kPacketFlagsShared, 0, swing, game, player);
}

// Three floats at offsets 0, 4 and 8. The player id is 0 because wind belongs to a game, and the
// receiving gate looks up no player for it.
PacketPtr BuildWindPacket(float x, float z, float speed, int game) {
  unsigned char bytes[12];
  Platform::StoreLE(bytes, x);
  Platform::StoreLE(bytes + 4, z);
  Platform::StoreLE(bytes + 8, speed);
  return Build(PACKET_WIND, kPacketFlagsPlain, 0, bytes, sizeof bytes, game, 0);
}

// The start and the end of a turn carry the turn flag; the other types built here carry the shared
// one.
PacketPtr BuildTurnPacket(DWORD type, int game, int player) {
  const bool turnEdge = type == PACKET_TURN_START || type == PACKET_TURN_END;
  return Build(type, turnEdge ? kPacketFlagsTurn : kPacketFlagsShared, 0, nullptr, 0, game, player);
}

PacketPtr BuildPlayerSyncPacket(const PlayerInformation& information, int game, int player) {
  return BuildRecord(PACKET_PLAYER_SYNC, kPacketFlagsShared, SUBTYPE_SYNCHRONIZE, information, game, player);
}

PacketPtr BuildBodyPositionPacket(const Position& position, int game, int player) {
  return BuildRecord(PACKET_BODY_POSITION, kPacketFlagsShared, SUBTYPE_DROP_AT, position, game, player);
}

PacketPtr BuildCancelDropPacket(int game, int player) {
  return Build(PACKET_BODY_POSITION, kPacketFlagsShared, SUBTYPE_CANCEL_DROP, nullptr, 0, game, player);
}

bool IsLocalMenuCommand(int command) {
  return std::find(std::begin(kLocalMenuCommands), std::end(kLocalMenuCommands), command) !=
         std::end(kLocalMenuCommands);
}

// A type without a case gets the empty rule and stays on this machine. Add a case when a new kind
// of packet has to reach the peers.
PacketSendRule SendRuleOf(const NetworkPacket& packet, bool host, bool internet) {
  switch (packet.GetType()) {
    case PACKET_MENU_COMMAND: {
      // A command this machine cannot read stays here too.
      if (packet.GetDataSize() != sizeof(std::int32_t)) return {};
      const auto command = Platform::LoadLE<std::int32_t>(packet.GetData());
      return {!IsLocalMenuCommand(command), false};
    }
    case PACKET_PLAYER_INFORMATION:
    case PACKET_PLAYER_ACTION:
    case PACKET_SWING:
    case 26:
    case 27:
    case PACKET_PLAYER_SYNC:
    case PACKET_BODY_POSITION: return {true, false};
    // Receivers refuse wind from anyone but the host, so a client's copy is not sent at all.
    case PACKET_WIND: return {host, false};
    case PACKET_STROKE: return {false, internet};
    case PACKET_TURN_END: return {true, internet};
    default: return {};
  }
}

// Each pass takes at least one character, so the loop ends. For 60 characters with the last early
// space at index 50 and a letter at index 55, the pieces are 51 and 9 characters long.
std::vector<std::string> SplitRemoteText(const unsigned char* data, DWORD dataSize) {
  std::vector<std::string> pieces;
  constexpr std::size_t kTextStart = 8;
  if (!data || dataSize <= kTextStart) return pieces;
  const char* text = reinterpret_cast<const char*>(data + kTextStart);
  const std::size_t room = dataSize - kTextStart;
  // The search stops at the end of the payload, so a text without a zero is not read past it.
  const void* zero = std::memchr(text, 0, room);
  const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : room;
  for (std::size_t at = 0; at < length;) {
    std::size_t n = std::min(length - at, kRemoteTextPiece);
    // A word the piece would cut goes to the next piece, unless the piece is one word.
    if (n == kRemoteTextPiece && at + n < length && text[at + n] != ' ') {
      const std::string_view piece(text + at, n);
      const std::size_t space = piece.find_last_of(' ');
      // The space stays at the end of this piece, so the next one starts with the word itself.
      if (space != std::string_view::npos) n = space + 1;
    }
    pieces.emplace_back(text + at, n);
    at += n;
  }
  return pieces;
}

bool ReadInt(const NetworkPacket& packet, std::int32_t& value) {
  if (packet.GetDataSize() != sizeof value) return false;
  value = Platform::LoadLE<std::int32_t>(packet.GetData());
  return true;
}

// The number is loaded into a local first, because the caller's angle must stay as it was when the
// value turns out to be infinite or not a number.
bool ReadAngle(const NetworkPacket& packet, float& angle) {
  if (packet.GetDataSize() != sizeof angle) return false;
  const float read = Platform::LoadLE<float>(packet.GetData());
  if (!std::isfinite(read)) return false;
  angle = read;
  return true;
}

bool ReadPosition(const NetworkPacket& packet, Position& position) {
  return Position::FromBytes(packet.GetData(), packet.GetDataSize(), position);
}

bool ReadInformation(const NetworkPacket& packet, PlayerInformation& information) {
  return PlayerInformation::FromBytes(packet.GetData(), packet.GetDataSize(), information);
}

bool ReadSwing(const NetworkPacket& packet, SWINGINFO_MSG& swing) {
  return SWINGINFO_MSG::FromBytes(packet.GetData(), packet.GetDataSize(), swing);
}

// Unlike the single readers, this resets the result first, so nothing of an earlier action
// survives a failed read. A false return with known still true means a bad payload; with known
// false it means an unknown sub-type.
bool ReadPlayerAction(const NetworkPacket& packet, PlayerAction& action) {
  action = PlayerAction{};
  action.subType = packet.GetSubType();
  action.known = true;
  switch (action.subType) {
    case SUBTYPE_GOLFER_MOTION:
    case SUBTYPE_SHOT_TYPE:
    case SUBTYPE_TEAM_SHOT_SELECTION:
    case SUBTYPE_CHANGE_CLUB: return ReadInt(packet, action.value);
    case SUBTYPE_AIM_RIGHT:
    case SUBTYPE_AIM_LEFT: return ReadAngle(packet, action.angle);
    case SUBTYPE_MOVE_BODY:
    case SUBTYPE_MOVE_BALL:
    case SUBTYPE_DROP_AT: return ReadPosition(packet, action.position);
    case SUBTYPE_SYNCHRONIZE: return ReadInformation(packet, action.information);
    // These carry nothing the appliers read.
    case SUBTYPE_REFRESH_HUD:
    case SUBTYPE_ROTATE_TO_FLAG: return true;
    default: action.known = false; return false;
  }
}
