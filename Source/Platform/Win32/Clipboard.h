#pragma once
// The clipboard. The headless machine runs no other program, so the
// clipboard lives in the process; ResetHostState empties it.
#include "Win32/WinTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_UNICODETEXT = 13;

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

// FALSE (ERROR_ACCESS_DENIED) while it is open already.
BOOL OpenClipboard(HWND newOwner);
BOOL CloseClipboard();
// Frees every format's data. The clipboard must be open.
BOOL EmptyClipboard();
// The clipboard must be open; it takes over the global memory block (from
// GlobalAlloc) and frees the block it held for that format. Answers the
// block, or null when the clipboard is closed or the block is not one.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The clipboard's block for the format (still the clipboard's), or null. The
// clipboard must be open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
