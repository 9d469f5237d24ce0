/*
 * Checks binary reading and writing through TBFile on real files in a temporary folder. Integers
 * travel little-endian in 1, 2 or 4 bytes, whatever the width of the C++ type. A failed read or
 * write sets a flag that lasts until it is cleared, and for a save that flag decides at Close
 * whether the new contents replace the old file or are dropped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Support/TestFolders.h"
#include "model/files/TBFile.h"

namespace {

class TBFileTest : public ::testing::Test {
 protected:
  // A folder of its own matters to the save test, which counts the entries in it.
  void SetUp() override { mFolder = Support::MakeTempFolder("tbfile"); }
  std::string Path(const char* name) const { return mFolder + "\\" + name; }
  // std::filesystem on Linux takes a backslash as part of a name, so checks made past TBFile need
  // the forward slash.
  std::string HostPath(const char* name) const { return mFolder + "/" + name; }
  std::string mFolder;
};

TEST_F(TBFileTest, TypedValuesRoundTripAtTheirWidths) {
  // Every width at its extremes, negatives included; long goes as 4 bytes.
  signed char i8[] = {SCHAR_MIN, -1, 0, SCHAR_MAX};
  unsigned char u8[] = {0, 0x80, UCHAR_MAX};
  short i16[] = {SHRT_MIN, -2, 0, SHRT_MAX};
  unsigned short u16[] = {0, 0x8001, USHRT_MAX};
  // long has 8 bytes on 64-bit Linux, so the extremes are those of the 4 bytes in the file, not
  // LONG_MIN and LONG_MAX.
  long i32[] = {INT32_MIN, -3, 0, INT32_MAX};
  unsigned long u32[] = {0, 0x80000001ul, UINT32_MAX};
  {
    TBFile out(Path("values.bin").c_str(), "wb");
    ASSERT_TRUE(out.IsOpen());
    for (auto v : i8) EXPECT_EQ(out.Write(v), 1);
    for (auto v : u8) EXPECT_EQ(out.Write(v), 1);
    for (auto v : i16) EXPECT_EQ(out.Write(v), 2);
    for (auto v : u16) EXPECT_EQ(out.Write(v), 2);
    for (auto v : i32) EXPECT_EQ(out.Write(v), 4);
    for (auto v : u32) EXPECT_EQ(out.Write(v), 4);
    EXPECT_TRUE(out.Close());
  }
  // Counts times widths: 4 + 3 values of 1 byte, 4 + 3 of 2 and 4 + 3 of 4 make 7 + 14 + 28 = 49
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(HostPath("values.bin")), 4 + 3 + 8 + 6 + 16 + 12u);

  TBFile in(Path("values.bin").c_str(), "rb");
  ASSERT_TRUE(in.IsOpen());
  for (auto v : i8) {
    signed char r;
    in.Read(r);
    EXPECT_EQ(r, v);
  }
  for (auto v : u8) EXPECT_EQ(in.ReadUint8(), v);
  for (auto v : i16) {
    short r;
    in.Read(r);
    EXPECT_EQ(r, v);
  }
  for (auto v : u16) EXPECT_EQ(in.ReadUint16(), v);
  for (auto v : i32) {
    long r;
    in.Read(r);
    EXPECT_EQ(r, v);
  }
  for (auto v : u32) {
    unsigned long r;
    in.Read(r);
    EXPECT_EQ(r, v);
  }
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.ReadUint8(), 0);  // at the end
  EXPECT_TRUE(in.Failed());
}

TEST_F(TBFileTest, BytesAreLittleEndian) {
  {
    TBFile out(Path("le.bin").c_str(), "wb");
    out.WriteUint32(0x11223344u);
    out.WriteInt16(-2);
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(Support::ReadTextFile(HostPath("le.bin")), std::string("\x44\x33\x22\x11\xFE\xFF", 6));
}

TEST_F(TBFileTest, ATruncatedFileFailsAndStaysFailed) {
  ASSERT_TRUE(Support::WriteTextFile(HostPath("short.bin"), std::string("\x01\x02\x03", 3)));
  TBFile in(Path("short.bin").c_str(), "rb");
  ASSERT_TRUE(in.IsOpen());
  EXPECT_EQ(in.Size(), 3);
  EXPECT_EQ(in.ReadUint16(), 0x0201);
  EXPECT_FALSE(in.Failed());
  // Starts at 77 to show that a short read stores 0 instead of leaving the variable as it was.
  long value = 77;
  in.Read(value);  // one byte left of four
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(in.Failed());
  in.Rewind();
  EXPECT_EQ(in.ReadUint8(), 1);
  EXPECT_TRUE(in.Failed());  // sticky until cleared
  in.ClearFailure();
  char block[8];
  // The rewind and one byte read leave 2 of the 3 bytes, so a request for 8 returns 2 and counts
  // as a failure.
  EXPECT_EQ(in.Read(block, sizeof block), 2);
  EXPECT_TRUE(in.Failed());
}

TEST_F(TBFileTest, AFailedSaveLeavesTheOldFile) {
  ASSERT_TRUE(Support::WriteTextFile(HostPath("player.plr"), "old contents"));
  {
    TBFile out(Path("player.plr").c_str(), "wb");
    ASSERT_TRUE(out.IsOpen());
    // This write succeeds, yet its bytes are dropped: one refused value fails the whole save.
    EXPECT_EQ(out.WriteUint32(5), 4);
    const long tooWide = static_cast<long>(INT32_MAX) + 1;
    EXPECT_EQ(out.Write(tooWide), 0);  // does not fit the file's 4 bytes
    EXPECT_TRUE(out.Failed());
    EXPECT_FALSE(out.Close());
  }
  EXPECT_EQ(Support::ReadTextFile(HostPath("player.plr")), "old contents");
  {
    TBFile out(Path("player.plr").c_str(), "wb");
    EXPECT_EQ(out.WriteUint8(9), 1);
  }  // the destructor completes a save that did not fail
  EXPECT_EQ(Support::ReadTextFile(HostPath("player.plr")), "\x09");
  int entries = 0;
  // Anything but a regular file adds 100, so a leftover folder cannot pass for the one expected
  // file.
  for (const auto& e : std::filesystem::directory_iterator(mFolder)) entries += e.is_regular_file() ? 1 : 100;
  EXPECT_EQ(entries, 1);  // no temporary file is left behind
}

TEST_F(TBFileTest, CopiesCloseTheirOwnStream) {
  ASSERT_TRUE(Support::WriteTextFile(HostPath("copy.bin"), std::string("\x01\x02\x03\x04", 4)));
  TBFile original(Path("copy.bin").c_str(), "rb");
  EXPECT_EQ(original.ReadUint8(), 1);
  {
    TBFile copy(original);
    ASSERT_TRUE(copy.IsOpen());
    EXPECT_NE(copy.GetFile(), original.GetFile());
    EXPECT_TRUE(copy.Close());
    EXPECT_TRUE(copy.Close());  // closing twice is harmless
  }
  TBFile assigned;
  assigned = original;
  original.Close();
  ASSERT_TRUE(assigned.IsOpen());
  // The original had read one byte, so the four-byte read needs the start again.
  assigned.Rewind();
  EXPECT_EQ(assigned.ReadUint32(), 0x04030201u);
  const TBFile& self = assigned;  // through a reference: a self-assignment on purpose
  assigned = self;
  EXPECT_TRUE(assigned.IsOpen());
}

TEST_F(TBFileTest, OpeningFailsCleanly) {
  TBFile missing(Path("missing.bin").c_str(), "rb");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(missing.ReadUint32(), 0u);
  EXPECT_EQ(missing.Size(), -1);
  EXPECT_EQ(missing.Seek(0, 0), -1);
  TBFile noFolder(Path("gone\\x.bin").c_str(), "wb");
  EXPECT_FALSE(noFolder.IsOpen());
  EXPECT_FALSE(TBFile::Exist(Path("missing.bin").c_str()));
  EXPECT_FALSE(TBFile::Exist(mFolder.c_str()));  // a folder is no file
  // The name differs from the one asked for below only in its capital letter: the lookup ignores
  // case.
  ASSERT_TRUE(Support::WriteTextFile(HostPath("There.bin"), "x"));
  EXPECT_TRUE(TBFile::Exist(Path("there.bin").c_str()));
}

}  // namespace
