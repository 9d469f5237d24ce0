/*
 * Checks that the WAVE header reader accepts well-formed images and gives a specific reason for
 * refusing broken ones. The helpers start from one good 16-bit mono image and change a few bytes,
 * so a row differs from a valid file in one respect. ReadWaveLayout takes the bytes at hand and
 * the file's full size separately, which lets the second test pass just the head of a longer file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Host/ByteOrder.h"
#include "Sound/WaveFile.h"
#include "Support/SoundImages.h"

using Platform::Sound::ReadWaveLayout;
using Platform::Sound::WaveError;
using Platform::Sound::WaveLayout;

namespace {

using Image = std::vector<unsigned char>;

Image Good() { return Support::ConstantWave(1000, 10); }  // 44-byte header, 20 data bytes

// An image with a chunk of its own (odd sized, so padded) before "fmt ".
Image WithListChunk() {
  // The chunk goes in at 12, right after the "WAVE" tag. Its size field says 3 but it takes 12
  // bytes with its pad, so a reader that skips by the bare size lands one byte early and misses
  // "fmt ".
  Image image = Good();
  const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  image.insert(image.begin() + 12, std::begin(list), std::end(list));
  // The RIFF size leaves out the first 8 bytes: the image grows from 64 to 76, so 68 is stored.
  Platform::StoreLE<std::uint32_t>(image.data() + 4, static_cast<std::uint32_t>(image.size() - 8));
  return image;
}

// Overwrites one little-endian field of the good image. Any width other than 2 stores four bytes,
// and the caller must keep the field inside the 64 bytes.
Image Patched(std::size_t at, std::uint32_t value, int bytes) {
  Image image = Good();
  if (bytes == 2)
    Platform::StoreLE<std::uint16_t>(image.data() + at, static_cast<std::uint16_t>(value));
  else
    Platform::StoreLE<std::uint32_t>(image.data() + at, value);
  return image;
}

// The size fields keep their old values, so a cut at 30 is reported as a lying RIFF size, while a
// cut at 8 ends before the header can be read.
Image Cut(std::size_t size) {
  Image image = Good();
  image.resize(size);
  return image;
}

Image Eight16Stereo() {
  // 8-bit stereo: channels 2, bits 8, block align 2, byte rate rate*2.
  Image image = Good();
  // The byte rate can stay, since two 8-bit channels take the same 2 bytes a frame as one 16-bit
  // channel. The 20 data bytes therefore still make 10 frames.
  Platform::StoreLE<std::uint16_t>(image.data() + 22, 2);
  Platform::StoreLE<std::uint16_t>(image.data() + 32, 2);
  Platform::StoreLE<std::uint16_t>(image.data() + 34, 8);
  return image;
}

}  // namespace

TEST(WaveFileTest, ReadsGoodImagesAndRefusesBadOnesWithTheirReason) {
  // Offsets in the rows count from the start of the 44-byte header. A data size of 19 gives 9
  // whole frames and drops the odd byte. The format size 0xFFFFFFF0 would wrap if added to an
  // offset in 32 bits, and must still be refused.
  const struct {
    const char* name;
    Image image;
    WaveError error;
    std::size_t frames;
  } rows[] = {
      {"16-bit mono", Good(), WaveError::kNone, 10},
      {"8-bit stereo", Eight16Stereo(), WaveError::kNone, 10},
      {"a padded chunk first", WithListChunk(), WaveError::kNone, 10},
      {"an odd byte of data left over", Patched(40, 19, 4), WaveError::kNone, 9},
      {"not RIFF", Patched(0, 0x58464952, 4), WaveError::kNotWave, 0},
      {"RIFF but not WAVE", Patched(8, 0x20495641, 4), WaveError::kNotWave, 0},
      {"empty", Image{}, WaveError::kNotWave, 0},
      {"cut in the header", Cut(8), WaveError::kCutShort, 0},
      {"cut in the format", Cut(30), WaveError::kLyingSize, 0},
      {"a RIFF size past the end", Patched(4, 1000, 4), WaveError::kLyingSize, 0},
      {"a data size past the end", Patched(40, 1000, 4), WaveError::kLyingSize, 0},
      {"a format size past the end", Patched(16, 0xFFFFFFF0u, 4), WaveError::kLyingSize, 0},
      {"zero channels", Patched(22, 0, 2), WaveError::kUnsupported, 0},
      {"three channels", Patched(22, 3, 2), WaveError::kUnsupported, 0},
      {"zero rate", Patched(24, 0, 4), WaveError::kUnsupported, 0},
      {"24-bit", Patched(34, 24, 2), WaveError::kUnsupported, 0},
      {"compressed", Patched(20, 2, 2), WaveError::kUnsupported, 0},
      {"block align that lies", Patched(32, 7, 2), WaveError::kUnsupported, 0},
      {"data before the format", Patched(12, 0x61746164, 4), WaveError::kNoFormat, 0},
  };
  for (const auto& row : rows) {
    // A fresh layout for each row, so the frame count of 0 expected after a refusal cannot come
    // from an earlier row.
    WaveLayout layout;
    EXPECT_EQ(ReadWaveLayout(row.image.data(), row.image.size(), row.image.size(), layout), row.error) << row.name;
    EXPECT_EQ(layout.Frames(), row.frames) << row.name;
    if (row.error == WaveError::kNone) {
      EXPECT_LE(layout.dataOffset + layout.dataBytes, row.image.size()) << row.name;
    } else {
      EXPECT_STRNE(Platform::Sound::WaveErrorText(row.error), "") << row.name;
    }
  }
}

TEST(WaveFileTest, TheHeadOfAStreamedFileIsEnoughButItsSizesAreStillChecked) {
  Image image = Support::ConstantWave(5, 1000);
  WaveLayout layout;
  // Only the header is at hand; the file is longer.
  EXPECT_EQ(ReadWaveLayout(image.data(), 44, image.size(), layout), WaveError::kNone);
  // The count comes from the header's data size, not from the 44 bytes passed in.
  EXPECT_EQ(layout.Frames(), 1000u);
  // A file shorter than its header says is refused from the head alone.
  EXPECT_EQ(ReadWaveLayout(image.data(), 44, image.size() - 2, layout), WaveError::kLyingSize);
}
