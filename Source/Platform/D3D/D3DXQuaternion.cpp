// Quaternion operations of our D3DX. Results are computed into locals before they are stored, so
// an input may also be the output.
#include <algorithm>
#include <cmath>

#include "D3D/D3DX.h"
#include "D3D/D3DXCommon.h"

using D3DXDetail::DivideOrZero;

FLOAT D3DXQuaternionLength(const D3DXQUATERNION* pQ) { return std::sqrt(D3DXQuaternionLengthSq(pQ)); }

FLOAT D3DXQuaternionLengthSq(const D3DXQUATERNION* pQ) { return D3DXQuaternionDot(pQ, pQ); }

FLOAT D3DXQuaternionDot(const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2) {
  return pQ1->x * pQ2->x + pQ1->y * pQ2->y + pQ1->z * pQ2->z + pQ1->w * pQ2->w;
}

BOOL D3DXQuaternionIsIdentity(const D3DXQUATERNION* pQ) {
  return pQ->x == 0.0f && pQ->y == 0.0f && pQ->z == 0.0f && pQ->w == 1.0f;
}

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* pOut) {
  *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  *pOut = D3DXQUATERNION(-pQ->x, -pQ->y, -pQ->z, pQ->w);
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  const float length = D3DXQuaternionLength(pQ);
  *pOut = D3DXQUATERNION(DivideOrZero(pQ->x, length), DivideOrZero(pQ->y, length), DivideOrZero(pQ->z, length),
                         DivideOrZero(pQ->w, length));
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  const float lengthSq = D3DXQuaternionLengthSq(pQ);
  *pOut = D3DXQUATERNION(DivideOrZero(-pQ->x, lengthSq), DivideOrZero(-pQ->y, lengthSq), DivideOrZero(-pQ->z, lengthSq),
                         DivideOrZero(pQ->w, lengthSq));
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionLn(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  float factor = 1.0f;
  if (std::fabs(pQ->w) < 1.0f) {
    const float theta = std::acos(pQ->w);
    const float s = std::sin(theta);
    if (s > 0.0f) factor = theta / s;
  }
  *pOut = D3DXQUATERNION(pQ->x * factor, pQ->y * factor, pQ->z * factor, 0.0f);
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionExp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  const float theta = std::sqrt(pQ->x * pQ->x + pQ->y * pQ->y + pQ->z * pQ->z);
  const float factor = theta > 0.0f ? std::sin(theta) / theta : 1.0f;
  *pOut = D3DXQUATERNION(pQ->x * factor, pQ->y * factor, pQ->z * factor, std::cos(theta));
  return pOut;
}

void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* pQ, D3DXVECTOR3* pAxis, FLOAT* pAngle) {
  if (pAxis) *pAxis = D3DXVECTOR3(pQ->x, pQ->y, pQ->z);
  // A unit quaternion's w can stray just past 1 by rounding; acos would then give not-a-number.
  if (pAngle) *pAngle = 2.0f * std::acos(std::clamp(pQ->w, -1.0f, 1.0f));
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM) {
  // Work from the largest of w, x, y, z so the square root never meets a small number.
  const float trace = pM->_11 + pM->_22 + pM->_33;
  D3DXQUATERNION q;
  if (trace > 0.0f) {
    const float s = 2.0f * std::sqrt(trace + 1.0f);
    q = D3DXQUATERNION((pM->_23 - pM->_32) / s, (pM->_31 - pM->_13) / s, (pM->_12 - pM->_21) / s, 0.25f * s);
  } else if (pM->_11 >= pM->_22 && pM->_11 >= pM->_33) {
    const float s = 2.0f * std::sqrt(1.0f + pM->_11 - pM->_22 - pM->_33);
    q = D3DXQUATERNION(0.25f * s, (pM->_12 + pM->_21) / s, (pM->_13 + pM->_31) / s, (pM->_23 - pM->_32) / s);
  } else if (pM->_22 >= pM->_33) {
    const float s = 2.0f * std::sqrt(1.0f + pM->_22 - pM->_11 - pM->_33);
    q = D3DXQUATERNION((pM->_12 + pM->_21) / s, 0.25f * s, (pM->_23 + pM->_32) / s, (pM->_31 - pM->_13) / s);
  } else {
    const float s = 2.0f * std::sqrt(1.0f + pM->_33 - pM->_11 - pM->_22);
    q = D3DXQUATERNION((pM->_13 + pM->_31) / s, (pM->_23 + pM->_32) / s, 0.25f * s, (pM->_12 - pM->_21) / s);
  }
  *pOut = q;
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pV, FLOAT angle) {
  D3DXVECTOR3 axis;
  D3DXVec3Normalize(&axis, pV);
  const float s = std::sin(angle * 0.5f);
  *pOut = D3DXQUATERNION(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll) {
  const D3DXVECTOR3 xAxis(1.0f, 0.0f, 0.0f), yAxis(0.0f, 1.0f, 0.0f), zAxis(0.0f, 0.0f, 1.0f);
  D3DXQUATERNION qRoll, qPitch, qYaw, q;
  D3DXQuaternionRotationAxis(&qRoll, &zAxis, roll);
  D3DXQuaternionRotationAxis(&qPitch, &xAxis, pitch);
  D3DXQuaternionRotationAxis(&qYaw, &yAxis, yaw);
  D3DXQuaternionMultiply(&q, &qRoll, &qPitch);
  D3DXQuaternionMultiply(pOut, &q, &qYaw);
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2) {
  const D3DXQUATERNION& a = *pQ2;  // the Hamilton product a * b with a = Q2, b = Q1
  const D3DXQUATERNION& b = *pQ1;
  const D3DXQUATERNION r(a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y, a.w * b.y + b.w * a.y + a.z * b.x - a.x * b.z,
                         a.w * b.z + b.w * a.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
  *pOut = r;
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    FLOAT t) {
  float cosine = D3DXQuaternionDot(pQ1, pQ2);
  float sign = 1.0f;
  if (cosine < 0.0f) {  // q and -q are the same rotation: take the shorter way round
    cosine = -cosine;
    sign = -1.0f;
  }
  float from = 1.0f - t;
  float to = t;
  if (cosine < 1.0f - 1e-6f) {  // nearly equal quaternions interpolate linearly
    const float omega = std::acos(cosine);
    const float s = std::sin(omega);
    from = std::sin((1.0f - t) * omega) / s;
    to = std::sin(t * omega) / s;
  }
  to *= sign;
  *pOut = D3DXQUATERNION(from * pQ1->x + to * pQ2->x, from * pQ1->y + to * pQ2->y, from * pQ1->z + to * pQ2->z,
                         from * pQ1->w + to * pQ2->w);
  return pOut;
}
