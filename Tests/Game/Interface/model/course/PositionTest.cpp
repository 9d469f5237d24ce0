/*
 * Exercises Position, a point with a lie, render properties and a terrain record, mostly through
 * its 178-byte little-endian image. GoldenImage supplies a known image, ImageOf turns a position
 * back into bytes so that whole records can be compared at once, and Computed builds a position
 * with chosen flags by way of FromBytes. The later tests lean on that round trip, so when the
 * first test fails, look there before trusting the others. The last two tests leave the image
 * aside and check plain geometry and the words and ids given to a lie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "model/course/Position.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// x 1.5, y -2.0, z 1000.0, lie 0x80000204 (weed rough, drop allowed, green), render properties
// 0x00010080 (structure, skirt), kernel word 0xA1B2C3D4, on the terrain, then the terrain
// record 0x00, 0x01, ... 0x98.
Bytes GoldenImage() {
  // Multi-byte values stand lowest byte first: 1.5f is 0x3FC00000 and so appears as 00 00 C0 3F.
  // These 25 bytes put the terrain record at offset 25, straight after the single on-terrain byte,
  // with no padding.
  Bytes bytes = {
      0x00, 0x00, 0xC0, 0x3F,  //  0 x 1.5
      0x00, 0x00, 0x00, 0xC0,  //  4 y -2.0
      0x00, 0x00, 0x7A, 0x44,  //  8 z 1000.0
      0x04, 0x02, 0x00, 0x80,  // 12 lie
      0x80, 0x00, 0x01, 0x00,  // 16 render properties
      0xD4, 0xC3, 0xB2, 0xA1,  // 20 kernel word
      0x01,                    // 24 on the terrain
  };
  // No two of the 153 values are the same, so a terrain record copied from the wrong offset or cut
  // short cannot compare equal. 25 + 153 gives the 178 bytes of the image.
  for (int i = 0; i < 153; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

// The buffer starts as 0xEE rather than zero, so a byte that ToBytes fails to write shows up as a
// difference instead of passing for an empty field.
Bytes ImageOf(const Position& position) {
  Bytes bytes(Position::kSize, 0xEE);
  position.ToBytes(bytes.data());
  return bytes;
}

// A position the kernel would have computed: the lie and render properties as given, placed on
// the terrain or not.
Position Computed(DWORD lie, DWORD renderProps = 0, bool onTerrain = true) {
  // Goes through the image because setting a lie with SetAttribute leaves the on-terrain byte at
  // 0, as the built record in the first test shows. The zeroed coordinates are finite numbers,
  // which FromBytes requires.
  Bytes bytes(Position::kSize, 0);
  Platform::StoreLE<std::uint32_t>(bytes.data() + Position::kLie, lie);
  Platform::StoreLE<std::uint32_t>(bytes.data() + Position::kRenderProps, renderProps);
  bytes[Position::kOnTerrain] = onTerrain ? 1 : 0;
  Position position;
  EXPECT_TRUE(Position::FromBytes(bytes.data(), bytes.size(), position));
  return position;
}

}  // namespace

TEST(PositionTest, TheImageHoldsEveryFieldAtItsOffset) {
  const Bytes golden = GoldenImage();
  ASSERT_EQ(golden.size(), 178u);

  Position position;
  ASSERT_TRUE(Position::FromBytes(golden.data(), golden.size(), position));
  EXPECT_EQ(position.x, 1.5f);
  EXPECT_EQ(position.y, -2.0f);
  EXPECT_EQ(position.z, 1000.0f);
  // The lie 0x80000204 splits into 0x80000000 for weed rough, 0x200 for drop allowed and 0x4 for
  // the green. Bit 0x1 is clear, so the fairway answer must be false.
  EXPECT_TRUE(position.InWeedRough());
  EXPECT_TRUE(position.OnGreen());
  EXPECT_TRUE(position.IsThis(LIE_DROP_ALLOWED));
  EXPECT_FALSE(position.InFairway());
  EXPECT_TRUE(position.OnStructure());
  EXPECT_TRUE(position.IsSkirt());
  EXPECT_FALSE(position.IsFirstCut());
  EXPECT_TRUE(position.IsValid());
  EXPECT_EQ(position.GetTHInfo().Bytes()[0], 0x00);
  EXPECT_EQ(position.GetTHInfo().Bytes()[152], 152);

  // Written back byte for byte, the kernel word included.
  EXPECT_EQ(ImageOf(position), golden);

  // The same record built through its members.
  Position built(1.5f, -2.0f, 1000.0f);
  built.SetAttribute(LIE_GREEN | LIE_DROP_ALLOWED);
  // A second call adds to the bits already set. If it replaced them, the comparison of the first
  // 16 bytes below would lose the green and drop bits.
  built.SetAttribute(LIE_WEED_ROUGH);
  for (int i = 0; i < 153; ++i) built.GetTHInfo().Bytes()[i] = static_cast<std::uint8_t>(i);
  const Bytes image = ImageOf(built);
  // Covers the three coordinates and the lie. Bytes 20 to 23, the kernel word, are left out of the
  // comparisons for the built record, which has no golden value for them.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 16, golden.begin()));
  EXPECT_EQ(Platform::LoadLE<std::uint32_t>(image.data() + 16), 0u);  // no render properties
  EXPECT_EQ(image[24], 0);                                            // not placed on a terrain
  EXPECT_TRUE(std::equal(image.begin() + 25, image.end(), golden.begin() + 25));
}

TEST(PositionTest, AReceivedImageWithACoordinateThatIsNotANumberIsRefused) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // Nonzero coordinates, so that a refusal which cleared the output would be told apart from one
  // which left it alone.
  const Position before(7.0f, 8.0f, 9.0f);
  for (std::size_t axis : {Position::kX, Position::kY, Position::kZ}) {
    for (float value : bad) {
      SCOPED_TRACE(testing::Message() << "offset " << axis << " value " << value);
      Bytes bytes = GoldenImage();
      // Spoils one coordinate of an otherwise acceptable image, so nothing else can be the cause
      // of the refusal.
      Platform::StoreLE(bytes.data() + axis, value);
      Position out = before;
      EXPECT_FALSE(Position::FromBytes(bytes.data(), bytes.size(), out));
      // Compares the full image: a refused read must not leave a half-filled position behind.
      EXPECT_EQ(ImageOf(out), ImageOf(before));
    }
  }
  const Bytes golden = GoldenImage();
  Position out = before;
  // One byte short of the record, then a null source with the right size. Either must be refused
  // with the output unchanged.
  EXPECT_FALSE(Position::FromBytes(golden.data(), 177, out));
  EXPECT_FALSE(Position::FromBytes(nullptr, 178, out));
  EXPECT_EQ(ImageOf(out), ImageOf(before));
}

// Asks all 16 predicates about all 16 single-bit lies. A predicate whose mask holds a wrong or
// extra bit fails on some pair: with lie 0x10, for example, OnFringe must be true and OnGreen
// false.
TEST(PositionTest, EachLiePredicateTestsItsOneBit) {
  const struct {
    DWORD bit;
    bool (Position::*predicate)() const;
  } cases[] = {
      {0x1, &Position::InFairway},
      {0x2, &Position::InRough},
      {0x4, &Position::OnGreen},
      {0x8, &Position::InBunker},
      {0x10, &Position::OnFringe},
      {0x20, &Position::Unplayable},
      {0x40, &Position::InWater},
      {0x80, &Position::OutOfBounds},
      {0x100, &Position::InHazard},
      {0x400, &Position::FreeDrop},
      {0x1000, &Position::OnTeeBox},
      {0x4000, &Position::InTheHole},
      {0x8000, &Position::OnTheTee},
      {0x10000, &Position::TouchedTheHole},
      {0x40000, &Position::OnTournStructure},
      {0x80000000u, &Position::InWeedRough},
  };
  for (const auto& set : cases) {
    const Position position = Computed(set.bit);
    for (const auto& asked : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << "lie " << set.bit << " asked " << asked.bit);
      EXPECT_EQ((position.*asked.predicate)(), set.bit == asked.bit);
    }
  }
}

// These answers weigh several bits and the terrain flag together. Playable needs the terrain, so a
// fairway lie off it is not playable, and a hazard is unplayable though the ball stays.
// Disappearing does not rule out playable: a holed ball is both, while water is not playable. A
// drop is refused on the green or fringe even with the drop bit set.
TEST(PositionTest, CombinedLieAnswers) {
  const struct {
    const char* what;
    DWORD lie;
    bool onTerrain;
    bool disappears;
    bool playable;
    bool allowsDrop;
  } cases[] = {
      {"fairway", LIE_FAIRWAY, true, false, true, false},
      {"fairway off the terrain", LIE_FAIRWAY, false, false, false, false},
      {"no lie off the terrain", 0, false, false, false, false},
      {"gone", LIE_DISAPPEARS, true, true, true, false},
      {"holed", LIE_IN_THE_HOLE, true, true, true, false},
      {"water", LIE_WATER, true, true, false, false},
      {"unplayable", LIE_UNPLAYABLE, true, false, false, false},
      {"out of bounds", LIE_OUT_OF_BOUNDS, true, false, false, false},
      {"hazard", LIE_HAZARD, true, false, false, false},
      {"drop in the rough", LIE_DROP_ALLOWED | LIE_ROUGH, true, false, true, true},
      {"drop on the green", LIE_DROP_ALLOWED | LIE_GREEN, true, false, true, false},
      {"drop on the fringe", LIE_DROP_ALLOWED | LIE_FRINGE, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Position position = Computed(c.lie, 0, c.onTerrain);
    EXPECT_EQ(position.IsValid(), c.onTerrain);
    EXPECT_EQ(position.BallDisappears(), c.disappears);
    EXPECT_EQ(position.Playable(), c.playable);
    EXPECT_EQ(position.AllowsDrop(), c.allowsDrop);
  }
}

TEST(PositionTest, RenderPropertyAnswers) {
  const struct {
    DWORD props;
    bool structure, skirt, firstCut, skirtOrStructure;
  } cases[] = {
      {0, false, false, false, false},
      {RENDERPROP_SKIRT, false, true, false, true},
      {RENDERPROP_STRUCTURE, true, false, false, true},
      {RENDERPROP_FIRST_CUT, false, false, true, false},
      {0xFFFFFFFFu & ~(RENDERPROP_SKIRT | RENDERPROP_STRUCTURE | RENDERPROP_FIRST_CUT), false, false, false, false},
  };
  // The last row sets all bits except the three tested, so an answer that reacts to any other bit
  // fails there.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.props);
    const Position position = Computed(0, c.props);
    EXPECT_EQ(position.OnStructure(), c.structure);
    EXPECT_EQ(position.IsSkirt(), c.skirt);
    EXPECT_EQ(position.IsFirstCut(), c.firstCut);
    // A mask of two flags asks whether either is set, not both: the skirt row expects true with
    // the structure bit clear.
    EXPECT_EQ(position.IsRenderPropSet(RENDERPROP_SKIRT | RENDERPROP_STRUCTURE), c.skirtOrStructure);
  }
}

TEST(PositionTest, CopiesAreWholeAndNullSourcesGiveTheOrigin) {
  const Bytes golden = GoldenImage();
  Position source;
  ASSERT_TRUE(Position::FromBytes(golden.data(), golden.size(), source));

  const Position copy(source);
  EXPECT_EQ(ImageOf(copy), golden);
  const Position fromPointer(&source);
  EXPECT_EQ(ImageOf(fromPointer), golden);
  Position assigned(4.0f, 5.0f, 6.0f);
  assigned = source;
  EXPECT_EQ(ImageOf(assigned), golden);

  // From a bare point: the point only, nothing of any lie or terrain.
  const APosition point(3.0f, -4.0f, 5.0f);
  // A pointer to a bare point selects a different constructor from a pointer to a Position. The
  // expected image is zero after the first 12 bytes, so the lie, flags, kernel word and terrain
  // record must all be initialised.
  const Position onlyPoint(&point);
  Bytes expected(Position::kSize, 0);
  Platform::StoreLE(expected.data() + 0, 3.0f);
  Platform::StoreLE(expected.data() + 4, -4.0f);
  Platform::StoreLE(expected.data() + 8, 5.0f);
  EXPECT_EQ(ImageOf(onlyPoint), expected);

  // The casts choose which pointer constructor runs, since a plain nullptr does not say which is
  // meant. Both give an image of zeros.
  EXPECT_EQ(ImageOf(Position(static_cast<const Position*>(nullptr))), Bytes(Position::kSize, 0));
  EXPECT_EQ(ImageOf(Position(static_cast<const APosition*>(nullptr))), Bytes(Position::kSize, 0));
}

namespace {

TEST(PositionGeometryTest, HeightsAndGroundAnglesAsTheRendererMeasuresThem) {
  const APosition low(0.0f, 2.0f, 0.0f);
  const APosition high(30.0f, 14.5f, 40.0f);
  // Height alone counts: 14.5 - 2.0 is 12.5, though the points also lie 50 apart on the ground (30
  // and 40 along the axes). The sign flips when the two swap places.
  EXPECT_FLOAT_EQ(high.DistanceAbove(low), 12.5f);
  EXPECT_FLOAT_EQ(low.DistanceAbove(high), -12.5f);
  const float pi = 3.14159265f;
  struct Case {
    float x, z, angle;
  };
  // Angles run from +z towards +x in radians and stay positive: (-1, 0) gives 3π/2, not -π/2. A
  // zero vector has no direction and answers 0, as do components that are not finite.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},          {1.0f, 0.0f, pi / 2},
      {0.0f, -1.0f, pi},           {-1.0f, 0.0f, 3 * pi / 2},
      {1.0f, 1.0f, pi / 4},        {0.0f, 0.0f, 0.0f},
      {std::nanf(""), 1.0f, 0.0f}, {1.0f, std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(APosition::Angle360(c.x, c.z), c.angle, 1e-5f) << c.x << ", " << c.z;
}

TEST(PositionLieTextTest, TheMostTellingBitNamesTheLie) {
  // The text table is reached through static calls and so is shared with other tests, hence a
  // reset before loading and another at the end.
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTableFromText(
                  "23020\tHole\n23021\tWater\n23022\tOut\n23025\tBunker\n23026\tGreen\n23028\tTee\n23029\tFairway\n"
                  "23030\tDeep Rough\n23031\tRough\n23032\tGround\n",
                  "lies")
                  .ok());
  struct Case {
    DWORD lie;
    const char* text;
    WORD id;
  };
  // Where several bits are set, one wins: water over bunker and hazard, out of bounds over rough,
  // the hole over the green, weed rough over rough. In these rows a nonzero id is the text's key
  // less 23019, so Green at 23026 gives 7. Ground breaks the pattern with key 23032 and id 0.
  const Case cases[] = {
      {0, "Ground", 0},
      {LIE_FAIRWAY, "Fairway", 10},
      {LIE_ROUGH | LIE_WEED_ROUGH, "Deep Rough", 11},
      {LIE_GREEN | LIE_DROP_ALLOWED, "Green", 7},
      {LIE_BUNKER | LIE_HAZARD | LIE_WATER, "Water", 2},
      {LIE_OUT_OF_BOUNDS | LIE_ROUGH, "Out", 3},
      {LIE_TEE_BOX | LIE_ON_THE_TEE, "Tee", 9},
      {LIE_IN_THE_HOLE | LIE_GREEN, "Hole", 1},
  };
  for (const Case& c : cases) {
    Position position;
    position.SetAttribute(c.lie);
    EXPECT_STREQ(position.GetLieText(), c.text) << std::hex << c.lie;
    EXPECT_EQ(position.GetLieId(), c.id) << std::hex << c.lie;
  }
  Language::Reset();
}

}  // namespace
