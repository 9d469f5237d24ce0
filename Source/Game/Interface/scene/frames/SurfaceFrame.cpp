/*
 * Keeps a drawn texture pointer, its measured source rectangle and its clipping in step whenever
 * the picture changes. Loads in SurfaceFrame go through LoadPicture, which fills the holder in one
 * of three ways (fixed size, made scale, or plain), takes the texture from it and measures again.
 * mTexture is only a borrowed view of what mPicture holds, so the two must change together.
 */
#include "scene/frames/SurfaceFrame.h"

#include "model/device/CachableTexture.h"

PassedSurfaceFrame::PassedSurfaceFrame(CachableTextureC* texture, CPoint position, float scale, const CRect* clip)
    : ImageFrame(position, scale, clip), mTexture(texture) {
  if (GetImageData()) ClipRects();
}

PassedSurfaceFrame::~PassedSurfaceFrame() = default;

void PassedSurfaceFrame::Prep(Animator*) {
  GetImageData();
  ClipRects();
}

CRect& PassedSurfaceFrame::Draw(Animator*) { return DrawPicture(mTexture); }

void PassedSurfaceFrame::SetSurface(CachableTextureC* texture) {
  mTexture = texture;
  GetImageData();
  ClipRects();
}

void PassedSurfaceFrame::SelectFrame(WORD) {}

void PassedSurfaceFrame::LoadFrame(WORD) {}

bool PassedSurfaceFrame::GetImageData() {
  if (!ReadTextureSize(mTexture)) return false;
  mSurfaceRect = mSource;
  return true;
}

SurfaceFrame::SurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip)
    : PassedSurfaceFrame(nullptr, position, scale, clip), mModule(module) {
  mFirstFrame = bitmapId;
  mCurrentFrame = bitmapId;
  LoadPicture(bitmapId);
}

SurfaceFrame::SurfaceFrame(const SurfaceFrame& other)
    : PassedSurfaceFrame(other),
      mModule(other.mModule),
      mPicture(other.mPicture),
      mMadeScale(other.mMadeScale),
      mMadeSize(other.mMadeSize) {
  // The base copy brought over the other frame's pointer; it is replaced by this holder's, so that
  // the copy does not depend on the other frame's picture.
  mTexture = mPicture.GetTexture();
}

SurfaceFrame& SurfaceFrame::operator=(const SurfaceFrame& other) {
  if (this == &other) return *this;
  PassedSurfaceFrame::operator=(other);
  mModule = other.mModule;
  mPicture = other.mPicture;
  mMadeScale = other.mMadeScale;
  mMadeSize = other.mMadeSize;
  mTexture = mPicture.GetTexture();
  return *this;
}

SurfaceFrame::~SurfaceFrame() = default;

void SurfaceFrame::Preload(WORD, WORD) {
  if (mPicture.IsNull()) LoadPicture(mCurrentFrame);
}

bool SurfaceFrame::HasPicture() const { return !mPicture.IsNull(); }

void SurfaceFrame::LoadFrame(WORD frame) { LoadPicture(frame); }

void SurfaceFrame::MakePicturesAtScale() {
  // A second call would take the 1.0 left in mScale for the scale to make at. A frame at 0.8 goes
  // to mMadeScale 0.8 and mScale 1, so the scale is not applied twice.
  if (mMadeScale > 0.0f) return;
  mMadeScale = mScale;
  mScale = 1.0f;
  LoadPicture(mCurrentFrame);
}

void SurfaceFrame::MakePicturesAtSize(CSize size) {
  if (size.cx < 1 || size.cy < 1) return;
  mMadeSize = size;
  mMadeScale = 0.0f;
  mScale = 1.0f;
  LoadPicture(mCurrentFrame);
}

bool SurfaceFrame::Scale(float scale) {
  // At a fixed size a scale is refused; at a made scale a new value loads the picture again, and
  // the same value does nothing.
  if (mMadeSize.cx > 0) return false;
  if (mMadeScale <= 0.0f) return PassedSurfaceFrame::Scale(scale);
  if (scale == mMadeScale) return false;
  mMadeScale = scale;
  LoadPicture(mCurrentFrame);
  return true;
}

float SurfaceFrame::CScale() { return mMadeScale > 0.0f ? mMadeScale : PassedSurfaceFrame::CScale(); }

void SurfaceFrame::LoadPicture(WORD bitmapId) {
  // The fixed size is tested first, so it wins even when a made scale is also set.
  if (mMadeSize.cx > 0)
    mPicture.LoadSized(bitmapId, mMadeSize);
  else if (mMadeScale > 0.0f)
    mPicture.LoadScaled(bitmapId, mMadeScale);
  else
    mPicture.Load(bitmapId);
  mTexture = mPicture.GetTexture();
  if (GetImageData()) ClipRects();
}
