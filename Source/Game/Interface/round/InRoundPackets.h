#pragma once
// The packets of a round: one builder per kind of packet the round sends,
// the network sessions' rule of which packets leave this machine, and the
// pieces a peer's text is shown in. Builders fill the type, flags, sub-type,
// payload and the game and player ids; the caller hands the packet to the
// session (CAppShell::SendToSession with GM_SENDPACKET).
#include <memory>
#include <string>
#include <vector>

#include "model/course/Position.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/PlayerInformation.h"

struct SWINGINFO_MSG;
struct UserSituationData;

using PacketPtr = std::unique_ptr<NetworkPacket>;

// The flag words builders pass; nothing reads them back.
constexpr DWORD kPacketFlagsPlain = 0;
constexpr DWORD kPacketFlagsTurn = 32;
constexpr DWORD kPacketFlagsShared = 65;

// Type 4: a user situation or its result (7229, 7230, 7231).
PacketPtr BuildUserSituationPacket(DWORD subType, const UserSituationData& record, int game, int player);
// Type 6: a menu command.
PacketPtr BuildMenuCommandPacket(int command, int game, int player);
// Type 7: a player's information (7227), or the hole to go to, 1-based (7200).
PacketPtr BuildPlayerInformationPacket(const PlayerInformation& information, int game, int player);
PacketPtr BuildHoleChangePacket(int hole, int game, int player);
// Type 8, by what the sub-type carries: nothing (230, 432), an int (331,
// 7221, 28347), an aim angle (28, 129) or a position (7222, 7223, 7225).
PacketPtr BuildPlayerActionPacket(DWORD subType, int game, int player);
PacketPtr BuildPlayerActionPacket(DWORD subType, std::int32_t value, int game, int player);
PacketPtr BuildPlayerActionPacket(DWORD subType, float angle, int game, int player);
PacketPtr BuildPlayerActionPacket(DWORD subType, const Position& position, int game, int player);
// Type 8, 7228: the team's chosen member, as the player and as the payload.
PacketPtr BuildTeamShotPacket(int member, int game);
// Type 9, 7226: the game and player are the ones in turn.
PacketPtr BuildTurnNoticePacket(int game, int player);
// Type 10: a swing.
PacketPtr BuildSwingPacket(const SWINGINFO_MSG& swing, int game, int player);
// Type 11: the host's wind, for a game only.
PacketPtr BuildWindPacket(float x, float z, float speed, int game);
// Types 22 (stroke), 23 (pick-up), 24 (turn end) and 57 (turn start): no payload.
PacketPtr BuildTurnPacket(DWORD type, int game, int player);
// Type 37, 7224: the player's information to synchronise with.
PacketPtr BuildPlayerSyncPacket(const PlayerInformation& information, int game, int player);
// Type 44: a drop at the body's position (7225), or a drop taken back (7232).
PacketPtr BuildBodyPositionPacket(const Position& position, int game, int player);
PacketPtr BuildCancelDropPacket(int game, int player);

// Where a network session sends a packet this machine built.
struct PacketSendRule {
  bool toPeers = false;       // NetworkCommand::Send to all
  bool reportStroke = false;  // an internet session first reports NetworkCommand::SendPlayerStroke
};
PacketSendRule SendRuleOf(const NetworkPacket& packet, bool host, bool internet);
// The menu commands that act on this machine only.
bool IsLocalMenuCommand(int command);

// A peer's text (from payload byte 8 to its zero, or to DataSize without one)
// in the pieces it is shown in: at most 55 characters, broken after the last
// space when a word would be cut. None when DataSize is 8 or less.
std::vector<std::string> SplitRemoteText(const unsigned char* data, DWORD dataSize);
constexpr std::size_t kRemoteTextPiece = 55;

// A received payload read only when it is exactly its record's size (an aim
// angle also only when finite); false leaves the record unchanged.
bool ReadInt(const NetworkPacket& packet, std::int32_t& value);
bool ReadAngle(const NetworkPacket& packet, float& angle);
bool ReadPosition(const NetworkPacket& packet, Position& position);
bool ReadInformation(const NetworkPacket& packet, PlayerInformation& information);
bool ReadSwing(const NetworkPacket& packet, SWINGINFO_MSG& swing);

// A golfer's action packet read once by its sub-type: the number, aim angle, position or record
// that sub-type carries. The level and the golfer's controller both act on what this reads.
// False when the payload is not what the sub-type says, or when this machine knows no such
// sub-type (known is false then).
struct PlayerAction {
  DWORD subType = 0;
  bool known = false;
  std::int32_t value = 0;
  float angle = 0.0f;
  Position position;
  PlayerInformation information;
};
bool ReadPlayerAction(const NetworkPacket& packet, PlayerAction& action);
