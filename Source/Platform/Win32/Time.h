#pragma once
// Tick counts and sleeping, read from the one replaceable clock.
#include "Win32/WinTypes.h"

// Milliseconds since the clock started; wraps at 2^32 as on Windows.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
void Sleep(DWORD ms);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
