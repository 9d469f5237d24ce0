/*
 * Builds and combines 4x4 transforms through D3DX, working in place and returning this so that
 * calls chain with ->. Builders such as Scaling, Translation, the rotations and the projections
 * overwrite whatever the matrix held, while Scale, Translate and the Multiply methods compose with
 * it. A chain on a default-constructed matrix must therefore begin with a builder or Identity,
 * because its values are unset until then.
 */
#include "model/math/Matrix4.h"

#include <cstring>

#include "model/math/Plane.h"
#include "model/math/Quaternion.h"

CMatrix4::CMatrix4(int) { D3DXMatrixIdentity(this); }

// Reads 16 floats row by row, so values must point to at least that many.
CMatrix4::CMatrix4(const float* values) { std::memcpy(m, values, sizeof(m)); }

CMatrix4::CMatrix4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
                   float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
  const float values[16] = {m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44};
  std::memcpy(m, values, sizeof(m));
}

// Element by element, as floats compare: 0 and -0 are equal, a matrix holding a NaN equals none.
bool CMatrix4::operator==(const CMatrix4& other) const {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!(m[row][column] == other.m[row][column])) return false;
  return true;
}

CMatrix4* CMatrix4::Identity() {
  D3DXMatrixIdentity(this);
  return this;
}

CMatrix4* CMatrix4::Transpose() {
  D3DXMatrixTranspose(this, this);
  return this;
}

// D3DX accepts the same matrix as input and output, which the in-place methods here depend on.
CMatrix4* CMatrix4::MultiplyLeft(const CMatrix4& other) {
  D3DXMatrixMultiply(this, this, &other);
  return this;
}

CMatrix4* CMatrix4::MultiplyRight(const CMatrix4& other) {
  D3DXMatrixMultiply(this, &other, this);
  return this;
}

// The finished product this * other is transposed, not either operand beforehand.
CMatrix4* CMatrix4::MultiplyTransposeLeft(const CMatrix4& other) {
  D3DXMatrixMultiplyTranspose(this, this, &other);
  return this;
}

// As MultiplyTransposeLeft with the operands swapped: the transpose of other * this.
CMatrix4* CMatrix4::MultiplyTransposeRight(const CMatrix4& other) {
  D3DXMatrixMultiplyTranspose(this, &other, this);
  return this;
}

// The return value is this even when no inverse exists, so a caller can tell a singular matrix
// only from determinant.
CMatrix4* CMatrix4::Inverse(float* determinant) {
  D3DXMatrixInverse(this, determinant, this);
  return this;
}

CMatrix4* CMatrix4::Scaling(float sx, float sy, float sz) {
  D3DXMatrixScaling(this, sx, sy, sz);
  return this;
}

CMatrix4* CMatrix4::Translation(float tx, float ty, float tz) {
  D3DXMatrixTranslation(this, tx, ty, tz);
  return this;
}

// Angles are in radians here and in the other rotation builders.
CMatrix4* CMatrix4::RotationX(float angle) {
  D3DXMatrixRotationX(this, angle);
  return this;
}

CMatrix4* CMatrix4::RotationY(float angle) {
  D3DXMatrixRotationY(this, angle);
  return this;
}

CMatrix4* CMatrix4::RotationZ(float angle) {
  D3DXMatrixRotationZ(this, angle);
  return this;
}

CMatrix4* CMatrix4::RotationAxis(const CVector3& axis, float angle) {
  D3DXMatrixRotationAxis(this, &axis, angle);
  return this;
}

CMatrix4* CMatrix4::RotationQuaternion(const CQuaternion& q) {
  D3DXMatrixRotationQuaternion(this, &q);
  return this;
}

// Roll about z is applied first, then pitch about x, then yaw about y, whatever the argument order
// suggests.
CMatrix4* CMatrix4::RotationYawPitchRoll(float yaw, float pitch, float roll) {
  D3DXMatrixRotationYawPitchRoll(this, yaw, pitch, roll);
  return this;
}

// Scaling about its centre, along axes turned by scalingRotation, comes first, then the rotation
// about its own centre, then the translation.
CMatrix4* CMatrix4::Transformation(const CVector3* scalingCenter, const CQuaternion* scalingRotation,
                                   const CVector3* scaling, const CVector3* rotationCenter, const CQuaternion* rotation,
                                   const CVector3* translation) {
  D3DXMatrixTransformation(this, scalingCenter, scalingRotation, scaling, rotationCenter, rotation, translation);
  return this;
}

