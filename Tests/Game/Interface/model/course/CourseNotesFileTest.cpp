// The course notes file: its exact bytes, the name it takes from the course
// file, and hostile files that must load safely.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Host/ByteOrder.h"
#include "Host/RunTimeFolders.h"
#include "Win32/WinTypes.h"
#include "model/course/CourseNotesFile.h"

namespace {

namespace fs = std::filesystem;
using CourseNotesFile::Notes;

// Stores each length as four little-endian bytes whatever the host's own order, so 18 lengths make
// a table of 72 bytes.
std::string Table(std::initializer_list<std::int32_t> lengths) {
  std::string bytes;
  for (std::int32_t length : lengths) {
    unsigned char le[4];
    Platform::StoreLE<std::int32_t>(le, length);
    bytes.append(reinterpret_cast<const char*>(le), 4);
  }
  return bytes;
}

// A table of 18 lengths, each 1 but for the first.
std::string TableWithFirst(std::int32_t first) {
  return Table({first, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
}

fs::path NotesFolder() { return fs::path(Platform::UserDataFolder().path) / CourseNotesFile::kFolder; }

// Each length counts the note's closing NUL, so an empty note has length 1, not 0. Eighteen empty
// notes take 18 * 4 + 18 = 90 bytes; "abc" on the first hole raises its length to 4 and the file
// to 93 bytes.
TEST(CourseNotesFileTest, EighteenEmptyNotesAndAbcOnHoleOneHaveTheirExactBytes) {
  Notes notes;
  const std::string empty = CourseNotesFile::Encode(notes);
  ASSERT_EQ(empty.size(), 90u);
  EXPECT_EQ(empty, TableWithFirst(1) + std::string(18, '\0'));
  notes[0] = "abc";
  EXPECT_EQ(CourseNotesFile::Encode(notes), TableWithFirst(4) + std::string("abc\0", 4) + std::string(17, '\0'));
}

TEST(CourseNotesFileTest, NotesSurviveASaveAndLoadAndTheFirstSaveMakesTheFolder) {
  std::error_code ignored;
  // The folder has to be gone first, or the check that Save creates it would prove nothing.
  fs::remove_all(NotesFolder(), ignored);
  std::string path;
  ASSERT_TRUE(CourseNotesFile::PathFor("C:\\Courses\\Pines.tcr", path));
  Notes notes;
  notes[0] = "Aim left of the oak.";
  notes[17] = "Two-tier green: stay below the pin.";
  ASSERT_TRUE(CourseNotesFile::Save(path.c_str(), notes));
  EXPECT_TRUE(fs::exists(NotesFolder() / "Pines.tcn"));
  Notes read;
  // This hole was saved empty, so the comparison below fails unless Load also overwrites holes
  // that have no text.
  read[3] = "stale";
  ASSERT_TRUE(CourseNotesFile::Load(path.c_str(), read));
  EXPECT_EQ(read, notes);
  // No file: false, every note empty.
  ASSERT_TRUE(CourseNotesFile::PathFor("Other.tcr", path));
  // The notes of the load before are still in place here, so a missing file must clear them and
  // not just return false.
  EXPECT_FALSE(CourseNotesFile::Load(path.c_str(), read));
  EXPECT_EQ(read, Notes());
  fs::remove_all(NotesFolder(), ignored);
}

TEST(CourseNotesFileTest, TheNameIsTheCourseFilesLastPartWithTcrMadeTcn) {
  struct Case {
    const char* course;
    bool named;
    const char* name;
  };
  for (const Case& c :
       {Case{"C:\\Program Files\\Golf\\Courses\\Pines.tcr", true, "Pines.tcn"},
        Case{"/opt/golf/Courses/Pines.tcr", true, "Pines.tcn"}, Case{"Courses/Mixed\\Pines.tcr", true, "Pines.tcn"},
        Case{"Pines.tcr", true, "Pines.tcn"}, Case{"User\\Links.tcc", true, "Links.tcc"},
        // Case-sensitive, as the course files are named.
        Case{"Pines.TCR", true, "Pines.TCR"}, Case{"..", false, ""}, Case{"Courses\\..", false, ""},
        Case{".", false, ""}, Case{"", false, ""}, Case{"Courses\\", false, ""}, Case{nullptr, false, ""}}) {
    // The output is compared only for the named cases; nothing here fixes what it holds after a
    // refusal.
    std::string name = "unchanged";
    EXPECT_EQ(CourseNotesFile::FileNameFor(c.course, name), c.named) << (c.course ? c.course : "null");
    if (c.named) {
      EXPECT_EQ(name, c.name);
    }
  }
  std::string path;
  EXPECT_TRUE(CourseNotesFile::PathFor("Pines.tcr", path));
  EXPECT_EQ(path, Platform::UserDataFolder().path + "\\Course Notes\\Pines.tcn");
  // A path that would not fit names no file.
  EXPECT_FALSE(CourseNotesFile::PathFor((std::string(MAX_PATH, 'x') + ".tcr").c_str(), path));
}

TEST(CourseNotesFileTest, HostileFilesNeverReadPastTheirBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool whole;
    std::string first;
    std::string second;
  };
  // The lengths of the last 16 holes; each case puts its own first two in front to complete the
  // table of 18.
  const std::string restOfTable = Table({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // Only a file too short for its table (71 bytes, one under 72) makes Decode return false; odd
  // lengths are cut to what is there. A length of 0 or -5 takes no bytes, so the second note
  // starts at the same place and reads "xy". A length of 1000 with three bytes left takes "abc"
  // and leaves nothing for later notes. A NUL ends the note's text early, yet its whole length is
  // still consumed.
  const Case cases[] = {
      {"shorter than the table", TableWithFirst(4).substr(0, 71), false, "", ""},
      {"negative length", Table({-5, 3}) + restOfTable + "xy" + std::string(1, '\0'), true, "", "xy"},
      {"zero length", Table({0, 3}) + restOfTable + "xy" + std::string(1, '\0'), true, "", "xy"},
      {"length past the end", Table({1000, 3}) + restOfTable + "abc", true, "abc", ""},
      {"no NUL", Table({3, 3}) + restOfTable + "abcdef", true, "abc", "def"},
      {"NUL inside", Table({4, 1}) + restOfTable + std::string("a\0bc", 4), true, "a", ""},
      {"huge length", Table({INT32_MAX, INT32_MAX}) + restOfTable + "tail", true, "tail", ""},
  };
  for (const Case& c : cases) {
    Notes notes;
    // Every case expects another value here, so the old text must go even when Decode fails.
    notes[1] = "stale";
    EXPECT_EQ(CourseNotesFile::Decode(c.bytes, notes), c.whole) << c.what;
    EXPECT_EQ(notes[0], c.first) << c.what;
    EXPECT_EQ(notes[1], c.second) << c.what;
  }
}

TEST(CourseNotesFileTest, AnOversizedFileIsRefusedUnread) {
  std::error_code ignored;
  fs::create_directories(NotesFolder(), ignored);
  const fs::path file = NotesFolder() / "Huge.tcn";
  {
    // The inner scope closes the stream, so all bytes are on disk before Load looks at the file.
    // Its first 93 bytes are a valid notes file; an empty first note therefore shows that the size
    // alone, 93 over the limit, caused the refusal.
    std::ofstream out(file, std::ios::binary);
    out << TableWithFirst(4) << std::string("abc\0", 4) << std::string(17, '\0');
    out << std::string(CourseNotesFile::kMaxFileBytes, 'z');
  }
  std::string path;
  ASSERT_TRUE(CourseNotesFile::PathFor("Huge.tcn", path));
  Notes notes;
  EXPECT_FALSE(CourseNotesFile::Load(path.c_str(), notes));
  EXPECT_EQ(notes[0], "");
  fs::remove_all(NotesFolder(), ignored);
}

}  // namespace
