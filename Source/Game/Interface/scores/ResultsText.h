#pragma once
// The texts of the results screens: a text by id with its placeholders
// filled, and an amount of money that may be a loss.
#include <initializer_list>

#include "Host/TextFormat.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"

namespace Results {

CString Filled(DWORD id, std::initializer_list<Platform::FormatArg> args);
// A negative amount is shown as a loss, never wrapped to a huge gain.
CString Money(int amount);

}  // namespace Results
