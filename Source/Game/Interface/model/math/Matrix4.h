#pragma once
// The engine's 4x4 matrix, laid out like D3DXMATRIX: row-major, row 4 the translation, points as
// row vectors (v' = v * M). The default constructor leaves the values unset.
#include "D3D/D3DX.h"
#include "model/math/Vector.h"

class CPlane;
class CQuaternion;

class CMatrix4 : public D3DXMATRIX {
 public:
  CMatrix4() = default;
  // The identity; the argument only selects this constructor.
  explicit CMatrix4(int);
  explicit CMatrix4(const float* values);
  CMatrix4(const D3DXMATRIX& other) : D3DXMATRIX(other) {}
  CMatrix4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31, float m32,
           float m33, float m34, float m41, float m42, float m43, float m44);

  operator CMatrix4*() { return this; }
  operator const CMatrix4*() const { return this; }

  // Spelled out: without it two matrices compare as pointers through the conversions above.
  bool operator==(const CMatrix4& other) const;

  // Row i (0-3) seen as a four-component vector.
  CVector4& operator[](int row) { return reinterpret_cast<CVector4&>(m[row]); }
  const CVector4& operator[](int row) const { return reinterpret_cast<const CVector4&>(m[row]); }

  CMatrix4* Identity();
  int IsIdentity() const { return D3DXMatrixIsIdentity(this); }
  float fDeterminant() const { return D3DXMatrixfDeterminant(this); }
  CMatrix4* Transpose();

  // this := this * m (this transform, then m).
  CMatrix4* MultiplyLeft(const CMatrix4& m);
  // this := m * this (m, then this transform).
  CMatrix4* MultiplyRight(const CMatrix4& m);
  CMatrix4* MultiplyTransposeLeft(const CMatrix4& m);
  CMatrix4* MultiplyTransposeRight(const CMatrix4& m);
  // A singular matrix stays as it is and reports a determinant of 0.
  CMatrix4* Inverse(float* determinant);

  CMatrix4* Scaling(float sx, float sy, float sz);
  CMatrix4* Translation(float tx, float ty, float tz);
  CMatrix4* RotationX(float angle);
  CMatrix4* RotationY(float angle);
  CMatrix4* RotationZ(float angle);
  CMatrix4* RotationAxis(const CVector3& axis, float angle);
  CMatrix4* RotationQuaternion(const CQuaternion& q);
  CMatrix4* RotationYawPitchRoll(float yaw, float pitch, float roll);
  // Any argument may be null.
  CMatrix4* Transformation(const CVector3* scalingCenter, const CQuaternion* scalingRotation, const CVector3* scaling,
                           const CVector3* rotationCenter, const CQuaternion* rotation, const CVector3* translation);
  CMatrix4* AffineTransformation(float scaling, const CVector3* rotationCenter, const CQuaternion* rotation,
                                 const CVector3* translation);
  CMatrix4* LookAtRH(const CVector3& eye, const CVector3& at, const CVector3& up);
  CMatrix4* LookAtLH(const CVector3& eye, const CVector3& at, const CVector3& up);
  CMatrix4* PerspectiveRH(float w, float h, float zn, float zf);
  CMatrix4* PerspectiveLH(float w, float h, float zn, float zf);
  CMatrix4* PerspectiveFovRH(float fovy, float aspect, float zn, float zf);
  CMatrix4* PerspectiveFovLH(float fovy, float aspect, float zn, float zf);
  CMatrix4* PerspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf);
  CMatrix4* PerspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf);
  CMatrix4* OrthoRH(float w, float h, float zn, float zf);
  CMatrix4* OrthoLH(float w, float h, float zn, float zf);
  CMatrix4* OrthoOffCenterRH(float l, float r, float b, float t, float zn, float zf);
  CMatrix4* OrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf);
  CMatrix4* Shadow(const CVector4& light, const CPlane& plane);
  CMatrix4* Reflect(const CPlane& plane);

  // Compose with the current transform: the point is transformed as before, then moved (or
  // scaled about the origin).
  CMatrix4* Translate(float tx, float ty, float tz);
  CMatrix4* Translate(const CVector3& v) { return Translate(v.x, v.y, v.z); }
  CMatrix4* Scale(float sx, float sy, float sz);
  CMatrix4* Scale(const CVector3& v) { return Scale(v.x, v.y, v.z); }
  CMatrix4* Scale(float s) { return Scale(s, s, s); }

  // Sets the translation row only.
  CMatrix4* CopyTransFromVec3(const CVector3& v);
};

static_assert(sizeof(CMatrix4) == 64);
