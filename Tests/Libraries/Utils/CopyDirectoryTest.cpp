/*
 * Runs CopyDirectory on a real tree in a temporary folder and checks both the copy and the failure
 * it reports. Paths go in with the program's backslashes, while the tree is built and read back
 * through host paths with slashes, so each call also exercises the path conversion. The tests
 * cover nested folders, the name pattern, the depth switch, and failures that must name the path
 * at fault and give an error code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Support/TestFolders.h"
#include "Utils/Utils.h"

namespace {

namespace fs = std::filesystem;

// A source tree of files in three levels, copied into a fresh destination.
class CopyDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = Support::MakeTempFolder("copy");
    mSource = mRoot + "/Default Files";
    // Each file holds its own relative path as text, so reading a copy back shows that the right
    // file landed in the right place.
    for (const char* file : {"Quillon.cfg", "Career/Players/Ann.plr", "Career/Players/Ann/sp.dat",
                             "Career/Players/Bob.plr", "Courses/Fen.tcc"})
      ASSERT_TRUE(Support::WriteTextFile(mSource + "/" + file, std::string("data of ") + file));
    // No file lies in this folder, so it reaches the copy only if folders are made for their own
    // sake and not just on the way to a file.
    fs::create_directories(mSource + "/Empty");
  }
  // The program's form of a path under the test root.
  std::string Program(const std::string& relative) const { return mRoot + "\\" + relative; }
  std::string Read(const std::string& relative) const { return Support::ReadTextFile(mRoot + "/" + relative); }

  std::string mRoot;
  // Lies inside mRoot beside the destinations, so no copy is made into the tree being read.
  std::string mSource;
};

TEST_F(CopyDirectoryTest, CopiesANestedTree) {
  CopyDirectoryFailure failure;
  // The destination ends in a backslash here and has none in the second copy below; both must lead
  // to the same folder.
  ASSERT_TRUE(CopyDirectory(Program("Default Files").c_str(), Program("user\\").c_str(), "*.*", true, &failure));
  EXPECT_EQ(failure.error, ERROR_SUCCESS);
  EXPECT_EQ(Read("user/Quillon.cfg"), "data of Quillon.cfg");
  EXPECT_EQ(Read("user/Career/Players/Ann/sp.dat"), "data of Career/Players/Ann/sp.dat");
  EXPECT_EQ(Read("user/Courses/Fen.tcc"), "data of Courses/Fen.tcc");
  EXPECT_TRUE(fs::is_directory(mRoot + "/user/Empty"));
  // Copying again over the copy succeeds and changes nothing.
  EXPECT_TRUE(CopyDirectory(Program("Default Files").c_str(), Program("user").c_str(), "*.*", true));
  EXPECT_EQ(Read("user/Career/Players/Bob.plr"), "data of Career/Players/Bob.plr");
}

TEST_F(CopyDirectoryTest, PatternAndDepth) {
  // The pattern filters files, not folders: Players doesn't match *.plr but is still entered, so
  // Ann.plr is copied and Ann/sp.dat is left out.
  ASSERT_TRUE(CopyDirectory(Program("Default Files\\Career").c_str(), Program("plr").c_str(), "*.plr", true));
  EXPECT_EQ(Read("plr/Players/Ann.plr"), "data of Career/Players/Ann.plr");
  EXPECT_FALSE(fs::exists(mRoot + "/plr/Players/Ann/sp.dat"));
  // Without recursion the files of the top folder are copied, and its subfolders are not even
  // created.
  ASSERT_TRUE(CopyDirectory(Program("Default Files").c_str(), Program("flat").c_str(), "*.*", false));
  EXPECT_TRUE(fs::exists(mRoot + "/flat/Quillon.cfg"));
  EXPECT_FALSE(fs::exists(mRoot + "/flat/Career"));
}

TEST_F(CopyDirectoryTest, AFailureMidwayStopsAndSaysWhichFile) {
  // A file that cannot be read (a link to nothing: unreadable whatever the user's rights).
  ASSERT_EQ(symlink("/nonexistent/quillon-target", (mSource + "/Career/Players/Ann/broken.dat").c_str()), 0);
  CopyDirectoryFailure failure;
  EXPECT_FALSE(CopyDirectory(Program("Default Files").c_str(), Program("user").c_str(), "*.*", true, &failure));
  EXPECT_EQ(failure.path, Program("Default Files\\Career\\Players\\Ann\\broken.dat"));
  EXPECT_NE(failure.error, ERROR_SUCCESS);
  // The failure argument is optional, so a caller that leaves it out can still get the same code
  // from GetLastError.
  EXPECT_EQ(GetLastError(), failure.error);
  // What came before the failure is there, whole; nothing of the broken file is.
  EXPECT_EQ(Read("user/Quillon.cfg"), "data of Quillon.cfg");
  EXPECT_EQ(Read("user/Career/Players/Ann.plr"), "data of Career/Players/Ann.plr");
  EXPECT_FALSE(fs::exists(mRoot + "/user/Career/Players/Ann/broken.dat"));
  // These checks rest on the order of the walk. A folder's files go before its subfolders, so
  // Quillon.cfg is already there; Career goes before Courses, so the stop in Career leaves Courses
  // unmade.
  EXPECT_FALSE(fs::exists(mRoot + "/user/Courses"));
}

TEST_F(CopyDirectoryTest, AFileWithoutReadPermissionIsReported) {
  const std::string locked = mSource + "/Courses/Fen.tcc";
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  // Mode 0 doesn't stop a user such as root. If the file can still be read, the failure can't be
  // brought about and the test is skipped.
  if (Support::ReadTextFile(locked) == "data of Courses/Fen.tcc") GTEST_SKIP() << "rights that read any file";
  CopyDirectoryFailure failure;
  EXPECT_FALSE(CopyDirectory(Program("Default Files").c_str(), Program("user").c_str(), "*.*", true, &failure));
  EXPECT_EQ(failure.path, Program("Default Files\\Courses\\Fen.tcc"));
  EXPECT_EQ(failure.error, ERROR_ACCESS_DENIED);
}

TEST_F(CopyDirectoryTest, AMissingSourceOrBlockedDestinationFails) {
  CopyDirectoryFailure failure;
  EXPECT_FALSE(CopyDirectory(Program("No Files").c_str(), Program("user").c_str(), "*.*", true, &failure));
  EXPECT_EQ(failure.path, Program("No Files"));
  // The source must be checked before the destination is created, or a failed copy would leave an
  // empty user folder behind.
  EXPECT_FALSE(fs::exists(mRoot + "/user"));

  // A file stands where a folder of the copy must go.
  ASSERT_TRUE(Support::WriteTextFile(mRoot + "/user/Courses", "in the way"));
  EXPECT_FALSE(CopyDirectory(Program("Default Files").c_str(), Program("user").c_str(), "*.*", true, &failure));
  // When the destination is at fault, the path reported is the one in the copy, not its source.
  EXPECT_EQ(failure.path, Program("user\\Courses"));
  EXPECT_EQ(Read("user/Courses"), "in the way");

  // A null path is an argument error with a code of its own, not a missing folder.
  EXPECT_FALSE(CopyDirectory(nullptr, Program("user").c_str(), "*.*", true, &failure));
  EXPECT_EQ(failure.error, ERROR_INVALID_PARAMETER);
}

}  // namespace
