#include "scene/TerrainGrass.h"

TerrainGrass::TerrainGrass(const TerrainGrass& other)
    : Animation(other), CDeviceResource(other), mTerrainId(other.mTerrainId) {}

TerrainGrass& TerrainGrass::operator=(const TerrainGrass& other) {
  if (this != &other) {
    Animation::operator=(other);
    CDeviceResource::operator=(other);
    mTerrainId = other.mTerrainId;
    // Two grasses never release one surface twice: this one's are empty until made again.
    InvalidateDeviceObjects();
  }
  return *this;
}

long TerrainGrass::InvalidateDeviceObjects() {
  for (CDirectDrawSurface8& surface : mSurfaces) surface.Release();
  return 0;
}
