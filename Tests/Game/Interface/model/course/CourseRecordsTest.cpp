/*
 * Pins down the byte layout of the course records and how their accessors treat values out of
 * range. Most tests set fields through a record's methods, copy the record into a byte vector and
 * compare slices of it with literal little-endian bytes; where a bit has no setter, the bytes are
 * edited and copied back into a record. Comparing a whole new record also fixes its size, so
 * padding or a moved field fails the test. The remaining checks cover saturation of packed colours
 * and normals, null results for indexes outside a count, and a checksum built up in steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/course/GalleryInfo.h"
#include "model/course/TerrainVertex.h"
#include "model/course/tagCourse.h"
#include "model/course/tagDescriptor.h"
#include "model/course/tagPanorama.h"
#include "model/course/tagPatch.h"
#include "model/course/tagPolyObject.h"
#include "model/math/CrcC.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies sizeof(T) bytes, so comparing the result with a vector of fixed length checks the
// record's size along with its content.
template <typename T>
Bytes BytesOf(const T& record) {
  Bytes out(sizeof(T));
  std::memcpy(out.data(), &record, sizeof(T));
  return out;
}

// The copy replaces whatever the constructor set. The vector must hold at least sizeof(T) bytes,
// since nothing checks it here.
template <typename T>
T FromBytes(const Bytes& bytes) {
  T record;
  std::memcpy(&record, bytes.data(), sizeof(T));
  return record;
}

// The range must lie inside the vector; offset and size are not checked.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + size));
}

// ---- tagDescriptor ----

struct DescriptorState {
  // Being in memory is independent of the other places, while hard disk and CD exclude each other
  // in each state tested.
  bool null, inRam, onHD, onCD;
};

void ExpectState(const tagDescriptor& d, DescriptorState s, const char* step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(d.IsNull(), s.null);
  EXPECT_EQ(d.IsInRam(), s.inRam);
  EXPECT_EQ(d.IsOnHD(), s.onHD);
  EXPECT_EQ(d.IsOnCD(), s.onCD);
}

TEST(TagDescriptorTest, LocationStatesThroughTheMoves) {
  tagDescriptor d;
  // All 19 bytes are zero and the descriptor still reports the CD: that place has no bit of its
  // own, it is the absence of the hard disk bit.
  EXPECT_EQ(BytesOf(d), Bytes(19, 0));
  ExpectState(d, {true, false, false, true}, "new");
  d.SetLocToHD();
  ExpectState(d, {true, false, true, false}, "to the hard disk");
  d.SetLocToRam();
  ExpectState(d, {true, true, true, false}, "into memory");
  d.RemoveFromRam();
  ExpectState(d, {true, false, true, false}, "out of memory");
  d.SetLocToRam();
  d.SetLocToCD();
  ExpectState(d, {true, true, false, true}, "back to the CD, still in memory");
  // None of the moves above changed IsNull; setting the locations does, so null depends on them
  // and not on the location bits.
  d.SetLocations(77);
  EXPECT_FALSE(d.IsNull());
  EXPECT_EQ(d.GetCDLocation(), 77);
  EXPECT_EQ(d.GetHDLocation(), 77);
  // The location bits are the low two of byte 18; the other six stay as they are.
  Bytes bytes = BytesOf(d);
  // 0xFC has both location bits clear and the other six set, so a setter that wrote the whole byte
  // would be caught below.
  bytes[18] = 0xFC;
  d = FromBytes<tagDescriptor>(bytes);
  ExpectState(d, {false, false, false, true}, "library bits only");
  d.SetLocToHD();
  d.SetLocToRam();
  d.RemoveFromRam();
  d.SetLocToCD();
  EXPECT_EQ(BytesOf(d)[18], 0xFC);
}

TEST(TagDescriptorTest, FieldsAtTheirOffsets) {
  tagDescriptor d;
  d.SetLocations(0x01020304);
  // SetLocations filled the three words at offsets 0, 4 and 8. This changes only the first, so the
  // slices show which word holds the CD location.
  d.SetCDLocation(-2);
  d.SetSize(0x0A0B0C0D);
  d.SetLocToHD();
  const Bytes bytes = BytesOf(d);
  EXPECT_EQ(Slice(bytes, 0, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Slice(bytes, 4, 4), (Bytes{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Slice(bytes, 8, 4), (Bytes{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Slice(bytes, 12, 4), (Bytes{0x0D, 0x0C, 0x0B, 0x0A}));
  // Being on the hard disk is bit 0 of byte 18, which leaves bit 1 for being in memory.
  EXPECT_EQ(Slice(bytes, 16, 3), (Bytes{0, 0, 0x01}));
  // The cache id shares the word of the CD location, so setting one overwrites the other.
  d.SetCacheId(9);
  EXPECT_EQ(d.GetCDLocation(), 9);
  EXPECT_EQ(d.GetSize(), 0x0A0B0C0D);
}

TEST(TagDescriptorTest, SetToCDLeavesMemoryAndMayLeaveTheHardDisk) {
  struct Case {
    const char* name;
    bool onHD;
    int hdLocation;
    int n;
    bool stillOnHD;
  };
  // SetToCD always clears the memory bit, but leaves the hard disk only if hdLocation + n, wrapped
  // to 32 bits, is not below n. With 5000 and 100, 5100 >= 100 leaves it; with -200, -100 < 100
  // stays. INT_MAX + 1 wraps to INT_MIN and stays, and INT_MIN - 1 wraps to INT_MAX and leaves.
  // The stored hard disk location is unchanged in each case.
  const Case cases[] = {
      {"on the hard disk at 5000", true, 5000, 100, false},
      {"at -200: the sum is below n", true, -200, 100, true},
      {"sum equal to n", true, 0, -5, false},
      {"the sum wraps below n", true, INT_MAX, 1, true},
      {"the sum wraps to the top", true, INT_MIN, -1, false},
      {"on the CD already", false, 5000, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tagDescriptor d;
    d.SetHDLocation(c.hdLocation);
    if (c.onHD) d.SetLocToHD();
    d.SetLocToRam();
    d.SetToCD(c.n);
    EXPECT_FALSE(d.IsInRam());
    EXPECT_EQ(d.IsOnHD(), c.stillOnHD);
    EXPECT_EQ(d.IsOnCD(), !c.stillOnHD);
    EXPECT_EQ(d.GetHDLocation(), c.hdLocation);
  }
}

// ---- tagCourse ----

TEST(TagCourseTest, VersionWordAndArchitectBit) {
  tagCourse course;
  EXPECT_EQ(BytesOf(course), Bytes(804, 0));
  // The flag is bit 15 of the version word: 7 with the flag is 0x8007, stored as 07 80. GetVersion
  // masks that bit out.
  course.SetVersion(7, true);
  EXPECT_EQ(course.GetVersion(), 7);
  EXPECT_TRUE(course.IsArchitectCourse());
  EXPECT_EQ(Slice(BytesOf(course), 0, 2), (Bytes{0x07, 0x80}));
  course.SetVersion(0x12345, false);  // only the low 16 bits are stored
  EXPECT_EQ(Slice(BytesOf(course), 0, 2), (Bytes{0x45, 0x23}));
  EXPECT_EQ(course.GetVersion(), 0x2345);
  EXPECT_FALSE(course.IsArchitectCourse());
  course.SetVersion(0x8003, false);  // a bit 15 in v is kept
  EXPECT_TRUE(course.IsArchitectCourse());
  EXPECT_EQ(course.GetVersion(), 3);
}

TEST(TagCourseTest, DescriptorNumbersTruncateTowardZero) {
  // A header with its descriptors behind it, as in a course block.
  std::vector<unsigned char> block(804 + 5 * 19, 0);
  // Built at the start of the block because the offsets set below count from the header's own
  // address.
  auto* course = new (block.data()) tagCourse();
  EXPECT_EQ(course->GetFirstDesc(), nullptr);
  EXPECT_EQ(course->GetDescNum(reinterpret_cast<tagDescriptor*>(block.data() + 850)), -1);

  // Starting at the third slot leaves two descriptors' room in front, so the negative offsets
  // below still point into the block.
  course->SetOffset(tagCourse::kFirstDesc, 804 + 2 * 19);
  course->SetOffset(tagCourse::kLastDesc, 804 + 4 * 19);
  const tagDescriptor* first = course->GetFirstDesc();
  ASSERT_EQ(reinterpret_cast<const unsigned char*>(first), block.data() + 804 + 38);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(course->GetLastDesc()), block.data() + 804 + 76);
  const struct {
    int byteOffset;
    // The byte distance is divided by 19 and the fraction dropped: 20 gives 1 and -18 gives 0,
    // where rounding down would give -1. Before a first descriptor is set the result is -1 too,
    // the same number as for the slot just before the first.
    int number;
  } cases[] = {{0, 0}, {19, 1}, {38, 2}, {20, 1}, {-20, -1}, {-38, -2}, {-18, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byteOffset);
    auto* desc = reinterpret_cast<const tagDescriptor*>(reinterpret_cast<const unsigned char*>(first) + c.byteOffset);
    EXPECT_EQ(course->GetDescNum(desc), c.number);
  }
}

// ---- tagPatch ----

TEST(TagPatchTest, NewPatchPointCountsAndViewBit) {
  tagPatch patch;
  Bytes expected(310, 0);
  // A new patch is zero but for its layer bits, 0x420, stored low byte first from offset 97.
  expected[97] = 0x20;
  expected[98] = 0x04;
  EXPECT_EQ(BytesOf(patch), expected);
  EXPECT_EQ(patch.GetLayerInfo().bits, 0x420u);

  patch.SetNum3DTrees(-3);
  const WORD counts[] = {5, 900, 17, 899};
  for (int i = 0; i < 4; ++i) patch.SetPointCount(i, counts[i]);
  patch.SetPointCount(4, 60000);  // no fifth count
  // The result is the largest of the four counts, not their sum of 1821. The write to index 4 is
  // ignored, and reading that index gives 0.
  EXPECT_EQ(patch.GetNumPoints(), 900);
  EXPECT_EQ(patch.GetPointCount(4), 0);
  EXPECT_EQ(patch.Num3DTrees(), -3);
  Bytes bytes = BytesOf(patch);
  EXPECT_EQ(Slice(bytes, 47, 2), (Bytes{0xFD, 0xFF}));
  // Four 16-bit counts from offset 51; 900 is 0x0384 and 899 is 0x0383.
  EXPECT_EQ(Slice(bytes, 51, 8), (Bytes{5, 0, 0x84, 0x03, 17, 0, 0x83, 0x03}));

  // The view bit is bit 0 of byte 149; the library's other bits are kept.
  bytes[149] = 0xA4;
  patch = FromBytes<tagPatch>(bytes);
  EXPECT_FALSE(patch.IsInView());
  patch.MakeInView(true);
  EXPECT_TRUE(patch.IsInView());
  EXPECT_EQ(BytesOf(patch)[149], 0xA5);
  patch.MakeInView(false);
  EXPECT_EQ(BytesOf(patch)[149], 0xA4);
}

// ---- tagPolyObject ----

TEST(TagPolyObjectTest, ExtentsGrowPerAxis) {
  tagPolyObject object;
  EXPECT_EQ(BytesOf(object), Bytes(105, 0));
  // Minimum and maximum both start at this point, so an axis moves only when a later point lies
  // outside it.
  object.SetExtents(0, 0, 0);
  object.UpdateExtents(-1, 2, 0);
  EXPECT_EQ(object.MinX(), -1.0f);
  EXPECT_EQ(object.MinY(), 0.0f);
  EXPECT_EQ(object.MinZ(), 0.0f);
  EXPECT_EQ(object.MaxX(), 0.0f);
  EXPECT_EQ(object.MaxY(), 2.0f);
  EXPECT_EQ(object.MaxZ(), 0.0f);
  object.UpdateExtents(3, -4, 0.5f);
  // Sizes are maximum less minimum over all points so far: x runs from -1 to 3, y from -4 to 2.
  EXPECT_EQ(object.Width(), 4.0f);
  EXPECT_EQ(object.Height(), 6.0f);
  EXPECT_EQ(object.Depth(), 0.5f);
  const Bytes bytes = BytesOf(object);
  EXPECT_EQ(Slice(bytes, 0, 4), (Bytes{0x00, 0x00, 0x80, 0xBF}));   // min x -1
  EXPECT_EQ(Slice(bytes, 16, 4), (Bytes{0x00, 0x00, 0x00, 0x40}));  // max y 2
}

TEST(TagPolyObjectTest, NameKeepsAtMost24CharactersAndIsTerminated) {
  tagPolyObject object;
  object.SetName("abcdefghijklmnopqrstuvwxyz0123");  // 30 characters
  EXPECT_STREQ(object.Name(), "abcdefghijklmnopqrstuvwx");
  // The name field is 25 bytes from offset 36, and the last is kept for the terminator.
  EXPECT_EQ(BytesOf(object)[36 + 24], 0);
  object.SetName("oak");
  EXPECT_STREQ(object.Name(), "oak");
  // The shorter name must also clear what the longer one left behind it, which a string comparison
  // alone would not show.
  EXPECT_EQ(Slice(BytesOf(object), 36, 25),
            Bytes({'o', 'a', 'k', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  object.SetName(nullptr);
  EXPECT_STREQ(object.Name(), "");
}

TEST(TagPolyObjectTest, PartsOutsideTheCountAreNull) {
  tagPolyObject object;
  EXPECT_EQ(object.GetPart(0), nullptr);
  EXPECT_EQ(object.GetPolys(0), nullptr);
  EXPECT_EQ(object.GetPoints(0), nullptr);
  EXPECT_EQ(object.GetExtendedInfo(0), nullptr);
  object.SetNumParts(1);
  ASSERT_NE(object.GetPart(0), nullptr);
  // The offset counts from the start of the object, not of the part. Only the resulting address is
  // compared, so nothing has to be stored there.
  object.GetPart(0)->SetPolysOffset(40);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(object.GetPolys(0)), reinterpret_cast<unsigned char*>(&object) + 40);
  EXPECT_EQ(object.GetPolys(1), nullptr);
  EXPECT_EQ(object.GetPolys(-1), nullptr);
}

// ---- TerrainVertex ----

TEST(TerrainVertexTest, DiffuseIsPackedAndSaturated) {
  struct Case {
    float r, g, b, a;
    DiffuseStruct expected;  // b, g, r, a
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Components are held to 0..1, scaled by 255 and truncated: 0.5 gives 127.5 and is stored as
  // 127, 0.25 gives 63.75 and is stored as 63. NaN becomes 0.
  const Case cases[] = {
      {1.0f, 0.5f, 0.0f, 1.0f, {0, 127, 255, 255}},
      {2.0f, -1.0f, nan, 0.25f, {0, 0, 255, 63}},  // over-bright stays bright, never wraps
      {1.0e9f, 0.999f, 1.0f, -0.5f, {255, 254, 255, 0}},
  };
  for (const Case& c : cases) {
    TerrainVertex v;
    v.SetDiffuse(c.r, c.g, c.b, c.a);
    const DiffuseStruct d = v.GetDiffuse();
    EXPECT_EQ(d.a, c.expected.a);
    EXPECT_EQ(d.r, c.expected.r);
    EXPECT_EQ(d.g, c.expected.g);
    EXPECT_EQ(d.b, c.expected.b);
  }
  TerrainVertex grey;
  grey.SetDiffuse(0.5f);
  // The one-argument form uses the value for red, green and blue and makes alpha full.
  EXPECT_EQ(grey.GetDiffuse().Word(), 0xFF7F7F7Fu);
  EXPECT_EQ(Slice(BytesOf(grey), 12, 4), (Bytes{0x7F, 0x7F, 0x7F, 0xFF}));
}

TEST(TerrainVertexTest, NormalComponentsAreHeldToASignedByte) {
  struct Case {
    float in;
    unsigned char stored;
    float out;
  };
  // A component is scaled by 128, truncated toward zero and held to -128..127, then divided by 128
  // when read. So -0.999 becomes -127.872 and is stored as -127, or 0x81, while 1.0 comes back
  // slightly short as 127/128.
  const Case cases[] = {
      {0.0f, 0x00, 0.0f},
      {-1.0f, 0x80, -1.0f},
      {1.0f, 0x7F, 127.0f / 128.0f},  // 128 would read back as -1
      {0.5f, 0x40, 0.5f},
      {-0.999f, 0x81, -127.0f / 128.0f},
      {5.0f, 0x7F, 127.0f / 128.0f},
      {-5.0f, 0x80, -1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0x00, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    TerrainVertex v;
    // The normal is packed into the diffuse word and overwrites its colour, but must leave alpha
    // alone; 0.6 * 255 is 153.
    v.SetDiffuse(0, 0, 0, 0.6f);  // byte 3 (alpha 153) stays
    v.SetNormal(c.in, 0.0f, -c.in);
    const Bytes bytes = BytesOf(v);
    EXPECT_EQ(bytes[12], c.stored);
    EXPECT_EQ(bytes[15], 153);
    float x, y, z;
    v.GetNormal(x, y, z);
    EXPECT_EQ(x, c.out);
    EXPECT_EQ(y, 0.0f);
  }
  TerrainVertex v;
  v.SetNormal(0, 0, -1);
  float x, y, z;
  v.GetNormal(x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, -1.0f);
}

TEST(TerrainVertexTest, FieldsAtTheirOffsets) {
  TerrainVertex v;
  v.SetPosition(1.0f, 2.0f, -1.0f);
  v.SetTX1(0.5f, 1.0f);
  v.SetTX2(2.0f, 0.5f);
  const Bytes bytes = BytesOf(v);
  // Single-precision values, low byte first; 1.0f is 0x3F800000. The two texture pairs differ in
  // order, so swapped coordinates or pairs would show.
  const Bytes one{0, 0, 0x80, 0x3F}, two{0, 0, 0, 0x40}, minusOne{0, 0, 0x80, 0xBF}, half{0, 0, 0, 0x3F};
  EXPECT_EQ(Slice(bytes, 0, 4), one);
  EXPECT_EQ(Slice(bytes, 4, 4), two);
  EXPECT_EQ(Slice(bytes, 8, 4), minusOne);
  EXPECT_EQ(Slice(bytes, 16, 4), half);
  EXPECT_EQ(Slice(bytes, 20, 4), one);
  EXPECT_EQ(Slice(bytes, 24, 4), two);
  EXPECT_EQ(Slice(bytes, 28, 4), half);
  float u, w;
  v.GetTX2(u, w);
  EXPECT_EQ(u, 2.0f);
  EXPECT_EQ(w, 0.5f);
  EXPECT_EQ(v.Z(), -1.0f);
}

TEST(CourseSmallRecordsTest, PanoramaAndHelpers) {
  const tagPanorama panorama(1, -2, 0x0304);
  // Three 16-bit values without padding, six bytes in all. Index 3 is past the last and reads as
  // 0.
  EXPECT_EQ(BytesOf(panorama), (Bytes{1, 0, 0xFE, 0xFF, 0x04, 0x03}));
  EXPECT_EQ(panorama.GetValue(1), -2);
  EXPECT_EQ(panorama.GetValue(3), 0);

  TerrainVertexHelper helper;
  helper.SetWord(0x11223344);
  helper.SetByte(0x55);
  TerrainVertexHelper copy;
  copy = helper;
  // A 32-bit word and one byte take exactly five bytes, and assignment carries both over.
  EXPECT_EQ(BytesOf(copy), (Bytes{0x44, 0x33, 0x22, 0x11, 0x55}));
}

// ---- Gallery ----

class TestGallery : public CourseData::GalleryInfo {};

TEST(GalleryInfoTest, SizesAndBoundedSections) {
  // A four-byte count is followed by sections of 116 bytes: 13 words (52) and eight rows of two
  // 4-byte values (64). Three sections give 4 + 3 * 116 = 352.
  EXPECT_EQ(CourseData::GalleryInfo::Size(3), 352);
  EXPECT_EQ(CourseData::GalleryInfo::Size(0), 4);
  TestGallery gallery;
  Bytes expected(120, 0);
  // A new gallery already counts one section, which is why section 0 can be reached at once.
  expected[0] = 1;
  EXPECT_EQ(BytesOf(gallery), expected);
  EXPECT_EQ(gallery.GetNumSections(), 1);
  EXPECT_EQ(gallery.Size(), 120);
  ASSERT_NE(gallery.GetSection(0), nullptr);
  EXPECT_EQ(gallery.GetSection(1), nullptr);
  EXPECT_EQ(gallery.GetSection(-1), nullptr);
  EXPECT_EQ(gallery.GetRow(0, 8), nullptr);
  EXPECT_EQ(gallery.GetRow(0, -1), nullptr);
  gallery.GetRow(0, 7)->SetValue(1, -2);
  gallery.GetSection(0)->SetWord(12, 0xAABBCCDD);
  const Bytes bytes = BytesOf(gallery);
  EXPECT_EQ(Slice(bytes, 4 + 48, 4), (Bytes{0xDD, 0xCC, 0xBB, 0xAA}));
  // The second value of the last row ends at byte 120, the very end of the record.
  EXPECT_EQ(Slice(bytes, 4 + 52 + 7 * 8 + 4, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(gallery.GetRow(0, 7)->GetValue(1), -2);
  EXPECT_EQ(gallery.GetRow(0, 7)->GetValue(2), 0);
  // The bound follows the stored count and not the space: section 0 becomes null though its bytes
  // are still in the object.
  gallery.SetNumSections(0);
  EXPECT_EQ(gallery.GetSection(0), nullptr);
}

// ---- CrcC ----

TEST(CrcCTest, KnownValueAndInStepsAdding) {
  const std::string text = "123456789";
  // The standard check value of CRC-32 for these nine digits.
  EXPECT_EQ(CrcC::Of(text.data(), text.size()).GetVal(), 0xCBF43926u);
  EXPECT_EQ(CrcC::Of(nullptr, 0).GetVal(), 0u);
  CrcC inSteps;
  // Adding four bytes and then five must match one pass over all nine, so the running state has to
  // carry over between calls.
  inSteps.Add(text.data(), 4).Add(text.data() + 4, 5);
  CrcC copy;
  copy = inSteps;
  EXPECT_EQ(copy.GetVal(), 0xCBF43926u);
}

}  // namespace
