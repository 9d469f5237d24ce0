/*
 * Covers an area with copies of one picture, stepping from the rounded position by the picture's
 * scaled size. Draw answers the clipped area even when it puts down no tile.
 */
#include "scene/frames/TiledSurfaceFrame.h"

#include <cmath>

#include "Animator/DrawDispatch.h"

namespace {

// A picture of a pixel over a huge area would otherwise flood the scene.
constexpr int kMostTiles = 4096;

}  // namespace

TiledSurfaceFrame::TiledSurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip)
    : SurfaceFrame(bitmapId, position, scale, module, clip) {}

TiledSurfaceFrame::~TiledSurfaceFrame() = default;

bool TiledSurfaceFrame::Size(const CSize& size) {
  if (mTiledSize == size) return false;
  mTiledSize = size;
  return true;
}

CRect& TiledSurfaceFrame::Draw(Animator*) {
  const int left = static_cast<int>(std::lround(mPosition.x));
  const int top = static_cast<int>(std::lround(mPosition.y));
  mTiledRect = CRect(left, top, left + mTiledSize.cx, top + mTiledSize.cy);
  mRect = mTiledRect;
  if (mHasClip) mRect &= mClip;
  if (!GetImageData() || mRect.IsRectEmpty()) return mRect;
  const int tileWidth = static_cast<int>(std::lround(static_cast<float>(mImageWidth) * mScale));
  const int tileHeight = static_cast<int>(std::lround(static_cast<float>(mImageHeight) * mScale));
  // A one-pixel picture at scale 0.4 rounds to 0, which would leave the loops below standing in
  // place.
  if (tileWidth <= 0 || tileHeight <= 0) return mRect;
  int tiles = 0;
  for (int y = top; y < mTiledRect.bottom && tiles < kMostTiles; y += tileHeight) {
    // Tiles outside the clip count towards the limit too.
    for (int x = left; x < mTiledRect.right && tiles < kMostTiles; x += tileWidth, ++tiles) {
      CRect tile(x, y, x + tileWidth, y + tileHeight);
      // In an area 100 wide, the second 64-pixel tile spans 64 to 128 and is cut at 100.
      tile &= mRect;
      if (!tile.IsRectEmpty()) Anim::DrawPicture(tile, mTexture, mScale, mFade);
    }
  }
  MarkDrawn();
  return mRect;
}
