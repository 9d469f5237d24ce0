/*
 * Keeps a picture's position, scale, size and optional clip, and turns them into the rectangle it
 * is drawn in. The setters store their value and run ClipRects, so mRect follows each change at
 * once. Drawing goes through DrawPicture, which asks GetImageData for a size, places the picture
 * with ClipRects and then hands it to the dispatcher. The size comes from Size or SetImageData, or
 * else from the texture through ReadTextureSize.
 */
#include "scene/frames/ImageFrame.h"

#include <algorithm>
#include <cmath>

#include "Animator/DrawDispatch.h"
#include "model/device/CachableTexture.h"

ImageFrame::ImageFrame(CPoint position, float scale, const CRect* clip)
    : mPosition(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f), mScale(scale) {
  if (clip != nullptr) {
    mClip = *clip;
    mHasClip = true;
  }
  // Empty until a size is known; ClipRects gives it an extent.
  mRect = CRect(position.x, position.y, position.x, position.y);
}

ImageFrame::~ImageFrame() = default;

bool ImageFrame::Move(const APosition& position) {
  if (mPosition.x == position.x && mPosition.y == position.y && mPosition.z == position.z) return false;
  mPosition = position;
  ClipRects();
  return true;
}

bool ImageFrame::Size(const CSize& size) {
  // Set before the comparison, so that asking for the size the frame already has still stops
  // ReadTextureSize from replacing it later.
  mSizeSet = true;
  if (mImageWidth == size.cx && mImageHeight == size.cy) return false;
  mImageWidth = size.cx;
  mImageHeight = size.cy;
  ClipRects();
  return true;
}

bool ImageFrame::Scale(float scale) {
  if (scale == mScale) return false;
  mScale = scale;
  ClipRects();
  return true;
}

void ImageFrame::Preload(WORD, WORD) { GetImageData(); }

APosition ImageFrame::CPos() { return mPosition; }

float ImageFrame::CScale() { return mScale; }

float ImageFrame::CWidth() { return static_cast<float>(mImageWidth); }

float ImageFrame::CHeight() { return static_cast<float>(mImageHeight); }

void ImageFrame::SetImageData(int x, int y, int width, int height) {
  mImageX = x;
  mImageY = y;
  mImageWidth = width;
  mImageHeight = height;
  mSizeSet = true;
  mSource = CRect(x, y, x + width, y + height);
  ClipRects();
}

void ImageFrame::SetBaseData(float scale, float rotation) {
  mScale = scale;
  mRotation = rotation;
  ClipRects();
}

bool ImageFrame::ClipRects() {
  const int left = static_cast<int>(std::lround(mPosition.x));
  const int top = static_cast<int>(std::lround(mPosition.y));
  // The clip names the part of the picture shown, in the picture's own pixels from its top-left
  // corner, wherever the frame stands; the picture beyond it is cut off.
  const int shownWidth = mHasClip ? std::clamp(static_cast<int>(mClip.right), 0, mImageWidth) : mImageWidth;
  const int shownHeight = mHasClip ? std::clamp(static_cast<int>(mClip.bottom), 0, mImageHeight) : mImageHeight;
  // The clip is cut in picture pixels first and scaled afterwards: a picture 200 wide with a clip
  // right of 50 at scale 1.5 shows 50 pixels, 75 wide on the display.
  const int width = static_cast<int>(std::lround(static_cast<float>(shownWidth) * mScale));
  const int height = static_cast<int>(std::lround(static_cast<float>(shownHeight) * mScale));
  mDestination = CRect(left, top, left + width, top + height);
  mRect = mDestination;
  return !mRect.IsRectEmpty();
}

bool ImageFrame::GetImageData() { return mImageWidth > 0 && mImageHeight > 0; }

bool ImageFrame::ReadTextureSize(CachableTextureC* texture) {
  if (texture == nullptr || texture->IsNull()) return false;
  // Without a set size the texture is asked on each call, so a changed picture brings its new
  // size. mRect is not updated here; that waits for the next ClipRects.
  if (!mSizeSet) {
    int width = 0;
    int height = 0;
    (*texture)->GetSize(&width, &height);
    mImageWidth = width;
    mImageHeight = height;
    mSource = CRect(0, 0, width, height);
  }
  return mImageWidth > 0 && mImageHeight > 0;
}

CRect& ImageFrame::DrawPicture(CachableTextureC* texture) {
  // The order matters: GetImageData is virtual and an override may learn the size there, which
  // ClipRects then uses to place the picture.
  if (GetImageData() && ClipRects() && texture != nullptr) {
    Anim::DrawPicture(mRect, texture, mScale, mFade);
    MarkDrawn();
  }
  return mRect;
}
