#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DXWrap/MemoryTexture.h"
#include "DXWrap/TextureCache.h"
#include "Host/Video.h"
#include "Support/HeadlessDisplayFixture.h"
#include "app/ImagePreCacheShell.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/device/TextureCacheC.h"

namespace AppTests {
namespace {

// The precache under a parent that ticks it, with a picture source that records the pictures
// the texture cache had to load, in order.
class ImagePreCacheShellTest : public Support::HeadlessDisplayTest {
 protected:
  ImagePreCacheShellTest() {
    DeleteTextureCache();
    DXWrap::TextureCache::Instance().SetPictureSource([this](int kind, int id, DXWrap::PictureInfo* info) {
      loaded.push_back(id);
      info->width = kind;
      info->height = 1;
      return true;
    });
    parent.AddChild(precache);
  }
  ~ImagePreCacheShellTest() override {
    parent.RemoveAllChildren();
    DeleteTextureCache();
  }

  void Tick(int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(parent.Process());
  }
  static int Requests() { return GetTextureCache()->GetRequestCount(); }
  // The ids in order, each only where it first appears.
  static std::vector<int> FirstAppearances(std::vector<int> ids) {
    std::vector<int> firsts;
    for (int id : ids)
      if (std::find(firsts.begin(), firsts.end(), id) == firsts.end()) firsts.push_back(id);
    return firsts;
  }
  static std::vector<int> BothLists() {
    std::vector<int> all = ImagePreCacheShell::CommonIds();
    all.insert(all.end(), ImagePreCacheShell::SemiCommonIds().begin(), ImagePreCacheShell::SemiCommonIds().end());
    return all;
  }

