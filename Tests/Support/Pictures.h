#pragma once
// Pictures in tests. Golden images: a picture the code draws compared with the one kept in Tests/Golden. On a
// mismatch the actual picture and a difference picture are written beside the test programs
// (<build>/Tests/golden/<name>.actual.png and <name>.difference.png). With QUILLON_UPDATE_GOLDEN
// set in the environment the golden file is written instead (then look at it before keeping it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Image/Image.h"

namespace Support {

// `tolerance` is the largest difference allowed in any channel of a pixel.
::testing::AssertionResult MatchesGolden(const Image::Picture& actual, const std::string& name, int tolerance);

// The mean difference of two pictures of one size over every colour channel of every pixel (0 to
// 255); 255 when their sizes differ.
double MeanDifference(const Image::Picture& a, const Image::Picture& b);

// The colour a golden screen's masked area is painted in.
inline constexpr std::uint32_t kMaskColor = 0xFFFF00FFu;

// Paints the part of the area inside the picture in the mask colour: what a golden screen does not
// compare (its 3-D view), so that changes to the course and golfers leave screen goldens alone.
inline void PaintOver(Image::Picture& picture, const RECT& area) {
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(picture.height, static_cast<int>(area.bottom));
       ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(picture.width, static_cast<int>(area.right));
         ++x)
      picture.At(x, y) = kMaskColor;
}

// Writes the picture as the id's picture file of the test's install folder.
::testing::AssertionResult InstallPicture(UINT id, const Image::Picture& picture);
// The build's bitmap table and its pictures of the ids first to last (as artmaker painted them) in
// the test's install folder while it stands, for code that loads pictures by id; they leave with
// it, so later tests of the process find the install as they would alone.
class BuiltPictures {
 public:
  BuiltPictures(UINT first, UINT last);
  ~BuiltPictures();
  BuiltPictures(const BuiltPictures&) = delete;
  BuiltPictures& operator=(const BuiltPictures&) = delete;
  // Whether every file was installed; else what was missing.
  ::testing::AssertionResult Installed() const;

 private:
  std::vector<std::string> mInstalled;
  std::string mProblem;
};

}  // namespace Support
