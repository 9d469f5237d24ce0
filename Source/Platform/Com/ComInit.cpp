/*
 * Keeps a per-thread count of component starts; an end without a start changes nothing.
 */
#include "Com/ComInit.h"

namespace {
thread_local int tInitCount = 0;
}  // namespace

HRESULT CoInitialize(LPVOID) { return tInitCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (tInitCount > 0) --tInitCount;
}

int Platform::ComInitCount() { return tInitCount; }
