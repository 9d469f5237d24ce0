#pragma once
// In-round network packets: a 45-byte header (ComBuf) followed by the payload, in one transmit
// buffer. The header is byte-packed and little-endian; every field is read and written byte by
// byte, so the layout is the same on every host.
#include <cstddef>
#include <memory>

#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

// The header as it lies at the start of the transmit data. Fields are raw little-endian bytes;
// PacketCore's accessors give their values.
struct ComBuf {
  unsigned char PacketSize[4];  // unsigned: the whole packet in bytes
  unsigned char Sender[4];      // signed: client id of the sending machine
  unsigned char Flags[4];       // unsigned: flag word given at construction
  unsigned char Type[4];        // unsigned: InRoundPacketType
  unsigned char SubType[4];     // unsigned: PlayerActionSubType and others
  unsigned char DataSize[4];    // unsigned: payload bytes
  unsigned char ID[4];          // unsigned: packet id
  unsigned char PlayerID[4];    // unsigned: the player the packet acts for
  unsigned char GameID[4];      // unsigned: that player's game (pairing)
  unsigned char MasterID[4];    // unsigned
  unsigned char Sequence;       // unsigned 8-bit sequence number
  unsigned char SortID[4];      // unsigned, unaligned
};

static_assert(sizeof(ComBuf) == 45);
static_assert(alignof(ComBuf) == 1);
static_assert(offsetof(ComBuf, PacketSize) == 0 && offsetof(ComBuf, Sender) == 4 && offsetof(ComBuf, Flags) == 8 &&
              offsetof(ComBuf, Type) == 12 && offsetof(ComBuf, SubType) == 16 && offsetof(ComBuf, DataSize) == 20 &&
              offsetof(ComBuf, ID) == 24 && offsetof(ComBuf, PlayerID) == 28 && offsetof(ComBuf, GameID) == 32 &&
              offsetof(ComBuf, MasterID) == 36 && offsetof(ComBuf, Sequence) == 40 && offsetof(ComBuf, SortID) == 41);

constexpr DWORD PACKET_HEADER_SIZE = sizeof(ComBuf);

enum InRoundPacketType : DWORD {
  PACKET_USER_MESSAGE = 4,
  PACKET_MENU_COMMAND = 6,
  PACKET_PLAYER_INFORMATION = 7,
  PACKET_PLAYER_ACTION = 8,
  PACKET_TURN_NOTICE = 9,
  PACKET_SWING = 10,
  PACKET_WIND = 11,
  PACKET_STROKE = 22,
  PACKET_PICKUP = 23,
  PACKET_TURN_END = 24,
  PACKET_PLAYER_SYNC = 37,
  PACKET_BODY_POSITION = 44,
  PACKET_TURN_START = 57,
};

// The packets of a network game that the kernel's network layer builds itself.
enum NetworkPacketType : DWORD {
  PACKET_GAME_SETTINGS = 2,          // the host's CBaseGameSettings image
  PACKET_PLAYER_LIST = 3,            // the golfers of the sending machine (Engine::EncodePlayerList)
  PACKET_HOST_LEFT = 52,             // no payload
  PACKET_LEAVE_GAME = 53,            // int32 network id of the player who left
  PACKET_MULTIPLAYER_SETTINGS = 55,  // int32 observers value
};

// Notices of the network layer, delivered as messages of these ids (the shell message ids they
// become). Those that travel carry a packet; the others a plain number.
enum NetworkEvent : DWORD {
  NETEVENT_GAME_READY = 1029,        // no payload
  NETEVENT_PLAYER_LEAVING = 1039,    // int32 network id of the player
  NETEVENT_CONNECTION_LOST = 1051,   // no payload; the host's connection ended
  NETEVENT_CHAT = 1065,              // chat line: int32 style, int32 sender, zero-terminated text
  NETEVENT_ROOM_CHANGED = 1066,      // plain 0: the room's players changed
  NETEVENT_GAMES_CHANGED = 1067,     // plain 0: the list of games changed
  NETEVENT_GAME_CHANGED = 1068,      // plain 0: the players of a game changed
  NETEVENT_JOIN_REQUEST = 1069,      // int32 0, int32 client id, zero-terminated question
  NETEVENT_JOINED = 1070,            // int32 0, int32 host id
  NETEVENT_DECLINED = 1071,          // int32 0, int32 client id of the one who declined
  NETEVENT_JOIN_WITHDRAWN = 1072,    // int32 0, int32 client id: the asker left before his request was answered
  NETEVENT_INVITATION = 1074,        // int32 0, int32 client id of the inviter, zero-terminated game name
  NETEVENT_INVITE_DECLINED = 1076,   // int32 0, int32 client id of the one who declined
  NETEVENT_LOBBY_ERROR = 1080,       // plain error code (kNetError...)
  NETEVENT_LOGIN_FAILED = 1104,      // int32 error code
  NETEVENT_SEND_PLAYER_LIST = 1115,  // plain 0: the host asks for this machine's golfers
  NETEVENT_GAME_CLOSED = 1124,       // no payload
};

