#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Image/PictureWrites.h"
#include "Support/TestFolders.h"

namespace {

// More pictures than may wait, each its own: every one is in its file, whole, once the writes are
// finished; one that cannot be written is told, naming it, and the rest are written all the same.
TEST(PictureWritesTest, EveryPictureHandedOverIsInItsFileOnceTheWritesFinish) {
  const std::string folder = Support::MakeTempFolder("writes");
  constexpr int kPictures = 3 * static_cast<int>(Image::kMostWaitingPictures) + 1;
  std::vector<Image::Picture> handed;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < kPictures; ++i) {
    Image::Picture picture(64 + i, 48);
    for (std::size_t p = 0; p < picture.pixels.size(); ++p)
      picture.pixels[p] = 0xFF000000u | (static_cast<std::uint32_t>(i) << 16) | static_cast<std::uint32_t>(p);
    handed.push_back(picture);
    Image::WritePictureFileLater(Platform::ProgramPath(folder + "/frame-" + std::to_string(i) + ".png"),
                                 std::move(picture));
  }
  const std::string nowhere = Platform::ProgramPath(folder + "/no-such-folder/frame.png");
  Image::WritePictureFileLater(nowhere, Image::Picture(4, 4, 0xFF000000u));
  Image::FinishPictureWrites();
  const std::string told = ::testing::internal::GetCapturedStderr();
  for (int i = 0; i < kPictures; ++i) {
    Image::Picture back;
    const std::string path = Platform::ProgramPath(folder + "/frame-" + std::to_string(i) + ".png");
    ASSERT_EQ(Image::ReadPictureFile(path.c_str(), back), "") << path;
    EXPECT_EQ(Image::ComparePictures(back, handed[static_cast<std::size_t>(i)], 0), 0u) << path;
  }
  EXPECT_NE(told.find(nowhere), std::string::npos) << told;
}

}  // namespace
