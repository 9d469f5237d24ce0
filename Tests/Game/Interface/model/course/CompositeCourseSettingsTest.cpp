/*
 * Checks how composite course settings behave in memory and on their way to and from a binary .tcc
 * file. Sample builds filled settings, ExpectSameSettings compares two of them, and Save, ImageOf
 * and ReadBytes carry them through Serialize, whose second argument chooses writing (true) or
 * reading (false). The refusal tests damage a good image at fixed offsets and expect a failure
 * with a reason and the settings left as they were. Those offsets fit only the layout Sample
 * produces, so changing its name or its trees means recalculating them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Host/ByteOrder.h"
#include "Support/TestFolders.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/files/TBFile.h"

namespace {

// Not all zero, so a hole that took this course can be told from an empty hole, whose id equals
// GUID{}.
const GUID kCourse = {0x0A0B0C0D, 0x1122, 0x3344, {1, 2, 3, 4, 5, 6, 7, 8}};

// Settings with something in every field, and trees on the second hole only.
CompositeCourseSettings Sample() {
  CompositeCourseSettings s;
  s.SetName("Heath");
  s.SetWind(0.25f);
  s.SetWeatherLevel(0.5f);
  s.SetTimeOfDayLevel(0.75f);
  for (int hole = 0; hole < CompositeCourseSettings::kNumHoles; ++hole) {
    // Shifted by three and wrapped, so hole 0 draws on 3 and hole 17 on 2. No hole keeps its
    // default source, its own index, and a lost field shows up.
    s.SetHoleCourse(hole, kCourse, (hole + 3) % CompositeCourseSettings::kNumHoles);
    s.SetRoughLength(hole, 0.1f);
    s.SetWetScale(hole, 0.2f);
    s.SetSandDifficulty(hole, 0.3f);
    s.SetPinPosition(hole, 0.4f);
    s.SetFairwayWidthLevel(hole, 0.5f);
    s.SetFairwayUndulationLevel(hole, 0.6f);
    s.SetGreenSizeLevel(hole, 0.7f);
    s.SetSwapTexture(hole, 1, 0.8f);
    s.SetUpkeepLevel(hole, 0.9f);
    // The top bit is set along with the hole number, so a value cut or changed in its high bits on
    // the way through the file would not compare equal.
    s.SetActivePinchLayers(hole, 0x80000000u | static_cast<DWORD>(hole));
  }
  // Type 7 goes in before type 2 on purpose: the image must still list 2 first, which the offset
  // of the second tree type relies on.
  s.SetTreeColor(1, 7, CColorFloat(0.1f, 0.2f, 0.3f, 1.0f));
  s.SetTreeColor(1, 2, CColorFloat(1.0f, 0.5f, 0.0f, 0.5f));
  s.SetTreeDifficulty(1, 31, 0.125f);
  return s;
}

// Levels are compared exactly, without a tolerance, because copying or storing a float must keep
// its value. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSameSettings(const CompositeCourseSettings& a, const CompositeCourseSettings& b) {
  EXPECT_STREQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetWind(), b.GetWind());
  EXPECT_EQ(a.GetWeatherLevel(), b.GetWeatherLevel());
  EXPECT_EQ(a.GetTimeOfDayLevel(), b.GetTimeOfDayLevel());
  ASSERT_EQ(a.GetNumHoles(), b.GetNumHoles());
  for (int i = 0; i < a.GetNumHoles(); ++i) {
    const CompositeHoleSettings& x = a.GetHoleSettings(i);
    const CompositeHoleSettings& y = b.GetHoleSettings(i);
    EXPECT_TRUE(x.GetCourseGuid() == y.GetCourseGuid()) << i;
    EXPECT_EQ(x.GetSourceHole(), y.GetSourceHole()) << i;
    EXPECT_EQ(x.GetRoughLength(), y.GetRoughLength()) << i;
    EXPECT_EQ(x.GetWetScale(), y.GetWetScale()) << i;
    EXPECT_EQ(x.GetSandDifficulty(), y.GetSandDifficulty()) << i;
    EXPECT_EQ(x.GetPinPosition(), y.GetPinPosition()) << i;
    EXPECT_EQ(x.GetFairwayWidthLevel(), y.GetFairwayWidthLevel()) << i;
    EXPECT_EQ(x.GetFairwayUndulationLevel(), y.GetFairwayUndulationLevel()) << i;
    EXPECT_EQ(x.GetGreenSizeLevel(), y.GetGreenSizeLevel()) << i;
    EXPECT_EQ(x.GetSwapTextureLevel(), y.GetSwapTextureLevel()) << i;
    EXPECT_EQ(x.GetUpkeepLevel(), y.GetUpkeepLevel()) << i;
    EXPECT_EQ(a.GetActivePinchLayers(i), b.GetActivePinchLayers(i)) << i;
    // With equal sizes, finding each type of one table in the other proves that both hold the same
    // types. A type missing from the second makes at() throw.
    ASSERT_EQ(x.GetTreeColors().size(), y.GetTreeColors().size()) << i;
    for (const auto& [type, color] : x.GetTreeColors()) {
      const CColorFloat& other = y.GetTreeColors().at(type);
      EXPECT_EQ(color.r, other.r);
      EXPECT_EQ(color.g, other.g);
      EXPECT_EQ(color.b, other.b);
      EXPECT_EQ(color.a, other.a);
    }
    EXPECT_EQ(x.GetTreeDifficulties(), y.GetTreeDifficulties()) << i;
  }
}

std::string FilePath(const std::string& name) { return Support::MakeTempFolder("tcc") + "/" + name; }

bool Save(CompositeCourseSettings& settings, const std::string& path, std::string* why = nullptr) {
  TBFile file(path.c_str(), "wb");
  const bool saved = settings.Serialize(file, true, why);
  // Close stands first so that it runs even when Serialize refused; the save counts only if both
  // succeed.
  return file.Close() && saved;
}

// Takes its own copy because Serialize serves reading too and needs settings it may change, while
// callers pass a temporary.
std::string ImageOf(CompositeCourseSettings settings) {
  const std::string path = FilePath("image.tcc");
  EXPECT_TRUE(Save(settings, path));
  return Support::ReadTextFile(path);
}

// Reads the bytes as a .tcc file into settings that hold the name "Before".
bool ReadBytes(const std::string& bytes, CompositeCourseSettings& into, std::string* why) {
  const std::string path = FilePath("read.tcc");
  EXPECT_TRUE(Support::WriteTextFile(path, bytes));
  // Starting from fresh settings drops what an earlier read left, so the name and the default
  // source holes reveal a refused read that changed something.
  into = CompositeCourseSettings();
  into.SetName("Before");
  TBFile file(path.c_str(), "rb");
  return into.Serialize(file, false, why);
}

TEST(CompositeCourseSettingsTest, NewSettingsHoldEighteenHolesOfNoCourseAndAnEmptyName) {
  CompositeCourseSettings s;
  ASSERT_NE(s.GetName(), nullptr);
  EXPECT_STREQ(s.GetName(), "");
  s.SetName(nullptr);
  EXPECT_STREQ(s.GetName(), "");
  ASSERT_EQ(s.GetNumHoles(), 18);
  for (int i = 0; i < 18; ++i) {
    // An untouched hole points at its own number, which the refusal tests use as the sign of an
    // unchanged hole.
    EXPECT_EQ(s.GetHoleSettings(i).GetSourceHole(), i);
    EXPECT_TRUE(s.GetHoleSettings(i).GetCourseGuid() == GUID{});
  }
  // Past the holes: a hole of no course, never a read outside the table.
  for (int hole : {-1, 18, 1000}) {
    EXPECT_TRUE(s.GetHoleSettings(hole).GetCourseGuid() == GUID{});
    EXPECT_EQ(s.GetActivePinchLayers(hole), 0u);
  }
}

TEST(CompositeCourseSettingsTest, TreeTablesKeepOneEntryPerTypeInAscendingOrder) {
  CompositeHoleSettings hole;
  hole.SetTreeColor(5, CColorFloat(0.1f, 0.1f, 0.1f, 1.0f));
  hole.SetTreeColor(5, CColorFloat(0.9f, 0.8f, 0.7f, 0.6f));
  hole.SetTreeColor(2, CColorFloat(0.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_EQ(hole.GetTreeColors().size(), 2u);
  // Type 2 was added last and still comes first.
  EXPECT_EQ(hole.GetTreeColors().begin()->first, 2);
  EXPECT_FLOAT_EQ(hole.GetTreeColors().at(5).r, 0.9f);
  EXPECT_FLOAT_EQ(hole.GetTreeColors().at(5).a, 0.6f);
  hole.SetTreeDifficulty(3, 0.5f);
  hole.SetTreeDifficulty(3, 0.25f);
  ASSERT_EQ(hole.GetTreeDifficulties().size(), 1u);
  EXPECT_FLOAT_EQ(hole.GetTreeDifficulties().at(3), 0.25f);
}

TEST(CompositeCourseSettingsTest, ACopyIsDeep) {
  const CompositeCourseSettings source = Sample();
  CompositeCourseSettings copy(source);
  ExpectSameSettings(copy, source);
  // One entry is overwritten and one added in the copy, so tables shared with the source would
  // show as a changed colour or an extra difficulty there.
  copy.SetTreeColor(1, 7, CColorFloat(1.0f, 1.0f, 1.0f, 1.0f));
  copy.SetTreeDifficulty(1, 4, 1.0f);
  EXPECT_FLOAT_EQ(source.GetHoleSettings(1).GetTreeColors().at(7).r, 0.1f);
  EXPECT_EQ(source.GetHoleSettings(1).GetTreeDifficulties().count(4), 0u);
  CompositeCourseSettings assigned;
  assigned = source;
  const CompositeCourseSettings& self = assigned;  // through a reference: a self-assignment on purpose
  assigned = self;
  ExpectSameSettings(assigned, source);
}

TEST(CompositeCourseSettingsTest, HoleSettersHoldLevelsToTheirRangeAndIgnoreWhatCannotBeTaken) {
  CompositeCourseSettings s;
  // The level is clamped first and the answer is a step from 0 to 4: 1.5 becomes 1.0, step 4, and
  // -3 becomes 0, step 0.
  EXPECT_EQ(s.SetFairwayWidthLevel(0, 1.5f), 4);
  EXPECT_FLOAT_EQ(s.GetHoleSettings(0).GetFairwayWidthLevel(), 1.0f);
  EXPECT_EQ(s.SetGreenSizeLevel(0, -3.0f), 0);
  EXPECT_FLOAT_EQ(s.GetHoleSettings(0).GetGreenSizeLevel(), 0.0f);
  // A middle value is stored first, so the two refused calls below can be seen to keep it rather
  // than fall back to zero. They answer -1, which is no step.
  s.SetGreenSizeLevel(0, 0.5f);
  EXPECT_EQ(s.SetGreenSizeLevel(0, NAN), -1);
  EXPECT_EQ(s.SetGreenSizeLevel(18, 0.5f), -1);
  EXPECT_FLOAT_EQ(s.GetHoleSettings(0).GetGreenSizeLevel(), 0.5f);
  // The answer is the shape level the hole now has.
  EXPECT_EQ(s.SetFairwayWidthLevel(0, 0.39f), 1);
  EXPECT_EQ(s.SetGreenSizeLevel(1, 0.99f), 4);
  s.SetSwapTexture(0, 2, 0.5f);  // only texture 1 is kept
  EXPECT_FLOAT_EQ(s.GetHoleSettings(0).GetSwapTextureLevel(), 0.0f);
  // The first type past the range and, below, the last one before it: neither may leave an entry.
  s.SetTreeColor(0, CompositeCourseSettings::kMaxTreeTypes, CColorFloat(0.5f, 0.5f, 0.5f, 0.5f));
  s.SetTreeDifficulty(0, -1, 0.5f);
  EXPECT_TRUE(s.GetHoleSettings(0).GetTreeColors().empty());
  EXPECT_TRUE(s.GetHoleSettings(0).GetTreeDifficulties().empty());
  // A source hole past the last refuses the whole call, so the course id is not taken either.
  s.SetHoleCourse(0, kCourse, 18);
  EXPECT_TRUE(s.GetHoleSettings(0).GetCourseGuid() == GUID{});
}

TEST(CompositeCourseSettingsTest, SettingsReadBackAsTheyWereWritten) {
  CompositeCourseSettings written = Sample();
  const std::string path = FilePath("round.tcc");
  ASSERT_TRUE(Save(written, path));
  CompositeCourseSettings read;
  TBFile file(path.c_str(), "rb");
  std::string why;
  ASSERT_TRUE(read.Serialize(file, false, &why)) << why;
  ExpectSameSettings(read, written);
  // The longest name fits.
  written.SetName(std::string(CompositeCourseSettings::kMaxNameLength, 'n').c_str());
  ASSERT_TRUE(Save(written, path));
  TBFile again(path.c_str(), "rb");
  // Reads over settings already filled by the first read, so the new name has to replace the old
  // one.
  ASSERT_TRUE(read.Serialize(again, false));
  EXPECT_EQ(std::string(read.GetName()).size(), static_cast<std::size_t>(CompositeCourseSettings::kMaxNameLength));
}

// Where the fields of the sample's image lie (its name has five characters,
// and its first hole has no trees).
constexpr std::size_t kNameLengthAt = 6;
// The five characters of the name occupy 8 to 12, and its closing zero follows at 13.
constexpr std::size_t kTerminatorAt = 13;
constexpr std::size_t kWindAt = 14;
constexpr std::size_t kHoleCountAt = 30;
constexpr std::size_t kFirstHoleAt = 34;
// A hole begins with the 16 bytes of its course id, then a four-byte source hole, then its levels.
constexpr std::size_t kSourceHoleAt = kFirstHoleAt + 16;
constexpr std::size_t kRoughAt = kFirstHoleAt + 20;
constexpr std::size_t kTreeColorCountAt = kFirstHoleAt + 64;
// Without trees a hole ends in two empty four-byte counts, colours and difficulties, so it takes
// 64 + 8 = 72 bytes and the second hole starts at 34 + 72 = 106. There, 64 bytes of fields, the
// colour count (4) and the first colour entry (a type and four floats, 20) lead to the second type
// at 194.
constexpr std::size_t kSecondHoleAt = kTreeColorCountAt + 8;
// The second hole's two tree colours: types 2 and 7.
constexpr std::size_t kSecondTreeTypeAt = kSecondHoleAt + 64 + 4 + 20;

// Overwrites four bytes in place, low byte first, in its own copy of the image. The length stays
// the same, so the read cannot fail merely because the file is shorter or longer.
std::string Patched(std::string image, std::size_t at, std::uint32_t value) {
  unsigned char bytes[4];
  Platform::StoreLE(bytes, value);
  image.replace(at, 4, reinterpret_cast<const char*>(bytes), 4);
  return image;
}

std::string PatchedFloat(std::string image, std::size_t at, float value) {
  std::uint32_t bits;
  // Copies the bit pattern instead of converting the number, which also lets a NaN be planted in
  // the image.
  std::memcpy(&bits, &value, 4);
  return Patched(std::move(image), at, bits);
}

TEST(CompositeCourseSettingsTest, TruncatedOversizedAndLyingFilesAreRefusedAndChangeNothing) {
  const std::string good = ImageOf(Sample());
  // These three checks tie the offsets to the real image before anything is patched; if the layout
  // moved, the cases below could be refused for the wrong reason. The explicit length 6 keeps the
  // closing zero in the expected string.
  ASSERT_EQ(good.substr(kTerminatorAt - 5, 6), std::string("Heath\0", 6));
  ASSERT_EQ(Platform::LoadLE<std::uint32_t>(reinterpret_cast<const unsigned char*>(good.data()) + kHoleCountAt), 18u);
  ASSERT_EQ(Platform::LoadLE<std::int32_t>(reinterpret_cast<const unsigned char*>(good.data()) + kSecondTreeTypeAt), 7);

  std::string nameTooLong = good;
  nameTooLong[kNameLengthAt] = static_cast<char>(200);
  std::string nameZero = good;
  // Offset 11 is the 't' of Heath, so the name breaks off early while its stated length and
  // closing zero stay right.
  nameZero[kTerminatorAt - 2] = 0;
  std::string unterminated = good;
  unterminated[kTerminatorAt] = 'x';
  std::string badMagic = good;
  badMagic[0] = 'X';
  // Several cases sit right at a limit: 17 and 19 holes around the required 18, and source hole 18
  // just past the last, 17. Turning the second tree type from 7 into 1 puts it behind type 2 and
  // breaks the ascending order.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the header", good.substr(0, 5)},
      {"cut inside the name", good.substr(0, 10)},
      {"cut inside the first hole", good.substr(0, kRoughAt + 2)},
      {"cut before the last byte", good.substr(0, good.size() - 1)},
      {"a byte too many", good + '\0'},
      {"a second record behind the first", good + good},
      {"far larger than any record", good + std::string(20000, '\0')},
      {"not a composite course file", badMagic},
      {"an unknown format", Patched(good, 4, 2)},
      {"a name longer than a name may be", nameTooLong},
      {"a zero inside the name", nameZero},
      {"an unterminated name", unterminated},
      {"a level past 1", PatchedFloat(good, kWindAt, 1.5f)},
      {"a level that is not a number", PatchedFloat(good, kRoughAt, NAN)},
      {"a negative level", PatchedFloat(good, kRoughAt, -0.25f)},
      {"17 holes", Patched(good, kHoleCountAt, 17)},
      {"19 holes", Patched(good, kHoleCountAt, 19)},
      {"a source hole past the holes", Patched(good, kSourceHoleAt, 18)},
      {"more tree colours than tree types", Patched(good, kTreeColorCountAt, 33)},
      {"tree colours the file does not hold", Patched(good, kTreeColorCountAt, 30)},
      {"a tree type out of range", Patched(good, kSecondTreeTypeAt, 40)},
      {"tree types out of order", Patched(good, kSecondTreeTypeAt, 1)},
  };
  for (const auto& c : cases) {
    CompositeCourseSettings settings;
    std::string why;
    EXPECT_FALSE(ReadBytes(c.bytes, settings, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_STREQ(settings.GetName(), "Before") << c.what;
    // The good image holds source hole 3 here, so a zero shows that no hole was taken over before
    // the fault was found.
    EXPECT_EQ(settings.GetHoleSettings(0).GetSourceHole(), 0) << c.what;
  }
  CompositeCourseSettings settings;
  // The undamaged image passes through the same helper, which shows that the refusals above come
  // from the damage. It also reads without a place for the reason.
  EXPECT_TRUE(ReadBytes(good, settings, nullptr));
}

TEST(CompositeCourseSettingsTest, AFileThatDidNotOpenIsNeitherReadNorWritten) {
  TBFile missing((Support::MakeTempFolder("tcc") + "/none.tcc").c_str(), "rb");
  ASSERT_FALSE(missing.IsOpen());
  CompositeCourseSettings settings;
  settings.SetName("Kept");
  std::string why;
  EXPECT_FALSE(settings.Serialize(missing, false, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_STREQ(settings.GetName(), "Kept");
  // The same unopened file is refused for writing too, this time with no string for the reason.
  EXPECT_FALSE(settings.Serialize(missing, true));
}

TEST(CompositeCourseSettingsTest, SettingsThatWouldNotReadBackAreNotWrittenAndTheOldFileStays) {
  const std::string path = FilePath("kept.tcc");
  CompositeCourseSettings good = Sample();
  ASSERT_TRUE(Save(good, path));
  const std::string before = Support::ReadTextFile(path);
  // Unlike the hole setters, these setters do not clamp or refuse, so the bad value is first
  // caught on saving. A wind of 2.0 is past 1, and the name is one character longer than the
  // longest that fits.
  for (const auto& spoil : std::vector<std::function<void(CompositeCourseSettings&)>>{
           [](CompositeCourseSettings& s) { s.SetWind(2.0f); },
           [](CompositeCourseSettings& s) { s.SetTimeOfDayLevel(NAN); },
           [](CompositeCourseSettings& s) {
             s.SetName(std::string(CompositeCourseSettings::kMaxNameLength + 1, 'n').c_str());
           }}) {
    CompositeCourseSettings bad = Sample();
    spoil(bad);
    std::string why;
    EXPECT_FALSE(Save(bad, path, &why));
    EXPECT_FALSE(why.empty());
    // Save opened this very path with "wb", yet a refused save must leave the earlier bytes as
    // they were.
    EXPECT_EQ(Support::ReadTextFile(path), before);
  }
}

}  // namespace
