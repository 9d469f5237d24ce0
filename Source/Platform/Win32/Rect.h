#pragma once
// The Win32 rectangle helpers. A rectangle holds the points with
// left <= x < right and top <= y < bottom: its right and bottom edges are outside.
#include "Win32/WinTypes.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL EqualRect(const RECT* a, const RECT* b);
// True when the rectangle has no area (right <= left or bottom <= top).
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// dst := the overlap of a and b; an empty (0, 0, 0, 0) rectangle and FALSE when they do not overlap.
// dst may be one of the sources.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// dst := the smallest rectangle holding both; empty sources are ignored; FALSE when both are empty.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
