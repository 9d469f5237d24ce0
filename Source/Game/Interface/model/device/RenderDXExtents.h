#pragma once
// A screen rectangle of the renderer (left, top, right, bottom). The default constructor leaves
// it unset.
#include "Win32/WinTypes.h"

class RenderDXExtents {
 public:
  RenderDXExtents() = default;
  explicit RenderDXExtents(const RECT& rect) : m_rect(rect) {}

  RECT& GetExtentRect() { return m_rect; }
  const RECT& GetExtentRect() const { return m_rect; }

 private:
  RECT m_rect;
};

static_assert(sizeof(RenderDXExtents) == 16);
