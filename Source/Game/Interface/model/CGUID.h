#pragma once
// A GUID held by value; assignment copies its four 32-bit words.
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
