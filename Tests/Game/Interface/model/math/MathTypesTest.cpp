// The wrappers of the engine's math types: each in-place operation stores into the object in the
// documented order; the D3DX math itself is covered by the platform tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "Support/MathExpect.h"
#include "model/math/MathTypes.h"

using Support::Near;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tests below compare and copy these objects with memcmp and memcpy, which is valid only for
// trivially copyable types. Standard layout keeps the members in declaration order, as code that
// reads the object as a raw struct needs.
template <typename T>
constexpr bool kPlainValue =
    std::is_standard_layout_v<T>&& std::is_trivially_copyable_v<T> && !std::is_polymorphic_v<T>;

static_assert(kPlainValue<CVector2> && kPlainValue<CVector3> && kPlainValue<CVector4>);
static_assert(kPlainValue<CQuaternion> && kPlainValue<CPlane> && kPlainValue<CMatrix4>);
static_assert(kPlainValue<CColorFloat> && kPlainValue<CColorDWORD>);
static_assert(kPlainValue<RenderDXExtents> && kPlainValue<APosition>);
// Three floats without padding, so a position can be read as a float array.
static_assert(offsetof(APosition, x) == 0 && offsetof(APosition, y) == 4 && offsetof(APosition, z) == 8);

}  // namespace

TEST(VectorTest, ArithmeticOperators) {
  CVector3 v(1, 2, 3);
  v += CVector3(1, 1, 1);
  EXPECT_TRUE(Near(v, {2.0f, 3.0f, 4.0f}));
  v -= CVector3(2, 2, 2);
  EXPECT_TRUE(Near(v, {0.0f, 1.0f, 2.0f}));
  v *= 3;
  EXPECT_TRUE(Near(v, {0.0f, 3.0f, 6.0f}));
  EXPECT_TRUE(Near(-v, {0.0f, -3.0f, -6.0f}));
  EXPECT_TRUE(Near(+v, v));
  EXPECT_TRUE(Near(v + CVector3(1, 1, 1), {1.0f, 4.0f, 7.0f}));
  EXPECT_TRUE(Near(v - CVector3(1, 1, 1), {-1.0f, 2.0f, 5.0f}));
  EXPECT_TRUE(Near(v * 0.5f, {0.0f, 1.5f, 3.0f}));

  CVector4 w(1, 2, 3, 4);
  w += CVector4(1, 1, 1, 1);
  // From (2, 3, 4, 5) this lowers w alone to 3, which shows that the fourth component takes part
  // in the arithmetic.
  w -= CVector4(0, 0, 0, 2);
  w *= 2;
  EXPECT_TRUE(Near(w, {4.0f, 6.0f, 8.0f, 6.0f}));
  EXPECT_TRUE(Near(w / 2, {2.0f, 3.0f, 4.0f, 3.0f}));
  EXPECT_TRUE(Near(-w, {-4.0f, -6.0f, -8.0f, -6.0f}));
  w.Set(9, 8, 7, 6);
  EXPECT_TRUE(Near(w, {9.0f, 8.0f, 7.0f, 6.0f}, 0.0f));
}

// A vector converts implicitly to a pointer to itself, so == must be defined on the components; a
// comparison of the converted pointers would call two equal vectors different.
TEST(VectorTest, VectorsCompareByValueNotByAddress) {
  const CVector3 a(1, 2, 3), same(1, 2, 3);
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a != same);
  // Each vector differs in one component, so a comparison that skipped x, y or z would fail here.
  for (const CVector3& other : {CVector3(0, 2, 3), CVector3(1, 0, 3), CVector3(1, 2, 0)}) {
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(a != other);
  }
}

TEST(VectorTest, DivisionMultipliesByTheReciprocal) {
  const float values[] = {1.0f, 5.0f, 7.3f, -0.1f, 1e-3f, 123456.7f};
  for (float value : values) {
    SCOPED_TRACE(value);
    CVector3 divided(value, 2 * value, -value);
    CVector3 multiplied = divided;
    // A quarter is exact in binary, so both ways must agree to the last bit.
    divided /= 4;
    multiplied *= 0.25f;
    EXPECT_EQ(std::memcmp(&divided, &multiplied, sizeof divided), 0);
    // One third is not exact, so the order of rounding shows: in float, 5 / 3 gives about
    // 1.6666666, but 5 * (1 / 3) gives about 1.6666667. A change to true division would alter
    // results and fail the exact comparison.
    const CVector3 byThree = CVector3(value, value, value) / 3;
    EXPECT_EQ(byThree.x, value * (1.0f / 3.0f));
    CQuaternion q(value, value, value, value);
    q /= 3;
    EXPECT_EQ(q.w, value * (1.0f / 3.0f));
  }
}

