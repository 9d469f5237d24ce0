#pragma once
// The root of every COM interface: reference counting and interface queries.
#include "Win32/WinTypes.h"

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  // Drops one reference; the object deletes itself when the count reaches 0.
  virtual ULONG Release() = 0;

 protected:
  // Objects go away through Release, never through a pointer to the interface.
  ~IUnknown() = default;
};
