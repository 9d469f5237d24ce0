/*
 * Vector types that add operators and chainable methods to the D3DX structs without adding data.
 * Short queries are inline here, while the methods that modify a vector are mostly defined in the
 * source file. The named methods change the vector they are called on and return a pointer to it,
 * so a caller who needs the old value must copy it first; the binary operators make that copy
 * themselves.
 */
#pragma once
// The engine's vectors: plain values laid out like their D3DX counterparts, so they can be handed
// to Direct3D and to D3DX unchanged. The default constructors leave the components unset.
#include "D3D/D3DX.h"

// Only declared, because Matrix4.h includes this header and including it back would form a cycle.
class CMatrix4;

// Has no operators of its own, unlike the two larger vectors; its arithmetic goes through the
// named methods.
class CVector2 : public D3DXVECTOR2 {
 public:
  CVector2() = default;
  CVector2(float vx, float vy) : D3DXVECTOR2(vx, vy) {}
  // The pointer constructors read one float per component, without checking for null.
  explicit CVector2(const float* values) : D3DXVECTOR2(values[0], values[1]) {}

  float Length() const { return D3DXVec2Length(this); }
  // Saves the square root, enough for comparing distances: compare it with the squared limit, such
  // as 25 for a distance of 5.
  float LengthSq() const { return D3DXVec2LengthSq(this); }
  float Dot(const CVector2& other) const { return D3DXVec2Dot(this, &other); }
  // x * other.y - y * other.x: positive when other lies counter-clockwise from this with y up. (1,
  // 0) against (0, 1) gives 1, the reverse -1.
  float CCW(const CVector2& other) const { return D3DXVec2CCW(this, &other); }

  CVector2* Add(const CVector2& other);
  CVector2* Subtract(const CVector2& other);
  CVector2* Minimize(const CVector2& other);
  CVector2* Maximize(const CVector2& other);
  CVector2* Scale(float s);
  CVector2* Normalize();
  CVector2* TransformCoord(const CMatrix4& matrix);
  CVector2* TransformNormal(const CMatrix4& matrix);
};

class CVector3 : public D3DXVECTOR3 {
 public:
  CVector3() = default;
  CVector3(float vx, float vy, float vz) : D3DXVECTOR3(vx, vy, vz) {}
  explicit CVector3(const float* values) : D3DXVECTOR3(values[0], values[1], values[2]) {}
  // Left implicit so that a plain Direct3D vector can be passed where a CVector3 is expected.
  CVector3(const D3DVECTOR& v) : D3DXVECTOR3(v) {}

  // Lets a vector be passed without & where a pointer to one is expected; the pointer is valid
  // only as long as the vector.
  operator CVector3*() { return this; }
  operator const CVector3*() const { return this; }

  // Spelled out: without it two vectors compare as pointers through the conversions above.
  bool operator==(const CVector3& other) const { return x == other.x && y == other.y && z == other.z; }

  CVector3& operator+=(const CVector3& other);
  CVector3& operator-=(const CVector3& other);
  CVector3& operator*=(float s);
  CVector3& operator/=(float s);
  CVector3 operator+() const { return *this; }
  CVector3 operator-() const { return CVector3(-x, -y, -z); }
  // The compound operator works on a temporary copy, so both operands keep their values.
  CVector3 operator+(const CVector3& other) const { return CVector3(*this) += other; }
  CVector3 operator-(const CVector3& other) const { return CVector3(*this) -= other; }
  CVector3 operator*(float s) const { return CVector3(*this) *= s; }
  CVector3 operator/(float s) const { return CVector3(*this) /= s; }

  float Length() const { return D3DXVec3Length(this); }
  float LengthSq() const { return D3DXVec3LengthSq(this); }
  float Dot(const CVector3& other) const { return D3DXVec3Dot(this, &other); }

  // Overwrites this vector, so take any Dot or Length of the old value beforehand.
  CVector3* Cross(const CVector3& other);
  CVector3* Add(const CVector3& other);
  CVector3* Subtract(const CVector3& other);
  CVector3* Minimize(const CVector3& other);
  CVector3* Maximize(const CVector3& other);
  CVector3* Scale(float s);
  CVector3* Normalize();
  CVector3* SafeNormalize();
  // The four-component transform with w dropped, not divided by: a projection keeps x, y, z as
  // they come out of the matrix.
  CVector3* Transform(const CMatrix4& matrix);
  CVector3* TransformCoord(const CMatrix4& matrix);
  CVector3* TransformNormal(const CMatrix4& matrix);
};

class CVector4 : public D3DXVECTOR4 {
 public:
  CVector4() = default;
  CVector4(float vx, float vy, float vz, float vw) : D3DXVECTOR4(vx, vy, vz, vw) {}
  explicit CVector4(const float* values) : D3DXVECTOR4(values[0], values[1], values[2], values[3]) {}

  CVector4& operator+=(const CVector4& other);
  CVector4& operator-=(const CVector4& other);
  CVector4& operator*=(float s);
  CVector4& operator/=(float s);
  CVector4 operator+() const { return *this; }
  // Negates w as well; for a point with w = 1 that still names the same position once divided by
  // w.
  CVector4 operator-() const { return CVector4(-x, -y, -z, -w); }
  CVector4 operator+(const CVector4& other) const { return CVector4(*this) += other; }
  CVector4 operator-(const CVector4& other) const { return CVector4(*this) -= other; }
  CVector4 operator*(float s) const { return CVector4(*this) *= s; }
  CVector4 operator/(float s) const { return CVector4(*this) /= s; }

  void Set(float vx, float vy, float vz, float vw);
  // Includes w: (0, 3, 4, 0) has length 5, but with w = 1 it is the square root of 26.
  float Length() const { return D3DXVec4Length(this); }
  float LengthSq() const { return D3DXVec4LengthSq(this); }
  float Dot(const CVector4& other) const { return D3DXVec4Dot(this, &other); }
  CVector4* Add(const CVector4& other);
  CVector4* Scale(float s);
  CVector4* Normalize();
};

static_assert(sizeof(CVector2) == 8);
static_assert(sizeof(CVector3) == 12);
// CMatrix4 views each of its rows as a CVector4, so a field or virtual method added here would
// break row access as well as the D3DX calls.
static_assert(sizeof(CVector4) == 16);
