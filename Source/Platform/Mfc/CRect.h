#pragma once
// The class library's point, size and rectangle over the Win32 records.
// A rectangle holds left <= x < right and top <= y < bottom.
#include "Win32/Rect.h"
#include "Win32/WinTypes.h"

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int width, int height) : SIZE{width, height} {}
  CSize(const SIZE& size) : SIZE(size) {}
  explicit CSize(const POINT& pt) : SIZE{pt.x, pt.y} {}

  CSize& operator+=(const SIZE& s);
  CSize& operator-=(const SIZE& s);
  CSize operator+(const SIZE& s) const { return CSize(*this) += s; }
  CSize operator-(const SIZE& s) const { return CSize(*this) -= s; }
  CSize operator-() const { return CSize(-cx, -cy); }

  friend bool operator==(const CSize& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
  // Exact form, so C++20's reversed candidates leave no ambiguity between two CSizes.
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(const POINT& pt) : POINT(pt) {}
  explicit CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}

  void Offset(int dx, int dy);
  void Offset(const POINT& pt) { Offset(pt.x, pt.y); }
  void Offset(const SIZE& s) { Offset(s.cx, s.cy); }
  void SetPoint(int x0, int y0);

  CPoint& operator+=(const SIZE& s);
  CPoint& operator-=(const SIZE& s);
  CPoint& operator+=(const POINT& pt);
  CPoint& operator-=(const POINT& pt);
  CPoint operator+(const SIZE& s) const { return CPoint(*this) += s; }
  CPoint operator-(const SIZE& s) const { return CPoint(*this) -= s; }
  CPoint operator+(const POINT& pt) const { return CPoint(*this) += pt; }
  // The distance between two points.
  CSize operator-(const POINT& pt) const { return CSize(x - pt.x, y - pt.y); }
  CPoint operator-() const { return CPoint(-x, -y); }

  friend bool operator==(const CPoint& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}
  explicit CRect(LPCRECT rect);  // null gives the empty rectangle
  CRect(const POINT& topLeft, const SIZE& size);
  CRect(const POINT& topLeft, const POINT& bottomRight);

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const;

  // The right and bottom edges are outside.
  bool PtInRect(const POINT& pt) const { return ::PtInRect(this, pt) != FALSE; }
  // No area: right <= left or bottom <= top.
  bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
  // All four coordinates zero.
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool EqualRect(LPCRECT rect) const { return ::EqualRect(this, rect) != FALSE; }

  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT rect) { ::CopyRect(this, rect); }

  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(const POINT& pt) { OffsetRect(pt.x, pt.y); }
  void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
  // Moves each side outwards by the matching member of the argument.
  void InflateRect(LPCRECT by);
  void InflateRect(int l, int t, int r, int b);
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(const SIZE& s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(LPCRECT by);
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  // Swaps the sides where needed so that left <= right and top <= bottom.
  void NormalizeRect();

  // This rectangle := the overlap (union) of the two; false when it comes out empty.
  bool IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b) != FALSE; }
  bool UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b) != FALSE; }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  CRect& operator=(const RECT& rect);
  CRect& operator+=(const POINT& pt);
  CRect& operator+=(const SIZE& s);
  CRect& operator+=(LPCRECT by);
  CRect& operator-=(const POINT& pt);
  CRect& operator-=(const SIZE& s);
  CRect& operator-=(LPCRECT by);
  CRect& operator&=(const RECT& rect);
  CRect& operator|=(const RECT& rect);
  CRect operator+(const POINT& pt) const { return CRect(*this) += pt; }
  CRect operator+(const SIZE& s) const { return CRect(*this) += s; }
  CRect operator+(LPCRECT by) const { return CRect(*this) += by; }
  CRect operator-(const POINT& pt) const { return CRect(*this) -= pt; }
  CRect operator-(const SIZE& s) const { return CRect(*this) -= s; }
  CRect operator-(LPCRECT by) const { return CRect(*this) -= by; }
  // The overlap (empty when none) and the bounding union.
  CRect operator&(const RECT& rect) const { return CRect(*this) &= rect; }
  CRect operator|(const RECT& rect) const { return CRect(*this) |= rect; }

  friend bool operator==(const CRect& a, const RECT& b) { return a.EqualRect(&b); }
  friend bool operator==(const CRect& a, const CRect& b) { return a.EqualRect(&b); }
};
