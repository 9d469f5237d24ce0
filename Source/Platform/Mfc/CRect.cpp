/*
 * In-place arithmetic for sizes, points and rectangles. The compound operators return the object
 * itself, so they chain, and those of points and rectangles forward to a named method. For a
 * rectangle the operand's type picks the effect: a point or size moves it, while a rectangle
 * pointer shifts its edges separately.
 */
#include "Mfc/CRect.h"

#include <utility>

CSize& CSize::operator+=(const SIZE& s) {
  cx += s.cx;
  cy += s.cy;
  return *this;
}

CSize& CSize::operator-=(const SIZE& s) {
  cx -= s.cx;
  cy -= s.cy;
  return *this;
}

void CPoint::Offset(int dx, int dy) {
  x += dx;
  y += dy;
}

void CPoint::SetPoint(int x0, int y0) {
  x = x0;
  y = y0;
}

CPoint& CPoint::operator+=(const SIZE& s) {
  Offset(s.cx, s.cy);
  return *this;
}

CPoint& CPoint::operator-=(const SIZE& s) {
  Offset(-s.cx, -s.cy);
  return *this;
}

CPoint& CPoint::operator+=(const POINT& pt) {
  Offset(pt.x, pt.y);
  return *this;
}

CPoint& CPoint::operator-=(const POINT& pt) {
  Offset(-pt.x, -pt.y);
  return *this;
}

// A null pointer leaves all four edges at zero.
CRect::CRect(LPCRECT rect) : RECT{0, 0, 0, 0} {
  if (rect) *static_cast<RECT*>(this) = *rect;
}

CRect::CRect(const POINT& topLeft, const SIZE& size)
    : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

CRect::CRect(const POINT& topLeft, const POINT& bottomRight)
    : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

// Integer division drops a half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
CPoint CRect::CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

void CRect::InflateRect(LPCRECT by) {
  if (by) InflateRect(by->left, by->top, by->right, by->bottom);
}

// Positive amounts push each edge outward: left 10 and right 20 with l 1 and r 2 become 9 and 22.
void CRect::InflateRect(int l, int t, int r, int b) {
  left -= l;
  top -= t;
  right += r;
  bottom += b;
}

void CRect::DeflateRect(LPCRECT by) {
  if (by) DeflateRect(by->left, by->top, by->right, by->bottom);
}

// Each axis is swapped on its own, so a rectangle reversed in one direction only is also put in
// order.
void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

CRect& CRect::operator=(const RECT& rect) {
  CopyRect(&rect);
  return *this;
}

CRect& CRect::operator+=(const POINT& pt) {
  OffsetRect(pt);
  return *this;
}

CRect& CRect::operator+=(const SIZE& s) {
  OffsetRect(s);
  return *this;
}

CRect& CRect::operator+=(LPCRECT by) {
  InflateRect(by);
  return *this;
}

CRect& CRect::operator-=(const POINT& pt) {
  OffsetRect(-pt.x, -pt.y);
  return *this;
}

CRect& CRect::operator-=(const SIZE& s) {
  OffsetRect(-s.cx, -s.cy);
  return *this;
}

CRect& CRect::operator-=(LPCRECT by) {
  DeflateRect(by);
  return *this;
}

CRect& CRect::operator&=(const RECT& rect) {
  IntersectRect(this, &rect);
  return *this;
}

CRect& CRect::operator|=(const RECT& rect) {
  UnionRect(this, &rect);
  return *this;
}
