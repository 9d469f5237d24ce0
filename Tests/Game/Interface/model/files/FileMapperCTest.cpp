/*
 * Checks that mapping a file takes its bytes into memory of the mapper's own and leaves a stream
 * open at the end of the file. A successful MapFile is what gives the accessors something to
 * answer; a refused one empties the mapper again and tells the reason through GetLastError.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Support/TestFolders.h"
#include "Win32/Files.h"
#include "model/files/FileMapperC.h"

namespace {

TEST(FileMapperCTest, MapsAWholeFileReadOnly) {
  const std::string path = Support::MakeTempFolder("mapper") + "/Course.tcr";
  ASSERT_TRUE(Support::WriteTextFile(path, "0123456789"));
  FileMapperC mapper;
  EXPECT_FALSE(mapper.IsFileMapped());
  EXPECT_EQ(mapper.GetPointer(0), nullptr);
  // Without a stream the position is -1; after mapping it is 10, since reading the ten bytes
  // leaves the stream at their end.
  EXPECT_EQ(mapper.Position(), -1);

  ASSERT_TRUE(mapper.MapFile(path.c_str()));
  EXPECT_TRUE(mapper.IsFileMapped());
  EXPECT_FALSE(mapper.IsInWriteMode());
  EXPECT_EQ(mapper.Size(), 10u);
  EXPECT_STREQ(mapper.GetName(), path.c_str());
  EXPECT_EQ(mapper.Position(), 10);
  EXPECT_EQ(std::memcmp(mapper.GetMem(), "0123456789", 10), 0);
  ASSERT_NE(mapper.GetPointer(3), nullptr);
  EXPECT_EQ(*mapper.GetPointer(3), '3');
  EXPECT_NE(mapper.GetPointer(10), nullptr);  // the end itself, as a bound
  EXPECT_EQ(mapper.GetPointer(11), nullptr);
  EXPECT_EQ(mapper.GetPointer(-1), nullptr);

  // Later changes to the file do not reach what was read.
  ASSERT_TRUE(Support::WriteTextFile(path, "xxxxxxxxxx"));
  EXPECT_EQ(*mapper.GetPointer(0), '0');
}

TEST(FileMapperCTest, ACopyHoldsItsOwnBytesAndStream) {
  const std::string path = Support::MakeTempFolder("mapper") + "/Course.tcr";
  ASSERT_TRUE(Support::WriteTextFile(path, "abcdef"));
  // Held by pointer so that it can be destroyed while the copy is still in use; a shared buffer or
  // stream would be gone by the checks that follow.
  auto original = std::make_unique<FileMapperC>();
  ASSERT_TRUE(original->MapFile(path.c_str()));
  const FileMapperC copy(*original);
  EXPECT_NE(copy.GetMem(), original->GetMem());
  original.reset();  // frees and closes only its own
  EXPECT_TRUE(copy.IsFileMapped());
  EXPECT_EQ(copy.Size(), 6u);
  EXPECT_EQ(std::memcmp(copy.GetMem(), "abcdef", 6), 0);
  EXPECT_EQ(copy.Position(), 6);
  EXPECT_STREQ(copy.GetName(), path.c_str());
}

TEST(FileMapperCTest, RefusesMissingAndOversizedFiles) {
  const std::string folder = Support::MakeTempFolder("mapper");
  FileMapperC mapper;
  EXPECT_FALSE(mapper.MapFile((folder + "/Missing.tcr").c_str()));
  // Asked straight after the refusal, before another call can change the thread's last error.
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(mapper.IsFileMapped());

  const std::string path = folder + "/Big.tcr";
  ASSERT_TRUE(Support::WriteTextFile(path, std::string(100, 'x')));
  // The limit is inclusive: 100 bytes are refused under 99 and taken under 100.
  EXPECT_FALSE(mapper.MapFile(path.c_str(), 99));
  EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
  EXPECT_FALSE(mapper.IsFileMapped());
  EXPECT_TRUE(mapper.MapFile(path.c_str(), 100));
  // A failed mapping leaves nothing of the one before.
  EXPECT_FALSE(mapper.MapFile((folder + "/Missing.tcr").c_str()));
  EXPECT_FALSE(mapper.IsFileMapped());
  EXPECT_EQ(mapper.Size(), 0u);
}

}  // namespace
