#pragma once
// Something that holds resources of the 3-D device: the renderer tells it when the device comes,
// is lost, comes back or goes, so it can make, drop or remake what it holds.
#include "Win32/WinTypes.h"

class Render3D;

class CDeviceResource {
 public:
  CDeviceResource() = default;
  CDeviceResource(const CDeviceResource&) = default;
  CDeviceResource& operator=(const CDeviceResource&) = default;
  virtual ~CDeviceResource() = default;

  // The device came back after it was lost, and was lost.
  virtual long RestoreDeviceObjects() = 0;
  virtual long InvalidateDeviceObjects() = 0;
  virtual long InitDeviceObjects(Render3D* /*render*/) { return 0; }
  virtual long DeleteDeviceObjects() { return 0; }
  virtual long DestroyDeviceObjects() { return 0; }
};
