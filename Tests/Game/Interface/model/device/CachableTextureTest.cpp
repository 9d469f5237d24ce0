#include <gtest/gtest.h>

#include <string>

#include "Image/Image.h"
#include "Support/TestFolders.h"
#include "model/device/CachableTexture.h"

namespace {

// A course logo is made for the place the score card or the skills board shows it at: each side
// truncated, as the screens' layouts truncate their sizes, and drawn at that size.
TEST(CachableTextureTest, APictureFileIsMadeAtItsScaledSizeAndAFileOfNoPictureLeavesTheHolderEmpty) {
  const std::string folder = Support::MakeTempFolder("logo");
  const std::string path = folder + "/logo.png";
  Image::Picture logo;
  logo.width = 128;
  logo.height = 100;
  logo.pixels.assign(128 * 100, 0xFF336699u);
  ASSERT_EQ(Image::WritePictureFile(path.c_str(), logo), 0u);
  Support::WriteTextFile(folder + "/text.png", "no picture");

  struct Case {
    float scale;
    int width;
    int height;
  };
  // The card's 0.8 at 800x600 and at 1024x768, its own size, and a scale too small for a pixel.
  for (const Case& c :
       {Case{0.8f * 0.78125f, 80, 62}, Case{0.8f * 1.28f, 131, 102}, Case{1.0f, 128, 100}, Case{0.001f, 1, 1}}) {
    SCOPED_TRACE(c.scale);
    CachableTextureC texture;
    ASSERT_TRUE(SUCCEEDED(texture.LoadFileAtScale(path.c_str(), c.scale)));
    int width = 0, height = 0;
    ASSERT_EQ(texture->GetSize(&width, &height), D3D_OK);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }

  for (const std::string& bad : {folder + "/missing.png", folder + "/text.png"}) {
    SCOPED_TRACE(bad);
    CachableTextureC texture;
    ASSERT_TRUE(SUCCEEDED(texture.LoadFileAtScale(path.c_str(), 1.0f)));
    EXPECT_FALSE(SUCCEEDED(texture.LoadFileAtScale(bad.c_str(), 0.5f)));
    EXPECT_TRUE(texture.IsNull());
  }
}

}  // namespace
