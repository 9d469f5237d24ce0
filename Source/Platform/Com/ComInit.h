#pragma once
// The component layer's start and end for the user-interface thread. Nothing
// on this platform activates components for other processes (an automation
// object is exported on a connection instead, see ComChannel.h), so both
// only count: a start answers S_OK the first time and S_FALSE while
// the thread is started already, as the component layer does.
#include "Win32/WinTypes.h"

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

namespace Platform {
// Starts not yet ended on this thread.
int ComInitCount();
}  // namespace Platform
