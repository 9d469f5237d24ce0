#pragma once
// Lines drawn through the renderer's camera for the frames that lie on the course: each line is
// drawn at once, and the box around everything drawn is gathered for the frame's rectangle.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class WorldLines {
 public:
  // The lines' opacity, and the light (COLORREF) every line's colour is multiplied by.
  explicit WorldLines(float alpha, COLORREF light = 0x00FFFFFF) : mAlpha(alpha), mLight(light) {}

  // A line between two points of the screen.
  void Add(const POINT& from, const POINT& to, COLORREF color);
  // A line between two points of the course, in the 3-D scene with depth; false, nothing drawn,
  // when an end has no place on the screen.
  bool Add(const APosition& from, const APosition& to, COLORREF color);

  bool Any() const { return mAny; }
  const CRect& Bounds() const { return mBounds; }

 private:
  // Gathers the line into the bounds.
  void Include(const POINT& from, const POINT& to);

  float mAlpha;
  COLORREF mLight;
  bool mAny = false;
  CRect mBounds;
};
