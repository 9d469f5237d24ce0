/*
 * Two picture frames share one drawing path through mTexture. PassedSurfaceFrame draws a texture
 * its caller keeps alive, while SurfaceFrame loads its own by bitmap id and points mTexture at it.
 * After a change of texture the size is read before the rectangles are clipped, since clipping
 * works from that size.
 */
#include "scene/SurfaceFrame.h"

#include "model/CachableTexture.h"

namespace {

// The kind of picture the program's interface pictures are.
constexpr int kInterfacePictures = 7;

}  // namespace

PassedSurfaceFrame::PassedSurfaceFrame(CachableTextureC* texture, CPoint position, float scale,
                                       const CRect* clip)
    : ImageFrame(position, scale, clip), mTexture(texture) {
  if (GetImageData()) ClipRects();
}

PassedSurfaceFrame::~PassedSurfaceFrame() = default;

void PassedSurfaceFrame::Prep(Animator*) {
  // The size is read again because the caller may have reloaded the texture since it was passed.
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

// The base starts with a null texture because mOwnTexture is not made until the base is built;
// LoadPicture then joins the two.
SurfaceFrame::SurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module,
                           const CRect* clip)
    : PassedSurfaceFrame(nullptr, position, scale, clip),
      mModule(module),
      mOwnTexture(std::make_unique<CachableTextureC>()) {
  mFirstFrame = bitmapId;
  mCurrentFrame = bitmapId;
  LoadPicture(bitmapId);
}

// The copied base still points at the other frame's texture. LoadPicture loads the picture anew
// and repoints mTexture, so neither frame depends on the other's lifetime.
SurfaceFrame::SurfaceFrame(const SurfaceFrame& other)
    : PassedSurfaceFrame(other),
      mModule(other.mModule),
      mOwnTexture(std::make_unique<CachableTextureC>()) {
  LoadPicture(other.mCurrentFrame);
}

SurfaceFrame& SurfaceFrame::operator=(const SurfaceFrame& other) {
  if (this == &other) return *this;
  PassedSurfaceFrame::operator=(other);
  mModule = other.mModule;
  mOwnTexture = std::make_unique<CachableTextureC>();
  LoadPicture(other.mCurrentFrame);
  return *this;
}

SurfaceFrame::~SurfaceFrame() = default;

void SurfaceFrame::Preload(WORD, WORD) {
  if (mOwnTexture->IsNull()) LoadPicture(mCurrentFrame);
}

bool SurfaceFrame::HasPicture() const { return !mOwnTexture->IsNull(); }

void SurfaceFrame::LoadFrame(WORD frame) { LoadPicture(frame); }

void SurfaceFrame::LoadPicture(WORD bitmapId) {
  mOwnTexture->Free();
  // Id 0 means no picture: the texture stays freed, yet mTexture still points at a valid, empty
  // object.
  if (bitmapId != 0) mOwnTexture->Load(kInterfacePictures, bitmapId, true);
  mTexture = mOwnTexture.get();
  if (GetImageData()) ClipRects();
}
