#pragma once
// The base of the course renderers: each draws one layer of the loaded course (terrain, trees,
// sky, water, shadows, panorama, rain) and holds what it needs on the 3-D device. A renderer that
// reads the terrain patches also holds the patch renderer (CRBaseWithData).
#include "Win32/WinTypes.h"
#include "model/device/DeviceResource.h"

class CArchive;
class CCourse;
class CRData;
class LoadStatus;

class CRBase : public CDeviceResource {
 public:
  explicit CRBase(CCourse* course = nullptr) : mCourse(course) {}
  CRBase(const CRBase&) = default;
  CRBase& operator=(const CRBase&) = default;
  ~CRBase() override = default;

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override { return 0; }
  long InitDeviceObjects(Render3D* /*render*/) override { return 0; }
  long DeleteDeviceObjects() override { return 0; }
  long DestroyDeviceObjects() override { return 0; }
  // Draws the layer; 0 when there was nothing to draw.
  virtual long Draw(bool /*first*/, bool /*second*/) { return 0; }
  // The top view draws as a plain draw does unless the layer has its own.
  virtual long DrawTopview(bool first) { return Draw(first, false); }
  // Makes the layer ready for the course's present hole.
  virtual long LoadHole() { return 0; }
  virtual long UnloadHole(LoadStatus* /*status*/) { return 0; }
  virtual void SettingsChanged() {}
  virtual void Serialize(CArchive& /*archive*/) {}

  CCourse* GetCourse() const { return mCourse; }

 protected:
  DWORD mReserved[3] = {};
  CCourse* mCourse;
};

// A renderer that reads the terrain patches of the patch renderer.
class CRBaseWithData : public CRBase {
 public:
  CRBaseWithData(const CRBaseWithData&) = default;
  CRBaseWithData& operator=(const CRBaseWithData&) = default;

  CRData* GetData() const { return mData; }
  // A copy made for another course render reads that render's patches.
  void SetData(CRData* data) { mData = data; }

 protected:
  // The patch renderer of the course render in use (GetCRDataPtr).
  CRBaseWithData();
  CRBaseWithData(CCourse* course, CRData* data) : CRBase(course), mData(data) {}

  CRData* mData;
};
