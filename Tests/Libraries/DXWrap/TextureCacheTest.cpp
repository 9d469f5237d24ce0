#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DXWrap/HeldPicture.h"
#include "DXWrap/MemoryTexture.h"
#include "DXWrap/RenderTarget.h"
#include "DXWrap/TextureCache.h"
#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Image/Resize.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"
#include "model/device/CachableTexture.h"
#include "model/device/TextureCacheC.h"

namespace {

class TextureCacheTest : public Support::HeadlessDisplayTest {
 protected:
  TextureCacheTest() { UseSizedPictures(); }
  DXWrap::TextureCache& cache = DXWrap::TextureCache::Instance();
};

}  // namespace

TEST_F(TextureCacheTest, HoldersOfOnePictureShareItsTextureUntilTheLastLetsGo) {
  int slot = -1;
  {
    CachableTextureC first;
    CachableTextureC second;
    ASSERT_EQ(first.Load(7, 11134, true), D3D_OK);
    ASSERT_EQ(second.Load(7, 11134, true), D3D_OK);
    EXPECT_FALSE(first.IsNull());
    EXPECT_EQ(first.operator->(), second.operator->());
    EXPECT_EQ(first.GetCacheSlot(), second.GetCacheSlot());
    EXPECT_GE(first.GetCacheSlot(), 0);
    slot = first.GetCacheSlot();
    EXPECT_EQ(cache.LiveCount(), 1);
    first.Free();
    EXPECT_EQ(first.GetCacheSlot(), -1);
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(cache.LiveCount(), 1);
  }
  EXPECT_EQ(cache.LiveCount(), 0);

  CachableTextureC again;
  ASSERT_EQ(again.Load(7, 11134, true), D3D_OK);
  EXPECT_EQ(again.GetCacheSlot(), slot);  // the picture keeps its slot
}

TEST_F(TextureCacheTest, UncachedAndUnknownPictures) {
  CachableTextureC cached;
  CachableTextureC own;
  ASSERT_EQ(cached.Load(7, 2050, true), D3D_OK);
  ASSERT_EQ(own.Load(7, 2050, false), D3D_OK);
  EXPECT_NE(cached.operator->(), own.operator->());
  EXPECT_EQ(own.GetCacheSlot(), -1);
  EXPECT_EQ(own->GetName(), DXWrap::TextureCache::PictureName(7, 2050));
  int width = 0;
  int height = 0;
  EXPECT_EQ(own->GetSize(&width, &height), D3D_OK);
  EXPECT_EQ(width, 50);
  EXPECT_EQ(height, 2);

  // A failed load leaves the holder empty, not holding the old picture.
  EXPECT_EQ(cached.Load(5, 2050, true), D3DERR_NOTFOUND);
  EXPECT_TRUE(cached.IsNull());
  EXPECT_EQ(cached.GetCacheSlot(), -1);

  cache.SetPictureSource(nullptr);
  CachableTextureC none;
  EXPECT_EQ(none.Load(7, 2050, true), D3DERR_NOTFOUND);
  EXPECT_FALSE(own.IsNull());  // handed-out textures live on
}

TEST_F(TextureCacheTest, ByDefaultPicturesComeFromTheBitmapLibrary) {
  cache.Reset();
  ASSERT_TRUE(Image::LoadBitmapTableFromText("11134 300 24 progress bar\n", "test").ok());
  ASSERT_TRUE(Support::InstallPicture(11134, Image::Picture(300, 24, 0xFF00FF00u)));
  CachableTextureC bar;
  ASSERT_EQ(bar.Load(7, 11134, true), D3D_OK);
  int width = 0;
  int height = 0;
  EXPECT_EQ(bar->GetSize(&width, &height), D3D_OK);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 24);
  CachableTextureC missing;
  EXPECT_EQ(missing.Load(7, 11135, true), D3DERR_NOTFOUND);
}

