// Matrix operations of our D3DX. Matrices are row-major and transform row vectors (v' = v * M),
// so M1 * M2 applies M1 first. Results are built in a local before they are stored, so an input
// may also be the output.
#include <cmath>

#include "D3D/D3DX.h"

namespace {

// The arguments come in reading order, row by row, so each call can be laid out like the matrix it
// builds. With row vectors the last four arguments are the translation row: m41, m42 and m43 move
// a point along x, y and z.
D3DXMATRIX MakeMatrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
                      float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
  D3DXMATRIX r;
  r._11 = m11, r._12 = m12, r._13 = m13, r._14 = m14;
  r._21 = m21, r._22 = m22, r._23 = m23, r._24 = m24;
  r._31 = m31, r._32 = m32, r._33 = m33, r._34 = m34;
  r._41 = m41, r._42 = m42, r._43 = m43, r._44 = m44;
  return r;
}

// Callers finish the whole result before this runs, which is what lets pOut be one of their
// inputs. Handing pOut back lets a public function end in a single return.
D3DXMATRIX* Store(D3DXMATRIX* pOut, const D3DXMATRIX& value) {
  *pOut = value;
  return pOut;
}

// The 2x2 minors of the upper two rows (s) and of the lower two rows (c), from which both the
// determinant and the adjugate follow; in double so that near-singular matrices keep precision.
struct Minors {
  // A widened copy of the input, so products of two, three or four floats are formed in double
  // rather than rounded to float at each step.
  double a[4][4];
  // Indexed by the pair of columns used: 0 is columns 0 and 1, 1 is 0 and 2, 2 is 0 and 3, 3 is 1
  // and 2, 4 is 1 and 3, 5 is 2 and 3. The c array uses the same numbering, so s[k] and c[5 - k]
  // cover complementary columns.
  double s[6];
  double c[6];
  double determinant;

  explicit Minors(const D3DXMATRIX& m) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) a[i][j] = m.m[i][j];
    s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Laplace expansion over the upper two rows: each minor times the minor of the other two
    // columns below, with the sign of that column choice. Scaling by (2, 3, 4) has s[0] = 2 * 3 =
    // 6 and c[5] = 4 * 1 = 4 with the other products zero, so the determinant is 24.
    determinant = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

D3DXMATRIX Rotation(const D3DXQUATERNION* pQ) {
  D3DXMATRIX r;
  D3DXMatrixRotationQuaternion(&r, pQ);
  return r;
}

D3DXMATRIX Translation(const D3DXVECTOR3& v) {
  D3DXMATRIX r;
  D3DXMatrixTranslation(&r, v.x, v.y, v.z);
  return r;
}

// Returns by value so that products can be nested or assigned back, as in r = Times(r, next),
// which appends a transform to be applied after those already in r.
D3DXMATRIX Times(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, &a, &b);
  return r;
}

D3DXVECTOR3 Negated(const D3DXVECTOR3& v) { return D3DXVECTOR3(-v.x, -v.y, -v.z); }

// The rows of a view matrix: the camera's axes in its columns, the eye moved to the origin.
D3DXMATRIX* LookAlong(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3& forward, const D3DXVECTOR3* pUp) {
  D3DXVECTOR3 z, x, y;
  // The depth axis comes first and is kept exactly; the up vector only fixes the turn about it. An
  // up vector that is not perpendicular to the view is therefore allowed.
  D3DXVec3Normalize(&z, &forward);
  D3DXVec3Cross(&x, pUp, &z);
  // The cross product is shorter than 1 unless up is a unit vector perpendicular to z. If up is
  // parallel to z, or the eye equals the target, it is zero and stays zero, so x and y both vanish
  // and the matrix is singular.
  D3DXVec3Normalize(&x, &x);
  // No normalising is needed here, since z and x are already perpendicular unit vectors.
  D3DXVec3Cross(&y, &z, &x);
  // The last row is the eye projected on each axis and negated, which sends the eye to the origin.
  // Left-handed with the eye at (0, 0, -5), looking at the origin with up (0, 1, 0), the axes are
  // the world's and the last row is (0, 0, 5, 1), so the origin lands at depth 5.
  return Store(pOut, MakeMatrix(x.x, y.x, z.x, 0.0f, x.y, y.y, z.y, 0.0f, x.z, y.z, z.z, 0.0f, -D3DXVec3Dot(&x, pEye),
                                -D3DXVec3Dot(&y, pEye), -D3DXVec3Dot(&z, pEye), 1.0f));
}

