/*
 * Finds picture files, steps through their names and loads the chosen one into a single texture.
 * The frame points at that texture and the element draws the frame; both are made once and reused
 * for later pictures. ShowNamed wraps Show and keeps mPosition in step with the name.
 */
#include "controls/MugShotPicture.h"

#include <algorithm>

#include "DXWrap/TextureCache.h"
#include "Engine/KernelSound.h"
#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Image/Resize.h"
#include "Utils/HostFiles.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

std::vector<std::string> MugShotPicture::List() {
  std::vector<std::string> names;
  Engine::ForEachEntry(Engine::InstallPath("data\\players"), "*.dds", false,
                       [&names](const std::string&, const char* name) {
                         if (Engine::IsMugShotName(name)) names.emplace_back(name);
                       });
  return names;
}

int MugShotPicture::Step(int position, int count, int step) {
  if (count <= 0) return position;
  if (step > 0) return position < 0 || position >= count - 1 ? 0 : position + 1;
  // With 5 pictures, 0, -1 and 5 all give 4, while 2 gives 1. A step of 0 also goes back.
  return position <= 0 ? count - 1 : (position < count ? position : count) - 1;
}

bool MugShotPicture::Show(const char* name) {
  if (!name) return false;
  // A stored name that is no plain picture name never leaves the pictures' folder.
  std::string path = Engine::MugShotPath(name);
  if (!Utils::PathExists(path.c_str())) path = Engine::MugShotPath(Engine::kFallbackMugShot);
  if (!Utils::PathExists(path.c_str())) return false;
  // Freed only after a file has been found, so a missing fallback leaves the earlier picture in
  // place.
  mTexture.Free();
  // Made at the place's scale and drawn at its own size, not stretched as it is drawn.
  if (mScale == 1.0f) {
    mTexture.LoadFile(path.c_str());
  } else if (Image::Picture picture; Image::ReadPictureFile(path.c_str(), picture).empty()) {
    // Sides are truncated but never below 1: a width of 100 at 0.78125 becomes 78.
    picture = Image::Resized(picture, std::max(1, static_cast<int>(static_cast<float>(picture.width) * mScale)),
                             std::max(1, static_cast<int>(static_cast<float>(picture.height) * mScale)));
    DXWrap::PictureInfo info;
    info.width = picture.width;
    info.height = picture.height;
    info.pixels = std::move(picture.pixels);
    mTexture.Adopt(DXWrap::TextureCache::FromPixels(info, DXWrap::TextureCache::PictureFileName(path.c_str())));
  }
  mShownFile = path;
  if (!mFrame)
    mFrame = new PassedSurfaceFrame(&mTexture, mAt, 1.0f, nullptr);
  else
    mFrame->SetSurface(&mTexture);
  if (!mElement) {
    mElement = new ShowAnimate(mFrame, mSortOrder, ShowAnimate::kStill, 0);
    mElement->AutoDelete(false);
  } else {
    // The element is kept, so a pointer obtained from Element() stays valid across pictures.
    mElement->TouchAnim();
  }
  return true;
}

void MugShotPicture::LoadNames() {
  mNames = List();
  mPosition = 0;
  if (!mNames.empty()) ShowNamed(mNames.front().c_str());
}

bool MugShotPicture::ShowNamed(const char* name) {
  if (!Show(name)) return false;
  // A name not in the list gives mNames.size(), which Step treats as past the end. The name asked
  // for counts, even when the fallback is what is shown.
  mPosition = static_cast<int>(std::find(mNames.begin(), mNames.end(), name) - mNames.begin());
  return true;
}

const char* MugShotPicture::StepNamed(int step) {
  const int count = static_cast<int>(mNames.size());
  if (count == 0) return nullptr;
  // Moved before loading, so a picture that cannot be shown does not stop the next step from going
  // past it.
  mPosition = Step(mPosition, count, step);
  // The name stays with the list while the picture loads.
  const char* name = mNames[static_cast<std::size_t>(mPosition)].c_str();
  ShowNamed(name);
  return name;
}