TEST(VectorTest, TransformDropsWWithoutDividing) {
  CMatrix4 projection;
  // With a right angle of view, aspect 1 and depths 1 to 11, x and y keep their scale, z becomes
  // 1.1 * z - 1.1, and w takes the old z.
  projection.PerspectiveFovLH(kPi / 2, 1, 1, 11);
  CVector3 undivided(0, 2, 5), divided(0, 2, 5);
  undivided.Transform(projection);
  divided.TransformCoord(projection);
  // (0, 2, 5, 1) * P = (0, 2, 4.4, 5).
  EXPECT_TRUE(Near(undivided, {0.0f, 2.0f, 4.4f}));
  // TransformCoord divides by w = 5: 2 / 5 = 0.4 and 4.4 / 5 = 0.88.
  EXPECT_TRUE(Near(divided, {0.0f, 0.4f, 0.88f}));
  CVector3 normal(0, 2, 5);
  // A normal is transformed with w = 0, so the -1.1 of the translation row is not added and z is 5
  // * 1.1 = 5.5.
  EXPECT_TRUE(Near(*normal.TransformNormal(projection), {0.0f, 2.0f, 5.5f}));
}

TEST(VectorTest, InPlaceOperationsStoreIntoTheObject) {
  CVector3 v(1, 0, 0);
  EXPECT_EQ(v.Cross(CVector3(0, 1, 0)), &v);
  EXPECT_TRUE(Near(v, {0.0f, 0.0f, 1.0f}));
  // Chaining works because each call answers the object's address. The steps give (1, 2, 1), then
  // (1, 2, 0), then (2, 4, 0).
  v.Add(CVector3(1, 2, 0))->Subtract(CVector3(0, 0, 1))->Scale(2);
  EXPECT_TRUE(Near(v, {2.0f, 4.0f, 0.0f}));
  v.Minimize(CVector3(1, 5, -1));
  EXPECT_TRUE(Near(v, {1.0f, 4.0f, -1.0f}));
  v.Maximize(CVector3(0, 0, 0));
  EXPECT_TRUE(Near(v, {1.0f, 4.0f, 0.0f}));
  EXPECT_FLOAT_EQ(v.LengthSq(), 17.0f);
  EXPECT_FLOAT_EQ(v.Dot(CVector3(1, 1, 1)), 5.0f);

  CVector3 zero(0, 0, 0);
  // A zero length must not lead to a division by zero; the vector stays exactly zero instead of
  // turning into NaN.
  EXPECT_TRUE(Near(*zero.Normalize(), {0.0f, 0.0f, 0.0f}, 0.0f));
  EXPECT_TRUE(Near(*zero.SafeNormalize(), {0.0f, 0.0f, 0.0f}, 0.0f));
  CVector3 v2(0, 0, 2);
  EXPECT_TRUE(Near(*v2.SafeNormalize(), {0.0f, 0.0f, 1.0f}));

  CVector2 flat(3, 4);
  EXPECT_FLOAT_EQ(flat.Length(), 5.0f);
  // CCW is the 2D cross product x1 * y2 - y1 * x2, here 3 * 1 - 4 * 0 = 3.
  EXPECT_FLOAT_EQ(flat.CCW(CVector2(0, 1)), 3.0f);
  EXPECT_TRUE(Near(*flat.Normalize(), {0.6f, 0.8f}));
  CVector2 zero2(0, 0);
  EXPECT_TRUE(Near(*zero2.Normalize(), {0.0f, 0.0f}, 0.0f));

  CVector4 zero4(0, 0, 0, 0);
  EXPECT_TRUE(Near(*zero4.Normalize(), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f));

  // The pointer conversion answers the object's own address.
  CVector3* p = v;
  EXPECT_EQ(p, &v);
  const D3DVECTOR raw{4, 5, 6};
  EXPECT_TRUE(Near(CVector3(raw), {4.0f, 5.0f, 6.0f}, 0.0f));
  const float three[3] = {7, 8, 9};
  EXPECT_TRUE(Near(CVector3(three), {7.0f, 8.0f, 9.0f}, 0.0f));
}