// A perspective projection from the scale of x and y at unit depth and the depth range;
// sign is +1 for left-handed (looking down +z) and -1 for right-handed (looking down -z).
D3DXMATRIX* Perspective(D3DXMATRIX* pOut, float xScale, float yScale, float xOffset, float yOffset, float zn, float zf,
                        float sign) {
  // Depth after the divide by w runs from 0 at zn to 1 at zf. With zn = 1, zf = 5, left-handed:
  // depth is 1.25 and the last-row term -1.25, so z = 1 gives 0 / 1 = 0 and z = 5 gives 5 / 5 = 1.
  // Right-handed negates depth only, so z = -1 and z = -5 give the same results. zn and zf must
  // differ.
  const float depth = sign > 0.0f ? zf / (zf - zn) : zf / (zn - zf);
  // The sign sits in the fourth column, making w = sign * z, positive in front of the camera. The
  // offsets are in the z row, so the divide by w turns them into a constant shift of the image.
  return Store(pOut, MakeMatrix(xScale, 0.0f, 0.0f, 0.0f, 0.0f, yScale, 0.0f, 0.0f, xOffset, yOffset, depth, sign, 0.0f,
                                0.0f, zn * zf / (zn - zf), 0.0f));
}

// An orthographic projection; sign as for Perspective.
D3DXMATRIX* Ortho(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn, float zf, float sign) {
  // Here w stays 1, so depth is linear: with zn = 1 and zf = 5, left-handed z = 3 gives 3 * 0.25 -
  // 0.25 = 0.5.
  const float depth = sign > 0.0f ? 1.0f / (zf - zn) : 1.0f / (zn - zf);
  // The box edges map to -1 and 1: l = 0, r = 4 gives x * 0.5 - 1. Edges may be swapped to flip an
  // axis: t = 0, b = 600 sends y = 0 to 1 and y = 600 to -1. Opposite edges must not be equal,
  // since their difference is a divisor.
  return Store(pOut, MakeMatrix(2.0f / (r - l), 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (t - b), 0.0f, 0.0f, 0.0f, 0.0f, depth,
                                0.0f, (l + r) / (l - r), (t + b) / (b - t), zn / (zn - zf), 1.0f));
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut) {
  return Store(pOut, MakeMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

// The comparison is exact, with no tolerance, so a product that is the identity only up to
// rounding gives FALSE, as does a NaN in any element. Negative zero counts as zero.
BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* pM) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (pM->m[i][j] != (i == j ? 1.0f : 0.0f)) return FALSE;
  return TRUE;
}

FLOAT D3DXMatrixfDeterminant(const D3DXMATRIX* pM) { return static_cast<float>(Minors(*pM).determinant); }

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = pM->m[j][i];
  return Store(pOut, r);
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = pM1->m[i][0] * pM2->m[0][j] + pM1->m[i][1] * pM2->m[1][j] + pM1->m[i][2] * pM2->m[2][j] +
                  pM1->m[i][3] * pM2->m[3][j];
  return Store(pOut, r);
}

// The product goes to a local first, and the transpose then reads from that local, so pOut may be
// either factor.
D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, pM1, pM2);
  return D3DXMatrixTranspose(pOut, &r);
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, FLOAT* pDeterminant, const D3DXMATRIX* pM) {
  const Minors n(*pM);
  const auto& a = n.a;
  const auto& s = n.s;
  const auto& c = n.c;
  // The transposed cofactors, each built from one row of the matrix and three of the shared
  // minors. The first two columns use the minors of the lower rows, the last two those of the
  // upper rows. For scaling by (2, 3, 4) the first element is 3 * 4 = 12, and 12 / 24 = 0.5.
  const double adjugate[4][4] = {
      {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3], -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
       a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3], -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
      {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1], a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
       -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1], a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
      {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0], -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
       a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0], -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
      {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0], a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
       -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0], a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]}};
  D3DXMATRIX r;
  // Only an exact zero is refused here; a tiny determinant still goes on to the division. A NaN
  // determinant also passes this test but is caught by the isfinite check below, which ends both
  // loops at the first bad element.
  bool finite = n.determinant != 0.0;
  for (int i = 0; i < 4 && finite; ++i)
    for (int j = 0; j < 4 && finite; ++j) {
      r.m[i][j] = static_cast<float>(adjugate[i][j] / n.determinant);
      finite = std::isfinite(r.m[i][j]);
    }
  // A singular matrix (or one whose inverse does not fit in floats) has no inverse: the output
  // stays as it was and the caller sees a zero determinant.
  if (!finite) {
    if (pDeterminant) *pDeterminant = 0.0f;
    return nullptr;
  }
  if (pDeterminant) *pDeterminant = static_cast<float>(n.determinant);
  return Store(pOut, r);
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, FLOAT sx, FLOAT sy, FLOAT sz) {
  return Store(pOut, MakeMatrix(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1));
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, FLOAT x, FLOAT y, FLOAT z) {
  return Store(pOut, MakeMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1));
}

