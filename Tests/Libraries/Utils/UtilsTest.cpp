/*
 * Checks the general helpers: folder and profile paths, seeded random numbers, the tick count,
 * path joining, the installed language and string splitting. Paths and names come back in buffers
 * that the caller owns, with a size that must be respected. Some helpers keep state between calls,
 * such as the install folder and the current profile, so the fixture resets the process state
 * after each of its tests; the tests of Make, GetLanguage and SplitString run without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "model/settings/RegEntry.h"

namespace {

class UtilsTest : public ::testing::Test {
 protected:
  void TearDown() override { Utils::ResetProcessState(); }
};

TEST_F(UtilsTest, FoldersComeWithoutTrailingSeparator) {
  ASSERT_TRUE(SetInstallDir());
  char install[MAX_PATH];
  char user[MAX_PATH];
  // Compares pointers, not text: the caller's own buffer is returned, so a call can be used
  // directly as a string.
  EXPECT_EQ(GetInstallDir(install), install);
  EXPECT_EQ(std::string(install), Support::TestRoot() + "/install");
  GetUserDataPath(user);
  EXPECT_EQ(std::string(user), Support::TestRoot() + "/user");
}

TEST_F(UtilsTest, SetInstallDirFailsWithoutTheFolder) {
  {
    // The override ends with this block, so the call after it sees the usual folder again and must
    // succeed despite the earlier failure.
    Support::ScopedEnv missing(Platform::kInstallDirVariable, Support::TestRoot() + "/no-such-install");
    EXPECT_FALSE(SetInstallDir());
  }
  ASSERT_TRUE(SetInstallDir());
}

TEST_F(UtilsTest, BuffersAreNeverOverrun) {
  // Guard bytes after the stated size must survive; a folder that does not fit
  // leaves the buffer empty rather than cut.
  const std::string folder = Support::TestRoot() + "/install";
  // The size counts the terminating zero: folder.size() + 1 is the smallest buffer that holds the
  // path, and folder.size() is one byte short, so it yields an empty string.
  struct Case {
    std::size_t size;
    std::string expected;
  } cases[] = {{folder.size() + 1, folder}, {folder.size(), ""}, {1, ""}};
  for (const Case& c : cases) {
    std::vector<char> buffer(c.size + 8, '#');
    GetInstallDir(buffer.data(), c.size);
    EXPECT_EQ(std::string(buffer.data()), c.expected) << c.size;
    for (std::size_t i = c.size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << c.size;
  }
  char untouched = '#';
  // With a size of 0 there is no room even for the terminator, so nothing may be written.
  GetCurrentProfile(&untouched, 0);
  EXPECT_EQ(untouched, '#');
}

TEST_F(UtilsTest, CurrentProfileRoundTrips) {
  char name[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(name), "");
  SetCurrentProfile("Default Golfer");
  EXPECT_STREQ(GetCurrentProfile(name), "Default Golfer");
  // A null name counts as an empty one and replaces the name set before.
  SetCurrentProfile(nullptr);
  EXPECT_STREQ(GetCurrentProfile(name), "");
}

TEST_F(UtilsTest, RandomIsRepeatableUnderASeedAndStaysInRange) {
  SetRandomSeed(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(random(7));
  SetRandomSeed(1234);
  std::set<int> seen;
  for (int i = 0; i < 50; ++i) {
    int v = random(7);
    EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
    seen.insert(v);
  }
  // The set is ordered, so its ends are the lowest and highest draws. That fifty draws reach all
  // of 0 to 6 holds for this seed; another seed or generator could miss one.
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 6);
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(random(1), 0);
  // A limit of zero or less leaves nothing to draw from and gives 0, just as a limit of 1 does.
  EXPECT_EQ(random(0), 0);
  EXPECT_EQ(random(-5), 0);
}

TEST_F(UtilsTest, RnDrawsRepeatableFloatsFromZeroUpToOne) {
  SetRandomSeed(99);
  std::vector<float> first;
  for (int i = 0; i < 200; ++i) first.push_back(rn());
  SetRandomSeed(99);
  // Each starts at the far end of the range, so that the draws can only pull them apart.
  float low = 1.0f;
  float high = 0.0f;
  for (float expected : first) {
    const float v = rn();
    EXPECT_EQ(v, expected);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Repeatable values inside the range could still be bunched together; these two checks make sure
  // that the draws spread.
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 0.9f);
}

TEST_F(UtilsTest, AccurateTickCountFollowsTheProgramClock) {
  // 0x100000005 is 2^32 + 5, of which 32 bits keep 5; advancing by 250 then gives 255.
  Platform::ScopedFakeClock clock(0x100000005ull);
  EXPECT_EQ(GetAccurateTickCount(), 5u);  // wraps at 2^32 as Windows tick counts do
  clock->Advance(250);
  EXPECT_EQ(GetAccurateTickCount(), 255u);
}

TEST(MakeTest, JoinsAsTheRuntimeDoes) {
  // Make adds the colon, the backslash and the dot only where they are missing, so C and C: give
  // the same start. A folder that ends in a slash needs no backslash, and null and empty parts are
  // both left out.
  struct Case {
    const char *drive, *dir, *name, *ext, *expected;
  } cases[] = {
      {"C", "\\Games\\Quillon", "Quillon", "ini", "C:\\Games\\Quillon\\Quillon.ini"},
      {"C:", "\\Games\\", "Quillon", ".ini", "C:\\Games\\Quillon.ini"},
      {nullptr, nullptr, "12", ".dds", "12.dds"},
      {nullptr, "/tmp/x/", nullptr, nullptr, "/tmp/x/"},
      {"", "", "name", "", "name"},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(Make(c.drive, c.dir, c.name, c.ext), c.expected) << c.expected;
}

}  // namespace

namespace {

TEST(GetLanguageTest, MapsTheInstalledLanguageId) {
  // This check has to come before the loop, which writes a Language value.
  EXPECT_EQ(GetLanguage(), 0);  // no value: English
  // Of these ids only 1031 and 1036 have a number of their own; 1040 falls back to 0, the same
  // result as 1033.
  struct Case {
    DWORD id;
    int expected;
  } cases[] = {{1031, 1}, {1036, 2}, {1033, 0}, {1040, 0}};
  for (const Case& c : cases) {
    CreateRegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
    ASSERT_TRUE(product.SetValue("Language", &c.id, sizeof c.id, REG_DWORD));
    EXPECT_EQ(GetLanguage(), c.expected) << c.id;
  }
  CreateRegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  // Read as a little-endian number the two bytes are 0x0407, or 1031, which would give 1. The 0
  // shows that a value of the wrong size or type is turned down.
  ASSERT_TRUE(product.SetValue("Language", "\x07\x04", 2, REG_BINARY));  // too short to be an id
  EXPECT_EQ(GetLanguage(), 0);
}

TEST(SplitStringTest, PartsAreCutAtEverySeparatorAndEmptyPartsKept) {
  struct Case {
    const char* text;
    const char* separators;
    std::vector<std::string> parts;
  };
  // Text with n separators gives n + 1 parts, so "4,,5," has four, the last one empty. Empty or
  // null text is the exception and gives none. Each character of separators cuts on its own, and
  // with no separators the text stays whole.
  const Case cases[] = {
      {"420,401,380,352,330", ",", {"420", "401", "380", "352", "330"}},
      {"512", ",", {"512"}},
      {"4,,5,", ",", {"4", "", "5", ""}},
      {"a b;c", " ;", {"a", "b", "c"}},
      {"", ",", {}},
      {nullptr, ",", {}},
      {"a,b", "", {"a,b"}},
  };
  for (const Case& c : cases) {
    // Starts with an entry so that the test fails if SplitString adds to the list instead of
    // replacing it, even when there are no parts.
    std::vector<std::string> parts{"left over"};
    EXPECT_EQ(SplitString(c.text, c.separators, parts), static_cast<int>(c.parts.size())) << (c.text ? c.text : "null");
    EXPECT_EQ(parts, c.parts) << (c.text ? c.text : "null");
  }
}

}  // namespace
