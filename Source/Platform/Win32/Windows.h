#pragma once
// Everything of our Windows stand-in, for code written against <windows.h>.
#include "Win32/WinTypes.h"
#include "Win32/Sync.h"
#include "Win32/Time.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "Win32/Input.h"
#include "Win32/ResourceIds.h"
#include "Win32/Cursor.h"
#include "Win32/Clipboard.h"
#include "Win32/GlobalMemory.h"
#include "Win32/Accelerators.h"
#include "Win32/DebugOutput.h"
