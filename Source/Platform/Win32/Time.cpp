#include "Win32/Time.h"

#include "Host/Clock.h"

DWORD GetTickCount() { return static_cast<DWORD>(Platform::GetClock().NowMs()); }
ULONGLONG GetTickCount64() { return Platform::GetClock().NowMs(); }
DWORD timeGetTime() { return GetTickCount(); }
void Sleep(DWORD ms) { Platform::GetClock().SleepMs(ms); }

// The performance counter runs on the same clock, in microseconds, so that
// fake time moves it too.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = static_cast<LONGLONG>(Platform::GetClock().NowMs() * 1000);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000;
  return TRUE;
}
