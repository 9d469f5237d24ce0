/*
 * Checks that an archive with nothing loaded counts no files and answers with empty names.
 */
#include "model/BigFile.h"

#include <gtest/gtest.h>

namespace {

TEST(BigFileTest, FreshAndResetArchivesAreEmpty) {
  BigFile archive;
  EXPECT_FALSE(archive.Loaded());
  EXPECT_EQ(archive.NumFiles(), 0);
  EXPECT_NE(archive.NewBuffer(64), nullptr);
  archive.Reset();
  EXPECT_FALSE(archive.Loaded());
  EXPECT_EQ(archive.NumFiles(), 0);
}

TEST(BigFileTest, FileNameOutsideTheTableAnswersNothing) {
  BigFile archive;
  // Even index 0 lies outside the table here, because a fresh archive has no files.
  for (int index : {-1, 0, 1, 1 << 30}) EXPECT_EQ(archive.GetFileName(index), "") << index;
}

}  // namespace
