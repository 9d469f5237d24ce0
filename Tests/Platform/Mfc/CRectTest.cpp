/*
 * Checks rectangle, point and size arithmetic, both through the class members and operators and
 * through the free functions that take plain RECT pointers. Most cases sit in tables whose results
 * are turned into text by one helper, so a mismatch prints the four coordinates. The tests share
 * one convention: left and top belong to the rectangle, right and bottom do not, and emptiness and
 * overlap follow from that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Mfc/Afx.h"

namespace {

// The rectangle after a change made to a copy of it.
CRect After(CRect r, const std::function<void(CRect&)>& change) {
  // The parameter is a copy, so the table rows can each start from the same rectangle without
  // seeing one another's changes.
  change(r);
  return r;
}

// Takes the plain struct, which has no comparison operator of its own, so RECT and CRect results
// can be compared in the same way.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(CRectTest, PointsOnTheRightAndBottomEdgesAreOutside) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    int x, y;
    bool inside;
  };
  // For 10,20 to 30,40 the last points inside are x = 29 and y = 39; 30 or 40 is already out, as
  // are 9 and 19 on the near sides.
  const Case cases[] = {
      {10, 20, true},  {29, 39, true}, {20, 30, true},  {30, 30, false}, {20, 40, false},
      {30, 40, false}, {9, 30, false}, {20, 19, false}, {29, 20, true},  {10, 39, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(r.PtInRect(CPoint(c.x, c.y)), c.inside);
    EXPECT_EQ(PtInRect(&r, POINT{c.x, c.y}) != FALSE, c.inside);
  }
  EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6)));  // no width, no points
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(CRectTest, EmptyAndNullDiffer) {
  struct Case {
    CRect r;
    bool empty, null;
  };
  // Empty means no width or no height, inverted corners included; null means four zeros. So
  // 9,9,5,5 is empty but not null, and a null rectangle is also empty.
  const Case cases[] = {
      {CRect(0, 0, 0, 0), true, true},  {CRect(5, 5, 5, 9), true, false},  {CRect(5, 5, 9, 5), true, false},
      {CRect(9, 9, 5, 5), true, false}, {CRect(0, 0, 1, 1), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.r));
    EXPECT_EQ(c.r.IsRectEmpty(), c.empty);
    EXPECT_EQ(IsRectEmpty(&c.r) != FALSE, c.empty);
    EXPECT_EQ(c.r.IsRectNull(), c.null);
  }
}

TEST(CRectTest, IntersectsAndUnites) {
  struct Case {
    RECT a, b;
    RECT overlap;
    bool overlaps;
    RECT both;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false, {0, 0, 20, 10}},  // touching edges share nothing
      {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, true, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, false, {0, 0, 10, 10}},  // empty b is ignored
      {{3, 3, 3, 3}, {1, 1, 1, 9}, {0, 0, 0, 0}, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.a) + " with " + Text(c.b));
    CRect r;
    EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.overlaps);
    // Without an overlap the result is not left as it was but set to four zeros, as in the rows
    // that return false.
    EXPECT_EQ(Text(r), Text(c.overlap));
    EXPECT_EQ(Text(CRect(c.a) & c.b), Text(c.overlap));
    CRect u;
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(Text(u), Text(c.both));
    EXPECT_EQ(Text(CRect(c.a) | c.b), Text(c.both));
  }
  // The result may be one of the sources.
  CRect a(0, 0, 10, 10);
  const CRect b(4, 6, 20, 20);
  // The destination is also the first source, so the function must finish reading a before it
  // writes there. The larger near corner 4,6 and the smaller far corner 10,10 give the result.
  EXPECT_TRUE(IntersectRect(&a, &a, &b));
  EXPECT_EQ(a, CRect(4, 6, 10, 10));
  a &= CRect(100, 100, 200, 200);
  EXPECT_TRUE(a.IsRectNull());
}

TEST(CRectTest, MovesGrowsAndMeasures) {
  CRect r(10, 20, 40, 60);
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.Size(), CSize(30, 40));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(40, 60));
  EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));
  EXPECT_EQ(CRect(CPoint(10, 20), CSize(30, 40)), r);
  EXPECT_EQ(CRect(CPoint(10, 20), CPoint(40, 60)), r);

  struct Case {
    const char* what;
    CRect got;
    RECT expected;
  };
  // Four different amounts, so a mixed-up side shows. Inflating 10,20,40,60 moves the near sides
  // out to 9,18 and the far sides to 43,64; deflating gives 11,22,37,56.
  const RECT by{1, 2, 3, 4};
  const Case cases[] = {
      {"offset", After(r, [&](CRect& t) { t.OffsetRect(5, -5); }), {15, 15, 45, 55}},
      {"offset point", After(r, [&](CRect& t) { t.OffsetRect(CPoint(1, 1)); }), {11, 21, 41, 61}},
      {"inflate", After(r, [&](CRect& t) { t.InflateRect(2, 3); }), {8, 17, 42, 63}},
      {"inflate sides", After(r, [&](CRect& t) { t.InflateRect(1, 2, 3, 4); }), {9, 18, 43, 64}},
      {"inflate by rect", After(r, [&](CRect& t) { t.InflateRect(&by); }), {9, 18, 43, 64}},
      {"deflate", After(r, [&](CRect& t) { t.DeflateRect(2, 3); }), {12, 23, 38, 57}},
      {"deflate size", After(r, [&](CRect& t) { t.DeflateRect(CSize(2, 3)); }), {12, 23, 38, 57}},
      {"deflate by rect", After(r, [&](CRect& t) { t.DeflateRect(&by); }), {11, 22, 37, 56}},
      {"plus point", r + CPoint(1, 2), {11, 22, 41, 62}},
      {"minus size", r - CSize(1, 2), {9, 18, 39, 58}},
      {"plus rect", r + &by, {9, 18, 43, 64}},
      {"minus rect", r - &by, {11, 22, 37, 56}},
      {"normalize", After(CRect(40, 60, 10, 20), [](CRect& t) { t.NormalizeRect(); }), {10, 20, 40, 60}},
      {"set", After(CRect(), [&](CRect& t) { t.SetRect(1, 2, 3, 4); }), {1, 2, 3, 4}},
      {"set empty", After(r, [&](CRect& t) { t.SetRectEmpty(); }), {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.got), Text(c.expected)) << c.what;

  CRect m(r);
  m += CPoint(5, 5);
  m -= CSize(5, 5);
  EXPECT_EQ(m, r);
  EXPECT_NE(m, CRect(0, 0, 1, 1));
  // The conversion yields a pointer to m itself, not to a copy, so moving the rectangle through
  // raw changes m.left from 10 to 11.
  LPRECT raw = m;
  OffsetRect(raw, 1, 0);
  EXPECT_EQ(m.left, 11);
  LPCRECT view = m;
  EXPECT_EQ(view, &m);
}

TEST(CRectTest, PointAndSizeArithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  p -= CPoint(4, 5);
  EXPECT_EQ(p, CPoint(0, 0));
  // The type of the right operand decides the result: point minus point is a size, point minus
  // size is again a point.
  EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
  EXPECT_EQ(CPoint(5, 7) - CSize(2, 3), CPoint(3, 4));
  EXPECT_EQ(CPoint(5, 7) + CPoint(1, 1), CPoint(6, 8));
  EXPECT_EQ(-CPoint(1, -2), CPoint(-1, 2));
  p.Offset(2, 2);
  p.Offset(CSize(1, 0));
  EXPECT_EQ(p, CPoint(3, 2));
  EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
  EXPECT_EQ(CSize(1, 2) - CSize(3, 4), CSize(-2, -2));
  EXPECT_NE(CSize(1, 2), CSize(2, 1));
}

TEST(RectHelpersTest, RefuseNullPointers) {
  RECT r{1, 1, 2, 2};
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
  EXPECT_FALSE(IntersectRect(&r, nullptr, &r));
  EXPECT_FALSE(UnionRect(&r, &r, nullptr));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  // Two of the refused calls named r as their destination. A refusal must leave it untouched,
  // unlike a valid call without overlap, which zeroes it.
  EXPECT_EQ(Text(r), "1,1,2,2");
}

}  // namespace
