/*
 * Runs the Win32 file calls and a few C runtime ones against real folders, and compares what they
 * report with what the host's own calls see. Paths go in with backslashes and in the wrong case,
 * so the lookups must find the name on disk without regard to case. Failures are mostly driven by
 * tables that pair a call with its expected last error or errno. FilesTest builds a new folder
 * tree for each test, so a test may freely change or delete what it finds there; within one test,
 * though, later steps often rely on what earlier ones left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Support/TestFolders.h"
#include "Win32/Windows.h"

namespace {

namespace fs = std::filesystem;

// The names a search reports, in its order; empty with the error on failure.
std::vector<std::string> Find(const std::string& pattern, DWORD* error = nullptr) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    if (error) *error = GetLastError();
    return names;
  }
  // The first name is already in data when FindFirstFileA returns, so it is stored before the next
  // one is asked for.
  do names.push_back(data.cFileName);
  while (FindNextFileA(find, &data));
  // FindNextFileA answers FALSE both at the end and on a failure; the last error tells them apart,
  // and it is read before FindClose can change it.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  // The last error at this point is left over from the end of the search, so success is reported
  // explicitly.
  if (error) *error = ERROR_SUCCESS;
  return names;
}

// Lists a folder through std::filesystem, independently of the calls under test. The iterator
// gives no fixed order and leaves out the two dot entries; the sort is by byte, so capitals come
// first: "Save" stands before "alice.PLR".
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

// The tree mixes upper and lower case in names and extensions on purpose, and the contents differ
// in length (3, 6, 1 and 0 bytes), so a mixed-up file shows in its size or text.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = Support::MakeTempFolder("files");
    // The Players folder is not created beforehand, so this relies on the helper making missing
    // parents. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(Support::WriteTextFile(base + "/Players/Bob.plr", "bob"));
    ASSERT_TRUE(Support::WriteTextFile(base + "/Players/alice.PLR", "alice!"));
    ASSERT_TRUE(Support::WriteTextFile(base + "/Players/notes.txt", "n"));
    ASSERT_TRUE(Support::WriteTextFile(base + "/Players/README", ""));
    fs::create_directories(base + "/Players/Save");
  }
  // Appends a Windows-style rest to the host folder, so most paths under test mix both kinds of
  // slash.
  std::string Win(const std::string& rest) const { return base + rest; }
  std::string base;
};

TEST_F(FilesTest, FindPatternsOverARealFolder) {
  struct Case {
    std::string pattern;
    Names names;
    DWORD error;
  };
  // The order expected of a search ignores case: alice, Bob, notes, README, Save. That differs
  // from the byte order FolderEntries gives.
  const Names all = {".", "..", "alice.PLR", "Bob.plr", "notes.txt", "README", "Save"};
  const Case cases[] = {
      {"\\Players\\*.plr", {"alice.PLR", "Bob.plr"}, ERROR_SUCCESS},
      {"\\PLAYERS\\*.PLR", {"alice.PLR", "Bob.plr"}, ERROR_SUCCESS},  // folder found without case
      {"/Players/*", all, ERROR_SUCCESS},
      {"\\Players\\*.*", all, ERROR_SUCCESS},
      {"\\Players\\*.", {".", "..", "README", "Save"}, ERROR_SUCCESS},
      {"\\Players\\????", {"Save"}, ERROR_SUCCESS},
      {"\\Players\\bob.PLR", {"Bob.plr"}, ERROR_SUCCESS},  // a plain name answers the name on disk
      {"\\Players\\*.tsg", {}, ERROR_FILE_NOT_FOUND},
      {"\\Players\\", {}, ERROR_FILE_NOT_FOUND},
      {"\\Missing\\*.plr", {}, ERROR_PATH_NOT_FOUND},
      {"\\Players\\Bob.plr\\*", {}, ERROR_PATH_NOT_FOUND},
      {"\\Players\\a|b", {}, ERROR_INVALID_NAME},
      {"\\" + std::string(MAX_PATH, 'x') + "\\*", {}, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    // Preset to a value no case expects, so an error that Find failed to store would show.
    DWORD error = 0xDEAD;
    EXPECT_EQ(Find(Win(c.pattern), &error), c.names) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}

TEST_F(FilesTest, FindReportsAttributesSizesAndTimes) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(Win("\\Players\\*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The checks inside the loop run only for entries that turn up, so these flags prove that both
  // did.
  bool sawAlice = false, sawSave = false;
  do {
    const std::string name = data.cFileName;
    if (name == "alice.PLR") {
      sawAlice = true;
      // FILE_ATTRIBUTE_NORMAL stands alone by definition, so the whole value is compared; for the
      // folder below one bit is enough.
      EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(data.nFileSizeLow, 6u);
      EXPECT_EQ(data.nFileSizeHigh, 0u);
      // After 2000-01-01 (FILETIME 125911584000000000).
      const auto t =
          (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
      // A FILETIME counts steps of 100 ns from 1601 in two 32-bit halves. A time left at zero, or
      // one counted in the same steps from 1970, would fall below this bound.
      EXPECT_GT(t, 125911584000000000ULL);
    }
    if (name == "Save") {
      sawSave = true;
      EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
  } while (FindNextFileA(find, &data));
  EXPECT_TRUE(sawAlice && sawSave);
  EXPECT_FALSE(FindNextFileA(find, &data));  // stays at the end
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  // A closed search handle must be recognised as such: closing it again or searching on with it
  // fails with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(FindClose(find));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindNextFileA(find, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, RelativePathsStartAtTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is saved here and put back at the end
  // for the tests that follow.
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(Win("\\players").c_str()));
  EXPECT_EQ(Find("*.plr"), (Names{"alice.PLR", "Bob.plr"}));
  EXPECT_EQ(GetFileAttributesA("save"), FILE_ATTRIBUTE_DIRECTORY);
  char buffer[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
  // The folder was set as "players", but the answer carries the name on disk, "Players". On
  // success the length leaves out the terminating zero; the call below, with too small a buffer,
  // counts it, hence length + 1.
  EXPECT_EQ(std::string(buffer, length), Platform::ProgramPath(base + "/Players"));
  EXPECT_EQ(GetCurrentDirectoryA(3, buffer), length + 1);  // too small: the size needed
  // The name exists but is a file, which gives ERROR_DIRECTORY; a name that does not exist gives
  // ERROR_FILE_NOT_FOUND.
  EXPECT_FALSE(SetCurrentDirectoryA("Bob.plr"));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  EXPECT_FALSE(SetCurrentDirectoryA("nowhere"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(chdir(previous), 0);
}

TEST_F(FilesTest, CopyFile) {
  const std::string bob = Win("\\Players\\BOB.PLR");
  ASSERT_TRUE(CopyFileA(bob.c_str(), Win("\\Players\\copy.plr").c_str(), FALSE));
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/copy.plr"), "bob");
  struct stat a, b;
  ASSERT_EQ(stat((base + "/Players/Bob.plr").c_str(), &a), 0);
  ASSERT_EQ(stat((base + "/Players/copy.plr").c_str(), &b), 0);
  // A copy keeps the last write time of its source; it is compared in whole seconds.
  EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);

  // Replacing is allowed unless told otherwise.
  ASSERT_TRUE(CopyFileA(Win("\\Players\\alice.plr").c_str(), Win("\\Players\\Copy.PLR").c_str(), FALSE));
  // The target was given as Copy.PLR, yet the existing copy.plr received the content. The listing
  // at the end of the test confirms that no second file appeared beside it.
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/copy.plr"), "alice!");

  struct Case {
    std::string from, to;
    BOOL failIfExists;
    DWORD error;
  };
  // Each row must fail and leave the folder as it was: x.plr is the target of several rows and is
  // missing from the final listing. The first row differs from the replacing copy above in
  // failIfExists, which turns an existing target into an error.
  const Case cases[] = {
      {bob, Win("\\Players\\COPY.plr"), TRUE, ERROR_FILE_EXISTS},
      {Win("\\Players\\none.plr"), Win("\\Players\\x.plr"), FALSE, ERROR_FILE_NOT_FOUND},
      {Win("\\Nowhere\\none.plr"), Win("\\Players\\x.plr"), FALSE, ERROR_PATH_NOT_FOUND},
      {bob, Win("\\Nowhere\\x.plr"), FALSE, ERROR_PATH_NOT_FOUND},
      {Win("\\Players\\Save"), Win("\\Players\\x.plr"), FALSE, ERROR_ACCESS_DENIED},
      {bob, Win("\\Players\\Save"), FALSE, ERROR_ACCESS_DENIED},
      {bob, Win("\\Players\\x*.plr"), FALSE, ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CopyFileA(c.from.c_str(), c.to.c_str(), c.failIfExists)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/copy.plr"), "alice!");
  // No temporary file is left behind.
  EXPECT_EQ(FolderEntries(base + "/Players"),
            (Names{"Bob.plr", "README", "Save", "alice.PLR", "copy.plr", "notes.txt"}));
}

TEST_F(FilesTest, MoveFile) {
  ASSERT_TRUE(MoveFileA(Win("\\players\\notes.TXT").c_str(), Win("\\Players\\Save\\moved.txt").c_str()));
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/Save/moved.txt"), "n");
  EXPECT_FALSE(fs::exists(base + "/Players/notes.txt"));

  // A change of case only is a rename.
  ASSERT_TRUE(MoveFileA(Win("\\Players\\Bob.plr").c_str(), Win("\\Players\\BOB.plr").c_str()));
  // The search reports names as they are on disk, so this shows that the new spelling was really
  // stored; an answer of Bob.plr would mean that nothing had been renamed.
  EXPECT_EQ(Find(Win("\\Players\\b*")), (Names{"BOB.plr"}));

  // Folders move too.
  ASSERT_TRUE(MoveFileA(Win("\\Players\\Save").c_str(), Win("\\Saved").c_str()));
  EXPECT_TRUE(fs::is_directory(base + "/Saved"));

  struct Case {
    std::string from, to;
    DWORD error;
  };
  // A target that exists is refused even if spelled in another case (bob.plr meets BOB.plr), and
  // so is a move onto exactly the same name. Only a target that differs from its own source in
  // case got through above.
  const Case cases[] = {
      {Win("\\Players\\alice.PLR"), Win("\\Players\\bob.plr"), ERROR_ALREADY_EXISTS},
      {Win("\\Players\\none"), Win("\\Players\\x"), ERROR_FILE_NOT_FOUND},
      {Win("\\Players\\alice.PLR"), Win("\\Nowhere\\x"), ERROR_PATH_NOT_FOUND},
      {Win("\\Players\\alice.PLR"), Win("\\Players\\alice.PLR"), ERROR_ALREADY_EXISTS},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(MoveFileA(c.from.c_str(), c.to.c_str())) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  // The refused moves must have left both files with their own contents.
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/alice.PLR"), "alice!");
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/BOB.plr"), "bob");
}

TEST_F(FilesTest, DeleteAndFolders) {
  ASSERT_TRUE(DeleteFileA(Win("\\Players\\BOB.plr").c_str()));
  EXPECT_FALSE(fs::exists(base + "/Players/Bob.plr"));
  ASSERT_TRUE(CreateDirectoryA(Win("\\Players\\New").c_str(), nullptr));
  EXPECT_EQ(GetFileAttributesA(Win("\\players\\new").c_str()), FILE_ATTRIBUTE_DIRECTORY);

  struct Case {
    const char* what;
    // A plain function pointer lets one table drive three different calls; the lambdas below
    // convert to it because they capture nothing.
    BOOL (*call)(const std::string&);
    std::string path;
    DWORD error;
  };
  auto del = [](const std::string& p) { return DeleteFileA(p.c_str()); };
  auto mkd = [](const std::string& p) { return CreateDirectoryA(p.c_str(), nullptr); };
  auto rmd = [](const std::string& p) { return RemoveDirectoryA(p.c_str()); };
  // The rows build on the steps above: Bob.plr is already gone and New already exists, which
  // "PLAYERS\new" must notice despite its case. Players still holds entries, so it cannot be
  // removed, and README is refused because it is not a folder.
  const Case cases[] = {
      {"delete again", del, Win("\\Players\\Bob.plr"), ERROR_FILE_NOT_FOUND},
      {"delete in a missing folder", del, Win("\\Nowhere\\Bob.plr"), ERROR_PATH_NOT_FOUND},
      {"delete a folder", del, Win("\\Players\\Save"), ERROR_ACCESS_DENIED},
      {"create again", mkd, Win("\\PLAYERS\\new"), ERROR_ALREADY_EXISTS},
      {"create below a missing folder", mkd, Win("\\Nowhere\\New"), ERROR_PATH_NOT_FOUND},
      {"remove a full folder", rmd, Win("\\Players"), ERROR_DIR_NOT_EMPTY},
      {"remove a file", rmd, Win("\\Players\\README"), ERROR_DIRECTORY},
      {"remove a missing folder", rmd, Win("\\Gone"), ERROR_FILE_NOT_FOUND},
      {"over-long", del, Win("\\" + std::string(MAX_PATH, 'x')), ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.call(c.path)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  ASSERT_TRUE(RemoveDirectoryA(Win("\\players\\NEW").c_str()));
  EXPECT_FALSE(fs::exists(base + "/Players/New"));
}

TEST_F(FilesTest, FileAttributes) {
  EXPECT_EQ(GetFileAttributesA(Win("\\players\\readme").c_str()), FILE_ATTRIBUTE_NORMAL);
  // Mode 0444 takes away all write permission, which is reported as FILE_ATTRIBUTE_READONLY alone,
  // without FILE_ATTRIBUTE_NORMAL.
  ASSERT_EQ(chmod((base + "/Players/notes.txt").c_str(), 0444), 0);
  EXPECT_EQ(GetFileAttributesA(Win("\\Players\\notes.txt").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetFileAttributesA(Win("\\Players\\none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The crash report's way: open or create, move to the end, append.
TEST_F(FilesTest, CreateFileAppendsAtTheEnd) {
  const std::string log = Win("\\Bin\\errorlog.txt");
  ASSERT_TRUE(CreateDirectoryA(Win("\\Bin").c_str(), nullptr));
  // The first pass creates the file and the second finds it; the tests on text[0] tell the passes
  // apart.
  for (const char* text : {"first\r\n", "second\r\n"}) {
    HANDLE file = CreateFileA(log.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // OPEN_ALWAYS succeeds either way, and the last error says whether the file was already there.
    // It has to be read before another call changes it.
    EXPECT_EQ(GetLastError(), text[0] == 'f' ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    // A newly opened file starts at position 0, so without this move the second text would
    // overwrite the first. The answer is the new position: 0 for the empty file, then 7, the
    // length of "first\r\n".
    const DWORD end = SetFilePointer(file, 0, nullptr, FILE_END);
    EXPECT_EQ(end, text[0] == 'f' ? 0u : 7u);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr));
    EXPECT_EQ(written, std::strlen(text));
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
  }
  EXPECT_EQ(Support::ReadTextFile(base + "/Bin/errorlog.txt"), "first\r\nsecond\r\n");

  HANDLE file = CreateFileA(log.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Preset to a value other than 0, so that the zero checked below must have been written by
  // GetFileSize.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 15u);
  EXPECT_EQ(high, 0u);
  char buffer[32] = {};
  DWORD read = 0;
  EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
  // Two back from 7 is 5, just after "first", so the read below begins with the line end of the
  // first text. It yields 10 bytes although 32 were asked for.
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 5u);
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "\r\nsecond\r\n");
  // At the end of the file a read succeeds with 0 bytes; that is how a caller tells the end from
  // an error.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));  // at the end
  EXPECT_EQ(read, 0u);
  // The handle was opened with GENERIC_READ alone, so writing is refused though the handle itself
  // is valid.
  EXPECT_FALSE(WriteFile(file, "x", 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, CreateFileDispositions) {
  struct Case {
    const char* what;
    std::string path;
    DWORD disposition;
    DWORD error;  // after the call: the failure, or what success sets
    bool opens;
    const char* contentAfter;  // of Bob.plr, when the case names it
  };
  const std::string bob = Win("\\players\\BOB.plr");
  // The rows run in order on one folder. "none" appears more than once and must still be missing
  // each time, so a failed open may not create it. Disposition 9 lies outside the defined values 1
  // to 5.
  const Case cases[] = {
      {"new over an old file", bob, CREATE_NEW, ERROR_FILE_EXISTS, false, "bob"},
      {"open a missing file", Win("\\Players\\none"), OPEN_EXISTING, ERROR_FILE_NOT_FOUND, false, nullptr},
      {"open in a missing folder", Win("\\No\\none"), OPEN_ALWAYS, ERROR_PATH_NOT_FOUND, false, nullptr},
      {"truncate a missing file", Win("\\Players\\none"), TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND, false, nullptr},
      {"a folder", Win("\\Players\\Save"), OPEN_EXISTING, ERROR_ACCESS_DENIED, false, nullptr},
      {"bad disposition", bob, 9, ERROR_INVALID_PARAMETER, false, "bob"},
      {"open an old file", bob, OPEN_EXISTING, ERROR_SUCCESS, true, "bob"},
      {"open always an old file", bob, OPEN_ALWAYS, ERROR_ALREADY_EXISTS, true, "bob"},
      {"create always over an old file", bob, CREATE_ALWAYS, ERROR_ALREADY_EXISTS, true, ""},
      {"create always a new file", Win("\\Players\\fresh"), CREATE_ALWAYS, ERROR_SUCCESS, true, nullptr},
      {"truncate an old file", Win("\\Players\\alice.plr"), TRUNCATE_EXISTING, ERROR_SUCCESS, true, nullptr},
  };
  for (const auto& c : cases) {
    // Written anew for each row, because CREATE_ALWAYS empties it and the next row must start from
    // "bob" again.
    Support::WriteTextFile(base + "/Players/Bob.plr", "bob");
    // A successful open is expected to set the last error too, to ERROR_SUCCESS or
    // ERROR_ALREADY_EXISTS; this value shows if it was left alone.
    SetLastError(0xDEAD);
    HANDLE file = CreateFileA(c.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    // The handle shares nothing, so if it stayed open the next row naming this file would fail
    // with a sharing violation.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (c.contentAfter) {
      EXPECT_EQ(Support::ReadTextFile(base + "/Players/Bob.plr"), c.contentAfter) << c.what;
    }
  }
  // The table compares only the content of Bob.plr, so the effects on the other two files are
  // checked here.
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/alice.PLR"), "");
  EXPECT_TRUE(fs::exists(base + "/Players/fresh"));
}

TEST_F(FilesTest, ShareModesHoldBetweenHandles) {
  const std::string bob = Win("\\Players\\Bob.plr");
  // Share mode 0 shuts out further opens, whatever access or sharing they ask for, until this
  // handle is closed. Deleting the file and copying from it are refused in the same way.
  HANDLE only = CreateFileA(bob.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(only, INVALID_HANDLE_VALUE);
  // A refused open truncates nothing.
  EXPECT_EQ(CreateFileA(bob.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Support::ReadTextFile(base + "/Players/Bob.plr"), "bob");
  EXPECT_FALSE(DeleteFileA(bob.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(CopyFileA(bob.c_str(), Win("\\x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(CloseHandle(only));

  HANDLE reader = CreateFileA(bob.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE second = CreateFileA(bob.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Both readers share reading but not writing, so a writer is refused although it would itself
  // allow reading.
  EXPECT_EQ(CreateFileA(bob.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(reader);
  CloseHandle(second);
  EXPECT_TRUE(DeleteFileA(bob.c_str()));
}

TEST_F(FilesTest, FilePointerRules) {
  HANDLE file = CreateFileA(Win("\\big").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  // 7 is none of the three move methods (0, 1 and 2).
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Past 4 GiB (nothing is written there, so the file stays small).
  LONG high = 1;
  // The two halves make one 64-bit distance: 1 * 2^32 + 16 = 4294967312. The low half is returned
  // and the high half comes back through the pointer.
  EXPECT_EQ(SetFilePointer(file, 16, &high, FILE_BEGIN), 16u);
  EXPECT_EQ(high, 1);
  // A low half may by chance equal INVALID_SET_FILE_POINTER, so callers need the last error to
  // judge; success must therefore clear the error left by the failed call before it.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // That position does not fit without the high half.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  high = -2;
  // The low half counts as unsigned when the parts are joined: -2 * 2^32 + (2^32 - 16) = -(2^32 +
  // 16), which leads exactly back to 0.
  EXPECT_EQ(SetFilePointer(file, -16, &high, FILE_CURRENT), 0u);  // back by 2^32 + 16
  EXPECT_EQ(high, 0);
  // Moving the pointer does not make the file longer; only writing there would.
  EXPECT_EQ(GetFileSize(file, nullptr), 0u);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
}

TEST(CRuntimeTest, AccessModes) {
  const std::string base = Support::MakeTempFolder("access");
  ASSERT_TRUE(Support::WriteTextFile(base + "/Data/file.txt", "x"));
  ASSERT_TRUE(Support::WriteTextFile(base + "/Data/locked.txt", "x"));
  ASSERT_EQ(chmod((base + "/Data/locked.txt").c_str(), 0444), 0);
  const std::string tooLong = base + "\\" + std::string(MAX_PATH, 'x');
  struct Case {
    std::string path;
    int mode;
    int result;
    int error;
  };
  // Mode 0 asks whether the path exists, 2 whether it can be written, 4 whether it can be read,
  // and 6 both; 1 is not a valid mode and gives EINVAL. A missing file and a missing folder both
  // give ENOENT here, where the Win32 calls tell them apart.
  const Case cases[] = {
      {base + "\\data\\FILE.txt", 0, 0, 0},
      {base + "\\Data\\file.txt", 2, 0, 0},
      {base + "\\Data\\file.txt", 4, 0, 0},
      {base + "\\Data\\file.txt", 6, 0, 0},
      {base + "\\Data\\file.txt", 1, -1, EINVAL},
      {base + "\\Data\\locked.txt", 4, 0, 0},
      {base + "\\Data\\locked.txt", 2, -1, EACCES},  // read-only, even for root
      {base + "\\Data\\locked.txt", 6, -1, EACCES},
      {base + "\\Data", 2, 0, 0},
      {base + "\\Data\\none.txt", 0, -1, ENOENT},
      {base + "\\None\\none.txt", 0, -1, ENOENT},
      {tooLong, 0, -1, ENAMETOOLONG},
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_EQ(_access(c.path.c_str(), c.mode), c.result) << c.path << " mode " << c.mode;
    // errno is compared only after a failure; the zeros in the successful rows are placeholders.
    if (c.result) {
      EXPECT_EQ(errno, c.error) << c.path << " mode " << c.mode;
    }
  }
}

TEST(CRuntimeTest, FoldersAndUnlink) {
  const std::string base = Support::MakeTempFolder("crt");
  const std::string user = base + "\\User Data";
  EXPECT_EQ(_access(user.c_str(), 0), -1);
  ASSERT_EQ(_mkdir(user.c_str()), 0);
  EXPECT_EQ(_access(user.c_str(), 0), 0);
  // The same folder in another case counts as existing, so no second one is made beside it.
  EXPECT_EQ(_mkdir((base + "\\user data").c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  // One call makes one level only; the missing parent "No" is an error.
  EXPECT_EQ(_mkdir((base + "\\No\\Deeper").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
  ASSERT_TRUE(Support::WriteTextFile(base + "/User Data/a.txt", "x"));
  // The order matters: the folder cannot be removed while a.txt is in it, and _unlink refuses
  // folders with EACCES. Once the file is gone, _rmdir succeeds.
  EXPECT_EQ(_rmdir(user.c_str()), -1);
  EXPECT_EQ(errno, ENOTEMPTY);
  EXPECT_EQ(_unlink(user.c_str()), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(_unlink((user + "\\A.TXT").c_str()), 0);
  EXPECT_EQ(_unlink((user + "\\A.TXT").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_rmdir((base + "\\USER DATA").c_str()), 0);
}

}  // namespace
