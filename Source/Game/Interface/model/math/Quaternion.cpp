/*
 * Combines, converts and interpolates rotation quaternions, mostly through D3DX. The named methods
 * overwrite this quaternion and return it for chaining; the compound operators return a reference,
 * and the header's by-value operators are built on them.
 */
#include "model/math/Quaternion.h"

#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

CQuaternion& CQuaternion::operator+=(const CQuaternion& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  w += other.w;
  return *this;
}

CQuaternion& CQuaternion::operator-=(const CQuaternion& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  w -= other.w;
  return *this;
}

CQuaternion& CQuaternion::operator*=(float s) {
  x *= s;
  y *= s;
  z *= s;
  w *= s;
  return *this;
}

// One division, then four multiplications; a zero s leaves infinite or NaN components.
CQuaternion& CQuaternion::operator/=(float s) { return *this *= 1.0f / s; }

CQuaternion CQuaternion::operator*(const CQuaternion& other) const {
  CQuaternion result;
  D3DXQuaternionMultiply(&result, this, &other);
  return result;
}

CQuaternion* CQuaternion::Identity() {
  D3DXQuaternionIdentity(this);
  return this;
}

// Negates x, y and z, which equals Inverse only for a unit quaternion.
CQuaternion* CQuaternion::Conjugate() {
  D3DXQuaternionConjugate(this, this);
  return this;
}

CQuaternion* CQuaternion::Normalize() {
  D3DXQuaternionNormalize(this, this);
  return this;
}

CQuaternion* CQuaternion::Inverse() {
  D3DXQuaternionInverse(this, this);
  return this;
}

// Expects a unit quaternion; the result has w = 0 and is turned back by Exp.
CQuaternion* CQuaternion::Ln() {
  D3DXQuaternionLn(this, this);
  return this;
}

CQuaternion* CQuaternion::Exp() {
  D3DXQuaternionExp(this, this);
  return this;
}

void CQuaternion::ToAxisAngle(CVector3& axis, float& angle) const { D3DXQuaternionToAxisAngle(this, &axis, &angle); }

// The matrix should be a pure rotation; scale in it would distort the result.
CQuaternion* CQuaternion::RotationMatrix(const CMatrix4& matrix) {
  D3DXQuaternionRotationMatrix(this, &matrix);
  return this;
}

CQuaternion* CQuaternion::RotationAxis(const CVector3& axis, float angle) {
  D3DXQuaternionRotationAxis(this, &axis, angle);
  return this;
}

CQuaternion* CQuaternion::RotationYawPitchRoll(float yaw, float pitch, float roll) {
  D3DXQuaternionRotationYawPitchRoll(this, yaw, pitch, roll);
  return this;
}

CQuaternion* CQuaternion::MultiplyLeft(const CQuaternion& q) {
  D3DXQuaternionMultiply(this, this, &q);
  return this;
}

CQuaternion* CQuaternion::MultiplyRight(const CQuaternion& q) {
  D3DXQuaternionMultiply(this, &q, this);
  return this;
}

CQuaternion* CQuaternion::SlerpTo(const CQuaternion& q, float t) {
  D3DXQuaternionSlerp(this, this, &q, t);
  return this;
}

// SlerpTo with its ends swapped: SlerpFrom(q, 0.75) gives the same rotation as SlerpTo(q, 0.25).
CQuaternion* CQuaternion::SlerpFrom(const CQuaternion& q, float t) {
  D3DXQuaternionSlerp(this, &q, this, t);
  return this;
}
