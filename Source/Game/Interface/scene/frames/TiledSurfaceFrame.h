#pragma once
// A picture repeated over an area (Size): tiles of the picture's scaled size from the area's
// top-left, the last row and column cut at the area's edge.
#include "scene/frames/SurfaceFrame.h"

class TiledSurfaceFrame : public SurfaceFrame {
 public:
  // Its clip, unlike one picture's, is a rectangle of the screen: the tiled area is cut to it.
  TiledSurfaceFrame(WORD bitmapId, CPoint position, float scale, HINSTANCE module, const CRect* clip);
  TiledSurfaceFrame(const TiledSurfaceFrame&) = default;
  TiledSurfaceFrame& operator=(const TiledSurfaceFrame&) = default;
  ~TiledSurfaceFrame() override;

  using SurfaceFrame::Size;
  bool Size(const CSize& size) override;
  CRect& Draw(Animator* animator) override;

  CSize GetTiledSize() const { return mTiledSize; }

 private:
  CSize mTiledSize;
  CRect mTiledRect;
};