TEST_F(TextureCacheTest, TheKeepingCacheHoldsWhatItLoadsUntilItIsDeleted) {
  cache.SetPictureSource([](int kind, int id, DXWrap::PictureInfo* info) {
    info->width = 10;
    info->height = 10;
    return kind == 7 && (id == 20100 || id == 20200);
  });
  TextureCacheC* keeping = GetTextureCache();
  CachableTextureC* first = keeping->GetTexture(20100, nullptr, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(keeping->GetTexture(20100, GetBmpInstance(), -1), first);
  EXPECT_EQ(cache.LiveCount(), 1);  // kept with no other holder

  // Another holder of the picture shares the kept texture.
  CachableTextureC holder;
  ASSERT_EQ(holder.Load(7, 20100, true), D3D_OK);
  EXPECT_EQ(holder.operator->(), first->operator->());

  EXPECT_EQ(keeping->GetTexture(20300, nullptr, 0), nullptr);  // no such bitmap
  int otherModule = 0;
  EXPECT_EQ(keeping->GetTexture(20200, reinterpret_cast<HINSTANCE>(&otherModule), 0), nullptr);
  EXPECT_EQ(keeping->GetCount(), 1);
  EXPECT_EQ(keeping->GetRequestCount(), 4);

  ASSERT_NE(keeping->GetTexture(20200, nullptr, 0), nullptr);
  EXPECT_EQ(cache.LiveCount(), 2);
  DeleteTextureCache();
  EXPECT_EQ(cache.LiveCount(), 1);  // only the other holder's is left
  EXPECT_EQ(GetTextureCache()->GetCount(), 0);
  EXPECT_EQ(GetTextureCache()->GetRequestCount(), 0);
  DeleteTextureCache();
}

// 0 and the 16-bit "none" id are no picture: the source is never asked for them, so a button
// without pictures of its own reports no missing bitmap.
TEST_F(TextureCacheTest, AHeldPictureOfNoIdAsksForNothing) {
  std::vector<int> asked;
  cache.SetPictureSource([&asked](int, int id, DXWrap::PictureInfo* info) {
    asked.push_back(id);
    info->width = 4;
    info->height = 4;
    return true;
  });
  DXWrap::HeldPicture held(2050);
  ASSERT_FALSE(held.IsNull());
  for (int none : {0, DXWrap::kNoPicture}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(held.Load(none));
    EXPECT_TRUE(held.IsNull());
    EXPECT_EQ(held.GetId(), none);
    EXPECT_EQ(held.GetSize(), CSize(0, 0));
  }
  EXPECT_EQ(asked, std::vector<int>{2050});
}

namespace {

// The texture's pixels, read back through a lock.
std::vector<DWORD> Pixels(CachableTextureC& holder) {
  int width = 0;
  int height = 0;
  holder->GetSize(&width, &height);
  D3DLOCKED_RECT locked{};
  if (holder->LockRect(0, &locked, nullptr, 0) != D3D_OK) return {};
  const auto* bits = static_cast<const DWORD*>(locked.pBits);
  std::vector<DWORD> pixels(bits, bits + static_cast<std::size_t>(width) * height);
  holder->UnlockRect(0);
  return pixels;
}

}  // namespace

TEST_F(TextureCacheTest, APictureFileIsATextureOfItsOwnWithItsPixels) {
  const std::string folder = Support::MakeTempFolder("pictures");
  const Image::Picture closing(3, 2, 0xFF204060u);
  // The name does not matter: a ".dds" file holding PNG data is a picture.
  const std::string path = Platform::ProgramPath(folder + "/Closing.dds");
  ASSERT_EQ(Image::WritePictureFile(path.c_str(), closing), ERROR_SUCCESS);
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Bitmap.bmp", "BM"));
  ASSERT_TRUE(Support::WriteTextFile(folder + "/Empty.png", ""));

  CachableTextureC picture;
  ASSERT_EQ(picture.LoadFile(path.c_str()), D3D_OK);
  EXPECT_EQ(picture.GetCacheSlot(), -1);
  EXPECT_EQ(picture->GetName(), DXWrap::TextureCache::PictureFileName(path.c_str()));
  int width = 0;
  int height = 0;
  EXPECT_EQ(picture->GetSize(&width, &height), D3D_OK);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(Pixels(picture), std::vector<DWORD>(closing.pixels.begin(), closing.pixels.end()));
  EXPECT_EQ(cache.LiveCount(), 0);

  for (const std::string& refused :
       {Platform::ProgramPath(folder + "/Bitmap.bmp"), Platform::ProgramPath(folder + "/Empty.png"),
        Platform::ProgramPath(folder + "/Missing.png"), Platform::ProgramPath(folder)}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(picture.LoadFile(refused.c_str()), D3DERR_NOTFOUND);
    EXPECT_TRUE(picture.IsNull());
  }
}

// A picture file (or its bytes) made at a place's scale: each side truncated, the pixels those of the resizer,
// and the same pixels read again once its memory copy went. No scale makes no picture.
TEST_F(TextureCacheTest, APictureFileOrItsBytesMadeAtAScaleHoldTheResizedPicture) {
  const std::string folder = Support::MakeTempFolder("pictures");
  Image::Picture course(5, 4, 0xFF204060u);
  for (std::size_t i = 0; i < course.pixels.size(); ++i) course.pixels[i] = 0xFF000000u | (0x10u * i);
  const std::string path = Platform::ProgramPath(folder + "/Course.png");
  ASSERT_EQ(Image::WritePictureFile(path.c_str(), course), ERROR_SUCCESS);

  struct Case {
    float scale;
    int width;
    int height;
  };
  for (const Case& c : {Case{0.5f, 2, 2}, Case{0.8f, 4, 3}, Case{1.0f, 5, 4}, Case{0.1f, 1, 1}}) {
    SCOPED_TRACE(c.scale);
    CachableTextureC picture;
    ASSERT_EQ(picture.LoadFileAtScale(path.c_str(), c.scale), D3D_OK);
    int width = 0;
    int height = 0;
    picture->GetSize(&width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    const Image::Picture resized = Image::Resized(course, c.width, c.height);
    const std::vector<DWORD> expected(resized.pixels.begin(), resized.pixels.end());
    CachableTextureC again;
    ASSERT_EQ(again.LoadFileAtScale(path.c_str(), c.scale), D3D_OK);
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>(again->GetInterface());
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->Level(0).LetPixelsGo());
    EXPECT_EQ(Pixels(picture), expected);
    EXPECT_EQ(Pixels(again), expected);
    // The file's bytes held elsewhere (an archive member) are made at the scale the same way.
    std::string bytes;
    ASSERT_EQ(Utils::ReadWholeFile((folder + "/Course.png").c_str(), bytes), ERROR_SUCCESS);
    CachableTextureC member;
    ASSERT_EQ(member.LoadBytes(bytes, "Course.png", c.scale), D3D_OK);
    EXPECT_EQ(Pixels(member), expected);
  }
  CachableTextureC none;
  EXPECT_EQ(none.LoadFileAtScale(path.c_str(), 0.0f), D3DERR_NOTFOUND);
  EXPECT_EQ(none.LoadFileAtScale(Platform::ProgramPath(folder + "/Missing.png").c_str(), 0.5f), D3DERR_NOTFOUND);
}

// A loaded picture's memory copy may go once the device holds it: it is read again from where it
// came, file or bitmap library, when the picture's pixels are next used.
TEST_F(TextureCacheTest, APicturesPixelsLetGoAreReadAgainFromWhereTheyCame) {
  cache.Reset();
  ASSERT_TRUE(Image::LoadBitmapTableFromText("1034 2 2\n", "test").ok());
  const Image::Picture arrow(2, 2, 0xFFC0FFEEu);
  ASSERT_TRUE(Support::InstallPicture(1034, arrow));
  const std::string folder = Support::MakeTempFolder("pictures");
  const Image::Picture closing(3, 2, 0xFF204060u);
  const std::string path = Platform::ProgramPath(folder + "/Closing.png");
  ASSERT_EQ(Image::WritePictureFile(path.c_str(), closing), ERROR_SUCCESS);

  CachableTextureC bitmap;
  ASSERT_EQ(bitmap.Load(7, 1034, true), D3D_OK);
  CachableTextureC file;
  ASSERT_EQ(file.LoadFile(path.c_str()), D3D_OK);
  for (CachableTextureC* picture : {&bitmap, &file}) {
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*picture)->GetInterface());
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->Level(0).LetPixelsGo());
  }
  EXPECT_EQ(Pixels(bitmap), std::vector<DWORD>(arrow.pixels.begin(), arrow.pixels.end()));
  EXPECT_EQ(Pixels(file), std::vector<DWORD>(closing.pixels.begin(), closing.pixels.end()));
}

