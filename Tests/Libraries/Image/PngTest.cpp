/*
 * Checks that PNG data becomes 32-bit ARGB pixels and back without loss, and that bad data is
 * refused with a reason and an emptied picture. Most sample files are built in memory by libpng,
 * so the decoder is measured against bytes the Image code did not write itself. The same two-pixel
 * PNG serves as the good input, is cut or altered to make bad ones, and is written to disk for the
 * tests that read files.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Image/PictureWrites.h"
#include "Support/TestFolders.h"

namespace {

// PNG bytes written by libpng itself in a given format, from rows of that format's samples.
std::string WritePng(png_uint_32 width, png_uint_32 height, png_uint_32 format, const void* samples,
                     const void* colormap = nullptr, png_uint_32 colours = 0) {
  // Zeroed first, as libpng requires of a png_image, whose opaque pointer must be null before the
  // first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  image.colormap_entries = colours;
  png_alloc_size_t size = 0;
  // The first pass only measures, so the buffer can be sized before the second one fills it. The
  // zero before the samples keeps 16-bit samples from being cut to 8 bits, and the zero after them
  // means rows packed without gaps.
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, samples, 0, colormap)) << image.message;
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, samples, 0, colormap)) << image.message;
  // The write sets size to the bytes really used, so anything allocated beyond that is cut off.
  bytes.resize(size);
  png_image_free(&image);
  return bytes;
}

// One opaque and one half clear pixel, with every colour byte different, so swapped channels or a
// lost alpha would show.
std::string TwoByOneRgba() {
  const png_byte rgba[] = {0x10, 0x20, 0x30, 0xFF, 0xF0, 0xE0, 0xD0, 0x80};
  return WritePng(2, 1, PNG_FORMAT_RGBA, rgba);
}

}  // namespace

TEST(PngTest, EveryKindOfPngIsReadAs32BitArgb) {
  const png_byte grey[] = {0x00, 0x7F};
  // The indexes run backwards, so the second palette entry must come out as the first pixel.
  const png_byte indexes[] = {1, 0};
  const png_byte palette[] = {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC};
  // Only the two extremes are used: 0 and 65535 become 0x00 and 0xFF whatever curve turns linear
  // light into 8-bit colour.
  const png_uint_16 wide[] = {0, 65535, 0, 65535, 65535, 65535, 65535, 65535};  // linear, opaque
  struct Case {
    const char* kind;
    std::string bytes;
    std::vector<std::uint32_t> argb;
  };
  const Case cases[] = {
      {"RGBA", TwoByOneRgba(), {0xFF102030u, 0x80F0E0D0u}},
      {"grey", WritePng(2, 1, PNG_FORMAT_GRAY, grey), {0xFF000000u, 0xFF7F7F7Fu}},
      {"palette", WritePng(2, 1, PNG_FORMAT_RGB_COLORMAP, indexes, palette, 2), {0xFFAABBCCu, 0xFF112233u}},
      {"16-bit", WritePng(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, wide), {0xFF00FF00u, 0xFFFFFFFFu}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Image::Picture picture;
    EXPECT_EQ(Image::DecodePicture(c.bytes, picture), "");
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(picture.pixels, c.argb);
  }
}

TEST(PngTest, APictureWrittenReadsBackTheSame) {
  Image::Picture picture(5, 3);
  // The four bytes grow by 1, 3, 5 and 7 with each pixel and never carry into one another: the
  // first is 0x01030507 and the fifteenth 0x0F2D4B69. Colours under such low alphas come back
  // exact only if they are not multiplied by alpha on the way.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = 0x01030507u * static_cast<std::uint32_t>(i + 1);
  const std::string path = Platform::ProgramPath(Support::MakeTempFolder("png") + "/Round.png");
  Image::Picture back;
  // Compressed hard or quickly, the pixels are the same.
  for (const auto write : {&Image::WritePictureFile, &Image::WritePictureFileQuickly}) {
    ASSERT_EQ(write(path.c_str(), picture), ERROR_SUCCESS);
    ASSERT_EQ(Image::ReadPictureFile(path.c_str(), back), "");
    EXPECT_EQ(back.pixels, picture.pixels);
    EXPECT_EQ(Image::ComparePictures(back, picture, 0), 0u);
  }
  // Noise does not compress: the written file may be larger than its pixels.
  Image::Picture noise(97, 61);
  std::uint32_t seed = 12345;
  // Unsigned arithmetic wraps by definition, and the seed is fixed, so the noise is the same on
  // every run.
  for (std::uint32_t& pixel : noise.pixels) pixel = seed = seed * 1664525u + 1013904223u;
  ASSERT_EQ(Image::WritePictureFile(path.c_str(), noise), ERROR_SUCCESS);
  ASSERT_EQ(Image::ReadPictureFile(path.c_str(), back), "");
  EXPECT_EQ(back.pixels, noise.pixels);
  // Nothing is written for a picture that cannot be one.
  EXPECT_NE(Image::WritePictureFile(path.c_str(), Image::Picture(0, 3)), static_cast<DWORD>(ERROR_SUCCESS));
}

// Picture files are outside input: each bad one is refused with a reason, and no half picture.
TEST(PngTest, BadPicturesAreRefusedWithAReason) {
  const std::string good = TwoByOneRgba();
  std::string corrupt = good;
  // The closing IEND chunk takes 12 bytes and the data chunk's check sum 4, so 20 from the end
  // lands just within the data. XOR with a value other than zero is sure to change the byte.
  corrupt[corrupt.size() - 20] ^= 0x5A;  // inside the image data: its check sum fails
  // One pixel more than the widest row allowed, at four bytes a pixel.
  const std::vector<png_byte> row((Image::kMaxBitmapSide + 1) * 4, 0xFF);
  struct Case {
    const char* kind;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "PNG"},
      {"corrupt", corrupt, "corrupt"},
      {"too wide", WritePng(Image::kMaxBitmapSide + 1, 1, PNG_FORMAT_RGBA, row.data()), "4097 by 1"},
      {"not a PNG", "BM\x36\x00\x00\x00 a bitmap of another kind", "not a PNG"},
      {"empty", "", "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Starts as a 1 by 1 picture, so the checks below show that a refusal clears what was there.
    Image::Picture picture(1, 1);
    const std::string problem = Image::DecodePicture(c.bytes, picture);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.pixels.empty());
  }
}

TEST(PngTest, AMovieFrameDecodesOnlyAtTheMoviesSize) {
  const std::string good = TwoByOneRgba();
  const auto* bytes = reinterpret_cast<const unsigned char*>(good.data());
  // Three old values, so the frame has to replace the contents and the length, not just write over
  // the front.
  std::vector<std::uint32_t> argb = {1, 2, 3};
  ASSERT_TRUE(Image::DecodeMovieFrame(bytes, good.size(), 2, 1, argb));
  EXPECT_EQ(argb, (std::vector<std::uint32_t>{0xFF102030u, 0x80F0E0D0u}));
  struct Case {
    const char* kind;
    std::size_t size;
    int width;
    int height;
  };
  // The frame is 2 by 1, so the first two cases are whole PNGs refused for their size alone.
  const Case cases[] = {
      {"taller than the movie", good.size(), 2, 2},
      {"narrower than the movie", good.size(), 1, 1},
      {"cut short", good.size() / 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    argb = {1};
    EXPECT_FALSE(Image::DecodeMovieFrame(bytes, c.size, c.width, c.height, argb));
    EXPECT_TRUE(argb.empty());
  }
  EXPECT_FALSE(Image::DecodeMovieFrame(nullptr, 0, 2, 1, argb));
}

TEST(PngTest, PictureFilesAreToldByContentAndHugeOnesAreNotRead) {
  const std::string folder = Support::MakeTempFolder("files");
  // A ".dds" name holding PNG data is a picture.
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Course.dds", TwoByOneRgba()));
  Image::Picture picture;
  EXPECT_EQ(Image::ReadPictureFile(Platform::ProgramPath(folder + "/Course.dds").c_str(), picture), "");
  EXPECT_EQ(picture.width, 2);

  // A file over the limit, starting like a PNG, is refused without being read whole.
  const std::string huge = folder + "/Huge.png";
  ASSERT_TRUE(Support::WriteTextFile(huge, TwoByOneRgba()));
  // The file grows by zero bytes to one byte over the limit, and its PNG signature stays in front.
  std::filesystem::resize_file(huge, Image::kMaxPictureFileBytes + 1);
  std::string problem = Image::ReadPictureFile(Platform::ProgramPath(huge).c_str(), picture);
  EXPECT_NE(problem.find("over"), std::string::npos) << problem;
  // The picture held Course.dds until this read, so the refusal has emptied it.
  EXPECT_TRUE(picture.pixels.empty());

  problem = Image::ReadPictureFile(Platform::ProgramPath(folder + "/Missing.png").c_str(), picture);
  EXPECT_NE(problem.find("Missing.png"), std::string::npos) << problem;
  EXPECT_NE(Image::ReadPictureFile(nullptr, picture), "");
}
