#pragma once
// The kernel's render manager: the render settings records of every quality level.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/RenderSettings.h"

// The base of the kernel's managers.
class CGolfManager {
 public:
  virtual ~CGolfManager() = default;

 protected:
  DWORD mManagerWord = 0;
};

class RenderKernel : public CGolfManager {
 public:
  std::vector<CGlobalRenderSettings>& GetGlobalSettings() { return mGlobalSettings; }

 private:
  DWORD mReserved[2] = {};
  std::vector<CGlobalRenderSettings> mGlobalSettings;
};
