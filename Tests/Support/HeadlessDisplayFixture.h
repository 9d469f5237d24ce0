#pragma once
// Starts and ends each test with the headless display's defaults, an empty texture cache and no
// bitmap table loaded.
#include <gtest/gtest.h>

#include "DXWrap/HeadlessDisplay.h"
#include "DXWrap/TextureCache.h"
#include "Image/Image.h"

namespace Support {

class HeadlessDisplayTest : public ::testing::Test {
 protected:
  HeadlessDisplayTest() { Reset(); }
  ~HeadlessDisplayTest() override { Reset(); }

  // Every picture of kind 7 exists, sized by its id: width id % 1000, height id / 1000.
  static void UseSizedPictures() {
    DXWrap::TextureCache::Instance().SetPictureSource([](int kind, int id, DXWrap::PictureInfo* info) {
      if (kind != 7) return false;
      info->width = id % 1000;
      info->height = id / 1000;
      return true;
    });
  }

 private:
  static void Reset() {
    DXWrap::ResetHeadlessDisplay();
    DXWrap::TextureCache::Instance().Reset();
    Image::Reset();
  }
};

}  // namespace Support
