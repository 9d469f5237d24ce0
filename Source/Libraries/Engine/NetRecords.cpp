/*
 * Writes and reads the records machines exchange (a room, a player list with optional pairings, a
 * chat line) and holds the rules for the names in them. Integers travel as four little-endian
 * bytes, and room texts as zero-filled fields of fixed size. The room and player list decoders
 * build into locals and hand over only at the end, so a refused record leaves the caller's output
 * untouched. NetNameOfText and TextOfNetName carry names between the program's text and UTF-8, and
 * NetNameKey gives the form in which names are compared.
 */
#include "Engine/NetRecords.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Engine/NameText.h"
#include "Engine/PlayerFile.h"
#include "Engine/SectionFile.h"
#include "Host/ByteOrder.h"
#include "Host/CodePage.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"

namespace Engine {

namespace {

// The name field, then six integers in EncodeRoom's order: flags, hole, observers, host id, port
// and member count.
constexpr std::size_t kRoomFixed = kNetNameSize + 6 * 4;
constexpr std::size_t kRoomMember = 8 + kNetAliasSize;
// Ties the layout to the published maximum, so changing one without the other stops the build.
static_assert(kNetMaxRoomRecord == kRoomFixed + kNetMaxClients * kRoomMember);
constexpr int kHighestHole = 18;
constexpr std::size_t kUserSituationSize = 123;

void PutInt(std::string& out, std::uint32_t value) {
  unsigned char bytes[4];
  Platform::StoreLE<std::uint32_t>(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

// Text longer than size - 1 bytes is cut, so the field ends in a zero and passes HoldsText when
// read back.
void PutField(std::string& out, const std::string& text, std::size_t size) {
  std::string field(size, '\0');
  PutText(reinterpret_cast<unsigned char*>(field.data()), size, text);
  out += field;
}

// A word such as 0xFFFFFFFF comes out as -1, which the decoders' lower bounds then refuse.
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
  // Without the cast a signed char such as 0xE9 would be negative and pass for a control byte.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}
}  // namespace

namespace {

// Expects a valid code point, as nothing is checked here. U+0432, for example, becomes the two
// bytes D0 B2.
void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

bool IsBlank(char32_t point) {
  return point == ' ' || point == '\t' || point == 0xA0 || point == 0x3000 || (point >= 0x2000 && point <= 0x200A);
}

// Lower case, for the letters a player's name is likely to hold.
char32_t FoldCase(char32_t point) {
  if (point >= 'A' && point <= 'Z') return point + 32;
  // U+00D7 is the multiplication sign; adding 32 would turn it into the division sign.
  if (point >= 0xC0 && point <= 0xDE && point != 0xD7) return point + 32;  // Latin-1
  // The lower case of U+0178 lies back in Latin-1, so the pair rule below cannot reach it.
  if (point == 0x178) return 0xFF;
  // The points left out have no partner beside them; U+0138, for one, would become U+0139, a
  // different letter.
  if (point >= 0x100 && point <= 0x17F && point != 0x130 && point != 0x131 && point != 0x138 && point != 0x149 &&
      point != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, except the run from U+0139 to U+0148 and from U+0179
    const bool oddUpper = (point >= 0x139 && point <= 0x148) || point >= 0x179;
    // U+0104 is even and becomes U+0105; U+0141 lies in the odd run and becomes U+0142.
    if (oddUpper ? (point % 2 == 1) : (point % 2 == 0)) return point + 1;
    return point;
  }
  // U+03A2 is unassigned, and adding 32 would make it the final sigma.
  if (point >= 0x391 && point <= 0x3AB && point != 0x3A2) return point + 32;  // Greek
  if (point >= 0x410 && point <= 0x42F) return point + 32;                    // Cyrillic
  if (point >= 0x400 && point <= 0x40F) return point + 80;
  return point;
}

// A lower-case Cyrillic or Greek letter drawn as a Latin one, as that; else itself.
char32_t LatinLookAlike(char32_t point) {
  switch (point) {
    case 0x430: return 'a';
    case 0x432: return 'b';  // в as a small B
    case 0x435: return 'e';
    case 0x43A: return 'k';
    case 0x43C: return 'm';
    // Matched by its capital, which is drawn as H; case is already folded here, so both forms must
    // give the same letter.
    case 0x43D: return 'h';
    case 0x43E: return 'o';
    case 0x440: return 'p';
    case 0x441: return 'c';
    case 0x442: return 't';
    case 0x443: return 'y';
    case 0x445: return 'x';
    case 0x455: return 's';
    case 0x456: return 'i';
    case 0x458: return 'j';
    case 0x4CF: return 'l';
    case 0x3B1: return 'a';
    case 0x3B2: return 'b';
    case 0x3B5: return 'e';
    case 0x3B6: return 'z';
    case 0x3B7: return 'h';
    case 0x3B9: return 'i';
    case 0x3BA: return 'k';
    case 0x3BC: return 'm';
    case 0x3BD: return 'n';
    case 0x3BF: return 'o';
    case 0x3C1: return 'p';
    case 0x3C4: return 't';
    case 0x3C5: return 'y';
    case 0x3C7: return 'x';
    default: return point;
  }
}

}  // namespace

namespace {

// A travelling name's form: well-formed UTF-8 of 1 to kNetMaxNameLength bytes, no blank at either end.
bool HasNetNameForm(const std::string& name) {
  std::u32string points;
  // The limit counts bytes, not characters. The empty test comes first because front and back
  // below need at least one point.
  if (name.empty() || name.size() > kNetMaxNameLength || !DecodeUtf8(name, points)) return false;
  return !IsBlank(points.front()) && !IsBlank(points.back());
}

}  // namespace

bool IsNetName(const std::string& name) { return HasNetNameForm(name) && IsTypedNameText(name); }

bool IsReceivedNetName(const std::string& name) { return HasNetNameForm(name) && IsReceivedNameText(name); }

// Text that is not well-formed UTF-8 comes back unchanged, and a name of blanks alone comes back
// empty.
std::string TrimNetName(const std::string& name) {
  std::u32string points;
  if (!DecodeUtf8(name, points)) return name;
  std::size_t first = 0;
  std::size_t last = points.size();
  while (first < last && IsBlank(points[first])) ++first;
  while (last > first && IsBlank(points[last - 1])) --last;
  std::string trimmed;
  for (std::size_t i = first; i < last; ++i) AppendUtf8(trimmed, points[i]);
  return trimmed;
}

// Length is measured after the conversion, since one code page byte can become several in UTF-8.
// The result may still be empty or hold hidden characters, so it does not replace IsNetName.
std::string NetNameOfText(const std::string& text) {
  std::string utf8;
  for (char32_t point : CharactersOfText(text)) AppendUtf8(utf8, point);
  std::string name = TrimNetName(utf8);
  if (name.size() <= kNetMaxNameLength) return name;
  // Cut at a character's end, and trimmed again, for a cut may end on a blank.
  std::size_t cut = kNetMaxNameLength;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  // The cut stands on a character's first byte, so a character that straddles the limit is dropped
  // whole rather than split.
  return TrimNetName(name.substr(0, cut));
}

// Not reversible: a character the code page lacks becomes a question mark, so two different names
// can give the same text.
std::string TextOfNetName(const std::string& name) {
  std::u32string points;
  if (!DecodeUtf8(name, points)) return name;
  std::string text;
  for (char32_t point : points) {
    unsigned char c = '?';
    if (!Platform::Host::CodePageByteOf(point, c)) c = '?';
    text.push_back(static_cast<char>(c));
  }
  return text;
}

std::string NetNameKey(const std::string& name) {
  std::u32string points;
  if (!DecodeUtf8(name, points)) return name;
  std::string key;
  // Folding must come before the look-alike table. Cyrillic U+0420 U+0430 U+0443 gives "pay", the
  // same key as Latin "Pay".
  for (char32_t point : points) AppendUtf8(key, LatinLookAlike(FoldCase(point)));
  return key;
}

// An empty name matches nothing, not even another empty one.
bool SameNetName(const std::string& a, const std::string& b) { return !a.empty() && NetNameKey(a) == NetNameKey(b); }

std::string WithoutControlBytes(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return !IsControlByte(c); });
  return out;
}

bool HoldsText(const unsigned char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

void PutText(unsigned char* field, std::size_t size, const std::string& text) {
  if (size == 0) return;
  const std::size_t count = std::min(text.size(), size - 1);
  // Clearing the whole field first keeps old bytes after the text from travelling with it.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), count);
}

// With no zero in the field the whole field is taken, so this never reads past size.
std::string TextOf(const unsigned char* field, std::size_t size) {
  const void* end = std::memchr(field, 0, size);
  const std::size_t count = end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - field) : size;
  return std::string(reinterpret_cast<const char*>(field), count);
}

// Order and widths must match the offsets in DecodeRoom. Nothing is checked here; a room with too
// many members is refused only by the reader.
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
  // The count is bounded before it is multiplied, and the size must match exactly, so both a short
  // record and trailing bytes are refused.
  if (count > static_cast<std::uint32_t>(kNetMaxClients) || size != kRoomFixed + count * kRoomMember) return false;
  if (!HoldsText(data, kNetNameSize)) return false;
  NetRoom room;
  room.gameName = TextOf(data, kNetNameSize);
  // Only the characters are checked, so an empty game name passes, while a member's alias must
  // also have the form of a name.
  if (!IsReceivedNameText(room.gameName)) return false;
  const std::uint32_t flags = Platform::LoadLE<std::uint32_t>(data + kNetNameSize);
  room.hole = IntAt(data, kNetNameSize + 4);
  room.observers = IntAt(data, kNetNameSize + 8);
  room.hostId = IntAt(data, kNetNameSize + 12);
  const std::uint32_t port = Platform::LoadLE<std::uint32_t>(data + kNetNameSize + 16);
  // The port is tested while still 32 bits wide, as 65536 would narrow to 0. Flags above 3 carry
  // bits with no meaning here.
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
    // A name that would hide or turn what is shown around it is not shown here.
    if (!IsReceivedNetName(member.alias)) return false;
    room.members.push_back(std::move(member));
  }
  out = std::move(room);
  return true;
}

