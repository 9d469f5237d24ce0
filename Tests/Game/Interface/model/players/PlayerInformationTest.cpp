/*
 * Checks the byte image of a PlayerInformation: a 26-byte little-endian header followed by four
 * positions of 178 bytes, 738 in all. Sample builds a record whose header fields all differ,
 * ImageOf writes it out, and the tests compare that image with fixed bytes, read it back through
 * FromBytes, and then spoil it to see it refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Host/ByteOrder.h"
#include "model/players/PlayerInformation.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every header field distinct, and four distinct positions.
PlayerInformation Sample() {
  PlayerInformation info;
  info.word0 = 0x04030201;
  info.turnFlags = TURN_PRESHOT | TURN_MUST_DROP;
  info.word8 = 0x0C0B0A09;
  info.half12 = 0x0E0D;
  info.half14 = 0x100F;
  info.half16 = 0x1211;
  info.word18 = 0x16151413;
  info.word22 = 0x1A191817;
  for (int i = 0; i < PlayerInformation::kPositions; ++i) {
    Position& position = info.positions[i];
    position = Position(10.0f * static_cast<float>(i + 1), -1.0f, 0.5f);
    // Gives the positions the attributes 1, 2, 4 and 8, so a mix-up between them shows; position 2
    // gets 4, which makes its OnGreen true.
    position.SetAttribute(1u << i);
    position.GetTHInfo().Bytes()[152] = static_cast<std::uint8_t>(0xA0 + i);
  }
  return info;
}

Bytes ImageOf(const PlayerInformation& info) {
  // The 0xEE fill shows up in the header check if ToBytes leaves one of those bytes unwritten.
  Bytes bytes(PlayerInformation::kSize, 0xEE);
  info.ToBytes(bytes.data());
  return bytes;
}

}  // namespace

TEST(PlayerInformationTest, TheImageHoldsEveryFieldAtItsOffset) {
  const Bytes image = ImageOf(Sample());
  ASSERT_EQ(image.size(), 738u);
  const Bytes header = {0x01, 0x02, 0x03, 0x04, 0x08, 0x02, 0x00, 0x00, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                        0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A};
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 26), header);

  // Position i starts at 26 + 178 * i, so the last one ends at 560 + 178 = 738, the size of the
  // image.
  const std::size_t offsets[] = {26, 204, 382, 560};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::uint8_t* at = image.data() + offsets[i];
    EXPECT_EQ(Platform::LoadLE<float>(at + 0), 10.0f * static_cast<float>(i + 1));
    EXPECT_EQ(Platform::LoadLE<float>(at + 4), -1.0f);
    EXPECT_EQ(Platform::LoadLE<float>(at + 8), 0.5f);
    EXPECT_EQ(Platform::LoadLE<std::uint32_t>(at + 12), 1u << i);
    EXPECT_EQ(at[177], 0xA0 + i);  // the last byte of its terrain record
  }
}

TEST(PlayerInformationTest, AReceivedImageReadsBackTheSameRecord) {
  const Bytes image = ImageOf(Sample());
  PlayerInformation received;
  ASSERT_TRUE(PlayerInformation::FromBytes(image.data(), image.size(), received));
  EXPECT_EQ(received.turnFlags, static_cast<DWORD>(TURN_PRESHOT | TURN_MUST_DROP));
  EXPECT_EQ(received.half14, 0x100F);
  EXPECT_EQ(received.positions[3].x, 40.0f);
  EXPECT_TRUE(received.positions[2].OnGreen());
  EXPECT_EQ(ImageOf(received), image);

  // Copies carry all of it.
  PlayerInformation assigned;
  assigned = received;
  EXPECT_EQ(ImageOf(PlayerInformation(received)), image);
  EXPECT_EQ(ImageOf(assigned), image);
}

TEST(PlayerInformationTest, AnImageWithAPositionThatIsNotANumberIsRefused) {
  const Bytes good = ImageOf(Sample());
  // A refused image must leave the caller's record as it was, so the record's own image is kept
  // for comparison.
  const PlayerInformation before;
  const Bytes beforeImage = ImageOf(before);
  for (int i = 0; i < PlayerInformation::kPositions; ++i) {
    for (std::size_t axis : {Position::kX, Position::kY, Position::kZ}) {
      SCOPED_TRACE(testing::Message() << "position " << i << " offset " << axis);
      Bytes bad = good;
      // Spoils one coordinate at a time: positions 0 and 2 get a NaN, 1 and 3 an infinity.
      Platform::StoreLE(bad.data() + PlayerInformation::PositionOffset(i) + axis,
                        i % 2 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN());
      PlayerInformation out = before;
      EXPECT_FALSE(PlayerInformation::FromBytes(bad.data(), bad.size(), out));
      EXPECT_EQ(ImageOf(out), beforeImage);
    }
  }
  PlayerInformation out;
  // One byte short of 738 is refused, and so is a null pointer with the right length.
  EXPECT_FALSE(PlayerInformation::FromBytes(good.data(), 737, out));
  EXPECT_FALSE(PlayerInformation::FromBytes(nullptr, 738, out));
}
