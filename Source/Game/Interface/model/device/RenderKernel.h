#pragma once
// The kernel's render manager: the render settings records of every quality level.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/math/Vector.h"
#include "model/settings/RenderSettings.h"

// The base of the kernel's managers.
class CGolfManager {
 public:
  virtual ~CGolfManager() = default;

 protected:
  DWORD mManagerWord = 0;
};

// What the renderer last made of the loaded course's light: how often its shadow mask was made
// (and with which arguments), and the weather and time of day its sky and light stand at.
struct CourseLighting {
  int shadowMasks = 0;
  // Of those, the masks whose trees' part was made anew; the others kept the trees' part.
  int treeMasks = 0;
  bool lastFullMask = false;
  int adjustments = 0;
  float weather = 0.0f;
  float timeOfDay = 0.5f;
  // The light's colour at that time of day, 0xRRGGBB.
  DWORD lightColor = 0xFFFFFF;
};

class RenderKernel : public CGolfManager {
 public:
  std::vector<CGlobalRenderSettings>& GetGlobalSettings() { return mGlobalSettings; }
  CourseLighting& GetLighting() { return mLighting; }
  // Sets the sky and light for a weather and a time of day (levels 0..1; not a number is 0).
  void AdjustTimeOfDay(float weather, float timeOfDay);
  // Lets the course's light go, as when no course is shown any more.
  void CleanUp() { mLighting = CourseLighting{}; }

 private:
  [[maybe_unused]] DWORD mReserved[2] = {};
  std::vector<CGlobalRenderSettings> mGlobalSettings;
  CourseLighting mLighting;
};