  std::vector<int> loaded;
  CGolfShell parent;
  ImagePreCacheShell* precache = new ImagePreCacheShell;
};

TEST_F(ImagePreCacheShellTest, TheListsHoldTheCommonAndTheSemiCommonBitmaps) {
  const std::vector<int>& common = ImagePreCacheShell::CommonIds();
  const std::vector<int>& semi = ImagePreCacheShell::SemiCommonIds();
  ASSERT_EQ(common.size(), 59u);
  ASSERT_EQ(semi.size(), 127u);
  EXPECT_EQ(common[14], 11144);
  EXPECT_EQ(common[47], 21089);
  EXPECT_EQ(std::count(common.begin(), common.end(), 1261), 2);
  EXPECT_EQ(std::vector<int>(semi.begin(), semi.begin() + 11),
            (std::vector<int>{1042, 1043, 1484, 1493, 1494, 1495, 1496, 1497, 1498, 1499, 1501}));
  EXPECT_EQ(std::vector<int>(semi.end() - 6, semi.end()), (std::vector<int>{1704, 1764, 1765, 1766, 1767, 1768}));
  // The third list stays empty once started.
  EXPECT_TRUE(precache->GetOtherIds().empty());
}

TEST_F(ImagePreCacheShellTest, RemovedAfterTenTicksItLoadsTheRestOfTheCommonListOnly) {
  Tick(10);
  EXPECT_EQ(Requests(), 10);
  const std::vector<int>& common = ImagePreCacheShell::CommonIds();
  EXPECT_EQ(loaded, std::vector<int>(common.begin(), common.begin() + 10));

  parent.RemoveChild(precache);
  EXPECT_EQ(Requests(), 59);
  EXPECT_EQ(loaded, FirstAppearances(common));  // not one semi-common bitmap
}

TEST_F(ImagePreCacheShellTest, InTwoHundredTicksEveryBitmapIsAskedForOnceInListOrderAndStaysCached) {
  Tick(58);
  parent.Start();  // a start cascade from the root does not begin the lists again
  Tick(142);
  EXPECT_EQ(Requests(), 186);
  EXPECT_EQ(loaded, FirstAppearances(BothLists()));  // repeated ids come from the cache

  parent.RemoveChild(precache);
  EXPECT_EQ(Requests(), 186);
  const int distinct = static_cast<int>(loaded.size());
  EXPECT_EQ(GetTextureCache()->GetCount(), distinct);
  EXPECT_EQ(DXWrap::TextureCache::Instance().LiveCount(), distinct);
}

TEST_F(ImagePreCacheShellTest, ItsCommandsChangeNothing) {
  for (int command : {100, 101, 102}) precache->PostCommand(command);
  Tick(3);
  EXPECT_EQ(Requests(), 3);
  EXPECT_EQ(precache->GetParent(), &parent);
  Tick(1);
  EXPECT_EQ(Requests(), 4);
}

// A precached picture is ready to draw: on the video device it is uploaded during the precache
// and its memory copy goes; without one its memory copy stays, as that is what draws. Either way
// its first draw decodes nothing.
TEST_F(ImagePreCacheShellTest, APrecachedPicturesFirstDrawDecodesNothing) {
  for (const bool device : {false, true}) {
    SCOPED_TRACE(device ? "on the video device" : "headless");
    std::string problem;
    if (device) ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
    DeleteTextureCache();
    CDisplay display;
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    int reads = 0;
    const auto pixelsOf = [](int id) {
      return std::vector<std::uint32_t>{0xFF000000u | static_cast<std::uint32_t>(id), 0x80FFFFFFu};
    };
    DXWrap::TextureCache::Instance().SetPictureSource([&](int, int id, DXWrap::PictureInfo* info) {
      ++reads;
      info->width = 2;
      info->height = 1;
      info->pixels = pixelsOf(id);
      return true;
    });
    auto* shell = new ImagePreCacheShell;
    CGolfShell host;
    host.AddChild(shell);
    ASSERT_TRUE(host.Process());
    ASSERT_EQ(reads, 1);
    const int id = ImagePreCacheShell::CommonIds().front();
    CachableTextureC* texture = GetTextureCache()->GetTexture(static_cast<WORD>(id), nullptr, 0);
    ASSERT_TRUE(texture != nullptr && !texture->IsNull());
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->Level(0).PixelsLetGo(), device);
    if (device) EXPECT_EQ(memory->Gpu().device, Platform::Video::Device()->Id());

    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    const RECT place{10, 10, 12, 11};
    EXPECT_EQ(gpRenderer->Blt(&place, texture, 1.0f, false, 1.0f), D3D_OK);
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    EXPECT_EQ(reads, 1);
    if (!device) EXPECT_EQ(memory->Level(0).ReadArgb(), pixelsOf(id));
    EXPECT_EQ(reads, 1);
    host.RemoveAllChildren();
    DeleteTextureCache();
    if (device) Platform::Video::Stop();
  }
}

// A loaded round lets the device's copies of the kept pictures go: a picture drawn after that is
// read from its file again and loaded on the device again, the cache still keeping it.
TEST_F(ImagePreCacheShellTest, APictureWhoseDeviceCopyWentIsReadAgainAtItsNextDraw) {
  std::string problem;
  ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem)) << problem;
  DeleteTextureCache();
  CDisplay display;
  ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  // The source outlives the test's scope: the fixture's precache still reads through it as it ends.
  auto reads = std::make_shared<int>(0);
  DXWrap::TextureCache::Instance().SetPictureSource([reads](int, int, DXWrap::PictureInfo* info) {
    ++*reads;
    info->width = 2;
    info->height = 1;
    info->pixels = {0xFF102030u, 0xFF405060u};
    return true;
  });
  const int id = ImagePreCacheShell::CommonIds().front();
  CachableTextureC* texture = GetTextureCache()->GetTexture(static_cast<WORD>(id), nullptr, 0);
  ASSERT_TRUE(texture != nullptr && !texture->IsNull());
  (*texture)->UploadToCard();
  auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
  ASSERT_NE(memory, nullptr);
  const std::uint64_t device = Platform::Video::Device()->Id();
  ASSERT_EQ(memory->Gpu().device, device);
  ASSERT_TRUE(memory->Level(0).PixelsLetGo());

  GetTextureCache()->LetDeviceCopiesGo();
  EXPECT_EQ(memory->Gpu().name, 0u);
  EXPECT_EQ(GetTextureCache()->GetTexture(static_cast<WORD>(id), nullptr, 0), texture);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  const RECT place{10, 10, 12, 11};
  EXPECT_EQ(gpRenderer->Blt(&place, texture, 1.0f, false, 1.0f), D3D_OK);
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  EXPECT_EQ(*reads, 2);
  EXPECT_EQ(memory->Gpu().device, device);
  EXPECT_NE(memory->Gpu().name, 0u);
  DeleteTextureCache();
  Platform::Video::Stop();
}

}  // namespace
}  // namespace AppTests
