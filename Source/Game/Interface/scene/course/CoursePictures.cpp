#include "scene/course/CoursePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DXWrap/TextureCache.h"
#include "model/device/Direct3DTexture.h"
#include "model/math/ColorPacking.h"

namespace {

constexpr int kSide = 32;

// A disc over the square: each pixel's colour from its distance to the middle (0 middle, 1 edge),
// nothing past the edge. Past it the pixels keep the edge's colour, only clear: a disc drawn a few
// pixels across is sampled across its edge, and clear black there would darken its rim.
template <class Shade>
DXWrap::PictureInfo Disc(Shade shade) {
  DXWrap::PictureInfo info;
  info.width = info.height = kSide;
  info.pixels.resize(static_cast<std::size_t>(kSide * kSide));
  const float r = static_cast<float>(kSide) / 2.0f;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      info.pixels[static_cast<std::size_t>(y * kSide + x)] = d <= 1.0f ? shade(d) : shade(1.0f) & 0x00FFFFFFu;
    }
  return info;
}

DXWrap::PictureInfo Draw(CoursePicture picture) {
  switch (picture) {
    case CoursePicture::Ball:
      // A bright core shaded only a little, inside a dark rim: the core stands out against grass
      // and a dull sky, the rim against a pale hazy sky or a sunlit fairway, whatever the ball
      // flies past.
      return Disc([](float d) {
        constexpr float kRim = 0.6f;
        const float core = 255.0f - 35.0f * d * d;
        const float level = d <= kRim ? core : core + (40.0f - core) * (d - kRim) / (1.0f - kRim);
        const BYTE byte = SaturateColorByte(level);
        return PackColorARGB(255, byte, byte, byte);
      });
    case CoursePicture::BallShadow:
      return Disc([](float d) { return PackColorARGB(SaturateColorByte(150.0f * (1.0f - d * d)), 0, 0, 0); });
    case CoursePicture::Puff:
      return Disc(
          [](float d) { return PackColorARGB(SaturateColorByte(255.0f * (1.0f - d) * (1.0f - d)), 255, 255, 255); });
  }
  return {};
}

const char* NameOf(CoursePicture picture) {
  switch (picture) {
    case CoursePicture::Ball: return "course:ball";
    case CoursePicture::BallShadow: return "course:ball shadow";
    case CoursePicture::Puff: return "course:puff";
  }
  return "course:";
}

}  // namespace

std::shared_ptr<CDirect3DTexture> GetCoursePicture(CoursePicture picture) {
  static std::weak_ptr<CDirect3DTexture> made[3];
  std::weak_ptr<CDirect3DTexture>& slot = made[static_cast<int>(picture)];
  std::shared_ptr<CDirect3DTexture> texture = slot.lock();
  if (!texture) {
    texture = DXWrap::TextureCache::FromPixels(Draw(picture), NameOf(picture));
    slot = texture;
  }
  return texture;
}
