#pragma once
// Text character types. We build the byte-text (ANSI) variant only.
#include "Win32/WinTypes.h"

using TCHAR = char;
using LPTSTR = char*;
using LPCTSTR = const char*;
