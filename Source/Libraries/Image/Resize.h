#pragma once
// Pictures made again at another size.
#include "Image/Image.h"

namespace Image {

// The picture made again at width x height (each at least 1): every new pixel is the average of
// the source area it covers, weighted by coverage and by alpha, so a picture made smaller keeps
// its thin lines and edges instead of dropping every few rows. An empty picture stays empty.
Picture Resized(const Picture& picture, int width, int height);

}  // namespace Image
