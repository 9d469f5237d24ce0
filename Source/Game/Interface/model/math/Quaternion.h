#pragma once
// The engine's rotation quaternion, laid out like D3DXQUATERNION. The default constructor leaves
// the components unset.
#include "D3D/D3DX.h"

class CMatrix4;
class CVector3;

class CQuaternion : public D3DXQUATERNION {
 public:
  CQuaternion() = default;
  CQuaternion(float qx, float qy, float qz, float qw) : D3DXQUATERNION(qx, qy, qz, qw) {}
  explicit CQuaternion(const float* values) : D3DXQUATERNION(values[0], values[1], values[2], values[3]) {}

  CQuaternion& operator+=(const CQuaternion& other);
  CQuaternion& operator-=(const CQuaternion& other);
  CQuaternion& operator*=(float s);
  CQuaternion& operator/=(float s);
  CQuaternion operator+() const { return *this; }
  CQuaternion operator-() const { return CQuaternion(-x, -y, -z, -w); }
  CQuaternion operator+(const CQuaternion& other) const { return CQuaternion(*this) += other; }
  CQuaternion operator-(const CQuaternion& other) const { return CQuaternion(*this) -= other; }
  CQuaternion operator*(float s) const { return CQuaternion(*this) *= s; }
  CQuaternion operator/(float s) const { return CQuaternion(*this) /= s; }
  // The rotation of this quaternion followed by the other's.
  CQuaternion operator*(const CQuaternion& other) const;

  float Length() const { return D3DXQuaternionLength(this); }
  float LengthSq() const { return D3DXQuaternionLengthSq(this); }
  float Dot(const CQuaternion& other) const { return D3DXQuaternionDot(this, &other); }
  int IsIdentity() const { return D3DXQuaternionIsIdentity(this); }

  CQuaternion* Identity();
  CQuaternion* Conjugate();
  CQuaternion* Normalize();
  CQuaternion* Inverse();
  CQuaternion* Ln();
  CQuaternion* Exp();
  void ToAxisAngle(CVector3& axis, float& angle) const;
  CQuaternion* RotationMatrix(const CMatrix4& matrix);
  CQuaternion* RotationAxis(const CVector3& axis, float angle);
  CQuaternion* RotationYawPitchRoll(float yaw, float pitch, float roll);
  // this := this followed by q.
  CQuaternion* MultiplyLeft(const CQuaternion& q);
  // this := q followed by this.
  CQuaternion* MultiplyRight(const CQuaternion& q);
  // From this (t = 0) to q (t = 1).
  CQuaternion* SlerpTo(const CQuaternion& q, float t);
  // From q (t = 0) to this (t = 1).
  CQuaternion* SlerpFrom(const CQuaternion& q, float t);
};

static_assert(sizeof(CQuaternion) == 16);
