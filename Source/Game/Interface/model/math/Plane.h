#pragma once
// The engine's plane a*x + b*y + c*z + d = 0, laid out like D3DXPLANE. The default constructor
// leaves the values unset.
#include "D3D/D3DX.h"

class CMatrix4;
class CVector3;
class CVector4;

class CPlane : public D3DXPLANE {
 public:
  CPlane() = default;
  CPlane(float pa, float pb, float pc, float pd) : D3DXPLANE(pa, pb, pc, pd) {}
  explicit CPlane(const float* values) : D3DXPLANE(values[0], values[1], values[2], values[3]) {}

  float Dot(const CVector4& v) const;
  // Signed distance of a point from a normalised plane.
  float DotCoord(const CVector3& point) const;
  float DotNormal(const CVector3& direction) const;

  CPlane* Normalize();
  // The matrix is the inverse transpose of the transform the plane's points undergo.
  CPlane* Transform(const CMatrix4& matrix);
  CPlane* FromPointNormal(const CVector3& point, const CVector3& normal);
  CPlane* FromPoints(const CVector3& p1, const CVector3& p2, const CVector3& p3);
  // Where the line through start and end meets this plane, stored in out; answers &out, or null
  // (out untouched) when the line is parallel to the plane.
  CVector3* IntersectLine(CVector3& out, const CVector3& start, const CVector3& end) const;
};

static_assert(sizeof(CPlane) == 16);
