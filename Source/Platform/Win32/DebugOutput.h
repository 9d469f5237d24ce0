#pragma once
// The debugger's output. Written to stderr only when QUILLON_DEBUG_OUTPUT is
// set to something other than "" or "0"; otherwise it goes nowhere.
#include "Win32/WinTypes.h"

namespace Platform {
constexpr const char* kDebugOutputVariable = "QUILLON_DEBUG_OUTPUT";
}

void OutputDebugStringA(LPCSTR text);