CMatrix4* CMatrix4::AffineTransformation(float scaling, const CVector3* rotationCenter, const CQuaternion* rotation,
                                         const CVector3* translation) {
  D3DXMatrixAffineTransformation(this, scaling, rotationCenter, rotation, translation);
  return this;
}

// The view looks down -z, where LookAtLH looks down +z, so pair it with an RH projection. Eye and
// at must differ, and up must not be parallel to the line between them, or the axes cannot be
// built.
CMatrix4* CMatrix4::LookAtRH(const CVector3& eye, const CVector3& at, const CVector3& up) {
  D3DXMatrixLookAtRH(this, &eye, &at, &up);
  return this;
}

CMatrix4* CMatrix4::LookAtLH(const CVector3& eye, const CVector3& at, const CVector3& up) {
  D3DXMatrixLookAtLH(this, &eye, &at, &up);
  return this;
}

// w and h are the size of the view volume at the near plane, so changing zn alone also changes the
// field of view.
CMatrix4* CMatrix4::PerspectiveRH(float w, float h, float zn, float zf) {
  D3DXMatrixPerspectiveRH(this, w, h, zn, zf);
  return this;
}

CMatrix4* CMatrix4::PerspectiveLH(float w, float h, float zn, float zf) {
  D3DXMatrixPerspectiveLH(this, w, h, zn, zf);
  return this;
}

// fovy is the full vertical angle in radians and aspect is width over height.
CMatrix4* CMatrix4::PerspectiveFovRH(float fovy, float aspect, float zn, float zf) {
  D3DXMatrixPerspectiveFovRH(this, fovy, aspect, zn, zf);
  return this;
}

CMatrix4* CMatrix4::PerspectiveFovLH(float fovy, float aspect, float zn, float zf) {
  D3DXMatrixPerspectiveFovLH(this, fovy, aspect, zn, zf);
  return this;
}

// The four bounds are measured on the near plane; they need not be centred on the view axis.
CMatrix4* CMatrix4::PerspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixPerspectiveOffCenterRH(this, l, r, b, t, zn, zf);
  return this;
}

CMatrix4* CMatrix4::PerspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixPerspectiveOffCenterLH(this, l, r, b, t, zn, zf);
  return this;
}

CMatrix4* CMatrix4::OrthoRH(float w, float h, float zn, float zf) {
  D3DXMatrixOrthoRH(this, w, h, zn, zf);
  return this;
}

CMatrix4* CMatrix4::OrthoLH(float w, float h, float zn, float zf) {
  D3DXMatrixOrthoLH(this, w, h, zn, zf);
  return this;
}

CMatrix4* CMatrix4::OrthoOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixOrthoOffCenterRH(this, l, r, b, t, zn, zf);
  return this;
}

CMatrix4* CMatrix4::OrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixOrthoOffCenterLH(this, l, r, b, t, zn, zf);
  return this;
}

// A light with w = 0 is a direction; with w = 1 it is a point.
CMatrix4* CMatrix4::Shadow(const CVector4& light, const CPlane& plane) {
  D3DXMatrixShadow(this, &light, &plane);
  return this;
}

CMatrix4* CMatrix4::Reflect(const CPlane& plane) {
  D3DXMatrixReflect(this, &plane);
  return this;
}

// Multiplying on the right applies the move last: after Scaling(2, 2, 2), Translate(1, 0, 0) takes
// (3, 0, 0) to (7, 0, 0), not (8, 0, 0).
CMatrix4* CMatrix4::Translate(float tx, float ty, float tz) {
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, tx, ty, tz);
  D3DXMatrixMultiply(this, this, &translation);
  return this;
}

// The offset already in row 4 is scaled too: after Translation(1, 0, 0), Scale(2, 2, 2) leaves an
// offset of (2, 0, 0).
CMatrix4* CMatrix4::Scale(float sx, float sy, float sz) {
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, sx, sy, sz);
  D3DXMatrixMultiply(this, this, &scaling);
  return this;
}

// Replaces the old offset instead of adding to it as Translate does. The rest must already be set,
// since rotation, scale and _44 are kept.
CMatrix4* CMatrix4::CopyTransFromVec3(const CVector3& v) {
  _41 = v.x;
  _42 = v.y;
  _43 = v.z;
  return this;
}
