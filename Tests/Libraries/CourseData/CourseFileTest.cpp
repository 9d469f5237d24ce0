/*
 * Builds one sample course block in memory and runs it through the course file code in both
 * directions. SampleCourse fills the block through the record classes, SampleGolden pins the bytes
 * this must give, and ImageOf wraps a block in a hand-made 32-byte file header, so loading can be
 * tested without the writer. The tests then save, load, pack and reload the sample, or change a
 * few bytes and expect a particular refusal. Offsets, golden bytes and bad-layout cases describe
 * the same layout, so a change to a record's size has to be carried through them together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CourseData/CourseFile.h"
#include "Host/ByteOrder.h"
#include "Support/TestFolders.h"
#include "model/course/CourseDataManager.h"
#include "model/course/TerrainVertex.h"
#include "model/math/CrcC.h"

namespace {

using Bytes = std::vector<unsigned char>;
using CourseData::CourseBlock;
using CourseData::CourseFileStatus;

// Where the sample course puts its regions (offsets in the block).
constexpr std::size_t kDescriptors = 804;  // three descriptors
// The regions adjoin with no gap: 804 + 3 * 19 = 861, then 114 bytes of position header reach 975,
// and two patches of 310 reach 1595. A region that grows by one byte therefore overlaps its
// neighbour, which the layout check refuses.
constexpr std::size_t kPosition = 861;
constexpr std::size_t kPatches = 975;               // two patches
constexpr std::size_t kObjectTable = 1595;          // two entries
constexpr std::size_t kObjectA = 1603;              // two parts: 61 + 88 bytes
constexpr std::size_t kIndicesA = kObjectA + 149;   // three indices
constexpr std::size_t kPointsA = kObjectA + 155;    // three 32-byte points
constexpr std::size_t kExtendedA = kObjectA + 251;  // five bytes
// An object has room for one part even when it has none: 61 + 44 = 105. Object A with two parts
// takes 61 + 2 * 44 = 149 before its data starts.
constexpr std::size_t kObjectB = 1859;              // no parts: 105 bytes
constexpr std::size_t kGallery = 1964;              // two sections
constexpr std::size_t kRenderProps = 2200;          // three entries
constexpr std::size_t kBlockSize = 2220;            // eight unclaimed bytes at the end

// The first three members are numbers and are stored low byte first, the last eight bytes in the
// order written, so the block begins this GUID with 44 33 22 11 66 55 88 77 99.
const GUID kGuid = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};

// A course with one of every region, built through the records' own members.
CourseBlock SampleCourse(int version) {
  // Several tests build the sample again and compare whole blocks, so two calls with the same
  // version must give equal bytes, the unclaimed tail included.
  CourseBlock block(kBlockSize);
  tagCourse* h = block.Header();
  h->SetVersion(version, true);
  h->SetGuid(kGuid);
  h->SetNumTextures(5);
  h->SetMin(-1.0f, 0.5f, 2.0f);
  h->SetMax(1.0f, 2.0f, -1.0f);
  h->SetOffset(tagCourse::kFirstDesc, kDescriptors);
  // The reference is to the last descriptor itself, not to the end of the list: 804 + 2 * 19 = 842
  // for three descriptors.
  h->SetOffset(tagCourse::kLastDesc, kDescriptors + 2 * 19);
  tagDescriptor* desc = block.At<tagDescriptor>(kDescriptors + 19);
  // This call fills the dwords at 827 and 831; the CD location has its own dword at 823 and is set
  // afterwards, so it ends as -2.
  desc->SetLocations(0x01020304);
  desc->SetCDLocation(-2);
  desc->SetSize(4096);
  desc->SetLocToHD();

  h->SetOffset(tagCourse::kPositionInfo, kPosition);
  block.At<CourseInfoHeader2>(kPosition)->Data()[113] = 0x5A;

  h->SetNumPatches(2);
  h->SetOffset(tagCourse::kPatchTable, kPatches);
  // The constructors run in place, before any setter touches the patches. Run later, they could
  // reset what the setters wrote.
  for (int i = 0; i < 2; ++i) new (block.At<tagPatch>(kPatches + 310 * i)) tagPatch();
  tagPatch* patch = block.At<tagPatch>(kPatches + 310);
  patch->GetDescriptor().SetCDLocation(77);
  patch->SetNum3DTrees(12);
  patch->SetPointCount(2, 900);
  patch->MakeInView(true);
  // Patch 0 gets smaller numbers than patch 1 (3 trees against 12, 40 points against 900), so the
  // manager's maximums show that it looked past the first patch.
  block.At<tagPatch>(kPatches)->SetNum3DTrees(3);
  block.At<tagPatch>(kPatches)->SetPointCount(0, 40);

  h->SetNum3DObjects(2);
  h->SetOffset(tagCourse::kObjectTable, kObjectTable);
  // Table entries are offsets from the start of the block, while the offsets inside a part count
  // from the start of its object: 149 in part 0 means 1603 + 149 = 1752, which is kIndicesA.
  Platform::StoreLE<DWORD>(block.Data() + kObjectTable, kObjectA);
  Platform::StoreLE<DWORD>(block.Data() + kObjectTable + 4, kObjectB);
  tagPolyObject* a = block.At<tagPolyObject>(kObjectA);
  a->SetExtents(1.0f, 2.0f, -1.0f);
  // The extents start as the single point (1, 2, -1), and this second point widens them to a
  // minimum of (1, 0.5, -1) and a maximum of (2, 2, -1). The width is then 2 - 1 = 1.
  a->UpdateExtents(2.0f, 0.5f, -1.0f);
  a->SetSizeClass(OBJECT_SIZE_LARGE);
  a->SetName("flagpole");
  a->SetNumParts(2);
  tagPolyObject::PartInfo* part = a->GetPart(0);
  part->SetNumIndices(3);
  part->SetPolysOffset(149);
  part->SetNumPoints(3);
  part->SetPointsOffset(155);
  part->SetExtendedInfoSize(5);
  part->SetExtendedInfoOffset(251);
  // The indices are 2, 1, 0, in falling order, so a reader that returned positions instead of the
  // stored values would be noticed.
  for (int i = 0; i < 3; ++i) Platform::StoreLE<WORD>(block.Data() + kIndicesA + 2 * i, static_cast<WORD>(2 - i));
  TerrainVertex* point = block.At<TerrainVertex>(kPointsA + 32);
  point->SetPosition(1.0f, 2.0f, -1.0f);
  // The colour is stored as blue, green, red, alpha, and each channel is cut down to a whole
  // number: 0.5 * 255 = 127.5 becomes 127, so the bytes are 00 7F FF FF.
  point->SetDiffuse(1.0f, 0.5f, 0.0f, 1.0f);
  point->SetTX1(0.5f, 1.0f);
  point->SetTX2(2.0f, 0.5f);
  std::memcpy(block.Data() + kExtendedA, "extra", 5);
  // Part 1 has no data, but its offsets still have to lie in the block. 256 is the end of part 0's
  // extended information (251 + 5), where object B begins; empty regions may stand there without
  // counting as an overlap.
  a->GetPart(1)->SetPolysOffset(256);
  a->GetPart(1)->SetPointsOffset(256);
  a->GetPart(1)->SetExtendedInfoOffset(256);
  tagPolyObject* b = block.At<tagPolyObject>(kObjectB);
  b->SetSizeClass(OBJECT_SIZE_SMALL);
  b->SetName("bench");

  h->SetOffset(tagCourse::kGallery, kGallery);
  auto* gallery = reinterpret_cast<CourseData::GalleryInfo*>(block.Data() + kGallery);
  gallery->SetNumSections(2);
  gallery->GetSection(1)->SetWord(0, 0xCAFEF00D);
  // Row 3 of section 1 lies at 1964 + 4 + 116 + 52 + 3 * 8 = 2160. The value -7 pins the sign as
  // well, stored as 0xFFFFFFF9.
  gallery->GetRow(1, 3)->SetValue(0, -7);
  gallery->GetRow(1, 3)->SetValue(1, 8);

  h->SetNumRenderProps(3);
  h->SetOffset(tagCourse::kRenderProps, kRenderProps);
  for (DWORD i = 0; i < 3; ++i) Platform::StoreLE<DWORD>(block.Data() + kRenderProps + 4 * i, 0x100 + i);
  return block;
}

// Splits the value by shifts, so expected bytes come out the same on any host and do not depend on
// Platform::StoreLE, which the sample itself is written with.
Bytes LE32(std::uint32_t v) {
  return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
          static_cast<unsigned char>(v >> 24)};
}
// Single-precision floats as stored, low byte first: 1.0f is 0x3F800000 and so becomes 00 00 80
// 3F.
const Bytes kOne{0, 0, 0x80, 0x3F}, kTwo{0, 0, 0, 0x40}, kMinusOne{0, 0, 0x80, 0xBF}, kHalf{0, 0, 0, 0x3F};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The sample course's bytes at their offsets in the block.
struct Golden {
  const char* field;
  std::size_t offset;
  Bytes bytes;
};
// The offsets are plain numbers rather than the constants above, so moving a constant together
// with its record still fails here. The first entry shows the version word: 5 with the architect
// flag in the top bit is 0x8005, stored as 05 80.
const std::vector<Golden>& SampleGolden() {
  static const std::vector<Golden> golden = {
      {"version 5, architect", 0, {0x05, 0x80}},
      {"GUID", 2, {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}},
      {"patch count", 70, {2, 0}},
      {"3-D object count", 72, {2, 0}},
      {"texture count", 80, {5, 0}},
      {"first descriptor", 108, LE32(804)},
      {"last descriptor", 204, LE32(842)},
      {"position header", 224, LE32(861)},
      {"maximum", 232, Concat({kOne, kTwo, kMinusOne})},
      {"patch table", 260, LE32(975)},
      {"3-D object table", 264, LE32(1595)},
      {"gallery", 268, LE32(1964)},
      {"render-property table", 272, LE32(2200)},
      {"render-property count", 276, LE32(3)},
      {"minimum", 792, Concat({kMinusOne, kHalf, kTwo})},
      {"descriptor 1", 823,
       Concat({{0xFE, 0xFF, 0xFF, 0xFF}, LE32(0x01020304), LE32(0x01020304), LE32(4096), {0, 0, 0x01}})},
      {"position header's last byte", 861 + 113, {0x5A}},
      {"patch 0 trees and first point count", 975 + 47, {3, 0, 0, 0, 40, 0}},
      {"patch 0 layer word", 975 + 97, {0x20, 0x04, 0, 0}},
      {"patch 1 descriptor", 1285, LE32(77)},
      {"patch 1 trees", 1285 + 47, {12, 0}},
      {"patch 1 third point count", 1285 + 55, {0x84, 0x03}},
      {"patch 1 view byte", 1285 + 149, {0x01}},
      {"object table", 1595, Concat({LE32(1603), LE32(1859)})},
      {"object A extents", 1603, Concat({kOne, kHalf, kMinusOne, kTwo, kTwo, kMinusOne})},
      {"object A parts and size class", 1603 + 24, Concat({LE32(2), LE32(3)})},
      {"object A name", 1603 + 36, {'f', 'l', 'a', 'g', 'p', 'o', 'l', 'e', 0}},
      {"object A part 0", 1603 + 61, Concat({LE32(3), LE32(149), LE32(0), LE32(155), LE32(3), LE32(5), LE32(251)})},
      {"object A part 1 offsets", 1603 + 105 + 4, LE32(256)},
      {"object A indices", 1752, {2, 0, 1, 0, 0, 0}},
      {"object A point 1", 1758 + 32,
       Concat({kOne, kTwo, kMinusOne, {0x00, 0x7F, 0xFF, 0xFF}, kHalf, kOne, kTwo, kHalf})},
      {"object A extended information", 1854, {'e', 'x', 't', 'r', 'a'}},
      {"object B size class and name", 1859 + 28, Concat({LE32(0), LE32(0), {'b', 'e', 'n', 'c', 'h', 0}})},
      {"gallery count", 1964, LE32(2)},
      {"gallery section 1 word 0", 1964 + 4 + 116, LE32(0xCAFEF00D)},
      {"gallery section 1 row 3", 1964 + 4 + 116 + 52 + 24, Concat({LE32(0xFFFFFFF9), LE32(8)})},
      {"render properties", 2200, Concat({LE32(0x100), LE32(0x101), LE32(0x102)})},
  };
  return golden;
}

// A file image written by hand: our file header, then the block as it is.
Bytes ImageOf(const Bytes& block) {
  // The header is 32 bytes: a four-letter mark, the container format at 4, the packing at 6, the
  // unpacked block size at 8, a second size at 12, the checksum at 16 and twelve zero bytes. Both
  // sizes are equal here because the block is not packed. The checksum is taken from the block
  // passed in, so even a block changed on purpose gets a matching one.
  Bytes image = Concat({{'Q', 'C', 'R', 'S', 1, 0, 0, 0},
                        LE32(static_cast<std::uint32_t>(block.size())),
                        LE32(static_cast<std::uint32_t>(block.size())),
                        LE32(CrcC::Of(block.data(), block.size()).GetVal()),
                        Bytes(12, 0)});
  image.insert(image.end(), block.begin(), block.end());
  return image;
}

Bytes BytesOf(const CourseBlock& block) { return Bytes(block.Data(), block.Data() + block.Size()); }

// Each call asks for a folder of its own, which matters when two images with the default name must
// exist at once, as in AFailedLoadKeepsTheCourseHeld. A failed write is reported with EXPECT_TRUE
// because the ASSERT macros cannot be used in a function that returns a value.
std::string WriteImage(const Bytes& image, const std::string& name = "Course.tcr") {
  const std::string path = Support::MakeTempFolder("course") + "/" + name;
  EXPECT_TRUE(Support::WriteTextFile(path, std::string(image.begin(), image.end())));
  return path;
}

// The string is only a byte container here: zero bytes and line ends have to come through
// unchanged, or the size and block comparisons fail.
Bytes ReadImage(const std::string& path) {
  const std::string text = Support::ReadTextFile(path);
  return Bytes(text.begin(), text.end());
}

TEST(CourseFileTest, WrittenFileHoldsEveryRecordAtItsOffsets) {
  CourseDataManager manager;
  ASSERT_TRUE(manager.AdoptCourse(SampleCourse(5)).ok());
  const std::string path = Support::MakeTempFolder("course") + "/Sample.tcr";
  ASSERT_TRUE(manager.SaveCourse(path.c_str()).ok());

  const Bytes image = ReadImage(path);
  ASSERT_EQ(image.size(), 32 + kBlockSize);
  const Bytes block(image.begin() + 32, image.end());
  // A header is rebuilt around the block that was read back, so the saved sizes and checksum are
  // compared with ones the writer did not supply. Only the first 32 bytes are compared, since the
  // blocks are equal by construction.
  const Bytes handMade = ImageOf(block);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 32), Bytes(handMade.begin(), handMade.begin() + 32));
  for (const Golden& g : SampleGolden()) {
    SCOPED_TRACE(g.field);
    EXPECT_EQ(Bytes(block.begin() + static_cast<long>(g.offset),
                    block.begin() + static_cast<long>(g.offset + g.bytes.size())),
              g.bytes);
  }
  // The golden list names only chosen fields; this also catches a stray change in the bytes
  // between them.
  EXPECT_EQ(block, BytesOf(SampleCourse(5)));
}

TEST(CourseFileTest, LoadedCourseAnswersThroughItsRecords) {
  CourseDataManager manager;
  // The image comes from ImageOf and not from SaveCourse, so a mistake shared by writer and reader
  // cannot cancel itself out.
  const auto loaded = manager.LoadCourse(WriteImage(ImageOf(BytesOf(SampleCourse(5)))).c_str());
  ASSERT_TRUE(loaded.ok()) << loaded.detail;

  EXPECT_EQ(manager.GetVersion(), 5);
  EXPECT_TRUE(manager.IsArchitectCourse());
  EXPECT_FALSE(manager.IsCompressed());
  EXPECT_TRUE(manager.GetCourseGUID() == kGuid);
  EXPECT_EQ(manager.PatchCount(), 2);
  EXPECT_EQ(manager.GetNum3DObjects(), 2);
  EXPECT_EQ(manager.GetNumTextures(), 5);
  const tagCourse* h = manager.GetCourseDataPtr();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->MinX(), -1.0f);
  EXPECT_EQ(h->MaxY(), 2.0f);
  // Numbers follow from the distance to the first descriptor: (842 - 804) / 19 = 2.
  EXPECT_EQ(h->GetDescNum(h->GetLastDesc()), 2);
  const tagDescriptor& desc = h->GetFirstDesc()[1];
  EXPECT_TRUE(desc.IsOnHD());
  EXPECT_EQ(desc.GetCDLocation(), -2);
  EXPECT_EQ(desc.GetSize(), 4096);
  ASSERT_NE(manager.GetPositionInfo(), nullptr);
  EXPECT_EQ(manager.GetPositionInfo()->Data()[113], 0x5A);

  const tagPatch* patches = manager.GetPatchTablePtr();
  ASSERT_NE(patches, nullptr);
  EXPECT_EQ(patches[1].GetDescriptor().GetCDLocation(), 77);
  EXPECT_TRUE(patches[1].IsInView());
  EXPECT_FALSE(patches[0].IsInView());
  EXPECT_EQ(manager.GetMaxObjectCount(), 12);
  EXPECT_EQ(manager.GetMaxPointsCount(), 900);

  // The index counts within a size class, not within the object table: the bench is entry 1 of the
  // table but small object 0, and there is no large object 1.
  tagPolyObject* a = manager.GetLargeObject(0);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->Name(), "flagpole");
  EXPECT_EQ(a->Width(), 1.0f);
  EXPECT_EQ(a->GetPolys(0)[0], 2);
  EXPECT_EQ(a->GetPolys(0)[2], 0);
  const auto* point = static_cast<const TerrainVertex*>(a->GetPoints(0)) + 1;
  EXPECT_EQ(point->Y(), 2.0f);
  EXPECT_EQ(point->GetDiffuse().g, 127);
  EXPECT_EQ(std::memcmp(a->GetExtendedInfo(0), "extra", 5), 0);
  EXPECT_EQ(a->GetPolys(2), nullptr);
  EXPECT_EQ(manager.GetLargeObject(1), nullptr);
  ASSERT_NE(manager.GetSmallObject(0), nullptr);
  EXPECT_STREQ(manager.GetSmallObject(0)->Name(), "bench");
  EXPECT_EQ(manager.GetMediumObject(0), nullptr);
  EXPECT_EQ(manager.GetMinorObject(-1), nullptr);
  // The size classes run from 0 to 3, so 4 must be answered with null and not used as a class. The
  // layout check refuses the same value in a file.
  EXPECT_EQ(manager.Get3DObjectBySize(0, static_cast<ObjectSizeE>(4)), nullptr);

  CourseData::GalleryInfo* gallery = manager.GetGalleryInfo();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->GetNumSections(), 2);
  EXPECT_EQ(gallery->Size(), 236);
  EXPECT_EQ(gallery->GetSection(1)->GetWord(0), 0xCAFEF00Du);
  EXPECT_EQ(gallery->GetRow(1, 3)->GetValue(0), -7);
  EXPECT_EQ(gallery->GetSection(2), nullptr);

  EXPECT_EQ(manager.GetRenderProps(2), 0x102u);
  EXPECT_EQ(manager.GetRenderProps(3), 0u);
  EXPECT_EQ(manager.GetRenderProps(65535), 0u);
  manager.SetRenderProps(3, 9);  // past the table: nothing is written
  manager.SetRenderProps(65535, 9);
  EXPECT_EQ(manager.GetRenderProps(3), 0u);
  // Entry 3 would lie at 2200 + 3 * 4 = 2212, inside the block's eight unclaimed bytes, where a
  // stray write would disturb no record. Comparing the whole block after both out-of-range writes
  // is what would reveal it.
  EXPECT_EQ(BytesOf(SampleCourse(5)),
            Bytes(reinterpret_cast<const unsigned char*>(h), reinterpret_cast<const unsigned char*>(h) + kBlockSize));
}

TEST(CourseFileTest, CompressedVersionsArePackedAndLoadTheSame) {
  CourseDataManager manager;
  ASSERT_TRUE(manager.AdoptCourse(SampleCourse(7)).ok());
  EXPECT_TRUE(manager.IsCompressed());
  EXPECT_TRUE(manager.HasSkirtProps());
  // The change is made after the course was adopted, so finding it in the reloaded file shows that
  // saving takes the manager's current data.
  manager.SetRenderProps(1, 0xDEADBEEF);
  const std::string path = Support::MakeTempFolder("course") + "/Packed.tcr";
  ASSERT_TRUE(manager.SaveCourse(path.c_str()).ok());

  const Bytes image = ReadImage(path);
  // The block is mostly zeros, so packing must bring it below half: 32 + 2220 / 2 = 1142 bytes,
  // file header included. An image stored unpacked would be 2252.
  EXPECT_LT(image.size(), 32 + kBlockSize / 2);
  EXPECT_EQ(Bytes(image.begin() + 6, image.begin() + 8), (Bytes{1, 0}));
  EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 12), LE32(kBlockSize));

  CourseDataManager reloaded;
  ASSERT_TRUE(reloaded.LoadCourse(path.c_str()).ok());
  EXPECT_EQ(reloaded.GetVersion(), 7);
  EXPECT_EQ(reloaded.GetRenderProps(1), 0xDEADBEEFu);
  Bytes expected = BytesOf(SampleCourse(7));
  Platform::StoreLE<DWORD>(expected.data() + kRenderProps + 4, 0xDEADBEEF);
  const auto* h = reinterpret_cast<const unsigned char*>(reloaded.GetCourseDataPtr());
  EXPECT_EQ(Bytes(h, h + kBlockSize), expected);

  CourseDataManager version6;
  CourseBlock six = SampleCourse(6);
  // SampleCourse always sets the architect flag; setting the version again clears it. This has to
  // happen before the block is moved into the manager.
  six.Header()->SetVersion(6, false);
  ASSERT_TRUE(version6.AdoptCourse(std::move(six)).ok());
  EXPECT_TRUE(version6.IsCompressed());
  EXPECT_FALSE(version6.HasSkirtProps());
  EXPECT_FALSE(version6.IsArchitectCourse());
}

// A change to the sample block, and what the loader must say of it.
struct BadLayout {
  const char* name;
  std::function<void(Bytes&)> change;
  const char* detail;  // a part of the refusal's detail
};

// Writes byte by byte order, not through a typed pointer, because many fields start at odd
// offsets: object A's part count, for one, is at 1603 + 24 = 1627.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) { Platform::StoreLE<std::uint32_t>(b.data() + at, v); }
void Put16(Bytes& b, std::size_t at, std::uint16_t v) { Platform::StoreLE<std::uint16_t>(b.data() + at, v); }

TEST(CourseFileTest, RefusesCountsAndReferencesThatDoNotFitTheBlock) {
  // Within a 44-byte part the dwords used below are the index count at 0, polygon offset at 4,
  // points offset at 12, point count at 16, extended size at 20 and extended offset at 24.
  const std::size_t partA = kObjectA + 61;
  // Each case spoils one thing in a good block, and the expected text tells which check refused
  // it. Some sit just past the edge: ten render properties need 2200 + 40 = 2240 bytes of 2220.
  // Others would pass if sums wrapped at 32 bits: a patch table at 0xFFFFFFF0 plus 620 bytes would
  // seem to end at 604. The count of 65537 render properties would not fit either, so its text
  // also fixes that the surface-id limit is tested first.
  const BadLayout cases[] = {
      // Oversized counts.
      {"patch count", [](Bytes& b) { Put16(b, 70, 60000); }, "patch table lies outside"},
      {"object count", [](Bytes& b) { Put16(b, 72, 30000); }, "3-D object table lies outside"},
      {"part count", [](Bytes& b) { Put32(b, kObjectA + 24, 1000); }, "3-D object 0 lies outside"},
      {"huge part count", [](Bytes& b) { Put32(b, kObjectA + 24, 0x7FFFFFFF); }, "3-D object 0 lies outside"},
      {"polygon indices", [=](Bytes& b) { Put32(b, partA, 100000); }, "part 0 polygon indices lies outside"},
      {"points", [=](Bytes& b) { Put32(b, partA + 16, 0x7FFFFFFF); }, "part 0 points lies outside"},
      {"extended information", [=](Bytes& b) { Put32(b, partA + 20, 1000); }, "extended information lies outside"},
      {"gallery sections", [](Bytes& b) { Put32(b, kGallery, 1000); }, "gallery lies outside"},
      {"render-property count", [](Bytes& b) { Put32(b, 276, 65537); }, "more entries than surface ids"},
      {"render properties past the end", [](Bytes& b) { Put32(b, 276, 10); }, "render-property table lies outside"},
      // Negative counts.
      {"negative texture count", [](Bytes& b) { Put16(b, 80, 0xFFFF); }, "texture count is negative"},
      {"negative object count", [](Bytes& b) { Put16(b, 72, 0x8000); }, "3-D object count is negative"},
      {"negative part count", [](Bytes& b) { Put32(b, kObjectA + 24, 0xFFFFFFFF); }, "negative part count"},
      {"negative point count", [=](Bytes& b) { Put32(b, partA + 16, 0xFFFFFFFE); }, "negative count or size"},
      {"negative gallery count", [](Bytes& b) { Put32(b, kGallery, 0x80000000); }, "negative section count"},
      {"negative tree count", [](Bytes& b) { Put16(b, kPatches + 310 + 47, 0xFFFF); }, "patch 1 has a negative"},
      // Offsets past the end, or into the header.
      {"position header past the end", [](Bytes& b) { Put32(b, 224, kBlockSize - 100); },
       "position header lies outside"},
      {"position header in the header", [](Bytes& b) { Put32(b, 224, 100); }, "position header lies outside"},
      {"patch table far away", [](Bytes& b) { Put32(b, 260, 0xFFFFFFF0); }, "patch table lies outside"},
      {"object past the end", [](Bytes& b) { Put32(b, kObjectTable + 4, kBlockSize - 50); },
       "3-D object 1 lies outside"},
      {"object beyond the block", [](Bytes& b) { Put32(b, kObjectTable + 4, 0x80000000); },
       "3-D object 1 lies outside"},
      {"points past the end", [=](Bytes& b) { Put32(b, partA + 12, 0xFFFFFFFF); }, "part 0 points lies outside"},
      {"indices past the end", [=](Bytes& b) { Put32(b, partA + 4, kBlockSize - kObjectA - 2); },
       "polygon indices lies outside"},
      {"empty part's data past the end", [=](Bytes& b) { Put32(b, partA + 44 + 24, 0x10000); },
       "part 1 extended information lies outside"},
      {"gallery past the end", [](Bytes& b) { Put32(b, 268, kBlockSize - 2); }, "gallery lies outside"},
      {"descriptors past the end", [](Bytes& b) { Put32(b, 204, 804 + 19 * 76); }, "descriptor list lies outside"},
      // References missing or malformed.
      {"render properties without a table", [](Bytes& b) { Put32(b, 272, 0); }, "3 entries but no reference"},
      {"patches without a table", [](Bytes& b) { Put32(b, 260, 0); }, "2 entries but no reference"},
      {"object without a reference", [](Bytes& b) { Put32(b, kObjectTable, 0); }, "3-D object 0 has no reference"},
      {"descriptor list with one end", [](Bytes& b) { Put32(b, 204, 0); }, "only one end"},
      {"descriptor list not in steps of 19", [](Bytes& b) { Put32(b, 204, 804 + 20); }, "whole number"},
      {"descriptor list backwards",
       [](Bytes& b) {
         // Both ends stay valid descriptor positions and their distance, -38, is still a multiple
         // of 19, so only the order of the two is wrong.
         Put32(b, 108, 842);
         Put32(b, 204, 804);
       },
       "whole number"},
      // Contents that the accessors rely on.
      {"polygon index past the points", [](Bytes& b) { Put16(b, kIndicesA + 2, 3); }, "polygon index past its points"},
      {"unterminated name", [](Bytes& b) { std::memset(b.data() + kObjectB + 36, 'x', 25); }, "unterminated name"},
      {"size class", [](Bytes& b) { Put32(b, kObjectB + 28, 4); }, "unknown size class"},
      // Regions that overlap, so a write to one could change another.
      {"render properties on the object table", [](Bytes& b) { Put32(b, 272, kObjectTable); }, "overlaps"},
      {"position header on the descriptors", [](Bytes& b) { Put32(b, 224, 804 + 30); }, "overlaps"},
      {"one object twice", [](Bytes& b) { Put32(b, kObjectTable + 4, kObjectA); }, "overlaps"},
      {"points inside their object", [=](Bytes& b) { Put32(b, partA + 12, 0); }, "overlaps"},
  };
  const Bytes good = BytesOf(SampleCourse(5));
  // The unchanged block has to pass first; otherwise the refusals below could come from the sample
  // and not from the change.
  ASSERT_TRUE(CourseData::CheckCourseBlock(good.data(), good.size()).ok());
  for (const BadLayout& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    c.change(bad);
    // The target holds version 4 and the image version 5, so reading 4 after the refusal shows
    // that nothing was decoded into it.
    CourseBlock block = SampleCourse(4);
    // The checksum is computed after the change, so decoding gets past it and reaches the layout
    // check.
    const Bytes image = ImageOf(bad);
    const auto result = CourseData::DecodeCourseFile(image.data(), image.size(), block);
    EXPECT_EQ(result.status, CourseFileStatus::kBadLayout);
    EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
    EXPECT_EQ(block.Header()->GetVersion(), 4);  // left as it was
    // Nor can such a block be taken in or written.
    CourseDataManager manager;
    EXPECT_EQ(manager.AdoptCourse(CourseBlock(bad.data(), bad.size())).status, CourseFileStatus::kBadLayout);
    EXPECT_EQ(manager.GetCourseDataPtr(), nullptr);
    std::vector<BYTE> encoded;
    EXPECT_EQ(CourseData::EncodeCourseFile(CourseBlock(bad.data(), bad.size()), encoded).status,
              CourseFileStatus::kBadLayout);
  }
}

TEST(CourseFileTest, RefusesDamagedAndForeignFiles) {
  const Bytes good = ImageOf(BytesOf(SampleCourse(5)));
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    CourseFileStatus status;
  };
  // The returned function runs later, in the loop, so it keeps its own copy of the change but
  // refers to the shared good image. It alters a fresh copy, which keeps the cases independent of
  // each other.
  auto changed = [&good](std::function<void(Bytes&)> change) {
    return [&good, change] {
      Bytes image = good;
      change(image);
      return image;
    };
  };
  auto cut = [&good](std::size_t size) {
    return [&good, size] { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
  };
  // Missing bytes count as truncated, while extra ones count as damaged. The checksum case flips a
  // bit in the block's last byte, which belongs to no record, so the layout stays valid and only
  // the checksum can tell.
  const Case cases[] = {
      {"empty", cut(0), CourseFileStatus::kTruncated},
      {"inside the file header", cut(31), CourseFileStatus::kTruncated},
      {"header only", cut(32), CourseFileStatus::kTruncated},
      {"inside the course header", cut(32 + 400), CourseFileStatus::kTruncated},
      {"one byte short", cut(good.size() - 1), CourseFileStatus::kTruncated},
      {"a byte too many", changed([](Bytes& b) { b.push_back(0); }), CourseFileStatus::kDamaged},
      {"not ours", changed([](Bytes& b) { b[0] = 'X'; }), CourseFileStatus::kNotCourseFile},
      {"a later container format", changed([](Bytes& b) { b[4] = 2; }), CourseFileStatus::kNotCourseFile},
      {"an unknown packing", changed([](Bytes& b) { b[6] = 9; }), CourseFileStatus::kNotCourseFile},
      {"checksum", changed([](Bytes& b) { b[32 + kBlockSize - 1] ^= 1; }), CourseFileStatus::kDamaged},
      {"block smaller than a header", changed([](Bytes& b) {
         // Both size fields change together so that they agree with each other; 100 is less than
         // the 804 bytes of the course header.
         Put32(b, 8, 100);
         Put32(b, 12, 100);
       }),
       CourseFileStatus::kDamaged},
      {"block sizes disagree", changed([](Bytes& b) { Put32(b, 8, kBlockSize - 4); }), CourseFileStatus::kDamaged},
      {"block too large", changed([](Bytes& b) { Put32(b, 8, 0xFFFFFFFF); }), CourseFileStatus::kTooLarge},
      {"packed block claiming far more than it can hold", changed([](Bytes& b) {
         // Marking the block as packed lets the two sizes differ. It then claims 209,715,200 bytes
         // from 2220 stored ones; the answer is damaged and not too large, so the claim is judged
         // against the stored size as well as the fixed limit.
         b[6] = 1;
         Put32(b, 8, 200u << 20);
       }),
       CourseFileStatus::kDamaged},
      {"packed block that does not unpack to its size", changed([](Bytes& b) { b[6] = 1; }),
       CourseFileStatus::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes image = c.image();
    CourseBlock block = SampleCourse(4);
    EXPECT_EQ(CourseData::DecodeCourseFile(image.data(), image.size(), block).status, c.status);
    EXPECT_EQ(block.Header()->GetVersion(), 4);
  }
}

TEST(CourseFileTest, AFailedLoadKeepsTheCourseHeld) {
  CourseDataManager manager;
  ASSERT_TRUE(manager.AdoptCourse(SampleCourse(5)).ok());
  // The address is kept, not just the contents: after each failed load the manager must still hold
  // the same block, so pointers obtained earlier remain valid.
  const tagCourse* held = manager.GetCourseDataPtr();

  Bytes truncated = ImageOf(BytesOf(SampleCourse(3)));
  // Ten bytes take away the unclaimed tail and the last two bytes of the render-property table.
  truncated.resize(truncated.size() - 10);
  Bytes oversized = BytesOf(SampleCourse(3));
  Put32(oversized, kGallery, 5000);
  const std::string folder = Support::MakeTempFolder("course");
  // The four failures stop at different stages: too few bytes, a complete file with a gallery of
  // 5000 sections, no file at all, and a folder in place of a file.
  const struct {
    std::string path;
    CourseFileStatus status;
  } cases[] = {
      {WriteImage(truncated), CourseFileStatus::kTruncated},
      {WriteImage(ImageOf(oversized)), CourseFileStatus::kBadLayout},
      {folder + "/Missing.tcr", CourseFileStatus::kCannotRead},
      {folder, CourseFileStatus::kCannotRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(manager.LoadCourse(c.path.c_str()).status, c.status);
    EXPECT_EQ(manager.GetCourseDataPtr(), held);
    EXPECT_EQ(manager.GetVersion(), 5);
    EXPECT_EQ(manager.GetRenderProps(0), 0x100u);
    EXPECT_STREQ(manager.GetLargeObject(0)->Name(), "flagpole");
  }
  EXPECT_EQ(manager.LoadCourse((folder + "/Missing.tcr").c_str()).error, ERROR_FILE_NOT_FOUND);
}

TEST(CourseFileTest, SavingNeverLeavesAHalfFile) {
  const std::string folder = Support::MakeTempFolder("course");
  const std::string path = folder + "/Course.tcr";
  ASSERT_TRUE(Support::WriteTextFile(path, "an older course"));

  CourseDataManager empty;
  // With no course held, saving must give up before it touches the target, so the older file keeps
  // its text.
  EXPECT_EQ(empty.SaveCourse(path.c_str()).status, CourseFileStatus::kNoCourse);
  EXPECT_EQ(Support::ReadTextFile(path), "an older course");

  CourseDataManager manager;
  ASSERT_TRUE(manager.AdoptCourse(SampleCourse(5)).ok());
  const auto refused = manager.SaveCourse((folder + "/No Folder/Course.tcr").c_str());
  EXPECT_EQ(refused.status, CourseFileStatus::kCannotWrite);
  EXPECT_EQ(refused.error, ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(manager.SaveCourse(folder.c_str()).status, CourseFileStatus::kCannotWrite);

  // Program paths: `\` separators and a case fallback to the existing file.
  ASSERT_TRUE(manager.SaveCourse((folder + "\\COURSE.tcr").c_str()).ok());
  // Reading through the original spelling shows that the older Course.tcr was replaced, although
  // the save asked for COURSE.tcr.
  EXPECT_EQ(ReadImage(path), ImageOf(BytesOf(SampleCourse(5))));
  // A second file that differs only in case would raise this count too, as would anything left by
  // the refused saves.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left beside it
}

TEST(CourseDataManagerTest, EmptyManagerAndLibrarySlots) {
  CourseDataManager manager;
  EXPECT_EQ(manager.GetCourseDataPtr(), nullptr);
  EXPECT_EQ(manager.GetVersion(), 0);
  EXPECT_FALSE(manager.IsCompressed());
  EXPECT_EQ(manager.PatchCount(), 0);
  EXPECT_EQ(manager.GetPatchTablePtr(), nullptr);
  EXPECT_EQ(manager.GetPositionInfo(), nullptr);
  EXPECT_EQ(manager.GetGalleryInfo(), nullptr);
  EXPECT_EQ(manager.GetRenderProps(0), 0u);
  EXPECT_EQ(manager.GetSmallObject(0), nullptr);
  EXPECT_TRUE(manager.GetCourseGUID() == GUID{});
  // Slots 0 and 31 are empty, while 32 and -1 are out of range; all four answer null, so a caller
  // cannot tell the two situations apart.
  EXPECT_EQ(manager.GetLibrary(0), nullptr);
  EXPECT_EQ(manager.GetLibrary(31), nullptr);
  EXPECT_EQ(manager.GetLibrary(32), nullptr);
  EXPECT_EQ(manager.GetLibrary(-1), nullptr);
  EXPECT_EQ(manager.GetCourseInfo(), nullptr);

  // Load levels and the pinch level belong to the manager and not to the course block, so they can
  // be set and read back with no course held.
  tagPatch::PatchLayerInfoS levels{0x21};
  manager.SetLoadLevels(levels);
  EXPECT_EQ(manager.GetLoadLevels().bits, 0x21u);
  manager.SetPinchLevel(3);
  EXPECT_EQ(manager.GetPinchLevel(), 3);
  // An empty block has no room for a course header and is refused as a bad layout, the same answer
  // a malformed course gets.
  EXPECT_EQ(manager.AdoptCourse(CourseBlock()).status, CourseFileStatus::kBadLayout);
}

}  // namespace
