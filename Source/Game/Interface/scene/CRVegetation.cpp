#include "scene/CRVegetation.h"

#include <algorithm>

VegetationBufferS::VegetationBufferS(const VegetationBufferS& other) { *this = other; }

VegetationBufferS& VegetationBufferS::operator=(const VegetationBufferS& other) {
  if (this == &other) return *this;
  Allocate(other.mCount);
  if (mCount > 0) {
    std::copy(other.mFirst, other.mFirst + mCount, mFirst);
    std::copy(other.mSecond, other.mSecond + mCount, mSecond);
  }
  return *this;
}

void VegetationBufferS::Allocate(DWORD count) {
  Free();
  if (count == 0) return;
  mFirst = new BYTE[count]();
  mSecond = new BYTE[count]();
  mCount = count;
}

void VegetationBufferS::Free() {
  delete[] mFirst;
  delete[] mSecond;
  mFirst = nullptr;
  mSecond = nullptr;
  mCount = 0;
}

CRVegetation::CRVegetation(const CRVegetation& other) : CRBaseWithData(other) { *this = other; }

CRVegetation& CRVegetation::operator=(const CRVegetation& other) {
  if (this == &other) return *this;
  CRBaseWithData::operator=(other);
  mForceUpdate = other.mForceUpdate;
  mBuffers[0] = other.mBuffers[0];
  mBuffers[1] = other.mBuffers[1];
  mLowLODSwitchMode = other.mLowLODSwitchMode;
  mFrontFade = other.mFrontFade;
  mForceLeafRotation = other.mForceLeafRotation;
  mBoundary = other.mBoundary;
  mTextures = other.mTextures;
  mTrees = other.mTrees != nullptr ? other.mTrees->Clone() : nullptr;
  return *this;
}

void CRVegetation::SetupLODBoundary(const CVector3& eye, float transition, float lod1, float lod2, float lod3,
                                    float bias, FadeObjectModeE fade) {
  const int revision = mBoundary.revision + 1;
  mBoundary = VegetationLODBoundary{eye, transition, lod1, lod2, lod3, bias, fade, revision};
  ForceUpdate();
}
