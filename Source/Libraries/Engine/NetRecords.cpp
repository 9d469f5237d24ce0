#include "Engine/NetRecords.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Engine/PlayerFile.h"
#include "Engine/SectionFile.h"
#include "Host/ByteOrder.h"
#include "model/AIGolfer.h"
#include "model/CareerPlayer.h"
#include "model/GameSettings.h"
#include "model/HumanPlayer.h"

namespace Engine {

namespace {

constexpr std::size_t kRoomFixed = kNetNameSize + 6 * 4;
constexpr std::size_t kRoomMember = 8 + kNetAliasSize;
static_assert(kNetMaxRoomRecord == kRoomFixed + kNetMaxClients * kRoomMember);
constexpr int kHighestHole = 18;
constexpr std::size_t kUserSituationSize = 123;

void PutInt(std::string& out, std::uint32_t value) {
  unsigned char bytes[4];
  Platform::StoreLE<std::uint32_t>(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

void PutField(std::string& out, const std::string& text, std::size_t size) {
  std::string field(size, '\0');
  PutText(reinterpret_cast<unsigned char*>(field.data()), size, text);
  out += field;
}

std::int32_t IntAt(const unsigned char* data, std::size_t offset) {
  return static_cast<std::int32_t>(Platform::LoadLE<std::uint32_t>(data + offset));
}

bool IsPlayedKind(BYTE kind) {
  return kind == HumanPlayer::kPlayerType || kind == AIGolfer::kPlayerType || kind == AIGroup::kPlayerType ||
         kind == CareerPlayer::kPlayerType;
}

}  // namespace

namespace {
bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}
}  // namespace

bool IsNetName(const std::string& name) {
  return !name.empty() && name.size() <= kNetMaxNameLength && std::none_of(name.begin(), name.end(), IsControlByte);
}

std::string WithoutControlBytes(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return !IsControlByte(c); });
  return out;
}

bool HoldsText(const unsigned char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

void PutText(unsigned char* field, std::size_t size, const std::string& text) {
  if (size == 0) return;
  const std::size_t count = std::min(text.size(), size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), count);
}

std::string TextOf(const unsigned char* field, std::size_t size) {
  const void* end = std::memchr(field, 0, size);
  const std::size_t count = end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - field) : size;
  return std::string(reinterpret_cast<const char*>(field), count);
}

std::string EncodeRoom(const NetRoom& room) {
  std::string out;
  PutField(out, room.gameName, kNetNameSize);
  PutInt(out, (room.started ? 1u : 0u) | (room.final ? 2u : 0u));
  PutInt(out, static_cast<std::uint32_t>(room.hole));
  PutInt(out, static_cast<std::uint32_t>(room.observers));
  PutInt(out, static_cast<std::uint32_t>(room.hostId));
  PutInt(out, room.tcpPort);
  PutInt(out, static_cast<std::uint32_t>(room.members.size()));
  for (const NetMember& member : room.members) {
    PutInt(out, static_cast<std::uint32_t>(member.clientId));
    PutInt(out, member.inGame ? 1u : 0u);
    PutField(out, member.alias, kNetAliasSize);
  }
  return out;
}

bool DecodeRoom(const unsigned char* data, std::size_t size, NetRoom& out) {
  if (!data || size < kRoomFixed) return false;
  const std::uint32_t count = Platform::LoadLE<std::uint32_t>(data + kRoomFixed - 4);
  if (count > static_cast<std::uint32_t>(kNetMaxClients) || size != kRoomFixed + count * kRoomMember) return false;
  if (!HoldsText(data, kNetNameSize)) return false;
  NetRoom room;
  room.gameName = TextOf(data, kNetNameSize);
  const std::uint32_t flags = Platform::LoadLE<std::uint32_t>(data + kNetNameSize);
  room.hole = IntAt(data, kNetNameSize + 4);
  room.observers = IntAt(data, kNetNameSize + 8);
  room.hostId = IntAt(data, kNetNameSize + 12);
  const std::uint32_t port = Platform::LoadLE<std::uint32_t>(data + kNetNameSize + 16);
  if (flags > 3 || room.hole < 0 || room.hole > kHighestHole || room.observers < 0 || room.observers > 1 ||
      room.hostId < 1 || room.hostId > kNetHighestClientId || port > 0xFFFF) {
    return false;
  }
  room.started = (flags & 1) != 0;
  room.final = (flags & 2) != 0;
  room.tcpPort = static_cast<std::uint16_t>(port);
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* entry = data + kRoomFixed + i * kRoomMember;
    NetMember member;
    member.clientId = IntAt(entry, 0);
    const std::uint32_t inGame = Platform::LoadLE<std::uint32_t>(entry + 4);
    if (member.clientId < 1 || member.clientId > kNetHighestClientId || inGame > 1 ||
        !HoldsText(entry + 8, kNetAliasSize)) {
      return false;
    }
    member.inGame = inGame == 1;
    member.alias = TextOf(entry + 8, kNetAliasSize);
    // A name no host of ours lets in is not shown here either.
    if (!IsNetName(member.alias)) return false;
    room.members.push_back(std::move(member));
  }
  out = std::move(room);
  return true;
}

std::string EncodePlayerList(const std::vector<const CPlayer*>& players) {
  if (players.empty() || players.size() > kNetMaxListedPlayers) return {};
  std::vector<std::string> images;
  // With the round: the pairing and the scores so far travel too.
  for (const CPlayer* player : players) images.push_back(EncodePlayer(*player, true));
  std::string list = EncodeImageList(images);
  return list.size() <= kNetMaxPlayerList ? list : std::string();
}

bool DecodePlayerList(const unsigned char* data, std::size_t size, std::vector<std::unique_ptr<CPlayer>>& out) {
  std::vector<std::string> images;
  if (!data || size > kNetMaxPlayerList || !DecodeImageList(data, size, kNetMaxListedPlayers, images) ||
      images.empty()) {
    return false;
  }
  std::vector<std::unique_ptr<CPlayer>> players;
  for (const std::string& image : images) {
    std::unique_ptr<CPlayer> player = DecodePlayer(image.data(), image.size(), true);
    if (!player || !IsPlayedKind(player->GetPlayerType())) return false;
    if (player->Pairing(-1) > CBaseGameSettings::kHighestWatchGroup) return false;
    for (const auto& earlier : players) {
      if (strcasecmp(earlier->GetName(), player->GetName()) == 0) return false;
    }
    players.push_back(std::move(player));
  }
  out = std::move(players);
  return true;
}

std::string EncodeChatLine(int style, int sender, const std::string& text) {
  std::string out;
  PutInt(out, static_cast<std::uint32_t>(style));
  PutInt(out, static_cast<std::uint32_t>(sender));
  out += text.substr(0, kNetMaxChatLine - kNetChatHeader - 1);
  out.push_back('\0');
  // A 123-byte line would read as a user-situation record in a round.
  if (out.size() == kUserSituationSize) out.push_back('\0');
  return out;
}

bool IsChatLine(const unsigned char* data, std::size_t size) {
  return data && size > kNetChatHeader && size <= kNetMaxChatLine && data[size - 1] == 0;
}

}  // namespace Engine