std::string EncodePlayerList(const std::vector<const CPlayer*>& players, const std::vector<NetPairing>& pairings) {
  // An empty string is the answer to every refusal, including a finished list that is too large,
  // so callers must test for it. The player pointers must not be null.
  if (players.empty() || players.size() > kNetMaxListedPlayers || pairings.size() > kNetMaxListedPairings) return {};
  std::vector<std::string> images;
  // With the round: the pairing and the scores so far travel too.
  for (const CPlayer* player : players) images.push_back(EncodePlayer(*player, true));
  std::string list = EncodeImageList(images);
  // With no pairings nothing is appended, not even a zero count, which DecodePairings would
  // refuse.
  if (!pairings.empty()) {
    PutInt(list, static_cast<std::uint32_t>(pairings.size()));
    for (const NetPairing& each : pairings) {
      PutInt(list, static_cast<std::uint32_t>(each.playerId));
      PutInt(list, static_cast<std::uint32_t>(each.pairing));
    }
  }
  return list.size() <= kNetMaxPlayerList ? list : std::string();
}

namespace {

// The pairings after a list: none at all, or a count and as many ids with their pairings.
bool DecodePairings(const unsigned char* data, std::size_t size, std::vector<NetPairing>& out) {
  out.clear();
  if (size == 0) return true;
  if (size < 4) return false;
  const std::size_t count = Platform::LoadLE<std::uint32_t>(data);
  if (count == 0 || count > kNetMaxListedPairings || size != 4 + count * 8) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const NetPairing each{IntAt(data, 4 + i * 8), IntAt(data, 8 + i * 8)};
    const int owner = NetPlayerOwner(each.playerId);
    // The id's remainder by 256 must stay below the list limit as well: id 513 leaves 1.
    if (each.playerId < 0 || owner < 1 || owner > kNetHighestClientId ||
        each.playerId % 256 >= static_cast<int>(kNetMaxListedPlayers) || each.pairing < 0 ||
        each.pairing > CBaseGameSettings::kHighestWatchGroup)
      return false;
    // A second pairing for the same player refuses the whole record, so neither entry has to win.
    for (const NetPairing& earlier : out)
      if (earlier.playerId == each.playerId) return false;
    out.push_back(each);
  }
  return true;
}

}  // namespace

