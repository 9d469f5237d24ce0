#pragma once
// A golfer's picture from the install folder's data\players, drawn by one still element, and the
// folder's pictures stepped through with wrapping. The screen keeps the element among its
// animations and deletes it (with its frame) before this goes, as the frame draws the texture
// held here.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "model/CachableTexture.h"

class PassedSurfaceFrame;
class ShowAnimate;

class MugShotPicture {
 public:
  MugShotPicture(CPoint at, float scale, int sortOrder) : mAt(at), mScale(scale), mSortOrder(sortOrder) {}
  ~MugShotPicture() { mTexture.Free(); }
  MugShotPicture(const MugShotPicture&) = delete;
  MugShotPicture& operator=(const MugShotPicture&) = delete;

  // The folder's picture names, in the folder's order.
  static std::vector<std::string> List();
  // The place one step on (step > 0) or back through `count` pictures: on from the last (or from
  // none) to the first, back from the first (or from past the end) to the last.
  static int Step(int position, int count, int step);

  // Shows the named picture, or the fallback for a name that is missing or is no picture name;
  // false when neither can be read. The element is made with the first picture shown.
  bool Show(const char* name);
  ShowAnimate* Element() const { return mElement; }
  const std::string& ShownFile() const { return mShownFile; }

 private:
  CPoint mAt;
  float mScale;
  int mSortOrder;
  CachableTextureC mTexture;
  PassedSurfaceFrame* mFrame = nullptr;
  ShowAnimate* mElement = nullptr;
  std::string mShownFile;
};
