// Plane operations of our D3DX.
#include <cmath>

#include "D3D/D3DX.h"
#include "D3D/D3DXCommon.h"

using D3DXDetail::DivideOrZero;

FLOAT D3DXPlaneDot(const D3DXPLANE* pP, const D3DXVECTOR4* pV) {
  return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z + pP->d * pV->w;
}

FLOAT D3DXPlaneDotCoord(const D3DXPLANE* pP, const D3DXVECTOR3* pV) { return D3DXPlaneDotNormal(pP, pV) + pP->d; }

FLOAT D3DXPlaneDotNormal(const D3DXPLANE* pP, const D3DXVECTOR3* pV) {
  return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z;
}

D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* pOut, const D3DXPLANE* pP) {
  const float length = std::sqrt(pP->a * pP->a + pP->b * pP->b + pP->c * pP->c);
  *pOut = D3DXPLANE(DivideOrZero(pP->a, length), DivideOrZero(pP->b, length), DivideOrZero(pP->c, length),
                    DivideOrZero(pP->d, length));
  return pOut;
}

D3DXPLANE* D3DXPlaneTransform(D3DXPLANE* pOut, const D3DXPLANE* pP, const D3DXMATRIX* pM) {
  const D3DXPLANE p = *pP;
  *pOut = D3DXPLANE(p.a * pM->_11 + p.b * pM->_21 + p.c * pM->_31 + p.d * pM->_41,
                    p.a * pM->_12 + p.b * pM->_22 + p.c * pM->_32 + p.d * pM->_42,
                    p.a * pM->_13 + p.b * pM->_23 + p.c * pM->_33 + p.d * pM->_43,
                    p.a * pM->_14 + p.b * pM->_24 + p.c * pM->_34 + p.d * pM->_44);
  return pOut;
}

D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* pOut, const D3DXVECTOR3* pPoint, const D3DXVECTOR3* pNormal) {
  *pOut = D3DXPLANE(pNormal->x, pNormal->y, pNormal->z, -D3DXVec3Dot(pPoint, pNormal));
  return pOut;
}

D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2,
                               const D3DXVECTOR3* pV3) {
  D3DXVECTOR3 edge1, edge2, normal;
  D3DXVec3Subtract(&edge1, pV2, pV1);
  D3DXVec3Subtract(&edge2, pV3, pV1);
  D3DXVec3Cross(&normal, &edge1, &edge2);
  D3DXVec3Normalize(&normal, &normal);
  const D3DXVECTOR3 point = *pV1;
  return D3DXPlaneFromPointNormal(pOut, &point, &normal);
}

D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* pOut, const D3DXPLANE* pP, const D3DXVECTOR3* pV1,
                                    const D3DXVECTOR3* pV2) {
  D3DXVECTOR3 direction;
  D3DXVec3Subtract(&direction, pV2, pV1);
  const float along = D3DXPlaneDotNormal(pP, &direction);
  if (along == 0.0f) return nullptr;
  const float t = -D3DXPlaneDotCoord(pP, pV1) / along;
  *pOut = D3DXVECTOR3(pV1->x + t * direction.x, pV1->y + t * direction.y, pV1->z + t * direction.z);
  return pOut;
}
