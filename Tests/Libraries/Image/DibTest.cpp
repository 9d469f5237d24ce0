// Bitmaps in memory: made from the caller's rows or read from a picture file, never half made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Image/Dib.h"
#include "Image/Image.h"
#include "Support/TestFolders.h"

namespace {

std::string TestFile(const char* name) {
  return Platform::ProgramPath((std::filesystem::path(Support::TestRoot()) / name).string());
}

TEST(DibTest, RowsAreTakenAtTheirPitch) {
  // Two rows of two pixels, each row followed by a pixel that is not the bitmap's.
  const std::vector<std::uint32_t> rows = {0xFFFF0000u, 0xFF00FF00u, 0xDEADBEEFu,
                                           0xFF0000FFu, 0x80FFFFFFu, 0xDEADBEEFu};
  CDib dib;
  // The pitch counts bytes: 3 * 4 = 12 puts the second row at rows[3]. Rows taken as packed would
  // bring 0xDEADBEEF into the picture.
  ASSERT_TRUE(dib.Create(2, 2, rows.data(), 3 * sizeof(std::uint32_t)));
  EXPECT_EQ(dib.Width(), 2);
  EXPECT_EQ(dib.Height(), 2);
  const Image::Picture& picture = dib.GetPicture();
  EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}));
}

TEST(DibTest, BadSizesLeaveTheBitmapEmpty) {
  const std::vector<std::uint32_t> row(8, 0xFFFFFFFFu);
  struct Case {
    const char* name;
    int width, height;
    const std::uint32_t* argb;
    std::size_t pitch;
  };
  // Each case breaks one rule and keeps the others. Four pixels need 16 bytes, so a pitch of 12
  // makes rows overlap; the pitch of 1 << 20 is ample, which leaves the width as the only thing
  // wrong. The row holds just 8 pixels, so the refusal has to come before any pixel is copied.
  const Case cases[] = {
      {"no width", 0, 1, row.data(), 32},
      {"negative height", 2, -1, row.data(), 32},
      {"wider than a bitmap may be", Image::kMaxBitmapSide + 1, 1, row.data(), 1u << 20},
      {"rows overlapping", 4, 2, row.data(), 12},
      {"no pixels", 2, 2, nullptr, 8},
  };
  for (const Case& c : cases) {
    CDib dib;
    // Filled first, so that the checks below show a refused Create dropping the old picture and
    // not merely leaving a new bitmap empty.
    ASSERT_TRUE(dib.Create(1, 1, row.data(), 4));
    EXPECT_FALSE(dib.Create(c.width, c.height, c.argb, c.pitch)) << c.name;
    EXPECT_TRUE(dib.IsEmpty()) << c.name;
    EXPECT_EQ(dib.Width(), 0) << c.name;
  }
}

TEST(DibTest, APictureFileIsReadAndAnythingElseRefused) {
  const std::string picture = TestFile("dib-picture.png");
  ASSERT_EQ(Image::WritePictureFile(picture.c_str(), Image::Picture(3, 2, 0xFF204060u)), 0u);
  CDib dib;
  ASSERT_EQ(dib.Load(picture.c_str()), "");
  EXPECT_EQ(dib.Width(), 3);
  EXPECT_EQ(dib.GetPicture().At(2, 1), 0xFF204060u);

  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(std::filesystem::path(Support::TestRoot()) / "dib-text.png") << "not a picture";
  EXPECT_NE(dib.Load(TestFile("dib-text.png").c_str()), "");
  // The bitmap still held the 3 by 2 picture before the refused load.
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_NE(dib.Load(TestFile("dib-missing.png").c_str()), "");
  EXPECT_NE(dib.Load(nullptr), "");
}

}  // namespace