// A positive angle turns +y towards +z: at a quarter turn the row for y becomes (0, 0, 1). About y
// it turns +z towards +x, and about z it turns +x towards +y.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Store(pOut, MakeMatrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Store(pOut, MakeMatrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Store(pOut, MakeMatrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* pOut, const D3DXVECTOR3* pV, FLOAT angle) {
  D3DXVECTOR3 v;
  D3DXVec3Normalize(&v, pV);
  // Rodrigues' formula: t weights the part along the axis, c the part that stays and s the
  // sideways part. It holds for a unit axis; a zero axis leaves just c on the upper diagonal, with
  // no turn at all.
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  return Store(pOut, MakeMatrix(t * v.x * v.x + c, t * v.x * v.y + s * v.z, t * v.x * v.z - s * v.y, 0.0f,
                                t * v.x * v.y - s * v.z, t * v.y * v.y + c, t * v.y * v.z + s * v.x, 0.0f,
                                t * v.x * v.z + s * v.y, t * v.y * v.z - s * v.x, t * v.z * v.z + c, 0.0f, 0.0f, 0.0f,
                                0.0f, 1.0f));
}

// The quaternion must have unit length, as it is used unnormalised. For (0, 0, 0.7071, 0.7071), z
// * z and z * w are both 0.5, so the first row is about (0, 1, 0), the same quarter turn as
// D3DXMatrixRotationZ gives.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ) {
  const float x = pQ->x, y = pQ->y, z = pQ->z, w = pQ->w;
  return Store(pOut, MakeMatrix(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                                2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                                2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1));
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll) {
  D3DXMATRIX rollM, pitchM, yawM;
  D3DXMatrixRotationZ(&rollM, roll);
  D3DXMatrixRotationX(&pitchM, pitch);
  D3DXMatrixRotationY(&yawM, yaw);
  return Store(pOut, Times(Times(rollM, pitchM), yawM));
}

D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* pOut, const D3DXVECTOR3* pScalingCenter,
                                     const D3DXQUATERNION* pScalingRotation, const D3DXVECTOR3* pScaling,
                                     const D3DXVECTOR3* pRotationCenter, const D3DXQUATERNION* pRotation,
                                     const D3DXVECTOR3* pTranslation) {
  D3DXMATRIX r;
  D3DXMatrixIdentity(&r);
  // The scaling centre and scaling rotation matter only together with a scaling; without one they
  // would cancel out, so they are skipped.
  if (pScaling) {
    // Each factor is appended on the right, so the statements run in the order in which a point
    // meets them. Scaling by 2 about (1, 0, 0) takes x = 3 to 2, then 4, then back to 5.
    if (pScalingCenter) r = Times(r, Translation(Negated(*pScalingCenter)));
    if (pScalingRotation) {
      D3DXQUATERNION inverse;
      // Turns the scaling axes onto x, y and z, so that the plain scaling below acts along them;
      // the rotation after it turns them back.
      D3DXQuaternionInverse(&inverse, pScalingRotation);
      r = Times(r, Rotation(&inverse));
    }
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, pScaling->x, pScaling->y, pScaling->z);
    r = Times(r, scaling);
    if (pScalingRotation) r = Times(r, Rotation(pScalingRotation));
    if (pScalingCenter) r = Times(r, Translation(*pScalingCenter));
  }
  if (pRotation) {
    if (pRotationCenter) r = Times(r, Translation(Negated(*pRotationCenter)));
    r = Times(r, Rotation(pRotation));
    if (pRotationCenter) r = Times(r, Translation(*pRotationCenter));
  }
  if (pTranslation) r = Times(r, Translation(*pTranslation));
  return Store(pOut, r);
}

