/*
 * Checks the packets of a round from building to reading. Helpers make the expected payload bytes,
 * and tables of rows drive most tests: a builder's packet is compared with its row and decoded as
 * a peer would, put through the send rules, or read as a player action. The other tests pin the
 * byte layout of a user situation record and the way a remote text is cut into pieces. The tests
 * share these helpers but no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Host/ByteOrder.h"
#include "model/course/Position.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/UserSituationData.h"
#include "round/InRoundPackets.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The byte count is that of the argument's type, so callers name the type where the width matters:
// LE(std::int32_t{3}) gives the bytes 03 00 00 00.
template <class Value>
Bytes LE(Value value) {
  Bytes bytes(sizeof(Value));
  Platform::StoreLE(bytes.data(), value);
  return bytes;
}

template <class Record>
Bytes ImageOf(const Record& record) {
  // The size is kSize and not sizeof, because a record in memory may hold padding that its byte
  // image has not.
  Bytes bytes(Record::kSize);
  record.ToBytes(bytes.data());
  return bytes;
}

Bytes WindBytes() {
  // The three floats, twelve bytes, are in the order the wind row passes them. They differ from
  // each other, so two swapped fields would show.
  Bytes bytes = LE(1.5f);
  for (float value : {-2.25f, 7.0f}) {
    const Bytes more = LE(value);
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  return bytes;
}

UserSituationData Situation() {
  UserSituationData record;
  // Bytes 0 and 114 are the two ends of the carried block, so a short or shifted copy shows. The
  // four numbers differ, and -1 checks that the sign survives.
  record.carried[0] = 0x5A;
  record.carried[114] = 0xA5;
  record.firstSituation = 2;
  record.secondSituation = 3;
  record.firstResponse = -1;
  record.secondResponse = 4;
  return record;
}

Position SomeSpot() { return Position(120.0f, 3.5f, -840.25f); }

}  // namespace

// Each builder fills its row of the catalogue, and what it builds is a packet
// a peer takes whole.
TEST(InRoundPacketsTest, EveryBuilderFillsItsRowAndRoundTripsThroughTheDecoder) {
  // Most builders take the game and then the player last, and many rows give them different values
  // so that a swap shows. The team shot carries its player, 3, both in the header and as payload;
  // the wind names only a game, so its player is 0. Each builder runs in the loop, inside the
  // trace that names its row.
  const struct Row {
    const char* what;
    std::function<PacketPtr()> build;
    DWORD type;
    DWORD flags;
    DWORD subType;
    DWORD game;
    DWORD player;
    Bytes payload;
    bool received;  // a peer's packet of this kind is taken (a type 4 as its text)
  } rows[] = {
      {"user situation result",
       [] { return BuildUserSituationPacket(SUBTYPE_USER_SITUATION_RESULT, Situation(), 1, 2); }, PACKET_USER_MESSAGE,
       0, SUBTYPE_USER_SITUATION_RESULT, 1, 2, ImageOf(Situation()), true},
      {"menu command", [] { return BuildMenuCommandPacket(28217, 0, 3); }, PACKET_MENU_COMMAND, 65, 0, 0, 3,
       LE(std::int32_t{28217}), true},
      {"player information", [] { return BuildPlayerInformationPacket(PlayerInformation(), 2, 1); },
       PACKET_PLAYER_INFORMATION, 65, SUBTYPE_PLAYER_INFORMATION, 2, 1, ImageOf(PlayerInformation()), true},
      {"hole change", [] { return BuildHoleChangePacket(3, 0, 0); }, PACKET_PLAYER_INFORMATION, 65, SUBTYPE_GO_TO_HOLE,
       0, 0, LE(std::int32_t{3}), true},
      {"rotate to flag",
       [] { return BuildPlayerActionPacket(SUBTYPE_ROTATE_TO_FLAG, 1, 1); },
       PACKET_PLAYER_ACTION,
       0,
       SUBTYPE_ROTATE_TO_FLAG,
       1,
       1,
       {},
       true},
      {"shot type", [] { return BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{2}, 0, 1); },
       PACKET_PLAYER_ACTION, 0, SUBTYPE_SHOT_TYPE, 0, 1, LE(std::int32_t{2}), true},
      {"club change", [] { return BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{4}, 0, 1); },
       PACKET_PLAYER_ACTION, 0, SUBTYPE_CHANGE_CLUB, 0, 1, LE(std::int32_t{4}), true},
      {"aim right", [] { return BuildPlayerActionPacket(SUBTYPE_AIM_RIGHT, 0.75f, 0, 2); }, PACKET_PLAYER_ACTION, 0,
       SUBTYPE_AIM_RIGHT, 0, 2, LE(0.75f), true},
      {"move body", [] { return BuildPlayerActionPacket(SUBTYPE_MOVE_BODY, SomeSpot(), 1, 0); }, PACKET_PLAYER_ACTION,
       0, SUBTYPE_MOVE_BODY, 1, 0, ImageOf(SomeSpot()), true},
      {"team shot", [] { return BuildTeamShotPacket(3, 1); }, PACKET_PLAYER_ACTION, 0, SUBTYPE_TEAM_SHOT_SELECTION, 1,
       3, LE(std::int32_t{3}), true},
      {"turn notice",
       [] { return BuildTurnNoticePacket(1, 2); },
       PACKET_TURN_NOTICE,
       0,
       SUBTYPE_TURN_NOTICE,
       1,
       2,
       {},
       true},
      {"swing", [] { return BuildSwingPacket(SWINGINFO_MSG(), 0, 1); }, PACKET_SWING, 65, 0, 0, 1,
       ImageOf(SWINGINFO_MSG()), true},
      {"wind", [] { return BuildWindPacket(1.5f, -2.25f, 7.0f, 2); }, PACKET_WIND, 0, 0, 2, 0, WindBytes(), true},
      {"stroke", [] { return BuildTurnPacket(PACKET_STROKE, 0, 1); }, PACKET_STROKE, 65, 0, 0, 1, {}, true},
      {"pick-up", [] { return BuildTurnPacket(PACKET_PICKUP, 0, 1); }, PACKET_PICKUP, 65, 0, 0, 1, {}, true},
      {"turn end", [] { return BuildTurnPacket(PACKET_TURN_END, 1, 0); }, PACKET_TURN_END, 32, 0, 1, 0, {}, true},
      {"turn start", [] { return BuildTurnPacket(PACKET_TURN_START, 1, 0); }, PACKET_TURN_START, 32, 0, 1, 0, {}, true},
      {"synchronise", [] { return BuildPlayerSyncPacket(PlayerInformation(), 0, 3); }, PACKET_PLAYER_SYNC, 65,
       SUBTYPE_SYNCHRONIZE, 0, 3, ImageOf(PlayerInformation()), true},
      {"drop at", [] { return BuildBodyPositionPacket(SomeSpot(), 0, 1); }, PACKET_BODY_POSITION, 65, SUBTYPE_DROP_AT,
       0, 1, ImageOf(SomeSpot()), true},
      {"cancel drop",
       [] { return BuildCancelDropPacket(0, 1); },
       PACKET_BODY_POSITION,
       65,
       SUBTYPE_CANCEL_DROP,
       0,
       1,
       {},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PacketPtr packet = row.build();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->GetType(), row.type);
    EXPECT_EQ(packet->GetFlags(), row.flags);
    EXPECT_EQ(packet->GetSubType(), row.subType);
    EXPECT_EQ(packet->GetGameID(), row.game);
    EXPECT_EQ(packet->GetPlayerID(), row.player);
    ASSERT_EQ(packet->GetDataSize(), row.payload.size());
    // An empty vector's data() may be null, and memcmp must not be given a null pointer even for a
    // length of 0.
    if (!row.payload.empty()) {
      EXPECT_EQ(std::memcmp(packet->GetData(), row.payload.data(), row.payload.size()), 0);
    }

    // The packet is read back from the bytes that would be sent. The 5 is supplied by the
    // receiving side and comes back as the sender; no row puts it in the packet.
    const auto decoded = NetworkPacket::Decode(packet->GetTransmitData(), packet->GetTransmitSize(), 5);
    ASSERT_EQ(decoded.error == PacketError::None, row.received);
    if (!row.received) continue;
    EXPECT_EQ(decoded.packet->GetType(), row.type);
    EXPECT_EQ(decoded.packet->GetSubType(), row.subType);
    EXPECT_EQ(decoded.packet->GetGameID(), row.game);
    EXPECT_EQ(decoded.packet->GetPlayerID(), row.player);
    EXPECT_EQ(decoded.packet->GetSender(), 5);
    if (!row.payload.empty()) {
      EXPECT_EQ(std::memcmp(decoded.packet->GetData(), row.payload.data(), row.payload.size()), 0);
    }
  }
}

TEST(InRoundPacketsTest, AUserSituationRecordKeepsItsBytesAndNumbers) {
  const UserSituationData record = Situation();
  Bytes image = ImageOf(record);
  EXPECT_EQ(image[0], 0x5A);
  EXPECT_EQ(image[114], 0xA5);
  // The carried block takes bytes 0 to 114, and four signed 16-bit numbers follow at 115, 117, 119
  // and 121, ending at 123. The odd offsets rule out reading them through a cast pointer.
  EXPECT_EQ(Platform::LoadLE<std::int16_t>(image.data() + 115), 2);
  EXPECT_EQ(Platform::LoadLE<std::int16_t>(image.data() + 117), 3);
  EXPECT_EQ(Platform::LoadLE<std::int16_t>(image.data() + 119), -1);
  EXPECT_EQ(Platform::LoadLE<std::int16_t>(image.data() + 121), 4);
  UserSituationData back;
  ASSERT_TRUE(UserSituationData::FromBytes(image.data(), image.size(), back));
  EXPECT_EQ(back.carried, record.carried);
  EXPECT_EQ(back.secondResponse, 4);
  // At 122 bytes the last number, at 121 and 122, would be cut in half, so the record is refused.
  EXPECT_FALSE(UserSituationData::FromBytes(image.data(), 122, back));
}

// Which packets a network session sends on: by type, menu command, whether
// this machine hosts and whether the session is on the internet.
TEST(InRoundPacketsTest, TheSendFilterKeepsLocalCommandsAndTheHostsWindRules) {
  // Each row ends with host, internet and the two expected answers, which are independent of each
  // other. A turn end on the internet goes to peers and is reported, on a LAN it only goes to
  // peers; a stroke on the internet is only reported, and a pick-up is neither.
  const struct {
    const char* what;
    PacketPtr packet;
    bool host;
    bool internet;
    bool toPeers;
    bool reportStroke;
  } cases[] = {
      {"continue is sent", BuildMenuCommandPacket(28205, 0, 0), false, false, true, false},
      {"28211 stays here", BuildMenuCommandPacket(28211, 0, 0), true, true, false, false},
      {"quitting stays here", BuildMenuCommandPacket(28286, 0, 0), true, false, false, false},
      {"a replay camera stays here", BuildMenuCommandPacket(28223, 0, 0), false, false, false, false},
      {"28226 is sent", BuildMenuCommandPacket(28226, 0, 0), false, false, true, false},
      {"hole change", BuildHoleChangePacket(2, 0, 0), false, false, true, false},
      {"an action", BuildPlayerActionPacket(SUBTYPE_ROTATE_TO_FLAG, 0, 0), false, true, true, false},
      {"a swing", BuildSwingPacket(SWINGINFO_MSG(), 0, 0), false, false, true, false},
      {"a sync", BuildPlayerSyncPacket(PlayerInformation(), 0, 0), false, false, true, false},
      {"a drop", BuildCancelDropPacket(0, 0), false, false, true, false},
      {"wind from the host", BuildWindPacket(0, 0, 0, 0), true, false, true, false},
      {"wind from a client", BuildWindPacket(0, 0, 0, 0), false, false, false, false},
      {"a stroke, LAN", BuildTurnPacket(PACKET_STROKE, 0, 0), true, false, false, false},
      {"a stroke, internet", BuildTurnPacket(PACKET_STROKE, 0, 0), false, true, false, true},
      {"a pick-up", BuildTurnPacket(PACKET_PICKUP, 0, 0), true, true, false, false},
      {"a turn start", BuildTurnPacket(PACKET_TURN_START, 0, 0), true, true, false, false},
      {"a turn end, LAN", BuildTurnPacket(PACKET_TURN_END, 0, 0), false, false, true, false},
      {"a turn end, internet", BuildTurnPacket(PACKET_TURN_END, 0, 0), false, true, true, true},
      {"a turn notice", BuildTurnNoticePacket(0, 0), true, false, false, false},
      {"a user situation", BuildUserSituationPacket(SUBTYPE_USER_SITUATION_RESULT, Situation(), 0, 0), true, false,
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This only works out the rule; the test sends nothing. Menu commands differ by their number:
    // 28205 and 28226 go out, while 28211, 28223 and 28286 stay.
    const PacketSendRule rule = SendRuleOf(*c.packet, c.host, c.internet);
    EXPECT_EQ(rule.toPeers, c.toPeers);
    EXPECT_EQ(rule.reportStroke, c.reportStroke);
  }
}

namespace {

// A remote text's payload: eight header bytes, then the text.
Bytes RemoteText(const std::string& text, bool terminated) {
  // The header bytes are 1, not 0, so a splitter that began too early would return them as text. A
  // terminated "hi" makes 8 + 2 + 1 = 11 bytes.
  Bytes bytes(8, 1);
  bytes.insert(bytes.end(), text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  return bytes;
}

std::vector<std::string> Split(const Bytes& bytes) {
  return SplitRemoteText(bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace

TEST(InRoundPacketsTest, RemoteTextIsShownInPiecesBrokenAtWords) {
  // A piece holds at most 55 characters. With no space to break at, 120 are cut hard into 55, 55
  // and 10.
  const std::string unbroken(120, 'x');
  EXPECT_EQ(Split(RemoteText(unbroken, true)),
            (std::vector<std::string>{std::string(55, 'x'), std::string(55, 'x'), std::string(10, 'x')}));

  // The word that would be cut starts the next piece.
  const std::string words = std::string(50, 'a') + " " + std::string(10, 'b');
  // A hard cut at 55 would fall after four of the b's: 50 + 1 + 4. The piece goes back to the
  // space instead and keeps it, leaving 51 characters and then 10.
  EXPECT_EQ(Split(RemoteText(words, true)),
            (std::vector<std::string>{std::string(50, 'a') + " ", std::string(10, 'b')}));
  // A piece that ends just before a space is kept whole.
  const std::string atSpace = std::string(55, 'c') + " d";
  // The 56th character is a space, so no word is cut at 55. The space is not dropped but opens the
  // second piece.
  EXPECT_EQ(Split(RemoteText(atSpace, true)), (std::vector<std::string>{std::string(55, 'c'), " d"}));

  // Without its zero the text ends with the payload; nothing is read past it.
  const Bytes open = RemoteText("hello there", false);
  EXPECT_EQ(Split(open), (std::vector<std::string>{"hello there"}));
  // The text ends at its zero, whatever follows.
  Bytes trailing = RemoteText("hi", true);
  trailing.push_back('z');
  EXPECT_EQ(Split(trailing), (std::vector<std::string>{"hi"}));

  // Eight bytes or fewer hold no text.
  EXPECT_TRUE(Split(Bytes(8, 'q')).empty());
  // Called directly, because Split takes its pointer and size from one vector and cannot pair null
  // with a size of 20.
  EXPECT_TRUE(SplitRemoteText(nullptr, 20).empty());
  EXPECT_TRUE(Split(RemoteText("", true)).empty());
}

// The level and a golfer's controller read a peer's action through one step: each sub-type's
// payload is taken only in its own shape, and a sub-type this machine does not know is told apart
// from a known one with a bad payload (the level passes its own unknown actions on).
TEST(InRoundPacketsTest, AnActionIsReadByItsSubTypeInItsOwnShape) {
  // A bad payload under a known sub-type gives read false and known true, an unknown sub-type
  // false for both. A caller that looks only at the returned value cannot tell the two apart.
  const struct Row {
    const char* what;
    std::function<PacketPtr()> build;
    bool read;
    bool known;
  } rows[] = {
      {"motion", [] { return BuildPlayerActionPacket(SUBTYPE_GOLFER_MOTION, std::int32_t{7}, 0, 1); }, true, true},
      {"club change", [] { return BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{4}, 0, 1); }, true, true},
      {"aim left", [] { return BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, -0.5f, 0, 1); }, true, true},
      {"aim of no number", [] { return BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, NAN, 0, 1); }, false, true},
      {"drop", [] { return BuildPlayerActionPacket(SUBTYPE_DROP_AT, SomeSpot(), 0, 1); }, true, true},
      {"ball moved by a number", [] { return BuildPlayerActionPacket(SUBTYPE_MOVE_BALL, std::int32_t{1}, 0, 1); },
       false, true},
      {"club change by a place", [] { return BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, SomeSpot(), 0, 1); }, false,
       true},
      {"rotate to flag", [] { return BuildPlayerActionPacket(SUBTYPE_ROTATE_TO_FLAG, 0, 1); }, true, true},
      {"unknown", [] { return BuildPlayerActionPacket(9999, std::int32_t{1}, 0, 1); }, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PacketPtr packet = row.build();
    ASSERT_NE(packet, nullptr);
    PlayerAction action;
    EXPECT_EQ(ReadPlayerAction(*packet, action), row.read);
    EXPECT_EQ(action.known, row.known);
    // The sub-type is filled in even when the read fails, as with 9999, so a caller can still tell
    // which action it could not read.
    EXPECT_EQ(action.subType, packet->GetSubType());
  }
  // The rows above check only the outcome; here the content is checked in the field for its shape:
  // a number in value, an angle in angle, a place in position.
  PlayerAction action;
  ASSERT_TRUE(ReadPlayerAction(*BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{4}, 0, 1), action));
  EXPECT_EQ(action.value, 4);
  ASSERT_TRUE(ReadPlayerAction(*BuildPlayerActionPacket(SUBTYPE_AIM_LEFT, -0.5f, 0, 1), action));
  EXPECT_FLOAT_EQ(action.angle, -0.5f);
  ASSERT_TRUE(ReadPlayerAction(*BuildPlayerActionPacket(SUBTYPE_DROP_AT, SomeSpot(), 0, 1), action));
  // The packet pointer was a temporary that ended with the statement above, so action has to hold
  // its own copy of the position.
  EXPECT_FLOAT_EQ(action.position.z, SomeSpot().z);
}
