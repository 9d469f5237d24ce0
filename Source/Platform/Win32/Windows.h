#pragma once
// Everything of our Windows stand-in, for code written against <windows.h>.
#include "Win32/WinTypes.h"
#include "Win32/Sync.h"
#include "Win32/Time.h"
#include "Win32/TChar.h"
#include "Win32/Rect.h"
#include "Win32/Files.h"
#include "Win32/System.h"
#include "Win32/CRuntime.h"
#include "Win32/Registry.h"
#include "Win32/Mutex.h"
#include "Win32/Resources.h"
