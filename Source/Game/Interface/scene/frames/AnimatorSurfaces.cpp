/*
 * Gathers the areas to redraw into one rectangle and hands out the global renderer.
 */
#include "scene/frames/AnimatorSurfaces.h"

#include "model/device/Render3D.h"

AnimatorSurfaces::~AnimatorSurfaces() = default;

void AnimatorSurfaces::RefreshRect(const CRect* rect) {
  if (rect == nullptr || rect->IsRectEmpty()) return;
  // Later rectangles join as a bounding box: (0,0,10,10) and (20,20,30,30) give (0,0,30,30).
  mRefresh = mRefreshPending ? (mRefresh | *rect) : *rect;
  mRefreshPending = 1;
}

void AnimatorSurfaces::ClearRefresh() {
  mRefresh.SetRectEmpty();
  mRefreshPending = 0;
}

Render3D* AnimatorSurfaces::GetSurface() const { return gpRenderer; }

Render3D* AnimatorSurfaces::GetRenderer() const { return gpRenderer; }
