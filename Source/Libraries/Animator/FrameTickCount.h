#pragma once
// The global clock's last sample as a tick count, for code that compares
// frame times the way it compares GetTickCount values.
#include "Win32/WinTypes.h"

// Milliseconds of the last UpdateGlobalClock; it wraps as tick counts do.
DWORD GetGlobalFrameTickCount();
