#pragma once
// Pictures in tests. Golden images: a picture the code draws compared with the one kept in Tests/Golden. On a
// mismatch the actual picture and a difference picture are written beside the test programs
// (<build>/Tests/golden/<name>.actual.png and <name>.difference.png). With QUILLON_UPDATE_GOLDEN
// set in the environment the golden file is written instead (then look at it before keeping it).
#include <gtest/gtest.h>

#include <string>

#include "Image/Image.h"

namespace Support {

// `tolerance` is the largest difference allowed in any channel of a pixel.
::testing::AssertionResult MatchesGolden(const Image::Picture& actual, const std::string& name, int tolerance);

// Writes the picture as the id's picture file of the test's install folder.
::testing::AssertionResult InstallPicture(UINT id, const Image::Picture& picture);

}  // namespace Support
