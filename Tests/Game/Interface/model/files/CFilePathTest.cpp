/*
 * Checks how a path is split into drive, folder, name and extension, put together again after a
 * part is replaced, and looked up on disk. The replacement test uses one object throughout, so
 * each expectation rests on the path left by the call before it. Only the existence test touches
 * the disk.
 */
#include <gtest/gtest.h>

#include "Support/TestFolders.h"
#include "model/files/CFilePath.h"

namespace {

TEST(CFilePathTest, SplitsIntoItsParts) {
  // Only the last dot of the last component starts the extension: "thumbs.tar.tbf" splits into
  // "thumbs.tar" and ".tbf", while the dot in "dir.d\\noext" stays with the folder.
  struct Case {
    const char *path, *drive, *dir, *name, *ext;
  } cases[] = {
      {"C:\\Games\\Quillon\\Bin\\Quillon.ini", "C:", "\\Games\\Quillon\\Bin\\", "Quillon", ".ini"},
      {"/tmp/x/thumbs.tar.tbf", "", "/tmp/x/", "thumbs.tar", ".tbf"},
      {"Players\\Ann.plr", "", "Players\\", "Ann", ".plr"},
      {"12.dds", "", "", "12", ".dds"},
      {"dir.d\\noext", "", "dir.d\\", "noext", ""},
  };
  for (const Case& c : cases) {
    CFilePath p(c.path);
    EXPECT_STREQ(p.FullPath(), c.path);
    EXPECT_STREQ(p.Drive(), c.drive) << c.path;
    EXPECT_STREQ(p.Path(), c.dir) << c.path;
    EXPECT_STREQ(p.Name(), c.name) << c.path;
    EXPECT_STREQ(p.GetFileNameNoExt(), c.name) << c.path;
    EXPECT_STREQ(p.Ext(), c.ext) << c.path;
  }
}

TEST(CFilePathTest, ReplacingAPartKeepsTheOthers) {
  CFilePath p("C:\\Courses\\Larch.tcc");
  EXPECT_STREQ(p.ReplaceExt(".ini"), "C:\\Courses\\Larch.ini");
  EXPECT_STREQ(p.Drive(), "C:");
  EXPECT_STREQ(p.Path(), "\\Courses\\");
  EXPECT_STREQ(p.Name(), "Larch");
  EXPECT_STREQ(p.ReplaceName("Fen"), "C:\\Courses\\Fen.ini");
  // A missing closing separator is added: "\\Other" becomes the folder "\\Other\\".
  EXPECT_STREQ(p.ReplacePath("\\Other"), "C:\\Other\\Fen.ini");
  // The dot is added too: "b" gives "a.b".
  EXPECT_STREQ(p.ReplaceNameExt("a", "b"), "C:\\Other\\a.b");
  EXPECT_STREQ(p.FullPath(), "C:\\Other\\a.b");
  EXPECT_STREQ(p.GetFileName(), "a.b");
  EXPECT_STREQ(p.GetPathName(), "C:\\Other\\");
}

TEST(CFilePathTest, FullPathNeedsASeparator) {
  EXPECT_TRUE(CFilePath("a/b.txt").IsFullPath());
  EXPECT_TRUE(CFilePath("a\\b.txt").IsFullPath());
  EXPECT_FALSE(CFilePath("b.txt").IsFullPath());
}

TEST(CFilePathTest, ExistenceOfFilesAndFolders) {
  const std::string folder = Support::MakeTempFolder("filepath");
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Quillon.ini", "x"));
  EXPECT_TRUE(CFilePath((folder + "\\Quillon.ini").c_str()).DoesFileExist());
  // A folder counts as existing here, which TBFile::Exist denies.
  EXPECT_TRUE(CFilePath(folder.c_str()).DoesFileExist());
  EXPECT_FALSE(CFilePath((folder + "\\Missing.ini").c_str()).DoesFileExist());
  EXPECT_FALSE(CFilePath("").DoesFileExist());
}

}  // namespace
