#pragma once
// Everything of our class-library stand-in, for code written against it.
#include "Mfc/CArray.h"
#include "Mfc/CCriticalSection.h"
#include "Mfc/CList.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Mfc/CTime.h"
#include "Win32/Windows.h"