bool DecodePlayerList(const unsigned char* data, std::size_t size, std::vector<std::unique_ptr<CPlayer>>& out,
                      std::vector<NetPairing>* pairings) {
  std::vector<std::string> images;
  std::size_t used = 0;
  // DecodeImageList sets used to where the images end; all bytes after that must be exactly the
  // pairings.
  if (!data || size > kNetMaxPlayerList || !DecodeImageList(data, size, kNetMaxListedPlayers, images, &used) ||
      images.empty()) {
    return false;
  }
  std::vector<NetPairing> paired;
  if (!DecodePairings(data + used, size - used, paired)) return false;
  std::vector<std::unique_ptr<CPlayer>> players;
  for (const std::string& image : images) {
    std::unique_ptr<CPlayer> player = DecodePlayer(image.data(), image.size(), true);
    if (!player || !IsPlayedKind(player->GetPlayerType())) return false;
    if (player->Pairing(-1) > CBaseGameSettings::kHighestWatchGroup) return false;
    for (const auto& earlier : players) {
      // Names that differ only in the case of A to Z count as equal, so Anna and ANNA refuse the
      // list.
      if (strcasecmp(earlier->GetName(), player->GetName()) == 0) return false;
    }
    players.push_back(std::move(player));
  }
  out = std::move(players);
  // A caller may pass null for pairings, yet bad ones have still refused the record by then.
  if (pairings) *pairings = std::move(paired);
  return true;
}

std::string EncodeChatLine(int style, int sender, const std::string& text) {
  std::string out;
  PutInt(out, static_cast<std::uint32_t>(style));
  PutInt(out, static_cast<std::uint32_t>(sender));
  // The text is cut to leave room for the header and the closing zero within kNetMaxChatLine.
  out += text.substr(0, kNetMaxChatLine - kNetChatHeader - 1);
  out.push_back('\0');
  // A 123-byte line would read as a user-situation record in a round.
  if (out.size() == kUserSituationSize) out.push_back('\0');
  return out;
}

bool IsChatLine(const unsigned char* data, std::size_t size) {
  // The closing zero lets the text be read as a C string without running past the record. A line
  // with empty text still passes, being one byte longer than the header.
  return data && size > kNetChatHeader && size <= kNetMaxChatLine && data[size - 1] == 0;
}

}  // namespace Engine
