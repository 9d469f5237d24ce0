#pragma once
// Everything of our Windows stand-in, for code written against <windows.h>.
#include "Win32/WinTypes.h"
#include "Win32/Sync.h"
#include "Win32/Time.h"
#include "Win32/Registry.h"
#include "Win32/Mutex.h"
