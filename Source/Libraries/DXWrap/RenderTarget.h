#pragma once
// A texture the engine renders into: its size is the render's (its pixel coordinates depend on it),
// and whoever draws it lays it out at the screen's scale. The renderer's record knows it by its id.
#include "Mfc/CString.h"

namespace DXWrap {

constexpr int kRenderTargetId = -2;

// The name a render target's texture carries; TextureCache::PictureIdOfName answers
// kRenderTargetId for it.
CString RenderTargetName(const char* what);

}  // namespace DXWrap