// The bitmap library's pictures: the texture holds the id's picture file, and an id whose file is
// missing or of another size than the table's has no texture.
TEST_F(TextureCacheTest, ABitmapsTextureHoldsItsPictureFromTheInstall) {
  cache.Reset();
  ASSERT_TRUE(Image::LoadBitmapTableFromText("1034 2 2\n1035 2 2\n1036 2 2\n", "test").ok());
  const Image::Picture arrow(2, 2, 0xFFC0FFEEu);
  ASSERT_TRUE(Support::InstallPicture(1034, arrow));
  ASSERT_TRUE(Support::InstallPicture(1036, Image::Picture(3, 2)));

  CachableTextureC holder;
  ASSERT_EQ(holder.Load(7, 1034, true), D3D_OK);
  EXPECT_EQ(Pixels(holder), std::vector<DWORD>(arrow.pixels.begin(), arrow.pixels.end()));
  // A frame asks again on every draw: the missing file is told once, with its name.
  testing::internal::CaptureStderr();
  EXPECT_EQ(holder.Load(7, 1035, true), D3DERR_NOTFOUND);
  EXPECT_EQ(holder.Load(7, 1035, true), D3DERR_NOTFOUND);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("1035.png"), std::string::npos) << told;
  EXPECT_EQ(told.find("1035.png"), told.rfind("1035.png")) << told;
  EXPECT_EQ(holder.Load(7, 1036, false), D3DERR_NOTFOUND);
  EXPECT_TRUE(holder.IsNull());
}

