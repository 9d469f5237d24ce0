#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DXWrap/MemoryTexture.h"
#include "DXWrap/TextureCache.h"
#include "Support/HeadlessDisplayFixture.h"
#include "app/ImagePreCacheShell.h"
#include "model/CachableTexture.h"
#include "model/TextureCacheC.h"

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

}  // namespace
// A precached picture is not held decoded until its first use (most wait a whole round for it): its
// pixels are read again from their source then, the same.
TEST_F(ImagePreCacheShellTest, APrecachedPictureHoldsNoDecodedCopyAndReadsTheSamePixelsAtItsFirstUse) {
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
  Tick(1);
  ASSERT_EQ(reads, 1);
  const int id = ImagePreCacheShell::CommonIds().front();
  CachableTextureC* texture = GetTextureCache()->GetTexture(static_cast<WORD>(id), nullptr, 0);
  ASSERT_TRUE(texture != nullptr && !texture->IsNull());
  auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(memory->Level(0).PixelsLetGo());
  EXPECT_EQ(memory->Level(0).ReadArgb(), pixelsOf(id));
  EXPECT_EQ(reads, 2);
}

}  // namespace AppTests
