/*
 * Checks the D3DX matrix functions against results worked by hand or reached by a second route,
 * such as a product of simpler matrices. Points are row vectors, so translation sits in the fourth
 * row and the left factor of a product acts first. Matrix builds inputs from flat arrays, while
 * Apply and ApplyCoord push a point through a result to show its geometric effect. Several tests
 * also pass one matrix as both input and output, which the functions must allow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "D3D/D3DX.h"
#include "Support/MathExpect.h"

using Support::Near;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fills row by row: element 12 lands in m[3][0], the x translation.
D3DXMATRIX Matrix(const float (&v)[16]) {
  D3DXMATRIX m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = v[i];
  return m;
}

// Treats the point as (x, y, z, 1) and keeps the resulting w, so the scale of a projective matrix
// stays visible.
D3DXVECTOR4 Apply(const D3DXMATRIX& m, float x, float y, float z) {
  const D3DXVECTOR3 v(x, y, z);
  D3DXVECTOR4 r;
  D3DXVec3Transform(&r, &v, &m);
  return r;
}

// Divides by the resulting w, so matrices that differ by a common factor give the same point here.
D3DXVECTOR3 ApplyCoord(const D3DXMATRIX& m, float x, float y, float z) {
  const D3DXVECTOR3 v(x, y, z);
  D3DXVECTOR3 r;
  D3DXVec3TransformCoord(&r, &v, &m);
  return r;
}

// Both matrices are listed row by row. In "scale then move" x becomes 2x + 3, so the inverse holds
// 0.5 and -3 / 2 = -1.5.
struct InverseCase {
  const char* name;
  float matrix[16];
  float determinant;
  float inverse[16];
};

// Inverses worked out by hand.
const InverseCase kInverseCases[] = {
    {"diagonal",
     {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, -5, 0, 0, 0, 0, 1},
     -40,
     {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.2f, 0, 0, 0, 0, 1}},
    {"scale then move",
     {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1},
     2,
     {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1.5f, -4, -5, 1}},
    // I + N with N nilpotent: the inverse is I - N + N^2 - N^3.
    {"upper triangular",
     {1, 2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 4, 0, 0, 0, 1},
     1,
     {1, -2, 6, -24, 0, 1, -3, 12, 0, 0, 1, -4, 0, 0, 0, 1}},
    {"quarter turn about z",
     {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
     1,
     {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    // Two swaps: an even permutation, so the determinant is +2*3*4*5.
    {"scaled permutation",
     {0, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 0},
     120,
     {0, 0, 0, 0.2f, 0, 0, 0.25f, 0, 0, 1.0f / 3, 0, 0, 0.5f, 0, 0, 0}},
    {"odd permutation",
     {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
     -1,
     {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
};

}  // namespace

TEST(D3DXMatrixTest, InverseAndDeterminantOfHandWorkedMatrices) {
  for (const InverseCase& c : kInverseCases) {
    SCOPED_TRACE(c.name);
    const D3DXMATRIX m = Matrix(c.matrix);
    EXPECT_FLOAT_EQ(D3DXMatrixfDeterminant(&m), c.determinant);
    D3DXMATRIX inverse;
    float determinant = 0;
    // The function returns its output pointer on success; null is the sign of a singular matrix.
    EXPECT_EQ(D3DXMatrixInverse(&inverse, &determinant, &m), &inverse);
    EXPECT_FLOAT_EQ(determinant, c.determinant);
    EXPECT_TRUE(Near(inverse, c.inverse));
    // In place, and without asking for the determinant.
    D3DXMATRIX same = m;
    // Reading and writing the same matrix fails if elements are overwritten before the last one
    // has been read.
    EXPECT_EQ(D3DXMatrixInverse(&same, nullptr, &same), &same);
    EXPECT_TRUE(Near(same, c.inverse));
  }
}

TEST(D3DXMatrixTest, InverseOfAGeneralMatrixMultipliesToIdentity) {
  const D3DXMATRIX m = Matrix({3, 1, -2, 0.5f, 0.25f, 4, 1, -1, 2, -3, 5, 0, 7, 0.5f, -1, 2});
  D3DXMATRIX inverse, product, identity;
  ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr);
  D3DXMatrixIdentity(&identity);
  // Both orders are tried, since a true inverse cancels the matrix from either side.
  EXPECT_TRUE(Near(*D3DXMatrixMultiply(&product, &m, &inverse), identity));
  EXPECT_TRUE(Near(*D3DXMatrixMultiply(&product, &inverse, &m), identity));
}

TEST(D3DXMatrixTest, SingularMatrixIsLeftUntouchedWithZeroDeterminant) {
  // A NaN determinant does not compare equal to zero, so a plain test against zero would miss it;
  // the last matrix must still be reported as singular.
  const float nan = std::nanf("");
  const std::vector<D3DXMATRIX> singular = {
      Matrix({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1}),  // row 2 = 2 * row 1
      Matrix({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
      Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1}),  // flattens z
      Matrix({nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
  };
  for (std::size_t i = 0; i < singular.size(); ++i) {
    SCOPED_TRACE(i);
    // The nines are a recognisable filling that shows whether a failed call wrote to its output.
    D3DXMATRIX out = Matrix({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    const D3DXMATRIX before = out;
    // Starts at 123 so that the zero is seen to be written even when the inversion fails.
    float determinant = 123;
    EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &singular[i]), nullptr);
    EXPECT_EQ(determinant, 0.0f);
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
    // In place, the matrix stays as it was.
    D3DXMATRIX self = singular[i];
    EXPECT_EQ(D3DXMatrixInverse(&self, nullptr, &self), nullptr);
    // Compares bytes, because a NaN element is unequal to itself and would fail a comparison by
    // value.
    EXPECT_EQ(std::memcmp(&self, &singular[i], sizeof self), 0);
  }
}

// The view axes form the columns of the first three rows, and the fourth row moves the eye to the
// origin: an eye at (1, 2, 3) with unturned axes gives (-1, -2, -3). In "LH down +x" the forward
// axis is (1, 0, 0) and the right axis is up x forward = (0, 0, -1), which is the first column.
// The up vector of length 3 must give the same result as a unit one.
TEST(D3DXMatrixTest, LookAtBothHandednesses) {
  struct Case {
    const char* name;
    bool rightHanded;
    D3DXVECTOR3 eye, at, up;
    float expected[16];
  };
  const Case cases[] = {
      {"LH down +z", false, {0, 0, -5}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}},
      {"RH down +z", true, {0, 0, -5}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -5, 1}},
      {"LH moved eye", false, {1, 2, 3}, {1, 2, 4}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}},
      {"LH down +x", false, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      {"RH down +x, long up", true, {0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX view;
    if (c.rightHanded)
      D3DXMatrixLookAtRH(&view, &c.eye, &c.at, &c.up);
    else
      D3DXMatrixLookAtLH(&view, &c.eye, &c.at, &c.up);
    EXPECT_TRUE(Near(view, c.expected));
    // The target lies straight ahead: +z for left-handed, -z for right-handed.
    D3DXVECTOR3 toTarget;
    D3DXVec3Subtract(&toTarget, &c.at, &c.eye);
    // With the eye at z = -5 and the target at the origin the distance is 5, so the target lands
    // at z = 5 or, right-handed, at z = -5.
    const float distance = D3DXVec3Length(&toTarget);
    EXPECT_TRUE(Near(ApplyCoord(view, c.at.x, c.at.y, c.at.z), {0.0f, 0.0f, c.rightHanded ? -distance : distance}));
  }
}

TEST(D3DXMatrixTest, PerspectiveProjectionsBothHandednesses) {
  enum Kind { kFov, kSize, kOffCenter };
  struct Case {
    const char* name;
    Kind kind;
    bool rightHanded;
    float args[4];  // fov/aspect, w/h, or l/r/b/t; zn = 1 and zf = 11 throughout
    float expected[16];
  };
  // With zn = 1 and zf = 11, the depth terms are 11 / 10 = 1.1 and -1 * 11 / 10 = -1.1. A field of
  // view of 90 degrees gives y scale cot 45 = 1 and, divided by aspect 2, x scale 0.5. Width 2 and
  // height 1 give 2 / 2 = 1 and 2 / 1 = 2. Off centre, both scales are 2 / 4 = 0.5, and the shift
  // is (l + r) / (l - r) = 2 / -4 = -0.5, with its sign turned for right-handed.
  const Case cases[] = {
      {"fov LH", kFov, false, {kPi / 2, 2}, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
      {"fov RH", kFov, true, {kPi / 2, 2}, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.1f, -1, 0, 0, -1.1f, 0}},
      {"size LH", kSize, false, {2, 1}, {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
      {"size RH", kSize, true, {2, 1}, {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.1f, -1, 0, 0, -1.1f, 0}},
      {"off-centre LH",
       kOffCenter,
       false,
       {-1, 3, -2, 2},
       {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, -0.5f, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
      {"off-centre RH",
       kOffCenter,
       true,
       {-1, 3, -2, 2},
       {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0, -1.1f, -1, 0, 0, -1.1f, 0}},
  };
  const float zn = 1, zf = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kinds that need two arguments leave the last two at zero and do not read them.
    const float* a = c.args;
    D3DXMATRIX p;
    switch (c.kind) {
      case kFov:
        c.rightHanded ? D3DXMatrixPerspectiveFovRH(&p, a[0], a[1], zn, zf)
                      : D3DXMatrixPerspectiveFovLH(&p, a[0], a[1], zn, zf);
        break;
      case kSize:
        c.rightHanded ? D3DXMatrixPerspectiveRH(&p, a[0], a[1], zn, zf)
                      : D3DXMatrixPerspectiveLH(&p, a[0], a[1], zn, zf);
        break;
      case kOffCenter:
        c.rightHanded ? D3DXMatrixPerspectiveOffCenterRH(&p, a[0], a[1], a[2], a[3], zn, zf)
                      : D3DXMatrixPerspectiveOffCenterLH(&p, a[0], a[1], a[2], a[3], zn, zf);
        break;
    }
    EXPECT_TRUE(Near(p, c.expected));
    // The near plane maps to depth 0 and the far plane to depth 1.
    const float ahead = c.rightHanded ? -1.0f : 1.0f;
    // Left-handed, z = 1 gives (1.1 - 1.1) / 1 = 0 and z = 11 gives (12.1 - 1.1) / 11 = 1.
    // Right-handed views look down -z, hence the sign.
    EXPECT_NEAR(ApplyCoord(p, 0, 0, ahead * zn).z, 0.0f, 1e-6f);
    EXPECT_NEAR(ApplyCoord(p, 0, 0, ahead * zf).z, 1.0f, 1e-6f);
  }
}

// Width 4 and height 2 give scales 2 / 4 = 0.5 and 2 / 2 = 1; depth is scaled by 1 / (11 - 1) =
// 0.1 and shifted by -0.1. The fourth column stays (0, 0, 0, 1), so no perspective division takes
// place.
TEST(D3DXMatrixTest, OrthographicProjections) {
  D3DXMATRIX p;
  EXPECT_TRUE(Near(*D3DXMatrixOrthoLH(&p, 4, 2, 1, 11), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1}));
  EXPECT_TRUE(Near(*D3DXMatrixOrthoRH(&p, 4, 2, 1, 11), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.1f, 0, 0, 0, -0.1f, 1}));
  EXPECT_TRUE(Near(*D3DXMatrixOrthoOffCenterLH(&p, 0, 4, 0, 2, 1, 11),
                   {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, -1, -1, -0.1f, 1}));
  // The corner check below uses this right-handed result, so its z = -1 lies on the near plane: 4
  // * 0.5 - 1 = 1, 2 * 1 - 1 = 1 and 0.1 - 0.1 = 0.
  EXPECT_TRUE(Near(*D3DXMatrixOrthoOffCenterRH(&p, 0, 4, 0, 2, 1, 11),
                   {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.1f, 0, -1, -1, -0.1f, 1}));
  // The view volume's corner (r, t) maps to (1, 1).
  EXPECT_TRUE(Near(ApplyCoord(p, 4, 2, -1), {1.0f, 1.0f, 0.0f}));
}

TEST(D3DXMatrixTest, RotationsTurnTheAxesLeftHanded) {
  D3DXMATRIX m;
  D3DXMatrixRotationX(&m, kPi / 2);
  // Positive quarter turns take y to z, z to x and x to y.
  EXPECT_TRUE(Near(ApplyCoord(m, 0, 1, 0), {0.0f, 0.0f, 1.0f}));
  D3DXMatrixRotationY(&m, kPi / 2);
  EXPECT_TRUE(Near(ApplyCoord(m, 0, 0, 1), {1.0f, 0.0f, 0.0f}));
  D3DXMatrixRotationZ(&m, kPi / 2);
  EXPECT_TRUE(Near(ApplyCoord(m, 1, 0, 0), {0.0f, 1.0f, 0.0f}));

  // An axis of any length gives the same turn; so does the matching quaternion.
  const D3DXVECTOR3 axis(0, 0, 2);
  D3DXMATRIX aboutAxis, fromQuaternion;
  D3DXMatrixRotationAxis(&aboutAxis, &axis, 0.7f);
  EXPECT_TRUE(Near(aboutAxis, *D3DXMatrixRotationZ(&m, 0.7f)));
  // This axis has length 3, so both routes must normalise it before they can agree.
  const D3DXVECTOR3 slanted(1, 2, -2);
  D3DXQUATERNION q;
  D3DXQuaternionRotationAxis(&q, &slanted, 1.3f);
  D3DXMatrixRotationAxis(&aboutAxis, &slanted, 1.3f);
  EXPECT_TRUE(Near(*D3DXMatrixRotationQuaternion(&fromQuaternion, &q), aboutAxis));

  // Yaw, pitch, roll: roll about z first, then pitch about x, then yaw about y.
  D3DXMATRIX ypr, roll, pitch, yaw, expected;
  D3DXMatrixRotationYawPitchRoll(&ypr, 0.3f, -0.4f, 1.1f);
  D3DXMatrixRotationZ(&roll, 1.1f);
  D3DXMatrixRotationX(&pitch, -0.4f);
  D3DXMatrixRotationY(&yaw, 0.3f);
  // Row vectors meet the left factor first, so the factors are written in the order in which the
  // turns happen.
  D3DXMatrixMultiply(&expected, &roll, &pitch);
  D3DXMatrixMultiply(&expected, &expected, &yaw);
  EXPECT_TRUE(Near(ypr, expected));
}

TEST(D3DXMatrixTest, MultiplyAppliesTheLeftMatrixFirst) {
  D3DXMATRIX move, scale, product, transposed;
  D3DXMatrixTranslation(&move, 1, 0, 0);
  D3DXMatrixScaling(&scale, 2, 3, 4);
  D3DXMatrixMultiply(&product, &move, &scale);
  // Move first, then scale: (0 + 1) * 2 = 2.
  EXPECT_TRUE(Near(ApplyCoord(product, 0, 0, 0), {2.0f, 0.0f, 0.0f}));
  D3DXMatrixMultiply(&product, &scale, &move);
  // Scale first, then move: x is 1 * 2 + 1 = 3, while y and z are just scaled.
  EXPECT_TRUE(Near(ApplyCoord(product, 1, 1, 1), {3.0f, 3.0f, 4.0f}));
  D3DXMatrixMultiplyTranspose(&transposed, &scale, &move);
  // product still holds scale times move here and is transposed in place; the translation ends up
  // in the fourth column.
  EXPECT_TRUE(Near(transposed, *D3DXMatrixTranspose(&product, &product)));
  EXPECT_TRUE(Near(transposed, {2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}));
  // The output may be one of the inputs.
  D3DXMatrixMultiply(&move, &move, &scale);
  EXPECT_TRUE(Near(ApplyCoord(move, 0, 0, 0), {2.0f, 0.0f, 0.0f}));
}

TEST(D3DXMatrixTest, IdentityIsExact) {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
  // Even this tiny difference counts, so the identity test allows no tolerance.
  m._34 = 1e-7f;
  EXPECT_FALSE(D3DXMatrixIsIdentity(&m));
}

TEST(D3DXMatrixTest, TransformationsAboutCentres) {
  const D3DXVECTOR3 centre(1, 0, 0), doubled(2, 2, 2), lift(0, 0, 5);
  const D3DXVECTOR3 zAxis(0, 0, 1);
  D3DXQUATERNION quarterTurn;
  D3DXQuaternionRotationAxis(&quarterTurn, &zAxis, kPi / 2);
  D3DXMATRIX m;

  // Scaling about (1, 0, 0) keeps that point; (2, 0, 0) moves to (3, 0, 0).
  D3DXMatrixTransformation(&m, &centre, nullptr, &doubled, nullptr, nullptr, nullptr);
  EXPECT_TRUE(Near(ApplyCoord(m, 1, 0, 0), {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(ApplyCoord(m, 2, 0, 0), {3.0f, 0.0f, 0.0f}));

  // A scaling rotated by a quarter turn about z stretches y where it would have stretched x.
  const D3DXVECTOR3 stretchX(3, 1, 1);
  // The scaling rotation only turns the axes along which the stretch acts; the point itself is not
  // turned, so (1, 1, 0) becomes (1, 3, 0).
  D3DXMatrixTransformation(&m, nullptr, &quarterTurn, &stretchX, nullptr, nullptr, nullptr);
  EXPECT_TRUE(Near(ApplyCoord(m, 1, 1, 0), {1.0f, 3.0f, 0.0f}));

  // All at once: scale about the origin, turn about (1, 0, 0), then lift.
  D3DXMatrixTransformation(&m, nullptr, nullptr, &doubled, &centre, &quarterTurn, &lift);
  // (2, 0, 0) is scaled to (4, 0, 0), which lies 3 to the right of the centre; the turn puts it 3
  // above, at (1, 3, 0), and the lift adds z = 5.
  EXPECT_TRUE(Near(ApplyCoord(m, 2, 0, 0), {1.0f, 3.0f, 5.0f}));
  D3DXMATRIX affine;
  // Takes one number as a uniform scale, so 2 must match the vector (2, 2, 2) used above.
  D3DXMatrixAffineTransformation(&affine, 2, &centre, &quarterTurn, &lift);
  EXPECT_TRUE(Near(affine, m));

  // Nothing given: the identity.
  D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
}

TEST(D3DXMatrixTest, ShadowFlattensOntoThePlane) {
  const D3DXPLANE ground(0, 2, 0, 0);  // y = 0, normal not of unit length
  D3DXMATRIX m;
  // A w of 1 makes this a light at a position; a w of 0 makes it a direction.
  const D3DXVECTOR4 pointLight(0, 10, 0, 1);
  // The raw result checked next shows that the plane is normalised: with the normal of length 2
  // left as it is, all four components would double, and the division by w in ApplyCoord would
  // hide that.
  D3DXMatrixShadow(&m, &pointLight, &ground);
  // From (0, 10, 0) through (5, 5, 0) the ray meets the ground at (10, 0, 0).
  EXPECT_TRUE(Near(Apply(m, 5, 5, 0), {-50.0f, 0.0f, 0.0f, -5.0f}));
  EXPECT_TRUE(Near(ApplyCoord(m, 5, 5, 0), {10.0f, 0.0f, 0.0f}));
  // A directional light straight down drops the point vertically.
  const D3DXVECTOR4 sun(0, 1, 0, 0);
  D3DXMatrixShadow(&m, &sun, &ground);
  EXPECT_TRUE(Near(ApplyCoord(m, 3, 7, -2), {3.0f, 0.0f, -2.0f}));
}

TEST(D3DXMatrixTest, ReflectMirrorsThroughThePlane) {
  const D3DXPLANE yIsOne(0, 2, 0, -2);  // y = 1
  D3DXMATRIX m;
  D3DXMatrixReflect(&m, &yIsOne);
  // The normalised plane is (0, 1, 0, -1), so y becomes 2 - y; a y of 3 goes to -1.
  EXPECT_TRUE(Near(m, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1}));
  EXPECT_TRUE(Near(ApplyCoord(m, 3, 3, 0), {3.0f, -1.0f, 0.0f}));
}