TEST(MatrixTest, ConstructorsAndRows) {
  // The integer constructor builds the identity, not a matrix filled with the number.
  EXPECT_TRUE(CMatrix4(0).IsIdentity());
  const CMatrix4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m._12, 2.0f);
  EXPECT_EQ(m._41, 13.0f);
  EXPECT_EQ(m._44, 16.0f);
  float values[16];
  std::memcpy(values, &m, sizeof values);
  const CMatrix4 copy(values);
  EXPECT_EQ(std::memcmp(&copy, &m, sizeof m), 0);

  CMatrix4 rows = m;
  EXPECT_TRUE(Near(rows[1], {5.0f, 6.0f, 7.0f, 8.0f}, 0.0f));
  // The index operator gives access to the stored row, so this assignment changes _41 to _44 and
  // leaves the row above untouched.
  rows[3] = CVector4(0, 0, 0, 1);
  EXPECT_EQ(rows._41, 0.0f);
  EXPECT_EQ(rows._44, 1.0f);
  EXPECT_EQ(rows._34, 12.0f);
  CMatrix4* self = rows;
  EXPECT_EQ(self, &rows);
}

// Two matrices at different addresses are equal when every element is; one differing element, or a
// NaN, makes them differ.
TEST(MatrixTest, MatricesCompareByValueNotByAddress) {
  const CMatrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const CMatrix4 same(a);
  ASSERT_NE(&a, &same);
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a != same);
  EXPECT_TRUE(CMatrix4(0) == CMatrix4(1)) << "both the identity";
  for (int element = 0; element < 16; ++element) {
    CMatrix4 other(a);
    // The elements of a are 1 to 16, so -1 differs from whichever one it replaces.
    other.m[element / 4][element % 4] = -1.0f;
    EXPECT_FALSE(a == other) << element;
    EXPECT_TRUE(a != other) << element;
  }
  CMatrix4 notANumber(a);
  notANumber._33 = std::nanf("");
  // The copy holds the same bits, so memcmp would report equality; comparing elements as floats
  // does not, because NaN is unequal to itself.
  const CMatrix4 itsCopy(notANumber);
  EXPECT_FALSE(notANumber == itsCopy);
}

