#pragma once
// Global memory blocks, as far as the clipboard and the free-memory probe use
// them. A fixed block's handle is its address; a movable block is reached
// through GlobalLock.
#include "Win32/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

constexpr DWORD ERROR_NOT_LOCKED = 158;

// Null with ERROR_NOT_ENOUGH_MEMORY when the memory is not there.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address; a movable block counts its locks.
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while locks remain; FALSE when the last lock went (last error NO_ERROR)
// or the block was not locked (ERROR_NOT_LOCKED).
BOOL GlobalUnlock(HGLOBAL memory);
// Null on success, else the handle (ERROR_INVALID_HANDLE).
HGLOBAL GlobalFree(HGLOBAL memory);
// The size asked for, or 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL memory);

namespace Platform {
// The largest global block the host grants: a larger one fails as if the
// memory were not there. 0, the start, is no limit. A machine with little free
// memory is set up this way (the start-up probe).
void SetGlobalMemoryLimit(SIZE_T bytes);
}  // namespace Platform
