#pragma once
// The records the network layer puts in its frames, with their checks: a
// received record is taken only when every count, size, text and value holds.
// All numbers are little-endian; texts lie in fixed fields, zero-terminated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/kernel/NetworkPacket.h"

class CPlayer;

namespace Engine {

// Machines in one room, the host included; client ids run from 1 to 255.
constexpr int kNetMaxClients = 16;
constexpr int kNetHighestClientId = 255;
// A game's name as the lobby reads it: 32 characters and the zero fit.
constexpr std::size_t kNetNameSize = 36;
constexpr std::size_t kNetAliasSize = 32;
// A player's name as machines tell it to each other: the caps the login screen
// and the automation object put on a typed name.
constexpr std::size_t kNetMaxNameLength = 25;
// The golfers one machine brings, and the bytes their list may take.
constexpr std::size_t kNetMaxListedPlayers = 8;
constexpr std::size_t kNetMaxPlayerList = std::size_t{512} * 1024;
// A typed chat text, and the line it becomes ("alias:  text").
constexpr std::size_t kNetMaxChatText = 200;
constexpr std::size_t kNetChatHeader = 8;
constexpr std::size_t kNetMaxChatLine = kNetChatHeader + kNetAliasSize + 3 + kNetMaxChatText + 1;
// A moderator command: the command as typed and its argument, each a zero-terminated field.
constexpr std::size_t kNetModeratorCommandSize = kNetMaxChatText + 1;
constexpr std::size_t kNetModeratorArgumentSize = 27;
// The room record of a full room: the largest a host sends, also as a LAN answer.
constexpr std::size_t kNetMaxRoomRecord = kNetNameSize + 6 * 4 + kNetMaxClients * (8 + kNetAliasSize);
// No frame is longer: the largest payload is a player list.
constexpr std::size_t kNetMaxFrame = PACKET_HEADER_SIZE + kNetMaxPlayerList;

// A host raises one request to join of one asker in this long: a sooner one waits for its turn.
constexpr std::uint64_t kNetJoinAskMs = 5000;

// The steps of a game's set-up each machine reports (NETFRAME_GAME_STEP).
enum NetGameStep : int {
  NETSTEP_JOIN = 0,
  NETSTEP_VALIDATE = 1,
  NETSTEP_UPDATE = 2,
  NETSTEP_FINAL = 3,
  NETSTEP_RESUME = 4,
};

// A network id of a golfer: the owning machine's client id and the golfer's
// place in that machine's list. Never a client id itself.
inline int NetPlayerId(int clientId, int index) { return clientId * 256 + index; }
inline int NetPlayerOwner(int playerId) { return playerId / 256; }

struct NetMember {
  int clientId = 0;
  bool inGame = false;
  std::string alias;
};

// What a host tells about its room and its one game.
struct NetRoom {
  std::string gameName;  // empty: no game
  bool started = false;
  bool final = false;
  int hole = 0;
  int observers = 0;
  int hostId = 0;
  std::uint16_t tcpPort = 0;  // where a LAN host takes connections
  std::vector<NetMember> members;
};

std::string EncodeRoom(const NetRoom& room);
// Refused (false) for a record cut or run on, a game name another machine may not send
// (Engine::IsReceivedNameText) or a member name that is no received net name.
bool DecodeRoom(const unsigned char* data, std::size_t size, NetRoom& out);

// The pairing a host gave a golfer of another machine, by the golfer's network id.
struct NetPairing {
  int playerId = 0;
  int pairing = 0;
  bool operator==(const NetPairing&) const = default;
};
// A host pairs the golfers of every machine: at most this many of other machines.
constexpr std::size_t kNetMaxListedPairings = (kNetMaxClients - 1) * kNetMaxListedPlayers;

// The golfers' images with their rounds (PlayerFile.h: pairing, scores) as
// one list, then, when there are any, the pairings a host gave the golfers of
// the other machines (a count and each id with its pairing); empty when there
// are no golfers, too many, or they do not fit kNetMaxPlayerList.
std::string EncodePlayerList(const std::vector<const CPlayer*>& players, const std::vector<NetPairing>& pairings = {});
// Refused (false, out unchanged) unless the list holds 1 to
// kNetMaxListedPlayers images that each pass the player checks, of the kinds a
// machine plays itself (human, computer golfer, computer group, career), with
// names unique without regard to case and pairings a peer may name; and the
// pairings after it, if any, name at most kNetMaxListedPairings golfers, each
// once by a network id of a machine, with pairings 0 to the highest a game watches.
bool DecodePlayerList(const unsigned char* data, std::size_t size, std::vector<std::unique_ptr<CPlayer>>& out,
                      std::vector<NetPairing>* pairings = nullptr);

// Player names travel between machines as UTF-8. A name another machine may be
// shown: 1 to kNetMaxNameLength bytes of well-formed UTF-8, no blank at either
// end, and no character that shows nothing or turns the text around
// (Engine::IsTypedNameText: control and format characters).
bool IsNetName(const std::string& name);
// A name another machine tells (a member of its room): the same form, holding what
// Engine::IsReceivedNameText takes.
bool IsReceivedNetName(const std::string& name);
// A name as this machine's screens hold it (the program's code page; UTF-8 as
// the automation object hands it is kept) as it travels: UTF-8, blanks at either
// end trimmed, cut to kNetMaxNameLength bytes at a character's end.
std::string NetNameOfText(const std::string& text);
// A well-formed UTF-8 name without its blanks at either end (anything else as it is).
std::string TrimNetName(const std::string& name);
// A travelling name in the program's code page, for the screens; a character
// the page has no byte for shows as '?'.
std::string TextOfNetName(const std::string& name);
// What two names are compared by: case folded, and the Cyrillic and Greek
// letters that look like Latin ones read as those, so that neither "hOSTY" nor
// a "Hosty" with a Cyrillic o stands beside "Hosty" in one room.
std::string NetNameKey(const std::string& name);
bool SameNetName(const std::string& a, const std::string& b);
// The text without its control bytes, for a chat line shown on every machine.
std::string WithoutControlBytes(const std::string& text);

// A fixed text field: a zero within its size.
bool HoldsText(const unsigned char* field, std::size_t size);
// Copies the text into a fixed field, cut to leave room for the zero.
void PutText(unsigned char* field, std::size_t size, const std::string& text);
std::string TextOf(const unsigned char* field, std::size_t size);

// A chat line's payload (NETEVENT_CHAT, and PACKET_USER_MESSAGE in a round).
std::string EncodeChatLine(int style, int sender, const std::string& text);
bool IsChatLine(const unsigned char* data, std::size_t size);

}  // namespace Engine
