/*
 * Exercises whole-file replacement and the ways it can fail. Each test works in its own temporary
 * folder and ends by counting the entries there, so a leftover work file or a second copy under
 * another spelling shows up even when the content reads back correctly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "Host/AtomicFile.h"
#include "Support/TestFolders.h"

namespace {

std::size_t EntriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFileTest, ReplacesWholeFilesAndKeepsTheirPermissions) {
  const std::string folder = Support::MakeTempFolder("atomic");
  const std::string path = folder + "/notes.dat";
  ASSERT_EQ(Platform::WriteFileAtomically(path.c_str(), "first, longer text", 18), ERROR_SUCCESS);
  EXPECT_EQ(Support::ReadTextFile(path), "first, longer text");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  // The backslash and the upper-case name must lead to the existing notes.dat. A separate file
  // would leave the old text in path and make the final count 2.
  ASSERT_EQ(Platform::WriteFileAtomically((folder + "\\NOTES.dat").c_str(), "second", 6), ERROR_SUCCESS);
  EXPECT_EQ(Support::ReadTextFile(path), "second");
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A null buffer is accepted when the size is 0 and leaves an empty file; with size 1 it is an
  // invalid parameter.
  ASSERT_EQ(Platform::WriteFileAtomically(path.c_str(), nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(Support::ReadTextFile(path), "");
  EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFileTest, AFailedWriteLeavesNothingBehind) {
  const std::string folder = Support::MakeTempFolder("atomic");
  EXPECT_EQ(Platform::WriteFileAtomically((folder + "/missing/file.dat").c_str(), "x", 1), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  std::filesystem::create_directory(folder + "/sub");
  EXPECT_EQ(Platform::WriteFileAtomically((folder + "/sub").c_str(), "x", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Platform::WriteFileAtomically((folder + "/bad|name").c_str(), "x", 1), ERROR_INVALID_NAME);
  EXPECT_EQ(Platform::WriteFileAtomically((folder + "/null.dat").c_str(), nullptr, 1), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(EntriesIn(folder), 1u);  // only the folder made above
}

}  // namespace
