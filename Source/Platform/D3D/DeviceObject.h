#pragma once
// What every object the device makes shares: its count, and no IDirect3DDevice9 behind it.
#include "Com/Counted.h"
#include "D3D/D3D9Interfaces.h"

namespace Platform::D3D {

template <class Interface>
class DeviceObject : public Platform::Counted<Interface> {
 public:
  // No IDirect3DDevice9 stands behind the objects of this platform.
  HRESULT GetDevice(IDirect3DDevice9** device) override {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *device = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
};

}  // namespace Platform::D3D
