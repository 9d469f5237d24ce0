#pragma once
// A GUID held by value; assignment copies its four 32-bit words.
#include <cstring>

#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"

class CGUID : public GUID {
 public:
  CGUID() : GUID{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}} {}
  CGUID(const GUID& guid) : GUID(guid) {}
  CGUID& operator=(const GUID& guid) {
    static_cast<GUID&>(*this) = guid;
    return *this;
  }
};
static_assert(sizeof(CGUID) == 16);

// A GUID as stored files hold it: 16 bytes, its three leading fields little-endian.
inline GUID LoadGuidLE(const BYTE* p) {
  GUID guid;
  guid.Data1 = Platform::LoadLE<DWORD>(p);
  guid.Data2 = Platform::LoadLE<WORD>(p + 4);
  guid.Data3 = Platform::LoadLE<WORD>(p + 6);
  std::memcpy(guid.Data4, p + 8, sizeof guid.Data4);
  return guid;
}

inline void StoreGuidLE(BYTE* p, const GUID& guid) {
  Platform::StoreLE(p, guid.Data1);
  Platform::StoreLE(p + 4, guid.Data2);
  Platform::StoreLE(p + 6, guid.Data3);
  std::memcpy(p + 8, guid.Data4, sizeof guid.Data4);
}