D3DXMATRIX* D3DXMatrixAffineTransformation(D3DXMATRIX* pOut, FLOAT scaling, const D3DXVECTOR3* pRotationCenter,
                                           const D3DXQUATERNION* pRotation, const D3DXVECTOR3* pTranslation) {
  // The same factor on all three axes needs no scaling rotation, and the scaling is about the
  // origin, hence the two null arguments.
  const D3DXVECTOR3 scale(scaling, scaling, scaling);
  return D3DXMatrixTransformation(pOut, nullptr, nullptr, &scale, pRotationCenter, pRotation, pTranslation);
}

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp) {
  D3DXVECTOR3 backward;
  // Taken from the target to the eye, so the camera's +z points backwards and it looks down -z;
  // the left-handed version subtracts the other way round.
  D3DXVec3Subtract(&backward, pEye, pAt);
  return LookAlong(pOut, pEye, backward, pUp);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp) {
  D3DXVECTOR3 forward;
  D3DXVec3Subtract(&forward, pAt, pEye);
  return LookAlong(pOut, pEye, forward, pUp);
}

D3DXMATRIX* D3DXMatrixPerspectiveRH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  // w and h are the size of the view volume at the near plane, so a point at x = w / 2 there lands
  // on the edge, 1.
  return Perspective(pOut, 2.0f * zn / w, 2.0f * zn / h, 0.0f, 0.0f, zn, zf, -1.0f);
}

D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  return Perspective(pOut, 2.0f * zn / w, 2.0f * zn / h, 0.0f, 0.0f, zn, zf, 1.0f);
}

D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* pOut, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf) {
  // The cotangent of half the vertical angle, which is in radians. A right angle gives 1, and with
  // an aspect (width over height) of 2 the x scale is then 0.5.
  const float yScale = 1.0f / std::tan(fovy * 0.5f);
  return Perspective(pOut, yScale / aspect, yScale, 0.0f, 0.0f, zn, zf, -1.0f);
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf) {
  const float yScale = 1.0f / std::tan(fovy * 0.5f);
  return Perspective(pOut, yScale / aspect, yScale, 0.0f, 0.0f, zn, zf, 1.0f);
}

D3DXMATRIX* D3DXMatrixPerspectiveOffCenterRH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf) {
  // The offsets have the opposite sign to the left-handed version because w is -z here. With l =
  // 0, r = 4, zn = 1 the scale is 0.5 and the offset 1, so at z = -1 x = 0 gives -1 and x = 4
  // gives 1.
  return Perspective(pOut, 2.0f * zn / (r - l), 2.0f * zn / (t - b), (l + r) / (r - l), (t + b) / (t - b), zn, zf,
                     -1.0f);
}

D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf) {
  return Perspective(pOut, 2.0f * zn / (r - l), 2.0f * zn / (t - b), (l + r) / (l - r), (t + b) / (b - t), zn, zf,
                     1.0f);
}

D3DXMATRIX* D3DXMatrixOrthoRH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  return Ortho(pOut, -w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, zn, zf, -1.0f);
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  return Ortho(pOut, -w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, zn, zf, 1.0f);
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf) {
  return Ortho(pOut, l, r, b, t, zn, zf, -1.0f);
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf) {
  return Ortho(pOut, l, r, b, t, zn, zf, 1.0f);
}

D3DXMATRIX* D3DXMatrixShadow(D3DXMATRIX* pOut, const D3DXVECTOR4* pLight, const D3DXPLANE* pPlane) {
  D3DXPLANE p;
  D3DXPlaneNormalize(&p, pPlane);
  const D3DXVECTOR4 l = *pLight;
  const float d = -D3DXPlaneDot(&p, &l);
  const float plane[4] = {p.a, p.b, p.c, p.d};
  const float light[4] = {l.x, l.y, l.z, l.w};
  D3DXMATRIX r;
  // A point v becomes (v . plane) * light - (plane . light) * v, to be divided by its w. For the
  // plane y = 0 and light (1, 2, 0, 0), the point (0, 4, 0, 1) gives (4, 0, 0, -2), which is (-2,
  // 0, 0). Points already on the plane keep their place after the divide.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = plane[i] * light[j] + (i == j ? d : 0.0f);
  return Store(pOut, r);
}

D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* pOut, const D3DXPLANE* pPlane) {
  D3DXPLANE p;
  // The factor -2 below is right only for a unit normal. A plane with a zero normal comes out as
  // zero, which leaves the identity.
  D3DXPlaneNormalize(&p, pPlane);
  const float plane[4] = {p.a, p.b, p.c, p.d};
  D3DXMATRIX r;
  // Moves a point back by twice its signed distance along the normal. For the plane y = 1, stored
  // as (0, 1, 0, -1), the point y = 3 is 2 away and goes to 3 - 4 = -1. The last column is left as
  // in the identity so that w is unchanged.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = (j < 3 ? -2.0f * plane[i] * plane[j] : 0.0f) + (i == j ? 1.0f : 0.0f);
  return Store(pOut, r);
}
