#pragma once
// The mouse cursor: its shape and its display count.
#include "Win32/ResourceIds.h"
#include "Win32/WinTypes.h"

// The system cursors, for LoadCursorA with a null instance.
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline LPCSTR const IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline LPCSTR const IDC_NO = MAKEINTRESOURCEA(32648);
inline LPCSTR const IDC_HAND = MAKEINTRESOURCEA(32649);
inline LPCSTR const IDC_APPSTARTING = MAKEINTRESOURCEA(32650);
inline LPCSTR const IDC_HELP = MAKEINTRESOURCEA(32651);

// A system cursor (null instance and an IDC_ id), or one of the program's own
// cursors (a module of the program and its resource id, MAKEINTRESOURCEA);
// null with ERROR_RESOURCE_NAME_NOT_FOUND otherwise. The program's cursors
// have no picture here; every resource id names one.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Answers the cursor shown before; null shows none.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Adds one to the display count (or takes one away) and answers the new
// count; the cursor shows while the count is 0 or more. It starts at 0.
int ShowCursor(BOOL show);

namespace Platform {

// What a cursor handle shows, for tests.
struct CursorInfo {
  bool valid = false;
  bool system = false;  // an IDC_ cursor, else one of the program's own
  int id = 0;
};
CursorInfo DescribeCursor(HCURSOR cursor);
int GetCursorDisplayCount();

}  // namespace Platform
