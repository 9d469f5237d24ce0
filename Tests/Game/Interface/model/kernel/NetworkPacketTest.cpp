/*
 * Pins down the byte layout of network packets and the rules by which received bytes become one. A
 * packet is a 45-byte little-endian header with its payload right behind it. The constructor
 * builds one for sending; Decode turns received bytes into either a packet or an error without a
 * packet. Decode weighs the sizes in the header against the bytes at hand, then the type, the
 * payload size, the payload's values and the sub-type. The Image helpers make the bytes, and the
 * tests patch a sub-type or a value into them before decoding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "model/kernel/NetworkPacket.h"

namespace {

// Copying is ruled out at compile time, so a packet is handed on by pointer, as in Decode's
// result, and its buffer is not duplicated by accident.
static_assert(!std::is_copy_constructible_v<NetworkPacket>);
static_assert(!std::is_copy_assignable_v<NetworkPacket>);

using Bytes = std::vector<unsigned char>;

// A menu-command packet (type 6, flags 65, command 28217 = 0x6E39) with every header field set.
const Bytes kMenuPacketImage = {
    0x31, 0x00, 0x00, 0x00,  //  0 PacketSize 49
    0xFE, 0xFF, 0xFF, 0xFF,  //  4 Sender -2
    0x41, 0x00, 0x00, 0x00,  //  8 Flags 65
    0x06, 0x00, 0x00, 0x00,  // 12 Type 6
    0x44, 0x33, 0x22, 0x11,  // 16 SubType 0x11223344
    0x04, 0x00, 0x00, 0x00,  // 20 DataSize 4
    0xD4, 0xC3, 0xB2, 0xA1,  // 24 ID 0xA1B2C3D4
    0x03, 0x00, 0x00, 0x00,  // 28 PlayerID 3
    0x01, 0x00, 0x00, 0x00,  // 32 GameID 1
    0x04, 0x03, 0x02, 0x01,  // 36 MasterID 0x01020304
    0xEE,                    // 40 Sequence
    0x88, 0x77, 0x66, 0x55,  // 41 SortID 0x55667788
    0x39, 0x6E, 0x00, 0x00,  // 45 payload: command 28217
};

// A header for type and payload size, with PacketSize and DataSize as given.
Bytes Image(DWORD type, DWORD dataSize, DWORD packetSize, DWORD claimedDataSize) {
  // dataSize alone sets the real length; packetSize and claimedDataSize are merely what the header
  // says, so the two can disagree. Image(PACKET_MENU_COMMAND, 2, 49, 4) makes 47 bytes that claim
  // to be 49. Fields not put here stay 0, the sub-type among them.
  Bytes bytes(PACKET_HEADER_SIZE + dataSize, 0);
  const auto put = [&](size_t at, DWORD v) { Platform::StoreLE<std::uint32_t>(bytes.data() + at, v); };
  put(0, packetSize);
  put(12, type);
  put(20, claimedDataSize);
  return bytes;
}
// The consistent form: Image(PACKET_WIND, 12) makes 57 bytes that claim 57 in all and 12 of
// payload.
Bytes Image(DWORD type, DWORD dataSize) { return Image(type, dataSize, PACKET_HEADER_SIZE + dataSize, dataSize); }

}  // namespace

TEST(NetworkPacketTest, HeaderFieldsLieAtTheirOffsetsLittleEndian) {
  const DWORD command = 28217;
  NetworkPacket packet(PACKET_MENU_COMMAND, 65, sizeof(command), &command);
  packet.SetSender(-2);
  packet.SetSubType(0x11223344);
  packet.SetID(0xA1B2C3D4);
  packet.SetPlayerID(3);
  packet.SetGameID(1);
  packet.SetMasterID(0x01020304);
  packet.SetSequence(0xEE);
  packet.SetSortID(0x55667788);

  // Must hold before the loop, which indexes the expected image by the length of the sent one. The
  // size is the 45-byte header plus the 4-byte command, 49.
  ASSERT_EQ(packet.GetTransmitSize(), kMenuPacketImage.size());
  const Bytes sent(packet.GetTransmitData(), packet.GetTransmitData() + packet.GetTransmitSize());
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i], kMenuPacketImage[i]);
  }
  // The header is a view of the start of the buffer, not a separate copy, so the setters above
  // wrote straight into the bytes that are sent.
  EXPECT_EQ(reinterpret_cast<unsigned char*>(packet.GetHeader()), packet.GetBuffer());
  EXPECT_EQ(packet.GetData(), packet.GetBuffer() + 45);
}

TEST(NetworkPacketTest, DecodedImageAnswersEveryFieldAndTakesTheTransportsSender) {
  const auto result = NetworkPacket::Decode(kMenuPacketImage.data(), kMenuPacketImage.size(), 7);
  // The packet is null on an error, so the test has to stop here before it dereferences it.
  ASSERT_EQ(result.error, PacketError::None);
  const NetworkPacket& packet = *result.packet;
  EXPECT_EQ(packet.GetPacketSize(), 49u);
  EXPECT_EQ(packet.GetSender(), 7);  // the bytes said -2
  EXPECT_EQ(packet.GetFlags(), 65u);
  EXPECT_EQ(packet.GetType(), static_cast<DWORD>(PACKET_MENU_COMMAND));
  EXPECT_EQ(packet.GetSubType(), 0x11223344u);
  EXPECT_EQ(packet.GetDataSize(), 4u);
  EXPECT_EQ(packet.GetID(), 0xA1B2C3D4u);
  EXPECT_EQ(packet.GetPlayerID(), 3u);
  EXPECT_EQ(packet.GetGameID(), 1u);
  EXPECT_EQ(packet.GetMasterID(), 0x01020304u);
  EXPECT_EQ(packet.GetSequence(), 0xEE);
  EXPECT_EQ(packet.GetSortID(), 0x55667788u);
  ASSERT_NE(packet.GetData(), nullptr);
  // Read through LoadLE because the payload starts at offset 45, which is no multiple of 4, and
  // because its bytes are little-endian whatever the machine.
  EXPECT_EQ(Platform::LoadLE<std::uint32_t>(packet.GetData()), 28217u);
}

// Sequence is the single byte at 40 and SortID the four bytes at 41 to 44. Each is written once
// after the other with opposite bits, so a sort ID stored one byte too early would lose its 0xFF
// to the zero sequence, or wipe out the 0xAB. MasterID, which ends at byte 39, must stay 0 as
// well.
TEST(NetworkPacketTest, SortIdAndSequenceDoNotOverlap) {
  NetworkPacket packet(PACKET_TURN_START, 32, 0, nullptr);
  packet.SetSortID(0xFFFFFFFF);
  packet.SetSequence(0);
  EXPECT_EQ(packet.GetSortID(), 0xFFFFFFFFu);
  packet.SetSequence(0xAB);
  packet.SetSortID(0);
  EXPECT_EQ(packet.GetSequence(), 0xAB);
  EXPECT_EQ(packet.GetMasterID(), 0u);
  EXPECT_EQ(packet.GetTransmitData()[40], 0xAB);
}

TEST(NetworkPacketTest, FlagsAddAndRemoveRestore) {
  NetworkPacket packet(PACKET_SWING, 65, 0, nullptr);
  // 65 is 64 + 1, so bit 32 starts clear: adding it gives 97, and removing it gives 65 again with
  // the other bits untouched.
  packet.AddFlag(32);
  EXPECT_EQ(packet.GetFlags(), 97u);
  packet.RemoveFlag(32);
  EXPECT_EQ(packet.GetFlags(), 65u);
}

TEST(NetworkPacketTest, ConstructionFillsTypeFlagsAndSizes) {
  NetworkPacket empty(PACKET_STROKE, 65, 0, nullptr);
  EXPECT_EQ(empty.GetDataSize(), 0u);
  // Without a payload the data pointer is null rather than one past the header, so callers can
  // test the pointer itself.
  EXPECT_EQ(empty.GetData(), nullptr);
  EXPECT_EQ(empty.GetPacketSize(), 45u);
  EXPECT_EQ(empty.GetType(), static_cast<DWORD>(PACKET_STROKE));
  EXPECT_EQ(empty.GetSubType(), 0u);

  const float wind[3] = {1.5f, -2.0f, 7.25f};
  NetworkPacket packet(PACKET_WIND, 0, sizeof(wind), wind);
  // 45 bytes of header and three floats of 4 bytes.
  EXPECT_EQ(packet.GetPacketSize(), 57u);
  EXPECT_EQ(std::memcmp(packet.GetData(), wind, sizeof(wind)), 0);
}

TEST(NetworkPacketTest, DecodeRefusesWhatIsNotOneWholeAllowedPacket) {
  // The first rows set the header against the real length: 53 bytes claiming 49 are Oversized, and
  // so are 45 bytes claiming 10. The data size must then fill the packet exactly. 0xFFFFFFD8 is
  // the row to keep when changing that check: added to 45 in 32 bits it wraps to 5, which a plain
  // "does the sum fit in 49" would let through. The later rows have consistent sizes and fail on
  // the type or on a payload size that the type does not have.
  const struct {
    const char* what;
    Bytes bytes;
    PacketError error;
  } cases[] = {
      {"shorter than a header", Bytes(44, 0), PacketError::Truncated},
      {"truncated payload", Image(PACKET_MENU_COMMAND, 2, 49, 4), PacketError::Truncated},
      {"oversized: bytes after the packet", Image(PACKET_MENU_COMMAND, 8, 49, 4), PacketError::Oversized},
      {"packet size below a header", Image(PACKET_STROKE, 0, 10, 0), PacketError::Oversized},
      {"lying: data size past the end", Image(PACKET_MENU_COMMAND, 4, 49, 400), PacketError::DataSizeMismatch},
      {"data size short of the end", Image(PACKET_MENU_COMMAND, 4, 49, 0), PacketError::DataSizeMismatch},
      {"huge data size wrapping the sum", Image(PACKET_MENU_COMMAND, 4, 49, 0xFFFFFFD8), PacketError::DataSizeMismatch},
      {"unknown type", Image(99, 0), PacketError::UnknownType},
      {"wind of the wrong size", Image(PACKET_WIND, 8), PacketError::SizeNotAllowed},
      {"menu command without its id", Image(PACKET_MENU_COMMAND, 0), PacketError::SizeNotAllowed},
      {"player action of 8 bytes", Image(PACKET_PLAYER_ACTION, 8), PacketError::SizeNotAllowed},
      {"player information one byte short", Image(PACKET_PLAYER_INFORMATION, 737), PacketError::SizeNotAllowed},
      {"position one byte long", Image(PACKET_BODY_POSITION, 179), PacketError::SizeNotAllowed},
      {"swing one byte short", Image(PACKET_SWING, 541), PacketError::SizeNotAllowed},
      {"remote text of its header only", Image(PACKET_USER_MESSAGE, 8), PacketError::SizeNotAllowed},
      {"received-only type 19", Image(19, 0), PacketError::PayloadNotReadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = NetworkPacket::Decode(c.bytes.data(), c.bytes.size(), 1);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.packet, nullptr);
  }
  // A null pointer is answered like missing bytes, even though the length claims a whole header.
  EXPECT_EQ(NetworkPacket::Decode(nullptr, 45, 1).error, PacketError::Truncated);
}

TEST(NetworkPacketTest, DecodeTakesEverySizeATypeTravelsWith) {
  const struct {
    DWORD type;
    DWORD size;
    DWORD subType;
  } cases[] = {
      {PACKET_MENU_COMMAND, 4, 0},
      {PACKET_PLAYER_ACTION, 0, SUBTYPE_ROTATE_TO_FLAG},
      {PACKET_PLAYER_ACTION, 4, SUBTYPE_SHOT_TYPE},
      {9, 0, SUBTYPE_TURN_NOTICE},
      {PACKET_WIND, 12, 0},
      {PACKET_STROKE, 0, 0},
      {PACKET_PICKUP, 0, 0},
      {PACKET_TURN_END, 0, 0},
      {PACKET_BODY_POSITION, 0, SUBTYPE_CANCEL_DROP},
      {PACKET_TURN_START, 0, 0},
      {PACKET_PLAYER_INFORMATION, 738, SUBTYPE_PLAYER_INFORMATION},
      {PACKET_PLAYER_SYNC, 738, SUBTYPE_SYNCHRONIZE},
      {PACKET_BODY_POSITION, 178, SUBTYPE_DROP_AT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Bytes bytes = Image(c.type, c.size);
    // Image leaves the sub-type 0, which some types refuse, so the row's own is written in at its
    // place in the header, offset 16. Without it the 738-byte player information would be turned
    // down.
    Platform::StoreLE<std::uint32_t>(bytes.data() + offsetof(ComBuf, SubType), c.subType);
    const auto result = NetworkPacket::Decode(bytes.data(), bytes.size(), 2);
    ASSERT_EQ(result.error, PacketError::None);
    EXPECT_EQ(result.packet->GetType(), c.type);
    EXPECT_EQ(result.packet->GetDataSize(), c.size);
    // Comparing the two conditions covers both directions: no payload gives null, and a payload
    // gives a pointer.
    EXPECT_EQ(result.packet->GetData() == nullptr, c.size == 0);
  }
}

TEST(NetworkPacketTest, APositionThatIsNotANumberRefusesTheWholePacket) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each row spoils one float in a payload that is otherwise zero. Coordinates are triples of
  // 4-byte floats, so y lies 4 and z 8 bytes after the x: the last z is at payload offset 560 + 8
  // = 568, which is byte 45 + 568 = 613 of the packet.
  const struct {
    const char* what;
    DWORD type;
    DWORD size;
    std::size_t coordinate;  // payload offset of the bad coordinate
    float value;
  } cases[] = {
      {"player information, first x", PACKET_PLAYER_INFORMATION, 738, 26, nan},
      {"player information, last z", PACKET_PLAYER_INFORMATION, 738, 560 + 8, inf},
      {"synchronisation, third y", PACKET_PLAYER_SYNC, 738, 382 + 4, -inf},
      {"drop at a position, y", PACKET_BODY_POSITION, 178, 4, nan},
      {"swing, its aim", PACKET_SWING, 542, 20, nan},
      {"swing, where it came to rest", PACKET_SWING, 542, 64, inf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The sub-type stays 0 here, which player information of 738 bytes is refused for with
    // SubTypeNotAllowed when its values are good. That these rows get PayloadInvalid shows the
    // values are judged before the sub-type; swapping the two checks would change the error.
    Bytes bytes = Image(c.type, c.size);
    Platform::StoreLE(bytes.data() + PACKET_HEADER_SIZE + c.coordinate, c.value);
    const auto result = NetworkPacket::Decode(bytes.data(), bytes.size(), 1);
    EXPECT_EQ(result.error, PacketError::PayloadInvalid);
    EXPECT_EQ(result.packet, nullptr);
    // The size alone is one the type travels with.
    EXPECT_EQ(NetworkPacket::CheckPayloadSize(c.type, c.size), PacketError::None);
  }
}

TEST(NetworkPacketTest, AWindOrAnAimAngleThatIsNotANumberRefusesTheWholePacket) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The same 4 bytes of a player action are read by sub-type, as an angle or as a club number.
  // Stored as a float, 0.0 has all bits clear and reads as club 0, while a quiet NaN is typically
  // 0x7FC00000, which reads as 2143289344. For the wind and the angles only being finite counts: a
  // speed of -3.5 and an angle of -0.25 both pass.
  const struct {
    const char* what;
    DWORD type;
    DWORD subType;
    DWORD size;
    std::size_t at;  // payload offset of the value
    float value;
    PacketError error;
  } cases[] = {
      {"wind x", PACKET_WIND, 0, 12, 0, nan, PacketError::PayloadInvalid},
      {"wind y", PACKET_WIND, 0, 12, 4, -inf, PacketError::PayloadInvalid},
      {"wind speed", PACKET_WIND, 0, 12, 8, inf, PacketError::PayloadInvalid},
      {"a calm", PACKET_WIND, 0, 12, 8, -3.5f, PacketError::None},
      {"aim right", PACKET_PLAYER_ACTION, SUBTYPE_AIM_RIGHT, 4, 0, nan, PacketError::PayloadInvalid},
      {"aim left", PACKET_PLAYER_ACTION, SUBTYPE_AIM_LEFT, 4, 0, -inf, PacketError::PayloadInvalid},
      {"aim angle", PACKET_PLAYER_ACTION, SUBTYPE_AIM_LEFT, 4, 0, -0.25f, PacketError::None},
      // A club change carries a club of the bag: the driver is 0, a NaN's bits are no club.
      {"club change to the driver", PACKET_PLAYER_ACTION, SUBTYPE_CHANGE_CLUB, 4, 0, 0.0f, PacketError::None},
      {"club change to no club", PACKET_PLAYER_ACTION, SUBTYPE_CHANGE_CLUB, 4, 0, nan, PacketError::PayloadInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = Image(c.type, c.size);
    Platform::StoreLE<std::uint32_t>(bytes.data() + offsetof(ComBuf, SubType), c.subType);
    Platform::StoreLE(bytes.data() + PACKET_HEADER_SIZE + c.at, c.value);
    const auto result = NetworkPacket::Decode(bytes.data(), bytes.size(), 1);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.packet == nullptr, c.error != PacketError::None);
  }
}

TEST(NetworkPacketTest, TheNetworkGamesOwnPacketsAreCheckedLikeTheRest) {
  // Settings that hold: the round plays holes 1 to 18.
  const auto SettingsImage = [] {
    // Payload bytes 11 and 12 hold the first and last hole. They are all that separates this image
    // from the zero-filled one, which is refused for having no holes.
    Bytes bytes = Image(PACKET_GAME_SETTINGS, 363);
    bytes[PACKET_HEADER_SIZE + 11] = 1;
    bytes[PACKET_HEADER_SIZE + 12] = 18;
    return bytes;
  };
  // Overwrites the payload only; the header keeps its true sizes, so a refusal comes from the
  // contents.
  const auto filled = [](DWORD type, DWORD size, unsigned char fill) {
    Bytes bytes = Image(type, size);
    std::fill(bytes.begin() + PACKET_HEADER_SIZE, bytes.end(), fill);
    return bytes;
  };
  // Zero-filled payloads serve as value tests too. They mean a list of 0 golfers, an empty alias
  // or client 0, which are refused, but also a chat line that ends at once, which is accepted. The
  // sizes mark the other border: a player list needs 4 bytes for its count, so 3 fail on size and
  // 4 on the count.
  const struct {
    const char* what;
    Bytes bytes;
    PacketError error;
  } cases[] = {
      {"settings image", SettingsImage(), PacketError::None},
      {"settings of no holes", Image(PACKET_GAME_SETTINGS, 363), PacketError::PayloadInvalid},
      {"settings one byte short", Image(PACKET_GAME_SETTINGS, 362), PacketError::SizeNotAllowed},
      {"settings that are not valid", filled(PACKET_GAME_SETTINGS, 363, 0xFF), PacketError::PayloadInvalid},
      {"player list of no golfers", Image(PACKET_PLAYER_LIST, 4), PacketError::PayloadInvalid},
      {"player list too short for its count", Image(PACKET_PLAYER_LIST, 3), PacketError::SizeNotAllowed},
      {"host left", Image(PACKET_HOST_LEFT, 0), PacketError::None},
      {"leave game", Image(PACKET_LEAVE_GAME, 4), PacketError::None},
      {"leave game of 8 bytes", Image(PACKET_LEAVE_GAME, 8), PacketError::SizeNotAllowed},
      {"observers", Image(PACKET_MULTIPLAYER_SETTINGS, 4), PacketError::None},
      {"chat line", Image(NETEVENT_CHAT, 20), PacketError::None},
      {"chat line without its end", filled(NETEVENT_CHAT, 20, 'a'), PacketError::PayloadInvalid},
      {"chat line with no text room", Image(NETEVENT_CHAT, 8), PacketError::SizeNotAllowed},
      {"remote text in a round", Image(PACKET_USER_MESSAGE, 60), PacketError::None},
      {"player leaving", Image(NETEVENT_PLAYER_LEAVING, 4), PacketError::None},
      {"hello without an alias", Image(NETFRAME_HELLO, 32), PacketError::PayloadInvalid},
      {"welcome naming client 0", Image(NETFRAME_WELCOME, 8), PacketError::PayloadInvalid},
      {"room record cut short", Image(NETFRAME_ROOM, 4), PacketError::PayloadInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = NetworkPacket::Decode(c.bytes.data(), c.bytes.size(), 1);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.packet != nullptr, c.error == PacketError::None);
  }
}

// The packets whose payload is read by their sub-type travel with the sizes
// their sub-types have, and no others.
TEST(NetworkPacketTest, EachSubTypeTravelsWithItsOwnSizeOnly) {
  // Two errors are kept apart. A size that the type has under no sub-type gives SizeNotAllowed, as
  // for a player sync of 0 bytes. A size that belongs to a different sub-type of the same type
  // gives SubTypeNotAllowed: 4 bytes suit a hole change, so player information of 4 bytes passes
  // the size check and fails on the pairing. A sub-type known to one type may be refused by
  // another, as SUBTYPE_SYNCHRONIZE is in a player action.
  const struct {
    const char* what;
    DWORD type;
    DWORD subType;
    DWORD size;
    PacketError error;
  } cases[] = {
      {"hole change", PACKET_PLAYER_INFORMATION, SUBTYPE_GO_TO_HOLE, 4, PacketError::None},
      {"hole change with information", PACKET_PLAYER_INFORMATION, SUBTYPE_GO_TO_HOLE, 738,
       PacketError::SubTypeNotAllowed},
      {"information of 4 bytes", PACKET_PLAYER_INFORMATION, SUBTYPE_PLAYER_INFORMATION, 4,
       PacketError::SubTypeNotAllowed},
      {"information of no sub-type", PACKET_PLAYER_INFORMATION, 0, 738, PacketError::SubTypeNotAllowed},
      {"action: move body", PACKET_PLAYER_ACTION, SUBTYPE_MOVE_BODY, 178, PacketError::None},
      {"action: move ball", PACKET_PLAYER_ACTION, SUBTYPE_MOVE_BALL, 178, PacketError::None},
      {"action: drop at", PACKET_PLAYER_ACTION, SUBTYPE_DROP_AT, 178, PacketError::None},
      {"action: move body of 4 bytes", PACKET_PLAYER_ACTION, SUBTYPE_MOVE_BODY, 4, PacketError::SubTypeNotAllowed},
      {"action: motion", PACKET_PLAYER_ACTION, SUBTYPE_GOLFER_MOTION, 4, PacketError::None},
      {"action: motion without it", PACKET_PLAYER_ACTION, SUBTYPE_GOLFER_MOTION, 0, PacketError::SubTypeNotAllowed},
      {"action: team shot", PACKET_PLAYER_ACTION, SUBTYPE_TEAM_SHOT_SELECTION, 4, PacketError::None},
      {"action: refresh", PACKET_PLAYER_ACTION, SUBTYPE_REFRESH_HUD, 0, PacketError::None},
      {"action: refresh with a value", PACKET_PLAYER_ACTION, SUBTYPE_REFRESH_HUD, 4, PacketError::SubTypeNotAllowed},
      {"action: shot type of no value", PACKET_PLAYER_ACTION, SUBTYPE_SHOT_TYPE, 0, PacketError::SubTypeNotAllowed},
      {"action: unknown sub-type", PACKET_PLAYER_ACTION, 999, 4, PacketError::SubTypeNotAllowed},
      {"action: synchronise", PACKET_PLAYER_ACTION, SUBTYPE_SYNCHRONIZE, 0, PacketError::SubTypeNotAllowed},
      {"sync: motion", PACKET_PLAYER_SYNC, SUBTYPE_GOLFER_MOTION, 4, PacketError::None},
      {"sync: move body", PACKET_PLAYER_SYNC, SUBTYPE_MOVE_BODY, 178, PacketError::None},
      {"sync: move ball", PACKET_PLAYER_SYNC, SUBTYPE_MOVE_BALL, 178, PacketError::None},
      {"sync: drop at", PACKET_PLAYER_SYNC, SUBTYPE_DROP_AT, 178, PacketError::None},
      {"sync: synchronise of a position", PACKET_PLAYER_SYNC, SUBTYPE_SYNCHRONIZE, 178, PacketError::SubTypeNotAllowed},
      {"sync: a finished-turn record never travels", PACKET_PLAYER_SYNC, 0, 0, PacketError::SizeNotAllowed},
      {"body: cancel drop with a position", PACKET_BODY_POSITION, SUBTYPE_CANCEL_DROP, 178,
       PacketError::SubTypeNotAllowed},
      {"body: drop without one", PACKET_BODY_POSITION, SUBTYPE_DROP_AT, 0, PacketError::SubTypeNotAllowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = Image(c.type, c.size);
    Platform::StoreLE<std::uint32_t>(bytes.data() + offsetof(ComBuf, SubType), c.subType);
    const auto result = NetworkPacket::Decode(bytes.data(), bytes.size(), 1);
    EXPECT_EQ(result.error, c.error);
    // A packet must come with success and be absent on an error, so this checks both halves of the
    // result.
    EXPECT_EQ(result.packet == nullptr, c.error != PacketError::None);
  }
}

// A type-4 packet from a peer is always its text: a user-situation record is
// only built on this machine.
TEST(NetworkPacketTest, AReceivedUserMessageIsRemoteTextEndedByItsZero) {
  // The text starts 8 bytes into the payload, which leaves 123 - 8 = 115 bytes for it. Filling 114
  // of them with 'a' reaches offset 121 and leaves the last byte, at 122, as the ending zero: the
  // longest text that fits.
  Bytes text = Image(PACKET_USER_MESSAGE, 123);
  std::memset(text.data() + PACKET_HEADER_SIZE + 8, 'a', 114);
  EXPECT_EQ(NetworkPacket::Decode(text.data(), text.size(), 1).error, PacketError::None);
  // Overwriting that one zero leaves the text without an end. It has to be refused here, since
  // code that looks for the zero later would read past the payload.
  text.back() = 'a';
  EXPECT_EQ(NetworkPacket::Decode(text.data(), text.size(), 1).error, PacketError::PayloadInvalid);
}
