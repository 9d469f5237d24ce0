/*
 * Checks the D3DX plane functions and the vector functions of two, three and four components
 * against small worked examples. A plane is held as (a, b, c, d) with ax + by + cz + d = 0, and
 * the order of its points decides which way the normal faces. The cases without an answer matter
 * as much as the others: zero vectors, points on one line and parallel lines must give zeros or
 * null and not NaN. A tolerance of 0.0f is passed where a result has to be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "D3D/D3DX.h"
#include "Support/MathExpect.h"

using Support::Near;

namespace {

// About 0.577, one over the square root of three: the size of each component of the unit vector
// along (1, 1, 1).
const float kThird = 1.0f / std::sqrt(3.0f);

}  // namespace

TEST(D3DXPlaneTest, FromPoints) {
  struct Case {
    const char* name;
    D3DXVECTOR3 p1, p2, p3;
    float plane[4];
  };
  // The normal is scaled to unit length and d is minus its dot product with a point on the plane.
  // "raised ground" gives z x x = +y and, at height 1, d = -1.
  const Case cases[] = {
      // (V2 - V1) x (V3 - V1) = x x z = -y.
      {"ground, clockwise from above", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0, 0}},
      {"raised ground", {0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {0, 1, 0, -1}},
      {"slanted", {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {kThird, kThird, kThird, -2 * kThird}},
      // Points on one line give no plane: all zero, not not-a-number.
      {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXPLANE plane;
    EXPECT_EQ(D3DXPlaneFromPoints(&plane, &c.p1, &c.p2, &c.p3), &plane);
    EXPECT_TRUE(Near(plane, c.plane));
  }
}

TEST(D3DXPlaneTest, IntersectLine) {
  const D3DXPLANE ground(0, 1, 0, 0);
  const D3DXPLANE tilted(1, 1, 1, -3);  // x + y + z = 3
  struct Case {
    const char* name;
    D3DXPLANE plane;
    D3DXVECTOR3 start, end;
    bool meets;
    float point[3];
  };
  // In "tilted plane" the sum x + y + z runs from 0 to 6 and reaches 3 halfway, at (1, 1, 1). A
  // line lying in the plane has no single meeting point and is answered like a parallel one.
  const Case cases[] = {
      {"through the ground", ground, {1, 1, 1}, {1, -1, 1}, true, {1, 0, 1}},
      // The whole line counts, not just the segment between the points.
      {"beyond the end point", ground, {0, 2, 0}, {0, 1, 0}, true, {0, 0, 0}},
      {"behind the start point", ground, {4, -1, 0}, {4, -2, 0}, true, {4, 0, 0}},
      {"tilted plane", tilted, {0, 0, 0}, {2, 2, 2}, true, {1, 1, 1}},
      {"parallel above", ground, {0, 1, 0}, {1, 1, 0}, false, {}},
      {"lying in the plane", ground, {0, 0, 0}, {1, 0, 3}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sevens show that out is left alone when there is no intersection.
    D3DXVECTOR3 out(7, 7, 7);
    D3DXVECTOR3* result = D3DXPlaneIntersectLine(&out, &c.plane, &c.start, &c.end);
    if (c.meets) {
      EXPECT_EQ(result, &out);
      EXPECT_TRUE(Near(out, c.point));
    } else {
      EXPECT_EQ(result, nullptr);
      EXPECT_TRUE(Near(out, {7.0f, 7.0f, 7.0f}, 0.0f));
    }
  }
}

TEST(D3DXPlaneTest, DotsNormalizeAndTransform) {
  const D3DXPLANE p(0, 2, 0, 4);
  const D3DXVECTOR3 point(1, 3, 5);
  const D3DXVECTOR4 v(1, 3, 5, 0.5f);
  // The three dot products differ in the w they use: 1 gives 2 * 3 + 4 = 10, 0 gives 6, and the
  // vector's own 0.5 gives 6 + 2 = 8.
  EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&p, &point), 10.0f);
  EXPECT_FLOAT_EQ(D3DXPlaneDotNormal(&p, &point), 6.0f);
  EXPECT_FLOAT_EQ(D3DXPlaneDot(&p, &v), 8.0f);
  D3DXPLANE out;
  // d is divided by the normal's length of 2 as well; otherwise the plane would move.
  EXPECT_TRUE(Near(*D3DXPlaneNormalize(&out, &p), {0.0f, 1.0f, 0.0f, 2.0f}));
  const D3DXPLANE zero(0, 0, 0, 0);
  EXPECT_TRUE(Near(*D3DXPlaneNormalize(&out, &zero), zero, 0.0f));

  // Moving the ground up by 5 transforms its plane by the inverse transpose of the move.
  D3DXMATRIX move, inverseTranspose;
  D3DXMatrixTranslation(&move, 0, 5, 0);
  // Planes need the inverse transpose because a plane must still give zero for the moved points.
  // The result (0, 1, 0, -5) is y = 5.
  D3DXMatrixInverse(&inverseTranspose, nullptr, &move);
  D3DXMatrixTranspose(&inverseTranspose, &inverseTranspose);
  const D3DXPLANE ground(0, 1, 0, 0);
  EXPECT_TRUE(Near(*D3DXPlaneTransform(&out, &ground, &inverseTranspose), {0.0f, 1.0f, 0.0f, -5.0f}));

  const D3DXVECTOR3 normal(0, 0, 1);
  EXPECT_TRUE(Near(*D3DXPlaneFromPointNormal(&out, &point, &normal), {0.0f, 0.0f, 1.0f, -5.0f}));
}

TEST(D3DXVectorTest, NormalizeGivesUnitLengthAndKeepsZero) {
  D3DXVECTOR2 v2(3, 4);
  D3DXVECTOR3 v3(0, 3, 4);
  D3DXVECTOR4 v4(0, 0, 3, 4);
  EXPECT_TRUE(Near(*D3DXVec2Normalize(&v2, &v2), {0.6f, 0.8f}));
  EXPECT_TRUE(Near(*D3DXVec3Normalize(&v3, &v3), {0.0f, 0.6f, 0.8f}));
  EXPECT_TRUE(Near(*D3DXVec4Normalize(&v4, &v4), {0.0f, 0.0f, 0.6f, 0.8f}));

  // A zero vector has no direction: it stays zero rather than becoming not-a-number.
  const D3DXVECTOR2 zero2(0, 0);
  const D3DXVECTOR3 zero3(0, 0, 0);
  const D3DXVECTOR4 zero4(0, 0, 0, 0);
  EXPECT_TRUE(Near(*D3DXVec2Normalize(&v2, &zero2), zero2, 0.0f));
  EXPECT_TRUE(Near(*D3DXVec3Normalize(&v3, &zero3), zero3, 0.0f));
  EXPECT_TRUE(Near(*D3DXVec4Normalize(&v4, &zero4), zero4, 0.0f));
  // A very short vector still has a direction.
  const D3DXVECTOR3 tiny(0, 1e-20f, 0);
  // The squared length is about 1e-40, below the normal float range, where few digits are left;
  // hence the wide tolerance.
  EXPECT_TRUE(Near(*D3DXVec3Normalize(&v3, &tiny), {0.0f, 1.0f, 0.0f}, 1e-3f));
}

TEST(D3DXVectorTest, ProductsAndTransforms) {
  D3DXVECTOR3 a(1, 0, 0), b(0, 1, 0);
  EXPECT_TRUE(Near(*D3DXVec3Cross(&a, &a, &b), {0.0f, 0.0f, 1.0f}));  // output aliases input
  const D3DXVECTOR2 right(1, 0), up(0, 1);
  // This is the z of the cross product, 1 * 1 - 0 * 0 = 1, and swapping the vectors turns its
  // sign.
  EXPECT_EQ(D3DXVec2CCW(&right, &up), 1.0f);
  EXPECT_EQ(D3DXVec2CCW(&up, &right), -1.0f);

  D3DXMATRIX m;
  D3DXMatrixScaling(&m, 2, 2, 2);
  m._41 = 10, m._42 = 20, m._43 = 30;
  m._44 = 2;  // coordinates are divided by w, normals ignore translation and w
  const D3DXVECTOR3 p(1, 2, 3);
  D3DXVECTOR3 out;
  // For x: (1 * 2 + 10) / 2 = 6. The normal gives just 1 * 2, and the full transform below keeps
  // 12 with w = 2 undivided.
  EXPECT_TRUE(Near(*D3DXVec3TransformCoord(&out, &p, &m), {6.0f, 12.0f, 18.0f}));
  EXPECT_TRUE(Near(*D3DXVec3TransformNormal(&out, &p, &m), {2.0f, 4.0f, 6.0f}));
  D3DXVECTOR4 four;
  EXPECT_TRUE(Near(*D3DXVec3Transform(&four, &p, &m), {12.0f, 24.0f, 36.0f, 2.0f}));
  const D3DXVECTOR2 p2(1, 2);
  D3DXVECTOR2 out2;
  EXPECT_TRUE(Near(*D3DXVec2TransformCoord(&out2, &p2, &m), {6.0f, 12.0f}));
  EXPECT_TRUE(Near(*D3DXVec2TransformNormal(&out2, &p2, &m), {2.0f, 4.0f}));

  const D3DXVECTOR3 lo(1, 5, -2), hi(3, -1, 0);
  // Works on each component separately, so the result can mix both inputs.
  EXPECT_TRUE(Near(*D3DXVec3Minimize(&out, &lo, &hi), {1.0f, -1.0f, -2.0f}));
  EXPECT_TRUE(Near(*D3DXVec3Maximize(&out, &lo, &hi), {3.0f, 5.0f, 0.0f}));
}
