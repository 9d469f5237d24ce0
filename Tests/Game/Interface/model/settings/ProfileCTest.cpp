/*
 * Checks the INI readers ProfileC and CachedProfileC against the rules of the Windows profile
 * functions. The typed tests run once for each class, each time on a new folder holding the same
 * sample text; the tests after them cover single classes, with caching, line endings and files
 * that can't be reached. Writes are mostly judged by reading the file back as text, which shows
 * damage that a lookup would miss.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Support/TestFolders.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/ProfileC.h"

namespace {

// The lines carry one rule each, such as blanks after a value, quotes that guard blanks, digits
// followed by letters, or a section that comes twice in another case. WritesChangeOnlyWhatTheyName
// expects this text back line by line, so a change here needs one there.
constexpr const char* kIni =
    "[Quillon]\r\n"
    "Version = 0.1.0  \r\n"
    "FrameRate=30\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Negative=-5\r\n"
    "Hex=0x1F\r\n"
    "Words=abc\r\n"
    "Lead=12abc\r\n"
    "Empty=\r\n"
    "; Commented=7\r\n"
    "\r\n"
    "[Hole 1]\r\n"
    "Tee=1.5, -2.25,3\r\n"
    "Short=1,2\r\n"
    "[quillon]\r\n"
    "Late=9\r\n";

// Both profile kinds answer by the same rules; the primitives are opened up
// here to check the Windows rules themselves.
template <typename Profile>
class Open : public Profile {
 public:
  using Profile::GetPrivateProfileIntA;
  using Profile::GetPrivateProfileStringA;
  using Profile::Profile;
  using Profile::WritePrivateProfileStringA;
};

// Every test gets its own folder and its own copy of kIni, so writes in one test can't reach
// another.
template <typename Profile>
class ProfileCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = Support::MakeTempFolder("profile");
    mPath = mFolder + "/Quillon.ini";
    ASSERT_TRUE(Support::WriteTextFile(mPath, kIni));
  }
  // The program names files with backslashes.
  std::string ProgramPath() const { return mFolder + "\\Quillon.ini"; }
  // A cached profile reads the file when it is built, not at the first lookup, so the file must be
  // in place before this is called.
  std::unique_ptr<Open<Profile>> Make() { return std::make_unique<Open<Profile>>(ProgramPath().c_str()); }

  std::string mFolder;
  std::string mPath;
};

using ProfileKinds = ::testing::Types<ProfileC, CachedProfileC>;
TYPED_TEST_SUITE(ProfileCTest, ProfileKinds);

// Digits are read up to the first character that doesn't fit, so 12abc gives 12, and a 0x prefix
// means hex, so 0x1F gives 31. The default answers only for a key that is missing or empty.
TYPED_TEST(ProfileCTest, NumbersFollowTheWindowsRules) {
  auto profile = this->Make();
  struct Case {
    const char *section, *key;
    int defaultValue, expected;
  } cases[] = {
      {"Quillon", "FrameRate", 0, 30},  {"QUILLON", "framerate", 0, 30},  // names ignore case
      {"Quillon", "Negative", 0, -5},   {"Quillon", "Hex", 0, 31},
      {"Quillon", "Lead", 7, 12},       {"Quillon", "Words", 7, 0},        // no digits: 0, not the default
      {"Quillon", "Empty", 7, 7},       {"Quillon", "Missing", 7, 7},      // empty or missing: the default
      {"Nowhere", "FrameRate", -1, -1}, {"Quillon", "; Commented", 4, 4},  // comments are no keys
      {"Quillon", "Late", 0, 9},                                           // a repeated section is searched too
  };
  for (const auto& c : cases) EXPECT_EQ(profile->GetInt(c.section, c.key, c.defaultValue), c.expected) << c.key;
}

TYPED_TEST(ProfileCTest, TextsAreTrimmedUnquotedAndCutToFit) {
  auto profile = this->Make();
  char buffer[64];
  ASSERT_TRUE(profile->GetString("Quillon", "Version", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "0.1.0");
  ASSERT_TRUE(profile->GetString("Quillon", "Quoted", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "  spaced  ");
  // GetString reports false for an empty value just as for a missing key, and leaves an empty
  // string in the buffer.
  EXPECT_FALSE(profile->GetString("Quillon", "Empty", buffer, sizeof buffer));
  EXPECT_FALSE(profile->GetString("Quillon", "Missing", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");

  char small[5] = {'#', '#', '#', '#', '#'};
  // The buffer is said to be 4 long though it holds 5: three characters and the zero fit, the
  // return counts 3 without the zero, and the last # shows that nothing was written past the end.
  EXPECT_EQ(profile->GetPrivateProfileStringA("Quillon", "Version", "", small, 4, this->ProgramPath().c_str()), 3u);
  EXPECT_STREQ(small, "0.1");
  EXPECT_EQ(small[4], '#');
}

TYPED_TEST(ProfileCTest, DefaultsLoseTrailingBlanks) {
  auto profile = this->Make();
  const std::string file = this->ProgramPath();
  char buffer[32];
  EXPECT_EQ(profile->GetPrivateProfileStringA("Quillon", "Missing", "dflt  ", buffer, 32, file.c_str()), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(profile->GetPrivateProfileStringA("None", "Missing", nullptr, buffer, 32, file.c_str()), 0u);
  EXPECT_STREQ(buffer, "");
}

TYPED_TEST(ProfileCTest, NullSectionOrKeyListsNames) {
  auto profile = this->Make();
  const std::string file = this->ProgramPath();
  char buffer[64];
  DWORD n = profile->GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
  // The names are separated by zeros, so the string is built from the length: 8 bytes for Quillon
  // and 7 for Hole 1 make 15. The repeated section in lower case is listed once, under its first
  // spelling.
  EXPECT_EQ(std::string(buffer, n), std::string("Quillon\0Hole 1\0", 15));
  EXPECT_EQ(buffer[n], '\0');
  n = profile->GetPrivateProfileStringA("hole 1", nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, n), std::string("Tee\0Short\0", 10));
  // A list that does not fit is cut and ended by two zeros.
  n = profile->GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 6, file.c_str());
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buffer, 6), std::string("Quil\0\0", 6));
  // A first name that fills all but the closing zero leaves no room for the next.
  std::memset(buffer, 'x', sizeof buffer);
  n = profile->GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 9, file.c_str());
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(std::string(buffer, 10), std::string("Quillon\0\0x", 10));
}

TYPED_TEST(ProfileCTest, SectionEnumeration) {
  auto profile = this->Make();
  char name[5];
  ASSERT_TRUE(profile->FindFirstSection(name, sizeof name));
  EXPECT_STREQ(name, "Quil");  // cut to the caller's buffer
  // The walk goes on from its own position and not from the name handed out, which is cut to four
  // characters here. It ends after Hole 1, since the second quillon does not count as another
  // section.
  ASSERT_TRUE(profile->FindNextSection(name, sizeof name));
  EXPECT_STREQ(name, "Hole");
  EXPECT_FALSE(profile->FindNextSection(name, sizeof name));
  ASSERT_TRUE(profile->FindFirstSection(name, sizeof name));  // starts over
  EXPECT_STREQ(name, "Quil");
}

TYPED_TEST(ProfileCTest, PositionsRoundTripExactly) {
  auto profile = this->Make();
  float x = 0, y = 0, z = 0;
  ASSERT_TRUE(profile->GetPosition("Hole 1", "Tee", x, y, z));
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.25f);
  EXPECT_EQ(z, 3.0f);
  EXPECT_FALSE(profile->GetPosition("Hole 1", "Short", x, y, z));
  EXPECT_FALSE(profile->GetPosition("Hole 1", "Missing", x, y, z));
  EXPECT_EQ(x, 1.5f);  // unchanged on failure

  // A float can need nine significant digits to come back exact, and 3.0e-7 would be lost with a
  // fixed six decimals. The second profile is built after the write, so its values come from the
  // file.
  float a = 0.1f, b = -123456.789f, c = 3.0e-7f;
  ASSERT_TRUE(profile->WritePosition("Hole 2", "Pin", a, b, c));
  Open<TypeParam> reread(this->ProgramPath().c_str());
  float ra, rb, rc;
  ASSERT_TRUE(reread.GetPosition("Hole 2", "Pin", ra, rb, rc));
  EXPECT_EQ(ra, a);
  EXPECT_EQ(rb, b);
  EXPECT_EQ(rc, c);
}

TYPED_TEST(ProfileCTest, WritesChangeOnlyWhatTheyName) {
  auto profile = this->Make();
  const std::string file = this->ProgramPath();
  EXPECT_TRUE(profile->WritePrivateProfileStringA("quillon", "framerate", "60", file.c_str()));
  EXPECT_TRUE(profile->WritePrivateProfileStringA("Quillon", "Added", "yes", file.c_str()));
  EXPECT_TRUE(profile->WritePrivateProfileStringA("Quillon", "Words", nullptr, file.c_str()));
  EXPECT_TRUE(profile->WritePrivateProfileStringA("Hole 1", nullptr, nullptr, file.c_str()));
  EXPECT_TRUE(profile->WritePrivateProfileStringA("New", "Key", "v", file.c_str()));
  // FrameRate keeps its spelling, as only the value is replaced. Added goes after the last key of
  // the first Quillon section, before its comment. A null value removes the key, a null key the
  // whole section, and an unknown section is put at the end.
  EXPECT_EQ(Support::ReadTextFile(this->mPath),
            "[Quillon]\r\n"
            "Version = 0.1.0  \r\n"
            "FrameRate=60\r\n"
            "Quoted=\"  spaced  \"\r\n"
            "Negative=-5\r\n"
            "Hex=0x1F\r\n"
            "Lead=12abc\r\n"
            "Empty=\r\n"
            "Added=yes\r\n"
            "; Commented=7\r\n"
            "\r\n"
            "[quillon]\r\n"
            "Late=9\r\n"
            "[New]\r\n"
            "Key=v\r\n");
  EXPECT_EQ(profile->GetInt("Quillon", "FrameRate", 0), 60);
  EXPECT_EQ(profile->GetInt("Hole 1", "Tee", -1), -1);
}

// Blanks around section and key names are dropped when writing, reading, listing and deleting.
// Without that, a key written with a blank in its name might not be found or removed again.
TYPED_TEST(ProfileCTest, NamesWithBlanksAreWrittenReadAndDeletedAlike) {
  auto profile = this->Make();
  const std::string file = this->ProgramPath();
  ASSERT_TRUE(profile->WritePrivateProfileStringA("Padded ", " Key", "7", file.c_str()));
  EXPECT_EQ(profile->GetInt("Padded ", " Key", 0), 7);
  EXPECT_EQ(profile->GetInt("Padded", "Key", 0), 7);
  EXPECT_EQ(profile->GetInt(" Quillon\t", "FrameRate ", 0), 30);
  char buffer[64];
  DWORD n = profile->GetPrivateProfileStringA(" Padded", nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, n), std::string("Key\0", 4));

  ASSERT_TRUE(profile->WritePrivateProfileStringA("Padded ", " Key", nullptr, file.c_str()));
  EXPECT_EQ(profile->GetInt("Padded", "Key", -1), -1);
  ASSERT_TRUE(profile->WritePrivateProfileStringA(" Padded", nullptr, nullptr, file.c_str()));
  ASSERT_TRUE(profile->WritePrivateProfileStringA(" Hole 1 ", nullptr, nullptr, file.c_str()));
  const std::string text = Support::ReadTextFile(this->mPath);
  EXPECT_EQ(text.find("Padded"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hole 1"), std::string::npos) << text;
}

// A line break in a value, an equals sign in a key or a bracket in the wrong place would be read
// back as something else, so such writes return false and change nothing. The first value, for
// one, would open a section of its own.
TYPED_TEST(ProfileCTest, TextThatWouldBreakTheFileIsRefused) {
  auto profile = this->Make();
  const std::string file = this->ProgramPath();
  const std::string before = Support::ReadTextFile(this->mPath);
  struct Case {
    const char *section, *key, *value;
  } cases[] = {
      {"Quillon", "Version", "1\r\n[Evil]\r\nKey=1"},
      {"Quillon", "A=B", "1"},
      {"Qu]illon", "K", "1"},
      {nullptr, "K", "1"},
      {"Quillon", "", "1"},
      {"Quillon", "[K", "1"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(profile->WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str())) << c.key;
  EXPECT_EQ(Support::ReadTextFile(this->mPath), before);
  char buffer[32];
  ASSERT_TRUE(profile->GetString("Quillon", "Version", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "0.1.0");
}

TYPED_TEST(ProfileCTest, AMissingFileReadsAsDefaultsAndIsCreatedOnWrite) {
  const std::string folder = Support::MakeTempFolder("profile-new");
  Open<TypeParam> profile((folder + "\\Course.ini").c_str());
  EXPECT_EQ(profile.GetInt("Course", "Par", 72), 72);
  char name[16];
  EXPECT_FALSE(profile.FindFirstSection(name, sizeof name));
  float x = 1, y = 2, z = 3;
  ASSERT_TRUE(profile.WritePosition("Course", "Origin", x, y, z));
  EXPECT_EQ(Support::ReadTextFile(folder + "/Course.ini"), "[Course]\r\nOrigin=1,2,3\r\n");
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  // A subfolder counts 100 and a file 1, so the sum of 1 holds only for a single file, with no
  // temporary one left over.
  for (const auto& e : std::filesystem::directory_iterator(folder)) entries += e.is_regular_file() ? 1 : 100;
  EXPECT_EQ(entries, 1);
}

TEST(ProfileCFileTest, AWriteIntoAMissingFolderFailsCleanly) {
  const std::string folder = Support::MakeTempFolder("profile-nofolder");
  ProfileC profile((folder + "\\gone\\x.ini").c_str());
  float x = 1, y = 2, z = 3;
  EXPECT_FALSE(profile.WritePosition("S", "K", x, y, z));
  EXPECT_FALSE(std::filesystem::exists(folder + "/gone"));
}

TEST(ProfileCFileTest, LineEndingsOfTheFileAreKept) {
  const std::string folder = Support::MakeTempFolder("profile-lf");
  // This file has LF endings and a last line without one: the new key must be written with a bare
  // LF, go in before the blank line, and leave the end of the file open.
  ASSERT_TRUE(Support::WriteTextFile(folder + "/a.ini", "[A]\nx=1\n\n[B]\ny=2"));
  ProfileC profile((folder + "/a.ini").c_str());
  float x = 4, y = 5, z = 6;
  ASSERT_TRUE(profile.WritePosition("A", "p", x, y, z));
  EXPECT_EQ(Support::ReadTextFile(folder + "/a.ini"), "[A]\nx=1\np=4,5,6\n\n[B]\ny=2");
}

TEST(CachedProfileCTest, ReadsOnceAndCopiesAreIndependent) {
  const std::string folder = Support::MakeTempFolder("cached");
  const std::string path = folder + "/c.ini";
  ASSERT_TRUE(Support::WriteTextFile(path, "[S]\nn=1\n"));
  CachedProfileC cached(path.c_str());
  // Changed behind the profile's back to tell the two classes apart: the cached one still answers
  // 1, a plain one reads 2 from the file.
  ASSERT_TRUE(Support::WriteTextFile(path, "[S]\nn=2\n"));
  EXPECT_EQ(cached.GetInt("S", "n", 0), 1);  // the cache, not the changed file
  EXPECT_EQ(ProfileC(path.c_str()).GetInt("S", "n", 0), 2);

  CachedProfileC copy = cached;
  float x = 1, y = 1, z = 1;
  ASSERT_TRUE(copy.WritePosition("S", "p", x, y, z));
  EXPECT_FALSE(cached.GetPosition("S", "p", x, y, z));
  EXPECT_TRUE(copy.GetPosition("S", "p", x, y, z));
  EXPECT_EQ(copy.GetInt("S", "n", 0), 1);
}

TEST(CachedProfileCTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string folder = Support::MakeTempFolder("cached-locked");
  const std::string path = folder + "/locked.ini";
  ASSERT_TRUE(Support::WriteTextFile(path, "[S]\nn=1\n"));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  if (Support::ReadTextFile(path) == "[S]\nn=1\n") GTEST_SKIP() << "running with rights that read any file";
  CachedProfileC cached(path.c_str());
  ProfileC plain(path.c_str());
  float x = 1, y = 2, z = 3;
  // If the unreadable file were taken for an empty one, a write would replace the old content with
  // just the new section. Mode 0 alone would not stop that, since renaming a new file over this
  // one needs rights on the folder only.
  EXPECT_FALSE(cached.WritePosition("S", "p", x, y, z));
  EXPECT_FALSE(plain.WritePosition("S", "p", x, y, z));
  chmod(path.c_str(), 0644);
  EXPECT_EQ(Support::ReadTextFile(path), "[S]\nn=1\n");
}

}  // namespace
