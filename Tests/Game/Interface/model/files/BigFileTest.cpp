/*
 * Checks the archive that packs many named members into one block of bytes and reads them back by
 * name. Pack builds the bytes, Load takes them from a file and LoadBytes from memory, and GetFile
 * then finds a member whatever the case of its name. Loading is all or nothing: a missing file or
 * any damage tried here leaves an archive with no members.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"
#include "model/files/BigFile.h"

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

std::string Packed(const Members& members) {
  std::string archive;
  EXPECT_TRUE(BigFile::Pack(members, archive));
  return archive;
}

// The size starts at 1234 so that a lookup that fails must be seen to set it to 0. The marker text
// keeps a missing member apart from one that is present but empty, and the string is built from
// the size because members may contain zero bytes.
std::string Member(BigFile& archive, const char* name) {
  DWORD size = 1234;
  const char* bytes = archive.GetFile(name, size, false);
  if (!bytes) {
    EXPECT_EQ(size, 0u) << name;
    return "<absent>";
  }
  return std::string(bytes, size);
}

TEST(BigFileTest, FreshAndResetArchivesAreEmpty) {
  BigFile archive;
  EXPECT_FALSE(archive.Loaded());
  EXPECT_EQ(archive.NumFiles(), 0);
  // A buffer alone does not make the archive loaded; Reset then drops it.
  EXPECT_NE(archive.NewBuffer(64), nullptr);
  archive.Reset();
  EXPECT_FALSE(archive.Loaded());
  EXPECT_EQ(archive.NumFiles(), 0);
}

TEST(BigFileTest, FileNameOutsideTheTableAnswersNothing) {
  BigFile archive;
  for (int index : {-1, 0, 1, 1 << 30}) EXPECT_EQ(archive.GetFileName(index), "") << index;
}

TEST(BigFileTest, APackedArchiveReadsBackFromItsFileWhateverTheCaseOfTheName) {
  // The length 6 is given explicitly because the first member has a zero byte in the middle, where
  // a plain C string would end.
  const Members members{{"1001.dds", std::string("\x89PNG\0x", 6)}, {"Left arm(6).dds", "tattoo"}, {"empty.dds", ""}};
  const std::string path = Support::MakeTempFolder("bigfile") + "/thumbs.tbf";
  ASSERT_EQ(Utils::WriteWholeFileAtomically(path.c_str(), Packed(members)), ERROR_SUCCESS);
  BigFile archive;
  ASSERT_TRUE(archive.Load(path.c_str()));
  EXPECT_TRUE(archive.Loaded());
  ASSERT_EQ(archive.NumFiles(), 3);
  EXPECT_EQ(archive.GetFileName(1), "Left arm(6).dds");
  EXPECT_EQ(Member(archive, "1001.dds"), members[0].second);
  EXPECT_EQ(Member(archive, "LEFT ARM(6).DDS"), "tattoo");
  EXPECT_EQ(Member(archive, "empty.dds"), "");
  EXPECT_EQ(Member(archive, "1002.dds"), "<absent>");
  EXPECT_EQ(Member(archive, nullptr), "<absent>");
  // A missing file leaves nothing loaded, not the old archive.
  EXPECT_FALSE(archive.Load((path + ".gone").c_str()));
  EXPECT_EQ(archive.NumFiles(), 0);
  EXPECT_EQ(Member(archive, "1001.dds"), "<absent>");
}

TEST(BigFileTest, ADamagedArchiveIsRefusedWhole) {
  const std::string good = Packed({{"a.dds", "aaaa"}, {"b.dds", "bb"}});
  // Overwrites bytes in place and keeps the total length, so each case is wrong in just the field
  // it names.
  auto with = [&](std::size_t at, std::string bytes) {
    std::string damaged = good;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
  };
  // The table: magic, version, count at 8; the first entry's name length at 12, its name at 14,
  // offset at 19 and size at 23.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the header", good.substr(0, 10)},
      {"cut inside the table", good.substr(0, 20)},
      {"cut inside a member", good.substr(0, good.size() - 1)},
      {"another magic", with(0, "QLBX")},
      {"another version", with(4, std::string("\x02\0\0\0", 4))},
      {"more members than there are", with(8, std::string("\x03\0\0\0", 4))},
      {"a count past the cap", with(8, std::string("\xFF\xFF\xFF\x7F", 4))},
      {"an empty name", with(12, std::string("\0\0", 2))},
      {"a name past the table", with(12, std::string("\xFF\x00", 2))},
      {"a control character in a name", with(14, "\x01")},
      {"an offset past the end", with(19, std::string("\xFF\xFF\0\0", 4))},
      {"a size past the end", with(23, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"the same name twice", with(29, "a")},
  };
  // Each case gets a fresh archive, so nothing carries over, and a refusal must leave no half-read
  // table behind. Numbers are stored low byte first: \x03\0\0\0 claims 3 members where there are
  // 2. Writing an a at 29 turns the second name, b.dds, into a repeat of the first.
  for (const Case& c : cases) {
    BigFile archive;
    EXPECT_FALSE(archive.LoadBytes(c.bytes)) << c.what;
    EXPECT_FALSE(archive.Loaded()) << c.what;
    EXPECT_EQ(archive.NumFiles(), 0) << c.what;
  }
  BigFile archive;
  // The undamaged bytes do load, so the refusals above come from the damage and not from the
  // sample.
  EXPECT_TRUE(archive.LoadBytes(good));
}

TEST(BigFileTest, MembersAnArchiveCannotHoldAreNotPacked) {
  // Starts with old content to show that a failed Pack empties the output instead of leaving
  // something that looks like a result.
  std::string archive = "old";
  // Lookup ignores case, so two names that differ only in case could not be told apart and are
  // refused together.
  EXPECT_FALSE(BigFile::Pack({{"a.dds", "1"}, {"A.DDS", "2"}}, archive));
  EXPECT_TRUE(archive.empty());
  EXPECT_FALSE(BigFile::Pack({{"", "1"}}, archive));
  EXPECT_FALSE(BigFile::Pack({{std::string(BigFile::kMaxNameLength + 1, 'n'), "1"}}, archive));
  // No members at all is still valid: the result is an archive that loads and holds 0 files.
  EXPECT_TRUE(BigFile::Pack({}, archive));
  BigFile empty;
  EXPECT_TRUE(empty.LoadBytes(archive));
  EXPECT_EQ(empty.NumFiles(), 0);
}

}  // namespace
