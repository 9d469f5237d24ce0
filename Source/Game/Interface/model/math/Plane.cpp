/*
 * Builds, transforms and measures against planes through D3DX; the methods that change the plane
 * return this for chaining.
 */
#include "model/math/Plane.h"

#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

float CPlane::Dot(const CVector4& v) const { return D3DXPlaneDot(this, &v); }

float CPlane::DotCoord(const CVector3& point) const { return D3DXPlaneDotCoord(this, &point); }

// Leaves d out, since a direction has no position.
float CPlane::DotNormal(const CVector3& direction) const { return D3DXPlaneDotNormal(this, &direction); }

CPlane* CPlane::Normalize() {
  D3DXPlaneNormalize(this, this);
  return this;
}

CPlane* CPlane::Transform(const CMatrix4& matrix) {
  D3DXPlaneTransform(this, this, &matrix);
  return this;
}

CPlane* CPlane::FromPointNormal(const CVector3& point, const CVector3& normal) {
  D3DXPlaneFromPointNormal(this, &point, &normal);
  return this;
}

// The order of the points decides which way the normal faces.
CPlane* CPlane::FromPoints(const CVector3& p1, const CVector3& p2, const CVector3& p3) {
  D3DXPlaneFromPoints(this, &p1, &p2, &p3);
  return this;
}

// The line is unbounded, so the hit may lie outside the stretch from start to end.
CVector3* CPlane::IntersectLine(CVector3& out, const CVector3& start, const CVector3& end) const {
  return D3DXPlaneIntersectLine(&out, this, &start, &end) ? &out : nullptr;
}
