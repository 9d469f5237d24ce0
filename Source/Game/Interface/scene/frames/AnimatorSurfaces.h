#pragma once
// The drawing surfaces of an animator: on this platform the one renderer, and the area of the
// screen asked to be drawn again.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"

class Render3D;

class AnimatorSurfaces {
 public:
  AnimatorSurfaces() = default;
  AnimatorSurfaces(const AnimatorSurfaces&) = default;
  AnimatorSurfaces& operator=(const AnimatorSurfaces&) = default;
  virtual ~AnimatorSurfaces();

  // Adds the rectangle to the area to draw again (null: nothing).
  virtual void RefreshRect(const CRect* rect);
  const CRect& GetRefreshRect() const { return mRefresh; }
  bool NeedsRefresh() const { return mRefreshPending != 0; }
  void ClearRefresh();

  // Both are the global renderer (gpRenderer).
  Render3D* GetSurface() const;
  Render3D* GetRenderer() const;

 private:
  [[maybe_unused]] DWORD mReserved[2] = {0, 0};
  CRect mRefresh;
  BYTE mRefreshPending = 0;
};
