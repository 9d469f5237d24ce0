/*
 * Checks the translation between the program's Windows paths and the host's, and the file opens
 * built on it. The tests go from pattern matching and path mapping, through the search for names
 * differing only in case, to opening files and the Windows error each failure gives. Files are set
 * up with exact host names and then reached through backslashes and other case, so a pass shows
 * that the mapping found the real entry. Opens that might block run in a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Host/HostPath.h"
#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"
#include "Win32/Windows.h"

namespace {

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(HostPathTest, FilePatternsMatchAsWindowsDoes) {
  const PatternCase cases[] = {
      {"*.plr", "Bob.plr", true},
      {"*.plr", "BOB.PLR", true},
      {"*.plr", ".plr", true},
      {"*.plr", "Bob.plr.bak", false},
      {"*.plr", "Bobplr", false},
      {"*.tsg", "Game 1.tsg", true},
      {"?", "a", true},
      {"?", "ab", false},
      {"?", ".", false},
      {"??", "a", true},  // '?' may match nothing at the end of the name
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a?c", "a.c", false},  // '?' never takes a dot
      {"????.txt", "ab.txt", true},
      {"*.t?g", "x.tsg", true},
      {"*.*", "README", true},  // no dot needed
      {"*.*", "a.b.c", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "..", true},
      {"*", "anything at all.x", true},
      {"*.", "README", true},  // names without a dot
      {"*.", "a.txt", false},
      {"abc.*", "abc", true},
      {"abc.*", "abc.def", true},
      {"sp.dat", "SP.DAT", true},
      {"sp.dat", "sp.dat2", false},
      {"*a*b", "xAxB", true},
      {"*a*b", "xaxbx", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(HostPathTest, BackslashesBecomeSlashes) {
  const std::string base = Support::MakeTempFolder("map");
  struct Case {
    std::string in, out;
  };
  // None of these files or folders exists below the new base, so the mapping has to succeed for
  // paths that are not there. A trailing separator is kept.
  const Case cases[] = {
      {base + "\\Default Files\\a.ini", base + "/Default Files/a.ini"},
      {base + "/mixed\\sep/x.txt", base + "/mixed/sep/x.txt"},
      {base + "\\folder\\", base + "/folder/"},
      {"relative\\name.plr", "relative/name.plr"},
      {"\\", "/"},
  };
  for (const auto& c : cases) {
    auto r = Platform::HostPath(c.in.c_str());
    ASSERT_TRUE(r.ok()) << c.in;
    EXPECT_EQ(r.path, c.out) << c.in;
  }
}

TEST(HostPathTest, RefusedPathsGiveTheWindowsError) {
  // The limit is inclusive: a path of exactly kMaxPathLength characters is accepted, one more is
  // refused.
  const std::string fits(Platform::kMaxPathLength, 'a');
  const std::string tooLong(Platform::kMaxPathLength + 1, 'a');
  struct Case {
    const char* path;
    DWORD error;
  };
  // Wildcards are refused here although patterns allow them, since a path must name one file. The
  // last case holds a real tab character, not a backslash followed by t, and is refused as a
  // control character.
  const Case cases[] = {
      {nullptr, ERROR_INVALID_PARAMETER}, {"", ERROR_PATH_NOT_FOUND},    {tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
      {"a\\b*.plr", ERROR_INVALID_NAME},  {"what?", ERROR_INVALID_NAME}, {"a|b", ERROR_INVALID_NAME},
      {"tab\there", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    auto r = Platform::HostPath(c.path);
    EXPECT_EQ(r.error, c.error) << (c.path ? c.path : "(null)");
    // A refused path comes back empty, so a caller that overlooks the error has no half-translated
    // name to open.
    EXPECT_TRUE(r.path.empty());
  }
  auto r = Platform::HostPath(fits.c_str());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.path.size(), fits.size());  // never truncated
}

TEST(HostPathTest, CaseFallbackFindsTheOneEntry) {
  const std::string base = Support::MakeTempFolder("case");
  ASSERT_TRUE(Support::WriteTextFile(base + "/Default Files/Quillon.ini", "x"));
  ASSERT_TRUE(Support::WriteTextFile(base + "/Twins/a.txt", "lower"));
  // Needs a file system that tells case apart; on another one this write would replace a.txt and
  // the twin cases below would mean nothing.
  ASSERT_TRUE(Support::WriteTextFile(base + "/Twins/A.txt", "upper"));
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      // exact names stay
      {base + "\\Default Files\\Quillon.ini", base + "/Default Files/Quillon.ini"},
      // every component matched without case
      {base + "\\DEFAULT FILES\\quillon.INI", base + "/Default Files/Quillon.ini"},
      // a new file in a folder found without case keeps its own name
      {base + "\\default files\\New.ini", base + "/Default Files/New.ini"},
      // the exact name wins over others differing in case
      {base + "\\twins\\a.txt", base + "/Twins/a.txt"},
      {base + "\\twins\\A.txt", base + "/Twins/A.txt"},
      // two candidates and no exact one: kept as given, so it is not found
      {base + "\\twins\\A.TXT", base + "/Twins/A.TXT"},
      // below a missing folder nothing is matched
      {base + "\\Missing\\default files", base + "/Missing/default files"},
  };
  for (const auto& c : cases) {
    auto r = Platform::HostPath(c.in.c_str());
    ASSERT_TRUE(r.ok()) << c.in;
    EXPECT_EQ(r.path, c.out) << c.in;
  }
  // The way back turns slashes into backslashes. The expected text is built from the translated
  // base, so the test does not depend on how the front of the path is written.
  EXPECT_EQ(Platform::ProgramPath(base + "/Twins/a.txt"), Platform::ProgramPath(base) + "\\Twins\\a.txt");
}

TEST(HostPathTest, OpenFileReadsAndWritesThroughTheMapping) {
  const std::string base = Support::MakeTempFolder("open");
  ASSERT_TRUE(Support::WriteTextFile(base + "/Bin/Quillon.ini", "[Quillon]\r\nVersion=1.0\r\n"));

  // Both the folder and the file are spelled in another case than on disk, and the t in the mode
  // is accepted without changing how bytes are read.
  FILE* in = Platform::OpenFile((base + "\\bin\\QUILLON.INI").c_str(), "rt");
  ASSERT_NE(in, nullptr);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "[Quillon]\r\n");  // no newline translation
  std::fclose(in);

  // The new file has to land in the existing Bin folder. If BIN were taken literally, the open
  // would fail for want of that folder.
  FILE* out = Platform::OpenFile((base + "\\BIN\\new.txt").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("hello", out);
  std::fclose(out);
  EXPECT_EQ(Support::ReadTextFile(base + "/Bin/new.txt"), "hello");
}

TEST(HostPathTest, OpenFileFailuresSetTheLastError) {
  const std::string base = Support::MakeTempFolder("openfail");
  ASSERT_TRUE(Support::WriteTextFile(base + "/Bin/a.txt", "x"));
  // The name alone has kMaxPathLength characters, so with the base in front the whole path is over
  // the limit.
  const std::string tooLong = base + "\\" + std::string(Platform::kMaxPathLength, 'n');
  struct Case {
    std::string path;
    const char* mode;
    DWORD error;
  };
  // A missing file and a missing folder must be told apart, though the host reports ENOENT for
  // both. The last two cases name an existing file, so the error can come only from the mode.
  const Case cases[] = {
      {base + "\\Bin\\missing.txt", "rb", ERROR_FILE_NOT_FOUND},
      {base + "\\NoFolder\\a.txt", "wb", ERROR_PATH_NOT_FOUND},
      {base + "\\Bin", "rb", ERROR_ACCESS_DENIED},  // a folder
      {tooLong, "rb", ERROR_FILENAME_EXCED_RANGE},
      {base + "\\Bin\\a.txt", "x", ERROR_INVALID_PARAMETER},
      {base + "\\Bin\\a.txt", "rq", ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a code left by the case before cannot pass for this one.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Platform::OpenFile(c.path.c_str(), c.mode), nullptr) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  EXPECT_EQ(Platform::OpenFile(nullptr, "rb"), nullptr);
  EXPECT_EQ(Platform::OpenFile((base + "\\Bin\\a.txt").c_str(), nullptr), nullptr);
}

// A pipe named like a saved game would hold the opening thread for good (no
// writer ever comes). Every way of opening it is refused at once, as a folder
// is; the opens run in a child that the test does not wait for without end.
TEST(HostPathTest, APipeIsRefusedAtOnceByEveryOpen) {
  const std::string base = Support::MakeTempFolder("pipes");
  ASSERT_EQ(mkfifo((base + "/stuck.tsg").c_str(), 0600), 0);
  ASSERT_TRUE(Support::WriteTextFile(base + "/plain.tsg", "x"));
  // The child counts the refusals and sends the total as one byte. An open that waits on the pipe
  // holds up only the child.
  Support::ChildProcess child([&](Support::ChildProcess& self) {
    const std::string pipe = base + "\\stuck.tsg";
    int refused = 0;
    for (const char* mode : {"rb", "wb", "ab", "r+b", "w+b"}) {
      SetLastError(ERROR_SUCCESS);
      // Counts only a null result together with access denied; a failure for another reason leaves
      // the total short.
      if (!Platform::OpenFile(pipe.c_str(), mode) && GetLastError() == ERROR_ACCESS_DENIED) ++refused;
    }
    // These cover reading, writing and both at once. OPEN_ALWAYS and CREATE_ALWAYS may create a
    // file, so they show that the existing pipe is neither opened nor replaced by a new file
    // without an error.
    const std::pair<DWORD, DWORD> opens[] = {{GENERIC_READ, OPEN_EXISTING},
                                             {GENERIC_WRITE, OPEN_ALWAYS},
                                             {GENERIC_WRITE, CREATE_ALWAYS},
                                             {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING}};
    for (const auto& [access, disposition] : opens) {
      SetLastError(ERROR_SUCCESS);
      HANDLE file = CreateFileA(pipe.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) ++refused;
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    // A regular file still opens, and reads as a blocking one.
    FILE* plain = Platform::OpenFile((base + "\\plain.tsg").c_str(), "rb");
    // Guards against refusing too much: the check for pipes must not get in the way of ordinary
    // files. Leaving here sends no count, so the parent sees a failure.
    if (!plain || std::fgetc(plain) != 'x') return 100;
    std::fclose(plain);
    self.Send(static_cast<char>(refused));
    return 0;
  });
  ASSERT_TRUE(child.Started());
  char refused = 0;
  // The receive has a time limit and comes before Wait, so a child stuck in an open is reported
  // here first.
  ASSERT_TRUE(child.Receive(refused, 10000)) << "an open waited on the pipe";
  // Five OpenFile modes and four CreateFileA calls make nine.
  EXPECT_EQ(refused, 9);
  EXPECT_EQ(child.Wait(), 0);
}

TEST(HostPathTest, UnreadableFileIsAccessDenied) {
  // Permission bits do not stop root from reading, so the open below would succeed and the test
  // would fail for no fault of the mapping.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string base = Support::MakeTempFolder("unreadable");
  ASSERT_TRUE(Support::WriteTextFile(base + "/secret.txt", "x"));
  ASSERT_EQ(chmod((base + "/secret.txt").c_str(), 0), 0);
  EXPECT_EQ(Platform::OpenFile((base + "\\secret.txt").c_str(), "rb"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(HostPathTest, ErrnoMapping) {
  const std::string base = Support::MakeTempFolder("errno");
  struct Case {
    int error;
    std::string path;
    DWORD expected;
  };
  const Case cases[] = {
      {ENOENT, base + "/missing.txt", ERROR_FILE_NOT_FOUND},
      {ENOENT, base + "/missing/file.txt", ERROR_PATH_NOT_FOUND},
      {ENOENT, "", ERROR_FILE_NOT_FOUND},
      {ENOTDIR, base + "/x", ERROR_PATH_NOT_FOUND},
      {EACCES, "", ERROR_ACCESS_DENIED},
      {EISDIR, "", ERROR_ACCESS_DENIED},
      {EEXIST, "", ERROR_ALREADY_EXISTS},
      {ENAMETOOLONG, "", ERROR_FILENAME_EXCED_RANGE},
      {ENOTEMPTY, "", ERROR_DIR_NOT_EMPTY},
      {ENOSPC, "", ERROR_DISK_FULL},
      {EMFILE, "", ERROR_TOO_MANY_OPEN_FILES},
      {EXDEV, "", ERROR_NOT_SAME_DEVICE},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::ErrorFromErrno(c.error, c.path), c.expected) << c.error;
}

}  // namespace