// The frames of the transport itself; they never leave the network layer.
enum NetFrameType : DWORD {
  NETFRAME_HELLO = 901,      // client to host: the login alias, 32 bytes zero-terminated
  NETFRAME_WELCOME = 902,    // host to client: int32 client id, int32 host id
  NETFRAME_KEEPALIVE = 903,  // no payload
  NETFRAME_ROOM = 904,       // host to clients: Engine::NetRoom
  NETFRAME_JOIN = 905,       // client to host: the game's name, 36 bytes zero-terminated
  NETFRAME_LEAVE = 906,      // client to host: leaves the game; no payload
  NETFRAME_DISCOVER = 907,   // LAN datagram asking for hosts; padding up to the largest answer's size
  NETFRAME_LAN_GAME = 908,   // LAN datagram answering it: Engine::NetRoom
  NETFRAME_GAME_STEP = 909,  // client to host: int32 step (NetGameStep), int32 hole
  NETFRAME_ERROR = 910,      // host to client: int32 lobby error code
  NETFRAME_MODERATOR = 911,  // client to host: a moderator command, 201 bytes, and its argument, 27 bytes
};

enum PlayerActionSubType : DWORD {
  SUBTYPE_AIM_RIGHT = 28,
  SUBTYPE_AIM_LEFT = 129,
  SUBTYPE_REFRESH_HUD = 230,
  SUBTYPE_SHOT_TYPE = 331,
  SUBTYPE_ROTATE_TO_FLAG = 432,
  SUBTYPE_GO_TO_HOLE = 7200,
  SUBTYPE_GOLFER_MOTION = 7221,
  SUBTYPE_CONTROL_STATE = SUBTYPE_GOLFER_MOTION,  // the same packet, named by what it drives
  SUBTYPE_MOVE_BODY = 7222,
  SUBTYPE_MOVE_BALL = 7223,
  SUBTYPE_SYNCHRONIZE = 7224,
  SUBTYPE_DROP_AT = 7225,
  SUBTYPE_TURN_NOTICE = 7226,
  SUBTYPE_PLAYER_INFORMATION = 7227,
  SUBTYPE_TEAM_SHOT_SELECTION = 7228,
  SUBTYPE_USER_SITUATION = 7229,
  SUBTYPE_USER_SITUATION_CLOSED = 7230,
  SUBTYPE_USER_SITUATION_RESULT = 7231,
  SUBTYPE_CANCEL_DROP = 7232,
  SUBTYPE_CHANGE_CLUB = 28347,
};

class DCore {
 public:
  DCore() = default;
  virtual ~DCore() = default;
  DCore(const DCore&) = delete;
  DCore& operator=(const DCore&) = delete;
};

