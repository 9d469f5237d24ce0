/*
 * Checks the D3DX quaternion functions against hand-worked values and against the matrix
 * functions, which act as a second route to the same rotation. A turn by an angle about a unit
 * axis is stored as the axis times the sine of half the angle, with the cosine of that half in w.
 * Since q and -q describe the same rotation, the tests compare through MatrixOf or align the sign
 * where either answer would be right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "D3D/D3DX.h"
#include "Support/MathExpect.h"

using Support::Near;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const float kS45 = std::sin(kPi / 4);   // sin 45 = cos 45
const float kS22 = std::sin(kPi / 8);   // sin 22.5
const float kC22 = std::cos(kPi / 8);   // cos 22.5
const float kS11 = std::sin(kPi / 16);  // sin 11.25
const float kC11 = std::cos(kPi / 16);  // cos 11.25

D3DXQUATERNION AboutAxis(float x, float y, float z, float angle) {
  const D3DXVECTOR3 axis(x, y, z);
  D3DXQUATERNION q;
  D3DXQuaternionRotationAxis(&q, &axis, angle);
  return q;
}

D3DXMATRIX MatrixOf(const D3DXQUATERNION& q) {
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &q);
  return m;
}

}  // namespace

TEST(D3DXQuaternionTest, RotationAxisAndBack) {
  struct Case {
    const char* name;
    float axis[3];
    float angle;
    float quaternion[4];
    float axisOut[3];  // what ToAxisAngle answers: x, y, z as stored
  };
  // For the diagonal, half of 120 degrees is 60: sin 60 / sqrt(3) = 0.5 for each axis component,
  // and cos 60 = 0.5. The long x axis shows that the length of the axis does not matter.
  const Case cases[] = {
      {"quarter turn about z", {0, 0, 1}, kPi / 2, {0, 0, kS45, kS45}, {0, 0, kS45}},
      {"half turn about a long x", {2, 0, 0}, kPi, {1, 0, 0, 0}, {1, 0, 0}},
      {"back a quarter about y", {0, 1, 0}, -kPi / 2, {0, -kS45, 0, kS45}, {0, -kS45, 0}},
      {"third of a turn about the diagonal", {1, 1, 1}, 2 * kPi / 3, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
      {"no turn", {0, 1, 0}, 0, {0, 0, 0, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const D3DXQUATERNION q = AboutAxis(c.axis[0], c.axis[1], c.axis[2], c.angle);
    EXPECT_TRUE(Near(q, c.quaternion));
    D3DXVECTOR3 axis;
    float angle = -1;
    D3DXQuaternionToAxisAngle(&q, &axis, &angle);
    EXPECT_TRUE(Near(axis, c.axisOut));
    // The angle comes from w alone and is therefore positive; for the backward turn the minus sign
    // stays in the axis.
    EXPECT_NEAR(angle, std::fabs(c.angle), 1e-5f);
  }
}

TEST(D3DXQuaternionTest, ToAxisAngleToleratesRoundingPastOne) {
  // This w is just above 1, where the arc cosine is NaN unless the value is limited first.
  const D3DXQUATERNION almost(0, 0, 0, 1.0000001f);
  float angle = -1;
  // A null axis is allowed when only the angle is wanted.
  D3DXQuaternionToAxisAngle(&almost, nullptr, &angle);
  EXPECT_EQ(angle, 0.0f);
}

TEST(D3DXQuaternionTest, SlerpFollowsTheShorterArc) {
  const D3DXQUATERNION identity(0, 0, 0, 1);
  const D3DXQUATERNION quarter = AboutAxis(0, 0, 1, kPi / 2);
  const D3DXQUATERNION negatedQuarter(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
  // Its dot product with the identity is 0, so neither way round is shorter; this is the border
  // case for the choice of arc.
  const D3DXQUATERNION half(0, 0, 1, 0);
  struct Case {
    const char* name;
    D3DXQUATERNION from, to;
    float t;
    float expected[4];
  };
  // Equal steps of t must give equal steps of angle: a quarter of the way along 90 degrees is 22.5
  // degrees, stored as the sine and cosine of 11.25.
  const Case cases[] = {
      {"start", identity, quarter, 0, {0, 0, 0, 1}},
      {"end", identity, quarter, 1, {0, 0, kS45, kS45}},
      {"halfway: 45 degrees", identity, quarter, 0.5f, {0, 0, kS22, kC22}},
      {"a quarter of the way: 22.5 degrees", identity, quarter, 0.25f, {0, 0, kS11, kC11}},
      {"backwards from the end", quarter, identity, 0.5f, {0, 0, kS22, kC22}},
      // -q is the same rotation as q: the short way round is taken, not the long one.
      {"negated target", identity, negatedQuarter, 0.5f, {0, 0, kS22, kC22}},
      {"half turn apart", identity, half, 0.5f, {0, 0, kS45, kS45}},
      {"equal ends", quarter, quarter, 0.3f, {0, 0, kS45, kS45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION out;
    EXPECT_EQ(D3DXQuaternionSlerp(&out, &c.from, &c.to, c.t), &out);
    EXPECT_TRUE(Near(out, c.expected));
  }
  // The output may be the first input.
  D3DXQUATERNION q = identity;
  // Each component of the result needs the original q, so writing in place must not disturb later
  // reads.
  D3DXQuaternionSlerp(&q, &q, &quarter, 0.5f);
  EXPECT_TRUE(Near(q, {0.0f, 0.0f, kS22, kC22}));
}

TEST(D3DXQuaternionTest, MultiplyIsTheFirstRotationFollowedByTheSecond) {
  const D3DXQUATERNION aboutX = AboutAxis(1, 0, 0, kPi / 2);
  const D3DXQUATERNION aboutY = AboutAxis(0, 1, 0, kPi / 2);
  D3DXQUATERNION product;
  // The first argument is the rotation applied first, the same order as in D3DXMatrixMultiply.
  D3DXQuaternionMultiply(&product, &aboutX, &aboutY);
  D3DXMATRIX expected;
  const D3DXMATRIX mx = MatrixOf(aboutX), my = MatrixOf(aboutY);
  D3DXMatrixMultiply(&expected, &mx, &my);
  EXPECT_TRUE(Near(MatrixOf(product), expected));
  // Hand-worked: (x-quarter then y-quarter) = (1/2)(1, 1, -1, 1).
  EXPECT_TRUE(Near(product, {0.5f, 0.5f, -0.5f, 0.5f}));
}

TEST(D3DXQuaternionTest, RotationMatrixRecoversTheQuaternion) {
  // Each of w, x, y and z in turn is the largest component.
  const D3DXQUATERNION cases[] = {
      AboutAxis(1, 2, 3, 0.5f),        AboutAxis(1, 0.1f, 0.2f, 3.0f), AboutAxis(0.1f, 1, -0.2f, 3.0f),
      AboutAxis(-0.2f, 0.1f, 1, 3.0f), AboutAxis(0, 0, 1, kPi),
  };
  for (const D3DXQUATERNION& q : cases) {
    const D3DXMATRIX m = MatrixOf(q);
    D3DXQUATERNION back;
    D3DXQuaternionRotationMatrix(&back, &m);
    // The matrix does not tell q from -q, so a negative dot product means the other sign came back
    // and the expected value is turned to match.
    const float sign = D3DXQuaternionDot(&back, &q) < 0 ? -1.0f : 1.0f;
    EXPECT_TRUE(Near(back, {sign * q.x, sign * q.y, sign * q.z, sign * q.w}));
  }
}

TEST(D3DXQuaternionTest, YawPitchRollMatchesTheMatrix) {
  D3DXQUATERNION q;
  D3DXQuaternionRotationYawPitchRoll(&q, 0.3f, -0.4f, 1.1f);
  D3DXMATRIX expected;
  D3DXMatrixRotationYawPitchRoll(&expected, 0.3f, -0.4f, 1.1f);
  // Comparing as matrices avoids a false failure if the quaternion has the opposite sign.
  EXPECT_TRUE(Near(MatrixOf(q), expected));
}

TEST(D3DXQuaternionTest, LnAndExpAreInverse) {
  // This is the half angle: the logarithm of (axis * sin, cos) is (axis * angle, 0), and the
  // exponential undoes it.
  const float theta = 0.6f;
  const D3DXQUATERNION q(0, 0, std::sin(theta), std::cos(theta));
  D3DXQUATERNION ln, back;
  D3DXQuaternionLn(&ln, &q);
  EXPECT_TRUE(Near(ln, {0.0f, 0.0f, theta, 0.0f}));
  D3DXQuaternionExp(&back, &ln);
  EXPECT_TRUE(Near(back, q));
  const D3DXQUATERNION identity(0, 0, 0, 1), zero(0, 0, 0, 0);
  // The sine is 0 for the identity, so a plain division by it would give NaN in place of zero.
  EXPECT_TRUE(Near(*D3DXQuaternionLn(&ln, &identity), zero));
  EXPECT_TRUE(Near(*D3DXQuaternionExp(&back, &zero), identity));
}

TEST(D3DXQuaternionTest, InverseConjugateAndNormalize) {
  const D3DXQUATERNION q(1, 2, 3, 4);  // squared length 30
  D3DXQUATERNION out;
  EXPECT_TRUE(Near(*D3DXQuaternionConjugate(&out, &q), {-1.0f, -2.0f, -3.0f, 4.0f}));
  // The inverse is the conjugate divided by the squared length, 1 + 4 + 9 + 16 = 30; the conjugate
  // alone would do only for unit quaternions.
  EXPECT_TRUE(Near(*D3DXQuaternionInverse(&out, &q), {-1 / 30.0f, -2 / 30.0f, -3 / 30.0f, 4 / 30.0f}));
  D3DXQUATERNION product;
  D3DXQuaternionMultiply(&product, &q, &out);
  EXPECT_TRUE(Near(product, {0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_NEAR(D3DXQuaternionLength(D3DXQuaternionNormalize(&out, &q)), 1.0f, 1e-6f);

  // The zero quaternion has no direction and no inverse: both give zero, never not-a-number.
  const D3DXQUATERNION zero(0, 0, 0, 0);
  EXPECT_TRUE(Near(*D3DXQuaternionNormalize(&out, &zero), zero, 0.0f));
  EXPECT_TRUE(Near(*D3DXQuaternionInverse(&out, &zero), zero, 0.0f));

  EXPECT_TRUE(D3DXQuaternionIsIdentity(D3DXQuaternionIdentity(&out)));
  EXPECT_FALSE(D3DXQuaternionIsIdentity(&q));
}
