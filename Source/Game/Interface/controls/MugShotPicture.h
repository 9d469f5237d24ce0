#pragma once
// A golfer's picture from the install folder's data\players, drawn by one still element, and the
// folder's pictures stepped through with wrapping from the one shown. The screen keeps the
// element among its animations and deletes it (with its frame) before this goes, as the frame
// draws the texture held here.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "model/device/CachableTexture.h"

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

  // Reads the folder's picture names again and shows the first; none shown without pictures.
  void LoadNames();
  const std::vector<std::string>& Names() const { return mNames; }
  // The place of the current picture among the names; Names().size() when it is none of them.
  int Position() const { return mPosition; }
  // Shows the named picture (as Show) and makes it the current one: its place among the names,
  // or none of them. Nothing changes when nothing can be shown.
  bool ShowNamed(const char* name);
  // Shows the picture one step on (step > 0) or back, wrapping; the name of the picture now
  // current, or null when the folder has none.
  const char* StepNamed(int step);
  const std::string& ShownFile() const { return mShownFile; }

 private:
  CPoint mAt;
  float mScale;
  int mSortOrder;
  CachableTextureC mTexture;
  PassedSurfaceFrame* mFrame = nullptr;
  ShowAnimate* mElement = nullptr;
  std::string mShownFile;
  std::vector<std::string> mNames;
  int mPosition = 0;
};
