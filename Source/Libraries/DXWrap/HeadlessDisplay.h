#pragma once
// What the headless display reports about its adapter. Every new CDisplay starts from this
// configuration; tests change it before the display is built, or apply it to a live one.
#include <string>

#include "D3D/D3D9Types.h"

namespace DXWrap {

struct DisplayConfig {
  // The desktop: the largest mode the screen can show (the headless backend's screen).
  int screenWidth = 1024;
  int screenHeight = 768;
  std::string description = "Headless display adapter";
  DWORD vendorId = 0;
  DWORD deviceId = 0;
  DWORD vertexShaderVersion = D3DVS_VERSION(2, 0);
  DWORD pixelShaderVersion = D3DPS_VERSION(2, 0);
  bool hardwareAccelerated = true;
  DWORD totalVideoMemory = 256u * 1024u * 1024u;
  bool frontEndAntiAliasing = false;
};

// The configuration new displays start from.
DisplayConfig& HeadlessDisplay();
// Back to the defaults above.
void ResetHeadlessDisplay();

}  // namespace DXWrap