TEST(MemoryTextureTest, LockingPrivateDataAndReferences) {
  DXWrap::MemoryTexture* texture = DXWrap::MemoryTexture::Create(4, 3);
  D3DLOCKED_RECT locked{};
  const RECT inside{1, 1, 3, 2};
  ASSERT_EQ(texture->LockRect(0, &locked, &inside, 0), D3D_OK);
  EXPECT_EQ(locked.Pitch, 16);
  static_cast<DWORD*>(locked.pBits)[0] = 0xFF00FF00;
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(static_cast<DWORD*>(locked.pBits)[1 * 4 + 1], 0xFF00FF00u);
  texture->UnlockRect(0);
  const RECT outside{2, 2, 5, 3};
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);

  const GUID tag{9, 8, 7, {6, 5, 4, 3, 2, 1, 0, 0}};
  const char data[] = "abc";
  ASSERT_EQ(texture->SetPrivateData(tag, data, sizeof(data), 0), D3D_OK);
  char small[2];
  DWORD size = sizeof(small);
  EXPECT_EQ(texture->GetPrivateData(tag, small, &size), D3DERR_MOREDATA);
  EXPECT_EQ(size, sizeof(data));
  char back[4] = {};
  EXPECT_EQ(texture->GetPrivateData(tag, back, &size), D3D_OK);
  EXPECT_STREQ(back, "abc");
  EXPECT_EQ(texture->FreePrivateData(tag), D3D_OK);
  EXPECT_EQ(texture->GetPrivateData(tag, back, &size), D3DERR_NOTFOUND);

  void* unknown = nullptr;
  ASSERT_EQ(texture->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(texture->Release(), 1u);
  EXPECT_EQ(texture->Release(), 0u);  // deleted; the sanitizer checks nothing leaks
}

