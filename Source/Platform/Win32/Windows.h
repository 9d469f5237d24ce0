#pragma once
// Everything of our Windows stand-in, for code written against <windows.h>.
#include "Win32/WinTypes.h"
#include "Win32/Sync.h"
#include "Win32/Time.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "Win32/Input.h"
#include "Win32/ResourceIds.h"
