#pragma once
// The bitmap precache: while the start-up screens run, it loads the common
// interface bitmaps into the texture cache one per tick, then the semi-common
// ones, each ready to draw (on the video device, where there is one), so the
// menus later find them loaded. It draws nothing and never closes by itself;
// the root removes it when the main menu comes, and the removal loads whatever
// is left of the common list at once.
#include <vector>

#include "shell/GolfShell.h"

class ImagePreCacheShell : public CGolfShell {
 public:
  ImagePreCacheShell();

  // Fills the lists (once) and points at the first common bitmap.
  void Start() override;
  // Loads the rest of the common list (not the semi-common one), then ends.
  int End() override;
  // One bitmap, then the children; its commands (the root posts 100) have nothing to do.
  bool Process() override;

  // The per-tick step: the next common bitmap, then the next semi-common one,
  // then nothing.
  void LoadNextImage();

  static const std::vector<int>& CommonIds();
  static const std::vector<int>& SemiCommonIds();
  const std::vector<int>& GetOtherIds() const { return otherIds; }

 private:
  void FillCommonList();
  void FillSemiCommonList();
  // The third list has no bitmaps to add.
  void FillOtherList() {}
  static void Load(int bitmapId);

  // True once the common list has been loaded to its end.
  bool commonDone;
  std::vector<int> commonIds;
  std::vector<int> semiCommonIds;
  std::vector<int> otherIds;
  // The next bitmap: in commonIds until commonDone, then in semiCommonIds.
  std::size_t cursor;
};
