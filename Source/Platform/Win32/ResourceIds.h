#pragma once
// Resource ids and atoms passed where a name is expected: a number below
// 65536 in the pointer itself.
#include "Win32/WinTypes.h"

constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

inline LPSTR MAKEINTRESOURCEA(int id) { return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))); }
inline LPSTR MAKEINTRESOURCE(int id) { return MAKEINTRESOURCEA(id); }
inline LPSTR MAKEINTATOM(ATOM atom) { return MAKEINTRESOURCEA(atom); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

namespace Platform {
// The number of a resource id or atom made by MAKEINTRESOURCEA.
inline WORD ResourceIdOf(LPCSTR name) { return static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)); }
}  // namespace Platform
