#include "app/ImagePreCacheShell.h"

#include <numeric>

#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/TextureCacheC.h"

namespace {

// Both ends included.
void AppendRange(std::vector<int>& ids, int first, int last) {
  const std::size_t at = ids.size();
  ids.resize(at + static_cast<std::size_t>(last - first + 1));
  std::iota(ids.begin() + static_cast<std::ptrdiff_t>(at), ids.end(), first);
}

}  // namespace

const std::vector<int>& ImagePreCacheShell::CommonIds() {
  // Ids that appear twice are asked for twice; the cache answers the second time from what it holds.
  static const std::vector<int> ids = {
      1260, 1261, 1030,  1031,  1032,  1033,  1034, 1035, 1036, 1037, 1046, 1047, 1048, 1049, 11144,
      1060, 1061, 1062,  1063,  1064,  1065,  1070, 1491, 2900, 2073, 2062, 2064, 2066, 1507, 1506,
      1520, 1521, 1522,  1551,  1553,  1558,  1559, 1562, 1563, 2814, 2970, 2815, 2816, 1180, 1185,
      1183, 2910, 21089, 12184, 12188, 12186, 1129, 2056, 1261, 2551, 1417, 1418, 1429, 1430,
  };
  return ids;
}

const std::vector<int>& ImagePreCacheShell::SemiCommonIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> list = {1042, 1043, 1484};
    AppendRange(list, 1493, 1499);
    list.insert(
        list.end(),
        {1501,  1575,  2890,  2871,  2867,  2860,  2870,  2873,  2853, 2845, 2846, 2844, 1229, 1230, 1231, 1254,
         1255,  1256,  1251,  1184,  1181,  1182,  1186,  1475,  1476, 1258, 1259, 1260, 1261, 2113, 2111, 12174,
         12163, 12162, 12168, 12166, 12167, 12164, 12165, 12161, 2130, 2113, 2111, 2109, 2108, 2711, 2554, 2552,
         2553,  2556,  2733,  2731,  2732,  2730,  2725,  2724,  2723, 2721, 2722, 2754, 2760, 2761, 2742, 2762,
         2763,  2758,  2759,  2766,  2764,  2765,  2753,  1680,  1681, 1685, 1722, 1716, 1717, 1718, 1719, 1720,
         1721,  1711,  1725,  1714,  1715,  1712,  1726,  1713,  1710, 1724, 1723, 1727, 1728});
    AppendRange(list, 1686, 1704);
    AppendRange(list, 1764, 1768);
    return list;
  }();
  return ids;
}

ImagePreCacheShell::ImagePreCacheShell() : commonDone(false), cursor(0) {}

void ImagePreCacheShell::FillCommonList() { commonIds = CommonIds(); }

void ImagePreCacheShell::FillSemiCommonList() { semiCommonIds = SemiCommonIds(); }

void ImagePreCacheShell::Start() {
  // A start cascade from the root must not begin the lists again.
  if (commonIds.empty()) {
    FillCommonList();
    FillSemiCommonList();
    FillOtherList();
    cursor = 0;
  }
  CGolfShell::Start();
}

void ImagePreCacheShell::Load(int bitmapId) {
  // The cache keeps the texture; the shell does not.
  CachableTextureC* texture = GetTextureCache()->GetTexture(static_cast<WORD>(bitmapId), nullptr, 0);
  // Ready to draw: the device takes the pixels now, and the memory copy goes once it holds them, so
  // the first draw decodes nothing. Without a device the memory copy is what draws, and stays.
  if (texture != nullptr && !texture->IsNull()) (*texture)->UploadToCard();
}

void ImagePreCacheShell::LoadNextImage() {
  if (!commonDone) {
    if (cursor < commonIds.size()) {
      Load(commonIds[cursor++]);
      return;
    }
    commonDone = true;
    cursor = 0;
  }
  if (cursor < semiCommonIds.size()) Load(semiCommonIds[cursor++]);
}

bool ImagePreCacheShell::Process() {
  LoadNextImage();
  return CGolfShell::Process();
}

int ImagePreCacheShell::End() {
  if (!commonDone) {
    while (cursor < commonIds.size()) Load(commonIds[cursor++]);
    commonDone = true;
    cursor = 0;
  }
  return CGolfShell::End();
}
