#pragma once
// The user's locale, as far as the program asks about it: the language id,
// taken from the POSIX locale of the process environment.
#include "Win32/WinTypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;

// LOCALE_ILANGUAGE only: the language id as four hexadecimal digits ("0409"),
// from the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty;
// "0409" when none is, or it is "C" or "POSIX", or names a language we do not
// know. A territory we do not know gives the language's neutral id ("000C"
// for French). The characters written with the terminator; with a size of 0
// the size needed. 0 and the last error for another type
// (ERROR_INVALID_FLAGS) or a buffer too small (ERROR_INSUFFICIENT_BUFFER).
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);

namespace Platform {
// The Windows language id of a POSIX locale name ("fr_CA.UTF-8@euro"), 0 for none.
WORD LanguageIdOfLocale(const char* name);
}  // namespace Platform