// A picture held at a scale is made at its size times the scale (each side truncated), under the
// picture's own name, and a copy of the holder holds it at that scale too.
TEST_F(TextureCacheTest, APictureHeldAtAScaleIsMadeAtItsTruncatedSize) {
  cache.SetPictureSource([](int, int id, DXWrap::PictureInfo* info) {
    info->width = id == 1 ? 213 : 60;
    info->height = id == 1 ? 30 : 34;
    info->pixels.assign(static_cast<std::size_t>(info->width) * info->height, 0xFF336699u);
    return true;
  });
  struct Case {
    int id;
    float scale;
    CSize made;
  };
  const Case cases[] = {{1, 0.78125f, CSize(166, 23)},
                        {2, 0.78125f, CSize(46, 26)},
                        {1, 1.5625f, CSize(332, 46)},
                        {2, 1.0f, CSize(60, 34)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.scale);
    DXWrap::HeldPicture held;
    ASSERT_TRUE(held.LoadScaled(c.id, c.scale));
    EXPECT_EQ(held.GetSize(), c.made);
    EXPECT_EQ(held.GetTexture()->operator->()->GetName(), DXWrap::TextureCache::PictureName(7, c.id));
    EXPECT_EQ(Pixels(*held.GetTexture()).front(), 0xFF336699u);
    const DXWrap::HeldPicture copy(held);
    EXPECT_EQ(copy.GetSize(), c.made);
  }
}

// One id drawn at two sizes (a button face shared by two screens): held at a size, the picture is
// made at exactly that size, and a copy of the holder holds it so; no size, or its own, is the
// picture as it is.
TEST_F(TextureCacheTest, APictureHeldAtASizeIsMadeAtThatSize) {
  cache.SetPictureSource([](int, int id, DXWrap::PictureInfo* info) {
    info->width = 91;
    info->height = 21;
    info->pixels.assign(static_cast<std::size_t>(info->width) * info->height, id == 1 ? 0xFF336699u : 0xFF996633u);
    return true;
  });
  struct Case {
    CSize asked;
    CSize made;
  };
  const Case cases[] = {{CSize(47, 25), CSize(47, 25)},
                        {CSize(61, 32), CSize(61, 32)},
                        {CSize(91, 21), CSize(91, 21)},
                        {CSize(0, 25), CSize(91, 21)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.cx);
    DXWrap::HeldPicture held;
    ASSERT_TRUE(held.LoadSized(1, c.asked));
    EXPECT_EQ(held.GetSize(), c.made);
    // Its memory copy may go once the device holds it: it is made again at that size.
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*held.GetTexture())->GetInterface());
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->Level(0).LetPixelsGo());
    const std::vector<DWORD> pixels = Pixels(*held.GetTexture());
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(c.made.cx) * static_cast<std::size_t>(c.made.cy));
    EXPECT_EQ(pixels.front(), 0xFF336699u);
    const DXWrap::HeldPicture copy(held);
    EXPECT_EQ(copy.GetSize(), c.made);
    DXWrap::HeldPicture assigned;
    assigned = held;
    EXPECT_EQ(assigned.GetSize(), c.made);
  }
  DXWrap::HeldPicture none;
  EXPECT_FALSE(none.LoadSized(0, CSize(10, 10)));
  EXPECT_TRUE(none.IsNull());
}

TEST(TextureCacheNames, APicturesIdIsReadOnlyFromAWholePictureNameAndARenderTargetIsKnownAsOne) {
  using DXWrap::TextureCache;
  const struct {
    CString name;
    int id;
  } cases[] = {
      {TextureCache::PictureName(7, 2050), 2050},
      {DXWrap::RenderTargetName("overhead"), DXWrap::kRenderTargetId},
      {TextureCache::PictureFileName("Data/x.png"), -1},
      {TextureCache::PictureName(1, -3), -3},
      {CString("picture 7:2050 and more"), -1},
      {CString("picture 7:"), -1},
      {CString("picture :12"), -1},
      {CString("picture 7;12"), -1},
      {CString("overhead render target"), -1},
      {CString(""), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TextureCache::PictureIdOfName(c.name), c.id) << c.name.GetString();
}