TEST(MatrixTest, MultiplyLeftAndRightOrder) {
  CMatrix4 move, scale;
  move.Translation(1, 0, 0);
  scale.Scaling(2, 2, 2);
  CMatrix4 left = move, right = move;
  // Vectors are rows and multiply from the left, so the matrix written first acts first. The
  // origin moves to x = 1 and is then doubled to 2; in the other order scaling leaves it at 0 and
  // the move brings it to 1.
  left.MultiplyLeft(scale);    // move, then scale
  right.MultiplyRight(scale);  // scale, then move
  CVector3 a(0, 0, 0), b(0, 0, 0);
  a.TransformCoord(left);
  b.TransformCoord(right);
  EXPECT_TRUE(Near(a, {2.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(b, {1.0f, 0.0f, 0.0f}));

  CMatrix4 tl = move, tr = move;
  // The transposing forms give the transpose of the whole product, with the same left and right
  // order as the plain forms.
  tl.MultiplyTransposeLeft(scale);
  tr.MultiplyTransposeRight(scale);
  EXPECT_TRUE(Near(tl, *left.Transpose()));
  EXPECT_TRUE(Near(tr, *right.Transpose()));
}

TEST(MatrixTest, InverseInPlace) {
  CMatrix4 m;
  m.Scaling(2, 4, 8)->Translate(1, 1, 1);
  float determinant = 0;
  EXPECT_EQ(m.Inverse(&determinant), &m);
  // The determinant is the product of the scales, 2 * 4 * 8 = 64, and the translation does not
  // change it.
  EXPECT_FLOAT_EQ(determinant, 64.0f);
  // The matrix takes (1, 1, 1) to (2 + 1, 4 + 1, 8 + 1) = (3, 5, 9), so its inverse must lead
  // back.
  CVector3 p(3, 5, 9);
  EXPECT_TRUE(Near(*p.TransformCoord(m), {1.0f, 1.0f, 1.0f}));

  // A singular matrix stays as it was, with a determinant of 0.
  CMatrix4 flat;
  flat.Scaling(1, 0, 1);
  const CMatrix4 before = flat;
  // A leftover nonzero value proves that the failing call writes the 0 itself.
  determinant = 5;
  EXPECT_EQ(flat.Inverse(&determinant), &flat);
  EXPECT_EQ(determinant, 0.0f);
  EXPECT_EQ(std::memcmp(&flat, &before, sizeof flat), 0);
  EXPECT_EQ(flat.fDeterminant(), 0.0f);
}

TEST(MatrixTest, TranslateAndScaleComposeAfterTheCurrentTransform) {
  CMatrix4 m;
  m.RotationZ(kPi / 2)->Translate(CVector3(1, 0, 0));
  CVector3 p(1, 0, 0);
  EXPECT_TRUE(Near(*p.TransformCoord(m), {1.0f, 1.0f, 0.0f}));  // turned to (0, 1, 0), then moved
  m.Scale(2);
  // TransformCoord has overwritten p, so each check starts again from (1, 0, 0).
  p = CVector3(1, 0, 0);
  // Scaling comes after the move and so doubles the translation too: (1, 1, 0) becomes (2, 2, 0).
  EXPECT_TRUE(Near(*p.TransformCoord(m), {2.0f, 2.0f, 0.0f}));
  m.Scale(CVector3(1, 0.5f, 3));
  p = CVector3(1, 0, 0);
  EXPECT_TRUE(Near(*p.TransformCoord(m), {2.0f, 1.0f, 0.0f}));
}

TEST(MatrixTest, CopyTransFromVec3KeepsTheRotationRows) {
  CMatrix4 m;
  m.RotationYawPitchRoll(0.3f, 0.2f, 0.1f);
  const CMatrix4 rotation = m;
  EXPECT_EQ(m.CopyTransFromVec3(CVector3(7, 8, 9)), &m);
  // Twelve floats are the first three rows. In the last row x, y and z are replaced and _44 is
  // kept.
  EXPECT_EQ(std::memcmp(&m, &rotation, 12 * sizeof(float)), 0);
  EXPECT_TRUE(Near(m[3], {7.0f, 8.0f, 9.0f, rotation._44}, 0.0f));
}

TEST(MatrixTest, ViewAndProjectionSetters) {
  CMatrix4 m;
  m.LookAtLH(CVector3(0, 0, -5), CVector3(0, 0, 0), CVector3(0, 1, 0));
  // The eye stands 5 behind the origin, so the world origin lands at z = 5 in left-handed view
  // space. The right-handed view below looks down negative z and puts it at -5.
  EXPECT_TRUE(Near(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}));
  m.LookAtRH(CVector3(0, 0, -5), CVector3(0, 0, 0), CVector3(0, 1, 0));
  EXPECT_TRUE(Near(m, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -5, 1}));
  m.PerspectiveFovRH(kPi / 2, 2, 1, 11);
  EXPECT_TRUE(Near(m, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.1f, -1, 0, 0, -1.1f, 0}));
  CPlane mirror(0, 1, 0, -1);
  m.Reflect(mirror);
  CVector3 p(3, 3, 0);
  // The mirror is the plane y = 1; a point 2 above it lands 2 below, at y = -1.
  EXPECT_TRUE(Near(*p.TransformCoord(m), {3.0f, -1.0f, 0.0f}));
}

