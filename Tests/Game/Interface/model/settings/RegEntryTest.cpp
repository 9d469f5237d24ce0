/*
 * Checks the registry wrapper by writing values through one entry and reading them back through
 * the same or another. CreateRegEntry makes its key when it is missing, RegEntry opens a key that
 * must already be there, and CourseRegEntry carries a GUID along with its key. GetValue answers
 * with the number of bytes delivered, so 0 covers a missing value, a buffer too small and an entry
 * with no open key. Values are left in the registry afterwards, so the tests use separate keys or
 * write what they read first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <typeinfo>

#include "model/settings/RegEntry.h"

namespace {

constexpr const char* kInterface = "Software\\Halvane\\Brackenfall\\Interface";

TEST(RegEntryTest, ValuesWrittenAreReadBackWithinTheBuffer) {
  {
    CreateRegEntry writer(HKEY_CURRENT_USER, kInterface);
    const BYTE shade[3] = {1, 2, 3};
    EXPECT_TRUE(writer.SetValue("ShadeColor", shade, sizeof shade, REG_BINARY));
    EXPECT_TRUE(writer.SetValue("DEFAULTGAME", "Skins", 5, REG_SZ));  // given without its zero
  }
  RegEntry reader(HKEY_CURRENT_USER, kInterface);
  BYTE bytes[8] = {};
  EXPECT_EQ(reader.GetValue("ShadeColor", bytes, sizeof bytes), 3u);
  EXPECT_EQ(bytes[2], 3);

  // A text comes back ended by a zero, which needs room of its own; guard bytes
  // past the stated size are never touched.
  struct Case {
    // "Skins" is five letters and its zero, so 6 is the least size that works. With 5 the letters
    // alone would fit, yet the read gives 0 instead of a text without its end.
    DWORD size;
    DWORD expected;
  } cases[] = {{16, 6}, {6, 6}, {5, 0}, {1, 0}};
  for (const Case& c : cases) {
    char text[24];
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(reader.GetValue("DEFAULTGAME", text, c.size), c.expected) << c.size;
    if (c.expected) {
      EXPECT_STREQ(text, "Skins");
    }
    for (std::size_t i = c.size; i < sizeof text; ++i) ASSERT_EQ(text[i], '#') << c.size;
  }
  char small[2];
  EXPECT_EQ(reader.GetValue("ShadeColor", small, sizeof small), 0u);
  EXPECT_EQ(reader.GetValue("Missing", bytes, sizeof bytes), 0u);
  EXPECT_TRUE(reader.DoesValueExist("shadecolor"));
  EXPECT_FALSE(reader.DoesValueExist("Missing"));
}

TEST(RegEntryTest, IndexedValuesFormAFamily) {
  CreateRegEntry entry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\IndexedTest");
  for (int box = 0; box < 3; ++box) {
    const BYTE shut = static_cast<BYTE>(box == 1);
    ASSERT_TRUE(entry.SetValue("Indicator", box, &shut, 1, REG_BINARY));
  }
  // Starts at a value never stored, so a read that reports success without writing the byte still
  // fails the next check.
  BYTE shut = 9;
  EXPECT_EQ(entry.GetValue("Indicator", 1, &shut, 1), 1u);
  EXPECT_EQ(shut, 1);
  EXPECT_EQ(entry.GetValue("Indicator", 2, &shut, 1), 1u);
  EXPECT_EQ(shut, 0);
  EXPECT_EQ(entry.GetValue("Indicator", 3, &shut, 1), 0u);
  // The index is appended to the name in decimal, so family member 2 is also reachable as the
  // plain value "Indicator2".
  EXPECT_TRUE(entry.DoesValueExist("Indicator2"));
}

TEST(RegEntryTest, EnumerationVisitsEveryNameOnce) {
  CreateRegEntry entry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Users");
  const DWORD one = 1;
  for (const char* name : {"DEFAULTUSER", "DEFAULTGAME", "AVeryLongValueNameThatDoesNotFit", "DEFAULTCLUB"})
    ASSERT_TRUE(entry.SetValue(name, &one, sizeof one, REG_DWORD));
  std::set<std::string> seen;
  // Holds 15 characters and the zero. The 32-letter name cannot fit and is passed over, and the
  // walk still has to go on to the names after it.
  char name[16];
  while (entry.NextValue(name, sizeof name)) EXPECT_TRUE(seen.insert(name).second) << name;
  EXPECT_EQ(seen, (std::set<std::string>{"DEFAULTUSER", "DEFAULTGAME", "DEFAULTCLUB"}));
  // Once the walk has ended it stays ended; another call does not start again at the first name.
  EXPECT_FALSE(entry.NextValue(name, sizeof name));
}

TEST(RegEntryTest, DeleteKeyRemovesOnlyANamedSubKey) {
  const char* courses = "Software\\Halvane\\Brackenfall\\Courses";
  { CreateRegEntry course(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Courses\\Fen"); }
  RegEntry entry(HKEY_CURRENT_USER, courses);
  EXPECT_FALSE(entry.DeleteKey(""));  // would be the Courses key itself
  EXPECT_FALSE(entry.DeleteKey(nullptr));
  // Key names ignore case, so "fen" removes Fen and the next call, spelled as it was created,
  // finds nothing to delete.
  EXPECT_TRUE(entry.DeleteKey("fen"));
  EXPECT_FALSE(entry.DeleteKey("Fen"));
  RegEntry gone(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Courses\\Fen");
  EXPECT_FALSE(gone.DoesValueExist("Filename"));
  const DWORD v = 2;
  EXPECT_TRUE(entry.SetValue("StillThere", &v, 4, REG_DWORD));  // the parent is untouched
}

TEST(RegEntryTest, CopiesOwnTheirKeyAndMayEachBeClosed) {
  CreateRegEntry original(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\CopyTest");
  const DWORD v = 7;
  ASSERT_TRUE(original.SetValue("v", &v, 4, REG_DWORD));
  DWORD out = 0;
  {
    RegEntry copy = original;
    EXPECT_EQ(copy.GetValue("v", &out, 4), 4u);
    EXPECT_TRUE(copy.Close());
    EXPECT_FALSE(copy.Close());  // closed twice: nothing left to close
    EXPECT_EQ(copy.GetValue("v", &out, 4), 0u);
  }
  EXPECT_EQ(original.GetValue("v", &out, 4), 4u);  // the source's key is still open
  RegEntry assigned(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Missing");
  EXPECT_EQ(assigned.GetValue("v", &out, 4), 0u);
  assigned = original;
  // Closing the source before the read shows that the assigned entry holds a key of its own and
  // not the source's handle.
  EXPECT_TRUE(original.Close());
  // Cleared because the earlier reads left 7 here, which would hide a read that delivers nothing.
  out = 0;
  EXPECT_EQ(assigned.GetValue("v", &out, 4), 4u);
  EXPECT_EQ(out, 7u);
}

TEST(RegEntryTest, CourseEntriesCarryTheirGuidThroughCopies) {
  const GUID fen{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  const GUID larch{1, 2, 3, {0, 0, 0, 0, 0, 0, 0, 9}};
  { CreateRegEntry key(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall\\Courses\\Fen"); }
  CourseRegEntry a(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall\\Courses\\Fen", fen);
  CourseRegEntry copy(a);
  EXPECT_TRUE(copy.GetCourseGuid() == fen);
  CourseRegEntry b(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall\\Courses\\Larch", larch);
  b = a;
  RegEntry& asBase = b;
  // Through a base reference typeid gives the derived type only if RegEntry has a virtual
  // function.
  EXPECT_EQ(typeid(asBase), typeid(CourseRegEntry));
  EXPECT_TRUE(b.GetCourseGuid() == fen);
  const DWORD v = 1;
  EXPECT_TRUE(b.SetValue("Filename", &v, 4, REG_BINARY));  // the assigned key is Fen's
  EXPECT_TRUE(a.DoesValueExist("Filename"));
}

TEST(RegEntryTest, AMissingKeyIsNotCreatedAndFailsEverything) {
  RegEntry missing(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\NotThere");
  char buffer[8];
  const BYTE b = 1;
  EXPECT_EQ(missing.GetValue("x", buffer, sizeof buffer), 0u);
  EXPECT_FALSE(missing.SetValue("x", &b, 1, REG_BINARY));
  EXPECT_FALSE(missing.NextValue(buffer, sizeof buffer));
  EXPECT_FALSE(missing.Close());
  // Opened after the failed write above, to show that SetValue on a missing key did not create it
  // on the way.
  RegEntry stillMissing(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\NotThere");
  EXPECT_FALSE(stillMissing.DoesValueExist("x"));
  EXPECT_FALSE(stillMissing.SetValue("x", &b, 1, REG_BINARY));
}

}  // namespace