// Owns the transmit buffer; its accessors read and write one header field each, unchecked.
class PacketCore : public DCore {
 public:
  DWORD GetPacketSize() const { return Get(mHeader->PacketSize); }
  void SetPacketSize(DWORD value) { Set(mHeader->PacketSize, value); }
  int GetSender() const { return static_cast<int>(Get(mHeader->Sender)); }
  void SetSender(int value) { Set(mHeader->Sender, static_cast<DWORD>(value)); }
  DWORD GetFlags() const { return Get(mHeader->Flags); }
  void SetFlags(DWORD value) { Set(mHeader->Flags, value); }
  void AddFlag(DWORD mask) { SetFlags(GetFlags() | mask); }
  void RemoveFlag(DWORD mask) { SetFlags(GetFlags() & ~mask); }
  DWORD GetType() const { return Get(mHeader->Type); }
  void SetType(DWORD value) { Set(mHeader->Type, value); }
  DWORD GetSubType() const { return Get(mHeader->SubType); }
  void SetSubType(DWORD value) { Set(mHeader->SubType, value); }
  DWORD GetDataSize() const { return Get(mHeader->DataSize); }
  void SetDataSize(DWORD value) { Set(mHeader->DataSize, value); }
  DWORD GetID() const { return Get(mHeader->ID); }
  void SetID(DWORD value) { Set(mHeader->ID, value); }
  DWORD GetPlayerID() const { return Get(mHeader->PlayerID); }
  void SetPlayerID(DWORD value) { Set(mHeader->PlayerID, value); }
  DWORD GetGameID() const { return Get(mHeader->GameID); }
  void SetGameID(DWORD value) { Set(mHeader->GameID, value); }
  DWORD GetMasterID() const { return Get(mHeader->MasterID); }
  void SetMasterID(DWORD value) { Set(mHeader->MasterID, value); }
  BYTE GetSequence() const { return mHeader->Sequence; }
  void SetSequence(BYTE value) { mHeader->Sequence = value; }
  DWORD GetSortID() const { return Get(mHeader->SortID); }
  void SetSortID(DWORD value) { Set(mHeader->SortID, value); }

  ComBuf* GetHeader() const { return mHeader; }
  unsigned char* GetBuffer() const { return mBuffer.get(); }
  unsigned char* GetTransmitData() const { return mBuffer.get(); }
  // Bytes of the transmit data: the header and the payload.
  std::size_t GetTransmitSize() const { return PACKET_HEADER_SIZE + mPayloadSize; }

 protected:
  // A zeroed header followed by a zeroed payload of the given size.
  explicit PacketCore(std::size_t payloadSize);

  unsigned char* Payload() const { return mPayloadSize ? mBuffer.get() + PACKET_HEADER_SIZE : nullptr; }

 private:
  static DWORD Get(const unsigned char (&field)[4]) { return Platform::LoadLE<std::uint32_t>(field); }
  static void Set(unsigned char (&field)[4], DWORD value) { Platform::StoreLE<std::uint32_t>(field, value); }

  std::unique_ptr<unsigned char[]> mBuffer;
  ComBuf* mHeader;
  std::size_t mPayloadSize;
};

// Why received bytes were not taken as a packet.
enum class PacketError {
  None,
  Truncated,           // fewer bytes than a header, or than the header's PacketSize
  Oversized,           // more bytes than the header's PacketSize
  DataSizeMismatch,    // DataSize does not account for the bytes after the header
  UnknownType,         // not a type that travels in a round
  SizeNotAllowed,      // a payload size the type never has
  PayloadNotReadable,  // a payload whose record this program cannot check yet
  PayloadInvalid,      // a payload its record refuses (a position that is not a number)
  SubTypeNotAllowed,   // a sub-type the type never carries, or not with this payload size
};

struct PacketDecodeResult;

class NetworkPacket : public PacketCore {
 public:
  // Fills Type, Flags, DataSize and PacketSize, and copies the payload after the header (zeros
  // when `data` is null). The sub-type and the ids are set afterwards.
  NetworkPacket(DWORD type, DWORD flags, DWORD dataSize, const void* data);

  // The payload; null when there is none.
  unsigned char* GetData() const { return Payload(); }

  // Takes received bytes as a packet when they are one whole packet of a size its type allows.
  // The sender is the client id the transport received the bytes from; it replaces whatever the
  // bytes claim.
  static PacketDecodeResult Decode(const unsigned char* bytes, std::size_t count, int sender);

  // Whether a packet of this type may carry a payload of this size (PacketError::None), and if
  // not, why.
  static PacketError CheckPayloadSize(DWORD type, DWORD dataSize);

  // CheckPayloadSize, then the check of the payload's record where it has one, and of what
  // the sub-type says it holds (an aim angle).
  static PacketError CheckPayload(DWORD type, DWORD subType, const unsigned char* data, DWORD dataSize);
};

struct PacketDecodeResult {
  std::unique_ptr<NetworkPacket> packet;  // null unless error is None
  PacketError error = PacketError::None;
};