TEST(QuaternionTest, MultiplySlerpAndAxisAngle) {
  CQuaternion aboutX, aboutY;
  aboutX.RotationAxis(CVector3(1, 0, 0), kPi / 2);
  aboutY.RotationAxis(CVector3(0, 1, 0), kPi / 2);
  // MultiplyLeft: this rotation, then q; MultiplyRight: q, then this rotation.
  CQuaternion left = aboutX, right = aboutX;
  left.MultiplyLeft(aboutY);
  right.MultiplyRight(aboutY);
  // The two orders differ in the sign of z alone, so this component tells them apart.
  EXPECT_TRUE(Near(left, {0.5f, 0.5f, -0.5f, 0.5f}));
  EXPECT_TRUE(Near(right, {0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(aboutX * aboutY, left));

  CQuaternion identity;
  identity.Identity();
  CQuaternion quarter;
  quarter.RotationAxis(CVector3(0, 0, 1), kPi / 2);
  CQuaternion to = identity, from = identity;
  to.SlerpTo(quarter, 0.25f);      // a quarter of the way from identity to the quarter turn
  from.SlerpFrom(quarter, 0.25f);  // a quarter of the way from the quarter turn to identity
  CVector3 axis;
  float angle = 0;
  to.ToAxisAngle(axis, angle);
  EXPECT_NEAR(angle, kPi / 8, 1e-5f);
  from.ToAxisAngle(axis, angle);
  EXPECT_NEAR(angle, 3 * kPi / 8, 1e-5f);
  // The same turn can be written with the axis reversed and the angle negated, so the axis
  // direction is checked along with the angle.
  EXPECT_GT(axis.z, 0.0f);

  CMatrix4 turn;
  turn.RotationQuaternion(quarter);
  CQuaternion back;
  back.RotationMatrix(turn);
  EXPECT_TRUE(Near(back, quarter));
  EXPECT_TRUE(identity.IsIdentity());
  EXPECT_FALSE(quarter.IsIdentity());
  CQuaternion zero(0, 0, 0, 0);
  EXPECT_TRUE(Near(*zero.Normalize(), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f));
}

TEST(PlaneTest, IntersectLineAnswersTheOutPointOrNull) {
  CPlane ground;
  // The order of the points sets the side the normal faces: (0, 0, 1) cross (1, 0, 0) is (0, 1,
  // 0). Swapping the last two would turn it downward.
  ground.FromPoints(CVector3(0, 0, 0), CVector3(0, 0, 1), CVector3(1, 0, 0));
  EXPECT_TRUE(Near(ground, {0.0f, 1.0f, 0.0f, 0.0f}));
  CVector3 hit(9, 9, 9);
  // Both points lie above the ground, at y = 3 and y = 1, so the hit at y = 0 is on the extended
  // line and not between them.
  EXPECT_EQ(ground.IntersectLine(hit, CVector3(2, 3, 4), CVector3(2, 1, 4)), &hit);
  EXPECT_TRUE(Near(hit, {2.0f, 0.0f, 4.0f}));
  CVector3 miss(9, 9, 9);
  // The line runs parallel to the plane, so the answer is null and the output point keeps its old
  // value.
  EXPECT_EQ(ground.IntersectLine(miss, CVector3(0, 1, 0), CVector3(5, 1, 5)), nullptr);
  EXPECT_TRUE(Near(miss, {9.0f, 9.0f, 9.0f}, 0.0f));
  EXPECT_FLOAT_EQ(ground.DotCoord(CVector3(0, 3, 0)), 3.0f);
  CPlane raised;
  raised.FromPointNormal(CVector3(0, 2, 0), CVector3(0, 4, 0))->Normalize();
  // The normal of length 4 gives (0, 4, 0, -8), and normalizing divides the distance term as well,
  // which leaves -2.
  EXPECT_TRUE(Near(raised, {0.0f, 1.0f, 0.0f, -2.0f}));
}

TEST(APositionTest, DefaultIsTheOriginAndCopiesAreWhole) {
  const APosition origin;
  EXPECT_EQ(origin.x, 0.0f);
  EXPECT_EQ(origin.y, 0.0f);
  EXPECT_EQ(origin.z, 0.0f);
  const APosition p(1.5f, -2.0f, 3.25f);
  APosition copy(p);
  EXPECT_EQ(std::memcmp(&copy, &p, sizeof p), 0);
  copy = origin;
  EXPECT_EQ(copy.x, 0.0f);
}

TEST(RenderDXExtentsTest, GetExtentRectIsTheStoredRectangle) {
  RenderDXExtents extents(RECT{1, 2, 3, 4});
  // The non-const accessor answers a reference, so this write reaches the stored rectangle and is
  // visible through the const view below.
  extents.GetExtentRect().right = 30;
  const RenderDXExtents& view = extents;
  EXPECT_EQ(view.GetExtentRect().left, 1);
  EXPECT_EQ(view.GetExtentRect().right, 30);
  EXPECT_EQ(view.GetExtentRect().bottom, 4);
}
