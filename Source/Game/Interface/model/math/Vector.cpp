/*
 * Does the arithmetic, normalising and matrix transforms of the two-, three- and four-component
 * vectors, mostly through D3DX. Results are written over the vector itself: the named methods
 * return this as a pointer for chaining, the compound operators a reference, which the header's
 * by-value operators use.
 */
#include "model/math/Vector.h"

#include "model/math/Matrix4.h"

CVector2* CVector2::Add(const CVector2& other) {
  D3DXVec2Add(this, this, &other);
  return this;
}

CVector2* CVector2::Subtract(const CVector2& other) {
  D3DXVec2Subtract(this, this, &other);
  return this;
}

CVector2* CVector2::Minimize(const CVector2& other) {
  D3DXVec2Minimize(this, this, &other);
  return this;
}

CVector2* CVector2::Maximize(const CVector2& other) {
  D3DXVec2Maximize(this, this, &other);
  return this;
}

CVector2* CVector2::Scale(float s) {
  D3DXVec2Scale(this, this, s);
  return this;
}

CVector2* CVector2::Normalize() {
  D3DXVec2Normalize(this, this);
  return this;
}

// Taken as the point (x, y, 0, 1), so translation applies, and the result is divided by its w.
CVector2* CVector2::TransformCoord(const CMatrix4& matrix) {
  D3DXVec2TransformCoord(this, this, &matrix);
  return this;
}

// Taken as a direction, so the matrix's translation row has no effect.
CVector2* CVector2::TransformNormal(const CMatrix4& matrix) {
  D3DXVec2TransformNormal(this, this, &matrix);
  return this;
}

CVector3& CVector3::operator+=(const CVector3& other) {
  D3DXVec3Add(this, this, &other);
  return *this;
}

CVector3& CVector3::operator-=(const CVector3& other) {
  D3DXVec3Subtract(this, this, &other);
  return *this;
}

CVector3& CVector3::operator*=(float s) {
  D3DXVec3Scale(this, this, s);
  return *this;
}

// One division, then multiplications, as the engine always did: v / 4 equals v * 0.25 exactly.
CVector3& CVector3::operator/=(float s) { return *this *= 1.0f / s; }

// The result is this x other, and order sets its sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1),
// the reverse (0, 0, -1).
CVector3* CVector3::Cross(const CVector3& other) {
  D3DXVec3Cross(this, this, &other);
  return this;
}

CVector3* CVector3::Add(const CVector3& other) {
  D3DXVec3Add(this, this, &other);
  return this;
}

CVector3* CVector3::Subtract(const CVector3& other) {
  D3DXVec3Subtract(this, this, &other);
  return this;
}

// Works per component, so the result may equal neither input: (1, 5, 2) and (3, 4, 2) give (1, 4,
// 2).
CVector3* CVector3::Minimize(const CVector3& other) {
  D3DXVec3Minimize(this, this, &other);
  return this;
}

CVector3* CVector3::Maximize(const CVector3& other) {
  D3DXVec3Maximize(this, this, &other);
  return this;
}

CVector3* CVector3::Scale(float s) {
  D3DXVec3Scale(this, this, s);
  return this;
}

CVector3* CVector3::Normalize() {
  D3DXVec3Normalize(this, this);
  return this;
}

// Normalize is already safe for the zero vector (it stays zero); both names stay for callers.
CVector3* CVector3::SafeNormalize() { return Normalize(); }

CVector3* CVector3::Transform(const CMatrix4& matrix) {
  // D3DX writes four floats here; writing them straight into this three-float vector would run
  // past its end.
  D3DXVECTOR4 result;
  D3DXVec3Transform(&result, this, &matrix);
  x = result.x;
  y = result.y;
  z = result.z;
  return this;
}

// Unlike Transform, divides by the resulting w, as a projected point needs.
CVector3* CVector3::TransformCoord(const CMatrix4& matrix) {
  D3DXVec3TransformCoord(this, this, &matrix);
  return this;
}

// Ignores translation and does not renormalise. Under uneven scaling a surface normal needs the
// inverse transpose matrix to stay perpendicular.
CVector3* CVector3::TransformNormal(const CMatrix4& matrix) {
  D3DXVec3TransformNormal(this, this, &matrix);
  return this;
}

CVector4& CVector4::operator+=(const CVector4& other) {
  D3DXVec4Add(this, this, &other);
  return *this;
}

CVector4& CVector4::operator-=(const CVector4& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  w -= other.w;
  return *this;
}

CVector4& CVector4::operator*=(float s) {
  D3DXVec4Scale(this, this, s);
  return *this;
}

// Multiplies by the reciprocal, like CVector3, so a zero s gives infinite or NaN components.
CVector4& CVector4::operator/=(float s) { return *this *= 1.0f / s; }

void CVector4::Set(float vx, float vy, float vz, float vw) {
  x = vx;
  y = vy;
  z = vz;
  w = vw;
}

CVector4* CVector4::Add(const CVector4& other) {
  D3DXVec4Add(this, this, &other);
  return this;
}

CVector4* CVector4::Scale(float s) {
  D3DXVec4Scale(this, this, s);
  return this;
}

// w counts toward the length and is scaled with the rest.
CVector4* CVector4::Normalize() {
  D3DXVec4Normalize(this, this);
  return this;
}
