#pragma once
// The private data a caller tags a memory resource (buffer, surface, texture) with: bytes under a
// GUID, as the runtime keeps it.
#include <map>
#include <vector>

#include "D3D/D3D9Types.h"

namespace Platform::D3D {

class PrivateData {
 public:
  HRESULT Set(REFGUID tag, const void* data, DWORD size, DWORD flags);
  HRESULT Get(REFGUID tag, void* data, DWORD* size) const;
  HRESULT Free(REFGUID tag);

 private:
  std::map<std::vector<BYTE>, std::vector<BYTE>> mData;
};

}  // namespace Platform::D3D
